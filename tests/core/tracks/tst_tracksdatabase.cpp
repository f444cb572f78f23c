// Tracks database: reading, writing, unit conversions of shown values, name validation, copy and
// delete, and import with clashing and hostile file names.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TagParser.h"
#include "core/tracks/TracksDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {
// Fixtures are found under the compile-time PW_TEST_DATA_DIR folder.
QString Fixture(const QString& name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/tracks/") + name;
}
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QStringList FolderEntries(const QString& path)
{
    // Hidden entries are included, so a leftover temporary file beside tracks.txt would make the
    // folder check fail.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}
// kMetric uses the default Units. kUs uses US standard length and volume units, with Celsius and
// mbar.
const Units kMetric;
const Units kUs(UnitSystem::UsStandard, TemperatureUnit::Celsius, PressureUnit::Mbar);
} // namespace

class TestTracksDatabase : public QObject {
    Q_OBJECT
    // Files are read with a sink that fails the test on any message it does not announce.
    test::StrictSink mSink;

private Q_SLOTS:
    // Runs after each test function and each data row, so messages that were announced but never
    // arrived are caught per case.
    void cleanup() { mSink.Verify(); }

    void readsSortedAndStopsAtFirstGap()
    {
        TracksDatabase db;
        db.OpenTracks(Fixture(u"three_keys_gap.txt"_s), QStringLiteral("Zolder"), kMetric, {}, &mSink);
        // Names come back sorted. Mugello, which lies after the gap in the file, is not read, so
        // its length is empty.
        QCOMPARE(db.Names(), (QStringList{u"Assen"_s, u"Zolder"_s}));
        // The name passed to OpenTracks becomes the selection when it is listed.
        QCOMPARE(db.SelectedName(), QStringLiteral("Zolder"));
        QCOMPARE(db.GetTrackLength(QStringLiteral("Assen")), QStringLiteral("4542"));
        QCOMPARE(db.GetTrackLength(QStringLiteral("Mugello")), QString());
        const TTrackInfo& z = db.Record(db.IndexOf(QStringLiteral("Zolder")));
        // Brackets and semicolons inside the notes are read back unchanged.
        QCOMPARE(z.notes, QStringLiteral("Chicane [first] is tight; brake early"));
        QCOMPARE(z.Value(QStringLiteral("city")), QStringLiteral("Heusden-Zolder")); // after the block
        // A fresh read leaves the database clean.
        QVERIFY(!db.IsDirty());
    }

    // Numbers an earlier version stored in exponent form show and save as plain decimals; texts that
    // merely look like one stay as typed.
    void exponentNumbersReadPlain()
    {
        TracksDatabase db;
        db.OpenTracks(Fixture(u"exponent_numbers.txt"_s), QString(), kMetric);
        const TTrackInfo& a = db.Record(db.IndexOf(QStringLiteral("Assen")));
        QCOMPARE(a.Value(QStringLiteral("length")), QStringLiteral("4542"));
        QCOMPARE(a.Value(QStringLiteral("width")), QStringLiteral("12"));
        QCOMPARE(a.Value(QStringLiteral("fuel_consumption_dry_track")), QStringLiteral("0.25"));
        // "1e5 Str." is a text that only looks like a number, so it is not converted.
        QCOMPARE(a.Value(QStringLiteral("city")), QStringLiteral("1e5 Str."));
        QVERIFY(!db.IsDirty());
    }

