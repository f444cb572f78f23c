#include "core/foundation/TagParser.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/StoreFile.h"
#include "core/foundation/TextEncoding.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QHashFunctions>
#include <QVarLengthArray>
#include <algorithm>
#include <bit>
#include <cstring>

namespace pw {

namespace {

constexpr char kCrLf[] = "\r\n";

inline char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

inline quint64 Load8(const char* p)
{
    quint64 w;
    std::memcpy(&w, p, 8);
    return w;
}

// Names are short: whole words, the last one overlapping, beat calls into the C library here.
inline bool SameBytes(const char* a, const char* b, qsizetype n)
{
    if (n >= 8) {
        for (qsizetype i = 0; i < n - 8; i += 8) {
            if (Load8(a + i) != Load8(b + i))
                return false;
        }
        return Load8(a + n - 8) == Load8(b + n - 8);
    }
    for (; n > 0; ++a, ++b, --n) {
        if (*a != *b)
            return false;
    }
    return true;
}

template <size_t N> inline bool EndsWith(QByteArrayView v, const char (&suffix)[N])
{
    constexpr qsizetype n = N - 1;
    return v.size() >= n && SameBytes(v.data() + v.size() - n, suffix, n);
}

inline bool EqualsFolded(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    if (SameBytes(a.data(), b.data(), a.size()))
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

inline bool StartsWithFolded(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && EqualsFolded(text.first(prefix.size()), prefix);
}

// Whether the line holds the key line of `key`: the key, then "=".
inline bool IsKeyLineOf(QByteArrayView line, QByteArrayView key)
{
    return line.size() > key.size() && line[key.size()] == '=' && StartsWithFolded(line, key);
}

inline bool HasEquals(QByteArrayView v)
{
    return !v.isEmpty() && std::memchr(v.data(), '=', static_cast<size_t>(v.size())) != nullptr;
}

// Whether a name asked for holds neither "=" nor a line feed: eight bytes at a time, names are short.
inline bool IsPlainName(QByteArrayView name)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kHigh = 0x8080808080808080ULL;
    auto plain = [](quint64 w) {
        const quint64 eq = w ^ (kOnes * '=');
        const quint64 lf = w ^ (kOnes * '\n');
        return (((eq - kOnes) & ~eq) | ((lf - kOnes) & ~lf)) & kHigh;
    };
    const char* p = name.data();
    const qsizetype n = name.size();
    if (n >= 8) {
        quint64 found = plain(Load8(p + n - 8));
        for (qsizetype i = 0; i < n - 8; i += 8)
            found |= plain(Load8(p + i));
        return found == 0;
    }
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] == '=' || p[i] == '\n')
            return false;
    }
    return true;
}

// Setting bit 0x20 of every byte maps both cases of a letter to one value, so names equal without
// regard to ASCII case hash alike; eight bytes at a time keeps lookups cheap.
inline quint32 HashName(int section, QByteArrayView name)
{
    constexpr quint64 kCase = 0x2020202020202020ULL;
    constexpr quint64 kMul = 0x9E3779B97F4A7C15ULL;
    // Seeded per run, so that a crafted file cannot pile its names into one chain of the table.
    static const quint64 seed = static_cast<quint64>(QHashSeed::globalSeed()) * kMul;
    quint64 h = seed ^ (static_cast<quint64>(static_cast<quint32>(section + 1)) << 32) ^
                static_cast<quint64>(name.size());
    const char* p = name.data();
    qsizetype n = name.size();
    while (n >= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        h = (h ^ (word | kCase)) * kMul;
        h ^= h >> 29;
        p += 8;
        n -= 8;
    }
    if (n > 0) {
        quint64 word = 0;
        if (name.size() >= 8) {
            // The last eight bytes, overlapping the ones already taken.
            std::memcpy(&word, name.data() + name.size() - 8, 8);
            word |= kCase;
        } else {
            for (qsizetype i = 0; i < n; ++i)
                word |= static_cast<quint64>(static_cast<unsigned char>(p[i]) | 0x20u) << (8 * i);
        }
        h = (h ^ word) * kMul;
        h ^= h >> 29;
    }
    h *= kMul;
    return static_cast<quint32>(h >> 32);
}

// Two of 4096 bits per key name, a Bloom filter: both are set for every key met before, and for another
// key only rarely by chance. Names equal without regard to case get the same bits.
struct KeyBits {
    unsigned first;
    unsigned second;
};

