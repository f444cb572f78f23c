// Multi-line texts of the setup sections: a line that would read as a section heading or as its
// block's end line goes into the file behind a backslash and comes back as typed, so a user's text can
// neither end its block early nor forge a section; lines of older files read as they always did.
#include "core/foundation/TagParser.h"
#include "core/setups/SetupTextBlock.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

const QString kKey = QStringLiteral("notes");
const TextBlockMarkers kNotes{QStringLiteral("notes_begin"), QStringLiteral("notes_end")};

QByteArray WrittenFile(const QString& text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("block.set"));
    TTxtParser w;
    w.CreateFile(path, 45000.0);
    w.WriteHeader(QStringLiteral("general"));
    WriteTextBlock(w, kKey, kNotes, text);
    w.WriteId(QStringLiteral("frame"), QStringLiteral("Steel"));
    w.WriteHeader(QStringLiteral("other"));
    w.WriteId(QStringLiteral("key"), QStringLiteral("1"));
    w.CloseFile();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestSetupTextBlock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escape_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain text") << "30x0.15"
                                    << "30x0.15";
        QTest::newRow("brackets inside the text") << "use [4] shims"
                                                  << "use [4] shims";
        QTest::newRow("a heading") << "[suspension_rear]"
                                   << "\\[suspension_rear]";
        QTest::newRow("a heading between blanks") << "  [x]\t "
                                                  << "\\  [x]\t ";
        QTest::newRow("an empty heading") << "[]"
                                          << "\\[]";
        QTest::newRow("a lone bracket") << "["
                                        << "[";
        QTest::newRow("the end line") << "notes=notes_end;"
                                      << "\\notes=notes_end;";
        QTest::newRow("the end line in other case with blanks") << "NOTES= notes_end ;"
                                                                << "\\NOTES= notes_end ;";
        QTest::newRow("the end marker of another key") << "frame=notes_end;"
                                                       << "frame=notes_end;";
        QTest::newRow("the end marker as text") << "the notes_end marker"
                                                << "the notes_end marker";
        QTest::newRow("a backslash before a heading") << "\\[x]"
                                                      << "\\\\[x]";
        QTest::newRow("two backslashes before the end line") << "\\\\notes=notes_end;"
                                                             << "\\\\\\notes=notes_end;";
        QTest::newRow("a backslash before text") << "\\path"
                                                 << "\\path";
        QTest::newRow("a folder path") << "C:\\Shims\\a.txt"
                                       << "C:\\Shims\\a.txt";
        QTest::newRow("empty") << ""
                               << "";
    }

    void escape()
    {
        QFETCH(QString, line);
        QFETCH(QString, written);
        QCOMPARE(EscapeBlockLine(line, kKey, kNotes.end), written);
        QCOMPARE(UnescapeBlockLine(written, kKey, kNotes.end), line);
    }

    // Whatever the text, the file keeps its structure: the block reads back as typed, the key after it
    // and the next section are still found, and no section appears that was not written.
    void textThroughTheFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("headings") << "[general]\r\n[other]\r\n  [x]  ";
        QTest::newRow("end lines") << "notes=notes_end;\r\nNotes=notes_end ;\r\n\\notes=notes_end;";
        QTest::newRow("keys of the section") << "frame=Forged;\r\nkey=2;";
        QTest::newRow("empty lines inside") << "first\r\n\r\n\r\nlast";
        QTest::newRow("escapes of every depth") << "\\[a]\r\n\\\\[b]\r\n\\\\\\notes=notes_end;";
    }

    void textThroughTheFile()
    {
        QFETCH(QString, text);
        TTxtParser r;
        r.OpenText(WrittenFile(text));
        QCOMPARE(ReadTextBlock(r, QStringLiteral("general"), kKey, kNotes), text);
        QCOMPARE(r.ReadId(QStringLiteral("general"), QStringLiteral("frame")), QStringLiteral("Steel"));
        QCOMPARE(r.ReadId(QStringLiteral("other"), QStringLiteral("key")), QStringLiteral("1"));
        QCOMPARE(r.SectionNames(), (QStringList{u"general"_s, u"other"_s}));
    }

    // A damaged file that lost the block's end line: the block's lines become plain lines, and still
    // none of them is taken for a heading.
    void lostEndLineForgesNoSection()
    {
        QByteArray bytes = WrittenFile(QStringLiteral("[suspension_rear]\r\nshock_id=forged;"));
        bytes.replace("notes=notes_end;\r\n", "");
        TTxtParser r;
        r.OpenText(bytes);
        QCOMPARE(r.SectionNames(), (QStringList{u"general"_s, u"other"_s}));
        QVERIFY(r.ReadId(QStringLiteral("suspension_rear"), QStringLiteral("shock_id")).isEmpty());
    }

    void olderLinesReadAsTheyWere()
    {
        TTxtParser r;
        r.OpenText("[general]\r\nnotes=notes_begin;\r\n[not a heading]\r\nthe notes_end marker\r\n"
                   "C:\\x\r\nnotes=notes_end;\r\n");
        QCOMPARE(ReadTextBlock(r, QStringLiteral("general"), kKey, kNotes),
                 QStringLiteral("[not a heading]\r\nthe notes_end marker\r\nC:\\x"));
    }

    void blankTextWritesNoBlock() { QVERIFY(!WrittenFile(QStringLiteral(" \r\n\t")).contains("notes")); }

    void lineBreaksOfEveryKindEndLines()
    {
        TTxtParser r;
        r.OpenText(WrittenFile(QStringLiteral("a\rb\nc\r\nd")));
        QCOMPARE(ReadTextBlock(r, QStringLiteral("general"), kKey, kNotes),
                 QStringLiteral("a\r\nb\r\nc\r\nd"));
    }
};

QTEST_GUILESS_MAIN(TestSetupTextBlock)
#include "tst_setuptextblock.moc"
