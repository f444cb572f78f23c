// The preferences of the Options dialog: the ranges of the numeric ones with their messages, values that
// survive the settings file, which confirmed changes are saved at once, the backup reminder, the
// language, and the background picture taken into the exports folder.
#include "core/foundation/NumberText.h"
#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Settings.h"
#include "core/shell/Options.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using namespace pw;
using namespace Qt::StringLiterals;

using Edit = std::function<void(OptionValues&)>;
// Registers OptionField and Edit so they can be QTest data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(pw::OptionField)
Q_DECLARE_METATYPE(Edit)

namespace {

// Returns a reference to the dialog text of a field, so a row can overwrite it in place;
// BackupDays falls out of the switch to the last return, which serves it.
QString& FieldText(OptionValues& v, OptionField field)
{
    switch (field) {
    case OptionField::PercentForMean:
        return v.percentText;
    case OptionField::MaxLapsToShow:
        return v.maxLapsText;
    case OptionField::LabelColumns:
        return v.labelColumnsText;
    case OptionField::LabelWidth:
        return v.labelWidthText;
    case OptionField::LabelHeight:
        return v.labelHeightText;
    case OptionField::LabelIndentLeft:
        return v.labelIndentLeftText;
    case OptionField::LabelIndentTop:
        return v.labelIndentTopText;
    case OptionField::LabelFontSize:
        return v.labelFontSizeText;
    case OptionField::BackupDays:
        break;
    }
    return v.backupDaysText;
}

// The held value of a field as text, to compare with what was typed.
QString StoredText(const Settings& s, OptionField field)
{
    // Whole-number settings go through QString::number and label lengths through
    // FormatFullPrecision, so 52.5 reads "52.5" and 1000 reads "1000", as the data rows expect.
    switch (field) {
    case OptionField::PercentForMean:
        return QString::number(s.mPercentForMean);
    case OptionField::MaxLapsToShow:
        return QString::number(s.mHTMLSessionMaxLapsToShow);
    case OptionField::LabelColumns:
        return QString::number(s.mTirePrintLabelColumns);
    case OptionField::LabelWidth:
        return FormatFullPrecision(s.mTirePrintLabelWidthMm);
    case OptionField::LabelHeight:
        return FormatFullPrecision(s.mTirePrintLabelHeightMm);
    case OptionField::LabelIndentLeft:
        return FormatFullPrecision(s.mTirePrintLabelIndentLeft);
    case OptionField::LabelIndentTop:
        return FormatFullPrecision(s.mTirePrintLabelIndentTop);
    case OptionField::LabelFontSize:
        return QString::number(s.mTirePrintLabelFontSize);
    case OptionField::BackupDays:
        break;
    }
    // The backup interval is held as text, so it is returned as it is, even a non-number such as
    // "fortnight".
    return s.mDaysToBackupRemainder;
}

// A failing QVERIFY here returns from this helper only; the calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A missing or unreadable file reads as an empty array.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test; the C locale keeps number text and parsing independent of the
    // machine's settings.
    void init() { QLocale::setDefault(QLocale::c()); }

