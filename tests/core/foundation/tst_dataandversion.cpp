// Where the data folder is (override, LOCALAPPDATA, the platform's user data folder), the debug log
// written into it, and the version texts.
#include "core/foundation/DataFolder.h"
#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/VersionInfo.h"

#include "BuildInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;

// Test functions share one temporary directory and restore the two environment variables that the
// data folder lookup reads, so each test may set them as it needs.
class TestDataAndVersion : public QObject {
    Q_OBJECT

private:
    // Lives for the whole run and is shared by every test function, so each test works in its own
    // subfolder ("log", "fail", "xdg", "mine") to keep files from one test out of another.
    QTemporaryDir mTemp;
    // Value of LOCALAPPDATA captured before any test changes it; put back by cleanup.
    QByteArray mSavedLocal;
    QByteArray mSavedXdg;

private Q_SLOTS:
    void initTestCase()
    {
        // Every path below is built under this directory, so the run stops here if it could not be
        // created.
        QVERIFY(mTemp.isValid());
        mSavedLocal = qgetenv("LOCALAPPDATA");
        mSavedXdg = qgetenv("XDG_DATA_HOME");
    }
    void cleanup()
    {
        // cleanup runs after every test function and after each data row, so a row that unsets or
        // changes a variable cannot affect the next row.
        qputenv("LOCALAPPDATA", mSavedLocal);
        qputenv("XDG_DATA_HOME", mSavedXdg);
    }

    void dataFolderFromLocalAppData()
    {
        // Set on every platform, not only Windows, so the expected "<temp>/Pacewright" shows that
        // the variable is honoured wherever it is set.
        qputenv("LOCALAPPDATA", mTemp.path().toUtf8());
        InitDataFolder();
        QCOMPARE(DataFolder(), mTemp.path() + QStringLiteral("/Pacewright"));
    }

    void overrideWinsOverLocalAppData()
    {
        qputenv("LOCALAPPDATA", mTemp.path().toUtf8());
        // The override ends with a slash and LOCALAPPDATA is set as well; the expected result
        // shows the override wins and the trailing separator is dropped.
        InitDataFolder(mTemp.path() + QStringLiteral("/mine/"));
        QCOMPARE(DataFolder(), mTemp.path() + QStringLiteral("/mine")); // no trailing separator
    }

    void relativeOverrideBecomesAbsolute()
    {
        // A relative override is made absolute and normalised: "some/dir/../data" collapses to
        // ".../some/data", so only the absolute form and the suffix are checked.
        InitDataFolder(QStringLiteral("some/dir/../data"));
        QVERIFY(QDir::isAbsolutePath(DataFolder()));
        QVERIFY(DataFolder().endsWith(QStringLiteral("/some/data")));
    }

    // Separates an unset LOCALAPPDATA from one set to an empty value; both rows expect the same
    // fallback.
    void fallbackIsTheUserDataFolder_data()
    {
        QTest::addColumn<bool>("setEmpty");
        QTest::newRow("variable unset") << false;
        QTest::newRow("variable empty") << true;
    }
    void fallbackIsTheUserDataFolder()
    {
        QFETCH(bool, setEmpty);
        if (setEmpty)
            qputenv("LOCALAPPDATA", QByteArray());
        else
            qunsetenv("LOCALAPPDATA");
        const QString xdg = mTemp.path() + QStringLiteral("/xdg");
        // On Linux QStandardPaths follows XDG_DATA_HOME, so the folder can be predicted exactly
        // there; other platforms compare with what GenericDataLocation reports.
        qputenv("XDG_DATA_HOME", xdg.toUtf8());
        InitDataFolder();
#ifdef Q_OS_LINUX
        QCOMPARE(DataFolder(), xdg + QStringLiteral("/Pacewright"));
#else
        QCOMPARE(DataFolder(), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                   QStringLiteral("/Pacewright"));
#endif
        // The fallback must never be the folder holding the executable.
        QVERIFY(DataFolder() != QCoreApplication::applicationDirPath());
    }

