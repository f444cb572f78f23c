// The statistics report: a small export against its golden page, the distance and fuel per unit
// system (kilometres rounded before formatting), the summary only with more than one track, best and
// mean left empty without laps, left-out sessions named once, hostile texts and names, the time on
// track beyond a day, and the logotype that already lies in the exports folder.
#include "ReportTestSupport.h"
#include "core/foundation/Settings.h"
#include "core/reports/StatisticsReport.h"
#include "core/sessions/SessionDocument.h"
#include "core/sessions/SessionStatistics.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::test;

namespace {

// Builds a path into the statistics fixtures folder of the test data.
QString SessionFixture(const QString& name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/sessions/statistics/") + name;
}

// Track lengths of the distance rows; every other figure unknown.
class LengthSources final : public ISessionReportSources {
public:
    // Maps a track name to its length text in metres. QHash::value returns an empty string for a
    // missing track, which the report treats as an unknown length.
    QHash<QString, QString> lengths;
    QString TrackLengthText(const QString& track) const override { return lengths.value(track); }
};

// A session of `laps` laps of 90 s at the track, with 10 litres used.
QString WriteSession(const QString& folder, const QString& fileName, const QString& track, int laps,
                     const QString& text = QString())
{
    // 12 litres at the start and 2 after the session give the 10 litres used in every fuel row.
    SessionDocument d;
    d.vehicle = u"mc"_s;
    d.SetField(u"track"_s, track);
    d.SetField(u"amount_fuel"_s, u"12"_s);
    d.SetField(u"fuel_after_session"_s, u"2"_s);
    // The optional text fills five descriptive fields, so the hostile test reaches each of them.
    for (const char* key :
         {"session_type", "competitors", "competitors_best_lap", "best_competitor_name", "position"})
        d.SetField(QLatin1String(key), text);
    // The lap vector holds one 90000 entry per lap; with 0 laps the session has no lap times.
    d.slots[0] = {text, 45424.5, 45424.55, 0, std::vector<qint32>(static_cast<size_t>(laps), 90000)};
    const QString path = QDir(folder).filePath(fileName);
    SaveSessionFile(d, path, {}, 45424.7);
    return path;
}

QString Page(const QString& path)
{
    return QString::fromLatin1(ReadBytes(path));
}

} // namespace

class TestStatisticsReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Four fixtures are given, one of which lacks a start time. That one is left out with an exact
    // warning, and the other three make the golden page at Exports/statistics.htm.
    void smallExportMatchesItsGoldenPage()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        const QString left = SessionFixture(u"no start time.ses"_s);
        setup.sink.ExpectWarning(QDir::toNativeSeparators(left) +
                                 u" is left out of the statistics: it has no start or stop time"_s);
        QStringList files;
        for (const char* name :
             {"spa afternoon.ses", "running sixth lap.ses", "no start time.ses", "spa morning.ses"})
            files << SessionFixture(QLatin1String(name));
        const QString path = ExportSessionStatistics(files, setup.Context(dir.filePath(u"Exports"_s)),
                                                     u"Season 2024 & friends"_s, true);
        QCOMPARE(path, dir.filePath(u"Exports/statistics.htm"_s));
        QVERIFY(MatchesGolden(path, u"statistics.htm"_s));
        // Named once in the page, once on the sink.
        QCOMPARE(Page(path).count(u"no start time.ses"_s), 1);
    }

    // Each row gives the unit system, the track length text, the lap count, and the expected
    // distance and fuel rows as "caption: value". An empty distance means no distance row at all.
    void distanceAndFuelFollowTheUnits_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("length");
        QTest::addColumn<int>("laps");
        QTest::addColumn<QString>("distance"); // caption: value, or "" for no row
        QTest::addColumn<QString>("fuel");
        // 3.5 km × 41 laps = 143.5 km. This is rounded to 144 before formatting with one decimal,
        // giving 144.0 rather than 143.5.
        QTest::newRow("143.5 km rounds to 144")
            << 0 << u"3500"_s << 41 << u"Total distance [km]: 144.0"_s << u"Total fuel [litres]: 10.0"_s;
        // 4.5 km × 45 = 202.5 km rounds to the even 202, not up to 203.
        QTest::newRow("202.5 km rounds to 202")
            << 0 << u"4500"_s << 45 << u"Total distance [km]: 202.0"_s << u"Total fuel [litres]: 10.0"_s;
        // 3500 m shown as 2.175 miles, times 41 laps.
        QTest::newRow("miles from the shown length")
            << 1 << u"3500"_s << 41 << u"Total distance [miles]: 89.2"_s << u"Total fuel [gallons]: 2.6420"_s;
        // The miles are the same as in the US row. 10 litres / 4.54609 = 2.1997 imperial gallons,
        // against 2.6420 US gallons.
        QTest::newRow("imperial gallons")
            << 2 << u"3500"_s << 41 << u"Total distance [miles]: 89.2"_s << u"Total fuel [gallons]: 2.1997"_s;
        // Fuel is shown even when the distance cannot be worked out.
        QTest::newRow("no distance without a length")
            << 0 << QString() << 41 << QString() << u"Total fuel [litres]: 10.0"_s;
        QTest::newRow("no distance with a length that is no number")
            << 0 << u"long"_s << 41 << QString() << u"Total fuel [litres]: 10.0"_s;
    }
    // Processes one session at Mugello and exports it with a length source and units set on the
    // context. The exact caption and value cells are then looked up in the page.
    void distanceAndFuelFollowTheUnits()
    {
        QFETCH(int, system);
        QFETCH(QString, length);
        QFETCH(int, laps);
        QFETCH(QString, distance);
        QFETCH(QString, fuel);
        QTemporaryDir dir;
        TSessionStatistics stats;
        QVERIFY(stats.ProcessFile(WriteSession(dir.path(), u"a.ses"_s, u"Mugello"_s, laps)));
        ReportSetup setup;
        LengthSources sources;
        sources.lengths.insert(u"Mugello"_s, length);
        ReportContext c = setup.Context(dir.filePath(u"Exports"_s));
        // The context keeps only a pointer, so sources must outlive the ExportStatistics call;
        // here both live in this scope.
        c.sources = &sources;
        c.units = Units(static_cast<UnitSystem>(system), TemperatureUnit::Celsius, PressureUnit::Mbar);
        const QString page = Page(ExportStatistics(stats, c, QString(), false));
        // Splits at the first ": " and wraps the parts in the exact markup between a bold caption
        // and its value cell. A value cannot then match in some other row.
        const auto item = [](const QString& captionAndValue) {
            const QString caption = captionAndValue.section(u": "_s, 0, 0);
            const QString value = captionAndValue.section(u": "_s, 1);
            return caption +
                   u"</B></FONT></TD>\r\n<TD WIDTH=\"5\">&nbsp;</TD>\r\n<TD ALIGN=\"left\"><FONT "
                   u"FACE=\"Arial, "
                   "Helvetica, sans-serif\" COLOR=\"#000000\" SIZE=\"2\">"_s +
                   value + u"</FONT>"_s;
        };
        if (distance.isEmpty())
            QVERIFY(!page.contains(u"Total distance"_s));
        else
            QVERIFY2(page.contains(item(distance)), qPrintable(distance));
        QVERIFY2(page.contains(item(fuel)), qPrintable(fuel));
    }

    // With one track the page has no summary section. With two tracks it has exactly one.
    void summaryOnlyWithMoreThanOneTrack()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        TSessionStatistics one;
        one.ProcessFile(SessionFixture(u"spa morning.ses"_s));
        one.ProcessFile(SessionFixture(u"spa afternoon.ses"_s));
        QVERIFY(!Page(ExportStatistics(one, setup.Context(dir.filePath(u"one"_s)), QString(), false))
                     .contains(u"Summary for all tracks"_s));
        TSessionStatistics two;
        two.ProcessFile(SessionFixture(u"spa morning.ses"_s));
        two.ProcessFile(SessionFixture(u"fuel gained.ses"_s));
        const QString page =
            Page(ExportStatistics(two, setup.Context(dir.filePath(u"two"_s)), QString(), false));
        QCOMPARE(page.count(u"Summary for all tracks"_s), 1);
        // Five laps in all; Spa's 7004 m is known, Assen's length is not: 3 x 7.004 km = 21 km.
        QVERIFY(page.contains(
            u"<B>Total laps</B></FONT></TD>\r\n<TD WIDTH=\"5\">&nbsp;</TD>\r\n<TD ALIGN=\"left\">"
            "<FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" SIZE=\"2\">5</FONT>"_s));
        // 21.0 appears twice, once in Spa's own section and once in the summary. This only holds
        // because Assen adds no distance.
        QCOMPARE(page.count(u"Total distance [km]</B></FONT></TD>\r\n<TD WIDTH=\"5\">&nbsp;</TD>\r\n<TD "
                            "ALIGN=\"left\"><FONT FACE=\"Arial, Helvetica, sans-serif\" COLOR=\"#000000\" "
                            "SIZE=\"2\">21.0</FONT>"_s),
                 2);
    }

    // A session with no laps still counts as a session. No best, average or optimal lap row is
    // written for it.
    void bestAndMeanWithoutLapsAreLeftEmpty()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        TSessionStatistics stats;
        stats.ProcessFile(SessionFixture(u"no laps.ses"_s));
        const QString page = Page(ExportStatistics(stats, setup.Context(dir.path()), QString(), true));
        QVERIFY(page.contains(u"<B>Total sessions</B>"_s));
        for (const QString& caption : {u"Best laptime"_s, u"Average laptime"_s, u"Optimal lap"_s})
            QVERIFY2(!page.contains(caption), qPrintable(caption));
        QVERIFY(!page.contains(u">-"_s)); // no negative figure such as -0.001
    }

    // Both a list whose only file is left out and an empty list return an empty path and write no
    // statistics file.
    void nothingToWriteWithoutATrack()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        setup.sink.ExpectWarningStartingWith(
            QDir::toNativeSeparators(SessionFixture(u"no start time.ses"_s)));
        const ReportContext c = setup.Context(dir.filePath(u"Exports"_s));
        QCOMPARE(ExportSessionStatistics({SessionFixture(u"no start time.ses"_s)}, c, QString(), false),
                 QString());
        QCOMPARE(ExportSessionStatistics({}, c, QString(), false), QString());
        QVERIFY(!QFileInfo::exists(dir.filePath(u"Exports/statistics.htm"_s)));
    }

    // The hostile text serves as the track name, session fields, slot name, title and file name.
    // The page must keep the same tag skeleton as a plain export and must escape the text.
    void hostileTextsAndNamesDoNotChangeTheMarkup()
    {
        const QString hostile = u"<script>alert(\"x&y\")</script> O'Neil');alert(1);(' ~ \\ ł🏁"_s;
        const auto export_ = [&](const QString& text, const QString& fileName, QTemporaryDir& dir) {
            TSessionStatistics stats;
            stats.ProcessFile(WriteSession(dir.path(), fileName, text, 3, text));
            // The second session gets a different track name, so the page has two tracks and its
            // summary section is checked too.
            stats.ProcessFile(WriteSession(dir.path(), u"second "_s + fileName, text + u"2"_s, 3, text));
            ReportSetup setup;
            return ReadBytes(ExportStatistics(stats, setup.Context(dir.filePath(u"Exports"_s)), text, true));
        };
        QTemporaryDir hostileDir, plainDir;
        const QByteArray page = export_(hostile, u"<b>O'Neil\\ & \"x\" ~ł🏁 #1?.ses"_s, hostileDir);
        const QByteArray plain = export_(u"plain"_s, u"plain.ses"_s, plainDir);
        QCOMPARE(TagSkeleton(page), TagSkeleton(plain));
        QVERIFY(!page.contains("<script"));
        QVERIFY(!page.contains("<b>"));
        QVERIFY(page.contains(
            "&lt;script&gt;alert(&quot;x&amp;y&quot;)&lt;/script&gt; O&#39;Neil&#39;);alert(1);"));
    }

    // The logotype path already points inside the exports folder. The export must leave that
    // file's bytes unchanged and reference it by bare name.
    void logotypeInTheExportsFolderIsNotCopiedOntoItself()
    {
        QTemporaryDir dir;
        const QString exports = dir.filePath(u"Exports"_s);
        QVERIFY(QDir().mkpath(exports));
        const QString logo = QDir(exports).filePath(u"logo.png"_s);
        QVERIFY(QFile::copy(ReportFixture(u"logo.png"_s), logo));
        const QByteArray before = ReadBytes(logo);
        ReportSetup setup;
        ReportContext c = setup.Context(exports);
        c.logotype = logo;
        TSessionStatistics stats;
        stats.ProcessFile(SessionFixture(u"spa morning.ses"_s));
        const QString page = Page(ExportStatistics(stats, c, QString(), false));
        QCOMPARE(ReadBytes(logo), before);
        // WIDTH=3 HEIGHT=2 are the fixture image's own size, so the image was read from the file
        // in place.
        QVERIFY(page.contains(u"<IMG SRC=\"logo.png\" WIDTH=3 HEIGHT=2 ALT=\"Logotype\">"_s));
    }

    // The form's title starts as the stored node text, and laps start excluded.
    void dialogTitleStartsWithTheLastChosenView()
    {
        Settings settings;
        settings.mSelectedCompletedSessionNodeText = u"Spa"_s;
        const StatisticsExportForm form = StatisticsExportForm::FromSettings(settings);
        QCOMPARE(form.title, u"Spa"_s);
        QVERIFY(!form.includeLaps);
    }

    // The time on track is given in milliseconds. An hour or more is shown as
    // hours:minutes:seconds without folding days, and zero gives an empty text.
    void timeOnTrackKeepsItsDays_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << QString();
        // 3,000,000 ms is 50 minutes. Below an hour the form is minutes:seconds.milliseconds.
        QTest::newRow("fifty minutes") << qint64(3'000'000) << u"50:00.000"_s;
        // The 999 ms are dropped, not rounded; rounding would give 24:00:00.
        QTest::newRow("just below a day") << qint64(86'399'999) << u"23:59:59"_s;
        QTest::newRow("a day") << qint64(86'400'000) << u"24:00:00"_s;
        // 2,246,461 s = 624 × 3600 + 61, giving 624 hours, 1 minute and 1 second.
        QTest::newRow("26 days and a bit") << qint64(2'246'461'000) << u"624:01:01"_s;
    }
    void timeOnTrackKeepsItsDays()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(TimeOnTrackText(ms), text);
    }
};

QTEST_GUILESS_MAIN(TestStatisticsReport)
#include "tst_statisticsreport.moc"
