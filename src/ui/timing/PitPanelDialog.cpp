/*
 * Shows a tool window with a square table of gaps between driver slots and a countdown to a chosen
 * session end; all of its texts come from the PitBoardState member. Callers push timing ticks,
 * step-backs, driver names and resets through the public methods. Each method hands the change to
 * the state and then calls Refresh, which rewrites every header and cell from the state. Both a
 * 100 ms timer and edits of the session-end field update the remaining-time label from the
 * injected clock. On resize, the fonts of the table, its headings and the countdown scale with the
 * window against its size at creation.
 */
#include "ui/timing/PitPanelDialog.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "core/timing/TimeDisplay.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace pw {

namespace {

// A click puts the cursor inside "00", where a typed digit would make three digits and is refused.
// So the first digit typed after a click or on entering the field replaces the whole hours or
// minutes at the cursor, and the following ones go on from there as usual.
class SessionEndEdit final : public QTimeEdit {
public:
    // The filter goes on the inner line edit because that is the widget that receives the mouse
    // presses, not the time edit itself.
    explicit SessionEndEdit(QWidget* parent) : QTimeEdit(parent) { lineEdit()->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A click can leave the cursor anywhere inside a section, so the next digit must replace
        // that section.
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress)
            mFreshCursor = true;
        // The event is passed on so that the click still moves the cursor as usual.
        return QTimeEdit::eventFilter(watched, event);
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QTimeEdit::focusInEvent(event);
        // Any entry into the field, by click or by keyboard, starts a fresh section.
        mFreshCursor = true;
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString typed = event->text();
        // The current section is selected only for a single digit with nothing selected yet, so
        // the typed digit replaces the whole "00" instead of being refused as a third digit.
        if (mFreshCursor && typed.size() == 1 && typed.front().isDigit() && !lineEdit()->hasSelectedText())
            setSelectedSection(currentSection());
        // Only keys that produce text end the fresh state; arrow and other navigation keys produce
        // none and leave it set.
        if (!typed.isEmpty())
            mFreshCursor = false;
        QTimeEdit::keyPressEvent(event);
    }

private:
    // Starts true, so the very first digit typed also replaces its section.
    bool mFreshCursor = true;
};

} // namespace

// The table is kSlots by kSlots, with one row and one column per slot; the window stays above
// other windows as a tool window.
TPitPanelDlg::TPitPanelDlg(IClock& clock, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), mClock(clock),
      mTable(new QTableWidget(PitBoardState::kSlots, PitBoardState::kSlots, this)),
      mShowTimer(new QCheckBox(Tr("Show timer"), this)), mCountdownPanel(new QWidget(this)),
      mSessionEnds(new SessionEndEdit(mCountdownPanel)), mRemaining(new QLabel(mCountdownPanel)),
      mClockTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("PitPanelDlg"));
    setWindowTitle(Tr("Pit Crew Panel"));
    QFont big = font();
    big.setPointSize(mOrgGapFontSize);
    big.setBold(true);
    mTable->setFont(big);
    // Names in the headings stay readable but leave the room to the gaps.
    QFont heading = big;
    heading.setPointSize(mOrgHeadingFontSize);
    mTable->horizontalHeader()->setFont(heading);
    mTable->verticalHeader()->setFont(heading);
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    mTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Every cell gets an item up front because Refresh calls item(r, c)->setText without any null
    // check.
    for (int r = 0; r < PitBoardState::kSlots; ++r)
        for (int c = 0; c < PitBoardState::kSlots; ++c) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            mTable->setItem(r, c, item);
        }

    auto* caption = new QLabel(Tr("Gaps in seconds: how far the driver of each row crossed after the driver "
                                  "of the column at their last common timing point (negative: ahead)"),
                               this);
    caption->setObjectName(QStringLiteral("GapCaption"));
    caption->setWordWrap(true);
    caption->setTextFormat(Qt::PlainText);

    // Starts checked, so the countdown panel is visible; the toggled connection below hides and
    // shows it.
    mShowTimer->setChecked(true);
    mSessionEnds->setObjectName(QStringLiteral("SessionEndsEdit"));
    mSessionEnds->setDisplayFormat(QStringLiteral("HH:mm"));
    // Typed digits go into the hours and then the minutes, as in a clock.
    mSessionEnds->setCurrentSection(QDateTimeEdit::HourSection);
    mRemaining->setFont(big);
    mRemaining->setTextFormat(Qt::PlainText);
    // Two rows, so that a small board keeps both captions whole.
    auto* countdown = new QGridLayout(mCountdownPanel);
    countdown->setContentsMargins(0, 0, 0, 0);
    countdown->addWidget(new QLabel(Tr("Session ends at"), mCountdownPanel), 0, 0);
    countdown->addWidget(mSessionEnds, 0, 1, Qt::AlignLeft);
    countdown->addWidget(new QLabel(Tr("Remaining time"), mCountdownPanel), 1, 0);
    countdown->addWidget(mRemaining, 1, 1);
    countdown->setColumnStretch(1, 1);

    auto* reset = new QPushButton(Tr("&Reset all"), this);
    auto* close = new QPushButton(Tr("Close"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mShowTimer);
    buttons->addStretch(1);
    buttons->addWidget(reset);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(mTable, 1);
    layout->addWidget(mCountdownPanel);
    layout->addLayout(buttons);
    setMinimumSize(kMinWidth, kMinHeight);
    resize(mOrgFormWidth, mOrgFormHeight);

    connect(reset, &QPushButton::clicked, this, &TPitPanelDlg::ResetButtonClick);
    // Close only hides the window, so the state, the timer and the table survive and come back on
    // the next show.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(mShowTimer, &QCheckBox::toggled, mCountdownPanel, &QWidget::setVisible);
    connect(mSessionEnds, &QTimeEdit::timeChanged, this, &TPitPanelDlg::SessionEndChanged);
    connect(mClockTimer, &QTimer::timeout, this, &TPitPanelDlg::CountdownTick);
    // The countdown timer runs from creation onward, even while the window is hidden.
    mClockTimer->start(100);
    // Fills the headings and cells once, so the table is not blank before the first change.
    Refresh();
}

