/*
 * Builds the ReportContext from the settings and prepares the exports folder that reports are
 * written to. FromSettings copies the look and options and turns a relative logotype path into one
 * inside the data folder. PrepareExportsFolder then creates the folder and copies the logotype
 * there, and WriteLogotype later reads that copy's pixel size. Both the logotype copy and
 * CopyIntoExports go through CopyReplacing, and both judge success by whether the target file
 * exists afterwards, not by whether the copy ran.
 */
#include "core/reports/ReportContext.h"

#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/Translate.h"
#include "core/reports/HTMLWriter.h"
#include "core/reports/PictureSize.h"
#include "core/reports/SessionReportSources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

namespace pw {

namespace {

// A logotype is a small picture; anything larger is not copied into every export.
constexpr qint64 kMaxLogotypeBytes = 32 * 1024 * 1024;

bool IsPictureName(const QString& fileName)
{
    static const QStringList pictures{QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("bmp"), QStringLiteral("ico"), QStringLiteral("emf"),
                                      QStringLiteral("wmf"), QStringLiteral("png")};
    // emf and wmf pass this test, though PictureSizeOf reads no size from them, so WriteLogotype
    // adds no block for such a copy.
    return pictures.contains(QFileInfo(fileName).suffix().toLower());
}

bool SameFile(const QString& a, const QString& b)
{
    // Canonical paths resolve links and relative parts, so two spellings of one file compare
    // equal; a missing file's canonical path is empty, so it never matches.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Copies whole and atomically, so that a failed copy leaves the older one in place. Pieces at a time:
// a track's movie may be far larger than memory should hold.
bool CopyReplacing(const QString& source, const QString& target, qint64 maxBytes)
{
    QFile in(source);
    // The size limit is checked against the source's size before anything is written, so an
    // oversized source leaves the target untouched.
    if (!in.open(QIODevice::ReadOnly) || in.size() > maxBytes)
        return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    constexpr qint64 kPiece = 1024 * 1024;
    while (!in.atEnd()) {
        const QByteArray piece = in.read(kPiece);
        if (in.error() != QFileDevice::NoError || out.write(piece) != piece.size())
            return false;
    }
    // Nothing replaces the target until commit; after an early return, the uncommitted QSaveFile
    // discards its temporary file.
    return out.commit();
}

} // namespace

ReportContext ReportContext::FromSettings(const Settings& s, const QString& dataFolder,
                                          const QString& exportsFolder)
{
    ReportContext c;
    c.exportsFolder = exportsFolder.isEmpty() ? ExportsFolderOf(dataFolder) : exportsFolder;
    c.dataFolder = dataFolder;
    c.backgroundImage = s.mHTMLBGImage;
    c.backgroundColor = s.mHTMLBGColor;
    c.headerColor = s.mHTMLTHColor;
    c.contentColor = s.mHTMLTCColor;
    c.textColor = s.mHTMLTextColor;
    c.fontFamily = s.mHTMLFontFamily;
    if (!s.mLogoFileName.isEmpty()) {
        QString logo = s.mLogoFileName;
        // Only forward slashes are used, so a path saved with backslashes still resolves; for
        // example, logos\team.png in data folder /d gives /d/logos/team.png.
        logo.replace(QLatin1Char('\\'), QLatin1Char('/'));
        c.logotype = QDir::isAbsolutePath(logo) ? logo : QDir(dataFolder).filePath(logo);
    }
    c.exportPartSetupNames = s.mHTMLExportPartSetupNames;
    c.pageBreakBeforeLapTimes = s.mHTMLPageBreakBeforeSessions;
    c.maxLapsToShow = s.mHTMLSessionMaxLapsToShow;

    c.units = Units::FromSettings(s);
    c.currentVehicle = s.mVehicleTypeStr;
    c.percentForMean = s.mPercentForMean;
    return c;
}

double ReportContext::Now() const
{
    return clock ? clock->Now() : 0.0;
}

const ISessionReportSources& ReportContext::Sources() const
{
    static const ISessionReportSources none;
    // The fallback is a function-local static, so the returned reference stays valid however long
    // the caller keeps it.
    return sources ? *sources : none;
}

void ReportContext::ApplyStyle(THTMLWriter& w) const
{
    w.FontColor = ColorToHtml(static_cast<quint32>(textColor));
    w.FontFamily = fontFamily;
    w.BackgroundImage = backgroundImage;
    w.BackgroundColor = ColorToHtml(static_cast<quint32>(backgroundColor));
    w.HeaderColor = ColorToHtml(static_cast<quint32>(headerColor));
    w.ContentColor = ColorToHtml(static_cast<quint32>(contentColor));
}

QString ExportsFolderOf(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("Exports"));
}

QString SessionBaseName(const QString& sessionFilePath)
{
    const QFileInfo file(sessionFilePath);
    // completeBaseName drops only the last suffix, so race.day1.ses gives race.day1.
    return file.isFile() ? file.completeBaseName() : QStringLiteral("untitled");
}

QString SessionReportFileName(const QString& baseName)
{
    // The folded name stays readable; the sanitiser keeps any name a single file in the folder.
    return QStringLiteral("session_") + SanitizePathComponent(SafeFileName(baseName)) +
           QStringLiteral(".htm");
}

QString TrackReportFileName(const QString& trackName)
{
    if (trackName.isEmpty())
        return {};
    return SanitizePathComponent(SafeFileName(trackName)) + QStringLiteral(".htm");
}

QString PrepareExportsFolder(const ReportContext& c)
{
    // mkpath also succeeds when the folder already exists, so only a real failure raises.
    if (!QDir().mkpath(c.exportsFolder))
        throw PwError(Tr("Cannot create directory ") + QDir::toNativeSeparators(c.exportsFolder));
    if (c.logotype.isEmpty())
        return {};
    const QFileInfo source(c.logotype);
    const QString name = SanitizePathComponent(source.fileName());
    if (!IsPictureName(name))
        return {};
    const QString target = QDir(c.exportsFolder).filePath(name);
    // The copy is skipped when the logotype already is the target. A failed copy warns only when a
    // sink is set, and any older copy stays in place.
    if (source.isFile() && !SameFile(source.absoluteFilePath(), target) &&
        !CopyReplacing(source.absoluteFilePath(), target, kMaxLogotypeBytes) && c.sink)
        c.sink->Warning(Fmt(Tr("Cannot copy %s to %s"), {QDir::toNativeSeparators(source.absoluteFilePath()),
                                                         QDir::toNativeSeparators(target)}));
    // Success is judged by the file being there, so an older copy kept after a failed copy still
    // gives its name.
    return QFileInfo(target).isFile() ? name : QString();
}

QString CopyIntoExports(const QString& source, const QString& exportsFolder, bool replace)
{
    const QFileInfo from(source);
    if (!from.isFile())
        return {};
    const QString name = SanitizePathComponent(from.fileName());
    if (name.isEmpty())
        return {};
    const QString target = QDir(exportsFolder).filePath(name);
    const bool there = QFileInfo(target).isFile();
    // Without replace, an existing copy is kept as it is. There is no size limit here, and a
    // failed copy is not reported, only seen in the result below.
    if ((replace || !there) && !SameFile(from.absoluteFilePath(), target))
        CopyReplacing(from.absoluteFilePath(), target, std::numeric_limits<qint64>::max());
    return QFileInfo(target).isFile() ? name : QString();
}

void WriteLogotype(THTMLWriter& w, const QString& folder, const QString& logoFileName)
{
    if (logoFileName.isEmpty())
        return;
    // No size is known for an unreadable or unknown picture, and then no block is written.
    const auto size = PictureFileSize(QDir(folder).filePath(logoFileName));
    if (size)
        w.AddLogotype(logoFileName, size->width(), size->height());
}

} // namespace pw
