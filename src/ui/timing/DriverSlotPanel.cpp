/*
 * Builds one slot's panel and keeps it in step with the controller. Each button and the name box
 * call the controller for this slot, and Refresh redraws the buttons, figures and name whenever
 * SlotChanged names this slot. While the slot runs, a 100 ms timer ticks the controller's clock. A
 * single-shot timer turns the timing button red briefly after a refusal, and a zero-delay timer
 * scrolls the lap grid to the row the core grid last wrote. The LapGridModel between the core grid
 * and the table view follows the same grid the panel listens to.
 */
#include "ui/timing/DriverSlotPanel.h"

#include "core/foundation/Translate.h"
#include "core/timing/TimingController.h"
#include "ui/foundation/WidgetHelpers.h"
#include "ui/timing/LapCellDelegate.h"
#include "ui/timing/LapGridModel.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

// This is the running clock's interval, so the elapsed figure is redrawn ten times a second.
constexpr int kClockMs = 100;
// This is how long the timing button stays red after a refused timing.
constexpr int kFlashMs = 300;
// Captions and hints per slot, as the keys of each slot differ.
const char* const kTimingCaptions[] = {PW_TR_NOOP("Stopwatch (F5)"), PW_TR_NOOP("Stopwatch (F6)"),
                                       PW_TR_NOOP("Stopwatch (F7)"), PW_TR_NOOP("Stopwatch (F8)")};
// Each array is indexed by slot - 1 and holds untranslated texts, which Tr translates where they
// are used.
const char* const kUndoCaptions[] = {PW_TR_NOOP("Undo (Shift-F5)"), PW_TR_NOOP("Undo (Shift-F6)"),
                                     PW_TR_NOOP("Undo (Shift-F7)"), PW_TR_NOOP("Undo (Shift-F8)")};
const char* const kPitInHints[] = {PW_TR_NOOP("Pit In (Ctrl-Shift-F5)"), PW_TR_NOOP("Pit In (Ctrl-Shift-F6)"),
                                   PW_TR_NOOP("Pit In (Ctrl-Shift-F7)"),
                                   PW_TR_NOOP("Pit In (Ctrl-Shift-F8)")};
const char* const kPitOutHints[] = {
    PW_TR_NOOP("Pitout (Ctrl-Shift-F5)"), PW_TR_NOOP("Pitout (Ctrl-Shift-F6)"),
    PW_TR_NOOP("Pitout (Ctrl-Shift-F7)"), PW_TR_NOOP("Pitout (Ctrl-Shift-F8)")};

// FlashRefused applies this style to the timing button, and the flash timer clears it again.
const QString kRefusedStyle = QStringLiteral("QPushButton { background-color: #c62828; color: white; }");

// Builds a button whose width comes from the layout rather than from its caption, never narrower
// than 40 px. The tool tip repeats the caption so that a cut caption can still be read.
QPushButton* MakeButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Long captions of some languages must not push the four slots off the screen.
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    b->setMinimumWidth(40);
    b->setToolTip(text);
    // The function keys work everywhere; a focused button would also take Space as a second press.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

