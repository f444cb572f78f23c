// The export's status window running the overview of three fixture sessions: progress in start order,
// the event loop turning between steps, cancelling by button or Escape, a failure that stops it, and
// one export at a time.
#include "Fakes.h"
#include "core/reports/ReportContext.h"
#include "core/reports/SessionsExport.h"
#include "ui/reports/ExportStatusDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// Each call builds the same three full paths under the test data folder, so every test runs on
// identical fixtures.
QStringList OverviewFiles()
{
    // Listed out of start order: the overview sorts them.
    QStringList files;
    for (const char* name : {"Spa race.ses", "Assen test.ses", "Spa practice.ses"})
        files << QStringLiteral(PW_TEST_DATA_DIR "/reports/overview/") + QLatin1String(name);
    return files;
}

// Holds what one test needs; a job's context points at clock and sink, so the Rig must outlive
// each job, which holds because every test declares its jobs after it.
struct Rig {
    QTemporaryDir dir;
    FakeClock clock;
    StrictSink sink;
    ExportStatusDialog status;
    // One "file percent" entry per Progress signal, filled by the connection made in the
    // constructor.
    QStringList progress;

    Rig()
    {
        // Connected before any test adds its own slot, and Qt calls slots in connection order, so
        // later slots already see the new entry in progress.
        QObject::connect(&status, &ExportStatusDialog::Progress, [this](const QString& file, int percent) {
            progress << file + QLatin1Char(' ') + QString::number(percent);
        });
    }

    // Nothing in the test creates this folder, so pages found in it show the export made it.
    QString Exports() const { return dir.filePath(QStringLiteral("Exports")); }

    ReportContext Context(const QString& exportsFolder)
    {
        ReportContext c;
        c.exportsFolder = exportsFolder;
        c.versionText = QStringLiteral("Pacewright test");
        c.clock = &clock;
        c.sink = &sink;
        return c;
    }

    bool Written(const char* page) const
    {
        return QFileInfo::exists(Exports() + QLatin1Char('/') + QLatin1String(page));
    }
};

} // namespace

class TestExportStatusDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsTheOverviewOfFixtureSessions()
    {
        Rig rig;
        SessionsExportJob job(rig.Context(rig.Exports()), {OverviewFiles(), true, QStringLiteral("Season")});
        QCOMPARE(rig.status.windowTitle(), QStringLiteral("Status"));
        // Run blocks until the job ends and returns the overview page's path; the checks after it
        // read the state the window is left in.
        const QString path = rig.status.Run(job);

        QCOMPARE(path, rig.Exports() + QStringLiteral("/sessions.htm"));
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(rig.Written("session_Spa race.htm"));
        QVERIFY(rig.Written("session_Assen test.htm"));
        QVERIFY(rig.Written("session_Spa practice.htm"));
        // Each file with the share done before it: session index × 100 / count.
        QCOMPARE(rig.progress,
                 (QStringList{u"Assen test.ses 0"_s, u"Spa practice.ses 33"_s, u"Spa race.ses 67"_s}));
        // The label keeps the last file started, and the bar shows 100 although the last Progress
        // carried 67; that 67 is 200 / 3 rounded, not cut to 66.
        QCOMPARE(rig.status.FileLabel()->text(), QStringLiteral("Spa race.ses"));
        QCOMPARE(rig.status.ProgressBar()->value(), 100);
        QVERIFY(!rig.status.isVisible());
        QVERIFY(!rig.status.IsRunning());
        QVERIFY(rig.status.ErrorMessage().isEmpty());
        QVERIFY(rig.sink.Empty());
    }

    void theWindowKeepsAnsweringWhileItWorks()
    {
        Rig rig;
        SessionsExportJob job(rig.Context(rig.Exports()), {OverviewFiles(), false, {}});
        QStringList order;
        QObject::connect(&rig.status, &ExportStatusDialog::Progress,
                         [&](const QString& file, int) { order << file; });
        QTimer other; // stands for a repaint or a click waiting in the queue
        other.setInterval(0);
        QObject::connect(&other, &QTimer::timeout, [&] {
            // Adds "tick" only after a non-tick entry, so a stretch of timer firings shows as one
            // tick and the list printed on failure stays short.
            if (order.isEmpty() || order.last() != QLatin1String("tick"))
                order << QStringLiteral("tick");
        });
        other.start();
        // Start returns true when it takes the job, and the window is shown at once.
        QVERIFY(rig.status.Start(job));
        QVERIFY(rig.status.isVisible());
        QVERIFY(rig.status.IsRunning());
        QVERIFY(order.isEmpty()); // Start returns at once; the work runs from the event loop
        // QTRY_VERIFY keeps running the event loop until the condition holds or its timeout ends,
        // which is what lets the job and the timer advance.
        QTRY_VERIFY(!rig.status.IsRunning());
        other.stop();
        // Other events were served between the sessions, not only before or after all of them.
        const qsizetype first = order.indexOf(QStringLiteral("Assen test.ses"));
        const qsizetype last = order.indexOf(QStringLiteral("Spa race.ses"));
        QVERIFY(first >= 0 && last > first);
        // mid(first, last - first) spans from Assen test up to just before Spa race, so a tick
        // must fall between two sessions to pass.
        QVERIFY2(order.mid(first, last - first).contains(QStringLiteral("tick")),
                 qPrintable(order.join(u',')));
    }

    void cancelStopsAfterTheSessionUnderWay_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the Cancel button") << "button";
        QTest::newRow("Escape") << "escape";
    }
    void cancelStopsAfterTheSessionUnderWay()
    {
        QFETCH(QString, how);
        Rig rig;
        SessionsExportJob job(rig.Context(rig.Exports()), {OverviewFiles(), false, {}});
        // Runs after the Rig's own slot, so a size of 1 means Assen test has just been reported;
        // later signals return early, so cancel is sent once.
        QObject::connect(&rig.status, &ExportStatusDialog::Progress, [&] {
            if (rig.progress.size() != 1)
                return;
            if (how == QLatin1String("button"))
                rig.status.CancelButton()->click();
            else
                QTest::keyClick(&rig.status, Qt::Key_Escape);
        });
        // A cancelled run gives an empty path instead of the overview's.
        QCOMPARE(rig.status.Run(job), QString());
        QVERIFY(job.IsCancelled());
        // Only one Progress arrived, so no later session began.
        QCOMPARE(rig.progress, QStringList{u"Assen test.ses 0"_s});
        QVERIFY(rig.Written("session_Assen test.htm")); // the one under way is complete
        QVERIFY(!rig.Written("session_Spa practice.htm"));
        QVERIFY(!rig.Written("sessions.htm"));
        QVERIFY(!rig.status.isVisible());
        QVERIFY(rig.status.ErrorMessage().isEmpty());

        // The window serves the next export as new.
        SessionsExportJob again(rig.Context(rig.Exports()), {OverviewFiles(), false, {}});
        QVERIFY(!rig.status.Run(again).isEmpty());
        QVERIFY(rig.status.CancelButton()->isEnabled());
    }

    void aPageThatCannotBeWrittenStopsTheExport()
    {
        Rig rig;
        // A file where the exports folder should be.
        const QString blocked = rig.dir.filePath(QStringLiteral("blocked"));
        QFile file(blocked);
        // An empty plain file at that path keeps the folder, and so every page, from being
        // created.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        SessionsExportJob job(rig.Context(blocked), {OverviewFiles(), false, {}});
        // Failure returns an empty path just as cancelling does; only ErrorMessage tells them
        // apart.
        QCOMPARE(rig.status.Run(job), QString());
        QVERIFY(!rig.status.ErrorMessage().isEmpty());
        QVERIFY(!rig.status.IsRunning());
        QVERIFY(!rig.status.isVisible());
    }

    void oneExportAtATime()
    {
        Rig rig;
        SessionsExportJob first(rig.Context(rig.Exports()), {OverviewFiles(), false, {}});
        SessionsExportJob second(rig.Context(rig.dir.filePath(QStringLiteral("Other"))),
                                 {OverviewFiles(), false, {}});
        QVERIFY(rig.status.Start(first));
        // A second Start while the first job runs is refused with false.
        QVERIFY(!rig.status.Start(second));
        QTRY_VERIFY(!rig.status.IsRunning());
        QVERIFY(first.IsFinished());
        // Other was never created, so the refused job wrote nothing, even after the first one
        // finished.
        QVERIFY(!QDir(rig.dir.filePath(QStringLiteral("Other"))).exists());
    }

    void lookOfTheWindow()
    {
        const QByteArray shots = qgetenv("PW_SCREENSHOT_DIR");
        if (shots.isEmpty())
            QSKIP("PW_SCREENSHOT_DIR names where the pictures go");
        Rig rig;
        SessionsExportJob job(rig.Context(rig.Exports()), {OverviewFiles(), false, {}});
        QObject::connect(&rig.status, &ExportStatusDialog::Progress, [&] {
            // At the second Progress the window is on screen in mid-run, showing Spa practice,
            // which is the moment the picture records.
            if (rig.progress.size() == 2)
                QVERIFY(rig.status.grab().save(QString::fromLocal8Bit(shots) +
                                               QStringLiteral("/export_status.png")));
        });
        QVERIFY(!rig.status.Run(job).isEmpty());
    }
};

QTEST_MAIN(TestExportStatusDialog)
#include "tst_exportstatusdialog.moc"
