/*
 * Two editor and Save-button pairs, where each Save button's enabled state is the only record that
 * its editor holds unsaved text. Typing enables the button and signals dirty once; a successful
 * save or LoadNotes disables it again, and IsDirty and SaveAll read the buttons, not the texts.
 * File writes run through the CommandRunner, and a false result from it leaves the button enabled.
 */
#include "ui/shell/GeneralNotesPage.h"

#include "core/foundation/CommandRunner.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

namespace {
// Far beyond any notes a person types; a stray huge file must not fill memory.
constexpr qint64 kMaxNotesBytes = 16 * 1024 * 1024;
} // namespace

GeneralNotesPage::GeneralNotesPage(const QString& dataFolder, CommandRunner& commands, QWidget* parent)
    : QWidget(parent), mDataFolder(dataFolder), mCommands(commands)
{
    setObjectName(QStringLiteral("GeneralNotesPage"));
    auto* row = new QHBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto* column = new QVBoxLayout;
        auto* editor = new QPlainTextEdit(this);
        editor->setObjectName(QStringLiteral("GeneralNotes%1").arg(i + 1));
        auto* save = new QPushButton(Tr("Save"), this);
        save->setEnabled(false);
        column->addWidget(editor, 1);
        column->addWidget(save, 0, Qt::AlignLeft);
        row->addLayout(column, 1);
        mEditors[static_cast<size_t>(i)] = editor;
        mSaveButtons[static_cast<size_t>(i)] = save;
        // DirtyChanged(true) is sent only on the first change after a clean state, not on every
        // keystroke.
        connect(editor, &QPlainTextEdit::textChanged, this, [this, save] {
            if (!save->isEnabled()) {
                save->setEnabled(true);
                Q_EMIT DirtyChanged(true);
            }
        });
        connect(save, &QPushButton::clicked, this, [this, i] { SaveNotes(i); });
    }
}

QString GeneralNotesPage::NotesPath(int index) const
{
    return QDir(mDataFolder)
        .filePath(index == 0 ? QStringLiteral("pwnotes1.txt") : QStringLiteral("pwnotes2.txt"));
}

void GeneralNotesPage::LoadNotes()
{
    for (int i = 0; i < 2; ++i) {
        mEditors[static_cast<size_t>(i)]->setPlainText(
            ReadPlainTextFile(NotesPath(i), kMaxNotesBytes).value_or(QString()));
        // setPlainText fires textChanged, which enables the button; disabling it afterwards leaves
        // a freshly loaded editor clean.
        mSaveButtons[static_cast<size_t>(i)]->setEnabled(false);
    }
    Q_EMIT DirtyChanged(false);
}

bool GeneralNotesPage::SaveNotes(int index)
{
    if (!mCommands.Run([&] {
            WritePlainTextFile(NotesPath(index), mEditors[static_cast<size_t>(index)]->toPlainText());
        }))
        return false;
    mSaveButtons[static_cast<size_t>(index)]->setEnabled(false);
    // Sends the combined state, so saving one editor while the other still has changes keeps
    // reporting dirty.
    Q_EMIT DirtyChanged(IsDirty());
    return true;
}

bool GeneralNotesPage::IsDirty() const
{
    return mSaveButtons[0]->isEnabled() || mSaveButtons[1]->isEnabled();
}

bool GeneralNotesPage::SaveAll()
{
    bool ok = true;
    for (int i = 0; i < 2; ++i) {
        if (mSaveButtons[static_cast<size_t>(i)]->isEnabled())
            ok = SaveNotes(i) && ok;
    }
    return ok;
}

} // namespace pw
