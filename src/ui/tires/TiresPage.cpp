/*
 * Drives the tires tab: a tree of filter entries on the left, the filtered tire list and the
 * selected tire's history on the right, and commands that open the tire dialog or delete tires.
 * Every change to the list rows goes through TireListModel::Change. After it the tree is rebuilt,
 * hidden columns are applied and the earlier selection is restored by tire index, since row
 * numbers shift with sorting and filtering. mBuildingTree mutes the tree's currentChanged while
 * the page moves the tree selection itself. DirtyChanged and CaptionChanged are emitted only when
 * the list's dirty flag really flips.
 */
#include "ui/tires/TiresPage.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/RegistryValues.h"
#include "core/foundation/Seams.h"
#include "core/tires/TireEditor.h"
#include "core/tires/TireList.h"
#include "ui/tires/AddEditTireDialog.h"
#include "ui/tires/ColumnWidthKeeper.h"
#include "ui/tires/TireHistoryModel.h"
#include "ui/tires/TireListModel.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <numeric>

namespace pw {

namespace {

// Matches a tree entry across rebuilds by its filter, not its node number. All-tires and
// current-setup entries match by kind alone, a group by kind and field, and a value entry also by
// value. So a value entry stays the same entry even when a rebuild moves it to another node.
bool SameEntry(const TireFilter& a, const TireFilter& b)
{
    if (a.kind != b.kind)
        return false;
    if (a.kind == TireNodeKind::AllTires || a.kind == TireNodeKind::CurrentSetup)
        return true;
    return a.field == b.field && (a.kind == TireNodeKind::Group || a.value == b.value);
}

// Shared setup of both tables: read-only, whole-row selection, no row numbers, single-line rows a
// little taller than the font.
void SetUpTable(QTableView* table)
{
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setHighlightSections(false);
}

} // namespace

TiresPage::TiresPage(TireList& list, IPrompter& prompter, QSettings* registry, IClock* clock, QWidget* parent)
    : QWidget(parent), mList(list), mPrompter(prompter), mRegistry(registry), mClock(clock), mView(list)
{
    // Dialogs are run through mRunDialog; by default a modal exec counts as success only when it
    // returns QDialog::Accepted.
    mRunDialog = [](AddEditTireDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    BuildPage();
    // Seeded with the list's flag, so a later UpdateDirtyState emits only if the flag has changed
    // since.
    mShownDirty = mList.IsDirty();
    ReloadFromList();
}

TiresPage::~TiresPage() = default;

QAction* TiresPage::MakeAction(const char* caption, const QString& name, void (TiresPage::*command)())
{
    // The captions arrive marked with QT_TR_NOOP and are translated here, in this class's context.
    auto* action = new QAction(tr(caption), this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, command);
    return action;
}

void TiresPage::BuildPage()
{
    mSaveAction = MakeAction(QT_TR_NOOP("Save"), QStringLiteral("SaveTireListAction"), &TiresPage::SaveClick);
    mAddAction =
        MakeAction(QT_TR_NOOP("Add tire"), QStringLiteral("AddTireAction"), &TiresPage::AddTireClick);
    mEditAction =
        MakeAction(QT_TR_NOOP("Edit tire"), QStringLiteral("EditTireAction"), &TiresPage::EditTireClick);
    mDeleteAction = MakeAction(QT_TR_NOOP("Delete tire"), QStringLiteral("DeleteTireAction"),
                               &TiresPage::DeleteTireClick);
    mCloneAction =
        MakeAction(QT_TR_NOOP("Clone tire"), QStringLiteral("CloneTireAction"), &TiresPage::CloneTireClick);
    mRefreshAction =
        MakeAction(QT_TR_NOOP("Refresh"), QStringLiteral("RefreshTireListAction"), &TiresPage::RefreshClick);

    mToolBar = new QToolBar(this);
    mToolBar->setObjectName(QStringLiteral("TireListToolBar"));
    mToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mToolBar->addAction(mSaveAction);
    mToolBar->addSeparator();
    for (QAction* a : {mAddAction, mEditAction, mDeleteAction, mCloneAction})
        mToolBar->addAction(a);
    mToolBar->addSeparator();
    mToolBar->addAction(mRefreshAction);

    mTree = new QTreeView(this);
    mTree->setObjectName(QStringLiteral("TireTree"));
    mTreeModel = new QStandardItemModel(this);
    mTree->setModel(mTreeModel);
    mTree->setHeaderHidden(true);
    mTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Choosing a tree entry goes through TreeEntryChosen, which ignores the changes that
    // RebuildTree and SelectNode make themselves.
    connect(mTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { TreeEntryChosen(current); });

    mListTable = new QTableView(this);
    mListTable->setObjectName(QStringLiteral("TireList"));
    mListModel = new TireListModel(mView, this);
    mListTable->setModel(mListModel);
    SetUpTable(mListTable);
    mListTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    QHeaderView* header = mListTable->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    connect(header, &QHeaderView::sectionClicked, this, &TiresPage::SortByColumn);
    connect(mListTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TiresPage::SelectionChanged);
    // A double click edits the row; with no tire selected, EditTireClick falls back to adding one.
    connect(mListTable, &QTableView::doubleClicked, this, &TiresPage::EditTireClick);
    mListTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mListTable, &QWidget::customContextMenuRequested, this, &TiresPage::ShowContextMenu);
    // WidgetShortcut: Delete acts only while the list table has focus.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, mListTable, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TiresPage::DeleteTireClick);
    // Until the user sets widths: room for ten digits or the column title.
    const int wide = mListTable->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10;
    for (int c = 0; c < TireListView::ColumnCount(); ++c)
        mListTable->setColumnWidth(c, std::max(wide, header->sectionSizeHint(c)));
    // Created after the default widths are set, so the keeper starts from them; Restore then
    // overrides those that were stored.
    mListWidths = new ColumnWidthKeeper(mListTable, mRegistry, QStringLiteral("TireList"));
    mListWidths->Restore();

    mHistoryTable = new QTableView(this);
    mHistoryTable->setObjectName(QStringLiteral("TireHistory"));
    mHistoryModel = new TireHistoryModel(this);
    mHistoryTable->setModel(mHistoryModel);
    SetUpTable(mHistoryTable);
    mHistoryTable->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < kTireHistoryItemCount; ++c)
        mHistoryTable->setColumnWidth(c,
                                      std::max(wide, mHistoryTable->horizontalHeader()->sectionSizeHint(c)));
    mHistoryWidths = new ColumnWidthKeeper(mHistoryTable, mRegistry, QStringLiteral("TireHistory"));
    mHistoryWidths->Restore();

