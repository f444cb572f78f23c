#include "core/foundation/TagParser.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TextEncoding.h"
#include "core/foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHashFunctions>
#include <QSaveFile>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

namespace pw {

namespace {

constexpr char kCrLf[] = "\r\n";

inline char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Names are short: plain loops beat calls into the C library here.
inline bool SameBytes(const char* a, const char* b, qsizetype n)
{
    for (; n >= 8; a += 8, b += 8, n -= 8) {
        quint64 x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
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

bool StartsWithFolded(QByteArrayView text, QByteArrayView prefix)
{
    return text.size() >= prefix.size() && EqualsFolded(text.first(prefix.size()), prefix);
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

// The stored form trims everything up to the blank, control characters included.
QByteArrayView TrimBytes(QByteArrayView v)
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

// Splits "key=value;" into the key (before the first "=") and the trimmed value (up to the last ";").
// Returns false when the line has no "="; `terminated` tells whether a ";" follows the "=".
bool IsAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    qsizetype n = bytes.size();
    quint64 any = 0;
    for (; n >= 8; p += 8, n -= 8) {
        quint64 word;
        std::memcpy(&word, p, 8);
        any |= word;
    }
    for (; n > 0; ++p, --n)
        any |= static_cast<unsigned char>(*p);
    return (any & 0x8080808080808080ULL) == 0;
}

qsizetype LastSemicolon(QByteArrayView line)
{
    for (qsizetype i = line.size() - 1; i >= 0; --i) {
        if (line[i] == ';')
            return i;
    }
    return -1;
}

bool SplitKeyLine(QByteArrayView line, QByteArrayView* key, QByteArrayView* value, bool* terminated)
{
    qsizetype eq = 0;
    while (eq < line.size() && line[eq] != '=')
        ++eq;
    if (eq == line.size())
        return false;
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
            mHasEquals |= src[i] == u'=';
        }
        if (all >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            mBuffer.clear();
            mBuffer.append(utf8.constData(), utf8.size());
        }
    }
    QByteArrayView View() const { return QByteArrayView(mBuffer.data(), mBuffer.size()); }
    bool HasEquals() const { return mHasEquals; }

private:
    QVarLengthArray<char, 128> mBuffer;
    bool mHasEquals = false;
};

QString OneLine(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s;
}

// Editor line breaks of any kind become CR LF.
QString NormaliseBreaks(const QString& text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    s.replace(QLatin1Char('\n'), QLatin1String(kCrLf));
    return s;
}

} // namespace

TTxtParser::TTxtParser(IMessageSink* sink) : mSink(sink) {}

TTxtParser::~TTxtParser() = default;

void TTxtParser::ResetReading()
{
    mFileExists = false;
    mData.clear();
    mLines.clear();
    mEntries.clear();
    mSlots.clear();
    mLineEntry.clear();
    mHeadingLines.clear();
    mEndLines.clear();
    mEndLinesCollected = false;
    mPos = 0;
    mLastKeyEntry = -1;
    mHasLastSection = false;
    mLastSection.clear();
    mLastSectionEntry = -1;
}

bool TTxtParser::OpenFile(const QString& fileName)
{
    ResetReading();
    mOut.reset();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        // Only now ask why: a missing file is no error, so most reads cost no extra look-up.
        const QFileInfo info(fileName);
        if (!info.exists() || info.isDir())
            return false;
        throw PwError(
            Fmt(Tr("Cannot open file %s. %s"), {QDir::toNativeSeparators(fileName), file.errorString()}));
    }
    // No data file of the program comes near this; a device or a hostile file must not fill memory.
    constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;
    QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        throw PwError(Fmt(Tr("File %s is too large to be read."), {QDir::toNativeSeparators(fileName)}));
    if (file.error() != QFileDevice::NoError)
        throw PwError(
            Fmt(Tr("Cannot read file %s. %s"), {QDir::toNativeSeparators(fileName), file.errorString()}));
    OpenText(bytes);
    return true;
}

void TTxtParser::OpenText(const QByteArray& bytes)
{
    ResetReading();
    mOut.reset();
    mData = FileBytesToUtf8(bytes);
    mAscii = IsAscii(mData);
    mFileExists = true;
    BuildIndex();
}

QByteArrayView TTxtParser::LineView(int line) const
{
    const Line& l = mLines[static_cast<size_t>(line)];
    return QByteArrayView(mData.constData() + l.begin, l.length);
}

