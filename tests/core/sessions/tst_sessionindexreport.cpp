// The sessions index for batch work: the JSON of the fixture folder against its hand-written expected
// object, and the readable table's columns.
#include "SessionFolderFixture.h"
#include "core/sessions/SessionIndex.h"
#include "core/sessions/SessionIndexReport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace pw;
using namespace pw::test;

namespace {

// Builds a row directly, without any file. Only the cells set here have text; every other cell
// stays at its default. A best lap of 0 leaves the best-lap cell empty.
SessionIndexRow Row(const QString& relativePath, double start, const QString& driver, int laps, qint64 best)
{
    SessionIndexRow row;
    row.relativePath = relativePath;
    row.start = start;
    row.laps = laps;
    row.bestLapMs = best;
    row.cells[kColDate] = QStringLiteral("2024-07-20");
    row.cells[kColEvent] = QStringLiteral("Club race");
    row.cells[kColDriver] = driver;
    row.cells[kColTrack] = QStringLiteral("Spa");
    row.cells[kColLaps] = QString::number(laps);
    row.cells[kColBestLap] = best > 0 ? QStringLiteral("1:23.456") : QString();
    return row;
}

} // namespace

class TestSessionIndexReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jsonOfTheFixtureFolder()
    {
        SessionFolderFixture data;
        // The fixture index is built with default options, the same as in the index tests.
        const SessionIndex index = BuildSessionIndex(ScanSessionFiles(data.DataFolder()), {});
        QJsonParseError error;
        const QJsonDocument actual = QJsonDocument::fromJson(SessionIndexJson(index), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The expected JSON is a hand-written file in the test data folder.
        QFile expectedFile(QStringLiteral(PW_TEST_DATA_DIR "/sessions/browser/sessions.json"));
        QVERIFY(expectedFile.open(QIODevice::ReadOnly));
        const QJsonDocument expected = QJsonDocument::fromJson(expectedFile.readAll());
        const QJsonArray a = actual.object().value(QStringLiteral("sessions")).toArray();
        const QJsonArray e = expected.object().value(QStringLiteral("sessions")).toArray();
        QCOMPARE(a.size(), e.size());
        // Sessions are compared one by one, so a mismatch names the failing session. Apart from
        // "sessions", only "unreadable" is compared at the top level.
        for (qsizetype i = 0; i < e.size(); ++i)
            QCOMPARE(a[i].toObject(), e[i].toObject());
        QCOMPARE(actual.object().value(QStringLiteral("unreadable")),
                 expected.object().value(QStringLiteral("unreadable")));
    }

    void startBeyondTheCalendarHasNoDate()
    {
        SessionIndex index;
        // A start of 1e300 has no calendar date, and a best lap of 0 means none was recorded.
        index.rows.push_back(Row(QStringLiteral("Sessions/x.ses"), 1e300, QStringLiteral("Anna"), 1, 0));
        const QJsonObject s = QJsonDocument::fromJson(SessionIndexJson(index))
                                  .object()
                                  .value(QStringLiteral("sessions"))
                                  .toArray()
                                  .at(0)
                                  .toObject();
        // Both a missing date and an unrecorded best lap appear as JSON null, not as an empty
        // string or zero, while laps keeps its number.
        QVERIFY(s.value(QStringLiteral("date")).isNull());
        QVERIFY(s.value(QStringLiteral("best_lap_ms")).isNull());
        QCOMPARE(s.value(QStringLiteral("laps")).toInt(), 1);
    }

    void table()
    {
        SessionIndex index;
        // The table takes its column titles from the index headings, so they are set here first.
        index.headings = SessionIndexHeadings(false);
        index.rows.push_back(
            Row(QStringLiteral("Sessions/a.ses"), 45493.375, QStringLiteral("Anna"), 12, 83456));
        index.rows.push_back(
            Row(QStringLiteral("Sessions/Spa/b.ses"), 45493.5, QStringLiteral("Maximilian"), 3, 0));
        // The table prints date, event, driver, track, laps and best lap, then the relative file
        // path. Each column is padded to its widest entry and separated by two spaces, laps are
        // right-aligned, an empty best lap becomes blanks, and a final line counts the sessions.
        QCOMPARE(SessionIndexTable(index),
                 QStringLiteral(
                     "Date        Name of event  Driver      Track  Laps  Best lap  File\n"
                     "2024-07-20  Club race      Anna        Spa      12  1:23.456  Sessions/a.ses\n"
                     "2024-07-20  Club race      Maximilian  Spa       3            Sessions/Spa/b.ses\n"
                     "Sessions: 2\n"));
    }
};

QTEST_GUILESS_MAIN(TestSessionIndexReport)
#include "tst_sessionindexreport.moc"