inline KeyBits KeyBitsOf(QByteArrayView name)
{
    constexpr quint64 kCase = 0x2020202020202020ULL;
    const qsizetype n = name.size();
    // Names of a section mostly differ at the start or at the end.
    quint64 head = 0;
    quint64 tail = 0;
    if (n >= 8) {
        head = Load8(name.data());
        tail = Load8(name.data() + n - 8);
    } else {
        for (qsizetype i = 0; i < n; ++i)
            head |= static_cast<quint64>(static_cast<unsigned char>(name[i])) << (8 * i);
    }
    quint64 h = ((head | kCase) ^ static_cast<quint64>(n)) * 0x9E3779B97F4A7C15ULL;
    h = (h ^ std::rotl(tail | kCase, 31)) * 0xBF58476D1CE4E5B9ULL;
    h ^= h >> 29;
    return {static_cast<unsigned>(h >> 40) & 4095u, static_cast<unsigned>(h >> 52)};
}

template <size_t N> inline bool TestBits(const std::array<quint64, N>& set, KeyBits bits)
{
    return (set[bits.first >> 6] >> (bits.first & 63)) & (set[bits.second >> 6] >> (bits.second & 63)) & 1u;
}

template <size_t N> inline void SetBits(std::array<quint64, N>& set, KeyBits bits)
{
    set[bits.first >> 6] |= quint64(1) << (bits.first & 63);
    set[bits.second >> 6] |= quint64(1) << (bits.second & 63);
}

// The first `c` at or after `from`, or `size`. Values are short: words beat a library call here.
inline qsizetype FindByte(const char* data, qsizetype from, qsizetype size, char c)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kHigh = 0x8080808080808080ULL;
    const quint64 pattern = kOnes * static_cast<unsigned char>(c);
    for (; from + 8 <= size; from += 8) {
        const quint64 x = Load8(data + from) ^ pattern;
        // The lowest flag marks the first matching byte exactly.
        if (const quint64 found = (x - kOnes) & ~x & kHigh)
            return from + static_cast<qsizetype>(qCountTrailingZeroBits(found) / 8);
    }
    for (; from < size; ++from) {
        if (data[from] == c)
            return from;
    }
    return size;
}

