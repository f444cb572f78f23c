/*
 * Builds the completed-sessions page and keeps its three views in step: filter combo boxes, a tree
 * of nodes and a sortable table. All three read from one SessionBrowser. Refresh scans the data
 * folder's session files with a delayed, cancellable progress dialog and gives the browser a new
 * index. It then runs FillFilters, then FillTree, which ends in FillList. Choosing a filter or a
 * tree node updates the browser first and rebuilds only what lies below it, writing the view state
 * back to the settings. Column widths live in mColumnWidths between views, loaded from the
 * registry at construction and written by SaveColumnWidths. The tree width waits as a pending
 * value until the splitter has a real size.
 */
#include "ui/sessions/CompletedSessionsPage.h"

#include "core/foundation/RegistryValues.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"
#include "ui/sessions/CompletedSessionsModel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QMenu>
#include <QProgressDialog>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

// The constructor reads and SaveColumnWidths writes under this one name, so both must use the same
// text.
const QString kColumnWidthsGrid = QStringLiteral("CompletedSessions");
// Starting pending width of the tree pane; SetTreeWidth replaces it before the page is first laid
// out.
constexpr int kDefaultTreeWidth = 230;
// Until the reading has taken this long the window stays as it is; then the progress dialog shows.
constexpr int kProgressDelayMs = 400;

// One width per shown column, in column order; the table's own widths never replace these until
// the user changes a column.
constexpr std::array<int, kShownSessionColumns> kDefaultWidths{80, 130, 90, 90, 50, 55, 80, 90, 45,
                                                               65, 70,  40, 90, 90, 70, 65, 45, 130};

// Caption of a filter's form row; a value outside the four cases falls through the switch and gets
// an empty caption.
QString FilterTitle(SessionFilter filter)
{
    switch (filter) {
    case SessionFilter::Year:
        return Tr("Year");
    case SessionFilter::Driver:
        return Tr("Driver");
    case SessionFilter::Engine:
        return Tr("Engine");
    case SessionFilter::Frame:
        return Tr("Frame");
    }
    return {};
}

} // namespace

// The order matters: BuildActions must run before BuildPage, which puts the actions on the tool
// bar, and the browser is seeded from the settings before the first fill so the last filters and
// node show at once.
CompletedSessionsPage::CompletedSessionsPage(Settings& settings, IPrompter& prompter,
                                             const QString& dataFolder, QSettings* registry, QWidget* parent)
    : QWidget(parent), mSettings(settings), mPrompter(prompter), mDataFolder(dataFolder), mRegistry(registry)
{
    // Defaults first, so a short or missing stored list still leaves every shown column with a
    // width.
    mColumnWidths.assign(kDefaultWidths.begin(), kDefaultWidths.end());
    if (mRegistry) {
        const QList<int> stored = ReadColumnWidths(*mRegistry, kColumnWidthsGrid);
        // Only stored entries that exist and belong to shown columns count: with 10 stored values,
        // columns 10 and up keep their defaults.
        for (int c = 0; c < kShownSessionColumns && c < stored.size(); ++c) {
            // A column stored while hidden (0) or unreadable (-1) keeps its default.
            if (stored[c] > 0)
                mColumnWidths[static_cast<size_t>(c)] = stored[c];
        }
    }
    mBrowser.SetRememberedNodeText(mSettings.mSelectedCompletedSessionNodeText);
    mBrowser.SetFilterText(SessionFilter::Year, mSettings.mSessionFilterYear);
    mBrowser.SetFilterText(SessionFilter::Driver, mSettings.mSessionFilterDriver);
    mBrowser.SetFilterText(SessionFilter::Engine, mSettings.mSessionFilterEngine);
    mBrowser.SetFilterText(SessionFilter::Frame, mSettings.mSessionFilterFrame);
    // Pending until ApplyTreeWidth finds the page visible and the splitter wider than this.
    mPendingTreeWidth = kDefaultTreeWidth;
    BuildActions();
    BuildPage();
    // FillTree ends in FillList, whose KeepColumnWidths copies the table's widths back; without
    // this step the table's default section widths would overwrite the stored ones.
    ApplyColumns(); // the stored widths, before any view takes the list's widths over
    FillFilters();
    FillTree();
}

CompletedSessionsPage::~CompletedSessionsPage() = default;

