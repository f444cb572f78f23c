// The backup's layout: which files of a data folder a backup takes and in what order, which entry
// names of an archive are safe, and where a restore puts each entry.
#include "core/backup/ArchiveCheck.h"
#include "core/backup/BackupPlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Creates missing parent folders and checks that every byte was written; a failure leaves only
// this helper, not the calling test.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Keeps the plan's order, which ordersLikeTheLayout compares as a whole list.
QStringList Names(const std::vector<BackupItem>& items)
{
    QStringList names;
    for (const BackupItem& item : items)
        names << item.name;
    return names;
}

// Every kind of file a data folder holds, and some it should not hand to a backup.
const QStringList kDataFolderFiles = {u"Sessions/2024-05-12 Race.ses"_s,
                                      u"Sessions/Spa/2024-06-01 Practice.ses"_s,
                                      u"Sessions/Spa/Wet/2024-06-02 Race.ses"_s,
                                      u"Setups/base.set"_s,
                                      u"Setups/old/2023.set"_s,
                                      u"pacewright.ini"_s,
                                      u"schedule.ini"_s,
                                      u"todo.txt"_s,
                                      u"pwnotes1.txt"_s,
                                      u"pacewright.log"_s,
                                      u"sessionindex.cache"_s,
                                      u"Tracks/tracks.txt"_s,
                                      u"Tracks/spa.png"_s,
                                      u"Tracks/Maps/old.png"_s,
                                      u"Tracks/Movies/spa.avi"_s,
                                      u"Exports/session.htm"_s,
                                      u"Exports/Pictures/bg.jpg"_s,
                                      u"Other/notes.txt"_s};

} // namespace

