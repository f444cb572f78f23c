// The units in use: the units each system implies, stored metric values as shown in each system, shown
// values converted on a switch, the order in which a switch reaches the pages, unsaved marks that a
// switch leaves as they were, and unit words that stay untranslated under a German catalogue.
#include "core/foundation/Settings.h"
#include "core/shell/UnitsInUse.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>

using namespace pw;
using namespace Qt::StringLiterals;

// Registering these three types lets them serve as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(pw::Quantity)
Q_DECLARE_METATYPE(pw::Units)
Q_DECLARE_METATYPE(pw::UnsavedStores)

namespace {

// A catalogue that translates the unit captions the way a German one does.
class GermanUnitCaptions : public QTranslator {
public:
    // Every argument except the source text is ignored, so one table answers for any context,
    // disambiguation or plural count.
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        // A function-local static table, built on the first call and shared by every later one.
        static const QHash<QString, QString> german = {
            {u"Celsius"_s, u"Grad Celsius"_s},
            {u"Fahrenheit"_s, u"Grad Fahrenheit"_s},
            {u"mbar"_s, u"Millibar"_s},
            {u"mm Hg"_s, u"Millimeter Quecksilbersäule"_s},
            {u"in Hg"_s, u"Zoll Quecksilbersäule"_s},
            {u"Metric"_s, u"Metrisch"_s},
            {u"US Standard"_s, u"US-Maßeinheiten"_s},
            {u"Imperial Standard"_s, u"Britische Maßeinheiten"_s},
        };
        // Text missing from the table gives an empty string, which Qt takes as no translation and
        // falls back to the source text. Words such as "metres" or "F" therefore pass through
        // unchanged.
        return german.value(QString::fromUtf8(sourceText));
    }
    // Reports that it holds translations even though it loads no file.
    bool isEmpty() const override { return false; }
};

// Pages that record what they are told; a conversion marks every store unsaved, as editing a field does.
class RecordingPages final : public IUnitPages {
public:
    // Unsaved flags for tracks, setup and session. Only Touch, ClearUnsaved and the tests
    // themselves change them.
    UnsavedStores marks;
    // Each call the pages receive, in arrival order, as text that the tests compare against their
    // expected lists.
    QStringList calls;
    // Nothing here sets it to false, so every converting or recomputing call marks all three
    // stores unsaved.
    bool convertingMarks = true;

    // Reports the current marks, so the unit code can read which stores were saved before it edits
    // fields.
    UnsavedStores Unsaved() const override { return marks; }
    // Clears only the flags set in stores and leaves the others. For example, marks {true, true,
    // false} with stores {true, false, true} become {false, true, false}. Apart from direct
    // assignment in a test, this is the only way a mark here can go back to false.
    void ClearUnsaved(const UnsavedStores& stores) override
    {
        marks.tracks &= !stores.tracks;
        marks.setup &= !stores.setup;
        marks.session &= !stores.session;
    }
    // Records only the new distance word and marks nothing, since setting captions edits no field.
    void SetDistanceUnit(const Units& units) override
    {
        calls << u"distance captions "_s + units.DistanceWord();
    }
    // A length conversion edits the shown fields, so it records both words and then touches the
    // marks.
    void ConvertLengths(const Units& from, const Units& to) override
    {
        calls << u"convert lengths %1 -> %2"_s.arg(from.DistanceWord(), to.DistanceWord());
        Touch();
    }
    // Redrawing edits no field and so leaves the marks alone.
    void RedrawDistances() override { calls << u"redraw distances"_s; }
    // Volume captions, like distance captions, leave the marks alone.
    void SetVolumeUnit(const Units& units) override { calls << u"volume captions "_s + units.VolumeWord(); }
    // Edits the shown volume fields, so it touches the marks in the same way as a length
    // conversion.
    void ConvertVolumes(const Units& from, const Units& to) override
    {
        calls << u"convert volumes %1 -> %2"_s.arg(from.VolumeWord(), to.VolumeWord());
        Touch();
    }
    // Recomputed fuel figures are written into fields, so they also mark every store unsaved.
    void RecomputeFuelFigures() override
    {
        calls << u"fuel figures"_s;
        Touch();
    }
    // Temperature and pressure reach the pages in one call and are recorded by their captions,
    // such as "C mbar" for the defaults.
    void SetWeatherUnits(const Units& units) override
    {
        calls << u"weather captions %1 %2"_s.arg(units.TemperatureCaption(), units.PressureCaption());
    }
    // Recorded as "AD" or "RAD" only. Choosing the kind edits nothing.
    void SetAirDensityKind(bool useAD) override { calls << (useAD ? u"AD"_s : u"RAD"_s); }
    // Recomputing air density writes a field and so touches the marks.
    void RecomputeAirDensity() override
    {
        calls << u"air density"_s;
        Touch();
    }

private:
    // Stands in for a user edit: all three stores become unsaved at once, whichever store the
    // field belonged to.
    void Touch()
    {
        if (convertingMarks)
            marks = {true, true, true};
    }
};

