/*
 * Exports the tracks database as HTML pages: an index page, "tracks.htm", with links grouped by
 * first letter, and one page per track. ExportTracks rejects an empty database, prepares the
 * exports folder, writes the index and then each track page through one TrackPageWriter. That
 * writer shares the options, the context and the data folder across all pages. Each page lists the
 * track's information and organisation, then a map picture copied into the exports folder, then
 * the notes. The picture may be scaled by ProportionalScale when the options ask for it. Movie
 * links may point at the original file or at a copy in the exports folder.
 */
#include "core/reports/TracksReport.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"
#include "core/reports/HTMLWriter.h"
#include "core/reports/PictureSize.h"
#include "core/reports/ReportContext.h"
#include "core/tracks/TrackFiles.h"
#include "core/tracks/TracksDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

const QString kIndexFileName = u"tracks.htm"_s;
// Used whenever a typed width or height box is empty or does not hold a positive whole number.
constexpr int kDefaultImageSize = 1000;

int ImageSize(const QString& typed)
{
    // For example, " 800 " gives 800, while "0", "-5" or "abc" give 1000.
    const std::optional<int> n = TryTextToInt(typed.trimmed());
    // Nought would divide by nought; a box of no size shows nothing anyway.
    return n && *n > 0 ? *n : kDefaultImageSize;
}

// The index groups tracks by their first letter; only a to z are folded to upper case.
QString GroupLetter(const QString& name)
{
    // Tracks with an empty name get an empty letter and share one group.
    if (name.isEmpty())
        return {};
    QChar c = name.front();
    // Letters outside a to z are kept as they are, so an accented lower-case initial heads a group
    // apart from its upper-case form.
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        c = QChar(c.unicode() - 'a' + 'A');
    return QString(c);
}

// A home page as a link target: http, https and mailto as they are, an address without any scheme as
// http; another scheme gives no link.
std::optional<Href> HomePageHref(const QString& address)
{
    // A blank address gives no link. The home page cell then shows the typed text unlinked.
    const QString a = address.trimmed();
    if (a.isEmpty())
        return std::nullopt;
    // Whatever Href::Web accepts as typed is used unchanged. Only a rejected address goes on to
    // the scheme test below.
    if (const auto web = Href::Web(a))
        return web;
    // "name:" before any dot is a scheme ("javascript:", "file:"); "www.x.org:8080" is a host and port.
    static const QRegularExpression scheme(u"^[A-Za-z][A-Za-z0-9+-]*:"_s);
    if (scheme.match(a).hasMatch())
        return std::nullopt;
    return Href::Web(u"http://"_s + a);
}

// One writer serves every track page. It holds the options and the context by reference, so both
// must outlive it.
class TrackPageWriter {
public:
    TrackPageWriter(const TracksExportOptions& options, const ReportContext& context,
                    const QString& dataFolder)
        : mOptions(options), mContext(context), mDataFolder(dataFolder)
    {
    }

    void Write(const QString& name, const TTrackInfo& record, const QString& logotype)
    {
        // The picture is copied before the page file is opened. Map later skips an empty result,
        // so a track without a usable picture gets no map group.
        const QString picture = CopyIntoExports(ResolveTrackFile(mDataFolder, record.Value(u"picture"_s)),
                                                mContext.exportsFolder, true);
        THTMLWriter w;
        w.CreateFile(QDir(mContext.exportsFolder).filePath(TrackReportFileName(name)), mContext.Now());
        mContext.ApplyStyle(w);
        w.InitDocument(QStringLiteral("Pacewright ") + Tr("Track") + QStringLiteral(": ") + name);
        WriteLogotype(w, mContext.exportsFolder, logotype);
        w.InitTable("90%");
        w.InitGroupTitle(name, Html(), 2);
        w.EndOfGroup();
        w.InitGroup(Tr("Information"), Tr("Organization"), true);
        Information(w, record);
        Organisation(w, record);
        w.EndOfGroup();
        Map(w, name, picture);
        // The notes group is written only when the notes hold more than blanks.
        if (!record.notes.trimmed().isEmpty()) {
            w.InitGroup(Tr("Notes"), Html(), false);
            w.InitContent();
            w.WriteText(NotesToHtml(record.notes));
            w.EndOfContent();
            w.EndOfGroup();
        }
        w.WriteNote(mContext.versionText, 2);
        w.EndOfTable();
        // The back link names the index file directly, so it must stay equal to kIndexFileName.
        w.WriteTag("<P><A HREF=\"tracks.htm\">");
        w.WriteHeader2(Tr("Back To Tracks"));
        w.WriteTag("</A></P>");
        w.EndOfDocument();
        w.CloseFile();
    }

private:
    QString Shown(const TTrackInfo& record, const char* key) const
    {
        // The same key selects the record's value and tells TrackShownValue which unit conversion
        // applies.
        const QString k = QLatin1String(key);
        return TrackShownValue(k, record.Value(k), mContext.units);
    }

