// The reader and writer of the tagged text format that nearly every data file uses: a banner line,
// "[section]" headings, "key=value;" lines and free-text blocks between marker key lines.
//
// Reading loads the file once and indexes it: the first section of a name and the first line of a key
// in it answer every lookup. Only a heading line ends a section, a value runs to the last ";" of its
// line, and a block (a key whose value ends with "_begin") is raw text up to the line of the same key
// whose value is the matching "_end" marker, so user text inside values and blocks cannot hide keys.
// Writing goes through a temporary file that replaces the old one only when CloseFile succeeds.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QSaveFile;

namespace pw {

class IMessageSink;

class TTxtParser {
public:
    // Damaged key lines are reported to the sink; reading goes on. The sink may be null.
    explicit TTxtParser(IMessageSink* sink = nullptr);
    ~TTxtParser(); // a writer that was never closed leaves the old file untouched
    TTxtParser(const TTxtParser&) = delete;
    TTxtParser& operator=(const TTxtParser&) = delete;

    // Reading. A missing file is not an error: every lookup then yields the empty value.
    // Raises PwError when the file exists but cannot be read. Returns whether the file exists.
    bool OpenFile(const QString& fileName);
    // Reads from bytes in memory as if they were a file's content.
    void OpenText(const QByteArray& bytes);
    // The trimmed value of the key in the first section of that name; names ignore ASCII case.
    // Keys containing "=" are never found (such a key cannot be written so that it reads back).
    QString ReadId(const QString& section, const QString& key);
    // Appends the lines after the last key found by ReadId up to the line of that same key whose value
    // is breakText (consumed, not appended), or to the end of the file. Raises PwError on a null list.
    void ReadLines(QStringList* target, const QString& breakText);
    // The lines of a block, or nothing when the key's value does not contain the begin marker.
    QStringList ReadBlock(const QString& section, const QString& key, const QString& beginMarker,
                          const QString& endMarker);
    // Whether the line is exactly the heading of the section (case ignored, no blanks allowed).
    bool FindHeader(const QString& line, const QString& section) const;
    // The names of all sections in file order, as written: later sections of a name already seen are
    // included, and case is kept. For stores whose section names hold user data that may differ only
    // in case; ReadBlockAt then reads from the section chosen by its place in this list.
    QStringList SectionNames() const;
    // ReadBlock in the n-th section of SectionNames(); nothing when there is no such section.
    QStringList ReadBlockAt(int sectionNumber, const QString& key, const QString& beginMarker,
                            const QString& endMarker);
    // The names of the readable sections (the first of each name), as written, in file order.
    QStringList DistinctSectionNames() const;
    // The raw lines of the first section of that name after its heading, up to the next heading
    // outside a block; blocks are included whole. Empty when there is no such section.
    QStringList SectionLines(const QString& section);

    // Writing. The banner carries `now` (a date-time value). Raises PwError when the file cannot be
    // created; nothing is replaced until CloseFile.
    void CreateFile(const QString& fileName, double now);
    void WriteHeader(const QString& section);
    // Empty (or blank) values are not written; line breaks in the key or value become blanks.
    void WriteId(const QString& key, const QString& value);
    // Free text, line breaks normalised; a final line break is added when missing.
    void WriteText(const QString& text);
    void WriteLines(const QStringList& lines);
    // key=beginMarker; the lines, key=endMarker;. A line that would read as the end line is shifted
    // by one blank so that it cannot end the block early.
    void WriteBlock(const QString& key, const QString& beginMarker, const QString& endMarker,
                    const QStringList& lines);
    // Commits a written file (raises PwError when that fails; the old file then stays) or ends reading.
    void CloseFile();

    bool FileExists() const { return mFileExists; }

private:
    struct Line {
        qsizetype begin;
        qsizetype length;
    };
    struct Entry {
        quint32 hash;
        int section;             // -1 for a section entry
        int line;                // key line, or the heading line of a section
        bool terminated = false; // a key line with its ";"
        qsizetype nameBegin;
        qsizetype nameLength;
        qsizetype valueBegin = 0; // trimmed value of a key line
        qsizetype valueLength = 0;
    };

    void ResetReading();
    void BuildIndex();
    void SplitLines();
    int FindBlockEnd(int beginLine, QByteArrayView key, QByteArrayView endValue);
    void CollectEndLines();
    int FindEntry(int section, QByteArrayView name) const;
    // Adds the entry unless its section already holds the name; returns the index of the entry kept.
    int InsertIfAbsent(int section, int line, QByteArrayView name, QByteArrayView value = {},
                       bool terminated = false);
    QByteArrayView LineView(int line) const;
    QByteArrayView EntryName(const Entry& entry) const;

    IMessageSink* mSink;
    bool mFileExists = false;

    // Reading state
    QByteArray mData;   // UTF-8
    bool mAscii = true; // values then need no decoding
    std::vector<Line> mLines;
    std::vector<Entry> mEntries;
    std::vector<int> mSlots;     // open addressing over mEntries, -1 = free
    std::vector<int> mLineEntry; // per line: the key entry it holds, -1 for none
    bool mEndLinesCollected = false;
    QHash<QByteArray, QList<int>> mEndLines; // folded key + '\0' + "..._end" value -> lines in order
    int mPos = 0;                            // line after the last key found
    int mLastKeyEntry = -1;                  // entry of the last key found, whose block ReadLines reads
    bool mHasLastSection = false;
    QString mLastSection;
    int mLastSectionEntry = -1;
    // Every "[name]" line outside blocks, in file order.
    std::vector<int> mHeadingLines;

    // Writing state
    std::unique_ptr<QSaveFile> mOut;
    QByteArray mBuffer;
    QString mOutName;
};

} // namespace pw
