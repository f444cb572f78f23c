// Tagged text files: lookups by section and key, blocks, user text that must not hide keys, the two
// code pages of stored files, and a writer that replaces the old file only when it completes.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/TagParser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;
using pw::test::FakeClock;
using pw::test::RecordingSink;

namespace {

QByteArray Crlf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QString kFixtures = QStringLiteral(PW_TEST_DATA_DIR "/foundation/");

} // namespace

class TestTagParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An endless device named as a data file is refused instead of read until memory runs out.
    void endlessInputIsRefused()
    {
        if (!QFile::exists(QStringLiteral("/dev/zero")))
            QSKIP("no /dev/zero here");
        TTxtParser parser;
        QVERIFY_THROWS_EXCEPTION(PwError, parser.OpenFile(QStringLiteral("/dev/zero")));
        QCOMPARE(parser.ReadId(QStringLiteral("general"), QStringLiteral("x")), QString());
    }

    void readId_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain value") << Crlf("[s]\nk=v;\n") << "s"
                                     << "k"
                                     << "v";
        QTest::newRow("value trimmed") << Crlf("[s]\nk=   v w  ;\n") << "s"
                                       << "k"
                                       << "v w";
        QTest::newRow("value containing =") << Crlf("[s]\na=b=c;\n") << "s"
                                            << "a"
                                            << "b=c";
        QTest::newRow("value containing ; runs to the last") << Crlf("[s]\nk=a;b;\n") << "s"
                                                             << "k"
                                                             << "a;b";
        QTest::newRow("text after the last ; is dropped") << Crlf("[s]\nk=a; // note\n") << "s"
                                                          << "k"
                                                          << "a";
        QTest::newRow("section name ignores case") << Crlf("[Conditions]\nk=v;\n") << "conditions"
                                                   << "k"
                                                   << "v";
        QTest::newRow("key ignores case") << Crlf("[s]\nTrack_Length=1200;\n") << "s"
                                          << "track_length"
                                          << "1200";
        QTest::newRow("key of a later section is not in the first") << Crlf("[a]\nx=1;\n[b]\nk=2;\n") << "a"
                                                                    << "k"
                                                                    << "";
        QTest::newRow("only the first section of a name counts") << Crlf("[s]\nx=1;\n[s]\nk=2;\n") << "s"
                                                                 << "k"
                                                                 << "";
        QTest::newRow("first key line wins") << Crlf("[s]\nk=1;\nk=2;\n") << "s"
                                             << "k"
                                             << "1";
        QTest::newRow("key prefix is another key") << Crlf("[s]\nabc=1;\nab=2;\n") << "s"
                                                   << "ab"
                                                   << "2";
        QTest::newRow("blank before the key hides it") << Crlf("[s]\n k=1;\n") << "s"
                                                       << "k"
                                                       << "";
        QTest::newRow("key before any heading is not found") << Crlf("k=1;\n[s]\n") << "s"
                                                             << "k"
                                                             << "";
        QTest::newRow("heading with blanks cannot be asked for") << Crlf(" [s]\nk=1;\n") << "s"
                                                                 << "k"
                                                                 << "";
        QTest::newRow("heading with blanks still ends the section") << Crlf("[s]\nx=1;\n [t] \nk=1;\n") << "s"
                                                                    << "k"
                                                                    << "";
        QTest::newRow("bracket in a value ends nothing")
            << Crlf("[s]\nname=Jo [Team] Smith;\nk=after;\n") << "s"
            << "k"
            << "after";
        QTest::newRow("bracket in a free line ends nothing") << Crlf("[s]\nsee [1\nk=after;\n") << "s"
                                                             << "k"
                                                             << "after";
        QTest::newRow("LF line ends") << QByteArray("[s]\nk=v;\n") << "s"
                                      << "k"
                                      << "v";
        QTest::newRow("no final line break") << QByteArray("[s]\r\nk=v;") << "s"
                                             << "k"
                                             << "v";
        QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF[s]\r\nk=v;\r\n") << "s"
                                               << "k"
                                               << "v";
        QTest::newRow("key containing = is never found") << Crlf("[s]\na=b=c;\n") << "s"
                                                         << "a=b"
                                                         << "";
        QTest::newRow("missing section") << Crlf("[s]\nk=v;\n") << "t"
                                         << "k"
                                         << "";
        QTest::newRow("empty file") << QByteArray() << "s"
                                    << "k"
                                    << "";
    }

    void readId()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        RecordingSink sink;
        TTxtParser p(&sink);
        p.OpenText(text);
        QCOMPARE(p.ReadId(section, key), expected);
        QVERIFY(sink.Empty());
    }

    void lookupsDoNotDependOnOrder()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\na=1;\nb=2;\n[t]\nc=3;\n"));
        QCOMPARE(p.ReadId("t", "c"), QStringLiteral("3"));
        QCOMPARE(p.ReadId("s", "b"), QStringLiteral("2"));
        QCOMPARE(p.ReadId("s", "a"), QStringLiteral("1"));
        QCOMPARE(p.ReadId("s", "b"), QStringLiteral("2"));
    }

    // Keys asked in file order take a shortcut; repeated keys and repeated sections still give the
    // first occurrence.
    void lookupsInFileOrderKeepFirstOccurrence()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\na=1;\nb=2;\nb=3;\n[t]\na=4;\n[s]\nc=5;\n"));
        QCOMPARE(p.ReadId("s", "a"), QStringLiteral("1"));
        QCOMPARE(p.ReadId("s", "b"), QStringLiteral("2"));
        QCOMPARE(p.ReadId("s", "b"), QStringLiteral("2"));
        QCOMPARE(p.ReadId("t", "a"), QStringLiteral("4"));
        QCOMPARE(p.ReadId("s", "c"), QString());
    }

    void missingFileReadsEmpty()
    {
        TTxtParser p;
        QVERIFY(!p.OpenFile(QDir::temp().filePath("no-such-file-pacewright.txt")));
        QVERIFY(!p.FileExists());
        QCOMPARE(p.ReadId("s", "k"), QString());
        QStringList lines;
        p.ReadLines(&lines, "notes_end");
        QVERIFY(lines.isEmpty());
    }

    void missingSemicolonIsReportedAndReadingGoesOn()
    {
        RecordingSink sink;
        TTxtParser p(&sink);
        p.OpenText(Crlf("[s]\nbroken=value without end\nk=v;\n"));
        QCOMPARE(p.ReadId("s", "broken"), QString());
        QCOMPARE(sink.errors, QStringList{"Missing terminating ; for identifier broken="});
        QCOMPARE(p.ReadId("s", "k"), QStringLiteral("v"));
    }

    void readLinesWithoutListRaises()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nk=v;\n"));
        QVERIFY_THROWS_EXCEPTION(PwError, p.ReadLines(nullptr, "x"));
    }

    void findHeader_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("found");
        QTest::newRow("exact") << "[general]" << true;
        QTest::newRow("other case") << "[GENERAL]" << true;
        QTest::newRow("blank before") << " [general]" << false;
        QTest::newRow("other section") << "[generals]" << false;
        QTest::newRow("no brackets") << "general" << false;
    }

    void findHeader()
    {
        QFETCH(QString, line);
        QFETCH(bool, found);
        TTxtParser p;
        QVERIFY(!p.FindHeader("[general]", "general")); // nothing open
        p.OpenText(QByteArray());
        QCOMPARE(p.FindHeader(line, "general"), found);
    }

    // Names, addresses and notes with brackets and semicolons lose nothing, and a notes line that
    // mentions the end marker does not end the notes.
    void userTextLosesNothing()
    {
        RecordingSink sink;
        TTxtParser p(&sink);
        QVERIFY(p.OpenFile(kFixtures + "user_text_section.txt"));
        QCOMPARE(p.ReadId("conditions", "driver"), QStringLiteral("Jo [Team Blue] Smith"));
        QCOMPARE(p.ReadId("conditions", "event"), QStringLiteral("Round 3; wet"));
        const QStringList notes = p.ReadBlock("conditions", "notes", "notes_begin", "notes_end");
        QCOMPARE(notes, (QStringList{"[Box 4] tire warmers on", "brake bias 60;40",
                                     "remember: notes=notes_end; is the marker that closes this text",
                                     " [Pit lane]"}));
        QCOMPARE(p.ReadId("conditions", "weather"), QStringLiteral("Dry"));
        QCOMPARE(p.ReadId("conditions", "track_temperature"), QStringLiteral("31"));
        QCOMPARE(p.ReadId("setup", "weather"), QStringLiteral("Wet"));
        QVERIFY(sink.Empty());
    }

    void readIdThenReadLines()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nnotes=notes_begin;\none\n\ntwo\nnotes=notes_end;\nk=v;\n"));
        QCOMPARE(p.ReadId("s", "notes"), QStringLiteral("notes_begin"));
        QStringList lines{"kept"};
        p.ReadLines(&lines, "notes_end");
        QCOMPARE(lines, (QStringList{"kept", "one", "", "two"}));
    }

    void blockWithoutBeginMarkerReadsNothing()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nnotes=plain;\nk=v;\n"));
        QVERIFY(p.ReadBlock("s", "notes", "notes_begin", "notes_end").isEmpty());
        QVERIFY(p.ReadBlock("s", "missing", "notes_begin", "notes_end").isEmpty());
    }

    // A block whose end line is lost (a truncated or hand-edited file) is no block: later keys stay
    // readable, and the block's reader takes the rest of the file as the design's reader did.
    void unterminatedBlockKeepsLaterKeys()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nnotes=notes_begin;\nline\nk=v;\n"));
        QCOMPARE(p.ReadId("s", "k"), QStringLiteral("v"));
        QCOMPARE(p.ReadBlock("s", "notes", "notes_begin", "notes_end"), (QStringList{"line", "k=v;"}));
    }

    void keysInsideBlocksAreText()
    {
        TTxtParser p;
        p.OpenText(
            Crlf("[s]\nnotes=notes_begin;\nk=inside;\n[t]\nnotes=notes_end;\nk=outside;\n[t]\nx=1;\n"));
        QCOMPARE(p.ReadId("s", "k"), QStringLiteral("outside"));
        QCOMPARE(p.ReadId("t", "x"), QStringLiteral("1"));
    }

    // Sections whose names differ only in case, or repeat, are each reachable by their place.
    void sectionsOfOneNameAreReadApart()
    {
        TTxtParser p;
        p.OpenText(
            Crlf("[id=f1]\nh=h_begin;\nlower\n[id=F1]\nh=h_end;\n"
                 "[id=F1]\nother=o_begin;\nh=h_begin;\n[x]\nother=o_end;\nh=h_begin;\nupper\nh=h_end;\n"
                 "[id=F1]\nh=plain;\n"));
        QCOMPARE(p.SectionNames(), (QStringList{"id=f1", "id=F1", "id=F1"}));
        QCOMPARE(p.ReadBlockAt(0, "h", "h_begin", "h_end"), (QStringList{"lower", "[id=F1]"}));
        // A block of another key is text: its lines neither end the section nor count as the key.
        QCOMPARE(p.ReadBlockAt(1, "H", "h_begin", "h_end"), (QStringList{"upper"}));
        QVERIFY(p.ReadBlockAt(2, "h", "h_begin", "h_end").isEmpty());
        QVERIFY(p.ReadBlockAt(3, "h", "h_begin", "h_end").isEmpty());
        QVERIFY(p.ReadBlockAt(-1, "h", "h_begin", "h_end").isEmpty());
        // The name lookup still answers from the first section of the name.
        QCOMPARE(p.ReadBlock("ID=F1", "h", "h_begin", "h_end"), (QStringList{"lower", "[id=F1]"}));
    }

    // A carrier of sections it does not understand sees every line a reader counts as the section's.
    void sectionLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("up to the next heading")
            << Crlf("[a]\nk=1;\n\n[b]\nx=2;\n") << "a" << QStringList{"k=1;", ""};
        QTest::newRow("name in another case") << Crlf("[A]\nk=1;\n") << "a" << QStringList{"k=1;"};
        QTest::newRow("heading inside a block")
            << Crlf("[a]\nn=notes_begin;\n[b]\nn=notes_end;\nk=1;\n[c]\n") << "a"
            << QStringList{"n=notes_begin;", "[b]", "n=notes_end;", "k=1;"};
        QTest::newRow("block without its end")
            << Crlf("[a]\nn=notes_begin;\n[b]\nk=1;\n") << "a" << QStringList{"n=notes_begin;"};
        QTest::newRow("first of two sections")
            << Crlf("[a]\nk=1;\n[a]\nk=2;\n") << "a" << QStringList{"k=1;"};
        QTest::newRow("heading with blanks ends it")
            << Crlf("[a]\nk=1;\n  [b]  \nx=2;\n") << "a" << QStringList{"k=1;"};
        QTest::newRow("runs to the end of the file")
            << Crlf("[a]\nk=1;\nfree text") << "a" << QStringList{"k=1;", "free text"};
        QTest::newRow("missing section") << Crlf("[a]\nk=1;\n") << "z" << QStringList{};
    }

    void sectionLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, section);
        QFETCH(QStringList, lines);
        TTxtParser p;
        p.OpenText(text);
        QCOMPARE(p.SectionLines(section), lines);
    }

    void sectionNamesAreTheReadableSections()
    {
        TTxtParser p;
        p.OpenText(
            Crlf("// banner\n[One]\nn=x_begin;\n[inside]\nn=x_end;\n[two]\n[ONE]\n  [blank]\n[x y]\n"));
        QCOMPARE(p.DistinctSectionNames(), (QStringList{"One", "two", "x y"}));
    }

    void windows1252FileReads()
    {
        TTxtParser p;
        QVERIFY(p.OpenFile(kFixtures + "cp1252_names.txt"));
        QCOMPARE(p.ReadId("conditions", "track"), QStringLiteral(u"\u00C5label\u00F6 Ring"));
        QCOMPARE(p.ReadId("conditions", "air_temperature"), QStringLiteral(u"23\u00B0"));
        QCOMPARE(p.ReadBlock("conditions", "notes", "notes_begin", "notes_end"),
                 QStringList{QStringLiteral(u"K\u00F6rde \u00E5 \u20AC 30\u00B0")});
    }

    void writerFormat()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        FakeClock clock;
        TTxtParser w;
        w.CreateFile(path, clock.now);
        w.WriteHeader("  conditions ");
        w.WriteHeader("   ");
        w.WriteId("track", QStringLiteral(u"  \u00C5label\u00F6 Ring "));
        w.WriteId("empty", "   ");
        w.WriteId("event", "Round 3\r\nwet\nday");
        w.WriteText("first\nsecond\r\nthird");
        w.WriteText("  ");
        w.WriteLines({"a", "b"});
        w.CloseFile();
        const QByteArray expected = Crlf("// Generated by PaceWright 2023-03-15 12.00, do not modify\n"
                                         "\n[conditions]\n"
                                         "track=\xC3\x85label\xC3\xB6 Ring;\n"
                                         "event=Round 3 wet day;\n"
                                         "first\nsecond\nthird\n"
                                         "a\nb\n");
        QCOMPARE(ReadBytes(path), expected);
    }

    void writeThenRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("round.txt");
        const QStringList notes{"[Box 4] warmers", "bias 60;40", "notes=notes_end;", "", "last"};
        {
            TTxtParser w;
            w.CreateFile(path, 45'000.0);
            w.WriteHeader("conditions");
            w.WriteId("driver", "Jo [Team] Smith; jr");
            w.WriteBlock("notes", "notes_begin", "notes_end", notes);
            w.WriteId("weather", "Dry");
            w.WriteHeader("other");
            w.WriteId("weather", "Wet");
            w.CloseFile();
        }
        TTxtParser r;
        QVERIFY(r.OpenFile(path));
        QCOMPARE(r.ReadId("conditions", "driver"), QStringLiteral("Jo [Team] Smith; jr"));
        // A line that would read as the end line is shifted by a blank; nothing after it is lost.
        QCOMPARE(r.ReadBlock("conditions", "notes", "notes_begin", "notes_end"),
                 (QStringList{"[Box 4] warmers", "bias 60;40", " notes=notes_end;", "", "last"}));
        QCOMPARE(r.ReadId("conditions", "weather"), QStringLiteral("Dry"));
        QCOMPARE(r.ReadId("other", "weather"), QStringLiteral("Wet"));
    }

    void abandonedWriterKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("store.ini");
        WriteBytes(path, "old content\r\n");
        {
            TTxtParser w;
            w.CreateFile(path, 45'000.0);
            w.WriteHeader("s");
            w.WriteId("k", "new");
        } // destroyed without CloseFile, as when a save is interrupted
        QCOMPARE(ReadBytes(path), QByteArray("old content\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"store.ini"});
    }

    void errorDuringSaveKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("store.ini");
        WriteBytes(path, "old content\r\n");
        try {
            TTxtParser w;
            w.CreateFile(path, 45'000.0);
            w.WriteId("k", "new");
            throw PwError("failure while collecting the values");
        } catch (const PwError&) {
        }
        QCOMPARE(ReadBytes(path), QByteArray("old content\r\n"));
    }

    void readOnlyFolderRaisesAndKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("store.ini");
        WriteBytes(path, "old content\r\n");
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(dir.filePath("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(dir.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("permissions are not enforced for this user");
        }
        TTxtParser w;
        QVERIFY_THROWS_EXCEPTION(PwError, w.CreateFile(path, 45'000.0));
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(ReadBytes(path), QByteArray("old content\r\n"));
    }

    void missingFolderRaises()
    {
        QTemporaryDir dir;
        TTxtParser w;
        QVERIFY_THROWS_EXCEPTION(PwError, w.CreateFile(dir.filePath("no/such/folder/x.ini"), 45'000.0));
        w.WriteId("k", "v"); // no-op after the failure
        w.CloseFile();
    }
};

QTEST_GUILESS_MAIN(TestTagParser)
#include "tst_tagparser.moc"
