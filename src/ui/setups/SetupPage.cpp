/*
 * Hosts a tab widget whose tabs are scroll areas around sub-pages made by the factory. mShown
 * records each tab's category, built page and scroll area, and lookups, captions and committing
 * all go through it. BuildSubPages runs at construction and after each vehicle type change; it
 * deletes the old tabs first and reselects the previously showing category when that category is
 * still present. Store signals keep tab captions current, and the committer handed to the store
 * lets the store flush open cell editors. The dyno table is filled from the engine setup, lent to
 * the gearing page, and written back after the dyno dialog only when edited.
 */
#include "ui/setups/SetupPage.h"

#include "ui/setups/SetupSubPage.h"

#include "core/setups/DynoTable.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/SetupStore.h"
#include "ui/calculators/DynoBoxDialog.h"
#include "ui/calculators/PowerChartDialog.h"
#include "ui/setups/EngineSetupPage.h"
#include "ui/setups/GearingSetupPage.h"
#include "ui/setups/SetupCommands.h"

#include <QAction>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

DynoTable::RowTexts RowsOf(const EngineDynoPoints& points)
{
    DynoTable::RowTexts rows;
    // One row per point, holding its rpm and power texts.
    rows.reserve(static_cast<qsizetype>(points.size()));
    for (const DynoPoint& p : points)
        rows.append({p.rpm, p.power});
    return rows;
}

EngineDynoPoints PointsOf(const DynoTable::RowTexts& rows)
{
    EngineDynoPoints points;
    // Copies at most as many rows as `points` holds. Extra rows are dropped, and points without a
    // row keep their default value.
    for (qsizetype i = 0; i < rows.size() && i < static_cast<qsizetype>(points.size()); ++i)
        points[static_cast<size_t>(i)] = {rows[i].first, rows[i].second};
    return points;
}

} // namespace