// Every mutator below follows one pattern: change the state, then redraw the whole table with
// Refresh.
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

void TPitPanelDlg::ResetSlot(int slot)
{
    mState.ResetSlot(slot);
    Refresh();
}

// Sizes are computed from the point sizes at creation, not from the current fonts, so repeated
// resizes do not compound.
void TPitPanelDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const auto scaled = [this](int original) {
        return ScaledFontSize(original, mOrgFormWidth, mOrgFormHeight, width(), height());
    };
    QFont gaps = mTable->font();
    gaps.setPointSize(scaled(mOrgGapFontSize));
    mTable->setFont(gaps);
    // The remaining-time label uses the same size as the gaps.
    mRemaining->setFont(gaps);
    QFont heading = mTable->horizontalHeader()->font();
    heading.setPointSize(scaled(mOrgHeadingFontSize));
    mTable->horizontalHeader()->setFont(heading);
    mTable->verticalHeader()->setFont(heading);
}

void TPitPanelDlg::Refresh()
{
    QStringList names;
    // Slots in the state count from 1; the same list labels both axes, so row i and column i name
    // the same driver.
    for (int s = 1; s <= PitBoardState::kSlots; ++s)
        names << mState.DriverName(s);
    mTable->setHorizontalHeaderLabels(names);
    mTable->setVerticalHeaderLabels(names);
    // Table indices are 0-based, so cell (r - 1, c - 1) shows GapText(r, c); for example, slot 2's
    // row against slot 1's column is cell (1, 0).
    for (int r = 1; r <= PitBoardState::kSlots; ++r)
        for (int c = 1; c <= PitBoardState::kSlots; ++c)
            mTable->item(r - 1, c - 1)->setText(mState.GapText(r, c));
}

void TPitPanelDlg::SessionEndChanged()
{
    // The end is passed as milliseconds since midnight together with the current clock time, and
    // the label updates at once instead of waiting up to 100 ms for the next tick.
    mState.SetSessionEnd(mSessionEnds->time().msecsSinceStartOfDay(), mClock.Now());
    CountdownTick();
}

void TPitPanelDlg::CountdownTick()
{
    mRemaining->setText(mState.RemainingTimeText(mClock.Now()));
}

// Returns the text last written by CountdownTick, not a value freshly computed from the clock.
QString TPitPanelDlg::RemainingText() const
{
    return mRemaining->text();
}

} // namespace pw
