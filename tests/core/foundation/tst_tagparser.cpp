// Tagged text files: lookups by section and key, blocks, user text that must not hide keys, the two
// code pages of stored files, and a writer that replaces the old file only when it completes.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"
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

// Rewrites every LF as CR LF, so fixtures can be typed with plain "\n" and still read like stored
// files, e.g. "[s]\nk=v;\n" becomes "[s]\r\nk=v;\r\n". A literal that already held "\r\n" would
// gain a second CR, so the literals here use "\n" only.
QByteArray Crlf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

// Builds UTF-16 bytes with a leading byte order mark. Each QChar contributes its 16-bit unit split
// into two bytes: high byte first when bigEndian, low byte first otherwise. Characters outside the
// basic plane come out as their two surrogate units, because the loop walks QChar units.
QByteArray Utf16(const QByteArray& utf8, bool bigEndian)
{
    const QString text = QString::fromUtf8(utf8);
    QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        out.append(bigEndian ? high : low);
        out.append(bigEndian ? low : high);
    }
    return out;
}

// Gives an empty array when the file cannot be opened, so a missing file and an empty file compare
// the same in the checks below.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed QVERIFY here records the failure but only returns from this helper, so the calling test
// keeps running after a failed write.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Fixture files are named relative to this folder, built by joining the PW_TEST_DATA_DIR string
// macro with the foundation subfolder.
const QString kFixtures = QStringLiteral(PW_TEST_DATA_DIR "/foundation/");

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data adds rows that QFETCH hands,
// one row per run, to the slot of the same name without the suffix.
class TestTagParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // An endless device named as a data file is refused instead of read until memory runs out.
    void endlessInputIsRefused()
    {
        // The check needs a device that never ends, so systems without /dev/zero skip it rather
        // than fail.
        if (!QFile::exists(QStringLiteral("/dev/zero")))
            QSKIP("no /dev/zero here");
        TTxtParser parser;
        QVERIFY_THROWS_EXCEPTION(PwError, parser.OpenFile(QStringLiteral("/dev/zero")));
        // After the refused open, nothing is loaded, so a lookup answers with an empty string
        // instead of stale data.
        QCOMPARE(parser.ReadId(QStringLiteral("general"), QStringLiteral("x")), QString());
    }

    // Each row gives raw file bytes, the section and key asked, and the value ReadId must return.
    // An empty expected value means "not found", which ReadId reports as an empty QString.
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
        // The value ends at the last semicolon on the line, so "k=a;b;" yields "a;b", not "a".
        QTest::newRow("value containing ; runs to the last") << Crlf("[s]\nk=a;b;\n") << "s"
                                                             << "k"
                                                             << "a;b";
        // Here the last semicolon follows "a", so the comment text after it is dropped and the
        // value is "a".
        QTest::newRow("text after the last ; is dropped") << Crlf("[s]\nk=a; // note\n") << "s"
                                                          << "k"
                                                          << "a";
        QTest::newRow("section name ignores case") << Crlf("[Conditions]\nk=v;\n") << "conditions"
                                                   << "k"
                                                   << "v";
        QTest::newRow("key ignores case") << Crlf("[s]\nTrack_Length=1200;\n") << "s"
                                          << "track_length"
                                          << "1200";
        // A section ends at the next heading, so k in [b] is not seen when [a] is asked.
        QTest::newRow("key of a later section is not in the first") << Crlf("[a]\nx=1;\n[b]\nk=2;\n") << "a"
                                                                    << "k"
                                                                    << "";
        // The key sits only in the second [s], and lookups use the first section of a name, so the
        // answer is empty.
        QTest::newRow("only the first section of a name counts") << Crlf("[s]\nx=1;\n[s]\nk=2;\n") << "s"
                                                                 << "k"
                                                                 << "";
        QTest::newRow("first key line wins") << Crlf("[s]\nk=1;\nk=2;\n") << "s"
                                             << "k"
                                             << "1";
        // "ab" must not match the line "abc=1;": a key line counts only when "=" follows the key
        // directly.
        QTest::newRow("key prefix is another key") << Crlf("[s]\nabc=1;\nab=2;\n") << "s"
                                                   << "ab"
                                                   << "2";
        // Key lines must start at column zero; " k=1;" is free text.
        QTest::newRow("blank before the key hides it") << Crlf("[s]\n k=1;\n") << "s"
                                                       << "k"
                                                       << "";
        QTest::newRow("key before any heading is not found") << Crlf("k=1;\n[s]\n") << "s"
                                                             << "k"
                                                             << "";
        QTest::newRow("heading with blanks cannot be asked for") << Crlf(" [s]\nk=1;\n") << "s"
                                                                 << "k"
                                                                 << "";
        // A heading with a leading blank cannot be asked for, yet it still closes [s], so k after
        // it belongs to no readable section.
        QTest::newRow("heading with blanks still ends the section") << Crlf("[s]\nx=1;\n [t] \nk=1;\n") << "s"
                                                                    << "k"
                                                                    << "";
        // Only a "[" at the start of a line can begin a heading. Brackets inside a value or free
        // text leave the section open.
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
        // A lone CR counts as a line end. In the next row this makes "[t]" its own line, which
        // ends [s] before k.
        QTest::newRow("CR alone ends lines") << QByteArray("[s]\rj=1;\rk=v;\r") << "s"
                                             << "k"
                                             << "v";
        QTest::newRow("CR alone, section ends at the next heading") << QByteArray("[s]\r[t]\rk=v;\r") << "s"
                                                                    << "k"
                                                                    << "";
        // Both byte orders decode through their byte order mark to the same non-ASCII value.
        QTest::newRow("UTF-16 little endian") << Utf16("[s]\r\nk=J\xC3\xB6rg;\r\n", false) << "s"
                                              << "k" << QString::fromUtf8("J\xC3\xB6rg");
        QTest::newRow("UTF-16 big endian") << Utf16("[s]\r\nk=J\xC3\xB6rg;\r\n", true) << "s"
                                           << "k" << QString::fromUtf8("J\xC3\xB6rg");
        // The first "=" ends the key, so "a=b=c" is key "a" with value "b=c", and a key that
        // itself contains "=" can never match.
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

    // The sink must stay empty for every row: well-formed input, found or not, reports nothing.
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

    // Asking backwards and then repeating a key must give the same values as asking in file order.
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
        // c exists only in the second [s], which is never consulted.
        QCOMPARE(p.ReadId(u"s"_s, u"c"_s), QString());
    }

    // A missing file is not an error: OpenFile returns false, FileExists is false, and reads
    // answer with nothing.
    void missingFileReadsEmpty()
    {
        TTxtParser p;
        QVERIFY(!p.OpenFile(QDir::temp().filePath(u"no-such-file-pacewright.txt"_s)));
        QVERIFY(!p.FileExists());
        QCOMPARE(p.ReadId(u"s"_s, u"k"_s), QString());
        QStringList lines;
        // With nothing open, ReadLines adds no lines to the list.
        p.ReadLines(&lines, u"notes_end"_s);
        QVERIFY(lines.isEmpty());
    }

    // A key line without any ";" yields no value and one reported error naming the key with its
    // "=". The following lines are still parsed.
    void missingSemicolonIsReportedAndReadingGoesOn()
    {
        StrictSink sink;
        // The one message this test expects is registered before the parser is built. The test
        // then checks that sink.errors holds exactly that message.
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
        // A null list pointer is rejected with PwError rather than written through.
        QVERIFY_THROWS_EXCEPTION(PwError, p.ReadLines(nullptr, u"x"_s));
    }

    // FindHeader compares a whole line against "[name]". Case is ignored, but a leading blank or a
    // longer name fails.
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
        // Before anything is opened, even an exact heading is not found.
        QVERIFY(!p.FindHeader(u"[general]"_s, u"general"_s)); // nothing open
        // Opening empty text is enough for FindHeader to compare lines.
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
        // Brackets inside a value survive intact.
        QCOMPARE(p.ReadId(u"conditions"_s, u"driver"_s), QStringLiteral("Jo [Team Blue] Smith"));
        // This value contains ";" and runs to the last one on its line.
        QCOMPARE(p.ReadId(u"conditions"_s, u"event"_s), QStringLiteral("Round 3; wet"));
        // The notes block comes back line by line. A line that only mentions the end marker, and a
        // heading with a leading blank, stay in the notes as text.
        const QStringList notes = p.ReadBlock(u"conditions"_s, u"notes"_s, u"notes_begin"_s, u"notes_end"_s);
        QCOMPARE(notes, (QStringList{u"[Box 4] tire warmers on"_s, u"brake bias 60;40"_s,
                                     u"remember: notes=notes_end; is the marker that closes this text"_s,
                                     u" [Pit lane]"_s}));
        // Keys after the notes block, and the same key in another section, still resolve to their
        // own values.
        QCOMPARE(p.ReadId(u"conditions"_s, u"weather"_s), QStringLiteral("Dry"));
        QCOMPARE(p.ReadId(u"conditions"_s, u"track_temperature"_s), QStringLiteral("31"));
        QCOMPARE(p.ReadId(u"setup"_s, u"weather"_s), QStringLiteral("Wet"));
        QVERIFY(sink.Empty());
    }

    void readIdThenReadLines()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nnotes=notes_begin;\none\n\ntwo\nnotes=notes_end;\nk=v;\n"));
        // ReadId returns the begin marker as an ordinary value. ReadLines then continues from the
        // following line up to "notes=notes_end;".
        QCOMPARE(p.ReadId(u"s"_s, u"notes"_s), QStringLiteral("notes_begin"));
        QStringList lines{u"kept"_s};
        p.ReadLines(&lines, u"notes_end"_s);
        // ReadLines appends after what the list already holds and keeps the blank line as an empty
        // string.
        QCOMPARE(lines, (QStringList{u"kept"_s, u"one"_s, u""_s, u"two"_s}));
    }

    void blockWithoutBeginMarkerReadsNothing()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nnotes=plain;\nk=v;\n"));
        // ReadBlock returns nothing when the key's value is not the begin marker, and nothing when
        // the key is missing.
        QVERIFY(p.ReadBlock(u"s"_s, u"notes"_s, u"notes_begin"_s, u"notes_end"_s).isEmpty());
        QVERIFY(p.ReadBlock(u"s"_s, u"missing"_s, u"notes_begin"_s, u"notes_end"_s).isEmpty());
    }

    // A block whose end line is lost (a truncated or hand-edited file) is no block: later keys stay
    // readable, and the block's reader takes the rest of the file as the design's reader did.
    void unterminatedBlockKeepsLaterKeys()
    {
        TTxtParser p;
        p.OpenText(Crlf("[s]\nnotes=notes_begin;\nline\nk=v;\n"));
        // With no end line, "notes=notes_begin;" opens no block, so k is found as a normal key.
        // ReadBlock then returns every line to the end of the file, k=v; included.
        QCOMPARE(p.ReadId(u"s"_s, u"k"_s), QStringLiteral("v"));
        QCOMPARE(p.ReadBlock(u"s"_s, u"notes"_s, u"notes_begin"_s, u"notes_end"_s),
                 (QStringList{u"line"_s, u"k=v;"_s}));
    }

    void keysInsideBlocksAreText()
    {
        TTxtParser p;
        p.OpenText(
            Crlf("[s]\nnotes=notes_begin;\nk=inside;\n[t]\nnotes=notes_end;\nk=outside;\n[t]\nx=1;\n"));
        // Inside the block, "k=inside;" is text and "[t]" neither ends [s] nor starts a section.
        // So s/k is "outside", and t/x comes from the real [t] after it.
        QCOMPARE(p.ReadId(u"s"_s, u"k"_s), QStringLiteral("outside"));
        QCOMPARE(p.ReadId(u"t"_s, u"x"_s), QStringLiteral("1"));
    }

    // Sections whose names differ only in case, or repeat, are each reachable by their place.
    void sectionsOfOneNameAreReadApart()
    {
        // Trace: section 0 "id=f1" holds block h with "lower" and "[id=F1]". Section 1 holds block
        // "other", which contains an h=h_begin line and "[x]", followed by block h with "upper".
        // Section 2 holds h=plain. Headings inside blocks are not sections.
        TTxtParser p;
        p.OpenText(
            Crlf("[id=f1]\nh=h_begin;\nlower\n[id=F1]\nh=h_end;\n"
                 "[id=F1]\nother=o_begin;\nh=h_begin;\n[x]\nother=o_end;\nh=h_begin;\nupper\nh=h_end;\n"
                 "[id=F1]\nh=plain;\n"));
        // SectionNames lists readable headings in file order and keeps each spelling, duplicates
        // included.
        QCOMPARE(p.SectionNames(), (QStringList{u"id=f1"_s, u"id=F1"_s, u"id=F1"_s}));
        // ReadBlockAt picks a section by its place and reads the block of key h there.
        QCOMPARE(p.ReadBlockAt(0, u"h"_s, u"h_begin"_s, u"h_end"_s), (QStringList{u"lower"_s, u"[id=F1]"_s}));
        // A block of another key is text: its lines neither end the section nor count as the key.
        QCOMPARE(p.ReadBlockAt(1, u"H"_s, u"h_begin"_s, u"h_end"_s), (QStringList{u"upper"_s}));
        // Index 2 has h=plain, which is no begin marker. Indexes 3 and -1 are out of range. All
        // three give an empty list.
        QVERIFY(p.ReadBlockAt(2, u"h"_s, u"h_begin"_s, u"h_end"_s).isEmpty());
        QVERIFY(p.ReadBlockAt(3, u"h"_s, u"h_begin"_s, u"h_end"_s).isEmpty());
        QVERIFY(p.ReadBlockAt(-1, u"h"_s, u"h_begin"_s, u"h_end"_s).isEmpty());
        // The name lookup still answers from the first section of the name.
        QCOMPARE(p.ReadBlock(u"ID=F1"_s, u"h"_s, u"h_begin"_s, u"h_end"_s),
                 (QStringList{u"lower"_s, u"[id=F1]"_s}));
    }

    // A carrier of sections it does not understand sees every line a reader counts as the section's.
    void sectionLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("up to the next heading")
            << Crlf("[a]\nk=1;\n\n[b]\nx=2;\n") << "a" << QStringList{u"k=1;"_s, u""_s};
        QTest::newRow("name in another case") << Crlf("[A]\nk=1;\n") << "a" << QStringList{u"k=1;"_s};
        QTest::newRow("heading inside a block")
            << Crlf("[a]\nn=notes_begin;\n[b]\nn=notes_end;\nk=1;\n[c]\n") << "a"
            << QStringList{u"n=notes_begin;"_s, u"[b]"_s, u"n=notes_end;"_s, u"k=1;"_s};
        QTest::newRow("block without its end")
            << Crlf("[a]\nn=notes_begin;\n[b]\nk=1;\n") << "a" << QStringList{u"n=notes_begin;"_s};
        QTest::newRow("first of two sections")
            << Crlf("[a]\nk=1;\n[a]\nk=2;\n") << "a" << QStringList{u"k=1;"_s};
        QTest::newRow("heading with blanks ends it")
            << Crlf("[a]\nk=1;\n  [b]  \nx=2;\n") << "a" << QStringList{u"k=1;"_s};
        QTest::newRow("runs to the end of the file")
            << Crlf("[a]\nk=1;\nfree text") << "a" << QStringList{u"k=1;"_s, u"free text"_s};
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

    // Expected: the banner before any heading, "[inside]" within a block, "[ONE]" repeating "One"
    // in another case, and "  [blank]" with leading blanks are all left out. A blank inside the
    // name, as in "x y", is kept.
    void sectionNamesAreTheReadableSections()
    {
        TTxtParser p;
        p.OpenText(
            Crlf("// banner\n[One]\nn=x_begin;\n[inside]\nn=x_end;\n[two]\n[ONE]\n  [blank]\n[x y]\n"));
        QCOMPARE(p.DistinctSectionNames(), (QStringList{u"One"_s, u"two"_s, u"x y"_s}));
    }

    // The fixture has no byte order mark and is expected to decode as Windows-1252, including the
    // euro sign, both in values and in block lines.
    void windows1252FileReads()
    {
        TTxtParser p;
        QVERIFY(p.OpenFile(kFixtures + u"cp1252_names.txt"_s));
        QCOMPARE(p.ReadId(u"conditions"_s, u"track"_s), QStringLiteral(u"\u00C5label\u00F6 Ring"));
        QCOMPARE(p.ReadId(u"conditions"_s, u"air_temperature"_s), QStringLiteral(u"23\u00B0"));
        QCOMPARE(p.ReadBlock(u"conditions"_s, u"notes"_s, u"notes_begin"_s, u"notes_end"_s),
                 QStringList{QStringLiteral(u"K\u00F6rde \u00E5 \u20AC 30\u00B0")});
    }

    // Sequences of lookups as readers make them: in file order, out of it, and back again. Each value
    // must be the one of the first key line of the first section of that name.
    void lookupSequences_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Each ask is "section/key". The expected list is parallel to it, one answer per ask.
        QTest::addColumn<QStringList>("asks"); // "section/key"
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("key after a block read by its begin key")
            << Crlf("[s]\nnotes=notes_begin;\nk=inside;\nnotes=notes_end;\nk=outside;\n")
            << QStringList{u"s/notes"_s, u"s/k"_s} << QStringList{u"notes_begin"_s, u"outside"_s};
        QTest::newRow("key asked again after a later duplicate line")
            << Crlf("[s]\na=1;\nb=2;\na=3;\n") << QStringList{u"s/a"_s, u"s/b"_s, u"s/a"_s}
            << QStringList{u"1"_s, u"2"_s, u"1"_s};
        QTest::newRow("key asked again in other letter case")
            << Crlf("[s]\nKey=1;\nx=2;\nkey=3;\n") << QStringList{u"s/key"_s, u"s/x"_s, u"s/KEY"_s}
            << QStringList{u"1"_s, u"2"_s, u"1"_s};
        QTest::newRow("section left and asked again")
            << Crlf("[s]\na=1;\nb=2;\n[t]\nc=3;\n")
            << QStringList{u"s/a"_s, u"t/c"_s, u"s/b"_s, u"s/a"_s, u"t/c"_s}
            << QStringList{u"1"_s, u"3"_s, u"2"_s, u"1"_s, u"3"_s};
        QTest::newRow("keys skipped, then asked")
            << Crlf("[s]\na=1;\nb=2;\nc=3;\n") << QStringList{u"s/c"_s, u"s/a"_s, u"s/b"_s, u"s/c"_s}
            << QStringList{u"3"_s, u"1"_s, u"2"_s, u"3"_s};
        QTest::newRow("blank and free lines between keys")
            << Crlf("[s]\na=1;\n\nfree text\nb=2;\n") << QStringList{u"s/a"_s, u"s/b"_s}
            << QStringList{u"1"_s, u"2"_s};
        // Asking "a=b" first must find nothing and must not disturb the next plain lookup of "a".
        QTest::newRow("key with = is not the start of a longer key")
            << Crlf("[s]\na=b=c;\n") << QStringList{u"s/a=b"_s, u"s/a"_s} << QStringList{u""_s, u"b=c"_s};
        QTest::newRow("missing key, then the next one")
            << Crlf("[s]\na=1;\nb=2;\n") << QStringList{u"s/a"_s, u"s/zz"_s, u"s/b"_s}
            << QStringList{u"1"_s, u""_s, u"2"_s};
        // "[S]" is a second section named s in another case, so s/b stays empty even though b=3
        // sits there.
        QTest::newRow("second section of a name never answers")
            << Crlf("[s]\na=1;\n[t]\nb=2;\n[S]\nb=3;\n") << QStringList{u"s/a"_s, u"s/b"_s, u"t/b"_s}
            << QStringList{u"1"_s, u""_s, u"2"_s};
    }
    void lookupSequences()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, asks);
        QFETCH(QStringList, expected);
        // Two parsers open the same text. One is asked through ReadId with QString, the other
        // through ReadIdView with UTF-8 bytes. Each receives the same sequence, so each entry
        // point is checked against the same expected answer at every step.
        TTxtParser strings;
        strings.OpenText(text);
        TTxtParser views;
        views.OpenText(text);
        for (qsizetype i = 0; i < asks.size(); ++i) {
            // The part before the first "/" is the section; everything after it is the key.
            const QString section = asks[i].section(QLatin1Char('/'), 0, 0);
            const QString key = asks[i].section(QLatin1Char('/'), 1);
            QCOMPARE(strings.ReadId(section, key), expected[i]);
            const QByteArray s8 = section.toUtf8();
            const QByteArray k8 = key.toUtf8();
            QCOMPARE(views.ReadIdView(s8, k8).toString(), expected[i]);
        }
    }

    // Many blocks without their end line make the reader look the ends up in a table; the blocks that
    // have one still end there.
    void manyUnterminatedBlocks()
    {
        // 3000 key lines in [s] open an x_begin block that is never closed, each followed by a
        // free line. A real notes block comes after them.
        QByteArray text = "[s]\r\n";
        for (int i = 0; i < 3000; ++i)
            text += "open" + QByteArray::number(i) + "=x_begin;\r\nsome text\r\n";
        text += "notes=notes_begin;\r\nk=inside;\r\n[t]\r\nnotes=notes_end;\r\nk=outside;\r\n[t]\r\nx=1;\r\n";
        TTxtParser p;
        p.OpenText(text);
        // The last unclosed opener is still an ordinary key with value "x_begin".
        QCOMPARE(p.ReadId(u"s"_s, u"open2999"_s), QStringLiteral("x_begin"));
        // k=inside lies in the closed notes block and is skipped, so the lookup lands on
        // k=outside.
        QCOMPARE(p.ReadId(u"s"_s, u"k"_s), QStringLiteral("outside"));
        QCOMPARE(p.ReadBlock(u"s"_s, u"notes"_s, u"notes_begin"_s, u"notes_end"_s),
                 (QStringList{u"k=inside;"_s, u"[t]"_s}));
        QCOMPARE(p.ReadId(u"t"_s, u"x"_s), QStringLiteral("1"));
    }

    // A block asked with another end marker than its own is read up to that marker's line.
    void readLinesStopsAtTheMarkerAsked()
    {
        TTxtParser p;
        // The list block holds "a", a line with a different end marker, "b", and then its own end
        // line.
        p.OpenText(Crlf("[s]\nlist=list_begin;\na\nlist=other_end;\nb\nlist=list_end;\nk=v;\n"));
        // Asked with "other_end", the block stops at the first line carrying that marker, giving
        // just "a".
        QCOMPARE(p.ReadBlock(u"s"_s, u"list"_s, u"list_begin"_s, u"other_end"_s), QStringList{u"a"_s});
        // Asked with its own marker, the other_end line is plain text inside the block.
        QCOMPARE(p.ReadBlock(u"s"_s, u"list"_s, u"list_begin"_s, u"list_end"_s),
                 (QStringList{u"a"_s, u"list=other_end;"_s, u"b"_s}));
        QCOMPARE(p.ReadId(u"s"_s, u"k"_s), QStringLiteral("v"));
    }

    // The fixture is expected to fail the text check. OpenFile raises FileReadError whose message
    // names the path in native separators. Nothing stays open afterwards.
    void fileThatIsNotTextIsRefused()
    {
        TTxtParser p;
        const QString path = kFixtures + u"settings_not_text.ini"_s;
        try {
            p.OpenFile(path);
            // Reached only if OpenFile returned without throwing.
            QFAIL("binary data must not open as an empty file");
        } catch (const FileReadError& e) {
            QCOMPARE(e.Message(), u"File "_s + QDir::toNativeSeparators(path) + u" is not a text file."_s);
        }
        QVERIFY(!p.FileExists());
        QCOMPARE(p.ReadId(u"general"_s, u"vehicle"_s), QString());
    }

    // Tab, form feed, a final 0x1A and a single escape sequence still count as text. A NUL byte,
    // UTF-16 without a byte order mark (which is full of NULs), and a run of low control bytes do
    // not.
    void textTestOfFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("text");
        QTest::newRow("plain text") << Crlf("[s]\nk=v;\n") << true;
        QTest::newRow("tab and form feed") << QByteArray("[s]\r\nk=a\tb;\r\n\f\r\n") << true;
        QTest::newRow("old end-of-file mark") << QByteArray("[s]\r\nk=v;\r\n\x1A") << true;
        QTest::newRow("a stray control character") << QByteArray("[s]\r\nk=v\x1B[0m;\r\nnotes\r\n") << true;
        // The explicit length 12 keeps the trailing NUL: the visible text is 11 bytes, and the NUL
        // is the twelfth.
        QTest::newRow("one NUL") << QByteArray("[s]\r\nk=v;\r\n\0", 12) << false;
        // The length is given explicitly so the embedded NULs are not cut off at the first one.
        QTest::newRow("UTF-16 without byte order mark") << QByteArray("[\0s\0]\0", 6) << false;
        QTest::newRow("control characters") << QByteArray("\x01\x02\x03\x04k=v;") << false;
    }
    void textTestOfFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, text);
        // The temporary folder and its file are removed when dir leaves scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        WriteBytes(path, bytes);
        TTxtParser p;
        if (text)
            QVERIFY(p.OpenFile(path));
        else
            QVERIFY_THROWS_EXCEPTION(FileReadError, p.OpenFile(path));
    }

    void fileOverTheBoundIsRefused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // resize fills with zero bytes, which gives a file one byte past kMaxStoreFileBytes
        // without building a large buffer.
        QVERIFY(f.resize(kMaxStoreFileBytes + 1));
        f.close();
        TTxtParser p;
        QVERIFY_THROWS_EXCEPTION(FileReadError, p.OpenFile(path));
    }

    // Expected writer behaviour: headings and values are trimmed, and a blank heading or blank
    // value writes nothing. Line breaks inside a value become single blanks, with CR LF counting
    // as one, so "Round 3\r\nwet\nday" becomes "Round 3 wet day". WriteText and WriteLines emit
    // one line per piece. Output is UTF-8 with CR LF ends and no byte order mark, and a banner
    // line plus a blank line precede the first heading.
    void writerFormat()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"out.txt"_s);
        FakeClock clock;
        TTxtParser w;
        // The second argument sets the time shown in the banner line that CreateFile writes.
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
        // The notes include a line identical to the block's end line and an empty line, to show
        // how WriteBlock keeps them apart.
        const QStringList notes{u"[Box 4] warmers"_s, u"bias 60;40"_s, u"notes=notes_end;"_s, u""_s,
                                u"last"_s};
        {
            // The writer lives in its own scope, so it has been closed and destroyed before the
            // reader opens the file.
            TTxtParser w;
            w.CreateFile(path, 45'000.0);
            w.WriteHeader(u"conditions"_s);
            w.WriteId(u"driver"_s, u"Jo [Team] Smith; jr"_s);
            // WriteBlock writes "notes=notes_begin;", the lines, then "notes=notes_end;".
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
        // The value written after the block is still found, and "other" keeps its own weather.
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
        // The old bytes are unchanged, and no extra file is left in the folder: the writer's
        // output never reached store.ini.
        QCOMPARE(ReadBytes(path), QByteArray("old content\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{u"store.ini"_s});
    }

    // An exception thrown between CreateFile and CloseFile unwinds and destroys the writer, just
    // like an abandoned save.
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

    // Settings are written at every start and exit: the same lines under a new banner leave the file
    // (and its date) alone, anything else replaces it.
    void closeUnlessSameWritesOnlyChanges_data()
    {
        QTest::addColumn<QByteArray>("old");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("written");
        const QByteArray same = "// Generated by PaceWright 2020-01-01 08.00, do not modify\r\n\r\n[s]\r\nk=v;\r\n";
        QTest::newRow("same lines, older banner") << same << u"v"_s << false;
        QTest::newRow("another value") << same << u"w"_s << true;
        QTest::newRow("same size, other value") << same << u"x"_s << true;
        QTest::newRow("no file yet") << QByteArray() << u"v"_s << true;
        // The old file is just a fragment of a banner with no line break, so there is nothing to
        // compare and the file is written.
        QTest::newRow("one line only") << QByteArray("// Generated") << u"v"_s << true;
        QByteArray longer = same;
        // append changes longer in place and returns it, so the row gets the old text plus an
        // extra key line.
        QTest::newRow("old file longer") << longer.append("k2=v;\r\n") << u"v"_s << true;
    }
    void closeUnlessSameWritesOnlyChanges()
    {
        QFETCH(QByteArray, old);
        QFETCH(QString, value);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        // For "no file yet", nothing is written beforehand, so the writer starts with no file at
        // all.
        if (!old.isEmpty())
            WriteBytes(path, old);
        TTxtParser w;
        w.CreateFile(path, 45'000.0);
        w.WriteHeader(u"s"_s);
        w.WriteId(u"k"_s, value);
        QCOMPARE(w.CloseFileUnlessSame(), written);
        const QByteArray now = ReadBytes(path);
        if (written) {
            QVERIFY(now.startsWith("// Generated by PaceWright 2023-03-15"));
            // A replaced file carries the new banner at the start and ends with the new key line.
            QVERIFY(now.endsWith("k=" + value.toUtf8() + ";\r\n"));
        } else {
            QCOMPARE(now, old);
        }
        // Hidden is included so that a leftover dot-named temporary file would also fail the
        // check.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"store.ini"_s});
    }

    void fullDiskWhileClosingKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        WriteBytes(path, "old content\r\n");
        TTxtParser w;
        w.CreateFile(path, 45'000.0);
        w.WriteHeader(u"s"_s);
        w.WriteId(u"k"_s, u"new"_s);
        // ScopedWriteFault makes writes fail while fault is in scope. The test expects CloseFile
        // to raise PwError with a disk-full message and to keep the old file untouched.
        ScopedWriteFault fault(10);
        try {
            w.CloseFile();
            // Reached only if CloseFile returned without throwing.
            QFAIL("the failed write must be reported");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"Failed writing to file "_s + QDir::toNativeSeparators(path) +
                                      u". No space left on device"_s);
        }
        QCOMPARE(ReadBytes(path), QByteArray("old content\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"store.ini"_s});
    }

    void readOnlyFolderRaisesAndKeepsOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"store.ini"_s);
        WriteBytes(path, "old content\r\n");
        // Write permission is removed from the folder. The probe file then tells whether this user
        // is held to that, since some accounts can write anyway.
        QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(dir.filePath(u"probe"_s));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            // Permissions are restored before skipping so that QTemporaryDir can still delete the
            // folder.
            QFile::setPermissions(dir.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("permissions are not enforced for this user");
        }
        TTxtParser w;
        // The failure must surface at CreateFile already, before anything is written.
        QVERIFY_THROWS_EXCEPTION(PwError, w.CreateFile(path, 45'000.0));
        // Write permission comes back before the read check and before dir is cleaned up at scope
        // end.
        QFile::setPermissions(dir.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(ReadBytes(path), QByteArray("old content\r\n"));
    }

    void missingFolderRaises()
    {
        QTemporaryDir dir;
        TTxtParser w;
        // The folder path does not exist, so CreateFile throws.
        QVERIFY_THROWS_EXCEPTION(PwError, w.CreateFile(dir.filePath(u"no/such/folder/x.ini"_s), 45'000.0));
        // After the failed create, WriteId and CloseFile must not throw; an escaping exception
        // would fail the test.
        w.WriteId(u"k"_s, u"v"_s); // no-op after the failure
        w.CloseFile();
    }
};

// QTEST_GUILESS_MAIN builds main on QCoreApplication. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTagParser)
#include "tst_tagparser.moc"
