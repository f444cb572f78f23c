/*
 * Reads and writes the tire list file of one vehicle type. Reading takes the version from the
 * "tires" section, turns each list row into a record, then matches every tire to one "tire_id="
 * history section and reads that section by its index, so the parser stays open until all
 * histories are in. Writing looks at all notes first, because the version line goes out before any
 * row and decides whether notes are escaped. Rows and history lines are kept on one line each:
 * notes by escaping, every other field by turning line breaks into spaces.
 */
#include "core/tires/TireListFile.h"

#include "core/foundation/CommaText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/TagParser.h"

#include <QHash>

namespace pw {

namespace {

const QString kSection = QStringLiteral("tires");
const QString kVersionKey = QStringLiteral("version");
const QString kListKey = QStringLiteral("tire_list");
const QString kListBegin = QStringLiteral("tire_list_begin");
const QString kListEnd = QStringLiteral("tire_list_end");
const QString kHistoryPrefix = QStringLiteral("tire_id=");
const QString kHistoryKey = QStringLiteral("tire_history_list");
const QString kHistoryBegin = QStringLiteral("tire_history_list_begin");
const QString kHistoryEnd = QStringLiteral("tire_history_list_end");

// A row is one line of the file, so notes with line breaks need an escape. Rows of files up to this
// version hold notes as they are; a file is written with the newer version only when some note has a
// line break, so files without such notes stay in the older, well-known form.
const QString kPlainVersion = QStringLiteral("1.1");
const QString kEscapedVersion = QStringLiteral("1.2");

bool HasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Other fields have no escape, so their line breaks become spaces: "a\r\nb" gives "a b", one space
// for the pair because CR LF is replaced before lone CR and LF.
QString OneLine(const QString& text)
{
    if (!HasLineBreak(text))
        return text;
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// Backslashes are doubled first; done later, the backslashes of the new "\n" escapes would be
// doubled too. A literal backslash followed by "n" is written as three characters and reads back
// unchanged.
QString EscapeNotes(const QString& notes)
{
    QString s = notes;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return s;
}

// A backslash before "n" gives CR LF, the line break the Notes field keeps; a doubled backslash
// gives one. Any other backslash, and a backslash at the very end, stays as it is.
QString UnescapeNotes(const QString& stored)
{
    QString s;
    s.reserve(stored.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const QChar c = stored[i];
        if (c == QLatin1Char('\\') && i + 1 < stored.size()) {
            const QChar next = stored[i + 1];
            if (next == QLatin1Char('n')) {
                s += QStringLiteral("\r\n");
                ++i;
                continue;
            }
            if (next == QLatin1Char('\\')) {
                s += next;
                ++i;
                continue;
            }
        }
        s += c;
    }
    return s;
}

// A version that is no number, such as an empty one, counts as unescaped, like "1.1".
bool NotesEscaped(const QString& version)
{
    const auto v = TryTextToFloat(version);
    return v && *v >= 1.2;
}

// Items past the fifteenth are dropped and missing ones leave their fields empty.
TireRecord RowToTire(const QString& line, bool escaped)
{
    const QStringList items = FromCommaText(line);
    TireRecord tire;
    for (int i = 0; i < kTireFieldCount && i < items.size(); ++i)
        tire.fields[static_cast<size_t>(i)] = items[i];
    if (escaped)
        tire.SetField(TireField::Notes, UnescapeNotes(tire.Field(TireField::Notes)));
    return tire;
}

QString TireToRow(const TireRecord& tire, bool escaped)
{
    QStringList items;
    items.reserve(kTireFieldCount);
    for (const QString& field : tire.fields)
        items << OneLine(field);
    const QString& notes = tire.Field(TireField::Notes);
    // Notes replace their flattened form. Unescaped notes hold no line breaks, since a single note
    // with one turns on escaping for the whole file.
    items[FieldIndex(TireField::Notes)] = escaped ? EscapeNotes(notes) : notes;
    return ToCommaText(items);
}

// Files without a version had no type of session: it goes in as an empty item 4. Lines with fewer
// items are padded first, so the insert always lands at item 4.
QString ConvertOldHistoryLine(const QString& line)
{
    QStringList items = FromCommaText(line);
    while (items.size() < 4)
        items << QString();
    items.insert(4, QString());
    return ToCommaText(items);
}

QStringList NonBlankLines(const QStringList& lines)
{
    QStringList kept;
    kept.reserve(lines.size());
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            kept << line;
    }
    return kept;
}

// The history section of each tire: the one named with the exact ID first, then with the trimmed ID
// (the writer trims headings), then without regard to case. A section serves one tire only, so IDs
// that differ only in case, or repeat, keep their own histories.
std::vector<int> MatchHistorySections(const std::vector<TireRecord>& tires, const QStringList& sectionNames)
{
    std::vector<int> sectionOf(tires.size(), -1);
    std::vector<bool> claimed(static_cast<size_t>(sectionNames.size()), false);
    QHash<QString, QList<int>> exact, trimmed, folded;
    // The prefix is matched without regard to case. A section's index sits in all three tables, so
    // a single claimed list keeps one section from serving two tires.
    for (int n = 0; n < sectionNames.size(); ++n) {
        const QString& name = sectionNames[n];
        if (!name.startsWith(kHistoryPrefix, Qt::CaseInsensitive))
            continue;
        const QString id = name.mid(kHistoryPrefix.size());
        exact[id] << n;
        trimmed[id.trimmed()] << n;
        folded[id.trimmed().toCaseFolded()] << n;
    }
    // Without any history section, every tire keeps -1.
    if (exact.isEmpty())
        return sectionOf;

    // One pass skips tires already matched and gives each of the others the first unclaimed
    // section under its key, in section order. Example: tires "A" and "a" with sections
    // "tire_id=a" and "tire_id=A" each get their own in the exact pass; a tire "X " with only
    // "tire_id=X" misses there and matches in the trimmed pass.
    const auto pass = [&](const QHash<QString, QList<int>>& sections, auto keyOf) {
        for (size_t t = 0; t < tires.size(); ++t) {
            if (sectionOf[t] >= 0)
                continue;
            const auto it = sections.constFind(keyOf(tires[t].Id()));
            if (it == sections.constEnd())
                continue;
            for (int n : *it) {
                if (!claimed[static_cast<size_t>(n)]) {
                    claimed[static_cast<size_t>(n)] = true;
                    sectionOf[t] = n;
                    break;
                }
            }
        }
    };
    pass(exact, [](const QString& id) { return id; });
    pass(trimmed, [](const QString& id) { return id.trimmed(); });
    pass(folded, [](const QString& id) { return id.trimmed().toCaseFolded(); });
    return sectionOf;
}

} // namespace

QString TireListFileName(VehicleKind kind)
{
    switch (kind) {
    case VehicleKind::Motorcycle:
        return QStringLiteral("tirelist_mc.ini");
    case VehicleKind::Kart:
        return QStringLiteral("tirelist_kart.ini");
    case VehicleKind::Car:
        return QStringLiteral("tirelist_car.ini");
    case VehicleKind::Sidecar:
        return QStringLiteral("tirelist_mc_sidecar.ini");
    // Vehicle types without a tire list give an empty name.
    case VehicleKind::None:
        break;
    }
    return {};
}

std::vector<TireRecord> ReadTireListFile(const QString& path, IMessageSink* sink)
{
    std::vector<TireRecord> tires;
    TTxtParser r(sink);
    // A file that cannot be opened gives an empty list.
    if (!r.OpenFile(path))
        return tires;
    const QString version = r.ReadId(kSection, kVersionKey);
    const bool escaped = NotesEscaped(version);
    for (const QString& line : NonBlankLines(r.ReadBlock(kSection, kListKey, kListBegin, kListEnd)))
        tires.push_back(RowToTire(line, escaped));

    const std::vector<int> sectionOf = MatchHistorySections(tires, r.SectionNames());
    for (size_t t = 0; t < tires.size(); ++t) {
        if (sectionOf[t] < 0)
            continue;
        // The section is read by its index, so duplicate or differently cased headings reach the
        // section that was matched.
        QStringList history =
            NonBlankLines(r.ReadBlockAt(sectionOf[t], kHistoryKey, kHistoryBegin, kHistoryEnd));
        // Only a file without any version has the old history form; "1.1" and later lines are kept
        // as read.
        if (version.isEmpty()) {
            for (QString& line : history)
                line = ConvertOldHistoryLine(line);
        }
        tires[t].history = history;
    }
    r.CloseFile();
    return tires;
}

void WriteTireListFile(const QString& path, const std::vector<TireRecord>& tires, double now)
{
    // Escaping is decided over all tires before anything is written, because the version line
    // comes first.
    bool escaped = false;
    for (const TireRecord& tire : tires)
        escaped = escaped || HasLineBreak(tire.Field(TireField::Notes));

    TTxtParser w;
    w.CreateFile(path, now);
    w.WriteHeader(kSection);
    w.WriteId(kVersionKey, escaped ? kEscapedVersion : kPlainVersion);
    // With no tires the list block is left out and only the version is written.
    if (!tires.empty()) {
        QStringList rows;
        rows.reserve(static_cast<qsizetype>(tires.size()));
        for (const TireRecord& tire : tires)
            rows << TireToRow(tire, escaped);
        w.WriteBlock(kListKey, kListBegin, kListEnd, rows);
    }
    for (const TireRecord& tire : tires) {
        // Tires without history get no section; reading then leaves their history empty.
        if (tire.history.isEmpty())
            continue;
        QStringList lines;
        lines.reserve(tire.history.size());
        for (const QString& line : tire.history)
            lines << OneLine(line);
        w.WriteHeader(kHistoryPrefix + tire.Id());
        w.WriteBlock(kHistoryKey, kHistoryBegin, kHistoryEnd, lines);
    }
    w.CloseFile();
}

} // namespace pw