QByteArrayView TTxtParser::EntryName(const Entry& entry) const
{
    return QByteArrayView(mData.constData() + entry.nameBegin, entry.nameLength);
}

void TTxtParser::SplitLines()
{
    const char* const data = mData.constData();
    const qsizetype size = mData.size();
    mLines.reserve(static_cast<size_t>(size / 24 + 16));
    qsizetype pos = 0;
    while (pos < size) {
        const void* nl = std::memchr(data + pos, '\n', static_cast<size_t>(size - pos));
        const qsizetype end = nl ? static_cast<const char*>(nl) - data : size;
        qsizetype length = end - pos;
        if (length > 0 && data[end - 1] == '\r')
            --length;
        mLines.push_back({pos, length});
        pos = end + 1;
    }
}

int TTxtParser::FindEntry(int section, QByteArrayView name) const
{
    if (mSlots.empty())
        return -1;
    const quint32 hash = HashName(section, name);
    const size_t mask = mSlots.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int index = mSlots[slot];
        if (index < 0)
            return -1;
        const Entry& e = mEntries[static_cast<size_t>(index)];
        if (e.hash == hash && e.section == section && EqualsFolded(EntryName(e), name))
            return index;
    }
}

int TTxtParser::InsertIfAbsent(int section, int line, QByteArrayView name, QByteArrayView value,
                               bool terminated)
{
    const quint32 hash = HashName(section, name);
    const size_t mask = mSlots.size() - 1;
    size_t slot = hash & mask;
    for (;; slot = (slot + 1) & mask) {
        const int index = mSlots[slot];
        if (index < 0)
            break;
        const Entry& e = mEntries[static_cast<size_t>(index)];
        if (e.hash == hash && e.section == section && EqualsFolded(EntryName(e), name))
            return index;
    }
    const int index = static_cast<int>(mEntries.size());
    const char* const base = mData.constData();
    mEntries.push_back({hash, section, line, terminated, name.data() - base, name.size(),
                        value.isNull() ? 0 : value.data() - base, value.size()});
    mSlots[slot] = index;
    if (section >= 0)
        mLineEntry[static_cast<size_t>(line)] = index;
    return index;
}

void TTxtParser::BuildIndex()
{
    SplitLines();
    const int lineCount = static_cast<int>(mLines.size());
    // At most one entry per line: a table twice that size never fills.
    size_t slots = 16;
    while (slots < 2 * mLines.size() + 2)
        slots *= 2;
    mSlots.assign(slots, -1);
    mLineEntry.assign(mLines.size(), -1);
    mEntries.reserve(mLines.size());

    int section = -1; // entry of the section being read; -1 outside a searchable section
    for (int i = 0; i < lineCount; ++i) {
        const QByteArrayView line = LineView(i);
        if (IsHeadingLine(line)) {
            section = -1;
            // Only an exact heading can be asked for, and only the first section of a name counts.
            if (line.front() == '[' && line.back() == ']') {
                mHeadingLines.push_back(i);
                const QByteArrayView name = line.sliced(1, line.size() - 2);
                const int before = static_cast<int>(mEntries.size());
                const int index = InsertIfAbsent(-1, i, name);
                if (index == before)
                    section = index;
            }
            continue;
        }
        QByteArrayView key, value;
        bool terminated = false;
        if (!SplitKeyLine(line, &key, &value, &terminated))
            continue;
        if (section >= 0)
            InsertIfAbsent(section, i, key, value, terminated);
        if (terminated && EndsWith(value, "_begin")) {
            QByteArray endValue(value.data(), value.size() - 6);
            endValue.append("_end");
            // A block without its end line is no block: the lines after it stay readable.
            const int end = FindBlockEnd(i, key, endValue);
            if (end > i)
                i = end;
        }
    }
    mPos = 0;
}

void TTxtParser::CollectEndLines()
{
    mEndLinesCollected = true;
    for (size_t line = 0; line < mLines.size(); ++line) {
        // Cheap test first: the text before the line's last ";" must end with "_end".
        const QByteArrayView text = LineView(static_cast<int>(line));
        const qsizetype semi = LastSemicolon(text);
        if (semi < 0 || !EndsWith(TrimBytes(text.first(semi)), "_end"))
            continue;
        QByteArrayView key, value;
        bool terminated = false;
        if (SplitKeyLine(text, &key, &value, &terminated) && terminated && EndsWith(value, "_end"))
            mEndLines[EndLineKey(key, value)].append(static_cast<int>(line));
    }
}

