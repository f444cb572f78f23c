// The tracks report: the index rows by first letter in list order, one page per track with its figures
// in the units of the options, the contacts' e-mail and home page as links only for http, https and
// mailto, the map scaled into its box, the movie link, hostile names and notes, and no tracks.
#include "ReportTestSupport.h"
#include "core/foundation/PwError.h"
#include "core/reports/TracksReport.h"
#include "core/tracks/TracksDatabase.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::test;

namespace {

// Adds the tracks in the given order, which the index keeps.
TracksDatabase Tracks(const QStringList& names)
{
    TracksDatabase db;
    for (const QString& n : names)
        db.AddTrack(n);
    return db;
}

// Track pages are decoded as UTF-8, unlike the Latin-1 reading in the other report tests.
QString Page(const QString& path)
{
    return QString::fromUtf8(ReadBytes(path));
}

// The value cell of a list row with that caption.
QString Item(const QString& caption, const QString& value)
{
    // The trailing </TD> stops a value from matching as the prefix of a longer one, such as 3500
    // inside 35000.
    return caption +
           u"</B></FONT></TD>\r\n<TD WIDTH=\"5\">&nbsp;</TD>\r\n<TD ALIGN=\"left\"><FONT FACE=\"Arial, "
           "Helvetica, sans-serif\" COLOR=\"#000000\" SIZE=\"2\">"_s +
           value + u"</FONT></TD>"_s;
}

// Each instance owns a fresh temporary folder, a sink and a context whose exports folder is
// Exports inside it.
struct Export {
    QTemporaryDir dir;
    ReportSetup setup;
    // context is initialised from dir and setup, so those two members must stay declared before
    // it.
    ReportContext context = setup.Context(dir.filePath(u"Exports"_s));

    // Passes the temporary folder as the last argument, so relative picture and movie paths such
    // as .\Tracks\... resolve inside it. Returns the index path.
    QString Run(const TracksDatabase& db, const TracksExportOptions& options = {})
    {
        return ExportTracks(db, options, context, dir.path());
    }
    QString TrackPage(const QString& fileName) const
    {
        return Page(QDir(context.exportsFolder).filePath(fileName));
    }
};

} // namespace

class TestTracksReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row lists the track names in database order, then the expected index rows as "letter:
    // tracks".
    void indexRowsByFirstLetterInListOrder_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("rows"); // letter: tracks
        QTest::newRow("a and A share a row") << QStringList{u"Assen"_s, u"anderstorp"_s, u"Brno"_s}
                                             << QStringList{u"A: Assen anderstorp"_s, u"B: Brno"_s};
        // The list is not sorted: B, A, B makes three rows because a row starts only when the
        // letter changes.
        QTest::newRow("only a change of letter starts a row")
            << QStringList{u"Brno"_s, u"Assen"_s, u"Bilster"_s}
            << QStringList{u"B: Brno"_s, u"A: Assen"_s, u"B: Bilster"_s};
        // Å and å are not folded together and appear as numeric references.
        QTest::newRow("letters beyond a to z are not folded")
            << QStringList{u"Åsa"_s, u"åby"_s, u"Zolder"_s}
            << QStringList{u"&#197;: &#197;sa"_s, u"&#229;: &#229;by"_s, u"Z: Zolder"_s};
    }
    // Splits the index at each table row and rebuilds "letter: link texts" for every row that has
    // a letter cell. Each track must also have its own page under TrackReportFileName.
    void indexRowsByFirstLetterInListOrder()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, rows);
        Export e;
        const QString index = Page(e.Run(Tracks(names)));
        QStringList found;
        for (const QString& row : index.split(u"<TR>"_s).mid(1)) {
            const QRegularExpression letter(u"SIZE=\"4\"><B>([^<]*)</B>"_s);
            const QRegularExpression link(u"<A HREF=\"[^\"]*\">([^<]*)</A>"_s);
            const auto l = letter.match(row);
            if (!l.hasMatch())
                continue;
            QStringList tracks;
            for (auto it = link.globalMatch(row); it.hasNext();)
                tracks << it.next().captured(1);
            found << l.captured(1) + u": "_s + tracks.join(QLatin1Char(' '));
        }
        QCOMPARE(found, rows);
        for (const QString& name : names)
            QVERIFY2(QFileInfo::exists(QDir(e.context.exportsFolder).filePath(TrackReportFileName(name))),
                     qPrintable(name));
    }

    // Each row gives the picture size, whether enlarging is allowed, and the expected size inside
    // a 1000 by 1000 box.
    void proportionalScale_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("enlarge");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("wide picture restricted") << QSize(2000, 1000) << false << QSize(1000, 500);
        // 1000 / 3000 = 1/3, so the width is 1000 / 3 = 333.3, which gives 333.
        QTest::newRow("tall picture restricted") << QSize(1000, 3000) << false << QSize(333, 1000);
        QTest::newRow("small picture stays") << QSize(500, 250) << false << QSize(500, 250);
        QTest::newRow("small picture fitted") << QSize(500, 250) << true << QSize(1000, 500);
        QTest::newRow("square picture fitted") << QSize(10, 10) << true << QSize(1000, 1000);
        // 1001 × 0.5 = 500.5, which rounds to the even 500.
        QTest::newRow("half a pixel rounds down to even") << QSize(1001, 2000) << false << QSize(500, 1000);
        // 1003 × 0.5 = 501.5, which rounds to the even 502.
        QTest::newRow("half a pixel rounds up to even") << QSize(1003, 2000) << false << QSize(502, 1000);
    }
    void proportionalScale()
    {
        QFETCH(QSize, size);
        QFETCH(bool, enlarge);
        QFETCH(QSize, shown);
        QCOMPARE(ProportionalScale(1000, 1000, enlarge, size), shown);
    }

    // Each row gives the unit system and the expected "caption=value" rows. Left turns have no
    // unit and look the same in both rows.
    void informationInTheUnitsOfTheOptions_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QStringList>("items"); // caption=value
        QTest::newRow("metric") << 0
                                << QStringList{u"Length [m]=3500"_s, u"Main straight [m]=800"_s,
                                               u"Dry consumption [litres]=0.45"_s, u"Left turns=6"_s};
        // 3500 m gives 2.175 miles, and 0.45 litres gives 0.1189 US gallons.
        QTest::newRow("US") << 1
                            << QStringList{u"Length [miles]=2.175"_s, u"Main straight [ft]=2622.95"_s,
                                           u"Dry consumption [gallons (US)]=0.1189"_s, u"Left turns=6"_s};
    }
    // The units are set on the context before Run. The four stored values are then looked up on
    // Assen's page as exact caption and value cells.
    void informationInTheUnitsOfTheOptions()
    {
        QFETCH(int, system);
        QFETCH(QStringList, items);
        Export e;
        e.context.units =
            Units(static_cast<UnitSystem>(system), TemperatureUnit::Celsius, PressureUnit::Mbar);
        TracksDatabase db = Tracks({u"Assen"_s});
        db.Record(0).SetValue(u"length"_s, u"3500"_s);
        db.Record(0).SetValue(u"main_straight_length"_s, u"800"_s);
        db.Record(0).SetValue(u"fuel_consumption_dry_track"_s, u"0.45"_s);
        db.Record(0).SetValue(u"left_turns"_s, u"6"_s);
        e.Run(db);
        const QString page = e.TrackPage(u"Assen.htm"_s);
        for (const QString& item : items)
            QVERIFY2(
                page.contains(Item(item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1))),
                qPrintable(item));
    }

    // Each row gives the record key, the stored text and the exact value cell expected on the
    // track page.
    void contactLinksOnlyForWebAndMail_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("value");
        QTest::newRow("mail address") << u"contact1_email"_s << u"anna@track.org"_s
                                      << u"<A HREF=\"mailto:anna@track.org\">anna@track.org</A>"_s;
        // In the link the quote and brackets are percent-encoded. In the shown text they are
        // entity-escaped.
        QTest::newRow("mail address with a quote")
            << u"contact2_email"_s << u"a\"><script>@x.org"_s
            << u"<A HREF=\"mailto:a%22%3E%3Cscript%3E@x.org\">a&quot;&gt;&lt;script&gt;@x.org</A>"_s;
        QTest::newRow("home page without a scheme gets http")
            << u"homepage"_s << u"www.track.org"_s << u"<A HREF=\"http://www.track.org\">www.track.org</A>"_s;
        QTest::newRow("home page with a port")
            << u"homepage"_s << u"www.track.org:8080/a"_s
            << u"<A HREF=\"http://www.track.org:8080/a\">www.track.org:8080/a</A>"_s;
        // The ampersand in the query is escaped as &amp; both in the link and in the text.
        QTest::newRow("https with a query")
            << u"homepage"_s << u"https://track.org/?a=1&b=2"_s
            << u"<A HREF=\"https://track.org/?a=1&amp;b=2\">https://track.org/?a=1&amp;b=2</A>"_s;
        // Schemes other than http, https and mailto get no link and are shown as text only.
        QTest::newRow("a script address stays text")
            << u"homepage"_s << u"javascript:alert(1)"_s << u"javascript:alert(1)"_s;
        QTest::newRow("a file address stays text")
            << u"homepage"_s << u"file:///etc/passwd"_s << u"file:///etc/passwd"_s;
    }
    void contactLinksOnlyForWebAndMail()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, value);
        Export e;
        TracksDatabase db = Tracks({u"Assen"_s});
        db.Record(0).SetValue(key, stored);
        e.Run(db);
        const QString page = e.TrackPage(u"Assen.htm"_s);
        const QString caption = key == u"homepage"_s ? u"Home page"_s : u"E-mail"_s;
        QVERIFY2(page.contains(Item(caption, value)), qPrintable(page));
        // Two links are always on the page. A third is expected only when the value cell is itself
        // a link.
        QCOMPARE(page.count(u"<A "_s), value.startsWith(u"<A "_s) ? 3 : 2); // the footer and the way back
    }

    // Each row gives whether the size is controlled, whether the map is fitted, the maximum width
    // text and the expected size attributes. The maximum height is always 1000.
    void mapScaledIntoItsBox_data()
    {
        QTest::addColumn<bool>("control");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<QString>("maxWidth");
        QTest::addColumn<QString>("size");
        // The map fixture is 3 x 2 pixels.
        QTest::newRow("size not controlled") << false << false << u"1"_s << u"WIDTH=\"3\" HEIGHT=\"2\""_s;
        // 3 by 2 scaled into width 1 is 1 by 0.67, which rounds to 1 by 1.
        QTest::newRow("restricted to a smaller box")
            << true << false << u"1"_s << u"WIDTH=\"1\" HEIGHT=\"1\""_s;
        QTest::newRow("restricted, fits already")
            << true << false << u"30"_s << u"WIDTH=\"3\" HEIGHT=\"2\""_s;
        QTest::newRow("fitted to the box") << true << true << u"30"_s << u"WIDTH=\"30\" HEIGHT=\"20\""_s;
        // Text that is not a number counts as 1000: 3 by 2 scaled by 1000 / 3 gives 1000 by 666.7,
        // so 667.
        QTest::newRow("no number is 1000") << true << true << u"wide"_s << u"WIDTH=\"1000\" HEIGHT=\"667\""_s;
        QTest::newRow("nought is 1000") << true << true << u"0"_s << u"WIDTH=\"1000\" HEIGHT=\"667\""_s;
    }
    // Puts the map under Tracks in the data folder and stores it as a backslash-separated relative
    // path. The map must be copied into Exports, and the IMG tag must percent-encode its space and
    // escape the track name in ALT.
    void mapScaledIntoItsBox()
    {
        QFETCH(bool, control);
        QFETCH(bool, fit);
        QFETCH(QString, maxWidth);
        QFETCH(QString, size);
        Export e;
        QVERIFY(QDir().mkpath(e.dir.filePath(u"Tracks"_s)));
        QVERIFY(QFile::copy(ReportFixture(u"logo.png"_s), e.dir.filePath(u"Tracks/assen map.png"_s)));
        TracksDatabase db = Tracks({u"Assen & <Co>"_s});
        db.Record(0).SetValue(u"picture"_s, u".\\Tracks\\assen map.png"_s);
        TracksExportOptions o;
        o.controlImageSize = control;
        o.fitImages = fit;
        o.maxWidth = maxWidth;
        o.maxHeight = u"1000"_s;
        e.Run(db, o);
        QVERIFY(QFileInfo::exists(QDir(e.context.exportsFolder).filePath(u"assen map.png"_s)));
        // TrackReportFileName gives the page name, since "&" and brackets in the track name change
        // it.
        const QString page = e.TrackPage(TrackReportFileName(u"Assen & <Co>"_s));
        QVERIFY2(page.contains(u"<IMG SRC=\"assen%20map.png\" ALT=\"Map of Assen &amp; &lt;Co&gt;\" "_s +
                               size + u">"_s),
                 qPrintable(page));
    }

    void noMapWithoutAPicture()
    {
        Export e;
        TracksDatabase db = Tracks({u"Assen"_s});
        // The picture path names a file that does not exist, so no IMG tag may appear.
        db.Record(0).SetValue(u"picture"_s, u"missing.png"_s);
        e.Run(db);
        QVERIFY(!e.TrackPage(u"Assen.htm"_s).contains(u"<IMG SRC=\"missing"_s));
    }

    // Three runs share one Export and its exports folder. Leaving copyMovies off links the
    // original file, turning it on copies the movie beside the page, and turning movieLinks off
    // removes the movie.
    void movieLinkedBesideOrWhereItIs()
    {
        Export e;
        QVERIFY(QDir().mkpath(e.dir.filePath(u"Tracks/Movies"_s)));
        const QString movie = e.dir.filePath(u"Tracks/Movies/lap & onboard.mp4"_s);
        QFile f(movie);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("movie");
        f.close();
        TracksDatabase db = Tracks({u"Assen"_s});
        db.Record(0).SetValue(u"movie"_s, u".\\Tracks\\Movies\\lap & onboard.mp4"_s);

        TracksExportOptions where;
        where.copyMovies = false;
        e.Run(db, where);
        // Where it is: a file address that leads back to the movie, whatever its name holds.
        const QRegularExpression link(u"<A HREF=\"(file:[^\"]*)\">lap &amp; onboard.mp4</A>"_s);
        const QRegularExpressionMatch m = link.match(e.TrackPage(u"Assen.htm"_s));
        QVERIFY(m.hasMatch());
        // The decoded file URL must lead to the movie's absolute path.
        QCOMPARE(QUrl::fromEncoded(m.captured(1).toLatin1()).toLocalFile(),
                 QFileInfo(movie).absoluteFilePath());
        // This check must come before the copying run, which writes the movie into the same
        // exports folder.
        QVERIFY(!QFileInfo::exists(QDir(e.context.exportsFolder).filePath(u"lap & onboard.mp4"_s)));

        TracksExportOptions beside;
        beside.copyMovies = true;
        // The copy uses a relative link with the space and ampersand percent-encoded. Its bytes
        // must equal the original file.
        e.Run(db, beside);
        QVERIFY(e.TrackPage(u"Assen.htm"_s)
                    .contains(Item(u"Movie"_s,
                                   u"<A HREF=\"lap%20%26%20onboard.mp4\">lap &amp; onboard.mp4</A>"_s)));
        QCOMPARE(ReadBytes(QDir(e.context.exportsFolder).filePath(u"lap & onboard.mp4"_s)),
                 QByteArray("movie"));

        TracksExportOptions none;
        none.movieLinks = false;
        none.copyMovies = true;
        e.Run(db, none);
        // With links off the movie is not mentioned at all, even though copying is on.
        QVERIFY(!e.TrackPage(u"Assen.htm"_s).contains(u"onboard"_s));
    }

    void hostileNamesAndNotesDoNotChangeTheMarkup()
    {
        // Track names cannot hold ";" or brackets; everything else may come.
        const QString hostile = u"<script>alert(\"x&y\")</script> O'Neil') ~ \\ ł🏁 #1?"_s;
        // Every record key except the link and file fields gets the hostile text, and the notes
        // hold it twice. The function returns the index and the one track page.
        const auto pages = [&](const QString& text) {
            Export e;
            TracksDatabase db = Tracks({text});
            for (const QString& key : TTrackInfo::Keys()) {
                if (key != u"picture"_s && key != u"movie"_s && key != u"homepage"_s &&
                    !key.endsWith(u"email"_s))
                    db.Record(0).SetValue(key, text);
            }
            db.Record(0).notes = text + u"\r\n"_s + text;
            const QByteArray index = ReadBytes(e.Run(db));
            QDir exports(e.context.exportsFolder);
            // The track page is found by listing the .htm files and taking the one that is not
            // tracks.htm.
            const QStringList others = exports.entryList({u"*.htm"_s}, QDir::Files);
            QByteArray track;
            for (const QString& name : others) {
                if (name != u"tracks.htm"_s)
                    track = ReadBytes(exports.filePath(name));
            }
            return std::pair{index, track};
        };
        const auto [badIndex, badTrack] = pages(hostile);
        const auto [plainIndex, plainTrack] = pages(u"plain"_s);
        // Guards against comparing two empty pages if no track page was found.
        QVERIFY(!badTrack.isEmpty());
        QCOMPARE(TagSkeleton(badIndex), TagSkeleton(plainIndex));
        QCOMPARE(TagSkeleton(badTrack), TagSkeleton(plainTrack));
        for (const QByteArray& page : {badIndex, badTrack}) {
            QVERIFY(!page.contains("<script"));
            QVERIFY(page.contains("&lt;script&gt;alert(&quot;x&amp;y&quot;)&lt;/script&gt;"));
        }
    }

    // An empty database throws PwError with the shown message, and no index file is left behind.
    void noTracksIsRefused()
    {
        Export e;
        try {
            e.Run(TracksDatabase());
            // Reached only if Run returns instead of throwing.
            QFAIL("an empty tracks list was written");
        } catch (const PwError& err) {
            QCOMPARE(err.Message(), u"You first have to add some tracks!"_s);
        }
        QVERIFY(!QFileInfo::exists(QDir(e.context.exportsFolder).filePath(u"tracks.htm"_s)));
    }
};

QTEST_GUILESS_MAIN(TestTracksReport)
#include "tst_tracksreport.moc"
