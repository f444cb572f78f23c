/*
 * Owns the eight category models, indexed by CategoryIndex, and drives their reading and writing
 * through TTxtParser. It serves whole setups, single part setups and setups held in a session
 * file. Each entry point first commits pending editor input. It then either uses the caller's open
 * reader or writer, or opens the file itself and checks the vehicle in the information section
 * before any category reads. Every category's Changed signal comes back to MarkSetupChanged, which
 * keeps one changed flag for the whole setup and signals when it flips.
 */
#include "core/setups/SetupStore.h"

#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/setups/SetupCategoryFactory.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

namespace pw {

namespace {

const QString kInformation = QStringLiteral("information");
const QString kVehicle = QStringLiteral("vehicle");

// Fills each slot through MakeSetupCategory in the fixed order.
SetupStore::Categories FactoryCategories()
{
    SetupStore::Categories categories;
    for (const SetupCategoryId id : kSetupCategoryOrder)
        categories[CategoryIndex(id)] = MakeSetupCategory(id);
    return categories;
}

} // namespace

// The name recorded as the setup file when OpenSessionSetup reads the setup from the session
// reader itself.
const QString SetupStore::kSessionSetup = QStringLiteral("dummy");

SetupStore::SetupStore(IPrompter& prompter, IClock& clock, QObject* parent)
    : SetupStore(prompter, clock, FactoryCategories(), parent)
{
}

SetupStore::SetupStore(IPrompter& prompter, IClock& clock, Categories categories, QObject* parent)
    : QObject(parent), mCategories(std::move(categories))
{
    mEnv.prompter = &prompter;
    mEnv.clock = &clock;
    for (const SetupCategoryId id : kSetupCategoryOrder) {
        // Each slot must hold a category whose Id matches its index; an injected array in another
        // order fails here in debug builds.
        Q_ASSERT(mCategories[CategoryIndex(id)] && mCategories[CategoryIndex(id)]->Id() == id);
        // Routes every category's MarkChanged to the store's flag and signals.
        connect(mCategories[CategoryIndex(id)].get(), &SetupCategory::Changed, this,
                [this](SetupCategoryId changed) { MarkSetupChanged(changed); });
    }
}

SetupStore::~SetupStore() = default;

void SetupStore::CommitEditors() const
{
    if (mCommitEditors)
        mCommitEditors();
}

bool SetupStore::CheckVehicle(TTxtParser& reader) const
{
    // An empty vehicle key is accepted, so a file without it opens for any vehicle. Otherwise the
    // key must equal the current vehicle's code text exactly.
    const QString vehicle = reader.ReadId(kInformation, kVehicle);
    if (vehicle.isEmpty() || vehicle == mEnv.vehicle.CodeText())
        return true;
    mEnv.prompter->Ask(PromptKind::Error,
                       Fmt(Tr("Vehicle types doesn't match!\nChange vehicle to %s to open this setup."),
                           {VehicleTypeName(vehicle)}),
                       PromptButtons::Ok);
    return false;
}

namespace {

// Opening a file that is not there would empty the categories: tell the user and change nothing.
bool ExistsOrTell(const QString& fileName, IPrompter& prompter)
{
    if (QFileInfo(fileName).isFile())
        return true;
    prompter.Ask(PromptKind::Error,
                 Fmt(Tr("The setup file \n%s\ndoes not exist!"), {QFileInfo(fileName).fileName()}),
                 PromptButtons::Ok);
    return false;
}

} // namespace

bool SetupStore::OpenCategory(SetupCategoryId id, const QString& fileName, TTxtParser* reader)
{
    CommitEditors();
    // With a caller's reader, the vehicle check is the caller's and the read is not standalone.
    if (reader)
        return Category(id).Read(*reader, ReadContext(false));
    if (!ExistsOrTell(fileName, *mEnv.prompter))
        return false;
    TTxtParser own(mEnv.sink);
    own.OpenFile(fileName);
    // A vehicle mismatch returns before the category reads anything, so it stays unchanged.
    if (!CheckVehicle(own))
        return false;
    const bool loaded = Category(id).Read(own, ReadContext(true));
    own.CloseFile();
    return loaded;
}

void SetupStore::SaveCategory(SetupCategoryId id, const QString& fileName, TTxtParser* writer) const
{
    CommitEditors();
    if (writer) {
        Category(id).Write(*writer, {*this, false});
        return;
    }
    // Without a writer, an empty file name writes nothing.
    if (fileName.isEmpty())
        return;
    // A span of one category makes WriteSetupFile write a standalone part-setup file.
    const SetupCategoryId one[] = {id};
    WriteSetupFile(fileName, mEnv.vehicle.CodeText(), one);
}

void SetupStore::WriteSetupFile(const QString& fileName, const QString& vehicleKey,
                                std::span<const SetupCategoryId> categories) const
{
    CommitEditors();
    TTxtParser w;
    w.CreateFile(fileName, mEnv.clock->Now());
    w.WriteHeader(kInformation);
    w.WriteId(kVehicle, vehicleKey);
    // Standalone is decided by the count alone: one category counts as a part setup, more as a
    // whole setup.
    const bool standalone = categories.size() == 1;
    for (const SetupCategoryId id : categories)
        Category(id).Write(w, {*this, standalone});
    w.CloseFile();
}

bool SetupStore::OpenSetup(const QString& fileName, TTxtParser* reader)
{
    CommitEditors();
    std::unique_ptr<TTxtParser> own;
    if (!reader) {
        if (!ExistsOrTell(fileName, *mEnv.prompter))
            return false;
        own = std::make_unique<TTxtParser>(mEnv.sink);
        own->OpenFile(fileName);
    }
    TTxtParser& r = reader ? *reader : *own;
    // A mismatch returns false before any category, the file name or the marks change.
    if (!CheckVehicle(r))
        return false;
    // Without a reader each category reads as if it had opened the file itself.
    std::vector<SetupCategoryId> declined;
    for (const SetupCategoryId id : kSetupCategoryOrder) {
        // Standalone mirrors whether the store opened the file, and wholeSetup is true for every
        // category. A category that declines is remembered rather than stopping the loop.
        if (!Category(id).Read(r, ReadContext(own != nullptr, true)))
            declined.push_back(id);
    }
    mSetupFileName = fileName;
    // This must run before the declined categories are marked again, or it would wipe those marks.
    ClearSetupIsDirty();
    // What a category declined differs from the file: saving must not look unnecessary.
    for (const SetupCategoryId id : declined)
        SetupIsDirty(id);
    if (own)
        own->CloseFile();
    // Returns true even when categories declined; only a missing file or a wrong vehicle gives
    // false.
    return true;
}

void SetupStore::SaveSetup(TTxtParser& writer) const
{
    CommitEditors();
    for (const SetupCategoryId id : kSetupCategoryOrder)
        Category(id).Write(writer, {*this, false});
}

void SetupStore::SaveSetupFile(const QString& fileName) const
{
    WriteSetupFile(fileName, mEnv.vehicle.CodeText(), kSetupCategoryOrder);
}

QString SetupStore::RedirectedSetupFile(const QString& stored) const
{
    // Only a local file inside the data folder: a path from a file must not reach anywhere else.
    if (stored.contains(QLatin1String("://")) || mEnv.dataFolder.isEmpty())
        return {};
    QString path = stored;
    // Backslashes become slashes, so Windows-style stored paths are tested and joined like local
    // ones.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!IsInsideFolder(mEnv.dataFolder, path))
        return {};
    // A relative path resolves against the data folder, and cleanPath folds "." and ".." segments
    // before the file test.
    const QString absolute = QDir::cleanPath(QDir(mEnv.dataFolder).absoluteFilePath(path));
    // Only an existing regular file is returned; otherwise the result is empty and the session
    // falls back to its own sections.
    return QFileInfo(absolute).isFile() ? absolute : QString();
}

bool SetupStore::OpenSessionSetup(TTxtParser& sessionReader)
{
    const QString redirect =
        RedirectedSetupFile(sessionReader.ReadId(QStringLiteral("conditions"), QStringLiteral("setup")));
    // A usable redirect reads the whole setup from that file, which OpenSetup then records as the
    // setup file name.
    if (!redirect.isEmpty())
        return OpenSetup(redirect);
    return OpenSetup(kSessionSetup, &sessionReader);
}

bool SetupStore::HoldsSetup(TTxtParser& sessionReader)
{
    // Any non-empty setup key counts, even one RedirectedSetupFile would reject.
    if (!sessionReader.ReadId(QStringLiteral("conditions"), QStringLiteral("setup")).isEmpty())
        return true;
    const QStringList present = sessionReader.DistinctSectionNames();
    for (const SetupCategoryId id : kSetupCategoryOrder) {
        const SetupCategoryInfo& info = CategoryInfo(id);
        for (const QString& name : present) {
            // Otherwise, any section that any category owns (fixed or numbered, in any case)
            // counts.
            if (info.OwnsSection(name))
                return true;
        }
    }
    return false;
}

void SetupStore::SetupIsDirty(SetupCategoryId id)
{
    Category(id).MarkChanged(); // comes back through Changed to MarkSetupChanged
}

void SetupStore::MarkSetupChanged(SetupCategoryId id)
{
    // DirtyChanged fires only when the flag turns on; CategoryMarked fires on every call, so each
    // category caption can update.
    if (!mDirty) {
        mDirty = true;
        Q_EMIT DirtyChanged(true);
    }
    Q_EMIT CategoryMarked(id);
}

void SetupStore::ClearSetupIsDirty()
{
    // Every category's mark is cleared, even when the store's flag is already off.
    for (auto& category : mCategories)
        category->ClearDirty();
    if (mDirty) {
        mDirty = false;
        Q_EMIT DirtyChanged(false);
    }
}

QString SetupStore::SetupCaption(const QString& caption) const
{
    return mDirty ? MarkCaptionDirty(caption) : UnmarkCaptionDirty(caption);
}

QString SetupStore::CategoryCaption(SetupCategoryId id, const QString& caption) const
{
    return IsCategoryDirty(id) ? MarkCaptionDirty(caption) : UnmarkCaptionDirty(caption);
}

void SetupStore::ClearAll()
{
    // Category::Clear does not emit Changed, so the store's marks are cleared explicitly
    // afterwards.
    for (auto& category : mCategories)
        category->Clear();
    mSetupFileName.clear();
    ClearSetupIsDirty();
}

} // namespace pw
