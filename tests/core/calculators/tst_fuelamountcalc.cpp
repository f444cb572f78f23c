// Fuel for a race, the premix split, the remaining fuel, the consumption measured after a session, the
// consumption for a wet share and the laps of a timed race: the worked examples and the guards.
#include "core/calculators/FuelAmountCalc.h"

#include <QLocale>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(pw::FuelConsumptionInputs)

namespace {

// Session times are counted in days, with the time of day as the fraction; this whole-day value is
// only the base that the minutes below are added to.
constexpr double kSessionDay = 45424.0;         // 2024-05-12
// One minute as a fraction of a day, 1 / 1440, so 14 * 60 * kMinute puts the start at 14:00 on the
// session day.
constexpr double kMinute = 1.0 / (24.0 * 60.0); // in days

// The consumption rows copy this session and change a few of its fields, so each expected figure
// can be traced back to the worked numbers below.
FuelConsumptionInputs WorkedSession()
{
    // 20 litres at the start, 5.4 after 12 laps of a 4000 m track, 30 minutes with 2 minutes of pit stops.
    FuelConsumptionInputs in;
    in.amountAtStart = u"20"_s;
    in.fuelAfter = u"5.4"_s;
    in.numberOfLaps = u"12"_s;
    in.trackLength = u"4000"_s;
    in.startTime = kSessionDay + 14 * 60 * kMinute;
    in.stopTime = in.startTime + 30 * kMinute;
    // 120 000 ms is 120 s. It is taken off the 1800 s session before the per-hour figure: 14.6 /
    // 1680 × 3600 = 31.2857.
    in.pitStopTimeMs = 120'000;
    return in;
}

} // namespace

