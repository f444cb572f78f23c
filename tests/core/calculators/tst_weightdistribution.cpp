// The weight distribution both ways: one table of the figures shown for typed inputs (worked examples,
// a total of 0, shares not summing to 100, missing inputs), the colours against 25 % and 50 %, and the
// JSON object and lines printed for scripts.
#include "core/calculators/WeightDistribution.h"

#include <QJsonDocument>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

// Turns a comparison into the colour word used in the expected rows. With no comparison (no share
// to compare) it gives "none"; Below gives blue, Above gives red and Equal gives normal.
QString ColourWord(const std::optional<Comparison>& c)
{
    if (!c)
        return QStringLiteral("none");
    switch (*c) {
    case Comparison::Below:
        return QStringLiteral("blue");
    case Comparison::Above:
        return QStringLiteral("red");
    case Comparison::Equal:
        return QStringLiteral("normal");
    }
    // Only reached if the Comparison holds a value outside its three enumerators.
    return {};
}

// "weight percent colour" of each part, in the order of kWeightParts; an empty figure shows as "-".
QStringList Shown(const WeightFigures& f)
{
    // Each part is compared by its raw percent, not by its rounded text, against its own reference
    // from WeightPartReference. The rows show corners judged against 25 and pairs and cross judged
    // against 50.
    QStringList parts;
    for (const WeightPart part : kWeightParts) {
        const WeightFigure& figure = f.Part(part);
        const QString weight = WeightText(figure.weight), percent = PercentText(figure.percent);
        parts << QStringLiteral("%1 %2 %3")
                     .arg(weight.isEmpty() ? QStringLiteral("-") : weight,
                          percent.isEmpty() ? QStringLiteral("-") : percent,
                          ColourWord(CompareShare(figure.percent, WeightPartReference(part))));
    }
    return parts;
}

} // namespace