    void Information(THTMLWriter& w, const TTrackInfo& record)
    {
        const Units& units = mContext.units;
        // The volume caption of the current units is appended to both consumption captions.
        const QString volume = u" ["_s + units.VolumeCaption() + QLatin1Char(']');
        w.InitContent();
        w.InitList();
        w.AddListItem(TrackUnitCaption(u"length"_s, units), Shown(record, "length"));
        w.AddListItem(TrackUnitCaption(u"width"_s, units), Shown(record, "width"));
        w.AddListItem(TrackUnitCaption(u"main_straight_length"_s, units),
                      Shown(record, "main_straight_length"));
        w.AddListItem(Tr("Surface"), Shown(record, "surface"));
        w.AddListItem(Tr("Left turns"), Shown(record, "left_turns"));
        w.AddListItem(Tr("Right turns"), Shown(record, "right_turns"));
        // Fuel per lap in the unit of the options, as the tracks page shows it.
        w.AddListItem(Tr("Dry consumption") + volume, Shown(record, "fuel_consumption_dry_track"));
        w.AddListItem(Tr("Wet consumption") + volume, Shown(record, "fuel_consumption_wet_track"));
        w.AddListItem(TrackUnitCaption(u"altitude"_s, units), Shown(record, "altitude"));
        w.AddListItem(Tr("Country"), Shown(record, "country"));
        w.AddListItem(Tr("City"), Shown(record, "city"));
        Movie(w, record);
        w.EndOfList();
        w.EndOfContent();
    }

    void Movie(THTMLWriter& w, const TTrackInfo& record)
    {
        if (!mOptions.movieLinks)
            return;
        const QString path = ResolveTrackFile(mDataFolder, record.Value(u"movie"_s));
        const QFileInfo movie(path);
        // A movie entry that is blank or does not point to an existing file gives no row.
        if (path.isEmpty() || !movie.isFile())
            return;
        // The link points at the original absolute path unless a copy into the exports folder
        // succeeds, that is, returns a non-empty name.
        Href target = Href::LocalFile(movie.absoluteFilePath());
        if (mOptions.copyMovies) {
            const QString copy = CopyIntoExports(path, mContext.exportsFolder, false);
            if (!copy.isEmpty())
                target = Href::File(copy);
        }
        w.AddListItem(Tr("Movie"), w.CreateLink(movie.fileName(), target));
    }

    void Organisation(THTMLWriter& w, const TTrackInfo& record)
    {
        const auto mail = [&](const QString& address) -> Html {
            const QString a = address.trimmed();
            // An empty address gives an empty cell. An address that Href::Web rejects as a mailto
            // target is shown as plain text.
            if (a.isEmpty())
                return {};
            const auto href = Href::Web(u"mailto:"_s + a);
            return href ? w.CreateLink(a, *href) : Html(a);
        };
        const QString homepage = record.Value(u"homepage"_s);
        const auto home = HomePageHref(homepage);
        w.InitContent();
        w.InitList();
        w.AddListItem(Tr("Name"), record.Value(u"organisation"_s));
        w.AddListItem(Tr("Address"), record.Value(u"adress"_s));
        w.AddListItem(Tr("Phone"), record.Value(u"phone"_s));
        w.AddListItem(Tr("Telefax"), record.Value(u"telefax"_s));
        w.AddListItem(Tr("Accounts"), record.Value(u"accounts"_s));
        w.AddListItem(Tr("Contact"), record.Value(u"contact1"_s));
        w.AddListItem(Tr("E-mail"), mail(record.Value(u"contact1_email"_s)));
        w.AddListItem(Tr("Contact"), record.Value(u"contact2"_s));
        w.AddListItem(Tr("E-mail"), mail(record.Value(u"contact2_email"_s)));
        // A linked home page shows the trimmed address; an unlinked one shows the text as stored.
        w.AddListItem(Tr("Home page"), home ? w.CreateLink(homepage.trimmed(), *home) : Html(homepage));
        w.EndOfList();
        w.EndOfContent();
    }