// The stored form trims everything up to the blank, control characters included.
inline QByteArrayView TrimBytes(QByteArrayView v)
{
    qsizetype b = 0;
    qsizetype e = v.size();
    while (b < e && static_cast<unsigned char>(v[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(v[e - 1]) <= ' ')
        --e;
    return v.sliced(b, e - b);
}

bool IsHeadingLine(QByteArrayView line)
{
    // Key lines start with a letter; skip the trimming work for them.
    if (line.isEmpty() || (line[0] != '[' && static_cast<unsigned char>(line[0]) > ' '))
        return false;
    const QByteArrayView t = TrimBytes(line);
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

inline qsizetype LastSemicolon(QByteArrayView line)
{
    for (qsizetype i = line.size() - 1; i >= 0; --i) {
        if (line[i] == ';')
            return i;
    }
    return -1;
}

// Splits "key=value;" into the key (before the first "=") and the trimmed value (up to the last ";").
// Returns false when the line has no "="; `terminated` tells whether a ";" follows the "=".
bool SplitKeyLine(QByteArrayView line, QByteArrayView* key, QByteArrayView* value, bool* terminated)
{
    const void* at =
        line.isEmpty() ? nullptr : std::memchr(line.data(), '=', static_cast<size_t>(line.size()));
    if (!at)
        return false;
    const qsizetype eq = static_cast<const char*>(at) - line.data();
    *key = line.first(eq);
    const qsizetype semi = LastSemicolon(line);
    *terminated = semi > eq;
    *value = *terminated ? TrimBytes(line.sliced(eq + 1, semi - eq - 1)) : QByteArrayView();
    return true;
}

QByteArray EndLineKey(QByteArrayView key, QByteArrayView value)
{
    QByteArray k(key.size() + 1 + value.size(), '\0');
    char* out = k.data();
    for (qsizetype i = 0; i < key.size(); ++i)
        out[i] = FoldAscii(key[i]);
    std::memcpy(out + key.size() + 1, value.data(), static_cast<size_t>(value.size()));
    return k;
}

// A name asked by a caller, as UTF-8 without a heap allocation for the usual short ASCII names.
class Utf8Name {
public:
    explicit Utf8Name(const QString& text)
    {
        const qsizetype n = text.size();
        const char16_t* src = reinterpret_cast<const char16_t*>(text.constData());
        mBuffer.resize(n);
        char16_t all = 0;
        for (qsizetype i = 0; i < n; ++i) {
            all |= src[i];
            mBuffer[i] = static_cast<char>(src[i]);
        }
        if (all >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            mBuffer.clear();
            mBuffer.append(utf8.constData(), utf8.size());
        }
    }
    QByteArrayView View() const { return QByteArrayView(mBuffer.data(), mBuffer.size()); }

private:
    QVarLengthArray<char, 128> mBuffer;
};

// Editor line breaks of any kind become CR LF.
QString NormaliseBreaks(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QLatin1String(kCrLf));
    return s;
}

size_t TableSizeFor(size_t entries)
{
    size_t tableSize = 16;
    while (tableSize < 2 * entries + 2)
        tableSize *= 2;
    return tableSize;
}

} // namespace

TTxtParser::TTxtParser(IMessageSink* sink) : mSink(sink) {}

TTxtParser::~TTxtParser() = default;

void TTxtParser::ResetReading()
{
    mFileExists = false;
    mData.clear();
    mSections.clear();
    mSectionSlots.clear();
    mBlocks.clear();
    mKeys.clear();
    mKeySlots.clear();
    mBlockScanBytes = 0;
    mEndLinesCollected = false;
    mEndLines.clear();
    mSection = -1;
    mPassedSection = -1;
    mLinesPos = 0;
    mLastKeyLine = kNotFound;
    mLastKeyLength = 0;
}

bool TTxtParser::OpenFile(const QString& fileName)
{
    ResetReading();
    mOut.reset();
    std::optional<QByteArray> bytes = ReadWholeFile(fileName);
    if (!bytes)
        return false;
    QByteArray utf8 = FileBytesToUtf8(*bytes);
    bytes.reset();
    if (!LooksLikeText(utf8))
        throw FileReadError(Fmt(Tr("File %s is not a text file."), {QDir::toNativeSeparators(fileName)}));
    LoadText(std::move(utf8));
    return true;
}

void TTxtParser::OpenText(const QByteArray& bytes)
{
    ResetReading();
    mOut.reset();
    QByteArray utf8 = FileBytesToUtf8(bytes);
    utf8.detach(); // our own copy: bytes from QByteArray::fromRawData lack the final NUL the search needs
    LoadText(std::move(utf8));
}

void TTxtParser::LoadText(QByteArray utf8)
{
    mData = std::move(utf8);
    // Lines ended by CR alone, as some old editors save them.
    if (!mData.contains('\n') && mData.contains('\r'))
        mData.replace('\r', '\n');
    mFileExists = true;
    BuildIndex();
}

qsizetype TTxtParser::LineEnd(qsizetype pos) const
{
    const qsizetype size = mData.size();
    if (pos >= size)
        return size;
    const void* nl = std::memchr(mData.constData() + pos, '\n', static_cast<size_t>(size - pos));
    return nl ? static_cast<const char*>(nl) - mData.constData() : size;
}

QByteArrayView TTxtParser::LineAt(qsizetype pos) const
{
    const qsizetype end = LineEnd(pos);
    qsizetype length = end - pos;
    if (length > 0 && mData[end - 1] == '\r')
        --length;
    return QByteArrayView(mData.constData() + pos, length);
}

QByteArrayView TTxtParser::SectionName(const Section& s) const
{
    return QByteArrayView(mData.constData() + s.nameBegin, s.nameLength);
}

// One pass finds the headings and the blocks. Only lines holding a "[" or "_begin" are looked at
// closely; the text between them is left to memchr and the index of the few sections asked out of order.
void TTxtParser::BuildIndex()
{
    const char* const data = mData.constData();
    const qsizetype size = mData.size();
    auto findBracket = [&](qsizetype from) -> qsizetype {
        if (from >= size)
            return size;
        const void* at = std::memchr(data + from, '[', static_cast<size_t>(size - from));
        return at ? static_cast<const char*>(at) - data : size;
    };
    // The data ends with a NUL (QByteArray keeps one); without one inside, the C library's string
    // search, much quicker than its memory search, finds the markers.
    const bool nulInside = std::memchr(data, 0, static_cast<size_t>(size)) != nullptr;
    auto findBegin = [&](qsizetype from) -> qsizetype {
        if (from >= size)
            return size;
        if (!nulInside) {
            const char* at = std::strstr(data + from, "_begin");
            return at ? at - data : size;
        }
        const qsizetype at = QByteArrayView(mData).indexOf(QByteArrayView("_begin"), from);
        return at < 0 ? size : at;
    };
    auto nextLine = [&](qsizetype pos) { return std::min(LineEnd(pos) + 1, size); };
    auto closeSection = [&](qsizetype at) {
        if (!mSections.empty() && mSections.back().bodyEnd < 0)
            mSections.back().bodyEnd = at;
    };

    mSections.reserve(16);
    qsizetype bracket = findBracket(0);
    qsizetype begin = findBegin(0);
    while (bracket < size || begin < size) {
        if (bracket < begin) {
            // A heading is the only text of its line, blanks aside.
            qsizetype start = bracket;
            while (start > 0 && data[start - 1] != '\n' && static_cast<unsigned char>(data[start - 1]) <= ' ')
                --start;
            const qsizetype next = nextLine(bracket);
            if (start == 0 || data[start - 1] == '\n') {
                const QByteArrayView line = LineAt(start);
                if (IsHeadingLine(line)) {
                    closeSection(start);
                    // Only an exact heading can be asked for.
                    const bool exact = line.front() == '[' && line.back() == ']';
                    Section section{0, start + 1, exact ? line.size() - 2 : 0, next, -1, exact};
                    section.cursor = next;
                    section.exact = exact;
                    mSections.push_back(section);
                    if (begin < next)
                        begin = findBegin(next);
                }
            }
            bracket = findBracket(next); // no other "[" of this line starts a heading
            continue;
        }
        qsizetype start = begin;
        while (start > 0 && data[start - 1] != '\n')
            --start;
        const qsizetype next = nextLine(begin);
        const QByteArrayView line = LineAt(start);
        QByteArrayView key, value;
        bool terminated = false;
        if (!IsHeadingLine(line) && SplitKeyLine(line, &key, &value, &terminated) && terminated &&
            EndsWith(value, "_begin")) {
            QByteArray endValue(value.data(), value.size() - 6);
            endValue.append("_end");
            // A block without its end line is no block: the lines after it stay readable.
            const qsizetype endLine = FindBlockEnd(next, key, endValue);
            if (endLine != kNotFound) {
                const qsizetype after = nextLine(endLine);
                mBlocks.push_back({start, endLine, after});
                bracket = findBracket(after);
                begin = findBegin(after);
                continue;
            }
        }
        begin = findBegin(next);
    }
    closeSection(size);

    // Only the first section of a name can be asked for.
    mSectionSlots.assign(TableSizeFor(mSections.size()), -1);
    const size_t mask = mSectionSlots.size() - 1;
    for (size_t i = 0; i < mSections.size(); ++i) {
        Section& s = mSections[i];
        if (!s.searchable)
            continue;
        s.hash = HashName(-1, SectionName(s));
        for (size_t slot = s.hash & mask;; slot = (slot + 1) & mask) {
            const int other = mSectionSlots[slot];
            if (other < 0) {
                mSectionSlots[slot] = static_cast<int>(i);
                break;
            }
            const Section& o = mSections[static_cast<size_t>(other)];
            if (o.hash == s.hash && EqualsFolded(SectionName(o), SectionName(s))) {
                s.searchable = false;
                break;
            }
        }
    }
}

void TTxtParser::CollectEndLines()
{
    mEndLinesCollected = true;
    const qsizetype size = mData.size();
    for (qsizetype pos = 0; pos < size; pos = std::min(LineEnd(pos) + 1, size)) {
        // Cheap test first: the text before the line's last ";" must end with "_end".
        const QByteArrayView text = LineAt(pos);
        const qsizetype semi = LastSemicolon(text);
        if (semi < 0 || !EndsWith(TrimBytes(text.first(semi)), "_end"))
            continue;
        QByteArrayView key, value;
        bool terminated = false;
        if (SplitKeyLine(text, &key, &value, &terminated) && terminated && EndsWith(value, "_end"))
            mEndLines[EndLineKey(key, value)].append(pos);
    }
}

qsizetype TTxtParser::FindBlockEnd(qsizetype from, QByteArrayView key, QByteArrayView endValue)
{
    const qsizetype size = mData.size();
    if (!mEndLinesCollected) {
        for (qsizetype pos = from; pos < size;) {
            const qsizetype end = LineEnd(pos);
            const QByteArrayView line = LineAt(pos);
            QByteArrayView k, value;
            bool terminated = false;
            if (IsKeyLineOf(line, key) && SplitKeyLine(line, &k, &value, &terminated) && terminated &&
                value == endValue)
                return pos;
            mBlockScanBytes += end + 1 - pos;
            // Blocks without end lines, one after another, would cost a pass each: a table of all end
            // lines answers the rest.
            if (mBlockScanBytes > 2 * size + 65'536) {
                CollectEndLines();
                break;
            }
            pos = end + 1;
        }
        if (!mEndLinesCollected)
            return kNotFound;
    }
    const auto it = mEndLines.constFind(EndLineKey(key, endValue));
    if (it == mEndLines.constEnd())
        return kNotFound;
    const auto at = std::lower_bound(it->cbegin(), it->cend(), from);
    return at == it->cend() ? kNotFound : *at;
}

int TTxtParser::FindSection(QByteArrayView name) const
{
    if (mSectionSlots.empty())
        return -1;
    const quint32 hash = HashName(-1, name);
    const size_t mask = mSectionSlots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int index = mSectionSlots[slot];
        if (index < 0)
            return -1;
        const Section& s = mSections[static_cast<size_t>(index)];
        if (s.hash == hash && EqualsFolded(SectionName(s), name))
            return index;
    }
}

