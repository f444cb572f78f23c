/*
 * Runs the gear ratio picker for one GearingSetup: a 2×2 table of minimum and maximum cogs, front
 * and rear (or input and output for a shaft drive), and a read-only table of the combinations.
 * Range edits are written to the setup at once and the free function UpdateRatioGrid builds the
 * combinations from the setup's range, the copies and the original final drive. Clicking or moving
 * to a row records that row's cogs; OK writes them as the final drive.
 */
#include "ui/calculators/GearRatioDialog.h"

#include "core/calculators/GearRatioTable.h"
#include "core/setups/GearingSetup.h"
#include "ui/calculators/GearRatioTableModel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace pw {

namespace {

using Text = GearingSetup::Text;

// The range cells: rows front/rear, columns minimum/maximum.
constexpr Text kRangeFields[2][2] = {{Text::FrontMinCogs, Text::FrontMaxCogs},
                                     {Text::RearMinCogs, Text::RearMaxCogs}};

} // namespace

GearRatioDialog::GearRatioDialog(GearingSetup& setup, const GearRatioCopies& copies, QWidget* parent)
    : QDialog(parent), mSetup(setup), mCopies(copies)
{
    setWindowTitle(tr("Gear ratios"));
    setObjectName(QStringLiteral("GearRatioDialog"));
    // A shaft drive only changes the labels to Input/Output; the same four range fields are used.
    mUseGears = !mSetup.ShaftDrive();
    mOriginalFrontCogs = mSetup.FinalDriveFront();
    mOriginalRearCogs = mSetup.FinalDriveRear();
    // Starting the selection at the current final drive means OK without a click writes the same
    // cogs back.
    mSelectedFrontCogs = mOriginalFrontCogs;
    mSelectedRearCogs = mOriginalRearCogs;

    mRangeModel = new QStandardItemModel(2, 2, this);
    mRangeModel->setHorizontalHeaderLabels({tr("Min"), tr("Max")});
    mRangeModel->setVerticalHeaderLabels(mUseGears ? QStringList{tr("Front"), tr("Rear")}
                                                   : QStringList{tr("Input"), tr("Output")});
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column)
            mRangeModel->setItem(row, column, new QStandardItem(mSetup.Value(kRangeFields[row][column])));
    }
    // Connected after the items are set, so filling the range table does not call RangeEdited.
    connect(mRangeModel, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem* item) { RangeEdited(item->row(), item->column()); });
    auto* rangeView = new QTableView(this);
    rangeView->setObjectName(QStringLiteral("RangeTable"));
    rangeView->setModel(mRangeModel);
    rangeView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    rangeView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rangeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Exactly the header plus two rows, so the range table never needs scroll bars.
    rangeView->setFixedHeight(rangeView->horizontalHeader()->sizeHint().height() +
                              2 * rangeView->verticalHeader()->defaultSectionSize() + 4);
    rangeView->setFixedWidth(220);
    auto* update = new QPushButton(tr("Update"), this);
    update->setObjectName(QStringLiteral("UpdateButton"));
    connect(update, &QPushButton::clicked, this, &GearRatioDialog::UpdateRatioGrid);

    mTableModel = new GearRatioTableModel(this);
    mTableModel->SetUseGears(mUseGears);
    mTableView = new QTableView(this);
    mTableView->setObjectName(QStringLiteral("GearingTable"));
    mTableView->setModel(mTableModel);
    mTableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    mTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTableView->verticalHeader()->hide();
    mTableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    mTableView->setMinimumSize(720, 320);
    connect(mTableView, &QTableView::clicked, this,
            [this](const QModelIndex& index) { SelectRow(index.row()); });
    // Keyboard moves change the current row without a click; mFilling keeps UpdateRatioGrid's own
    // setCurrentIndex from being taken as a user choice.
    connect(mTableView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid() && !mFilling)
                    SelectRow(current.row());
            });

    mMessage = new QLabel(this);
    mMessage->setTextFormat(Qt::PlainText);
    mMessage->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &GearRatioDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &GearRatioDialog::reject);

    auto* rangeBox = new QVBoxLayout;
    rangeBox->addWidget(new QLabel(tr("Available gears"), this));
    rangeBox->addWidget(rangeView);
    rangeBox->addWidget(update, 0, Qt::AlignLeft);
    rangeBox->addWidget(mMessage);
    rangeBox->addStretch(1);
    auto* tableBox = new QVBoxLayout;
    tableBox->addWidget(new QLabel(tr("Gearing table"), this));
    tableBox->addWidget(mTableView, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(rangeBox);
    body->addLayout(tableBox, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    UpdateRatioGrid();
}

QString GearRatioDialog::Message() const
{
    return mMessage->text();
}

void GearRatioDialog::RangeEdited(int row, int column)
{
    if (row < 0 || row > 1 || column < 0 || column > 1)
        return;
    // The setup is changed straight away, so range edits stay in the setup even when the dialog is
    // cancelled.
    mSetup.SetValue(kRangeFields[row][column], mRangeModel->item(row, column)->text().trimmed());
    UpdateRatioGrid();
}

void GearRatioDialog::UpdateRatioGrid()
{
    const GearRatioTable table =
        pw::UpdateRatioGrid(mSetup.Range(), mCopies, mOriginalFrontCogs, mOriginalRearCogs);
    switch (table.status) {
    case GearRatioTable::Status::Unchanged:
        // Nothing to redo: the table, message and selection are left as they are.
        return;
    case GearRatioTable::Status::Refused:
        mMessage->setText(table.message);
        // A refused range empties the grid and shows why.
        mTableModel->SetRows({});
        return;
    case GearRatioTable::Status::Filled:
        break;
    }
    mMessage->clear();
    mFilling = true;
    mTableModel->SetRows(table.rows);
    // A new grid drops any earlier pick and goes back to the original final drive, even if that
    // drive is not in the new rows.
    mSelectedFrontCogs = mOriginalFrontCogs;
    mSelectedRearCogs = mOriginalRearCogs;
    // A negative selected row means the original pair is not in the grid, so no row is made
    // current.
    if (table.selectedRow >= 0) {
        const QModelIndex index = mTableModel->index(table.selectedRow, 0);
        mTableView->setCurrentIndex(index);
        mTableView->scrollTo(index, QAbstractItemView::PositionAtCenter);
    }
    mFilling = false;
}

void GearRatioDialog::SelectRow(int row)
{
    const QList<GearRatioRow>& rows = mTableModel->Rows();
    // Out-of-range rows are ignored, including clicks on an empty grid.
    if (row < 0 || row >= rows.size())
        return;
    mSelectedFrontCogs = QString::number(rows[row].front);
    mSelectedRearCogs = QString::number(rows[row].rear);
    // Only set when different, so the currentRowChanged handler that calls SelectRow again does
    // nothing further.
    if (mTableView->currentIndex().row() != row)
        mTableView->setCurrentIndex(mTableModel->index(row, 0));
}

void GearRatioDialog::accept()
{
    // An empty cog count, for example when the setup had no final drive and no row was picked,
    // leaves the final drive untouched.
    if (!mSelectedFrontCogs.isEmpty() && !mSelectedRearCogs.isEmpty())
        mSetup.SetFinalDrive(mSelectedFrontCogs, mSelectedRearCogs);
    QDialog::accept();
}

} // namespace pw