    void Map(THTMLWriter& w, const QString& name, const QString& picture)
    {
        if (picture.isEmpty())
            return;
        // The size is read from the copy in the exports folder. A picture whose size cannot be
        // read gets no map group.
        const auto size = PictureFileSize(QDir(mContext.exportsFolder).filePath(picture));
        if (!size)
            return;
        QSize shown = *size;
        // Without size control the picture keeps its own width and height.
        if (mOptions.controlImageSize)
            shown = ProportionalScale(ImageSize(mOptions.maxWidth), ImageSize(mOptions.maxHeight),
                                      mOptions.fitImages, shown);
        w.InitGroup(Tr("Map"), Html(), false);
        w.InitContent();
        w.WriteTag("<CENTER>");
        // The ALT text is built with Fmt from the track name and escaped as an attribute value.
        w.WriteTag(Html("<IMG SRC=\"") + Href::File(picture).ToMarkup() + Html("\" ALT=\"") +
                   ToHTMLAttribute(Fmt(Tr("Map of %s"), {name})) + Html("\" WIDTH=\"") +
                   Html::Number(shown.width()) + Html("\" HEIGHT=\"") + Html::Number(shown.height()) +
                   Html("\">"));
        w.WriteTag("</CENTER>");
        w.EndOfContent();
        w.EndOfGroup();
    }

    const TracksExportOptions& mOptions;
    const ReportContext& mContext;
    const QString mDataFolder;
};

void WriteIndex(const TracksDatabase& tracks, const ReportContext& context, const QString& logotype,
                const QString& path)
{
    THTMLWriter w;
    w.CreateFile(path, context.Now());
    context.ApplyStyle(w);
    w.InitDocument(QStringLiteral("Pacewright ") + Tr("Tracks"));
    WriteLogotype(w, context.exportsFolder, logotype);
    w.InitTable(Html());
    w.InitGroupTitle(Tr("Tracks"), Html(), 2);
    w.EndOfGroup();
    // Only a change of letter starts a row: tracks added since the list was sorted sit at its end.
    const QStringList& names = tracks.Names();
    // i advances only in the inner loop. That loop always takes at least names[i], whose letter it
    // just computed, so the outer loop ends. Names "Avon, Brook, Alder" give three rows: A, B and
    // A again.
    for (qsizetype i = 0; i < names.size();) {
        const QString letter = GroupLetter(names[i]);
        w.WriteTag("<TR>");
        w.InitContent();
        w.WriteHeader2(letter);
        w.EndOfContent();
        w.InitContent();
        for (; i < names.size() && GroupLetter(names[i]) == letter; ++i) {
            w.WriteLink(names[i], Href::File(TrackReportFileName(names[i])));
            w.WriteTag("&nbsp;&nbsp;&nbsp;");
        }
        w.EndOfContent();
        w.WriteTag("</TR>");
    }
    w.WriteNote(context.versionText, 2);
    w.EndOfTable();
    w.EndOfDocument();
    w.CloseFile();
}

} // namespace

// Non-positive bounds or a picture without size are returned unchanged. The side with the larger
// ratio to its bound sets the scale, and a tie goes to the height. For example, 2000×1000 within
// 1000×1000 gives 1000×500. 400×300 stays as it is unless enlarging is allowed, in which case it
// becomes 1000×750.
QSize ProportionalScale(int maxWidth, int maxHeight, bool allowEnlarging, QSize size)
{
    if (maxWidth <= 0 || maxHeight <= 0 || size.width() <= 0 || size.height() <= 0)
        return size;
    const double rh = static_cast<double>(size.height()) / maxHeight;
    const double rw = static_cast<double>(size.width()) / maxWidth;
    if (rh >= rw && (allowEnlarging || rh > 1))
        return {static_cast<int>(std::nearbyint(size.width() / rh)), maxHeight};
    if (rh < rw && (allowEnlarging || rw > 1))
        return {maxWidth, static_cast<int>(std::nearbyint(size.height() / rw))};
    return size;
}

QString ExportTracks(const TracksDatabase& tracks, const TracksExportOptions& options,
                     const ReportContext& context, const QString& dataFolder)
{
    // The error is raised before the exports folder is touched.
    if (tracks.Count() == 0)
        throw PwError(Tr("You first have to add some tracks!"));
    const QString logotype = PrepareExportsFolder(context);
    const QString index = QDir(context.exportsFolder).filePath(kIndexFileName);
    WriteIndex(tracks, context, logotype, index);
    TracksExportOptions used = options;
    // Copying movies only counts when movie links are on, so the pages see a consistent pair of
    // options.
    used.copyMovies = options.movieLinks && options.copyMovies;
    TrackPageWriter pages(used, context, dataFolder);
    // Names()[i] and Record(i) are paired by position, so the page file name and the record belong
    // to the same track.
    for (int i = 0; i < tracks.Count(); ++i)
        pages.Write(tracks.Names()[i], tracks.Record(i), logotype);
    return index;
}

} // namespace pw
