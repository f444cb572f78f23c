#include "core/events/TodoNote.h"

#include "core/foundation/PlainText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TextEncoding.h"
#include "core/foundation/Translate.h"

#include <QDir>

namespace pw {

TodoNote::TodoNote(QString dataFolder) : mDataFolder(std::move(dataFolder)) {}

QString TodoNote::FileName()
{
    return QStringLiteral("todo.txt");
}

QString TodoNote::FilePath() const
{
    return QDir(mDataFolder).filePath(FileName());
}

void TodoNote::OpenTodo()
{
    mText.clear();
    mTodoDirty = false;
    mReadFailed = false;
    try {
        // When ReadWholeFile gives no bytes the note stays empty; kMaxBytes limits how much it
        // reads.
        if (const std::optional<QByteArray> bytes = ReadWholeFile(FilePath(), kMaxBytes))
            mText = NotesForEditor(DecodeFileText(*bytes));
    } catch (const PwError&) {
        // The text was cleared before reading, so the editor shows nothing after a failed read.
        mReadFailed = true;
        throw;
    }
}

void TodoNote::SaveTodo()
{
    // The editor does not show what the file holds: writing would throw the stored note away.
    if (mReadFailed)
        throw PwError(Fmt(Tr("The to-do list %s could not be read and is not replaced."),
                          {QDir::toNativeSeparators(FilePath())}));
    WritePlainTextFile(FilePath(), mText);
    mTodoDirty = false;
}

void TodoNote::SetText(const QString& text)
{
    // The text is normalized before the comparison, so an edit that normalizes to the stored text
    // does not mark the note unsaved.
    const QString edited = NotesForEditor(text);
    if (edited == mText)
        return;
    mText = edited;
    mTodoDirty = true;
}

QString TodoNote::StoreName()
{
    return Tr("To-do");
}

} // namespace pw
