/*
 * Dialog with four line edits preset from a PitStopEntry, with a title chosen by mode; Entry()
 * returns the fields trimmed. OK goes through the overridden accept, which refuses until the lap
 * field holds a whole number of 0 or more and shows the error through the prompter. Cancel goes
 * straight to QDialog::reject. The mode changes only the title, so the fields stay editable in
 * Delete mode too.
 */
#include "ui/sessions/AddEditPitStopInfoDialog.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pw {

namespace {

// Maps the mode to the window title.
QString Title(PitStopDialogMode mode)
{
    switch (mode) {
    case PitStopDialogMode::Add:
        return Tr("Add Pitstop Info");
    case PitStopDialogMode::Edit:
        return Tr("Edit Pitstop Info");
    case PitStopDialogMode::Delete:
        return Tr("Delete Pitstop Info");
    }
    // A value outside the enum gives an empty title.
    return {};
}

} // namespace

AddEditPitStopInfoDialog::AddEditPitStopInfoDialog(PitStopDialogMode mode, const PitStopEntry& entry,
                                                   IPrompter& prompter, QWidget* parent)
    : QDialog(parent), mPrompter(prompter), mLap(new QLineEdit(entry.lap, this)),
      mFuel(new QLineEdit(entry.fuel, this)), mTires(new QLineEdit(entry.tires, this)),
      mOther(new QLineEdit(entry.other, this))
{
    setWindowTitle(Title(mode));
    // Object names identify each field independently of its label text.
    mLap->setObjectName(QStringLiteral("LapNumber"));
    mFuel->setObjectName(QStringLiteral("FuelFillAmount"));
    mTires->setObjectName(QStringLiteral("Tires"));
    mOther->setObjectName(QStringLiteral("Other"));
    mLap->setMaximumWidth(80);
    mFuel->setMinimumWidth(220);

    auto* form = new QFormLayout;
    form->addRow(Tr("Lap number"), mLap);
    form->addRow(Tr("Fuel fill amount"), mFuel);
    form->addRow(Tr("Tires"), mTires);
    form->addRow(Tr("Other"), mOther);
    // The note sits below the fields and wraps to the dialog's width.
    auto* note = new QLabel(
        Tr("Note that the algorithm will treat any text for fuel amount as a complete fill-up."), this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK is wired to this class's accept, not QDialog's, so the lap check always runs.
    connect(buttons, &QDialogButtonBox::accepted, this, &AddEditPitStopInfoDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(buttons);
}

PitStopEntry AddEditPitStopInfoDialog::Entry() const
{
    // Each field is trimmed, so "  12 " comes back as "12".
    return {mLap->text().trimmed(), mFuel->text().trimmed(), mTires->text().trimmed(),
            mOther->text().trimmed()};
}

bool AddEditPitStopInfoDialog::IsLapNumber(const QString& text)
{
    // The text is trimmed before parsing; "-1" parses but fails the >= 0 check, while "3" passes.
    const auto lap = TryTextToInt(text.trimmed());
    return lap && *lap >= 0;
}

void AddEditPitStopInfoDialog::accept()
{
    if (!IsLapNumber(mLap->text())) {
        mPrompter.Ask(PromptKind::Error, Tr("You must enter a lap number!"), PromptButtons::Ok);
        // The dialog stays open, with the lap text selected so the next keystroke replaces it.
        mLap->setFocus();
        mLap->selectAll();
        return;
    }
    QDialog::accept();
}

} // namespace pw