const TTxtParser::Block* TTxtParser::BlockAt(qsizetype beginLine) const
{
    const auto it = std::lower_bound(mBlocks.cbegin(), mBlocks.cend(), beginLine,
                                     [](const Block& b, qsizetype line) { return b.beginLine < line; });
    return it != mBlocks.cend() && it->beginLine == beginLine ? &*it : nullptr;
}

// Calls f(line, name) for each key line the section's lookups in order have passed.
template <typename F> void TTxtParser::ForPassedKeys(const Section& section, F&& f) const
{
    auto block = std::lower_bound(mBlocks.cbegin(), mBlocks.cend(), section.bodyBegin,
                                  [](const Block& b, qsizetype line) { return b.beginLine < line; });
    for (qsizetype pos = section.bodyBegin; pos < section.cursor;) {
        const qsizetype end = LineEnd(pos);
        const QByteArrayView line(mData.constData() + pos, end - pos);
        const void* eq =
            line.isEmpty() ? nullptr : std::memchr(line.data(), '=', static_cast<size_t>(line.size()));
        if (eq && f(pos, line.first(static_cast<const char*>(eq) - line.data())))
            return;
        if (block != mBlocks.cend() && block->beginLine == pos) {
            pos = block->after;
            ++block;
            continue;
        }
        pos = end + 1;
    }
}

