/*
 * Carries the Options dialog's preferences between Settings and the dialog's text form. The typed
 * numbers are checked against the optionrange bounds, and the confirmed values are taken into
 * Settings. It also reports which changes the window must act on, and copies a chosen background
 * picture into the data folder's Exports folder. The expected order is FromSettings to fill the
 * dialog and keep as the `opened` snapshot, then CheckOptionValues until it returns nullopt, then
 * ApplyOptionValues. Numbers that still fail their range are skipped by ApplyOptionValues, so
 * Settings keeps its old value.
 */
#include "core/shell/Options.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pw {

namespace {

// Captions used inside fault messages. BackupDays breaks out of the switch, so its caption is also
// the fallback returned for any value outside the enum.
QString FieldCaption(OptionField field)
{
    switch (field) {
    case OptionField::PercentForMean:
        return Tr("Percentage of best laps");
    case OptionField::MaxLapsToShow:
        return Tr("Laps listed in a table");
    case OptionField::LabelColumns:
        return Tr("Columns");
    case OptionField::LabelWidth:
        return Tr("Label width");
    case OptionField::LabelHeight:
        return Tr("Label height");
    case OptionField::LabelIndentLeft:
        return Tr("Indent from left");
    case OptionField::LabelIndentTop:
        return Tr("Indent from top");
    case OptionField::LabelFontSize:
        return Tr("Font size");
    case OptionField::BackupDays:
        break;
    }
    return Tr("Days between backup reminders");
}

// nullopt both for text that is no whole number and for one outside the inclusive range: with
// kPercentForMean {0, 100}, "100" gives 100 and "101" gives nullopt.
std::optional<int> IntInRange(const QString& text, IntRange range)
{
    const auto value = TryTextToInt(text);
    if (!value || *value < range.min || *value > range.max)
        return std::nullopt;
    return value;
}

std::optional<double> NumberInRange(const QString& text, NumberRange range)
{
    const auto value = TryTextToFloat(text);
    if (!value || *value < range.min || *value > range.max)
        return std::nullopt;
    return value;
}

// For example, PercentForMean gives a message naming "Percentage of best laps" with the bounds 0
// and 100.
OptionFault IntFault(OptionField field, IntRange range)
{
    return {field, Fmt(Tr("\"%s\" must be a whole number from %d to %d."),
                       {FieldCaption(field), QString::number(range.min), QString::number(range.max)})};
}

// The bounds go through FormatFixed with precision 0, so both ends of a NumberRange appear in the
// message.
OptionFault NumberFault(OptionField field, NumberRange range)
{
    return {field, Fmt(Tr("\"%s\" must be a number from %s to %s."),
                       {FieldCaption(field), FormatFixed(range.min, 0), FormatFixed(range.max, 0)})};
}

// The stored form of a label number as the user sees it: the shortest exact text.
QString NumberText(double value)
{
    // Any '.' in the full-precision text becomes ',' when the current locale's decimal point is a
    // comma, so the text reads as the user would type it there.
    QString text = FormatFullPrecision(value);
    if (QLocale().decimalPoint() == QLatin1String(","))
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

// Assigns only when the value differs and reports whether it did. A repeated value returns false,
// so OR-ing the results tells whether the settings file must be written.
template <typename T> bool Take(T& held, const T& chosen)
{
    if (held == chosen)
        return false;
    held = chosen;
    return true;
}

// Judged by suffix alone, case-insensitively: "photo.PNG" passes, a file without a suffix fails,
// and the content is never read.
bool IsPicture(const QFileInfo& file)
{
    static const QStringList pictures{QStringLiteral("gif"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("bmp"), QStringLiteral("ico"), QStringLiteral("png")};
    return pictures.contains(file.suffix().toLower());
}

} // namespace

// Numbers become the text the dialog edits. This result, kept unchanged, is the `opened` snapshot
// that lets CheckOptionValues skip untouched fields.
OptionValues OptionValues::FromSettings(const Settings& s)
{
    OptionValues v;
    v.units = Units::FromSettings(s);
    v.percentText = QString::number(s.mPercentForMean);
    v.driverNames = s.mSelectableDriverNames;
    v.loadLastSessionAtStartup = s.mSessionLoadLastAtStartup;
    v.includePitLaps = s.mSessionIncludePitLaps;
    v.smartSaveUsingTrackFolders = s.mSmartSaveUsingTrackFolders;
    v.fontFamily = s.mHTMLFontFamily;
    v.maxLapsText = QString::number(s.mHTMLSessionMaxLapsToShow);
    v.colours = {s.mHTMLBGColor, s.mHTMLTHColor, s.mHTMLTCColor, s.mHTMLTextColor};
    v.exportPartSetupNames = s.mHTMLExportPartSetupNames;
    v.pageBreakBeforeSessions = s.mHTMLPageBreakBeforeSessions;
    v.backgroundImage = s.mHTMLBGImage;
    v.logotype = s.mLogoFileName;
    v.labelColumnsText = QString::number(s.mTirePrintLabelColumns);
    v.labelWidthText = NumberText(s.mTirePrintLabelWidthMm);
    v.labelHeightText = NumberText(s.mTirePrintLabelHeightMm);
    v.labelIndentLeftText = NumberText(s.mTirePrintLabelIndentLeft);
    v.labelIndentTopText = NumberText(s.mTirePrintLabelIndentTop);
    v.labelFontSizeText = QString::number(s.mTirePrintLabelFontSize);
    v.labelFontName = s.mTirePrintLabelFontName;
    // The backup days are already text in the settings; trimming makes " 14" open as "14".
    v.backupDaysText = s.mDaysToBackupRemainder.trimmed();
    v.styleName = s.mStyleName;
    v.mainTabPosition = s.mMainTabPosition;
    v.language = s.mLanguage;
    return v;
}

std::array<int, 4> DefaultHtmlColours()
{
    // A default-constructed Settings supplies the default colours.
    const Settings defaults;
    return {defaults.mHTMLBGColor, defaults.mHTMLTHColor, defaults.mHTMLTCColor, defaults.mHTMLTextColor};
}

std::optional<OptionFault> CheckOptionValues(const OptionValues& v, const OptionValues* opened)
{
    using namespace optionrange;
    // A field counts as typed when there is no snapshot or its text differs from the snapshot's.
    // An untouched field is never checked, even when its value is out of range.
    auto typed = [&](QString OptionValues::*text) { return !opened || v.*text != opened->*text; };
    auto badInt = [&](QString OptionValues::*text, IntRange range) {
        return typed(text) && !IntInRange(v.*text, range);
    };
    auto badNumber = [&](QString OptionValues::*text, NumberRange range) {
        return typed(text) && !NumberInRange(v.*text, range);
    };
    // Percentage and laps are checked only when they hold whole-number text. Other text is handled
    // by ApplyOptionValues: the percentage is left out and the laps become kDefaultMaxLapsToShow.
    // The checks run in dialog order and the first failing field is the one reported.
    if (IsIntegerText(v.percentText) && badInt(&OptionValues::percentText, kPercentForMean))
        return IntFault(OptionField::PercentForMean, kPercentForMean);
    if (IsIntegerText(v.maxLapsText) && badInt(&OptionValues::maxLapsText, kMaxLapsToShow))
        return IntFault(OptionField::MaxLapsToShow, kMaxLapsToShow);
    if (badInt(&OptionValues::labelColumnsText, kLabelColumns))
        return IntFault(OptionField::LabelColumns, kLabelColumns);
    if (badNumber(&OptionValues::labelWidthText, kLabelSizeMm))
        return NumberFault(OptionField::LabelWidth, kLabelSizeMm);
    if (badNumber(&OptionValues::labelHeightText, kLabelSizeMm))
        return NumberFault(OptionField::LabelHeight, kLabelSizeMm);
    if (badNumber(&OptionValues::labelIndentLeftText, kLabelIndentMm))
        return NumberFault(OptionField::LabelIndentLeft, kLabelIndentMm);
    if (badNumber(&OptionValues::labelIndentTopText, kLabelIndentMm))
        return NumberFault(OptionField::LabelIndentTop, kLabelIndentMm);
    if (badInt(&OptionValues::labelFontSizeText, kLabelFontSize))
        return IntFault(OptionField::LabelFontSize, kLabelFontSize);
    if (badInt(&OptionValues::backupDaysText, kBackupDays))
        return IntFault(OptionField::BackupDays, kBackupDays);
    return std::nullopt;
}

// Units are compared and stored first; every other preference then goes through Take. `changed`
// gathers what requires a write, and separate flags name what the window must redo. Numbers that
// fail their range are skipped, leaving the setting as it was.
OptionsOutcome ApplyOptionValues(const OptionValues& chosen, Settings& s)
{
    using namespace optionrange;
    OptionsOutcome out;
    const Units before = Units::FromSettings(s);
    out.units = chosen.units;
    out.unitChange = CompareUnits(before, out.units);
    out.units.StoreIn(s);
    // A switch of units alone is enough to make the settings be written.
    bool changed = out.unitChange.CountsAsChanged();

    changed |= Take(s.mHTMLBGImage, chosen.backgroundImage);
    // Colours keep only the low 24 bits (0x00BBGGRR): a chosen 0xFF123456 is stored as 0x123456.
    changed |= Take(s.mHTMLBGColor, chosen.colours[0] & 0xFFFFFF);
    changed |= Take(s.mHTMLTHColor, chosen.colours[1] & 0xFFFFFF);
    changed |= Take(s.mHTMLTCColor, chosen.colours[2] & 0xFFFFFF);
    changed |= Take(s.mHTMLTextColor, chosen.colours[3] & 0xFFFFFF);
    changed |= Take(s.mHTMLFontFamily, chosen.fontFamily);
    changed |= Take(s.mHTMLExportPartSetupNames, chosen.exportPartSetupNames);
    changed |= Take(s.mHTMLPageBreakBeforeSessions, chosen.pageBreakBeforeSessions);

    // The laps limit and the percentage reach the file at its next write.
    if (IsIntegerText(chosen.maxLapsText)) {
        // A whole number out of range leaves the old limit and non-integer text sets 10. Neither
        // touches `changed`.
        if (const auto laps = IntInRange(chosen.maxLapsText, kMaxLapsToShow))
            s.mHTMLSessionMaxLapsToShow = *laps;
    } else {
        s.mHTMLSessionMaxLapsToShow = kDefaultMaxLapsToShow;
    }

    changed |= Take(s.mSessionLoadLastAtStartup, chosen.loadLastSessionAtStartup);
    // Pit laps get a flag of their own as well as counting towards `changed`.
    out.includePitLapsChanged = Take(s.mSessionIncludePitLaps, chosen.includePitLaps);
    changed |= out.includePitLapsChanged;
    changed |= Take(s.mSmartSaveUsingTrackFolders, chosen.smartSaveUsingTrackFolders);

    // Text that is no whole number in 0..100 leaves the old percentage and percentChanged false.
    if (const auto percent = IntInRange(chosen.percentText, kPercentForMean))
        out.percentChanged = Take(s.mPercentForMean, *percent);

    out.driverNamesChanged = Take(s.mSelectableDriverNames, chosen.driverNames);
    changed |= out.driverNamesChanged;

    // An empty style name keeps the current style.
    if (!chosen.styleName.isEmpty())
        out.styleChanged = Take(s.mStyleName, chosen.styleName);
    // Clamped to 0..3: 7 is stored as 3 and -1 as 0. A move of the tabs alone does not set
    // `changed`.
    out.tabPositionChanged = Take(s.mMainTabPosition, qBound(0, chosen.mainTabPosition, 3));

    out.logotypeChanged = Take(s.mLogoFileName, chosen.logotype);
    changed |= out.logotypeChanged;
    // Stored trimmed, so a code typed with spaces around it equals the same code without them.
    out.languageChanged = Take(s.mLanguage, chosen.language.trimmed());
    changed |= out.languageChanged;

    if (const auto columns = IntInRange(chosen.labelColumnsText, kLabelColumns))
        changed |= Take(s.mTirePrintLabelColumns, *columns);
    // Each text is paired with its settings field so one loop checks and takes both sizes (1 to
    // 1000 mm); the indents below use 0 to 1000 mm the same way.
    const std::pair<const QString*, double*> sizes[] = {
        {&chosen.labelWidthText, &s.mTirePrintLabelWidthMm},
        {&chosen.labelHeightText, &s.mTirePrintLabelHeightMm},
    };
    for (const auto& [text, held] : sizes)
        if (const auto value = NumberInRange(*text, kLabelSizeMm))
            changed |= Take(*held, *value);
    const std::pair<const QString*, double*> indents[] = {
        {&chosen.labelIndentLeftText, &s.mTirePrintLabelIndentLeft},
        {&chosen.labelIndentTopText, &s.mTirePrintLabelIndentTop},
    };
    for (const auto& [text, held] : indents)
        if (const auto value = NumberInRange(*text, kLabelIndentMm))
            changed |= Take(*held, *value);
    if (const auto size = IntInRange(chosen.labelFontSizeText, kLabelFontSize))
        changed |= Take(s.mTirePrintLabelFontSize, *size);
    changed |= Take(s.mTirePrintLabelFontName, chosen.labelFontName);

    // Out-of-range or non-numeric day text leaves both the reminder and the next-backup date
    // unchanged.
    if (const auto days = IntInRange(chosen.backupDaysText, kBackupDays)) {
        // Compared as numbers: " 14" and "14" are the same reminder.
        if (TryTextToInt(s.mDaysToBackupRemainder) != days) {
            s.mDaysToBackupRemainder = QString::number(*days);
            // The next reminder moves with the days, counted from the last backup when there was one.
            if (s.mDateForLastBackup > 0)
                s.mDateForNextBackup = s.mDateForLastBackup + *days;
            changed = true;
        }
    }

    // The window writes the settings file only when this is true.
    out.writeSettings = changed;
    return out;
}

// Checks in order: a file that is gone gives nullopt, a non-picture throws, and a picture already
// in Exports is used in place. Otherwise the picture is copied in under a sanitized name.
std::optional<QString> AdoptBackgroundImage(const QString& chosenPath, const QString& dataFolder)
{
    const QFileInfo chosen(chosenPath);
    // A vanished file is not an error; the caller just gets nothing.
    if (!chosen.isFile())
        return std::nullopt;
    if (!IsPicture(chosen))
        throw PwError(Fmt(Tr("%s is not a picture file."), {QDir::toNativeSeparators(chosenPath)}));
    const QDir exports(QDir(dataFolder).filePath(QStringLiteral("Exports")));
    // Canonical paths compared without case decide whether the picture already lies in Exports.
    if (chosen.absoluteDir().canonicalPath().compare(exports.canonicalPath(), Qt::CaseInsensitive) == 0)
        return chosen.fileName(); // already there: never copied over itself
    if (!exports.exists() && !QDir().mkpath(exports.path()))
        throw PwError(Tr("Cannot create directory .\\Exports\\"));
    // SanitizePathComponent shapes the name used inside Exports, and that is the name returned.
    const QString name = SanitizePathComponent(chosen.fileName());
    const QString target = exports.filePath(name);
    // Copied beside the target first, so a failed copy leaves the picture of that name in place.
    const QString partial = target + QStringLiteral(".part");
    // A ".part" left by an earlier attempt is cleared first so the copy can be made.
    QFile::remove(partial);
    // Copy, then removal of the old target, then rename. A failure at any step removes the partial
    // copy and throws.
    if (!QFile::copy(chosen.absoluteFilePath(), partial) ||
        (QFileInfo::exists(target) && !QFile::remove(target)) || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        throw PwError(Fmt(Tr("Cannot copy %s to %s"),
                          {QDir::toNativeSeparators(chosenPath), QDir::toNativeSeparators(target)}));
    }
    // The sanitized name, which BackgroundImagePath turns back into the same path.
    return name;
}

// An empty name gives an empty path. The name is sanitized again the same way, so a name read from
// the settings also resolves inside Exports.
QString BackgroundImagePath(const QString& fileName, const QString& dataFolder)
{
    if (fileName.isEmpty())
        return QString();
    return QDir(dataFolder).filePath(QStringLiteral("Exports/") + SanitizePathComponent(fileName));
}

} // namespace pw
