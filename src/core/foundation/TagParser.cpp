#include "foundation/TagParser.h"

#include "foundation/DateTimeValue.h"
#include "foundation/PwError.h"
#include "foundation/Seams.h"
#include "foundation/TextEncoding.h"
#include "foundation/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

bool EqualsFolded(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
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

quint32 HashName(int section, QByteArrayView name)
{
    quint32 h = 2166136261u ^ static_cast<quint32>(section + 1) * 0x9E3779B1u;
    for (const char c : name) {
        h ^= static_cast<unsigned char>(FoldAscii(c));
        h *= 16777619u;
    }
    return h ^ (h >> 15);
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
bool SplitKeyLine(QByteArrayView line, QByteArrayView* key, QByteArrayView* value, bool* terminated)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    *key = line.first(eq);
    const qsizetype semi = line.lastIndexOf(';');
    *terminated = semi > eq;
    *value = *terminated ? TrimBytes(line.sliced(eq + 1, semi - eq - 1)) : QByteArrayView();
    return true;
}

QByteArray EndLineKey(QByteArrayView key, QByteArrayView value)
{
    QByteArray k;
    k.reserve(key.size() + value.size() + 1);
    for (const char c : key)
        k.append(FoldAscii(c));
    k.append('\0');
    k.append(value.data(), value.size());
    return k;
}

// A name asked by a caller, as UTF-8 without a heap allocation for the usual short ASCII names.
class Utf8Name {
public:
    explicit Utf8Name(const QString& text)
    {
        bool ascii = true;
        for (const QChar c : text) {
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        }
        if (ascii) {
            mBuffer.resize(text.size());
            for (qsizetype i = 0; i < text.size(); ++i)
                mBuffer[i] = static_cast<char>(text[i].unicode());
        } else {
            const QByteArray utf8 = text.toUtf8();
            mBuffer.append(utf8.constData(), utf8.size());
        }
    }
    QByteArrayView View() const { return QByteArrayView(mBuffer.data(), mBuffer.size()); }

private:
    QVarLengthArray<char, 128> mBuffer;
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
    mEndLines.clear();
    mEndLinesCollected = false;
    mPos = 0;
    mLastKey.clear();
}

bool TTxtParser::OpenFile(const QString& fileName)
{
    ResetReading();
    mOut.reset();
    const QFileInfo info(fileName);
    if (!info.exists() || info.isDir())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw PwError(
            Fmt(Tr("Cannot open file %s. %s"), {QDir::toNativeSeparators(fileName), file.errorString()}));
    QByteArray bytes = file.readAll();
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

int TTxtParser::InsertIfAbsent(int section, int line, QByteArrayView name)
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
    mEntries.push_back({hash, section, line, name.data() - mData.constData(), name.size()});
    mSlots[slot] = index;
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
    mEntries.reserve(mLines.size());

    int section = -1; // entry of the section being read; -1 outside a searchable section
    for (int i = 0; i < lineCount; ++i) {
        const QByteArrayView line = LineView(i);
        if (IsHeadingLine(line)) {
            section = -1;
            // Only an exact heading can be asked for, and only the first section of a name counts.
            if (line.front() == '[' && line.back() == ']') {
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
            InsertIfAbsent(section, i, key);
        if (terminated && value.endsWith("_begin")) {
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
    const QByteArrayView data(mData);
    size_t line = 0;
    qsizetype from = 0;
    while (true) {
        const qsizetype hit = data.indexOf(QByteArrayView("_end"), from);
        if (hit < 0)
            break;
        while (line < mLines.size() && mLines[line].begin + mLines[line].length < hit + 4)
            ++line;
        if (line >= mLines.size())
            break;
        const QByteArrayView text = LineView(static_cast<int>(line));
        QByteArrayView key, value;
        bool terminated = false;
        if (SplitKeyLine(text, &key, &value, &terminated) && terminated && value.endsWith("_end"))
            mEndLines[EndLineKey(key, value)].append(static_cast<int>(line));
        from = mLines[line].begin + mLines[line].length + 1;
        ++line;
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
    const Utf8Name sectionName(section);
    const Utf8Name keyName(key);
    const int sectionEntry = FindEntry(-1, sectionName.View());
    const int keyEntry =
        (sectionEntry < 0 || keyName.View().contains('=')) ? -1 : FindEntry(sectionEntry, keyName.View());
    if (keyEntry < 0) {
        mPos = static_cast<int>(mLines.size());
        mLastKey.clear();
        return {};
    }
    const int line = mEntries[static_cast<size_t>(keyEntry)].line;
    mPos = line + 1;
    mLastKey = keyName.View().toByteArray();
    QByteArrayView k, value;
    bool terminated = false;
    SplitKeyLine(LineView(line), &k, &value, &terminated);
    if (!terminated) {
        if (mSink)
            mSink->Error(Fmt(Tr("Missing terminating ; for identifier %s"), {key + QLatin1Char('=')}));
        return {};
    }
    return QString::fromUtf8(value);
}

void TTxtParser::ReadLines(QStringList* target, const QString& breakText)
{
    if (!target)
        throw PwError(Tr("TTxtParser.ReadLines: Lines not assigned, aborting!"));
    if (!mFileExists)
        return;
    const QByteArray endValue = breakText.trimmed().toUtf8();
    const int lineCount = static_cast<int>(mLines.size());
    while (mPos < lineCount) {
        const QByteArrayView line = LineView(mPos++);
        QByteArrayView key, value;
        bool terminated = false;
        if (StartsWithFolded(line, mLastKey) && SplitKeyLine(line, &key, &value, &terminated) && terminated &&
            value == QByteArrayView(endValue) && (mLastKey.isEmpty() || EqualsFolded(key, mLastKey)))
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

bool TTxtParser::FindHeader(const QString& line, const QString& section) const
{
    return mFileExists && line.contains(QLatin1Char('[')) &&
           line.compare(QLatin1Char('[') + section + QLatin1Char(']'), Qt::CaseInsensitive) == 0;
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
