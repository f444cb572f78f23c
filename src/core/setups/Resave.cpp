/*
 * Loads one session file, whole setup or part setup through a SetupStore built without a window,
 * then writes it to the output path. ResaveFile checks the input and the vehicle first, reads the
 * file's "information" vehicle, then builds the store with a prompter, a defaults asker and a
 * fixed clock in place of the interactive ones. Errors the readers report are collected while
 * reading and raised only afterwards, so nothing is written once any occurred. The suffix and the
 * file-name prefix choose which reader and writer pair runs.
 */
#include "core/setups/Resave.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionDocument.h"
#include "core/setups/SetupCategoryFactory.h"
#include "core/setups/SetupStore.h"

#include <QFileInfo>

namespace pw {

namespace {

// Without a window nobody can answer: notices are passed on or kept, and a question ends the run
// unless the caller answered Yes to all of them beforehand.
class ResavePrompter final : public IPrompter {
public:
    ResavePrompter(bool yes, IMessageSink* sink) : mYes(yes), mSink(sink) {}

    QStringList errors;

    // A prompt with only an Ok button is a notice. Errors are kept for failOnErrors, warnings go
    // to the sink's Warning, and every other kind goes to its Information; with no sink,
    // non-errors are dropped.
    PromptAnswer Ask(PromptKind kind, const QString& text, PromptButtons buttons) override
    {
        if (buttons == PromptButtons::Ok) {
            if (kind == PromptKind::Error)
                errors << text;
            else if (mSink && kind == PromptKind::Warning)
                mSink->Warning(text);
            else if (mSink)
                mSink->Information(text);
            return PromptAnswer::Ok;
        }
        // Any other button set is a question, which needs --yes.
        if (!mYes)
            throw PwError(Fmt(Tr("The file needs an answer to the question \"%s\"; run again with --yes to "
                                 "answer Yes."),
                              {text}));
        // Under --yes an Ok/Cancel question answers Ok; every other question answers Yes.
        return buttons == PromptButtons::OkCancel ? PromptAnswer::Ok : PromptAnswer::Yes;
    }

private:
    bool mYes;
    IMessageSink* mSink;
};

class ResaveDefaultsAsker final : public ISetupDefaultsAsker {
public:
    explicit ResaveDefaultsAsker(bool yes) : mYes(yes) {}
    // With --yes the dialog's first choice stands, as if OK had been pressed at once.
    void AskDefaults(SetupDefaults&) override
    {
        if (!mYes)
            throw PwError(Fmt(Tr("The file needs an answer to the question \"%s\"; run again with --yes to "
                                 "answer Yes."),
                              {Tr("Set defaults")}));
    }

private:
    bool mYes;
};

// Now always returns the moment handed to ResaveFile, so the store and the saved banner agree;
// TickMs is always 1.
class FixedClock final : public IClock {
public:
    explicit FixedClock(double now) : mNow(now) {}
    quint32 TickMs() const override { return 1; }
    double Now() const override { return mNow; }

private:
    double mNow;
};

} // namespace

// An exact, case-sensitive match: "MC" is refused.
bool IsResaveVehicle(const QString& code)
{
    return code == QLatin1String("mc") || code == QLatin1String("gokart") || code == QLatin1String("car") ||
           code == QLatin1String("sidecar");
}

void ResaveFile(const ResaveRequest& request, double now, IMessageSink* sink,
                const std::function<std::unique_ptr<SetupCategory>(SetupCategoryId)>& makeCategory)
{
    const QFileInfo input(request.input);
    if (!input.isFile())
        throw PwError(Fmt(Tr("File %s does not exist!"), {request.input}));
    if (!request.vehicle.isEmpty() && !IsResaveVehicle(request.vehicle))
        throw PwError(Fmt(Tr("Unknown vehicle type %s."), {request.vehicle}));
    // The suffix is lowered first, so "X.SET" is read as a setup.
    const QString suffix = input.suffix().toLower();
    if (suffix != QLatin1String("ses") && suffix != QLatin1String("set"))
        throw PwError(Fmt(Tr("%s is neither a session (.ses) nor a setup (.set) file."), {input.fileName()}));

    // The file's own vehicle unless one is given; a file without one keeps fitting every vehicle.
    QString fileVehicle;
    {
        // The probe lives only in this block; it is used just for the vehicle key.
        TTxtParser probe;
        probe.OpenFile(request.input);
        fileVehicle = probe.ReadId(QStringLiteral("information"), QStringLiteral("vehicle"));
    }
    // Only a file vehicle with no --vehicle given is checked here. A given --vehicle overrides an
    // unknown one in the file, and an empty file vehicle stays empty.
    if (request.vehicle.isEmpty() && !fileVehicle.isEmpty() && !IsResaveVehicle(fileVehicle))
        throw PwError(Fmt(Tr("The file is kept for the unknown vehicle type %s; choose one with --vehicle."),
                          {fileVehicle}));
    const QString vehicleKey = request.vehicle.isEmpty() ? fileVehicle : request.vehicle;

    ResavePrompter prompter(request.yes, sink);
    ResaveDefaultsAsker asker(request.yes);
    FixedClock clock(now);
    SetupStore::Categories categories;
    // Each category comes from makeCategory when one was handed in, else from MakeSetupCategory,
    // stored at its CategoryIndex.
    for (const SetupCategoryId id : kSetupCategoryOrder)
        categories[CategoryIndex(id)] = makeCategory ? makeCategory(id) : MakeSetupCategory(id);
    SetupStore store(prompter, clock, std::move(categories));
    store.SetVehicle(VehicleType::FromCodeText(vehicleKey));
    store.SetDataFolder(request.dataFolder);
    store.SetMessageSink(sink);
    store.Defaults().SetAsker(&asker);

    // Collected errors are raised before the loaded flag is checked, so a reader's own message
    // wins over the general "could not be read".
    auto failOnErrors = [&](bool loaded) {
        if (!prompter.errors.isEmpty())
            throw PwError(prompter.errors.join(QLatin1Char('\n')));
        if (!loaded)
            throw PwError(Fmt(Tr("The setup of %s could not be read."), {input.fileName()}));
    };

    // The setup inside a session is read by the callback while the session loads. doc.vehicle is
    // then set to vehicleKey, so the saved session names the vehicle that was used.
    if (suffix == QLatin1String("ses")) {
        bool loaded = false;
        SessionDocument doc = LoadSessionFile(request.input, {}, vehicleKey, sink,
                                              [&](TTxtParser& r) { loaded = store.OpenSessionSetup(r); });
        failOnErrors(loaded);
        doc.vehicle = vehicleKey;
        SaveSessionFile(doc, request.output, {}, now, [&](TTxtParser& w) { store.SaveSetup(w); });
        return;
    }
    // A part setup is recognised by its file-name prefix, compared without case, and only its own
    // category is written back.
    if (const auto id = CategoryOfPartSetupFile(input.fileName())) {
        failOnErrors(store.OpenCategory(*id, request.input));
        const SetupCategoryId one[] = {*id};
        store.WriteSetupFile(request.output, vehicleKey, one);
        return;
    }
    failOnErrors(store.OpenSetup(request.input));
    store.WriteSetupFile(request.output, vehicleKey, kSetupCategoryOrder);
}

} // namespace pw
