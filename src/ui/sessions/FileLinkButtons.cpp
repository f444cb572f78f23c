/*
 * Manages one linked file of a session with two buttons: one chooses the file, the other opens it.
 * Choosing goes through a replaceable asker, which by default runs the modal link dialog. The
 * chosen name is trimmed, and a relative name is resolved against the data folder. The open button
 * and its tool tip are refreshed after each change of name.
 */
#include "ui/sessions/FileLinkButtons.h"

#include "core/foundation/DataFolder.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "ui/foundation/FieldBindings.h"
#include "ui/foundation/SafeOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>

namespace pw {

FileLinkButtons::FileLinkButtons(const QString& caption, FileLinkSpec link, IPrompter& prompter,
                                 const QString& dataFolder, QWidget* parent)
    : QWidget(parent), mSpec(std::move(link)), mPrompter(prompter), mDataFolder(dataFolder),
      mLinkButton(new QPushButton(caption, this)), mOpenButton(new QPushButton(Tr("Open"), this))
{
    // Default asker: a modal link dialog; Cancel gives nothing, and SetAsker can replace the
    // dialog.
    mAsker = [this](const FileLinkSpec& s, const QString& name,
                    const QString& folder) -> std::optional<QString> {
        FileLinkDialog dialog(s, name, folder, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.FileName();
    };
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(mLinkButton, 1);
    row->addWidget(mOpenButton);
    connect(mLinkButton, &QPushButton::clicked, this, &FileLinkButtons::ChooseFile);
    connect(mOpenButton, &QPushButton::clicked, this, &FileLinkButtons::OpenFile);
    UpdateOpenButton();
}

void FileLinkButtons::SetFileName(const QString& fileName)
{
    mFileName = fileName;
    UpdateOpenButton();
}

QString FileLinkButtons::FullPath() const
{
    return ResolveDataPath(mDataFolder, mFileName);
}

void FileLinkButtons::ChooseFile()
{
    const std::optional<QString> chosen = mAsker(mSpec, mFileName, mStartFolder);
    if (!chosen)
        return;
    // An empty name clears the link without changing the start folder.
    const QString name = chosen->trimmed();
    if (!name.isEmpty()) {
        // The folder of the resolved file becomes the next start folder; the signal fires only
        // when it differs.
        const QString folder = QFileInfo(ResolveDataPath(mDataFolder, name)).path();
        if (folder != mStartFolder) {
            mStartFolder = folder;
            Q_EMIT StartFolderChanged(folder);
        }
    }
    // Re-choosing the same name reports no edit.
    if (name != mFileName) {
        mFileName = name;
        Q_EMIT FileNameChanged();
    }
    UpdateOpenButton();
    // A name that points to no file is still stored, and then an error is shown.
    if (!name.isEmpty() && !QFileInfo(FullPath()).isFile())
        mPrompter.Ask(PromptKind::Error, Fmt(Tr("File %s does not exist!"), {name}), PromptButtons::Ok);
}

void FileLinkButtons::OpenFile()
{
    // OpenFile is public, so it checks the button's state itself.
    if (!mOpenButton->isEnabled())
        return;
    SafeOpen(FullPath(), OpenSource::FromDocument, mPrompter, Tr("Unable to open selected file!"),
             mDataFolder);
}

void FileLinkButtons::UpdateOpenButton()
{
    const QString full = FullPath();
    // An empty path or a path that is not a file disables the button and clears the tool tip.
    const bool exists = !full.isEmpty() && QFileInfo(full).isFile();
    mOpenButton->setEnabled(exists);
    mOpenButton->setToolTip(exists ? PlainToolTip(QDir::toNativeSeparators(full)) : QString());
}

} // namespace pw
