/*
 * Finds, names and manages part setups: single-category ".set" files in the data folder's "Setups"
 * subfolder, each named by the category's file prefix plus a user name. PartSetups keeps one
 * name-sorted list per category, filled by FindPartSetups, which keeps only readable files whose
 * "vehicle" entry is empty or the current vehicle's. ManagePartSetups handles load, save, delete
 * and copy for one category, and ComposeSetup loads a chosen part setup for each visible category.
 * Both rescan every list on construction and look names up without regard to case, so a listed
 * file's own path is used before any path is built from a name.
 */
#include "core/setups/PartSetups.h"

#include "core/foundation/PathSafety.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/setups/SetupStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace pw {

namespace {

const QString kSetExtension = QStringLiteral(".set");
constexpr qsizetype kMaxFileNameBytes = 200; // what the path sanitiser keeps of a name

// Control characters and the nine characters Windows refuses in file names count as forbidden.
bool IsForbiddenChar(QChar c)
{
    if (c.category() == QChar::Other_Control)
        return true;
    switch (c.unicode()) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        return false;
    }
}

// Case-blind first, so that "spa" and "Spa" sit together; then exact, so the order is total.
bool NameLess(const QString& a, const QString& b)
{
    // Example: "spa" and "Spa" are equal ignoring case, so the exact comparison decides and "Spa"
    // comes first, as 'S' sorts before 's'.
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

// The file is opened only for the vehicle of section "information". On failure the error goes to
// the sink when there is one and *readable turns false, so callers can tell an unreadable file
// from one without a vehicle. The readable pointer must not be null.
QString VehicleOfFile(const QString& path, IMessageSink* sink, bool* readable)
{
    TTxtParser reader(sink);
    try {
        reader.OpenFile(path);
    } catch (const PwError& e) {
        if (sink)
            sink->Error(e.Message());
        *readable = false;
        return {};
    }
    *readable = true;
    return reader.ReadId(QStringLiteral("information"), QStringLiteral("vehicle"));
}

QString PartFileName(SetupCategoryId id, const QString& name)
{
    return CategoryInfo(id).filePrefix + name + kSetExtension;
}

} // namespace

PartSetups::PartSetups(SetupStore& store) : mStore(store) {}

QString PartSetups::SetupsFolder() const
{
    const QString data = mStore.Environment().dataFolder;
    // An empty data folder gives an empty folder, which callers take as "no part setups".
    return data.isEmpty() ? QString() : QDir::cleanPath(data + QStringLiteral("/Setups"));
}

QString PartSetups::NameProblem(const QString& name)
{
    if (name.trimmed().isEmpty())
        return Tr("Please enter a name for the setup.");
    const bool forbidden = std::any_of(name.cbegin(), name.cend(), IsForbiddenChar);
    if (forbidden || name.contains(QLatin1String("..")))
        return Fmt(Tr("The name %s cannot be used for a setup file: it must not contain \\ / : * ? \" < > |, "
                      "control characters or \"..\"."),
                   {name});
    // The longest prefix decides, so a name is usable in every category.
    qsizetype longestPrefix = 0;
    // Prefix sizes are counted in characters, the name in UTF-8 bytes: with a longest prefix of 8,
    // a name is refused once its UTF-8 form plus ".set" passes 192 bytes.
    for (const SetupCategoryId id : kSetupCategoryOrder)
        longestPrefix = std::max(longestPrefix, CategoryInfo(id).filePrefix.size());
    if (longestPrefix + (name + kSetExtension).toUtf8().size() > kMaxFileNameBytes)
        return Fmt(Tr("The name %s is too long for a setup file."), {name});
    // Whatever else the sanitiser would change (a lone surrogate) cannot be a file name either.
    const QString fileName = PartFileName(SetupCategoryId::General, name);
    if (SanitizePathComponent(fileName) != fileName)
        return Fmt(Tr("The name %s cannot be used for a setup file: it must not contain \\ / : * ? \" < > |, "
                      "control characters or \"..\"."),
                   {name});
    return {};
}