// QTest runs each private slot as a test function; a slot ending in _data fills the table for the
// slot of the same name.
class TestFuelAmountCalc : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // init runs before every test function. Setting the C locale gives each test the dot separator
    // that the expected strings use, whatever locale an earlier test set.
    void init() { QLocale::setDefault(QLocale::c()); }

    // Each row holds the inputs for three chained steps (the wet-share consumption, the race total
    // and the premix split) and the expected text after each step.
    void raceFuel_data()
    {
        QTest::addColumn<QString>("dry");
        QTest::addColumn<QString>("wet");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("raceLaps");
        QTest::addColumn<QString>("extraLaps");
        QTest::addColumn<QString>("reserve");
        QTest::addColumn<QString>("premix");
        QTest::addColumn<QString>("approx");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("oil");
        QTest::addColumn<QString>("gasoline");
        // 2.0 − 0.4 × 25 / 100 = 1.9; 1.5 + 22 × 1.9 = 43.3; oil 43.3 × 2 % = 0.866
        QTest::newRow("quarter wet with premix")
            << u"2.0"_s << u"1.6"_s << 25 << u"20"_s << u"2"_s << u"1.5"_s << u"2"_s << u"1.9000"_s
            << u"43.300"_s << u"0.866"_s << u"42.434"_s;
        // With an empty premix ratio the oil and gasoline texts stay empty, while the approx and
        // total figures match the row above.
        QTest::newRow("without premix") << u"2.0"_s << u"1.6"_s << 25 << u"20"_s << u"2"_s << u"1.5"_s
                                        << QString() << u"1.9000"_s << u"43.300"_s << QString() << QString();
        // Dry track: 2.0 per lap; 15 laps, no extra laps, no reserve: 30
        QTest::newRow("dry track") << u"2.0"_s << u"1.6"_s << 0 << u"15"_s << QString() << QString() << u"4"_s
                                   << u"2.0000"_s << u"30.000"_s << u"1.200"_s << u"28.800"_s;
        // Wet track: 1.6 per lap; 10 + 1 laps and 0.5 left: 18.1; 2.5 % oil = 0.4525, rounded half up
        QTest::newRow("wet track") << u"2,0"_s << u"1,6"_s << 100 << u"10"_s << u"1"_s << u"0,5"_s << u"2.5"_s
                                   << u"1.6000"_s << u"18.100"_s << u"0.453"_s << u"17.648"_s;
        // 2.4 − 0.7 × 33 / 100 = 2.169
        QTest::newRow("a third wet") << u"2.4"_s << u"1.7"_s << 33 << u"12"_s << u"0"_s << u"0"_s << QString()
                                     << u"2.1690"_s << u"26.028"_s << QString() << QString();
        // No consumption known: the reserve alone.
        QTest::newRow("no track consumption, reserve")
            << QString() << u"1.6"_s << 25 << u"20"_s << u"2"_s << u"1.5"_s << u"2"_s << QString()
            << u"1.500"_s << u"0.030"_s << u"1.470"_s;
    }
    // The steps are chained as in the window. The expected approx text feeds TotalFuelText, and
    // the total it returns feeds PremixFor, so a row checks each step even when its inputs are
    // ready-made texts.
    void raceFuel()
    {
        QFETCH(QString, dry);
        QFETCH(QString, wet);
        QFETCH(int, position);
        QFETCH(QString, raceLaps);
        QFETCH(QString, extraLaps);
        QFETCH(QString, reserve);
        QFETCH(QString, premix);
        QFETCH(QString, approx);
        QFETCH(QString, total);
        QFETCH(QString, oil);
        QFETCH(QString, gasoline);
        QCOMPARE(ApproxConsumptionText(dry, wet, position), approx);
        const auto t = TotalFuelText(raceLaps, extraLaps, reserve, approx);
        // The total is an optional. The "no track consumption, reserve" row still gets a value,
        // 1.500, from the reserve alone with an empty approx.
        QVERIFY(t);
        QCOMPARE(*t, total);
        const PremixTexts p = PremixFor(*t, premix);
        QCOMPARE(p.oil, oil);
        QCOMPARE(p.gasoline, gasoline);
    }

    void totalKeptWithoutConsumptionOrReserve()
    {
        // With neither a consumption nor a reserve there is no total. The optional is empty, so a
        // caller keeps its last figure.
        QVERIFY(!TotalFuelText(u"20"_s, u"2"_s, QString(), QString()));
        // A reserve of 0 with an approx that is not a number also gives no total, so a zero
        // reserve counts as no reserve here.
        QVERIFY(!TotalFuelText(u"20"_s, u"2"_s, u"0"_s, u"n/a"_s));
    }

    void wetTrackPosition_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position"); // -1: the text is ignored
        QTest::newRow("in range") << u"40"_s << 40;
        QTest::newRow("above 100") << u"150"_s << 100;
        QTest::newRow("below 0") << u"-5"_s << 0;
        // Only whole numbers are read as a position; 12.5 is ignored rather than rounded.
        QTest::newRow("decimal is ignored") << u"12.5"_s << -1;
        QTest::newRow("text is ignored") << u"half"_s << -1;
        QTest::newRow("empty is ignored") << QString() << -1;
    }
    void wetTrackPosition()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        // value_or(-1) turns an ignored text into the -1 used in the position column.
        QCOMPARE(WetTrackPositionFromText(text).value_or(-1), position);
    }

    void remainingFuel_data()
    {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("empty");
        QTest::addColumn<QString>("density");
        QTest::addColumn<QString>("remaining");
        // (9.5 − 2.3) / 0.74 = 9.7297
        QTest::newRow("worked example") << u"9.5"_s << u"2.3"_s << u"0.74"_s << u"9.730"_s;
        QTest::newRow("decimal comma") << u"9,5"_s << u"2,3"_s << u"0,74"_s << u"9.730"_s;
        // A density of 0, or no density at all, gives 0.000 rather than a division result.
        QTest::newRow("density 0") << u"9.5"_s << u"2.3"_s << u"0"_s << u"0.000"_s;
        QTest::newRow("density missing") << u"9.5"_s << u"2.3"_s << QString() << u"0.000"_s;
        // A full-tank weight below the empty weight gives 0.000, never a negative amount.
        QTest::newRow("empty tank heavier than full") << u"2.0"_s << u"2.3"_s << u"0.74"_s << u"0.000"_s;
        // No empty weight known: 7.4 / 0.74 = 10
        QTest::newRow("empty weight missing") << u"7.4"_s << QString() << u"0.74"_s << u"10.000"_s;
    }
    void remainingFuel()
    {
        QFETCH(QString, full);
        QFETCH(QString, empty);
        QFETCH(QString, density);
        QFETCH(QString, remaining);
        QCOMPARE(RemainingFuelText(full, empty, density), remaining);
    }

    void consumptionAfterSession_data()
    {
        QTest::addColumn<FuelConsumptionInputs>("inputs");
        QTest::addColumn<QString>("perLap");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("perHour");
        QTest::addColumn<QString>("distance");

        // Used 14.6: per lap 14.6 / 12 = 1.21667; 4000 × 12 / 14.6 / 1000 = 3.28767 km/litre;
        // per hour 14.6 / (1800 − 120) × 3600 = 31.2857
        const FuelConsumptionInputs worked = WorkedSession();
        // With the default unit the distance figure is km per litre: 48 km / 14.6 = 3.2877.
        QTest::newRow("worked example") << worked << u"1.2167"_s << u"14.6"_s << u"31.2857"_s << u"3.2877"_s;

        // In gallons: 4000 × 12 / 1609 / 14.6 = 2.04330 miles per gallon
        FuelConsumptionInputs gallons = worked;
        // Only the distance figure changes: 48000 m / 1609 = 29.83 miles, / 14.6 = 2.0433. The
        // per-lap and per-hour figures stay as in litres.
        gallons.volumeUnit = VolumeUnit::UsGallons;
        QTest::newRow("miles per gallon")
            << gallons << u"1.2167"_s << u"14.6"_s << u"31.2857"_s << u"2.0433"_s;

        // 12.6 − 4.2 is 8.399999999999999 in binary: shown 8.4. Per lap 8.4 / 7 = 1.2;
        // 3000 × 7 / 8.4 / 1000 = 2.5; per hour 8.4 / (1800 − 120) × 3600 = 18
        FuelConsumptionInputs noise = worked;
        // The total text must come out as 8.4, not as the binary difference 8.399999999999999.
        noise.amountAtStart = u"12.6"_s;
        noise.fuelAfter = u"4.2"_s;
        noise.numberOfLaps = u"7"_s;
        noise.trackLength = u"3000"_s;
        QTest::newRow("no binary noise") << noise << u"1.2000"_s << u"8.4"_s << u"18.0000"_s << u"2.5000"_s;

        // A session past midnight still lasts 30 minutes.
        FuelConsumptionInputs midnight = worked;
        // The start is 23:50, so the stop falls at 00:20 on the next day. Because times are day
        // fractions, stop − start is still 30 minutes.
        midnight.startTime = kSessionDay + (23 * 60 + 50) * kMinute;
        midnight.stopTime = midnight.startTime + 30 * kMinute;
        QTest::newRow("across midnight")
            << midnight << u"1.2167"_s << u"14.6"_s << u"31.2857"_s << u"3.2877"_s;

        // No stop time: no duration, so no per-hour figure and no pit-time complaint.
        FuelConsumptionInputs noStop = worked;
        // A stop time of 0 means no stop was recorded. The per-hour figure is then empty, but the
        // other figures remain.
        noStop.stopTime = 0.0;
        QTest::newRow("no stop time") << noStop << u"1.2167"_s << u"14.6"_s << QString() << u"3.2877"_s;
        FuelConsumptionInputs stopFirst = worked;
        // A stop ten minutes before the start gives a negative duration. It is treated like a
        // missing stop: no per-hour figure and no pit-time flag.
        stopFirst.stopTime = stopFirst.startTime - 10 * kMinute;
        QTest::newRow("stop before start")
            << stopFirst << u"1.2167"_s << u"14.6"_s << QString() << u"3.2877"_s;

        // Pit stops as long as the session: nothing left to divide the fuel by.
        FuelConsumptionInputs allPit = worked;
        allPit.pitStopTimeMs = 1'800'000;
        QTest::newRow("pit stops fill the session")
            << allPit << u"1.2167"_s << u"14.6"_s << QString() << u"3.2877"_s;

        FuelConsumptionInputs noLaps = worked;
        // Zero laps gives no per-lap figure and a distance of 0 × 4000 / 14.6 = 0.0000. The total
        // and per-hour figures are unchanged.
        noLaps.numberOfLaps = u"0"_s;
        QTest::newRow("no laps: no per-lap figure")
            << noLaps << QString() << u"14.6"_s << u"31.2857"_s << u"0.0000"_s;

        // Refuelled during the session: more fuel after than before.
        FuelConsumptionInputs refuelled = worked;
        // 20 − 21.5 = −1.5 is still shown, and so is −1.5 / 12 = −0.1250 per lap. The per-hour and
        // distance figures are left empty.
        refuelled.fuelAfter = u"21.5"_s;
        QTest::newRow("nothing used") << refuelled << u"-0.1250"_s << u"-1.5"_s << QString() << QString();

        FuelConsumptionInputs noTrack = worked;
        noTrack.trackLength = QString();
        // Without a track length, every figure is empty, including the total that needs no length.
        QTest::newRow("unknown track length") << noTrack << QString() << QString() << QString() << QString();
        FuelConsumptionInputs badAmount = worked;
        badAmount.amountAtStart = u"full"_s;
        QTest::newRow("amount not a number") << badAmount << QString() << QString() << QString() << QString();
    }
    void consumptionAfterSession()
    {
        QFETCH(FuelConsumptionInputs, inputs);
        QFETCH(QString, perLap);
        QFETCH(QString, total);
        QFETCH(QString, perHour);
        QFETCH(QString, distance);
        const FuelConsumption c = CalcFuelConsumptionAfterSession(inputs);
        // No row here has more pit time than session time, so the flag must stay false for every
        // row.
        QVERIFY(!c.pitTimeTooLong);
        QCOMPARE(c.perLap, perLap);
        QCOMPARE(c.total, total);
        QCOMPARE(c.perHour, perHour);
        QCOMPARE(c.distancePerVolume, distance);
    }

    void totalWithTheLocaleDecimalSeparator()
    {
        // The German locale reads and writes a decimal comma: 12,6 − 4,2 = 8,4, and the per-lap
        // figure is 8.4 / 12 = 0,7000.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        FuelConsumptionInputs in = WorkedSession();
        in.amountAtStart = u"12,6"_s;
        in.fuelAfter = u"4,2"_s;
        const FuelConsumption c = CalcFuelConsumptionAfterSession(in);
        // The locale is restored before the compares, because a failing QCOMPARE returns from the
        // function at once.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(c.total, u"8,4"_s);
        QCOMPARE(c.perLap, u"0,7000"_s);
    }

    void pitTimeLongerThanTheSession()
    {
        FuelConsumptionInputs in = WorkedSession();
        // Pit time 501 ms past the 1800 s session is enough to set the flag and clear perLap,
        // total and perHour.
        in.pitStopTimeMs = 1'800'501; // 1801 s of pit stops in a 1800 s session
        const FuelConsumption c = CalcFuelConsumptionAfterSession(in);
        QVERIFY(c.pitTimeTooLong);
        QVERIFY(c.perLap.isEmpty() && c.total.isEmpty() && c.perHour.isEmpty());
        QCOMPARE(PitTimeTooLongMessage(), u"Pitstop time longer than total time, aborting!"_s);
    }

    // The window says it once when the figures turn contradictory, not on every keystroke after.
    void pitTimeWarningOncePerChange()
    {
        // Update returns true only when the flag turns from false to true. A repeated true returns
        // false, and a false in between makes the next true count again.
        PitTimeWarning warning;
        QVERIFY(!warning.Update(false));
        QVERIFY(warning.Update(true));
        QVERIFY(!warning.Update(true));
        QVERIFY(!warning.Update(true));
        QVERIFY(!warning.Update(false));
        QVERIFY(warning.Update(true));
    }

    void consumptionForWetShare_data()
    {
        QTest::addColumn<QString>("wetPercent");
        QTest::addColumn<QString>("consumption");
        // dry 2.0, wet 1.6: 2.0 − p × 0.4 / 100
        QTest::newRow("empty share is dry") << QString() << u"2.0000"_s;
        QTest::newRow("half wet") << u"50"_s << u"1.8000"_s;
        QTest::newRow("fully wet") << u"100"_s << u"1.6000"_s;
        // A comma share is read as 12.5: 2.0 − 12.5 × 0.4 / 100 = 1.9500.
        QTest::newRow("decimal share") << u"12,5"_s << u"1.9500"_s;
        // A share that is not a number clears the figure instead of treating it as dry.
        QTest::newRow("share not a number clears") << u"some"_s << QString();
    }
    void consumptionForWetShare()
    {
        QFETCH(QString, wetPercent);
        QFETCH(QString, consumption);
        QCOMPARE(ConsumptionForWetShareText(u"2.0"_s, u"1.6"_s, wetPercent), consumption);
    }

    void consumptionForWetShareNeedsBothConsumptions()
    {
        // With the wet consumption missing, even a valid 50 % gives no figure. On the next line
        // the dry consumption is missing, so an empty share does not help either.
        QCOMPARE(ConsumptionForWetShareText(u"2.0"_s, QString(), u"50"_s), QString());
        QCOMPARE(ConsumptionForWetShareText(QString(), u"1.6"_s, QString()), QString());
    }

    void lapsToRun_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("lapTime");
        QTest::addColumn<QString>("laps");
        // 3600 / 97 = 37.11, + 0.5 = 37.61: 38 laps, the one in progress included
        QTest::newRow("one hour at 97 s") << u"1"_s << u"97"_s << u"38"_s;
        // 3600 / 110 = 32.73, + 0.5 = 33.23
        QTest::newRow("one hour at 110 s") << u"1"_s << u"110"_s << u"33"_s;
        // 0.5 × 3600 / 82.5 = 21.82, + 0.5 = 22.32
        QTest::newRow("half an hour, decimal comma") << u"0,5"_s << u"82,5"_s << u"22"_s;
        // A lap time of 0 or below, or hours that are not a number or are negative, all give an
        // empty text.
        QTest::newRow("lap time 0") << u"1"_s << u"0"_s << QString();
        QTest::newRow("negative lap time") << u"1"_s << u"-90"_s << QString();
        QTest::newRow("hours not a number") << u"one"_s << u"97"_s << QString();
        QTest::newRow("negative hours") << u"-2"_s << u"97"_s << QString();
        // 1e6 hours of 1 s laps would be 3.6e9 laps
        QTest::newRow("beyond the largest race") << u"1000000"_s << u"1"_s << QString();
    }
    void lapsToRun()
    {
        QFETCH(QString, hours);
        QFETCH(QString, lapTime);
        QFETCH(QString, laps);
        QCOMPARE(LapsToRunText(hours, lapTime), laps);
    }

    void unitCaptions()
    {
        // VolumeUnitFromWord turns the unit word into a VolumeUnit, and the captions follow from
        // the unit alone.
        const FuelUnitCaptions litres = FuelCaptionsFor(VolumeUnitFromWord(u"litres"_s));
        QCOMPARE(litres.volume, u"litres"_s);
        QCOMPARE(litres.volumePerLap, u"litres"_s);
        QCOMPARE(litres.weight, u"kg"_s);
        QCOMPARE(litres.density, u"kg/litre"_s);
        // US and Imperial gallons share every caption checked here; only the volume's unit word is
        // shown, not which kind of gallon.
        for (const QString& word : {u"gallons (US)"_s, u"gallons (Imperial)"_s}) {
            const FuelUnitCaptions g = FuelCaptionsFor(VolumeUnitFromWord(word));
            QCOMPARE(g.volume, u"gallons"_s);
            QCOMPARE(g.volumePerLap, u"Gallons/lap"_s);
            QCOMPARE(g.weight, u"lbs"_s);
            QCOMPARE(g.density, u"lbs/gallon"_s);
            const FuelConsumptionCaptions c = ConsumptionCaptionsFor(VolumeUnitFromWord(word));
            QCOMPARE(c.distancePerVolume, u"Mpg"_s);
            QCOMPARE(c.perHour, u"Gallons/hour"_s);
        }
        const FuelConsumptionCaptions c = ConsumptionCaptionsFor(VolumeUnitFromWord(u"litres"_s));
        QCOMPARE(c.total, u"Total litres"_s);
        QCOMPARE(c.distancePerVolume, u"km/litre"_s);
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestFuelAmountCalc)
#include "tst_fuelamountcalc.moc"
