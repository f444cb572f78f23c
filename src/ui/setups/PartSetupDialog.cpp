/*
 * Builds the dialog that manages one category's part setups as a thin view over ManagePartSetups.
 * The combo text and list clicks are pushed into the model, which decides whether Load and Delete
 * are enabled. Each action button hands its model call to Run, which turns the returned Outcome
 * into staying open, accept or reject, and shows a PwError as an error prompt instead. Result and
 * Deleted record how the dialog closed, for the caller to read afterwards. The session chooser
 * used by Copy can be supplied; without one, an open-file dialog is used.
 */
#include "ui/setups/PartSetupDialog.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "ui/foundation/WidgetHelpers.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

PartSetupDialog::PartSetupDialog(ManagePartSetups& model, IPrompter& prompter, FileChooser sessionChooser,
                                 const QString& sessionsFolder, QWidget* parent)
    : QDialog(parent), mModel(model), mPrompter(prompter), mChooser(std::move(sessionChooser)),
      mSessionsFolder(sessionsFolder), mCombo(new QComboBox(this)), mList(new QListWidget(this)),
      mLoad(new QPushButton(tr("&Load"), this)), mSave(new QPushButton(tr("&Save"), this)),
      mDelete(new QPushButton(tr("&Delete"), this)), mCopy(new QPushButton(tr("&Copy from any setup"), this)),
      mCancel(new QPushButton(tr("Cancel"), this))
{
    setObjectName(QStringLiteral("PartSetupDlg"));
    setWindowTitle(mModel.Caption());
    // An empty chooser falls back to an open-file dialog over .ses files, starting in the folder
    // it is given.
    if (!mChooser) {
        mChooser = [this](const QString& folder) {
            return QFileDialog::getOpenFileName(this, tr("Open Session"), folder,
                                                tr("Session files") + QStringLiteral(" (*.ses)"));
        };
    }

    mCombo->setObjectName(QStringLiteral("PartSetupComboBox"));
    MakeEditable(mCombo);
    // The name is typed for Save; the list changes only through the buttons.
    mCombo->setInsertPolicy(QComboBox::NoInsert);
    mCombo->setMinimumWidth(280);
    mList->setObjectName(QStringLiteral("ListBox1"));
    // Both widgets get the model's names in the same order, so a list row passed to ChooseRow is
    // the model's row.
    const QStringList names = mModel.Names();
    mCombo->addItems(names);
    mList->addItems(names);
    // Set after addItems, because adding items to an empty combo makes the first item current and
    // replaces the edit text.
    mCombo->setEditText(mModel.ComboText());
    // A negative row means no part setup is selected, and the list is left without a current row.
    if (mModel.SelectedRow() >= 0)
        mList->setCurrentRow(mModel.SelectedRow());

    mLoad->setObjectName(QStringLiteral("LoadPartSetupButton"));
    mSave->setObjectName(QStringLiteral("AddPartSetupButton"));
    mDelete->setObjectName(QStringLiteral("DeletePartSetupButton"));
    mCopy->setObjectName(QStringLiteral("CopySetupButton"));
    mCancel->setObjectName(QStringLiteral("CancelButton"));
    // Enter in the name box must not press a button the user did not choose.
    for (QPushButton* b : {mLoad, mSave, mDelete, mCopy, mCancel})
        b->setAutoDefault(false);

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {mLoad, mSave, mDelete, mCopy})
        buttons->addWidget(b);
    // The stretch keeps Cancel at the bottom, apart from the action buttons.
    buttons->addStretch(1);
    buttons->addWidget(mCancel);
    auto* left = new QVBoxLayout;
    left->addWidget(mCombo);
    left->addWidget(mList, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    connect(mCombo, &QComboBox::editTextChanged, this, &PartSetupDialog::ComboTextChanged);
    // itemClicked comes only from a mouse click, so moving through the list with the keyboard does
    // not reach the model.
    connect(mList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListClicked(mList->row(item)); });
    connect(mLoad, &QPushButton::clicked, this, &PartSetupDialog::LoadPartSetupButtonClick);
    connect(mSave, &QPushButton::clicked, this, &PartSetupDialog::AddPartSetupButtonClick);
    connect(mDelete, &QPushButton::clicked, this, &PartSetupDialog::DeletePartSetupButtonClick);
    connect(mCopy, &QPushButton::clicked, this, &PartSetupDialog::CopySetupButtonClick);
    connect(mCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The edit text was set before this signal was connected, so it is pushed once by hand to set
    // the model's text and the enabled state of the buttons.
    ComboTextChanged(mCombo->currentText());
}

void PartSetupDialog::ComboTextChanged(const QString& text)
{
    // The model is told first, so CanLoadOrDelete judges the new text.
    mModel.SetComboText(text);
    mLoad->setEnabled(mModel.CanLoadOrDelete());
    mDelete->setEnabled(mModel.CanLoadOrDelete());
}

void PartSetupDialog::ListClicked(int row)
{
    mModel.ChooseRow(row);
    // setEditText emits editTextChanged, which runs ComboTextChanged and updates the buttons for
    // the chosen name.
    mCombo->setEditText(mModel.ComboText());
}

void PartSetupDialog::Run(const std::function<Outcome()>& work, bool deleting)
{
    Outcome outcome = Outcome::StayOpen;
    // A PwError leaves mOutcome and mDeleted unchanged and the dialog open.
    try {
        outcome = work();
    } catch (const PwError& e) {
        mPrompter.Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return;
    }
    switch (outcome) {
    case Outcome::StayOpen:
        return;
    case Outcome::Loaded:
    case Outcome::Ok:
        // Only closing outcomes are recorded; StayOpen leaves the earlier value, which starts as
        // Cancel.
        mOutcome = outcome;
        // Deleted becomes true only when the delete itself closed the dialog.
        mDeleted = deleting;
        accept();
        return;
    case Outcome::Cancel:
        mOutcome = outcome;
        reject();
        return;
    }
}

void PartSetupDialog::LoadPartSetupButtonClick()
{
    Run([this] { return mModel.Load(); });
}

void PartSetupDialog::AddPartSetupButtonClick()
{
    Run([this] { return mModel.Save(); });
}

void PartSetupDialog::DeletePartSetupButtonClick()
{
    Run([this] { return mModel.Delete(); }, true);
}

void PartSetupDialog::CopySetupButtonClick()
{
    // The chooser runs before the model call, and its empty result on cancel is passed on to
    // CopyFromAnySetup as it is.
    Run([this] { return mModel.CopyFromAnySetup(mChooser(mSessionsFolder)); });
}

} // namespace pw
