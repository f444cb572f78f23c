// Session files: full round trips, hand-written fixtures (decimal comma, Windows-1252, damaged split
// lists, another vehicle), unit conversions of stored values, and the recent list and smart-save names.
#include "Fakes.h"
#include "core/foundation/DataFolder.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TagParser.h"
#include "core/sessions/RecentSessions.h"
#include "core/sessions/SessionDocument.h"
#include "core/sessions/SessionInfo.h"
#include "core/sessions/SmartSave.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Joins the test data folder, a compile-time string literal, with the sessions subfolder and the
// fixture's file name.
QString Fixture(const char* name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/sessions/") + QLatin1String(name);
}

// Builds a document with every condition and notes key set, so one save and load covers all
// fields. Its values carry "[", "]", ";", CR LF and a line that mimics the notes end marker, which
// are the characters a careless line or section reader would split on.
SessionDocument FullDocument()
{
    SessionDocument d;
    d.vehicle = QStringLiteral("mc");
    // The counter runs on across both loops, so each key gets its own value: condition keys get
    // "c1 [x]; y", "c2 [x]; y" and so on, and the notes keys continue the count with values like
    // "N.5".
    int i = 0;
    for (const QString& key : SessionDocument::ConditionKeys())
        d.SetField(key, QStringLiteral("c%1 [x]; y").arg(++i));
    for (const QString& key : SessionDocument::NotesKeys())
        d.SetField(key, QStringLiteral("%1.5").arg(++i));
    // The middle line holds the text of the notes end marker, so a reader that stops at its first
    // mention would cut the notes short.
    d.driverNotes = QStringLiteral("Line one [with brackets]\r\nthe notes=notes_end; marker\r\nlast; line");
    d.vehicleNotes = QStringLiteral("Chain 2 links");
    d.splitsPerLap = QStringLiteral("2");
    // Slot values are given as name, start, stop, pit-stop time in ms and split times, the order
    // the round-trip test compares them in. Start and stop are day numbers with the time of day as
    // the fraction.
    d.slots[0] = {
        QStringLiteral("Anna [A]"), 45424.6041666667, 45424.625, 30500, {30000, 31000, 32000, 29000}};
    // Slot 2 has a zero stop, a zero pit time and one split, while slots 1 and 3 stay default, so
    // partly filled and empty slots also go through the file.
    d.slots[2] = {QStringLiteral("Cid"), 45424.61, 0, 0, {40000}};
    d.partStatusUpdated = d.slots[0].startTime;
    // Each entry holds lap, fuel, tires and other text. The first leaves its last two fields
    // empty, and the second has double quotes in its tire text.
    d.pitStops.SetEntries(
        {{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s}, {u"7"_s, u"18.00"_s, u"new \"slicks\""_s, u"chain"_s}});
    return d;
}

} // namespace

// Qt Test runs each private slot as a test, and most of them read files through the shared sink.
class TestSessionDocument : public QObject {
    Q_OBJECT
    // Files are read with a sink that fails the test on any message it does not announce.
    test::StrictSink mSink;

private Q_SLOTS:
    // Qt Test calls cleanup after every test function and every data row, so the shared sink is
    // checked once per run.
    void cleanup() { mSink.Verify(); }

