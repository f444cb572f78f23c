/*
 * Shared base of the setup sub-pages: it keeps the store, the category id and the settings object,
 * and re-shows a page whenever its category reports that its values were replaced. Miles and
 * ShowError read the store's environment anew on each call, so they follow a unit or prompter
 * change at once.
 */
#include "ui/setups/SetupSubPage.h"

#include "core/foundation/Seams.h"
#include "core/setups/SetupStore.h"

namespace pw {

SetupSubPage::SetupSubPage(SetupStore& store, SetupCategoryId id, QSettings* mruSettings, QWidget* parent)
    : QWidget(parent), mStore(store), mId(id), mMru(mruSettings)
{
    connect(&store.Category(id), &SetupCategory::ValuesReplaced, this, [this] { ShowValues(); });
}

SetupCategory& SetupSubPage::CategoryModel() const
{
    return mStore.Category(mId);
}

bool SetupSubPage::Miles() const
{
    return mStore.Environment().distanceUnit == QLatin1String("miles");
}

void SetupSubPage::ShowError(const QString& message) const
{
    mStore.Environment().prompter->Ask(PromptKind::Error, message, PromptButtons::Ok);
}

} // namespace pw
