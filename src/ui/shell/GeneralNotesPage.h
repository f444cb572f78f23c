// The "General notes" page: two free-text notes side by side, each with its own Save button, kept in
// "pwnotes1.txt" and "pwnotes2.txt" in the data folder.
#pragma once

#include <QWidget>
#include <array>

class QPlainTextEdit;
class QPushButton;

namespace pw {

class CommandRunner;

class GeneralNotesPage : public QWidget {
    Q_OBJECT
public:
    GeneralNotesPage(const QString& dataFolder, CommandRunner& commands, QWidget* parent = nullptr);

    void LoadNotes();
    // Saves one editor (0 left, 1 right); false, with the error shown, when the write failed.
    bool SaveNotes(int index);
    bool IsDirty() const;
    // Saves every changed editor; false when one failed.
    bool SaveAll();
    QPlainTextEdit* Editor(int index) const { return mEditors[static_cast<size_t>(index)]; }
    QPushButton* SaveButton(int index) const { return mSaveButtons[static_cast<size_t>(index)]; }

Q_SIGNALS:
    void DirtyChanged(bool dirty);

private:
    QString NotesPath(int index) const;

    QString mDataFolder;
    CommandRunner& mCommands;
    std::array<QPlainTextEdit*, 2> mEditors{};
    std::array<QPushButton*, 2> mSaveButtons{};
};

} // namespace pw
