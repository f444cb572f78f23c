// The to-do note: free text kept in "todo.txt" in the data folder, with its unsaved state. Whether the
// note opens by itself at start-up is the setting `mOpenTodoAtStartup` ("todo_open_at_startup"), which
// reaches the settings file with their next write.
#pragma once

#include <QString>

namespace pw {

class TodoNote {
public:
    // Notes are typed by hand; anything larger is not a to-do list and is not read whole.
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    explicit TodoNote(QString dataFolder = QString());

    static QString FileName(); // "todo.txt"
    QString FilePath() const;

    // Reads the file in place of the text (a missing file gives an empty note); the note is then
    // unchanged. Raises PwError when the file exists but cannot be read whole: the note is then empty
    // and saving is refused, so the unread file is never replaced.
    void OpenTodo();
    // Writes the text whole and atomically with CR LF line ends, and only then clears the unsaved
    // flag. Raises PwError on failure; the old file and the flag then stay.
    void SaveTodo();

    // The text as the editor holds it (LF line ends).
    const QString& Text() const { return mText; }
    // Marks the note unsaved when the text differs.
    void SetText(const QString& text);

    bool IsDirty() const { return mTodoDirty; }
    void SetDirty(bool dirty) { mTodoDirty = dirty; }
    // The name in the unsaved question: "To-do".
    static QString StoreName();

private:
    QString mDataFolder;
    QString mText;
    bool mTodoDirty = false;
    bool mReadFailed = false;
};

} // namespace pw
