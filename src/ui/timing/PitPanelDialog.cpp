#include "ui/timing/PitPanelDialog.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace pw {

TPitPanelDlg::TPitPanelDlg(IClock& clock, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), mClock(clock),
      mTable(new QTableWidget(PitBoardState::kSlots, PitBoardState::kSlots, this)),
      mShowTimer(new QCheckBox(Tr("Show timer"), this)), mCountdownPanel(new QWidget(this)),
      mSessionEnds(new QTimeEdit(mCountdownPanel)), mRemaining(new QLabel(mCountdownPanel)),
      mClockTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("PitPanelDlg"));
    setWindowTitle(Tr("Pit Crew Panel"));
    QFont big = font();
    big.setPointSize(20);
    big.setBold(true);
    mTable->setFont(big);
    // Names in the headings stay readable but leave the room to the gaps.
    QFont heading = big;
    heading.setPointSize(13);
    mTable->horizontalHeader()->setFont(heading);
    mTable->verticalHeader()->setFont(heading);
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    mTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int r = 0; r < PitBoardState::kSlots; ++r)
        for (int c = 0; c < PitBoardState::kSlots; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            mTable->setItem(r, c, item);
        }

    mShowTimer->setChecked(true);
    mSessionEnds->setDisplayFormat(QStringLiteral("HH:mm"));
    mRemaining->setFont(big);
    mRemaining->setTextFormat(Qt::PlainText);
    auto* countdown = new QHBoxLayout(mCountdownPanel);
    countdown->addWidget(new QLabel(Tr("Session ends at"), mCountdownPanel));
    countdown->addWidget(mSessionEnds);
    countdown->addSpacing(20);
    countdown->addWidget(new QLabel(Tr("Remaining time"), mCountdownPanel));
    countdown->addWidget(mRemaining, 1);

    auto* reset = new QPushButton(Tr("&Reset all"), this);
    auto* close = new QPushButton(Tr("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mShowTimer);
    buttons->addStretch(1);
    buttons->addWidget(reset);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTable, 1);
    layout->addWidget(mCountdownPanel);
    layout->addLayout(buttons);
    resize(640, 420);

    connect(reset, &QPushButton::clicked, this, &TPitPanelDlg::ResetButtonClick);
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(mShowTimer, &QCheckBox::toggled, mCountdownPanel, &QWidget::setVisible);
    connect(mSessionEnds, &QTimeEdit::timeChanged, this, &TPitPanelDlg::SessionEndChanged);
    connect(mClockTimer, &QTimer::timeout, this, &TPitPanelDlg::CountdownTick);
    mClockTimer->start(100);
    Refresh();
}

void TPitPanelDlg::SetTime(int slot, quint32 tick)
{
    mState.SetTime(slot, tick);
    Refresh();
}

void TPitPanelDlg::StepBack(int slot)
{
    mState.StepBack(slot);
    Refresh();
}

void TPitPanelDlg::SetDriverName(int slot, const QString& name)
{
    mState.SetDriverName(slot, name);
    Refresh();
}

void TPitPanelDlg::ResetButtonClick()
{
    mState.ResetAll();
    Refresh();
}

void TPitPanelDlg::Refresh()
{
    QStringList names;
    for (int s = 1; s <= PitBoardState::kSlots; ++s)
        names << mState.DriverName(s);
    mTable->setHorizontalHeaderLabels(names);
    mTable->setVerticalHeaderLabels(names);
    for (int r = 1; r <= PitBoardState::kSlots; ++r)
        for (int c = 1; c <= PitBoardState::kSlots; ++c)
            mTable->item(r - 1, c - 1)->setText(mState.GapText(r, c));
}

void TPitPanelDlg::SessionEndChanged()
{
    mState.SetSessionEnd(mSessionEnds->time().msecsSinceStartOfDay(), mClock.Now());
    CountdownTick();
}

void TPitPanelDlg::CountdownTick()
{
    mRemaining->setText(mState.RemainingTimeText(mClock.Now()));
}

QString TPitPanelDlg::RemainingText() const
{
    return mRemaining->text();
}

} // namespace pw