    mDataSplitter = new QSplitter(Qt::Vertical, this);
    mDataSplitter->setObjectName(QStringLiteral("TireDataSplitter"));
    mDataSplitter->addWidget(mListTable);
    mDataSplitter->addWidget(mHistoryTable);
    mDataSplitter->setStretchFactor(0, 1);
    mDataSplitter->setStretchFactor(1, 0);
    mDataSplitter->setChildrenCollapsible(false);

    mMainSplitter = new QSplitter(Qt::Horizontal, this);
    mMainSplitter->setObjectName(QStringLiteral("TireListSplitter"));
    mMainSplitter->addWidget(mTree);
    mMainSplitter->addWidget(mDataSplitter);
    mMainSplitter->setStretchFactor(0, 0);
    mMainSplitter->setStretchFactor(1, 1);
    mMainSplitter->setChildrenCollapsible(false);
    // The tree starts about 22 digit widths wide; the second size is only a share, since QSplitter
    // scales the sizes to the room it has.
    mMainSplitter->setSizes({mTree->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 22, 800});
    mDataSplitter->setSizes({400, mHistoryTable->verticalHeader()->defaultSectionSize() * 7});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mToolBar);
    layout->addWidget(mMainSplitter, 1);
}

double TiresPage::Now() const
{
    // An injected clock, when given, replaces the system time; the result is in the
    // DateTimeToValue number form.
    return mClock ? mClock->Now() : DateTimeToValue(QDateTime::currentDateTime());
}

