/*
 * Drives a SessionsExportJob one step at a time. Start hooks the job's onProgress to the label,
 * the bar and the Progress signal, shows the window and starts a zero-interval timer that calls
 * Step once per timeout. When Step returns false or throws PwError, Finish stops the timer,
 * unhooks the job, restores the cursor, hides the window and emits Finished. mJob is set exactly
 * between Start and Finish and serves as the running flag. Run wraps Start in a local event loop
 * that Finished quits.
 */
#include "ui/reports/ExportStatusDialog.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"
#include "core/reports/SessionsExport.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

ExportStatusDialog::ExportStatusDialog(QWidget* parent)
    : QDialog(parent), mFileLabel(new QLabel(this)), mProgress(new QProgressBar(this)),
      mCancelButton(new QPushButton(Tr("Cancel"), this))
{
    setWindowTitle(Tr("Status"));
    // The rest of the program waits while sessions are read and written.
    setWindowModality(Qt::ApplicationModal);
    mFileLabel->setTextFormat(Qt::PlainText); // file names are shown as they are
    mFileLabel->setMinimumWidth(360);
    mProgress->setRange(0, 100);
    mProgress->setFormat(QStringLiteral("%p%"));
    connect(mCancelButton, &QPushButton::clicked, this, &ExportStatusDialog::CancelButtonClick);

    // Interval 0 fires whenever the event loop is idle, so each pass of the loop runs one step.
    mStepTimer.setInterval(0);
    connect(&mStepTimer, &QTimer::timeout, this, &ExportStatusDialog::DoStep);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(mCancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mFileLabel);
    layout->addWidget(mProgress);
    layout->addLayout(buttons);
}

ExportStatusDialog::~ExportStatusDialog()
{
    // Undoes the busy cursor pushed in Start when the window dies mid-run, so it does not stay on
    // Qt's cursor stack.
    if (mJob)
        QGuiApplication::restoreOverrideCursor();
}

bool ExportStatusDialog::Start(SessionsExportJob& job)
{
    // Only one job at a time; a second call leaves the running one untouched.
    if (mJob)
        return false;
    mJob = &job;
    // Clears what the previous run left behind.
    mError.clear();
    mFileLabel->clear();
    mProgress->setValue(0);
    mCancelButton->setEnabled(true);
    // The callback captures this; Finish clears it, so the job stops calling into the dialog once
    // the run is over.
    job.onProgress = [this](const QString& fileName, int percent) {
        mFileLabel->setText(fileName);
        mProgress->setValue(percent);
        Q_EMIT Progress(fileName, percent);
    };
    // Paired with the restoreOverrideCursor in Finish or in the destructor.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    show();
    mStepTimer.start();
    return true;
}

QString ExportStatusDialog::Run(SessionsExportJob& job)
{
    QString result;
    QEventLoop loop;
    const QMetaObject::Connection done =
        connect(this, &ExportStatusDialog::Finished, &loop, [&](const QString& path) {
            result = path;
            loop.quit();
        });
    // If Start refuses, the loop is never entered and "" is returned.
    if (Start(job))
        loop.exec();
    disconnect(done);
    return result;
}

void ExportStatusDialog::CancelButtonClick()
{
    if (!mJob)
        return;
    // This only asks the job to stop; the timer keeps stepping until Step returns false.
    mJob->Cancel();
    mCancelButton->setEnabled(false); // the step under way finishes first
}

void ExportStatusDialog::reject()
{
    // While running, Escape or closing the window cancels the job; the window stays until Finish
    // hides it.
    if (mJob)
        CancelButtonClick();
    else
        QDialog::reject();
}

void ExportStatusDialog::DoStep()
{
    if (!mJob)
        return;
    bool more = false;
    try {
        more = mJob->Step();
    } catch (const PwError& e) {
        // With an error, more stays false, so the run ends right here.
        mError = e.Message(); // the pages written until now stay
    }
    if (!more)
        Finish();
}

void ExportStatusDialog::Finish()
{
    mStepTimer.stop();
    // mJob is cleared before Finished is emitted, so IsRunning() is already false and a handler
    // can Start the next job.
    SessionsExportJob* job = mJob;
    mJob = nullptr;
    job->onProgress = nullptr;
    // A path is reported only with no error and a job that says it is finished; otherwise it is
    // empty.
    const QString path = mError.isEmpty() && job->IsFinished() ? job->OverviewPath() : QString();
    if (!path.isEmpty())
        mProgress->setValue(100);
    QGuiApplication::restoreOverrideCursor();
    hide();
    Q_EMIT Finished(path);
}

} // namespace pw
