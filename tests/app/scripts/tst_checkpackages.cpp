// scripts/check-packages.sh, which `make test` runs: a package config, library or program that the
// configure step found must come from the package list or what it brings in, and the failure names the
// package to add. Runs the script on small hand-made build folders against this machine's packages.
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Each findings row builds a temporary build folder holding a package list, an optional
// CMakeCache.txt and an optional build.ninja. It runs the script on that folder through Check and
// compares the exit status and the text of the stream that the status selects.
class TestCheckPackages : public QObject {
    Q_OBJECT

    struct Result {
        // The script's exit code, or -1 when it ran past the time limit or did not exit normally,
        // so a row expecting 0 or 1 fails in either case.
        int status;
        QByteArray out, err;
    };
    // Runs the script with bash and passes the build folder as its argument. The package list path
    // goes through PACKAGE_LIST on top of the inherited environment.
    static Result Check(const QString& buildDir, const QString& packageList)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PACKAGE_LIST"), packageList);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("bash"),
                {QStringLiteral(PW_SOURCE_DIR "/scripts/check-packages.sh"), buildDir});
        // A script still running after a minute counts as status -1 with no output; the QProcess
        // destructor then kills it.
        if (!p.waitForFinished(60000))
            return {-1, {}, {}};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }
    // A QVERIFY here returns from this helper only, so a failed open records a failure while the
    // calling row carries on.
    static void Write(const QString& path, const QString& text)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

private Q_SLOTS:
    // Skipping here skips every row: the script reads dpkg-query, and the rows expect Qt's files
    // to belong to qt6-base-dev.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dpkg-query")).isEmpty())
            QSKIP("the check reads the Debian package database");
        QProcess query;
        query.start(QStringLiteral("dpkg-query"), {QStringLiteral("-W"), QStringLiteral("qt6-base-dev")});
        // dpkg-query -W exits non-zero for a package it does not know; waitForFinished uses its
        // default limit of 30 seconds.
        if (!query.waitForFinished() || query.exitCode() != 0)
            QSKIP("the rows use Qt's development package, which is not installed here");
    }

    void findings_data()
    {
        // QTLIBS stands for Qt's library folder, where its CMake configs and linker names lie.
        QTest::addColumn<QString>("packages");
        QTest::addColumn<QString>("cache"); // null: no configure step yet
        QTest::addColumn<QString>("ninja"); // null: no build.ninja
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // This one cache line serves the first three rows; findings writes it with this machine's
        // library folder where QTLIBS is.
        const QString qtCore = QStringLiteral("Qt6Core_DIR:PATH=QTLIBS/cmake/Qt6Core\n");
        const QString qtLibrary = QStringLiteral("QT_LIBRARY:FILEPATH=QTLIBS/libQt6Core.so\n");
        // The tail of each failure message that names qt6-base-dev. Messages are matched as
        // substrings, so the expected text starts after the absolute path, which varies from
        // machine to machine.
        const QString addQt =
            QStringLiteral("which no package in scripts/debian-packages.txt brings in. Add qt6-base-dev to "
                           "scripts/debian-packages.txt.");
        QTest::newRow("config of a listed package")
            << "# Qt\nqt6-base-dev\n"
            << qtCore << QString() << 0
            << "check-packages: all 1 files found by the configure step come from the listed packages.";
        // qt6-charts-dev is not qt6-base-dev, yet the row passes, because the script counts what
        // the listed package brings in.
        QTest::newRow("config brought in by a listed package's dependencies")
            << "qt6-charts-dev\n"
            << qtCore << QString() << 0 << "all 1 files";
        // cmake does not bring in qt6-base-dev, so the script exits 1 and names the config file,
        // the cache variable and the package to add.
        QTest::newRow("config of a package nothing brings in")
            << "cmake\n"
            << qtCore << QString() << 1
            << u"/cmake/Qt6Core/Qt6CoreConfig.cmake (found by the configure step as Qt6Core_DIR) comes from "
               "qt6-base-dev, "_s +
                   addQt;
        // The runtime library behind the linker name is listed; the name itself is not.
        QTest::newRow("library that a link line names")
            << "libqt6core6\n"
            << qtLibrary << "build x: link QTLIBS/libQt6Core.so\n"
            << 1
            << u"/libQt6Core.so (found by the configure step as QT_LIBRARY) comes from qt6-base-dev, "_s +
                   addQt;
        // The same QT_LIBRARY entry passes with only cmake listed when no link line uses it: the
        // file is not counted at all, giving "all 0 files".
        QTest::newRow("library that no link line names is an optional find")
            << "cmake\n"
            << qtLibrary << "build x: phony\n"
            << 0 << "all 0 files";
        // /usr/bin/c++ is a link through the alternatives system; the row expects it counted as
        // one file that comes from build-essential's packages.
        QTest::newRow("compiler found through its alternatives link")
            << "build-essential\n"
            << "CMAKE_CXX_COMPILER:FILEPATH=/usr/bin/c++\n"
            << QString() << 0 << "all 1 files";
        // /usr/include belongs to many packages, so the row expects it left uncounted: "all 0
        // files" with only cmake listed.
        QTest::newRow("include folders belong to many packages") << "cmake\n"
                                                                 << "OPENGL_INCLUDE_DIR:PATH=/usr/include\n"
                                                                 << QString() << 0 << "all 0 files";
        // No CMakeCache.txt is written for this row, so the script must stop with status 1 and ask
        // for the configure step.
        QTest::newRow("not configured yet")
            << "cmake\n"
            << QString() << QString() << 1 << "CMakeCache.txt not found: run the configure step first";
    }
    // A null cache or ninja value means that file is not written at all; isNull tells this apart
    // from an empty file.
    void findings()
    {
        QFETCH(QString, packages);
        QFETCH(QString, cache);
        QFETCH(QString, ninja);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString qtLibs = QLibraryInfo::path(QLibraryInfo::LibrariesPath);
        QTemporaryDir build;
        // The package list also lives in the build folder, and its path reaches the script only
        // through PACKAGE_LIST.
        Write(build.filePath(QStringLiteral("packages.txt")), packages);
        if (!cache.isNull())
            Write(build.filePath(QStringLiteral("CMakeCache.txt")),
                  cache.replace(QStringLiteral("QTLIBS"), qtLibs));
        if (!ninja.isNull())
            Write(build.filePath(QStringLiteral("build.ninja")),
                  ninja.replace(QStringLiteral("QTLIBS"), qtLibs));

        const Result r = Check(build.path(), build.filePath(QStringLiteral("packages.txt")));
        QCOMPARE(r.status, status);
        // A passing run reports on standard output and a failing one on standard error; when the
        // substring is missing, the whole stream is printed.
        const QByteArray told = status == 0 ? r.out : r.err;
        QVERIFY2(told.contains(message.toUtf8()), told.constData());
    }
};

QTEST_GUILESS_MAIN(TestCheckPackages)
#include "tst_checkpackages.moc"