DriverSlotPanel::DriverSlotPanel(TimingController* controller, int slot, QWidget* parent)
    : QWidget(parent), mController(controller), mSlot(slot)
{
    setObjectName(QStringLiteral("DriverSlotPanel%1").arg(slot));
    const QString n = QString::number(slot);
    // This index selects from the caption arrays. An out-of-range slot is pulled to the nearest
    // end (slot 6 uses the F8 texts), so the arrays are never read past their end.
    const int i = std::clamp(slot, 1, TimingController::kSlots) - 1;

    mNameBox = new QComboBox(this);
    mNameBox->setObjectName(u"DriverNameBox"_s + n);
    MakeEditable(mNameBox);
    // Typed names are not added to the drop-down list; the list is filled only by RefreshNameList.
    mNameBox->setInsertPolicy(QComboBox::NoInsert);
    // The initial name is set before editTextChanged is connected below, so building the panel
    // does not write the name back to the controller.
    mNameBox->setEditText(mController->DriverName(slot));
    // The combo box takes the focus for its line edit, so it is the one that sees the focus leave.
    mNameBox->installEventFilter(this);
    QFont nameFont = mNameBox->font();
    nameFont.setBold(true);
    mNameBox->setFont(nameFont);

    mStartButton = MakeButton(Tr("Start"), u"StartButton"_s + n, this);
    mStopButton = MakeButton(Tr("Stop"), u"StopButton"_s + n, this);
    mTimingButton = MakeButton(Tr(kTimingCaptions[i]), u"TimingButton"_s + n, this);
    // A slot is narrow on a laptop: the button says what it does, the hint names its key.
    mUndoButton = MakeButton(Tr("Undo"), u"UndoButton"_s + n, this);
    mUndoButton->setToolTip(Tr(kUndoCaptions[i]));
    mPitInButton = MakeButton(Tr("P.I"), u"PitInButton"_s + n, this);
    mPitOutButton = MakeButton(Tr("P.O"), u"PitOutButton"_s + n, this);
    // The button is made half again as tall as its hint (24 px becomes 36), so it is the largest
    // target in the slot.
    mTimingButton->setMinimumHeight(mTimingButton->sizeHint().height() * 3 / 2);
    mPitInButton->setToolTip(Tr(kPitInHints[i]));
    mPitOutButton->setToolTip(Tr(kPitOutHints[i]));

    mGridModel = new LapGridModel(&mController->Grid(slot), this);
    mGridView = new QTableView(this);
    mGridView->setObjectName(u"LapGrid"_s + n);
    mGridView->setModel(mGridModel);
    mGridView->setItemDelegate(new LapCellDelegate(mGridView));
    // Lap times are not edited in the cells; a double click or the context menu passes editing to
    // the controller.
    mGridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mGridView->setSelectionMode(QAbstractItemView::NoSelection);
    mGridView->setFocusPolicy(Qt::ClickFocus);
    mGridView->setAlternatingRowColors(true);
    mGridView->setWordWrap(false);
    mGridView->setShowGrid(false); // alternating rows already part the laps
    mGridView->setContextMenuPolicy(Qt::CustomContextMenu);
    mGridView->verticalHeader()->hide();
    // Fixed row heights: a session may hold many thousand laps.
    mGridView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font, so a 16 px line gives 22 px rows.
    mGridView->verticalHeader()->setDefaultSectionSize(mGridView->fontMetrics().height() + 6);
    // The time columns share the width; the lap number keeps a narrow column.
    QHeaderView* columns = mGridView->horizontalHeader();
    // No time column can shrink below four digits plus 8 px of padding.
    columns->setMinimumSectionSize(mGridView->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    columns->setSectionResizeMode(QHeaderView::Stretch);
    // Resize modes are set per section, so the fixed lap column has to be set again after every
    // model reset. If there are no columns yet, there is nothing to narrow.
    const auto narrowLapColumn = [columns, this] {
        if (columns->count() == 0)
            return;
        columns->setSectionResizeMode(0, QHeaderView::Fixed);
        columns->resizeSection(0, mGridView->fontMetrics().horizontalAdvance(QStringLiteral("Lap 000")) + 8);
    };
    narrowLapColumn();
    connect(mGridModel, &QAbstractItemModel::modelReset, this, narrowLapColumn);

    auto* buttons = new QHBoxLayout;
    // "P.I" and "P.O" need the least room; the words beside them get more.
    buttons->addWidget(mStartButton, 3);
    buttons->addWidget(mStopButton, 3);
    buttons->addWidget(mPitInButton, 2);
    buttons->addWidget(mPitOutButton, 2);
    buttons->addWidget(mUndoButton, 3);

    auto* figures = new QFormLayout;
    figures->setLabelAlignment(Qt::AlignLeft);
    figures->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    figures->setHorizontalSpacing(12);
    mSessionStart = AddFigure(figures, PW_TR_NOOP("Session start"), u"SessionStartFigure"_s + n);
    mElapsed = AddFigure(figures, PW_TR_NOOP("Elapsed"), u"ElapsedFigure"_s + n);
    mBestLap = AddFigure(figures, PW_TR_NOOP("Best lap"), u"BestLapFigure"_s + n);
    mMeanLap = AddFigure(figures, PW_TR_NOOP("Mean lap"), u"MeanLapFigure"_s + n);
    mDistance = AddFigure(figures, PW_TR_NOOP("Distance"), u"DistanceFigure"_s + n);
    mBestSpeed = AddFigure(figures, PW_TR_NOOP("Best speed"), u"BestSpeedFigure"_s + n);
    mMeanSpeed = AddFigure(figures, PW_TR_NOOP("Mean speed"), u"MeanSpeedFigure"_s + n);
    mPitTime = AddFigure(figures, PW_TR_NOOP("In pits"), u"PitTimeFigure"_s + n);
    // The caption label is looked up from the form and may be null; both the loop below and
    // Refresh allow for that.
    mPitTimeCaption = qobject_cast<QLabel*>(figures->labelForField(mPitTime));
    // The pit time comes and goes; the four grids keep the same height meanwhile.
    for (QWidget* w : {static_cast<QWidget*>(mPitTime), static_cast<QWidget*>(mPitTimeCaption)}) {
        if (!w)
            continue;
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    }
    QFont big = mElapsed->font();
    // A 9 pt font, for example, becomes 11.7 pt bold for the elapsed time and the best lap.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    mElapsed->setFont(big);
    mBestLap->setFont(big);
    // Each figure keeps room for a long value; where a narrow slot cannot hold caption and value side
    // by side, the value goes below its caption instead of being cut.
    figures->setRowWrapPolicy(QFormLayout::WrapLongRows);
    // Each figure's minimum width is the width of a sample value of its kind plus 2 px, measured
    // in that figure's own font. Because the larger fonts are already set above, the elapsed time
    // and best lap get wider minimums.
    const std::pair<QLabel*, QString> longValues[] = {
        {mSessionStart, QStringLiteral("2024-05-31 14.05")}, {mElapsed, QStringLiteral("1:23:45")},
        {mBestLap, QStringLiteral("1:23.456 (17)")},         {mMeanLap, QStringLiteral("1:24.567")},
        {mDistance, QStringLiteral("123.456 km")},           {mBestSpeed, QStringLiteral("123.4 km/h")},
        {mMeanSpeed, QStringLiteral("123.4 km/h")},          {mPitTime, QStringLiteral("12:34.567")}};
    for (const auto& [figure, sample] : longValues)
        figure->setMinimumWidth(figure->fontMetrics().horizontalAdvance(sample) + 2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(mNameBox);
    layout->addWidget(mTimingButton);
    layout->addLayout(buttons);
    layout->addWidget(mGridView, 1);
    layout->addLayout(figures);

    // Only Refresh starts and stops this timer, following whether Stop is shown.
    mRunningClock = new QTimer(this);
    mRunningClock->setInterval(kClockMs);
    mFlashTimer = new QTimer(this);
    mFlashTimer->setSingleShot(true);
    mFlashTimer->setInterval(kFlashMs);
    // Scrolling waits for the view to lay out the inserted row.
    mScrollTimer = new QTimer(this);
    mScrollTimer->setSingleShot(true);
    mScrollTimer->setInterval(0);

    // The buttons only pass this slot's number on to the controller; the resulting state comes
    // back through SlotChanged.
    connect(mStartButton, &QPushButton::clicked, this, [this] { mController->StartSession(mSlot); });
    connect(mStopButton, &QPushButton::clicked, this, [this] { mController->StopSession(mSlot); });
    connect(mTimingButton, &QPushButton::clicked, this, [this] { mController->TimeDriver(mSlot); });
    connect(mUndoButton, &QPushButton::clicked, this, [this] { mController->UndoDriver(mSlot); });
    connect(mPitInButton, &QPushButton::clicked, this, [this] { mController->PitIn(mSlot); });
    connect(mPitOutButton, &QPushButton::clicked, this, [this] { mController->PitOut(mSlot); });
    connect(mNameBox, &QComboBox::editTextChanged, this,
            [this](const QString& text) { mController->SetDriverName(mSlot, text); });
    connect(mGridView, &QTableView::customContextMenuRequested, this, &DriverSlotPanel::ShowGridMenu);
    connect(mGridView, &QTableView::doubleClicked, this, [this] { mController->EditLapTimes(mSlot); });
    connect(mRunningClock, &QTimer::timeout, this, &DriverSlotPanel::OnClock);
    // An empty style sheet returns the button to the application's style.
    connect(mFlashTimer, &QTimer::timeout, this, [this] { mTimingButton->setStyleSheet({}); });
    // The row is checked against the model again when the timer fires, because the grid may have
    // shrunk in the meantime. If several writes arrive before it fires, only the last one scrolls,
    // because starting a running single-shot timer restarts it.
    connect(mScrollTimer, &QTimer::timeout, this, [this] {
        if (mScrollRow >= 0 && mScrollRow < mGridModel->rowCount())
            mGridView->scrollTo(mGridModel->index(mScrollRow, 0));
    });

    // The controller's signals carry a slot number and reach every panel, and each panel acts only
    // on its own.
    connect(mController, &TimingController::SlotChanged, this, [this](int s) {
        if (s == mSlot)
            Refresh();
    });
    connect(mController, &TimingController::TimingRefused, this, [this](int s) {
        if (s == mSlot)
            FlashRefused();
    });
    // The model built above connected to this grid first, and Qt calls direct connections in
    // connection order. So on GridReset the model already has the new row count when the last row
    // is picked here.
    const LapGrid* grid = &mController->Grid(slot);
    connect(grid, &LapGrid::RowWritten, this, [this](int row) {
        mScrollRow = row;
        mScrollTimer->start();
    });
    connect(grid, &LapGrid::GridReset, this, [this] {
        mScrollRow = mGridModel->rowCount() - 1;
        mScrollTimer->start();
    });

    // Fills the name list and shows the current state before the panel is first drawn.
    RefreshNameList();
    Refresh();
}

// Adds one caption-and-value row to the form and returns the value label for Refresh to fill.
// Values are right-aligned plain text so that the numbers line up.
QLabel* DriverSlotPanel::AddFigure(QFormLayout* form, const char* caption, const QString& name)
{
    auto* value = new QLabel(this);
    value->setObjectName(name);
    value->setTextFormat(Qt::PlainText);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Captions are cut short rather than widening the slot; the tool tip has them whole.
    const QString text = Tr(caption);
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, 120));
    label->setToolTip(text);
    form->addRow(label, value);
    return value;
}