// Builds units from stored words with Celsius, mbar and RAD as defaults, so a test names only what
// differs from them.
Units Chosen(const QString& system, const QString& temperature = u"Celsius"_s,
             const QString& pressure = u"mbar"_s, bool useAD = false)
{
    return Units::FromWords(system, temperature, pressure, useAD);
}

} // namespace

// Each test slot pairs with the _data slot of the same name, which supplies its rows, and init
// runs before every row.
class TestUnitsInUse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected figures use a dot as the decimal point, so every row runs under the C locale
    // whatever the machine's locale is.
    void init() { QLocale::setDefault(QLocale::c()); }

    // Each row maps a stored system word to the word that is kept and to the distance, speed and
    // volume units that follow from it.
    void basicUnitsOfEachSystem_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("storedSystem");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("volume");
        QTest::newRow("Metric") << "Metric"
                                << "Metric"
                                << "metres"
                                << "km/h"
                                << "litres";
        QTest::newRow("US Standard") << "US Standard"
                                     << "US Standard"
                                     << "miles"
                                     << "mph"
                                     << "gallons (US)";
        QTest::newRow("Imperial Standard") << "Imperial Standard"
                                           << "Imperial Standard"
                                           << "miles"
                                           << "mph"
                                           << "gallons (Imperial)";
        // An empty stored word falls back to Metric.
        QTest::newRow("empty word is metric") << ""
                                              << "Metric"
                                              << "metres"
                                              << "km/h"
                                              << "litres";
        // The match is case-sensitive, so "us standard" is not US Standard and falls back to
        // Metric. The temperature word below is matched differently.
        QTest::newRow("words compare exactly") << "us standard"
                                               << "Metric"
                                               << "metres"
                                               << "km/h"
                                               << "litres";
    }
    // Checks, for each row, the system word that Units keeps and its three basic unit words.
    void basicUnitsOfEachSystem()
    {
        QFETCH(QString, system);
        QFETCH(QString, storedSystem);
        QFETCH(QString, distance);
        QFETCH(QString, speed);
        QFETCH(QString, volume);
        const Units units = Chosen(system);
        QCOMPARE(units.SystemWord(), storedSystem);
        QCOMPARE(units.DistanceWord(), distance);
        QCOMPARE(units.SpeedWord(), speed);
        QCOMPARE(units.VolumeWord(), volume);
    }

    // Each row gives weather words as Settings holds them, including empty, differently cased and
    // unknown words.
    void weatherWordsAreReadAsTheCalculatorsReadThem_data()
    {
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QString>("heldTemperature");
        QTest::addColumn<QString>("heldPressure");
        QTest::addColumn<QString>("caption");
        QTest::newRow("stored words") << "Fahrenheit"
                                      << "in Hg"
                                      << "Fahrenheit"
                                      << "in Hg"
                                      << "F";
        // Empty words become Celsius and mbar, and the caption is C.
        QTest::newRow("empty words are the defaults") << ""
                                                      << ""
                                                      << "Celsius"
                                                      << "mbar"
                                                      << "C";
        // The temperature word is matched without regard to case and kept as "Fahrenheit". mm Hg
        // is matched exactly as written.
        QTest::newRow("temperature in small letters") << "fahrenheit"
                                                      << "mm Hg"
                                                      << "Fahrenheit"
                                                      << "mm Hg"
                                                      << "F";
        // "Kelvin" is not in the list and "inHg" lacks the space, so both fall back to the
        // defaults.
        QTest::newRow("unknown words") << "Kelvin"
                                       << "inHg"
                                       << "Celsius"
                                       << "mbar"
                                       << "C";
    }
    // Reads the units through FromSettings, the path taken by stored settings, instead of
    // FromWords.
    void weatherWordsAreReadAsTheCalculatorsReadThem()
    {
        QFETCH(QString, temperature);
        QFETCH(QString, pressure);
        QFETCH(QString, heldTemperature);
        QFETCH(QString, heldPressure);
        QFETCH(QString, caption);
        Settings settings;
        settings.mTemperatureUnit = temperature;
        settings.mPressureUnit = pressure;
        const Units units = Units::FromSettings(settings);
        QCOMPARE(units.TemperatureWord(), heldTemperature);
        QCOMPARE(units.PressureWord(), heldPressure);
        // The caption is the short letter shown beside temperatures and is derived from the kept
        // word.
        QCOMPARE(units.TemperatureCaption(), caption);
    }

    // The same stored value as each system shows it.
    void shownInEachSystem_data()
    {
        // Stored values are metric. Each row gives the text that each of the three systems shows
        // for the same stored value.
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("metric");
        QTest::addColumn<QString>("usStandard");
        QTest::addColumn<QString>("imperial");
        // 1609 m to the mile; 0.305 m to the foot; 25.4 mm to the inch; 1.609 km to the mile.
        QTest::newRow("track length") << Quantity::TrackLength << "1609"
                                      << "1609"
                                      << "1.000"
                                      << "1.000";
        // 100 m / 0.305 m per foot = 327.87 feet, shown with two decimals.
        QTest::newRow("track width") << Quantity::ShortLength << "100"
                                     << "100"
                                     << "327.87"
                                     << "327.87";
        // 1885 mm / 25.4 mm per inch = 74.213 inches, shown with three decimals.
        QTest::newRow("circumference") << Quantity::Millimetres << "1885"
                                       << "1885"
                                       << "74.213"
                                       << "74.213";
        // 1000 km / 1.609 km per mile = 621.504 miles.
        QTest::newRow("tire mileage") << Quantity::Kilometres << "1000"
                                      << "1000"
                                      << "621.504"
                                      << "621.504";
        // Speed uses the same factor: 100 km/h / 1.609 = 62.150 mph, shown with three decimals.
        QTest::newRow("speed") << Quantity::Speed << "100"
                               << "100"
                               << "62.150"
                               << "62.150";
        // 3.785 litres to the US gallon, 4.546 to the imperial one.
        QTest::newRow("fuel") << Quantity::Volume << "10"
                              << "10"
                              << "2.6420"
                              << "2.1997";
        // The stored text "10,0" is read as ten even under the C locale, and Metric shows it
        // exactly as stored.
        QTest::newRow("fuel with a decimal comma") << Quantity::Volume << "10,0"
                                                   << "10,0"
                                                   << "2.6420"
                                                   << "2.1997";
        // Text that does not parse as a number is shown unchanged in every system.
        QTest::newRow("text that is no number") << Quantity::TrackLength << "n/a"
                                                << "n/a"
                                                << "n/a"
                                                << "n/a";
        // An empty field stays empty in every system.
        QTest::newRow("empty field") << Quantity::Volume << ""
                                     << ""
                                     << ""
                                     << "";
    }
    // In every row Metric shows the stored text as it stands, for example "1609" rather than
    // "1609.000". The other two systems show formatted, converted figures.
    void shownInEachSystem()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QString, stored);
        QFETCH(QString, metric);
        QFETCH(QString, usStandard);
        QFETCH(QString, imperial);
        // The three calls differ only in the system word. The weather words stay at their
        // defaults.
        QCOMPARE(Chosen(u"Metric"_s).Shown(quantity, stored), metric);
        QCOMPARE(Chosen(u"US Standard"_s).Shown(quantity, stored), usStandard);
        QCOMPARE(Chosen(u"Imperial Standard"_s).Shown(quantity, stored), imperial);
    }

    // Temperature and pressure follow their own lists, whatever the system.
    void weatherShownInItsUnit_data()
    {
        // Each row pairs a stored metric reading with the unit word it is shown in.
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("shown");
        // Celsius shows the stored text unchanged, with no decimal added.
        QTest::newRow("20 °C in Celsius") << Quantity::Temperature << "20"
                                          << "Celsius"
                                          << "20";
        // 20 × 9/5 + 32 = 68, shown with one decimal.
        QTest::newRow("20 °C in Fahrenheit") << Quantity::Temperature << "20"
                                             << "Fahrenheit"
                                             << "68.0";
        // -40 reads the same on both scales: -40 × 9/5 + 32 = -40.0.
        QTest::newRow("-40 °C in Fahrenheit") << Quantity::Temperature << "-40"
                                              << "Fahrenheit"
                                              << "-40.0";
        // 33.864 mbar to the inch of mercury, as the air density reads it.
        QTest::newRow("standard pressure in mbar") << Quantity::Pressure << "1013.25"
                                                   << "mbar"
                                                   << "1013.25";
        // Standard pressure comes out as 760 mm Hg, shown with one decimal.
        QTest::newRow("standard pressure in mm Hg") << Quantity::Pressure << "1013.25"
                                                    << "mm Hg"
                                                    << "760.0";
        // 1013.25 / 33.864 = 29.921, shown with two decimals as 29.92.
        QTest::newRow("standard pressure in in Hg") << Quantity::Pressure << "1013.25"
                                                    << "in Hg"
                                                    << "29.92";
        // 1e308 × 9/5 is larger than the largest double, about 1.8e308. The converted figure is
        // therefore not finite, and the field is left empty instead.
        QTest::newRow("a reading too large leaves the figure empty") << Quantity::Temperature << "1e308"
                                                                     << "Fahrenheit"
                                                                     << "";
        // Pressure text that does not parse is shown unchanged, as with the other quantities.
        QTest::newRow("text that is no number") << Quantity::Pressure << "high"
                                                << "in Hg"
                                                << "high";
    }
    // US Standard is chosen to show that the system word has no effect on weather figures.
    void weatherShownInItsUnit()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QString, stored);
        QFETCH(QString, unit);
        QFETCH(QString, shown);
        const bool temperature = quantity == Quantity::Temperature;
        // For a temperature row, the unit column is the temperature word and pressure stays mbar.
        // For a pressure row, it is the other way round.
        const Units units =
            Chosen(u"US Standard"_s, temperature ? unit : u"Celsius"_s, temperature ? u"mbar"_s : unit);
        QCOMPARE(units.Shown(quantity, stored), shown);
    }

    // A switch converts what is shown, rounded to the display pattern, not the stored value.
    void shownValuesOnASwitch_data()
    {
        // Each row takes one track length and one fuel figure as already shown in the from system
        // and reshows them in the to system.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("trackLength");
        QTest::addColumn<QString>("trackLengthAfter");
        QTest::addColumn<QString>("fuel");
        QTest::addColumn<QString>("fuelAfter");
        QTest::newRow("Metric to US Standard") << "Metric"
                                               << "US Standard"
                                               << "1609"
                                               << "1.000"
                                               << "10"
                                               << "2.6420";
        // 1.000 mile × 1609 = 1609.0 m, and 2.6420 × 3.785 = 9.99997, shown as 10.000. The result
        // is worked from the rounded shown text, so it need not equal the stored value exactly.
        QTest::newRow("US Standard back to Metric") << "US Standard"
                                                    << "Metric"
                                                    << "1.000"
                                                    << "1609.0"
                                                    << "2.6420"
                                                    << "10.000";
        // Distances stay in miles; 2.6420 × 3.785 / 4.546 = 2.19973.
        QTest::newRow("US Standard to Imperial Standard") << "US Standard"
                                                          << "Imperial Standard"
                                                          << "1.000"
                                                          << "1.000"
                                                          << "2.6420"
                                                          << "2.1997";
        // 2.1997 × 4.546 / 3.785 = 2.64197, shown as 2.6420. Distances stay in miles.
        QTest::newRow("Imperial Standard to US Standard") << "Imperial Standard"
                                                          << "US Standard"
                                                          << "1.000"
                                                          << "1.000"
                                                          << "2.1997"
                                                          << "2.6420";
        // 2.1997 × 4.546 = 9.99984.
        QTest::newRow("Imperial Standard to Metric") << "Imperial Standard"
                                                     << "Metric"
                                                     << "1.000"
                                                     << "1609.0"
                                                     << "2.1997"
                                                     << "10.000";
        // With the same system on both sides, the text comes back exactly as given, without
        // reformatting.
        QTest::newRow("same system") << "Metric"
                                     << "Metric"
                                     << "1609"
                                     << "1609"
                                     << "10"
                                     << "10";
    }
    // ReshowValue takes the quantity, the shown text, and the units before and after the switch.
    void shownValuesOnASwitch()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, trackLength);
        QFETCH(QString, trackLengthAfter);
        QFETCH(QString, fuel);
        QFETCH(QString, fuelAfter);
        const Units a = Chosen(from);
        const Units b = Chosen(to);
        // Track length goes through the distance unit and fuel through the volume unit of the same
        // two Units.
        QCOMPARE(ReshowValue(Quantity::TrackLength, trackLength, a, b), trackLengthAfter);
        QCOMPARE(ReshowValue(Quantity::Volume, fuel, a, b), fuelAfter);
    }

    // Each pair of volume units; 3.785 litres to the US gallon, 4.546 to the imperial one.
    void volumesReshownBetweenUnits_data()
    {
        // Every row reshows the shown text "10" from one volume unit to another.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("reshown");
        // 10 / 3.785 = 2.6420 US gallons.
        QTest::newRow("litres to US gallons") << u"Metric"_s << u"US Standard"_s << u"2.6420"_s;
        // 10 / 4.546 = 2.1997 imperial gallons.
        QTest::newRow("litres to imperial gallons") << u"Metric"_s << u"Imperial Standard"_s << u"2.1997"_s;
        // 10 × 4.546 = 45.460 litres.
        QTest::newRow("imperial gallons to litres") << u"Imperial Standard"_s << u"Metric"_s << u"45.460"_s;
        // 10 × 3.785 = 37.850 litres.
        QTest::newRow("US gallons to litres") << u"US Standard"_s << u"Metric"_s << u"37.850"_s;
        // 10 × 4.546 / 3.785 = 12.01057; 10 × 3.785 / 4.546 = 8.32600.
        QTest::newRow("imperial to US gallons") << u"Imperial Standard"_s << u"US Standard"_s << u"12.0106"_s;
        QTest::newRow("US to imperial gallons") << u"US Standard"_s << u"Imperial Standard"_s << u"8.3260"_s;
        // Equal units return the text untouched.
        QTest::newRow("equal units convert nothing") << u"US Standard"_s << u"US Standard"_s << u"10"_s;
    }
    void volumesReshownBetweenUnits()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, reshown);
        QCOMPARE(ReshowValue(Quantity::Volume, u"10"_s, Chosen(from), Chosen(to)), reshown);
    }

    // What reaches the pages, in order, when the Options dialog is confirmed.
    void switchReachesThePagesInOrder_data()
    {
        // Each row gives the system loaded first, the units chosen in the dialog, the page calls
        // expected in order, and whether the switch counts as a change.
        QTest::addColumn<QString>("fromSystem");
        QTest::addColumn<Units>("chosen");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("countsAsChanged");
        // A full switch: the distance captions, length conversion and redraw come first, then the
        // volume steps, and the air density steps come last.
        QTest::newRow("Metric to US Standard") << "Metric" << Chosen(u"US Standard"_s)
                                               << QStringList{u"distance captions miles"_s,
                                                              u"convert lengths metres -> miles"_s,
                                                              u"redraw distances"_s,
                                                              u"volume captions gallons (US)"_s,
                                                              u"convert volumes litres -> gallons (US)"_s,
                                                              u"fuel figures"_s,
                                                              u"RAD"_s,
                                                              u"air density"_s}
                                               << true;
        // Both systems use miles, so no distance call is made. Only the volume steps and the air
        // density steps run.
        QTest::newRow("US Standard to Imperial Standard changes volumes only")
            << "US Standard" << Chosen(u"Imperial Standard"_s)
            << QStringList{u"volume captions gallons (Imperial)"_s,
                           u"convert volumes gallons (US) -> gallons (Imperial)"_s, u"fuel figures"_s,
                           u"RAD"_s, u"air density"_s}
            << true;
        // Distances go back from miles to metres before volumes go from imperial gallons to
        // litres.
        QTest::newRow("Imperial Standard to Metric")
            << "Imperial Standard" << Chosen(u"Metric"_s)
            << QStringList{u"distance captions metres"_s,
                           u"convert lengths miles -> metres"_s,
                           u"redraw distances"_s,
                           u"volume captions litres"_s,
                           u"convert volumes gallons (Imperial) -> litres"_s,
                           u"fuel figures"_s,
                           u"RAD"_s,
                           u"air density"_s}
            << true;
        // Only the weather words differ, so the pages get new captions and no distance or volume
        // calls. The switch still counts as a change.
        QTest::newRow("temperature and pressure")
            << "Metric" << Chosen(u"Metric"_s, u"Fahrenheit"_s, u"in Hg"_s)
            << QStringList{u"weather captions F in Hg"_s, u"RAD"_s, u"air density"_s} << true;
        // Switching only from RAD to AD sends the new kind and recomputes air density, but it does
        // not count as a change.
        QTest::newRow("RAD to AD alone is saved later")
            << "Metric" << Chosen(u"Metric"_s, u"Celsius"_s, u"mbar"_s, true)
            << QStringList{u"AD"_s, u"air density"_s} << false;
        // Even when nothing differs, the air density kind is sent again and air density is
        // recomputed. These two calls end every row.
        QTest::newRow("nothing chosen differently")
            << "Metric" << Chosen(u"Metric"_s) << QStringList{u"RAD"_s, u"air density"_s} << false;
    }
    void switchReachesThePagesInOrder()
    {
        QFETCH(QString, fromSystem);
        QFETCH(Units, chosen);
        QFETCH(QStringList, calls);
        QFETCH(bool, countsAsChanged);
        RecordingPages pages;
        UnitsInUse system(&pages);
        // Load also reaches the pages, so its calls are cleared here to leave only those made by
        // Apply.
        system.Load(Chosen(fromSystem));
        pages.calls.clear();

        // Apply reports what changed and keeps the chosen units as its new state, which is checked
        // last.
        const UnitSwitch change = system.Apply(chosen);
        QCOMPARE(pages.calls, calls);
        QCOMPARE(change.CountsAsChanged(), countsAsChanged);
        QCOMPARE(system.State(), chosen);
    }

    // Each row lists the calls that Load makes when it starts from stored metric values.
    void startUpShowsTheStoredUnits_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QStringList>("calls");
        // The startup order differs from Apply. Weather captions and the air density kind come
        // first, then volumes with fuel figures, then distances, and air density is not
        // recomputed. Metric needs no conversions and no redraw.
        QTest::newRow("Metric converts nothing")
            << "Metric"
            << QStringList{u"weather captions C mbar"_s, u"RAD"_s, u"volume captions litres"_s,
                           u"fuel figures"_s, u"distance captions metres"_s};
        // A non-metric system adds a conversion from the stored litres and metres after each
        // caption call, plus a redraw after the lengths.
        QTest::newRow("US Standard from litres and metres")
            << "US Standard"
            << QStringList{u"weather captions C mbar"_s,
                           u"RAD"_s,
                           u"volume captions gallons (US)"_s,
                           u"convert volumes litres -> gallons (US)"_s,
                           u"fuel figures"_s,
                           u"distance captions miles"_s,
                           u"convert lengths metres -> miles"_s,
                           u"redraw distances"_s};
    }
    void startUpShowsTheStoredUnits()
    {
        QFETCH(QString, system);
        QFETCH(QStringList, calls);
        RecordingPages pages;
        UnitsInUse units(&pages);
        units.Load(Chosen(system));
        QCOMPARE(pages.calls, calls);
        // Load's conversions and fuel figures touch every mark, yet the marks must end at their
        // default values.
        QCOMPARE(pages.marks, UnsavedStores{});
    }

    // The conversions edit the shown fields; a store that was saved stays saved, an unsaved one stays
    // unsaved.
    void unsavedMarksSurviveASwitch_data()
    {
        // Each row gives the marks set before the switch.
        QTest::addColumn<UnsavedStores>("before");
        QTest::newRow("all saved, no session loaded") << UnsavedStores{false, false, false};
        QTest::newRow("session already unsaved") << UnsavedStores{false, false, true};
        QTest::newRow("tracks unsaved") << UnsavedStores{true, false, false};
        QTest::newRow("setup and session unsaved") << UnsavedStores{false, true, true};
        QTest::newRow("everything unsaved") << UnsavedStores{true, true, true};
    }
    void unsavedMarksSurviveASwitch()
    {
        QFETCH(UnsavedStores, before);
        // Every target system is tried from Metric, each with fresh pages and a fresh unit state.
        for (const QString& to : {u"US Standard"_s, u"Imperial Standard"_s, u"Metric"_s}) {
            RecordingPages pages;
            UnitsInUse system(&pages);
            system.Load(Chosen(u"Metric"_s));
            // The marks are set after Load, so only the switch's effect on them is under test.
            pages.marks = before;
            // Fahrenheit, in Hg and AD differ from the loaded units in every pass, so the weather
            // and air density steps always run. The recording pages touch every mark during those
            // steps.
            system.Apply(Chosen(to, u"Fahrenheit"_s, u"in Hg"_s, true));
            // Guards against a switch that would pass only by calling nothing.
            QVERIFY(!pages.calls.isEmpty());
            // Touch set every mark, so getting exactly the before marks back means the stores that
            // were saved were cleared again through ClearUnsaved.
            QCOMPARE(pages.marks, before);
        }
    }

    // Changing only the distance unit, and then only the volume unit, must keep the marks, just as
    // a full switch does.
    void changeOfOneUnitKeepsTheMarks()
    {
        RecordingPages pages;
        UnitsInUse system(&pages);
        system.Load(Chosen(u"US Standard"_s));
        pages.marks = {false, true, false};
        // Only the distance part of the chosen units matters here: US miles become metres.
        system.ChangeDistanceUnit(Chosen(u"Metric"_s));
        QCOMPARE(pages.marks, (UnsavedStores{false, true, false}));
        // Then US gallons become litres. The setup mark stays set and the other two stay clear.
        system.ChangeVolumeUnit(Chosen(u"Metric"_s));
        QCOMPARE(pages.marks, (UnsavedStores{false, true, false}));
    }

    // Built without pages, Load and Apply still update the state and report what changed.
    void noPagesYet()
    {
        UnitsInUse system;
        system.Load(Chosen(u"Imperial Standard"_s));
        const UnitSwitch change = system.Apply(Chosen(u"US Standard"_s));
        // The system word changed from Imperial Standard to US Standard.
        QVERIFY(change.system);
        // Both systems use miles.
        QVERIFY(!change.DistanceChanged());
        // Imperial gallons became US gallons.
        QVERIFY(change.VolumeChanged());
        QCOMPARE(system.State().Volume(), VolumeUnit::UsGallons);
    }

    // Each row gives units and the index that each unit list selects for them.
    void unitListsSelectFromTheStoredWords_data()
    {
        QTest::addColumn<Units>("units");
        QTest::addColumn<int>("pressure");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("airDensity");
        QTest::newRow("defaults") << Chosen(u"Metric"_s) << 0 << 0 << 0 << 0;
        // Index 1 in each list: Fahrenheit, mm Hg, US Standard and AD.
        QTest::newRow("US with Fahrenheit and mm Hg")
            << Chosen(u"US Standard"_s, u"Fahrenheit"_s, u"mm Hg"_s, true) << 1 << 1 << 1 << 1;
        // in Hg is the third pressure entry and Imperial Standard is the third system entry.
        QTest::newRow("Imperial with in Hg")
            << Chosen(u"Imperial Standard"_s, u"Celsius"_s, u"in Hg"_s) << 2 << 0 << 2 << 0;
    }
    void unitListsSelectFromTheStoredWords()
    {
        QFETCH(Units, units);
        QFETCH(int, pressure);
        QFETCH(int, temperature);
        QFETCH(int, system);
        QFETCH(int, airDensity);
        QCOMPARE(UnitListIndex(units, UnitList::Pressure), pressure);
        QCOMPARE(UnitListIndex(units, UnitList::Temperature), temperature);
        QCOMPARE(UnitListIndex(units, UnitList::System), system);
        QCOMPARE(UnitListIndex(units, UnitList::AirDensity), airDensity);

        // Choosing the same entries gives the same units back.
        Units chosen;
        // Starts from default-constructed units and picks each list's entry in turn.
        // ChooseUnitListEntry returns the updated units, so each result is assigned back.
        chosen = ChooseUnitListEntry(chosen, UnitList::Pressure, pressure);
        chosen = ChooseUnitListEntry(chosen, UnitList::Temperature, temperature);
        chosen = ChooseUnitListEntry(chosen, UnitList::System, system);
        chosen = ChooseUnitListEntry(chosen, UnitList::AirDensity, airDensity);
        // Equality for every row shows that the four lists, applied to default Units, fix
        // everything the comparison checks.
        QCOMPARE(chosen, units);
    }

    void entryOutsideTheListIsTheFirst()
    {
        Units units = Chosen(u"US Standard"_s, u"Fahrenheit"_s, u"in Hg"_s);
        // -1 is below the list, and 7 and 3 are beyond the temperature and pressure entries. Each
        // falls back to the list's first entry.
        units = ChooseUnitListEntry(units, UnitList::System, -1);
        units = ChooseUnitListEntry(units, UnitList::Temperature, 7);
        units = ChooseUnitListEntry(units, UnitList::Pressure, 3);
        // The result is Metric, Celsius and mbar, with RAD kept as it was.
        QCOMPARE(units, Chosen(u"Metric"_s));
    }

    // A German catalogue translates the captions; the stored words and the conversions stay.
    void germanCatalogueKeepsTheStoredWords()
    {
        GermanUnitCaptions german;
        // The test stops here if the catalogue cannot be installed.
        QVERIFY(QCoreApplication::installTranslator(&german));
        // The captions are read while the catalogue is installed, so they come back translated.
        const QStringList temperatures = UnitListCaptions(UnitList::Temperature);
        const QStringList pressures = UnitListCaptions(UnitList::Pressure);
        const QStringList systems = UnitListCaptions(UnitList::System);
        Units units;
        // Choices are also made under the catalogue, to show that they still store the
        // untranslated words.
        units = ChooseUnitListEntry(units, UnitList::Temperature, 1);
        units = ChooseUnitListEntry(units, UnitList::Pressure, 2);
        units = ChooseUnitListEntry(units, UnitList::System, 1);
        // Removed before the checks, so nothing after this runs with German captions. The captions
        // and choices were all taken while the catalogue was installed.
        QCoreApplication::removeTranslator(&german);

        // Both temperature entries are translated, in list order, Celsius then Fahrenheit.
        QCOMPARE(temperatures, (QStringList{u"Grad Celsius"_s, u"Grad Fahrenheit"_s}));
        QCOMPARE(pressures.last(), u"Zoll Quecksilbersäule"_s);
        QCOMPARE(systems.at(1), u"US-Maßeinheiten"_s);

        // The kept words stay in English whichever catalogue was installed when they were chosen.
        QCOMPARE(units.TemperatureWord(), u"Fahrenheit"_s);
        QCOMPARE(units.PressureWord(), u"in Hg"_s);
        QCOMPARE(units.SystemWord(), u"US Standard"_s);
        // The caption F has no entry in the catalogue and is unaffected.
        QCOMPARE(units.TemperatureCaption(), u"F"_s);
        // Conversions read the English words: 20 °C gives 68.0 °F, 1013.25 mbar gives 29.92 in Hg,
        // and 10 litres gives 2.6420 US gallons.
        QCOMPARE(units.Shown(Quantity::Temperature, u"20"_s), u"68.0"_s);
        QCOMPARE(units.Shown(Quantity::Pressure, u"1013.25"_s), u"29.92"_s);
        QCOMPARE(units.Shown(Quantity::Volume, u"10"_s), u"2.6420"_s);

        Settings settings;
        // Settings receive the same English words that FromSettings reads back.
        units.StoreIn(settings);
        QCOMPARE(settings.mTemperatureUnit, u"Fahrenheit"_s);
        QCOMPARE(settings.mPressureUnit, u"in Hg"_s);
        QCOMPARE(settings.mSystemUnit, u"US Standard"_s);
    }
};

// Runs the tests without a GUI application. The moc include supplies the Q_OBJECT code for the
// test class defined in this file.
QTEST_GUILESS_MAIN(TestUnitsInUse)
#include "tst_unitsinuse.moc"