// Drives both calculations from one table, then checks the JSON object and the terminal text built
// from the same figures.
class TestWeightDistribution : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // In actual mode the inputs are the four corner weights. In desired mode they are four shares
    // plus a fifth field, the total. When computed is false the parts list stays empty and is
    // never read.
    void figures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("inputs"); // FL, FR, RL, RR and, for the desired shares, the total
        QTest::addColumn<bool>("computed");
        QTest::addColumn<QStringList>("parts"); // FL FR RL RR Front Rear Left Right Cross
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<QString>("sumWarning");

        // The mode is kept as a plain int so it fits an ordinary data column.
        const int actual = int(WeightMode::ActualWeights), desired = int(WeightMode::DesiredDistribution);
        // Total 660: FL 150 / 660 = 22.7 %, below 25 so blue. Front is FL + FR = 310, 47.0 %. Left
        // is FL + RL = 320. Cross is FR + RL = 330, exactly 50.0 %, so normal. Actual mode leaves
        // the sum empty.
        QTest::newRow("actual weights: the worked example")
            << actual << QStringList{u"150"_s, u"160"_s, u"170"_s, u"180"_s} << true
            << QStringList{u"150.0 22.7% blue"_s, u"160.0 24.2% blue"_s, u"170.0 25.8% red"_s,
                           u"180.0 27.3% red"_s,  u"310.0 47.0% blue"_s, u"350.0 53.0% red"_s,
                           u"320.0 48.5% blue"_s, u"340.0 51.5% red"_s,  u"330.0 50.0% normal"_s}
            << u"660.0"_s << u""_s << u"none"_s;
        QTest::newRow("actual weights typed with a comma")
            << actual << QStringList{u"75,5"_s, u"75,5"_s, u"80"_s, u"80"_s} << true
            << QStringList{u"75.5 24.3% blue"_s,    u"75.5 24.3% blue"_s,    u"80.0 25.7% red"_s,
                           u"80.0 25.7% red"_s,     u"151.0 48.6% blue"_s,   u"160.0 51.4% red"_s,
                           u"155.5 50.0% normal"_s, u"155.5 50.0% normal"_s, u"155.5 50.0% normal"_s}
            << u"311.0"_s << u""_s << u"none"_s;
        // A total of 0 still shows every weight as 0.0, but no share is given, so no colour is
        // given either.
        QTest::newRow("actual weights summing to 0 keep the weights, leave the shares out")
            << actual << QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s} << true
            << QStringList{u"0.0 - none"_s, u"0.0 - none"_s, u"0.0 - none"_s,
                           u"0.0 - none"_s, u"0.0 - none"_s, u"0.0 - none"_s,
                           u"0.0 - none"_s, u"0.0 - none"_s, u"0.0 - none"_s}
            << u"0.0"_s << u""_s << u"none"_s;
        // A negative total (−10 + 5 = −5) also leaves the shares out, while weights and pairs such
        // as cross 5 + 0 = 5.0 still show.
        QTest::newRow("actual weights summing below 0 leave the shares out")
            << actual << QStringList{u"-10"_s, u"5"_s, u"0"_s, u"0"_s} << true
            << QStringList{u"-10.0 - none"_s, u"5.0 - none"_s,  u"0.0 - none"_s,
                           u"0.0 - none"_s,   u"-5.0 - none"_s, u"0.0 - none"_s,
                           u"-10.0 - none"_s, u"5.0 - none"_s,  u"5.0 - none"_s}
            << u"-5.0"_s << u""_s << u"none"_s;
        // One input that is not a number makes the whole result absent rather than partly filled.
        QTest::newRow("an actual weight in letters clears every figure")
            << actual << QStringList{u"150"_s, u"abc"_s, u"170"_s, u"180"_s} << false << QStringList{}
            << u""_s << u""_s << u"none"_s;
        QTest::newRow("a missing actual weight clears every figure")
            << actual << QStringList{u"150"_s, u""_s, u"170"_s, u"180"_s} << false << QStringList{} << u""_s
            << u""_s << u"none"_s;
        // FL, FR and every figure that contains them show "-", and so do the total and all shares.
        // Only RL, RR and the rear 1 + 1 = 2.0 remain.
        QTest::newRow("actual weights beyond any figure are left out, never inf")
            << actual << QStringList{u"1e308"_s, u"1e308"_s, u"1"_s, u"1"_s} << true
            << QStringList{u"- - none"_s,   u"- - none"_s, u"1.0 - none"_s, u"1.0 - none"_s, u"- - none"_s,
                           u"2.0 - none"_s, u"- - none"_s, u"- - none"_s,   u"- - none"_s}
            << u""_s << u""_s << u"none"_s;

        // Each weight is the share of the total: 25 % of 600 = 150 and 24 % = 144. The shares sum
        // to 99, so the sum shows 99.0% with a blue warning, and rear 49 % is blue against 50.
        QTest::newRow("desired shares short of 100")
            << desired << QStringList{u"25"_s, u"25"_s, u"25"_s, u"24"_s, u"600"_s} << true
            << QStringList{u"150.0 25.0% normal"_s, u"150.0 25.0% normal"_s, u"150.0 25.0% normal"_s,
                           u"144.0 24.0% blue"_s,   u"300.0 50.0% normal"_s, u"294.0 49.0% blue"_s,
                           u"300.0 50.0% normal"_s, u"294.0 49.0% blue"_s,   u"300.0 50.0% normal"_s}
            << u"600.0"_s << u"99.0%"_s << u"blue"_s;
        // 30 + 25 + 25 + 25 = 105, so the sum warning is red. FL is 30 % of 400 = 120, and front
        // and left reach 55 %, both red.
        QTest::newRow("desired shares above 100")
            << desired << QStringList{u"30"_s, u"25"_s, u"25"_s, u"25"_s, u"400"_s} << true
            << QStringList{u"120.0 30.0% red"_s,    u"100.0 25.0% normal"_s, u"100.0 25.0% normal"_s,
                           u"100.0 25.0% normal"_s, u"220.0 55.0% red"_s,    u"200.0 50.0% normal"_s,
                           u"220.0 55.0% red"_s,    u"200.0 50.0% normal"_s, u"200.0 50.0% normal"_s}
            << u"400.0"_s << u"105.0%"_s << u"red"_s;
        // The shares add up to 100.0% and no warning is given. Left 33.3 + 33.3 = 66.6 is red and
        // right 33.4 is blue, while front, rear and cross are 50 and normal.
        QTest::newRow("desired shares of exactly 100 hide the warning")
            << desired << QStringList{u"33.3"_s, u"16.7"_s, u"33.3"_s, u"16.7"_s, u"1000"_s} << true
            << QStringList{u"333.0 33.3% red"_s,  u"167.0 16.7% blue"_s,   u"333.0 33.3% red"_s,
                           u"167.0 16.7% blue"_s, u"500.0 50.0% normal"_s, u"500.0 50.0% normal"_s,
                           u"666.0 66.6% red"_s,  u"334.0 33.4% blue"_s,   u"500.0 50.0% normal"_s}
            << u"1000.0"_s << u"100.0%"_s << u"none"_s;
        // Without a total no weight or share is shown, yet the sum of the typed shares is still
        // given.
        QTest::newRow("desired shares without a total give the sum alone")
            << desired << QStringList{u"25"_s, u"25"_s, u"25"_s, u"25"_s, u""_s} << true
            << QStringList{u"- - none"_s, u"- - none"_s, u"- - none"_s, u"- - none"_s, u"- - none"_s,
                           u"- - none"_s, u"- - none"_s, u"- - none"_s, u"- - none"_s}
            << u""_s << u"100.0%"_s << u"none"_s;
        // The sum and its blue warning come from the typed shares alone, so they remain when a
        // total of 0 blanks the shares.
        QTest::newRow("desired shares of a total of 0 keep the weights, leave the shares out")
            << desired << QStringList{u"25"_s, u"25"_s, u"25"_s, u"24"_s, u"0"_s} << true
            << QStringList{u"0.0 - none"_s, u"0.0 - none"_s, u"0.0 - none"_s,
                           u"0.0 - none"_s, u"0.0 - none"_s, u"0.0 - none"_s,
                           u"0.0 - none"_s, u"0.0 - none"_s, u"0.0 - none"_s}
            << u"0.0"_s << u"99.0%"_s << u"blue"_s;
        // In desired mode too, a share that is not a number leaves no result at all, not even a
        // sum.
        QTest::newRow("a desired share in letters clears every figure")
            << desired << QStringList{u"25"_s, u"x"_s, u"25"_s, u"25"_s, u"600"_s} << false << QStringList{}
            << u""_s << u""_s << u"none"_s;
    }
    // The mode chooses the function. Only the reversed calculation reads the fifth input, the
    // total.
    void figures()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, inputs);
        QFETCH(bool, computed);
        QFETCH(QStringList, parts);
        QFETCH(QString, total);
        QFETCH(QString, sum);
        QFETCH(QString, sumWarning);

        const std::optional<WeightFigures> f =
            mode == int(WeightMode::ActualWeights)
                ? CalculateWeights(inputs[0], inputs[1], inputs[2], inputs[3])
                : CalculateWeightsReversed(inputs[0], inputs[1], inputs[2], inputs[3], inputs[4]);
        QCOMPARE(f.has_value(), computed);
        // An absent result has no figures to compare, so the row ends here.
        if (!f)
            return;
        QCOMPARE(Shown(*f), parts);
        QCOMPARE(WeightText(f->total), total);
        QCOMPARE(PercentText(f->percentSum), sum);
        // The warning colour compares the sum of the shares with 100. An absent sum gives "none".
        QCOMPARE(ColourWord(PercentSumWarning(f->percentSum)), sumWarning);
    }

    // QJsonObject keeps its keys in sorted order, so the expected key list is alphabetical and not
    // in the order of the table.
    void jsonKeepsTheKeysNumbersAndNulls()
    {
        const QJsonObject actual =
            WeightFiguresJson(*CalculateWeights(u"150"_s, u"160"_s, u"170"_s, u"180"_s));
        QCOMPARE(actual.keys(),
                 (QStringList{u"cross"_s, u"fl"_s, u"fr"_s, u"front"_s, u"left"_s, u"percent_sum"_s,
                              u"rear"_s, u"right"_s, u"rl"_s, u"rr"_s, u"total"_s}));
        const QJsonObject fl = actual.value(u"fl"_s).toObject();
        QCOMPARE(fl.keys(), (QStringList{u"percent"_s, u"weight"_s}));
        QVERIFY(fl.value(u"weight"_s).isDouble());
        QCOMPARE(fl.value(u"weight"_s).toDouble(), 150.0);
        // The share itself, not its shown rounding: scripts round as they please.
        QCOMPARE(fl.value(u"percent"_s).toDouble(), 22.7272727272727);
        // 330 of 660 gives exactly 50.0.
        QCOMPARE(actual.value(u"cross"_s).toObject().value(u"percent"_s).toDouble(), 50.0);
        QCOMPARE(actual.value(u"total"_s).toDouble(), 660.0);
        // Actual weights have no sum of typed shares, so percent_sum is a JSON null rather than 0.
        QVERIFY(actual.value(u"percent_sum"_s).isNull());

        const QJsonObject zero =
            WeightFiguresJson(*CalculateWeightsReversed(u"25"_s, u"25"_s, u"25"_s, u"24"_s, u"0"_s));
        // With a total of 0, each weight is a real 0, while the shares that would divide by it
        // become nulls.
        QCOMPARE(zero.value(u"rr"_s).toObject().value(u"weight"_s).toDouble(), 0.0);
        QVERIFY(zero.value(u"rr"_s).toObject().value(u"percent"_s).isNull());
        QVERIFY(zero.value(u"front"_s).toObject().value(u"percent"_s).isNull());
        QCOMPARE(zero.value(u"percent_sum"_s).toDouble(), 99.0);
        // The compact serialisation must hold no nan or inf text anywhere; the null shares above
        // are what keeps them out.
        const QByteArray text = QJsonDocument(zero).toJson(QJsonDocument::Compact);
        QVERIFY2(!text.contains(QByteArray("nan")) && !text.contains(QByteArray("inf")), text.constData());

        const QJsonObject noTotal =
            WeightFiguresJson(*CalculateWeightsReversed(u"25"_s, u"25"_s, u"25"_s, u"25"_s, QString()));
        // Without a total, the total and the weights are null, not 0, so scripts can tell "not
        // given" from "zero".
        QVERIFY(noTotal.value(u"total"_s).isNull());
        QVERIFY(noTotal.value(u"fl"_s).toObject().value(u"weight"_s).isNull());
    }

    // QStringList::value gives an empty string past the end, so a text with too few lines fails
    // the compare instead of reading out of range. simplified() removes the column padding before
    // each compare.
    void linesForTheTerminal()
    {
        const QStringList lines =
            WeightFiguresText(*CalculateWeights(u"150"_s, u"160"_s, u"170"_s, u"180"_s)).split(u'\n');
        QCOMPARE(lines.value(1).simplified(), QStringLiteral("FL 150.0 22.7%"));
        QCOMPARE(lines.value(9).simplified(), QStringLiteral("Cross weight 330.0 50.0%"));
        QCOMPARE(lines.value(10).simplified(), QStringLiteral("Total 660.0"));

        const QString zero =
            WeightFiguresText(*CalculateWeightsReversed(u"25"_s, u"25"_s, u"25"_s, u"24"_s, u"0"_s));
        // The reversed calculation adds a Sum line that actual weights do not have.
        QVERIFY(zero.contains(QStringLiteral("Sum")));
        QVERIFY2(!zero.contains(QStringLiteral("nan")) && !zero.contains(QStringLiteral("inf")),
                 qPrintable(zero));
        // A weight of 0.0 with its share left out is printed as a dash.
        QCOMPARE(zero.split(u'\n').value(4).simplified(), QStringLiteral("RR 0.0 -"));
    }
};

// Runs the slots with a console application object, so the tests need no display.
QTEST_GUILESS_MAIN(TestWeightDistribution)
#include "tst_weightdistribution.moc"
