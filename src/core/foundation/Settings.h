// The application settings file "pacewright.ini" in the data folder: every user preference, the last
// state of several pages, the driver and recent-session lists, backup bookkeeping and the last inputs of
// some calculators. Read once at start-up over the defaults and written whole when anything that counts
// changes. Values owned by later pages are only held here.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace pw {

class IMessageSink;
class TTxtParser;

struct Settings {
    static constexpr int kJettingRows = 19;    // reference jets of the jetting calculator
    using JettingRow = std::array<QString, 5>; // name, low density, jet, high density, jet

    Settings();

    // "information"
    QString mProgramRelease;
    QString mVehicleTypeStr = QStringLiteral("mc");
    QString mNameOfUser;
    QStringList mBillingAddressStringList;
    QStringList mDeliveryAddressStringList;

    // "general"
    QString mStyleName = QStringLiteral("Iceberg Classico");
    int mMainTabPosition = 0; // 0 top, 1 bottom, 2 left, 3 right
    QString mLanguage;        // catalogue code used from the next start; empty: English
    QString mLogoFileName;
    QStringList mOrderFreeTextStringList;
    QString mSessionFileName; // as stored: ".\Sessions\x.ses" or a full path
    bool mSessionLoadLastAtStartup = false;
    bool mSessionIncludePitLaps = false;
    bool mSmartSaveUsingTrackFolders = false;
    int mPercentForMean = 100;
    std::array<QString, 4> mSessionLastDrivers; // "Driver 1" ... "Driver 4"
    QString mCarWeightImageFileName;
    QString mTemperatureUnit = QStringLiteral("Celsius");
    QString mPressureUnit = QStringLiteral("mbar");
    QString mSystemUnit = QStringLiteral("Metric");
    bool mUseAD = false;
    QString mHTMLBGImage;
    int mHTMLBGColor = 16777215; // colours are 0x00BBGGRR
    int mHTMLTHColor = 10066278;
    int mHTMLTCColor = 13421772;
    int mHTMLTextColor = 0;
    QString mHTMLFontFamily = QStringLiteral("Arial, Helvetica, sans-serif");
    bool mHTMLExportPartSetupNames = false;
    bool mHTMLPageBreakBeforeSessions = false;
    int mHTMLSessionMaxLapsToShow = 10;
    QString mSessionLastTrack;
    QString mImportLastType;
    QString mImportDataPath;
    QString mImportDataSerialPort;
    QStringList mSelectableDriverNames;
    QStringList mRecentSessions; // oldest first, as in the file
    QString mBackupFileName;
    QStringList mBackupFileList;
    double mDateForLastBackup = 0.0; // never
    double mDateForNextBackup = 0.0; // set to the start date by ReadSettings
    QString mDaysToBackupRemainder = QStringLiteral("14");
    bool mOpenTodoAtStartup = false;
    // The fuel calculator's inputs as typed; empty keeps the calculator's own default.
    QString mFuelCalcExtraLaps;
    QString mFuelCalcAmountRequired;
    QString mFuelCalcPremixPercent;
    QString mFuelCalcWeightEmptyTank;
    QString mFuelCalcFuelDensity;
    QString mSelectedCompletedSessionNodeText;
    int mSelectedTireNodeIndex = -1; // none
    QString mSessionFilterYear;
    QString mSessionFilterDriver;
    QString mSessionFilterFrame;
    QString mSessionFilterEngine;
    QString mDataLoggingInitialDir;
    QString mOnBoardVideoInitialDir;
    QString mLinkToMappingInitialDir; // written only; the jetting page sets it

    // "jetting_guru"
    int mJettingMethod = 0;             // 0 "Linear interpolation", 1 "4th root"
    int mJettingJetTypeIndex = 0;       // 0 flow (area), 1 diameter
    QList<JettingRow> mJettingRefTable; // kJettingRows rows, row r of the file at index r - 1

    // "tire_pressure_guru", the calculator's input texts
    QString mTirePressureRefColdTemp;
    QString mTirePressureRefColdPressure;
    QString mTirePressureRefHotTemp;
    QString mTirePressureRefHotPressure;

    // "tire_print_labels"
    double mTirePrintLabelWidthMm = 70.0;
    double mTirePrintLabelHeightMm = 67.7;
    int mTirePrintLabelColumns = 3;
    double mTirePrintLabelIndentLeft = 5.0;
    double mTirePrintLabelIndentTop = 5.0;
    int mTirePrintLabelFontSize = 8;
    QString mTirePrintLabelFontName;

    // "speech", the spoken lap times
    bool mSpeechAnnounce = false;
    bool mSpeechDriver1 = true;
    bool mSpeechDriver2 = true;
    bool mSpeechDriver3 = true;
    bool mSpeechDriver4 = true;
    bool mSpeechSayLapTime = true;
    bool mSpeechSayDifference = true;
    bool mSpeechSayGap = true;
    bool mSpeechSayLapsRemaining = true;
    QString mSpeechVoice;    // empty: the engine's voice for the language
    int mSpeechRate = 0;     // -100 .. 100, the engine's normal rate at 0
    int mSpeechVolume = 100; // 0 .. 100

    static QString FileName(); // "pacewright.ini"
    // The four filter defaults: "<All years>", "<All drivers>", "<All frames>", "<All engines>".
    static QString AllYearsText();
    static QString AllDriversText();
    static QString AllFramesText();
    static QString AllEnginesText();

    // Applies the file over the current values; a missing file leaves them. `today` is the default of
    // the next backup date. Damaged key lines go to the sink. Raises FileReadError when the file exists
    // but cannot be read (not text, too large, no access); the values are then untouched.
    void ReadSettings(const QString& iniPath, double today, IMessageSink* sink);
    // The read at start-up: a file that cannot be read is renamed aside (KeepUnreadableAside), so that
    // the defaults written at the end of start-up never replace it, and the values stay as a missing
    // file leaves them. Returns the notice that tells the user what happened and where the file is
    // now, or "" when all was read.
    QString ReadSettingsAtStartup(const QString& iniPath, double today, IMessageSink* sink);
    void Read(TTxtParser& parser, double today);
    // Writes the whole file, unless it already holds these settings; the sessions folder beside it
    // decides the stored form of "last_session".
    // Raises PwError when the file cannot be written; the old file then stays.
    void WriteIniFile(const QString& iniPath, double now) const;

    friend bool operator==(const Settings&, const Settings&) = default;

    // "last_session" as it is written: ".\Sessions\" + name when that very file lies in the sessions
    // folder of `dataFolder`, otherwise the held name.
    QString StoredLastSession(const QString& dataFolder) const;

private:
    void ReadJettingGuru(TTxtParser& parser);
};

} // namespace pw
