/*
 * Offers the four vehicle kinds as a list whose row order matches kOrder, so a row index maps
 * straight to a VehicleKind in Chosen and back in Choose. Next is enabled once a row is current,
 * and Next or a double-click on a row accepts the dialog.
 */
#include "ui/shell/BasicSetupDialog.h"

#include "core/foundation/Translate.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

namespace {
constexpr VehicleKind kOrder[] = {VehicleKind::Motorcycle, VehicleKind::Sidecar, VehicleKind::Kart,
                                  VehicleKind::Car};
}

BasicSetupDialog::BasicSetupDialog(QWidget* parent)
    : QDialog(parent), mList(new QListWidget(this)), mNext(new QPushButton(Tr("&Next"), this))
{
    setWindowTitle(Tr("Basic Setup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Tr("Choose type of vehicle"), this));
    for (const char* name :
         {PW_TR_NOOP("Motorcycle"), PW_TR_NOOP("Sidecar"), PW_TR_NOOP("Gokart"), PW_TR_NOOP("Car")})
        mList->addItem(Tr(name));
    layout->addWidget(mList);
    layout->addWidget(mNext, 0, Qt::AlignRight);
    mNext->setEnabled(false);
    mNext->setDefault(true);
    connect(mList, &QListWidget::currentRowChanged, this, [this](int row) { mNext->setEnabled(row >= 0); });
    connect(mList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(mNext, &QPushButton::clicked, this, &QDialog::accept);
}

VehicleType BasicSetupDialog::Chosen() const
{
    const int row = mList->currentRow();
    // Row -1, meaning nothing chosen, or any row past the four gives the default VehicleType.
    return row >= 0 && row < 4 ? VehicleType{kOrder[row]} : VehicleType{};
}

void BasicSetupDialog::Choose(VehicleKind kind)
{
    // Setting the matching row also enables Next through currentRowChanged; a kind not in kOrder
    // leaves the selection as it was.
    for (int i = 0; i < 4; ++i) {
        if (kOrder[i] == kind)
            mList->setCurrentRow(i);
    }
}

} // namespace pw
