// The vehicle setup: one model per category in the fixed order, the whole setup inside a session or a
// setup file, each category's own file (a part setup), the vehicle check that guards every load, and
// the setup's changed mark. Questions and errors go through the prompter, so it runs headless.
#pragma once

#include "core/foundation/VehicleType.h"
#include "core/setups/SetupCategory.h"
#include "core/setups/SetupDefaults.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <span>

namespace pw {

class IClock;
class IMessageSink;
class IPrompter;
class TTxtParser;

struct SetupEnvironment {
    VehicleType vehicle{VehicleKind::Motorcycle};    // the current vehicle
    QString distanceUnit = QStringLiteral("metres"); // "metres" or "miles"; files always hold metric
    QString dataFolder;                              // holds "Setups"; redirects must stay inside it
    IPrompter* prompter = nullptr;                   // never null
    IClock* clock = nullptr;                         // the banner's date of written files; never null
    IMessageSink* sink = nullptr;                    // damaged key lines; may be null
};

class SetupStore : public QObject {
    Q_OBJECT
public:
    using Categories = std::array<std::unique_ptr<SetupCategory>, kSetupCategoryCount>;

    // The stand-in name of a setup read from the session file itself rather than from a file of its own.
    static const QString kSessionSetup;

    // With the categories of MakeSetupCategory.
    SetupStore(IPrompter& prompter, IClock& clock, QObject* parent = nullptr);
    // With given categories, one per id in category order (tests hand in fakes).
    SetupStore(IPrompter& prompter, IClock& clock, Categories categories, QObject* parent = nullptr);
    ~SetupStore() override;

    const SetupEnvironment& Environment() const { return mEnv; }
    void SetVehicle(const VehicleType& vehicle) { mEnv.vehicle = vehicle; }
    void SetDistanceUnit(const QString& unit) { mEnv.distanceUnit = unit; }
    void SetDataFolder(const QString& folder) { mEnv.dataFolder = folder; }
    void SetMessageSink(IMessageSink* sink) { mEnv.sink = sink; }
    // Called before every read and write, so that a cell editor still open on a grid is committed.
    void SetEditorCommitter(std::function<void()> commit) { mCommitEditors = std::move(commit); }
    SetupDefaults& Defaults() { return mDefaults; }

    SetupCategory& Category(SetupCategoryId id) { return *mCategories[CategoryIndex(id)]; }
    const SetupCategory& Category(SetupCategoryId id) const { return *mCategories[CategoryIndex(id)]; }
    // The category's own model type, or null while another model (the stand-in) serves it.
    template <class T> T* CategoryAs(SetupCategoryId id) { return dynamic_cast<T*>(&Category(id)); }
    template <class T> const T* CategoryAs(SetupCategoryId id) const
    {
        return dynamic_cast<const T*>(&Category(id));
    }

    // One category's reader. With `reader`: read from it, no vehicle check, the reader stays open.
    // Without: open fileName, check its vehicle, read, close. A missing file shows "The setup file
    // \n%s\ndoes not exist!" and a file of another vehicle the mismatch error; both return false and
    // change nothing. Returns true when the values were loaded.
    bool OpenCategory(SetupCategoryId id, const QString& fileName, TTxtParser* reader = nullptr);
    // One category's writer. With `writer`: only its sections. Without: create fileName with the
    // "information" section naming the current vehicle, then the category. Nothing when fileName is
    // empty and no writer is given. Raises PwError when the file cannot be written (the old one stays).
    void SaveCategory(SetupCategoryId id, const QString& fileName, TTxtParser* writer = nullptr) const;

    // The whole setup from `reader`, or from fileName opened here: the vehicle check, then the eight
    // readers in order (each as if it had opened the file itself when no reader was given). Categories
    // without sections in the file come out empty. Sets SetupFileName and clears the changed mark,
    // except for categories that declined to load, which keep their values and stay marked changed.
    // Returns false, changing nothing, for a missing file
    // or a file of another vehicle.
    bool OpenSetup(const QString& fileName, TTxtParser* reader = nullptr);
    // The eight categories into an open writer (a session being saved).
    void SaveSetup(TTxtParser& writer) const;
    // A whole-setup file: "information" with the vehicle, then the eight categories.
    void SaveSetupFile(const QString& fileName) const;
    // Writes the given categories into a new file whose "information" names `vehicleKey` (no key when
    // empty). Raises PwError when the file cannot be written.
    void WriteSetupFile(const QString& fileName, const QString& vehicleKey,
                        std::span<const SetupCategoryId> categories) const;

    // The setup of a session being opened: from the file named by "conditions"/"setup" when that is a
    // file inside the data folder, otherwise from the session's own sections (`sessionReader`).
    bool OpenSessionSetup(TTxtParser& sessionReader);
    // Whether a session file holds a setup: a section of a category, or a setup file named in its
    // conditions. Sessions written before the setup was kept in them hold neither.
    static bool HoldsSetup(TTxtParser& sessionReader);
    // The file the setup was last opened from; kSessionSetup when it came from the session itself.
    const QString& SetupFileName() const { return mSetupFileName; }

    // Whether the file's "information"/"vehicle" fits the current vehicle (an empty one fits every
    // vehicle); otherwise shows the mismatch error and returns false.
    bool CheckVehicle(TTxtParser& reader) const;

    // The changed mark of the setup and of the category whose values changed.
    void SetupIsDirty(SetupCategoryId id);
    void ClearSetupIsDirty();
    bool IsSetupDirty() const { return mDirty; }
    bool IsCategoryDirty(SetupCategoryId id) const { return Category(id).IsDirty(); }
    // The caption with the "*" of unsaved changes when the setup (or the category) is changed.
    QString SetupCaption(const QString& caption) const;
    QString CategoryCaption(SetupCategoryId id, const QString& caption) const;

    // Every category back to its start-up state; the changed mark is cleared.
    void ClearAll();

Q_SIGNALS:
    // The setup became changed or unchanged as a whole (the Setup page's caption).
    void DirtyChanged(bool dirty);
    // A category was marked changed (its sub-page's caption), also when the setup was changed already.
    void CategoryMarked(pw::SetupCategoryId id);

private:
    void MarkSetupChanged(SetupCategoryId id);
    void CommitEditors() const;
    QString RedirectedSetupFile(const QString& stored) const;
    SetupReadContext ReadContext(bool standalone, bool wholeSetup = false)
    {
        return {*this, standalone, wholeSetup};
    }

    SetupEnvironment mEnv;
    SetupDefaults mDefaults;
    Categories mCategories;
    QString mSetupFileName;
    bool mDirty = false;
    std::function<void()> mCommitEditors;
};

} // namespace pw
