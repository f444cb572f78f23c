// The seam to a text-to-speech engine. The window installs one over the engine the system offers;
// tests install a fake that records what was said, so sentences and the queue are checked without
// sound.
#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace pw {

struct SpeechVoice {
    QString name;
    QString language; // locale name of the voice, "de_DE"
    friend bool operator==(const SpeechVoice&, const SpeechVoice&) = default;
};

class ISpeaker {
public:
    virtual ~ISpeaker() = default;
    // False when no engine is installed: nothing is said and nothing fails.
    virtual bool Available() const = 0;
    virtual QList<SpeechVoice> Voices() const = 0;
    // The language numbers are read in when no voice of its own is chosen; a locale name.
    virtual void SetLanguage(const QString& localeName) = 0;
    // Empty: the engine's own voice for the language.
    virtual void SetVoice(const QString& name) = 0;
    virtual void SetRate(double rate) = 0;     // -1 .. 1, 0 normal
    virtual void SetVolume(double volume) = 0; // 0 .. 1
    // Starts saying a plain text; the finished handler runs once when it has been said, also when the
    // engine failed, so that the next text can follow.
    virtual void Say(const QString& text) = 0;
    virtual void SetFinishedHandler(std::function<void()> handler) = 0;
};

// The speaker of a machine without a speech engine.
class NoSpeaker final : public ISpeaker {
public:
    bool Available() const override { return false; }
    QList<SpeechVoice> Voices() const override { return {}; }
    void SetLanguage(const QString&) override {}
    void SetVoice(const QString&) override {}
    void SetRate(double) override {}
    void SetVolume(double) override {}
    void Say(const QString&) override {}
    void SetFinishedHandler(std::function<void()>) override {}
};

} // namespace pw
