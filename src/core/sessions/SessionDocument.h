// The session document: one outing on track with its conditions, notes, pit-stop list and the lap
// times of the four driver slots, and its ".ses" file. A file is read whole into a new document, so a
// refused or failed open never touches the session the window holds.
#pragma once

#include "core/foundation/Units.h"
#include "core/timing/PitStopPlan.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace pw {

class IMessageSink;
class TTxtParser;

struct SessionSlot {
    QString name;
    double startTime = 0; // date-time value, 0 = never started
    double stopTime = 0;
    qint32 pitStopTimeMs = 0;
    std::vector<qint32> splitTimes;
};

class SessionDocument {
public:
    static constexpr int kSlots = 4;

    // Keys of the shown fields, in the order they are written.
    static const QStringList& ConditionKeys();
    static const QStringList& NotesKeys();

    // What the stored value of a field measures, when it is shown in the units of the options.
    static std::optional<Quantity> QuantityOf(const QString& key);

    // Field texts as shown (in the display units), keyed by their file keys.
    QString Field(const QString& key) const { return mFields.value(key); }
    void SetField(const QString& key, const QString& text);
    const QHash<QString, QString>& Fields() const { return mFields; }

    QString vehicle; // vehicle type code of the file ("mc", "sidecar", "gokart", "car")
    QString driverNotes;
    QString vehicleNotes;
    QString splitsPerLap = QStringLiteral("0");
    QString setupFileName;        // "conditions"/"setup" of older files, read only
    double partStatusUpdated = 0; // equals slot 1's start when the part status was updated from it
    PitStopPlan pitStops;
    std::array<SessionSlot, kSlots> slots;

    // Empties every field that the notes part of a file fills (Clear notes).
    void ClearNotes();

private:
    QHash<QString, QString> mFields;
};

// Writes the document atomically. `appendSetup` writes the setup sections with the open writer.
// Raises PwError on a write failure; the old file then stays.
void SaveSessionFile(const SessionDocument& doc, const QString& path, const Units& units, double now,
                     const std::function<void(TTxtParser&)>& appendSetup = {});

// Reads a whole session file into a new document. Raises PwError when the file is missing or
// unreadable, belongs to another vehicle type than `currentVehicle` (when that is not empty), or holds
// damaged split lists. Damaged key lines go to the sink. `readSetup` reads the setup sections from the
// open reader once everything else has been read without a failure.
SessionDocument LoadSessionFile(const QString& path, const Units& units, const QString& currentVehicle,
                                IMessageSink* sink, const std::function<void(TTxtParser&)>& readSetup = {});

// The notes part only: fills the notes fields, blocks and pit-stop list of `doc` from the reader.
void ReadSessionNotes(TTxtParser& reader, const Units& units, SessionDocument& doc);

} // namespace pw
