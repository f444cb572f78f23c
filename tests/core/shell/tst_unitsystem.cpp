// The unit system: the units each system implies, stored metric values as shown in each system, shown
// values converted on a switch, the order in which a switch reaches the pages, unsaved marks that a
// switch leaves as they were, and unit words that stay untranslated under a German catalogue.
#include "core/foundation/Settings.h"
#include "core/shell/UnitSystem.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>

using namespace pw;
using namespace Qt::StringLiterals;

// Registering these three types lets them serve as QTest data columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(pw::Quantity)
Q_DECLARE_METATYPE(pw::UnitState)
Q_DECLARE_METATYPE(pw::UnsavedStores)

namespace {

// A catalogue that translates the unit captions the way a German one does.
class GermanUnitCaptions : public QTranslator {
public:
    // Only the source text matters, so one table serves any context, disambiguation or plural
    // count.
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        // A function-local static table, built on the first call and shared by every later call.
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
        // Unknown text gives an empty string, which Qt treats as no translation and replaces with
        // the source text, so "F" or "metres" come back as written.
        return german.value(QString::fromUtf8(sourceText));
    }
    // Claims to hold translations even though no file is loaded.
    bool isEmpty() const override { return false; }
};

// Pages that record what they are told; a conversion marks every store unsaved, as editing a field does.
class RecordingPages final : public IUnitPages {
public:
    // Unsaved flags for tracks, setup and session. Only Touch, ClearUnsaved and the tests change
    // them.
    UnsavedStores marks;
    // Each page call in arrival order, written as text that the tests compare with their expected
    // lists.
    QStringList calls;
    // Never set to false here, so every converting or recomputing call marks all three stores
    // unsaved.
    bool convertingMarks = true;

    // Lets the unit code read which stores were saved before it edits any field.
    UnsavedStores Unsaved() const override { return marks; }
    // Clears only the flags that stores has set. For example, marks {true, false, true} with
    // stores {true, true, false} become {false, false, true}.
    void ClearUnsaved(const UnsavedStores& stores) override
    {
        marks.tracks &= !stores.tracks;
        marks.setup &= !stores.setup;
        marks.session &= !stores.session;
    }
    // Distance captions arrive as a bare unit word and edit no field, so no mark changes.
    void SetDistanceUnit(const QString& unit) override { calls << u"distance captions "_s + unit; }
    // The interface hands over the unit words themselves. A length conversion edits fields, so it
    // touches the marks.
    void ConvertLengths(const QString& from, const QString& to) override
    {
        calls << u"convert lengths %1 -> %2"_s.arg(from, to);
        Touch();
    }
    // A redraw edits nothing and leaves the marks as they were.
    void RedrawDistances() override { calls << u"redraw distances"_s; }
    // Volume captions only record the word.
    void SetVolumeUnit(const QString& unit) override { calls << u"volume captions "_s + unit; }
    // Converting shown volumes edits fields and so marks every store unsaved.
    void ConvertVolumes(const QString& from, const QString& to) override
    {
        calls << u"convert volumes %1 -> %2"_s.arg(from, to);
        Touch();
    }
    // Fuel figures are written back into fields, so they touch the marks too.
    void RecomputeFuelFigures() override
    {
        calls << u"fuel figures"_s;
        Touch();
    }
    // The pages receive the two weather captions together, recorded as, for example, "F in Hg".
    void SetWeatherUnits(const QString& temperature, const QString& pressure) override
    {
        calls << u"weather captions %1 %2"_s.arg(temperature, pressure);
    }
    // Records the kind as "AD" or "RAD" and marks nothing.
    void SetAirDensityKind(bool useAD) override { calls << (useAD ? u"AD"_s : u"RAD"_s); }
    // Recomputing air density writes a field, so it touches the marks.
    void RecomputeAirDensity() override
    {
        calls << u"air density"_s;
        Touch();
    }

private:
    // Acts like a user edit: every store becomes unsaved, whichever field was written.
    void Touch()
    {
        if (convertingMarks)
            marks = {true, true, true};
    }
};

