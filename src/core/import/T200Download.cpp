#include "core/import/T200Download.h"

#include "core/import/LapTimeParsers.h"
#include "core/import/ReaderSupport.h"

#include "core/foundation/Translate.h"

#include <algorithm>

namespace pw {

namespace {

enum class Route { Serial, File };

QString FirstLineMessage(const QString& read, Route route)
{
    const QString pattern =
        route == Route::Serial
            ? Tr("Unrecognized data in first line.\n\nRead:     \t%s\nExpected: \t%s\n\nPlease make sure "
                 "you have selected the correct download mode")
            : Tr("Unrecognized data in first line.\n\nRead:     \t%s\nExpected: \t%s\n\nPlease make sure "
                 "you have selected the correct file");
    return Fmt(pattern, {read, QLatin1String(kT200Legend)});
}

ImportRows Refused(int splitCount, const QString& message)
{
    ImportRows result;
    result.splitCount = std::clamp(splitCount, 0, kMaxImportSplits);
    result.message = message;
    return result;
}

// Characters 9 to 16 with a 0 appended: minutes, seconds and thousandths for the fixed-width parser.
std::optional<qint32> RecordTime(const QString& line)
{
    const QStringView time = QStringView(line).sliced(8);
    for (qsizetype i : {0, 1, 3, 4, 6, 7}) {
        if (time[i] < QLatin1Char('0') || time[i] > QLatin1Char('9'))
            return std::nullopt;
    }
    return ParseFixedWidthTime(time.toString() + QLatin1Char('0'));
}

} // namespace

qsizetype SerialLineAssembler::Feed(QByteArrayView bytes)
{
    qsizetype completed = 0;
    for (const char byte : bytes) {
        if (mOverflowed)
            break;
        if (byte == '\n')
            continue;
        if (byte == '\r') {
            if (mLines.size() >= kMaxLines) {
                mOverflowed = true;
                break;
            }
            mLines << mLine;
            mLine.clear();
            ++completed;
            continue;
        }
        if (mLine.size() >= kMaxLineChars) {
            mOverflowed = true;
            break;
        }
        const bool printable = byte >= 0x20 && byte < 0x7F;
        mLine += printable ? QLatin1Char(byte) : QLatin1Char('?');
    }
    return completed;
}

void SerialLineAssembler::Clear()
{
    mLines.clear();
    mLine.clear();
    mOverflowed = false;
}

QString TooMuchDataMessage()
{
    return Tr("Too much data received");
}

bool T200DownloadEnded(const QStringList& lines)
{
    if (lines.isEmpty())
        return false;
    if (lines.first() != QLatin1String(kT200Legend))
        return true;
    for (qsizetype i = 3; i < lines.size(); ++i) {
        if (lines[i].size() != kT200RecordLength)
            return true;
    }
    return false;
}

ImportRows ParseT200Data(const QStringList& lines, int splitCount)
{
    ImportRows result;
    result.splitCount = splitCount;
    // A count outside the table's columns would never move the fill on to the next row.
    if (splitCount < 0 || splitCount > kMaxImportSplits) {
        result.splitCount = 0;
        result.message = SplitCountMessage();
        return result;
    }
    if (lines.size() < 4)
        return result;
    if (lines.first() != QLatin1String(kT200Legend)) {
        result.message = FirstLineMessage(lines.first(), Route::Serial);
        return result;
    }

    // Every record is read before the first row is filled, so that a bad one leaves the table as it was.
    std::vector<qint32> times;
    for (qsizetype i = 3; i + 1 < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.size() != kT200RecordLength)
            break;
        const auto ms = RecordTime(line);
        if (!ms) {
            result.message = Fmt(Tr("Unrecognized lap time in line %d: %s"), {QString::number(i + 1), line});
            return result;
        }
        times.push_back(*ms);
    }

    const size_t columns = static_cast<size_t>(splitCount) + 1;
    for (size_t i = 0; i < times.size(); ++i) {
        if (i % columns == 0 && !AddImportRow(result, LapRow{}))
            return result;
        result.rows.back()[i % columns] = LapCellText(times[i]);
    }
    return result;
}

ImportRows ReadT200File(QByteArrayView bytes, int splitCount, const QString& /*fileName*/)
{
    // Captured files end their lines as the terminal program saved them: CR LF, LF or CR alone.
    const QString text = ImportText(bytes);
    QStringList lines;
    bool trailerRead = false;
    for (qsizetype pos = 0; pos < text.size() && !trailerRead;) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        const QString line = text.sliced(pos, end - pos);
        pos = end;
        if (pos < text.size() && text[pos] == QLatin1Char('\r'))
            ++pos;
        if (pos < text.size() && text[pos] == QLatin1Char('\n'))
            ++pos;

        if (lines.isEmpty() && line != QLatin1String(kT200Legend))
            return Refused(splitCount, FirstLineMessage(line, Route::File));
        if (lines.size() >= SerialLineAssembler::kMaxLines)
            return Refused(splitCount, TooMuchDataMessage());
        // The legend and the two lines after it, then records up to and including the first line
        // that is not one, as a download over the line ends.
        lines << line;
        trailerRead = T200DownloadEnded(lines);
    }
    if (lines.isEmpty())
        return Refused(splitCount, FirstLineMessage(QString(), Route::File));
    return ParseT200Data(lines, splitCount);
}

} // namespace pw
