// A setup category for store tests: it reads and writes one key of its first section, can decline or
// ask a question while reading, and records how the store called it.
#pragma once

#include "core/foundation/Seams.h"
#include "core/foundation/TagParser.h"
#include "core/setups/RawSetupCategory.h"
#include "core/setups/SetupCategoryFactory.h"
#include "core/setups/SetupDefaults.h"
#include "core/setups/SetupStore.h"

#include <QList>
#include <QStringList>

namespace pw::test {

class ProbeCategory final : public SetupCategory {
public:
    explicit ProbeCategory(SetupCategoryId id, QString key = QStringLiteral("value"))
        : SetupCategory(id), mKey(std::move(key))
    {
    }

    QString value;
    bool decline = false;
    QString question;             // asked (Yes/No) while reading; No declines
    bool resolveDefaults = false; // reads an engine type the way a file without one does
    QList<bool> reads;            // the standalone flag of every read
    int loadedHooks = 0;
    QStringList savedHooks;

protected:
    bool ReadValues(TTxtParser& reader, const SetupReadContext& context) override
    {
        if (decline)
            return false;
        if (!question.isEmpty() &&
            context.Prompter().Ask(PromptKind::Warning, question, PromptButtons::YesNo) != PromptAnswer::Yes)
            return false;
        if (resolveDefaults)
            context.Defaults().Resolve();
        reads << context.standalone;
        value = reader.ReadId(Info().FirstSection(), mKey);
        return true;
    }
    void WriteValues(TTxtParser& writer, const SetupWriteContext&) const override
    {
        writer.WriteId(mKey, value);
    }
    void ClearValues() override { value.clear(); }
    void AfterPartSetupLoaded(const SetupReadContext&) override { ++loadedHooks; }
    void AfterPartSetupSaved(const QString& name, const SetupWriteContext&) override { savedHooks << name; }

private:
    QString mKey;
};

// One probe per category, reading `key`.
inline SetupStore::Categories ProbeCategories(const QString& key = QStringLiteral("value"))
{
    SetupStore::Categories categories;
    for (const SetupCategoryId id : kSetupCategoryOrder)
        categories[CategoryIndex(id)] = std::make_unique<ProbeCategory>(id, key);
    return categories;
}

inline ProbeCategory& Probe(SetupStore& store, SetupCategoryId id)
{
    return *store.CategoryAs<ProbeCategory>(id);
}

} // namespace pw::test
