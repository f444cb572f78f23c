// The pit-stop list of a session: planned or recorded stops (lap, fuel, tires, other work) and the
// recalculation that fills in the fuel stops still needed from a chosen lap onwards.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

struct PitStopEntry {
    QString lap;  // a whole number
    QString fuel; // a number to fill, any other text = fill-up, empty = no fuel
    QString tires;
    QString other;
    bool operator==(const PitStopEntry&) const = default;
};

struct PitStopInputs {
    QString tankCapacity;
    QString leastAmount;
    QString consumptionPerLap;
    QString lapsToRun;
    bool volumeInLitres = true;
};

class PitStopPlan {
public:
    // Laps beyond this are refused by the recalculation: it must never grow without end.
    static constexpr int kMaxLaps = 10'000;

    const std::vector<PitStopEntry>& Entries() const { return mEntries; }
    void SetEntries(std::vector<PitStopEntry> entries);
    void Clear() { mEntries.clear(); }

    // Adds an entry (trimmed) and keeps the list sorted by lap; returns its row after sorting.
    int Add(const PitStopEntry& entry);
    int Replace(int row, const PitStopEntry& entry);
    void Remove(int row);
    void SortByLap();

    // Rows of the stored block ("lap,fuel,tires,other" as comma text) and back.
    QStringList ToLines() const;
    void FromLines(const QStringList& lines);

    struct RecalcResult {
        bool changed = false;
        QString message; // set when the inputs cannot give a plan; nothing was changed then
    };
    RecalcResult ReCalcPitStops(int fromLap, const PitStopInputs& inputs);

private:
    std::vector<PitStopEntry> mEntries;
};

} // namespace pw
