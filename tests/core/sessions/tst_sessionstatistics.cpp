// Session statistics: small sets of session files against the per-track aggregates they give (two
// sessions at one track, a running last lap, fuel gained, track names differing in case, missing or
// negative split counts, 64-bit sums), the sessions left out and named once, the counted driver slot,
// the choice of files of the `stats` command, and its JSON.
#include "Fakes.h"
#include "core/foundation/DateTimeValue.h"
#include "core/sessions/SessionDocument.h"
#include "core/sessions/SessionStatistics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::test;

namespace {

// Builds the path under the statistics fixture folder without checking that the file exists, so
// the "gone.ses" row gets a path to a file that is not there and can exercise the not-found
// reason.
QString Fixture(const QString& name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/sessions/statistics/") + name;
}

// Renders an absent value as the word "none" rather than a number, so a missing best or mean lap
// can never be confused with a real 0 ms in a digest or comparison.
QString Ms(const std::optional<qint64>& ms)
{
    return ms ? QString::number(*ms) : u"none"_s;
}

// One line per track with every aggregate the reports show.
QString Digest(const TTrackStatistics& t)
{
    // Fuel goes through QString::arg(double) with its default format, so 9.25 prints as "9.25" and
    // an empty tank as "0", which is what the expected rows spell out.
    return u"%1: %2 sessions, %3 laps, best %4, mean %5, %6 ms, fuel %7, %8 to %9"_s.arg(t.Name)
        .arg(t.NumOfSessions())
        .arg(t.GetNumOfLaps())
        .arg(Ms(t.GetBestLapTime()), Ms(t.GetMeanLapTime()))
        .arg(t.GetTrackTime())
        .arg(t.TotalAmountFuelUsedInLitres)
        .arg(FormatDateTimeC(t.FirstTime), FormatDateTimeC(t.LastTime));
}

// Keeps the order of Tracks(); the data-driven test sorts the result itself afterwards.
QStringList Digests(const TSessionStatistics& stats)
{
    QStringList all;
    for (const TTrackStatistics& t : stats.Tracks())
        all << Digest(t);
    return all;
}

// Stops the whole run with qFatal when the file cannot be opened or fewer bytes are written than
// given, so no row can run against a half-written generated session.
void WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Composes the exact text the sink should receive; native separators make an expected path built
// with forward slashes match on a platform that reports backslashes.
QString Warning(const QString& path, const QString& reason)
{
    return QDir::toNativeSeparators(path) + u" is left out of the statistics: "_s + reason;
}

} // namespace

// mGenerated lives as long as the test object, so files written once in initTestCase stay readable
// for every data row and vanish with the object.
class TestSessionStatistics : public QObject {
    Q_OBJECT
    QTemporaryDir mGenerated;

