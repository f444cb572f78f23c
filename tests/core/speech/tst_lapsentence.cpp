// The words of a spoken lap: times rounded to tenths and said as minutes, seconds and the decimal word,
// differences with their sign, and the parts of a driver's sentence as the options choose them.
#include "core/speech/LapSentence.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

// Both types are registered so they can be used as QTest data columns.
Q_DECLARE_METATYPE(pw::LapFacts)
Q_DECLARE_METATYPE(pw::SayWhat)

class TestLapSentence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Times are rounded to tenths before they are split into minutes and seconds. For example 59
    // 960 rounds to 60.0 and becomes "1 00 point 0". 72 450 rounds half up to 72.5.
    void spokenTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("under a minute") << qint64(58'123) << u"58 point 1"_s;
        QTest::newRow("minutes and seconds") << qint64(72'400) << u"1 12 point 4"_s;
        QTest::newRow("seconds under ten keep their zero") << qint64(65'349) << u"1 05 point 3"_s;
        QTest::newRow("half a tenth rounds up") << qint64(72'450) << u"1 12 point 5"_s;
        QTest::newRow("rounding carries into the minute") << qint64(59'960) << u"1 00 point 0"_s;
        // Minutes are never grouped into hours: 3 732 400 ms is 62 minutes and 12.4 s.
        QTest::newRow("an hour and more stays in minutes") << qint64(3'732'400) << u"62 12 point 4"_s;
        QTest::newRow("under a tenth") << qint64(40) << u"0 point 0"_s;
        // 60 012 000 ms is 1 000 minutes, said as "1000" without a locale group separator.
        QTest::newRow("no group separator in long times") << qint64(60'012'000) << u"1000 12 point 0"_s;
    }
    void spokenTime()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, spoken);
        // An empty language name gives the English words, including "point".
        QCOMPARE(SpokenTime(ms, SpeechLocale(QString())), spoken);
    }

    void spokenDifference_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("slower") << qint64(300) << u"plus 0 point 3"_s;
        // The sign is said as a word before the rounded size: 1 249 ms becomes 1 point 2 with
        // "minus". Zero counts as "plus".
        QTest::newRow("faster") << qint64(-1'249) << u"minus 1 point 2"_s;
        QTest::newRow("the same") << qint64(0) << u"plus 0 point 0"_s;
        // A difference of a minute or more is said in the same minutes-and-seconds form as a lap
        // time.
        QTest::newRow("a minute slower") << qint64(61'000) << u"plus 1 01 point 0"_s;
    }
    void spokenDifference()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, spoken);
        QCOMPARE(SpokenDifference(ms, SpeechLocale(QString())), spoken);
    }

    void sentence_data()
    {
        QTest::addColumn<LapFacts>("facts");
        QTest::addColumn<SayWhat>("say");
        QTest::addColumn<QString>("sentence");

        // The difference, gap and laps remaining are optional values. Later rows reset them to
        // show that a part with no value is left out.
        LapFacts lap;
        lap.driverName = u"Ann"_s;
        lap.lapMs = 72'400;
        lap.differenceMs = 300;
        lap.gapMs = 1'200;
        lap.driverAhead = u"Bo"_s;
        lap.lapsRemaining = 8;
        // A default SayWhat chooses all four parts. The parts come in the order name, lap time,
        // difference, gap, laps remaining.
        const SayWhat all;
        QTest::newRow("everything")
            << lap << all << u"Ann, 1 12 point 4, plus 0 point 3, 1 point 2 behind Bo, laps remaining 8"_s;
        QTest::newRow("lap time only") << lap << SayWhat{true, false, false, false} << u"Ann, 1 12 point 4"_s;
        QTest::newRow("difference only")
            << lap << SayWhat{false, true, false, false} << u"Ann, plus 0 point 3"_s;
        QTest::newRow("gap only") << lap << SayWhat{false, false, true, false}
                                  << u"Ann, 1 point 2 behind Bo"_s;
        QTest::newRow("laps remaining only")
            << lap << SayWhat{false, false, false, true} << u"Ann, laps remaining 8"_s;
        // Without any chosen part, even the name is not said. The result is an empty string.
        QTest::newRow("nothing chosen says nothing")
            << lap << SayWhat{false, false, false, false} << QString();

        // On a best lap "best" takes the place of the difference, and the optional parts that have
        // no value are left out.
        LapFacts best = lap;
        best.bestLap = true;
        best.differenceMs.reset();
        best.gapMs.reset();
        best.lapsRemaining.reset();
        QTest::newRow("a best lap") << best << all << u"Ann, 1 12 point 4, best"_s;
        QTest::newRow("a best lap without its time")
            << best << SayWhat{false, true, false, false} << u"Ann, best"_s;
        // Only the gap is chosen and the best lap has no gap, so there is nothing to say and the
        // sentence is empty rather than the bare name.
        QTest::newRow("best is told with the lap time or the difference")
            << best << SayWhat{false, false, true, false} << QString();

        LapFacts pitIn = lap;
        pitIn.pitIn = true;
        // "pit in" comes straight after the name, before the lap time.
        QTest::newRow("pit-in first")
            << pitIn << SayWhat{true, false, false, false} << u"Ann, pit in, 1 12 point 4"_s;
        // A pit-in is said whatever the options choose.
        QTest::newRow("pit-in when nothing is chosen")
            << pitIn << SayWhat{false, false, false, false} << u"Ann, pit in"_s;
        LapFacts pitOnly;
        pitOnly.driverName = u"Ann"_s;
        pitOnly.pitIn = true;
        // Without a lap time only the name and "pit in" remain, even with every part chosen.
        QTest::newRow("pit-in without a lap") << pitOnly << all << u"Ann, pit in"_s;

        LapFacts firstLap;
        firstLap.driverName = u"Ann"_s;
        firstLap.lapMs = 80'000;
        // A first lap has no difference and is not marked best, so nothing follows the time.
        QTest::newRow("first lap: no difference to tell") << firstLap << all << u"Ann, 1 20 point 0"_s;

        LapFacts placeholders = lap;
        placeholders.driverAhead = u"%1 %2"_s;
        placeholders.driverName = u"%1"_s;
        // Names containing %1 or %2 are put into the sentence as they are, without being filled in
        // as argument markers.
        QTest::newRow("names are not patterns")
            << placeholders << SayWhat{false, false, true, false} << u"%1, 1 point 2 behind %1 %2"_s;
    }
    void sentence()
    {
        QFETCH(LapFacts, facts);
        QFETCH(SayWhat, say);
        QFETCH(QString, sentence);
        QCOMPARE(LapSentence(facts, say, SpeechLocale(QString())), sentence);
    }

    void testSentenceIsABestLap()
    {
        QCOMPARE(TestSentence(SpeechLocale(QString())), u"Driver 1, 1 12 point 4, best"_s);
    }
};

QTEST_GUILESS_MAIN(TestLapSentence)
#include "tst_lapsentence.moc"