    // Whole numbers and numbers out of range are refused with a message and never stored.
    void numbersOutOfRangeAreRefused_data()
    {
        // Each row types one text into one field on top of default settings.
        QTest::addColumn<OptionField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("stored");  // the held value afterwards

        // Percentage takes 0 to 100; outside that range the message names the field and its range,
        // and the held 100 stays.
        const QString percent = u"\"Percentage of best laps\" must be a whole number from 0 to 100."_s;
        QTest::newRow("percentage 0") << OptionField::PercentForMean << "0"
                                      << ""
                                      << "0";
        QTest::newRow("percentage 100") << OptionField::PercentForMean << "100"
                                        << ""
                                        << "100";
        QTest::newRow("percentage 101") << OptionField::PercentForMean << "101" << percent << "100";
        QTest::newRow("percentage -1") << OptionField::PercentForMean << "-1" << percent << "100";
        // A percentage that is no number is not refused, and the held 100 stays.
        QTest::newRow("percentage that is no number keeps the timers' value")
            << OptionField::PercentForMean << "half"
            << ""
            << "100";

        const QString laps = u"\"Laps listed in a table\" must be a whole number from 0 to 100000."_s;
        QTest::newRow("laps 0") << OptionField::MaxLapsToShow << "0"
                                << ""
                                << "0";
        QTest::newRow("laps 100000") << OptionField::MaxLapsToShow << "100000"
                                     << ""
                                     << "100000";
        QTest::newRow("laps 100001") << OptionField::MaxLapsToShow << "100001" << laps << "25";
        QTest::newRow("laps -3") << OptionField::MaxLapsToShow << "-3" << laps << "25";
        // Laps that are no number raise no message but store 10, replacing the 25 set in the test.
        QTest::newRow("laps that are no number become 10") << OptionField::MaxLapsToShow << "many"
                                                           << ""
                                                           << "10";

        // Columns must be whole: 2.5 and an empty text are refused just like 0 or 21, keeping 3.
        const QString columns = u"\"Columns\" must be a whole number from 1 to 20."_s;
        QTest::newRow("columns 1") << OptionField::LabelColumns << "1"
                                   << ""
                                   << "1";
        QTest::newRow("columns 20") << OptionField::LabelColumns << "20"
                                    << ""
                                    << "20";
        QTest::newRow("columns 0") << OptionField::LabelColumns << "0" << columns << "3";
        QTest::newRow("columns 21") << OptionField::LabelColumns << "21" << columns << "3";
        QTest::newRow("columns 2.5") << OptionField::LabelColumns << "2.5" << columns << "3";
        QTest::newRow("columns empty") << OptionField::LabelColumns << "" << columns << "3";

        // Width and height take 1 to 1000 with decimals; "52,5" is accepted and held as 52.5,
        // while 0.5, 1000.5 and a word are refused and 70 stays.
        const QString width = u"\"Label width\" must be a number from 1 to 1000."_s;
        QTest::newRow("width with a decimal comma") << OptionField::LabelWidth << "52,5"
                                                    << ""
                                                    << "52.5";
        QTest::newRow("width 1000") << OptionField::LabelWidth << "1000"
                                    << ""
                                    << "1000";
        QTest::newRow("width 0.5") << OptionField::LabelWidth << "0.5" << width << "70";
        QTest::newRow("width 1000.5") << OptionField::LabelWidth << "1000.5" << width << "70";
        QTest::newRow("width that is no number") << OptionField::LabelWidth << "wide" << width << "70";
        QTest::newRow("height 0") << OptionField::LabelHeight << "0"
                                  << u"\"Label height\" must be a number from 1 to 1000."_s << "67.7";
        QTest::newRow("height 20") << OptionField::LabelHeight << "20"
                                   << ""
                                   << "20";

        // Indents take 0 to 1000, so 0 passes here where a width of 0 would not.
        QTest::newRow("indent left 0") << OptionField::LabelIndentLeft << "0"
                                       << ""
                                       << "0";
        QTest::newRow("indent left -1") << OptionField::LabelIndentLeft << "-1"
                                        << u"\"Indent from left\" must be a number from 0 to 1000."_s << "5";
        QTest::newRow("indent top 1001") << OptionField::LabelIndentTop << "1001"
                                         << u"\"Indent from top\" must be a number from 0 to 1000."_s << "5";

        const QString font = u"\"Font size\" must be a whole number from 4 to 72."_s;
        QTest::newRow("font size 4") << OptionField::LabelFontSize << "4"
                                     << ""
                                     << "4";
        QTest::newRow("font size 72") << OptionField::LabelFontSize << "72"
                                      << ""
                                      << "72";
        QTest::newRow("font size 3") << OptionField::LabelFontSize << "3" << font << "8";
        QTest::newRow("font size 500") << OptionField::LabelFontSize << "500" << font << "8";

        // Reminder days take 0 to 3650; an empty text is refused and 14 stays.
        const QString days = u"\"Days between backup reminders\" must be a whole number from 0 to 3650."_s;
        QTest::newRow("reminder every start") << OptionField::BackupDays << "0"
                                              << ""
                                              << "0";
        QTest::newRow("reminder after ten years") << OptionField::BackupDays << "3650"
                                                  << ""
                                                  << "3650";
        QTest::newRow("reminder after 3651 days") << OptionField::BackupDays << "3651" << days << "14";
        QTest::newRow("reminder -7") << OptionField::BackupDays << "-7" << days << "14";
        QTest::newRow("reminder empty") << OptionField::BackupDays << "" << days << "14";
    }
    void numbersOutOfRangeAreRefused()
    {
        QFETCH(OptionField, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        Settings settings;
        // Laps are set to 25 first, so a kept value can be told apart from the fallback 10.
        settings.mHTMLSessionMaxLapsToShow = 25;
        OptionValues values = OptionValues::FromSettings(settings);
        // The defaults pass on their own, so any fault afterwards comes from the single edited
        // field.
        QVERIFY(!CheckOptionValues(values));
        FieldText(values, field) = text;

        const auto fault = CheckOptionValues(values);
        if (message.isEmpty()) {
            // On an unexpected fault, its message is printed.
            QVERIFY2(!fault, qPrintable(fault ? fault->message : QString()));
        } else {
            QVERIFY(fault);
            QCOMPARE(fault->field, field);
            QCOMPARE(fault->message, message);
        }
        // Applied anyway, a refused value still does not reach the settings.
        ApplyOptionValues(values, settings);
        QCOMPARE(StoredText(settings, field), stored);
    }

    // The reader takes a few values the dialog would not: left as they were, they are kept, and only
    // what is typed anew is checked.
    void storedValuesOutsideTheRangesAreKept()
    {
        Settings settings;
        // These are values the dialog would refuse: font size 2 below 4, width 0.5 below 1, and a
        // non-number for the reminder.
        settings.mTirePrintLabelFontSize = 2;
        settings.mTirePrintLabelWidthMm = 0.5;
        settings.mDaysToBackupRemainder = u"fortnight"_s;
        const OptionValues opened = OptionValues::FromSettings(settings);
        OptionValues values = opened;
        // Only the temperature unit changes, and that change alone makes applying write the
        // settings.
        values.units = values.units.WithTemperature(TemperatureUnit::Fahrenheit);

        // Without a baseline every field is checked, so the held values fault.
        QVERIFY(CheckOptionValues(values)); // checked on their own they fault
        // With opened as the baseline, fields still equal to it are skipped.
        QVERIFY(!CheckOptionValues(values, &opened));
        const OptionsOutcome outcome = ApplyOptionValues(values, settings);
        QVERIFY(outcome.writeSettings);
        QCOMPARE(settings.mTirePrintLabelFontSize, 2);
        QCOMPARE(settings.mTirePrintLabelWidthMm, 0.5);
        QCOMPARE(settings.mDaysToBackupRemainder, u"fortnight"_s);

        // Typed anew, 3 is still below the minimum of 4 and is refused.
        values.labelFontSizeText = u"3"_s;
        const auto fault = CheckOptionValues(values, &opened);
        QVERIFY(fault);
        QCOMPARE(fault->field, OptionField::LabelFontSize);
    }

    // Every value the dialog accepts reads back from the settings file as it was confirmed.
    void acceptedValuesSurviveTheSettingsFile_data()
    {
        // Rows come from the range constants themselves, one at each end, so they follow any
        // change of range.
        QTest::addColumn<OptionField>("field");
        QTest::addColumn<QString>("text");
        using namespace optionrange;
        auto ints = [](const char* name, OptionField field, IntRange range) {
            QTest::addRow("%s at %d", name, range.min) << field << QString::number(range.min);
            QTest::addRow("%s at %d", name, range.max) << field << QString::number(range.max);
        };
        auto numbers = [](const char* name, OptionField field, NumberRange range) {
            // QString::number with its default format gives the typed text, which must come back
            // identically from the setting.
            QTest::addRow("%s at %g", name, range.min) << field << QString::number(range.min);
            QTest::addRow("%s at %g", name, range.max) << field << QString::number(range.max);
        };
        ints("percentage", OptionField::PercentForMean, kPercentForMean);
        ints("laps", OptionField::MaxLapsToShow, kMaxLapsToShow);
        ints("columns", OptionField::LabelColumns, kLabelColumns);
        ints("font size", OptionField::LabelFontSize, kLabelFontSize);
        ints("backup days", OptionField::BackupDays, kBackupDays);
        numbers("width", OptionField::LabelWidth, kLabelSizeMm);
        numbers("height", OptionField::LabelHeight, kLabelSizeMm);
        numbers("indent left", OptionField::LabelIndentLeft, kLabelIndentMm);
        numbers("indent top", OptionField::LabelIndentTop, kLabelIndentMm);
    }
    void acceptedValuesSurviveTheSettingsFile()
    {
        QFETCH(OptionField, field);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = dir.filePath(u"pacewright.ini"_s);
        Settings settings;
        OptionValues values = OptionValues::FromSettings(settings);
        FieldText(values, field) = text;
        // Each end value passes the check and is stored as typed.
        QVERIFY(!CheckOptionValues(values));
        ApplyOptionValues(values, settings);
        QCOMPARE(StoredText(settings, field), text);

        // Written and read with the same 45000.0 second argument; the text read back must equal
        // the typed text.
        settings.WriteIniFile(ini, 45000.0);
        Settings read;
        read.ReadSettings(ini, 45000.0, nullptr);
        QCOMPARE(StoredText(read, field), text);
    }

    // Which confirmed changes write the settings file at once, and what the window has to pass on.
    void whatIsSavedAtOnce_data()
    {
        // Each row edits a copy of the opened values; write says whether applying must ask for the
        // settings file to be written at once.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("write");
        auto row = [](const char* name, Edit edit, bool write) { QTest::newRow(name) << edit << write; };
        row(
            "nothing", [](OptionValues&) {}, false);
        row(
            "pressure", [](OptionValues& v) { v.units = v.units.WithPressure(PressureUnit::InHg); }, true);
        row(
            "temperature",
            [](OptionValues& v) { v.units = v.units.WithTemperature(TemperatureUnit::Fahrenheit); }, true);
        row(
            "system", [](OptionValues& v) { v.units = ChooseUnitListEntry(v.units, UnitList::System, 2); },
            true);
        // Air density alone, the laps limit, percentage, style and tab position are applied
        // without an immediate write.
        row(
            "RAD or AD alone", [](OptionValues& v) { v.units = v.units.WithAirDensity(true); }, false);
        row(
            "laps limit", [](OptionValues& v) { v.maxLapsText = u"25"_s; }, false);
        row(
            "percentage", [](OptionValues& v) { v.percentText = u"60"_s; }, false);
        row(
            "style", [](OptionValues& v) { v.styleName = u"Carbon"_s; }, false);
        row(
            "tab position", [](OptionValues& v) { v.mainTabPosition = 2; }, false);
        row(
            "background image", [](OptionValues& v) { v.backgroundImage = u"bg.png"_s; }, true);
        // Colours, font family, export and print flags, drivers, logotype, language and label
        // settings each write at once.
        row(
            "table header colour", [](OptionValues& v) { v.colours[1] = 0x0000FF; }, true);
        row(
            "font family", [](OptionValues& v) { v.fontFamily = u"Georgia, serif"_s; }, true);
        row(
            "export names of part setups", [](OptionValues& v) { v.exportPartSetupNames = true; }, true);
        row(
            "page break before sessions", [](OptionValues& v) { v.pageBreakBeforeSessions = true; }, true);
        row(
            "load last session", [](OptionValues& v) { v.loadLastSessionAtStartup = true; }, true);
        row(
            "pit laps", [](OptionValues& v) { v.includePitLaps = true; }, true);
        row(
            "track folders", [](OptionValues& v) { v.smartSaveUsingTrackFolders = true; }, true);
        row(
            "driver added", [](OptionValues& v) { v.driverNames << u"Ann"_s; }, true);
        // The same names in another order count as a change, since the settings hold Al then Bo.
        row(
            "drivers in another order",
            [](OptionValues& v) {
                v.driverNames = {u"Bo"_s, u"Al"_s};
            },
            true);
        row(
            "logotype", [](OptionValues& v) { v.logotype = u"/data/logo.png"_s; }, true);
        row(
            "language", [](OptionValues& v) { v.language = u"de"_s; }, true);
        row(
            "label columns", [](OptionValues& v) { v.labelColumnsText = u"4"_s; }, true);
        row(
            "label width", [](OptionValues& v) { v.labelWidthText = u"52.5"_s; }, true);
        row(
            "label font", [](OptionValues& v) { v.labelFontName = u"DejaVu Sans"_s; }, true);
        row(
            "backup reminder", [](OptionValues& v) { v.backupDaysText = u"30"_s; }, true);
        // "70,0" means the held 70, so nothing changed and nothing is written.
        row(
            "label width typed differently", [](OptionValues& v) { v.labelWidthText = u"70,0"_s; }, false);
        // An empty style is not applied, so the held style stays and nothing is written.
        row(
            "empty style keeps the style", [](OptionValues& v) { v.styleName.clear(); }, false);
    }
    void whatIsSavedAtOnce()
    {
        QFETCH(Edit, edit);
        QFETCH(bool, write);
        Settings settings;
        // Two drivers in a known order, so the reordering row differs from the held list.
        settings.mSelectableDriverNames = {u"Al"_s, u"Bo"_s};
        OptionValues values = OptionValues::FromSettings(settings);
        edit(values);
        const OptionsOutcome outcome = ApplyOptionValues(values, settings);
        QCOMPARE(outcome.writeSettings, write);
        // Applying the same values again changes nothing more.
        QVERIFY(!ApplyOptionValues(values, settings).writeSettings);
    }

    void windowIsToldWhatToPassOn()
    {
        Settings settings;
        OptionValues values = OptionValues::FromSettings(settings);
        // Changes of several kinds at once, each reported by its own flag.
        values.percentText = u"50"_s;
        values.driverNames = {u"Ann"_s};
        values.includePitLaps = true;
        values.styleName = u"Carbon"_s;
        values.mainTabPosition = 3;
        values.logotype = u"/data/logo.png"_s;
        values.language = u"fi"_s;
        // Index 1 of the system list gives "US Standard", which changes distance and volume and
        // makes the volume unit US gallons.
        values.units = ChooseUnitListEntry(values.units, UnitList::System, 1);
        const OptionsOutcome outcome = ApplyOptionValues(values, settings);
        QVERIFY(outcome.percentChanged && outcome.driverNamesChanged && outcome.includePitLapsChanged);
        QVERIFY(outcome.styleChanged && outcome.tabPositionChanged && outcome.logotypeChanged);
        QVERIFY(outcome.languageChanged);
        QVERIFY(outcome.unitChange.DistanceChanged() && outcome.unitChange.VolumeChanged());
        QCOMPARE(outcome.units.Volume(), VolumeUnit::UsGallons);
        QCOMPARE(settings.mPercentForMean, 50);
        QCOMPARE(settings.mSelectableDriverNames, QStringList{u"Ann"_s});
        QCOMPARE(settings.mStyleName, u"Carbon"_s);
        QCOMPARE(settings.mMainTabPosition, 3);
        QCOMPARE(settings.mSystemUnit, u"US Standard"_s);
        QCOMPARE(settings.mLanguage, u"fi"_s);

        // Applying the same values a second time reports nothing changed, including the unit
        // system.
        const OptionsOutcome again = ApplyOptionValues(values, settings);
        QVERIFY(!again.percentChanged && !again.driverNamesChanged && !again.includePitLapsChanged);
        QVERIFY(!again.styleChanged && !again.tabPositionChanged && !again.logotypeChanged);
        QVERIFY(!again.unitChange.system);
    }

    void backupReminderMovesTheNextDate_data()
    {
        QTest::addColumn<double>("lastBackup");
        QTest::addColumn<QString>("days");
        QTest::addColumn<double>("nextBackup");
        // held is the interval text kept afterwards.
        QTest::addColumn<QString>("held");
        // The next reminder was due 14 days after the last backup on day 45000.
        QTest::newRow("30 days after the last backup") << 45000.25 << "30" << 45030.25 << "30";
        // The next date becomes the last backup plus the typed days: 45000.25 + 30 = 45030.25
        // above, and with the same 14 days the held 45014.25 stays.
        QTest::newRow("the same days leave the date") << 45000.25 << "14" << 45014.25 << "14";
        // A last backup of 0 leaves the next date where it was, even though the interval changes
        // to 30.
        QTest::newRow("never backed up: the reminder stays due") << 0.0 << "30" << 45014.25 << "30";
    }
    void backupReminderMovesTheNextDate()
    {
        QFETCH(double, lastBackup);
        QFETCH(QString, days);
        QFETCH(double, nextBackup);
        QFETCH(QString, held);
        Settings settings;
        settings.mDateForLastBackup = lastBackup;
        // The next date is set as if 14 days after the last backup, the default interval.
        settings.mDateForNextBackup = 45014.25;
        OptionValues values = OptionValues::FromSettings(settings);
        values.backupDaysText = days;
        ApplyOptionValues(values, settings);
        QCOMPARE(settings.mDateForNextBackup, nextBackup);
        QCOMPARE(settings.mDaysToBackupRemainder, held);
    }

    void defaultColours()
    {
        // White background, grey table header and content, black text.
        const std::array<int, 4> expected{16777215, 10066278, 13421772, 0};
        QCOMPARE(DefaultHtmlColours(), expected);
    }

    void languageIsKeptInTheSettingsFile_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("written");
        // A non-empty language writes a language= line; English, the empty code, writes none and
        // still reads back empty.
        QTest::newRow("German") << "de" << true;
        QTest::newRow("English") << "" << false;
    }
    void languageIsKeptInTheSettingsFile()
    {
        QFETCH(QString, language);
        QFETCH(bool, written);
        QTemporaryDir dir;
        const QString ini = dir.filePath(u"pacewright.ini"_s);
        Settings settings;
        settings.mLanguage = language;
        settings.WriteIniFile(ini, 45000.0);
        QCOMPARE(ReadFile(ini).contains("language="), written);
        Settings read;
        read.ReadSettings(ini, 45000.0, nullptr);
        QCOMPARE(read.mLanguage, language);
    }

