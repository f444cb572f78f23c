/*
 * Runs the Tracks tab over a TracksDatabase: a combo box of track names and the track commands on
 * top, and the record panel beside tabs for map, contacts and movie. The contact editors are
 * registered with the record panel, so one ShowRecord or CommitTo covers both. Panel edits reach
 * MarkDirty, which sets the database dirty, and UpdateDirtyState turns changes of that flag into
 * DirtyChanged and CaptionChanged. Before the units, the shown track or the list change,
 * CommitShownRecord writes the panel into the selected record. The shared SelectedTrackSource uses
 * TracksTabSheetExit as its leave check and is notified after every list change.
 */
#include "ui/tracks/TracksPage.h"

#include "core/foundation/CommandRunner.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/Translate.h"
#include "core/foundation/UnsavedGuard.h"
#include "core/tracks/SelectedTrackSource.h"
#include "core/tracks/TrackFiles.h"
#include "core/tracks/TracksDatabase.h"
#include "ui/foundation/SafeOpener.h"
#include "ui/tracks/SelectMovieDialog.h"
#include "ui/tracks/SelectTracksToImportDialog.h"
#include "ui/tracks/TrackContactsPanel.h"
#include "ui/tracks/TrackMapPanel.h"
#include "ui/tracks/TrackMoviePanel.h"
#include "ui/tracks/TrackRecordPanel.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

bool IsWebAddress(const QString& name)
{
    // Only the prefix "http" is checked, without regard to case; any name that starts with it is
    // handled as a web address, not a file.
    return name.startsWith(QLatin1String("http"), Qt::CaseInsensitive);
}

} // namespace

TracksPage::TracksPage(TracksDatabase& db, SelectedTrackSource& selection, CommandRunner& commands,
                       IDialogs& dialogs, IClock& clock, const QString& dataFolder, const Units& units,
                       QWidget* parent)
    : QWidget(parent), mDb(db), mSelection(selection), mCommands(commands), mPrompter(commands.Prompter()),
      mDialogs(dialogs), mClock(clock), mDataFolder(dataFolder), mUnits(units)
{
    // By default the movie and import choices run modal dialogs over this page; a cancelled dialog
    // gives no value, which the commands treat as doing nothing.
    mMovieChooser = [this](const QString& current) -> std::optional<QString> {
        SelectMovieDialog dialog(current, MoviesFolder(), this);
        return dialog.exec() == QDialog::Accepted ? std::optional<QString>(dialog.MovieName()) : std::nullopt;
    };
    mImportSelector = [this](const QStringList& names,
                             const QStringList& existing) -> std::optional<QStringList> {
        SelectTracksToImportDialog dialog(names, existing, this);
        return dialog.exec() == QDialog::Accepted ? std::optional<QStringList>(dialog.ChosenNames())
                                                  : std::nullopt;
    };

    BuildPage();
    // Taken before the first reload, so UpdateDirtyState emits no signals for the state the
    // database already had.
    mShownDirty = mDb.IsDirty();
    ReloadFromDatabase();
    // Another page choosing a track settles this page's edits first.
    mSelection.SetLeaveCheck([this] { return TracksTabSheetExit(); });
    connect(&mSelection, &SelectedTrackSource::SelectionChanged, this, [this] {
        // Re-shows only when the box disagrees with the database's selection, so a selection this
        // page already shows is not drawn again.
        if (mTrackBox->currentIndex() != mDb.Selected())
            ShowTrack();
    });
}

TracksPage::~TracksPage()
{
    // Removes the leave check, which captures this page, before the page is destroyed.
    mSelection.SetLeaveCheck({});
}

