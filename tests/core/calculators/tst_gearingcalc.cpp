// Speeds and rpm of the gearing page in its four modes, from hand calculation: speeds per gear in km/h
// and mph, rpm after an upshift and its drop, the rev-limit rows, the optimal shift rpm on a
// piecewise-linear dyno curve, the rpm for a fixed speed; the ratio fields and the empty rows where a
// figure cannot be formed.
#include "core/calculators/DynoCurve.h"
#include "core/calculators/GearingCalc.h"

#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(pw::GearingInputs)
Q_DECLARE_METATYPE(QList<pw::DynoRowText>)

namespace {

// Countershaft 15, rear sprocket 45 (final 3), primary 30/60 (2), 1880 mm, 10000 rpm:
// S = 10000 / 2 / 3 × 1880 / 1000000 × 60 = 188 km/h at a gear ratio of 1.
// Gears from teeth: 36/14, 29/16, 25/18, 23/21, 21/22, 20/23; no 7th gear.
GearingInputs RoadBike()
{
    GearingInputs in;
    in.front = u"15"_s;
    in.rear = u"45"_s;
    in.primaryInput = u"30"_s;
    in.primaryOutput = u"60"_s;
    in.gearInput = {u"14"_s, u"16"_s, u"18"_s, u"21"_s, u"22"_s, u"23"_s, QString()};
    in.gearOutput = {u"36"_s, u"29"_s, u"25"_s, u"23"_s, u"21"_s, u"20"_s, QString()};
    in.circumference = u"1880"_s;
    in.rpm = u"10000"_s;
    in.lowLimit = u"7500"_s;
    return in;
}

// Dyno: 8000/50, 10000/60, 11000/62 (peak), 12000/57, 13000/50 hp.
DynoCurve PeakyDyno()
{
    return DynoCurve({{u"8000"_s, u"50"_s},
                      {u"10000"_s, u"60"_s},
                      {u"11000"_s, u"62"_s},
                      {u"12000"_s, u"57"_s},
                      {u"13000"_s, u"50"_s}});
}

// Typed ratios 2.0, 1.6, 1.2, 0.96 (each step 0.8 but the second, 0.75), primary 25/25, final 3,
// 1850 mm, 12000 rpm: S = 12000 / 3 × 1850 / 1000000 × 60 = 444 km/h, k = S / N = 0.037 km/h per rpm.
GearingInputs TypedRatios()
{
    GearingInputs in;
    in.front = u"15"_s;
    in.rear = u"45"_s;
    in.primaryInput = u"25"_s;
    in.primaryOutput = u"25"_s;
    in.enterRatios = true;
    in.gearRatio = {u"2.0"_s, u"1.6"_s, u"1.2"_s, u"0.96"_s, QString(), QString(), QString()};
    in.circumference = u"1850"_s;
    in.rpm = u"12000"_s;
    in.lowLimit = u"8000"_s;
    return in;
}

// "speed|rpm|delta", with "|bold" when the rpm is highlighted.
QStringList Rows(const GearingResult& r)
{
    QStringList rows;
    for (const SpeedRow& row : r.rows) {
        QString text = row.speed + u'|' + row.rpm + u'|' + row.delta;
        if (row.highlighted)
            text += u"|bold"_s;
        rows.append(text);
    }
    return rows;
}

const QString kEmpty = u"||"_s;

} // namespace

