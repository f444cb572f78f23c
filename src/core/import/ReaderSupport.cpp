/*
 * Holds the helpers that every reader shares. A line scanner walks the decoded text, while small
 * slicing functions find fields by their separator. AddImportRow caps the row count, and a set of
 * translated messages gives the texts that readers put into ImportRows.
 */
#include "core/import/ReaderSupport.h"

#include "core/foundation/TextEncoding.h"
#include "core/foundation/Translate.h"
#include "core/timing/LapTimer.h"

namespace pw {

// Lines end at LF and a CR just before it is dropped, so "a\r\nb\n" gives "a", then "b", then
// false; there is no empty line after the last LF, and a last line without LF is still returned.
bool LineScanner::Next(QStringView& line)
{
    if (mPos >= mText.size())
        return false;
    qsizetype end = mText.indexOf(QLatin1Char('\n'), mPos);
    const qsizetype next = end < 0 ? mText.size() : end + 1;
    if (end < 0)
        end = mText.size();
    if (end > mPos && mText[end - 1] == QLatin1Char('\r'))
        --end;
    line = mText.sliced(mPos, end - mPos);
    mPos = next;
    return true;
}

QString ImportText(QByteArrayView bytes)
{
    return DecodeFileText(bytes);
}

bool AddImportRow(ImportRows& result, LapRow row)
{
    // The row that would exceed kMaxImportRows is refused and the message set; a false result
    // tells the reader to stop, and the rows read so far stay.
    if (static_cast<qsizetype>(result.rows.size()) >= kMaxImportRows) {
        result.message = TooManyTimesMessage();
        return false;
    }
    result.rows.push_back(std::move(row));
    return true;
}

LapRow FirstColumnRow(const QString& text)
{
    LapRow row;
    row[0] = text;
    return row;
}

qsizetype CountSubText(QStringView text, QStringView sub)
{
    if (sub.isEmpty())
        return 0;
    qsizetype count = 0;
    // Occurrences are counted without overlap: "aa" is found once in "aaa".
    for (qsizetype at = text.indexOf(sub); at >= 0; at = text.indexOf(sub, at + sub.size()))
        ++count;
    return count;
}

// Gives the position just after the count-th separator, or -1 when there are fewer; "a,b,c" with
// count 2 gives 4, and a count of 0 gives 0.
qsizetype AfterNth(QStringView line, QChar ch, qsizetype count)
{
    qsizetype pos = 0;
    for (qsizetype found = 0; found < count; ++found) {
        const qsizetype at = line.indexOf(ch, pos);
        if (at < 0)
            return -1;
        pos = at + 1;
    }
    return pos;
}

// The field runs from `from` to the next separator or the line's end; "a,b" from 2 gives "b", and
// `from` equal to the line's size gives an empty field.
QStringView FieldFrom(QStringView line, qsizetype from, QChar ch)
{
    const qsizetype end = line.indexOf(ch, from);
    return line.sliced(from, (end < 0 ? line.size() : end) - from);
}

QString FailedReadingMessage(const QString& fileName)
{
    return Fmt(Tr("Failed reading file %s!"), {fileName});
}

QString TooFewSplitsMessage()
{
    return Tr("Too few split times in file!");
}

QString TooManySplitsMessage()
{
    return Tr("Too many split times in file!");
}

QString TooManyTimesMessage()
{
    return Fmt(Tr("Too many lap times! One driver holds at most %s split times."),
               {QString::number(TLapTimer::kMaxSplitTimes)});
}

QString SplitCountMessage()
{
    return Tr("The number of split times must be 0, 1, 2 or 3!");
}

QString HeaderCutShortMessage(const QString& fileName)
{
    return Fmt(Tr("The header of file %s is cut short!"), {fileName});
}

QString NoLapMarkersMessage(const QString& fileName)
{
    return Fmt(Tr("No lap markers in file %s!"), {fileName});
}

QString NoCompleteLapMessage(const QString& fileName)
{
    return Fmt(Tr("No complete lap in file %s!"), {fileName});
}

QString PartialLapNote()
{
    return Tr("1 partial lap left out");
}

} // namespace pw
