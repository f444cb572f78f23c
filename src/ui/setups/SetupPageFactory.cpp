#include "ui/setups/SetupPageFactory.h"

#include "core/setups/EngineSetup.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/JettingSetup.h"
#include "ui/calculators/PowerChartDialog.h"
#include "ui/setups/EngineSetupPage.h"
#include "ui/setups/GearingSetupPage.h"
#include "ui/setups/JettingSetupPage.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QMetaObject>

namespace pw {

namespace {

// An item view's state is protected; a pointer to the member, named through a derived class, reads it.
struct ViewState : QAbstractItemView {
    static bool Editing(const QAbstractItemView* view)
    {
        return (view->*(&ViewState::state))() == EditingState;
    }
};

} // namespace

void CommitOpenCellEditors(QWidget* root)
{
    if (!root)
        return;
    for (QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        if (!ViewState::Editing(view))
            continue;
        QWidget* editor = view->indexWidget(view->currentIndex());
        if (!editor)
            continue;
        // Both are protected slots of every item view; the meta-object reaches them from outside.
        QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(view, "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
}

SetupPageFactory SetupPageFactory::Standard()
{
    using Id = SetupCategoryId;
    using Context = SetupPageContext;
    SetupPageFactory f;
    f.Register(Id::Engine, PageFor<EngineSetup>(Id::Engine, [](EngineSetup& m, const Context& c) {
                   return new EngineSetupPage(&m, c.settings, c.parent);
               }));
    f.Register(Id::Gearing, PageFor<GearingSetup>(Id::Gearing, [](GearingSetup& m, const Context& c) {
                   return new GearingSetupPage(m, c.parent);
               }));
    f.Register(Id::Jetting, PageFor<JettingSetup>(Id::Jetting, [](JettingSetup& m, const Context& c) {
                   auto* engine = c.store.CategoryAs<EngineSetup>(Id::Engine);
                   return engine ? new JettingSetupPage(&m, engine, c.settings, c.prompter, c.dataFolder,
                                                        c.parent)
                                 : nullptr;
               }));
    return f;
}

void SetupPageFactory::Register(SetupCategoryId id, SetupPageMaker maker)
{
    mMakers[static_cast<size_t>(CategoryIndex(id))] = std::move(maker);
}

BuiltSetupPage SetupPageFactory::Make(SetupCategoryId id, const SetupPageContext& context) const
{
    const SetupPageMaker& maker = mMakers[static_cast<size_t>(CategoryIndex(id))];
    return maker ? maker(context) : BuiltSetupPage{};
}

} // namespace pw
