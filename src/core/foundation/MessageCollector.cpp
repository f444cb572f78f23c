/*
 * Keeps up to kMaxKept message lines and the most serious kind seen, and counts the lines beyond
 * that. Take joins them into one summary and resets the collector.
 */
#include "core/foundation/MessageCollector.h"

#include "core/foundation/Translate.h"

namespace pw {

namespace {

int Severity(PromptKind kind)
{
    switch (kind) {
    case PromptKind::Error:
        return 2;
    case PromptKind::Warning:
        return 1;
    default:
        return 0;
    }
}

} // namespace

void MessageCollector::Add(PromptKind kind, const QString& text)
{
    // The first message sets the kind outright; after that only a more serious kind replaces it,
    // with errors above warnings above information.
    if (mLines.isEmpty() || Severity(kind) > Severity(mWorst))
        mWorst = kind;
    if (mLines.size() < kMaxKept)
        mLines << text;
    else
        ++mDropped;
}

std::optional<MessageCollector::Summary> MessageCollector::Take()
{
    if (mLines.isEmpty())
        return std::nullopt;
    QStringList lines = mLines;
    if (mDropped > 0)
        lines << Fmt(Tr("(%d more messages)"), {QString::number(mDropped)});
    const Summary summary{mWorst, lines.join(QLatin1Char('\n'))};
    mLines.clear();
    mDropped = 0;
    mWorst = PromptKind::Information;
    return summary;
}

} // namespace pw
