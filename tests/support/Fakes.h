// Fakes of the core seams for tests: a clock moved by hand, a counting beeper, and a strict prompter,
// message sink and dialogs. The strict ones fail the running test on anything it did not announce, so a
// question, a message or a dialog that slips in unnoticed is a test failure, not a silent "Cancel".
#pragma once

#include "core/foundation/Seams.h"

#include <QStringList>
#include <QTest>
#include <deque>
#include <optional>
#include <vector>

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

namespace detail {

inline void FailTest(const QString& message)
{
    // Outside a test function (a fixture destroyed with the test object) there is nothing to fail.
    if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

} // namespace detail

// Answers exactly the questions the test announced with Expect(), in that order and word for word.
// Any other question fails the test and is answered Cancel, the answer that changes least. An
// announced question that was never asked fails the test when the prompter is destroyed or Verify()
// is called.
class FakePrompter final : public IPrompter {
public:
    struct Question {
        PromptKind kind;
        QString text;
        PromptButtons buttons;
    };

    FakePrompter() = default;
    FakePrompter(const FakePrompter&) = delete;
    FakePrompter& operator=(const FakePrompter&) = delete;
    ~FakePrompter() override { Verify(); }

    void Expect(const QString& text, PromptAnswer answer)
    {
        mExpected.push_back({text, answer, Match::Whole});
    }
    // For messages that end in a reason worded by the system (a failed write).
    void ExpectStartingWith(const QString& start, PromptAnswer answer)
    {
        mExpected.push_back({start, answer, Match::Start});
    }
    // For messages that begin with a path the test does not spell out.
    void ExpectEndingWith(const QString& end, PromptAnswer answer)
    {
        mExpected.push_back({end, answer, Match::End});
    }

    PromptAnswer Ask(PromptKind kind, const QString& text, PromptButtons buttons) override
    {
        asked << text;
        questions.push_back({kind, text, buttons});
        if (mExpected.empty()) {
            detail::FailTest(QStringLiteral("Unexpected question: \"%1\"").arg(text));
            return PromptAnswer::Cancel;
        }
        const Expected next = mExpected.front();
        mExpected.pop_front();
        const bool matches = next.match == Match::Start ? text.startsWith(next.text)
                             : next.match == Match::End ? text.endsWith(next.text)
                                                        : text == next.text;
        if (!matches) {
            detail::FailTest(QStringLiteral("Asked \"%1\" where \"%2\" was expected").arg(text, next.text));
            return PromptAnswer::Cancel;
        }
        return next.answer;
    }

    // The announced questions not asked yet.
    QStringList Pending() const
    {
        QStringList texts;
        for (const Expected& e : mExpected)
            texts << e.text;
        return texts;
    }
    void Verify()
    {
        if (!mExpected.empty())
            detail::FailTest(QStringLiteral("Expected questions never asked: \"%1\"")
                                 .arg(Pending().join(QStringLiteral("\", \""))));
        mExpected.clear();
    }
    // Forgets what was asked and announced (a fixture reused by the next test).
    void Reset()
    {
        Verify();
        asked.clear();
        questions.clear();
    }

    QStringList asked; // every question, in order
    std::vector<Question> questions;

private:
    enum class Match { Whole, Start, End };
    struct Expected {
        QString text;
        PromptAnswer answer;
        Match match;
    };
    std::deque<Expected> mExpected;
};

// A message sink that fails the test on any message it was not told to expect, word for word and in
// order per kind. Announced messages that never came fail the test when it is destroyed or verified.
class StrictSink final : public IMessageSink {
public:
    StrictSink() = default;
    StrictSink(const StrictSink&) = delete;
    StrictSink& operator=(const StrictSink&) = delete;
    ~StrictSink() override { Verify(); }

    void ExpectError(const QString& text) { mExpectedErrors.push_back({text, false}); }
    void ExpectWarning(const QString& text) { mExpectedWarnings.push_back({text, false}); }
    void ExpectInformation(const QString& text) { mExpectedInfos.push_back({text, false}); }
    // For messages that end in a reason worded by the system or another reader.
    void ExpectWarningStartingWith(const QString& start) { mExpectedWarnings.push_back({start, true}); }

