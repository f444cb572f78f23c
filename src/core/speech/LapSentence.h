// The sentence said for a driver's timing event: "Driver 1, 1 12 point 4, best". Numbers are written as
// digits of the language's locale, for the speech engine to read in that language; the words between
// them are translatable patterns, so each catalogue carries its own decimal word and phrasing.
#pragma once

#include <QLocale>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace pw {

// What a driver's sentence tells, as the options choose it.
struct SayWhat {
    bool lapTime = true;
    bool difference = true; // to the driver's best lap, or "best" for a new one
    bool gap = true;        // to the driver ahead
    bool lapsRemaining = true;
    friend bool operator==(const SayWhat&, const SayWhat&) = default;
};

// What is known of the event; a missing value is left out of the sentence.
struct LapFacts {
    QString driverName;
    std::optional<qint64> lapMs;        // a lap ended with this event
    bool bestLap = false;               // ... and it is the driver's best of the session
    std::optional<qint64> differenceMs; // ... its difference to the best lap before it
    std::optional<qint64> gapMs;        // behind the driver ahead at this timing point
    QString driverAhead;
    std::optional<qint64> lapsRemaining; // laps the fuel still allows
    bool pitIn = false;
};

// The locale numbers are written in for a catalogue code ("" English). Group separators are left out:
// an engine may read "1.200" as a decimal.
QLocale SpeechLocale(const QString& languageCode);

// A time as it is said: "58 point 1", "1 12 point 4", "1 05 point 3"; rounded to tenths.
QString SpokenTime(qint64 ms, const QLocale& locale);
// "plus 0 point 3", "minus 1 point 2".
QString SpokenDifference(qint64 ms, const QLocale& locale);

// The whole sentence, or "" when the options leave nothing to say but the name.
QString LapSentence(const LapFacts& facts, const SayWhat& say, const QLocale& locale);

// The sentence of the "Test voice" button: a best lap of the first driver.
QString TestSentence(const QLocale& locale);

} // namespace pw
