// A speaker without sound for tests: it records what it was asked to say and finishes a text when the
// test says so, or at once when `finishAtOnce` is set, as a fast engine would.
#pragma once

#include "core/speech/Speaker.h"

#include <QStringList>
#include <functional>

namespace pw::test {

class FakeSpeaker final : public ISpeaker {
public:
    bool available = true;
    bool finishAtOnce = true;
    QList<SpeechVoice> voices;
    QStringList said; // every text, in the order it was begun
    bool speaking = false;
    QString language, voice;
    double rate = 0.0;
    double volume = 1.0;

    bool Available() const override { return available; }
    QList<SpeechVoice> Voices() const override { return voices; }
    void SetLanguage(const QString& localeName) override { language = localeName; }
    void SetVoice(const QString& name) override { voice = name; }
    void SetRate(double r) override { rate = r; }
    void SetVolume(double v) override { volume = v; }
    void Say(const QString& text) override
    {
        said << text;
        speaking = true;
        if (finishAtOnce)
            Finish();
    }
    void SetFinishedHandler(std::function<void()> handler) override { mFinished = std::move(handler); }

    // The text being said comes to its end.
    void Finish()
    {
        speaking = false;
        if (mFinished)
            mFinished();
    }
    // Says everything that waits, one text after the other.
    void FinishAll()
    {
        while (speaking)
            Finish();
    }

private:
    std::function<void()> mFinished;
};

} // namespace pw::test
