/*
 * Fills one maker slot per category that has a page. Engine, gearing and jetting use PageFor,
 * which requires the category's own model type; the remaining categories use SubPageMaker, whose
 * pages read the store themselves. Makers live in an array indexed by CategoryIndex. Make calls
 * the category's maker, or returns an empty page when none is registered. Each built page carries
 * a commit function the Setup page calls to flush open cell editors.
 */
#include "ui/setups/SetupPageFactory.h"

#include "core/setups/EngineSetup.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/JettingSetup.h"
#include "ui/calculators/PowerChartDialog.h"
#include "ui/setups/EngineSetupPage.h"
#include "ui/setups/FieldListSetupPage.h"
#include "ui/setups/GearingSetupPage.h"
#include "ui/setups/JettingSetupPage.h"
#include "ui/setups/SuspensionSetupPage.h"
#include "ui/setups/TireSetupPage.h"

namespace pw {

namespace {

// A page of the common sub-page frame: it reads its category from the store itself.
template <class Page> SetupPageMaker SubPageMaker()
{
    return [](const SetupPageContext& c) -> BuiltSetupPage {
        auto* page = new Page(c.store, c.settings, c.parent);
        // Pages of this frame commit through CommitEdits, not the CommitEditors that PageFor
        // calls.
        return {page, [page] { page->CommitEdits(); }};
    };
}

} // namespace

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
                   // The jetting page also needs the engine model; without one, null is returned
                   // and PageFor yields no page.
                   auto* engine = c.store.CategoryAs<EngineSetup>(Id::Engine);
                   return engine ? new JettingSetupPage(&m, engine, c.settings, c.prompter, c.dataFolder,
                                                        c.parent)
                                 : nullptr;
               }));
    f.Register(Id::Tires, SubPageMaker<TireSetupPage>());
    f.Register(Id::Suspension, SubPageMaker<SuspensionSetupPage>());
    f.Register(Id::Aerodynamics, SubPageMaker<AerodynamicsSetupPage>());
    f.Register(Id::WeightDistr, SubPageMaker<WeightDistrSetupPage>());
    f.Register(Id::General, SubPageMaker<GeneralSetupPage>());
    return f;
}

void SetupPageFactory::Register(SetupCategoryId id, SetupPageMaker maker)
{
    // A later Register for the same category replaces the earlier maker.
    mMakers[static_cast<size_t>(CategoryIndex(id))] = std::move(maker);
}

BuiltSetupPage SetupPageFactory::Make(SetupCategoryId id, const SetupPageContext& context) const
{
    const SetupPageMaker& maker = mMakers[static_cast<size_t>(CategoryIndex(id))];
    // An unset slot gives a page with a null widget, which the Setup page skips.
    return maker ? maker(context) : BuiltSetupPage{};
}

} // namespace pw
