/*
 * Reads and writes the settings file through a table of key descriptions. Each KeyDef names a
 * section, a key, a Kind and one pointer to a Settings member, and ReadKey and WriteKey switch on
 * the Kind to parse, check and format that member. Read walks Keys(), then the jetting section by
 * hand, then LaterKeys(); WriteIniFile walks the same three parts in the same order and opens a
 * section header whenever the section changes. ReadSettingsAtStartup wraps the read so that an
 * unreadable file is set aside and the defaults are used. The jetting section is read in three
 * layouts, told apart by its "version" key, and is always written in the newest one.
 */
#include "core/foundation/Settings.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace pw {

namespace {

// Section names. WriteIniFile compares sections by pointer, so every key must use these constants
// and not equal literals.
constexpr char kInformation[] = "information";
constexpr char kGeneral[] = "general";
constexpr char kJettingGuru[] = "jetting_guru";
constexpr char kTirePressureGuru[] = "tire_pressure_guru";
constexpr char kTirePrintLabels[] = "tire_print_labels";
constexpr char kSpeech[] = "speech";

// Markers and flag words of the file. kLoadLastSession is named here because ReadKey also asks it
// out of order, for the last session.
constexpr char kListBegin[] = "list_begin";
constexpr char kListEnd[] = "list_end";
constexpr char kLoadLastSession[] = "load_last_session_at_startup";
constexpr char kTrue[] = "true";
constexpr char kFalse[] = "false";

// Bounds for the range-checked kinds. A value outside them is not read, and for the integer kinds
// it is not written either.
constexpr int kMaxColour = 0xFFFFFF;
constexpr int kMaxLapsToShow = 100'000;
constexpr double kMaxLabelMm = 1000.0;
constexpr double kMaxDateValue = 2'958'465.0; // 9999-12-31

// How a key is parsed and written. ReadKey and WriteKey both switch over every value, and each
// kind uses one of KeyDef's member pointers.
enum class Kind {
    Text,         // a non-empty value replaces the held one
    Vehicle,      // one of the four type names, anything else is the motorcycle
    Block,        // list block with its markers
    LastSession,  // read only when loading the last session is on
    FlagBoth,     // "true"/"false"
    FlagTrueOnly, // "true" or left out
    FlagKept,     // "true"/"false"; anything else, a missing key too, keeps the held value
    FlagNonEmpty, // written "true" or left out, read as set when non-empty
    Int,          // within [min, max], else the held value stays
    IntClamped,   // clamped into [min, max]
    Colour,
    Number,     // a double within [lo, hi]
    NumberText, // the typed text, kept only when it reads as a number
    Driver,     // one of the four driver names, index in `min`
    WriteOnly,  // text that this file only records
};

// One key of the file. The member pointer that matches the kind is set and the others stay null.
// Driver is the exception: it uses no pointer and keeps its array index in `min`. begin and end
// serve Block only.
struct KeyDef {
    const char* section;
    const char* key;
    Kind kind;
    QString Settings::*text = nullptr;
    QStringList Settings::*list = nullptr;
    bool Settings::*flag = nullptr;
    int Settings::*integer = nullptr;
    double Settings::*number = nullptr;
    int min = 0;
    int max = 0;
    double lo = 0.0;
    double hi = 0.0;
    const char* begin = nullptr;
    const char* end = nullptr;
};

// Each helper fills the pointer and the limits its kinds need and leaves the other fields null or
// zero.
KeyDef TextKey(const char* section, const char* key, QString Settings::*m, Kind kind = Kind::Text)
{
    KeyDef d{section, key, kind};
    d.text = m;
    return d;
}

KeyDef BlockKey(const char* section, const char* key, QStringList Settings::*m, const char* begin,
                const char* end)
{
    KeyDef d{section, key, Kind::Block};
    d.list = m;
    d.begin = begin;
    d.end = end;
    return d;
}

KeyDef FlagKey(const char* section, const char* key, bool Settings::*m, Kind kind)
{
    KeyDef d{section, key, kind};
    d.flag = m;
    return d;
}

KeyDef IntKey(const char* section, const char* key, int Settings::*m, int min, int max, Kind kind = Kind::Int)
{
    KeyDef d{section, key, kind};
    d.integer = m;
    d.min = min;
    d.max = max;
    return d;
}

KeyDef NumberKey(const char* section, const char* key, double Settings::*m, double lo, double hi)
{
    KeyDef d{section, key, Kind::Number};
    d.number = m;
    d.lo = lo;
    d.hi = hi;
    return d;
}

// Every driver key lives in the general section and points into mSessionLastDrivers, so only the
// index is kept. For example, "session_last_driver3" reads into element 2.
KeyDef DriverKey(const char* key, int index)
{
    KeyDef d{kGeneral, key, Kind::Driver};
    d.min = index;
    return d;
}

// Every key of the plain sections, in the order of the file.
const std::vector<KeyDef>& Keys()
{
    using S = Settings;
    // Built once on first use, and its order is the order of both reading and writing. Keys of one
    // section must stay together, because WriteIniFile writes a header each time the section
    // changes, so a scattered section would get a second header.
    static const std::vector<KeyDef> keys = {
        TextKey(kInformation, "program_release", &S::mProgramRelease),
        TextKey(kInformation, "vehicle", &S::mVehicleTypeStr, Kind::Vehicle),
        TextKey(kInformation, "name_of_user", &S::mNameOfUser),
        BlockKey(kInformation, "billing_adress", &S::mBillingAddressStringList, kListBegin, kListEnd),
        BlockKey(kInformation, "delivery_adress", &S::mDeliveryAddressStringList, kListBegin, kListEnd),

        TextKey(kGeneral, "application_style", &S::mStyleName),
        IntKey(kGeneral, "main_tab_position", &S::mMainTabPosition, 0, 3),
        TextKey(kGeneral, "language", &S::mLanguage),
        TextKey(kGeneral, "logotype", &S::mLogoFileName),
        BlockKey(kGeneral, "order_free_text", &S::mOrderFreeTextStringList, kListBegin, kListEnd),
        TextKey(kGeneral, "last_session", &S::mSessionFileName, Kind::LastSession),
        FlagKey(kGeneral, kLoadLastSession, &S::mSessionLoadLastAtStartup, Kind::FlagBoth),
        FlagKey(kGeneral, "include_pitlaps", &S::mSessionIncludePitLaps, Kind::FlagBoth),
        FlagKey(kGeneral, "smartsave_into_trackfolder", &S::mSmartSaveUsingTrackFolders, Kind::FlagTrueOnly),
        IntKey(kGeneral, "percent_for_mean", &S::mPercentForMean, 0, 100, Kind::IntClamped),
        DriverKey("session_last_driver1", 0),
        DriverKey("session_last_driver2", 1),
        DriverKey("session_last_driver3", 2),
        DriverKey("session_last_driver4", 3),
        TextKey(kGeneral, "car_weight_image_name", &S::mCarWeightImageFileName),
        TextKey(kGeneral, "temperature_unit", &S::mTemperatureUnit),
        TextKey(kGeneral, "pressure_unit", &S::mPressureUnit),
        TextKey(kGeneral, "system_unit", &S::mSystemUnit),
        FlagKey(kGeneral, "use_ad", &S::mUseAD, Kind::FlagTrueOnly),
        TextKey(kGeneral, "html_bg_image", &S::mHTMLBGImage),
        IntKey(kGeneral, "html_bg_color", &S::mHTMLBGColor, 0, kMaxColour, Kind::Colour),
        IntKey(kGeneral, "html_table_header_color", &S::mHTMLTHColor, 0, kMaxColour, Kind::Colour),
        IntKey(kGeneral, "html_table_content_color", &S::mHTMLTCColor, 0, kMaxColour, Kind::Colour),
        IntKey(kGeneral, "html_text_color", &S::mHTMLTextColor, 0, kMaxColour, Kind::Colour),
        TextKey(kGeneral, "html_font_family", &S::mHTMLFontFamily),
        FlagKey(kGeneral, "html_export_partsetup_names", &S::mHTMLExportPartSetupNames, Kind::FlagTrueOnly),
        FlagKey(kGeneral, "html_export_page_break_before_sessions", &S::mHTMLPageBreakBeforeSessions,
                Kind::FlagTrueOnly),
        IntKey(kGeneral, "html_session_max_laps_to_show", &S::mHTMLSessionMaxLapsToShow, 0, kMaxLapsToShow),
        TextKey(kGeneral, "session_last_track", &S::mSessionLastTrack),
        TextKey(kGeneral, "import_last_type", &S::mImportLastType),
        TextKey(kGeneral, "import_data_path", &S::mImportDataPath),
        TextKey(kGeneral, "import_data_serial_port", &S::mImportDataSerialPort),
        BlockKey(kGeneral, "drivers", &S::mSelectableDriverNames, "drivers_begin", "drivers_end"),
        BlockKey(kGeneral, "recent_sessions_list", &S::mRecentSessions, "recent_sessions_list_begin",
                 "recent_sessions_list_end"),
        TextKey(kGeneral, "backup_filename", &S::mBackupFileName),
        BlockKey(kGeneral, "backup_filenames_list", &S::mBackupFileList, "backup_filenames_list_begin",
                 "backup_filenames_list_end"),
        NumberKey(kGeneral, "backup_last_date", &S::mDateForLastBackup, 0.0, kMaxDateValue),
        NumberKey(kGeneral, "backup_next_date", &S::mDateForNextBackup, 0.0, kMaxDateValue),
        TextKey(kGeneral, "backup_days_between_remainders", &S::mDaysToBackupRemainder),
        FlagKey(kGeneral, "todo_open_at_startup", &S::mOpenTodoAtStartup, Kind::FlagNonEmpty),
        TextKey(kGeneral, "fuelcalc_extralaps", &S::mFuelCalcExtraLaps, Kind::NumberText),
        TextKey(kGeneral, "fuelcalc_amount_required", &S::mFuelCalcAmountRequired, Kind::NumberText),
        TextKey(kGeneral, "fuelcalc_premix_percent", &S::mFuelCalcPremixPercent, Kind::NumberText),
        TextKey(kGeneral, "fuelcalc_weight_empty_tank", &S::mFuelCalcWeightEmptyTank, Kind::NumberText),
        TextKey(kGeneral, "fuelcalc_fuel_density", &S::mFuelCalcFuelDensity, Kind::NumberText),
        TextKey(kGeneral, "sessionlist_last_node", &S::mSelectedCompletedSessionNodeText),
        IntKey(kGeneral, "tirelist_last_node", &S::mSelectedTireNodeIndex, 0,
               std::numeric_limits<int>::max()),
        TextKey(kGeneral, "session_filter_year", &S::mSessionFilterYear),
        TextKey(kGeneral, "session_filter_driver", &S::mSessionFilterDriver),
        TextKey(kGeneral, "session_filter_frame", &S::mSessionFilterFrame),
        TextKey(kGeneral, "session_filter_engine", &S::mSessionFilterEngine),
        TextKey(kGeneral, "initial_dir_data_logging", &S::mDataLoggingInitialDir),
        TextKey(kGeneral, "initial_dir_onboard_video", &S::mOnBoardVideoInitialDir),
        TextKey(kGeneral, "link_to_mapping_initial_dir", &S::mLinkToMappingInitialDir, Kind::WriteOnly),
    };
    return keys;
}

const std::vector<KeyDef>& LaterKeys()
{
    using S = Settings;
    // The sections that come after "jetting_guru". Keeping them in a separate table lets Read and
    // WriteIniFile handle the jetting section by hand between the two tables.
    static const std::vector<KeyDef> keys = {
        TextKey(kTirePressureGuru, "ref_cold_temp", &S::mTirePressureRefColdTemp),
        TextKey(kTirePressureGuru, "ref_cold_pressure", &S::mTirePressureRefColdPressure),
        TextKey(kTirePressureGuru, "ref_hot_temp", &S::mTirePressureRefHotTemp),
        TextKey(kTirePressureGuru, "ref_hot_pressure", &S::mTirePressureRefHotPressure),

        NumberKey(kTirePrintLabels, "tire_print_label_width_mm", &S::mTirePrintLabelWidthMm, 0.001,
                  kMaxLabelMm),
        NumberKey(kTirePrintLabels, "tire_print_label_height_mm", &S::mTirePrintLabelHeightMm, 0.001,
                  kMaxLabelMm),
        IntKey(kTirePrintLabels, "tire_print_label_columns", &S::mTirePrintLabelColumns, 1, 20),
        NumberKey(kTirePrintLabels, "tire_print_label_indent_left", &S::mTirePrintLabelIndentLeft, 0.0,
                  kMaxLabelMm),
        NumberKey(kTirePrintLabels, "tire_print_label_indent_top", &S::mTirePrintLabelIndentTop, 0.0,
                  kMaxLabelMm),
        IntKey(kTirePrintLabels, "tire_print_label_font_size", &S::mTirePrintLabelFontSize, 1, 200),
        TextKey(kTirePrintLabels, "tire_print_label_font_name", &S::mTirePrintLabelFontName),

        // Files from before these keys keep the defaults, several of which are on.
        FlagKey(kSpeech, "announce", &S::mSpeechAnnounce, Kind::FlagKept),
        FlagKey(kSpeech, "driver1", &S::mSpeechDriver1, Kind::FlagKept),
        FlagKey(kSpeech, "driver2", &S::mSpeechDriver2, Kind::FlagKept),
        FlagKey(kSpeech, "driver3", &S::mSpeechDriver3, Kind::FlagKept),
        FlagKey(kSpeech, "driver4", &S::mSpeechDriver4, Kind::FlagKept),
        FlagKey(kSpeech, "say_lap_time", &S::mSpeechSayLapTime, Kind::FlagKept),
        FlagKey(kSpeech, "say_difference", &S::mSpeechSayDifference, Kind::FlagKept),
        FlagKey(kSpeech, "say_gap", &S::mSpeechSayGap, Kind::FlagKept),
        FlagKey(kSpeech, "say_laps_remaining", &S::mSpeechSayLapsRemaining, Kind::FlagKept),
        TextKey(kSpeech, "voice", &S::mSpeechVoice),
        IntKey(kSpeech, "rate", &S::mSpeechRate, -100, 100, Kind::IntClamped),
        IntKey(kSpeech, "volume", &S::mSpeechVolume, 0, 100, Kind::IntClamped),
    };
    return keys;
}

// The section and key names are plain ASCII constants, so the Latin-1 conversion leaves them as
// they are.
QString Q(const char* text)
{
    return QString::fromLatin1(text);
}

// Exact, case-sensitive match against the four vehicle type names; ReadKey lowers the case before
// it asks.
bool IsVehicleName(const QString& name)
{
    return name == QLatin1String("mc") || name == QLatin1String("sidecar") ||
           name == QLatin1String("gokart") || name == QLatin1String("car");
}

// Applies one key over the held value. Most kinds keep the member when the value is missing or
// invalid. Vehicle, FlagBoth, FlagTrueOnly and FlagNonEmpty always set it, so a missing key gives
// "mc" or false.
void ReadKey(Settings& s, TTxtParser& parser, const KeyDef& d)
{
    const QString section = Q(d.section);
    const QString key = Q(d.key);
    if (d.kind == Kind::WriteOnly)
        return;
    // A missing key, or one without the begin marker, keeps the held list. Otherwise the lines up
    // to the end marker replace the list whole.
    if (d.kind == Kind::Block) {
        // The block's lines follow its begin line, so the value test and the lines form one read.
        if (parser.ReadId(section, key).contains(Q(d.begin))) {
            QStringList lines;
            parser.ReadLines(&lines, Q(d.end));
            s.*d.list = lines;
        }
        return;
    }
    // The flag stands after this key in the file, so it is asked here.
    if (d.kind == Kind::LastSession && parser.ReadId(section, Q(kLoadLastSession)) != QLatin1String(kTrue))
        return;
    const QString value = parser.ReadId(section, key);
    switch (d.kind) {
    case Kind::Text:
    case Kind::LastSession:
        // An empty value keeps the held text, so a key written empty cannot clear a default.
        if (!value.isEmpty())
            s.*d.text = value;
        break;
    case Kind::Vehicle: {
        // Hand-edited files write "Car" as well as "car".
        const QString name = value.toLower();
        // Examples: "Car" becomes "car" and is kept. "truck", or an empty value from a missing
        // key, becomes "mc".
        s.*d.text = IsVehicleName(name) ? name : QStringLiteral("mc");
        break;
    }
    case Kind::NumberText:
        // The text is kept exactly as typed, not reformatted; text that does not read as a number
        // keeps the held one.
        if (IsFloatText(value))
            s.*d.text = value;
        break;
    case Kind::Driver:
        if (!value.isEmpty())
            s.mSessionLastDrivers[static_cast<size_t>(d.min)] = value;
        break;
    case Kind::FlagBoth:
    case Kind::FlagTrueOnly:
        // Anything but exactly "true" reads as false, and that includes a missing key.
        s.*d.flag = value == QLatin1String(kTrue);
        break;
    case Kind::FlagNonEmpty:
        // Any non-empty value sets the flag, not just "true".
        s.*d.flag = !value.isEmpty();
        break;
    case Kind::FlagKept:
        if (value == QLatin1String(kTrue) || value == QLatin1String(kFalse))
            s.*d.flag = value == QLatin1String(kTrue);
        break;
    case Kind::Int:
    case Kind::Colour:
        // An out-of-range value is dropped whole. For example, main_tab_position "5" keeps the
        // held position; it does not become 3.
        if (const auto v = TryTextToInt(value); v && *v >= d.min && *v <= d.max)
            s.*d.integer = *v;
        break;
    case Kind::IntClamped:
        if (const auto v = TryTextToInt(value))
            s.*d.integer = std::clamp(*v, d.min, d.max);
        break;
    case Kind::Number:
        // For example, a label width of 0 fails the 0.001 lower bound, so the held width stays.
        if (const auto v = TryTextToFloat(value); v && *v >= d.lo && *v <= d.hi)
            s.*d.number = *v;
        break;
    // Both are handled before the switch; they are listed so that the switch covers every kind.
    case Kind::Block:
    case Kind::WriteOnly:
        break;
    }
}

// Writes one key under the header WriteIniFile has already written. Some kinds write nothing, and
// the reader must treat their absent key as the default.
void WriteKey(const Settings& s, TTxtParser& parser, const KeyDef& d, const QString& dataFolder)
{
    const QString key = Q(d.key);
    switch (d.kind) {
    case Kind::Text:
    case Kind::Vehicle:
    case Kind::NumberText:
    case Kind::WriteOnly:
        parser.WriteId(key, s.*d.text);
        break;
    case Kind::LastSession:
        // Writes the stored form, not the held one, so a last session inside the data folder's
        // Sessions folder is written as a relative path.
        parser.WriteId(key, s.StoredLastSession(dataFolder));
        break;
    case Kind::Block:
        // The driver list is left out while there is none; the other blocks are always written.
        if (d.list == &Settings::mSelectableDriverNames && (s.*d.list).isEmpty())
            break;
        parser.WriteBlock(key, Q(d.begin), Q(d.end), s.*d.list);
        break;
    case Kind::Driver:
        parser.WriteId(key, s.mSessionLastDrivers[static_cast<size_t>(d.min)]);
        break;
    case Kind::FlagBoth:
    case Kind::FlagKept:
        parser.WriteId(key, Q(s.*d.flag ? kTrue : kFalse));
        break;
    case Kind::FlagTrueOnly:
    case Kind::FlagNonEmpty:
        // False is written by leaving the key out, and FlagTrueOnly and FlagNonEmpty both read a
        // missing key as false.
        if (s.*d.flag)
            parser.WriteId(key, Q(kTrue));
        break;
    case Kind::Int:
    case Kind::IntClamped:
    case Kind::Colour:
        // An out-of-range integer is left out, so reading the file back keeps the default instead
        // of failing the range test.
        if (s.*d.integer >= d.min && s.*d.integer <= d.max)
            parser.WriteId(key, QString::number(s.*d.integer));
        break;
    case Kind::Number:
        parser.WriteId(key, FormatFullPrecision(s.*d.number));
        break;
    }
}

// Key of jetting row `row`. For example, ("ref_jet", 3, "-2") gives "ref_jet3-2", and the
// unversioned form ("ref_jet", 3, "2") gives "ref_jet32".
QString JettingKey(const char* stem, int row, const char* suffix = "")
{
    return Q(stem) + QString::number(row) + Q(suffix);
}

} // namespace

