// Numbers typed with either decimal separator under either kind of locale, the stored and shown number
// forms, and the unit conversions with their codes.
#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"

#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// "comma" gives a German locale, "dot" gives US English, and any other name, such as "c", gives
// the C locale.
QLocale LocaleNamed(const QString& name)
{
    return name == QLatin1String("comma") ? QLocale(QLocale::German, QLocale::Germany)
           : name == QLatin1String("dot") ? QLocale(QLocale::English, QLocale::UnitedStates)
                                          : QLocale::c();
}

// Sets the default locale for one test and puts the C locale back afterwards.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    // Resets to the C locale rather than to the default that was in effect before, which matches
    // what init sets.
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

} // namespace

class TestNumberText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so each test starts under the C locale even if an earlier
    // one changed the default.
    void init() { QLocale::setDefault(QLocale::c()); }

    // The locale-dependent rows below mean nothing unless these two locales really use comma and
    // dot, so this is checked first.
    void localesAreWhatTheTestsAssume()
    {
        QCOMPARE(LocaleNamed(u"comma"_s).decimalPoint(), QStringLiteral(","));
        QCOMPARE(LocaleNamed(u"dot"_s).decimalPoint(), QStringLiteral("."));
    }

    void textToFloat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // Every case is added once per locale, so each typed form must give the same value under
        // both.
        for (const char* locale : {"comma", "dot"}) {
            // Names each row after its locale and case; addRow formats its name like printf.
            const auto row = [locale](const char* what) -> QTestData& {
                return QTest::addRow("%s locale, %s", locale, what);
            };
            row("dot decimal") << locale << "12.5" << 12.5;
            row("comma decimal") << locale << "12,5" << 12.5;
            row("integer") << locale << "42" << 42.0;
            row("negative") << locale << "-0.25" << -0.25;
            // Either separator works as the decimal point whatever the locale, and it may lead or
            // trail the digits.
            row("leading separator") << locale << ",5" << 0.5;
            row("trailing separator") << locale << "3." << 3.0;
            row("exponent") << locale << "1.5e3" << 1500.0;
            // Files written before numbers were stored in plain decimals.
            row("stored exponent form") << locale << "6.1e+02" << 610.0;
            // "4,543e+04" reads as 4.543 times 10^4, which is 45430.
            row("stored exponent form with comma") << locale << "4,543e+04" << 45430.0;
            row("blanks around") << locale << "  7,75 " << 7.75;
        }
    }
    void textToFloat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, value);
        LocaleScope scope(LocaleNamed(locale));
        QCOMPARE(TextToFloat(text), value);
        // IsFloatText must accept every text that TextToFloat reads.
        QVERIFY(IsFloatText(text));
    }

    void textToFloatRefuses_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        for (const char* locale : {"comma", "dot"}) {
            const auto row = [locale](const char* what) -> QTestData& {
                return QTest::addRow("%s locale, %s", locale, what);
            };
            // Since both separators act as decimal points, any grouping or second separator makes
            // the text invalid.
            row("grouping with dot decimal") << locale << "1,234.5";
            row("grouping with comma decimal") << locale << "1.234,5";
            row("two decimal separators") << locale << "1.2.3";
            // Words for non-finite values and overflow such as "1e999" are refused, so an accepted
            // value is always finite.
            row("infinity") << locale << "inf";
            row("not a number") << locale << "nan";
            row("empty") << locale << "";
            row("blanks only") << locale << "   ";
            row("beyond double range") << locale << "1e999";
            row("letters") << locale << "12a";
            row("inner blank") << locale << "1 2";
            row("sign alone") << locale << "-";
            row("hex") << locale << "0x10";
        }
    }
    void textToFloatRefuses()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        LocaleScope scope(LocaleNamed(locale));
        QVERIFY(!TryTextToFloat(text).has_value());
        QVERIFY(!IsFloatText(text));
        // All three entry points must agree: an empty optional, false, and a PwError thrown.
        QVERIFY_THROWS_EXCEPTION(PwError, TextToFloat(text));
    }

    // Neither a failed nor a successful parse may change the default locale: the comma locale is
    // still in effect afterward.
    void textToFloatLeavesLocaleAlone()
    {
        LocaleScope scope(LocaleNamed(u"comma"_s));
        QVERIFY(!IsFloatText(QStringLiteral("x")));
        QCOMPARE(TextToFloat(QStringLiteral("2.5")), 2.5);
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
    }

    void integerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isInteger");
        QTest::newRow("digits") << "42" << true;
        QTest::newRow("signed") << "-7" << true;
        // A leading plus sign is allowed; the range is 32-bit signed, so 2147483647 passes and one
        // more fails.
        QTest::newRow("plus sign") << "+7" << true;
        QTest::newRow("largest 32-bit") << "2147483647" << true;
        QTest::newRow("beyond 32 bits") << "2147483648" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("decimal") << "4.0" << false;
        QTest::newRow("hex") << "0x1F" << false;
        QTest::newRow("grouped") << "1,000" << false;
    }
    void integerText()
    {
        QFETCH(QString, text);
        QFETCH(bool, isInteger);
        QCOMPARE(IsIntegerText(text), isInteger);
    }

    // The full-precision form has at most 15 significant digits, never uses an exponent, always
    // uses a dot, and drops trailing zeros.
    void fullPrecision_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("shortest exact form") << 1850.009 << "1850.009";
        // 0.1 + 0.2 is not exactly 0.3 as a double, but rounding to 15 significant digits gives
        // "0.3".
        QTest::newRow("sum with binary noise") << 0.1 + 0.2 << "0.3";
        QTest::newRow("whole number") << 1609.0 << "1609";
        QTest::newRow("thousand without an exponent") << 1000.0 << "1000";
        QTest::newRow("hundreds with a fraction") << 1200.5 << "1200.5";
        QTest::newRow("small fraction without an exponent") << 0.00001 << "0.00001";
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative") << -2.5 << "-2.5";
        // Round values once came out as exponent forms ("7e+01", "6.1e+02").
        QTest::newRow("label width 70 mm") << 70.0 << "70";
        // 2000 × 0.305 is not exactly 610 in binary; 15-digit rounding brings it back to "610".
        QTest::newRow("2000 ft in metres") << 2000 * 0.305 << "610";
        QTest::newRow("50 inches in mm") << 50 * 25.4 << "1270";
        QTest::newRow("10 miles in metres") << 10 * 1609.0 << "16090";
        QTest::newRow("a midnight date") << 45430.0 << "45430";
        // Large values are written out in full rather than with an exponent.
        QTest::newRow("ten to the 20th") << 1e20 << "100000000000000000000";
        QTest::newRow("small fraction") << 0.00000015 << "0.00000015";
        QTest::newRow("negative fraction below one") << -0.0625 << "-0.0625";
        QTest::newRow("date and time of day") << 45430.5123456789 << "45430.5123456789";
        // One third shows 15 threes after "0.", which is 15 significant digits.
        QTest::newRow("a third has 15 digits") << 1.0 / 3.0 << "0.333333333333333";
        // At 15 significant digits 123456789012345678 rounds to 123456789012346, and zeros fill
        // the remaining places.
        QTest::newRow("17 digits round to 15") << 123456789012345678.0 << "123456789012346000";
        // Negative zero is shown without a sign.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("zero") << 0.0 << "0";
        // Non-finite values give empty text.
        QTest::newRow("infinity is left empty") << std::numeric_limits<double>::infinity() << "";
        QTest::newRow("nan is left empty") << std::numeric_limits<double>::quiet_NaN() << "";
    }
    void fullPrecision()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatFullPrecision(value), text);
    }

    // Values with at most 15 significant digits read back exactly, under either locale.
    void fullPrecisionReadsBack_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("litres from US gallons") << 10 * 3.785;
        QTest::newRow("millimetres from inches") << 1.3 * 25.4;
        QTest::newRow("large distance") << 987654321.125;
        QTest::newRow("tiny") << 1.25e-9;
        QTest::newRow("date-time") << 45424.6041666667;
    }
    void fullPrecisionReadsBack()
    {
        QFETCH(double, value);
        for (const char* locale : {"comma", "dot"}) {
            // A new scope each time round the loop, so the locale goes back to C after each pass.
            LocaleScope scope(LocaleNamed(QLatin1String(locale)));
            const QString text = FormatFullPrecision(value);
            // QVERIFY2 prints the text if an exponent appears.
            QVERIFY2(!text.contains(QLatin1Char('e')) && !text.contains(QLatin1Char('E')), qPrintable(text));
            // QCOMPARE on doubles allows for tiny rounding, so this checks that the value reads
            // back, not that the bits are identical.
            QCOMPARE(TextToFloat(text), value);
        }
    }

    void fullPrecisionIgnoresLocale()
    {
        LocaleScope scope(LocaleNamed(u"comma"_s));
        // Unlike FormatFixed, the full-precision form keeps a dot under a comma locale.
        QCOMPARE(FormatFullPrecision(12.5), QStringLiteral("12.5"));
    }

    void fixedUsesLocaleWithoutGrouping()
    {
        // FormatFixed uses the default locale's decimal separator but never inserts grouping:
        // 1234.5 becomes "1234,50", not "1234.234,50"-style grouped text; NaN gives empty text.
        QCOMPARE(FormatFixed(1234.5, 2), QStringLiteral("1234.50"));
        LocaleScope scope(LocaleNamed(u"comma"_s));
        QCOMPARE(FormatFixed(1234.5, 2), QStringLiteral("1234,50"));
        QCOMPARE(FormatFixed(std::numeric_limits<double>::quiet_NaN(), 2), QString());
    }

    // Codes 1 to 8 come in inverse pairs; the rows fix the factors at 1609 m per mile, 25.4 mm per
    // inch, 0.305 m per foot and 1.609 km per mile.
    void convertLength_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("result");
        QTest::newRow("1 metres to miles") << 1 << 1609.0 << 1.0;
        QTest::newRow("2 miles to metres") << 2 << 2.0 << 3218.0;
        QTest::newRow("3 millimetres to inches") << 3 << 50.8 << 2.0;
        QTest::newRow("4 inches to millimetres") << 4 << 2.0 << 50.8;
        QTest::newRow("5 metres to feet") << 5 << 0.61 << 2.0;
        QTest::newRow("6 feet to metres") << 6 << 2.0 << 0.61;
        QTest::newRow("7 km to miles") << 7 << 3.218 << 2.0;
        QTest::newRow("8 miles to km") << 8 << 2.0 << 3.218;
    }
    void convertLength()
    {
        QFETCH(int, code);
        QFETCH(double, value);
        QFETCH(double, result);
        QCOMPARE(ConvertLength(code, value), result);
    }

    // Codes 1 to 6 use 3.785 litres per US gallon and 4.546 per imperial gallon; code 5 multiplies
    // by 4.546/3.785, so 3.785 becomes 4.546.
    void convertVolume_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("result");
        QTest::newRow("1 litres to US gallons") << 1 << 7.57 << 2.0;
        QTest::newRow("2 litres to imperial gallons") << 2 << 9.092 << 2.0;
        QTest::newRow("3 imperial gallons to litres") << 3 << 2.0 << 9.092;
        QTest::newRow("4 US gallons to litres") << 4 << 2.0 << 7.57;
        QTest::newRow("5 imperial to US gallons") << 5 << 3.785 << 4.546;
        QTest::newRow("6 US to imperial gallons") << 6 << 4.546 << 3.785;
    }
    void convertVolume()
    {
        QFETCH(int, code);
        QFETCH(double, value);
        QFETCH(double, result);
        QCOMPARE(ConvertVolume(code, value), result);
    }

    // Codes just outside each valid range: 0 and 9 for length, 7 and -1 for volume.
    void unknownConversionCode_data()
    {
        QTest::addColumn<bool>("volume");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("length 0") << false << 0 << "1";
        QTest::newRow("length 9") << false << 9 << "1";
        // The code error is raised even for "abc", which a valid code would return unchanged, as
        // the convertText rows show.
        QTest::newRow("length 9 on a word") << false << 9 << "abc";
        QTest::newRow("volume 7") << true << 7 << "1";
        QTest::newRow("volume -1") << true << -1 << "1";
    }
    void unknownConversionCode()
    {
        QFETCH(bool, volume);
        QFETCH(int, code);
        QFETCH(QString, text);
        const QString expected = QStringLiteral("Unknown conversion type!");
        try {
            // The text forms must raise the exact message.
            volume ? ConvertVolumeText(code, text, false) : ConvertLengthText(code, text, false);
            QFAIL("no error raised");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), expected);
        }
        // The numeric forms must raise a PwError as well, without the message being checked.
        QVERIFY_THROWS_EXCEPTION(PwError, volume ? ConvertVolume(code, 1.0) : ConvertLength(code, 1.0));
    }

    void convertText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("volume");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fullPrecision");
        QTest::addColumn<QString>("result");
        // 100 km/h with 1.609 km per mile is 62.1504..., shown with three decimals as "62.150".
        QTest::newRow("km/h to mph, three decimals") << "c" << false << 7 << "100" << false << "62.150";
        QTest::newRow("shown with the locale separator")
            << "comma" << false << 7 << "100" << false << "62,150";
        // "1.5" is read under a comma locale; 1.5 × 1.609 = 2.4135 is shown with one decimal and
        // the locale comma as "2,4".
        QTest::newRow("typed with the other separator") << "comma" << false << 8 << "1.5" << false << "2,4";
        // Text that is not a number is returned as typed, including empty and blank-only text.
        QTest::newRow("word is returned unchanged") << "c" << false << 7 << "abc" << false << "abc";
        QTest::newRow("empty is returned unchanged") << "c" << false << 7 << "" << false << "";
        QTest::newRow("blank text is returned as is") << "c" << true << 1 << " " << false << " ";
        // Each code has its own fixed number of decimals, given in the row name.
        QTest::newRow("metres to miles 0.000") << "c" << false << 1 << "1609" << false << "1.000";
        QTest::newRow("miles to metres 0.0") << "c" << false << 2 << "1" << false << "1609.0";
        QTest::newRow("inches to mm 0.00") << "c" << false << 4 << "1" << false << "25.40";
        QTest::newRow("metres to feet 0.00") << "c" << false << 5 << "1" << false << "3.28";
        QTest::newRow("feet to metres 0.00") << "c" << false << 6 << "10" << false << "3.05";
        // 10 / 25.4 = 0.3937..., rounded to three decimals as "0.394".
        QTest::newRow("mm to inches 0.000") << "c" << false << 3 << "10" << false << "0.394";
        // 10 / 3.785 = 2.64201... gives "2.6420", and 10 / 4.546 = 2.19973... gives "2.1997".
        QTest::newRow("litres to US gallons 0.0000") << "c" << true << 1 << "10" << false << "2.6420";
        QTest::newRow("litres to imperial 0.0000") << "c" << true << 2 << "10" << false << "2.1997";
        QTest::newRow("imperial to litres 0.000") << "c" << true << 3 << "1" << false << "4.546";
        QTest::newRow("US gallons to litres 0.000") << "c" << true << 4 << "2" << false << "7.570";
        // 4.546 / 3.785 = 1.20105... gives "1.2011", and 3.785 / 4.546 = 0.83260... gives
        // "0.8326".
        QTest::newRow("imperial to US 0.0000") << "c" << true << 5 << "1" << false << "1.2011";
        QTest::newRow("US to imperial 0.0000") << "c" << true << 6 << "1" << false << "0.8326";
        // With full precision the result is in the stored form: 12.5 × 1.609 = 20.1125, with all
        // its digits.
        QTest::newRow("full precision for storing") << "c" << false << 8 << "12.5" << true << "20.1125";
        // A comma is typed under the comma locale, yet 2.5 × 3.785 = 9.4625 comes back with a dot.
        QTest::newRow("full precision ignores locale") << "comma" << true << 4 << "2,5" << true << "9.4625";
    }
    void convertText()
    {
        QFETCH(QString, locale);
        QFETCH(bool, volume);
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(bool, fullPrecision);
        QFETCH(QString, result);
        // Each row sets its own locale, and the name "c" maps to the C locale.
        LocaleScope scope(LocaleNamed(locale));
        QCOMPARE(volume ? ConvertVolumeText(code, text, fullPrecision)
                        : ConvertLengthText(code, text, fullPrecision),
                 result);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_numbertext.moc"