void DriverSlotPanel::Refresh()
{
    const TimingController& c = *mController;
    // Start and Stop swap by visibility, while each pit button has its visibility and its enabled
    // state set separately.
    mStartButton->setVisible(c.StartShown(mSlot));
    mStopButton->setVisible(c.StopShown(mSlot));
    mTimingButton->setEnabled(c.TimingEnabled(mSlot));
    mUndoButton->setEnabled(c.UndoEnabled(mSlot));
    mPitInButton->setVisible(c.PitInShown(mSlot));
    mPitInButton->setEnabled(c.PitInEnabled(mSlot));
    mPitOutButton->setVisible(c.PitOutShown(mSlot));
    mPitOutButton->setEnabled(c.PitOutEnabled(mSlot));

    const SlotFigures& f = c.Figures(mSlot);
    mSessionStart->setText(f.sessionStart);
    mElapsed->setText(f.elapsed);
    mBestLap->setText(f.bestLap);
    mMeanLap->setText(f.meanLap);
    mDistance->setText(f.distance);
    mBestSpeed->setText(f.bestSpeed);
    mMeanSpeed->setText(f.meanSpeed);
    mPitTime->setText(f.pitTime);
    mPitTime->setVisible(f.pitTimeShown);
    if (mPitTimeCaption)
        mPitTimeCaption->setVisible(f.pitTimeShown);

    // A name is written only when it differs, because setEditText emits editTextChanged, which
    // passes the name to SetDriverName again.
    if (mNameBox->currentText() != c.DriverName(mSlot))
        mNameBox->setEditText(c.DriverName(mSlot));

    // The clock runs exactly while Stop is shown. start() is skipped when the timer is already
    // active, because restarting it would delay the next tick by a full interval.
    const bool running = c.StopShown(mSlot);
    if (running && !mRunningClock->isActive())
        mRunningClock->start();
    else if (!running)
        mRunningClock->stop();
}

