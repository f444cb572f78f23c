// The stand-in for a category whose own model does not exist yet: it keeps every line of the
// category's sections exactly as read (keys, blocks, lines it does not understand) and writes them
// back unchanged, so a save never drops what a file held.
#pragma once

#include "core/setups/SetupCategory.h"

#include <QStringList>
#include <vector>

namespace pw {

class RawSetupCategory final : public SetupCategory {
    Q_OBJECT
public:
    struct Section {
        QString name; // as the category writes it
        QStringList lines;
    };

    explicit RawSetupCategory(SetupCategoryId id, QObject* parent = nullptr);

    // The category's sections of the last file read, in file order, trailing blank lines removed.
    // The first section's line of the selected-name key is not among its lines (it is written anew).
    const std::vector<Section>& Sections() const { return mSections; }

protected:
    bool ReadValues(TTxtParser& reader, const SetupReadContext& context) override;
    void WriteValues(TTxtParser& writer, const SetupWriteContext& context) const override;
    void ClearValues() override;

private:
    std::vector<Section> mSections;
};

} // namespace pw
