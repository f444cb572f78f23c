/*
 * Converts the speech options to and from their settings fields, clamping rate and volume in both
 * directions. It scales those two values to the engine's ranges and picks a voice name from the
 * voices the engine lists.
 */
#include "core/speech/AnnouncerOptions.h"

#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"

#include <QLocale>
#include <algorithm>

namespace pw {

AnnouncerOptions AnnouncerOptions::FromSettings(const Settings& settings)
{
    AnnouncerOptions o;
    o.enabled = settings.mSpeechAnnounce;
    o.drivers = {settings.mSpeechDriver1, settings.mSpeechDriver2, settings.mSpeechDriver3,
                 settings.mSpeechDriver4};
    o.say.lapTime = settings.mSpeechSayLapTime;
    o.say.difference = settings.mSpeechSayDifference;
    o.say.gap = settings.mSpeechSayGap;
    o.say.lapsRemaining = settings.mSpeechSayLapsRemaining;
    o.voice = settings.mSpeechVoice;
    // The value is clamped on reading too, so an out-of-range stored rate such as 250 arrives as
    // 100.
    o.rate = std::clamp(settings.mSpeechRate, kMinRate, kMaxRate);
    o.volume = std::clamp(settings.mSpeechVolume, 0, kMaxVolume);
    return o;
}

void AnnouncerOptions::ApplyTo(Settings& settings) const
{
    settings.mSpeechAnnounce = enabled;
    settings.mSpeechDriver1 = drivers[0];
    settings.mSpeechDriver2 = drivers[1];
    settings.mSpeechDriver3 = drivers[2];
    settings.mSpeechDriver4 = drivers[3];
    settings.mSpeechSayLapTime = say.lapTime;
    settings.mSpeechSayDifference = say.difference;
    settings.mSpeechSayGap = say.gap;
    settings.mSpeechSayLapsRemaining = say.lapsRemaining;
    settings.mSpeechVoice = voice;
    settings.mSpeechRate = std::clamp(rate, kMinRate, kMaxRate);
    settings.mSpeechVolume = std::clamp(volume, 0, kMaxVolume);
}

bool AnnouncerOptions::AnnouncesDriver(int slot) const
{
    // A slot outside 1..4 answers false instead of indexing past the array.
    return slot >= 1 && slot <= static_cast<int>(drivers.size()) && drivers[static_cast<size_t>(slot - 1)];
}

double AnnouncerOptions::EngineRate() const
{
    // Example: a rate of -50 gives -0.5; a rate of 250 is clamped first and gives 1.0.
    return static_cast<double>(std::clamp(rate, kMinRate, kMaxRate)) / kMaxRate;
}

double AnnouncerOptions::EngineVolume() const
{
    // Example: a volume of 40 gives 0.4.
    return static_cast<double>(std::clamp(volume, 0, kMaxVolume)) / kMaxVolume;
}

QString ChosenVoice(const QString& chosen, const QList<SpeechVoice>& voices, const QString& languageCode)
{
    // A chosen name the engine no longer lists falls through to the language match.
    if (!chosen.isEmpty()) {
        for (const SpeechVoice& v : voices) {
            if (v.name == chosen)
                return v.name;
        }
    }
    // Only the language is compared, not the country, so any regional voice of that language
    // matches. An empty code means English, through SpeechLocale.
    const QLocale::Language language = SpeechLocale(languageCode).language();
    for (const SpeechVoice& v : voices) {
        if (QLocale(v.language).language() == language)
            return v.name;
    }
    return {};
}

QString SpeechEngineStatus(const ISpeaker& speaker)
{
    if (speaker.Available())
        return {};
    return Tr("No speech engine is installed, so lap times are not spoken.");
}

} // namespace pw
