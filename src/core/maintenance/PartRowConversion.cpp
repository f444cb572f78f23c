/*
 * Brings rows stored under older versions of the part status file to the 34-field layout, through
 * a chain of in-place steps keyed by the version each step converts from. ConvertOldGridData finds
 * the step for the file's version and runs it and every later step on each row, so each step sees
 * the layout the previous one produced. CompareVersions and IsNewerPartsVersion compare version
 * texts by their numeric parts to decide whether a file is too new to read.
 */
#include "core/maintenance/PartRowConversion.h"

#include <limits>

namespace pw {

namespace {

using Fields = PartRow;

// Fields p..32 move one place right (the old field 33 is dropped) and field p becomes empty.
void InsertEmpty(Fields& f, int p)
{
    // The copy runs from the end backwards so each field is read before it is overwritten.
    for (int i = kPartFieldCount - 1; i > p; --i)
        f[static_cast<size_t>(i)] = f[static_cast<size_t>(i - 1)];
    f[static_cast<size_t>(p)] = QString();
}

void From1_0(Fields& f)
{
    // Fields 7 to 9 are copied before they are cleared below. After this step they sit in 12 to
    // 14, and 7 to 11, 15 and 16 are empty.
    f[12] = f[7];
    f[13] = f[8];
    f[14] = f[9];
    for (int i : {7, 8, 9, 10, 11, 15, 16})
        f[static_cast<size_t>(i)] = QString();
}

void From2_2(Fields& f)
{
    // Fields 13 to 16 go to 17 to 20. The destinations all lie above the sources, so copying in
    // ascending order reads no field already overwritten. Then fields 11 to 16 are cleared.
    for (int i = 0; i < 4; ++i)
        f[static_cast<size_t>(17 + i)] = f[static_cast<size_t>(13 + i)];
    for (int i = 11; i <= 16; ++i)
        f[static_cast<size_t>(i)] = QString();
}

void From2_6(Fields& f)
{
    // Every field from 6 on moves two places right; the old fields 32 and 33 are dropped, and 6
    // and 7 are left empty.
    for (int i = kPartFieldCount - 1; i >= 8; --i)
        f[static_cast<size_t>(i)] = f[static_cast<size_t>(i - 2)];
    f[6] = QString();
    f[7] = QString();
}

void From2_8(Fields& f)
{
    // The old field 23 goes behind the next eight.
    const QString kept = f[23];
    for (int i = 23; i < 31; ++i)
        f[static_cast<size_t>(i)] = f[static_cast<size_t>(i + 1)];
    f[31] = kept;
    // The name is copied into the new status place, then everything moves right past field 0.
    for (int i = kPartFieldCount - 1; i >= 5; --i)
        f[static_cast<size_t>(i)] = f[static_cast<size_t>(i - 1)];
    // After both shifts, the old fields 0 to 3 sit in 1 to 4, and the old field 4 sits in both 5
    // and 6.
    for (int i = kPartFieldCount - 1; i >= 1; --i)
        f[static_cast<size_t>(i)] = f[static_cast<size_t>(i - 1)];
    f[0] = QString();
}

struct Step {
    const char* from;
    void (*convert)(Fields&);
};

const std::array<Step, 10>& Chain()
{
    // The empty version comes first, so a file that names no version gets every step.
    static const std::array<Step, 10> chain{{
        {"",
         [](Fields& f) {
             for (int i = kPartFieldCount - 1; i >= 2; --i)
                 f[static_cast<size_t>(i)] = f[static_cast<size_t>(i - 1)];
             f[1] = QString();
         }},
        {"1.0", From1_0},
        {"2.1",
         [](Fields& f) {
             InsertEmpty(f, 3);
             // The newly inserted field 3 is set to "1" rather than left empty.
             f[3] = QStringLiteral("1");
         }},
        {"2.2", From2_2},
        {"2.3",
         [](Fields& f) {
             InsertEmpty(f, 3);
             InsertEmpty(f, 5);
         }},
        {"2.4", [](Fields& f) { InsertEmpty(f, 3); }},
        {"2.5", [](Fields& f) { InsertEmpty(f, 2); }},
        {"2.6", From2_6},
        {"2.7", [](Fields&) {}},
        {"2.8", From2_8},
    }};
    return chain;
}

std::vector<qint64> VersionParts(const QString& text)
{
    std::vector<qint64> parts;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return parts;
    for (const QString& part : t.split(QLatin1Char('.'))) {
        const std::optional<int> n = FieldInt(part);
        // FieldInt accepts a sign, but a version part does not: a signed, negative or non-numeric
        // part becomes the largest value. For example, "2.x" gives [2, max] and so counts as newer
        // than "3.0".
        parts.push_back(n && *n >= 0 && !part.contains(QLatin1Char('+')) && !part.contains(QLatin1Char('-'))
                            ? *n
                            : std::numeric_limits<qint64>::max());
    }
    return parts;
}

} // namespace

QString CurrentPartsListVersion()
{
    return QStringLiteral("3.0");
}

int CompareVersions(const QString& a, const QString& b)
{
    const std::vector<qint64> pa = VersionParts(a);
    const std::vector<qint64> pb = VersionParts(b);
    // Two empty texts are equal; otherwise an empty text comes first.
    if (pa.empty() || pb.empty())
        return pa.empty() == pb.empty() ? 0 : (pa.empty() ? -1 : 1);
    for (size_t i = 0; i < std::max(pa.size(), pb.size()); ++i) {
        // A missing part counts as 0, so "3" ([3]) equals "3.0" ([3, 0]).
        const qint64 x = i < pa.size() ? pa[i] : 0;
        const qint64 y = i < pb.size() ? pb[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool IsNewerPartsVersion(const QString& version)
{
    return CompareVersions(version, CurrentPartsListVersion()) > 0;
}

void ConvertOldGridData(std::vector<PartRow>& rows, const QString& version)
{
    const QString v = version.trimmed();
    const auto& chain = Chain();
    size_t first = chain.size();
    for (size_t i = 0; i < chain.size(); ++i) {
        // The lookup is an exact text match after trimming, not a numeric one. For example, "3" or
        // "2.80" matches no step, so first stays at the chain's end and the rows are left
        // unchanged.
        if (v == QLatin1String(chain[i].from)) {
            first = i;
            break;
        }
    }
    for (PartRow& row : rows) {
        for (size_t i = first; i < chain.size(); ++i)
            chain[i].convert(row);
    }
}

} // namespace pw
