/*
 * Connects to the timing controller's LapEvent and to the speaker's finished handler. Each lap
 * event updates the pit-board gap state and the per-slot seen event count, and Announce turns the
 * facts into a LapSentence that goes into the queue. SayNextIfIdle and SpeechFinished form a loop
 * that gives Say one text at a time. Changing the options or the language reapplies the voice,
 * rate and volume to the speaker.
 */
#include "core/speech/LapAnnouncer.h"

#include "core/speech/Speaker.h"

namespace pw {

LapAnnouncer::LapAnnouncer(TimingController& timing, ISpeaker& speaker, QObject* parent)
    : QObject(parent), mTiming(timing), mSpeaker(speaker), mLocale(SpeechLocale(QString()))
{
    connect(&mTiming, &TimingController::LapEvent, this, &LapAnnouncer::OnLapEvent);
    mSpeaker.SetFinishedHandler([this] { SpeechFinished(); });
    ApplyVoice();
}

LapAnnouncer::~LapAnnouncer()
{
    // The handler installed in the constructor captures this, so it is removed before the
    // announcer goes away.
    mSpeaker.SetFinishedHandler({});
}

void LapAnnouncer::SetOptions(const AnnouncerOptions& options)
{
    mOptions = options;
    // Switching off, or dropping a driver, withdraws that slot's waiting texts, kept ones
    // included. A text already being said is not stopped.
    for (int slot = 1; slot <= TimingController::kSlots; ++slot) {
        if (!mOptions.enabled || !mOptions.AnnouncesDriver(slot))
            mQueue.Withdraw(slot, 0);
    }
    ApplyVoice();
}

void LapAnnouncer::SetLanguage(const QString& code)
{
    mLanguage = code;
    mLocale = SpeechLocale(code);
    ApplyVoice();
}

void LapAnnouncer::ApplyVoice()
{
    // Without an engine nothing is configured, but the options and language stay stored.
    if (!mSpeaker.Available())
        return;
    mSpeaker.SetLanguage(mLocale.name());
    // The catalogue code is passed rather than the locale; ChosenVoice derives the language from
    // it itself.
    mSpeaker.SetVoice(ChosenVoice(mOptions.voice, mSpeaker.Voices(), mLanguage));
    mSpeaker.SetRate(mOptions.EngineRate());
    mSpeaker.SetVolume(mOptions.EngineVolume());
}

void LapAnnouncer::SayTestSentence()
{
    if (!mSpeaker.Available())
        return;
    // Slot 0 with keep set means the test sentence is never merged away and no driver's Withdraw
    // removes it. It is queued even while announcing is off.
    mQueue.Push({0, 0, TestSentence(mLocale), true});
    SayNextIfIdle();
}

void LapAnnouncer::OnLapEvent(int slot, LapEventKind kind)
{
    // Other slot numbers are ignored, which also keeps Index within mSeenEvents.
    if (slot < 1 || slot > TimingController::kSlots)
        return;
    const TLapTimer& timer = mTiming.LapTimer(slot);
    const int events = timer.SplitCounter();
    switch (kind) {
    case LapEventKind::Started:
        OnStarted(slot);
        break;
    case LapEventKind::Timed:
    case LapEventKind::PitIn: {
        // A pit-in press that came too soon after the last event timed nothing.
        const bool timed = kind == LapEventKind::Timed || events > mSeenEvents[Index(slot)];
        if (timed)
            mGaps.SetTime(slot, timer.GetLastTime());
        Announce(slot, kind == LapEventKind::PitIn, timed);
        break;
    }
    case LapEventKind::Undone:
        mGaps.StepBack(slot);
        // The undone lap is no news any more.
        mQueue.Withdraw(slot, events + 1);
        break;
    }
    // This is updated after every kind of event, including starts and undos, so the next pit-in
    // compares against the current count.
    mSeenEvents[Index(slot)] = events;
}

void LapAnnouncer::OnStarted(int slot)
{
    mQueue.Withdraw(slot, 0);
    // The pit board's counting: a restarted slot counts its crossings afresh, and when a second slot
    // joins (or every start, when the start itself times a lap) all count from that moment together.
    mGaps.ResetSlot(slot);
    int timing = 0;
    for (int d = 1; d <= TimingController::kSlots; ++d)
        timing += mTiming.TimingEnabled(d) ? 1 : 0;
    // Gaps only make sense once at least two slots have timing enabled.
    if (timing >= 2) {
        if (!mGapsShown || mTiming.SessionIncludePitLaps())
            mGaps.ResetAll();
        mGapsShown = true;
    }
}

void LapAnnouncer::Announce(int slot, bool pitIn, bool timed)
{
    // Nothing is said unless announcing is on, this driver is selected and an engine is present.
    if (!mOptions.enabled || !mOptions.AnnouncesDriver(slot) || !mSpeaker.Available())
        return;
    const std::optional<LapFacts> facts = FactsOf(slot, pitIn, timed);
    if (!facts)
        return;
    const QString text = LapSentence(*facts, mOptions.say, mLocale);
    if (text.isEmpty())
        return;
    // Best laps and pit-ins are marked kept, so a newer announcement for the same driver does not
    // replace them.
    mQueue.Push({slot, mTiming.LapTimer(slot).SplitCounter(), text, facts->bestLap || facts->pitIn});
    SayNextIfIdle();
}

std::optional<LapFacts> LapAnnouncer::FactsOf(int slot, bool pitIn, bool timed) const
{
    const TLapTimer& timer = mTiming.LapTimer(slot);
    LapFacts facts;
    facts.driverName = mTiming.DriverName(slot);
    facts.pitIn = pitIn;
    // Each lap records its splits plus the crossing of the line. Example: with 2 splits a lap has
    // 3 times, so 6 recorded means lap 2 ended, and 5 is a split.
    const int timesPerLap = timer.SplitTimesPerLap() + 1;
    const qint32 recorded = timer.RecordedCount();
    const bool lapEnded = timed && recorded > 0 && timesPerLap > 0 && recorded % timesPerLap == 0;
    if (!lapEnded && !pitIn)
        return std::nullopt; // a split, or the start of the first lap
    if (lapEnded) {
        const int lap = static_cast<int>(recorded / timesPerLap);
        const qint64 lapMs = timer.GetLapTime(lap);
        facts.lapMs = lapMs;
        int bestLap = 0;
        const qint64 bestMs = timer.GetBestLapTimeMSecAndLapNbr(bestLap);
        // The first lap is the best of one, which is no news.
        facts.bestLap = bestLap == lap && lap >= 2;
        // Example: lap 5 in 72.4 s against a best lap 3 in 71.9 s gives +500 ms. When the new lap
        // is the best, no difference is set.
        if (bestLap > 0 && bestLap != lap)
            facts.differenceMs = lapMs - bestMs;
        facts.lapsRemaining = mTiming.LapsRemaining(slot);
    }
    if (timed) {
        // The driver ahead is the nearest one that passed this timing point as often.
        for (int other = 1; other <= TimingController::kSlots; ++other) {
            // Only slots shown as stopped and with the same click count as this driver are
            // compared.
            if (other == slot || !mTiming.StopShown(other) ||
                mGaps.DriverClicks(other) != mGaps.DriverClicks(slot))
                continue;
            const std::optional<qint64> gap = mGaps.Gap(slot, other);
            // Negative gaps are skipped and the smallest remaining gap wins. Example: gaps of 1.2
            // s and 3.4 s keep 1.2 s and that driver's name.
            if (gap && *gap >= 0 && (!facts.gapMs || *gap < *facts.gapMs)) {
                facts.gapMs = gap;
                facts.driverAhead = mTiming.DriverName(other);
            }
        }
    }
    return facts;
}

void LapAnnouncer::SayNextIfIdle()
{
    if (mSpeaking)
        return;
    const std::optional<Announcement> next = mQueue.TakeNext();
    if (!next)
        return;
    // The flag is set before Say, so a finished handler that runs during Say finds it set and
    // clears it.
    mSpeaking = true;
    mSpeaker.Say(next->text);
}

void LapAnnouncer::SpeechFinished()
{
    // The speaker's contract runs this on failure too, so the queue keeps moving.
    mSpeaking = false;
    SayNextIfIdle();
}

} // namespace pw
