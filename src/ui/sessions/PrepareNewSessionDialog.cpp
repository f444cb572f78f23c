/*
 * Builds the dialog that collects the track, event name and session type of a new session, plus
 * three check boxes about tire data, lap times and notes; the caller runs it and then reads the
 * choices through the getters. The event and session-type boxes come from MakeListBox with their
 * settings list names and a limit of 5, while the track box holds only the names passed in. All
 * three boxes start checked, but the tire box is disabled, so UpdateTireData reports false while
 * it stays that way.
 */
#include "ui/sessions/PrepareNewSessionDialog.h"

#include "core/foundation/Translate.h"
#include "ui/foundation/ListBoxFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pw {

PrepareNewSessionDialog::PrepareNewSessionDialog(const QStringList& trackNames, const QString& currentTrack,
                                                 const QString& eventName, const QString& sessionType,
                                                 QSettings* registry, QWidget* parent)
    : QDialog(parent), mTrack(new QComboBox(this)),
      mEventName(MakeListBox(registry, QStringLiteral("EventName"), 5, this)),
      mSessionType(MakeListBox(registry, QStringLiteral("SessionType"), 5, this)),
      mUpdateTires(new QCheckBox(Tr("Update tire data from tire database"), this)),
      mClearLapTimes(new QCheckBox(Tr("Clear all lap times"), this)),
      mClearNotes(new QCheckBox(Tr("Clear all session notes"), this))
{
    setWindowTitle(Tr("Prepare a new session using the current setup"));
    mTrack->addItems(trackNames);
    // An empty name, or a name not among trackNames (findText gives -1), leaves the box with no
    // selection; for example, a current track missing from the list makes Track() return an empty
    // string.
    mTrack->setCurrentIndex(currentTrack.isEmpty()
                                ? -1
                                : mTrack->findText(currentTrack, Qt::MatchExactly | Qt::MatchCaseSensitive));
    mEventName->setEditText(eventName);
    mSessionType->setEditText(sessionType);
    mEventName->setMinimumWidth(240);

    // The tire box keeps its check mark even though it is disabled below; UpdateTireData ignores
    // the mark while the box is disabled.
    for (QCheckBox* box : {mUpdateTires, mClearLapTimes, mClearNotes})
        box->setChecked(true);
    mUpdateTires->setEnabled(false);
    mUpdateTires->setToolTip(Tr("Available once the tire list is in use."));

    auto* form = new QFormLayout;
    form->addRow(Tr("Track"), mTrack);
    form->addRow(Tr("Name of event"), mEventName);
    form->addRow(Tr("Type of session"), mSessionType);
    auto* reminder =
        new QLabel(Tr("Remember to enter any part status changes before entering lap times!"), this);
    reminder->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(mUpdateTires);
    layout->addWidget(mClearLapTimes);
    layout->addWidget(mClearNotes);
    layout->addWidget(reminder);
    layout->addWidget(buttons);
}

QString PrepareNewSessionDialog::Track() const
{
    // Index -1 means no track, either because none was given or because the given one was not in
    // the list.
    return mTrack->currentIndex() < 0 ? QString() : mTrack->currentText();
}

QString PrepareNewSessionDialog::EventName() const
{
    return mEventName->currentText();
}

QString PrepareNewSessionDialog::SessionType() const
{
    return mSessionType->currentText();
}

bool PrepareNewSessionDialog::UpdateTireData() const
{
    // The enabled test is needed because the box starts checked; without it a disabled box would
    // still report true.
    return mUpdateTires->isEnabled() && mUpdateTires->isChecked();
}

bool PrepareNewSessionDialog::ClearLapTimes() const
{
    return mClearLapTimes->isChecked();
}

bool PrepareNewSessionDialog::ClearSessionNotes() const
{
    return mClearNotes->isChecked();
}

} // namespace pw
