/*
 * Formats millisecond counts as lap or elapsed times and parses typed lap times back to
 * milliseconds. Parsing treats ":" like ".", splits the text into up to two integer fields and a
 * fraction, and raises PwError with the shown text on any bad form.
 */
#include "core/foundation/LapTimeText.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <limits>

namespace pw {

QString BadLapTimeMessage(const QString& shown)
{
    return Fmt(Tr("Bad format of time! (%s)"), {shown});
}

namespace {

QString TwoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// A field of digits only; leading zeros are skipped and an empty field counts 0.
qint64 FieldValue(QStringView field, const QString& shown)
{
    qsizetype i = 0;
    // Leading zeros are stripped before the 12-digit limit is applied, so a zero-padded field
    // still passes; the limit keeps a field times 60000 within 64 bits.
    while (i < field.size() && field[i] == QLatin1Char('0'))
        ++i;
    field = field.mid(i);
    if (field.isEmpty())
        return 0;
    if (field.size() > 12)
        throw PwError(BadLapTimeMessage(shown));
    qint64 v = 0;
    for (QChar c : field) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw PwError(BadLapTimeMessage(shown));
        v = v * 10 + (c.unicode() - '0');
    }
    return v;
}

} // namespace

QString FormatLapTime(qint64 ms)
{
    if (ms == 0)
        return {};
    if (ms < 0)
        return QLatin1Char('-') + FormatLapTime(ms == std::numeric_limits<qint64>::min() ? -(ms + 1) : -ms);
    const qint64 sec = (ms / 1000) % 60;
    const qint64 min = (ms / 60'000) % 60;
    const qint64 hours = (ms / 3'600'000) % 24;
    const QString frac = QStringLiteral("%1").arg(ms % 1000, 3, 10, QLatin1Char('0'));
    // E.g. 5000 gives "5.000" and 83456 gives "1:23.456"; from one hour on the milliseconds are
    // dropped and the hours wrap at 24.
    if (ms < 60'000)
        return QString::number(sec) + QLatin1Char('.') + frac;
    if (ms < 3'600'000)
        return QString::number(min) + QLatin1Char(':') + TwoDigits(sec) + QLatin1Char('.') + frac;
    return TwoDigits(hours) + QLatin1Char(':') + TwoDigits(min) + QLatin1Char(':') + TwoDigits(sec);
}

QString FormatElapsedTime(qint64 ms)
{
    if (ms == 0)
        return {};
    if (ms < 0)
        ms = -ms;
    const qint64 sec = (ms / 1000) % 60;
    const qint64 min = (ms / 60'000) % 60;
    const qint64 hours = (ms / 3'600'000) % 24;
    // Below one minute only whole seconds show, so under one second the text is empty.
    if (ms < 60'000)
        return sec == 0 ? QString() : QString::number(sec);
    if (ms < 3'600'000)
        return QString::number(min) + QLatin1Char(':') + TwoDigits(sec);
    return TwoDigits(hours) + QLatin1Char(':') + TwoDigits(min) + QLatin1Char(':') + TwoDigits(sec);
}

qint32 ParseLapTimeMs(const QString& input, bool* empty)
{
    QString text = input.trimmed();
    if (empty)
        *empty = text.isEmpty();
    if (text.isEmpty())
        return 0;
    text.replace(QLatin1Char(':'), QLatin1Char('.'));
    const qsizetype delimiters = text.count(QLatin1Char('.')) + text.count(QLatin1Char(','));
    // The message shows the text after each ":" has become ".".
    if (delimiters != 1 && delimiters != 2)
        throw PwError(Fmt(Tr("Bad format of time!\nYou must have 1 or 2 delimiters. (%s)"), {text}));

    auto isDelimiter = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(','); };
    QStringView rest(text);
    qint64 total = 0;
    // With two delimiters the fields are minutes and seconds, with one only seconds. E.g.
    // "1:23.456" gives 60000 + 23000 + 456 = 83456, and "83,4" gives 83000 + 400 = 83400.
    const qint64 fieldUnits[2] = {delimiters == 2 ? 60'000 : 1'000, 1'000};
    for (qsizetype f = 0; f < delimiters; ++f) {
        qsizetype end = 0;
        // The delimiter count checked above guarantees that this search finds a delimiter before
        // the text ends.
        while (!isDelimiter(rest[end]))
            ++end;
        total += FieldValue(rest.left(end), text) * fieldUnits[delimiters == 2 ? f : 1];
        rest = rest.mid(end + 1);
    }

    // The fraction: its written length gives its scale; digits past the third are cut off.
    const QString fraction = rest.toString();
    for (QChar c : fraction) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw PwError(BadLapTimeMessage(fraction));
    }
    if (!fraction.isEmpty()) {
        // The fraction is padded or cut to three digits: "4" counts 400 ms, "45" counts 450 and
        // "4567" counts 456.
        const QString millis = (fraction.left(3) + QStringLiteral("00")).left(3);
        total += millis.toInt();
    }
    if (total > std::numeric_limits<qint32>::max())
        throw PwError(BadLapTimeMessage(text));
    return static_cast<qint32>(total);
}

QString ParseLapTime(const QString& text)
{
    bool empty = false;
    const qint32 ms = ParseLapTimeMs(text, &empty);
    return empty ? QString() : QString::number(ms);
}

} // namespace pw
