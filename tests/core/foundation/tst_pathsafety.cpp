// Names from users and files that become file names: one harmless component that stays in its folder.
#include "core/foundation/PathSafety.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

// Checks SanitizePathComponent and IsInsideFolder against tables of rows, and then against real
// symbolic links in temporary folders.
class TestPathSafety : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs raw text with the exact component expected back. The expected values show two
    // rules: each separator becomes "_", and each run of dots shrinks to one. So
    // "../../etc/passwd" comes out as "._._etc_passwd".
    void sanitize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("ordinary name kept") << "Spa 2024 wet"
                                            << "Spa 2024 wet";
        QTest::newRow("letters of any script kept") << "Nürburgring Åre 鈴鹿"
                                                    << "Nürburgring Åre 鈴鹿";
        QTest::newRow("extension kept") << "gearing.set"
                                        << "gearing.set";
        QTest::newRow("slash") << "a/b"
                               << "a_b";
        QTest::newRow("backslash") << "a\\b"
                                   << "a_b";
        QTest::newRow("climbing out") << "../../etc/passwd"
                                      << "._._etc_passwd";
        QTest::newRow("windows climbing out") << "..\\..\\x"
                                              << "._._x";
        // The texts ".", ".." and "....." all give "_", so no result can name the folder itself or
        // its parent.
        QTest::newRow("parent alone") << ".."
                                      << "_";
        QTest::newRow("current alone") << "."
                                       << "_";
        QTest::newRow("dots only") << "....."
                                   << "_";
        // Dots shrink anywhere in the name, not only at the start, so no result contains "..".
        QTest::newRow("double dot inside") << "a..b"
                                           << "a.b";
        // Each reserved character gives its own underscore, with no merging. The eight characters
        // "<", ">", ":", the two quotes, "|", "?" and "*" give the eight underscores around "a",
        // "b" and "c".
        QTest::newRow("reserved characters") << "<a>:\"b\"|c?*"
                                             << "_a___b__c__";
        // Tab, newline and NUL each become one "_", and so do the code points 0x7F and 0x85.
        // Control characters beyond the ASCII range are caught as well.
        QTest::newRow("control characters")
            << QString(u"a\tb\nc"_s) + QChar(0) + u"d"_s + QChar(0x7F) + QChar(0x85) << u"a_b_c_d__"_s;
        // Blanks and dots are stripped from the end and blanks from the start. A dot inside the
        // name stays, as "gearing.set" shows.
        QTest::newRow("trailing dot and blanks") << "name. . "
                                                 << "name";
        QTest::newRow("leading blanks") << "  name"
                                        << "name";
        QTest::newRow("empty") << ""
                               << "_";
        QTest::newRow("blanks only") << "   "
                                     << "_";
        // Device names match without regard to letter case, and also before an extension, and they
        // get a "_" in front. "CONSOLE" shows that only the whole stem counts.
        QTest::newRow("device name") << "CON"
                                     << "_CON";
        QTest::newRow("device name with extension") << "nul.txt"
                                                    << "_nul.txt";
        QTest::newRow("numbered device") << "com1"
                                         << "_com1";
        QTest::newRow("device-like word") << "CONSOLE"
                                          << "CONSOLE";
        // An unpaired high surrogate becomes "_", while a valid pair passes unchanged.
        QTest::newRow("lone surrogate") << QString(u"a"_s) + QChar(0xD800) + u"b"_s << u"a_b"_s;
        QTest::newRow("surrogate pair kept")
            << QString::fromUtf8("a\xF0\x9F\x8F\x81") << QString::fromUtf8("a\xF0\x9F\x8F\x81");
        // The limit is counted in UTF-8 bytes. 300 "x" keep 200 characters. 150 copies of U+00E5,
        // two bytes each, make 300 bytes and keep 100 characters, which is 200 bytes.
        QTest::newRow("long name cut to 200 bytes") << QString(300, u'x') << QString(200, u'x');
        QTest::newRow("long name cut at a letter") << QString(150, QChar(0xE5)) << QString(100, QChar(0xE5));
    }
    // Besides the exact value, every row must meet the rules callers rely on. The result is one
    // non-empty component with no separator and no "..". It has at most 200 UTF-8 bytes, lies
    // inside a folder once joined to it, and is unchanged by a second pass.
    void sanitize()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        const QString result = SanitizePathComponent(text);
        QCOMPARE(result, name);
        // Whatever the input, the result is one component that stays in its folder.
        QVERIFY(!result.isEmpty());
        QVERIFY(!result.contains(QLatin1Char('/')) && !result.contains(QLatin1Char('\\')));
        QVERIFY(!result.contains(QLatin1String("..")));
        QVERIFY(result.toUtf8().size() <= 200);
        QVERIFY(IsInsideFolder(QStringLiteral("/data/Exports"), QStringLiteral("/data/Exports/") + result));
        QCOMPARE(SanitizePathComponent(result), result); // stable
    }

    // 199 "x" plus the four-byte character make 203 bytes. A cut at 200 would fall inside the
    // pair, so the whole character is dropped and 199 bytes remain rather than a broken half.
    void longNameKeepsSurrogatePairsWhole()
    {
        const QString flag = QString::fromUtf8("\xF0\x9F\x8F\x81"); // 4 UTF-8 bytes, 2 UTF-16 units
        const QString result = SanitizePathComponent(QString(199, u'x') + flag);
        QCOMPARE(result, QString(199, u'x'));
    }

    // Folder and path are compared as whole components after "." and ".." are resolved. A relative
    // path counts from the folder, and a backslash acts as a separator. The folder itself is not
    // inside, "/data2" is not inside "/data", and an empty path or an empty folder is never
    // inside.
    void inside_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inside");
        QTest::newRow("file in folder") << "/data"
                                        << "/data/x.ses" << true;
        QTest::newRow("file in subfolder") << "/data"
                                           << "/data/Sessions/Spa/x.ses" << true;
        QTest::newRow("folder with trailing slash") << "/data/"
                                                    << "/data/x" << true;
        QTest::newRow("relative path lies in the folder") << "/data"
                                                          << "Sessions/x.ses" << true;
        QTest::newRow("stored form with backslashes") << "/data"
                                                      << ".\\Sessions\\x.ses" << true;
        QTest::newRow("folder itself is not inside") << "/data"
                                                     << "/data" << false;
        QTest::newRow("folder itself with dot") << "/data"
                                                << "/data/." << false;
        QTest::newRow("parent") << "/data"
                                << "/" << false;
        QTest::newRow("sibling with common prefix") << "/data"
                                                    << "/data2/x" << false;
        QTest::newRow("climbing out") << "/data"
                                      << "/data/../etc/passwd" << false;
        QTest::newRow("relative climbing out") << "/data"
                                               << "../x" << false;
        QTest::newRow("backslash climbing out") << "/data"
                                                << "Sessions\\..\\..\\x" << false;
        QTest::newRow("down and back in") << "/data"
                                          << "/data/a/../b" << true;
        QTest::newRow("empty path") << "/data"
                                    << "" << false;
        QTest::newRow("empty folder") << ""
                                      << "/data/x" << false;
    }
    void inside()
    {
        QFETCH(QString, folder);
        QFETCH(QString, path);
        QFETCH(bool, inside);
        QCOMPARE(IsInsideFolder(folder, path), inside);
    }

    // The link inside the data folder points at another temporary folder. "link/new.ses" does not
    // exist, yet it is judged outside, so the existing part of a path is followed through links.
    // "real" does not exist at all, and that path still counts as inside.
    void linkOutOfTheFolderIsOutside()
    {
        QTemporaryDir outside;
        QTemporaryDir data;
        QVERIFY(outside.isValid() && data.isValid());
        // Where a link cannot be made, the test is skipped rather than failed.
        if (!QFile::link(outside.path(), data.filePath(QStringLiteral("link"))))
            QSKIP("links are not available here");
        QVERIFY(!IsInsideFolder(data.path(), data.filePath(QStringLiteral("link/new.ses"))));
        QVERIFY(IsInsideFolder(data.path(), data.filePath(QStringLiteral("real/new.ses"))));
    }

    // Here the data folder is itself a link. A path through the link and the same file reached
    // through its target both count as inside, so the folder and the path are both resolved before
    // they are compared.
    void linkedDataFolderStillHoldsItsFiles()
    {
        QTemporaryDir real;
        QTemporaryDir base;
        const QString linked = base.filePath(QStringLiteral("data"));
        if (!QFile::link(real.path(), linked))
            QSKIP("links are not available here");
        QVERIFY(IsInsideFolder(linked, linked + QStringLiteral("/x.ses")));
        QVERIFY(IsInsideFolder(linked, real.path() + QStringLiteral("/x.ses")));
    }
};

QTEST_GUILESS_MAIN(TestPathSafety)
#include "tst_pathsafety.moc"
