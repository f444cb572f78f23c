// Sessions side by side: one column per session file, one row per recorded value (session information,
// conditions, lap figures, session notes and, optionally, every setup value). The rows come from one
// table of row definitions, each holding its title and the reader of its value, so the titles and the
// values of every session are produced by the same walk and can never be misaligned. Rows without any
// value are dropped, and on request rows whose values are all the same.
#pragma once

#include "core/foundation/Units.h"
#include "core/sessions/LapSeries.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QJsonObject;

namespace pw {

class IMessageSink;
class TLapTimer;
class TTxtParser;

// The choices of the "Compare Sessions" dialog (all ticked by default) and what the rows depend on.
struct CompareOptions {
    bool includeSetup = true;               // "Include setup information"
    bool hideIdentical = true;              // "Don't show identical values"
    bool includeSessionInfo = true;         // "Include session information"
    QString vehicle = QStringLiteral("mc"); // the current vehicle type: which wheels and setup rows
    Units units;
    IMessageSink* sink = nullptr; // damaged key lines of the files
};

// One session file as the row readers see it. A file that does not exist or cannot be read reads as
// empty; the comparison then leaves its column empty.
class CompareSource {
public:
    CompareSource(const QString& path, IMessageSink* sink);
    ~CompareSource();
    CompareSource(const CompareSource&) = delete;
    CompareSource& operator=(const CompareSource&) = delete;

    bool IsReadable() const { return mReadable; }
    const QString& Path() const { return mPath; }
    QString Read(const QString& section, const QString& key);
    // Slot 1's laps; none when the split list is damaged.
    const TLapTimer& Timer();
    bool LapsDamaged();

private:
    QString mPath;
    std::unique_ptr<TTxtParser> mReader;
    std::unique_ptr<TLapTimer> mTimer;
    bool mReadable = false;
    bool mDamaged = false;
};

struct CompareRowDefinition {
    QString title;
    std::function<QString(CompareSource&)> value;
};

// The row definitions for the options, in order; the first is the session name.
std::vector<CompareRowDefinition> CompareRowDefinitions(const CompareOptions& options);
// The titles of the definitions, and the values one file gives for them (all empty for a file that
// cannot be read); both lists have one entry per definition.
QStringList CompareTitles(const std::vector<CompareRowDefinition>& rows);
QStringList CompareValues(const std::vector<CompareRowDefinition>& rows, CompareSource& source);

struct ComparisonRow {
    QString title;
    QStringList values; // one per column
};

struct ComparisonTable {
    QStringList paths;               // the compared files, in the order given
    QStringList columns;             // their file names without folder
    QStringList unreadable;          // the paths whose columns are empty because the file could not be read
    std::vector<ComparisonRow> rows; // the kept rows; the first is the session name
    std::vector<LapSeries> laps;     // slot 1's laps per column
    bool IsEmpty() const { return columns.isEmpty(); }
};

// Told each step as its text ("Storing titles...", a file name + "...", ...) and the share done in
// per cent; returning false cancels, and the comparison is then empty.
using CompareProgress = std::function<bool(const QString& step, int percent)>;

// Builds the comparison of the files in the given order. A file that no longer exists gives an empty
// column of the right length and is left out of the empty and identical rules.
ComparisonTable BuildComparison(const QStringList& files, const CompareOptions& options,
                                const CompareProgress& progress = {});

// The JSON object of `pacewright compare`: {"columns": [file names], "rows": [{"title", "values"}]}.
QJsonObject ComparisonJson(const ComparisonTable& table);
// The table as aligned plain text, titles first.
QString ComparisonText(const ComparisonTable& table);

} // namespace pw
