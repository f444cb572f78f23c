// The T200 / LT200 lap timer's download: text lines ended by CR, a column legend, two unused lines, one
// time per line and a closing line. The assembler turns the serial port's bytes, in whatever pieces
// they arrive, into those lines; the parser turns the lines into rows of the lap table. A captured file
// (ReadT200File) goes through the same parser.
#pragma once

#include "core/import/LoggerReaders.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace pw {

// The first line of every download: minutes, seconds, hundredths.
inline constexpr char kT200Legend[] = "LT200RX, M, S,hS";
// A record: 8 unused characters, then "mm,ss,hh".
inline constexpr int kT200RecordLength = 16;

class SerialLineAssembler {
public:
    // Bounds that noise or a wrong baud rate reach long before a real download does: a line (valid
    // ones hold 16 characters) and the lines of a download (the legend and the lines before the
    // records, the timer's 2,000 records, the closing line).
    static constexpr int kMaxLineChars = 64;
    static constexpr int kMaxLines = 4 + 2000 + 1;

    // Takes the next received bytes: CR ends a line, LF is dropped, anything else joins the line,
    // a byte that is not printable ASCII as "?". Returns how many lines the bytes completed. After an
    // overflow nothing more is collected.
    qsizetype Feed(QByteArrayView bytes);

    const QStringList& Lines() const { return mLines; }
    // The line being collected, not yet ended by CR.
    const QString& PendingLine() const { return mLine; }
    // A line or the count of lines went beyond its bound; the lines before stay.
    bool Overflowed() const { return mOverflowed; }
    void Clear();

private:
    QStringList mLines;
    QString mLine;
    bool mOverflowed = false;
};

QString TooMuchDataMessage(); // "Too much data received"

// Whether the lines received so far make a whole download: a line after the third that is no record
// (the timer's closing line) ends it, and so does a first line that is not the legend, after which
// nothing received would be read.
bool T200DownloadEnded(const QStringList& lines);

// Fills rows from the download's lines: fewer than four lines import nothing; the first must be the
// legend; the records run from line 4 up to, not including, the last line and end early at a line that
// is not 16 characters long; their times fill the columns of `splitCount` splits row by row. A record
// whose time is not all digits stops the parse with a message naming its line, before any row is
// filled. `splitCount` must be 0..3.
ImportRows ParseT200Data(const QStringList& lines, int splitCount);

} // namespace pw