int TTxtParser::FindBlockEnd(int beginLine, QByteArrayView key, QByteArrayView endValue)
{
    if (!mEndLinesCollected)
        CollectEndLines();
    const auto it = mEndLines.constFind(EndLineKey(key, endValue));
    if (it == mEndLines.constEnd())
        return -1;
    const auto after = std::upper_bound(it->cbegin(), it->cend(), beginLine);
    return after == it->cend() ? -1 : *after;
}

QString TTxtParser::ReadId(const QString& section, const QString& key)
{
    if (!mFileExists)
        return {};
    // Callers read a section's keys one after another: remember the last section asked.
    if (!mHasLastSection || (section.constData() != mLastSection.constData() && section != mLastSection)) {
        mLastSection = section;
        mHasLastSection = true;
        mLastSectionEntry = FindEntry(-1, Utf8Name(section).View());
    }
    const Utf8Name keyName(key);
    int keyEntry = -1;
    if (mLastSectionEntry >= 0 && !keyName.HasEquals()) {
        // Readers mostly ask keys in the order they were written: try the line after the last one.
        if (mPos < static_cast<int>(mLineEntry.size())) {
            const int next = mLineEntry[static_cast<size_t>(mPos)];
            if (next >= 0 && mEntries[static_cast<size_t>(next)].section == mLastSectionEntry &&
                EqualsFolded(EntryName(mEntries[static_cast<size_t>(next)]), keyName.View()))
                keyEntry = next;
        }
        if (keyEntry < 0)
            keyEntry = FindEntry(mLastSectionEntry, keyName.View());
    }
    mLastKeyEntry = keyEntry;
    if (keyEntry < 0) {
        mPos = static_cast<int>(mLines.size());
        return {};
    }
    const Entry& entry = mEntries[static_cast<size_t>(keyEntry)];
    mPos = entry.line + 1;
    if (!entry.terminated) {
        if (mSink)
            mSink->Error(Fmt(Tr("Missing terminating ; for identifier %s"), {key + QLatin1Char('=')}));
        return {};
    }
    const QByteArrayView value(mData.constData() + entry.valueBegin, entry.valueLength);
    return mAscii ? QString::fromLatin1(value) : QString::fromUtf8(value);
}

void TTxtParser::ReadLines(QStringList* target, const QString& breakText)
{
    if (!target)
        throw PwError(Tr("TTxtParser.ReadLines: Lines not assigned, aborting!"));
    if (!mFileExists)
        return;
    const QByteArray endValue = breakText.trimmed().toUtf8();
    // Without a key found before, any key line whose value is the break text ends the lines.
    const QByteArrayView lastKey =
        mLastKeyEntry >= 0 ? EntryName(mEntries[static_cast<size_t>(mLastKeyEntry)]) : QByteArrayView();
    const int lineCount = static_cast<int>(mLines.size());
    while (mPos < lineCount) {
        const QByteArrayView line = LineView(mPos++);
        QByteArrayView key, value;
        bool terminated = false;
        if (StartsWithFolded(line, lastKey) && SplitKeyLine(line, &key, &value, &terminated) && terminated &&
            value == QByteArrayView(endValue) && (mLastKeyEntry < 0 || EqualsFolded(key, lastKey)))
            return;
        target->append(QString::fromUtf8(line));
    }
}

QStringList TTxtParser::ReadBlock(const QString& section, const QString& key, const QString& beginMarker,
                                  const QString& endMarker)
{
    QStringList lines;
    if (!ReadId(section, key).contains(beginMarker))
        return lines;
    ReadLines(&lines, endMarker);
    return lines;
}

QStringList TTxtParser::SectionNames() const
{
    QStringList names;
    names.reserve(static_cast<qsizetype>(mHeadingLines.size()));
    for (int line : mHeadingLines) {
        const QByteArrayView heading = LineView(line);
        names << QString::fromUtf8(heading.sliced(1, heading.size() - 2));
    }
    return names;
}

