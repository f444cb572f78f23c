/*
 * Holds the jetting category: fuel pump, mapping link and a grid with one column per cylinder. It
 * reads them from section "jetting" and from the sections "cylinder_1", "cylinder_2" and so on.
 * Reading checks the file's cylinder count against the engine setup and asks before adopting a
 * different one. A refusal inside a whole setup stores the file's raw sections in mKept and sets
 * mLoaded false, and WriteValues then replays those sections instead of the fields. Each user edit
 * passes through BecomeLoaded, which drops the kept sections, so the next write comes from the
 * fields again.
 */
#include "core/setups/JettingSetup.h"

#include "core/foundation/Seams.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/EngineType.h"
#include "core/setups/SetupStore.h"

#include <QDir>
#include <QRegularExpression>
#include <array>

namespace pw {

namespace {

const QString kJetting = QStringLiteral("jetting");
const QString kCylinderSection = QStringLiteral("cylinder_");
const QString kFuelPump = QStringLiteral("fuel_pump");
const QString kLink = QStringLiteral("link_to_mapping");
const QString kLinkFolder = QStringLiteral("link_to_mapping_initial_dir");
const QString kCylinders = QStringLiteral("num_of_cylinders");

// A jetting without its count was written for the largest engine.
constexpr int kCylindersWhenMissing = kMaxCylinders;

// Earlier versions kept these four-stroke values in "jetting"; they belong to the engine now.
constexpr std::array<const char*, 4> kOldFourStrokeKeys = {"cam_timing_intake", "cam_timing_exhaust",
                                                           "valve_adj_intake", "valve_adj_exhaust"};

// A missing, non-numeric or out-of-range "num_of_cylinders", such as "0" or "abc", becomes
// kMaxCylinders, so every grid column is read.
int FileCylinders(TTxtParser& reader)
{
    bool ok = false;
    const int n = reader.ReadId(kJetting, kCylinders).toInt(&ok);
    // A count no engine can have is as good as none.
    return ok && n >= 1 && n <= kMaxCylinders ? n : kCylindersWhenMissing;
}

EngineSetup* EngineOf(SetupStore& store)
{
    return store.CategoryAs<EngineSetup>(SetupCategoryId::Engine);
}

} // namespace

JettingSetup::JettingSetup(QObject* parent) : SetupCategory(SetupCategoryId::Jetting, parent) {}

JettingSetup::~JettingSetup() = default;

void JettingSetup::BecomeLoaded()
{
    // Only the first edit after a decline clears mKept; later edits return at once.
    if (mLoaded)
        return;
    // The user starts a jetting of their own: the declined file's values are no longer carried.
    mLoaded = true;
    mKept.Clear();
}

void JettingSetup::EditFuelPump(const QString& text)
{
    if (text == mFuelPump)
        return;
    mFuelPump = text;
    BecomeLoaded();
    MarkChanged();
}

void JettingSetup::EditMappingLink(const QString& link, const QString& folder)
{
    if (link == mMappingLink && folder == mMappingLinkFolder)
        return;
    mMappingLink = link;
    mMappingLinkFolder = folder;
    BecomeLoaded();
    MarkChanged();
}

void JettingSetup::GridEdited()
{
    BecomeLoaded();
    MarkChanged();
}

int JettingSetup::Cylinders(const SetupStore& store) const
{
    if (const auto* engine = store.CategoryAs<EngineSetup>(SetupCategoryId::Engine))
        return engine->Cylinders();
    return mFileCylinders;
}

void JettingSetup::KeepDeclined(TTxtParser& reader, const SetupReadContext& context)
{
    // The raw sections are read first so the file's selected name comes from them; the visible
    // fields are then emptied so the page shows nothing of the previous setup, and ValuesReplaced
    // comes last so listeners see that cleared state.
    mKept.Read(reader, context);
    mFuelPump.clear();
    mMappingLink.clear();
    mMappingLinkFolder.clear();
    mGrid.Clear();
    mLoaded = false;
    SetSelectedName(mKept.SelectedName());
    context.Prompter().Ask(PromptKind::Information,
                           Tr("The jetting setup was not loaded. The jetting values of the file are kept "
                              "unchanged until you edit the jetting page or load a jetting setup."),
                           PromptButtons::Ok);
    Q_EMIT ValuesReplaced();
}

void JettingSetup::TakeOldFourStrokeData(TTxtParser& reader, const SetupReadContext& context,
                                         EngineSetup& engine)
{
    // Each of the four keys is asked about on its own, so one file can prompt up to four times,
    // and a "No" skips only that key.
    for (const char* key : kOldFourStrokeKeys) {
        const QString name = QString::fromLatin1(key);
        const QString value = reader.ReadId(kJetting, name);
        // Asking about a value the engine already holds would only be noise.
        if (value.isEmpty() || value == engine.FieldText(name))
            continue;
        const PromptAnswer answer = context.Prompter().Ask(
            PromptKind::Warning,
            Tr("Found old 4-stroke data that has been moved to detailed engine setup, continue to update "
               "detailed engine data?"),
            PromptButtons::YesNo);
        if (answer != PromptAnswer::Yes)
            continue;
        engine.SetFieldText(name, value);
        engine.MarkChanged();
    }
}

bool JettingSetup::ReadValues(TTxtParser& reader, const SetupReadContext& context)
{
    // Without an engine model no count check is made and the file's count is taken as it is.
    EngineSetup* engine = EngineOf(context.store);
    const int count = FileCylinders(reader);
    if (engine && count != engine->Cylinders()) {
        const PromptAnswer answer = context.Prompter().Ask(
            PromptKind::Warning, Tr("Different number of cylinders detected in jetting setup, proceed?"),
            PromptButtons::YesNo);
        if (answer != PromptAnswer::Yes) {
            // Alone (a part setup) the current jetting simply stays; inside a whole setup it would
            // pose as the new setup's jetting.
            if (context.wholeSetup)
                KeepDeclined(reader, context);
            return false;
        }
        // Accepting makes the engine take the file's count before the grid is read, so the engine
        // and the grid agree afterwards.
        engine->ApplyCylinders(count);
    }

    mFileCylinders = count;
    mFuelPump = reader.ReadId(kJetting, kFuelPump);
    mMappingLinkFolder = reader.ReadId(kJetting, kLinkFolder);
    mMappingLink = reader.ReadId(kJetting, kLink);
    // Cleared first, so columns beyond the file's count come out empty instead of keeping earlier
    // values.
    mGrid.Clear();
    for (int c = 0; c < count; ++c) {
        const QString section = kCylinderSection + QString::number(c + 1);
        for (int row = 0; row < mGrid.RowCount(); ++row)
            mGrid.SetCell(row, c, reader.ReadId(section, mGrid.Key(row)));
    }
    mLoaded = true;
    mKept.Clear();

    // Old four-stroke keys are only looked for when the jetting is read on its own and the engine
    // is four-stroke.
    if (context.standalone && engine && isFourStroke(engine->EngineType()))
        TakeOldFourStrokeData(reader, context, *engine);
    return true;
}

void JettingSetup::WriteValues(TTxtParser& writer, const SetupWriteContext& context) const
{
    if (!mLoaded) {
        // Only the first kept section may go without a header, and only when its name is the
        // category's first section; every later section gets its header before its lines.
        const auto& sections = mKept.Sections();
        for (size_t i = 0; i < sections.size(); ++i) {
            if (i > 0 || sections[i].name != Info().FirstSection())
                writer.WriteHeader(sections[i].name);
            writer.WriteLines(sections[i].lines);
        }
        return;
    }
    // The count comes from the engine when there is one, so after the engine's count drops, the
    // columns beyond it stay in the grid but are not written.
    const int cylinders = Cylinders(context.store);
    writer.WriteId(kFuelPump, mFuelPump);
    writer.WriteId(kLink, mMappingLink);
    writer.WriteId(kLinkFolder, mMappingLinkFolder);
    writer.WriteId(kCylinders, QString::number(cylinders));
    for (int c = 0; c < cylinders; ++c) {
        writer.WriteHeader(kCylinderSection + QString::number(c + 1));
        for (int row = 0; row < mGrid.RowCount(); ++row)
            writer.WriteId(mGrid.Key(row), mGrid.Cell(row, c));
    }
}

void JettingSetup::ClearValues()
{
    mFuelPump.clear();
    mMappingLink.clear();
    mMappingLinkFolder.clear();
    mGrid.Clear();
    // A cleared jetting counts as loaded with one cylinder, which Cylinders reports when no engine
    // model exists.
    mFileCylinders = 1;
    mLoaded = true;
    mKept.Clear();
}

// Example: the link "maps\a.map" with data folder "/data" gives "/data/maps/a.map". A network link
// returns right after the separator change, without being joined or passed through cleanPath.
QString MappingFilePath(const QString& link, const QString& dataFolder)
{
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty())
        return {};
    QString path = trimmed;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (IsNetworkPath(trimmed))
        return path;
    if (QDir::isRelativePath(path))
        path = QDir(dataFolder).filePath(path);
    return QDir::cleanPath(path);
}

bool IsNetworkPath(const QString& path)
{
    const QString p = path.trimmed();
    if (p.startsWith(QLatin1String("\\\\")) || p.startsWith(QLatin1String("//")) ||
        p.startsWith(QLatin1String("/\\")) || p.startsWith(QLatin1String("\\/")))
        return true;
    static const QRegularExpression url(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return url.match(p).hasMatch();
}

} // namespace pw
