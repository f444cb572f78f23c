/*
 * Holds the tire records of one vehicle kind in memory, read from and written to a file in the
 * folder whose name depends on that kind. Every change method sets the dirty flag only when it
 * actually changes something, and loading or saving clears it. After a failed read, mReadFailed
 * stops a save from overwriting the file that could not be read. ID lookups fall back from an
 * exact match to a trimmed one, then to one that ignores case.
 */
#include "core/tires/TireList.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/Translate.h"
#include "core/foundation/UnsavedGuard.h"
#include "core/tires/TireListFile.h"

#include <QDir>
#include <algorithm>

namespace pw {

TireList::TireList(QString folder) : mFolder(std::move(folder)) {}

QString TireList::FilePath() const
{
    const QString name = TireListFileName(mVehicle);
    // An empty name means this vehicle kind has no tire list, and so no path.
    return name.isEmpty() ? QString() : mFolder + QLatin1Char('/') + name;
}

void TireList::OpenTireList(VehicleKind kind, IMessageSink* sink)
{
    // The list and flags are reset before reading, so a throw leaves an empty, clean list with
    // only mReadFailed set.
    mVehicle = kind;
    mTires.clear();
    mTirelistDirty = false;
    mReadFailed = false;
    const QString path = FilePath();
    if (path.isEmpty())
        return;
    try {
        mTires = ReadTireListFile(path, sink);
    } catch (const PwError&) {
        // The error is marked and passed on to the caller.
        mReadFailed = true;
        throw;
    }
}

void TireList::SaveTireList(double now)
{
    const QString path = FilePath();
    if (path.isEmpty()) {
        // With no file to write there is nothing to lose, so the list simply becomes clean.
        mTirelistDirty = false;
        return;
    }
    // The list shown is not what the file holds: writing would throw the stored tires away.
    if (mReadFailed)
        throw PwError(Fmt(Tr("The tire list %s could not be read and is not replaced."),
                          {QDir::toNativeSeparators(path)}));
    // If the write throws, the dirty flag below is never cleared.
    WriteTireListFile(path, mTires, now);
    mTirelistDirty = false;
}

bool TireList::ConfirmLeave(IPrompter& prompter, double now)
{
    // The save callback reports success only by returning; a failed save leaves as PwError rather
    // than as false.
    return ConfirmUnsavedChanges(prompter, StoreName(), mTirelistDirty, [&] {
        SaveTireList(now);
        return true;
    });
}

bool TireList::SwitchVehicle(VehicleKind kind, IPrompter& prompter, double now, IMessageSink* sink)
{
    // mVehicle is still the old kind here, so the question and the save concern the old list.
    if (!ConfirmLeave(prompter, now))
        return false;
    OpenTireList(kind, sink);
    return true;
}

// Each pass runs only when the one before found nothing. With tires "F1" and "f1 ": "f1 " finds
// index 1 exactly, "f1" finds index 1 by trimmed match, and "F1 " finds index 0 by trimmed match.
std::vector<int> TireList::TireIndexes(const QString& id) const
{
    std::vector<int> found;
    const QString trimmed = id.trimmed();
    if (trimmed.isEmpty())
        return found;
    for (int i = 0; i < Count(); ++i) {
        if (mTires[static_cast<size_t>(i)].Id() == id)
            found.push_back(i);
    }
    if (!found.empty())
        return found;
    for (int i = 0; i < Count(); ++i) {
        if (mTires[static_cast<size_t>(i)].Id().trimmed() == trimmed)
            found.push_back(i);
    }
    if (!found.empty())
        return found;
    for (int i = 0; i < Count(); ++i) {
        if (mTires[static_cast<size_t>(i)].Id().trimmed().compare(trimmed, Qt::CaseInsensitive) == 0)
            found.push_back(i);
    }
    return found;
}

int TireList::GetTireIndexInGrid(const QString& id) const
{
    const std::vector<int> found = TireIndexes(id);
    return found.empty() ? -1 : found.front();
}

std::optional<QString> TireList::GetTireData(const QString& id, TireField field) const
{
    const int index = GetTireIndexInGrid(id);
    if (index < 0)
        return std::nullopt;
    return Tire(index).Field(field).trimmed();
}

bool TireList::SetTireData(const QString& id, TireField field, const QString& value)
{
    const int index = GetTireIndexInGrid(id);
    if (index < 0)
        return false;
    // SetField skips equal values, so writing the same trimmed text leaves the list clean.
    SetField(index, field, value.trimmed());
    return true;
}

int TireList::AddTire(const TireRecord& tire)
{
    mTires.push_back(tire);
    mTirelistDirty = true;
    return Count() - 1;
}

void TireList::SetFields(int index, const std::array<QString, kTireFieldCount>& fields)
{
    if (!IsValidIndex(index))
        return;
    TireRecord& tire = mTires[static_cast<size_t>(index)];
    // Identical fields leave the list clean.
    if (tire.fields == fields)
        return;
    tire.fields = fields;
    mTirelistDirty = true;
}

void TireList::SetField(int index, TireField field, const QString& value)
{
    if (!IsValidIndex(index) || Tire(index).Field(field) == value)
        return;
    mTires[static_cast<size_t>(index)].SetField(field, value);
    mTirelistDirty = true;
}

void TireList::DeleteTires(const std::vector<int>& indexes)
{
    // Flags per tire make repeated indexes count once, and rebuilding in one pass keeps the order
    // of the remaining tires.
    std::vector<bool> remove(mTires.size(), false);
    bool any = false;
    for (int index : indexes) {
        if (IsValidIndex(index)) {
            remove[static_cast<size_t>(index)] = true;
            any = true;
        }
    }
    // No valid index: the list is unchanged and not marked dirty.
    if (!any)
        return;
    std::vector<TireRecord> kept;
    kept.reserve(mTires.size());
    for (size_t i = 0; i < mTires.size(); ++i) {
        if (!remove[i])
            kept.push_back(std::move(mTires[i]));
    }
    mTires = std::move(kept);
    mTirelistDirty = true;
}

bool TireList::ConfirmDeleteTires(const std::vector<int>& indexes, IPrompter& prompter)
{
    // Removing duplicates makes the question match the real count: [2, 2] asks "Delete this
    // tire?".
    std::vector<int> valid;
    for (int index : indexes) {
        if (IsValidIndex(index) && std::find(valid.begin(), valid.end(), index) == valid.end())
            valid.push_back(index);
    }
    if (valid.empty())
        return false;
    const QString question = valid.size() == 1 ? Tr("Delete this tire?") : Tr("Delete these tires?");
    if (prompter.Ask(PromptKind::Question, question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return false;
    DeleteTires(valid);
    return true;
}

void TireList::AppendHistoryLine(int index, const QString& line)
{
    if (!IsValidIndex(index))
        return;
    mTires[static_cast<size_t>(index)].history << line;
    mTirelistDirty = true;
}

void TireList::SetHistoryLine(int index, int line, const QString& text)
{
    if (!IsValidIndex(index))
        return;
    QStringList& history = mTires[static_cast<size_t>(index)].history;
    // Out-of-range lines and equal text change nothing.
    if (line < 0 || line >= history.size() || history[line] == text)
        return;
    history[line] = text;
    mTirelistDirty = true;
}

void TireList::RemoveHistoryLine(int index, int line)
{
    if (!IsValidIndex(index))
        return;
    QStringList& history = mTires[static_cast<size_t>(index)].history;
    if (line < 0 || line >= history.size())
        return;
    history.removeAt(line);
    mTirelistDirty = true;
}

QString TireList::Caption() const
{
    const QString caption = Tr("Tire list");
    return mTirelistDirty ? MarkCaptionDirty(caption) : caption;
}

QString TireList::StoreName()
{
    return Tr("Tire List");
}

} // namespace pw
