/*
 * Dialog that is filled from a SessionsExportForm and read back into a new one by Form(): a title,
 * three check boxes and the lap limit, kept as the text typed. Every widget is created with the
 * dialog as parent, so they are deleted with it. Form() reads only these widgets, so it can be
 * called after exec() returns.
 */
#include "ui/reports/ExportSessionOptionsDialog.h"

#include "core/foundation/Translate.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace pw {

ExportSessionOptionsDialog::ExportSessionOptionsDialog(const SessionsExportForm& form, QWidget* parent)
    : QDialog(parent), mTitle(new QLineEdit(form.title, this)),
      mGroupByEvent(new QCheckBox(Tr("Group by name of event"), this)),
      mPartSetupNames(new QCheckBox(Tr("Export names of part setups"), this)),
      mPageBreak(new QCheckBox(Tr("Insert page-break before lap times"), this)),
      mMaxLaps(new QLineEdit(form.maxLapsToShow, this))
{
    setWindowTitle(Tr("Export options"));
    mGroupByEvent->setChecked(form.groupByEvent);
    mPartSetupNames->setChecked(form.exportPartSetupNames);
    mPageBreak->setChecked(form.pageBreakBeforeLapTimes);
    mTitle->setMinimumWidth(280);
    mMaxLaps->setMaximumWidth(70);
    mMaxLaps->setAlignment(Qt::AlignRight);

    // The form layout pairs the title field with its label.
    auto* title = new QFormLayout;
    title->addRow(Tr("Title"), mTitle);

    // The lap limit sits between two labels so the row reads as one sentence; the stretch keeps it
    // to the left.
    auto* laps = new QHBoxLayout;
    laps->addWidget(new QLabel(Tr("List lap times in a table if less than"), this));
    laps->addWidget(mMaxLaps);
    laps->addWidget(new QLabel(Tr("laps"), this));
    laps->addStretch(1);

    // OK and Cancel map to accept and reject, which decide what exec() returns.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(mGroupByEvent);
    layout->addWidget(mPartSetupNames);
    layout->addWidget(mPageBreak);
    layout->addLayout(laps);
    // When the window is taller than needed, the stretch pushes the buttons to the bottom.
    layout->addStretch(1);
    layout->addWidget(buttons);
}

SessionsExportForm ExportSessionOptionsDialog::Form() const
{
    SessionsExportForm form;
    form.title = mTitle->text();
    form.groupByEvent = mGroupByEvent->isChecked();
    form.exportPartSetupNames = mPartSetupNames->isChecked();
    form.pageBreakBeforeLapTimes = mPageBreak->isChecked();
    // Copied as typed, with no trimming or parsing.
    form.maxLapsToShow = mMaxLaps->text();
    return form;
}

} // namespace pw
