// The report commands: the "Export options" dialog preset from the settings, its choices stored back
// and used for the pages, the overview run in the status window, and "Open in browser?" answered
// both ways, through the safe opener only.
#include "Fakes.h"
#include "core/foundation/Settings.h"
#include "core/reports/ReportContext.h"
#include "core/sessions/SessionDocument.h"
#include "ui/reports/ExportSessionOptionsDialog.h"
#include "ui/reports/ExportStatusDialog.h"
#include "ui/reports/ReportCommands.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

// Stands in for the system's URL opener: QDesktopServices calls a registered handler's slot by
// name, so Open must stay a slot, and each URL the code tries to open lands in opened.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void Open(const QUrl& url) { opened << url; }
};

namespace {

QStringList OverviewFiles()
{
    QStringList files;
    for (const char* name : {"Spa race.ses", "Assen test.ses", "Spa practice.ses"})
        files << QStringLiteral(PW_TEST_DATA_DIR "/reports/overview/") + QLatin1String(name);
    return files;
}

// Decodes as Latin-1 and gives an empty string when the file cannot be opened, so a missing page
// fails the contains checks instead of stopping the test.
QString ReadText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// The text the report commands are expected to show when handing a page to the system fails.
const QString kBrowserFailure =
    QStringLiteral("Unable to start web browser. Make sure you have it properly set-up on your system.");

struct Rig {
    QTemporaryDir dir;
    FakeClock clock;
    StrictSink sink;
    FakePrompter prompter;
    Settings settings;
    ExportStatusDialog status;
    // Declared last, so it is destroyed first, but the destructor body runs before any member
    // goes, so the handler is removed while the recorder still exists.
    UrlRecorder recorder;

    // While a Rig lives, file URLs go to recorder.Open instead of a real browser; the destructor
    // removes the handler so no later test inherits it.
    Rig() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open"); }
    ~Rig() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QString Exports() const { return dir.filePath(QStringLiteral("Exports")); }

    ReportContext Context()
    {
        // The fields taken from the settings come first; the fixed version text, clock and sink
        // are then laid over them.
        ReportContext c = ReportContext::FromSettings(settings, dir.path(), Exports());
        c.versionText = QStringLiteral("Pacewright test");
        c.clock = &clock;
        c.sink = &sink;
        return c;
    }
};

} // namespace

class TestReportCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void optionsArePresetFromTheSettings_data()
    {
        QTest::addColumn<bool>("partSetupNames");
        QTest::addColumn<bool>("pageBreak");
        QTest::addColumn<int>("maxLaps");
        QTest::newRow("the defaults") << false << false << 10;
        QTest::newRow("everything set") << true << true << 25;
    }
    void optionsArePresetFromTheSettings()
    {
        QFETCH(bool, partSetupNames);
        QFETCH(bool, pageBreak);
        QFETCH(int, maxLaps);
        Settings settings;
        settings.mHTMLExportPartSetupNames = partSetupNames;
        settings.mHTMLPageBreakBeforeSessions = pageBreak;
        settings.mHTMLSessionMaxLapsToShow = maxLaps;
        // The dialog only sees a form made from the settings, so the checks below test that the
        // three stored options reach its fields.
        ExportSessionOptionsDialog dialog(SessionsExportForm::FromSettings(settings));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Export options"));
        QCOMPARE(dialog.GroupByEventBox()->text(), QStringLiteral("Group by name of event"));
        QCOMPARE(dialog.PartSetupNamesBox()->text(), QStringLiteral("Export names of part setups"));
        QCOMPARE(dialog.PageBreakBox()->text(), QStringLiteral("Insert page-break before lap times"));
        // Title and grouping start blank in both rows, so they are not taken from these settings.
        QVERIFY(dialog.TitleEdit()->text().isEmpty());
        QVERIFY(!dialog.GroupByEventBox()->isChecked());
        QCOMPARE(dialog.PartSetupNamesBox()->isChecked(), partSetupNames);
        QCOMPARE(dialog.PageBreakBox()->isChecked(), pageBreak);
        QCOMPARE(dialog.MaxLapsEdit()->text(), QString::number(maxLaps));
        QStringList captions;
        // The captions have no accessors, so every QLabel child is collected and searched by text.
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            captions << label->text();
        QVERIFY(captions.contains(QStringLiteral("List lap times in a table if less than")));
        QVERIFY(captions.contains(QStringLiteral("laps")));
        QVERIFY(captions.contains(QStringLiteral("Title")));

        const QByteArray shots = qgetenv("PW_SCREENSHOT_DIR");
        // Only the "everything set" row saves a picture, so one file is written per run.
        if (!shots.isEmpty() && partSetupNames)
            QVERIFY(
                dialog.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/export_options.png")));
    }

    void theChosenOptionsAreStoredAndUsed_data()
    {
        QTest::addColumn<QString>("maxLaps");
        QTest::addColumn<bool>("pageBreak");
        QTest::addColumn<int>("stored");
        // lapList is whether the race page contains "Lap 1-3", expected only when it lists its
        // laps.
        QTest::addColumn<bool>("lapList");
        // "Spa race" has three whole laps: a table up to the count, a list of five per row beyond it.
        QTest::newRow("a table for three laps") << "10" << false << 10 << false;
        QTest::newRow("a list beyond two laps, page breaks") << "2" << true << 2 << true;
        // "many" holds no number, so the stored 2 stays and, with three laps over 2, the race page
        // lists them.
        QTest::newRow("no number keeps the setting") << "many" << false << 2 << true;
    }
    void theChosenOptionsAreStoredAndUsed()
    {
        QFETCH(QString, maxLaps);
        QFETCH(bool, pageBreak);
        QFETCH(int, stored);
        QFETCH(bool, lapList);
        Rig rig;
        // Starts at 2 rather than the row's value, so a stored 10 proves the field was written
        // back and a stored 2 for "many" proves it was kept.
        rig.settings.mHTMLSessionMaxLapsToShow = 2;
        ExportSessionOptionsDialog dialog(SessionsExportForm::FromSettings(rig.settings));
        // Angle brackets in the title must come out escaped in the overview.
        dialog.TitleEdit()->setText(QStringLiteral("Season <2024>"));
        dialog.GroupByEventBox()->setChecked(true);
        dialog.PageBreakBox()->setChecked(pageBreak);
        dialog.MaxLapsEdit()->setText(maxLaps);
        const ReportContext before = rig.Context(); // made before the options were chosen
        // Answering No means the page must never reach the recorder.
        rig.prompter.Expect(u"Open in browser?"_s, PromptAnswer::No);

        const QString path =
            RunSessionsExport(OverviewFiles(), dialog.Form(), rig.settings, before, rig.status, rig.prompter);
        QCOMPARE(path, rig.Exports() + QStringLiteral("/sessions.htm"));
        // Both options chosen in the dialog are written back into the settings by the run.
        QCOMPARE(rig.settings.mHTMLSessionMaxLapsToShow, stored);
        QCOMPARE(rig.settings.mHTMLPageBreakBeforeSessions, pageBreak);
        const QString overview = ReadText(path);
        QVERIFY(overview.contains(QStringLiteral("Season &lt;2024&gt;")));
        QVERIFY(overview.contains(QStringLiteral("COLSPAN=\"8\""))); // grouped by event
        const QString race = ReadText(rig.Exports() + QStringLiteral("/session_Spa race.htm"));
        QCOMPARE(race.contains(QStringLiteral("Lap 1-3")), lapList);
        // The break marker follows the dialog's choice, not the context made earlier.
        QCOMPARE(race.contains(QStringLiteral("<P CLASS=\"breakhere\">")), pageBreak);
        QCOMPARE(rig.prompter.asked, QStringList{u"Open in browser?"_s});
        QVERIFY(rig.recorder.opened.isEmpty());
    }

    void openInBrowserHandsThePageToTheSystem()
    {
        Rig rig;
        rig.prompter.Expect(u"Open in browser?"_s, PromptAnswer::Yes);
        const QString path =
            RunSessionsExport(OverviewFiles(), SessionsExportForm::FromSettings(rig.settings), rig.settings,
                              rig.Context(), rig.status, rig.prompter);
        QCOMPARE(rig.prompter.asked, QStringList{u"Open in browser?"_s});
        // Yes hands exactly the returned page, as a file URL, to QDesktopServices, which the Rig
        // routes to the recorder.
        QCOMPARE(rig.recorder.opened, QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    void aReportThatIsGoneIsNotOpened()
    {
        Rig rig;
        rig.prompter.Expect(u"Open in browser?"_s, PromptAnswer::Yes);
        // Only the end of the second message is checked.
        rig.prompter.ExpectEndingWith(u" does not exist!"_s, PromptAnswer::Ok);
        const QString gone = rig.dir.filePath(QStringLiteral("gone.htm"));
        // OfferToOpenReport asks first and only then finds the page missing, returning false after
        // the second prompt.
        QVERIFY(!OfferToOpenReport(gone, rig.prompter));
        QCOMPARE(rig.prompter.asked.size(), 2);
        QVERIFY2(rig.prompter.asked[1].endsWith(QStringLiteral(" does not exist!")),
                 qPrintable(rig.prompter.asked[1]));
        QVERIFY(rig.recorder.opened.isEmpty());
    }

    void aBrowserThatCannotStartIsReported()
    {
        Rig rig;
        QDesktopServices::unsetUrlHandler(QStringLiteral("file")); // the offscreen system opens nothing
        // The page exists, though empty, so the failure comes from starting the browser rather
        // than from the missing-file check.
        const QString page = rig.dir.filePath(QStringLiteral("page.htm"));
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        rig.prompter.Expect(u"Open in browser?"_s, PromptAnswer::Yes);
        rig.prompter.Expect(kBrowserFailure, PromptAnswer::Ok);
        // With no handler registered the open fails, the fixed failure text is shown, and the call
        // returns false.
        QVERIFY(!OfferToOpenReport(page, rig.prompter));
        QCOMPARE(rig.prompter.asked, (QStringList{QStringLiteral("Open in browser?"), kBrowserFailure}));
    }

    void aCancelledOverviewOffersNothing()
    {
        Rig rig;
        // Cancels on the first Progress, so the run ends early.
        QObject::connect(&rig.status, &ExportStatusDialog::Progress, &rig.status,
                         &ExportStatusDialog::CancelButtonClick);
        const QString path =
            RunSessionsExport(OverviewFiles(), SessionsExportForm::FromSettings(rig.settings), rig.settings,
                              rig.Context(), rig.status, rig.prompter);
        // An empty path leads to no prompt at all, neither the open offer nor an error.
        QCOMPARE(path, QString());
        QVERIFY(rig.prompter.asked.isEmpty());
    }

    void aFailedOverviewSaysWhy()
    {
        Rig rig;
        // A plain file at the exports path keeps the folder from being made, so writing fails.
        QFile blocker(rig.Exports()); // a file where the folder should be
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        rig.prompter.ExpectStartingWith(QString(), PromptAnswer::Ok); // the status's own words, checked below
        const QString path =
            RunSessionsExport(OverviewFiles(), SessionsExportForm::FromSettings(rig.settings), rig.settings,
                              rig.Context(), rig.status, rig.prompter);
        QCOMPARE(path, QString());
        QCOMPARE(rig.prompter.asked.size(), 1);
        // The prompt repeats the status window's own error text word for word.
        QCOMPARE(rig.prompter.asked[0], rig.status.ErrorMessage());
        QVERIFY(!rig.prompter.asked[0].isEmpty());
    }

    void theSessionReportIsOfferedForOpening_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<bool>("opened");
        QTest::newRow("Yes opens it") << PromptAnswer::Yes << true;
        QTest::newRow("No leaves it") << PromptAnswer::No << false;
    }
    void theSessionReportIsOfferedForOpening()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(bool, opened);
        Rig rig;
        rig.prompter.Expect(u"Open in browser?"_s, answer);
        SessionDocument doc;
        doc.vehicle = QStringLiteral("mc");
        // The given file is never created, and the page is named session_untitled.htm rather than
        // after it.
        const QString path = ExportSessionCommand(doc, rig.dir.filePath(QStringLiteral("never saved.ses")),
                                                  rig.Context(), rig.prompter);
        QCOMPARE(path, rig.Exports() + QStringLiteral("/session_untitled.htm"));
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(rig.prompter.asked, QStringList{u"Open in browser?"_s});
        // Only Yes reaches the recorder; No leaves it empty.
        QCOMPARE(rig.recorder.opened.size(), opened ? 1 : 0);
    }

    void aSessionReportThatCannotBeWrittenSaysWhy()
    {
        Rig rig;
        // Same blocker as the failed overview: the exports path is a plain file.
        QFile blocker(rig.Exports());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SessionDocument doc;
        doc.vehicle = QStringLiteral("mc");
        rig.prompter.ExpectStartingWith(QString(), PromptAnswer::Ok); // the reason, checked below
        const QString path =
            ExportSessionCommand(doc, rig.dir.filePath(QStringLiteral("x.ses")), rig.Context(), rig.prompter);
        QCOMPARE(path, QString());
        QCOMPARE(rig.prompter.asked.size(), 1);
        // The one prompt is the reason, so the open offer is never made after a failure.
        QVERIFY(rig.prompter.asked[0] != QLatin1String("Open in browser?"));
        QVERIFY(rig.recorder.opened.isEmpty());
    }
};

QTEST_MAIN(TestReportCommands)
#include "tst_reportcommands.moc"
