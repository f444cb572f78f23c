// Collects the messages sent while one command runs (damaged lines of the files it read, entries it
// skipped) so that they are shown once, together, when the command is done, instead of one box each.
#pragma once

#include "core/foundation/Seams.h"

#include <QStringList>
#include <optional>

namespace pw {

class MessageCollector final : public IMessageSink {
public:
    // A damaged file can hold thousands of bad lines; the rest are counted, not kept.
    static constexpr int kMaxKept = 20;

    struct Summary {
        PromptKind kind; // the most serious kind collected
        QString text;    // one message a line, in the order they came
    };

    void Error(const QString& text) override { Add(PromptKind::Error, text); }
    void Warning(const QString& text) override { Add(PromptKind::Warning, text); }
    void Information(const QString& text) override { Add(PromptKind::Information, text); }

    bool IsEmpty() const { return mLines.isEmpty(); }
    // Everything collected so far as one text; the collector is empty afterwards.
    std::optional<Summary> Take();

private:
    void Add(PromptKind kind, const QString& text);

    QStringList mLines;
    int mDropped = 0;
    PromptKind mWorst = PromptKind::Information;
};

} // namespace pw
