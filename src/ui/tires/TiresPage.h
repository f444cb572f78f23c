// The "Tire list" page: the tree of views, the sortable list of tires, the selected tire's history,
// and the commands that add, edit, clone, delete and save tires. It shows and edits the tire list it is
// given; the window that hosts it owns the tab and its caption, the vehicle type and the settings.
#pragma once

#include "core/foundation/VehicleType.h"
#include "core/tires/TireListView.h"

#include <QDate>
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QModelIndex;
class QSettings;
class QSplitter;
class QStandardItemModel;
class QTableView;
class QToolBar;
class QTreeView;

namespace pw {

class AddEditTireDialog;
class ColumnWidthKeeper;
class IClock;
class IMessageSink;
class IPrompter;
class TireHistoryModel;
class TireList;
class TireListModel;
class TireEditor;
struct WindowGeometry;

class TiresPage : public QWidget {
    Q_OBJECT
public:
    // Runs the tire dialog; true when it was confirmed. Replaceable so that tests can fill it in.
    using DialogRunner = std::function<bool(AddEditTireDialog&)>;
    // The item role of the tree that holds an entry's index in the tree of views.
    static constexpr int NodeIndexRole = Qt::UserRole + 1;

    // `registry` keeps column widths and the remembered values of the dialog (null: none kept);
    // `clock` gives today and the save time (null: the system clock).
    TiresPage(TireList& list, IPrompter& prompter, QSettings* registry, IClock* clock = nullptr,
              QWidget* parent = nullptr);
    ~TiresPage() override;

    // Loads the file of the vehicle type in place of the list (unsaved changes are dropped), selects
    // the remembered tree entry when it still exists and restores the column widths. A file that
    // cannot be read is reported and leaves an empty list that is not saved over it.
    void OpenTireList(VehicleKind kind);
    // Writes the list; false when it failed (reported; the list stays unsaved).
    bool SaveTireList();
    // The leave check: "Unsaved Tire List changes exists, save now?". Yes saves and goes on only when
    // the save succeeded, No goes on with the changes unsaved, Cancel stays (false).
    bool TiresTabSheetExit();
    // Another vehicle type: the leave check first, while the file still belongs to the old type, then
    // the new type's list. False, with the old list kept, when the user stays.
    bool SwitchVehicle(VehicleKind kind);
    // Shows the list again after someone else changed it (tire setup, tire history).
    void ReloadFromList();

    bool IsDirty() const;
    // "Tire list", with "*" while there are unsaved changes.
    QString Caption() const;

    // "miles" shows and takes lengths in miles and inches; anything else metric.
    void SetDistanceUnit(const QString& distanceUnit);
    // The IDs of the current tire setup, for "Current setup".
    void SetMountedIds(const QStringList& ids);
    // `mSelectedTireNodeIndex` ("tirelist_last_node"): -1 for none. Setting it selects the entry when
    // it exists and is remembered for the next load.
    int SelectedTireNodeIndex() const { return mRememberedNode; }
    void SetSelectedTireNodeIndex(int index);
    // The splitter places "TireListTreeWidth" and "TireDataPanelHeight" (values of 0 or less are
    // left alone).
    void ApplySplitterPlaces(const WindowGeometry& geometry);
    void StoreSplitterPlaces(WindowGeometry& geometry) const;

    void SetDialogRunner(DialogRunner runner) { mRunDialog = std::move(runner); }
    // Where damaged lines of a read file are reported; none by default.
    void SetMessageSink(IMessageSink* sink) { mSink = sink; }

    // The commands.
    void SaveClick() { SaveTireList(); }
    void AddTireClick();
    void EditTireClick(); // without a selection it adds a tire
    void DeleteTireClick();
    void CloneTireClick();
    void RefreshClick();
    void SortByColumn(int column);

    // The list indexes of the selected tires, in list order; selecting shows those that are listed.
    std::vector<int> SelectedTires() const;
    void SelectTires(const std::vector<int>& tireIndexes);
    // Selects an entry of the tree of views by its index (-1: none, all tires).
    void SelectNode(int index);
    // The entries of the list's menu for the present selection; none without a selection.
    QList<QAction*> ListMenuActions() const;

    QAction* SaveAction() const { return mSaveAction; }
    QAction* AddAction() const { return mAddAction; }
    QAction* EditAction() const { return mEditAction; }
    QAction* DeleteAction() const { return mDeleteAction; }
    QAction* CloneAction() const { return mCloneAction; }
    QAction* RefreshAction() const { return mRefreshAction; }
    QToolBar* ToolBar() const { return mToolBar; }
    QTreeView* TreeView() const { return mTree; }
    QTableView* ListView() const { return mListTable; }
    QTableView* HistoryView() const { return mHistoryTable; }
    const TireListView& View() const { return mView; }

Q_SIGNALS:
    void DirtyChanged(bool dirty);
    void CaptionChanged(const QString& caption);

private:
    void BuildPage();
    QAction* MakeAction(const char* caption, const QString& name, void (TiresPage::*command)());
    void ShowContextMenu(const QPoint& pos);
    void TreeEntryChosen(const QModelIndex& current);
    void RebuildTree();
    // After the list changed: rebuild tree and rows keeping the chosen entry, select the given tires.
    void AfterChange(const std::vector<int>& selectTires, bool keepScroll);
    void ApplyHiddenColumns();
    void SelectionChanged();
    void UpdateCommands();
    void UpdateDirtyState();
    // Runs the dialog over an editor; returns the list index of the stored tire, or -1.
    int RunTireDialog(TireEditor editor);
    double Now() const;
    QDate Today() const;
    bool Miles() const { return mView.Miles(); }
    void ReportError(const QString& message);

    TireList& mList;
    IPrompter& mPrompter;
    QSettings* mRegistry;
    IClock* mClock;
    IMessageSink* mSink = nullptr;
    TireListView mView;
    int mRememberedNode = -1;
    bool mShownDirty = false;
    bool mBuildingTree = false;

    QToolBar* mToolBar = nullptr;
    QAction* mSaveAction = nullptr;
    QAction* mAddAction = nullptr;
    QAction* mEditAction = nullptr;
    QAction* mDeleteAction = nullptr;
    QAction* mCloneAction = nullptr;
    QAction* mRefreshAction = nullptr;
    QSplitter* mMainSplitter = nullptr;
    QSplitter* mDataSplitter = nullptr;
    QTreeView* mTree = nullptr;
    QStandardItemModel* mTreeModel = nullptr;
    QTableView* mListTable = nullptr;
    TireListModel* mListModel = nullptr;
    QTableView* mHistoryTable = nullptr;
    TireHistoryModel* mHistoryModel = nullptr;
    ColumnWidthKeeper* mListWidths = nullptr;
    ColumnWidthKeeper* mHistoryWidths = nullptr;
    DialogRunner mRunDialog;
};

} // namespace pw