class TestGearingCalc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ratios()
    {
        const GearingResult r = CalcNewSpeeds(RoadBike(), DynoCurve());
        QCOMPARE(r.finalRatio, u"3.000"_s);
        QCOMPARE(r.primaryRatioField, std::optional<QString>(u"2.000"_s));
        // 36/14 = 2.5714, 29/16 = 1.8125 (half rounds up), 25/18 = 1.3889, 23/21 = 1.0952,
        // 21/22 = 0.9545, 20/23 = 0.8696; the missing 7th gear clears its field.
        const QStringList expected{u"2.571"_s, u"1.813"_s, u"1.389"_s, u"1.095"_s,
                                   u"0.955"_s, u"0.870"_s, QString()};
        for (int g = 0; g < kGears; ++g) {
            QVERIFY(r.gearRatioFields[g]);
            QCOMPARE(*r.gearRatioFields[g], expected[g]);
        }
        QVERIFY(r.ratioWindow);
        QCOMPARE(r.ratioWindow->preMagic, 564.0); // 188 × 3
        QCOMPARE(r.ratioWindow->ratios[0], 36.0 / 14.0);
        QCOMPARE(r.ratioWindow->ratios[6], 0.0);
    }

    void typedRatiosStayAsTyped()
    {
        const GearingResult r = CalcNewSpeeds(TypedRatios(), DynoCurve());
        // The primary's ratio field is empty, so its teeth 25/25 count and fill it.
        QCOMPARE(r.primaryRatioField, std::optional<QString>(u"1.000"_s));
        QVERIFY(!r.gearRatioFields[0]);
        QVERIFY(!r.gearRatioFields[3]);
        // Neither a typed ratio nor teeth: the field is cleared.
        QCOMPARE(r.gearRatioFields[4], std::optional<QString>(QString()));
    }

    void calcRatio_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<double>("ratio");
        QTest::newRow("teeth") << u"14"_s << u"36"_s << 36.0 / 14.0;
        QTest::newRow("input 0") << u"0"_s << u"36"_s << 0.0;
        QTest::newRow("negative input") << u"-14"_s << u"36"_s << 0.0;
        QTest::newRow("output 0") << u"14"_s << u"0"_s << 0.0;
        QTest::newRow("decimal teeth") << u"14.5"_s << u"36"_s << 0.0;
        QTest::newRow("empty") << QString() << u"36"_s << 0.0;
    }
    void calcRatio()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(double, ratio);
        QCOMPARE(CalcRatio(input, output), ratio);
    }

    void modes_data()
    {
        QTest::addColumn<GearingInputs>("inputs");
        QTest::addColumn<bool>("withDyno");
        QTest::addColumn<QStringList>("rows");

        // Normal: speed 188 / G; after an upshift at 10000 rpm, 10000 × G(n) / G(n−1):
        // 2nd 10000 × 406/576 = 7048.6, drop 2951.4 (below the low limit 7500); 3rd 7662.8;
        // 4th 7885.7; 5th 8715.4; 6th 9109.7. 188 × 14/36 = 73.111, where a ratio of 2.571 would give 73.12.
        GearingInputs normal = RoadBike();
        QTest::newRow("normal, km/h") << normal << false
                                      << QStringList{u"73.11 km/h||"_s,
                                                     u"103.72 km/h|7049|2951|bold"_s,
                                                     u"135.36 km/h|7663|2337"_s,
                                                     u"171.65 km/h|7886|2114"_s,
                                                     u"196.95 km/h|8715|1285"_s,
                                                     u"216.20 km/h|9110|890"_s,
                                                     kEmpty};
        // 188 / 1.609 = 116.843 mph at ratio 1; the rpm figures do not change.
        GearingInputs mph = normal;
        mph.speedUnit = SpeedUnit::Mph;
        QTest::newRow("normal, mph") << mph << false
                                     << QStringList{u"45.44 mph||"_s,
                                                    u"64.46 mph|7049|2951|bold"_s,
                                                    u"84.13 mph|7663|2337"_s,
                                                    u"106.68 mph|7886|2114"_s,
                                                    u"122.41 mph|8715|1285"_s,
                                                    u"134.37 mph|9110|890"_s,
                                                    kEmpty};
        // Typed 2.571 and 1.812: 188 / 2.571 = 73.123; 10000 × 1.812 / 2.571 = 7047.8, drop 2952.2.
        GearingInputs typed = normal;
        typed.enterRatios = true;
        typed.gearRatio = {u"2.571"_s, u"1.812"_s};
        typed.gearInput = {};
        typed.gearOutput = {};
        QTest::newRow("normal, typed ratios")
            << typed << false << QStringList{u"73.12 km/h||"_s,
                                             u"103.75 km/h|7048|2952|bold"_s,
                                             kEmpty,
                                             kEmpty,
                                             kEmpty,
                                             kEmpty,
                                             kEmpty};
        // A 2nd gear of 0/29 has no ratio: its row is empty and the 3rd has no rpm drop.
        GearingInputs noSecond = normal;
        noSecond.gearInput[1] = u"0"_s;
        QTest::newRow("normal, a gear without teeth")
            << noSecond << false << QStringList{u"73.11 km/h||"_s,
                                                kEmpty,
                                                u"135.36 km/h||"_s,
                                                u"171.65 km/h|7886|2114"_s,
                                                u"196.95 km/h|8715|1285"_s,
                                                u"216.20 km/h|9110|890"_s,
                                                kEmpty};
        // "Enter ratios" with text or nothing in the ratio fields: the teeth count.
        GearingInputs textRatio = normal;
        textRatio.enterRatios = true;
        textRatio.gearRatio[0] = u"short"_s;
        QTest::newRow("normal, ratio field holds text") << textRatio << false
                                                        << QStringList{u"73.11 km/h||"_s,
                                                                       u"103.72 km/h|7049|2951|bold"_s,
                                                                       u"135.36 km/h|7663|2337"_s,
                                                                       u"171.65 km/h|7886|2114"_s,
                                                                       u"196.95 km/h|8715|1285"_s,
                                                                       u"216.20 km/h|9110|890"_s,
                                                                       kEmpty};
        // 74 in = 1879.6 mm: S = 187.96, 187.96 × 14/36 = 73.096.
        GearingInputs inches = normal;
        inches.circumference = u"74"_s;
        inches.circumferenceInInches = true;
        inches.gearInput = {u"14"_s};
        QTest::newRow("normal, circumference in inches")
            << inches << false
            << QStringList{u"73.10 km/h||"_s, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};
        // No circumference: no speeds, the rpm drops still hold.
        GearingInputs noTire = normal;
        noTire.circumference = QString();
        QTest::newRow("normal, no circumference")
            << noTire << false
            << QStringList{kEmpty,          u"|7049|2951|bold"_s, u"|7663|2337"_s, u"|7886|2114"_s,
                           u"|8715|1285"_s, u"|9110|890"_s,       kEmpty};
        GearingInputs noRpm = normal;
        noRpm.rpm = u"0"_s;
        QTest::newRow("normal, rpm 0")
            << noRpm << false << QStringList{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};

        // Rev limit: the rpm in gear n from which the upshift lands on 7500: 7500 × G(n) / G(n+1);
        // speed 188 / 10000 × x / G(n); delta x − 7500.
        // 1st 7500 × 576/406 = 10640.4 (above 10000); speed 0.0188 × 10640.4 × 14/36 = 77.79
        // 2nd 7500 × 522/400 = 9787.5: 9788 and 2287.5: 2288 (halves to even); 0.0188 × 9787.5 × 16/29 =
        // 101.52 3rd 7500 × 525/414 = 9510.9; 4th 7500 × 506/441 = 8605.4; 5th 7500 × 483/440 = 8233.0
        GearingInputs rev = normal;
        rev.mode = CalcMode::FindRevLimit;
        QTest::newRow("find rev limit") << rev << false
                                        << QStringList{u"77.79 km/h|10640|3140|bold"_s,
                                                       u"101.52 km/h|9788|2288"_s,
                                                       u"128.74 km/h|9511|2011"_s,
                                                       u"147.71 km/h|8605|1105"_s,
                                                       u"162.15 km/h|8233|733"_s,
                                                       kEmpty,
                                                       kEmpty};
        GearingInputs revNoRpm = rev;
        revNoRpm.rpm = u"-1"_s;
        QTest::newRow("find rev limit, negative rpm")
            << revNoRpm << false << QStringList{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};
        GearingInputs revHuge = rev;
        revHuge.lowLimit = u"1e300"_s;
        QTest::newRow("find rev limit, absurd low limit")
            << revHuge << false << QStringList{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};

        // Optimal shift rpm with k = 0.037. Steps of 0.8: lower gear 62 − 0.005 (r − 11000) meets the
        // higher gear at 0.8 r, 50 + 0.005 (0.8 r − 8000), where 117 − 0.005 r = 10 + 0.004 r: r = 11888.9.
        // Step of 0.75: lower gear 57 − 0.007 (r − 12000) meets 10 + 0.00375 r at r = 131 / 0.01075 =
        // 12186.0. 1st: 0.037 × 11889 / 2 = 219.95 km/h, after the shift 0.8 × 11889 = 9511.2, drop 2378.
        // 2nd: 0.037 × 12186 / 1.6 = 281.80 km/h, after 0.75 × 12186 = 9139.5: 9140, drop 3046; above 12000.
        // 3rd: 0.037 × 11889 / 1.2 = 366.58 km/h.
        GearingInputs optimal = TypedRatios();
        optimal.mode = CalcMode::OptimalShiftRpm;
        QTest::newRow("optimal shift rpm") << optimal << true
                                           << QStringList{u"219.95 km/h|11889|2378"_s,
                                                          u"281.80 km/h|12186|3046|bold"_s,
                                                          u"366.58 km/h|11889|2378"_s,
                                                          kEmpty,
                                                          kEmpty,
                                                          kEmpty,
                                                          kEmpty};
        QTest::newRow("optimal shift rpm without dyno data")
            << optimal << false << QStringList{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};

        // Fix speed 100 km/h, k = 0.0188: x = G × 100 / 0.0188; bold below 6000 or above 10000.
        // 36/14: 13677.8; 29/16: 9641.0; 25/18: 7387.7; 23/21: 5825.7; 21/22: 5077.4; 20/23: 4625.3
        GearingInputs fix = normal;
        fix.mode = CalcMode::FixSpeed;
        fix.fixSpeed = u"100"_s;
        fix.lowLimit = u"6000"_s;
        QTest::newRow("fix speed, km/h") << fix << false
                                         << QStringList{u"100.00 km/h|13678||bold"_s,
                                                        u"100.00 km/h|9641|"_s,
                                                        u"100.00 km/h|7388|"_s,
                                                        u"100.00 km/h|5826||bold"_s,
                                                        u"100.00 km/h|5077||bold"_s,
                                                        u"100.00 km/h|4625||bold"_s,
                                                        kEmpty};
        // 60 mph with k = 0.0188 / 1.609: x = G × 60 × 1.609 / 0.0188 = G × 5135.1
        GearingInputs fixMph = fix;
        fixMph.speedUnit = SpeedUnit::Mph;
        fixMph.fixSpeed = u"60"_s;
        QTest::newRow("fix speed, mph") << fixMph << false
                                        << QStringList{u"60.00 mph|13205||bold"_s,
                                                       u"60.00 mph|9307|"_s,
                                                       u"60.00 mph|7132|"_s,
                                                       u"60.00 mph|5624||bold"_s,
                                                       u"60.00 mph|4902||bold"_s,
                                                       u"60.00 mph|4465||bold"_s,
                                                       kEmpty};
        GearingInputs fixNoTire = fix;
        fixNoTire.circumference = u"0"_s;
        QTest::newRow("fix speed, circumference 0")
            << fixNoTire << false << QStringList{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};
        GearingInputs fixNoSpeed = fix;
        fixNoSpeed.fixSpeed = QString();
        QTest::newRow("fix speed, no speed")
            << fixNoSpeed << false << QStringList{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};
    }
    void modes()
    {
        QFETCH(GearingInputs, inputs);
        QFETCH(bool, withDyno);
        QFETCH(QStringList, rows);
        const GearingResult r = CalcNewSpeeds(inputs, withDyno ? PeakyDyno() : DynoCurve());
        QCOMPARE(Rows(r), rows);
    }

    // A final or primary ratio that cannot be formed leaves every row empty and the ratio window's
    // copies as they were.
    void noDrive_data()
    {
        QTest::addColumn<GearingInputs>("inputs");
        QTest::addColumn<QString>("finalRatio");
        GearingInputs noFront = RoadBike();
        noFront.front = u"0"_s;
        QTest::newRow("countershaft 0") << noFront << QString();
        GearingInputs negativeRear = RoadBike();
        negativeRear.rear = u"-45"_s;
        QTest::newRow("negative rear sprocket") << negativeRear << QString();
        GearingInputs noPrimary = RoadBike();
        noPrimary.primaryInput = u"-30"_s;
        QTest::newRow("negative primary teeth") << noPrimary << u"3.000"_s;
        GearingInputs typedZero = TypedRatios();
        typedZero.primaryRatio = u"0"_s;
        QTest::newRow("typed primary ratio 0") << typedZero << u"3.000"_s;
        // A shaft drive of 1 to 3.5: any decimal number.
        GearingInputs shaft = RoadBike();
        shaft.front = u"1"_s;
        shaft.rear = u"3,5"_s;
        shaft.primaryInput = QString();
        QTest::newRow("shaft drive without primary") << shaft << u"3.500"_s;
    }
    void noDrive()
    {
        QFETCH(GearingInputs, inputs);
        QFETCH(QString, finalRatio);
        for (int mode = 0; mode < 4; ++mode) {
            inputs.mode = CalcMode(mode);
            const GearingResult r = CalcNewSpeeds(inputs, PeakyDyno());
            QCOMPARE(r.finalRatio, finalRatio);
            QVERIFY(!r.ratioWindow);
            QCOMPARE(Rows(r), QStringList(kGears, kEmpty));
        }
    }

    void equalPower_data()
    {
        QTest::addColumn<QList<DynoRowText>>("dyno");
        QTest::addColumn<double>("high");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("k");
        QTest::addColumn<qint64>("rpm");
        const QList<DynoRowText> peaky{{u"8000"_s, u"50"_s},
                                       {u"10000"_s, u"60"_s},
                                       {u"11000"_s, u"62"_s},
                                       {u"12000"_s, u"57"_s},
                                       {u"13000"_s, u"50"_s}};
        // 117 − 0.005 r = 10 + 0.004 r: r = 11888.9, between the steps 11800 and 11900.
        QTest::newRow("crossing within a step") << peaky << 1.6 << 2.0 << 0.037 << qint64(11889);
        // Only the ratio of the gears counts, not the speed per rpm.
        QTest::newRow("same gears, other tire") << peaky << 1.6 << 2.0 << 0.0188 << qint64(11889);
        // 141 − 0.007 r = 10 + 0.00375 r: r = 12186.0, on the curve's last segment.
        QTest::newRow("crossing on a later segment") << peaky << 1.2 << 1.6 << 0.037 << qint64(12186);
        // 12000/58 instead: 106 − 0.004 r = 10 + 0.004 r at exactly r = 12000, where p(9600) = 58.
        QList<DynoRowText> exact = peaky;
        exact[3].power = u"58"_s;
        QTest::newRow("equal power at a step") << exact << 1.6 << 2.0 << 0.037 << qint64(12000);
        // The higher gear at half the rpm lies below the curve: the search runs past its last point,
        // where both powers are 0, at 13100.
        QTest::newRow("higher gear below the curve") << peaky << 1.0 << 2.0 << 0.037 << qint64(13100);
        QTest::newRow("no dyno data") << QList<DynoRowText>() << 1.6 << 2.0 << 0.037 << qint64(0);
        QTest::newRow("no speed per rpm") << peaky << 1.6 << 2.0 << 0.0 << qint64(0);
        // A 20 rpm spike at 1250 that the higher gear's samples (every 80 rpm) step over, then a climb
        // over two billion rpm that never regains it: the higher gear always trails, and the search
        // gives up instead of stepping 100 rpm at a time to the end.
        const QList<DynoRowText> endless{
            {u"1240"_s, u"1"_s}, {u"1250"_s, u"100"_s}, {u"1260"_s, u"1"_s}, {u"2000000000"_s, u"99"_s}};
        QTest::newRow("endless climb") << endless << 1.6 << 2.0 << 0.037 << qint64(0);
    }
    void equalPower()
    {
        QFETCH(QList<DynoRowText>, dyno);
        QFETCH(double, high);
        QFETCH(double, low);
        QFETCH(double, k);
        QFETCH(qint64, rpm);
        QCOMPARE(GetRpmForEqualPower(high, low, k, DynoCurve(dyno)), rpm);
    }

    void modeTexts()
    {
        QCOMPARE(CalcModeNames(),
                 (QStringList{u"Normal"_s, u"Find rev limit"_s, u"Optimal shift rpm"_s, u"Fix speed"_s}));
        QCOMPARE(RpmColumnCaption(CalcMode::FixSpeed), u"Rpm"_s);
        QCOMPARE(RpmColumnCaption(CalcMode::Normal), u"Rpm at shifts"_s);
        QCOMPARE(CalcModeExplanation(CalcMode::Normal),
                 u"The middle column contains the rpm you get when shifting up one gear.\n"
                 "If this value is below the low limit it will be colored red."_s);
    }
};

QTEST_GUILESS_MAIN(TestGearingCalc)
#include "tst_gearingcalc.moc"