QDate TiresPage::Today() const
{
    return ValueToDateTime(Now()).date();
}

void TiresPage::ReportError(const QString& message)
{
    mPrompter.Ask(PromptKind::Error, message, PromptButtons::Ok);
}

void TiresPage::OpenTireList(VehicleKind kind)
{
    try {
        mList.OpenTireList(kind, mSink);
    } catch (const PwError& e) {
        ReportError(e.Message());
    }
    // Runs even after a failed open, so the page shows whatever the list then holds; the
    // remembered entry is applied again, and the view's resulting choice is read back next.
    mListModel->Change([this] {
        mView.Refresh();
        mView.SelectNode(mRememberedNode);
    });
    mRememberedNode = mView.SelectedNode();
    RebuildTree();
    mListWidths->Restore();
    ApplyHiddenColumns();
    SelectionChanged();
    UpdateDirtyState();
}

bool TiresPage::SaveTireList()
{
    // Returns false only when saving throws; the error is shown and the dirty state is refreshed
    // either way.
    bool saved = true;
    try {
        mList.SaveTireList(Now());
    } catch (const PwError& e) {
        ReportError(e.Message());
        saved = false;
    }
    UpdateDirtyState();
    return saved;
}

bool TiresPage::TiresTabSheetExit()
{
    // Asks the list whether the tab may be left; a thrown error is reported and counts as staying.
    bool goOn = false;
    try {
        goOn = mList.ConfirmLeave(mPrompter, Now());
    } catch (const PwError& e) {
        ReportError(e.Message());
    }
    UpdateDirtyState();
    return goOn;
}

bool TiresPage::SwitchVehicle(VehicleKind kind)
{
    // When the current list may not be left, the vehicle is not switched and the caller gets
    // false.
    if (!TiresTabSheetExit())
        return false;
    OpenTireList(kind);
    return true;
}

void TiresPage::ReloadFromList()
{
    AfterChange(SelectedTires(), true);
}

bool TiresPage::IsDirty() const
{
    return mList.IsDirty();
}

QString TiresPage::Caption() const
{
    return mList.Caption();
}

void TiresPage::SetDistanceUnit(const QString& distanceUnit)
{
    // Only the exact text "miles" switches to miles; any other unit text means not miles.
    const bool miles = distanceUnit == QLatin1String("miles");
    if (miles == mView.Miles())
        return;
    // Taken before the change, because selected rows mean nothing after the model reset while tire
    // indexes survive it.
    const std::vector<int> selected = SelectedTires();
    mListModel->Change([&] { mView.SetMiles(miles); });
    SelectTires(selected);
    SelectionChanged();
}

void TiresPage::SetMountedIds(const QStringList& ids)
{
    mView.SetMountedIds(ids);
    // Rebuilds the whole page and keeps the selected tires and the scroll position.
    AfterChange(SelectedTires(), true);
}

void TiresPage::SetSelectedTireNodeIndex(int index)
{
    mRememberedNode = index;
    // A negative index (no entry) is passed on. An index this tree does not have is only
    // remembered, and OpenTireList tries it again.
    if (mView.Tree().IsValidNode(index) || index < 0)
        SelectNode(index);
}