// Builds a UnitState from stored words, with Celsius, mbar and RAD as defaults. It shares its name
// with no type here and returns UnitState.
UnitState Units(const QString& system, const QString& temperature = u"Celsius"_s,
                const QString& pressure = u"mbar"_s, bool useAD = false)
{
    return UnitState::FromWords(system, temperature, pressure, useAD);
}

} // namespace

// Each test slot takes its rows from the _data slot of the same name, and init runs before every
// row.
class TestUnitSystem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected texts use a dot as the decimal separator, so each row runs under the C locale.
    void init() { QLocale::setDefault(QLocale::c()); }

    // Each row gives a stored system word, the word UnitState keeps, and the three basic units.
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
        // An empty system word is treated as Metric.
        QTest::newRow("empty word is metric") << ""
                                              << "Metric"
                                              << "metres"
                                              << "km/h"
                                              << "litres";
        // System words are compared with case, so "us standard" falls back to Metric.
        QTest::newRow("words compare exactly") << "us standard"
                                               << "Metric"
                                               << "metres"
                                               << "km/h"
                                               << "litres";
    }
    // The basic units are checked twice: once straight from SetBasicUnits, and once as copied into
    // a UnitState built from words.
    void basicUnitsOfEachSystem()
    {
        QFETCH(QString, system);
        QFETCH(QString, storedSystem);
        QFETCH(QString, distance);
        QFETCH(QString, speed);
        QFETCH(QString, volume);
        // SetBasicUnits derives only distance, speed and volume from the system word.
        const BasicUnits basic = SetBasicUnits(system);
        QCOMPARE(basic.distance, distance);
        QCOMPARE(basic.speed, speed);
        QCOMPARE(basic.volume, volume);

        // UnitState also keeps the resolved system word, which is "Metric" for the empty and
        // miscased rows.
        const UnitState units = Units(system);
        QCOMPARE(units.system, storedSystem);
        QCOMPARE(units.distance, distance);
        QCOMPARE(units.speed, speed);
        QCOMPARE(units.volume, volume);
    }

    // Each row gives weather words as stored in Settings, the words UnitState keeps, and the
    // temperature caption.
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
        // Empty words give the defaults Celsius and mbar, with the caption C.
        QTest::newRow("empty words are the defaults") << ""
                                                      << ""
                                                      << "Celsius"
                                                      << "mbar"
                                                      << "C";
        // "fahrenheit" matches regardless of case and is kept with a capital F.
        QTest::newRow("temperature in small letters") << "fahrenheit"
                                                      << "mm Hg"
                                                      << "Fahrenheit"
                                                      << "mm Hg"
                                                      << "F";
        // An unknown temperature and a pressure word without its space both fall back to the
        // defaults.
        QTest::newRow("unknown words") << "Kelvin"
                                       << "inHg"
                                       << "Celsius"
                                       << "mbar"
                                       << "C";
    }
    // Goes through FromSettings, the path that stored settings take when they are read.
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
        const UnitState units = UnitState::FromSettings(settings);
        QCOMPARE(units.temperature, heldTemperature);
        QCOMPARE(units.pressure, heldPressure);
        // TemperatureCaption works from the kept word alone.
        QCOMPARE(TemperatureCaption(units.temperature), caption);
    }

    // The same stored value as each system shows it.
    void shownInEachSystem_data()
    {
        // Each row takes one stored metric value and gives the text shown in Metric, US Standard
        // and Imperial Standard.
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
        // 100 m / 0.305 = 327.87 feet, with two decimals.
        QTest::newRow("track width") << Quantity::ShortLength << "100"
                                     << "100"
                                     << "327.87"
                                     << "327.87";
        // 1885 mm / 25.4 = 74.213 inches.
        QTest::newRow("circumference") << Quantity::Millimetres << "1885"
                                       << "1885"
                                       << "74.213"
                                       << "74.213";
        // 1000 km / 1.609 = 621.504 miles.
        QTest::newRow("tire mileage") << Quantity::Kilometres << "1000"
                                      << "1000"
                                      << "621.504"
                                      << "621.504";
        // 100 km/h / 1.609 = 62.150 mph.
        QTest::newRow("speed") << Quantity::Speed << "100"
                               << "100"
                               << "62.150"
                               << "62.150";
        // 3.785 litres to the US gallon, 4.546 to the imperial one.
        QTest::newRow("fuel") << Quantity::Volume << "10"
                              << "10"
                              << "2.6420"
                              << "2.1997";
        // "10,0" parses as ten under the C locale, while Metric keeps the comma as stored.
        QTest::newRow("fuel with a decimal comma") << Quantity::Volume << "10,0"
                                                   << "10,0"
                                                   << "2.6420"
                                                   << "2.1997";
        // Non-numeric text passes through unchanged in every system.
        QTest::newRow("text that is no number") << Quantity::TrackLength << "n/a"
                                                << "n/a"
                                                << "n/a"
                                                << "n/a";
        // An empty field gives an empty text.
        QTest::newRow("empty field") << Quantity::Volume << ""
                                     << ""
                                     << ""
                                     << "";
    }
    // In every row, the Metric column equals the stored text, because Metric shows stored values
    // as they stand.
    void shownInEachSystem()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QString, stored);
        QFETCH(QString, metric);
        QFETCH(QString, usStandard);
        QFETCH(QString, imperial);
        // ShowStored takes the quantity, the stored text, and the units to show it in.
        QCOMPARE(ShowStored(quantity, stored, Units(u"Metric"_s)), metric);
        QCOMPARE(ShowStored(quantity, stored, Units(u"US Standard"_s)), usStandard);
        QCOMPARE(ShowStored(quantity, stored, Units(u"Imperial Standard"_s)), imperial);
    }

    // Temperature and pressure follow their own lists, whatever the system.
    void weatherShownInItsUnit_data()
    {
        // Each row gives a stored metric reading and the weather unit word it is shown in.
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("shown");
        // Celsius keeps the stored text, with no decimal added.
        QTest::newRow("20 °C in Celsius") << Quantity::Temperature << "20"
                                          << "Celsius"
                                          << "20";
        // 20 × 9/5 + 32 = 68.0 °F.
        QTest::newRow("20 °C in Fahrenheit") << Quantity::Temperature << "20"
                                             << "Fahrenheit"
                                             << "68.0";
        // -40 × 9/5 + 32 = -40.0, the point where the two scales meet.
        QTest::newRow("-40 °C in Fahrenheit") << Quantity::Temperature << "-40"
                                              << "Fahrenheit"
                                              << "-40.0";
        // 33.864 mbar to the inch of mercury, as the air density reads it.
        QTest::newRow("standard pressure in mbar") << Quantity::Pressure << "1013.25"
                                                   << "mbar"
                                                   << "1013.25";
        // 1013.25 mbar is standard pressure, which gives 760.0 mm Hg with one decimal.
        QTest::newRow("standard pressure in mm Hg") << Quantity::Pressure << "1013.25"
                                                    << "mm Hg"
                                                    << "760.0";
        // 1013.25 / 33.864 = 29.921, shown with two decimals.
        QTest::newRow("standard pressure in in Hg") << Quantity::Pressure << "1013.25"
                                                    << "in Hg"
                                                    << "29.92";
        // 1e308 × 9/5 overflows the largest double (about 1.8e308), so no finite figure exists and
        // the result is empty.
        QTest::newRow("a reading too large leaves the figure empty") << Quantity::Temperature << "1e308"
                                                                     << "Fahrenheit"
                                                                     << "";
        // Pressure text that does not parse is returned unchanged.
        QTest::newRow("text that is no number") << Quantity::Pressure << "high"
                                                << "in Hg"
                                                << "high";
    }
    // The US Standard system word has no bearing on weather figures.
    void weatherShownInItsUnit()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QString, stored);
        QFETCH(QString, unit);
        QFETCH(QString, shown);
        const bool temperature = quantity == Quantity::Temperature;
        // Only the weather word under test takes the row's unit. The other one keeps its default.
        const UnitState units =
            Units(u"US Standard"_s, temperature ? unit : u"Celsius"_s, temperature ? u"mbar"_s : unit);
        QCOMPARE(ShowStored(quantity, stored, units), shown);
    }

    // A switch converts what is shown, rounded to the display pattern, not the stored value.
    void shownValuesOnASwitch_data()
    {
        // Each row reshows a track length and a fuel figure, as already shown in the from system,
        // in the to system.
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
        // 1.000 mile × 1609 = 1609.0 m, and 2.6420 × 3.785 = 9.99997, shown as 10.000. The
        // starting point is the rounded shown text, not the stored value.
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
        // 2.1997 × 4.546 / 3.785 = 2.64197, which rounds to 2.6420.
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
        // The same system on both sides returns the text unchanged and unformatted.
        QTest::newRow("same system") << "Metric"
                                     << "Metric"
                                     << "1609"
                                     << "1609"
                                     << "10"
                                     << "10";
    }
    // Lengths and volumes each convert between the unit words taken from the two states.
    void shownValuesOnASwitch()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, trackLength);
        QFETCH(QString, trackLengthAfter);
        QFETCH(QString, fuel);
        QFETCH(QString, fuelAfter);
        const UnitState a = Units(from);
        const UnitState b = Units(to);
        // ConvertShownLength also needs the quantity, since track lengths and other lengths are
        // shown differently.
        QCOMPARE(ConvertShownLength(Quantity::TrackLength, trackLength, a.distance, b.distance),
                 trackLengthAfter);
        // ConvertShownVolume needs only the text and the two volume words.
        QCOMPARE(ConvertShownVolume(fuel, a.volume, b.volume), fuelAfter);
    }

    // Each row numbers an ordered pair of volume words. Equal words give 0.
    void volumeCodes_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("code");
        // litres to US gallons is 1, and the reverse, US gallons to litres, is 4.
        QTest::newRow("litres to US gallons") << "litres"
                                              << "gallons (US)" << 1;
        QTest::newRow("litres to imperial gallons") << "litres"
                                                    << "gallons (Imperial)" << 2;
        // Imperial gallons to litres is 3, and litres to imperial gallons is 2.
        QTest::newRow("imperial gallons to litres") << "gallons (Imperial)"
                                                    << "litres" << 3;
        QTest::newRow("US gallons to litres") << "gallons (US)"
                                              << "litres" << 4;
        // Between the two gallons, imperial to US is 5 and US to imperial is 6.
        QTest::newRow("imperial to US gallons") << "gallons (Imperial)"
                                                << "gallons (US)" << 5;
        QTest::newRow("US to imperial gallons") << "gallons (US)"
                                                << "gallons (Imperial)" << 6;
        // Equal words give 0, which converts nothing.
        QTest::newRow("equal units convert nothing") << "gallons (US)"
                                                     << "gallons (US)" << 0;
    }
    void volumeCodes()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, code);
        // Works only from the two words, so the codes follow exact text such as "gallons (US)".
        QCOMPARE(VolumeConversionCode(from, to), code);
    }

    // What reaches the pages, in order, when the Options dialog is confirmed.
    void switchReachesThePagesInOrder_data()
    {
        // Each row gives the system loaded first, the state chosen in the dialog, the page calls
        // expected in order, and whether the switch counts as a change.
        QTest::addColumn<QString>("fromSystem");
        QTest::addColumn<UnitState>("chosen");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("countsAsChanged");
        // A full switch: the distance captions, conversion and redraw come first, then the volume
        // steps, then the air density steps.
        QTest::newRow("Metric to US Standard") << "Metric" << Units(u"US Standard"_s)
                                               << QStringList{"distance captions miles",
                                                              "convert lengths metres -> miles",
                                                              "redraw distances",
                                                              "volume captions gallons (US)",
                                                              "convert volumes litres -> gallons (US)",
                                                              "fuel figures",
                                                              "RAD",
                                                              "air density"}
                                               << true;
        // Both systems use miles, so no distance call is made. Only volumes and air density are
        // handled.
        QTest::newRow("US Standard to Imperial Standard changes volumes only")
            << "US Standard" << Units(u"Imperial Standard"_s)
            << QStringList{"volume captions gallons (Imperial)",
                           "convert volumes gallons (US) -> gallons (Imperial)", "fuel figures", "RAD",
                           "air density"}
            << true;
        // Miles go back to metres before imperial gallons go to litres.
        QTest::newRow("Imperial Standard to Metric")
            << "Imperial Standard" << Units(u"Metric"_s)
            << QStringList{"distance captions metres",
                           "convert lengths miles -> metres",
                           "redraw distances",
                           "volume captions litres",
                           "convert volumes gallons (Imperial) -> litres",
                           "fuel figures",
                           "RAD",
                           "air density"}
            << true;
        // Changing only the weather words sends new captions and no distance or volume calls, and
        // it still counts as a change.
        QTest::newRow("temperature and pressure")
            << "Metric" << Units(u"Metric"_s, u"Fahrenheit"_s, u"in Hg"_s)
            << QStringList{"weather captions F in Hg", "RAD", "air density"} << true;
        // AD alone sends the kind and recomputes air density, but it does not count as a change.
        QTest::newRow("RAD to AD alone is saved later")
            << "Metric" << Units(u"Metric"_s, u"Celsius"_s, u"mbar"_s, true)
            << QStringList{"AD", "air density"} << false;
        // Even with nothing different, the kind is sent again and air density is recomputed. Every
        // row ends with these two calls.
        QTest::newRow("nothing chosen differently")
            << "Metric" << Units(u"Metric"_s) << QStringList{"RAD", "air density"} << false;
    }
    void switchReachesThePagesInOrder()
    {
        QFETCH(QString, fromSystem);
        QFETCH(UnitState, chosen);
        QFETCH(QStringList, calls);
        QFETCH(bool, countsAsChanged);
        RecordingPages pages;
        UnitSystem system(&pages);
        // Load reaches the pages as well, so its calls are cleared before Apply.
        system.Load(Units(fromSystem));
        pages.calls.clear();

        // Apply reports what changed and adopts the chosen state, which is compared last.
        const UnitSwitch change = system.Apply(chosen);
        QCOMPARE(pages.calls, calls);
        QCOMPARE(change.CountsAsChanged(), countsAsChanged);
        QCOMPARE(system.State(), chosen);
    }

    // Each row gives the calls that Load makes when starting from stored metric values.
    void startUpShowsTheStoredUnits_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QStringList>("calls");
        // At startup the weather captions and air density kind come first, then volumes with fuel
        // figures, then distances, and air density is not recomputed. Metric makes no conversion
        // and no redraw.
        QTest::newRow("Metric converts nothing")
            << "Metric"
            << QStringList{"weather captions C mbar", "RAD", "volume captions litres", "fuel figures",
                           "distance captions metres"};
        // US Standard converts from the stored litres and metres after each caption call, and
        // redraws after the lengths.
        QTest::newRow("US Standard from litres and metres")
            << "US Standard"
            << QStringList{"weather captions C mbar",
                           "RAD",
                           "volume captions gallons (US)",
                           "convert volumes litres -> gallons (US)",
                           "fuel figures",
                           "distance captions miles",
                           "convert lengths metres -> miles",
                           "redraw distances"};
    }
    void startUpShowsTheStoredUnits()
    {
        QFETCH(QString, system);
        QFETCH(QStringList, calls);
        RecordingPages pages;
        UnitSystem units(&pages);
        units.Load(Units(system));
        QCOMPARE(pages.calls, calls);
        // Load's conversions touch every mark, yet the marks must end at their default values.
        QCOMPARE(pages.marks, UnsavedStores{});
    }

    // The conversions edit the shown fields; a store that was saved stays saved, an unsaved one stays
    // unsaved.
    void unsavedMarksSurviveASwitch_data()
    {
        // Each row gives the marks that are set before the switch.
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
        // Each target is reached from Metric with fresh pages and a fresh UnitSystem.
        for (const QString& to : {u"US Standard"_s, u"Imperial Standard"_s, u"Metric"_s}) {
            RecordingPages pages;
            UnitSystem system(&pages);
            system.Load(Units(u"Metric"_s));
            // Set after Load, so only the switch's effect on the marks is tested.
            pages.marks = before;
            // Fahrenheit, in Hg and AD differ from the loaded state, so weather and air density
            // calls run in every pass, and those calls touch all marks.
            system.Apply(Units(to, u"Fahrenheit"_s, u"in Hg"_s, true));
            // Rules out a pass caused only by making no calls.
            QVERIFY(!pages.calls.isEmpty());
            // Touch set all marks, so getting exactly the before marks back shows that the saved
            // stores were cleared again through ClearUnsaved.
            QCOMPARE(pages.marks, before);
        }
    }

    // Changing one unit at a time must also keep the marks.
    void changeOfOneUnitKeepsTheMarks()
    {
        RecordingPages pages;
        UnitSystem system(&pages);
        system.Load(Units(u"US Standard"_s));
        pages.marks = {false, true, false};
        // Takes a bare unit word: US miles become metres here.
        system.ChangeDistanceUnit(u"metres"_s);
        QCOMPARE(pages.marks, (UnsavedStores{false, true, false}));
        // US gallons become litres next, and the setup mark stays set while the others stay clear.
        system.ChangeVolumeUnit(u"litres"_s);
        QCOMPARE(pages.marks, (UnsavedStores{false, true, false}));
    }

    // Without pages, Load and Apply still track the state and report the change.
    void noPagesYet()
    {
        UnitSystem system;
        system.Load(Units(u"Imperial Standard"_s));
        const UnitSwitch change = system.Apply(Units(u"US Standard"_s));
        // The system word moved from Imperial Standard to US Standard.
        QVERIFY(change.system);
        // Both systems use miles, so the distance did not change.
        QVERIFY(!change.DistanceChanged());
        // The volume changed from imperial to US gallons.
        QVERIFY(change.VolumeChanged());
        QCOMPARE(system.State().volume, u"gallons (US)"_s);
    }

    // Each row gives a state and the index that each unit list selects for it.
    void unitListsSelectFromTheStoredWords_data()
    {
        QTest::addColumn<UnitState>("units");
        QTest::addColumn<int>("pressure");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("system");
        QTest::addColumn<int>("airDensity");
        QTest::newRow("defaults") << Units(u"Metric"_s) << 0 << 0 << 0 << 0;
        // Each list's second entry: Fahrenheit, mm Hg, US Standard and AD.
        QTest::newRow("US with Fahrenheit and mm Hg")
            << Units(u"US Standard"_s, u"Fahrenheit"_s, u"mm Hg"_s, true) << 1 << 1 << 1 << 1;
        // in Hg and Imperial Standard are each third in their lists.
        QTest::newRow("Imperial with in Hg")
            << Units(u"Imperial Standard"_s, u"Celsius"_s, u"in Hg"_s) << 2 << 0 << 2 << 0;
    }
    void unitListsSelectFromTheStoredWords()
    {
        QFETCH(UnitState, units);
        QFETCH(int, pressure);
        QFETCH(int, temperature);
        QFETCH(int, system);
        QFETCH(int, airDensity);
        QCOMPARE(UnitListIndex(units, UnitList::Pressure), pressure);
        QCOMPARE(UnitListIndex(units, UnitList::Temperature), temperature);
        QCOMPARE(UnitListIndex(units, UnitList::System), system);
        QCOMPARE(UnitListIndex(units, UnitList::AirDensity), airDensity);

        // Choosing the same entries gives the same units back.
        UnitState chosen;
        // ChooseUnitListEntry changes the state in place, so the calls build up on the one
        // default-constructed state.
        ChooseUnitListEntry(chosen, UnitList::Pressure, pressure);
        ChooseUnitListEntry(chosen, UnitList::Temperature, temperature);
        ChooseUnitListEntry(chosen, UnitList::System, system);
        ChooseUnitListEntry(chosen, UnitList::AirDensity, airDensity);
        // Equality for every row shows that the four lists, starting from a default UnitState, set
        // everything that is compared.
        QCOMPARE(chosen, units);
    }

    void entryOutsideTheListIsTheFirst()
    {
        UnitState units = Units(u"US Standard"_s, u"Fahrenheit"_s, u"in Hg"_s);
        // -1 is below the list, and 7 and 3 are past the temperature and pressure entries. Each
        // falls back to the first entry.
        ChooseUnitListEntry(units, UnitList::System, -1);
        ChooseUnitListEntry(units, UnitList::Temperature, 7);
        ChooseUnitListEntry(units, UnitList::Pressure, 3);
        // The result is Metric, Celsius and mbar, with RAD left as it was.
        QCOMPARE(units, Units(u"Metric"_s));
    }

    // A German catalogue translates the captions; the stored words and the conversions stay.
    void germanCatalogueKeepsTheStoredWords()
    {
        GermanUnitCaptions german;
        // The test stops if the catalogue cannot be installed.
        QVERIFY(QCoreApplication::installTranslator(&german));
        // Captions read while the catalogue is installed come back translated.
        const QStringList temperatures = UnitListCaptions(UnitList::Temperature);
        const QStringList pressures = UnitListCaptions(UnitList::Pressure);
        const QStringList systems = UnitListCaptions(UnitList::System);
        UnitState units;
        // Choices made under the catalogue still store the English words.
        ChooseUnitListEntry(units, UnitList::Temperature, 1);
        ChooseUnitListEntry(units, UnitList::Pressure, 2);
        ChooseUnitListEntry(units, UnitList::System, 1);
        // Removed before any check, so the rest runs without German captions.
        QCoreApplication::removeTranslator(&german);

        // Both temperature captions are translated, in list order.
        QCOMPARE(temperatures, (QStringList{u"Grad Celsius"_s, u"Grad Fahrenheit"_s}));
        QCOMPARE(pressures.last(), u"Zoll Quecksilbersäule"_s);
        QCOMPARE(systems.at(1), u"US-Maßeinheiten"_s);

        // The kept words stay in English.
        QCOMPARE(units.temperature, u"Fahrenheit"_s);
        QCOMPARE(units.pressure, u"in Hg"_s);
        QCOMPARE(units.system, u"US Standard"_s);
        // The caption F has no catalogue entry and is not translated.
        QCOMPARE(TemperatureCaption(units.temperature), u"F"_s);
        // The conversions read the English words: 68.0 °F, 29.92 in Hg and 2.6420 US gallons.
        QCOMPARE(ShowStored(Quantity::Temperature, u"20"_s, units), u"68.0"_s);
        QCOMPARE(ShowStored(Quantity::Pressure, u"1013.25"_s, units), u"29.92"_s);
        QCOMPARE(ShowStored(Quantity::Volume, u"10"_s, units), u"2.6420"_s);

        Settings settings;
        // Settings receive the English words that FromSettings reads.
        units.StoreIn(settings);
        QCOMPARE(settings.mTemperatureUnit, u"Fahrenheit"_s);
        QCOMPARE(settings.mPressureUnit, u"in Hg"_s);
        QCOMPARE(settings.mSystemUnit, u"US Standard"_s);
    }
};

// Runs the tests without a GUI application. The moc include supplies the Q_OBJECT code for the
// test class defined in this file.
QTEST_GUILESS_MAIN(TestUnitSystem)
#include "tst_unitsystem.moc"
