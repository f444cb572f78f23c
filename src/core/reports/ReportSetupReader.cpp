/*
 * Reads a setup for a report through a SetupStore that runs without any window. Parts bundles the
 * store with a Prompter that answers the store's questions and a ReportClock fixed at the
 * context's time. ReadSession and ReadFile both clear the collected errors, take the file's
 * vehicle, and then let the store load; any error the store prompts or throws counts as failure.
 * ReadSession turns a failure into a warning and returns false, while ReadFile raises PwError.
 */
#include "core/reports/ReportSetupReader.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/reports/ReportContext.h"
#include "core/setups/SetupStore.h"

#include <QDir>
#include <QFileInfo>

namespace pw {

class ReportSetupReader::Prompter final : public IPrompter {
public:
    explicit Prompter(IMessageSink* sink) : mSink(sink) {}

    QStringList errors;

    PromptAnswer Ask(PromptKind kind, const QString& text, PromptButtons buttons) override
    {
        // An Ok-only prompt is a notice. Errors are kept for the caller to judge, while warnings
        // and information go straight to the sink; without a sink, they are dropped.
        if (buttons == PromptButtons::Ok) {
            if (kind == PromptKind::Error)
                errors << text;
            else if (mSink && kind == PromptKind::Warning)
                mSink->Warning(text);
            else if (mSink)
                mSink->Information(text);
            return PromptAnswer::Ok;
        }
        // Any real question is logged as answered No; prompts that offer Cancel get Cancel, and
        // the rest get No.
        if (mSink)
            mSink->Warning(Fmt(Tr("%s (answered No)"), {text}));
        return buttons == PromptButtons::OkCancel || buttons == PromptButtons::YesCancel
                   ? PromptAnswer::Cancel
                   : PromptAnswer::No;
    }

private:
    IMessageSink* mSink;
};

namespace {

// Reading writes nothing, so the banner's date is never asked for; the report's clock serves anyway.
class ReportClock final : public IClock {
public:
    explicit ReportClock(double now) : mNow(now) {}
    quint32 TickMs() const override { return 1; }
    double Now() const override { return mNow; }

private:
    double mNow;
};

const QString kInformation = QStringLiteral("information");
const QString kVehicle = QStringLiteral("vehicle");

} // namespace

struct ReportSetupReader::Parts {
    // prompter and clock are declared before store, so they are built first, since store is
    // constructed from them. context is held by reference, so the reader must not outlive it.
    Parts(const ReportContext& c) : context(c), prompter(c.sink), clock(c.Now()), store(prompter, clock)
    {
        store.SetDataFolder(c.dataFolder);
        store.SetDistanceUnit(c.units.DistanceWord());
        store.SetMessageSink(c.sink);
    }

    // The file's own vehicle; a file that names none is taken as the current vehicle's.
    void TakeVehicleOf(TTxtParser& reader)
    {
        const QString code = reader.ReadId(kInformation, kVehicle);
        store.SetVehicle(VehicleType::FromCodeText(code.isEmpty() ? context.currentVehicle : code));
    }

    const ReportContext& context;
    Prompter prompter;
    ReportClock clock;
    SetupStore store;
};

ReportSetupReader::ReportSetupReader(const ReportContext& context) : mParts(std::make_unique<Parts>(context))
{
}

ReportSetupReader::~ReportSetupReader() = default;

const SetupStore& ReportSetupReader::Setup() const
{
    return mParts->store;
}

bool ReportSetupReader::ReadSession(TTxtParser& sessionReader, const QString& sessionPath)
{
    if (!SetupStore::HoldsSetup(sessionReader))
        return false;
    Parts& p = *mParts;
    // The errors are cleared for each session, so errors from an earlier session are not blamed on
    // this one.
    p.prompter.errors.clear();
    p.TakeVehicleOf(sessionReader);
    bool loaded = false;
    // A setup file the session names may be unreadable: the session's own report is still worth having.
    try {
        loaded = p.store.OpenSessionSetup(sessionReader);
    } catch (const PwError& e) {
        // A thrown error is treated like a prompted one and becomes the warning's reason.
        p.prompter.errors << e.Message();
    }
    // Loading alone is not enough: an error prompted along the way also fails the read.
    if (loaded && p.prompter.errors.isEmpty())
        return true;
    if (p.context.sink) {
        const QString name = QFileInfo(sessionPath).fileName();
        // The generic sentence is used only when the store failed without saying why.
        const QString reason = p.prompter.errors.isEmpty()
                                   ? Fmt(Tr("The setup of %s could not be read."), {name})
                                   : p.prompter.errors.join(QLatin1Char('\n'));
        p.context.sink->Warning(QDir::toNativeSeparators(sessionPath) + QStringLiteral(": ") + reason);
    }
    return false;
}

void ReportSetupReader::ReadFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        throw PwError(Fmt(Tr("File %s does not exist!"), {path}));
    const QString suffix = file.suffix().toLower();
    const bool session = suffix == QLatin1String("ses");
    if (!session && suffix != QLatin1String("set"))
        throw PwError(Fmt(Tr("%s is neither a session (.ses) nor a setup (.set) file."), {file.fileName()}));

    Parts& p = *mParts;
    p.prompter.errors.clear();
    TTxtParser reader(p.context.sink);
    reader.OpenFile(path);
    if (!SetupStore::HoldsSetup(reader))
        throw PwError(Fmt(Tr("%s holds no setup."), {file.fileName()}));
    p.TakeVehicleOf(reader);
    bool loaded = false;
    // A session is read from the open reader; a setup file's reader is closed first, and the store
    // reopens the file from its path.
    if (session) {
        loaded = p.store.OpenSessionSetup(reader);
    } else {
        reader.CloseFile();
        loaded = p.store.OpenSetup(path);
    }
    // Prompted errors are raised before the load result is checked, so their text, not the generic
    // one, reaches the caller.
    if (!p.prompter.errors.isEmpty())
        throw PwError(p.prompter.errors.join(QLatin1Char('\n')));
    if (!loaded)
        throw PwError(Fmt(Tr("The setup of %s could not be read."), {file.fileName()}));
}

} // namespace pw
