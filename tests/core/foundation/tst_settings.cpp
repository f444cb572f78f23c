// The settings file: every key written and read back, defaults, flags, ranges, numbers with either
// decimal separator, the three layouts of the jetting table and the stored form of the last session.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Settings.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TagParser.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using pw::test::StrictSink;

namespace {

// A fixed day number passed as "today" to every read and write. Dates derived from it, such as the
// next backup date for a missing file, are then the same on every run.
constexpr double kToday = 45'000.0;
// PW_TEST_DATA_DIR is defined outside these files and points at the fixture files.
const QString kFixtures = QStringLiteral(PW_TEST_DATA_DIR "/foundation/");

// Parses text from memory, with no file and no message sink, and reads it into default settings.
// Only the keys present in the text change.
Settings ReadText(const QByteArray& text)
{
    TTxtParser parser;
    parser.OpenText(text);
    Settings s;
    s.Read(parser, kToday);
    return s;
}

// A file that cannot be opened gives an empty string, so a comparison fails instead of the test
// stopping.
QString FileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Hidden entries are included, so a leftover temporary or backup file beside the settings file
// shows up.
QStringList FolderEntriesOf(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates an empty file, or empties an existing one. The result says whether the file could be
// opened.
bool Touch(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly);
}

// Every field away from its default.
Settings FullSettings(const QString& dataFolder)
{
    Settings s;
    s.mProgramRelease = u"3"_s;
    s.mVehicleTypeStr = u"sidecar"_s;
    s.mNameOfUser = u"Kim Ride"_s;
    // Values holding ";", "[" and "]" check that each list line is taken whole and not read as
    // syntax.
    s.mBillingAddressStringList = {u"Kim Ride"_s, u"Main St 1; back door"_s, u"[Unit 4]"_s};
    // A line that reads like the end marker must still stay inside the list.
    s.mDeliveryAddressStringList = {u"Pit 12"_s, u"list_end is not the end"_s};
    s.mStyleName = u"Dark Lap"_s;
    s.mMainTabPosition = 2;
    s.mLogoFileName = u"/logos/logo.png"_s;
    // An empty last line must survive the round trip.
    s.mOrderFreeTextStringList = {u"Pay in 30 days"_s, u""_s};
    // everyKeyRoundTrips creates this file, and load_last_session_at_startup is on. The file is
    // therefore written in its relative form.
    s.mSessionFileName = dataFolder + u"/Sessions/x.ses"_s;
    s.mSessionLoadLastAtStartup = true;
    s.mSessionIncludePitLaps = true;
    s.mSmartSaveUsingTrackFolders = true;
    s.mPercentForMean = 80;
    s.mSessionLastDrivers = {u"Ann"_s, u"Bo"_s, u"Cy"_s, u"Di"_s};
    s.mCarWeightImageFileName = u"car.png"_s;
    s.mTemperatureUnit = u"Fahrenheit"_s;
    s.mPressureUnit = u"in Hg"_s;
    s.mSystemUnit = u"US Standard"_s;
    s.mUseAD = true;
    s.mHTMLBGImage = u"bg.jpg"_s;
    s.mHTMLBGColor = 1;
    s.mHTMLTHColor = 2;
    s.mHTMLTCColor = 3;
    s.mHTMLTextColor = 16777215;
    s.mHTMLFontFamily = u"Verdana"_s;
    s.mHTMLExportPartSetupNames = true;
    s.mHTMLPageBreakBeforeSessions = true;
    s.mHTMLSessionMaxLapsToShow = 25;
    s.mSessionLastTrack = u"Ring"_s;
    s.mImportLastType = u"AIM"_s;
    s.mImportDataPath = u"/imports"_s;
    s.mImportDataSerialPort = u"ttyUSB0"_s;
    s.mSelectableDriverNames = {u"Ann"_s, u"Bo [guest]"_s};
    s.mRecentSessions = {u"old.ses"_s, u"new.ses"_s};
    s.mBackupFileName = u"b2.zip"_s;
    s.mBackupFileList = {u"b1.zip"_s, u"b2.zip"_s};
    // Fractional day numbers check that decimals are written and read without loss.
    s.mDateForLastBackup = 45'100.5;
    s.mDateForNextBackup = 45'114.25;
    s.mDaysToBackupRemainder = u"7"_s;
    s.mOpenTodoAtStartup = true;
    s.mFuelCalcExtraLaps = u"2"_s;
    // Fuel values are kept as text, so a comma stays a comma.
    s.mFuelCalcAmountRequired = u"1,5"_s;
    s.mFuelCalcPremixPercent = u"2.5"_s;
    s.mFuelCalcWeightEmptyTank = u"3"_s;
    s.mFuelCalcFuelDensity = u"0.742"_s;
    s.mSelectedCompletedSessionNodeText = u"2024"_s;
    s.mSelectedTireNodeIndex = 4;
    s.mSessionFilterYear = u"2024"_s;
    s.mSessionFilterDriver = u"Ann"_s;
    s.mSessionFilterFrame = u"F1"_s;
    s.mSessionFilterEngine = u"E2"_s;
    s.mDataLoggingInitialDir = u"/logs"_s;
    s.mOnBoardVideoInitialDir = u"/videos"_s;
    s.mJettingMethod = 1;
    s.mJettingJetTypeIndex = 1;
    // Each row's values end in its own number, so a row read into the wrong place shows.
    for (int r = 0; r < Settings::kJettingRows; ++r) {
        const QString n = QString::number(r + 1);
        s.mJettingRefTable[r] = {u"jet"_s + n, u"0.9"_s + n, u"1"_s + n, u"1.1"_s + n, u"2"_s + n};
    }
    s.mTirePressureRefColdTemp = u"15"_s;
    s.mTirePressureRefColdPressure = u"1,9"_s;
    s.mTirePressureRefHotTemp = u"60"_s;
    s.mTirePressureRefHotPressure = u"2.2"_s;
    s.mTirePrintLabelWidthMm = 80.25;
    s.mTirePrintLabelHeightMm = 50.0;
    s.mTirePrintLabelColumns = 4;
    s.mTirePrintLabelIndentLeft = 1.5;
    s.mTirePrintLabelIndentTop = 0.0;
    s.mTirePrintLabelFontSize = 11;
    s.mTirePrintLabelFontName = u"Sans"_s;
    s.mSpeechAnnounce = true;
    s.mSpeechDriver1 = false;
    s.mSpeechDriver2 = false;
    s.mSpeechDriver3 = false;
    s.mSpeechDriver4 = false;
    s.mSpeechSayLapTime = false;
    s.mSpeechSayDifference = false;
    s.mSpeechSayGap = false;
    s.mSpeechSayLapsRemaining = false;
    s.mSpeechVoice = u"Kal (en-GB)"_s;
    // A negative rate checks that signed values survive.
    s.mSpeechRate = -40;
    s.mSpeechVolume = 70;
    return s;
}

} // namespace

