// The Debian package of `make package`: built with CPack from this build, unpacked into a temporary
// root with dpkg-deb, it holds the program and everything a desktop needs, its dependencies were
// computed from the program file, and the unpacked program runs.
#include "ProgramRun.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw::test;

// initTestCase builds and unpacks the package once; every later test reads mPackage and mRoot from
// it, and a skip in initTestCase skips them all.
class TestDebianPackage : public QObject {
    Q_OBJECT
    QTemporaryDir mWork;
    // Full path of the single .deb that CPack wrote.
    QString mPackage;
    // Folder into which the package's files are extracted.
    QString mRoot;

private Q_SLOTS:
    void initTestCase()
    {
        // The check runs before CPack, so a system without dpkg-deb skips the whole class instead
        // of failing.
        if (QStandardPaths::findExecutable(u"dpkg-deb"_s).isEmpty())
            QSKIP("dpkg-deb is missing: the package is a Debian package and needs a Debian system");
        const QString out = mWork.filePath(u"out"_s);
        // CPack with the DEB generator, writing into a fresh folder under mWork; the 500000 ms
        // limit covers a slow package build.
        const RunResult cpack = RunCommand(QStringLiteral(PW_CPACK),
                                           {u"-G"_s, u"DEB"_s, u"-B"_s, out, u"--config"_s,
                                            QStringLiteral(PW_BUILD_DIR "/CPackConfig.cmake")},
                                           500000);
        // On failure only the last 3000 bytes of CPack's output are shown.
        QVERIFY2(cpack.status == 0, cpack.out.right(3000).constData());
        const QStringList debs = QDir(out).entryList({u"*.deb"_s}, QDir::Files);
        // Exactly one .deb is expected, so the package tested is never ambiguous.
        QCOMPARE(debs.size(), 1);
        mPackage = QDir(out).filePath(debs.first());
        mRoot = mWork.filePath(u"root"_s);
        // "dpkg-deb -x" extracts the package's files under mRoot without installing anything.
        const RunResult x = RunCommand(u"dpkg-deb"_s, {u"-x"_s, mPackage, mRoot});
        QVERIFY2(x.status == 0, x.err.constData());
    }

    void unpackedProgramRuns()
    {
        const RunResult built = RunProgram({u"--version"_s});
        QCOMPARE(built.status, 0);
        const RunResult unpacked = RunCommand(mRoot + u"/usr/bin/pacewright"_s, {u"--version"_s});
        QCOMPARE(unpacked.status, 0);
        // The unpacked program must print exactly what the built one prints for --version.
        QCOMPARE(unpacked.out, built.out);
        QVERIFY(unpacked.err.isEmpty());
    }

    void holds_data()
    {
        QTest::addColumn<QString>("path");
        const QString id = u"org.pacewright.Pacewright"_s;
        QTest::newRow("program") << u"usr/bin/pacewright"_s;
        QTest::newRow("menu entry") << u"usr/share/applications/"_s + id + u".desktop"_s;
        QTest::newRow("software-centre description") << u"usr/share/metainfo/"_s + id + u".metainfo.xml"_s;
        QTest::newRow("file types") << u"usr/share/mime/packages/"_s + id + u".xml"_s;
        QTest::newRow("scalable icon") << u"usr/share/icons/hicolor/scalable/apps/"_s + id + u".svg"_s;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 px icon").arg(size)))
                << QStringLiteral("usr/share/icons/hicolor/%1x%1/apps/").arg(size) + id + u".png"_s;
        }
        QTest::newRow("manual page") << u"usr/share/man/man1/pacewright.1"_s;
        QTest::newRow("bash completion") << u"usr/share/bash-completion/completions/pacewright"_s;
        QTest::newRow("help page, where the window looks") << u"usr/share/pacewright/help.html"_s;
        QTest::newRow("read-me, where the window looks") << u"usr/share/pacewright/readme.txt"_s;
        QTest::newRow("licence") << u"usr/share/doc/pacewright/LICENSE"_s;
    }
    void holds()
    {
        QFETCH(QString, path);
        const QFileInfo file(mRoot + u"/"_s + path);
        // Each path must be a regular file with content; the path is the failure message.
        QVERIFY2(file.isFile() && file.size() > 0, qPrintable(path));
    }

    // dpkg-shlibdeps found the libraries the program links; nobody typed them.
    void dependenciesComputed()
    {
        // "dpkg-deb -f" prints the requested control fields of the package.
        const RunResult depends = RunCommand(u"dpkg-deb"_s, {u"-f"_s, mPackage, u"Depends"_s});
        QCOMPARE(depends.status, 0);
        // A substring test, so any version constraint that dpkg-shlibdeps added to a library is
        // accepted.
        for (const char* library : {"libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6"})
            QVERIFY2(depends.out.contains(library), depends.out.constData());
    }

    void packageNameAndVersion()
    {
        const RunResult fields = RunCommand(u"dpkg-deb"_s, {u"-f"_s, mPackage, u"Package"_s, u"Version"_s});
        QCOMPARE(fields.status, 0);
        const QString version =
            QString::fromUtf8(RunProgram({u"--version"_s}).out).section(QLatin1Char(' '), 1, 1);
        // The package carries the first three parts of the program's version.
        QCOMPARE(QString::fromUtf8(fields.out),
                 u"Package: pacewright\nVersion: "_s + version.section(QLatin1Char('.'), 0, 2) + u"\n"_s);
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestDebianPackage)
#include "tst_debianpackage.moc"
