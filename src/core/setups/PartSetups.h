// Part setups: one category saved on its own under a name as Setups/<prefix><name>.set. The name
// lists per category, the safe path of a name, and the logic of the "Manage %s Setups" and "Compose
// Setup" dialogs, so that those dialogs only show a model and pass on button presses.
#pragma once

#include "core/setups/SetupCategories.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace pw {

class SetupStore;

class PartSetups {
public:
    explicit PartSetups(SetupStore& store);

    SetupStore& Store() { return mStore; }
    QString SetupsFolder() const;

    // Why a typed name cannot be saved (empty, blank, separators, "..", control characters, the
    // characters a Windows file name cannot hold, too long), or an empty text when it can.
    static QString NameProblem(const QString& name);

    // The file of the part setup: the listed file of that name (any case) when there is one, else
    // Setups/<prefix><name>.set. Empty when the name cannot be a file inside Setups.
    QString GetSetupFileName(SetupCategoryId id, const QString& name) const;

    // Rebuilds the category's sorted name list from the Setups folder: files whose name starts with
    // the prefix and really ends in ".set" (any case), whose "vehicle" is empty or the current one.
    // Names equal without regard to case are listed once.
    void FindPartSetups(SetupCategoryId id);
    void FindAllPartSetups();
    QStringList Names(SetupCategoryId id) const;
    // Index of the name in the category's list without regard to case, or -1.
    int IndexOf(SetupCategoryId id, const QString& name) const;

private:
    friend class ManagePartSetups;
    struct Entry {
        QString name;
        QString path;
    };
    QList<Entry>& List(SetupCategoryId id) { return mLists[CategoryIndex(id)]; }
    const QList<Entry>& List(SetupCategoryId id) const { return mLists[CategoryIndex(id)]; }
    void AddSorted(SetupCategoryId id, Entry entry);

    SetupStore& mStore;
    std::array<QList<Entry>, kSetupCategoryCount> mLists;
};

// The "Manage %s Setups" dialog of one category: a combo text (the name worked on) over the list of
// names. Each button returns how the dialog goes on.
class ManagePartSetups {
public:
    enum class Outcome {
        StayOpen, // nothing done, or a refusal the user has been told about
        Loaded,   // closes: the part setup was loaded into the category
        Ok,       // closes after Save or Delete; after Delete the window writes the application settings
        Cancel,   // closes without a change of the name list
    };

    // Finds all part setups first, then shows the category's list with its selected name.
    ManagePartSetups(PartSetups& parts, SetupCategoryId id);

    SetupCategoryId Category() const { return mId; }
    QString Caption() const; // "Manage %s Setups"
    QStringList Names() const { return mParts.Names(mId); }
    QString ComboText() const { return mComboText; }
    void SetComboText(const QString& text) { mComboText = text; }
    bool CanLoadOrDelete() const { return !mComboText.isEmpty(); }
    // The list row of the combo text (any case), or -1.
    int SelectedRow() const { return mParts.IndexOf(mId, mComboText); }
    // Clicking a list entry puts it into the combo.
    void ChooseRow(int row);

    // Load: reads the part setup (vehicle check included), makes its name the selected one and marks
    // the setup changed.
    Outcome Load();
    // Save: writes the category under the combo text, which becomes its selected name; the name joins
    // the list. A file of that name kept for another vehicle is overwritten only after asking.
    Outcome Save();
    // Delete: asks "Delete setup %s?", removes the file and the name; the combo moves to the first name.
    Outcome Delete();
    // Copy from any setup: reads this category from the chosen file (empty = choice cancelled), keeps
    // the selected name and marks the setup changed.
    Outcome CopyFromAnySetup(const QString& fileName);

private:
    PartSetups& mParts;
    SetupCategoryId mId;
    QString mComboText;
};

// The "Compose Setup" dialog: one part-setup choice per category shown for the vehicle.
class ComposeSetup {
public:
    struct Row {
        SetupCategoryId id;
        QString label;     // the category's compose label
        QStringList names; // the choices
        QString text;      // the chosen name, at first the category's selected name
        bool visible = true;
    };

    // Finds all part setups first.
    explicit ComposeSetup(PartSetups& parts);

    const std::array<Row, kSetupCategoryCount>& Rows() const { return mRows; }
    void SetText(SetupCategoryId id, const QString& text) { mRows[CategoryIndex(id)].text = text; }

    // "Load setups": loads, in category order, each shown row whose name has a part-setup file (a
    // vehicle mismatch shows the error and skips that one); the others stay as they are. Marks each
    // loaded category changed. Returns whether anything was loaded.
    bool LoadSetups();

private:
    PartSetups& mParts;
    std::array<Row, kSetupCategoryCount> mRows;
};

} // namespace pw
