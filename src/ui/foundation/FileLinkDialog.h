// The small dialog that links a document to an outside file (data-logging file, on-board video): a
// title, an explanatory text, and a file name box with a "..." chooser.
#pragma once

#include <QDialog>

class QLineEdit;

namespace pw {

struct FileLinkSpec {
    QString title;
    QString text;
    QString filter; // Qt file dialog filter
};

FileLinkSpec DataLoggingLinkSpec();
FileLinkSpec OnboardVideoLinkSpec();

class FileLinkDialog : public QDialog {
    Q_OBJECT
public:
    FileLinkDialog(const FileLinkSpec& link, const QString& fileName, const QString& startFolder,
                   QWidget* parent = nullptr);

    QString FileName() const;
    QLineEdit* FileNameEdit() const { return mFileName; }

private:
    void Browse();

    FileLinkSpec mSpec;
    QString mStartFolder;
    QLineEdit* mFileName;
};

} // namespace pw
