// Says each driver's lap as live timing records it: listens to the timing controller's lap events,
// builds the sentence (lap time, difference to the best lap, gap to the driver ahead, laps the fuel
// allows) and hands it to the speaker through a queue that keeps up with the track.
#pragma once

#include "core/speech/AnnouncementQueue.h"
#include "core/speech/AnnouncerOptions.h"
#include "core/speech/LapSentence.h"
#include "core/timing/PitBoard.h"
#include "core/timing/TimingController.h"

#include <QLocale>
#include <QObject>
#include <array>
#include <optional>

namespace pw {

class ISpeaker;

class LapAnnouncer : public QObject {
    Q_OBJECT
public:
    LapAnnouncer(TimingController& timing, ISpeaker& speaker, QObject* parent = nullptr);
    ~LapAnnouncer() override;

    // Applies the voice, rate and volume to the speaker; switching off silences what waits.
    void SetOptions(const AnnouncerOptions& options);
    const AnnouncerOptions& Options() const { return mOptions; }
    // Catalogue code of the program's language ("" English): numbers and the voice follow it.
    void SetLanguage(const QString& code);

    // "Test voice": the sample sentence, said whether lap times are announced or not.
    void SayTestSentence();

    bool Speaking() const { return mSpeaking; }
    const AnnouncementQueue& Queue() const { return mQueue; }

private:
    void OnLapEvent(int slot, LapEventKind kind);
    void OnStarted(int slot);
    void Announce(int slot, bool pitIn, bool timed);
    std::optional<LapFacts> FactsOf(int slot, bool pitIn, bool timed) const;
    void ApplyVoice();
    void SayNextIfIdle();
    void SpeechFinished();
    static size_t Index(int slot) { return static_cast<size_t>(slot - 1); }

    TimingController& mTiming;
    ISpeaker& mSpeaker;
    AnnouncerOptions mOptions;
    QString mLanguage;
    QLocale mLocale;
    AnnouncementQueue mQueue;
    bool mSpeaking = false;
    PitBoardState mGaps;     // the gaps between the drivers, counted as the pit board counts them
    bool mGapsShown = false; // as the pit board: shown once two slots ran at once
    // The lap timer's event count each slot's announcements were last brought up to.
    std::array<int, TimingController::kSlots> mSeenEvents{};
};

} // namespace pw
