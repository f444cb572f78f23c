// Records of the delimited text that loggers' analysis software exports: fields may be quoted, and a
// quoted field may hold the delimiter, doubled quotes and line breaks (a racer's comment). Read on the
// file's bytes, so that the end of a header can be found in a file read piece by piece before anything
// is decoded.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace pw {

struct CsvRecord {
    std::vector<QByteArray> fields; // unquoted, blanks kept
    // The line holds nothing but delimiters, blanks and tabs: the empty line that ends a header, also
    // as the padded ",,,," line some exports write.
    bool blank = false;
};

// Reads the record that starts at `from`. Returns the offset just after its line end, or -1 when the
// bytes end before it and `atEnd` is false (more bytes are to come). With `atEnd` a record cut short
// ends with the bytes; no record starts at the end of the bytes. At most `maxFields` fields are kept
// (0 when only the record's end and blankness are wanted); the rest of the line is passed over.
qsizetype ReadCsvRecord(QByteArrayView bytes, qsizetype from, char delimiter, bool atEnd, CsvRecord* out,
                        qsizetype maxFields = 1024);

// The offset just after the first blank record, or -1 when there is none in the bytes.
qsizetype CsvHeaderEnd(QByteArrayView bytes, char delimiter);

// Finds the header's end in bytes that arrive in pieces; it reads each record once it is whole.
class CsvHeaderEndFinder {
public:
    explicit CsvHeaderEndFinder(char delimiter) : mDelimiter(delimiter) {}
    // Appends the piece and returns the header's end as an offset from the first byte, or -1 while
    // it has not come yet.
    qsizetype Feed(QByteArrayView piece);
    // All bytes fed so far.
    const QByteArray& Bytes() const { return mBytes; }

private:
    char mDelimiter;
    QByteArray mBytes;
    qsizetype mRecordStart = 0;
};

// Decodes fields of one text: UTF-8 when the whole text is valid UTF-8, otherwise Windows-1252.
class FieldDecoder {
public:
    explicit FieldDecoder(QByteArrayView text);
    QString operator()(QByteArrayView field) const;

private:
    bool mUtf8;
};

// The bytes after a UTF-8 byte order mark, if any.
QByteArrayView WithoutByteOrderMark(QByteArrayView bytes);

} // namespace pw
