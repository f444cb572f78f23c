// The Options dialog offscreen: the lists and fields it opens with, OK that takes the values and writes
// the settings file while Cancel leaves both alone, unit words stored untranslated under a German
// catalogue, numbers out of range refused with a message, the driver list, colours, pictures, style and
// language; and every page taken as a picture that fits a 1366 × 768 screen.
#include "core/foundation/Settings.h"
#include "ui/shell/OptionsDialog.h"

#include "Fakes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <deque>

using namespace pw;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(pw::OptionField)
Q_DECLARE_METATYPE(QList<pw::PromptAnswer>)

namespace {

// A catalogue that translates the unit captions the way a German one does.
class GermanUnitCaptions : public QTranslator {
public:
    // Every context, disambiguation and plural argument is ignored and only the source text is
    // looked up, so any tr() call in the dialog that passes one of these six words gets the German
    // caption, whatever class it comes from.
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        static const QHash<QString, QString> german = {
            {u"Celsius"_s, u"Grad Celsius"_s},
            {u"Fahrenheit"_s, u"Grad Fahrenheit"_s},
            {u"mm Hg"_s, u"Millimeter Quecksilbersäule"_s},
            {u"in Hg"_s, u"Zoll Quecksilbersäule"_s},
            {u"Metric"_s, u"Metrisch"_s},
            {u"US Standard"_s, u"US-Maßeinheiten"_s},
        };
        // A word missing from the table gives a null QString, which Qt's translate takes as no
        // translation, so every other caption in the dialog stays in English.
        return german.value(QString::fromUtf8(sourceText));
    }
    // Loads no .qm file, and a QTranslator without loaded data calls itself empty, so this
    // override keeps the catalogue from being treated as holding nothing.
    bool isEmpty() const override { return false; }
};

// Gives back the whole file as bytes, or an empty array when it cannot be opened, so a settings
// file that was never written makes each contains() check fail instead of erroring.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Everything one test needs for its dialog: a data folder the dialog writes into, a second folder
// outside it for source pictures, the fake prompter, the Settings the dialog edits, and records of
// what the dialog's callbacks were asked for.
struct Fixture {
    QTemporaryDir data;
    QTemporaryDir elsewhere;
    test::FakePrompter prompter;
    Settings settings;
    // Names handed out in order, one per askText call; when it runs dry askText returns an empty
    // string, as if nothing had been typed.
    std::deque<QString> typedNames;
    // Each askText call appends its title and prompt joined by " | ", so a test can check the
    // exact wording the dialog used.
    QStringList askedFor;
    // Returned as it stands by every chooseColour call, so the dialog gets no colour while this is
    // empty.
    std::optional<int> chosenColour;
    // Returned by every choosePicture call whatever start folder the dialog passes in.
    QString chosenPicture;
    // Counts writeSettings calls; tests use it to tell which accepted changes ask for the settings
    // file at once.
    int writes = 0;
    // Held here so that a second Open replaces and destroys the first dialog while the settings
    // and counters carry on.
    std::unique_ptr<OptionsDialog> dialog;

    Fixture()
    {
        // Two drivers, so selecting and deleting have both a first and a second entry to work on.
        settings.mSelectableDriverNames = {u"Al"_s, u"Bo"_s};
        settings.mStyleName = u"Iceberg Classico"_s;
    }

    // The file lives in this fixture's own temporary data folder, so no two tests ever read each
    // other's file.
    QString IniPath() const { return QDir(data.path()).filePath(u"pacewright.ini"_s); }

    // Must be called after a test has put its stored values into settings: activeStyle is copied
    // here and the dialog reads settings when built.
    OptionsDialog& Open()
    {
        OptionsContext context;
        context.dataFolder = data.path();
        context.prompter = &prompter;
        context.styles = {u"Iceberg Classico"_s, u"Carbon"_s};
        context.activeStyle = settings.mStyleName;
        context.languages = {u"de"_s, u"fr"_s};
        // Writes the whole Settings object and ignores the outcome, so the file shows exactly what
        // the dialog put into settings before calling back.
        context.writeSettings = [this](const OptionsOutcome&) {
            ++writes;
            settings.WriteIniFile(IniPath(), 45000.0);
        };
        context.choosePicture = [this](const QString&) { return chosenPicture; };
        context.chooseColour = [this](int) { return chosenColour; };
        // Records every request, then takes the next queued name; the "blanks only" and "nothing
        // typed" driver rows rely on the two different replies this gives.
        context.askText = [this](const QString& title, const QString& prompt) {
            askedFor << title + u" | "_s + prompt;
            if (typedNames.empty())
                return QString();
            const QString name = typedNames.front();
            typedNames.pop_front();
            return name;
        };
        dialog = std::make_unique<OptionsDialog>(settings, context);
        return *dialog;
    }