void CompletedSessionsPage::BuildActions()
{
    // Makes an action owned by the page whose trigger runs the given member function.
    auto action = [this](const QString& text, void (CompletedSessionsPage::*slot)()) {
        QAction* a = new QAction(text, this);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    mOpen = action(tr("Open"), &CompletedSessionsPage::OpenSelected);
    mOpenSetup = action(tr("Open setup only"), &CompletedSessionsPage::OpenSetupOfSelected);
    mDelete = action(tr("Delete"), &CompletedSessionsPage::DeleteSelected);
    // Compare and both exports re-check their availability flag and the selection rule when
    // triggered, so they emit only when UpdateCommands would have enabled them.
    mCompare = new QAction(tr("Compare"), this);
    connect(mCompare, &QAction::triggered, this, [this] {
        const QStringList paths = SelectedPaths();
        // The selection count alone decides whether comparing is allowed, by the same rule
        // UpdateCommands uses.
        if (mCompareAvailable && SessionCommandStatesFor(static_cast<int>(paths.size())).compare)
            Q_EMIT CompareRequested(paths);
    });
    mExportSessions = new QAction(tr("Export sessions"), this);
    connect(mExportSessions, &QAction::triggered, this, [this] {
        const QStringList paths = SelectedPaths();
        if (mExportAvailable && !paths.isEmpty())
            Q_EMIT ExportSessionsRequested(paths);
    });
    mExportStatistics = new QAction(tr("Export statistics"), this);
    connect(mExportStatistics, &QAction::triggered, this, [this] {
        const QStringList paths = SelectedPaths();
        if (mExportAvailable && !paths.isEmpty())
            Q_EMIT ExportStatisticsRequested(paths);
    });
}

void CompletedSessionsPage::BuildPage()
{
    mToolBar = new QToolBar(this);
    mToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mToolBar->addActions({mOpen, mOpenSetup, mDelete});
    mToolBar->addSeparator();
    mToolBar->addActions({mCompare, mExportSessions, mExportStatistics});

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* filters = new QFormLayout;
    filters->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // Box f is stored at index f, so FilterBox and FillFilters find a filter's box by its enum
    // value; the enum values must run from 0 to kSessionFilterCount - 1.
    for (int f = 0; f < kSessionFilterCount; ++f) {
        const auto filter = static_cast<SessionFilter>(f);
        auto* box = new QComboBox(left);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(10);
        // activated is emitted only for user choices, so refilling the boxes in code does not call
        // FilterActivated.
        connect(box, &QComboBox::activated, this,
                [this, filter](int entry) { FilterActivated(filter, entry); });
        filters->addRow(FilterTitle(filter), box);
        mFilters[static_cast<size_t>(f)] = box;
    }
    leftLayout->addLayout(filters);
    mTree = new QTreeWidget(left);
    mTree->setHeaderHidden(true);
    // TreeSelectionChanged reads only the first selected item, which single selection makes the
    // only one.
    mTree->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(mTree, &QTreeWidget::itemSelectionChanged, this, &CompletedSessionsPage::TreeSelectionChanged);
    leftLayout->addWidget(mTree, 1);

    // The table shows the sort proxy, so selection indexes are proxy rows, in the order the user
    // sees them.
    mModel = new CompletedSessionsModel(mBrowser, this);
    mProxy = new CompletedSessionsSortProxy(this);
    mProxy->setSourceModel(mModel);
    mList = new QTableView(this);
    mList->setModel(mProxy);
    mList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    mList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mList->setWordWrap(false);
    mList->verticalHeader()->hide();
    // Rows are 6 pixels taller than a line of the current font.
    mList->verticalHeader()->setDefaultSectionSize(mList->fontMetrics().height() + 6);
    // Without stretching, the last column keeps its stored width instead of filling the remaining
    // space.
    mList->horizontalHeader()->setStretchLastSection(false);
    // Columns cannot be moved, so a column's index is also its place, and widths are kept by
    // index.
    mList->horizontalHeader()->setSectionsMovable(false);
    mList->setSortingEnabled(true);
    mList->sortByColumn(kColDate, Qt::AscendingOrder);
    mList->setContextMenuPolicy(Qt::CustomContextMenu);
    // A double-click opens the session only when OpenSelected finds exactly one existing file
    // selected.
    connect(mList, &QTableView::doubleClicked, this, [this] { OpenSelected(); });
    // The menu is built anew for each request and freed when exec returns; with no applicable
    // entries nothing is shown.
    connect(mList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const std::unique_ptr<QMenu> menu = BuildContextMenu();
        if (!menu->isEmpty())
            menu->exec(mList->viewport()->mapToGlobal(at));
    });
    // Every selection change enables or disables the commands for the new count.
    connect(mList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CompletedSessionsPage::UpdateCommands);
    // The Delete key works on the list only, not on the other pages of the window.
    auto* deleteKey = new QAction(mList);
    deleteKey->setShortcut(QKeySequence::Delete);
    // WidgetShortcut makes the key fire only while the table has focus.
    deleteKey->setShortcutContext(Qt::WidgetShortcut);
    connect(deleteKey, &QAction::triggered, this, &CompletedSessionsPage::DeleteSelected);
    mList->addAction(deleteKey);

    mSplitter = new QSplitter(Qt::Horizontal, this);
    mSplitter->addWidget(left);
    mSplitter->addWidget(mList);
    mSplitter->setStretchFactor(0, 0);
    mSplitter->setStretchFactor(1, 1);
    // Neither pane can be collapsed to nothing by dragging the splitter handle.
    mSplitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mToolBar);
    layout->addWidget(mSplitter, 1);
    // Sets the starting command states for an empty selection.
    UpdateCommands();
}

