/*
 * Shows one slot's time in a large always-on-top window with three labels whose texts and
 * visibility all come from TimeDisplayState. Each action method passes the clock's tick to the
 * state and then calls Refresh, which copies the time, difference and fuel texts to the labels.
 * The clock timer is set up in the constructor but only starts in Reset and stops in Stop, so
 * between those two calls ClockTick advances the state and redraws it. On resize, the fonts scale
 * from their creation sizes.
 */
#include "ui/timing/ShowTime.h"

#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace pw {

namespace {

// Every label is centred plain text; only the point size and the weight differ.
QLabel* MakeLabel(QWidget* parent, int pointSize, bool bold)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    QFont f = label->font();
    f.setPointSize(pointSize);
    f.setBold(bold);
    label->setFont(f);
    return label;
}

} // namespace

TShowTimeDlg::TShowTimeDlg(int slot, IClock& clock, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), mSlot(slot), mClock(clock),
      mTimeLabel(MakeLabel(this, mOrgTimeFontSize, true)),
      mDiffLabel(MakeLabel(this, mOrgDiffFontSize, false)),
      mFuelLabel(MakeLabel(this, mOrgDiffFontSize, false)), mClockTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("ShowTimeDlg%1").arg(slot));
    setMinimumSize(kMinWidth, kMinHeight);
    // A fixed text colour on a black background, set for the whole dialog through its style sheet.
    setStyleSheet(QStringLiteral("QDialog { background: black; } QLabel { color: #ffeb3b; }"));
    mTimeLabel->setObjectName(QStringLiteral("TimeLabel"));
    mDiffLabel->setObjectName(QStringLiteral("DiffLabel"));
    mFuelLabel->setObjectName(QStringLiteral("FuelLabel"));
    mFuelLabel->setToolTip(Tr("Laps remaining based on assumed fuel consumption"));
    // The difference and fuel labels start hidden; Refresh shows them only when the state says so.
    mDiffLabel->hide();
    mFuelLabel->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    // With stretches of 3, 1 and 1, the time label gets three fifths of the height when all three
    // labels are visible.
    layout->addWidget(mTimeLabel, 3);
    layout->addWidget(mDiffLabel, 1);
    layout->addWidget(mFuelLabel, 1);
    resize(mOrgFormWidth, mOrgFormHeight);
    // Only the interval is set here; the timer stays idle until Reset.
    mClockTimer->setInterval(TimeDisplayState::kClockIntervalMs);
    connect(mClockTimer, &QTimer::timeout, this, &TShowTimeDlg::ClockTick);
}

void TShowTimeDlg::Reset()
{
    mState.Reset(mClock.TickMs());
    // QTimer::start restarts a running timer, so a repeated Reset also realigns the ticks.
    mClockTimer->start();
    Refresh();
}

void TShowTimeDlg::FreezeAndReset()
{
    mState.FreezeAndReset(mClock.TickMs());
    Refresh();
}

void TShowTimeDlg::StepBack()
{
    mState.StepBack(mClock.TickMs());
    Refresh();
}

void TShowTimeDlg::PitIn()
{
    mState.PitIn(mClock.TickMs());
    Refresh();
}

void TShowTimeDlg::PitOut()
{
    mState.PitOut(mClock.TickMs());
    Refresh();
}

void TShowTimeDlg::Stop()
{
    // Stops the ticking only; the labels keep the last texts shown.
    mState.Stop();
    mClockTimer->stop();
}

void TShowTimeDlg::ClockTick()
{
    mState.ClockTick(mClock.TickMs());
    Refresh();
}

void TShowTimeDlg::Refresh()
{
    mTimeLabel->setText(mState.TimeText());
    mDiffLabel->setText(mState.DifferenceText());
    mDiffLabel->setVisible(mState.DifferenceVisible());
    mFuelLabel->setText(mState.FuelText());
    mFuelLabel->setVisible(mState.FuelVisible());
}

QString TShowTimeDlg::TimeText() const
{
    return mTimeLabel->text();
}

QString TShowTimeDlg::DifferenceText() const
{
    return mDiffLabel->text();
}

// Uses isHidden rather than isVisible, so the answer holds even while the dialog itself is not
// shown.
bool TShowTimeDlg::DifferenceShown() const
{
    return !mDiffLabel->isHidden();
}

int TShowTimeDlg::TimeFontPointSize() const
{
    return mTimeLabel->font().pointSize();
}

void TShowTimeDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // All three labels scale with the same width and height against the creation size.
    const int w = width(), h = height();
    auto scale = [&](QLabel* label, int original) {
        QFont f = label->font();
        f.setPointSize(ScaledFontSize(original, mOrgFormWidth, mOrgFormHeight, w, h));
        label->setFont(f);
    };
    scale(mTimeLabel, mOrgTimeFontSize);
    scale(mDiffLabel, mOrgDiffFontSize);
    scale(mFuelLabel, mOrgDiffFontSize);
}

} // namespace pw