// Readers mostly ask a section's keys in the order they were written: then the key is on the next key
// line, and the key lines passed so far are exactly the keys asked before. Those are remembered as bits,
// so a key asked twice is looked up properly instead of being taken from a later duplicate line.
qsizetype TTxtParser::FindKeyInOrder(Section& section, QByteArrayView key)
{
    const int index = static_cast<int>(&section - mSections.data());
    if (mPassedSection != index) {
        mPassed.fill(0);
        ForPassedKeys(section, [this](qsizetype, QByteArrayView name) {
            SetBits(mPassed, KeyBitsOf(name));
            return false;
        });
        mPassedSection = index;
    }
    const char* const data = mData.constData();
    for (qsizetype pos = section.cursor; pos < section.bodyEnd;) {
        // The key holds no line break, so a match cannot reach into the next line.
        if (section.bodyEnd - pos > key.size() && data[pos + key.size()] == '=' &&
            EqualsFolded(QByteArrayView(data + pos, key.size()), key)) {
            const KeyBits bits = KeyBitsOf(key);
            bool again = false;
            if (TestBits(mPassed, bits)) {
                ForPassedKeys(section, [&](qsizetype, QByteArrayView name) {
                    again = EqualsFolded(name, key);
                    return again;
                });
            }
            if (again)
                break;
            SetBits(mPassed, bits);
            return pos;
        }
        const qsizetype end = LineEnd(pos);
        if (HasEquals(QByteArrayView(data + pos, end - pos)))
            break; // another key first: not in order
        pos = end + 1;
    }
    section.inOrder = false;
    return FindKeyIndexed(index, key);
}

void TTxtParser::IndexSection(int section)
{
    Section& s = mSections[static_cast<size_t>(section)];
    s.indexed = true;
    auto block = std::lower_bound(mBlocks.cbegin(), mBlocks.cend(), s.bodyBegin,
                                  [](const Block& b, qsizetype line) { return b.beginLine < line; });
    for (qsizetype pos = s.bodyBegin; pos < s.bodyEnd;) {
        const qsizetype end = LineEnd(pos);
        const QByteArrayView line(mData.constData() + pos, end - pos);
        const void* eq =
            line.isEmpty() ? nullptr : std::memchr(line.data(), '=', static_cast<size_t>(line.size()));
        if (eq) {
            const QByteArrayView name = line.first(static_cast<const char*>(eq) - line.data());
            if ((mKeys.size() + 1) * 2 > mKeySlots.size()) {
                mKeySlots.assign(TableSizeFor(mKeys.size() + 1), -1);
                const size_t mask = mKeySlots.size() - 1;
                for (size_t i = 0; i < mKeys.size(); ++i) {
                    size_t slot = mKeys[i].hash & mask;
                    while (mKeySlots[slot] >= 0)
                        slot = (slot + 1) & mask;
                    mKeySlots[slot] = static_cast<int>(i);
                }
            }
            const quint32 hash = HashName(section, name);
            const size_t mask = mKeySlots.size() - 1;
            for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
                const int index = mKeySlots[slot];
                if (index < 0) {
                    mKeySlots[slot] = static_cast<int>(mKeys.size());
                    mKeys.push_back({hash, section, pos, name.size()});
                    break;
                }
                const KeyEntry& e = mKeys[static_cast<size_t>(index)];
                if (e.hash == hash && e.section == section &&
                    EqualsFolded(QByteArrayView(mData.constData() + e.line, e.nameLength), name))
                    break; // the first line of a key wins
            }
        }
        if (block != mBlocks.cend() && block->beginLine == pos) {
            pos = block->after; // block lines are text, not keys
            ++block;
            continue;
        }
        pos = end + 1;
    }
}

