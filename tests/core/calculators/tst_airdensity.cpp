// Air density against published values in every temperature and pressure unit, the value shown in the
// session conditions with its rules for missing and bad fields, and unit words that stay untranslated.
#include "core/calculators/AirDensity.h"
#include "core/foundation/Translate.h"
#include "core/foundation/Units.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>
#include <QTranslator>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

// A catalogue that translates the unit captions, as the German one does.
class UnitCaptionTranslator : public QTranslator {
public:
    // Only the two unit captions get a translation. For every other text it returns an empty
    // QString, which Qt treats as untranslated.
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        const QString source = QString::fromUtf8(sourceText);
        if (source == u"Fahrenheit"_s)
            return u"Grad Fahrenheit"_s;
        if (source == u"mm Hg"_s)
            return u"mmHg (Quecksilber)"_s;
        return {};
    }
    // Reports itself as non-empty, as a catalogue with entries would.
    bool isEmpty() const override { return false; }
};

} // namespace

class TestAirDensity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Resets the default locale before each test function, so the German locale set by another
    // test cannot change how numbers are parsed or shown.
    void init() { QLocale::setDefault(QLocale::c()); }

    void saturationVapourPressure_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<double>("hpa");
        // Saturation vapour pressure over water (Goff-Gratch tables).
        QTest::newRow("freezing point") << 0.0 << 6.108;
        QTest::newRow("15 °C") << 15.0 << 17.04;
        QTest::newRow("20 °C") << 20.0 << 23.37;
        QTest::newRow("30 °C") << 30.0 << 42.43;
    }
    void saturationVapourPressure()
    {
        QFETCH(double, celsius);
        QFETCH(double, hpa);
        // A tolerance of 0.01 hPa matches the two-decimal table values. On failure the computed
        // value is printed to four decimals.
        QVERIFY2(qAbs(SaturationVapourPressure(celsius) - hpa) < 0.01,
                 qPrintable(QString::number(SaturationVapourPressure(celsius), 'f', 4)));
    }

    void airDensity_data()
    {
        QTest::addColumn<double>("temperature");
        QTest::addColumn<QString>("temperatureUnit");
        QTest::addColumn<double>("pressure");
        QTest::addColumn<QString>("pressureUnit");
        QTest::addColumn<double>("humidity");
        QTest::addColumn<double>("density");
        QTest::addColumn<double>("tolerance");
        // The unit words come from unitword, the stored untranslated words, so the test also
        // covers turning words back into units.
        const QString c = unitword::Celsius(), f = unitword::Fahrenheit();
        const QString mbar = unitword::Mbar(), mm = unitword::MmHg(), in = unitword::InHg();
        // Dry air at 1 atm, published density tables (4 decimals).
        QTest::newRow("0 °C dry, mbar") << 0.0 << c << 1013.25 << mbar << 0.0 << 1.2922 << 1e-4;
        QTest::newRow("15 °C dry, mbar (standard air)")
            << 15.0 << c << 1013.25 << mbar << 0.0 << 1.2250 << 1e-4;
        QTest::newRow("20 °C dry, mbar") << 20.0 << c << 1013.25 << mbar << 0.0 << 1.2041 << 1e-4;
        QTest::newRow("30 °C dry, mbar") << 30.0 << c << 1013.25 << mbar << 0.0 << 1.1644 << 1e-4;
        // 760 mm Hg = 760 / 25.4 × 33.864 = 1013.25 hPa; 29.92 in Hg = 1013.21 hPa.
        QTest::newRow("32 °F dry, mm Hg") << 32.0 << f << 760.0 << mm << 0.0 << 1.2922 << 1e-4;
        QTest::newRow("59 °F dry, in Hg") << 59.0 << f << 29.92 << in << 0.0 << 1.2250 << 1e-4;
        QTest::newRow("68 °F dry, mm Hg") << 68.0 << f << 760.0 << mm << 0.0 << 1.2041 << 1e-4;
        QTest::newRow("86 °F dry, in Hg") << 86.0 << f << 29.92 << in << 0.0 << 1.1644 << 1e-4;
        // Humid air, a weather station's figure: 20 °C, 1013.25 hPa, 50 % gives 1.1989.
        QTest::newRow("20 °C 50 %, mbar") << 20.0 << c << 1013.25 << mbar << 50.0 << 1.1989 << 5e-5;
        // By hand, ρ = e·100 / (461.4964·Tk) + (P − e)·100 / (287.0531·Tk):
        // 15 °C 50 %: e = 17.0435 / 2 = 8.5218; 852.18 / 132980.9 + 100472.8 / 82714.35 = 0.006408 + 1.214697
        QTest::newRow("15 °C 50 %, mbar") << 15.0 << c << 1013.25 << mbar << 50.0 << 1.221105 << 1e-5;
        // 30 °C saturated: e = 42.4298; 4242.98 / 139902.6 + 97082.0 / 87020.15 = 0.030328 + 1.115627
        QTest::newRow("30 °C 100 %, mbar") << 30.0 << c << 1013.25 << mbar << 100.0 << 1.145955 << 1e-5;
        // 0 °C 80 % at 750 mm Hg = 999.92 hPa: e = 4.8864; 488.64 / 126059.2 + 99503.6 / 78410.55
        QTest::newRow("0 °C 80 %, mm Hg") << 0.0 << c << 750.0 << mm << 80.0 << 1.272915 << 1e-5;
        // 68 °F = 20 °C, 50 % at 29.92 in Hg = 1013.21 hPa: e = 11.686; 1168.6 / 135288.7 + 100152.5 /
        // 84149.62
        QTest::newRow("68 °F 50 %, in Hg") << 68.0 << f << 29.92 << in << 50.0 << 1.198809 << 1e-5;
        // 68 °F = 20 °C, 80 % at 29.5 in Hg = 998.99 hPa: e = 18.698; 1869.8 / 135288.7 + 98029 / 84149.62
        QTest::newRow("68 °F 80 %, in Hg") << 68.0 << f << 29.5 << in << 80.0 << 1.178758 << 1e-5;
        // 86 °F = 30 °C, 50 % at 1000 hPa: e = 21.2149; 2121.49 / 139902.6 + 97878.5 / 87020.15
        QTest::newRow("86 °F 50 %, mbar") << 86.0 << f << 1000.0 << mbar << 50.0 << 1.139944 << 1e-5;
    }
    void airDensity()
    {
        QFETCH(double, temperature);
        QFETCH(QString, temperatureUnit);
        QFETCH(double, pressure);
        QFETCH(QString, pressureUnit);
        QFETCH(double, humidity);
        QFETCH(double, density);
        QFETCH(double, tolerance);
        // Each unit word is turned into its unit first, then the density is computed from the raw
        // figure in that unit.
        const auto rho = AirDensityFromWeather(temperature, TemperatureUnitFromWord(temperatureUnit),
                                               pressure, PressureUnitFromWord(pressureUnit), humidity);
        // Every valid row must give a value before its size is checked.
        QVERIFY(rho);
        QVERIFY2(qAbs(*rho - density) <= tolerance, qPrintable(QString::number(*rho, 'f', 6)));
    }

    void noDensityAtOrBelowAbsoluteZero()
    {
        // At exactly -273.15 °C the absolute temperature is 0, and the formula divides by it, so
        // there is no value. Only temperatures above that give a density.
        QVERIFY(!AirDensity(-273.15, 0.0, 1013.25));
        QVERIFY(!AirDensity(-300.0, 0.0, 1013.25));
        QVERIFY(AirDensity(-50.0, 0.0, 1013.25));
    }

    void calcRad_data()
    {
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("pressure");
        QTest::addColumn<QString>("humidity");
        QTest::addColumn<QString>("temperatureUnit");
        QTest::addColumn<bool>("useAD");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("text");
        // An empty error means an incomplete field, which just disables the value. "Not a valid
        // value" marks text that cannot be read as a number, or a temperature at or below absolute
        // zero.
        QTest::addColumn<QString>("error");
        const QString c = unitword::Celsius(), f = unitword::Fahrenheit();
        const QString bad = u"Not a valid value"_s;
        // 1.198856 kg/m³ shown to four decimals; as RAD 1.198856 × 100 / 1.225 = 97.866 %.
        QTest::newRow("air density") << u"20"_s << u"1013.25"_s << u"50"_s << c << true << true << u"1.1989"_s
                                     << QString();
        QTest::newRow("relative air density")
            << u"20"_s << u"1013.25"_s << u"50"_s << c << false << true << u"97.87"_s << QString();
        // A decimal comma is accepted even with the C locale set by init.
        QTest::newRow("decimal comma")
            << u"20,0"_s << u"1013,25"_s << u"50"_s << c << true << true << u"1.1989"_s << QString();
        // 68 °F converts to 20 °C, so it gives the same 97.87 % as the Celsius row.
        QTest::newRow("Fahrenheit") << u"68"_s << u"1013.25"_s << u"50"_s << f << false << true << u"97.87"_s
                                    << QString();
        // Dry air at 20 °C: 101325 / (287.0531 × 293.15) = 1.204105.
        QTest::newRow("humidity 0 is valid")
            << u"20"_s << u"1013.25"_s << u"0"_s << c << true << true << u"1.2041"_s << QString();
        // Empty or negative humidity disables the value without an error message, like an empty
        // field.
        QTest::newRow("empty humidity: no value")
            << u"20"_s << u"1013.25"_s << QString() << c << true << false << QString() << QString();
        QTest::newRow("negative humidity: no value")
            << u"20"_s << u"1013.25"_s << u"-5"_s << c << true << false << QString() << QString();
        // A lone "-" counts as a number still being typed, so it gives no error.
        QTest::newRow("lone minus is no temperature yet")
            << u"-"_s << u"1013.25"_s << u"50"_s << c << true << false << QString() << QString();
        QTest::newRow("empty temperature")
            << QString() << u"1013.25"_s << u"50"_s << c << true << false << QString() << QString();
        QTest::newRow("empty pressure")
            << u"20"_s << QString() << u"50"_s << c << true << false << QString() << QString();
        QTest::newRow("temperature not a number")
            << u"warm"_s << u"1013.25"_s << u"50"_s << c << true << false << QString() << bad;
        QTest::newRow("pressure not a number")
            << u"20"_s << u"1013.25 mbar"_s << u"50"_s << c << true << false << QString() << bad;
        QTest::newRow("humidity not a number")
            << u"20"_s << u"1013.25"_s << u"50%"_s << c << true << false << QString() << bad;
        // 1e999 overflows a double, so it is rejected with an error instead of being treated as
        // infinity.
        QTest::newRow("pressure beyond double range")
            << u"20"_s << u"1e999"_s << u"50"_s << c << true << false << QString() << bad;
        QTest::newRow("absolute zero")
            << u"-273.15"_s << u"1013.25"_s << u"50"_s << c << true << false << QString() << bad;
        // -460 °F is about -273.3 °C, below absolute zero.
        QTest::newRow("below absolute zero in Fahrenheit")
            << u"-460"_s << u"1013.25"_s << u"50"_s << f << true << false << QString() << bad;
    }
    void calcRad()
    {
        QFETCH(QString, temperature);
        QFETCH(QString, pressure);
        QFETCH(QString, humidity);
        QFETCH(QString, temperatureUnit);
        QFETCH(bool, useAD);
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QFETCH(QString, error);
        // The pressure unit is fixed to mbar here. The other pressure units are covered in
        // airDensity.
        const AirDensityShown shown =
            CalcRAD(temperature, pressure, humidity, TemperatureUnitFromWord(temperatureUnit),
                    PressureUnit::Mbar, useAD);
        QCOMPARE(shown.enabled, enabled);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.error, error);
    }

    void shownWithTheLocaleDecimalSeparator()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const AirDensityShown shown =
            CalcRAD(u"20"_s, u"1013,25"_s, u"50"_s, TemperatureUnit::Celsius, PressureUnit::Mbar, true);
        // The locale is reset before comparing, because a failed QCOMPARE returns at once and
        // would leave the German locale for the tests that follow.
        QLocale::setDefault(QLocale::c());
        // The shown value follows the default locale's decimal separator.
        QCOMPARE(shown.text, u"1,1989"_s);
    }

    void unitWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("temperature");
        QTest::addColumn<int>("pressure");
        const int c = int(TemperatureUnit::Celsius), f = int(TemperatureUnit::Fahrenheit);
        const int mbar = int(PressureUnit::Mbar);
        QTest::newRow("Fahrenheit") << u"Fahrenheit"_s << f << mbar;
        // Words are matched regardless of case.
        QTest::newRow("Fahrenheit in capitals") << u"FAHRENHEIT"_s << f << mbar;
        QTest::newRow("Celsius") << u"Celsius"_s << c << mbar;
        // A word for one kind of unit leaves the other kind at its default: mm Hg gives Celsius,
        // and Fahrenheit gives mbar.
        QTest::newRow("mm Hg") << u"mm Hg"_s << c << int(PressureUnit::MmHg);
        QTest::newRow("in Hg") << u"in Hg"_s << c << int(PressureUnit::InHg);
        QTest::newRow("mbar") << u"mbar"_s << c << mbar;
        // An empty word gives Celsius and mbar.
        QTest::newRow("empty word: the defaults") << QString() << c << mbar;
    }
    void unitWords()
    {
        QFETCH(QString, word);
        QFETCH(int, temperature);
        QFETCH(int, pressure);
        QCOMPARE(int(TemperatureUnitFromWord(word)), temperature);
        QCOMPARE(int(PressureUnitFromWord(word)), pressure);
    }

    // The settings hold "Fahrenheit" and "mm Hg" as stored words; a catalogue translating their captions
    // must not turn the conversions off.
    void translatedCaptionsKeepTheConversions()
    {
        UnitCaptionTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        // Checks that the translator is active before asserting that the stored words are not
        // affected by it.
        QCOMPARE(Tr("Fahrenheit"), u"Grad Fahrenheit"_s);
        // unitword::Fahrenheit() must still give the stored word, not the caption "Grad
        // Fahrenheit". Otherwise the lookup would fall back to Celsius.
        const TemperatureUnit t = TemperatureUnitFromWord(unitword::Fahrenheit());
        const PressureUnit p = PressureUnitFromWord(unitword::MmHg());
        // 68 °F = 20 °C and 760 mm Hg = 1013.25 hPa: dry air of 1.2041 kg/m³.
        const AirDensityShown shown = CalcRAD(u"68"_s, u"760"_s, u"0"_s, t, p, true);
        // The translator is removed before any comparison, because a failed QCOMPARE returns early
        // and this stack object must not stay installed after it is destroyed.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(t, TemperatureUnit::Fahrenheit);
        QCOMPARE(p, PressureUnit::MmHg);
        QCOMPARE(shown.text, u"1.2041"_s);
    }
};

QTEST_GUILESS_MAIN(TestAirDensity)
#include "tst_airdensity.moc"