    void backgroundPictureIsTakenIntoTheExportsFolder()
    {
        QTemporaryDir data;
        QTemporaryDir elsewhere;
        // Exports exists and already holds a grid.png with other content.
        QVERIFY(QDir(data.path()).mkdir(u"Exports"_s));
        const QString outside = elsewhere.filePath(u"grid.png"_s);
        WriteFile(outside, "new picture");
        WriteFile(data.filePath(u"Exports/grid.png"_s), "old picture");

        // Copying in overwrites the old file of the same name, keeps the source, and returns only
        // the file name.
        const auto name = AdoptBackgroundImage(outside, data.path());
        QVERIFY(name);
        QCOMPARE(*name, u"grid.png"_s);
        QCOMPARE(ReadFile(data.filePath(u"Exports/grid.png"_s)), QByteArray("new picture"));
        QVERIFY(QFile::exists(outside));
        QCOMPARE(QDir(data.filePath(u"Exports"_s)).entryList(QDir::Files), QStringList{u"grid.png"_s});
        // The stored name resolves back to the file inside Exports.
        QCOMPARE(BackgroundImagePath(*name, data.path()), data.filePath(u"Exports/grid.png"_s));
    }

    void backgroundPictureAlreadyThereIsNotCopied()
    {
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkdir(u"Exports"_s));
        const QString inside = data.filePath(u"Exports/logo.jpg"_s);
        WriteFile(inside, "picture");
        // A picture already in Exports gives its name and is neither copied nor renamed; the
        // folder still holds one file.
        QCOMPARE(AdoptBackgroundImage(inside, data.path()).value_or(QString()), u"logo.jpg"_s);
        QCOMPARE(ReadFile(inside), QByteArray("picture"));
        QCOMPARE(QDir(data.filePath(u"Exports"_s)).entryList(QDir::Files), QStringList{u"logo.jpg"_s});
    }

    void backgroundPictureThatIsGoneIsIgnored()
    {
        QTemporaryDir data;
        // A missing source gives nullopt and does not create Exports.
        QVERIFY(!AdoptBackgroundImage(data.filePath(u"gone.png"_s), data.path()));
        QVERIFY(!QDir(data.filePath(u"Exports"_s)).exists());
    }

    void fileThatIsNoPictureIsRefused()
    {
        QTemporaryDir data;
        const QString notes = data.filePath(u"notes.txt"_s);
        WriteFile(notes, "text");
        // A file that is not a picture throws a PwError naming its native path, and nothing is
        // copied into Exports.
        try {
            AdoptBackgroundImage(notes, data.path());
            QFAIL("a text file was taken as a picture");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), QDir::toNativeSeparators(notes) + u" is not a picture file."_s);
        }
        QVERIFY(!QFile::exists(data.filePath(u"Exports/notes.txt"_s)));
    }

    // A name from a damaged settings file never points out of the exports folder.
    void storedPictureNameStaysInTheExportsFolder_data()
    {
        // Names that climb to parent folders, start at the root, or use backslashes.
        QTest::addColumn<QString>("name");
        QTest::newRow("parent folders") << "../../pacewright.ini";
        QTest::newRow("absolute path") << "/etc/passwd";
        QTest::newRow("backslashes") << "..\\..\\secret.png";
    }
    void storedPictureNameStaysInTheExportsFolder()
    {
        QFETCH(QString, name);
        QTemporaryDir data;
        const QString exports = data.filePath(u"Exports"_s);
        // Whatever the stored name, the resolved path stays inside Exports.
        QVERIFY(IsInsideFolder(exports, BackgroundImagePath(name, data.path())));
    }
};

// Runs the slots under a core application, with no GUI.
QTEST_GUILESS_MAIN(TestOptions)
#include "tst_options.moc"
