// Linked track files: resolving stored names, and copying a chosen file into the tracks folders
// without replacing the tracks file, a folder or, unasked, another file.
#include "core/tracks/TrackFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;

namespace {
// Missing parent folders are made first. If the open fails, QVERIFY marks the test failed and
// returns from this helper only.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
// A missing file reads as an empty array, so "no target was written" compares as empty.
QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestTrackFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With base "/data", relative names are resolved under the base whether they use backslashes
    // or slashes, and a leading ".\" is dropped. Absolute paths are cleaned of "..". A web address
    // is returned unchanged, and an empty name stays empty.
    void resolvesStoredNames_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("backslash relative") << ".\\Tracks\\map.png"
                                            << "/data/Tracks/map.png";
        QTest::newRow("slash relative") << "Tracks/Movies/lap.mp4"
                                        << "/data/Tracks/Movies/lap.mp4";
        QTest::newRow("absolute") << "/home/u/pics/../map.png"
                                  << "/home/u/map.png";
        QTest::newRow("web address") << "https://example.org/lap"
                                     << "https://example.org/lap";
        QTest::newRow("empty") << ""
                               << "";
    }
    void resolvesStoredNames()
    {
        QFETCH(QString, stored);
        QFETCH(QString, resolved);
        QCOMPARE(ResolveTrackFile(QStringLiteral("/data"), stored), resolved);
    }

    // "asked" records whether the replace question was raised. The target name can differ from the
    // source name when the name contains reserved characters.
    void copiesIntoTheFolder_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("targetName");
        QTest::addColumn<bool>("asked");
        QTest::newRow("new file") << "map.png" << false << false << int(TrackFileCopy::Copied) << "map.png"
                                  << false;
        QTest::newRow("existing, replaced")
            << "map.png" << true << true << int(TrackFileCopy::Copied) << "map.png" << true;
        QTest::newRow("existing, kept")
            << "map.png" << true << false << int(TrackFileCopy::Declined) << "map.png" << true;
        // The tracks file is never replaced, even when the answer would be yes, and the question
        // is not asked.
        QTest::newRow("never the tracks file")
            << "tracks.txt" << true << true << int(TrackFileCopy::Declined) << "tracks.txt" << false;
        // ':' and '?' are each replaced by '_' in the copied file's name.
        QTest::newRow("reserved characters")
            << "a:b?.png" << false << false << int(TrackFileCopy::Copied) << "a_b_.png" << false;
    }
    void copiesIntoTheFolder()
    {
        QFETCH(QString, sourceName);
        QFETCH(bool, targetExists);
        QFETCH(bool, answer);
        QFETCH(int, outcome);
        QFETCH(QString, targetName);
        QFETCH(bool, asked);
        QTemporaryDir dir;
        const QString tracks = dir.filePath(QStringLiteral("Tracks"));
        const QString source = dir.filePath(QStringLiteral("elsewhere/") + sourceName);
        const QString target = tracks + QLatin1Char('/') + targetName;
        WriteFile(source, "NEW");
        if (targetExists)
            WriteFile(target, "OLD");

        bool wasAsked = false;
        // The callback receives a path string, which is unused here, and its return value decides
        // whether an existing file is replaced.
        const auto result = CopyTrackFileInto(source, tracks, [&](const QString&) {
            wasAsked = true;
            return answer;
        });
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(wasAsked, asked);
        // On Copied, the returned path is the cleaned target path and holds the new bytes.
        // Otherwise the path is empty and the target keeps its old bytes or stays absent.
        if (result.outcome == TrackFileCopy::Copied) {
            QCOMPARE(result.path, QDir::cleanPath(target));
            QCOMPARE(ReadFile(target), QByteArray("NEW"));
        } else {
            QVERIFY(result.path.isEmpty());
            QCOMPARE(ReadFile(target), targetExists ? QByteArray("OLD") : QByteArray());
        }
    }

    // A file named "Movies" is copied into a folder that already has a "Movies" subfolder. Even
    // with a yes answer the result is Declined and the folder is left in place.
    void aFolderOfTheSameNameIsNotReplaced()
    {
        QTemporaryDir dir;
        const QString tracks = dir.filePath(QStringLiteral("Tracks"));
        QDir().mkpath(tracks + QStringLiteral("/Movies"));
        WriteFile(dir.filePath(QStringLiteral("x/Movies")), "NEW");
        const auto result = CopyTrackFileInto(dir.filePath(QStringLiteral("x/Movies")), tracks,
                                              [](const QString&) { return true; });
        QCOMPARE(int(result.outcome), int(TrackFileCopy::Declined));
        QVERIFY(QFileInfo(tracks + QStringLiteral("/Movies")).isDir());
    }

    // A source that already sits in the tracks folder counts as Copied, with no question and its
    // own bytes kept.
    void aFileAlreadyInTheFolderIsUsedAsItIs()
    {
        QTemporaryDir dir;
        const QString tracks = dir.filePath(QStringLiteral("Tracks"));
        WriteFile(tracks + QStringLiteral("/map.png"), "OLD");
        bool asked = false;
        const auto result =
            CopyTrackFileInto(tracks + QStringLiteral("/map.png"), tracks, [&](const QString&) {
                asked = true;
                return true;
            });
        QCOMPARE(int(result.outcome), int(TrackFileCopy::Copied));
        QVERIFY(!asked);
        QVERIFY(IsDirectlyInFolder(tracks, result.path));
        // IsDirectlyInFolder is false for the parent temporary folder, so only the immediate
        // folder counts.
        QVERIFY(!IsDirectlyInFolder(dir.path(), result.path));
        QCOMPARE(ReadFile(result.path), QByteArray("OLD"));
    }

    void aMissingSourceFails()
    {
        QTemporaryDir dir;
        // An empty callback is passed, and a missing source is expected to report Failed.
        const auto result = CopyTrackFileInto(dir.filePath(QStringLiteral("none.png")), dir.path(), {});
        QCOMPARE(int(result.outcome), int(TrackFileCopy::Failed));
    }
};

// Runs the test class under a core application with no widgets.
QTEST_GUILESS_MAIN(TestTrackFiles)
#include "tst_trackfiles.moc"
