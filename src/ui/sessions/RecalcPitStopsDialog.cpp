/*
 * Asks for the lap from which the pit stops are recalculated. The field starts with the proposed
 * lap, selected so that typing replaces it. The overridden accept keeps the dialog open until the
 * text reads as a lap of 0 or more, and FromLap turns text that cannot be read into -1.
 */
#include "ui/sessions/RecalcPitStopsDialog.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pw {

RecalcPitStopsDialog::RecalcPitStopsDialog(int fromLap, QWidget* parent)
    : QDialog(parent), mLap(new QLineEdit(QString::number(fromLap), this))
{
    setWindowTitle(Tr("Recalculate Pit Stops"));
    mLap->setObjectName(QStringLiteral("FromLap"));
    mLap->setMaximumWidth(80);
    // Because the proposal is selected, the first key the user types replaces it instead of being
    // appended to it.
    mLap->selectAll();
    auto* form = new QFormLayout;
    form->addRow(Tr("Recalculate from lap number"), mLap);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (const QString& text :
         {Tr("Note that the algorithm assumes that the last (if any) fuel fill before the selected lap "
             "number "
             "above filled up the tank. If no fuel stops has been made the tank is assumed to be empty."),
          Tr("All manually entered pit stops after this lap will be overwritten.")}) {
        auto* note = new QLabel(text, this);
        note->setWordWrap(true);
        note->setMinimumWidth(360);
        layout->addWidget(note);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // This connects to the override, so OK goes through the lap check; Cancel skips the check.
    connect(buttons, &QDialogButtonBox::accepted, this, &RecalcPitStopsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

int RecalcPitStopsDialog::FromLap() const
{
    // Surrounding blanks are trimmed before parsing, so " 7 " gives 7. Text that cannot be parsed,
    // such as "12a", gives -1, which accept refuses in the same way as a typed negative number.
    return TryTextToInt(mLap->text().trimmed()).value_or(-1);
}

void RecalcPitStopsDialog::accept()
{
    // A refused entry keeps the dialog open and selects the text again, so the user can simply
    // retype it.
    if (FromLap() < 0) {
        mLap->setFocus();
        mLap->selectAll();
        return;
    }
    QDialog::accept();
}

} // namespace pw