// Sets the defaults that come from translated text and sizes the jetting table, so that
// ReadJettingGuru can index every row.
Settings::Settings()
{
    for (size_t i = 0; i < mSessionLastDrivers.size(); ++i)
        mSessionLastDrivers[i] = Fmt(Tr("Driver %d"), {QString::number(i + 1)});
    mSessionFilterYear = AllYearsText();
    mSessionFilterDriver = AllDriversText();
    mSessionFilterFrame = AllFramesText();
    mSessionFilterEngine = AllEnginesText();
    mJettingRefTable.resize(kJettingRows);
}

QString Settings::FileName()
{
    return QStringLiteral("pacewright.ini");
}

QString Settings::AllYearsText()
{
    // Built from the translated phrase, so the result depends on the catalogue in use when it is
    // called.
    return QLatin1Char('<') + Tr("All years") + QLatin1Char('>');
}

QString Settings::AllDriversText()
{
    return QLatin1Char('<') + Tr("All drivers") + QLatin1Char('>');
}

QString Settings::AllFramesText()
{
    return QLatin1Char('<') + Tr("All frames") + QLatin1Char('>');
}

QString Settings::AllEnginesText()
{
    return QLatin1Char('<') + Tr("All engines") + QLatin1Char('>');
}

void Settings::ReadSettings(const QString& iniPath, double today, IMessageSink* sink)
{
    // One call opens, applies and closes the file; the parser reports damaged lines to the sink.
    TTxtParser parser(sink);
    parser.OpenFile(iniPath);
    Read(parser, today);
    parser.CloseFile();
}

