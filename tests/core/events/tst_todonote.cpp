// The to-do note: "todo.txt" read into the editor's line ends and written with CR LF, the unsaved
// state, and saves that fail or would replace a file that was not read.
#include "core/events/TodoNote.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestTodoNote : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void missingFileGivesAnEmptyNote()
    {
        QTemporaryDir dir;
        TodoNote note(dir.path());
        note.OpenTodo();
        QVERIFY(note.Text().isEmpty());
        QVERIFY(!note.IsDirty());
    }

    // Lines come to the editor with LF, whatever the file holds, and go back with CR LF.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("CR LF") << QByteArray("chain\r\nbrake pads\r\n") << u"chain\nbrake pads\n"_s
                               << QByteArray("chain\r\nbrake pads\r\n");
        QTest::newRow("LF") << QByteArray("chain\nbrake pads") << u"chain\nbrake pads"_s
                            << QByteArray("chain\r\nbrake pads");
        QTest::newRow("CR alone") << QByteArray("a\rb") << u"a\nb"_s << QByteArray("a\r\nb");
        QTest::newRow("Windows-1252 letters")
            << QByteArray("Z\xfcndkerze") << u"Zündkerze"_s << QByteArray("Z\xc3\xbcndkerze");
    }
    void lineEnds()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shown);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"todo.txt"_s);
        WriteFile(path, stored);
        TodoNote note(dir.path());
        note.OpenTodo();
        QCOMPARE(note.Text(), shown);
        note.SetText(shown + u"x"_s);
        note.SetText(shown);
        note.SaveTodo();
        QCOMPARE(FileBytes(path), written);
        QVERIFY(!note.IsDirty());
    }

    void editing()
    {
        QTemporaryDir dir;
        TodoNote note(dir.path());
        note.OpenTodo();
        note.SetText(u"a\r\nb"_s);
        QVERIFY(note.IsDirty());
        note.SaveTodo();
        note.SetText(u"a\nb"_s); // the same text in the editor's line ends
        QVERIFY(!note.IsDirty());
        note.SetText(u"a\nb\nc"_s);
        QVERIFY(note.IsDirty());
        note.OpenTodo(); // read again: the unsaved lines are gone
        QCOMPARE(note.Text(), u"a\nb"_s);
        QVERIFY(!note.IsDirty());
    }

    void failedWriteKeepsOldFileAndUnsavedState()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"todo.txt"_s);
        WriteFile(path, "old\r\n");
        TodoNote note(dir.path());
        note.OpenTodo();
        note.SetText(u"new list"_s);
        {
            ScopedWriteFault full(3);
            QVERIFY_THROWS_EXCEPTION(PwError, note.SaveTodo());
        }
        QCOMPARE(FileBytes(path), QByteArray("old\r\n"));
        QVERIFY(note.IsDirty());
    }

    void unwritableDataFolderKeepsUnsavedState()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(u"data"_s);
        WriteFile(notAFolder, "x");
        TodoNote note(notAFolder);
        note.OpenTodo();
        note.SetText(u"list"_s);
        QVERIFY_THROWS_EXCEPTION(PwError, note.SaveTodo());
        QVERIFY(note.IsDirty());
    }

    // A file too large to be a typed note is not read in part, and a save never cuts it.
    void fileThatIsNotReadIsNeverReplaced()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"todo.txt"_s);
        const QByteArray big(TodoNote::kMaxBytes + 1, 'x');
        WriteFile(path, big);
        TodoNote note(dir.path());
        QVERIFY_THROWS_EXCEPTION(PwError, note.OpenTodo());
        QVERIFY(note.Text().isEmpty());
        note.SetText(u"short"_s);
        try {
            note.SaveTodo();
            QFAIL("the unread file must not be replaced");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"The to-do list %1 could not be read and is not replaced."_s.arg(
                                      QDir::toNativeSeparators(path)));
        }
        QCOMPARE(QFileInfo(path).size(), big.size());
        QVERIFY(note.IsDirty());
    }
};

QTEST_GUILESS_MAIN(TestTodoNote)
#include "tst_todonote.moc"
