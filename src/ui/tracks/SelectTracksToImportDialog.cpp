/*
 * Lists the candidate track names as checkable items. A name already present, compared without
 * regard to case, gets no ItemIsEnabled flag, so it shows greyed and unticked. The "Select all"
 * box starts ticked to match the initial state and ticks or unticks only enabled items.
 * ChosenNames() returns the enabled, ticked names in list order.
 */
#include "ui/tracks/SelectTracksToImportDialog.h"

#include "core/foundation/Translate.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace pw {

SelectTracksToImportDialog::SelectTracksToImportDialog(const QStringList& names, const QStringList& existing,
                                                       QWidget* parent)
    : QDialog(parent), mList(new QListWidget(this)), mSelectAll(new QCheckBox(Tr("Select all"), this))
{
    setWindowTitle(Tr("Import Tracks"));
    auto* label = new QLabel(Tr("Select which tracks to import "), this);
    label->setTextFormat(Qt::PlainText);
    mList->setObjectName(QStringLiteral("ImportList"));
    mSelectAll->setObjectName(QStringLiteral("SelectAllBox"));
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, mList);
        const bool present = existing.contains(name, Qt::CaseInsensitive);
        // Dropping ItemIsEnabled is what marks an existing name: SelectAllToggled and ChosenNames
        // both skip items without it, so such a name is never returned.
        item->setFlags(present ? Qt::ItemIsUserCheckable : (Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
        item->setCheckState(present ? Qt::Unchecked : Qt::Checked);
    }
    // Set before the slot is connected, so this initial tick does not run SelectAllToggled.
    mSelectAll->setChecked(true);
    connect(mSelectAll, &QCheckBox::toggled, this, &SelectTracksToImportDialog::SelectAllToggled);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(mList);
    layout->addWidget(mSelectAll);
    layout->addWidget(buttons);
}

void SelectTracksToImportDialog::SelectAllToggled(bool checked)
{
    for (int i = 0; i < mList->count(); ++i) {
        QListWidgetItem* item = mList->item(i);
        if (item->flags() & Qt::ItemIsEnabled)
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

QStringList SelectTracksToImportDialog::ChosenNames() const
{
    QStringList chosen;
    for (int i = 0; i < mList->count(); ++i) {
        const QListWidgetItem* item = mList->item(i);
        if ((item->flags() & Qt::ItemIsEnabled) && item->checkState() == Qt::Checked)
            chosen << item->text();
    }
    return chosen;
}

} // namespace pw
