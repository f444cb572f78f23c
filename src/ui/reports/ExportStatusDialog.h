// The "Status" window of a long export: the file being exported and the share done, with Cancel. It
// runs the export one step per turn of the event loop, so the program keeps painting and answering
// while it works. One window lives for the whole run and serves every export.
#pragma once

#include <QDialog>
#include <QTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pw {

class SessionsExportJob;

class ExportStatusDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportStatusDialog(QWidget* parent = nullptr);
    ~ExportStatusDialog() override;

    // Shows the window and starts the job without waiting; Finished tells its end. The job must live
    // until then. False when another export is still running.
    bool Start(SessionsExportJob& job);
    // Start, then wait for the end. Returns the overview's path; "" when the job was cancelled or
    // failed (ErrorMessage() then says why).
    QString Run(SessionsExportJob& job);

    bool IsRunning() const { return mJob != nullptr; }
    // Why the last export stopped: the message of a page that could not be written, "" otherwise.
    QString ErrorMessage() const { return mError; }

    // "Cancel": the session being exported is completed, no further one is started.
    void CancelButtonClick();

    QLabel* FileLabel() const { return mFileLabel; }
    QProgressBar* ProgressBar() const { return mProgress; }
    QPushButton* CancelButton() const { return mCancelButton; }

Q_SIGNALS:
    void Progress(const QString& fileName, int percent);
    // The overview's path, or "" when the export was cancelled or failed.
    void Finished(const QString& overviewPath);

protected:
    // Escape and the window's close button cancel as well.
    void reject() override;

private:
    void DoStep();
    void Finish();

    SessionsExportJob* mJob = nullptr;
    QTimer mStepTimer;
    QString mError;
    QLabel* mFileLabel;
    QProgressBar* mProgress;
    QPushButton* mCancelButton;
};

} // namespace pw
