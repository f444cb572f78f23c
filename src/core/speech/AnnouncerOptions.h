// The options of the spoken lap times as the settings keep them: on or off, which drivers, what is
// said, and the voice, rate and volume picked from what the speech engine offers.
#pragma once

#include "core/speech/LapSentence.h"
#include "core/speech/Speaker.h"

#include <QList>
#include <QString>
#include <array>

namespace pw {

struct Settings;

struct AnnouncerOptions {
    static constexpr int kMinRate = -100;
    static constexpr int kMaxRate = 100;
    static constexpr int kMaxVolume = 100;

    bool enabled = false;
    std::array<bool, 4> drivers{true, true, true, true};
    SayWhat say;
    QString voice; // empty: the engine's voice for the language
    int rate = 0;  // kMinRate .. kMaxRate
    int volume = kMaxVolume;

    static AnnouncerOptions FromSettings(const Settings& settings);
    // Rate and volume are brought into their ranges on the way.
    void ApplyTo(Settings& settings) const;

    bool AnnouncesDriver(int slot) const;
    double EngineRate() const;   // -1 .. 1
    double EngineVolume() const; // 0 .. 1

    friend bool operator==(const AnnouncerOptions&, const AnnouncerOptions&) = default;
};

// The voice to ask the engine for: the chosen one while the engine still has it, else the engine's
// first voice of the language, else "" for the engine's own choice.
QString ChosenVoice(const QString& chosen, const QList<SpeechVoice>& voices, const QString& languageCode);

// What the options say about speech on this machine; "" when an engine is there.
QString SpeechEngineStatus(const ISpeaker& speaker);

} // namespace pw