QStringList TTxtParser::ReadBlockAt(int sectionNumber, const QString& key, const QString& beginMarker,
                                    const QString& endMarker)
{
    QStringList lines;
    if (!mFileExists || sectionNumber < 0 || sectionNumber >= static_cast<int>(mHeadingLines.size()))
        return lines;
    const Utf8Name keyName(key);
    if (keyName.HasEquals())
        return lines;
    const QByteArray endValue = endMarker.trimmed().toUtf8();
    const int lineCount = static_cast<int>(mLines.size());
    // The same walk as the index: the first line of the key counts, blocks of other keys are skipped.
    for (int i = mHeadingLines[static_cast<size_t>(sectionNumber)] + 1; i < lineCount; ++i) {
        const QByteArrayView line = LineView(i);
        if (IsHeadingLine(line))
            break;
        QByteArrayView k, value;
        bool terminated = false;
        if (!SplitKeyLine(line, &k, &value, &terminated))
            continue;
        if (EqualsFolded(k, keyName.View())) {
            if (!terminated || !QString::fromUtf8(value).contains(beginMarker))
                break;
            const int end = FindBlockEnd(i, k, endValue);
            const int stop = end > i ? end : lineCount;
            for (int j = i + 1; j < stop; ++j)
                lines << QString::fromUtf8(LineView(j));
            break;
        }
        if (terminated && EndsWith(value, "_begin")) {
            QByteArray blockEnd(value.data(), value.size() - 6);
            blockEnd.append("_end");
            const int end = FindBlockEnd(i, k, blockEnd);
            if (end > i)
                i = end;
        }
    }
    return lines;
}

bool TTxtParser::FindHeader(const QString& line, const QString& section) const
{
    return mFileExists && line.contains(QLatin1Char('[')) &&
           line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
}

QStringList TTxtParser::DistinctSectionNames() const
{
    QStringList names;
    for (const Entry& e : mEntries) {
        if (e.section < 0) {
            const QByteArrayView name = EntryName(e);
            names << (mAscii ? QString::fromLatin1(name) : QString::fromUtf8(name));
        }
    }
    return names;
}

QStringList TTxtParser::SectionLines(const QString& section)
{
    QStringList lines;
    if (!mFileExists)
        return lines;
    const int entry = FindEntry(-1, Utf8Name(section).View());
    if (entry < 0)
        return lines;
    const int lineCount = static_cast<int>(mLines.size());
    // The same walk as BuildIndex: a heading inside a block ends nothing.
    int last = mEntries[static_cast<size_t>(entry)].line;
    for (int i = last + 1; i < lineCount; ++i) {
        const QByteArrayView line = LineView(i);
        if (IsHeadingLine(line))
            break;
        last = i;
        QByteArrayView key, value;
        bool terminated = false;
        if (SplitKeyLine(line, &key, &value, &terminated) && terminated && EndsWith(value, "_begin")) {
            QByteArray endValue(value.data(), value.size() - 6);
            endValue.append("_end");
            const int end = FindBlockEnd(i, key, endValue);
            if (end > i)
                last = i = end;
        }
    }
    const int first = mEntries[static_cast<size_t>(entry)].line + 1;
    for (int i = first; i <= last; ++i) {
        const QByteArrayView line = LineView(i);
        lines << (mAscii ? QString::fromLatin1(line) : QString::fromUtf8(line));
    }
    return lines;
}

void TTxtParser::CreateFile(const QString& fileName, double now)
{
    ResetReading();
    mOut = std::make_unique<QSaveFile>(fileName);
    mOutName = fileName;
    if (!mOut->open(QIODevice::WriteOnly)) {
        const QString reason = mOut->errorString();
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
    const QString name = OneLine(section).trimmed();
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
    const QString v = OneLine(value).trimmed();
    if (v.isEmpty())
        return;
    mBuffer.append(OneLine(key).toUtf8());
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
    const QByteArray keyBytes = OneLine(key).toUtf8();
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

void TTxtParser::CloseFile()
{
    if (!mOut) {
        ResetReading();
        return;
    }
    std::unique_ptr<QSaveFile> out = std::move(mOut);
    const QByteArray bytes = std::move(mBuffer);
    mBuffer.clear();
    mFileExists = false;
    if (out->write(bytes) != bytes.size() || !out->commit()) {
        const QString reason = out->errorString();
        out.reset(); // discards the temporary file; the old file stays
        throw PwError(Fmt(Tr("Failed writing to file %s. %s"), {QDir::toNativeSeparators(mOutName), reason}));
    }
}

} // namespace pw
