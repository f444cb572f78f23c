/*
 * Formats times and lap facts as spoken text. Milliseconds are rounded to tenths and split into
 * minutes, two-digit seconds and a tenth digit, written by a locale without group separators.
 * LapSentence adds only the parts whose facts exist and whose option is on, then puts the driver's
 * name in front.
 */
#include "core/speech/LapSentence.h"

#include "core/foundation/Translate.h"

#include <QStringList>

namespace pw {

namespace {

QString Number(qint64 n, const QLocale& locale)
{
    return locale.toString(n);
}

// Seconds after the minutes keep two digits, so 1:05 is not heard as 1:50.
QString TwoDigits(qint64 n, const QLocale& locale)
{
    const QString digits = Number(n, locale);
    // The locale's own zero digit is used, so locales with other digits pad with their own zero.
    return n < 10 ? locale.zeroDigit() + digits : digits;
}

} // namespace

QLocale SpeechLocale(const QString& languageCode)
{
    QLocale locale =
        languageCode.isEmpty() ? QLocale(QLocale::English, QLocale::UnitedStates) : QLocale(languageCode);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString SpokenTime(qint64 ms, const QLocale& locale)
{
    // Negative times count as 0. Example: 72,449 ms gives (72449+50)/100 = 724 tenths, which is 72
    // s and tenth 4, spoken as minute 1, seconds 12, point 4. Example: 59,960 ms rounds to 600
    // tenths and becomes minute 1, seconds 00, point 0.
    const qint64 tenths = (qMax<qint64>(0, ms) + 50) / 100;
    const qint64 seconds = tenths / 10;
    const QString tenth = Number(tenths % 10, locale);
    if (seconds < 60)
        return Tr("%1 point %2").arg(Number(seconds, locale), tenth);
    return Tr("%1 %2 point %3").arg(Number(seconds / 60, locale), TwoDigits(seconds % 60, locale), tenth);
}

QString SpokenDifference(qint64 ms, const QLocale& locale)
{
    // The sign is spoken as a word and the magnitude as a time. A difference of 0 says "plus".
    const QString magnitude = SpokenTime(ms < 0 ? -ms : ms, locale);
    return (ms < 0 ? Tr("minus %1") : Tr("plus %1")).arg(magnitude);
}

QString LapSentence(const LapFacts& facts, const SayWhat& say, const QLocale& locale)
{
    QStringList parts;
    if (facts.pitIn)
        parts << Tr("pit in");
    if (facts.lapMs && say.lapTime)
        parts << SpokenTime(*facts.lapMs, locale);
    // "best" takes the place of the difference, and it is also said when only the lap time is
    // switched on.
    if (facts.lapMs && facts.bestLap && (say.lapTime || say.difference))
        parts << Tr("best");
    else if (facts.lapMs && facts.differenceMs && say.difference)
        parts << SpokenDifference(*facts.differenceMs, locale);
    // A gap without a named driver ahead is left out.
    if (facts.gapMs && say.gap && !facts.driverAhead.isEmpty())
        parts << Tr("%1 behind %2").arg(SpokenTime(*facts.gapMs, locale), facts.driverAhead);
    if (facts.lapsRemaining && say.lapsRemaining)
        parts << Tr("laps remaining %1").arg(Number(*facts.lapsRemaining, locale));
    if (parts.isEmpty())
        return {};
    // The name is added only once there is something else to say, so a name alone is never spoken.
    parts.prepend(facts.driverName);
    return parts.join(QStringLiteral(", "));
}

QString TestSentence(const QLocale& locale)
{
    LapFacts facts;
    facts.driverName = Tr("Driver 1");
    // The default SayWhat turns every part on, but only the lap time and the best-lap flag are
    // set, so just those two follow the name.
    facts.lapMs = 72'400;
    facts.bestLap = true;
    return LapSentence(facts, SayWhat{}, locale);
}

} // namespace pw
