// The jetting setup category: fuel pump, the link to a mapping file and the 13-row jetting grid with
// one column per cylinder of the engine. Its number of cylinders must agree with the engine's; when the
// user declines to take over a file's different count inside a whole setup, the file's jetting is
// kept unchanged (and written back) but not shown, so that the page never offers the previous
// setup's jets as if they had been loaded.
#pragma once

#include "core/setups/EngineSetupShape.h"
#include "core/setups/RawSetupCategory.h"
#include "core/setups/SetupCategory.h"
#include "core/setups/SetupGrid.h"

namespace pw {

class EngineSetup;

class JettingSetup final : public SetupCategory {
    Q_OBJECT
public:
    explicit JettingSetup(QObject* parent = nullptr);
    ~JettingSetup() override;

    const QString& FuelPump() const { return mFuelPump; }
    void EditFuelPump(const QString& text);

    // The linked mapping file as stored (relative names lie in the data folder) and the folder its
    // chooser opened last.
    const QString& MappingLink() const { return mMappingLink; }
    const QString& MappingLinkFolder() const { return mMappingLinkFolder; }
    // The user chose a file: marks the category changed when the link or its folder differs.
    void EditMappingLink(const QString& link, const QString& folder);

    // 13 rows by 16 cylinder columns; the columns beyond the engine's cylinders and the rows its type
    // hides keep their values. Edits go through SetupGrid::EditCell, then GridEdited.
    SetupGrid& Grid() { return mGrid; }
    const SetupGrid& Grid() const { return mGrid; }
    // The page's report of a user edit of the grid: the jetting counts as loaded and changed.
    void GridEdited();

    // False while the jetting of a whole setup was declined (its values are then kept, unshown).
    bool IsLoaded() const { return mLoaded; }

    // The cylinders the jetting is written for: the engine's, or without an engine model the count
    // of the file last read.
    int Cylinders(const SetupStore& store) const;

protected:
    bool ReadValues(TTxtParser& reader, const SetupReadContext& context) override;
    void WriteValues(TTxtParser& writer, const SetupWriteContext& context) const override;
    void ClearValues() override;

private:
    void TakeOldFourStrokeData(TTxtParser& reader, const SetupReadContext& context, EngineSetup& engine);
    void KeepDeclined(TTxtParser& reader, const SetupReadContext& context);
    void BecomeLoaded();

    QString mFuelPump;
    QString mMappingLink;
    QString mMappingLinkFolder;
    SetupGrid mGrid{JettingRows(), kMaxCylinders};
    int mFileCylinders = 1;
    bool mLoaded = true;
    // The declined jetting's sections, written back as read.
    RawSetupCategory mKept{SetupCategoryId::Jetting};
};

// The linked mapping file as a path: "\" separators of stored names become "/", and relative names
// lie in the data folder (never the current directory). Empty for an empty link.
QString MappingFilePath(const QString& link, const QString& dataFolder);
// Whether the path names a place on another machine ("\\server\share", "//server/share", "smb://..."):
// looking at it may hang or reach a server the file names, so it is only touched when the user asks.
bool IsNetworkPath(const QString& path);

} // namespace pw
