/*
 * Holds the behaviour every setup category shares. Read lets the derived ReadValues go first and
 * only then takes the selected name. Write puts the first section's heading and the selected-name
 * key before WriteValues. Read and Clear emit ValuesReplaced for views, while MarkChanged sets the
 * category's mark and emits Changed, which the store turns into the mark of the whole setup. The
 * two context structs only forward to their store.
 */
#include "core/setups/SetupCategory.h"

#include "core/foundation/TagParser.h"
#include "core/setups/SetupStore.h"

namespace pw {

const SetupEnvironment& SetupReadContext::Environment() const
{
    return store.Environment();
}

IPrompter& SetupReadContext::Prompter() const
{
    // Dereferences the prompter pointer that the store's constructors fill from a reference.
    return *store.Environment().prompter;
}

SetupDefaults& SetupReadContext::Defaults() const
{
    return store.Defaults();
}

const SetupEnvironment& SetupWriteContext::Environment() const
{
    return store.Environment();
}

SetupCategory::SetupCategory(SetupCategoryId id, QObject* parent) : QObject(parent), mId(id) {}

SetupCategory::~SetupCategory() = default;

bool SetupCategory::Read(TTxtParser& reader, const SetupReadContext& context)
{
    // ReadValues runs before the name is taken, so a category that declines keeps its previous
    // selected name as well as its values.
    if (!ReadValues(reader, context))
        return false;
    mSelectedName = reader.ReadId(Info().FirstSection(), Info().selectedNameKey);
    Q_EMIT ValuesReplaced();
    return true;
}

void SetupCategory::Write(TTxtParser& writer, const SetupWriteContext& context) const
{
    writer.WriteHeader(Info().FirstSection());
    writer.WriteId(Info().selectedNameKey, mSelectedName);
    WriteValues(writer, context);
}

void SetupCategory::Clear()
{
    // Clear leaves the changed mark alone; the store clears marks itself, for example in ClearAll
    // after clearing every category.
    ClearValues();
    mSelectedName.clear();
    Q_EMIT ValuesReplaced();
}

void SetupCategory::MarkChanged()
{
    mDirty = true;
    Q_EMIT Changed(mId);
}

void SetupCategory::AfterPartSetupLoaded(const SetupReadContext&) {}

void SetupCategory::AfterPartSetupSaved(const QString&, const SetupWriteContext&) {}

} // namespace pw