    void unreadableFileIsKeptAsideAtStartup()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Tracks")));
        const QString path = dir.filePath(QStringLiteral("Tracks/tracks.txt"));
        QVERIFY(QFile::copy(QStringLiteral(PW_TEST_DATA_DIR "/foundation/settings_not_text.ini"), path));
        const QByteArray before = FileBytes(path);
        TracksDatabase db;
        // A file that is not text is moved aside rather than overwritten, and the notice names
        // both paths with native separators.
        const QString notice = db.OpenTracksAtStartup(path, QStringLiteral("Assen"), kMetric, 45000.5);
        const QString kept = path + QStringLiteral(".unreadable-2023-03-15");
        QCOMPARE(notice, QStringLiteral("File %1 is not a text file.\nThe file has been kept as %2, and the "
                                        "program starts with an empty tracks list.")
                             .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(kept)));
        QCOMPARE(FileBytes(kept), before);
        // The original path no longer exists after the file is kept aside.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(db.Count(), 0);
        QCOMPARE(db.Selected(), -1);
        QVERIFY(!db.IsDirty());
        // A readable file gives no notice.
        QCOMPARE(db.OpenTracksAtStartup(Fixture(u"three_keys_gap.txt"_s), QString(), kMetric, 45000.5),
                 QString());
        // The same object can be opened again, and the readable fixture yields its two tracks.
        QCOMPARE(db.Count(), 2);
    }

    // Every save is complete or refused with the old file kept, whatever its size.
    void saveIsCompleteOrRefused_data()
    {
        QTest::addColumn<int>("kib");
        QTest::addColumn<QString>("fault"); // "none", "start", "half", "last byte"
        // Three sizes times four fault points give twelve rows.
        for (const int kib : {1, 15, 40}) {
            for (const char* fault : {"none", "start", "half", "last byte"})
                QTest::addRow("%d KiB, fault: %s", kib, fault) << kib << QString::fromLatin1(fault);
        }
    }
    // A file of about kib KiB is built by measuring the size of one track and the growth per added
    // track, then adding tracks until the estimate reaches the target. The save is then made to
    // fail at 0 bytes, at half the file, or at its last byte over an existing one-track file.
    void saveIsCompleteOrRefused()
    {
        QFETCH(int, kib);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Tracks"));
        const QString path = folder + QStringLiteral("/tracks.txt");
        TracksDatabase db;
        const QString scratch = dir.filePath(QStringLiteral("complete.txt"));
        auto addTrack = [&db] {
            // Names are zero-padded to four digits ("Track 0000"), so they stay unique and sort in
            // the order they were added.
            const int i = db.AddTrack(QStringLiteral("Track %1").arg(db.Count(), 4, 10, QLatin1Char('0')));
            db.Record(i).SetValue(QStringLiteral("length"), QStringLiteral("4542"));
            db.Record(i).notes = QStringLiteral("Brake at the 100 m board, second gear in the chicane");
        };
        addTrack();
        db.WriteTracks(scratch, folder, 45000.5);
        const qint64 oneTrack = QFileInfo(scratch).size();
        addTrack();
        db.WriteTracks(scratch, folder, 45000.5);
        const qint64 perTrack = QFileInfo(scratch).size() - oneTrack;
        // Example: with oneTrack 200 bytes, perTrack 150 bytes and kib 1, tracks are added until
        // 200 + (n − 1) × 150 ≥ 1024, which first holds at n = 7 (1100 bytes).
        while (oneTrack + (db.Count() - 1) * perTrack < kib * 1024)
            addTrack();
        db.WriteTracks(dir.filePath(QStringLiteral("complete.txt")), folder, 45000.5);
        const QByteArray complete = FileBytes(dir.filePath(QStringLiteral("complete.txt")));
        // The estimate is expected within 1 KiB either way of the target size.
        QVERIFY(complete.size() >= kib * 1024 - 1024 && complete.size() <= kib * 1024 + 1024);

        TracksDatabase old;
        old.AddTrack(QStringLiteral("Assen"));
        old.WriteTracks(path, folder, 45000.0);
        const QByteArray oldBytes = FileBytes(path);
        if (fault == QLatin1String("none")) {
            db.WriteTracks(path, folder, 45000.5);
            QCOMPARE(FileBytes(path), complete);
            return;
        }
        // "last byte" fails one byte before the end, so even an almost complete file must not
        // replace the old one.
        const qint64 failAfter = fault == QLatin1String("start")  ? 0
                                 : fault == QLatin1String("half") ? complete.size() / 2
                                                                  : complete.size() - 1;
        // The write fault stays in force until the end of this function.
        ScopedWriteFault full(failAfter);
        try {
            db.WriteTracks(path, folder, 45000.5);
            QFAIL("the save must be refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Failed writing to file %1. No space left on device")
                                      .arg(QDir::toNativeSeparators(path)));
        }
        QCOMPARE(FileBytes(path), oldBytes);
        // No partial or temporary file is left beside tracks.txt.
        QCOMPARE(FolderEntries(folder), QStringList{QStringLiteral("tracks.txt")});
        // A refused save leaves the changes marked unsaved.
        QVERIFY(db.IsDirty()); // still unsaved
    }

    void missingFileGivesEmptyList()
    {
        TracksDatabase db;
        // A missing file is not an error: the list is empty and no selection is made, even though
        // a selected name is passed, and the sink must receive nothing.
        db.OpenTracks(Fixture(u"none.txt"_s), QStringLiteral("x"), kMetric, {}, &mSink);
        QCOMPARE(db.Count(), 0);
        QCOMPARE(db.Selected(), -1);
    }

    void roundTripOfAFullTrack()
    {
        QTemporaryDir dir;
        TracksDatabase db;
        db.AddTrack(QStringLiteral("Spa-Francorchamps"));
        TTrackInfo& r = db.Record(0);
        int i = 0;
        for (const QString& key : TTrackInfo::Keys())
            r.SetValue(key, QStringLiteral("v%1 = x; [y]").arg(++i));
        r.notes = QStringLiteral("Eau Rouge [flat]\r\nsay notes=notes_end; to nobody");
        const QString path = dir.filePath(QStringLiteral("Tracks/tracks.txt"));
        db.WriteTracks(path, dir.filePath(QStringLiteral("Tracks")), 45000.5);
        TracksDatabase read;
        test::StrictSink sink;
        read.OpenTracks(path, QString(), kMetric, {}, &sink);
        QVERIFY(sink.Empty());
        QCOMPARE(read.Names(), db.Names());
        QCOMPARE(read.Record(0), db.Record(0));
    }

    void deletingTheLastTrackLeavesAStoreThatSaves()
    {
        QTemporaryDir dir;
        TracksDatabase db;
        db.AddTrack(QStringLiteral("Only"));
        // Deleting the only track clears the selection.
        db.DeleteTrack(0);
        QCOMPARE(db.Selected(), -1);
        const QString path = dir.filePath(QStringLiteral("tracks.txt"));
        db.WriteTracks(path, dir.path(), 45000.5);
        TracksDatabase read;
        read.OpenTracks(path, QString(), kMetric, {}, &mSink);
        QCOMPARE(read.Count(), 0);
        QCOMPARE(db.AddTrack(QStringLiteral("New")), 0);
        // The next added track gets index 0 and none of the deleted track's values.
        QVERIFY(db.Record(0).Values().isEmpty());
    }

    // The rows show the rules: a name must not be empty or blank, must not equal an existing name
    // even in another case, and must not contain '[', ']', ';' or a line break. Blanks, dots and
    // hyphens are accepted.
    void nameValidation_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "Mugello" << true;
        QTest::newRow("with blanks and dots") << "Circuit de Spa-Francorchamps 2.0" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("blanks") << "   " << false;
        QTest::newRow("same name") << "Assen" << false;
        QTest::newRow("differs only in case") << "ASSEN" << false;
        QTest::newRow("opening bracket") << "Assen [old]" << false;
        QTest::newRow("closing bracket") << "x]" << false;
        QTest::newRow("semicolon") << "a;b" << false;
        QTest::newRow("line break") << "a\nb" << false;
    }
    void nameValidation()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        TracksDatabase db;
        db.AddTrack(QStringLiteral("Assen"));
        // The flag set by the first add is cleared, so the check afterwards sees only the effect
        // of the second add.
        db.SetDirty(false);
        bool added = true;
        try {
            db.AddTrack(name);
        } catch (const PwError&) {
            added = false;
        }
        QCOMPARE(added, accepted);
        // A refused name throws PwError and changes neither the count nor the dirty flag.
        QCOMPARE(db.IsDirty(), accepted);
        QCOMPARE(db.Count(), accepted ? 2 : 1);
    }

    void renameKeepsRecordAndAllowsCaseChangeOfItself()
    {
        TracksDatabase db;
        db.AddTrack(QStringLiteral("assen"));
        db.Record(0).SetValue(QStringLiteral("length"), QStringLiteral("4542"));
        // Renaming a track to its own name in a different case is accepted, and the record's
        // values move with it.
        db.RenameTrack(0, QStringLiteral("Assen"));
        QCOMPARE(db.GetTrackLength(QStringLiteral("Assen")), QStringLiteral("4542"));
    }

    void copiesAreIndependent()
    {
        TracksDatabase db;
        db.AddTrack(QStringLiteral("X"));
        db.Record(0).notes = QStringLiteral("original");
        const int first = db.CopyTrack(0);
        const int second = db.CopyTrack(0);
        // Each copy's name is "Copy of " plus the name of the track copied. The second call is
        // expected to give "Copy of Copy of X".
        QCOMPARE(db.Names()[first], QStringLiteral("Copy of X"));
        QCOMPARE(db.Names()[second], QStringLiteral("Copy of Copy of X"));
        db.Record(first).notes = QStringLiteral("changed");
        // Changing the first copy's notes leaves index 0 at "original", so copies do not share a
        // record.
        QCOMPARE(db.Record(0).notes, QStringLiteral("original"));
    }

    void manyTracksHaveNoLimitOf200()
    {
        QTemporaryDir dir;
        TracksDatabase db;
        for (int i = 0; i < 250; ++i)
            db.AddTrack(QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')));
        db.WriteTracks(dir.filePath(QStringLiteral("t.txt")), dir.path(), 45000.5);
        TracksDatabase read;
        read.OpenTracks(dir.filePath(QStringLiteral("t.txt")), QString(), kMetric, {}, &mSink);
        QCOMPARE(read.Count(), 250);
    }

    void shownAndStoredValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("storedAgain");
        // With US units, 4000 is shown as 2.486. Storing that rounded shown value back gives
        // 3999.974, not 4000, so rounding for display changes the stored value.
        QTest::newRow("length in miles, rounded shown value stored") << "length"
                                                                     << "4000"
                                                                     << "2.486"
                                                                     << "3999.974";
        // 12 is shown as 39.34, which stores back as 11.9987.
        QTest::newRow("width in feet") << "width"
                                       << "12"
                                       << "39.34"
                                       << "11.9987";
        // 2.5 is shown as 0.6605, which stores back as 2.4999925.
        QTest::newRow("fuel in US gallons") << "fuel_consumption_dry_track"
                                            << "2.5"
                                            << "0.6605"
                                            << "2.4999925";
        QTest::newRow("text field unchanged") << "city"
                                              << "Assen"
                                              << "Assen"
                                              << "Assen";
    }
    void shownAndStoredValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, storedAgain);
        QCOMPARE(TrackShownValue(key, stored, kUs), shown);
        QCOMPARE(TrackStoredValue(key, shown, kUs), storedAgain);
        // With metric units, the shown value equals the stored text for every row.
        QCOMPARE(TrackShownValue(key, stored, kMetric), stored);
    }

    void importCopiesChosenFilesInsideTheirFolders()
    {
        QTemporaryDir dir;
        const QString tracks = dir.filePath(QStringLiteral("Tracks"));
        QDir().mkpath(tracks + QStringLiteral("/Movies"));
        // An existing tracks.txt with known bytes in the target folder lets the test check that
        // import never overwrites it.
        QFile existing(tracks + QStringLiteral("/tracks.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("KEEP");
        existing.close();

        TracksDatabase db;
        db.AddTrack(QStringLiteral("Assen"));
        db.Record(0).SetValue(QStringLiteral("length"), QStringLiteral("4542"));
        // Candidates are listed without importing anything: five tracks, starting with Alpha.
        const auto candidates = TracksDatabase::ReadImportCandidates(Fixture(u"import/tracks.txt"_s), &mSink);
        QCOMPARE(candidates.size(), size_t(5));
        QCOMPARE(candidates.front().name, QStringLiteral("Alpha"));

        QStringList asked;
        const int added = db.ImportTracks(
            Fixture(u"import/tracks.txt"_s),
            {QStringLiteral("Beta"), QStringLiteral("Hostile"), QStringLiteral("Assen")}, kMetric, tracks,
            [&asked](const QString& f) {
                asked << f;
                return true;
            },
            &mSink);
        // Beta and Hostile are added. Zeta was not chosen and is absent.
        QCOMPARE(added, 2); // Assen is already there and keeps its own record
        QCOMPARE(db.GetTrackLength(QStringLiteral("Assen")), QStringLiteral("4542"));
        QVERIFY(db.IndexOf(QStringLiteral("Zeta")) < 0);
        QVERIFY(QFile::exists(tracks + QStringLiteral("/b.png")));
        QVERIFY(QFile::exists(tracks + QStringLiteral("/Movies/b.avi")));
        // The picture and the movie are new to the folder, so no replace question is asked.
        QVERIFY(asked.isEmpty());
        QFile kept(tracks + QStringLiteral("/tracks.txt"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("KEEP"));
        // Every stored path stays inside the tracks folders.
        for (int i = 0; i < db.Count(); ++i) {
            for (const char* key : {"picture", "movie"}) {
                const QString v = db.Record(i).Value(QLatin1String(key));
                if (!v.isEmpty())
                    QVERIFY2(QDir::cleanPath(v).startsWith(QDir::cleanPath(tracks) + QLatin1Char('/')),
                             qPrintable(v));
            }
        }
        // Imported tracks leave the database unsaved.
        QVERIFY(db.IsDirty());

        // A second import of the same picture asks before replacing it.
        TracksDatabase other;
        other.ImportTracks(
            Fixture(u"import/tracks.txt"_s), {QStringLiteral("Beta")}, kMetric, tracks,
            [&asked](const QString& f) {
                asked << f;
                return false;
            },
            &mSink);
        // Importing Beta again asks once for each of the two files already in place, bringing the
        // count to two.
        QCOMPARE(asked.size(), 2);
    }

    void importMakesTheMoviesFolderAndKeepsUnsavedChanges()
    {
        QTemporaryDir dir;
        // The "Movies" folder does not exist yet, and an empty callback is passed to both imports.
        const QString tracks = dir.filePath(QStringLiteral("Tracks")); // no "Movies" folder yet
        TracksDatabase db;
        db.AddTrack(QStringLiteral("Assen")); // unsaved
        db.ImportTracks(Fixture(u"import/tracks.txt"_s), {QStringLiteral("Assen")}, kMetric, tracks, {},
                        &mSink);
        // Assen is already listed, so the first import adds nothing.
        QCOMPARE(db.Count(), 1);
        QVERIFY(db.IsDirty()); // nothing imported, but the added track is still unsaved
        db.ImportTracks(Fixture(u"import/tracks.txt"_s), {QStringLiteral("Beta")}, kMetric, tracks, {},
                        &mSink);
        // The movie import creates the missing "Movies" folder.
        QVERIFY(QFile::exists(tracks + QStringLiteral("/Movies/b.avi")));
    }
};

// Runs the test class under a core application with no widgets.
QTEST_GUILESS_MAIN(TestTracksDatabase)
#include "tst_tracksdatabase.moc"
