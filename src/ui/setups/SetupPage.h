// The "Setup" page of the main window: one sub-page per setup category that the vehicle type shows, in
// category order, with the "*" of unsaved changes on its own caption and on the sub-pages of the
// categories that changed. It hosts what the pages share: the engine's dyno table (shown by "&Dyno
// Data", used by the gearing page) and the committing of open cell editors before the store reads or
// writes. Its "Manage Part Setups" action is for the window's tool bar and is shown only while the
// page is.
#pragma once

#include "core/setups/SetupCategories.h"
#include "ui/setups/SetupPageFactory.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QDialog;
class QSettings;
class QTabWidget;

namespace pw {

class DynoTable;
class IPrompter;
class SetupCommands;
class SetupStore;

class SetupPage : public QWidget {
    Q_OBJECT
public:
    using DialogRunner = std::function<int(QDialog&)>;

    // The store and the commands must outlive the page. `settings` keeps the remembered-value lists.
    SetupPage(SetupStore& store, SetupCommands& commands, QSettings* settings, IPrompter& prompter,
              const QString& dataFolder, SetupPageFactory factory = SetupPageFactory::Standard(),
              QWidget* parent = nullptr);

    // "Setup", with "*" while the setup has unsaved changes.
    QString Caption() const;
    QAction* ManagePartSetupsAction() const { return mManageAction; }

    QTabWidget* SubPages() const { return mTabs; }
    // The category's page, or null when the vehicle does not show it or it has no page.
    QWidget* SubPage(SetupCategoryId id) const;
    // The categories that have a sub-page, in tab order.
    std::vector<SetupCategoryId> ShownCategories() const;
    std::optional<SetupCategoryId> ShowingCategory() const;
    void ShowCategory(SetupCategoryId id);

    // A new vehicle type: the store's, and the sub-pages built anew for it.
    void ApplyVehicleType(const VehicleType& vehicle);
    // The distance unit ("metres" or "miles") and the unit system ("Metric", ...).
    void SetUnits(const QString& distanceUnit, const QString& systemUnit);

    // Writes every cell editor still open into its model.
    void CommitEditors();

    // The engine's dyno points as the dyno window and the gearing page see them.
    DynoTable& Dyno() const { return *mDyno; }
    // "&Dyno Data": the dyno window over the engine's points; its edits go into the engine setup.
    void DynoDataButtonClick();
    // The "Manage Part Setups" tool button: the dialog of the category whose sub-page is showing.
    void PartSetupManageToolButtonClick();

    void SetDialogRunner(DialogRunner runner) { mRunDialog = std::move(runner); }

Q_SIGNALS:
    // The page's own caption changed (the window shows it on its tab).
    void CaptionChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    struct Shown {
        SetupCategoryId id;
        BuiltSetupPage page;
        QWidget* tab; // the scroll area that holds the page
    };

    void BuildSubPages();
    void AttachPage(QWidget* page);
    void UpdateCaptions();
    void LoadDynoFromEngine();

    SetupStore& mStore;
    SetupCommands& mCommands;
    QSettings* mSettings;
    IPrompter& mPrompter;
    QString mDataFolder;
    SetupPageFactory mFactory;
    DialogRunner mRunDialog;
    std::optional<std::pair<QString, QString>> mUnits;
    DynoTable* mDyno;
    QTabWidget* mTabs;
    QAction* mManageAction;
    std::vector<Shown> mShown;
};

} // namespace pw
