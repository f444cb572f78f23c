// Jet sizes suggested from reference jets, by both methods for both jet types, with references typed as
// air density or as relative air density; rows the calculator cannot use.
#include "core/calculators/JettingGuru.h"

#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

// The metatype registration lets JettingReference be a data column type that QFETCH can read back.
Q_DECLARE_METATYPE(pw::JettingReference)

namespace {

// Each helper row is named "Main", and its densities may be written either as a percentage or as
// an air density in kg/m³.
JettingReference Ref(const QString& lowDensity, const QString& lowJet, const QString& highDensity,
                     const QString& highJet)
{
    return {u"Main"_s, lowDensity, lowJet, highDensity, highJet};
}

} // namespace

class TestJettingGuru : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void suggestion_data()
    {
        QTest::addColumn<JettingReference>("reference");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("jetType");
        QTest::addColumn<QString>("size");
        // The enums go through the data table as ints and are cast back in suggestion() and
        // unusableRow().
        const int linear = int(JettingMethod::LinearInterpolation), root = int(JettingMethod::FourthRoot);
        const int flow = int(JetType::FlowArea), diameter = int(JetType::Diameter);
        // At 95 % the reference jet is 150 and at 105 % it is 140, so every 1 % of density changes
        // the jet by −1.
        const JettingReference rad = Ref(u"95"_s, u"150"_s, u"105"_s, u"140"_s);
        // The same references as air densities: 95 % and 105 % of 1.225 kg/m³.
        const JettingReference ad = Ref(u"1.16375"_s, u"150"_s, u"1.28625"_s, u"140"_s);

        // Halfway between 150 and 140.
        QTest::newRow("linear, flow") << rad << u"100"_s << linear << flow << u"145"_s;
        // √((150² + 140²) / 2) = √21050 = 145.09
        QTest::newRow("linear, diameter") << rad << u"100"_s << linear << diameter << u"145"_s;
        // Flow 140 halfway; diameter √((160² + 120²) / 2) = √20000 = 141.42
        QTest::newRow("linear, flow, wide references")
            << Ref(u"90"_s, u"160"_s, u"110"_s, u"120"_s) << u"100"_s << linear << flow << u"140"_s;
        // Suggestions are compared as whole-number strings: 141.42 is expected as 141, and 145.09
        // in the diameter row above is expected as 145.
        QTest::newRow("linear, diameter, wide references")
            << Ref(u"90"_s, u"160"_s, u"110"_s, u"120"_s) << u"100"_s << linear << diameter << u"141"_s;
        // Beyond the high reference: 150 + (120 − 95) × (−1) = 125
        QTest::newRow("linear, extrapolated") << rad << u"120"_s << linear << flow << u"125"_s;
        // 150 + (260 − 95) × (−1) = −15, never a negative jet
        QTest::newRow("linear, negative gives 0") << rad << u"260"_s << linear << flow << u"0"_s;
        // The diameter method also gives 0 when extrapolating this far, rather than a negative
        // size.
        QTest::newRow("linear, diameter, negative gives 0")
            << rad << u"260"_s << linear << diameter << u"0"_s;
        // A comma is read as the decimal point in the reference densities and in the selected
        // value alike, giving the same 145 as the rows that use dots.
        QTest::newRow("linear, decimal comma")
            << Ref(u"95,0"_s, u"150"_s, u"105,0"_s, u"140"_s) << u"100,0"_s << linear << flow << u"145"_s;

        // Like with like: an air density of 1.225 kg/m³ is 100 %, whatever kind the references are.
        QTest::newRow("AD selected, RAD references") << rad << u"1.225"_s << linear << flow << u"145"_s;
        // 1.16375 and 1.28625 become 95 % and 105 %, so a selected 100 % lands halfway at 145.
        QTest::newRow("RAD selected, AD references") << ad << u"100"_s << linear << flow << u"145"_s;
        QTest::newRow("AD selected, AD references") << ad << u"1.225"_s << linear << diameter << u"145"_s;
        // One density in each form still resolves to 95 % and 105 %, because each value is turned
        // into a percentage on its own.
        QTest::newRow("references of mixed kinds")
            << Ref(u"1.16375"_s, u"150"_s, u"105"_s, u"140"_s) << u"100"_s << linear << flow << u"145"_s;

        // 150 × 0.9^0.25 = 150 × 0.97400 = 146.1
        QTest::newRow("fourth root, flow")
            << Ref(u"100"_s, u"150"_s, QString(), QString()) << u"90"_s << root << flow << u"146"_s;
        // (√150 × 0.9^0.25)² = 150 × 0.9^0.5 = 142.30
        QTest::newRow("fourth root, diameter")
            << Ref(u"100"_s, u"150"_s, QString(), QString()) << u"90"_s << root << diameter << u"142"_s;
        // 150 × 1.1^0.25 = 150 × 1.02411 = 153.6
        QTest::newRow("fourth root, denser air")
            << Ref(u"100"_s, u"150"_s, QString(), QString()) << u"110"_s << root << flow << u"154"_s;
        // The selected 95 % equals the low density, so 150 × 1^0.25 = 150, and the 105 %/140 pair
        // plays no part.
        QTest::newRow("fourth root ignores the high pair") << rad << u"95"_s << root << flow << u"150"_s;
        // A reference of 1.225 counts as 100 %, so a selected 90 % gives the same 146 as the
        // "fourth root, flow" row.
        QTest::newRow("fourth root, AD reference, RAD selected")
            << Ref(u"1.225"_s, u"150"_s, QString(), QString()) << u"90"_s << root << flow << u"146"_s;
        // 0.99225 kg/m³ is 81 %: 150 × 0.81^0.25 = 150 × 0.9487 = 142.3
        QTest::newRow("fourth root, RAD reference, AD selected")
            << Ref(u"100"_s, u"150"_s, QString(), QString()) << u"0.99225"_s << root << flow << u"142"_s;
    }
    void suggestion()
    {
        QFETCH(JettingReference, reference);
        QFETCH(QString, selected);
        QFETCH(int, method);
        QFETCH(int, jetType);
        QFETCH(QString, size);
        // SuggestJets returns an optional-like value holding one JetSuggestion per reference row,
        // and it is empty only when the selected value cannot be used.
        const auto suggestions = SuggestJets({reference}, selected, JettingMethod(method), JetType(jetType));
        QVERIFY(suggestions);
        // The suggestion carries the row's name, "Main", next to the size.
        QCOMPARE(*suggestions, (QList<JetSuggestion>{{u"Main"_s, size}}));
    }

    // Rows the method cannot use give an empty suggestion row: no division by zero, no NaN.
    void unusableRow_data()
    {
        QTest::addColumn<JettingReference>("reference");
        QTest::addColumn<int>("method");
        const int linear = int(JettingMethod::LinearInterpolation), root = int(JettingMethod::FourthRoot);
        QTest::newRow("equal densities") << Ref(u"100"_s, u"150"_s, u"100"_s, u"140"_s) << linear;
        // 1.225 kg/m³ becomes 100 %, the same as the high density, so this row has no span to
        // interpolate across either.
        QTest::newRow("equal densities of both kinds")
            << Ref(u"1.225"_s, u"150"_s, u"100"_s, u"140"_s) << linear;
        QTest::newRow("missing high jet") << Ref(u"95"_s, u"150"_s, u"105"_s, QString()) << linear;
        QTest::newRow("density not a number") << Ref(u"low"_s, u"150"_s, u"105"_s, u"140"_s) << linear;
        // In a default row the name, densities and jets are all empty strings.
        QTest::newRow("empty row") << JettingReference{} << linear;
        QTest::newRow("fourth root, missing low jet") << Ref(u"100"_s, QString(), u"105"_s, u"140"_s) << root;
        // The fourth-root method needs a low density above 0, so 0 and −100 both leave the row
        // without a suggestion.
        QTest::newRow("fourth root, density 0") << Ref(u"0"_s, u"150"_s, QString(), QString()) << root;
        QTest::newRow("fourth root, negative density")
            << Ref(u"-100"_s, u"150"_s, QString(), QString()) << root;
    }
    void unusableRow()
    {
        QFETCH(JettingReference, reference);
        QFETCH(int, method);
        // An unusable row must give no size for either jet type, so both are checked.
        for (const JetType type : {JetType::FlowArea, JetType::Diameter}) {
            // SuggestJetSize sizes a single row from a numeric density and returns nothing here,
            // while SuggestJets below still succeeds and puts a default JetSuggestion in that
            // row's place.
            QVERIFY(!SuggestJetSize(reference, 100.0, JettingMethod(method), type));
            const auto suggestions = SuggestJets({reference}, u"100"_s, JettingMethod(method), type);
            QVERIFY(suggestions);
            QCOMPARE(*suggestions, QList<JetSuggestion>{JetSuggestion{}});
        }
    }

    void oneSuggestionRowPerReferenceRow()
    {
        // The empty middle row keeps its position in the result, so suggestions stay aligned one
        // to one with the references.
        const QList<JettingReference> refs{
            {u"Main"_s, u"95"_s, u"150"_s, u"105"_s, u"140"_s},
            {},
            {u"Pilot"_s, u"95"_s, u"42"_s, u"105"_s, u"38"_s},
        };
        const auto suggestions =
            SuggestJets(refs, u"100"_s, JettingMethod::LinearInterpolation, JetType::FlowArea);
        QVERIFY(suggestions);
        // The pilot jet goes from 42 to 38 across the same densities, so at 100 % it lands halfway
        // at 40.
        QCOMPARE(*suggestions, (QList<JetSuggestion>{{u"Main"_s, u"145"_s}, {}, {u"Pilot"_s, u"40"_s}}));
    }

    void selectedValueNotANumberKeepsTheSuggestions()
    {
        const QList<JettingReference> refs{Ref(u"95"_s, u"150"_s, u"105"_s, u"140"_s)};
        // An empty or non-numeric selected value makes the whole call return nothing, for both
        // methods, unlike an unusable reference row, which still yields a list.
        QVERIFY(!SuggestJets(refs, QString(), JettingMethod::LinearInterpolation, JetType::FlowArea));
        QVERIFY(!SuggestJets(refs, u"n/a"_s, JettingMethod::FourthRoot, JetType::FlowArea));
    }
};

// No widgets are needed, so the tests run under a non-GUI application object.
QTEST_GUILESS_MAIN(TestJettingGuru)
#include "tst_jettingguru.moc"