    void roundTripOfAFullSession()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("full.ses"));
        const SessionDocument d = FullDocument();
        bool setupWritten = false;
        // Default units and a fixed save time keep the output repeatable. The callback writes the
        // setup part through the same writer, and the flag proves that it was called.
        SaveSessionFile(d, path, {}, 45424.7, [&](TTxtParser& w) {
            w.WriteHeader(QStringLiteral("general_setup"));
            w.WriteId(QStringLiteral("x"), QStringLiteral("1"));
            setupWritten = true;
        });
        QVERIFY(setupWritten);
        test::StrictSink sink;
        // The expected vehicle "mc" matches the saved one; a file of another vehicle is refused,
        // as refusedOrFailedOpens shows.
        const SessionDocument r = LoadSessionFile(path, {}, QStringLiteral("mc"), &sink);
        // A separate sink lets the test require that the load reported nothing at all.
        QVERIFY(sink.Empty());
        // Fields compares every condition and notes key at once, including those that hold
        // brackets and semicolons.
        QCOMPARE(r.Fields(), d.Fields());
        QCOMPARE(r.driverNotes, d.driverNotes);
        QCOMPARE(r.vehicleNotes, d.vehicleNotes);
        QCOMPARE(r.splitsPerLap, d.splitsPerLap);
        QCOMPARE(r.partStatusUpdated, d.partStatusUpdated);
        QCOMPARE(r.pitStops.Entries(), d.pitStops.Entries());
        // All four slots are checked, so the default slots 1 and 3 must also come back unchanged.
        for (size_t s = 0; s < 4; ++s) {
            QCOMPARE(r.slots[s].name, d.slots[s].name);
            QCOMPARE(r.slots[s].startTime, d.slots[s].startTime);
            QCOMPARE(r.slots[s].stopTime, d.slots[s].stopTime);
            QCOMPARE(r.slots[s].pitStopTimeMs, d.slots[s].pitStopTimeMs);
            QCOMPARE(r.slots[s].splitTimes, d.slots[s].splitTimes);
        }
    }

    void emptyNotesWriteNoBlock()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.ses"));
        SessionDocument d;
        d.vehicle = QStringLiteral("mc");
        // Only the vehicle is set and no setup callback is given, and the save still succeeds.
        SaveSessionFile(d, path, {}, 45424.7);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Empty driver notes produce no notes block at all; this is checked on the raw bytes
        // rather than through the reader.
        QVERIFY(!bytes.contains("notes_begin"));
        QVERIFY(!bytes.contains("start_time")); // a start of 0 is left out
        // A file without the block still reads back with empty notes, and the open with an empty
        // vehicle argument succeeds.
        QVERIFY(LoadSessionFile(path, {}, {}, &mSink).driverNotes.isEmpty());
    }

    void decimalCommaFixture()
    {
        test::StrictSink sink;
        // Default units are passed, so "12,5" and "3,25" come back as the text the file holds,
        // decimal comma included, with no conversion.
        const SessionDocument d =
            LoadSessionFile(Fixture("decimal_comma.ses"), {}, QStringLiteral("mc"), &sink);
        QVERIFY(sink.Empty());
        // Brackets inside a value do not start a new section.
        QCOMPARE(d.Field(u"name_of_event"_s), QStringLiteral("Club race [round 3]"));
        QCOMPARE(d.Field(u"amount_fuel"_s), QStringLiteral("12,5"));
        // Keys after a block whose lines hold "[" and mention the end marker still read back.
        QCOMPARE(d.Field(u"top_speed"_s), QStringLiteral("241"));
        QCOMPARE(d.Field(u"fuel_after_session"_s), QStringLiteral("3,25"));
        // The notes keep their CR LF line ends and the line that names the end marker.
        QCOMPARE(d.driverNotes, QStringLiteral("Front [hard] felt good; rear slid\r\nnotes=notes_end is "
                                               "mentioned here\r\nlast line"));
        QCOMPARE(d.pitStops.Entries().size(), size_t(2));
        QCOMPARE(d.pitStops.Entries()[1].tires, QStringLiteral("new slicks"));
        // A semicolon inside a driver name does not end the value.
        QCOMPARE(d.slots[0].name, QStringLiteral("Anna; the fast one"));
        QCOMPARE(d.slots[0].startTime, 45424.6041666667);
        QCOMPARE(d.slots[0].pitStopTimeMs, 30500);
        // All five splits are read. With one split per lap they make two whole laps and one
        // unfinished lap, as infoJson shows.
        QCOMPARE(d.slots[0].splitTimes.size(), size_t(5));
        QCOMPARE(d.partStatusUpdated, d.slots[0].startTime);
        QCOMPARE(d.slots[1].name, QStringLiteral("Ben"));
        // An empty split list gives an empty vector, not an error; in the damaged-list row, by
        // contrast, an empty item is not a valid integer and fails the open.
        QVERIFY(d.slots[1].splitTimes.empty());
    }

    void windows1252Fixture()
    {
        // The fixture is stored in Windows-1252, and its non-ASCII letters and degree sign must
        // come back as the same characters. It is a gokart file, so "gokart" is the expected
        // vehicle.
        const SessionDocument d =
            LoadSessionFile(Fixture("windows1252.ses"), {}, QStringLiteral("gokart"), &mSink);
        QCOMPARE(d.Field(u"track"_s), QStringLiteral("Vårgårda"));
        QCOMPARE(d.Field(u"weather"_s), QStringLiteral("Sol, 21°"));
        QCOMPARE(d.driverNotes, QStringLiteral("Körde bra i kurva 3"));
        QCOMPARE(d.slots[0].name, QStringLiteral("Björn"));
        QCOMPARE(d.splitsPerLap, QStringLiteral("0")); // missing key opens with 0
    }

    void refusedOrFailedOpens_data()
    {
        // Each row names the file, the expected vehicle and the whole message the thrown error
        // must carry.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("message");
        // Drivers are counted from 1 in the message, so "driver 2 (Ben)" is slots[1], and the path
        // appears as it was passed.
        QTest::newRow("damaged split list")
            << Fixture("damaged_splits.ses") << "mc"
            << QString(
                   u"The split times of driver 2 (Ben) in %1 cannot be read: '' is not a valid integer value"_s)
                   .arg(Fixture("damaged_splits.ses"));
        // When "mc" is expected, the message names the file's own vehicle, car, as the one to
        // change to.
        QTest::newRow("other vehicle type")
            << Fixture("car.ses") << "mc"
            << "Vehicle types doesn't match!\nChange vehicle to car to open this setup.";
        QTest::newRow("missing file") << Fixture("none.ses") << u"mc"_s
                                      << QString(u"File %1 does not exist!"_s).arg(Fixture("none.ses"));
    }
    void refusedOrFailedOpens()
    {
        QFETCH(QString, file);
        QFETCH(QString, vehicle);
        QFETCH(QString, message);
        try {
            // The open must throw PwError, and its message is compared in full, path included.
            LoadSessionFile(file, {}, vehicle, &mSink);
            // Reached only when no exception was thrown.
            QFAIL("the open should fail");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), message);
        }
    }

    // Paths that hold something else than a session file say what they hold.
    void notASessionFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // "%1" stands for the path
        QTest::newRow("folder named like a session") << "folder"
                                                     << "%1 is a folder, not a session file.";
        QTest::newRow("device") << "device"
                                << "%1 is a device, not a session file.";
        QTest::newRow("binary data") << "binary"
                                     << "File %1 is not a text file.";
    }
    void notASessionFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("x.ses"));
        // A folder named x.ses makes the path exist, but not as a file.
        if (kind == u"folder"_s) {
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.ses")));
        } else if (kind == u"device"_s) {
            // /dev/null serves as a device, and the row is skipped where it does not exist.
            path = QStringLiteral("/dev/null");
            if (!QFile::exists(path))
                QSKIP("no /dev/null here");
        } else {
            // A binary fixture from the foundation tests is copied in under the session name.
            QVERIFY(QFile::copy(QStringLiteral(PW_TEST_DATA_DIR "/foundation/settings_not_text.ini"), path));
        }
        try {
            // No sink is passed here, and the failure arrives as the exception.
            LoadSessionFile(path, {}, QStringLiteral("mc"), nullptr);
            QFAIL("the open must fail");
        } catch (const PwError& e) {
            // Only the binary-data message uses native separators, so on Windows the two path
            // forms differ. The folder and device messages repeat the path as given.
            QCOMPARE(e.Message(), message.arg(kind == u"binary"_s ? QDir::toNativeSeparators(path) : path));
        }
    }

    // Every save is complete or refused with the old file kept, whatever its size.
    void saveIsCompleteOrRefused_data()
    {
        // kib is the target file size. fault says where writing breaks: not at all, at the first
        // byte, halfway, or one byte before the end.
        QTest::addColumn<int>("kib");
        QTest::addColumn<QString>("fault"); // "none", "start", "half", "last byte"
        // Three sizes times four faults give twelve rows.
        for (const int kib : {1, 15, 40}) {
            for (const char* fault : {"none", "start", "half", "last byte"})
                QTest::addRow("%d KiB, fault: %s", kib, fault) << kib << QString::fromLatin1(fault);
        }
    }
    void saveIsCompleteOrRefused()
    {
        QFETCH(int, kib);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.ses"));
        SessionDocument d;
        d.slots[0] = {QStringLiteral("Anna"), 45424.6, 45424.7, 0, {83000, 84000}};
        // Notes lines are added until they reach the target less 400 characters, which leaves room
        // for the rest of the file; for 15 KiB the loop stops at 14960 characters or just over.
        while (d.driverNotes.size() < kib * 1024 - 400)
            d.driverNotes += QStringLiteral("Front end pushes in turn 3, try one click less rebound\r\n");
        // Saving the same document under another name gives the bytes a complete save must
        // produce. That file is then removed, so the folder holds only s.ses for the final check.
        SaveSessionFile(d, dir.filePath(QStringLiteral("complete.ses")), {}, 45424.8);
        QFile completeFile(dir.filePath(QStringLiteral("complete.ses")));
        QVERIFY(completeFile.open(QIODevice::ReadOnly));
        const QByteArray complete = completeFile.readAll();
        completeFile.close();
        QVERIFY(completeFile.remove());
        // The reference file must be within 1 KiB of the target, so the rows really cover 1, 15
        // and 40 KiB.
        QVERIFY(complete.size() >= kib * 1024 - 1024 && complete.size() <= kib * 1024 + 1024);

        // An empty session saved first is the old file that any refused save must leave as it was.
        SaveSessionFile(SessionDocument{}, path, {}, 45424.5);
        // Reads the file at path, or gives an empty array when it cannot be opened.
        auto bytes = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray oldBytes = bytes();
        if (fault == u"none"_s) {
            // Without a fault, the overwrite yields exactly the reference bytes, since the
            // document, units and save time are the same.
            SaveSessionFile(d, path, {}, 45424.8);
            QCOMPARE(bytes(), complete);
            return;
        }
        // The fault comes after 0 bytes, after half of the complete file, or one byte short of it;
        // for a 1000-byte file these are 0, 500 and 999.
        const qint64 failAfter = fault == u"start"_s  ? 0
                                 : fault == u"half"_s ? complete.size() / 2
                                                      : complete.size() - 1;
        // The write fault stays in effect to the end of this function, which covers the save and
        // the expected exception.
        ScopedWriteFault full(failAfter);
        try {
            SaveSessionFile(d, path, {}, 45424.8);
            QFAIL("the save must be refused");
        } catch (const PwError& e) {
            // The expected message carries the native form of the path and the disk-full text.
            QCOMPARE(e.Message(), u"Failed writing to file "_s + QDir::toNativeSeparators(path) +
                                      u". No space left on device"_s);
        }
        // The old content must survive byte for byte.
        QCOMPARE(bytes(), oldBytes);
        // No temporary or partial file, hidden ones included, may be left beside the session.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"s.ses"_s});
    }

    void storedValuesAreMetric_data()
    {
        // shown is the typed fuel amount, stored is the raw text the file must hold, and reopened
        // is what the load with openSystem returns.
        QTest::addColumn<QString>("saveSystem");
        QTest::addColumn<QString>("openSystem");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("reopened");
        // 10 US gallons are stored as 37.85 litres (10 × 3.785), and reopening in the same system
        // gives 10 with four decimals.
        QTest::newRow("US gallons, same unit") << "US Standard"
                                               << "US Standard"
                                               << "10"
                                               << "37.85"
                                               << "10.0000";
        // Opened with metric units, the stored litres are shown unchanged.
        QTest::newRow("US gallons opened in litres") << "US Standard"
                                                     << "Metric"
                                                     << "10"
                                                     << "37.85"
                                                     << "37.85";
        // 2 imperial gallons are stored as 9.092 litres (2 × 4.546).
        QTest::newRow("imperial") << "Imperial Standard"
                                  << "Imperial Standard"
                                  << "2"
                                  << "9.092"
                                  << "2.0000";
        // Metric values are stored as typed, decimal comma included, with no number formatting.
        QTest::newRow("litres as typed") << "Metric"
                                         << "Metric"
                                         << "12,5"
                                         << "12,5"
                                         << "12,5";
    }
    void storedValuesAreMetric()
    {
        QFETCH(QString, saveSystem);
        QFETCH(QString, openSystem);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QFETCH(QString, reopened);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("u.ses"));
        SessionDocument d;
        d.SetField(QStringLiteral("amount_fuel"), shown);
        // Units::FromWords builds the units from the system's name, and its two other arguments
        // are left empty.
        SaveSessionFile(d, path, Units::FromWords(saveSystem, {}, {}), 45424.7);
        // A plain reader sees the stored text of the conditions section without any unit
        // conversion.
        TTxtParser r;
        r.OpenFile(path);
        QCOMPARE(r.ReadId(QStringLiteral("conditions"), QStringLiteral("amount_fuel")), stored);
        QCOMPARE(
            LoadSessionFile(path, Units::FromWords(openSystem, {}, {}), {}, &mSink).Field(u"amount_fuel"_s),
            reopened);
    }

    void failedSaveKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keep.ses"));
        SaveSessionFile(FullDocument(), path, {}, 45424.7);
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray old = before.readAll();
        before.close();
        bool threw = false;
        try {
            // The setup callback throws partway through the save. The error must reach the caller,
            // and the file must keep its old bytes.
            SaveSessionFile(SessionDocument{}, path, {}, 45424.8,
                            [](TTxtParser&) { throw PwError(QStringLiteral("setup failed")); });
        } catch (const PwError&) {
            threw = true;
        }
        QVERIFY(threw);
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), old);
    }

    void recentList()
    {
        QTemporaryDir dir;
        // RecentSessions is given the data folder, and bare names are looked up in its Sessions
        // subfolder.
        QDir().mkpath(dir.filePath(QStringLiteral("Sessions")));
        // Creates an empty file of that name in Sessions, so that Add finds it.
        auto make = [&](const QString& name) {
            QFile f(dir.filePath(QStringLiteral("Sessions/") + name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        };
        RecentSessions recent(dir.path());
        // Six adds into a list that keeps five: s1 is dropped and s6 is first.
        for (int i = 1; i <= 6; ++i) {
            make(QStringLiteral("s%1.ses").arg(i));
            recent.Add(QStringLiteral("s%1.ses").arg(i)); // found in the sessions folder
        }
        QCOMPARE(recent.Entries().size(), 5);
        QVERIFY(recent.Entries().first().endsWith(QStringLiteral("s6.ses")));
        QVERIFY(!recent.Entries().join(u';').contains(QStringLiteral("s1.ses")));
        // Adding s3 again, this time by full path, moves it to the front; the size staying 5 shows
        // there is no duplicate entry.
        recent.Add(dir.filePath(QStringLiteral("Sessions/s3.ses")));
        QCOMPARE(recent.Entries().size(), 5);
        QVERIFY(recent.Entries().first().endsWith(QStringLiteral("s3.ses")));
        recent.Add(QStringLiteral("missing.ses")); // names no file: no change
        QVERIFY(recent.Entries().first().endsWith(QStringLiteral("s3.ses")));
        // OldestFirst gives the reverse order, so the newest entry comes last.
        QVERIFY(recent.OldestFirst().last().endsWith(QStringLiteral("s3.ses")));
    }

    void smartSaveNames_data()
    {
        // A name is made of track, start date and time, session type and ".ses". The start is a
        // day number with the time of day as its fraction.
        QTest::addColumn<QString>("track");
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        // 0.6041666667 × 24 h is 14.5 h, which is written "14.30" with a point between hours and
        // minutes.
        QTest::newRow("track, start, type") << "Spa" << 45424.6041666667 << "Practice"
                                            << "Spa 2024-05-12 14.30 Practice.ses";
        // A start exactly at midnight, fraction 0, leaves the time out.
        QTest::newRow("midnight drops the time") << "Spa" << 45424.0 << "Race"
                                                 << "Spa 2024-05-12 Race.ses";
        // A start of 0 uses the current time passed in, 45425.375: the next day at 0.375 × 24 = 9
        // h, written "09.00".
        QTest::newRow("no start uses now") << "Spa" << 0.0 << "Race"
                                           << "Spa 2024-05-13 09.00 Race.ses";
        // Slashes and backslashes in track or type become underscores, so the name cannot point
        // into another folder.
        QTest::newRow("separators cannot make folders") << "a/b" << 45424.0 << "x\\y"
                                                        << "a_b 2024-05-12 x_y.ses";
    }
    void smartSaveNames()
    {
        QFETCH(QString, track);
        QFETCH(double, start);
        QFETCH(QString, type);
        QFETCH(QString, name);
        // The current time is passed as the fourth argument, so the names do not depend on the
        // clock.
        QCOMPARE(SmartSaveFileName(track, start, type, 45425.375), name);
    }

    void smartSaveFolderStaysInsideSessions_data()
    {
        // Each track name tries to leave the Sessions folder, or go deeper into it, by using dots
        // or separators.
        QTest::addColumn<QString>("track");
        QTest::newRow("parent") << "../x";
        QTest::newRow("nested") << "a/b";
        QTest::newRow("dots only") << "..";
        QTest::newRow("backslashes") << "..\\..\\x";
    }
    void smartSaveFolderStaysInsideSessions()
    {
        QFETCH(QString, track);
        QTemporaryDir dir;
        // canonicalPath is empty for a path that does not exist, so the checks below also require
        // the folder to exist after this call.
        const QString folder = SmartSaveFolder(dir.path(), track, true);
        const QString sessions = QDir(dir.filePath(QStringLiteral("Sessions"))).canonicalPath();
        // The folder must lie inside Sessions, and a failure prints the returned path.
        QVERIFY2(QDir(folder).canonicalPath().startsWith(sessions + QLatin1Char('/')), qPrintable(folder));
        // Its parent must be Sessions itself, so a nested name still gives only one level.
        QCOMPARE(QFileInfo(folder).dir().canonicalPath(), sessions);
    }

    void infoJson()
    {
        const SessionDocument d = LoadSessionFile(Fixture("decimal_comma.ses"), {}, {}, &mSink);
        const QJsonObject o = QJsonDocument::fromJson(SessionInfoJson(d, 100)).object();
        QCOMPARE(o[u"track"_s].toString(), QStringLiteral("Spa"));
        // One split per lap means two times per lap: the split and the finish.
        QCOMPARE(o[u"splits_per_lap"_s].toInt(), 1);
        const QJsonArray drivers = o[u"drivers"_s].toArray();
        QCOMPARE(drivers.size(), 1); // Ben has no times
        const QJsonObject a = drivers[0].toObject();
        QCOMPARE(a[u"slot"_s].toInt(), 1);
        QCOMPARE(a[u"start"_s].toString(), QStringLiteral("2024-05-12T14:30:00"));
        const QJsonArray laps = a[u"laps"_s].toArray();
        // Anna's five times make two whole laps and a third lap with one split, whose total is
        // null.
        QCOMPARE(laps.size(), 3);
        QCOMPARE(laps[0].toObject()[u"total_ms"_s].toInteger(), 83'500);
        QVERIFY(laps[2].toObject()[u"total_ms"_s].isNull());
        QCOMPARE(laps[2].toObject()[u"splits_ms"_s].toArray().size(), 1);
        // Lap 2 is the best at 82900 ms. Lap 1 is 83500 ms, so the mean of the whole laps is
        // (83500 + 82900) / 2 = 83200.
        QCOMPARE(a[u"best_lap"_s].toObject()[u"lap"_s].toInt(), 2);
        QCOMPARE(a[u"best_lap"_s].toObject()[u"ms"_s].toInteger(), 82'900);
        QCOMPARE(a[u"mean_lap_ms"_s].toInteger(), 83'200);
        // The optimal lap adds the best first split, 40800 ms, to the best finish split, 42100 ms.
        QCOMPARE(a[u"optimal_lap_ms"_s].toInteger(), 40'800 + 42'100);
        // The text form shows the best lap as minutes, seconds and milliseconds with its lap
        // number: 82900 ms is "1:22.900".
        QVERIFY(SessionInfoText(d, 100).contains(QStringLiteral("1:22.900 (2)")));
    }
};

// Builds main with a QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(TestSessionDocument)
#include "tst_sessiondocument.moc"
