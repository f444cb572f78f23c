// One setup category as a model: its values, how they are read from and written to the tagged text
// format, and its changed mark. The setup store owns one object per category and calls them in the
// fixed order; the pages of the Setup tab show and edit them.
//
// How a category plugs in:
//  1. Derive from SetupCategory (in src/core/setups/<Name>Setup.{h,cpp}) and implement ReadValues,
//     WriteValues and ClearValues for the keys of the category's sections.
//  2. Return it from MakeSetupCategory (SetupCategoryFactory.cpp) in place of the RawSetupCategory
//     that carries the category's sections unchanged until then.
// The base class reads and writes the selected-name key, writes the heading of the first section
// before WriteValues, and tells views when the values were replaced. The store does the vehicle
// check, opens and closes files and clears the changed mark where the whole setup is replaced.
#pragma once

#include "core/setups/SetupCategories.h"

#include <QObject>
#include <QString>

namespace pw {

class IPrompter;
class SetupDefaults;
class SetupStore;
class TTxtParser;
struct SetupEnvironment;

// What a reader may consult besides the file: the current vehicle, units and prompter, the "Set
// defaults" choice and the other categories (the jetting reader compares the engine's cylinders).
struct SetupReadContext {
    SetupStore& store;
    // True when the reader was called without a reader of its own: the store opened the file for
    // this call (a part setup, Copy from any setup, or a whole setup opened from a file name).
    // False inside a session or a whole setup read with a reader that is already open.
    bool standalone = false;
    // True while all eight categories are read as one setup (a session or a whole setup file): a
    // category that declines then stands beside seven freshly read ones.
    bool wholeSetup = false;

    const SetupEnvironment& Environment() const;
    IPrompter& Prompter() const;
    SetupDefaults& Defaults() const;
};

struct SetupWriteContext {
    const SetupStore& store;
    bool standalone = false; // a part-setup file of this category alone

    const SetupEnvironment& Environment() const;
};

class SetupCategory : public QObject {
    Q_OBJECT
public:
    explicit SetupCategory(SetupCategoryId id, QObject* parent = nullptr);
    ~SetupCategory() override;

    SetupCategoryId Id() const { return mId; }
    const SetupCategoryInfo& Info() const { return CategoryInfo(mId); }

    // The name of the part setup the category was last loaded from (empty when none); stored under
    // the selected-name key. Setting it does not mark the category changed.
    const QString& SelectedName() const { return mSelectedName; }
    void SetSelectedName(const QString& name) { mSelectedName = name; }

    // Reads the category from an open reader; the vehicle check is the caller's. Returns false when
    // the category declined to load (a question answered No): nothing of it changed then, except
    // inside a whole setup, where the category may empty its view of the previous values.
    bool Read(TTxtParser& reader, const SetupReadContext& context);
    // Writes the heading of the first section, the selected-name key, then WriteValues.
    void Write(TTxtParser& writer, const SetupWriteContext& context) const;
    // The state of a fresh start: no values, no selected name.
    void Clear();

    // The changed mark of this category; MarkChanged also marks the whole setup (the store listens).
    bool IsDirty() const { return mDirty; }
    void MarkChanged();
    void ClearDirty() { mDirty = false; }

    // After the Manage dialog loaded a part setup of this category (the tires reconcile with the
    // tire list here) or saved one under `name`.
    virtual void AfterPartSetupLoaded(const SetupReadContext& context);
    virtual void AfterPartSetupSaved(const QString& name, const SetupWriteContext& context);

Q_SIGNALS:
    // Read or Clear replaced the values: a view shows them anew.
    void ValuesReplaced();
    // MarkChanged was called.
    void Changed(pw::SetupCategoryId id);

protected:
    // Every key of the category's sections; a missing key clears its value unless the category names
    // a fallback. Return false, before changing anything, to decline.
    virtual bool ReadValues(TTxtParser& reader, const SetupReadContext& context) = 0;
    // Called right after the first section's heading and selected-name key: go on with the first
    // section's keys, then write the other sections (heading first). Empty values are not written.
    virtual void WriteValues(TTxtParser& writer, const SetupWriteContext& context) const = 0;
    virtual void ClearValues() = 0;

private:
    SetupCategoryId mId;
    QString mSelectedName;
    bool mDirty = false;
};

} // namespace pw
