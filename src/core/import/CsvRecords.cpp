/*
 * Reads delimited records straight from the file's bytes, so that nothing needs decoding until the
 * header has been found. ReadCsvRecord is a four-state scanner that returns one record.
 * CsvHeaderEnd and CsvHeaderEndFinder::Feed call it in a loop with no fields kept, and stop at the
 * first blank record. Feed keeps its bytes and its record start across calls, and passes atEnd
 * false so that a record cut short waits for the next piece. FieldDecoder chooses UTF-8 or
 * Windows-1252 once for a whole text and then decodes each field the same way.
 */
#include "core/import/CsvRecords.h"

#include "core/foundation/TextEncoding.h"

namespace pw {

qsizetype ReadCsvRecord(QByteArrayView bytes, qsizetype from, char delimiter, bool atEnd, CsvRecord* out,
                        qsizetype maxFields)
{
    // The record is reset before anything else, so a -1 return leaves it with no fields.
    out->fields.clear();
    out->blank = true;
    const qsizetype n = bytes.size();
    if (from >= n)
        return -1;

    // A quote opens a quoted field only at the field's start; elsewhere it is a character like any.
    enum class State { FieldStart, Unquoted, Quoted, QuoteInQuoted };
    State state = State::FieldStart;
    bool blank = true;
    QByteArray field;
    // Once maxFields fields are stored, later characters and fields are dropped, but the scan
    // still runs to the line end so that the returned offset stays right.
    auto keep = [&] { return static_cast<qsizetype>(out->fields.size()) < maxFields; };
    auto endField = [&] {
        if (keep())
            out->fields.push_back(field);
        field.clear();
    };

    for (qsizetype i = from; i < n; ++i) {
        const char c = bytes[i];
        if (state == State::Quoted) {
            if (c == '"')
                state = State::QuoteInQuoted;
            else if (keep())
                field += c;
            continue;
        }
        // After a closing quote, any character other than a second quote is read as unquoted text:
        // `"ab"c` gives the field abc.
        if (state == State::QuoteInQuoted) {
            if (c == '"') { // a doubled quote stands for one
                if (keep())
                    field += c;
                state = State::Quoted;
                continue;
            }
            state = State::Unquoted;
        }
        // A line break ends the record only outside quotes, because the Quoted state has already
        // continued above.
        if (c == '\n' || c == '\r') {
            qsizetype end = i + 1;
            if (c == '\r') {
                if (i + 1 < n) {
                    if (bytes[i + 1] == '\n')
                        end = i + 2;
                } else if (!atEnd) {
                    return -1; // the LF of a CR LF may come with the next piece
                }
            }
            endField();
            // A quote or any character other than a blank or tab clears blank, so `,,,,` is blank
            // but `,"",` is not.
            out->blank = blank;
            return end;
        }
        if (c == delimiter) {
            endField();
            state = State::FieldStart;
            continue;
        }
        if (c == '"' && state == State::FieldStart) {
            state = State::Quoted;
            blank = false;
            continue;
        }
        if (c != ' ' && c != '\t')
            blank = false;
        state = State::Unquoted;
        if (keep())
            field += c;
    }
    // Bytes that end without a line break form a record only when atEnd is set; that record ends
    // at n.
    if (!atEnd)
        return -1;
    endField();
    out->blank = blank;
    return n;
}

qsizetype CsvHeaderEnd(QByteArrayView bytes, char delimiter)
{
    CsvRecord record;
    qsizetype from = 0;
    // With maxFields 0 only each record's end and blankness are computed; the loop stops at -1
    // once from reaches the end of the bytes.
    for (qsizetype end; (end = ReadCsvRecord(bytes, from, delimiter, true, &record, 0)) >= 0; from = end) {
        if (record.blank)
            return end;
    }
    return -1;
}

qsizetype CsvHeaderEndFinder::Feed(QByteArrayView piece)
{
    mBytes += piece;
    CsvRecord record;
    // On -1, mRecordStart stays at the unfinished record's start, so the next Feed reads that
    // record again from its first byte.
    for (qsizetype end; (end = ReadCsvRecord(mBytes, mRecordStart, mDelimiter, false, &record, 0)) >= 0;
         mRecordStart = end) {
        if (record.blank)
            return end;
    }
    return -1;
}

FieldDecoder::FieldDecoder(QByteArrayView text) : mUtf8(IsValidUtf8(text)) {}

QString FieldDecoder::operator()(QByteArrayView field) const
{
    return mUtf8 ? QString::fromUtf8(field) : DecodeWindows1252(field);
}

QByteArrayView WithoutByteOrderMark(QByteArrayView bytes)
{
    // Only the three-byte UTF-8 mark is removed.
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

} // namespace pw
