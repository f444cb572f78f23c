// What the logger file readers share: the decoded text walked line by line without copying it, the
// bounded row list and the readers' messages.
#pragma once

#include "core/import/LoggerReaders.h"

#include <QString>
#include <QStringView>

namespace pw {

// The lines of a text without their line ends (LF or CR LF); a final line end opens no further line.
class LineScanner {
public:
    explicit LineScanner(QStringView text) : mText(text) {}
    bool Next(QStringView& line);

private:
    QStringView mText;
    qsizetype mPos = 0;
};

// The decoded text of a file's bytes.
QString ImportText(QByteArrayView bytes);

// Appends a row; when the table is full it sets the message instead and answers false.
bool AddImportRow(ImportRows& result, LapRow row);
// A row holding one time in its first data column.
LapRow FirstColumnRow(const QString& text);

// How often `text` holds `sub` (not overlapping); 0 for a text shorter than it.
qsizetype CountSubText(QStringView text, QStringView sub);
// The position just after the count-th occurrence of `ch` in the line, or -1 when it holds fewer.
qsizetype AfterNth(QStringView line, QChar ch, qsizetype count);
// The text from `from` up to the next `ch` (or the end of the line).
QStringView FieldFrom(QStringView line, qsizetype from, QChar ch);

QString FailedReadingMessage(const QString& fileName);
QString TooFewSplitsMessage();
QString TooManySplitsMessage();
QString TooManyTimesMessage();
QString SplitCountMessage();
QString HeaderCutShortMessage(const QString& fileName);
QString NoLapMarkersMessage(const QString& fileName);
QString NoCompleteLapMessage(const QString& fileName);
QString PartialLapNote();

} // namespace pw
