// Bullet DVR lap lists: from the line "LAP 001" on, each "LAP" line opens a lap and holds its time,
// each following "spl" line one of its split times; the value stands at the 11th character. The
// finish of a lap is its time minus its splits.
#include "core/import/LapTimeParsers.h"
#include "core/import/ReaderSupport.h"

#include "core/foundation/LapTimeText.h"
#include "core/foundation/PwError.h"

namespace pw {

namespace {

struct BulletLap {
    qint64 lapMs = 0;
    qint64 splitSumMs = 0;
    QStringList splits;
};

QString ValueOf(QStringView line)
{
    return line.mid(10, 9).trimmed().toString();
}

} // namespace

ImportRows ReadBulletDvrFile(QByteArrayView bytes, int splitCount, const QString& /*fileName*/)
{
    ImportRows result;
    result.splitCount = splitCount;
    const QString text = ImportText(bytes);
    LineScanner lines(text);
    QStringView line;
    bool found = false;
    while (!found && lines.Next(line))
        found = line.startsWith(QLatin1String("LAP 001"));
    if (!found)
        return result;

    // All laps are read before any row is written: laps that disagree on their splits must not be
    // joined into misaligned rows.
    std::vector<BulletLap> laps;
    try {
        do {
            if (line.startsWith(QLatin1String("LAP"))) {
                if (static_cast<qsizetype>(laps.size()) >= kMaxImportRows) {
                    result.message = TooManyTimesMessage();
                    return result;
                }
                laps.emplace_back();
                laps.back().lapMs = ParseLapTimeMs(ValueOf(line));
            } else if (line.startsWith(QLatin1String("spl"))) {
                BulletLap& lap = laps.back();
                if (lap.splits.size() >= kMaxImportSplits) {
                    result.message = TooManySplitsMessage();
                    return result;
                }
                lap.splits << ValueOf(line);
                lap.splitSumMs += ParseLapTimeMs(lap.splits.back());
            } else {
                break;
            }
        } while (lines.Next(line));
    } catch (const PwError& e) {
        result.message = e.Message();
        return result;
    }

    const qsizetype splits = laps.back().splits.size();
    for (const BulletLap& lap : laps) {
        if (lap.splits.size() != splits) {
            result.message = TooFewSplitsMessage();
            return result;
        }
    }
    result.splitCount = static_cast<int>(splits);
    result.rows.reserve(laps.size());
    for (const BulletLap& lap : laps) {
        LapRow row;
        for (qsizetype i = 0; i < splits; ++i)
            row[static_cast<size_t>(i)] = lap.splits[i];
        row[static_cast<size_t>(splits)] = LapCellText(lap.lapMs - lap.splitSumMs);
        result.rows.push_back(std::move(row));
    }
    return result;
}

} // namespace pw