qsizetype TTxtParser::FindKeyIndexed(int section, QByteArrayView key)
{
    if (!mSections[static_cast<size_t>(section)].indexed)
        IndexSection(section);
    if (mKeySlots.empty())
        return kNotFound;
    const quint32 hash = HashName(section, key);
    const size_t mask = mKeySlots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int index = mKeySlots[slot];
        if (index < 0)
            return kNotFound;
        const KeyEntry& e = mKeys[static_cast<size_t>(index)];
        if (e.hash == hash && e.section == section &&
            EqualsFolded(QByteArrayView(mData.constData() + e.line, e.nameLength), key))
            return e.line;
    }
}

// Every lookup passes here: the usual case, the key on the line after the last one, takes no call.
Q_ALWAYS_INLINE QByteArrayView TTxtParser::Lookup(QByteArrayView section, QByteArrayView key,
                                                  const QString* keyText)
{
    mLastKeyLine = kNotFound;
    mLinesPos = mData.size();
    if (!mFileExists)
        return {};
    // Callers read a section's keys one after another: the section of the last lookup comes first.
    if (mSection < 0 || !EqualsFolded(SectionName(mSections[static_cast<size_t>(mSection)]), section))
        mSection = FindSection(section);
    // No stored key holds "=" or a line break.
    if (mSection < 0 || !IsPlainName(key))
        return {};
    Section& s = mSections[static_cast<size_t>(mSection)];
    const char* const data = mData.constData();
    const qsizetype size = mData.size();
    qsizetype line = kNotFound;
    if (s.inOrder && mPassedSection == mSection && s.bodyEnd - s.cursor > key.size() &&
        data[s.cursor + key.size()] == '=' &&
        EqualsFolded(QByteArrayView(data + s.cursor, key.size()), key)) {
        const KeyBits bits = KeyBitsOf(key);
        if (!TestBits(mPassed, bits)) {
            SetBits(mPassed, bits);
            line = s.cursor;
        }
    }
    if (line == kNotFound)
        line = FindKeyElsewhere(s, key);
    if (line == kNotFound)
        return {};

    // The line is the key (as asked, but for letter case), "=", and the value up to the last ";".
    const qsizetype valueBegin = line + key.size() + 1;
    const qsizetype end = FindByte(data, valueBegin, size, '\n');
    const QByteArrayView rest(data + valueBegin, end - valueBegin);
    const qsizetype semi = LastSemicolon(rest);
    const bool terminated = semi >= 0;
    const QByteArrayView value = terminated ? TrimBytes(rest.first(semi)) : QByteArrayView();
    mLastKeyLine = line;
    mLastKeyLength = key.size();
    mLinesPos = std::min(end + 1, size);
    if (s.inOrder) {
        s.cursor = mLinesPos;
        if (terminated && EndsWith(value, "_begin")) {
            if (const Block* block = BlockAt(line))
                s.cursor = block->after;
        }
    }
    if (!terminated) {
        ReportUnterminated(key, keyText);
        return {};
    }
    return value;
}

qsizetype TTxtParser::FindKeyElsewhere(Section& section, QByteArrayView key)
{
    return section.inOrder ? FindKeyInOrder(section, key)
                           : FindKeyIndexed(static_cast<int>(&section - mSections.data()), key);
}

void TTxtParser::ReportUnterminated(QByteArrayView key, const QString* keyText) const
{
    if (mSink) {
        const QString k = keyText ? *keyText : QString::fromUtf8(key);
        mSink->Error(Fmt(Tr("Missing terminating ; for identifier %s"), {k + QLatin1Char('=')}));
    }
}

QString TTxtParser::ReadId(const QString& section, const QString& key)
{
    if (!mFileExists)
        return {};
    const QByteArrayView value = Lookup(Utf8Name(section).View(), Utf8Name(key).View(), &key);
    return QString::fromUtf8(value);
}

QUtf8StringView TTxtParser::ReadIdView(QUtf8StringView section, QUtf8StringView key)
{
    const QByteArrayView value = Lookup(QByteArrayView(section.data(), section.size()),
                                        QByteArrayView(key.data(), key.size()), nullptr);
    return QUtf8StringView(value.data(), value.size());
}