    // Fixture names, or "gen:" names of the files made in initTestCase.
    QString PathOf(const QString& name) const
    {
        // Strips the four characters of "gen:" and resolves the rest inside the generated folder;
        // any other name is a fixture.
        if (name.startsWith(u"gen:"_s))
            return mGenerated.filePath(name.mid(4));
        return Fixture(name);
    }

private Q_SLOTS:
    // Worked sums: 50,000 × 45,000 ms = 2,250,000,000 ms of laps, above 2^31 = 2,147,483,648, and
    // stop minus start is 26 days = 26 × 86,400,000 = 2,246,400,000 ms of track time, the figure
    // the last row expects.
    void initTestCase()
    {
        // 50,000 laps of 45 s over 26 days: every sum passes 2^31.
        QByteArray splits;
        // Only the first split has no leading comma, so the list has exactly 50,000 entries and no
        // empty field that would mark it damaged.
        for (int i = 0; i < 50'000; ++i)
            splits += i ? ",45000" : "45000";
        // splits_per_lap=0 makes every split a whole lap, and with no fuel key the expected row
        // shows fuel 0.
        WriteText(mGenerated.filePath(u"fifty thousand laps.ses"_s),
                  "[conditions]\r\ntrack=Oschersleben;\r\n[lap_times]\r\nsplits_per_lap=0;\r\n"
                  "driver1_start_time=45424;\r\ndriver1_stop_time=45450;\r\ndriver1_split_times=" +
                      splits + ";\r\n");
    }

    void aggregatesOfSmallSessionSets_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("tracks");
        QTest::addColumn<QStringList>("leftOut"); // file name: reason
        const QString noTimes = u"it has no start or stop time"_s;

        // Both sessions merge into one track: 3 + 2 laps, fuel 9.25 + 6 litres, and track time
        // 1,200,000 + 1,800,000 ms, with first and last taken from the earliest start and the
        // latest stop.
        QTest::newRow("two sessions at one track")
            << QStringList{u"spa morning.ses"_s, u"spa afternoon.ses"_s}
            << QStringList{u"Spa: 2 sessions, 5 laps, best 82900, mean 83500, 3000000 ms, fuel 15.25, "
                           "2024-05-12 10.00 to 2024-05-12 14.30"_s}
            << QStringList();
        // The unfinished sixth lap is not a counted lap, though its splits still feed the optimal
        // lap checked in sessionFiguresOfTheReport.
        QTest::newRow("a running sixth lap adds five laps")
            << QStringList{u"running sixth lap.ses"_s}
            << QStringList{u"Assen: 1 sessions, 5 laps, best 92800, mean 92960, 1200000 ms, fuel 0, "
                           "2024-05-13 10.00 to 2024-05-13 10.20"_s}
            << QStringList();
        // Fuel left above the starting amount would give a negative use; it contributes 0 instead.
        QTest::newRow("fuel after the session above the amount counts 0")
            << QStringList{u"fuel gained.ses"_s}
            << QStringList{u"Assen: 1 sessions, 2 laps, best 94000, mean 94500, 1200000 ms, fuel 0, "
                           "2024-05-14 10.00 to 2024-05-14 10.20"_s}
            << QStringList();
        // Track names group case-sensitively, so each file forms its own track with its own
        // figures.
        QTest::newRow("Spa and spa are two tracks")
            << QStringList{u"spa morning.ses"_s, u"spa lower case.ses"_s}
            << QStringList{u"Spa: 1 sessions, 3 laps, best 82900, mean 83500, 1200000 ms, fuel 9.25, "
                           "2024-05-12 10.00 to 2024-05-12 10.20"_s,
                           u"spa: 1 sessions, 1 laps, best 86000, mean 86000, 1200000 ms, fuel 0, "
                           "2024-05-15 10.00 to 2024-05-15 10.20"_s}
            << QStringList();
        // A missing split count is read as 0, so every stored split is one lap.
        QTest::newRow("no split count reads as whole laps")
            << QStringList{u"no split count.ses"_s}
            << QStringList{u"Brno: 1 sessions, 3 laps, best 119000, mean 120000, 1200000 ms, fuel 0, "
                           "2024-05-16 10.00 to 2024-05-16 10.20"_s}
            << QStringList();
        QTest::newRow("a negative split count counts as 0")
            << QStringList{u"negative split count.ses"_s}
            << QStringList{u"Brno: 1 sessions, 2 laps, best 118000, mean 120000, 1200000 ms, fuel 0, "
                           "2024-05-17 10.00 to 2024-05-17 10.20"_s}
            << QStringList();
        // Without laps, best and mean stay absent rather than 0, while the session's track time
        // and fuel still count.
        QTest::newRow("best and mean of a session without laps are no value")
            << QStringList{u"no laps.ses"_s}
            << QStringList{u"Most: 1 sessions, 0 laps, best none, mean none, 1200000 ms, fuel 4, "
                           "2024-05-19 10.00 to 2024-05-19 10.20"_s}
            << QStringList();
        // The rejected file adds nothing to any track but does not stop the next file from being
        // read.
        QTest::newRow("a session without start time is left out, the others stay")
            << QStringList{u"no start time.ses"_s, u"spa morning.ses"_s}
            << QStringList{u"Spa: 1 sessions, 3 laps, best 82900, mean 83500, 1200000 ms, fuel 9.25, "
                           "2024-05-12 10.00 to 2024-05-12 10.20"_s}
            << QStringList{u"no start time.ses: "_s + noTimes};
        QTest::newRow("a damaged split list is left out")
            << QStringList{u"spa morning.ses"_s, u"damaged splits.ses"_s}
            << QStringList{u"Spa: 1 sessions, 3 laps, best 82900, mean 83500, 1200000 ms, fuel 9.25, "
                           "2024-05-12 10.00 to 2024-05-12 10.20"_s}
            << QStringList{u"damaged splits.ses: its lap times are damaged"_s};
        // A missing file is reported as a skipped session and yields no track at all.
        QTest::newRow("a file that is gone is left out")
            << QStringList{u"gone.ses"_s} << QStringList()
            << QStringList{u"gone.ses: the file was not found"_s};
        // The mean stays exact although the lap sum exceeds what 32 bits hold.
        QTest::newRow("50,000 laps of 45 s keep an exact mean")
            << QStringList{u"gen:fifty thousand laps.ses"_s}
            << QStringList{u"Oschersleben: 1 sessions, 50000 laps, best 45000, mean 45000, 2246400000 ms, "
                           "fuel 0, 2024-05-12 to 2024-06-07"_s}
            << QStringList();
    }
    void aggregatesOfSmallSessionSets()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, tracks);
        QFETCH(QStringList, leftOut);
        // Every expected warning is registered before any file is processed, since the warnings
        // are emitted while ProcessFile runs.
        StrictSink sink;
        for (const QString& entry : leftOut) {
            // section(": ", 0, 0) takes the file name up to the first ": ", and section(": ", 1)
            // keeps everything after it, so a reason that itself contained ": " would stay whole.
            const QString name = entry.section(u": "_s, 0, 0);
            sink.ExpectWarning(Warning(PathOf(name), entry.section(u": "_s, 1)));
        }
        TSessionStatistics stats(&sink);
        for (const QString& file : files)
            stats.ProcessFile(PathOf(file));
        QStringList digests = Digests(stats);
        // Case-only differences sort by the locale's collation; the figures are what counts here.
        digests.sort();
        QCOMPARE(digests, tracks);
        QStringList skipped;
        // Rebuilt in the "name: reason" form of the leftOut column; the comparison is ordered, so
        // skipped sessions must be reported in the order the files were given.
        for (const SkippedSession& s : stats.SkippedSessions())
            skipped << QFileInfo(s.path).fileName() + u": "_s + s.reason;
        QCOMPARE(skipped, leftOut);
        QCOMPARE(sink.warnings.size(), leftOut.size()); // each named once
    }

    // Worked means: (82000 + 82001) / 2 = 82000.5 rounds to the even 82000, (82001 + 82002) / 2 =
    // 82001.5 rounds to 82002, 4 / 3 = 1.33 gives 1 and 5 / 3 = 1.67 gives 2.
    void meanLapRoundsHalfToEven_data()
    {
        QTest::addColumn<QList<qint64>>("laps");
        QTest::addColumn<qint64>("mean");
        QTest::newRow("exact") << QList<qint64>{82000, 84000} << qint64(83000);
        QTest::newRow("half rounds to the even millisecond below")
            << QList<qint64>{82000, 82001} << qint64(82000);
        QTest::newRow("half rounds to the even millisecond above")
            << QList<qint64>{82001, 82002} << qint64(82002);
        QTest::newRow("a third rounds down") << QList<qint64>{1, 1, 2} << qint64(1);
        QTest::newRow("two thirds rounds up") << QList<qint64>{1, 2, 2} << qint64(2);
    }
    void meanLapRoundsHalfToEven()
    {
        QFETCH(QList<qint64>, laps);
        QFETCH(qint64, mean);
        TTrackStatistics track;
        // A session is added before the laps; the second comparison below shows that laps added to
        // the track reach that session too and give it the same mean.
        track.AddSession(TSession());
        for (const qint64 lap : laps)
            track.AddLap(lap);
        QCOMPARE(Ms(track.GetMeanLapTime()), QString::number(mean));
        QCOMPARE(Ms(track.Sessions().front().GetMeanLapTime()), QString::number(mean));
    }

    // Lap numbers start at 1: lap 0 and any number past the last lap give no value, a repeated
    // fastest time is still the best, and Reset empties both the laps and the best.
    void lapsByNumberAndBestLap()
    {
        TSession s;
        QCOMPARE(Ms(s.GetBestLapTime()), u"none"_s);
        QCOMPARE(Ms(s.GetMeanLapTime()), u"none"_s);
        for (const qint64 lap : {83000, 82000, 82000, 84000})
            s.AddLap(lap);
        QCOMPARE(Ms(s.GetLapTime(1)), u"83000"_s);
        QCOMPARE(Ms(s.GetLapTime(4)), u"84000"_s);
        QCOMPARE(Ms(s.GetLapTime(0)), u"none"_s);
        QCOMPARE(Ms(s.GetLapTime(5)), u"none"_s);
        QCOMPARE(Ms(s.GetBestLapTime()), u"82000"_s);
        s.Reset();
        QCOMPARE(s.GetNumOfLaps(), 0);
        QCOMPARE(Ms(s.GetBestLapTime()), u"none"_s);
    }

    void sessionFiguresOfTheReport()
    {
        TSessionStatistics stats;
        QVERIFY(stats.ProcessFile(Fixture(u"running sixth lap.ses"_s)));
        const TSession& s = stats.Tracks().front().Sessions().front();
        // SessionName keeps the path exactly as it was passed to ProcessFile, not just the file
        // name.
        QCOMPARE(s.SessionName, Fixture(u"running sixth lap.ses"_s));
        QCOMPARE(s.SessionType, u"Practice"_s);
        QCOMPARE(s.Competitors, u"24"_s);
        QCOMPARE(s.CompetitorsBestLap, u"1:21.500"_s);
        QCOMPARE(s.BestCompetitorName, u"Max"_s);
        QCOMPARE(s.MyPosition, u"5"_s);
        QCOMPARE(s.GetNumOfLaps(), 5);
        // The best split times of any lap, the running one included: 29.0 + 30.8 + 31.5 s.
        QCOMPARE(s.OptimalLapTime, qint64(91300));
    }

    void countedDriverSlot()
    {
        QTemporaryDir dir;
        SessionDocument doc;
        doc.vehicle = u"mc"_s;
        doc.SetField(u"track"_s, u"Spa"_s);
        doc.SetField(u"position"_s, u"3"_s);
        // Each slot carries a name, a start, a stop, a further number and its split times; the two
        // drivers get different laps so the counted slot shows in every figure.
        doc.slots[0] = {u"Anna"_s, 45424.5, 45424.52, 0, {83000, 82000}};
        doc.slots[1] = {u"Bert"_s, 45424.6, 45424.61, 0, {90000, 89000, 91000}};
        const QString file = dir.filePath(u"two drivers.ses"_s);
        SaveSessionFile(doc, file, {}, 45424.7);

        TSessionStatistics second;
        // Driver numbers start at 1, so 2 picks Bert: his 3 laps, his best of 89000 and his start
        // 45424.6 as the track's first time.
        second.SetSelectedDriverNumber(2);
        QVERIFY(second.ProcessFile(file));
        const TTrackStatistics& t = second.Tracks().front();
        QCOMPARE(t.GetNumOfLaps(), 3);
        QCOMPARE(Ms(t.GetBestLapTime()), u"89000"_s);
        QCOMPARE(t.FirstTime, 45424.6);
        // The position is the main driver's.
        QCOMPARE(t.Sessions().front().MyPosition, QString());

        // Without a selection the first slot counts, and the stored position is reported.
        TSessionStatistics first;
        QVERIFY(first.ProcessFile(file));
        QCOMPARE(first.Tracks().front().Sessions().front().MyPosition, u"3"_s);
    }

    void tracksSortedByNameAndSessionsByStart()
    {
        TSessionStatistics stats;
        for (const char* name :
             {"spa afternoon.ses", "no split count.ses", "running sixth lap.ses", "spa morning.ses"})
            stats.ProcessFile(Fixture(QLatin1String(name)));
        QCOMPARE(stats.Tracks().front().Name, u"Spa"_s); // the order of first appearance
        // Sorting orders tracks by name and each track's sessions by start, so the morning session
        // comes first although the afternoon file was processed first.
        stats.SortByTrack();
        QStringList names;
        for (const TTrackStatistics& t : stats.Tracks())
            names << t.Name;
        QCOMPARE(names, (QStringList{u"Assen"_s, u"Brno"_s, u"Spa"_s}));
        const TTrackStatistics& spa = stats.Tracks().back();
        QCOMPARE(QFileInfo(spa.Sessions()[0].SessionName).fileName(), u"spa morning.ses"_s);
        // The track's laps follow their sessions.
        QCOMPARE(Ms(spa.GetLapTime(1)), u"83500"_s);
        // The morning session has 3 laps, so track lap 4 is the afternoon's first lap.
        QCOMPARE(Ms(spa.GetLapTime(4)), u"84000"_s);
    }

    // The sessions sit one folder below Sessions, so the scan has to reach into that subfolder to
    // find them.
    void commandTakesTheDataFoldersSessionsOfTheCurrentVehicle()
    {
        QTemporaryDir dir;
        const QString sessions = dir.filePath(u"Sessions/Spa"_s);
        QVERIFY(QDir().mkpath(sessions));
        for (const char* name : {"spa morning.ses", "kart.ses", "no start time.ses"})
            QVERIFY(QFile::copy(Fixture(QLatin1String(name)), sessions + u"/"_s + QLatin1String(name)));

        StrictSink sink;
        // Only the file without times warns; the kart file is dropped without a warning.
        sink.ExpectWarning(Warning(sessions + u"/no start time.ses"_s, u"it has no start or stop time"_s));
        TSessionStatistics stats(&sink);
        // In the braced argument, the third member lists files named directly and the fourth
        // limits the result to one track, as the later calls use them.
        CollectStatistics({dir.path(), u"mc"_s, {}, std::nullopt}, stats);
        // The kart session is of another type and is left out silently.
        QCOMPARE(stats.NumOfTracks(), 1);
        QCOMPARE(stats.Tracks().front().NumOfSessions(), 1);

        // Files named on the command line count whatever their type.
        TSessionStatistics named;
        // A file named directly counts even though the folder scan passed it over.
        CollectStatistics({dir.path(), u"mc"_s, {sessions + u"/kart.ses"_s}, std::nullopt}, named);
        QCOMPARE(named.Tracks().front().NumOfSessions(), 1);

        TSessionStatistics onlyBrno;
        // With this vehicle and the Brno filter no session qualifies, so no track is formed.
        CollectStatistics({dir.path(), u"gokart"_s, {}, u"Brno"_s}, onlyBrno);
        QCOMPARE(onlyBrno.NumOfTracks(), 0);
    }

    void jsonOfTheStatsCommand()
    {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath(u"Sessions"_s)));
        for (const char* name : {"spa morning.ses", "no laps.ses", "no start time.ses"})
            QVERIFY(QFile::copy(Fixture(QLatin1String(name)),
                                dir.filePath(u"Sessions/"_s + QLatin1String(name))));
        TSessionStatistics stats;
        CollectStatistics({dir.path(), u"mc"_s, {}, std::nullopt}, stats);
        // Passing the data folder makes the paths in the JSON relative to it.
        const QJsonObject json = StatisticsJson(stats, dir.path());

        // QJsonObject::keys returns keys sorted, so these lists are in alphabetical order and not
        // in the order they were inserted.
        QCOMPARE(json.keys(), (QStringList{u"skipped"_s, u"tracks"_s}));
        QCOMPARE(json[u"skipped"_s].toArray(), QJsonArray{u"Sessions/no start time.ses"_s});
        const QJsonArray tracks = json[u"tracks"_s].toArray();
        // The file without times is listed as skipped, leaving the Most and Spa tracks.
        QCOMPARE(tracks.size(), 2);
        const QJsonObject most = tracks[0].toObject();
        QCOMPARE(most.keys(), (QStringList{u"best_lap_ms"_s, u"first"_s, u"fuel_litres"_s, u"laps"_s,
                                           u"last"_s, u"mean_lap_ms"_s, u"sessions"_s, u"sessions_list"_s,
                                           u"track"_s, u"track_time_ms"_s}));
        QCOMPARE(most[u"track"_s].toString(), u"Most"_s);
        // A track without laps has JSON null for best and mean, not 0.
        QVERIFY(most[u"best_lap_ms"_s].isNull());
        QVERIFY(most[u"mean_lap_ms"_s].isNull());
        QCOMPARE(most[u"fuel_litres"_s].toDouble(), 4.0);
        const QJsonObject mostSession = most[u"sessions_list"_s].toArray()[0].toObject();
        QVERIFY(mostSession[u"optimal_lap_ms"_s].isNull());

        const QJsonObject spa = tracks[1].toObject();
        // Times appear as ISO-style local date and time without a zone.
        QCOMPARE(spa[u"first"_s].toString(), u"2024-05-12T10:00:00"_s);
        QCOMPARE(spa[u"last"_s].toString(), u"2024-05-12T10:20:00"_s);
        QCOMPARE(spa[u"sessions"_s].toInt(), 1);
        QCOMPARE(spa[u"laps"_s].toInt(), 3);
        // toInteger is used because these millisecond values are 64-bit in the statistics.
        QCOMPARE(spa[u"track_time_ms"_s].toInteger(), 1'200'000);
        QCOMPARE(spa[u"best_lap_ms"_s].toInteger(), 82'900);
        QCOMPARE(spa[u"mean_lap_ms"_s].toInteger(), 83'500);
        const QJsonObject session = spa[u"sessions_list"_s].toArray()[0].toObject();
        QCOMPARE(session.keys(), (QStringList{u"best_lap_ms"_s, u"laps"_s, u"mean_lap_ms"_s,
                                              u"optimal_lap_ms"_s, u"path"_s, u"start"_s, u"type"_s}));
        QCOMPARE(session[u"path"_s].toString(), u"Sessions/spa morning.ses"_s);
        QCOMPARE(session[u"type"_s].toString(), u"Practice"_s);
        QCOMPARE(session[u"start"_s].toString(), u"2024-05-12T10:00:00"_s);
        QCOMPARE(session[u"optimal_lap_ms"_s].toInteger(), 82'900);
    }

    // A path inside the data folder becomes relative with forward slashes; a path outside it comes
    // back absolute.
    void pathsOutsideTheDataFolderStayAbsolute()
    {
        QTemporaryDir data;
        QCOMPARE(DataFolderRelativePath(data.filePath(u"Sessions/a.ses"_s), data.path()),
                 u"Sessions/a.ses"_s);
        const QString outside = Fixture(u"kart.ses"_s);
        QCOMPARE(DataFolderRelativePath(outside, data.path()), QFileInfo(outside).absoluteFilePath());
    }
};

QTEST_GUILESS_MAIN(TestSessionStatistics)
#include "tst_sessionstatistics.moc"