void TracksPage::BuildPage()
{
    mTrackBox = new QComboBox(this);
    mTrackBox->setObjectName(QStringLiteral("TrackComboBox"));
    mTrackBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    mTrackBox->setMinimumContentsLength(24);
    connect(mTrackBox, &QComboBox::activated, this, &TracksPage::TrackComboBoxActivated);

    // Captions arrive marked with PW_TR_NOOP and are translated here.
    auto makeButton = [this](const char* caption, const QString& name, void (TracksPage::*command)()) {
        auto* button = new QPushButton(Tr(caption), this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, command);
        return button;
    };
    mAddButton =
        makeButton(PW_TR_NOOP("Add"), QStringLiteral("AddTrackButton"), &TracksPage::AddTrackButtonClick);
    mRenameButton = makeButton(PW_TR_NOOP("Rename"), QStringLiteral("EditTrackButton"),
                               &TracksPage::EditTrackButtonClick);
    mDeleteButton = makeButton(PW_TR_NOOP("Delete"), QStringLiteral("DeleteTrackButton"),
                               &TracksPage::DeleteTrackButtonClick);
    mCopyButton =
        makeButton(PW_TR_NOOP("Copy"), QStringLiteral("CopyTrackButton"), &TracksPage::CopyTrackButtonClick);
    mSaveButton = makeButton(PW_TR_NOOP("Save"), QStringLiteral("SaveTracksButton"),
                             &TracksPage::SaveTracksButtonClick);
    mImportButton = makeButton(PW_TR_NOOP("Import"), QStringLiteral("ImportTracksButton"),
                               &TracksPage::ImportTracksButtonClick);

    auto* top = new QHBoxLayout;
    auto* trackLabel = new QLabel(Tr("Track"), this);
    trackLabel->setBuddy(mTrackBox);
    top->addWidget(trackLabel);
    top->addWidget(mTrackBox, 1);
    for (QPushButton* b : {mAddButton, mRenameButton, mDeleteButton, mCopyButton, mSaveButton, mImportButton})
        top->addWidget(b);

    mSubPages = new QTabWidget(this);
    mSubPages->setObjectName(QStringLiteral("TrackSubPages"));
    mMapPanel = new TrackMapPanel(mSubPages);
    mContactsPanel = new TrackContactsPanel(mPrompter, mSubPages);
    mMoviePanel = new TrackMoviePanel(mSubPages);
    mSubPages->addTab(mMapPanel, Tr("Track map"));
    mSubPages->addTab(mContactsPanel, Tr("Contact details"));
    mSubPages->addTab(mMoviePanel, Tr("Movie"));
    connect(mMapPanel->SelectButton(), &QPushButton::clicked, this, &TracksPage::SelectTrackMapButtonClick);
    connect(mMoviePanel->SelectButton(), &QPushButton::clicked, this, &TracksPage::SelectMovieButtonClick);
    connect(mMoviePanel->ExternalViewerButton(), &QPushButton::clicked, this,
            &TracksPage::ExternalViewerButtonClick);
    mRecordPanel = new TrackRecordPanel(mCommands, this);
    mRecordPanel->SetUnits(mUnits);
    // The contact editors belong to the contacts panel but are registered with the record panel,
    // so they are shown, committed and marked dirty along with the rest of the record; this needs
    // the contacts panel to be built first.
    for (const QString& key : TrackContactsPanel::Keys())
        mRecordPanel->AddField(key, mContactsPanel->Field(key));
    connect(mRecordPanel, &TrackRecordPanel::Edited, this, &TracksPage::MarkDirty);

    auto* body = new QHBoxLayout;
    body->addWidget(mRecordPanel, 2);
    body->addWidget(mSubPages, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(body, 1);
}

void TracksPage::SetUnits(const Units& units)
{
    // Commits with the old units first, so text typed in those units is stored before the fields
    // are shown again in the new ones.
    CommitShownRecord();
    mUnits = units;
    mRecordPanel->SetUnits(units);
    ShowTrack();
}

QString TracksPage::TracksFolder() const
{
    return QDir::cleanPath(mDataFolder + QStringLiteral("/Tracks"));
}

QString TracksPage::TracksFilePath() const
{
    return TracksDatabase::FilePathIn(mDataFolder);
}

QString TracksPage::MoviesFolder() const
{
    return TracksFolder() + QStringLiteral("/Movies");
}

void TracksPage::OpenTracks(const QString& lastTrack)
{
    // The reload runs whether or not opening succeeded, so the page shows whatever the database
    // holds afterwards.
    mCommands.Run([&] { mDb.OpenTracks(TracksFilePath(), lastTrack, mUnits, {}, &mCommands.Sink()); });
    ReloadFromDatabase();
}

void TracksPage::ReloadFromDatabase()
{
    RebuildSelector();
    ShowTrack();
    UpdateDirtyState();
    mSelection.NotifyListChanged();
}

QStringList TracksPage::TrackNames() const
{
    return mDb.Names();
}

QString TracksPage::SelectedTrackName() const
{
    return mDb.SelectedName();
}

bool TracksPage::IsDirty() const
{
    return mDb.IsDirty();
}

QString TracksPage::Caption() const
{
    return mDb.IsDirty() ? MarkCaptionDirty(Tr("Tracks")) : Tr("Tracks");
}

void TracksPage::RebuildSelector()
{
    // Blocks the box's signals while it is refilled; with no selection, index -1 leaves it blank.
    const QSignalBlocker block(mTrackBox);
    mTrackBox->clear();
    mTrackBox->addItems(mDb.Names());
    mTrackBox->setCurrentIndex(mDb.Selected());
}

void TracksPage::ShowTrack()
{
    // Set while the panels are filled, so any edit signals they raise do not mark the database
    // dirty.
    mShowing = true;
    const int index = mDb.Selected();
    const bool any = index >= 0;
    // With no selection, a default record supplies the picture and movie values and the record
    // panel is disabled.
    const TTrackInfo none;
    const TTrackInfo& record = any ? mDb.Record(index) : none;
    {
        const QSignalBlocker block(mTrackBox);
        mTrackBox->setCurrentIndex(index);
    }
    mRecordPanel->ShowRecord(any ? &record : nullptr);
    mMapPanel->SetPicture(ResolveTrackFile(mDataFolder, record.Value(QStringLiteral("picture"))));
    ShowMovie(record.Value(QStringLiteral("movie")));
    // Commands that need a track are disabled when none is selected; Add and Import are not
    // touched here.
    for (QPushButton* b :
         {mRenameButton, mDeleteButton, mCopyButton, mMapPanel->SelectButton(), mMoviePanel->SelectButton()})
        b->setEnabled(any);
    mShowing = false;
}

void TracksPage::ShowMovie(const QString& stored)
{
    const QString path = ResolveTrackFile(mDataFolder, stored);
    // Example: a stored http address enables "External viewer" without any file check; a file name
    // enables it only when the resolved path is an existing file.
    const bool canOpen = !stored.isEmpty() && (IsWebAddress(stored) || QFileInfo(path).isFile());
    mMoviePanel->SetMovie(stored, canOpen);
}

void TracksPage::CommitShownRecord()
{
    // Without a selection there is no record to write into, and the panel is disabled anyway.
    if (mDb.Selected() >= 0)
        mRecordPanel->CommitTo(mDb.Record(mDb.Selected()));
}

void TracksPage::TrackComboBoxActivated(int index)
{
    // Choosing the track already shown does nothing.
    if (index == mDb.Selected())
        return;
    // Commits before asking, so answering No still keeps the edits in memory, unsaved, while Yes
    // saves them.
    CommitShownRecord();
    if (mDb.IsDirty() && mPrompter.Ask(PromptKind::Question, Tr("Unsaved changes exists, save now?"),
                                       PromptButtons::YesNo) == PromptAnswer::Yes) {
        if (!SaveTracks()) {
            // The record shown still needs the user: stay on it.
            const QSignalBlocker block(mTrackBox);
            mTrackBox->setCurrentIndex(mDb.Selected());
            return;
        }
    }
    mSelection.Select(index);
    ShowTrack();
}

bool TracksPage::TracksTabSheetExit()
{
    CommitShownRecord();
    // Commits first, so the dirty flag and any save started from the prompt include what the panel
    // shows.
    return ConfirmUnsavedChanges(mPrompter, Tr("Track"), mDb.IsDirty(), [this] { return SaveTracks(); });
}

bool TracksPage::SaveTracks()
{
    // A refused check leaves the database unchanged.
    if (mDb.Selected() >= 0 && !mRecordPanel->CheckBeforeSave())
        return false;
    CommitShownRecord();
    if (!mCommands.Run([this] { mDb.WriteTracks(TracksFilePath(), TracksFolder(), mClock.Now()); }))
        return false;
    // The dirty flag is cleared only after the write succeeded.
    mDb.SetDirty(false);
    UpdateDirtyState();
    return true;
}

void TracksPage::MarkDirty()
{
    // Ignores signals raised while ShowTrack fills the panels, and edits made when no track is
    // selected.
    if (mShowing || mDb.Selected() < 0)
        return;
    mDb.SetDirty(true);
    UpdateDirtyState();
}

void TracksPage::UpdateDirtyState()
{
    const bool dirty = mDb.IsDirty();
    // The save button follows the flag every time; the signals go out only when the flag differs
    // from what was last announced.
    mSaveButton->setEnabled(dirty);
    if (dirty == mShownDirty)
        return;
    mShownDirty = dirty;
    Q_EMIT DirtyChanged(dirty);
    Q_EMIT CaptionChanged(Caption());
}

void TracksPage::AfterListChange()
{
    RebuildSelector();
    ShowTrack();
    UpdateDirtyState();
    mSelection.NotifyListChanged();
}

// Asks until a name passes the database check or the user gives up, and returns the trimmed name,
// or an empty string on giving up. ignoreIndex is passed to the name checks: renaming passes the
// track's own index, adding passes -1.
QString TracksPage::AskTrackName(const QString& title, const QString& label, const QString& initial,
                                 int ignoreIndex)
{
    QString text = initial;
    for (;;) {
        const std::optional<QString> answer = mDialogs.AskText(title, label, text);
        // Cancelling or a blank answer ends the asking with an empty result.
        if (!answer || answer->trimmed().isEmpty())
            return {};
        // Keeps the user's text, so a repeated question starts from it.
        text = *answer;
        const QString problem = mDb.CheckName(text, ignoreIndex);
        if (problem.isEmpty())
            return text.trimmed();
        if (mDb.IsDuplicate(text, ignoreIndex)) {
            // For a duplicate the problem is asked as Yes/No: Yes asks again, any other answer
            // gives up.
            if (mPrompter.Ask(PromptKind::Error, problem, PromptButtons::YesNo) != PromptAnswer::Yes)
                return {};
            continue;
        }
        // Other problems are shown with OK and the question is repeated.
        mPrompter.Ask(PromptKind::Error, problem, PromptButtons::Ok);
        if (ignoreIndex < 0 && mDb.Count() >= TracksDatabase::kMaxTracks)
            return {}; // no other name would do
    }
}

void TracksPage::AddTrackButtonClick()
{
    const QString name = AskTrackName(Tr("Add Track"), Tr("Enter name of track"), QString(), -1);
    if (name.isEmpty())
        return;
    // Commits after the name question, so the panel's edits go into the track that was shown
    // before the new one is added.
    CommitShownRecord();
    if (mCommands.Run([&] { mDb.AddTrack(name); }))
        AfterListChange();
}

void TracksPage::EditTrackButtonClick()
{
    const int index = mDb.Selected();
    if (index < 0)
        return;
    const QString old = mDb.SelectedName();
    const QString name = AskTrackName(Tr("Edit track"), Fmt(Tr("Rename %s to"), {old}), old, index);
    // Returning the old name unchanged does nothing.
    if (name.isEmpty() || name == old)
        return;
    CommitShownRecord();
    if (mCommands.Run([&] { mDb.RenameTrack(index, name); }))
        AfterListChange();
}

void TracksPage::DeleteTrackButtonClick()
{
    const int index = mDb.Selected();
    if (index < 0)
        return;
    if (mPrompter.Ask(PromptKind::Question, Fmt(Tr("Delete track %s?"), {mDb.SelectedName()}),
                      PromptButtons::OkCancel) != PromptAnswer::Ok)
        return;
    // No commit here: the shown record is the one removed, so its unsaved panel text goes with it.
    mDb.DeleteTrack(index);
    AfterListChange();
}

void TracksPage::CopyTrackButtonClick()
{
    const int index = mDb.Selected();
    if (index < 0)
        return;
    if (mPrompter.Ask(PromptKind::Question, Fmt(Tr("Copy track %s?"), {mDb.SelectedName()}),
                      PromptButtons::OkCancel) != PromptAnswer::Ok)
        return;
    CommitShownRecord();
    // Commits first, so the copy includes edits that are not yet saved.
    if (mCommands.Run([&] { mDb.CopyTrack(index); }))
        AfterListChange();
}

bool TracksPage::AskOverwrite(const QString& path)
{
    return mPrompter.Ask(PromptKind::Warning, Fmt(Tr("The file %s exists, overwrite it?"), {path}),
                         PromptButtons::YesNo) == PromptAnswer::Yes;
}

void TracksPage::ImportTracksButtonClick()
{
    // Only .txt files are offered, and the chooser starts in the data folder.
    const QString file =
        mDialogs.OpenFile(Tr("Import Tracks"), mDataFolder, Tr("Track files") + QStringLiteral(" (*.txt)"));
    if (file.isEmpty())
        return;
    // Reading, choosing and importing share one runner call; the list is refreshed afterwards in
    // every case.
    mCommands.Run([&] {
        QStringList names;
        for (const TrackImportCandidate& c : TracksDatabase::ReadImportCandidates(file, &mCommands.Sink()))
            names << c.name;
        const std::optional<QStringList> chosen = mImportSelector(names, mDb.Names());
        // Cancelling, or ticking nothing, imports nothing.
        if (!chosen || chosen->isEmpty())
            return;
        CommitShownRecord();
        const QString before = mDb.SelectedName();
        mDb.ImportTracks(
            file, *chosen, mUnits, TracksFolder(), [this](const QString& path) { return AskOverwrite(path); },
            &mCommands.Sink());
        // Imported tracks can shift the indexes, so the selection is found again by name; when
        // that name is gone the first track is selected.
        const int back = mDb.IndexOf(before);
        mDb.Select(back >= 0 ? back : 0);
    });
    AfterListChange();
}

void TracksPage::SelectTrackMapButtonClick()
{
    const int index = mDb.Selected();
    if (index < 0)
        return;
    // Makes sure the Tracks folder exists, so the chooser can open in it.
    QDir().mkpath(TracksFolder());
    const QString file = mDialogs.OpenFile(Tr("Select track map"), TracksFolder(),
                                           Tr("Pictures") + QStringLiteral(" (") +
                                               TrackMapPanel::PicturePatterns() + QLatin1Char(')'));
    if (file.isEmpty())
        return;
    // Judged by suffix only; a file that then fails to load shows no picture.
    if (!TrackMapPanel::IsPictureFile(file)) {
        mPrompter.Ask(PromptKind::Error, Fmt(Tr("%s is not a picture."), {QDir::toNativeSeparators(file)}),
                      PromptButtons::Ok);
        return;
    }
    // A picture directly in the Tracks folder is used where it is; one from elsewhere is copied
    // in, with a question before overwriting.
    QString used = QFileInfo(file).absoluteFilePath();
    if (!IsDirectlyInFolder(TracksFolder(), file)) {
        const TrackFileCopyResult copy = CopyTrackFileInto(
            file, TracksFolder(), [this](const QString& path) { return AskOverwrite(path); });
        // Declining to overwrite cancels the whole choice.
        if (copy.outcome == TrackFileCopy::Declined)
            return;
        if (copy.outcome == TrackFileCopy::Copied)
            used = copy.path; // a failed copy is not reported: the picture is used where it is
    }
    CommitShownRecord();
    mDb.Record(index).SetValue(QStringLiteral("picture"), used);
    mMapPanel->SetPicture(used);
    // mShowing is false here, so this sets the dirty flag.
    MarkDirty();
}

void TracksPage::SelectMovieButtonClick()
{
    const int index = mDb.Selected();
    if (index < 0)
        return;
    // The chooser starts from the stored movie, and its answer is trimmed before use.
    const std::optional<QString> name = mMovieChooser(mDb.Record(index).Value(QStringLiteral("movie")));
    if (name)
        ApplyMovie(name->trimmed());
}

void TracksPage::ApplyMovie(QString name)
{
    const int index = mDb.Selected();
    if (index < 0)
        return;
    // A web address is stored as given after the notice; an empty name clears the movie.
    if (IsWebAddress(name)) {
        mPrompter.Ask(
            PromptKind::Information,
            Tr("This file must be played using your default player,\nto play it in Pacewright first "
               "download it and then select the\ndownloaded file"),
            PromptButtons::Ok);
    } else if (!name.isEmpty()) {
        const QString path = ResolveTrackFile(mDataFolder, name);
        // A copy into the Movies folder is offered only for an existing file that is not already
        // directly in that folder.
        if (QFileInfo(path).isFile() && !IsDirectlyInFolder(MoviesFolder(), path) &&
            mPrompter.Ask(
                PromptKind::Question,
                Tr("This file is not located in the Tracks\\Movies folder\ndo you want to copy it there?"),
                PromptButtons::YesNo) == PromptAnswer::Yes) {
            const TrackFileCopyResult copy =
                CopyTrackFileInto(path, MoviesFolder(), [this](const QString& p) { return AskOverwrite(p); });
            if (copy.outcome == TrackFileCopy::Copied)
                name = copy.path; // otherwise the movie is used where it is
        }
    }
    CommitShownRecord();
    mDb.Record(index).SetValue(QStringLiteral("movie"), name);
    // Remembers the names the user chose during this run; the external viewer opens those as a
    // user choice and names read from the file as coming from the document.
    mChosenMovies.insert(name);
    ShowMovie(name);
    MarkDirty();
}

void TracksPage::ExternalViewerButtonClick()
{
    const int index = mDb.Selected();
    if (index < 0)
        return;
    const QString name = mDb.Record(index).Value(QStringLiteral("movie"));
    const OpenSource source =
        mChosenMovies.contains(name) ? OpenSource::UserChoice : OpenSource::FromDocument;
    // The stored name is resolved against the data folder before opening, and the data folder is
    // passed along as well.
    SafeOpen(ResolveTrackFile(mDataFolder, name), source, mPrompter,
             Tr("Unable to show movie, make sure you have a suitable movieplayer installed."), mDataFolder);
}

} // namespace pw
