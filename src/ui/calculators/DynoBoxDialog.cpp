/*
 * Builds the dyno dialog: a table view over the core dyno table beside a chart of power, torque,
 * the best-rpm band and the power peak. Edits go through DynoTableModel into the DynoTable, whose
 * RowsChanged signal drives both the model's refresh and PowerChange, which reloads every series
 * and rescales the three axes. Row drags on the vertical header are undone on screen and passed to
 * DynoTable::MoveRow, so only the table holds the row order.
 */
#include "ui/calculators/DynoBoxDialog.h"

#include "core/calculators/CalcNumbers.h"
#include "core/setups/DynoTable.h"
#include "ui/calculators/ChartAxes.h"
#include "ui/calculators/DynoTableModel.h"
#include "ui/calculators/HoverChartView.h"

#include <QAreaSeries>
#include <QChart>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace pw {

DynoBoxDialog::DynoBoxDialog(DynoTable& table, QWidget* parent) : QDialog(parent), mTable(table)
{
    setWindowTitle(tr("Dyno Data"));
    setObjectName(QStringLiteral("DynoBoxDialog"));

    mModel = new DynoTableModel(mTable, this);
    mView = new QTableView(this);
    mView->setObjectName(QStringLiteral("DynoTable"));
    mView->setModel(mModel);
    // Movable sections let the user drag a row by its number; RowDragged turns each drag into a
    // move in the table.
    mView->verticalHeader()->setSectionsMovable(true);
    mView->verticalHeader()->setDefaultSectionSize(mView->fontMetrics().height() + 6);
    mView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    mView->setMinimumWidth(mView->fontMetrics().horizontalAdvance(QStringLiteral("000000000000000000")) + 40);
    mView->setMaximumWidth(260);
    connect(mView->verticalHeader(), &QHeaderView::sectionMoved, this, &DynoBoxDialog::RowDragged);

    mChart = new QChart;
    mChart->legend()->setAlignment(Qt::AlignBottom);
    mPower = new QLineSeries(this);
    mPower->setName(tr("Power"));
    mTorque = new QLineSeries(this);
    mTorque->setName(tr("Torque"));
    // The band is filled between an upper and a lower line series, both parented to the dialog;
    // PowerChange rewrites their points.
    mBand = new QAreaSeries(new QLineSeries(this), new QLineSeries(this));
    mBand->setName(tr("Best rpms"));
    QColor bandColour(Qt::darkGreen);
    bandColour.setAlpha(50);
    mBand->setColor(bandColour);
    mBand->setBorderColor(bandColour);
    mPeak = new QScatterSeries(this);
    mPeak->setName(tr("Maximum power"));
    mPeak->setMarkerSize(11);
    mPeak->setPointLabelsVisible(true);
    mPeak->setPointLabelsClipping(false);
    // "55 hp at 9000 rpm"
    mPeak->setPointLabelsFormat(tr("@yPoint hp at @xPoint rpm"));

    // The first series is the one the mouse read-out is measured in.
    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{mPower, mBand, mTorque, mPeak})
        mChart->addSeries(s);
    mRpmAxis =
        AddValueAxis(mChart, Qt::AlignBottom, tr("Engine speed (rpm)"), {mPower, mBand, mTorque, mPeak});
    // The band and the peak are drawn in power units, so they share the power axis; torque keeps
    // its own scale on the right.
    mPowerAxis = AddValueAxis(mChart, Qt::AlignLeft, tr("Power (hp)"), {mPower, mBand, mPeak});
    mTorqueAxis = AddValueAxis(mChart, Qt::AlignRight, tr("Torque (Nm)"), {mTorque});
    // One grid is enough; the torque scale reads off its own ticks.
    mTorqueAxis->setGridLineVisible(false);
    for (QLineSeries* line : {mPower, mTorque}) {
        QPen pen = line->pen();
        pen.setWidth(2);
        line->setPen(pen);
    }

    auto* chartView = new HoverChartView(mChart, this);
    chartView->setObjectName(QStringLiteral("DynoChart"));
    chartView->setMinimumSize(560, 420);
    mHover = new QLabel(this);
    mHover->setTextFormat(Qt::PlainText);
    connect(chartView, &HoverChartView::Hovered, this,
            [this](const QPointF& value) { mHover->setText(HoverChartView::PointText(value)); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close is routed to accept, but Run ignores the exec result, so it does not matter which slot
    // ends the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);

    auto* chartColumn = new QVBoxLayout;
    chartColumn->addWidget(chartView, 1);
    chartColumn->addWidget(mHover);
    auto* body = new QHBoxLayout;
    body->addWidget(mView);
    body->addLayout(chartColumn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    // Connected before the first PowerChange call, so the chart is filled at once and after every
    // later table change.
    connect(&mTable, &DynoTable::RowsChanged, this, &DynoBoxDialog::PowerChange);
    PowerChange();
}

bool DynoBoxDialog::Run()
{
    // Clearing the flag first means the returned flag counts only edits made while this window was
    // open.
    mTable.ClearDirty();
    exec();
    return mTable.IsDirty();
}

QString DynoBoxDialog::HoverText() const
{
    return mHover->text();
}

void DynoBoxDialog::PowerChange()
{
    const DynoCurve& curve = mTable.Curve();
    const QList<QPointF> power = curve.PowerSeries();
    const QList<QPointF> torque = curve.TorqueSeries();
    mPower->replace(power);
    mTorque->replace(torque);

    const SweetRange band = curve.GetSweetRange();
    // The band is shown only when it has height and a positive width; otherwise both edges are
    // cleared so no stale band remains.
    if (band.height > 0.0 && band.highRpm > band.lowRpm) {
        mBand->upperSeries()->replace({{band.lowRpm, band.height}, {band.highRpm, band.height}});
        mBand->lowerSeries()->replace({{band.lowRpm, 0.0}, {band.highRpm, 0.0}});
    } else {
        mBand->upperSeries()->clear();
        mBand->lowerSeries()->clear();
    }

    const auto [peakRpm, peakPower] = curve.GetMaxPowerRpm();
    // No peak marker when the curve has no power above zero, for example an empty table.
    if (peakPower > 0.0)
        mPeak->replace({{static_cast<double>(peakRpm), peakPower}});
    else
        mPeak->clear();

    // Starts from 0, so an empty list or only negative values give 0, which RoundedUp turns into
    // its fallback.
    const auto maxOf = [](const QList<QPointF>& points, auto coordinate) {
        double m = 0.0;
        for (const QPointF& p : points)
            m = std::max(m, coordinate(p));
        return m;
    };
    const auto x = [](const QPointF& p) { return p.x(); };
    const auto y = [](const QPointF& p) { return p.y(); };
    // Example: a highest rpm of 9300 rounds up to 10000; with no points the fallback of 10000 is
    // used.
    mRpmAxis->setRange(0.0, RoundedUp(maxOf(power, x), 1000.0, 10000.0));
    // The 15% headroom leaves room for the peak label above the curve: a 55 hp peak gives 63.25,
    // rounded up to 70.
    mPowerAxis->setRange(0.0, RoundedUp(maxOf(power, y) * 1.15, 10.0, 100.0));
    mTorqueAxis->setRange(0.0, RoundedUp(maxOf(torque, y) * 1.15, 10.0, 100.0));
    for (QValueAxis* axis : {mRpmAxis, mPowerAxis, mTorqueAxis})
        axis->applyNiceNumbers();
}

void DynoBoxDialog::RowDragged(int, int oldVisual, int newVisual)
{
    // The header only showed the drag; the table moves the row and the header goes back to its order.
    QHeaderView* header = mView->verticalHeader();
    {
        // Blocking stops the move back from firing sectionMoved again, which would call RowDragged
        // recursively and move the row a second time.
        const QSignalBlocker blocker(header);
        header->moveSection(newVisual, oldVisual);
    }
    // Visual positions are 0-based while the table's rows start at 1, hence the +1 on both.
    mTable.MoveRow(oldVisual + 1, newVisual + 1);
}

} // namespace pw
