/*
 * Builds the dialogs that link a session to a data-logging file or an on-board video from a
 * FileLinkSpec. Each dialog has a plain-text explanation, a file-name box prefilled by the caller,
 * a "..." button and OK/Cancel. Browse opens a file chooser in the folder of the typed path when
 * that folder exists, otherwise in the caller's start folder. It writes the chosen file back with
 * native separators; FileName returns the box's trimmed text.
 */
#include "ui/foundation/FileLinkDialog.h"

#include "core/foundation/Translate.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace pw {

FileLinkSpec DataLoggingLinkSpec()
{
    return {
        Tr("Datalogging"),
        Tr("Make sure the executable of your datalogging software is associated to automatically open it's "
           "own files.\nLocate the file corresponding to this session and press open to open the "
           "datalogging application with this file.\n\nThis is a simple way to connect a session in "
           "Pacewright to the datalogging file."),
        Tr("All files") + QStringLiteral(" (*)")};
}

FileLinkSpec OnboardVideoLinkSpec()
{
    return {
        Tr("Open onboard video"),
        Tr("Select a video file of this session. The program you have associated to view video files with "
           "will be used to show the video.\nThis is a simple way to connect a session in Pacewright to an "
           "onboard video recording."),
        Tr("Movie files") + QStringLiteral(" (*.avi *.mpg *.mpeg *.wmv *.mov *.asf);;") + Tr("All files") +
            QStringLiteral(" (*)")};
}

FileLinkDialog::FileLinkDialog(const FileLinkSpec& link, const QString& fileName, const QString& startFolder,
                               QWidget* parent)
    : QDialog(parent), mSpec(link), mStartFolder(startFolder), mFileName(new QLineEdit(fileName, this))
{
    setWindowTitle(link.title);
    auto* text = new QLabel(link.text, this);
    // Plain text, so the translated explanation is never read as markup; its line breaks still
    // show.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    mFileName->setObjectName(QStringLiteral("FileName"));
    mFileName->setMinimumWidth(320);
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &FileLinkDialog::Browse);
    auto* row = new QHBoxLayout;
    row->addWidget(mFileName, 1);
    row->addWidget(browse);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

QString FileLinkDialog::FileName() const
{
    return mFileName->text().trimmed();
}

void FileLinkDialog::Browse()
{
    QString folder = mStartFolder;
    // The box holds native separators, the way Browse writes them, so they are turned into "/"
    // before QFileInfo reads the path.
    const QFileInfo current(QDir::fromNativeSeparators(FileName()));
    // An empty or relative name, or one whose folder is gone, falls back to the start folder.
    // Example: "/data/logs/run1.csv" with /data/logs present opens /data/logs.
    if (current.isAbsolute() && current.dir().exists())
        folder = current.path();
    const QString chosen = QFileDialog::getOpenFileName(this, mSpec.title, folder, mSpec.filter);
    // A cancelled chooser returns an empty string and leaves the box as it was.
    if (!chosen.isEmpty())
        mFileName->setText(QDir::toNativeSeparators(chosen));
}

} // namespace pw
