// The tire list of the current vehicle type: the tires in the order they were added, their lookup by
// ID for the tire setup and the tire history, the changes the page makes, and the unsaved state with
// its question before the list is left or replaced by another vehicle type's list.
#pragma once

#include "core/foundation/VehicleType.h"
#include "core/tires/TireRecord.h"

#include <QString>
#include <optional>
#include <vector>

namespace pw {

class IMessageSink;
class IPrompter;

class TireList {
public:
    // The folder holding the files, without a trailing separator (the data folder).
    explicit TireList(QString folder = QString());

    const QString& Folder() const { return mFolder; }
    void SetFolder(const QString& folder) { mFolder = folder; }
    VehicleKind Vehicle() const { return mVehicle; }
    // The file of the current vehicle type; "" for a type without a tire list.
    QString FilePath() const;

    // Loads the file of the vehicle type in place of the current list; unsaved changes are dropped.
    // A missing file gives an empty list. Raises PwError when the file cannot be read: the list is
    // then empty and saving is refused, so the unread file is not replaced.
    void OpenTireList(VehicleKind kind, IMessageSink* sink = nullptr);
    // Writes the file of the current type (nothing for a type without a list) and clears the dirty
    // flag. Raises PwError on failure; the old file and the dirty flag then stay.
    void SaveTireList(double now);

    // "Unsaved Tire List changes exists, save now?" when the list is dirty; Yes saves. Returns whether
    // the caller may go on (false on Cancel). A failed save raises PwError.
    bool ConfirmLeave(IPrompter& prompter, double now);
    // The question first, while the file name still belongs to the old type; then the new type's list
    // is loaded. Returns false, with nothing changed, when the user stays.
    bool SwitchVehicle(VehicleKind kind, IPrompter& prompter, double now, IMessageSink* sink = nullptr);

    int Count() const { return static_cast<int>(mTires.size()); }
    const std::vector<TireRecord>& Tires() const { return mTires; }
    const TireRecord& Tire(int index) const { return mTires[static_cast<size_t>(index)]; }
    bool IsValidIndex(int index) const { return index >= 0 && index < Count(); }

    // The tires that answer to an ID, in list order: those with exactly that ID; when there are none,
    // those whose trimmed ID equals the trimmed text; when there are none either, the same without
    // regard to case. So "f1" and "F1" are told apart, while a setup's "f1 " still finds "F1". A blank
    // text finds nothing.
    std::vector<int> TireIndexes(const QString& id) const;
    // The first of TireIndexes, -1 for none.
    int GetTireIndexInGrid(const QString& id) const;
    // One field of the first tire with the ID, trimmed; no value when no tire has the ID.
    std::optional<QString> GetTireData(const QString& id, TireField field) const;
    // Sets one field (trimmed) of the first tire with the ID; false when no tire has the ID.
    bool SetTireData(const QString& id, TireField field, const QString& value);

    // Changes by list index; each marks the list dirty when it changes anything.
    int AddTire(const TireRecord& tire); // appended; returns its index
    void SetFields(int index, const std::array<QString, kTireFieldCount>& fields); // keeps the history
    void SetField(int index, TireField field, const QString& value);
    // Removes the tires with their histories; invalid and repeated indexes are ignored.
    void DeleteTires(const std::vector<int>& indexes);
    // Asks "Delete this tire?" or "Delete these tires?" and deletes on OK. Returns whether it did.
    bool ConfirmDeleteTires(const std::vector<int>& indexes, IPrompter& prompter);
    void AppendHistoryLine(int index, const QString& line);
    void SetHistoryLine(int index, int line, const QString& text);
    void RemoveHistoryLine(int index, int line);

    // `mTirelistDirty`: set by every change, cleared by loading and saving.
    bool IsDirty() const { return mTirelistDirty; }
    void SetDirty(bool dirty) { mTirelistDirty = dirty; }
    // The page title "Tire list", with "*" while dirty.
    QString Caption() const;
    // The name in the unsaved question: "Tire List".
    static QString StoreName();

private:
    QString mFolder;
    VehicleKind mVehicle = VehicleKind::None;
    std::vector<TireRecord> mTires;
    bool mTirelistDirty = false;
    bool mReadFailed = false;
};

} // namespace pw
