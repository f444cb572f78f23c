// Working folders: created when missing, the first run told by a missing sessions folder, and the
// message naming the folder that could not be made.
#include "core/foundation/PwError.h"
#include "core/foundation/WorkingFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

class TestWorkingFolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // CreateWorkingFolders returns true when it counts the call as a first run. Here even the data
    // folder does not exist yet, so every subfolder down to Tracks/Movies has to be made, and the
    // result is true.
    void firstRunCreatesAll()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(u"Pacewright"_s); // the data folder itself may be new too
        QVERIFY(CreateWorkingFolders(data));
        for (const char* folder : {"Sessions", "Setups", "Tracks", "Tracks/Movies", "Exports"})
            QVERIFY2(QDir(data).exists(QLatin1String(folder)), folder);
        // A second call on the same folder finds Sessions already there, so it reports no first
        // run.
        QVERIFY(!CreateWorkingFolders(data));
    }

    void onlyMissingSessionsMeansFirstRun()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"Sessions"_s));
        // Only Sessions exists, yet the result is false. The other missing folders are still
        // created, which the Tracks/Movies check shows.
        QVERIFY(!CreateWorkingFolders(dir.path()));
        QVERIFY(QDir(dir.path()).exists(u"Tracks/Movies"_s));

        QTemporaryDir other;
        QVERIFY(QDir(other.path()).mkpath(u"Setups"_s));
        // The reverse case: a Setups folder alone does not prevent a first run while Sessions is
        // missing.
        QVERIFY(CreateWorkingFolders(other.path()));
    }

    void failureNamesTheFolder_data()
    {
        QTest::addColumn<QString>("blocker"); // a plain file where the folder belongs
        QTest::addColumn<QString>("message");
        QTest::newRow("sessions") << "Sessions"
                                  << "Cannot create directory .\\Sessions\\";
        QTest::newRow("setups") << "Setups"
                                << "Cannot create directory .\\Setups\\";
        QTest::newRow("tracks") << "Tracks"
                                << "Cannot create directory .\\Tracks\\";
        QTest::newRow("track movies") << "Tracks/Movies"
                                      << "Cannot create directory .\\Tracks\\Movies\\";
        QTest::newRow("exports") << "Exports"
                                 << "Cannot create directory .\\Exports\\";
    }

    void failureNamesTheFolder()
    {
        QFETCH(QString, blocker);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // The blocker's parent is made first, so for Tracks/Movies the plain file Movies sits
        // inside a real Tracks folder and only the deepest level fails.
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(blocker)).path()));
        QFile file(dir.filePath(blocker));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        try {
            CreateWorkingFolders(dir.path());
            // Reached only when CreateWorkingFolders returned without throwing the PwError that a
            // blocked folder must raise.
            QFAIL("no error raised");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), message);
        }
    }
};

QTEST_GUILESS_MAIN(TestWorkingFolders)
#include "tst_workingfolders.moc"
