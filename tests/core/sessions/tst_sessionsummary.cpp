// What the sessions index takes from one file: laps and best lap from stored split lists counted as the
// lap timer counts them, and hand-written files with damage (split lists, starts, split counts, a cut
// key line), an old code page and notes that look like file structure.
#include "core/sessions/SessionSummary.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

using namespace pw;

namespace {

// Returns the raw bytes, so ReadSessionSummary does the decoding itself, which the code page rows
// depend on; a missing fixture stops the run.
QByteArray Fixture(const QString& name)
{
    QFile f(QStringLiteral(PW_TEST_DATA_DIR "/sessions/browser/") + name);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return f.readAll();
}

constexpr double kModified = 45543.5; // 2024-09-08 12.00 local time
// Both constants name the same moment, so a start that falls back to the file's modification time
// can be compared with kModified.
const qint64 kModifiedMs = QDateTime(QDate(2024, 9, 8), QTime(12, 0)).toMSecsSinceEpoch();

} // namespace

class TestSessionSummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splits_data()
    {
        QTest::addColumn<QString>("splits");
        QTest::addColumn<int>("splitsPerLap");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("laps");
        QTest::addColumn<qint64>("best");
        // An empty list is valid with no laps; a best of 0 in these rows means no best lap.
        QTest::newRow("no times") << "" << 0 << true << 0 << qint64(0);
        QTest::newRow("one lap") << "83000" << 0 << true << 1 << qint64(83000);
        // A comma at the end adds no lap, while an empty field anywhere else makes the whole list
        // invalid.
        QTest::newRow("trailing comma adds nothing") << "83000,82000," << 0 << true << 2 << qint64(82000);
        QTest::newRow("blanks around times") << " 83000 , 82000" << 0 << true << 2 << qint64(82000);
        QTest::newRow("equal laps") << "82000,82000" << 0 << true << 2 << qint64(82000);
        // Laps of two splits: 40+43 = 83 s and 41+41.5 = 82.5 s.
        QTest::newRow("one split point") << "40000,43000,41000,41500" << 1 << true << 2 << qint64(82500);
        // One split point means two splits per lap: 40000 + 43000 = 83000 is the only finished
        // lap, and the lone 41000 opens a second lap that counts but cannot be the best.
        QTest::newRow("unfinished last lap counts, is no best")
            << "40000,43000,41000" << 1 << true << 2 << qint64(83000);
        QTest::newRow("a lap of splits only, no best") << "41000" << 1 << true << 1 << qint64(0);
        // A count of 5 is cut to 3 split points, so four splits of 1 ms make one lap of 4 ms.
        QTest::newRow("split count above 3 reads as 3") << "1,1,1,1" << 5 << true << 1 << qint64(4);
        // Any bad field invalidates the whole list and leaves laps and best at 0; 99999999999 is
        // beyond the 32-bit range.
        QTest::newRow("empty field inside") << "1,,2" << 0 << false << 0 << qint64(0);
        QTest::newRow("empty first field") << ",1" << 0 << false << 0 << qint64(0);
        QTest::newRow("decimal time") << "83000,82000.5" << 0 << false << 0 << qint64(0);
        QTest::newRow("beyond 32 bits") << "99999999999" << 0 << false << 0 << qint64(0);
        QTest::newRow("word") << "83000,fast" << 0 << false << 0 << qint64(0);
    }

    void splits()
    {
        QFETCH(QString, splits);
        QFETCH(int, splitsPerLap);
        QFETCH(bool, valid);
        QFETCH(int, laps);
        QFETCH(qint64, best);
        const SplitsSummary s = SummariseSplits(splits, splitsPerLap);
        QCOMPARE(s.valid, valid);
        QCOMPARE(s.laps, laps);
        QCOMPARE(s.bestLapMs, best);
    }

    // The lap timer keeps 100,000 times; a longer stored list counts as that many laps.
    void longSessionKeepsTheStoreLimit()
    {
        QString splits;
        for (int i = 0; i < 100'005; ++i)
            splits += (i ? QStringLiteral(",") : QString()) + QStringLiteral("1000");
        const SplitsSummary s = SummariseSplits(splits, 0);
        QVERIFY(s.valid);
        // 100,005 stored times still form a valid list, but only 100,000 laps are counted.
        QCOMPARE(s.laps, 100'000);
    }

    void damagedAndOddFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("damaged");
        QTest::addColumn<int>("laps");
        QTest::addColumn<qint64>("best");
        QTest::addColumn<QString>("startText");
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("driver");
        QTest::newRow("empty field in the split list")
            << "empty_field_in_splits.ses" << true << 0 << qint64(0) << "45493.375" << 45493.375 << "Anna";
        // An unreadable or zero start leaves the start text empty and takes the file's
        // modification time as the start.
        QTest::newRow("a word as start: the file's time")
            << "word_as_start.ses" << false << 2 << qint64(83000) << "" << kModified << "Anna";
        QTest::newRow("start 0: the file's time")
            << "zero_start.ses" << false << 1 << qint64(84000) << "" << kModified << "Anna";
        // With the count read as 0, each split is a lap: 3 laps, and the best is the fastest
        // single split.
        QTest::newRow("split count -1 reads as 0") << "negative_splits_per_lap.ses" << false << 3
                                                   << qint64(40000) << "45493.375" << 45493.375 << "Anna";
        // Three split points: 20+21+22+23 = 86 s, then 4 x 20 = 80 s, then one split of an open lap.
        QTest::newRow("split count 7 reads as 3")
            << "splits_per_lap_7.ses" << false << 3 << qint64(80000) << "45493.375" << 45493.375 << "Anna";
        QTest::newRow("split count a word reads as 0")
            << "splits_per_lap_word.ses" << false << 3 << qint64(40000) << "45493.375" << 45493.375 << "Anna";
        // A list cut off in the middle reads as no times, not as damage.
        QTest::newRow("cut in the split list: no times")
            << "truncated.ses" << false << 0 << qint64(0) << "45493.375" << 45493.375 << "Anna";
        // The driver name is decoded from the old code page into proper characters.
        QTest::newRow("Windows-1252 names") << "windows1252.ses" << false << 1 << qint64(90000) << "45493.375"
                                            << 45493.375 << QStringLiteral("J\u00f6rg");
        QTest::newRow("notes that look like a section")
            << "notes_with_brackets.ses" << false << 2 << qint64(83000) << "45493.375" << 45493.375 << "Anna";
    }

    void damagedAndOddFiles()
    {
        QFETCH(QString, file);
        QFETCH(bool, damaged);
        QFETCH(int, laps);
        QFETCH(qint64, best);
        QFETCH(QString, startText);
        QFETCH(double, start);
        QFETCH(QString, driver);
        // The file's time is passed in milliseconds, while the fallback start comes back in the
        // day-number form that kModified holds.
        const SessionSummary s = ReadSessionSummary(Fixture(QStringLiteral("summary/") + file), kModifiedMs);
        QCOMPARE(s.lapsDamaged, damaged);
        QCOMPARE(s.laps, laps);
        QCOMPARE(s.bestLapMs, best);
        QCOMPARE(s.Text(SummaryText::StartText), startText);
        QCOMPARE(s.start, start);
        QCOMPARE(s.Text(SummaryText::Driver), driver);
    }

    void oldCodePageTrack()
    {
        const SessionSummary s = ReadSessionSummary(Fixture(QStringLiteral("summary/windows1252.ses")), 0);
        QCOMPARE(s.Text(SummaryText::Track), QStringLiteral("N\u00fcrburgring"));
    }

    void notesBlockKeepsItsLines()
    {
        const SessionSummary s =
            ReadSessionSummary(Fixture(QStringLiteral("summary/notes_with_brackets.ses")), 0);
        QVERIFY(s.hasDriverNotes);
        QVERIFY(!s.hasVehicleNotes);
        // The notes keep their lines joined by carriage returns, and their section-like and
        // key-like lines stay plain text instead of being parsed.
        QCOMPARE(s.Text(SummaryText::DriverNotes), QStringLiteral("[lap_times]\rdriver1_split_times=1;"));
    }

    void everyShownKeyOfAFullSession()
    {
        const SessionSummary s = ReadSessionSummary(Fixture(QStringLiteral("Sessions/Spa race 2023.ses")), 0);
        QCOMPARE(s.Text(SummaryText::Vehicle), QStringLiteral("mc"));
        QCOMPARE(s.Text(SummaryText::Event), QStringLiteral("Club race"));
        QCOMPARE(s.Text(SummaryText::Driver), QStringLiteral("Anna"));
        QCOMPARE(s.Text(SummaryText::Track), QStringLiteral("Spa"));
        QCOMPARE(s.Text(SummaryText::TrackCondition), QStringLiteral("Dry"));
        QCOMPARE(s.Text(SummaryText::SessionType), QStringLiteral("Race"));
        QCOMPARE(s.Text(SummaryText::SessionClass), QStringLiteral("Supersport"));
        QCOMPARE(s.Text(SummaryText::Position), QStringLiteral("3"));
        QCOMPARE(s.Text(SummaryText::Rank), QStringLiteral("8"));
        QCOMPARE(s.Text(SummaryText::Information), QStringLiteral("Round 2"));
        QCOMPARE(s.Text(SummaryText::TopSpeed), QStringLiteral("241"));
        QCOMPARE(s.Text(SummaryText::Temperature), QStringLiteral("15"));
        QCOMPARE(s.Text(SummaryText::Pressure), QStringLiteral("1013.25"));
        QCOMPARE(s.Text(SummaryText::Humidity), QStringLiteral("0"));
        QCOMPARE(s.Text(SummaryText::Frame), QStringLiteral("RS frame"));
        QCOMPARE(s.Text(SummaryText::Engine), QStringLiteral("Engine A"));
        QCOMPARE(s.Text(SummaryText::FinalGear), QStringLiteral("15/42"));
        // The start text is returned exactly as stored, with all its digits.
        QCOMPARE(s.Text(SummaryText::StartText), QStringLiteral("45060.5833333333"));
        QCOMPARE(s.Text(SummaryText::DriverNotes),
                 QStringLiteral("Brake <b>later</b> into turn 1\rRear slides out of La Source"));
        QCOMPARE(s.Text(SummaryText::VehicleNotes), QStringLiteral("Chain & sprocket ok"));
        // Slot 2's faster laps are not the session's.
        QCOMPARE(s.laps, 3);
        QCOMPARE(s.bestLapMs, qint64(82999));
    }

    void finalGear_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("gear");
        QTest::newRow("chain") << "Sessions/Spa race 2023.ses"
                               << "15/42";
        QTest::newRow("shaft drive") << "Sessions/Assen practice 2023.ses"
                                     << "11/34";
        // A session without gearing gives an empty final gear text.
        QTest::newRow("no gearing") << "Sessions/Spa/Spa race 2024.ses"
                                    << "";
    }

    void finalGear()
    {
        QFETCH(QString, file);
        QFETCH(QString, gear);
        QCOMPARE(ReadSessionSummary(Fixture(file), 0).Text(SummaryText::FinalGear), gear);
    }

    void bytesThatAreNoSessionGiveAnEmptySummary()
    {
        // The length 10 is passed explicitly so the leading NUL byte does not end the array; such
        // bytes give no laps and no damage, and the start falls back to the file's time.
        const SessionSummary s = ReadSessionSummary(QByteArray("\x00\xff\xfe[\n=;;\n\x01", 10), kModifiedMs);
        QCOMPARE(s.laps, 0);
        QVERIFY(!s.lapsDamaged);
        QCOMPARE(s.start, kModified);
    }
};

QTEST_GUILESS_MAIN(TestSessionSummary)
#include "tst_sessionsummary.moc"
