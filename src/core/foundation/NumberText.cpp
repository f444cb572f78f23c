/*
 * Turns user or file text into doubles and ints, turns doubles back into text, and applies the
 * fixed length and volume factors. Floats are read by trying the locale's separator first and then
 * the other of "." and ","; ints are read by a strict pattern. The ...Text converters chain these
 * steps: parse, convert (which checks the code before anything else), then format through
 * FormatFullPrecision or through FormatFixed with a decimal count chosen per code.
 */
#include "core/foundation/NumberText.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QLocale>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace pw {

namespace {

std::optional<double> ParseWithSeparator(const QString& text, QChar separator)
{
    // Pattern for the dot form only: digits with an optional fraction, or a bare fraction, plus an
    // exponent of at most four digits. It rules out blanks, grouping, "inf" and "nan" before
    // QLocale sees the text.
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d{1,4})?$"));
    QString t = text;
    // With "," as separator, a "." anywhere means the text is not in this form, so a text mixing
    // both, such as "1.234,5", fails in both passes.
    if (separator != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.')))
            return std::nullopt;
        t.replace(separator, QLatin1Char('.'));
    }
    if (!re.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    // The C locale takes only ".", whatever the user's locale; the finiteness check then refuses
    // any infinite result.
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace

std::optional<double> TryTextToFloat(const QString& input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const QString localeSep = QLocale().decimalPoint();
    // A locale whose separator is neither "," nor "." tries "." first.
    const QChar first = localeSep == QStringLiteral(",") ? QLatin1Char(',') : QLatin1Char('.');
    const QChar other = first == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
    // Example in a "." locale: "1,5" does not match in the first pass, and the second pass reads
    // it as 1.5.
    if (auto v = ParseWithSeparator(text, first))
        return v;
    return ParseWithSeparator(text, other);
}

double TextToFloat(const QString& text)
{
    if (auto v = TryTextToFloat(text))
        return *v;
    throw PwError(Fmt(Tr("'%s' is not a valid floating point value"), {text}));
}

bool IsFloatText(const QString& text)
{
    return TryTextToFloat(text).has_value();
}

std::optional<int> TryTextToInt(const QString& text)
{
    // Blanks around the digits are allowed and nothing else; a value beyond 32 bits makes toInt
    // fail, so "2147483648" gives nothing.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

bool IsIntegerText(const QString& text)
{
    return TryTextToInt(text).has_value();
}

QString FormatFullPrecision(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    // The fewest significant digits, at most 15, that read back to the same double.
    char buf[40];
    std::to_chars_result r{};
    // Tries 1, 2, ... 15 significant digits. If none reads back exactly, the 15-digit form from
    // the last pass is kept. Example: 0.1 matches at one digit as "1e-01".
    for (int digits = 1; digits <= 15; ++digits) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
        double back = 0;
        std::from_chars(buf, r.ptr, back);
        if (back == value)
            break;
    }
    // "-d.ddde+XX" as plain decimal notation: files and pages never show an exponent.
    const std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
    const size_t e = sci.find('e');
    const bool negative = sci.front() == '-';
    std::string mantissa;
    // Collects the digits before "e" without sign or point: "-1.2345e+03" gives "12345".
    for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
        if (c != '.')
            mantissa += c;
    }
    // Strips trailing zeros so that the digit count below is the count of significant digits.
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    int exponent = 0;
    // std::from_chars accepts "-" but not "+", so a "+" after "e" is skipped.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    const int digits = static_cast<int>(mantissa.size());
    std::string out = negative ? "-" : "";
    // Three layouts by exponent, traced with mantissa "125": exponent -3 gives "0.00125"; exponent
    // 4 gives "125" plus two zeros, "12500"; exponent 1 gives "12.5".
    if (exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-exponent - 1), '0');
        out += mantissa;
    } else if (exponent + 1 >= digits) {
        out += mantissa;
        out.append(static_cast<size_t>(exponent + 1 - digits), '0');
    } else {
        out += mantissa.substr(0, static_cast<size_t>(exponent + 1));
        out += '.';
        out += mantissa.substr(static_cast<size_t>(exponent + 1));
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString FormatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    QLocale locale;
    // The locale decides the separator. Grouping is turned off so large values come out as plain
    // digits; for example, 12345.678 with 2 decimals gives "12345.68" in a "." locale.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

double ConvertLength(int code, double value)
{
    // Each odd code divides by a factor and the even code after it multiplies by the same factor,
    // so codes 1 and 2 undo each other: 3218 with code 1 gives 2, and 2 with code 2 gives 3218.
    switch (code) {
    case 1:
        return value / 1609.0;
    case 2:
        return value * 1609.0;
    case 3:
        return value / 25.4;
    case 4:
        return value * 25.4;
    case 5:
        return value / 0.305;
    case 6:
        return value * 0.305;
    case 7:
        return value / 1.609;
    case 8:
        return value * 1.609;
    default:
        throw PwError(Tr("Unknown conversion type!"));
    }
}

double ConvertVolume(int code, double value)
{
    // Codes 1 and 4, and codes 2 and 3, are inverse pairs for one factor each; codes 5 and 6 chain
    // both factors, so applying 5 and then 6 returns the input.
    switch (code) {
    case 1:
        return value / 3.785;
    case 2:
        return value / 4.546;
    case 3:
        return value * 4.546;
    case 4:
        return value * 3.785;
    case 5:
        return value * 4.546 / 3.785;
    case 6:
        return value * 3.785 / 4.546;
    default:
        throw PwError(Tr("Unknown conversion type!"));
    }
}

QString ConvertLengthText(int code, const QString& text, bool fullPrecision)
{
    const auto v = TryTextToFloat(text);
    const double converted = ConvertLength(code, v.value_or(0.0)); // checks the code in every case
    // Non-number text, including empty text, comes back as given, but only after the code was
    // checked above.
    if (!v)
        return text;
    if (fullPrecision)
        return FormatFullPrecision(converted);
    // Codes 1, 3 and 7 give three decimals, codes 2 and 8 give one, and codes 4, 5 and 6 give two.
    const int decimals = (code == 1 || code == 3 || code == 7) ? 3 : (code == 2 || code == 8) ? 1 : 2;
    return FormatFixed(converted, decimals);
}

QString ConvertVolumeText(int code, const QString& text, bool fullPrecision)
{
    const auto v = TryTextToFloat(text);
    // Called even for non-number text, so an unknown code throws in every case.
    const double converted = ConvertVolume(code, v.value_or(0.0));
    if (!v)
        return text;
    if (fullPrecision)
        return FormatFullPrecision(converted);
    // Codes 3 and 4 give three decimals; the other codes give four.
    return FormatFixed(converted, (code == 3 || code == 4) ? 3 : 4);
}

} // namespace pw