// Each path through this method restores the wait cursor exactly once, including the cancelled
// path.
bool CompletedSessionsPage::Refresh()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A range of 0 to 0 shows a busy indicator until the scan reports a total.
    QProgressDialog progress(tr("Reading the sessions..."), tr("Cancel"), 0, 0, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setAutoReset(false);
    // With auto-reset off and reset called, the dialog stays hidden until the first setValue after
    // the delay.
    progress.reset(); // stays hidden until shown below
    QElapsedTimer clock;
    clock.start();
    ScanControl control;
    // Before 400 ms have passed, the callback lets the scan go on without touching the dialog;
    // after that, each call updates the dialog and returns false once Cancel was pressed, which
    // stops the scan.
    control.progress = [&](int done, int total) {
        if (clock.elapsed() < kProgressDelayMs)
            return true;
        // Only with the modal dialog up may events run: the page cannot be used meanwhile.
        progress.setMaximum(total);
        progress.setValue(done);
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    const SessionScan scan = ScanSessionFiles(mDataFolder, control);
    progress.close();
    // A cancelled scan leaves the browser's previous index and the widgets unchanged.
    if (scan.cancelled) {
        QApplication::restoreOverrideCursor();
        return false;
    }
    SessionIndexOptions options = SessionIndexOptions::FromSettings(mSettings);
    // The track-length source is passed into the index options; when it is empty, distances cannot
    // be computed.
    options.trackLength = mTrackLength;
    mBrowser.SetIndex(BuildSessionIndex(scan, options));
    // Painting is paused so the three refills show as one change.
    setUpdatesEnabled(false);
    FillFilters();
    FillTree();
    setUpdatesEnabled(true);
    // The settings receive the filter texts and the node as the browser holds them after the new
    // index.
    StoreViewState();
    QApplication::restoreOverrideCursor();
    // Shown after the cursor is restored, so the message does not appear under a wait cursor.
    ShowProblems(mBrowser.Index().problemFiles);
    return true;
}

void CompletedSessionsPage::ShowProblems(const QStringList& files)
{
    // Once per set of problem files, not at every showing of the page.
    if (files.isEmpty() || files == mShownProblems) {
        mShownProblems = files;
        return;
    }
    mShownProblems = files;
    mPrompter.Ask(PromptKind::Warning, ProblemFilesMessage(files), PromptButtons::Ok);
}

void CompletedSessionsPage::SetTrackLengthSource(std::function<QString(const QString&)> source)
{
    mTrackLength = std::move(source);
}

// Commands change state at once, not only at the next selection change.
void CompletedSessionsPage::SetCompareAvailable(bool available)
{
    mCompareAvailable = available;
    UpdateCommands();
}

void CompletedSessionsPage::SetExportAvailable(bool available)
{
    mExportAvailable = available;
    UpdateCommands();
}

QComboBox* CompletedSessionsPage::FilterBox(SessionFilter filter) const
{
    return mFilters[static_cast<size_t>(filter)];
}

void CompletedSessionsPage::FillFilters()
{
    for (int f = 0; f < kSessionFilterCount; ++f) {
        const auto filter = static_cast<SessionFilter>(f);
        QComboBox* box = mFilters[static_cast<size_t>(f)];
        // Blocking keeps clear, addItems and setCurrentIndex from emitting change signals while
        // the box is refilled.
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(mBrowser.FilterEntries(filter));
        box->setCurrentIndex(mBrowser.FilterChoice(filter));
    }
}

void CompletedSessionsPage::FillTree()
{
    // mFilling makes TreeSelectionChanged ignore the signals caused by clear and setCurrentItem;
    // FillList runs once at the end instead.
    mFilling = true;
    mTree->clear();
    const auto& nodes = mBrowser.Nodes();
    std::vector<QTreeWidgetItem*> items(nodes.size(), nullptr);
    // A node's parent must come earlier in the list than the node, so its item already exists when
    // the child is created.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const int parent = nodes[i].parent;
        auto* item = parent >= 0 ? new QTreeWidgetItem(items[static_cast<size_t>(parent)])
                                 : new QTreeWidgetItem(mTree);
        item->setText(0, nodes[i].text);
        // The node's index is stored on the item; TreeSelectionChanged reads it back to select the
        // node in the browser.
        item->setData(0, Qt::UserRole, static_cast<int>(i));
        items[i] = item;
    }
    // A negative selection, such as -1, becomes a huge size_t and fails the bounds check, so no
    // item is made current.
    const size_t selected = static_cast<size_t>(mBrowser.SelectedNode());
    if (selected < items.size()) {
        // Only the direct parent is expanded, so a selected node one level down is visible.
        if (QTreeWidgetItem* parent = items[selected]->parent())
            parent->setExpanded(true);
        mTree->setCurrentItem(items[selected]);
    }
    mFilling = false;
    FillList();
}

