// The shared text helpers: vehicle names, file-name and HTML texts, caption marks, counting and fields,
// stored-file search and date texts.
#include "core/foundation/TBUtils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

// Each *_data slot declares columns and rows. QTest then runs the slot of the same name once per
// row, and QFETCH reads that row's value by column name and type.
class TestTBUtils : public QObject {
    Q_OBJECT

private:
    // Creates an empty file at path, making any missing parent folders first. mkpath also succeeds
    // when the folder already exists, so several files can share a folder, as /Spa/c.ses and
    // /Spa/2024/d.SES do.
    static void Touch(const QString& path)
    {
        // If a check here fails, QVERIFY records the failure and returns from this helper only.
        // The calling test then goes on and fails at its own comparisons.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        // Opening for writing creates the file with no content, and f closes it when it leaves
        // scope.
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void vehicleTypeName_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("mc") << "mc"
                            << "motorcycle";
        QTest::newRow("sidecar") << "sidecar"
                                 << "sidecar";
        QTest::newRow("gokart") << "gokart"
                                << "kart";
        QTest::newRow("car") << "car"
                             << "car";
        QTest::newRow("unknown code") << "truck"
                                      << "<none>";
        QTest::newRow("empty") << ""
                               << "<none>";
        QTest::newRow("codes are exact") << "MC"
                                         << "<none>";
    }
    void vehicleTypeName()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(VehicleTypeName(code), name);
    }

    void safeFileName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("safe");
        QTest::newRow("time and slash") << "Spa 12:30 a/b"
                                        << "Spa 12-30 a_b";
        QTest::newRow("lower-case Nordic letters") << "åäö"
                                                   << "aao";
        QTest::newRow("upper-case Nordic letters") << "ÅÄÖ"
                                                   << "aao";
        QTest::newRow("reserved become underscore") << "a*b?c\\d|e\"f"
                                                    << "a_b_c_d_e_f";
        QTest::newRow("angle brackets stay") << "<x>"
                                             << "<x>";
        QTest::newRow("other letters stay") << "Nürburgring é"
                                            << "Nürburgring é";
        QTest::newRow("empty") << ""
                               << "";
    }
    void safeFileName()
    {
        QFETCH(QString, text);
        QFETCH(QString, safe);
        QCOMPARE(SafeFileName(text), safe);
    }

    // The colour is read as 0x00BBGGRR, so the lowest byte is red and is written first: 0x0A0B0C
    // gives "#0C0B0A". The top byte is dropped, so 0xFF00ABCD gives "#CDAB00", and the hex digits
    // are upper-case.
    void colorToHtml_data()
    {
        QTest::addColumn<quint32>("colour");
        QTest::addColumn<QString>("html");
        QTest::newRow("black") << 0x000000u << "#000000";
        QTest::newRow("red is the lowest byte") << 0x0000FFu << "#FF0000";
        QTest::newRow("blue is the highest byte") << 0xFF0000u << "#0000FF";
        QTest::newRow("mixed, upper-case hex") << 0x0A0B0Cu << "#0C0B0A";
        QTest::newRow("system colour flag byte ignored") << 0xFF00ABCDu << "#CDAB00";
    }
    void colorToHtml()
    {
        QFETCH(quint32, colour);
        QFETCH(QString, html);
        QCOMPARE(ColorToHtml(colour), html);
    }

    // Only the exact CR LF pair becomes <BR>. A lone LF, a lone CR or the reversed LF CR are left
    // as they are.
    void htmlBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("CR LF pairs") << "a\r\nb\r\n"
                                     << "a<BR>b<BR>";
        QTest::newRow("lone LF stays") << "a\nb"
                                       << "a\nb";
        QTest::newRow("lone CR stays") << "a\rb"
                                       << "a\rb";
        QTest::newRow("LF CR is no pair") << "a\n\rb"
                                          << "a\n\rb";
    }
    void htmlBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(TextToHtmlBreaks(text), html);
    }

    void linkify_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("no address") << "plain text"
                                    << "plain text";
        QTest::newRow("address at the end") << "see http://a.com"
                                            << "see <a href=\"http://a.com\">http://a.com</a>";
        QTest::newRow("secure address") << "https://a.com/x"
                                        << "<a href=\"https://a.com/x\">https://a.com/x</a>";
        QTest::newRow("ends at a blank") << "http://a.com and more"
                                         << "<a href=\"http://a.com\">http://a.com</a> and more";
        QTest::newRow("ends at CR LF") << "http://a.com\r\nnext"
                                       << "<a href=\"http://a.com\">http://a.com</a>\r\nnext";
        QTest::newRow("ends at LF") << "http://a.com\nnext"
                                    << "<a href=\"http://a.com\">http://a.com</a>\nnext";
        // These rows require each address to be replaced where it stands. When one address begins
        // another, the shorter one must not be wrapped inside the longer one, in either order.
        QTest::newRow("same address twice")
            << "http://a.com http://a.com"
            << "<a href=\"http://a.com\">http://a.com</a> <a href=\"http://a.com\">http://a.com</a>";
        QTest::newRow("one address the start of another")
            << "http://a.com http://a.com/x"
            << "<a href=\"http://a.com\">http://a.com</a> <a href=\"http://a.com/x\">http://a.com/x</a>";
        QTest::newRow("longer address first")
            << "http://a.com/x http://a.com"
            << "<a href=\"http://a.com/x\">http://a.com/x</a> <a href=\"http://a.com\">http://a.com</a>";
        QTest::newRow("address is escaped") << "http://a.com/?q=\"x\"&y=<b>"
                                            << "<a "
                                               "href=\"http://a.com/?q=&quot;x&quot;&amp;y=&lt;b&gt;\">http:/"
                                               "/a.com/?q=&quot;x&quot;&amp;y=&lt;b&gt;</a>";
        QTest::newRow("surrounding text untouched") << "<b>&</b> http://a.com"
                                                    << "<b>&</b> <a href=\"http://a.com\">http://a.com</a>";
        QTest::newRow("scheme alone is no address") << "http:// x"
                                                    << "http:// x";
        QTest::newRow("other schemes are not linked") << "ftp://a.com javascript:x"
                                                      << "ftp://a.com javascript:x";
        QTest::newRow("address inside a word") << "xhttp://a.com"
                                               << "x<a href=\"http://a.com\">http://a.com</a>";
    }
    void linkify()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        QCOMPARE(LinkifyText(text), html);
    }

    // MarkCaptionDirty appends one "*" only when the caption does not already end in one, and
    // never marks an empty caption. UnmarkCaptionDirty removes a single trailing "*", so
    // "Session**" keeps one mark.
    void captionMarks_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("unmarked");
        QTest::newRow("clean caption") << "Session"
                                       << "Session*"
                                       << "Session";
        QTest::newRow("marked caption") << "Session*"
                                        << "Session*"
                                        << "Session";
        QTest::newRow("empty stays empty") << ""
                                           << ""
                                           << "";
        QTest::newRow("only one mark removed") << "Session**"
                                               << "Session**"
                                               << "Session*";
    }
    void captionMarks()
    {
        QFETCH(QString, caption);
        QFETCH(QString, marked);
        QFETCH(QString, unmarked);
        QCOMPARE(MarkCaptionDirty(caption), marked);
        QCOMPARE(UnmarkCaptionDirty(caption), unmarked);
        // This check does not depend on the row: a clean caption must come back unchanged after a
        // mark and an unmark.
        QCOMPARE(UnmarkCaptionDirty(MarkCaptionDirty(QStringLiteral("Tracks"))), QStringLiteral("Tracks"));
    }

    // Matches are taken left to right without overlap, so "aa" in "aaaaa" matches at 0 and 2 and
    // the last "a" is left over, giving 2. An empty sub counts 0 rather than matching at every
    // position.
    void counting_data()
    {
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("separate occurrences") << "ab"
                                              << "ab-ab-ab" << 3;
        QTest::newRow("non-overlapping, left to right") << "aa"
                                                        << "aaaaa" << 2;
        QTest::newRow("none") << "x"
                              << "abc" << 0;
        QTest::newRow("empty sub counts nothing") << ""
                                                  << "abc" << 0;
        QTest::newRow("empty text") << "a"
                                    << "" << 0;
        QTest::newRow("case-sensitive") << "A"
                                        << "aAa" << 1;
    }
    void counting()
    {
        QFETCH(QString, sub);
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(CountSubText(sub, text), count);
        // For one-character rows, CountChar must agree with CountSubText. Its arguments come in
        // the other order, text before the character.
        if (sub.size() == 1)
            QCOMPARE(CountChar(text, sub[0]), count);
    }

    // The line is split on the delimiter and blanks around the chosen field are trimmed. A k below
    // 0 or past the last field yields an empty text. With no delimiter, the whole line is field 0.
    void extractField_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("field");
        QTest::newRow("first field") << "a;b;c" << 0 << "a";
        QTest::newRow("middle field") << "a;b;c" << 1 << "b";
        QTest::newRow("last field") << "a;b;c" << 2 << "c";
        QTest::newRow("past the last field") << "a;b;c" << 3 << "";
        QTest::newRow("blanks trimmed") << " a ; b ;c" << 1 << "b";
        QTest::newRow("empty field") << "a;;c" << 1 << "";
        QTest::newRow("no delimiter, k 0") << "abc" << 0 << "abc";
        QTest::newRow("no delimiter, k 1") << "abc" << 1 << "";
        QTest::newRow("negative k") << "a;b" << -1 << "";
        QTest::newRow("empty line") << "" << 0 << "";
    }
    void extractField()
    {
        QFETCH(QString, line);
        QFETCH(int, k);
        QFETCH(QString, field);
        QCOMPARE(ExtractField(line, k, QLatin1Char(';')), field);
    }

    // Matching files are collected from the start folder and from every subfolder below it. The
    // pattern ignores letter case, so d.SES is found. It must cover the whole name, so x.ses.bak
    // is left out. Folders are never reported, even when their name matches.
    void findFilesRecursive()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString root = dir.path();
        Touch(root + u"/a.ses"_s);
        Touch(root + u"/b.set"_s);
        Touch(root + u"/Spa/c.ses"_s);
        Touch(root + u"/Spa/2024/d.SES"_s);
        Touch(root + u"/Spa/2024/notes.txt"_s);
        Touch(root + u"/x.ses.bak"_s);
        QVERIFY(QDir(root).mkpath(u"empty.ses"_s)); // a folder, not a file

        // takeFirst below removes this entry again before the sort, so only found paths are
        // compared.
        QStringList found{QStringLiteral("kept")};
        FindFilesRecursive(&found, root, QStringLiteral("*.ses"));
        QCOMPARE(found.takeFirst(), QStringLiteral("kept")); // appends, keeps what was there
        // Sorting makes the check independent of the search order. Upper-case letters sort before
        // lower-case ones, which is why the /Spa paths come before /a.ses.
        found.sort();
        QCOMPARE(found,
                 (QStringList{root + u"/Spa/2024/d.SES"_s, root + u"/Spa/c.ses"_s, root + u"/a.ses"_s}));

        // A trailing slash on the start folder must not double the separator: the path is expected
        // as root + "/Spa/2024/notes.txt".
        QStringList withSlash;
        FindFilesRecursive(&withSlash, root + u"/Spa/"_s, QStringLiteral("*.txt"));
        QCOMPARE(withSlash, QStringList{root + u"/Spa/2024/notes.txt"_s});
    }

    // A null list makes the call do nothing, and a folder that does not exist adds nothing and
    // raises no failure.
    void findFilesRecursiveEdges()
    {
        FindFilesRecursive(nullptr, QDir::tempPath(), QStringLiteral("*")); // no list: nothing happens
        QStringList none;
        FindFilesRecursive(&none, QDir::tempPath() + u"/no such folder here"_s, QStringLiteral("*"));
        QVERIFY(none.isEmpty());
    }

    // sub/loop points back at the root, so following it would reach sub/a.ses again without end.
    // The search must report the file exactly once. The test is skipped where QFile::link cannot
    // make the link.
    void findFilesDoesNotLoopThroughLinks()
    {
        QTemporaryDir dir;
        const QString root = dir.path();
        Touch(root + u"/sub/a.ses"_s);
        if (!QFile::link(root, root + u"/sub/loop"_s))
            QSKIP("links are not available here");
        QStringList found;
        FindFilesRecursive(&found, root, QStringLiteral("*.ses"));
        QCOMPARE(found, QStringList{root + u"/sub/a.ses"_s});
    }

    // Only the yyyy-MM-dd form of a real calendar day counts. 2024-02-30 fails because February
    // has no 30th day, and the dotted day-first form is rejected.
    void isDateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isDate");
        QTest::newRow("program date") << "2024-05-12" << true;
        QTest::newRow("impossible day") << "2024-02-30" << false;
        QTest::newRow("locale form") << "12.05.2024" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isDateText()
    {
        QFETCH(QString, text);
        QFETCH(bool, isDate);
        QCOMPARE(IsDateText(text), isDate);
    }
};

QTEST_GUILESS_MAIN(TestTBUtils)
#include "tst_tbutils.moc"