QString Settings::ReadSettingsAtStartup(const QString& iniPath, double today, IMessageSink* sink)
{
    // Only FileReadError is caught here; any other error goes on to the caller.
    try {
        ReadSettings(iniPath, today, sink);
        return {};
    } catch (const FileReadError& e) {
        TTxtParser none; // the defaults a missing file gives
        // Read still runs on the empty parser, so the next backup date is set to `today` just as
        // on a normal start.
        Read(none, today);
        QString reason;
        // The notice names the new place of the file, or the reason it stayed where it was, and
        // both forms end by saying the defaults are used.
        if (const std::optional<QString> kept = KeepUnreadableAside(iniPath, today, &reason))
            return Fmt(Tr("%s\nThe file has been kept as %s, and the program starts with default settings."),
                       {e.Message(), QDir::toNativeSeparators(*kept)});
        return Fmt(Tr("%s\nThe file could not be kept aside (%s); the program starts with default settings."),
                   {e.Message(), reason});
    }
}

void Settings::Read(TTxtParser& parser, double today)
{
    // The next backup date gets `today` before the keys are read, so a valid backup_next_date
    // replaces it and a missing or out-of-range one leaves `today`.
    mDateForNextBackup = today;
    // ReadJettingGuru indexes rows up to kJettingRows - 1, so a shorter table is grown first. A
    // longer table is kept as it is.
    if (mJettingRefTable.size() < kJettingRows)
        mJettingRefTable.resize(kJettingRows);
    for (const KeyDef& d : Keys())
        ReadKey(*this, parser, d);
    ReadJettingGuru(parser);
    for (const KeyDef& d : LaterKeys())
        ReadKey(*this, parser, d);
}