void CompletedSessionsPage::KeepColumnWidths()
{
    // Hidden or zero-width columns are skipped, so a column keeps its last visible width while
    // hidden.
    for (int c = 0; c < kShownSessionColumns; ++c) {
        if (!mList->isColumnHidden(c) && mList->columnWidth(c) > 0)
            mColumnWidths[static_cast<size_t>(c)] = mList->columnWidth(c);
    }
}

void CompletedSessionsPage::ApplyColumns()
{
    for (int c = 0; c < kSessionColumnCount; ++c) {
        // Columns past the shown count are always hidden, plus the one column the current view
        // hides. A column hidden by one view returns with its kept width when the next view shows
        // it.
        const bool hidden = c >= kShownSessionColumns || c == mBrowser.HiddenColumn();
        mList->setColumnHidden(c, hidden);
        if (!hidden)
            mList->setColumnWidth(c, mColumnWidths[static_cast<size_t>(c)]);
    }
}

void CompletedSessionsPage::FillList()
{
    // Widths the user set in this view carry over; a column hidden by the last view comes back.
    KeepColumnWidths();
    mModel->Reload();
    ApplyColumns();
    UpdateCommands();
}

void CompletedSessionsPage::FilterActivated(SessionFilter filter, int entry)
{
    // The browser applies the choice, the settings store it, and the tree and list are rebuilt
    // from it.
    mBrowser.ChooseFilter(filter, entry);
    StoreViewState();
    FillTree();
}

void CompletedSessionsPage::TreeSelectionChanged()
{
    if (mFilling)
        return;
    const QList<QTreeWidgetItem*> selected = mTree->selectedItems();
    // An empty selection leaves the current node and list as they are.
    if (selected.isEmpty())
        return;
    mBrowser.SelectNode(selected.front()->data(0, Qt::UserRole).toInt());
    StoreViewState();
    FillList();
}

void CompletedSessionsPage::StoreViewState()
{
    mSettings.mSessionFilterYear = mBrowser.FilterText(SessionFilter::Year);
    mSettings.mSessionFilterDriver = mBrowser.FilterText(SessionFilter::Driver);
    mSettings.mSessionFilterEngine = mBrowser.FilterText(SessionFilter::Engine);
    mSettings.mSessionFilterFrame = mBrowser.FilterText(SessionFilter::Frame);
    mSettings.mSelectedCompletedSessionNodeText = mBrowser.RememberedNodeText();
}

QStringList CompletedSessionsPage::SelectedPaths() const
{
    QModelIndexList rows = mList->selectionModel()->selectedRows();
    // selectedRows follows the order of selection; sorting by proxy row gives the top-to-bottom
    // order of the list.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList paths;
    for (const QModelIndex& r : rows)
        paths << r.data(CompletedSessionsModel::PathRole).toString();
    return paths;
}

QString CompletedSessionsPage::SingleExistingSelection() const
{
    const QStringList paths = SelectedPaths();
    // The selection is refused when it is not exactly one path or when the file has been removed
    // from disk since indexing.
    if (paths.size() != 1 || !QFileInfo(paths.front()).isFile())
        return {};
    return paths.front();
}

void CompletedSessionsPage::UpdateCommands()
{
    const SessionCommandStates s = SessionCommandStatesFor(static_cast<int>(SelectedPaths().size()));
    mOpen->setEnabled(s.open);
    // Opening the setup only follows the same rule as opening the whole session.
    mOpenSetup->setEnabled(s.open);
    mDelete->setEnabled(s.remove);
    mCompare->setEnabled(mCompareAvailable && s.compare);
    mExportSessions->setEnabled(mExportAvailable && s.exportAny);
    mExportStatistics->setEnabled(mExportAvailable && s.exportAny);
}

