// The overview of selected sessions: three sessions against golden pages (by date and grouped by
// event), the order by start time, the track and class shown once per group, progress, cancelling,
// unreadable files, hostile texts and names, and session files left as they were.
#include "ReportTestSupport.h"
#include "core/foundation/Settings.h"
#include "core/reports/SessionsExport.h"
#include "core/sessions/SessionDocument.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace pw;
using namespace pw::test;

namespace {

QStringList OverviewFiles()
{
    // Listed out of date order: the overview sorts them by start.
    QStringList files;
    for (const char* name : {"Spa race.ses", "Assen test.ses", "Spa practice.ses"})
        files << ReportFixture(QStringLiteral("overview/") + QLatin1String(name));
    return files;
}

SessionDocument SessionWithTexts(const QString& text)
{
    SessionDocument d;
    d.vehicle = QStringLiteral("mc");
    for (const QString& key : SessionDocument::ConditionKeys())
        d.SetField(key, text);
    d.driverNotes = text + QStringLiteral("\r\n") + text;
    d.vehicleNotes = text;
    d.slots[0] = {text, 45424.6, 0, 0, {83500, 82900}};
    return d;
}

} // namespace

// Each slot runs one export against fixtures or files in a fresh QTemporaryDir, and reads the
// results back from the Exports subfolder. ReportSetup supplies the context and a sink that
// records warnings and errors.
class TestSessionsExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs the grouping flag with the golden page that the overview must match byte for
    // byte.
    void overviewMatchesItsGoldenPage_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<QString>("golden");
        QTest::newRow("by date") << false << QStringLiteral("sessions_by_date.htm");
        QTest::newRow("grouped by event") << true << QStringLiteral("sessions_by_event.htm");
    }
    // Every session must also get its own page, named session_ plus the file's base name. An empty
    // sink shows that valid fixtures raise no warning or error.
    void overviewMatchesItsGoldenPage()
    {
        QFETCH(bool, grouped);
        QFETCH(QString, golden);
        QTemporaryDir dir;
        ReportSetup setup;
        // The title holds an ampersand, so the golden page also fixes how the title is escaped.
        SessionsExportJob job(setup.Context(dir.filePath(QStringLiteral("Exports"))),
                              {OverviewFiles(), grouped, QStringLiteral("Season 2024 & friends")});
        const QString path = job.Run();
        QCOMPARE(path, dir.filePath(QStringLiteral("Exports/sessions.htm")));
        QVERIFY(MatchesGolden(path, golden));
        for (const char* page :
             {"session_Spa race.htm", "session_Assen test.htm", "session_Spa practice.htm"})
            QVERIFY2(QFileInfo::exists(dir.filePath(QStringLiteral("Exports/")) + QLatin1String(page)), page);
        // Empty means no warning and no error reached the sink during the whole export.
        QVERIFY(setup.sink.Empty());
    }

    // Only a whole number from zero up is taken: blanks around it are trimmed, and 100001 is
    // refused as too large. Every refused text leaves the setting at its default of 10.
    void optionsFormStoresItsPresetsBack_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("a whole number") << QStringLiteral("25") << 25;
        QTest::newRow("blanks around it") << QStringLiteral(" 0 ") << 0;
        QTest::newRow("no number keeps the setting") << QStringLiteral("abc") << 10;
        QTest::newRow("a fraction keeps the setting") << QStringLiteral("2.5") << 10;
        QTest::newRow("below zero keeps the setting") << QStringLiteral("-3") << 10;
        QTest::newRow("beyond any session keeps the setting") << QStringLiteral("100001") << 10;
    }
    // The form reads its starting values from Settings and writes all three back through
    // StoreInto. An invalid laps text must not overwrite the stored number.
    void optionsFormStoresItsPresetsBack()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        Settings settings;
        // Set to true first so the test can see the form write false back.
        settings.mHTMLPageBreakBeforeSessions = true;
        SessionsExportForm form = SessionsExportForm::FromSettings(settings);
        QCOMPARE(form.maxLapsToShow, QStringLiteral("10"));
        QVERIFY(form.pageBreakBeforeLapTimes);
        QVERIFY(!form.exportPartSetupNames);
        form.maxLapsToShow = typed;
        form.pageBreakBeforeLapTimes = false;
        form.exportPartSetupNames = true;
        form.StoreInto(settings);
        QCOMPARE(settings.mHTMLSessionMaxLapsToShow, stored);
        QVERIFY(!settings.mHTMLPageBreakBeforeSessions);
        QVERIFY(settings.mHTMLExportPartSetupNames);
    }

    // Three copies of one fixture share their track, class and event. With grouping on, each of
    // these must appear once, while every session still keeps its own link.
    void trackShownOnceForConsecutiveSessionsAtIt()
    {
        QTemporaryDir dir;
        QStringList files;
        for (const char* name : {"a.ses", "b.ses", "c.ses"}) {
            files << dir.filePath(QLatin1String(name));
            // QFile::copy does not overwrite an existing file, so each copy needs a new name in
            // the empty folder.
            QVERIFY(QFile::copy(ReportFixture(QStringLiteral("overview/Spa race.ses")), files.last()));
        }
        ReportSetup setup;
        SessionsExportJob job(setup.Context(dir.filePath(QStringLiteral("Exports"))),
                              {files, true, QString()});
        const QString page = QString::fromLatin1(ReadBytes(job.Run()));
        QCOMPARE(page.count(QStringLiteral("HREF=\"Spa.htm\"")), 1);
        QCOMPARE(page.count(QStringLiteral("<B>Supersport</B>")), 1);
        QCOMPARE(page.count(QStringLiteral("<B>Club race</B>")), 1); // one event row
        // Three session links, one per copy, even though the group header above them appears only
        // once.
        QCOMPARE(page.count(QStringLiteral("HREF=\"session_")), 3);
    }

    // The progress callback gets each file's name without its folder, plus a percent. The calls
    // follow start order rather than the input order from OverviewFiles.
    void progressInStartOrder()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        SessionsExportJob job(setup.Context(dir.filePath(QStringLiteral("Exports"))),
                              {OverviewFiles(), false, {}});
        QStringList seen;
        job.onProgress = [&](const QString& file, int percent) {
            seen << file + QStringLiteral(" ") + QString::number(percent);
        };
        QVERIFY(!job.Run().isEmpty());
        // The percent is rounded, not truncated, for three files: 1 × 100 / 3 = 33.3 gives 33, and
        // 2 × 100 / 3 = 66.7 gives 67.
        QCOMPARE(seen, (QStringList{QStringLiteral("Assen test.ses 0"), QStringLiteral("Spa practice.ses 33"),
                                    QStringLiteral("Spa race.ses 67")}));
        QVERIFY(job.IsFinished());
    }

    // After a cancel, Run returns an empty path and the job reports cancelled, not finished. It
    // also writes no overview file.
    void cancelledJobWritesNoOverview()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        SessionsExportJob job(setup.Context(dir.filePath(QStringLiteral("Exports"))),
                              {OverviewFiles(), false, {}});
        // The first callback arrives for Assen test at 0 percent. Cancelling there still lets that
        // session's page be completed.
        job.onProgress = [&](const QString&, int) { job.Cancel(); };
        QCOMPARE(job.Run(), QString());
        QVERIFY(job.IsCancelled());
        QVERIFY(!job.IsFinished());
        QVERIFY(!QFileInfo::exists(job.OverviewPath()));
        // Once cancelled, Step does no further work and returns false.
        QVERIFY(!job.Step());
        // The session being exported when the cancel came is complete; no later one was started.
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Exports/session_Assen test.htm"))));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Exports/session_Spa practice.htm"))));
    }

    // A damaged fixture is inserted at index 1 and a path that does not exist is appended. Both
    // must be skipped, with one warning each, while the three good sessions still make the
    // overview.
    void unreadableSessionsAreSkippedWithAWarning()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        const QString damaged = QStringLiteral(PW_TEST_DATA_DIR "/sessions/damaged_splits.ses");
        const QString missing = dir.filePath(QStringLiteral("gone.ses"));
        QStringList files = OverviewFiles();
        files.insert(1, damaged);
        files << missing;
        SessionsExportJob job(setup.Context(dir.filePath(QStringLiteral("Exports"))), {files, false, {}});
        // Warnings name the file in native separator form and continue after ": " with a reason
        // the test does not fix.
        setup.sink.ExpectWarningStartingWith(QDir::toNativeSeparators(damaged) + QStringLiteral(": "));
        setup.sink.ExpectWarningStartingWith(QDir::toNativeSeparators(missing) + QStringLiteral(": "));
        const QString page = QString::fromLatin1(ReadBytes(job.Run()));
        // SkippedFiles keeps the paths exactly as they were passed in, in input order.
        QCOMPARE(job.SkippedFiles(), (QStringList{damaged, missing}));
        QCOMPARE(setup.sink.warnings.size(), 2);
        QVERIFY(setup.sink.warnings[1].startsWith(QDir::toNativeSeparators(missing) + QStringLiteral(": ")));
        QCOMPARE(page.count(QStringLiteral("HREF=\"session_")), 3);
        QVERIFY(!page.contains(QStringLiteral("damaged_splits")));
    }

    // A file whose start time line lacks its terminating ";" still loads. The error is reported,
    // the file is not skipped, and an overview is written.
    void damagedLineIsReportedOnce()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("damaged.ses"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The start time line has no ";" while the split times line has one, so exactly one entry
        // is damaged.
        f.write("[lap_times]\r\ndriver1_start_time=45424.6\r\ndriver1_split_times=83500;\r\n");
        f.close();
        ReportSetup setup;
        SessionsExportJob job(setup.Context(dir.filePath(QStringLiteral("Exports"))), {{file}, false, {}});
        setup.sink.ExpectError(QStringLiteral("Missing terminating ; for identifier driver1_start_time="));
        QVERIFY(!job.Run().isEmpty());
        // Comparing the whole list, not just checking that the message is present, proves the
        // error is raised only once in the export.
        QCOMPARE(setup.sink.errors,
                 QStringList{QStringLiteral("Missing terminating ; for identifier driver1_start_time=")});
        QVERIFY(job.SkippedFiles().isEmpty());
    }

    // Works on copies and compares their bytes and modification time before and after a grouped
    // export. Reading sessions for a report must not rewrite them.
    void sessionFilesAreLeftAsTheyWere()
    {
        QTemporaryDir dir;
        QStringList files;
        QList<QByteArray> before;
        for (const QString& fixture : OverviewFiles()) {
            files << dir.filePath(QFileInfo(fixture).fileName());
            QVERIFY(QFile::copy(fixture, files.last()));
            before << ReadBytes(files.last());
        }
        const QDateTime modified = QFileInfo(files.first()).lastModified();
        ReportSetup setup;
        SessionsExportJob job(setup.Context(dir.filePath(QStringLiteral("Exports"))), {files, true, {}});
        QVERIFY(!job.Run().isEmpty());
        for (qsizetype i = 0; i < files.size(); ++i)
            QCOMPARE(ReadBytes(files[i]), before[i]);
        QCOMPARE(QFileInfo(files.first()).lastModified(), modified);
        // QDir::Files leaves out the Exports subfolder, so the count of 3 covers only the copied
        // sessions.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3); // nothing written beside them
    }

    // A session that carries a setup gets a setup_ page with its own title and setup fields, and
    // its session page links to that page. A session without a setup gets neither.
    void sessionsKeepingASetupLinkToItsPage()
    {
        QTemporaryDir dir;
        const QString withSetup =
            WriteBytes(dir.filePath(QStringLiteral("Spa race.ses")), SmallSessionWithSetup());
        const QString without = WriteBytes(dir.filePath(QStringLiteral("old.ses")),
                                           ReadBytes(ReportFixture(QStringLiteral("small.ses"))));
        ReportSetup setup;
        SessionsExportJob job(setup.Context(dir.filePath(QStringLiteral("Exports"))),
                              {{withSetup, without}, false, {}});
        QVERIFY(!job.Run().isEmpty());

        const QByteArray setupPage = ReadBytes(dir.filePath(QStringLiteral("Exports/setup_Spa race.htm")));
        QVERIFY(setupPage.contains("<TITLE>Pacewright Setup: Spa race</TITLE>"));
        QVERIFY(setupPage.contains("<B>Fork ID</B>"));
        QVERIFY(ReadBytes(dir.filePath(QStringLiteral("Exports/session_Spa race.htm")))
                    .contains("<A HREF=\"setup_Spa%20race.htm\">Click here for setup</A>"));
        // A session kept before setups were has no setup page to link to.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Exports/setup_old.htm"))));
        QVERIFY(!ReadBytes(dir.filePath(QStringLiteral("Exports/session_old.htm")))
                     .contains("Click here for setup"));
        QVERIFY(setup.sink.Empty());
    }

    // When the referenced setup file cannot be read, the export warns with the session's path. The
    // session is not skipped, but it gets no setup page and no link to one.
    void anUnreadableSetupLeavesTheSessionsPageWithoutLink()
    {
        QTemporaryDir dir;
        // The session takes its setup from a file of the data folder that holds no text.
        WriteBytes(dir.filePath(QStringLiteral("broken.set")), QByteArray("\0\1\2\3binary", 10));
        QByteArray session = ReadBytes(ReportFixture(QStringLiteral("small.ses")));
        // Adds a setup entry right after the conditions header. The replace changes nothing unless
        // the fixture has that exact header followed by CR LF.
        session.replace("[conditions]\r\n", "[conditions]\r\nsetup=broken.set;\r\n");
        const QString file = WriteBytes(dir.filePath(QStringLiteral("Spa race.ses")), session);
        ReportSetup setup;
        ReportContext context = setup.Context(dir.filePath(QStringLiteral("Exports")));
        // Setting the data folder lets the relative name broken.set resolve to the file just
        // written.
        context.dataFolder = dir.path();
        setup.sink.ExpectWarningStartingWith(QDir::toNativeSeparators(file) + QStringLiteral(": "));
        SessionsExportJob job(context, {{file}, false, {}});
        QVERIFY(!job.Run().isEmpty());
        QVERIFY(job.SkippedFiles().isEmpty());
        const QByteArray page = ReadBytes(dir.filePath(QStringLiteral("Exports/session_Spa race.htm")));
        QVERIFY(page.contains("<TITLE>Pacewright Session: Spa race</TITLE>"));
        QVERIFY(!page.contains("Click here for setup"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Exports/setup_Spa race.htm"))));
    }

    void hostileTextsAndNamesDoNotChangeTheMarkup_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::newRow("by date") << false;
        QTest::newRow("grouped by event") << true;
    }
    // A text with markup, quotes, an apostrophe, a backslash, a tilde, a non-Latin-1 letter and an
    // emoji goes into every text field and the title. The page's tag structure must stay the same
    // as for a plain text.
    void hostileTextsAndNamesDoNotChangeTheMarkup()
    {
        QFETCH(bool, grouped);
        const QString hostile =
            QStringLiteral("<script>alert(\"x&y\")</script> O'Neil');alert(1);(' ~ \\ ł🏁");
        // Writes one session built by SessionWithTexts, exports it as the only file with the text
        // as title, and returns the overview bytes.
        const auto overview = [&](const QString& text, const QString& fileName, QTemporaryDir& dir) {
            const QString file = dir.filePath(fileName);
            SaveSessionFile(SessionWithTexts(text), file, {}, 45424.7);
            ReportSetup setup;
            SessionsExportJob job(setup.Context(dir.filePath(QStringLiteral("Exports"))),
                                  {{file}, grouped, text});
            return ReadBytes(job.Run());
        };
        QTemporaryDir hostileDir, plainDir;
        // A file name may hold almost anything but a slash.
        const QString hostileName = QStringLiteral("<b>O'Neil\\ & \"x\" ~ł🏁 #1?");
        const QByteArray page = overview(hostile, hostileName + QStringLiteral(".ses"), hostileDir);
        const QByteArray plain = overview(QStringLiteral("plain"), QStringLiteral("plain.ses"), plainDir);
        // TagSkeleton of both pages must match: no content may add, remove or change a tag.
        QCOMPARE(TagSkeleton(page), TagSkeleton(plain));
        QVERIFY(!page.contains("<script"));
        QVERIFY(!page.contains("<b>"));
        // Characters beyond ASCII are written as numeric references to their code points: the
        // letter ł becomes 322 and the emoji becomes 127937.
        QVERIFY(page.contains("O&#39;Neil&#39;);alert(1);(&#39; &#152; \\ &#322;&#127937;"));
        // The name in the status line stays inside its script string.
        QVERIFY(page.contains("window.status='&lt;b&gt;O\\&#39;Neil\\\\ &amp; \\&quot;x\\&quot; "
                              "&#152;&#322;&#127937; #1?';return true;"));
        // The notes keep their line breaks in the tool tip.
        QVERIFY(page.contains("<A TITLE='Driver Notes&#10;&#13;&lt;script&gt;"));

        // The link reaches the session's page, whose name on disk is a single safe file name.
        const QRegularExpression link(QStringLiteral("HREF=\"(session_[^\"]*)\""));
        // Takes the first session link, percent-decodes it and checks that it names a file that
        // really exists in Exports. Without a slash in it, the target cannot point into another
        // folder.
        const QRegularExpressionMatch m = link.match(QString::fromLatin1(page));
        QVERIFY(m.hasMatch());
        const QString target = QUrl::fromPercentEncoding(m.captured(1).toLatin1());
        QVERIFY2(QFileInfo(hostileDir.filePath(QStringLiteral("Exports/")) + target).isFile(),
                 qPrintable(target));
        QVERIFY(!target.contains(QLatin1Char('/')));
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application, since no widget is involved.
QTEST_GUILESS_MAIN(TestSessionsExport)
#include "tst_sessionsexport.moc"
