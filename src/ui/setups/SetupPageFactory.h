// Which widget shows each setup category on the Setup page. A category gets a page once its own model
// and page exist: one Register line in SetupPageFactory::Standard. Until then it has no sub-page and
// its sections are carried through open and save by the store.
#pragma once

#include "core/setups/SetupCategories.h"
#include "core/setups/SetupStore.h"

#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QSettings;

namespace pw {

class IPrompter;

// What a page may be built with.
struct SetupPageContext {
    SetupStore& store;
    QSettings* settings = nullptr; // the remembered-value lists (null: in memory only)
    IPrompter& prompter;
    QString dataFolder;
    QWidget* parent = nullptr;
    // The vehicle the pages are built for (the Setup page builds them anew when it changes).
    const VehicleType& Vehicle() const { return store.Environment().vehicle; }
};

// A built sub-page: the widget and how to write a cell editor that is still open into the model.
struct BuiltSetupPage {
    QWidget* widget = nullptr;
    std::function<void()> commitEditors;
};

using SetupPageMaker = std::function<BuiltSetupPage(const SetupPageContext&)>;

// A maker for a page over the category's own model type `Model`. It makes nothing while another model
// (the stand-in) serves the category, or when `build` returns null. The page writes its open cell
// editor with CommitEditors().
template <class Model, class Build> SetupPageMaker PageFor(SetupCategoryId id, Build build)
{
    return [id, build](const SetupPageContext& context) -> BuiltSetupPage {
        Model* model = context.store.template CategoryAs<Model>(id);
        if (!model)
            return {};
        auto* page = build(*model, context);
        if (!page)
            return {};
        return {page, [page] { page->CommitEditors(); }};
    };
}

class SetupPageFactory {
public:
    // The pages of the program.
    static SetupPageFactory Standard();

    // Replaces the category's maker.
    void Register(SetupCategoryId id, SetupPageMaker maker);
    // The category's page, or an empty result when it has none.
    BuiltSetupPage Make(SetupCategoryId id, const SetupPageContext& context) const;

private:
    std::array<SetupPageMaker, kSetupCategoryCount> mMakers;
};

} // namespace pw
