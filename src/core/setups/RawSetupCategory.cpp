#include "core/setups/RawSetupCategory.h"

#include "core/foundation/TagParser.h"

#include <algorithm>

namespace pw {

namespace {

// The key of a "key=value;" line (the text before the first "="), and its trimmed value when the line
// has its ";".
struct KeyLine {
    QStringView key;
    QString value;
    bool terminated = false;
};

std::optional<KeyLine> SplitKeyLine(const QString& line)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return std::nullopt;
    KeyLine k{QStringView(line).left(eq), {}, false};
    const qsizetype semi = line.lastIndexOf(QLatin1Char(';'));
    if (semi > eq) {
        k.terminated = true;
        k.value = line.mid(eq + 1, semi - eq - 1).trimmed();
    }
    return k;
}

// The line the reader answers for `key`: the first key line of that name that is not inside a block.
int FindKeyLine(const QStringList& lines, const QString& key)
{
    static const QLatin1String begin("_begin");
    for (int i = 0; i < lines.size(); ++i) {
        const auto k = SplitKeyLine(lines[i]);
        if (!k)
            continue;
        if (k->key.compare(key, Qt::CaseInsensitive) == 0)
            return i;
        if (!k->terminated || !k->value.endsWith(begin))
            continue;
        const QString endValue = k->value.chopped(begin.size()) + QLatin1String("_end");
        for (int j = i + 1; j < lines.size(); ++j) {
            const auto e = SplitKeyLine(lines[j]);
            if (e && e->terminated && e->value == endValue &&
                e->key.compare(k->key, Qt::CaseInsensitive) == 0) {
                i = j;
                break;
            }
        }
    }
    return -1;
}

} // namespace

RawSetupCategory::RawSetupCategory(SetupCategoryId id, QObject* parent) : SetupCategory(id, parent) {}

bool RawSetupCategory::ReadValues(TTxtParser& reader, const SetupReadContext&)
{
    const SetupCategoryInfo& info = Info();
    std::vector<Section> sections;
    for (const QString& name : reader.DistinctSectionNames()) {
        const QString canonical = info.CanonicalSection(name);
        if (canonical.isEmpty())
            continue;
        QStringList lines = reader.SectionLines(name);
        // The blank line before the next heading belongs to the writer, not to the section.
        while (!lines.isEmpty() && lines.back().trimmed().isEmpty())
            lines.removeLast();
        // A lone CR inside a line would become a line break when written, and the text after it could
        // then read as a heading.
        for (QString& line : lines) {
            line.replace(QLatin1Char('\r'), QLatin1Char(' '));
            line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        sections.push_back({canonical, std::move(lines)});
    }
    // The base class writes the first section's heading and selected-name key before the rest.
    const auto first = std::find_if(sections.begin(), sections.end(),
                                    [&](const Section& s) { return s.name == info.FirstSection(); });
    if (first != sections.end()) {
        std::rotate(sections.begin(), first, first + 1);
        QStringList& lines = sections.front().lines;
        const int selected = FindKeyLine(lines, info.selectedNameKey);
        if (selected >= 0)
            lines.removeAt(selected);
    }
    mSections = std::move(sections);
    return true;
}

void RawSetupCategory::WriteValues(TTxtParser& writer, const SetupWriteContext&) const
{
    for (size_t i = 0; i < mSections.size(); ++i) {
        const Section& s = mSections[i];
        if (i > 0 || s.name != Info().FirstSection())
            writer.WriteHeader(s.name);
        writer.WriteLines(s.lines);
    }
}

void RawSetupCategory::ClearValues()
{
    mSections.clear();
}

} // namespace pw