// Three layouts. With no version key, the oldest: 6 rows, unsuffixed second jets ("ref_jet12") and
// one density pair ref_rad/ref_rad2. With version "1.0": all rows, "-2" jets and one pair
// ref_rad1/ref_rad2. With any other version: a density pair per row.
void Settings::ReadJettingGuru(TTxtParser& parser)
{
    const QString section = Q(kJettingGuru);
    auto read = [&](const QString& key) { return parser.ReadId(section, key); };
    const QString version = read(QStringLiteral("version"));
    const bool noVersion = version.isEmpty();
    const bool version1 = version == QLatin1String("1.0");

    // The method is read only from versioned files, so an unversioned file keeps the held method.
    if (!noVersion) {
        if (const auto method = TryTextToInt(read(QStringLiteral("method")));
            method && *method >= 0 && *method <= 1)
            mJettingMethod = *method;
    }
    if (const auto jetType = TryTextToInt(read(QStringLiteral("jet_type_index")));
        jetType && *jetType >= 0 && *jetType <= 1)
        mJettingJetTypeIndex = *jetType;

    // The oldest layouts kept one pair of densities for the whole table.
    QString sharedLow, sharedHigh;
    if (noVersion) {
        sharedLow = read(QStringLiteral("ref_rad"));
        sharedHigh = read(QStringLiteral("ref_rad2"));
    } else if (version1) {
        sharedLow = read(QStringLiteral("ref_rad1"));
        sharedHigh = read(QStringLiteral("ref_rad2"));
    }

    const int rows = noVersion ? 6 : kJettingRows;
    for (int r = 1; r <= rows; ++r) {
        JettingRow& row = mJettingRefTable[r - 1];
        row[0] = read(JettingKey("name_jet", r));
        // A row without a name is skipped and its other cells keep what they held. Rows beyond the
        // layout's count are not touched.
        if (row[0].isEmpty())
            continue;
        row[2] = read(JettingKey("ref_jet", r));
        row[4] = read(JettingKey("ref_jet", r, noVersion ? "2" : "-2"));
        if (noVersion || version1) {
            // Every named row takes the shared pair, which is empty when those keys are missing.
            row[1] = sharedLow;
            row[3] = sharedHigh;
        } else {
            row[1] = read(JettingKey("ref_rad", r));
            row[3] = read(JettingKey("ref_rad", r, "-2"));
        }
    }
}