void TTxtParser::ReadLines(QStringList* target, const QString& breakText)
{
    if (!target)
        throw PwError(Tr("TTxtParser.ReadLines: Lines not assigned, aborting!"));
    if (!mFileExists)
        return;
    const Utf8Name endName(breakText.trimmed());
    const QByteArrayView endValue = endName.View();
    const qsizetype size = mData.size();
    // Right after the begin line of a block that ends with this very marker, its end is known.
    if (const Block* block = mLastKeyLine != kNotFound ? BlockAt(mLastKeyLine) : nullptr;
        block && mLinesPos == std::min(LineEnd(block->beginLine) + 1, size)) {
        QByteArrayView key, value;
        bool terminated = false;
        if (SplitKeyLine(LineAt(block->endLine), &key, &value, &terminated) && value == endValue) {
            for (qsizetype pos = mLinesPos; pos < block->endLine; pos = std::min(LineEnd(pos) + 1, size))
                target->append(QString::fromUtf8(LineAt(pos)));
            mLinesPos = block->after;
            return;
        }
    }
    // Without a key found before, any key line whose value is the break text ends the lines.
    const QByteArrayView lastKey = mLastKeyLine != kNotFound
                                       ? QByteArrayView(mData.constData() + mLastKeyLine, mLastKeyLength)
                                       : QByteArrayView();
    while (mLinesPos < size) {
        const QByteArrayView line = LineAt(mLinesPos);
        mLinesPos = std::min(LineEnd(mLinesPos) + 1, size);
        QByteArrayView key, value;
        bool terminated = false;
        if (StartsWithFolded(line, lastKey) && SplitKeyLine(line, &key, &value, &terminated) && terminated &&
            value == endValue && (mLastKeyLine == kNotFound || EqualsFolded(key, lastKey)))
            return;
        target->append(QString::fromUtf8(line));
    }
}

QStringList TTxtParser::ReadBlock(const QString& section, const QString& key, const QString& beginMarker,
                                  const QString& endMarker)
{
    QStringList lines;
    if (!mFileExists)
        return lines;
    const QByteArrayView value = Lookup(Utf8Name(section).View(), Utf8Name(key).View(), &key);
    if (!value.contains(Utf8Name(beginMarker).View()))
        return lines;
    ReadLines(&lines, endMarker);
    return lines;
}

QStringList TTxtParser::SectionNames() const
{
    QStringList names;
    for (const Section& s : mSections) {
        if (s.exact)
            names.append(QString::fromUtf8(SectionName(s)));
    }
    return names;
}

QStringList TTxtParser::DistinctSectionNames() const
{
    QStringList names;
    for (const Section& s : mSections) {
        if (s.searchable)
            names.append(QString::fromUtf8(SectionName(s)));
    }
    return names;
}

QStringList TTxtParser::SectionLines(const QString& section)
{
    QStringList lines;
    if (!mFileExists)
        return lines;
    const int index = FindSection(Utf8Name(section).View());
    if (index < 0)
        return lines;
    const Section& s = mSections[static_cast<size_t>(index)];
    for (qsizetype pos = s.bodyBegin; pos < s.bodyEnd; pos = LineEnd(pos) + 1)
        lines.append(QString::fromUtf8(LineAt(pos)));
    return lines;
}

QStringList TTxtParser::ReadBlockAt(int sectionNumber, const QString& key, const QString& beginMarker,
                                    const QString& endMarker)
{
    QStringList lines;
    mLastKeyLine = kNotFound;
    mLinesPos = mData.size();
    if (!mFileExists || sectionNumber < 0)
        return lines;
    int index = -1;
    for (size_t i = 0, n = 0; i < mSections.size(); ++i) {
        if (mSections[i].exact && static_cast<int>(n++) == sectionNumber) {
            index = static_cast<int>(i);
            break;
        }
    }
    const Utf8Name keyName(key);
    if (index < 0 || !IsPlainName(keyName.View()))
        return lines;
    const qsizetype line = FindKeyIndexed(index, keyName.View());
    if (line == kNotFound)
        return lines;
    const char* const data = mData.constData();
    const qsizetype size = mData.size();
    const qsizetype valueBegin = line + keyName.View().size() + 1;
    const qsizetype end = FindByte(data, valueBegin, size, '\n');
    const QByteArrayView rest(data + valueBegin, end - valueBegin);
    const qsizetype semi = LastSemicolon(rest);
    if (semi < 0) {
        ReportUnterminated(keyName.View(), &key);
        return lines;
    }
    if (!TrimBytes(rest.first(semi)).contains(Utf8Name(beginMarker).View()))
        return lines;
    mLastKeyLine = line;
    mLastKeyLength = keyName.View().size();
    mLinesPos = std::min(end + 1, size);
    ReadLines(&lines, endMarker);
    return lines;
}

bool TTxtParser::FindHeader(const QString& line, const QString& section) const
{
    return mFileExists && line.contains(QLatin1Char('[')) &&
           line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
}

