/*
 * Builds the Compose Setup dialog as one label and one editable combo box per ComposeSetup row.
 * Every change of a combo's edit text goes into the model through SetText, so the model already
 * holds the choices when the dialog closes. Boxes and labels are stored by category index for the
 * accessors. Rows the model marks invisible are still created, only hidden. "Load setups" is the
 * default button and accepts the dialog.
 */
#include "ui/setups/ComposeSetupDialog.h"

#include "ui/foundation/WidgetHelpers.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

ComposeSetupDialog::ComposeSetupDialog(ComposeSetup& model, QWidget* parent)
    : QDialog(parent), mModel(model), mLoad(new QPushButton(tr("Load setups"), this)),
      mCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("ComposeSetupDlg"));
    setWindowTitle(tr("Compose Setup"));

    auto* grid = new QGridLayout;
    int line = 0;
    for (const ComposeSetup::Row& row : mModel.Rows()) {
        // Slot in the per-category arrays. A second row with the same id would overwrite the
        // earlier entries.
        const auto index = static_cast<size_t>(CategoryIndex(row.id));
        auto* label = new QLabel(row.label, this);
        auto* box = new QComboBox(this);
        box->setObjectName(CategoryInfo(row.id).selectedNameKey);
        // A name may be typed or cleared: an empty choice leaves the category as it is.
        MakeEditable(box);
        // NoInsert keeps typed names out of the item list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(260);
        box->addItems(row.names);
        // The initial text is set before the connect below, so it does not call SetText.
        box->setEditText(row.text);
        label->setBuddy(box);
        const SetupCategoryId id = row.id;
        connect(box, &QComboBox::editTextChanged, this,
                [this, id](const QString& text) { mModel.SetText(id, text); });
        grid->addWidget(label, line, 0);
        grid->addWidget(box, line, 1);
        // A hidden row keeps its grid line but takes no space.
        label->setVisible(row.visible);
        box->setVisible(row.visible);
        mLabels[index] = label;
        mBoxes[index] = box;
        ++line;
    }
    // Only the combo column grows with the dialog.
    grid->setColumnStretch(1, 1);

    mLoad->setObjectName(QStringLiteral("LoadSetupsButton"));
    // Enter triggers "Load setups".
    mLoad->setDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(mLoad, QDialogButtonBox::AcceptRole);
    buttons->addButton(mCancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // The stretch keeps the buttons at the bottom.
    layout->addStretch(1);
    layout->addWidget(buttons);
}

} // namespace pw
