// The units in use: read from the stored words, the basic units each system brings, stored values
// shown and stored back, and values already on the screen shown again after a switch.
#include "core/foundation/Units.h"

#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

// Registers pw::Quantity with the meta-type system, so a QTest column can hold it and QFETCH can
// read it back.
Q_DECLARE_METATYPE(pw::Quantity)

namespace {

// Builds units from the system word alone. The temperature and pressure words are left empty,
// which the "empty words" row shows reading as C and mbar, so only the system matters to the tests
// that call this.
Units System(const QString& word)
{
    return Units::FromWords(word, {}, {});
}

} // namespace

class TestUnits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fromWords_data()
    {
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("volume");
        QTest::addColumn<QString>("temperatureCaption");
        QTest::addColumn<QString>("pressureCaption");
        QTest::addColumn<bool>("miles");
        QTest::newRow("metric") << "Metric"
                                << "Celsius"
                                << "mbar"
                                << "km/h"
                                << "litres"
                                << "C"
                                << "mbar" << false;
        QTest::newRow("US") << "US Standard"
                            << "Fahrenheit"
                            << "in Hg"
                            << "mph"
                            << "gallons (US)"
                            << "F"
                            << "in Hg" << true;
        QTest::newRow("imperial") << "Imperial Standard"
                                  << "Celsius"
                                  << "mm Hg"
                                  << "mph"
                                  << "gallons (Imperial)"
                                  << "C"
                                  << "mm Hg" << true;
        // Words are compared exactly and anything else reads as the first choice of each list, except
        // the temperature, which is read as the air density reads it: "Fahrenheit" in any letter case.
        QTest::newRow("other letter case") << "us standard"
                                           << "fahrenheit"
                                           << "IN HG"
                                           << "km/h"
                                           << "litres"
                                           << "F"
                                           << "mbar" << false;
        QTest::newRow("empty words") << ""
                                     << ""
                                     << ""
                                     << "km/h"
                                     << "litres"
                                     << "C"
                                     << "mbar" << false;
    }
    void fromWords()
    {
        QFETCH(QString, system);
        QFETCH(QString, temperature);
        QFETCH(QString, pressure);
        QFETCH(QString, speed);
        QFETCH(QString, volume);
        QFETCH(QString, temperatureCaption);
        QFETCH(QString, pressureCaption);
        QFETCH(bool, miles);
        const Units u = Units::FromWords(system, temperature, pressure);
        QCOMPARE(u.SpeedCaption(), speed);
        QCOMPARE(u.VolumeCaption(), volume);
        QCOMPARE(u.TemperatureCaption(), temperatureCaption);
        QCOMPARE(u.PressureCaption(), pressureCaption);
        // Both Imperial and US Standard bring miles and mph, so one column checks distance and
        // speed together. Metric and any unrecognised system word bring kilometres and km/h.
        QCOMPARE(u.Distance() == DistanceUnit::Miles, miles);
        QCOMPARE(u.Speed() == SpeedUnit::Mph, miles);
        // What is written back is one of the stored words, and reads as the same units.
        QCOMPARE(Units::FromWords(u.SystemWord(), u.TemperatureWord(), u.PressureWord()), u);
    }

    // WithSystem replaces only the system and the units it brings, here volume turning into
    // imperial gallons. It keeps the temperature and pressure already chosen, so Fahrenheit and in
    // Hg survive the switch.
    void switchingTheSystemKeepsTemperatureAndPressure()
    {
        const Units before(UnitSystem::Metric, TemperatureUnit::Fahrenheit, PressureUnit::InHg);
        const Units after = before.WithSystem(UnitSystem::ImperialStandard);
        QCOMPARE(after, Units(UnitSystem::ImperialStandard, TemperatureUnit::Fahrenheit, PressureUnit::InHg));
        QCOMPARE(after.Volume(), VolumeUnit::ImperialGallons);
        QCOMPARE(before.Volume(), VolumeUnit::Litres);
        // WithTemperature and WithPressure each replace one unit. The words they write back are
        // the same words FromWords reads, such as "Celsius" and "mm Hg".
        QCOMPARE(after.WithTemperature(TemperatureUnit::Celsius).TemperatureWord(),
                 QStringLiteral("Celsius"));
        QCOMPARE(after.WithPressure(PressureUnit::MmHg).PressureWord(), QStringLiteral("mm Hg"));
    }

    // Shown turns a stored metric text into the system's unit with a fixed number of decimals for
    // each quantity, and Stored turns a typed text back. Under Metric these rows pass text through
    // unchanged, comma included. A text that is no number comes back as it is in either direction.
    void shownAndStored_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("storedFromTyped");
        // 1609 stored metres show as 1.000 mile, with three decimals. Typed 2.5 miles store as 2.5
        // × 1609 = 4022.5.
        QTest::newRow("track length in miles") << Quantity::TrackLength << "US Standard"
                                               << "1609"
                                               << "1.000"
                                               << "2.5"
                                               << "4022.5";
        // The width shows in feet with two decimals: 12 / 0.305 gives 39.34. Typed 10 feet store
        // as 10 × 0.305 = 3.05.
        QTest::newRow("track width in feet") << Quantity::ShortLength << "US Standard"
                                             << "12"
                                             << "39.34"
                                             << "10"
                                             << "3.05";
        // Millimetres show as inches with three decimals: 254 / 25.4 = 10.000. One typed inch
        // stores as 25.4.
        QTest::newRow("circumference in inches") << Quantity::Millimetres << "Imperial Standard"
                                                 << "254"
                                                 << "10.000"
                                                 << "1"
                                                 << "25.4";
        // Kilometres show as 100 × 0.6215 = 62.150 miles. Typed miles are stored by multiplying by
        // 1.609, so 62.15 stores as 99.99935, not 100; storing a shown value need not return the
        // stored text exactly.
        QTest::newRow("mileage in miles") << Quantity::Kilometres << "US Standard"
                                          << "100"
                                          << "62.150"
                                          << "62.15"
                                          << "99.99935";
        // Volume shows with four decimals: 37.85 litres / 3.785 gives 10.0000 US gallons. Typed 10
        // gallons store as 37.85.
        QTest::newRow("fuel in US gallons") << Quantity::Volume << "US Standard"
                                            << "37.85"
                                            << "10.0000"
                                            << "10"
                                            << "37.85";
        // Imperial gallons use 4.546 litres each: 9.092 / 4.546 gives 2.0000, and 2 typed gallons
        // store as 9.092.
        QTest::newRow("fuel in imperial gallons") << Quantity::Volume << "Imperial Standard"
                                                  << "9.092"
                                                  << "2.0000"
                                                  << "2"
                                                  << "9.092";
        // Under Metric the text is neither parsed nor reformatted, so the comma form "4000,5" is
        // shown and stored unchanged.
        QTest::newRow("metric shows what is stored") << Quantity::TrackLength << "Metric"
                                                     << "4000,5"
                                                     << "4000,5"
                                                     << "12,5"
                                                     << "12,5";
        QTest::newRow("metric fuel as typed") << Quantity::Volume << "Metric"
                                              << "20"
                                              << "20"
                                              << "1.5"
                                              << "1.5";
        QTest::newRow("a text that is no number stays") << Quantity::Volume << "US Standard"
                                                        << "full"
                                                        << "full"
                                                        << "n/a"
                                                        << "n/a";
    }
    void shownAndStored()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QString, system);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, storedFromTyped);
        const Units u = System(system);
        QCOMPARE(u.Shown(quantity, stored), shown);
        QCOMPARE(u.Stored(quantity, typed), storedFromTyped);
    }

    // ShownValue converts a number without producing text or rounding. 4827 m are 3 miles, Metric
    // returns the value as it is, and 9.092 litres are 2 imperial gallons. QCOMPARE on doubles
    // compares fuzzily, so the results only need to be close.
    void shownValuesForFigures()
    {
        QCOMPARE(System(u"US Standard"_s).ShownValue(Quantity::TrackLength, 4827.0), 3.0); // 3 x 1609 m
        QCOMPARE(System(u"Metric"_s).ShownValue(Quantity::TrackLength, 4827.0), 4827.0);
        QCOMPARE(System(u"Imperial Standard"_s).ShownValue(Quantity::Volume, 9.092), 2.0);
    }

    // Under miles, a count per kilometre is multiplied by 1.609 to give a count per mile, so 10
    // becomes 16.09. PerKilometreStored divides it back to 10. Under Metric the count is unchanged
    // and the caption reads "km".
    void countsPerDistance()
    {
        const Units us = System(u"US Standard"_s);
        QCOMPARE(us.PerDistanceShown(10.0), 16.09); // ten a kilometre are 16.09 a mile
        QCOMPARE(us.PerKilometreStored(16.09), 10.0);
        QCOMPARE(System(u"Metric"_s).PerDistanceShown(10.0), 10.0);
        QCOMPARE(us.DistanceCaption(), u"miles"_s);
        QCOMPARE(System(u"Metric"_s).DistanceCaption(), u"km"_s);
    }

    // ReshowValue takes a text shown under one system and returns how it reads under another. The
    // rows match storing the text with the old units and then showing it with the new ones. Unlike
    // Shown, a Metric target gets fixed decimals per quantity: 1.000 mile becomes "1609.0" and
    // 10.000 inches become "254.00".
    void reshowAfterASwitch_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reshown");
        QTest::newRow("metric to US: track length") << Quantity::TrackLength << "Metric"
                                                    << "US Standard"
                                                    << "1609"
                                                    << "1.000";
        QTest::newRow("US to metric: the rounded miles") << Quantity::TrackLength << "US Standard"
                                                         << "Metric"
                                                         << "1.000"
                                                         << "1609.0";
        QTest::newRow("metric to US: width in feet") << Quantity::ShortLength << "Metric"
                                                     << "US Standard"
                                                     << "12"
                                                     << "39.34";
        QTest::newRow("imperial to metric: inches") << Quantity::Millimetres << "Imperial Standard"
                                                    << "Metric"
                                                    << "10.000"
                                                    << "254.00";
        // US and Imperial both use miles, so a distance text comes through unchanged.
        QTest::newRow("US to imperial: distances stay") << Quantity::TrackLength << "US Standard"
                                                        << "Imperial Standard"
                                                        << "1.000"
                                                        << "1.000";
        // 10 US gallons are 37.85 litres, and 37.85 / 4.546 gives 8.3260 imperial gallons. The
        // next row goes the other way: 2 × 4.546 = 9.092 litres, and 9.092 / 3.785 gives 2.4021 US
        // gallons.
        QTest::newRow("US to imperial gallons") << Quantity::Volume << "US Standard"
                                                << "Imperial Standard"
                                                << "10.0000"
                                                << "8.3260";
        QTest::newRow("imperial to US gallons") << Quantity::Volume << "Imperial Standard"
                                                << "US Standard"
                                                << "2"
                                                << "2.4021";
        QTest::newRow("litres to US gallons") << Quantity::Volume << "Metric"
                                              << "US Standard"
                                              << "37.85"
                                              << "10.0000";
        // Back to litres the volume gets three decimals: 10 × 3.785 gives "37.850", and 2 × 4.546
        // gives "9.092".
        QTest::newRow("US gallons to litres") << Quantity::Volume << "US Standard"
                                              << "Metric"
                                              << "10"
                                              << "37.850";
        QTest::newRow("imperial gallons to litres") << Quantity::Volume << "Imperial Standard"
                                                    << "Metric"
                                                    << "2"
                                                    << "9.092";
        // When both systems are the same, the text is returned as given, comma included.
        QTest::newRow("no change") << Quantity::Volume << "Metric"
                                   << "Metric"
                                   << "12,5"
                                   << "12,5";
        // A text that does not parse as a number passes through unchanged, as it does in Shown and
        // Stored.
        QTest::newRow("a text that is no number") << Quantity::TrackLength << "Metric"
                                                  << "US Standard"
                                                  << "long"
                                                  << "long";
    }
    void reshowAfterASwitch()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, shown);
        QFETCH(QString, reshown);
        QCOMPARE(ReshowValue(quantity, shown, System(from), System(to)), reshown);
    }
};

QTEST_GUILESS_MAIN(TestUnits)
#include "tst_units.moc"