QString PartSetups::GetSetupFileName(SetupCategoryId id, const QString& name) const
{
    // A listed name uses the path of its found file, whose case on a case-sensitive disk may
    // differ from the typed name.
    const int listed = IndexOf(id, name);
    if (listed >= 0)
        return List(id)[listed].path;
    const QString folder = SetupsFolder();
    // A name with a separator, or one that would lead outside the folder, gives an empty path,
    // which callers read as "no such file".
    if (folder.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')))
        return {};
    const QString path = folder + QLatin1Char('/') + PartFileName(id, name);
    return IsInsideFolder(folder, path) ? path : QString();
}

void PartSetups::FindPartSetups(SetupCategoryId id)
{
    QList<Entry>& list = List(id);
    list.clear();
    const QString folder = SetupsFolder();
    if (folder.isEmpty())
        return;
    const QString prefix = CategoryInfo(id).filePrefix;
    const SetupEnvironment& env = mStore.Environment();
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The same names in another case on a case-sensitive disk: the first file name wins, always the same.
    std::sort(files.begin(), files.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
    for (const QFileInfo& file : files) {
        const QString fileName = file.fileName();
        // A file name that is only the prefix and ".set", with nothing between, is skipped as
        // having no name.
        if (!fileName.startsWith(prefix, Qt::CaseInsensitive) ||
            !fileName.endsWith(kSetExtension, Qt::CaseInsensitive) ||
            fileName.size() <= prefix.size() + kSetExtension.size())
            continue;
        const QString name =
            fileName.mid(prefix.size(), fileName.size() - prefix.size() - kSetExtension.size());
        // The same name in another case was already taken from the file earlier in exact order;
        // this one is passed over.
        if (IndexOf(id, name) >= 0)
            continue;
        bool readable = false;
        const QString vehicle = VehicleOfFile(file.filePath(), env.sink, &readable);
        // A file without a vehicle is listed for every vehicle; unreadable files are never listed.
        if (readable && (vehicle.isEmpty() || vehicle == env.vehicle.CodeText()))
            AddSorted(id, {name, file.filePath()});
    }
}

void PartSetups::FindAllPartSetups()
{
    for (const SetupCategoryId id : kSetupCategoryOrder)
        FindPartSetups(id);
}

QStringList PartSetups::Names(SetupCategoryId id) const
{
    QStringList names;
    for (const Entry& e : List(id))
        names << e.name;
    return names;
}

int PartSetups::IndexOf(SetupCategoryId id, const QString& name) const
{
    const QList<Entry>& list = List(id);
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void PartSetups::AddSorted(SetupCategoryId id, Entry entry)
{
    QList<Entry>& list = List(id);
    // upper_bound relies on the list already being in NameLess order.
    const auto at = std::upper_bound(list.begin(), list.end(), entry,
                                     [](const Entry& a, const Entry& b) { return NameLess(a.name, b.name); });
    list.insert(at, std::move(entry));
}

// Manage part setups

ManagePartSetups::ManagePartSetups(PartSetups& parts, SetupCategoryId id) : mParts(parts), mId(id)
{
    // Rescanning lets the dialog see files added since the last scan; the combo starts on the
    // category's selected name.
    mParts.FindAllPartSetups();
    mComboText = mParts.Store().Category(id).SelectedName();
}

QString ManagePartSetups::Caption() const
{
    return Fmt(Tr("Manage %s Setups"), {CategoryInfo(mId).DisplayName()});
}

void ManagePartSetups::ChooseRow(int row)
{
    const QStringList names = Names();
    // Rows outside the list leave the combo text as it was.
    if (row >= 0 && row < names.size())
        mComboText = names[row];
}

ManagePartSetups::Outcome ManagePartSetups::Load()
{
    if (mComboText.isEmpty())
        return Outcome::StayOpen;
    SetupStore& store = mParts.Store();
    const int listed = mParts.IndexOf(mId, mComboText);
    // A listed name replaces the typed one, so the category takes the file's own spelling.
    const QString name = listed >= 0 ? mParts.Names(mId)[listed] : mComboText;
    const QString path = mParts.GetSetupFileName(mId, name);
    if (path.isEmpty()) {
        store.Environment().prompter->Ask(
            PromptKind::Error, Fmt(Tr("The setup file \n%s\ndoes not exist!"), {PartFileName(mId, name)}),
            PromptButtons::Ok);
        return Outcome::StayOpen;
    }
    if (!store.OpenCategory(mId, path))
        return Outcome::StayOpen;
    SetupCategory& category = store.Category(mId);
    // The name is set before the store is marked dirty, so the session records it together with
    // the loaded values.
    category.SetSelectedName(name);
    store.SetupIsDirty(mId);
    category.AfterPartSetupLoaded({store, true});
    return Outcome::Loaded;
}

ManagePartSetups::Outcome ManagePartSetups::Save()
{
    SetupStore& store = mParts.Store();
    IPrompter& prompter = *store.Environment().prompter;
    // The name is checked before any path is built, so a bad name never reaches the file system.
    const QString problem = PartSetups::NameProblem(mComboText);
    if (!problem.isEmpty()) {
        prompter.Ask(PromptKind::Error, problem, PromptButtons::Ok);
        return Outcome::StayOpen;
    }
    // A name that differs only in case is the same part setup (and on Windows the same file).
    const int listed = mParts.IndexOf(mId, mComboText);
    const QString name = listed >= 0 ? mParts.Names(mId)[listed] : mComboText;
    const QString path = mParts.GetSetupFileName(mId, name);
    if (path.isEmpty())
        return Outcome::StayOpen;
    // A file that exists but is not listed was filtered out by the scan; only one naming another,
    // non-empty vehicle prompts, and an unreadable one is overwritten without asking.
    if (listed < 0 && QFileInfo::exists(path)) {
        // Not listed but there: the part setup of that name kept for another vehicle.
        bool readable = false;
        const QString vehicle = VehicleOfFile(path, store.Environment().sink, &readable);
        if (!vehicle.isEmpty() && vehicle != store.Environment().vehicle.CodeText() &&
            prompter.Ask(PromptKind::Warning,
                         Fmt(Tr("The setup %s is kept for another vehicle (%s). Overwrite it?"),
                             {name, VehicleTypeName(vehicle)}),
                         PromptButtons::OkCancel) != PromptAnswer::Ok)
            return Outcome::StayOpen;
    }
    SetupCategory& category = store.Category(mId);
    const QString previous = category.SelectedName();
    category.SetSelectedName(name);
    // A failed save restores the previous name before rethrowing, so the category is not left
    // named after a file it never wrote.
    try {
        store.SaveCategory(mId, path);
    } catch (...) {
        category.SetSelectedName(previous);
        throw;
    }
    // The selected name is part of the session's setup.
    if (previous != name)
        store.SetupIsDirty(mId);
    // A new name is inserted in order, so the dialog shows it without a rescan.
    if (listed < 0)
        mParts.AddSorted(mId, {name, path});
    mComboText = name;
    category.AfterPartSetupSaved(name, {store, true});
    return Outcome::Ok;
}

ManagePartSetups::Outcome ManagePartSetups::Delete()
{
    if (mComboText.isEmpty())
        return Outcome::StayOpen;
    IPrompter& prompter = *mParts.Store().Environment().prompter;
    if (prompter.Ask(PromptKind::Question, Fmt(Tr("Delete setup %s?"), {mComboText}),
                     PromptButtons::OkCancel) != PromptAnswer::Ok)
        return Outcome::StayOpen;
    // The question comes before the lookup, so an unlisted name returns Cancel only after the user
    // has confirmed.
    const int listed = mParts.IndexOf(mId, mComboText);
    if (listed < 0)
        return Outcome::Cancel;
    QList<PartSetups::Entry>& list = mParts.List(mId);
    const QString path = list[listed].path;
    // A file already gone counts as deleted; a failing remove throws and leaves the list entry in
    // place.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw PwError(Fmt(Tr("Cannot delete file %s."), {QDir::toNativeSeparators(path)}));
    list.removeAt(listed);
    // The combo moves to the first remaining name, or becomes empty with none left.
    mComboText = list.isEmpty() ? QString() : list.front().name;
    return Outcome::Ok;
}

ManagePartSetups::Outcome ManagePartSetups::CopyFromAnySetup(const QString& fileName)
{
    if (fileName.isEmpty())
        return Outcome::StayOpen;
    SetupStore& store = mParts.Store();
    if (!QFileInfo(fileName).isFile()) {
        store.Environment().prompter->Ask(
            PromptKind::Error,
            Fmt(Tr("The setup file \n%s\ndoes not exist!"), {QFileInfo(fileName).fileName()}),
            PromptButtons::Ok);
        return Outcome::StayOpen;
    }
    SetupCategory& category = store.Category(mId);
    const QString keep = category.SelectedName();
    // The method returns Cancel whether the copy succeeded or not.
    if (store.OpenCategory(mId, fileName)) {
        // Copied values are not that part setup: the category keeps the name it had.
        category.SetSelectedName(keep);
        store.SetupIsDirty(mId);
    }
    return Outcome::Cancel;
}

// Compose setup

ComposeSetup::ComposeSetup(PartSetups& parts) : mParts(parts)
{
    mParts.FindAllPartSetups();
    const SetupStore& store = mParts.Store();
    for (const SetupCategoryId id : kSetupCategoryOrder) {
        // Each row sits at its category's index and is visible only when the category is shown for
        // the current vehicle.
        mRows[CategoryIndex(id)] = {id, CategoryInfo(id).ComposeLabel(), mParts.Names(id),
                                    store.Category(id).SelectedName(),
                                    ShowsCategory(id, store.Environment().vehicle)};
    }
}

bool ComposeSetup::LoadSetups()
{
    SetupStore& store = mParts.Store();
    bool loadedAny = false;
    for (const Row& row : mRows) {
        // A hidden row is no choice of the user's.
        if (!row.visible || row.text.isEmpty())
            continue;
        const QString path = mParts.GetSetupFileName(row.id, row.text);
        // Missing files are skipped silently here, unlike Load, which reports them.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        if (store.OpenCategory(row.id, path)) {
            // A model without change handlers has to be told.
            store.SetupIsDirty(row.id);
            loadedAny = true;
        }
    }
    // True when at least one category was opened.
    return loadedAny;
}

} // namespace pw