void TTxtParser::CreateFile(const QString& fileName, double now)
{
    ResetReading();
    mOut = std::make_unique<AtomicFileWriter>(fileName);
    mOutName = fileName;
    if (!mOut->Open()) {
        const QString reason = mOut->ErrorString();
        mOut.reset();
        throw PwError(Fmt(Tr("Cannot create file %s. %s"), {QDir::toNativeSeparators(fileName), reason}));
    }
    mFileExists = true;
    mBuffer.clear();
    mBuffer.append((QStringLiteral("// Generated by PaceWright ") + FormatDateTimeC(now) +
                    QStringLiteral(", do not modify"))
                       .toUtf8());
    mBuffer.append(kCrLf);
}

void TTxtParser::WriteHeader(const QString& section)
{
    if (!mOut)
        return;
    const QString name = LineBreaksToBlanks(section).trimmed();
    if (name.isEmpty())
        return;
    mBuffer.append(kCrLf);
    mBuffer.append('[');
    mBuffer.append(name.toUtf8());
    mBuffer.append(']');
    mBuffer.append(kCrLf);
}

void TTxtParser::WriteId(const QString& key, const QString& value)
{
    if (!mOut)
        return;
    const QString v = LineBreaksToBlanks(value).trimmed();
    if (v.isEmpty())
        return;
    mBuffer.append(LineBreaksToBlanks(key).toUtf8());
    mBuffer.append('=');
    mBuffer.append(v.toUtf8());
    mBuffer.append(';');
    mBuffer.append(kCrLf);
}

void TTxtParser::WriteText(const QString& text)
{
    if (!mOut || text.trimmed().isEmpty())
        return;
    mBuffer.append(NormaliseBreaks(text).toUtf8());
    if (!mBuffer.endsWith(kCrLf))
        mBuffer.append(kCrLf);
}

void TTxtParser::WriteLines(const QStringList& lines)
{
    if (!mOut)
        return;
    for (const QString& line : lines) {
        mBuffer.append(NormaliseBreaks(line).toUtf8());
        mBuffer.append(kCrLf);
    }
}

void TTxtParser::WriteBlock(const QString& key, const QString& beginMarker, const QString& endMarker,
                            const QStringList& lines)
{
    if (!mOut)
        return;
    const QByteArray keyBytes = LineBreaksToBlanks(key).toUtf8();
    const QByteArray endBytes = endMarker.trimmed().toUtf8();
    WriteId(key, beginMarker);
    for (const QString& entry : lines) {
        const QStringList parts = NormaliseBreaks(entry).split(QLatin1String(kCrLf));
        for (const QString& part : parts) {
            const QByteArray bytes = part.toUtf8();
            QByteArrayView k, value;
            bool terminated = false;
            if (SplitKeyLine(bytes, &k, &value, &terminated) && terminated &&
                value == QByteArrayView(endBytes) && EqualsFolded(k, keyBytes))
                mBuffer.append(' ');
            mBuffer.append(bytes);
            mBuffer.append(kCrLf);
        }
    }
    WriteId(key, endMarker);
}

bool TTxtParser::CloseFileUnlessSame()
{
    if (mOut) {
        // The banner is the first line; it only tells when the file was generated.
        const auto body = [](QByteArrayView bytes) {
            const QByteArrayView lineEnd(kCrLf);
            const qsizetype end = bytes.indexOf(lineEnd);
            return end < 0 ? QByteArrayView() : bytes.sliced(end + lineEnd.size());
        };
        // Banners differ in length by a few characters at most; a file much longer differs anyway and
        // is not read.
        constexpr qsizetype kBannerSlack = 64;
        QFile old(mOutName);
        if (old.open(QIODevice::ReadOnly) && old.size() <= mBuffer.size() + kBannerSlack) {
            const QByteArray oldBytes = old.read(mBuffer.size() + kBannerSlack);
            if (!body(mBuffer).isEmpty() && body(oldBytes) == body(mBuffer)) {
                mOut.reset(); // discards the unwritten copy
                mBuffer.clear();
                mFileExists = false;
                ResetReading();
                return false;
            }
        }
    }
    CloseFile();
    return true;
}

void TTxtParser::CloseFile()
{
    if (!mOut) {
        ResetReading();
        return;
    }
    std::unique_ptr<AtomicFileWriter> out = std::move(mOut);
    const QByteArray bytes = std::move(mBuffer);
    mBuffer.clear();
    mFileExists = false;
    if (!out->Commit(bytes))
        throw PwError(Fmt(Tr("Failed writing to file %s. %s"),
                          {QDir::toNativeSeparators(mOutName), out->ErrorString()}));
}

} // namespace pw
