// The preferences of the Options dialog as the dialog holds them (numbers as typed), the ranges their
// numbers must keep, and what confirming them changes in the settings and on the window.
#pragma once

#include "core/shell/UnitsInUse.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace pw {

struct Settings;

struct IntRange {
    int min;
    int max;
};
struct NumberRange {
    double min;
    double max;
};

// Every range lies inside what the settings reader takes back, so a confirmed value survives the file.
namespace optionrange {
inline constexpr IntRange kPercentForMean{0, 100};
inline constexpr IntRange kMaxLapsToShow{0, 100'000};
inline constexpr IntRange kLabelColumns{1, 20};
inline constexpr IntRange kLabelFontSize{4, 72};
inline constexpr NumberRange kLabelSizeMm{1.0, 1000.0};
inline constexpr NumberRange kLabelIndentMm{0.0, 1000.0};
inline constexpr IntRange kBackupDays{0, 3650};
} // namespace optionrange

// The laps limit that replaces a text that is no whole number.
inline constexpr int kDefaultMaxLapsToShow = 10;

struct OptionValues {
    Units units;

    // "Session"
    QString percentText; // share of best laps for the average lap time
    QStringList driverNames;
    bool loadLastSessionAtStartup = false;
    bool includePitLaps = false;
    bool smartSaveUsingTrackFolders = false;

    // "HTML"
    QString fontFamily;
    QString maxLapsText;
    std::array<int, 4> colours{}; // background, table header, table content, text; 0x00BBGGRR
    bool exportPartSetupNames = false;
    bool pageBreakBeforeSessions = false;
    QString backgroundImage; // file name in the exports folder
    QString logotype;        // full path

    // "Labels and backup": tire label sheets in millimetres, the backup reminder in days
    QString labelColumnsText;
    QString labelWidthText;
    QString labelHeightText;
    QString labelIndentLeftText;
    QString labelIndentTopText;
    QString labelFontSizeText;
    QString labelFontName;
    QString backupDaysText;

    // "Appearance"
    QString styleName;
    int mainTabPosition = 0; // 0 top, 1 bottom, 2 left, 3 right
    QString language;        // catalogue code; empty: English

    static OptionValues FromSettings(const Settings& settings);
};

// The colours of "Default colors", in the order of OptionValues::colours.
std::array<int, 4> DefaultHtmlColours();

// The numeric fields, for pointing at the one a message is about.
enum class OptionField {
    PercentForMean,
    MaxLapsToShow,
    LabelColumns,
    LabelWidth,
    LabelHeight,
    LabelIndentLeft,
    LabelIndentTop,
    LabelFontSize,
    BackupDays,
};

struct OptionFault {
    OptionField field;
    QString message;
};

// The first numeric field that cannot be stored, with the message to show. A percentage that is no
// whole number is left out (the timers keep theirs) and a laps text that is none becomes 10, so only
// whole numbers out of range fault there; the label and backup fields must hold a number in range.
// With `opened`, a field still holding the text it opened with is not checked: a value the settings
// reader took from the file never keeps the dialog from closing.
std::optional<OptionFault> CheckOptionValues(const OptionValues& values,
                                             const OptionValues* opened = nullptr);

// What confirming the dialog changed.
struct OptionsOutcome {
    Units units;           // for UnitsInUse::Apply
    UnitSwitch unitChange; // against the units held before
    // A preference that is saved at once changed: the window writes the settings file.
    bool writeSettings = false;
    bool percentChanged = false;     // give it to the four lap timers
    bool driverNamesChanged = false; // give the list to the four name boxes
    bool includePitLapsChanged = false;
    bool styleChanged = false;       // activate it now
    bool tabPositionChanged = false; // move the main page tabs now
    bool logotypeChanged = false;    // show the new logo
    bool languageChanged = false;    // takes effect at the next start
};

// Takes the confirmed values into the settings. Values that CheckOptionValues would refuse are never
// stored: the settings keep theirs.
OptionsOutcome ApplyOptionValues(const OptionValues& chosen, Settings& settings);

// The background picture the user chose: a picture outside the data folder's "Exports" folder is copied
// there (replacing one of the same name); the answer is its bare file name. nullopt when the file has
// gone meanwhile. Raises PwError when it is no picture or cannot be copied.
std::optional<QString> AdoptBackgroundImage(const QString& chosenPath, const QString& dataFolder);
// The path of a background picture name in the exports folder.
QString BackgroundImagePath(const QString& fileName, const QString& dataFolder);

} // namespace pw
