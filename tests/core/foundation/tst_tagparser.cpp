// Tagged text files: lookups by section and key, blocks, user text that must not hide keys, the two
// code pages of stored files, and a writer that replaces the old file only when it completes.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/TagParser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using pw::test::FakeClock;
using pw::test::StrictSink;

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
        StrictSink sink;
        TTxtParser p(&sink);
        p.OpenText(text);
        QCOMPARE(p.ReadId(section, key), expected);
        QVERIFY(sink.Empty());
    }

    void lookupsDoNotDependOnOrder()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\na=1;\nb=2;\n[t]\nc=3;\n"));
        QCOMPARE(p.ReadId(u"t"_s, u"c"_s), QStringLiteral("3"));
        QCOMPARE(p.ReadId(u"s"_s, u"b"_s), QStringLiteral("2"));
        QCOMPARE(p.ReadId(u"s"_s, u"a"_s), QStringLiteral("1"));
        QCOMPARE(p.ReadId(u"s"_s, u"b"_s), QStringLiteral("2"));
    }

    // Keys asked in file order take a shortcut; repeated keys and repeated sections still give the
    // first occurrence.
    void lookupsInFileOrderKeepFirstOccurrence()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\na=1;\nb=2;\nb=3;\n[t]\na=4;\n[s]\nc=5;\n"));
        QCOMPARE(p.ReadId(u"s"_s, u"a"_s), QStringLiteral("1"));
        QCOMPARE(p.ReadId(u"s"_s, u"b"_s), QStringLiteral("2"));
        QCOMPARE(p.ReadId(u"s"_s, u"b"_s), QStringLiteral("2"));
        QCOMPARE(p.ReadId(u"t"_s, u"a"_s), QStringLiteral("4"));
        QCOMPARE(p.ReadId(u"s"_s, u"c"_s), QString());
    }

    void missingFileReadsEmpty()
    {
        TTxtParser p;
        QVERIFY(!p.OpenFile(QDir::temp().filePath(u"no-such-file-pacewright.txt"_s)));
        QVERIFY(!p.FileExists());
        QCOMPARE(p.ReadId(u"s"_s, u"k"_s), QString());
        QStringList lines;
        p.ReadLines(&lines, u"notes_end"_s);
        QVERIFY(lines.isEmpty());
    }

    void missingSemicolonIsReportedAndReadingGoesOn()
    {
        StrictSink sink;
        sink.ExpectError(QStringLiteral("Missing terminating ; for identifier broken="));
        TTxtParser p(&sink);
        p.OpenText(Crlf("[s]\nbroken=value without end\nk=v;\n"));
        QCOMPARE(p.ReadId(u"s"_s, u"broken"_s), QString());
        QCOMPARE(sink.errors, QStringList{u"Missing terminating ; for identifier broken="_s});
        QCOMPARE(p.ReadId(u"s"_s, u"k"_s), QStringLiteral("v"));
    }

    void readLinesWithoutListRaises()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nk=v;\n"));
        QVERIFY_THROWS_EXCEPTION(PwError, p.ReadLines(nullptr, u"x"_s));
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
        QVERIFY(!p.FindHeader(u"[general]"_s, u"general"_s)); // nothing open
        p.OpenText(QByteArray());
        QCOMPARE(p.FindHeader(line, u"general"_s), found);
    }

    // Names, addresses and notes with brackets and semicolons lose nothing, and a notes line that
    // mentions the end marker does not end the notes.
    void userTextLosesNothing()
    {
        StrictSink sink;
        TTxtParser p(&sink);
        QVERIFY(p.OpenFile(kFixtures + u"user_text_section.txt"_s));
        QCOMPARE(p.ReadId(u"conditions"_s, u"driver"_s), QStringLiteral("Jo [Team Blue] Smith"));
        QCOMPARE(p.ReadId(u"conditions"_s, u"event"_s), QStringLiteral("Round 3; wet"));
        const QStringList notes = p.ReadBlock(u"conditions"_s, u"notes"_s, u"notes_begin"_s, u"notes_end"_s);
        QCOMPARE(notes, (QStringList{u"[Box 4] tire warmers on"_s, u"brake bias 60;40"_s,
                                     u"remember: notes=notes_end; is the marker that closes this text"_s,
                                     u" [Pit lane]"_s}));
        QCOMPARE(p.ReadId(u"conditions"_s, u"weather"_s), QStringLiteral("Dry"));
        QCOMPARE(p.ReadId(u"conditions"_s, u"track_temperature"_s), QStringLiteral("31"));
        QCOMPARE(p.ReadId(u"setup"_s, u"weather"_s), QStringLiteral("Wet"));
        QVERIFY(sink.Empty());
    }

    void readIdThenReadLines()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nnotes=notes_begin;\none\n\ntwo\nnotes=notes_end;\nk=v;\n"));
        QCOMPARE(p.ReadId(u"s"_s, u"notes"_s), QStringLiteral("notes_begin"));
        QStringList lines{u"kept"_s};
        p.ReadLines(&lines, u"notes_end"_s);
        QCOMPARE(lines, (QStringList{u"kept"_s, u"one"_s, u""_s, u"two"_s}));
    }

    void blockWithoutBeginMarkerReadsNothing()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nnotes=plain;\nk=v;\n"));
        QVERIFY(p.ReadBlock(u"s"_s, u"notes"_s, u"notes_begin"_s, u"notes_end"_s).isEmpty());
        QVERIFY(p.ReadBlock(u"s"_s, u"missing"_s, u"notes_begin"_s, u"notes_end"_s).isEmpty());
    }

    // A block whose end line is lost (a truncated or hand-edited file) is no block: later keys stay
    // readable, and the block's reader takes the rest of the file as the design's reader did.
    void unterminatedBlockKeepsLaterKeys()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nnotes=notes_begin;\nline\nk=v;\n"));
        QCOMPARE(p.ReadId(u"s"_s, u"k"_s), QStringLiteral("v"));
        QCOMPARE(p.ReadBlock(u"s"_s, u"notes"_s, u"notes_begin"_s, u"notes_end"_s),
                 (QStringList{u"line"_s, u"k=v;"_s}));
    }

    void keysInsideBlocksAreText()
    {
        TTxtParser p;
        p.OpenText(
            Crlf("[s]\nnotes=notes_begin;\nk=inside;\n[t]\nnotes=notes_end;\nk=outside;\n[t]\nx=1;\n"));
        QCOMPARE(p.ReadId(u"s"_s, u"k"_s), QStringLiteral("outside"));
        QCOMPARE(p.ReadId(u"t"_s, u"x"_s), QStringLiteral("1"));
    }

    void windows1252FileReads()
    {
        TTxtParser p;
        QVERIFY(p.OpenFile(kFixtures + u"cp1252_names.txt"_s));
        QCOMPARE(p.ReadId(u"conditions"_s, u"track"_s), QStringLiteral(u"\u00C5label\u00F6 Ring"));
        QCOMPARE(p.ReadId(u"conditions"_s, u"air_temperature"_s), QStringLiteral(u"23\u00B0"));
        QCOMPARE(p.ReadBlock(u"conditions"_s, u"notes"_s, u"notes_begin"_s, u"notes_end"_s),
                 QStringList{QStringLiteral(u"K\u00F6rde \u00E5 \u20AC 30\u00B0")});
    }

    void writerFormat()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"out.txt"_s);
        FakeClock clock;
        TTxtParser w;
        w.CreateFile(path, clock.now);
        w.WriteHeader(u"  conditions "_s);
        w.WriteHeader(u"   "_s);
        w.WriteId(u"track"_s, QStringLiteral(u"  \u00C5label\u00F6 Ring "));
        w.WriteId(u"empty"_s, u"   "_s);
        w.WriteId(u"event"_s, u"Round 3\r\nwet\nday"_s);
        w.WriteText(u"first\nsecond\r\nthird"_s);
        w.WriteText(u"  "_s);
        w.WriteLines({u"a"_s, u"b"_s});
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
        const QString path = dir.filePath(u"round.txt"_s);
        const QStringList notes{u"[Box 4] warmers"_s, u"bias 60;40"_s, u"notes=notes_end;"_s, u""_s,
                                u"last"_s};
        {
            TTxtParser w;
            w.CreateFile(path, 45'000.0);
            w.WriteHeader(u"conditions"_s);
            w.WriteId(u"driver"_s, u"Jo [Team] Smith; jr"_s);
            w.WriteBlock(u"notes"_s, u"notes_begin"_s, u"notes_end"_s, notes);
            w.WriteId(u"weather"_s, u"Dry"_s);
            w.WriteHeader(u"other"_s);
            w.WriteId(u"weather"_s, u"Wet"_s);
            w.CloseFile();
        }
        TTxtParser r;
        QVERIFY(r.OpenFile(path));
        QCOMPARE(r.ReadId(u"conditions"_s, u"driver"_s), QStringLiteral("Jo [Team] Smith; jr"));
        // A line that would read as the end line is shifted by a blank; nothing after it is lost.
        QCOMPARE(
            r.ReadBlock(u"conditions"_s, u"notes"_s, u"notes_begin"_s, u"notes_end"_s),
            (QStringList{u"[Box 4] warmers"_s, u"bias 60;40"_s, u" notes=notes_end;"_s, u""_s, u"last"_s}));
        QCOMPARE(r.ReadId(u"conditions"_s, u"weather"_s), QStringLiteral("Dry"));
        QCOMPARE(r.ReadId(u"other"_s, u"weather"_s), QStringLiteral("Wet"));
    }

    void abandonedWriterKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        WriteBytes(path, "old content\r\n");
        {
            TTxtParser w;
            w.CreateFile(path, 45'000.0);
            w.WriteHeader(u"s"_s);
            w.WriteId(u"k"_s, u"new"_s);
        } // destroyed without CloseFile, as when a save is interrupted
        QCOMPARE(ReadBytes(path), QByteArray("old content\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"store.ini"_s});
    }

    void errorDuringSaveKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        WriteBytes(path, "old content\r\n");
        try {
            TTxtParser w;
            w.CreateFile(path, 45'000.0);
            w.WriteId(u"k"_s, u"new"_s);
            throw PwError(u"failure while collecting the values"_s);
        } catch (const PwError&) {
        }
        QCOMPARE(ReadBytes(path), QByteArray("old content\r\n"));
    }

    void readOnlyFolderRaisesAndKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        WriteBytes(path, "old content\r\n");
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(dir.filePath(u"probe"_s));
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
        QVERIFY_THROWS_EXCEPTION(PwError, w.CreateFile(dir.filePath(u"no/such/folder/x.ini"_s), 45'000.0));
        w.WriteId(u"k"_s, u"v"_s); // no-op after the failure
        w.CloseFile();
    }
};

QTEST_GUILESS_MAIN(TestTagParser)
#include "tst_tagparser.moc"