void TiresPage::ApplySplitterPlaces(const WindowGeometry& geometry)
{
    // A stored width of 0 or less means none was stored, and the data side gets what the tree
    // leaves, at least 1; e.g. sizes 200 and 800 with a stored 300 give 300 and 700.
    if (geometry.tireListTreeWidth > 0) {
        const QList<int> sizes = mMainSplitter->sizes();
        const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
        mMainSplitter->setSizes(
            {geometry.tireListTreeWidth, std::max(total - geometry.tireListTreeWidth, 1)});
    }
    if (geometry.tireDataPanelHeight > 0) {
        const QList<int> sizes = mDataSplitter->sizes();
        const int total = std::accumulate(sizes.begin(), sizes.end(), 0);
        // The same for the history pane, measured from the bottom: sizes 400 and 140 with a stored
        // 200 give 340 and 200.
        mDataSplitter->setSizes(
            {std::max(total - geometry.tireDataPanelHeight, 1), geometry.tireDataPanelHeight});
    }
}

void TiresPage::StoreSplitterPlaces(WindowGeometry& geometry) const
{
    const QList<int> tree = mMainSplitter->sizes();
    // Only positive sizes replace the stored values, so a splitter not yet laid out leaves the
    // geometry as it was.
    if (!tree.isEmpty() && tree[0] > 0)
        geometry.tireListTreeWidth = tree[0];
    const QList<int> data = mDataSplitter->sizes();
    if (data.size() > 1 && data[1] > 0)
        geometry.tireDataPanelHeight = data[1];
}