// Reads and writes the settings file from temporary folders, from fixture files or from text
// parsed in memory. Every reading and writing step is checked against the result expected.
class TestSettings : public QObject {
    Q_OBJECT

    // Files are read with a sink that fails the test on any message it does not announce.
    test::StrictSink mSink;

private Q_SLOTS:
    // Runs after every test function and data row, so what mSink recorded is checked for each one.
    void cleanup() { mSink.Verify(); }

    // A missing file is not reported. The result equals default-constructed settings, except that
    // the next backup date becomes today. Two of the defaults are checked by value as well.
    void missingFileGivesDefaults()
    {
        QTemporaryDir dir;
        StrictSink sink;
        Settings s;
        s.ReadSettings(dir.filePath(Settings::FileName()), kToday, &sink);
        Settings expected;
        expected.mDateForNextBackup = kToday;
        QVERIFY(s == expected);
        QCOMPARE(s.mSessionLastDrivers[3], QStringLiteral("Driver 4"));
        QCOMPARE(s.mSessionFilterEngine, QStringLiteral("<All engines>"));
        QVERIFY(sink.Empty());
    }

    // Reading uses a later day than writing, so the stored backup date must come back as written
    // and not be derived from today. The session file exists in Sessions, so the value expected is
    // the relative form the writer stores.
    void everyKeyRoundTrips()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(u"Sessions"_s));
        QVERIFY(Touch(dir.filePath(u"Sessions/x.ses"_s)));
        const QString ini = dir.filePath(Settings::FileName());
        Settings written = FullSettings(dir.path());
        written.mLinkToMappingInitialDir = u"/maps"_s;
        written.WriteIniFile(ini, kToday);

        StrictSink sink;
        Settings read;
        read.ReadSettings(ini, kToday + 3, &sink);
        QVERIFY(sink.Empty());

        Settings expected = written;
        expected.mSessionFileName = u".\\Sessions\\x.ses"_s;
        expected.mLinkToMappingInitialDir.clear(); // recorded for others, never read back
        // Writing the read values again gives the same file, which names any key that differs.
        const QString again = dir.filePath(u"again.ini"_s);
        // Set again so that the second file can match the first line for line.
        read.mLinkToMappingInitialDir = u"/maps"_s;
        read.WriteIniFile(again, kToday);
        const QStringList againLines = FileText(again).split(u"\r\n"_s);
        const QStringList iniLines = FileText(ini).split(u"\r\n"_s);
        // Comparing line by line makes a failure name the first key that differs. The sizes are
        // compared afterwards, so extra or missing lines at the end fail too.
        for (qsizetype i = 0; i < std::min(againLines.size(), iniLines.size()); ++i)
            QCOMPARE(againLines[i], iniLines[i]);
        QCOMPARE(againLines.size(), iniLines.size());
        read.mLinkToMappingInitialDir.clear();
        QVERIFY(read == expected);
        // The key is written even though it is never read back.
        QVERIFY(FileText(ini).contains(u"link_to_mapping_initial_dir=/maps;\r\n"_s));
    }

    // Writes default settings plus one billing line. Each line ends in ";" and CRLF, and a list is
    // framed by its key with list_begin and list_end around the raw lines. The jetting section
    // starts with version 2.0, and the method and jet type index follow it even at 0.
    void fileLayout()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(Settings::FileName());
        Settings s;
        s.mBillingAddressStringList = {u"a"_s};
        s.WriteIniFile(ini, kToday);
        const QString text = FileText(ini);
        QVERIFY(text.startsWith(
            u"// Generated by PaceWright 2023-03-15, do not modify\r\n\r\n[information]\r\n"_s));
        QVERIFY(text.contains(u"billing_adress=list_begin;\r\na\r\nbilling_adress=list_end;\r\n"_s));
        QVERIFY(text.contains(u"load_last_session_at_startup=false;\r\n"_s));
        QVERIFY(text.contains(u"include_pitlaps=false;\r\n"_s));
        QVERIFY(text.contains(u"[jetting_guru]\r\nversion=2.0;\r\nmethod=0;\r\njet_type_index=0;\r\n"_s));
        // These keys are left out altogether when their value is false or empty.
        // load_last_session_at_startup and include_pitlaps, by contrast, are written as false.
        const QStringList absentWhenFalseOrEmpty{u"smartsave_into_trackfolder"_s,
                                                 u"use_ad"_s,
                                                 u"html_export_partsetup_names"_s,
                                                 u"html_export_page_break_before_sessions"_s,
                                                 u"todo_open_at_startup"_s,
                                                 u"drivers="_s,
                                                 u"tirelist_last_node"_s,
                                                 u"name_jet1"_s,
                                                 u"logotype"_s};
        for (const QString& key : absentWhenFalseOrEmpty)
            QVERIFY2(!text.contains(key), qPrintable(key));
        const qsizetype general = text.indexOf(u"[general]"_s);
        // The sections must come in this order: information, general, jetting_guru,
        // tire_pressure_guru, tire_print_labels, speech.
        QVERIFY(text.indexOf(u"[information]"_s) < general && general < text.indexOf(u"[jetting_guru]"_s) &&
                text.indexOf(u"[jetting_guru]"_s) < text.indexOf(u"[tire_pressure_guru]"_s) &&
                text.indexOf(u"[tire_pressure_guru]"_s) < text.indexOf(u"[tire_print_labels]"_s) &&
                text.indexOf(u"[tire_print_labels]"_s) < text.indexOf(u"[speech]"_s));
        // Flags that are on by default are written off as well, so that off survives the file.
        QVERIFY(text.contains(u"[speech]\r\nannounce=false;\r\ndriver1=true;\r\n"_s));
    }

    void flags_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("todo");
        QTest::addColumn<bool>("useAd");
        QTest::addColumn<bool>("loadLast");
        QTest::newRow("todo any non-empty value counts")
            << QByteArray("todo_open_at_startup=yes;") << true << false << false;
        QTest::newRow("use_ad only when true") << QByteArray("use_ad=yes;") << false << false << false;
        QTest::newRow("use_ad true") << QByteArray("use_ad=true;") << false << true << false;
        QTest::newRow("flags compare exactly")
            << QByteArray("load_last_session_at_startup=TRUE;") << false << false << false;
        QTest::newRow("flag true") << QByteArray("load_last_session_at_startup=true;") << false << false
                                   << true;
    }

    void flags()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, todo);
        QFETCH(bool, useAd);
        QFETCH(bool, loadLast);
        const Settings s = ReadText("[general]\r\n" + line + "\r\n");
        QCOMPARE(s.mOpenTodoAtStartup, todo);
        QCOMPARE(s.mUseAD, useAd);
        QCOMPARE(s.mSessionLoadLastAtStartup, loadLast);
    }

    // The fixture writes numbers with decimal commas, and numeric fields parse them. A value kept
    // as text, such as the fuel density, keeps the comma as written.
    void valuesWithDecimalComma()
    {
        Settings s;
        s.ReadSettings(kFixtures + u"settings_decimal_comma.ini"_s, kToday, &mSink);
        QCOMPARE(s.mTirePrintLabelWidthMm, 12.5);
        QCOMPARE(s.mTirePrintLabelHeightMm, 67.7);
        QCOMPARE(s.mTirePrintLabelIndentLeft, 2.25);
        QCOMPARE(s.mDateForLastBackup, 45'123.75);
        QCOMPARE(s.mFuelCalcFuelDensity, QStringLiteral("0,742"));
    }

    // Under a German default locale, the written numbers still read back, and a comma in the text
    // still parses as a decimal point.
    void numbersReadBackUnderACommaLocale()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QTemporaryDir dir;
        const QString ini = dir.filePath(Settings::FileName());
        Settings s;
        s.mTirePrintLabelWidthMm = 12.5;
        s.mDateForLastBackup = 45'123.75;
        s.WriteIniFile(ini, kToday);
        Settings read;
        read.ReadSettings(ini, kToday, &mSink);
        const Settings fromComma = ReadText("[tire_print_labels]\r\ntire_print_label_width_mm=12,5;\r\n");
        // The locale is restored before the checks. A failing QCOMPARE returns at once and would
        // otherwise leave the comma locale for later tests.
        QLocale::setDefault(saved);
        QCOMPARE(read.mTirePrintLabelWidthMm, 12.5);
        QCOMPARE(read.mDateForLastBackup, 45'123.75);
        QCOMPARE(fromComma.mTirePrintLabelWidthMm, 12.5);
    }

    // Out-of-range values keep their defaults, while percent_for_mean comes out as 100 and an
    // unknown vehicle reads as "mc".
    void outOfRangeFixture()
    {
        Settings s;
        s.ReadSettings(kFixtures + u"settings_out_of_range.ini"_s, kToday, &mSink);
        const Settings d;
        QCOMPARE(s.mVehicleTypeStr, QStringLiteral("mc"));
        QCOMPARE(s.mMainTabPosition, d.mMainTabPosition);
        QCOMPARE(s.mPercentForMean, 100);
        QCOMPARE(s.mHTMLSessionMaxLapsToShow, d.mHTMLSessionMaxLapsToShow);
        QCOMPARE(s.mHTMLBGColor, d.mHTMLBGColor);
        QCOMPARE(s.mHTMLTextColor, d.mHTMLTextColor);
        QCOMPARE(s.mJettingMethod, d.mJettingMethod);
        QCOMPARE(s.mJettingJetTypeIndex, d.mJettingJetTypeIndex);
        QCOMPARE(s.mTirePrintLabelWidthMm, d.mTirePrintLabelWidthMm);
        QCOMPARE(s.mTirePrintLabelColumns, d.mTirePrintLabelColumns);
        QCOMPARE(s.mTirePrintLabelFontSize, d.mTirePrintLabelFontSize);
    }

    // percent_for_mean below 0 becomes 0, the nearest allowed value. A value that is not a whole
    // integer keeps its default, such as 1.5, "abc" or "2x". So do a tab of 4, 100001 laps and 21
    // columns, which leave the defaults 0, 10 and 3.
    void integerValues_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("maxLaps");
        QTest::addColumn<int>("columns");
        QTest::newRow("in range") << QByteArray(
                                         "main_tab_position=3;\r\npercent_for_mean=0;\r\n"
                                         "html_session_max_laps_to_show=0;\r\ntire_print_label_columns=20;")
                                  << 3 << 0 << 0 << 20;
        QTest::newRow("percent below range is the nearest")
            << QByteArray("percent_for_mean=-5;") << 0 << 0 << 10 << 3;
        QTest::newRow("not integers keep defaults")
            << QByteArray("main_tab_position=1.5;\r\npercent_for_mean=abc;\r\n"
                          "html_session_max_laps_to_show=abc;\r\ntire_print_label_columns=2x;")
            << 0 << 100 << 10 << 3;
        QTest::newRow("too large keeps defaults")
            << QByteArray("main_tab_position=4;\r\nhtml_session_max_laps_to_show=100001;\r\n"
                          "tire_print_label_columns=21;\r\npercent_for_mean=99999999999;")
            << 0 << 100 << 10 << 3;
    }

    void integerValues()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, tab);
        QFETCH(int, percent);
        QFETCH(int, maxLaps);
        QFETCH(int, columns);
        // The label key lives in its own section; the same lines serve both.
        const Settings s = ReadText("[general]\r\n" + line + "\r\n[tire_print_labels]\r\n" + line + "\r\n");
        QCOMPARE(s.mMainTabPosition, tab);
        QCOMPARE(s.mPercentForMean, percent);
        QCOMPARE(s.mHTMLSessionMaxLapsToShow, maxLaps);
        QCOMPARE(s.mTirePrintLabelColumns, columns);
    }

    // An empty value leaves the default in place, such as "Celsius" or "14". Setting the second
    // driver leaves the first at its default. A non-number leaves the fuel laps empty.
    void textKeysKeepDefaultsWhenEmpty()
    {
        const Settings s = ReadText("[general]\r\ntemperature_unit=;\r\nsession_last_driver2=Bo;\r\n"
                                    "backup_days_between_remainders=;\r\nfuelcalc_extralaps=two;\r\n");
        QCOMPARE(s.mTemperatureUnit, QStringLiteral("Celsius"));
        QCOMPARE(s.mSessionLastDrivers[0], QStringLiteral("Driver 1"));
        QCOMPARE(s.mSessionLastDrivers[1], QStringLiteral("Bo"));
        QCOMPARE(s.mDaysToBackupRemainder, QStringLiteral("14"));
        QVERIFY(s.mFuelCalcExtraLaps.isEmpty());
    }

    // Matching ignores letter case and stores the lower-case name. Anything else reads as "mc".
    void vehicle_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("kart") << QByteArray("gokart") << "gokart";
        QTest::newRow("car") << QByteArray("car") << "car";
        QTest::newRow("sidecar") << QByteArray("sidecar") << "sidecar";
        QTest::newRow("unknown is the motorcycle") << QByteArray("truck") << "mc";
        QTest::newRow("letter case does not matter") << QByteArray("Car") << "car";
        QTest::newRow("capitals") << QByteArray("SIDECAR") << "sidecar";
    }

    void vehicle()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        QCOMPARE(ReadText("[information]\r\nvehicle=" + value + ";\r\n").mVehicleTypeStr, expected);
    }

    // The lines between the markers are taken verbatim, backslashes included, in file order. A key
    // without its begin marker starts no list, so the line "Ann" after it is not taken as a
    // driver.
    void listsInFileOrder()
    {
        const Settings s = ReadText("[general]\r\nrecent_sessions_list=recent_sessions_list_begin;\r\n"
                                    "C:\\a.ses\r\n.\\Sessions\\b.ses\r\n"
                                    "recent_sessions_list=recent_sessions_list_end;\r\n"
                                    "drivers=none;\r\nAnn\r\n");
        QCOMPARE(s.mRecentSessions, (QStringList{u"C:\\a.ses"_s, u".\\Sessions\\b.ses"_s}));
        QVERIFY(s.mSelectableDriverNames.isEmpty()); // no begin marker: no list
    }

    // A row is keyed by its number from 1. name_jet, ref_rad, ref_jet, ref_rad…-2 and ref_jet…-2
    // fill the row's fields in that order, so row 1 reads {"Main", "90", "150", "105", "155"}.
    void jettingVersion2()
    {
        const Settings s =
            ReadText("[jetting_guru]\r\nversion=2.0;\r\nmethod=1;\r\njet_type_index=1;\r\n"
                     "name_jet1=Main;\r\nref_jet1=150;\r\nref_jet1-2=155;\r\nref_rad1=90;\r\n"
                     "ref_rad1-2=105;\r\nref_jet2=99;\r\nname_jet19=Pilot;\r\nref_jet19=40;\r\n");
        QCOMPARE(s.mJettingMethod, 1);
        QCOMPARE(s.mJettingJetTypeIndex, 1);
        QCOMPARE(s.mJettingRefTable[0],
                 (Settings::JettingRow{u"Main"_s, u"90"_s, u"150"_s, u"105"_s, u"155"_s}));
        // A row without a name reads nothing else.
        QCOMPARE(s.mJettingRefTable[1], Settings::JettingRow{});
        // Row 19 is index 18, and only its name and ref_jet are given.
        QCOMPARE(s.mJettingRefTable[18], (Settings::JettingRow{u"Pilot"_s, u""_s, u"40"_s, u""_s, u""_s}));
    }

    // In version 1, ref_rad1 and ref_rad2 are shared by every named row and fill its second and
    // fourth fields, so both rows get 88 and 102. A per-row ref_rad2-2 is not read, and the
    // missing ref_jet2-2 of the second row stays empty.
    void jettingVersion1()
    {
        const Settings s = ReadText("[jetting_guru]\r\nversion=1.0;\r\nmethod=1;\r\njet_type_index=0;\r\n"
                                    "ref_rad1=88;\r\nref_rad2=102;\r\n"
                                    "name_jet1=Main;\r\nref_jet1=150;\r\nref_jet1-2=155;\r\n"
                                    "name_jet2=Pilot;\r\nref_jet2=40;\r\nref_rad2-2=1;\r\n");
        QCOMPARE(s.mJettingMethod, 1);
        QCOMPARE(s.mJettingRefTable[0],
                 (Settings::JettingRow{u"Main"_s, u"88"_s, u"150"_s, u"102"_s, u"155"_s}));
        QCOMPARE(s.mJettingRefTable[1],
                 (Settings::JettingRow{u"Pilot"_s, u"88"_s, u"40"_s, u"102"_s, u""_s}));
    }

    // Without a version key, ref_rad and ref_rad2 are the shared values, and a row's second jet
    // comes from ref_jet<n>2, giving 155 while ref_jet1-2 is ignored. Only six rows exist, so
    // name_jet7 is dropped.
    void jettingWithoutVersion()
    {
        TTxtParser parser;
        parser.OpenText("[jetting_guru]\r\nmethod=1;\r\njet_type_index=1;\r\nref_rad=88;\r\nref_rad2=102;\r\n"
                        "name_jet1=Main;\r\nref_jet1=150;\r\nref_jet12=155;\r\nref_jet1-2=999;\r\n"
                        "name_jet6=Needle;\r\nname_jet7=Beyond the old table;\r\n");
        Settings s;
        s.mJettingMethod = 0;
        s.Read(parser, kToday);
        QCOMPARE(s.mJettingMethod, 0); // this layout did not store the method
        QCOMPARE(s.mJettingJetTypeIndex, 1);
        QCOMPARE(s.mJettingRefTable[0],
                 (Settings::JettingRow{u"Main"_s, u"88"_s, u"150"_s, u"102"_s, u"155"_s}));
        QCOMPARE(s.mJettingRefTable[5], (Settings::JettingRow{u"Needle"_s, u"88"_s, u""_s, u"102"_s, u""_s}));
        QCOMPARE(s.mJettingRefTable[6], Settings::JettingRow{});
    }

    // StoredLastSession gives ".\\Sessions\\<name>" only when the path resolves to an existing
    // file directly in the data folder's Sessions folder. Any other path comes back unchanged: a
    // missing file, one in a track subfolder, or one of the same name elsewhere.
    void storedLastSession_data()
    {
        QTest::addColumn<QString>("held"); // "$" stands for the data folder
        QTest::addColumn<QString>("stored");
        QTest::newRow("inside the sessions folder") << "$/Sessions/x.ses"
                                                    << ".\\Sessions\\x.ses";
        QTest::newRow("reached through ..") << "$/Exports/../Sessions/x.ses"
                                            << ".\\Sessions\\x.ses";
        QTest::newRow("already relative") << ".\\Sessions\\x.ses"
                                          << ".\\Sessions\\x.ses";
        QTest::newRow("same name outside is not the file") << "$/Elsewhere/x.ses"
                                                           << "$/Elsewhere/x.ses";
        QTest::newRow("track folder keeps its path") << "$/Sessions/Ring/y.ses"
                                                     << "$/Sessions/Ring/y.ses";
        QTest::newRow("missing file keeps its path") << "$/Sessions/gone.ses"
                                                     << "$/Sessions/gone.ses";
        QTest::newRow("empty") << ""
                               << "";
    }

    void storedLastSession()
    {
        QFETCH(QString, held);
        QFETCH(QString, stored);
        QTemporaryDir dir;
        QDir root(dir.path());
        QVERIFY(root.mkpath(u"Sessions/Ring"_s) && root.mkpath(u"Elsewhere"_s) && root.mkpath(u"Exports"_s));
        QVERIFY(Touch(root.filePath(u"Sessions/x.ses"_s)) && Touch(root.filePath(u"Elsewhere/x.ses"_s)) &&
                Touch(root.filePath(u"Sessions/Ring/y.ses"_s)));
        Settings s;
        s.mSessionFileName = QString(held).replace(u"$"_s, dir.path());
        QCOMPARE(s.StoredLastSession(dir.path()), QString(stored).replace(u"$"_s, dir.path()));
    }

    // last_session is read only when load_last_session_at_startup is true, and the flag decides
    // even though it comes after it in the text.
    void lastSessionReadOnlyWhenLoadingIt()
    {
        const QByteArray text = "[general]\r\nlast_session=.\\Sessions\\x.ses;\r\n";
        QVERIFY(ReadText(text + "load_last_session_at_startup=false;\r\n").mSessionFileName.isEmpty());
        QCOMPARE(ReadText(text + "load_last_session_at_startup=true;\r\n").mSessionFileName,
                 QStringLiteral(".\\Sessions\\x.ses"));
    }

    // Numbers written by an earlier version in exponent form still read, and are written plain.
    void exponentFormsReadAndAreWrittenPlain()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(Settings::FileName());
        {
            // The block closes the file, so its bytes are written before ReadSettings opens it.
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The exponent forms stand for 45430, 70 and 67.7. The rewrite gives them plain, with
            // no trailing zeros.
            f.write("[general]\r\nbackup_next_date=4.543e+04;\r\n[tire_print_labels]\r\n"
                    "tire_print_label_width_mm=7e+01;\r\ntire_print_label_height_mm=6.77e+01;\r\n");
        }
        Settings s;
        // A null sink is accepted.
        s.ReadSettings(ini, kToday, nullptr);
        QCOMPARE(s.mTirePrintLabelWidthMm, 70.0);
        QCOMPARE(s.mTirePrintLabelHeightMm, 67.7);
        QCOMPARE(s.mDateForNextBackup, 45430.0);
        s.WriteIniFile(ini, kToday);
        const QString text = FileText(ini);
        QVERIFY(text.contains(u"tire_print_label_width_mm=70;\r\n"_s));
        QVERIFY(text.contains(u"tire_print_label_height_mm=67.7;\r\n"_s));
        QVERIFY(text.contains(u"backup_next_date=45430;\r\n"_s));
        QVERIFY(!text.contains(u"e+"_s));
    }

    // Text saved as UTF-16 or with lines ended by CR alone reads like the usual file.
    void otherTextFormsRead_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::newRow("UTF-16 little endian") << "settings_utf16le.ini";
        QTest::newRow("UTF-16 big endian") << "settings_utf16be.ini";
        QTest::newRow("CR alone ends lines") << "settings_cr_only.ini";
    }
    // The three fixtures hold the same settings in different encodings and line endings.
    // ReadSettingsAtStartup returns an empty notice on success. Afterwards the folder holds only
    // the settings file, so a readable file is neither kept aside nor copied.
    void otherTextFormsRead()
    {
        QFETCH(QString, fixture);
        QTemporaryDir dir;
        const QString ini = dir.filePath(Settings::FileName());
        QVERIFY(QFile::copy(kFixtures + fixture, ini));
        test::StrictSink sink;
        Settings s;
        QCOMPARE(s.ReadSettingsAtStartup(ini, kToday, &sink), QString());
        QVERIFY(sink.Empty());
        QCOMPARE(s.mVehicleTypeStr, QStringLiteral("gokart"));
        QCOMPARE(s.mSessionLastDrivers[0], QString::fromUtf8("J\xC3\xB6rg"));
        QCOMPARE(s.mSelectableDriverNames, (QStringList{u"Anna"_s, QString::fromUtf8("J\xC3\xB6rg")}));
        QCOMPARE(s.mPercentForMean, 80);
        QCOMPARE(s.mTirePrintLabelWidthMm, 12.5);
        QCOMPARE(FolderEntriesOf(dir.path()), QStringList{Settings::FileName()});
    }

    // A file that still cannot be read is renamed aside before the defaults could overwrite it; the
    // notice says where it went.
    void unreadableFileIsKeptAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // "%1" stands for the file's path
        QTest::newRow("not text") << "binary"
                                  << "File %1 is not a text file.";
        QTest::newRow("too large") << "huge"
                                   << "File %1 is too large to be read.";
    }
    // The file is either the non-text fixture or a text file grown one byte past
    // kMaxStoreFileBytes.
    void unreadableFileIsKeptAside()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString ini = dir.filePath(Settings::FileName());
        if (kind == u"binary"_s) {
            QVERIFY(QFile::copy(kFixtures + u"settings_not_text.ini"_s, ini));
        } else {
            QFile f(ini);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[general]\r\npercent_for_mean=50;\r\n");
            // resize pads the file with zero bytes beyond the text.
            QVERIFY(f.resize(kMaxStoreFileBytes + 1));
        }
        // The start of the file and its size identify it without reading a huge one whole.
        auto identity = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.read(64) + QByteArray::number(f.size()) : QByteArray();
        };
        const QByteArray before = identity(ini);
        Settings s;
        // No sink is given here, so the notice is the only report.
        const QString notice = s.ReadSettingsAtStartup(ini, kToday, nullptr);
        // The kept copy sits beside the file and takes the file's name plus a suffix. The notice
        // names both in native separators.
        const QString kept = ini + u".unreadable-2023-03-15"_s;
        QCOMPARE(notice, reason.arg(QDir::toNativeSeparators(ini)) + u"\nThe file has been kept as "_s +
                             QDir::toNativeSeparators(kept) +
                             u", and the program starts with default settings."_s);
        // The file was renamed, not copied. The original name is free, and the kept copy has the
        // same start and size.
        QVERIFY(!QFile::exists(ini));
        QCOMPARE(identity(kept), before);
        Settings expected;
        expected.mDateForNextBackup = kToday;
        // The settings are the defaults, with the next backup date set to today, as for a missing
        // file.
        QVERIFY(s == expected);
        // The defaults written at the end of start-up land beside the kept file.
        s.WriteIniFile(ini, kToday);
        QCOMPARE(identity(kept), before);
    }

    // Outside start-up the same file raises FileReadError. The settings held before stay as they
    // were, and the file is not moved.
    void unreadableFileRaisesOutsideStartup()
    {
        Settings s;
        s.mPercentForMean = 70;
        QVERIFY_THROWS_EXCEPTION(FileReadError,
                                 s.ReadSettings(kFixtures + u"settings_not_text.ini"_s, kToday, nullptr));
        QCOMPARE(s.mPercentForMean, 70);
        QVERIFY(QFile::exists(kFixtures + u"settings_not_text.ini"_s));
    }

    // Every save is complete or refused with the old file kept, whatever its size.
    void saveIsCompleteOrRefused_data()
    {
        // Three sizes times four faults give twelve rows.
        QTest::addColumn<int>("kib");
        QTest::addColumn<QString>("fault"); // "none", "start", "half", "last byte"
        for (const int kib : {1, 15, 40}) {
            for (const char* fault : {"none", "start", "half", "last byte"})
                QTest::addRow("%d KiB, fault: %s", kib, fault) << kib << QString::fromLatin1(fault);
        }
    }
    void saveIsCompleteOrRefused()
    {
        QFETCH(int, kib);
        QFETCH(QString, fault);
        QTemporaryDir dir;
        const QString ini = dir.filePath(Settings::FileName());
        Settings s;
        // The billing list grows until its text reaches the target size less 1200 characters, and
        // the written file then lands within 1 KiB of the target. For 15 KiB the list reaches at
        // least 14160 characters, and the file must be 14336 to 16384 bytes.
        for (int i = 0; s.mBillingAddressStringList.join(u"\r\n"_s).size() < kib * 1024 - 1200; ++i)
            s.mBillingAddressStringList << QStringLiteral("Address line %1 of the billing address").arg(i);
        // The complete bytes come from a scratch write. The scratch file is removed so that the
        // final folder check sees only the settings file.
        const QString scratch = dir.filePath(u"complete.ini"_s);
        s.WriteIniFile(scratch, kToday);
        const QByteArray complete = FileBytes(scratch);
        QVERIFY(complete.size() >= kib * 1024 - 1024 && complete.size() <= kib * 1024 + 1024);
        QVERIFY(QFile::remove(scratch));

        Settings old;
        old.mSessionLastTrack = u"Earlier track"_s; // a file that holds the same settings is not written
        // Written a day earlier and with another track, so the old file differs from the new one.
        old.WriteIniFile(ini, kToday - 1);
        const QByteArray oldBytes = FileBytes(ini);
        if (fault == u"none"_s) {
            // Without a fault, the save must give exactly the bytes of the scratch write.
            s.WriteIniFile(ini, kToday);
            QCOMPARE(FileBytes(ini), complete);
            return;
        }
        // The faults come at the first byte, in the middle and at the last byte of the complete
        // file. A 2000-byte file, for example, fails after 0, 1000 or 1999 bytes.
        const qint64 failAfter = fault == u"start"_s  ? 0
                                 : fault == u"half"_s ? complete.size() / 2
                                                      : complete.size() - 1;
        // While full exists, the save is expected to fail with a no-space error after failAfter
        // bytes.
        ScopedWriteFault full(failAfter);
        try {
            s.WriteIniFile(ini, kToday);
            QFAIL("the save must be refused");
        } catch (const PwError& e) {
            // The error names the file in native separators and gives the reason.
            QCOMPARE(e.Message(), u"Failed writing to file "_s + QDir::toNativeSeparators(ini) +
                                      u". No space left on device"_s);
        }
        // A refused save leaves the old file byte for byte, with no partial or temporary file
        // beside it.
        QCOMPARE(FileBytes(ini), oldBytes);
        QCOMPARE(FolderEntriesOf(dir.path()), QStringList{Settings::FileName()});
    }

    // A path whose folder does not exist makes the write raise PwError.
    void unwritableFileRaises()
    {
        QTemporaryDir dir;
        Settings s;
        QVERIFY_THROWS_EXCEPTION(PwError, s.WriteIniFile(dir.filePath(u"missing/pacewright.ini"_s), kToday));
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