QString Settings::StoredLastSession(const QString& dataFolder) const
{
    // An empty name stays empty, with no file test.
    if (mSessionFileName.isEmpty())
        return mSessionFileName;
    QString path = mSessionFileName;
    // Backslashes become slashes so that a stored ".\Sessions\x.ses" is also taken as relative
    // where the separator is a slash.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(path))
        path = dataFolder + QLatin1Char('/') + path;
    // Example: a held "D:/pw/Sessions/a.ses" with dataFolder "D:/pw" gives ".\Sessions\a.ses". A
    // relative ".\Sessions\a.ses" first becomes "D:/pw/./Sessions/a.ses" and gives the same
    // result.
    const QFileInfo file(path);
    // The folders are compared in canonical form. A Sessions folder that does not exist gives an
    // empty path, which counts as no match, so the held name is returned.
    const QString sessions = QFileInfo(dataFolder + QStringLiteral("/Sessions")).canonicalFilePath();
    if (file.isFile() && !sessions.isEmpty() &&
        QFileInfo(file.absolutePath()).canonicalFilePath() == sessions)
        return QStringLiteral(".\\Sessions\\") + file.fileName();
    return mSessionFileName;
}

void Settings::WriteIniFile(const QString& iniPath, double now) const
{
    // The ini file's own folder serves as the data folder and decides the stored form of the last
    // session.
    const QString dataFolder = QFileInfo(iniPath).absolutePath();
    TTxtParser parser;
    parser.CreateFile(iniPath, now);
    // The section that last got a header. It is compared by pointer with each key's section, and a
    // change starts a new header.
    const char* section = nullptr;
    auto writeAll = [&](const std::vector<KeyDef>& keys) {
        for (const KeyDef& d : keys) {
            if (section != d.section) {
                section = d.section;
                parser.WriteHeader(Q(section));
            }
            WriteKey(*this, parser, d, dataFolder);
        }
    };
    writeAll(Keys());

    // The jetting section is always written in the newest layout, version "2.0" with a density
    // pair per row, whatever layout was read.
    parser.WriteHeader(Q(kJettingGuru));
    parser.WriteId(QStringLiteral("version"), QStringLiteral("2.0"));
    parser.WriteId(QStringLiteral("method"), QString::number(mJettingMethod));
    parser.WriteId(QStringLiteral("jet_type_index"), QString::number(mJettingJetTypeIndex));
    // Every row is written, named or not, so a table longer than kJettingRows is written whole as
    // well.
    for (int r = 1; r <= mJettingRefTable.size(); ++r) {
        const JettingRow& row = mJettingRefTable[r - 1];
        parser.WriteId(JettingKey("name_jet", r), row[0]);
        parser.WriteId(JettingKey("ref_jet", r), row[2]);
        parser.WriteId(JettingKey("ref_jet", r, "-2"), row[4]);
        parser.WriteId(JettingKey("ref_rad", r), row[1]);
        parser.WriteId(JettingKey("ref_rad", r, "-2"), row[3]);
    }
    // Records that the jetting header was the last one written before the walk over the later keys
    // resumes.
    section = kJettingGuru;
    writeAll(LaterKeys());
    parser.CloseFileUnlessSame();
}

} // namespace pw
