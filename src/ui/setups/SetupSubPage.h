// The common frame of the setup sub-pages: the category a page edits, in the store of the whole setup.
// A page shows its category anew whenever the values were replaced (a file read, a part setup
// loaded); the window calls ShowValues after the vehicle type or the distance unit changed, and
// CommitEdits before the setup is saved (SetupStore::SetEditorCommitter).
#pragma once

#include "core/setups/SetupCategories.h"

#include <QWidget>

class QSettings;

namespace pw {

class SetupCategory;
class SetupStore;

class SetupSubPage : public QWidget {
    Q_OBJECT
public:
    SetupCategoryId Category() const { return mId; }

    // Shows the category for the store's current vehicle and distance unit.
    virtual void ShowValues() = 0;
    // Writes an edit still open in a field or cell into the category.
    virtual void CommitEdits() = 0;

protected:
    SetupSubPage(SetupStore& store, SetupCategoryId id, QSettings* mruSettings, QWidget* parent);

    SetupStore& Store() const { return mStore; }
    SetupCategory& CategoryModel() const;
    QSettings* MruSettings() const { return mMru; }
    bool Miles() const;
    // Shows an error of a user's edit (a refused number) through the store's prompter.
    void ShowError(const QString& message) const;

private:
    SetupStore& mStore;
    SetupCategoryId mId;
    QSettings* mMru;
};

} // namespace pw
