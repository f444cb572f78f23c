/*
 * A modal dialog that edits a SetupDefaults choice. AskDefaults loads the engine type, crankshaft
 * count and always-use flag into the widgets, runs the dialog through a replaceable runner, and
 * writes the widgets back however the dialog ended.
 */
#include "ui/setups/UseAsDefaultDialog.h"

#include "core/setups/EngineType.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

UseAsDefaultDialog::UseAsDefaultDialog(QWidget* parent)
    : QDialog(parent), mRunDialog([](QDialog& d) { return d.exec(); }), mEngineType(new QComboBox(this)),
      mCrankshafts(new QComboBox(this)),
      mAlwaysUse(new QCheckBox(tr("Always use these settings as default during this session"), this)),
      mCancel(nullptr)
{
    setObjectName(QStringLiteral("UseAsDefaultDlg"));
    setWindowTitle(tr("Set defaults"));
    mEngineType->setObjectName(QStringLiteral("EngineTypeComboBox"));
    mEngineType->addItems(EngineTypeItems());
    mCrankshafts->setObjectName(QStringLiteral("NumOfCrankShaftsComboBox"));
    mCrankshafts->addItems(CrankshaftCountItems());
    mAlwaysUse->setObjectName(QStringLiteral("AlwaysUseCheckBox"));

    auto* form = new QFormLayout;
    form->addRow(tr("Engine type"), mEngineType);
    form->addRow(tr("Crankshafts"), mCrankshafts);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // A reader waits for an answer: there is nothing to cancel.
    mCancel = buttons->button(QDialogButtonBox::Cancel);
    mCancel->hide();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(mAlwaysUse);
    layout->addWidget(buttons);
}

void UseAsDefaultDialog::AskDefaults(SetupDefaults& defaults)
{
    const SetupDefaults::Choice current = defaults.Current();
    mEngineType->setCurrentIndex(current.engineType);
    // The crankshaft list starts at one crankshaft, so a count of 1 is index 0 and 2 is index 1;
    // the write-back below adds the one again.
    mCrankshafts->setCurrentIndex(current.crankshafts - 1);
    mAlwaysUse->setChecked(defaults.AlwaysUse());
    // The runner's return value is not read, so the write-back runs for any way the dialog ends.
    mRunDialog(*this);
    defaults.SetEngineType(mEngineType->currentIndex());
    defaults.SetCrankshafts(mCrankshafts->currentIndex() + 1);
    defaults.SetAlwaysUse(mAlwaysUse->isChecked());
}

} // namespace pw