// Rebuilds the drop-down only when the controller's list differs from the items in the box; the
// same names in the same order leave it untouched.
void DriverSlotPanel::RefreshNameList()
{
    const QStringList& names = mController->SelectableDriverNames();
    QStringList current;
    for (int i = 0; i < mNameBox->count(); ++i)
        current << mNameBox->itemText(i);
    if (current == names)
        return;
    const QString text = mNameBox->currentText();
    // The blocker keeps clear, addItems and setEditText from reporting edits to the controller,
    // and the previously typed text is put back afterwards.
    const QSignalBlocker block(mNameBox);
    mNameBox->clear();
    mNameBox->addItems(names);
    mNameBox->setEditText(text);
}

bool DriverSlotPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the box reports the final text once, in addition to the SetDriverName call on each
    // keystroke. The event is passed on, not consumed.
    if (watched == mNameBox && event->type() == QEvent::FocusOut)
        mController->DriverNameBoxLeft(mSlot, mNameBox->currentText());
    return QWidget::eventFilter(watched, event);
}

void DriverSlotPanel::FlashRefused()
{
    // Many desktops mute the beep: the refusal must also be seen.
    mTimingButton->setStyleSheet(kRefusedStyle);
    // A second refusal during the flash restarts the timer, so the button stays red for 300 ms
    // after the latest refusal.
    mFlashTimer->start();
}

void DriverSlotPanel::OnClock()
{
    // Each tick advances the controller's clock and then updates only the elapsed figure; the
    // other figures wait for Refresh.
    mController->ClockTick(mSlot);
    mElapsed->setText(mController->Figures(mSlot).elapsed);
}

void DriverSlotPanel::ShowGridMenu(const QPoint& pos)
{
    // The menu runs modally and is destroyed when exec returns. pos is in viewport coordinates,
    // which is why it is mapped from the viewport.
    QMenu menu(this);
    menu.addAction(Tr("Enter lap times manually"), this, [this] { mController->EnterLapTimes(mSlot); });
    menu.addAction(Tr("Edit lap times"), this, [this] { mController->EditLapTimes(mSlot); });
    menu.exec(mGridView->viewport()->mapToGlobal(pos));
}

} // namespace pw