    void resolveDataPath_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("relative");
        // Stored paths begin with ".\" and use backslashes; under base B, ".\Sessions\Spa\x.ses"
        // is expected as "B/Sessions/Spa/x.ses".
        QTest::newRow("stored form") << ".\\Sessions\\Spa\\x.ses"
                                     << "/Sessions/Spa/x.ses";
        QTest::newRow("forward slashes") << "Setups/t_soft.set"
                                         << "/Setups/t_soft.set";
    }
    void resolveDataPath()
    {
        QFETCH(QString, stored);
        QFETCH(QString, relative);
        QCOMPARE(ResolveDataPath(mTemp.path(), stored), mTemp.path() + relative);
        // An absolute stored path is returned as it is, whatever the base.
        QCOMPARE(ResolveDataPath(mTemp.path(), QStringLiteral("/abs/x.ses")), QStringLiteral("/abs/x.ses"));
    }

    // An older log is written first so the test shows the file is replaced, not appended to.
    void debugLogHasItsOneLine()
    {
        const QString folder = mTemp.path() + QStringLiteral("/log");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/pacewright.log");
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("an older run wrote\r\nmany lines here\r\n");
        }
        InitDataFolder(folder);
        // 2023-03-15 12:00 is the value 45000.5; the single line shows it as "yyyy-MM-dd hh.mm"
        // with a dot between hours and minutes and ends in CR LF.
        StartDebugLog(DateTimeToValue(QDateTime(QDate(2023, 3, 15), QTime(12, 0))));
        QFile log(path);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(log.readAll(), QByteArray("Debug log started at 2023-03-15 12.00\r\n"));
    }

    // Three ways of making the log file impossible to open: its folder does not exist, a path part
    // is a plain file, or the log name is taken by a directory.
    void debugLogFailureNamesThePath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("folder missing") << QStringLiteral("/missing/folder");
        QTest::newRow("folder under a file") << QStringLiteral("/blocker/sub");
        QTest::newRow("log name taken by a folder") << QStringLiteral("/taken");
    }
    void debugLogFailureNamesThePath()
    {
        QFETCH(QString, folder);
        const QString root = mTemp.path() + QStringLiteral("/fail");
        // Setup shared by every row: "taken/pacewright.log" is created as a directory, and the
        // empty file "blocker" makes "blocker/sub" impossible to create.
        QVERIFY(QDir().mkpath(root + QStringLiteral("/taken/pacewright.log")));
        QFile blocker(root + QStringLiteral("/blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        InitDataFolder(root + folder);
        // The message is expected to name the path in native separators, so it shows backslashes
        // on Windows.
        const QString path = QDir::toNativeSeparators(root + folder + QStringLiteral("/pacewright.log"));
        try {
            // Only the raised error is checked; the date value plays no part in the result.
            StartDebugLog(45'000.5);
            QFAIL("no error raised");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Failed writing to log file ") + path);
        }
    }

    void versionText()
    {
        const QString version = VersionText();
        // Four groups of digits joined by dots; QVERIFY2 prints the actual text when the match
        // fails.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch(),
                 qPrintable(version));
        const QStringList parts = version.split(QLatin1Char('.'));
        // Each group must equal its build macro; comparing through toInt means leading zeros in
        // the text would still match.
        QCOMPARE(parts[0].toInt(), PACEWRIGHT_VERSION_MAJOR + 0);
        QCOMPARE(parts[1].toInt(), PACEWRIGHT_VERSION_MINOR + 0);
        QCOMPARE(parts[2].toInt(), PACEWRIGHT_VERSION_PATCH + 0);
        QCOMPARE(parts[3].toInt(), PACEWRIGHT_VERSION_TWEAK + 0);
    }

    void buildFlagsText()
    {
        // Only the flags of this build are appended, each in brackets, in the fixed order, no blanks.
        const QString flags = BuildFlagsText(QStringLiteral("x"));
        // The given prefix comes first and the flags are appended to it directly.
        QVERIFY(flags.startsWith(QLatin1Char('x')));
        QVERIFY2(QRegularExpression(QStringLiteral("^x(\\(prerelease build\\))?(\\(special build\\))?"
                                                   "(\\(debug build\\))?(\\(private build\\))?$"))
                     .match(flags)
                     .hasMatch(),
                 qPrintable(flags));
#ifdef PACEWRIGHT_DEBUG_BUILD
        // Only the debug flag can be tied to a macro here; the other flags are checked just for
        // their order and form by the pattern above.
        QVERIFY(flags.contains(QStringLiteral("(debug build)")));
#else
        QVERIFY(!flags.contains(QStringLiteral("(debug build)")));
#endif
        // With an empty prefix the result is just the flags, i.e. the same text without the
        // leading "x".
        QCOMPARE(BuildFlagsText(QString()), flags.mid(1));
    }

    void programTitle()
    {
        const QString title = ProgramTitle();
        QVERIFY(title.startsWith(QStringLiteral("Pacewright ") + VersionText()));
        // No blanks at either end, so a build with no flags leaves no trailing blank after the
        // version.
        QCOMPARE(title, title.trimmed());
        // When there are flags, they follow the version after exactly one blank.
        const QString flags = BuildFlagsText();
        if (!flags.isEmpty())
            QVERIFY(title.endsWith(QLatin1Char(' ') + flags));
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication, which applicationDirPath needs; the moc include
// is required because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDataAndVersion)
#include "tst_dataandversion.moc"
