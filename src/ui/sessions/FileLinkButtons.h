// A linked outside file of the session: the button that chooses it through the link dialog and the
// button that opens it, enabled exactly when the file exists and showing its full name as tool tip.
#pragma once

#include "ui/foundation/FileLinkDialog.h"

#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace pw {

class IPrompter;

class FileLinkButtons : public QWidget {
    Q_OBJECT
public:
    // Answers the link dialog: the chosen name, or nothing when cancelled.
    using Asker = std::function<std::optional<QString>(const FileLinkSpec& link, const QString& fileName,
                                                       const QString& startFolder)>;

    FileLinkButtons(const QString& caption, FileLinkSpec link, IPrompter& prompter, const QString& dataFolder,
                    QWidget* parent = nullptr);

    // A program change (loading a session): no signal.
    void SetFileName(const QString& fileName);
    QString FileName() const { return mFileName; }
    // The full path of the linked file: stored relative names lie in the data folder.
    QString FullPath() const;
    void SetStartFolder(const QString& folder) { mStartFolder = folder; }
    QString StartFolder() const { return mStartFolder; }
    void SetAsker(Asker asker) { mAsker = std::move(asker); }

    QPushButton* LinkButton() const { return mLinkButton; }
    QPushButton* OpenButton() const { return mOpenButton; }

    // The link button's command: the dialog, then the new name, start folder and open button.
    void ChooseFile();
    // The open button's command: hands the file to the system through the safe opener.
    void OpenFile();

Q_SIGNALS:
    void FileNameChanged();
    void StartFolderChanged(const QString& folder);

private:
    void UpdateOpenButton();

    FileLinkSpec mSpec;
    IPrompter& mPrompter;
    QString mDataFolder;
    QString mFileName;
    QString mStartFolder;
    Asker mAsker;
    QPushButton* mLinkButton;
    QPushButton* mOpenButton;
};

} // namespace pw
