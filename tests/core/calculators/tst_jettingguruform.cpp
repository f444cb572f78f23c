// The jetting calculator's form: what is taken from and given back to the settings, the density shown in
// the session conditions as the selected value, which changes count as unsaved, and the captions of both
// display choices.
#include "core/calculators/JettingGuruForm.h"
#include "core/foundation/Settings.h"

#include <QLocale>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

// Main jet right at 95 % and 105 %, pilot jet at 95 % and 105 %; row 3 left empty.
Settings ReferenceSettings()
{
    Settings s;
    s.mJettingMethod = 0;
    s.mJettingJetTypeIndex = 0;
    s.mJettingRefTable[0] = {u"Main"_s, u"95"_s, u"150"_s, u"105"_s, u"140"_s};
    s.mJettingRefTable[1] = {u"Pilot"_s, u"95"_s, u"42"_s, u"105"_s, u"38"_s};
    s.mJettingRefTable[3] = {u"Needle"_s, u"1.16375"_s, u"60"_s, u"1.28625"_s, u"50"_s};
    return s;
}

QStringList Sizes(const JettingGuruForm& form, int rows = 4)
{
    QStringList sizes;
    for (int r = 0; r < rows; ++r)
        sizes << form.Suggestion(r).size;
    return sizes;
}

enum class Change { SelectedValue, Method, JetType, ReferenceCell };

} // namespace

class TestJettingGuruForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    void loadTakesTheSettingsWithoutMarkingThemUnsaved()
    {
        Settings s = ReferenceSettings();
        s.mJettingMethod = 1;
        s.mJettingJetTypeIndex = 1;
        JettingGuruForm form;
        form.Load(s);
        QCOMPARE(form.Method(), JettingMethod::FourthRoot);
        QCOMPARE(form.JetKind(), JetType::Diameter);
        QCOMPARE(form.Reference(1), s.mJettingRefTable[1]);
        QCOMPARE(form.Reference(18), JettingReference{});
        QVERIFY(!form.Dirty());
    }

    // The density of the session conditions becomes the selected value when it is a number; the
    // suggestions follow it at once and nothing counts as changed yet.
    void prepareTakesTheShownDensity_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("useAD");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QStringList>("sizes");
        // Halfway between the references: 145 and 40; the needle's AD references are 95 % and 105 %.
        QTest::newRow("RAD shown") << u"100.00"_s << false << u"100.00"_s
                                   << QStringList{u"145"_s, u"40"_s, QString(), u"55"_s};
        // 1.1989 kg/m³ is 97.87 %: 150 − 2.87 = 147.1; 42 − 2.87 × 0.4 = 40.9; 60 − 2.87 = 57.1
        QTest::newRow("AD shown, references of both kinds")
            << u"1.1989"_s << true << u"1.1989"_s << QStringList{u"147"_s, u"41"_s, QString(), u"57"_s};
        // No value in the session conditions: the last selected value stays.
        QTest::newRow("nothing shown")
            << QString() << false << u"105"_s << QStringList{u"140"_s, u"38"_s, QString(), u"50"_s};
    }
    void prepareTakesTheShownDensity()
    {
        QFETCH(QString, shown);
        QFETCH(bool, useAD);
        QFETCH(QString, selected);
        QFETCH(QStringList, sizes);
        JettingGuruForm form;
        form.Load(ReferenceSettings());
        form.SetSelectedValue(u"105"_s);
        form.Prepare(shown, useAD);
        QCOMPARE(form.SelectedValue(), selected);
        QCOMPARE(form.UseAD(), useAD);
        QCOMPARE(Sizes(form), sizes);
        QVERIFY(!form.Dirty());
    }

    // Every input of the window recomputes the suggestions and leaves the settings unsaved.
    void changeRecomputesAndMarksUnsaved_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("mainSize");
        // From 100 %, linear, flow: 145 before each change.
        QTest::newRow("selected value") << Change::SelectedValue << u"97.5"_s << u"148"_s;
        // 150 × (100 / 95)^0.25 = 151.9
        QTest::newRow("method") << Change::Method << QString() << u"152"_s;
        // √((150² + 140²) / 2) = 145.09
        QTest::newRow("jet type") << Change::JetType << QString() << u"145"_s;
        // Between 150 at 95 % and 130 at 105 %: 140
        QTest::newRow("reference jet") << Change::ReferenceCell << u"130"_s << u"140"_s;
    }
    void changeRecomputesAndMarksUnsaved()
    {
        QFETCH(Change, change);
        QFETCH(QString, value);
        QFETCH(QString, mainSize);
        JettingGuruForm form;
        form.Load(ReferenceSettings());
        form.Prepare(u"100"_s, false);
        QCOMPARE(form.Suggestion(0).size, u"145"_s);
        switch (change) {
        case Change::SelectedValue:
            form.SetSelectedValue(value);
            break;
        case Change::Method:
            form.SetMethod(JettingMethod::FourthRoot);
            break;
        case Change::JetType:
            form.SetJetType(JetType::Diameter);
            break;
        case Change::ReferenceCell:
            QVERIFY(form.SetReferenceCell(0, 4, value));
            break;
        }
        QCOMPARE(form.Suggestion(0), (JetSuggestion{u"Main"_s, mainSize}));
        QVERIFY(form.Dirty());
    }

    void unchangedInputsLeaveTheSettingsSaved()
    {
        JettingGuruForm form;
        form.Load(ReferenceSettings());
        form.Prepare(u"100"_s, false);
        form.SetSelectedValue(u"100"_s);
        form.SetMethod(JettingMethod::LinearInterpolation);
        form.SetJetType(JetType::FlowArea);
        QVERIFY(!form.SetReferenceCell(0, 0, u"Main"_s));
        QVERIFY(!form.SetReferenceCell(19, 0, u"Beyond"_s));
        QVERIFY(!form.SetReferenceCell(0, 5, u"Beyond"_s));
        QVERIFY(!form.SetReferenceCell(-1, 0, u"Before"_s));
        QVERIFY(!form.Dirty());
    }

    // A selected value that is not a number leaves the suggestions on show; a figure too large to show
    // gives an empty row rather than "inf" or "nan".
    void selectedValueWithoutASuggestion()
    {
        JettingGuruForm form;
        form.Load(ReferenceSettings());
        form.Prepare(u"100"_s, false);
        form.SetSelectedValue(u"9"_s); // half typed
        form.SetSelectedValue(u"9x"_s);
        QCOMPARE(form.Suggestion(0).size, u"0"_s); // from 9 (an AD of 735 %): below zero, so 0
        form.SetSelectedValue(u"100"_s);
        form.SetSelectedValue(u"nan"_s);
        QCOMPARE(Sizes(form), (QStringList{u"145"_s, u"40"_s, QString(), u"55"_s}));
        form.SetMethod(JettingMethod::FourthRoot);
        form.SetSelectedValue(u"1e300"_s);
        QCOMPARE(Sizes(form), (QStringList{QString(), QString(), QString(), QString()}));
        QCOMPARE(form.Suggestion(0).name, QString());
    }

    // A reference row with equal densities gives an empty row, the others still their sizes.
    void rowWithEqualDensities()
    {
        Settings s = ReferenceSettings();
        s.mJettingRefTable[1][3] = u"95"_s;
        JettingGuruForm form;
        form.Load(s);
        form.Prepare(u"100"_s, false);
        QCOMPARE(Sizes(form), (QStringList{u"145"_s, QString(), QString(), u"55"_s}));
        QCOMPARE(form.Suggestion(1).name, QString());
    }

    void storeGivesBackWhatWasEdited()
    {
        JettingGuruForm form;
        form.Load(ReferenceSettings());
        form.SetMethod(JettingMethod::FourthRoot);
        form.SetJetType(JetType::Diameter);
        form.SetReferenceCell(18, 0, u"Air screw"_s);
        form.SetReferenceCell(0, 1, u"1.16"_s);
        Settings s;
        form.Store(s);
        QCOMPARE(s.mJettingMethod, 1);
        QCOMPARE(s.mJettingJetTypeIndex, 1);
        QCOMPARE(s.mJettingRefTable.size(), Settings::kJettingRows);
        QCOMPARE(s.mJettingRefTable[0],
                 (JettingReference{u"Main"_s, u"1.16"_s, u"150"_s, u"105"_s, u"140"_s}));
        QCOMPARE(s.mJettingRefTable[1], ReferenceSettings().mJettingRefTable[1]);
        QCOMPARE(s.mJettingRefTable[18][0], u"Air screw"_s);
    }

    void captionsFollowTheDisplayChoice_data()
    {
        QTest::addColumn<bool>("useAD");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("unit");
        QTest::newRow("RAD") << false << u"With a RAD value of"_s << u"%"_s;
        QTest::newRow("AD") << true << u"With an AD value of"_s << u"kg/m³"_s;
    }
    void captionsFollowTheDisplayChoice()
    {
        QFETCH(bool, useAD);
        QFETCH(QString, sentence);
        QFETCH(QString, unit);
        JettingGuruForm form;
        form.Prepare(QString(), useAD);
        QCOMPARE(form.ValueSentence(), sentence);
        QCOMPARE(form.ValueUnit(), unit);
    }
};

QTEST_GUILESS_MAIN(TestJettingGuruForm)
#include "tst_jettingguruform.moc"