    // Writes an 8 × 4 dark green image, in the format chosen by the name's suffix, and returns its
    // path, or an empty string if saving failed so the caller's QVERIFY catches it.
    QString Picture(const QString& folder, const QString& name) const
    {
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = QDir(folder).filePath(name);
        return image.save(path) ? path : QString();
    }
};

} // namespace

class TestOptionsDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs after every test function and puts the default locale back to C, so number formatting
    // is the same at the start of each later test.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Each row gives the stored units and the expected current indexes of the pressure,
    // temperature, system and air density boxes. In "US racer", "in Hg" is the third pressure
    // entry, index 2, and useAD true puts the air density box on index 1.
    void listsOpenOnTheStoredUnits_data()
    {
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("system");
        QTest::addColumn<bool>("useAD");
        QTest::addColumn<QList<int>>("entries");
        QTest::newRow("defaults") << "mbar"
                                  << "Celsius"
                                  << "Metric" << false << QList<int>{0, 0, 0, 0};
        QTest::newRow("US racer") << "in Hg"
                                  << "Fahrenheit"
                                  << "US Standard" << true << QList<int>{2, 1, 1, 1};
        QTest::newRow("Imperial with mm Hg") << "mm Hg"
                                             << "Celsius"
                                             << "Imperial Standard" << false << QList<int>{1, 0, 2, 0};
        // Words that match no entry leave all four boxes on their first entry rather than showing
        // nothing.
        QTest::newRow("unknown words open on the first entries") << "bar"
                                                                 << "Kelvin"
                                                                 << "SI" << false << QList<int>{0, 0, 0, 0};
    }
    void listsOpenOnTheStoredUnits()
    {
        QFETCH(QString, pressure);
        QFETCH(QString, temperature);
        QFETCH(QString, system);
        QFETCH(bool, useAD);
        QFETCH(QList<int>, entries);
        Fixture f;
        f.settings.mPressureUnit = pressure;
        f.settings.mTemperatureUnit = temperature;
        f.settings.mSystemUnit = system;
        f.settings.mUseAD = useAD;
        OptionsDialog& d = f.Open();
        // The four indexes are gathered into one list so a failing row prints them together.
        QCOMPARE((QList<int>{d.PressureBox()->currentIndex(), d.TemperatureBox()->currentIndex(),
                             d.SystemBox()->currentIndex(), d.AirDensityBox()->currentIndex()}),
                 entries);
        // These list contents do not depend on the row and are checked in every one of them.
        QCOMPARE(d.PressureBox()->count(), 3);
        QCOMPARE(d.SystemBox()->itemText(2), u"Imperial Standard"_s);
        QCOMPARE(d.AirDensityBox()->itemText(1), u"AD"_s);
    }

    // Each value is set away from its usual one before Open, so a field showing it proves the
    // dialog read it from settings.
    void fieldsOpenOnTheStoredValues()
    {
        Fixture f;
        f.settings.mPercentForMean = 80;
        f.settings.mSessionIncludePitLaps = true;
        f.settings.mHTMLFontFamily = u"Courier New, Courier, mono"_s;
        f.settings.mHTMLSessionMaxLapsToShow = 25;
        f.settings.mHTMLPageBreakBeforeSessions = true;
        f.settings.mMainTabPosition = 2;
        f.settings.mLanguage = u"fr"_s;
        f.settings.mTirePrintLabelHeightMm = 67.7;
        f.settings.mTirePrintLabelFontName = u"DejaVu Sans"_s;
        OptionsDialog& d = f.Open();
        QCOMPARE(d.windowTitle(), u"Options"_s);
        QCOMPARE(d.Pages()->count(), 5);
        QCOMPARE(d.PercentEdit()->text(), u"80"_s);
        QCOMPARE(d.DriversBox()->count(), 2);
        QCOMPARE(d.DriversBox()->currentText(), u"Al"_s);
        QVERIFY(d.IncludePitLapsBox()->isChecked());
        QVERIFY(!d.LoadLastSessionBox()->isChecked());
        QCOMPARE(d.FontFamilyBox()->currentText(), u"Courier New, Courier, mono"_s);
        // Index 5 holds the entry inviting a hand-typed font, which the test checks by its exact
        // text.
        QCOMPARE(d.FontFamilyBox()->itemText(5), u"<enter other font or font family here>"_s);
        QCOMPARE(d.MaxLapsEdit()->text(), u"25"_s);
        QVERIFY(d.PageBreakBox()->isChecked());
        QCOMPARE(d.ColourSwatch(OptionsDialog::TableHeader)->toolTip(), u"#669999"_s);
        // Disabled because no background picture is stored when the dialog opens.
        QVERIFY(!d.ClearBackgroundButton()->isEnabled());
        QCOMPARE(d.NumberEdit(OptionField::LabelHeight)->text(), u"67.7"_s);
        QCOMPARE(d.NumberEdit(OptionField::BackupDays)->text(), u"14"_s);
        QCOMPARE(d.LabelFontBox()->currentText(), u"DejaVu Sans"_s);
        QCOMPARE(d.StyleBox()->currentText(), u"Iceberg Classico"_s);
        // Stored position 2 shows as "Left"; the test below sets index 3 and gets 3 stored, so box
        // index and stored number agree.
        QCOMPARE(d.TabPositionBox()->currentText(), u"Left"_s);
        // The item data holds the language code; the visible text is only for display.
        QCOMPARE(d.LanguageBox()->currentData().toString(), u"fr"_s);
    }

    // OK with nothing changed still accepts and gives an outcome, but calls writeSettings no time
    // and leaves settings equal to the copy taken before Open.
    void unchangedOkWritesNothing()
    {
        Fixture f;
        const Settings before = f.settings;
        OptionsDialog& d = f.Open();
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(d.Outcome());
        QCOMPARE(f.writes, 0);
        QVERIFY(f.settings == before);
    }

    // The inner block cancels a first dialog after the same two edits, showing that Cancel gives
    // no outcome, leaves settings alone and creates no file.
    void okWritesTheSettingsFileCancelDoesNot()
    {
        Fixture f;
        {
            OptionsDialog& d = f.Open();
            d.TemperatureBox()->setCurrentIndex(1);
            d.LoadLastSessionBox()->setChecked(true);
            d.reject();
            QVERIFY(!d.Outcome());
            QCOMPARE(f.writes, 0);
            QCOMPARE(f.settings.mTemperatureUnit, u"Celsius"_s);
            QVERIFY(!f.settings.mSessionLoadLastAtStartup);
            QVERIFY(!QFile::exists(f.IniPath()));
        }
        // The second Open destroys the cancelled dialog; the counters carry on, so writes equal to
        // 1 counts only this OK.
        OptionsDialog& d = f.Open();
        d.TemperatureBox()->setCurrentIndex(1);
        d.LoadLastSessionBox()->setChecked(true);
        d.accept();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(f.writes, 1);
        QCOMPARE(f.settings.mTemperatureUnit, u"Fahrenheit"_s);
        const QByteArray file = ReadFile(f.IniPath());
        // The lines end in a semicolon and CRLF, and these checks match that exact form.
        QVERIFY(file.contains("temperature_unit=Fahrenheit;\r\n"));
        QVERIFY(file.contains("load_last_session_at_startup=true;\r\n"));
        // Index 1 of the temperature list is Fahrenheit, so the outcome reports a temperature unit
        // change.
        QVERIFY(d.Outcome()->unitChange.temperature);
    }

    // All five values reach settings on OK, yet writes stays 0: none of these changes makes the
    // dialog call writeSettings.
    void changesSavedLaterDoNotWriteAtOnce()
    {
        Fixture f;
        OptionsDialog& d = f.Open();
        d.AirDensityBox()->setCurrentIndex(1);
        d.MaxLapsEdit()->setText(u"30"_s);
        d.PercentEdit()->setText(u"50"_s);
        d.StyleBox()->setCurrentIndex(1);
        d.TabPositionBox()->setCurrentIndex(3);
        d.accept();
        QCOMPARE(f.writes, 0);
        QVERIFY(f.settings.mUseAD);
        QCOMPARE(f.settings.mHTMLSessionMaxLapsToShow, 30);
        QCOMPARE(f.settings.mPercentForMean, 50);
        QCOMPARE(f.settings.mStyleName, u"Carbon"_s);
        QCOMPARE(f.settings.mMainTabPosition, 3);
        QVERIFY(d.Outcome()->styleChanged && d.Outcome()->tabPositionChanged && d.Outcome()->percentChanged);
    }

    // The lists show the catalogue's words; the settings and the file keep the stored ones.
    void germanCatalogueStoresTheUntranslatedWords()
    {
        // Installed before Open so the lists are filled with German captions, and removed right
        // after accept so the later checks see the stored words.
        GermanUnitCaptions german;
        QVERIFY(QCoreApplication::installTranslator(&german));
        Fixture f;
        OptionsDialog& d = f.Open();
        QCOMPARE(d.TemperatureBox()->itemText(1), u"Grad Fahrenheit"_s);
        QCOMPARE(d.PressureBox()->itemText(2), u"Zoll Quecksilbersäule"_s);
        d.TemperatureBox()->setCurrentIndex(1);
        d.PressureBox()->setCurrentIndex(2);
        // System index 1 is "US Standard", as in the "US racer" row of the first test.
        d.SystemBox()->setCurrentIndex(1);
        d.accept();
        QCoreApplication::removeTranslator(&german);

        QCOMPARE(f.settings.mTemperatureUnit, u"Fahrenheit"_s);
        QCOMPARE(f.settings.mPressureUnit, u"in Hg"_s);
        QCOMPARE(f.settings.mSystemUnit, u"US Standard"_s);
        const QByteArray file = ReadFile(f.IniPath());
        QVERIFY(file.contains("temperature_unit=Fahrenheit;\r\n"));
        QVERIFY(file.contains("pressure_unit=in Hg;\r\n"));
        QVERIFY(file.contains("system_unit=US Standard;\r\n"));
        const OptionsOutcome& outcome = *d.Outcome();
        QVERIFY(outcome.unitChange.temperature && outcome.unitChange.pressure);
        // US Standard gives miles and US gallons, and a shown temperature converts 20 Celsius as
        // 20 × 9 / 5 + 32 = 68, printed with one decimal.
        QCOMPARE(outcome.units.Distance(), DistanceUnit::Miles);
        QCOMPARE(outcome.units.Volume(), VolumeUnit::UsGallons);
        QCOMPARE(outcome.units.Shown(Quantity::Temperature, u"20"_s), u"68.0"_s);
    }

    // Each row gives the field, the bad text, the page the dialog must turn to, the exact message
    // and a valid text that lets the same dialog accept. Text that is no number at all, as "many",
    // gets the same range message as one outside the range.
    void numbersOutOfRangeAreRefused_data()
    {
        QTest::addColumn<OptionField>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("corrected");
        QTest::newRow("percentage 150")
            << OptionField::PercentForMean << "150" << int(OptionsDialog::SessionPage)
            << u"\"Percentage of best laps\" must be a whole number from 0 to 100."_s << "50";
        QTest::newRow("laps 100001")
            << OptionField::MaxLapsToShow << "100001" << int(OptionsDialog::HtmlPage)
            << u"\"Laps listed in a table\" must be a whole number from 0 to 100000."_s << "20";
        QTest::newRow("no label columns")
            << OptionField::LabelColumns << "0" << int(OptionsDialog::LabelsPage)
            << u"\"Columns\" must be a whole number from 1 to 20."_s << "2";
        QTest::newRow("label font size 100")
            << OptionField::LabelFontSize << "100" << int(OptionsDialog::LabelsPage)
            << u"\"Font size\" must be a whole number from 4 to 72."_s << "9";
        QTest::newRow("label width 0") << OptionField::LabelWidth << "0" << int(OptionsDialog::LabelsPage)
                                       << u"\"Label width\" must be a number from 1 to 1000."_s << "60";
        QTest::newRow("reminder in many days")
            << OptionField::BackupDays << "many" << int(OptionsDialog::LabelsPage)
            << u"\"Days between backup reminders\" must be a whole number "
               u"from 0 to 3650."_s
            << "21";
    }
    // A temperature change is made first, to show that a refused OK keeps even valid edits out of
    // settings and that a corrected OK lets them through.
    void numbersOutOfRangeAreRefused()
    {
        QFETCH(OptionField, field);
        QFETCH(QString, text);
        QFETCH(int, page);
        QFETCH(QString, message);
        QFETCH(QString, corrected);
        Fixture f;
        const Settings before = f.settings;
        OptionsDialog& d = f.Open();
        d.TemperatureBox()->setCurrentIndex(1);
        d.NumberEdit(field)->setText(text);
        // The fake prompter is told which message to expect and answers it with Ok.
        f.prompter.Expect(message, PromptAnswer::Ok);
        d.accept();
        QCOMPARE(f.prompter.asked, QStringList{message});
        QVERIFY(!d.Outcome());
        // The dialog was never accepted, so it reports Rejected while staying usable; it shows the
        // page holding the field with the bad text selected.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(d.Pages()->currentIndex(), page);
        QCOMPARE(d.NumberEdit(field)->selectedText(), text);
        QCOMPARE(f.writes, 0);
        QVERIFY(f.settings == before);

        // Put right, the same dialog confirms.
        d.NumberEdit(field)->setText(corrected);
        // The same dialog accepted again with the corrected text now gives an outcome and stores
        // the earlier temperature change.
        d.accept();
        QVERIFY(d.Outcome());
        QCOMPARE(f.settings.mTemperatureUnit, u"Fahrenheit"_s);
    }

    // A stored value the reader took but the dialog would refuse does not block OK while untouched.
    void storedValueOutsideTheRangeDoesNotBlock()
    {
        // 150 is above the 4 to 72 that the font size field allows, but as that field is not
        // edited OK passes with no message and keeps 150. The system change to index 2 is what
        // makes writes reach 1.
        Fixture f;
        f.settings.mTirePrintLabelFontSize = 150;
        OptionsDialog& d = f.Open();
        d.SystemBox()->setCurrentIndex(2);
        d.accept();
        QVERIFY(f.prompter.asked.isEmpty());
        QVERIFY(d.Outcome());
        QCOMPARE(f.settings.mTirePrintLabelFontSize, 150);
        QCOMPARE(f.settings.mSystemUnit, u"Imperial Standard"_s);
        QCOMPARE(f.writes, 1);
    }

    // "4o" has a letter o in it. editingFinished is emitted by hand, as the offscreen window gets
    // no focus changes to trigger it.
    void lapsTextThatIsNoNumber()
    {
        Fixture f;
        f.settings.mHTMLSessionMaxLapsToShow = 40;
        OptionsDialog& d = f.Open();
        d.MaxLapsEdit()->setText(u"4o"_s);
        f.prompter.Expect(u"Bad format, it must be an integer!"_s, PromptAnswer::Ok);
        Q_EMIT d.MaxLapsEdit()->editingFinished();
        QCOMPARE(f.prompter.asked, QStringList{u"Bad format, it must be an integer!"_s});
        QCOMPARE(d.MaxLapsEdit()->selectedText(), u"4o"_s);
        // Leaving the field again with the same text does not ask again.
        Q_EMIT d.MaxLapsEdit()->editingFinished();
        // The message is given once for a text; emitting again with unchanged text adds no second
        // question.
        QCOMPARE(f.prompter.asked.size(), 1);
        // OK then stores 10, not the 40 the field opened with, and rewrites the field to show 10.
        d.accept();
        QCOMPARE(f.settings.mHTMLSessionMaxLapsToShow, 10);
        QCOMPARE(d.MaxLapsEdit()->text(), u"10"_s);
    }

    // Each row gives the names typed in order, the answers to the "already exists" question, the
    // resulting list, the entry shown and the questions asked. "bO" matches "Bo" with case
    // ignored; Yes asks for a name again and "Di" is added, while No stops before the queued "Di"
    // is used.
    void addingDrivers_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QList<PromptAnswer>>("answers");
        QTest::addColumn<QStringList>("drivers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("new name") << QStringList{u"Cy"_s} << QList<PromptAnswer>{}
                                  << QStringList{u"Al"_s, u"Bo"_s, u"Cy"_s} << u"Cy"_s << QStringList{};
        QTest::newRow("nothing typed") << QStringList{} << QList<PromptAnswer>{}
                                       << QStringList{u"Al"_s, u"Bo"_s} << u"Al"_s << QStringList{};
        // A name of blanks only is handled like nothing typed: no question and no new entry.
        QTest::newRow("blanks only") << QStringList{u"   "_s} << QList<PromptAnswer>{}
                                     << QStringList{u"Al"_s, u"Bo"_s} << u"Al"_s << QStringList{};
        QTest::newRow("name in other letters, tried again")
            << QStringList{u"bO"_s, u"Di"_s} << QList<PromptAnswer>{PromptAnswer::Yes}
            << QStringList{u"Al"_s, u"Bo"_s, u"Di"_s} << u"Di"_s
            << QStringList{u"Driver bO already exists! Try again?"_s};
        QTest::newRow("existing name, given up")
            << QStringList{u"Al"_s, u"Di"_s} << QList<PromptAnswer>{PromptAnswer::No}
            << QStringList{u"Al"_s, u"Bo"_s} << u"Al"_s
            << QStringList{u"Driver Al already exists! Try again?"_s};
    }
    void addingDrivers()
    {
        QFETCH(QStringList, typed);
        QFETCH(QList<PromptAnswer>, answers);
        QFETCH(QStringList, drivers);
        QFETCH(QString, shown);
        QFETCH(QStringList, asked);
        Fixture f;
        f.typedNames.assign(typed.begin(), typed.end());
        // Guards the rows themselves: each expected question needs one answer queued with it.
        QCOMPARE(answers.size(), asked.size());
        for (qsizetype i = 0; i < asked.size(); ++i)
            f.prompter.Expect(asked[i], answers[i]);
        OptionsDialog& d = f.Open();
        d.AddDriverButton()->click();
        // The first askText request carries the dialog's title and prompt for a new name.
        QCOMPARE(f.askedFor.first(), u"Add Driver | Enter name of driver"_s);
        QCOMPARE(f.prompter.asked, asked);
        QCOMPARE(d.Values().driverNames, drivers);
        QCOMPARE(d.DriversBox()->currentText(), shown);
        QCOMPARE(d.AddDriverButton()->toolTip(), u"Add a new driver"_s);
    }

    // With Bo selected, Cancel keeps the list whole and Ok then removes Bo, after which the box
    // falls back to Al.
    void deletingDrivers()
    {
        Fixture f;
        OptionsDialog& d = f.Open();
        d.DriversBox()->setCurrentIndex(1);
        f.prompter.Expect(u"Delete driver Bo?"_s, PromptAnswer::Cancel);
        f.prompter.Expect(u"Delete driver Bo?"_s, PromptAnswer::Ok);
        d.DeleteDriverButton()->click();
        QCOMPARE(d.Values().driverNames, (QStringList{u"Al"_s, u"Bo"_s}));
        d.DeleteDriverButton()->click();
        QCOMPARE(f.prompter.asked, (QStringList{u"Delete driver Bo?"_s, u"Delete driver Bo?"_s}));
        QCOMPARE(d.Values().driverNames, QStringList{u"Al"_s});
        QCOMPARE(d.DriversBox()->currentText(), u"Al"_s);

        f.prompter.Expect(u"Delete driver Al?"_s, PromptAnswer::Ok);
        d.DeleteDriverButton()->click();
        // Deleting the last driver leaves the box empty and disables the delete button, since
        // there is nothing left to select.
        QVERIFY(d.Values().driverNames.isEmpty());
        QCOMPARE(d.DriversBox()->currentText(), QString());
        QVERIFY(!d.DeleteDriverButton()->isEnabled());

        // On OK the empty list reaches settings and the written file holds no drivers line at all.
        d.accept();
        QVERIFY(d.Outcome()->driverNamesChanged);
        QVERIFY(f.settings.mSelectableDriverNames.isEmpty());
        QCOMPARE(f.writes, 1);
        QVERIFY(!ReadFile(f.IniPath()).contains("drivers="));
    }

    void colours()
    {
        Fixture f;
        OptionsDialog& d = f.Open();
        // Colours are held with red in the lowest byte, so 0x0000FF shows as #FF0000 in the swatch
        // tooltip.
        f.chosenColour = 0x0000FF; // red in the lowest byte
        d.ColourSwatch(OptionsDialog::TableHeader)->click();
        QCOMPARE(d.ColourSwatch(OptionsDialog::TableHeader)->toolTip(), u"#FF0000"_s);
        f.chosenColour = std::nullopt; // the chooser was cancelled
        d.ChangeColour(OptionsDialog::Text);
        // With nothing chosen, the Text colour keeps its opening value 0, shown as #000000.
        QCOMPARE(d.ColourSwatch(OptionsDialog::Text)->toolTip(), u"#000000"_s);
        f.chosenColour = 0x123456;
        d.ChangeColour(OptionsDialog::Background);
        // The four values run background, table header, a third entry still at its opening
        // 13421772, then text.
        QCOMPARE(d.Values().colours, (std::array<int, 4>{0x123456, 0x0000FF, 13421772, 0}));

        d.SetDefaultColours();
        // Defaults are 16777215, that is 0xFFFFFF, for the background and 10066278, that is
        // 0x999966, for the header, which in the same byte order is the #669999 the header swatch
        // opened with.
        QCOMPARE(d.Values().colours, (std::array<int, 4>{16777215, 10066278, 13421772, 0}));
        f.chosenColour = 0x00FF00;
        d.ChangeColour(OptionsDialog::TableContent);
        d.accept();
        QCOMPARE(f.settings.mHTMLTCColor, 0x00FF00);
        QCOMPARE(f.writes, 1);
    }

    // A picture from outside is copied into the data folder's Exports folder and only its file
    // name is kept; the preview loads it and clearing becomes possible.
    void backgroundPictureIsCopiedAndCleared()
    {
        Fixture f;
        OptionsDialog& d = f.Open();
        f.chosenPicture = f.Picture(f.elsewhere.path(), u"grid.png"_s);
        QVERIFY(!f.chosenPicture.isEmpty());
        d.ChangeBackgroundImage();
        QCOMPARE(d.Values().backgroundImage, u"grid.png"_s);
        QVERIFY(QFile::exists(QDir(f.data.path()).filePath(u"Exports/grid.png"_s)));
        QVERIFY(!d.BackgroundPreview()->pixmap().isNull());
        QVERIFY(d.ClearBackgroundButton()->isEnabled());

        d.ClearBackgroundButton()->click();
        QCOMPARE(d.Values().backgroundImage, QString());
        QVERIFY(!d.ClearBackgroundButton()->isEnabled());

        // chosenPicture is still set, so choosing again brings back the same name, which OK stores
        // and writes to the file.
        d.ChangeBackgroundImage();
        d.accept();
        QCOMPARE(f.settings.mHTMLBGImage, u"grid.png"_s);
        QVERIFY(ReadFile(f.IniPath()).contains("html_bg_image=grid.png;\r\n"));
    }

    // A stored name whose picture has gone can still be cleared.
    void backgroundPictureThatIsGone()
    {
        // A stored name whose file is missing: the preview shows the name as text instead of a
        // picture, and clearing is still enabled.
        Fixture f;
        f.settings.mHTMLBGImage = u"gone.png"_s;
        OptionsDialog& d = f.Open();
        QVERIFY(d.BackgroundPreview()->pixmap().isNull());
        QCOMPARE(d.BackgroundPreview()->text(), u"gone.png"_s);
        QVERIFY(d.ClearBackgroundButton()->isEnabled());
        f.chosenPicture = QDir(f.elsewhere.path()).filePath(u"also-gone.png"_s);
        // Choosing a path that does not exist leaves the stored name as it was and asks nothing.
        d.ChangeBackgroundImage();
        QCOMPARE(d.Values().backgroundImage, u"gone.png"_s);
        QVERIFY(f.prompter.asked.isEmpty());
    }

    void fileThatIsNoPictureIsRefused()
    {
        Fixture f;
        OptionsDialog& d = f.Open();
        // An empty file with a .txt name; both the logotype and the background choice refuse it
        // with the same message, using native separators, and keep their empty values.
        f.chosenPicture = QDir(f.elsewhere.path()).filePath(u"notes.txt"_s);
        QFile notes(f.chosenPicture);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.close();
        const QString message = QDir::toNativeSeparators(f.chosenPicture) + u" is not a picture file."_s;
        f.prompter.Expect(message, PromptAnswer::Ok);
        f.prompter.Expect(message, PromptAnswer::Ok);
        d.ChangeLogotype();
        d.ChangeBackgroundImage();
        QCOMPARE(f.prompter.asked, (QStringList{message, message}));
        QCOMPARE(d.Values().logotype, QString());
        QCOMPARE(d.Values().backgroundImage, QString());
    }

    // Unlike the background, the logotype is copied into the data folder itself and its full path
    // is kept, which OK stores and flags in the outcome.
    void logotypeIsCopiedIntoTheDataFolder()
    {
        Fixture f;
        OptionsDialog& d = f.Open();
        QVERIFY(!d.ClearLogotypeButton()->isEnabled());
        f.chosenPicture = f.Picture(f.elsewhere.path(), u"team.png"_s);
        d.ChangeLogotype();
        const QString copy = QDir(f.data.path()).filePath(u"team.png"_s);
        QCOMPARE(d.Values().logotype, copy);
        QVERIFY(!d.LogotypePreview()->pixmap().isNull());
        d.accept();
        QCOMPARE(f.settings.mLogoFileName, copy);
        QVERIFY(d.Outcome()->logotypeChanged);
        QCOMPARE(f.writes, 1);
    }

    void languageIsSavedForTheNextStart()
    {
        Fixture f;
        OptionsDialog& d = f.Open();
        // Three entries: the two codes from the context and one with empty data, which is current
        // since no language is stored.
        QCOMPARE(d.LanguageBox()->count(), 3);
        QCOMPARE(d.LanguageBox()->currentData().toString(), QString());
        d.LanguageBox()->setCurrentIndex(d.LanguageBox()->findData(u"de"_s));
        // The entry's visible text carries the code in parentheses, whatever the language name
        // shown with it.
        QVERIFY(d.LanguageBox()->currentText().contains(u"(de)"_s));
        d.accept();
        QCOMPARE(f.settings.mLanguage, u"de"_s);
        QVERIFY(d.Outcome()->languageChanged);
        QVERIFY(ReadFile(f.IniPath()).contains("language=de;\r\n"));
    }

    void labelsAndBackupReminder()
    {
        Fixture f;
        f.settings.mDateForLastBackup = 45000.0;
        OptionsDialog& d = f.Open();
        d.NumberEdit(OptionField::LabelColumns)->setText(u"2"_s);
        // A comma is accepted as the decimal separator here: "99,5" is stored as 99.5 and written
        // with a point.
        d.NumberEdit(OptionField::LabelWidth)->setText(u"99,5"_s);
        d.LabelFontBox()->setCurrentText(u"DejaVu Serif"_s);
        d.NumberEdit(OptionField::BackupDays)->setText(u"7"_s);
        d.accept();
        QCOMPARE(f.settings.mTirePrintLabelColumns, 2);
        QCOMPARE(f.settings.mTirePrintLabelWidthMm, 99.5);
        QCOMPARE(f.settings.mTirePrintLabelFontName, u"DejaVu Serif"_s);
        QCOMPARE(f.settings.mDaysToBackupRemainder, u"7"_s);
        // The next reminder date is the last backup date plus the days entered: 45000 + 7 = 45007.
        // The days themselves are stored as text.
        QCOMPARE(f.settings.mDateForNextBackup, 45007.0);
        const QByteArray file = ReadFile(f.IniPath());
        QVERIFY(file.contains("tire_print_label_width_mm=99.5;\r\n"));
        QVERIFY(file.contains("backup_days_between_remainders=7;\r\n"));
    }

    // Each page as a picture for a look, and the dialog no larger than a 1366 × 768 screen.
    void pagesFitASmallScreen()
    {
        Fixture f;
        // A long driver name widens the driver list, so the size check covers a wider page.
        f.settings.mSelectableDriverNames = {u"Alexander Vandenberghe-Lindqvist"_s, u"Bo"_s};
        OptionsDialog& d = f.Open();
        d.show();
        // Waits until the window is shown, so the layout is done before sizes are read and pages
        // grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const QString folder = QDir::tempPath();
        // Each page is checked on its own, since changing the page can change the dialog's size;
        // the images go to the temporary folder numbered from 1.
        for (int page = 0; page < d.Pages()->count(); ++page) {
            d.Pages()->setCurrentIndex(page);
            // Allows up to 1366 wide and 700 high, and on failure prints the actual size.
            QVERIFY2(d.width() <= 1366 && d.height() <= 700,
                     qPrintable(u"%1 x %2"_s.arg(d.width()).arg(d.height())));
            QVERIFY(d.grab().save(u"%1/pacewright-options-%2.png"_s.arg(folder).arg(page + 1)));
        }
        d.hide();
    }
};

// Creates the application object and runs every private slot as a test; the moc include is needed
// because this Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
