// Importing a large AiM Race Studio export: a generated 100 MB file of the Race Studio 3 layout (the lap
// markers in its header, 20 Hz samples of 27 channels after it). The laps sit in the header, so the
// import should cost about what reading the header costs: goal at most 2x `head -c` of the header's
// bytes, run in the same round. Reading the whole file is printed for scale.
#include "core/import/CsvRecords.h"
#include "core/import/LoggerReaders.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace pw;

namespace {

// Target size of the generated export; WriteExport checks it before each data row, so the file
// ends at or just past 100 MiB.
constexpr qint64 kFileBytes = 100LL * 1024 * 1024;
// An odd count, so Median takes the true middle: of 21 sorted times it returns the one at index
// 10.
constexpr int kRounds = 21;
constexpr int kChannels = 27;
// Each lap adds one cumulative marker and one segment time to the header, so the import is
// expected to return this many rows.
constexpr int kLaps = 40;

// Builds the whole header in memory with CRLF line ends: key/value lines, the marker and segment
// rows, an empty line, then channel names and units, then another empty line.
QByteArray Header()
{
    QByteArray markers = "\"Beacon Markers\"";
    QByteArray times = "\"Segment Times\"";
    double at = 0;
    for (int lap = 0; lap < kLaps; ++lap) {
        // Lap durations vary between 61 and 65 seconds: lap 0 gives 61000 ms, and lap 1 gives
        // 61000 + 7919 % 4000 = 64919 ms.
        const int ms = 61'000 + (lap * 7919) % 4000;
        // The running sum makes each marker the lap's end time in seconds: 61.000, then 125.919.
        at += ms / 1000.0;
        markers += ",\"" + QByteArray::number(at, 'f', 3) + '"';
        // Formats m:ss.mmm with zero padding: 64919 ms becomes "1:04.919".
        times += QStringLiteral(",\"%1:%2.%3\"")
                     .arg(ms / 60'000)
                     .arg((ms / 1000) % 60, 2, 10, QLatin1Char('0'))
                     .arg(ms % 1000, 3, 10, QLatin1Char('0'))
                     .toLatin1();
    }
    QByteArray out = "\"Format\",\"AiM CSV File\"\r\n"
                     "\"Session\",\"Lakeside Park\"\r\n"
                     "\"Vehicle\",\"Rotax Max\"\r\n"
                     "\"Racer\",\"Anna\"\r\n"
                     "\"Championship\",\"\"\r\n"
                     "\"Comment\",\"\"\r\n"
                     "\"Date\",\"Sunday, November 9, 2025\"\r\n"
                     "\"Time\",\"10:16 AM\"\r\n"
                     "\"Sample Rate\",\"20\"\r\n";
    // After the loop `at` holds the last marker, so the duration matches the end of the final lap.
    out += "\"Duration\",\"" + QByteArray::number(at, 'f', 3) + "\"\r\n";
    // The trailing "\r\n\r\n" ends the segment row and adds the empty line that separates it from
    // the channel names.
    out += "\"Segment\",\"Session\"\r\n" + markers + "\r\n" + times + "\r\n\r\n";
    QByteArray names = "\"Time\"";
    QByteArray units = "\"s\"";
    // Starts at 1 because "Time" is the first column, which gives 27 columns in all.
    for (int c = 1; c < kChannels; ++c) {
        names += ",\"Channel " + QByteArray::number(c) + '"';
        units += ",\"\xC2\xB0\x43\"";
    }
    return out + names + "\r\n" + units + "\r\n\r\n";
}

// Writes the header, then the data rows in blocks of about 1 MiB. Returns false if the file cannot
// be opened or any write is short.
bool WriteExport(const QString& path, const QByteArray& header)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(header) != header.size())
        return false;
    QByteArray block;
    // The time column steps by 0.05 s per row, which is 20 Hz: row 3 is written as "0.150".
    for (int row = 0; f.size() + block.size() < kFileBytes; ++row) {
        block += '"' + QByteArray::number(row * 0.05, 'f', 3) + '"';
        for (int c = 1; c < kChannels; ++c)
            block += ",\"" + QByteArray::number((row * 31 + c * 17) % 10'000 / 7.0, 'f', 4) + '"';
        block += "\r\n";
        // Flushing once the block passes 1 MiB keeps memory bounded while writing 100 MiB.
        if (block.size() > (1 << 20)) {
            if (f.write(block) != block.size())
                return false;
            block.clear();
        }
    }
    // Writes the remainder. An empty block writes 0 bytes and so still counts as success.
    return f.write(block) == block.size();
}

// Takes its argument by value, so sorting leaves the caller's vector untouched. It needs at least
// one value; for an even count it returns the upper of the two middle values.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big_rs3.csv"));
    const QByteArray header = Header();
    if (!dir.isValid() || !WriteExport(path, header)) {
        std::fprintf(stderr, "cannot write the generated export\n");
        return 1;
    }
    // The byte count handed to `head -c` below, found with the same comma-separated header scan
    // the import uses.
    const qsizetype headerBytes = CsvHeaderEnd(header, ',');
    std::printf("generated export: %lld bytes, header %lld bytes, %d laps\n",
                static_cast<long long>(QFile(path).size()), static_cast<long long>(headerBytes), kLaps);

    std::vector<double> headTimes;
    std::vector<double> importTimes;
    size_t laps = 0;
    QElapsedTimer timer;
    for (int round = 0; round < kRounds; ++round) {
        // Taking turns spreads a busy spell of the machine over both sides.
        timer.start();
        QProcess head;
        // Discarding head's output means the round measures only the read, not any writing of the
        // bytes.
        head.setStandardOutputFile(QProcess::nullDevice());
        head.start(QStringLiteral("head"), {QStringLiteral("-c"), QString::number(headerBytes), path});
        // Qt's default wait is 30 seconds; a timeout counts as a failure just like a nonzero exit.
        if (!head.waitForFinished() || head.exitCode() != 0) {
            std::fprintf(stderr, "head -c failed\n");
            return 1;
        }
        headTimes.push_back(timer.nsecsElapsed() / 1e9);

        timer.start();
        // The timed span covers both the byte read and the parse.
        const ImportRows read =
            ReadLoggerFile(ImportSource::AimCsv, ReadLoggerFileBytes(path, ImportSource::AimCsv), 0, path);
        importTimes.push_back(timer.nsecsElapsed() / 1e9);
        // Every round parses the same file, so the last round's row count stands for all of them.
        laps = read.rows.size();
        if (!read.message.isEmpty()) {
            std::fprintf(stderr, "import failed: %s\n", qPrintable(read.message));
            return 1;
        }
    }

    // Measured once after the rounds, not as a median; it only gives scale.
    timer.start();
    qint64 whole = 0;
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            while (!f.atEnd())
                whole += f.read(1 << 20).size();
        }
    }
    const double wholeSeconds = timer.nsecsElapsed() / 1e9;

    const double headSeconds = Median(headTimes);
    const double importSeconds = Median(importTimes);
    std::printf("head -c %lld: %.3f ms; import (header read and laps): %.3f ms; %zu laps\n",
                static_cast<long long>(headerBytes), headSeconds * 1e3, importSeconds * 1e3, laps);
    std::printf("whole-file read for scale: %lld bytes in %.1f ms\n", static_cast<long long>(whole),
                wholeSeconds * 1e3);
    // The ratio is printed only. The program returns 0 whether or not the 2x goal is met.
    std::printf("import of a 100 MB export: %.2fx head -c of its header (goal 2x)\n",
                importSeconds / headSeconds);
    return 0;
}