void TiresPage::RebuildTree()
{
    // clear() and setCurrentIndex below fire currentChanged; the flag keeps TreeEntryChosen from
    // selecting nodes during the rebuild.
    mBuildingTree = true;
    mTreeModel->clear();
    const TireTree& tree = mView.Tree();
    std::vector<QStandardItem*> items(static_cast<size_t>(tree.NodeCount()), nullptr);
    for (int i = 0; i < tree.NodeCount(); ++i) {
        const TireTreeNode& node = tree.Node(i);
        auto* item = new QStandardItem(node.text);
        item->setEditable(false);
        item->setData(i, NodeIndexRole);
        items[static_cast<size_t>(i)] = item;
        // Parents come before their children; a parent index that is negative or not earlier than
        // the node makes the node a top-level item.
        if (node.parent >= 0 && node.parent < i)
            items[static_cast<size_t>(node.parent)]->appendRow(item);
        else
            mTreeModel->appendRow(item);
    }
    const int selected = mView.SelectedNode();
    if (selected >= 0) {
        const QModelIndex index = mTreeModel->indexFromItem(items[static_cast<size_t>(selected)]);
        // Groups start collapsed, but the chosen value stays in sight.
        if (index.parent().isValid())
            mTree->expand(index.parent());
        mTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    mBuildingTree = false;
}

void TiresPage::TreeEntryChosen(const QModelIndex& current)
{
    if (mBuildingTree)
        return;
    // An empty current index (no entry) selects node -1.
    SelectNode(current.isValid() ? current.data(NodeIndexRole).toInt() : -1);
}

void TiresPage::SelectNode(int index)
{
    // The view decides which node is actually selected, so the tree follows mView.SelectedNode()
    // and not the requested index.
    mListModel->Change([&] { mView.SelectNode(index); });
    mRememberedNode = mView.SelectedNode();
    if (mRememberedNode < 0) {
        mBuildingTree = true;
        mTree->selectionModel()->clear();
        mBuildingTree = false;
    } else {
        // The item is found by its stored node number, nested items included; the tree is only
        // moved when it differs, under mBuildingTree, so no second SelectNode follows.
        const QModelIndexList found =
            mTreeModel->match(mTreeModel->index(0, 0), NodeIndexRole, mRememberedNode, 1,
                              Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty() && mTree->currentIndex() != found.first()) {
            mBuildingTree = true;
            if (found.first().parent().isValid())
                mTree->expand(found.first().parent());
            mTree->selectionModel()->setCurrentIndex(found.first(), QItemSelectionModel::ClearAndSelect);
            mBuildingTree = false;
        }
    }
    // The chosen node decides the hidden columns, and the shown rows changed, so history and
    // commands are recomputed.
    ApplyHiddenColumns();
    SelectionChanged();
}

void TiresPage::AfterChange(const std::vector<int>& selectTires, bool keepScroll)
{
    // Scroll position, chosen node and its filter are taken before the reset, which rebuilds the
    // tree and may renumber its nodes.
    const int scroll = mListTable->verticalScrollBar()->value();
    const int before = mView.SelectedNode();
    const TireFilter shown =
        mView.Tree().IsValidNode(before) ? mView.Tree().Node(before).filter : TireFilter{};
    mListModel->Change([&] {
        mView.Refresh();
        // With no entry chosen before, the refreshed view keeps its own choice.
        if (before < 0)
            return;
        // The entry the user chose, wherever the rebuild put it; when it is gone, all tires.
        int again = -1;
        for (int i = 0; i < mView.Tree().NodeCount(); ++i) {
            if (SameEntry(mView.Tree().Node(i).filter, shown)) {
                again = i;
                break;
            }
        }
        // E.g. an entry that was node 4 and is node 6 after the rebuild is selected again as 6;
        // again stays -1 when no entry matches.
        if (again != mView.SelectedNode())
            mView.SelectNode(again);
    });
    mRememberedNode = mView.SelectedNode();
    RebuildTree();
    ApplyHiddenColumns();
    SelectTires(selectTires);
    // Adding and cloning pass false and leave the scroll where the reset and the new selection put
    // it.
    if (keepScroll)
        mListTable->verticalScrollBar()->setValue(scroll);
    SelectionChanged();
    UpdateDirtyState();
}

void TiresPage::ApplyHiddenColumns()
{
    for (int c = 0; c < TireListView::ColumnCount(); ++c)
        mListTable->setColumnHidden(c, mView.ColumnHidden(c));
}

// Rows are mapped to list indexes, rows without a tire (negative index) are dropped, and the
// result is sorted, so it does not depend on the row order.
std::vector<int> TiresPage::SelectedTires() const
{
    std::vector<int> tires;
    for (const QModelIndex& index : mListTable->selectionModel()->selectedRows()) {
        const int tire = mView.TireIndexAt(index.row());
        if (tire >= 0)
            tires.push_back(tire);
    }
    std::sort(tires.begin(), tires.end());
    return tires;
}

void TiresPage::SelectTires(const std::vector<int>& tireIndexes)
{
    QItemSelection selection;
    int first = -1;
    for (int tire : tireIndexes) {
        // A tire not shown under the current entry has no row and is skipped.
        const int row = mView.RowOfTire(tire);
        if (row < 0)
            continue;
        selection.select(mListModel->index(row, 0), mListModel->index(row, TireListView::ColumnCount() - 1));
        if (first < 0)
            first = row;
    }
    QItemSelectionModel* model = mListTable->selectionModel();
    // NoUpdate moves only the current row to the first one found; the selection is replaced in one
    // step below, which clears it when no tire was found.
    if (first >= 0)
        model->setCurrentIndex(mListModel->index(first, 0), QItemSelectionModel::NoUpdate);
    model->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TiresPage::SelectionChanged()
{
    const std::vector<int> selected = SelectedTires();
    // The history is filled only for exactly one selected tire; none or several give an empty
    // table.
    mHistoryModel->SetRows(selected.size() == 1 ? mView.HistoryRows(selected.front())
                                                : std::vector<QStringList>{});
    UpdateCommands();
}

void TiresPage::UpdateCommands()
{
    const TireCommandStates states =
        TireListView::CommandStates(static_cast<int>(SelectedTires().size()), mList.IsDirty());
    mSaveAction->setEnabled(states.save);
    // Edit also stays enabled when it would start an add instead, as EditTireClick does with no
    // selection.
    mEditAction->setEnabled(states.edit || states.editRunsAdd);
    mDeleteAction->setEnabled(states.deleteTire);
    mCloneAction->setEnabled(states.cloneTire);
}

void TiresPage::UpdateDirtyState()
{
    UpdateCommands();
    const bool dirty = mList.IsDirty();
    // The commands are updated on every call, but the signals go out only when the dirty flag
    // flips.
    if (dirty == mShownDirty)
        return;
    mShownDirty = dirty;
    Q_EMIT DirtyChanged(dirty);
    Q_EMIT CaptionChanged(Caption());
}

QList<QAction*> TiresPage::ListMenuActions() const
{
    const TireCommandStates states =
        TireListView::CommandStates(static_cast<int>(SelectedTires().size()), mList.IsDirty());
    QList<QAction*> actions;
    if (!states.deleteTire) // the menu does not open without a selection
        return actions;
    // Add is always offered, Delete always comes last, and Edit and Clone appear only when their
    // states allow.
    actions << mAddAction;
    if (states.edit)
        actions << mEditAction;
    if (states.cloneTire)
        actions << mCloneAction;
    actions << mDeleteAction;
    return actions;
}

void TiresPage::ShowContextMenu(const QPoint& pos)
{
    const QList<QAction*> actions = ListMenuActions();
    if (actions.isEmpty())
        return;
    QMenu menu(this);
    menu.addActions(actions);
    // customContextMenuRequested gives pos in viewport coordinates for a table view, so it is
    // mapped from the viewport.
    menu.exec(mListTable->viewport()->mapToGlobal(pos));
}

int TiresPage::RunTireDialog(TireEditor editor)
{
    AddEditTireDialog dialog(std::move(editor), mList, mPrompter, mRegistry, this);
    // -1 when the dialog is cancelled; otherwise the list index at which the dialog stored the
    // tire.
    if (!mRunDialog(dialog))
        return -1;
    return dialog.AcceptedIndex();
}

void TiresPage::AddTireClick()
{
    const int added = RunTireDialog(TireEditor::ForAdd(mList, Miles(), Today()));
    if (added >= 0)
        AfterChange({added}, false);
}

void TiresPage::EditTireClick()
{
    const std::vector<int> selected = SelectedTires();
    if (selected.empty()) {
        AddTireClick();
        return;
    }
    // Several selected tires cannot be edited at once; the command does nothing.
    if (selected.size() != 1)
        return;
    const int index = selected.front();
    // Looking up the tire or building the editor may throw PwError; it is reported and nothing
    // changes.
    try {
        const int edited =
            RunTireDialog(TireEditor::ForEdit(mList, index, mList.Tire(index).Id(), Miles(), Today()));
        if (edited >= 0)
            AfterChange({edited}, true);
    } catch (const PwError& e) {
        ReportError(e.Message());
    }
}

void TiresPage::CloneTireClick()
{
    const std::vector<int> selected = SelectedTires();
    if (selected.size() != 1)
        return;
    const int index = selected.front();
    try {
        const int added =
            RunTireDialog(TireEditor::ForClone(mList, index, mList.Tire(index).Id(), Miles(), Today()));
        if (added >= 0)
            AfterChange({added}, false);
    } catch (const PwError& e) {
        ReportError(e.Message());
    }
}

void TiresPage::DeleteTireClick()
{
    const std::vector<int> selected = SelectedTires();
    if (selected.empty())
        return;
    // The list asks for confirmation itself; the page is rebuilt only after a deletion, with no
    // tire selected.
    if (mList.ConfirmDeleteTires(selected, mPrompter))
        AfterChange({}, true);
}

void TiresPage::RefreshClick()
{
    AfterChange(SelectedTires(), true);
}

void TiresPage::SortByColumn(int column)
{
    const std::vector<int> selected = SelectedTires();
    // The view decides the order; the header only mirrors SortColumn() and SortDescending(), and
    // hides the indicator when no column is sorted (negative).
    mListModel->Change([&] { mView.SortByColumn(column); });
    QHeaderView* header = mListTable->horizontalHeader();
    header->setSortIndicatorShown(mView.SortColumn() >= 0);
    header->setSortIndicator(mView.SortColumn(),
                             mView.SortDescending() ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The selection is restored by tire index, since the rows moved.
    SelectTires(selected);
    SelectionChanged();
}

} // namespace pw
