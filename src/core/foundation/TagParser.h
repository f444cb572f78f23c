// The reader and writer of the tagged text format that nearly every data file uses: a banner line,
// "[section]" headings, "key=value;" lines and free-text blocks between marker key lines.
//
// Reading loads the file once and finds its sections and blocks in one pass; values are looked up in
// the file's own bytes. Keys asked in the order they stand cost no index at all; a section asked out of
// order is indexed once. The first section of a name and the first line of a key in it answer every
// lookup. Only a heading line ends a section, a value runs to the last ";" of its line, and a block (a
// key whose value ends with "_begin") is raw text up to the line of the same key whose value is the
// matching "_end" marker, so user text inside values and blocks cannot hide keys.
// Writing collects the file and commits it whole in CloseFile; the old file stays until that succeeds.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUtf8StringView>
#include <array>
#include <memory>
#include <vector>

namespace pw {

class AtomicFileWriter;
class IMessageSink;

class TTxtParser {
public:
    // Damaged key lines are reported to the sink; reading goes on. The sink may be null.
    explicit TTxtParser(IMessageSink* sink = nullptr);
    ~TTxtParser(); // a writer that was never closed leaves the old file untouched
    TTxtParser(const TTxtParser&) = delete;
    TTxtParser& operator=(const TTxtParser&) = delete;

    // Reading. A missing file is not an error: every lookup then yields the empty value. Raises
    // FileReadError when the file exists but cannot be read, or holds no text (binary data). Lines may
    // end with CR LF, LF or CR alone; UTF-16 with a byte order mark reads as well. Returns whether the
    // file exists.
    bool OpenFile(const QString& fileName);
    // Reads from bytes in memory as if they were a file's content.
    void OpenText(const QByteArray& bytes);
    // The trimmed value of the key in the first section of that name; names ignore ASCII case.
    // Keys containing "=" are never found (such a key cannot be written so that it reads back).
    QString ReadId(const QString& section, const QString& key);
    // The same value as UTF-8, viewing the file's bytes: no string is made. Valid until the next
    // OpenFile, OpenText or CloseFile. For readers of many files (indexes of sessions).
    QUtf8StringView ReadIdView(QUtf8StringView section, QUtf8StringView key);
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
    // Commits a written file whole: every byte written and synced to disk, or PwError is raised and
    // the old file stays as it was. Ends reading.
    void CloseFile();
    // CloseFile for a file written again and again with the same content (the settings at every start
    // and exit): when the file on disk already holds the same lines below its banner, it is left as it
    // is, and no flush to the disk holds the program up. Returns whether the file was written.
    bool CloseFileUnlessSame();

    bool FileExists() const { return mFileExists; }

private:
    // Offsets are byte positions in mData; a line runs from its start to its "\n" (a "\r" before it
    // is not part of the line).
    struct Section {
        quint32 hash;
        qsizetype nameBegin;
        qsizetype nameLength;
        qsizetype bodyBegin; // the line after the heading
        qsizetype bodyEnd;   // the next heading line, or the end of the file
        bool searchable;     // the first section of its name
        bool indexed = false;
        // While keys are asked in file order: the next line to look at.
        bool inOrder = true;
        qsizetype cursor = 0;
        bool exact = false; // "[name]" with no blanks around it: a section that can be named
    };
    struct Block {
        qsizetype beginLine; // the key line with the begin marker
        qsizetype endLine;   // the key line with the end marker
        qsizetype after;     // the line after the end line
    };
    struct KeyEntry {
        quint32 hash;
        int section;
        qsizetype line;
        qsizetype nameLength;
    };
    static constexpr qsizetype kNotFound = -1;

    void ResetReading();
    void LoadText(QByteArray utf8);
    void BuildIndex();
    qsizetype FindBlockEnd(qsizetype from, QByteArrayView key, QByteArrayView endValue);
    void CollectEndLines();
    int FindSection(QByteArrayView name) const;
    qsizetype FindKeyElsewhere(Section& section, QByteArrayView key);
    qsizetype FindKeyInOrder(Section& section, QByteArrayView key);
    template <typename F> void ForPassedKeys(const Section& section, F&& f) const;
    qsizetype FindKeyIndexed(int section, QByteArrayView key);
    void IndexSection(int section);
    const Block* BlockAt(qsizetype beginLine) const;
    qsizetype LineEnd(qsizetype pos) const; // the "\n" ending the line, or the end of the data
    QByteArrayView LineAt(qsizetype pos) const;
    QByteArrayView SectionName(const Section& s) const;
    QByteArrayView Lookup(QByteArrayView section, QByteArrayView key, const QString* keyText);
    void ReportUnterminated(QByteArrayView key, const QString* keyText) const;

    IMessageSink* mSink;
    bool mFileExists = false;

    // Reading state
    QByteArray mData; // UTF-8, lines ended by LF (and CR)
    std::vector<Section> mSections;
    std::vector<int> mSectionSlots; // open addressing over mSections, -1 = free
    std::vector<Block> mBlocks;     // in file order
    std::vector<KeyEntry> mKeys;    // keys of the indexed sections
    std::vector<int> mKeySlots;
    qsizetype mBlockScanBytes = 0;                 // spent looking for block ends line by line
    bool mEndLinesCollected = false;               // a hostile file made that too costly: use the table
    QHash<QByteArray, QList<qsizetype>> mEndLines; // folded key + '\0' + "..._end" value -> lines
    int mSection = -1;                             // the section of the last lookup
    int mPassedSection = -1;                       // the section whose passed keys mPassed holds
    std::array<quint64, 64> mPassed{};             // hash bits of the keys passed in order
    qsizetype mLinesPos = 0;                       // where ReadLines goes on: the line after the last key
    qsizetype mLastKeyLine = kNotFound;            // the line of the last key found
    qsizetype mLastKeyLength = 0;

    // Writing state
    std::unique_ptr<AtomicFileWriter> mOut;
    QByteArray mBuffer;
    QString mOutName;
};

} // namespace pw