    void Error(const QString& text) override { Take(errors, mExpectedErrors, QStringLiteral("error"), text); }
    void Warning(const QString& text) override
    {
        Take(warnings, mExpectedWarnings, QStringLiteral("warning"), text);
    }
    void Information(const QString& text) override
    {
        Take(infos, mExpectedInfos, QStringLiteral("information"), text);
    }

    QStringList Pending() const
    {
        QStringList texts;
        for (const auto* list : {&mExpectedErrors, &mExpectedWarnings, &mExpectedInfos})
            for (const Expected& e : *list)
                texts << e.text;
        return texts;
    }
    void Verify()
    {
        if (!Pending().isEmpty())
            detail::FailTest(QStringLiteral("Expected messages never sent: \"%1\"")
                                 .arg(Pending().join(QStringLiteral("\", \""))));
        mExpectedErrors.clear();
        mExpectedWarnings.clear();
        mExpectedInfos.clear();
    }
    bool Empty() const { return errors.isEmpty() && warnings.isEmpty() && infos.isEmpty(); }

    QStringList errors, warnings, infos; // what arrived

private:
    struct Expected {
        QString text;
        bool prefix;
    };
    static void Take(QStringList& arrived, std::deque<Expected>& expected, const QString& kind,
                     const QString& text)
    {
        arrived << text;
        if (expected.empty()) {
            detail::FailTest(QStringLiteral("Unexpected %1 message: \"%2\"").arg(kind, text));
            return;
        }
        const Expected next = expected.front();
        expected.pop_front();
        if (next.prefix ? !text.startsWith(next.text) : next.text != text)
            detail::FailTest(QStringLiteral("Sent %1 message \"%2\" where \"%3\" was expected")
                                 .arg(kind, text, next.text));
    }

    std::deque<Expected> mExpectedErrors, mExpectedWarnings, mExpectedInfos;
};

// Answers the file and text dialogs the test announced, in order; any other dialog fails the test and
// is cancelled. What each dialog was opened with is kept for checks.
class FakeDialogs final : public IDialogs {
public:
    enum class Kind { OpenFile, SaveFile, AskText };
    struct Request {
        Kind kind;
        QString title;
        QString start; // start folder, proposed path, or label of the text question
        QString filter;
        QString text; // the text a text question offered
    };

    FakeDialogs() = default;
    FakeDialogs(const FakeDialogs&) = delete;
    FakeDialogs& operator=(const FakeDialogs&) = delete;
    ~FakeDialogs() override { Verify(); }

    // An empty path or a missing text is the dialog cancelled.
    void ExpectOpenFile(const QString& chosen) { mExpected.push_back({Kind::OpenFile, chosen}); }
    void ExpectSaveFile(const QString& chosen) { mExpected.push_back({Kind::SaveFile, chosen}); }
    void ExpectText(const std::optional<QString>& answer) { mExpected.push_back({Kind::AskText, answer}); }

    QString OpenFile(const QString& title, const QString& startFolder, const QString& filter) override
    {
        requests.push_back({Kind::OpenFile, title, startFolder, filter, {}});
        return Next(Kind::OpenFile, title).value_or(QString());
    }
    QString SaveFile(const QString& title, const QString& proposed, const QString& filter) override
    {
        requests.push_back({Kind::SaveFile, title, proposed, filter, {}});
        return Next(Kind::SaveFile, title).value_or(QString());
    }
    std::optional<QString> AskText(const QString& title, const QString& label, const QString& text) override
    {
        requests.push_back({Kind::AskText, title, label, {}, text});
        return Next(Kind::AskText, title);
    }

    int Pending() const { return static_cast<int>(mExpected.size()); }
    void Verify()
    {
        if (!mExpected.empty())
            detail::FailTest(QStringLiteral("%1 expected dialogs were never opened").arg(mExpected.size()));
        mExpected.clear();
    }

    std::vector<Request> requests;

private:
    struct Expected {
        Kind kind;
        std::optional<QString> answer;
    };
    std::optional<QString> Next(Kind kind, const QString& title)
    {
        if (mExpected.empty() || mExpected.front().kind != kind) {
            detail::FailTest(QStringLiteral("Unexpected dialog: \"%1\"").arg(title));
            return std::nullopt;
        }
        const auto answer = mExpected.front().answer;
        mExpected.pop_front();
        return answer;
    }
    std::deque<Expected> mExpected;
};

} // namespace pw::test