SetupPage::SetupPage(SetupStore& store, SetupCommands& commands, QSettings* settings, IPrompter& prompter,
                     const QString& dataFolder, SetupPageFactory factory, QWidget* parent)
    : QWidget(parent), mStore(store), mCommands(commands), mSettings(settings), mPrompter(prompter),
      mDataFolder(dataFolder), mFactory(std::move(factory)), mRunDialog([](QDialog& d) { return d.exec(); }),
      mDyno(new DynoTable(this)), mTabs(new QTabWidget(this)),
      mManageAction(new QAction(tr("Manage Part Setups"), this))
{
    setObjectName(QStringLiteral("SetupPage"));
    mTabs->setObjectName(QStringLiteral("SetupPageControl"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTabs);

    mManageAction->setObjectName(QStringLiteral("PartSetupManageToolButton"));
    mManageAction->setVisible(false);
    connect(mManageAction, &QAction::triggered, this, &SetupPage::PartSetupManageToolButtonClick);

    // The store may outlive the page: a committer left behind must not reach a deleted page.
    mStore.SetEditorCommitter([page = QPointer<SetupPage>(this)] {
        if (page)
            page->CommitEditors();
    });
    // A change of the dirty state alters both the tab captions and the page's own caption;
    // CategoryMarked only touches tabs.
    connect(&mStore, &SetupStore::DirtyChanged, this, [this] {
        UpdateCaptions();
        Q_EMIT CaptionChanged();
    });
    connect(&mStore, &SetupStore::CategoryMarked, this, &SetupPage::UpdateCaptions);
    // When the store has no EngineSetup for the engine category, nothing is connected and the dyno
    // table stays as it is.
    if (auto* engine = mStore.CategoryAs<EngineSetup>(SetupCategoryId::Engine))
        connect(engine, &EngineSetup::DynoChanged, this, &SetupPage::LoadDynoFromEngine);
    // The dyno table is filled before the pages are built, so the gearing page receives it already
    // loaded.
    LoadDynoFromEngine();
    BuildSubPages();
}

QString SetupPage::Caption() const
{
    return mStore.SetupCaption(tr("Setup"));
}

QWidget* SetupPage::SubPage(SetupCategoryId id) const
{
    for (const Shown& s : mShown) {
        if (s.id == id)
            return s.page.widget;
    }
    return nullptr;
}

std::vector<SetupCategoryId> SetupPage::ShownCategories() const
{
    std::vector<SetupCategoryId> ids;
    // The outer loop over tabs makes the result follow tab order rather than the order of mShown.
    for (int i = 0; i < mTabs->count(); ++i) {
        for (const Shown& s : mShown) {
            if (s.tab == mTabs->widget(i))
                ids.push_back(s.id);
        }
    }
    return ids;
}

std::optional<SetupCategoryId> SetupPage::ShowingCategory() const
{
    for (const Shown& s : mShown) {
        if (s.tab == mTabs->currentWidget())
            return s.id;
    }
    return std::nullopt;
}

void SetupPage::ShowCategory(SetupCategoryId id)
{
    for (const Shown& s : mShown) {
        // An id without a tab leaves the current tab unchanged.
        if (s.id == id)
            mTabs->setCurrentWidget(s.tab);
    }
}

void SetupPage::ApplyVehicleType(const VehicleType& vehicle)
{
    // Only the vehicle kind is compared, so a vehicle of the same kind rebuilds nothing and is not
    // passed to the store.
    if (vehicle.kind == mStore.Environment().vehicle.kind)
        return;
    mStore.SetVehicle(vehicle);
    BuildSubPages();
}

void SetupPage::SetUnits(const QString& distanceUnit, const QString& systemUnit)
{
    // The units are remembered so that a gearing page built later, after a vehicle change, gets
    // them in AttachPage.
    mUnits = {distanceUnit, systemUnit};
    mStore.SetDistanceUnit(distanceUnit);
    if (auto* gearing = qobject_cast<GearingSetupPage*>(SubPage(SetupCategoryId::Gearing)))
        gearing->SetUnits(distanceUnit, systemUnit);
    // Lengths of the other pages are shown in the new unit.
    for (const Shown& s : mShown) {
        if (auto* page = qobject_cast<SetupSubPage*>(s.page.widget))
            page->ShowValues();
    }
}

void SetupPage::BuildSubPages()
{
    // The showing category is read before its tab is deleted.
    const std::optional<SetupCategoryId> showing = ShowingCategory();
    // The old pages go first, so that no two views of one model edit it at the same time.
    for (const Shown& s : mShown)
        delete s.tab;
    mShown.clear();

    const SetupPageContext context{mStore, mSettings, mPrompter, mDataFolder, mTabs};
    for (const SetupCategoryId id : kSetupCategoryOrder) {
        // Categories the vehicle does not show are skipped, and so are those the factory returns
        // no widget for.
        if (!ShowsCategory(id, mStore.Environment().vehicle))
            continue;
        BuiltSetupPage page = mFactory.Make(id, context);
        if (!page.widget)
            continue;
        // A page taller or wider than a small screen scrolls instead of being cut off.
        auto* tab = new QScrollArea(mTabs);
        tab->setFrameShape(QFrame::NoFrame);
        tab->setWidgetResizable(true);
        // setWidget reparents the page into the scroll area, so deleting the tab in the next
        // rebuild also deletes the page.
        tab->setWidget(page.widget);
        mTabs->addTab(tab, CategoryInfo(id).DisplayName());
        AttachPage(page.widget);
        mShown.push_back({id, std::move(page), tab});
    }
    // When the old category is gone, the tab widget keeps whichever tab it made current while tabs
    // were added.
    if (showing)
        ShowCategory(*showing);
    // Tabs were added with plain display names; this adds the change markers.
    UpdateCaptions();
}

void SetupPage::AttachPage(QWidget* page)
{
    if (auto* engine = qobject_cast<EngineSetupPage*>(page))
        connect(engine, &EngineSetupPage::DynoDataRequested, this, &SetupPage::DynoDataButtonClick);
    if (auto* gearing = qobject_cast<GearingSetupPage*>(page)) {
        gearing->SetDynoTable(mDyno);
        // mUnits is empty until SetUnits has been called once.
        if (mUnits)
            gearing->SetUnits(mUnits->first, mUnits->second);
    }
}

void SetupPage::UpdateCaptions()
{
    for (const Shown& s : mShown) {
        const int tab = mTabs->indexOf(s.tab);
        const QString caption = mStore.CategoryCaption(s.id, CategoryInfo(s.id).DisplayName());
        // A tab no longer in the widget gives -1 and is skipped; the text is set only when it
        // differs.
        if (tab >= 0 && mTabs->tabText(tab) != caption)
            mTabs->setTabText(tab, caption);
    }
}

void SetupPage::CommitEditors()
{
    for (const Shown& s : mShown) {
        if (s.page.commitEditors)
            s.page.commitEditors();
    }
}

void SetupPage::LoadDynoFromEngine()
{
    if (const auto* engine = mStore.CategoryAs<EngineSetup>(SetupCategoryId::Engine))
        mDyno->Load(RowsOf(engine->DynoPoints()));
}

void SetupPage::DynoDataButtonClick()
{
    auto* engine = mStore.CategoryAs<EngineSetup>(SetupCategoryId::Engine);
    if (!engine)
        return;
    // The table is reloaded from the engine and marked clean, so IsDirty afterwards reflects only
    // edits made in the dialog.
    LoadDynoFromEngine();
    mDyno->ClearDirty();
    DynoBoxDialog box(*mDyno, this);
    mRunDialog(box);
    // Only edits count; the engine marks the setup changed when the points really differ.
    if (mDyno->IsDirty())
        engine->EditDynoPoints(PointsOf(mDyno->Store()));
}

void SetupPage::PartSetupManageToolButtonClick()
{
    // Nothing happens when no tab is showing.
    if (const std::optional<SetupCategoryId> id = ShowingCategory())
        mCommands.ManagePartSetupsCommand(*id);
}

void SetupPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The tool bar action is visible exactly while the page is.
    mManageAction->setVisible(true);
}

void SetupPage::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    mManageAction->setVisible(false);
}

} // namespace pw
