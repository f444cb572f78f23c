// Fakes of the core seams for tests: a clock moved by hand, a counting beeper, a prompter that answers
// from a script and records what it was asked, and a sink that collects messages.
#pragma once

#include "core/foundation/Seams.h"

#include <QStringList>
#include <deque>

namespace pw::test {

class FakeClock final : public IClock {
public:
    // Starts away from zero: 0 means "never" to the timing code.
    quint32 tick = 1'000'000;
    double now = 45'000.5; // 2023-03-15 12.00
    quint32 TickMs() const override { return tick; }
    double Now() const override { return now; }
    void Advance(quint32 ms)
    {
        tick += ms;
        now += static_cast<double>(ms) / 86'400'000.0;
    }
};

class FakeBeeper final : public IBeeper {
public:
    int beeps = 0;
    void Beep() override { ++beeps; }
};

class FakePrompter final : public IPrompter {
public:
    std::deque<PromptAnswer> answers; // answered in order; when empty, the default answer
    PromptAnswer defaultAnswer = PromptAnswer::Cancel;
    QStringList asked;
    PromptAnswer Ask(PromptKind, const QString& text, PromptButtons) override
    {
        asked << text;
        if (answers.empty())
            return defaultAnswer;
        const PromptAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
};

class RecordingSink final : public IMessageSink {
public:
    QStringList errors, warnings, infos;
    void Error(const QString& text) override { errors << text; }
    void Warning(const QString& text) override { warnings << text; }
    void Information(const QString& text) override { infos << text; }
    bool Empty() const { return errors.isEmpty() && warnings.isEmpty() && infos.isEmpty(); }
};

} // namespace pw::test