std::unique_ptr<QMenu> CompletedSessionsPage::BuildContextMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    const SessionCommandStates s = SessionCommandStatesFor(static_cast<int>(SelectedPaths().size()));
    // Each menu entry only triggers the matching page action, so the menu and the tool bar run the
    // same code, checks included.
    auto entry = [&](const QString& text, QAction* command) {
        connect(menu->addAction(text), &QAction::triggered, command, &QAction::trigger);
    };
    if (s.open) {
        entry(tr("&Load this session"), mOpen);
        entry(tr("L&oad setup only"), mOpenSetup);
    }
    if (s.remove)
        entry(tr("&Delete session(s)"), mDelete);
    if (mCompareAvailable && s.compare)
        entry(tr("Compare selected sessions"), mCompare);
    if (mExportAvailable && s.exportAny) {
        entry(tr("Export selected session(s) to HTML"), mExportSessions);
        entry(tr("Export statistics of selected session(s)"), mExportStatistics);
    }
    return menu;
}

void CompletedSessionsPage::OpenSelected()
{
    const QString path = SingleExistingSelection();
    if (!path.isEmpty())
        Q_EMIT OpenSessionRequested(path);
}

void CompletedSessionsPage::OpenSetupOfSelected()
{
    const QString path = SingleExistingSelection();
    if (!path.isEmpty())
        Q_EMIT OpenSetupRequested(path);
}

void CompletedSessionsPage::DeleteSelected()
{
    const QStringList paths = SelectedPaths();
    // With nothing selected, no question is asked.
    if (paths.isEmpty())
        return;
    const QString question = paths.size() == 1 ? tr("Delete this session?") : tr("Delete these sessions?");
    if (mPrompter.Ask(PromptKind::Question, question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return;
    QStringList removed;
    QStringList failed;
    for (const QString& path : paths) {
        // A file that is already gone is what the user wanted.
        if (!QFileInfo::exists(path) || QFile::remove(path))
            removed << path;
        else
            failed << QDir::toNativeSeparators(path);
    }
    if (!failed.isEmpty())
        mPrompter.Ask(PromptKind::Error,
                      tr("These session files could not be deleted:") + QLatin1Char('\n') +
                          failed.join(QLatin1Char('\n')),
                      PromptButtons::Ok);
    // The folder is scanned again even when every deletion failed; the return value is ignored, so
    // a cancelled scan keeps the old index. The signal still names only the removed files.
    Refresh();
    Q_EMIT SessionsDeleted(removed);
}

int CompletedSessionsPage::TreeWidth() const
{
    // Before the splitter has been sized, the pending width is reported instead of a splitter
    // size.
    if (mPendingTreeWidth > 0)
        return mPendingTreeWidth;
    // value(0) gives 0 when the splitter has no sizes.
    return mSplitter->sizes().value(0);
}

void CompletedSessionsPage::SetTreeWidth(int width)
{
    // Zero or negative widths keep the current width.
    if (width <= 0)
        return;
    mPendingTreeWidth = width;
    ApplyTreeWidth();
}

void CompletedSessionsPage::ApplyTreeWidth()
{
    const QList<int> sizes = mSplitter->sizes();
    int total = 0;
    for (const int s : sizes)
        total += s;
    // For example, with a total of 900 and pending 230, sizes become {230, 670}. With a total of
    // 200 the width stays pending until a resize or show gives more room.
    if (!isVisible() || mPendingTreeWidth <= 0 || total <= mPendingTreeWidth)
        return;
    mSplitter->setSizes({mPendingTreeWidth, total - mPendingTreeWidth});
    // Clearing the pending width means later resizes leave the user's own split alone.
    mPendingTreeWidth = 0;
}

void CompletedSessionsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing and resizing both retry a tree width still waiting for room.
    ApplyTreeWidth();
}

void CompletedSessionsPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ApplyTreeWidth();
}

void CompletedSessionsPage::SaveColumnWidths(QSettings& registry)
{
    // The current widths are captured first, so columns resized in the current view are saved too.
    KeepColumnWidths();
    QList<int> widths;
    for (int c = 0; c < kSessionColumnCount; ++c)
        widths << (c < kShownSessionColumns ? mColumnWidths[static_cast<size_t>(c)] : 0);
    WriteColumnWidths(registry, kColumnWidthsGrid, widths);
}

} // namespace pw