class TestBackupPlan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each file has three flags: taken by a plain plan, with movies on, and with exports on. Only
    // Tracks/Movies depends on the movies flag and only the top of Exports on the exports flag;
    // logs, caches, deeper Tracks or Exports folders and other folders are taken in none.
    void takesTheLayout_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("plain");
        QTest::addColumn<bool>("withMovies");
        QTest::addColumn<bool>("withExports");
        QTest::newRow("session at the top") << u"Sessions/2024-05-12 Race.ses"_s << true << true << true;
        QTest::newRow("session in a track folder")
            << u"Sessions/Spa/2024-06-01 Practice.ses"_s << true << true << true;
        QTest::newRow("session two folders down")
            << u"Sessions/Spa/Wet/2024-06-02 Race.ses"_s << true << true << true;
        QTest::newRow("setup") << u"Setups/base.set"_s << true << true << true;
        QTest::newRow("setup in a sub-folder") << u"Setups/old/2023.set"_s << true << true << true;
        QTest::newRow("settings") << u"pacewright.ini"_s << true << true << true;
        QTest::newRow("another store") << u"schedule.ini"_s << true << true << true;
        QTest::newRow("to-do list") << u"todo.txt"_s << true << true << true;
        QTest::newRow("notes") << u"pwnotes1.txt"_s << true << true << true;
        QTest::newRow("debug log") << u"pacewright.log"_s << false << false << false;
        QTest::newRow("sessions cache") << u"sessionindex.cache"_s << false << false << false;
        QTest::newRow("tracks file") << u"Tracks/tracks.txt"_s << true << true << true;
        QTest::newRow("track map") << u"Tracks/spa.png"_s << true << true << true;
        QTest::newRow("other folder of Tracks") << u"Tracks/Maps/old.png"_s << false << false << false;
        QTest::newRow("movie") << u"Tracks/Movies/spa.avi"_s << false << true << false;
        QTest::newRow("export") << u"Exports/session.htm"_s << false << false << true;
        QTest::newRow("sub-folder of Exports") << u"Exports/Pictures/bg.jpg"_s << false << false << false;
        QTest::newRow("folder of its own") << u"Other/notes.txt"_s << false << false << false;
    }
    void takesTheLayout()
    {
        QFETCH(QString, file);
        QFETCH(bool, plain);
        QFETCH(bool, withMovies);
        QFETCH(bool, withExports);
        QTemporaryDir data;
        for (const QString& f : kDataFolderFiles)
            WriteFile(data.filePath(f), f.toUtf8());
        // The three calls show the options' order: movies, exports, then the logotype setting. {}
        // leaves all of them off and empty.
        QCOMPARE(Names(PlanBackup(data.path(), {})).contains(file), plain);
        QCOMPARE(Names(PlanBackup(data.path(), {true, false, {}})).contains(file), withMovies);
        QCOMPARE(Names(PlanBackup(data.path(), {false, true, {}})).contains(file), withExports);
    }

    // Sessions, setups, the top files (".ini" before ".txt"), tracks, movies, exports, then the logotype.
    void ordersLikeTheLayout()
    {
        // The logotype lives in a second folder, outside the data folder, and its entry keeps only
        // the file name.
        QTemporaryDir data, elsewhere;
        for (const QString& f : kDataFolderFiles)
            WriteFile(data.filePath(f), f.toUtf8());
        WriteFile(elsewhere.filePath(u"team logo.png"_s), "PNG");
        const std::vector<BackupItem> items =
            PlanBackup(data.path(), {true, true, elsewhere.filePath(u"team logo.png"_s)});
        QCOMPARE(Names(items),
                 (QStringList{u"Sessions/2024-05-12 Race.ses"_s, u"Sessions/Spa/2024-06-01 Practice.ses"_s,
                              u"Sessions/Spa/Wet/2024-06-02 Race.ses"_s, u"Setups/base.set"_s,
                              u"Setups/old/2023.set"_s, u"pacewright.ini"_s, u"schedule.ini"_s,
                              u"pwnotes1.txt"_s, u"todo.txt"_s, u"Tracks/spa.png"_s, u"Tracks/tracks.txt"_s,
                              u"Tracks/Movies/spa.avi"_s, u"Exports/session.htm"_s, u"team logo.png"_s}));
        // Each item carries its size on disk and a source path that resolves to the same file; the
        // logotype's path resolves into the second folder.
        for (const BackupItem& item : items) {
            QCOMPARE(item.size, QFileInfo(item.sourcePath).size());
            QCOMPARE(QFileInfo(item.sourcePath).canonicalFilePath(),
                     QFileInfo(item.name == u"team logo.png"_s ? elsewhere.filePath(item.name)
                                                               : data.filePath(item.name))
                         .canonicalFilePath());
        }
    }

    // Deflating a movie or a picture again only costs time.
    void storesWhatIsAlreadyPacked_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("store");
        QTest::newRow("session") << u"Sessions/a.ses"_s << false;
        QTest::newRow("settings") << u"pacewright.ini"_s << false;
        // Endings match in any case: .PNG is stored like .png.
        QTest::newRow("track map png") << u"Tracks/spa.PNG"_s << true;
        // A bmp is not a packed picture, so it is deflated.
        QTest::newRow("track map bmp") << u"Tracks/spa.bmp"_s << false;
        QTest::newRow("movie of a packed kind") << u"Tracks/Movies/a.mp4"_s << true;
        // Every file under Tracks/Movies is stored, whatever its ending.
        QTest::newRow("movie of any kind") << u"Tracks/Movies/a.dat"_s << true;
        QTest::newRow("export page") << u"Exports/a.htm"_s << false;
        // In Exports, pictures are stored and pages are deflated.
        QTest::newRow("export picture") << u"Exports/a.jpg"_s << true;
    }
    void storesWhatIsAlreadyPacked()
    {
        QFETCH(QString, file);
        QFETCH(bool, store);
        QTemporaryDir data;
        WriteFile(data.filePath(file), "x");
        const std::vector<BackupItem> items = PlanBackup(data.path(), {true, true, {}});
        // One file on disk gives exactly one item; movies and exports are on so that each row's
        // file is planned.
        QCOMPARE(items.size(), size_t(1));
        QCOMPARE(items.front().store, store);
    }

    // The setting may be a Windows-style path relative to the data folder. Its entry is only the
    // file name, even when the same picture is also planned as a track map under its own path.
    void logotype_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("fileOnDisk"); // relative to the data folder, "" for none
        QTest::addColumn<QString>("entry");      // "" when the plan carries no logotype
        QTest::newRow("in the data folder") << u"logo.png"_s << u"logo.png"_s << u"logo.png"_s;
        QTest::newRow("windows path of the setting")
            << u"Logos\\team.jpg"_s << u"Logos/team.jpg"_s << u"team.jpg"_s;
        QTest::newRow("already in the archive as a track map")
            << u"Tracks/spa.png"_s << u"Tracks/spa.png"_s << u"spa.png"_s;
        QTest::newRow("no setting") << QString() << QString() << QString();
        QTest::newRow("picture gone") << u"logo.png"_s << QString() << QString();
        // A file that exists but is not a picture gives no logotype entry.
        QTest::newRow("not a picture") << u"logo.exe"_s << u"logo.exe"_s << QString();
    }
    void logotype()
    {
        QFETCH(QString, setting);
        QFETCH(QString, fileOnDisk);
        QFETCH(QString, entry);
        QTemporaryDir data;
        if (!fileOnDisk.isEmpty())
            WriteFile(data.filePath(fileOnDisk), "LOGO");
        const std::vector<BackupItem> items = PlanBackup(data.path(), {false, false, setting});
        // In these rows every other planned file sits in a folder, so a top-level name not ending
        // in .txt can only be the logotype.
        const auto logo = std::find_if(items.begin(), items.end(), [&](const BackupItem& item) {
            return !item.name.contains(QLatin1Char('/')) && !item.name.endsWith(u".txt"_s);
        });
        if (entry.isEmpty()) {
            QVERIFY(logo == items.end());
            return;
        }
        QVERIFY(logo != items.end());
        QCOMPARE(logo->name, entry);
        QCOMPARE(QFileInfo(logo->sourcePath).canonicalFilePath(),
                 QFileInfo(data.filePath(fileOnDisk)).canonicalFilePath());
        // The logotype is also the plan's last item.
        QCOMPARE(items.back().name, entry);
    }

    // A file with a name that a restore refuses would make the whole backup useless.
    void leavesOutNamesARestoreRefuses()
    {
        QTemporaryDir data;
        WriteFile(data.filePath(u"todo.txt"_s), "x");
        // A drive-relative name and a name with a tab would be refused on restore, so they go to
        // skipped instead of the plan.
        WriteFile(data.filePath(u"C:notes.txt"_s), "x");
        WriteFile(data.filePath(u"Sessions/a\tb.ses"_s), "x");
        QStringList skipped;
        QCOMPARE(Names(PlanBackup(data.path(), {}, &skipped)), QStringList{u"todo.txt"_s});
        // Skipped names follow the plan's order, so the session comes before the top-level file.
        QCOMPARE(skipped, (QStringList{u"Sessions/a\tb.ses"_s, u"C:notes.txt"_s}));
    }

    // A folder that links back up would never end; a file that is a link is packed as its file.
    void followsFileLinksNotFolderLinks()
    {
        QTemporaryDir data, outside;
        WriteFile(data.filePath(u"Sessions/a.ses"_s), "a");
        WriteFile(outside.filePath(u"b.ses"_s), "b");
        WriteFile(outside.filePath(u"Folder/c.ses"_s), "c");
        // A link to a file outside is planned under its link name and read as its target.
        QVERIFY(QFile::link(outside.filePath(u"b.ses"_s), data.filePath(u"Sessions/b.ses"_s)));
        // Folder links are not entered, whether they point outside or back to Sessions itself.
        QVERIFY(QFile::link(outside.filePath(u"Folder"_s), data.filePath(u"Sessions/Folder"_s)));
        QVERIFY(QFile::link(data.filePath(u"Sessions"_s), data.filePath(u"Sessions/Loop"_s)));
        const std::vector<BackupItem> items = PlanBackup(data.path(), {});
        QCOMPARE(Names(items), (QStringList{u"Sessions/a.ses"_s, u"Sessions/b.ses"_s}));
        // The size is the target's: "b" is one byte.
        QCOMPARE(items[1].size, 1);
    }

    // A refused name gives "" in checked. Backslashes count as separators for splitting and for
    // spotting absolute, drive and parent parts. A trailing slash marks a folder and is dropped.
    // Colons and dots inside a part are allowed, but ".", "..", empty parts and control characters
    // (DEL and C1 included) are refused.
    void checkedEntryName_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("checked"); // "" when refused
        QTest::addColumn<bool>("folder");
        QTest::newRow("plain file") << u"pacewright.ini"_s << u"pacewright.ini"_s << false;
        QTest::newRow("file in folders") << u"Sessions/Spa/a.ses"_s << u"Sessions/Spa/a.ses"_s << false;
        QTest::newRow("backslashes read as slashes")
            << u"Sessions\\Spa\\a.ses"_s << u"Sessions/Spa/a.ses"_s << false;
        QTest::newRow("folder entry") << u"Sessions/Spa/"_s << u"Sessions/Spa"_s << true;
        QTest::newRow("letters of any script")
            << u"Sessions/Nürburgring 鈴鹿.ses"_s << u"Sessions/Nürburgring 鈴鹿.ses"_s << false;
        QTest::newRow("colon inside a name") << u"Sessions/12:30.ses"_s << u"Sessions/12:30.ses"_s << false;
        QTest::newRow("dots inside a name") << u"Sessions/a..b.ses"_s << u"Sessions/a..b.ses"_s << false;
        QTest::newRow("empty") << QString() << QString() << false;
        QTest::newRow("a slash alone") << u"/"_s << QString() << false;
        QTest::newRow("absolute") << u"/etc/x"_s << QString() << false;
        QTest::newRow("network path") << u"//server/x"_s << QString() << false;
        QTest::newRow("windows absolute") << u"\\x"_s << QString() << false;
        QTest::newRow("drive and backslash") << u"C:\\x"_s << QString() << false;
        QTest::newRow("drive relative") << u"C:x"_s << QString() << false;
        QTest::newRow("parent") << u"../x"_s << QString() << false;
        QTest::newRow("parent inside") << u"Sessions/../../x"_s << QString() << false;
        QTest::newRow("parent with backslashes") << u"Sessions\\..\\..\\x"_s << QString() << false;
        QTest::newRow("parent at the end") << u"Sessions/.."_s << QString() << false;
        QTest::newRow("current folder part") << u"Sessions/./a.ses"_s << QString() << false;
        QTest::newRow("empty part") << u"Sessions//a.ses"_s << QString() << false;
        QTest::newRow("line break") << u"Sessions/a\nb.ses"_s << QString() << false;
        QTest::newRow("nul") << QString(u"a"_s + QChar(0) + u"b"_s) << QString() << false;
        QTest::newRow("delete character") << QString(u"a"_s + QChar(0x7F)) << QString() << false;
        QTest::newRow("C1 control") << QString(u"a"_s + QChar(0x9B)) << QString() << false;
    }
    void checkedEntryName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, checked);
        QFETCH(bool, folder);
        // isFolder starts as the opposite of the expected value, so a call that never sets it
        // fails the compare.
        bool isFolder = !folder;
        const std::optional<QString> name = CheckedEntryName(stored, &isFolder);
        QCOMPARE(name.value_or(QString()), checked);
        // For a refused name the folder flag is not checked.
        if (name)
            QCOMPARE(isFolder, folder);
    }

    // Layout folder names match in any case and come back in their usual spelling, while top-level
    // file names keep their case. A top-level picture is placed only when it matches the
    // logotype's name.
    void placedName_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("logotype");
        QTest::addColumn<QString>("placed"); // "" when outside the layout
        QTest::newRow("session") << u"Sessions/Spa/a.ses"_s << QString() << u"Sessions/Spa/a.ses"_s;
        QTest::newRow("sessions spelled otherwise")
            << u"SESSIONS/a.ses"_s << QString() << u"Sessions/a.ses"_s;
        QTest::newRow("setup deep down") << u"setups/a/b/c.set"_s << QString() << u"Setups/a/b/c.set"_s;
        QTest::newRow("settings") << u"pacewright.ini"_s << QString() << u"pacewright.ini"_s;
        QTest::newRow("list in capitals") << u"TODO.TXT"_s << QString() << u"TODO.TXT"_s;
        QTest::newRow("tracks file") << u"tracks/tracks.txt"_s << QString() << u"Tracks/tracks.txt"_s;
        QTest::newRow("movie") << u"Tracks/movies/spa.avi"_s << QString() << u"Tracks/Movies/spa.avi"_s;
        QTest::newRow("export") << u"Exports/a.htm"_s << QString() << u"Exports/a.htm"_s;
        QTest::newRow("logotype") << u"logo.png"_s << u"logo.png"_s << u"logo.png"_s;
        QTest::newRow("picture the settings do not name") << u"other.png"_s << u"logo.png"_s << QString();
        QTest::newRow("picture without settings") << u"logo.png"_s << QString() << QString();
        QTest::newRow("program at the top") << u"run.exe"_s << QString() << QString();
        QTest::newRow("debug log") << u"pacewright.log"_s << QString() << QString();
        QTest::newRow("other folder") << u"Other/a.txt"_s << QString() << QString();
        QTest::newRow("sub-folder of Tracks") << u"Tracks/Maps/a.png"_s << QString() << QString();
        // A layout folder name stored as a file, or a folder deeper than the layout allows, falls
        // outside the layout.
        QTest::newRow("movies folder as a file") << u"Tracks/Movies"_s << QString() << QString();
        QTest::newRow("sub-folder of movies") << u"Tracks/Movies/x/a.avi"_s << QString() << QString();
        QTest::newRow("sub-folder of Exports") << u"Exports/x/a.htm"_s << QString() << QString();
        QTest::newRow("a folder name as a top file") << u"Sessions"_s << QString() << QString();
    }
    void placedName()
    {
        QFETCH(QString, entry);
        QFETCH(QString, logotype);
        QFETCH(QString, placed);
        QCOMPARE(PlacedName(entry, logotype).value_or(QString()), placed);
    }

    // A clash is a name used twice, or a name used both as a file and as another entry's folder,
    // in either order; the clashing name is returned.
    void firstClash_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("clash");
        QTest::newRow("side by side") << QStringList{u"a"_s, u"b/c"_s, u"b/d"_s} << QString();
        QTest::newRow("twice") << QStringList{u"a"_s, u"b"_s, u"a"_s} << u"a"_s;
        QTest::newRow("file where a folder is needed") << QStringList{u"b"_s, u"b/c"_s} << u"b"_s;
        // Order does not matter: b/c after b/c/d still clashes.
        QTest::newRow("folder needed after the file") << QStringList{u"b/c/d"_s, u"b/c"_s} << u"b/c"_s;
        // b and bc/d only share their first letter, not a folder, so there is no clash.
        QTest::newRow("names that only share a start") << QStringList{u"b"_s, u"bc/d"_s} << QString();
    }
    void firstClash()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, clash);
        // An empty QString means no clash.
        QCOMPARE(FirstClash(names), clash);
    }
};

QTEST_GUILESS_MAIN(TestBackupPlan)
#include "tst_backupplan.moc"
