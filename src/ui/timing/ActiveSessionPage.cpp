/*
 * Builds the page as a control bar above a splitter, with the slot panels on the left and a scroll
 * area for the notes on the right, and adds four timing shortcuts per slot. The split count box,
 * the reset button and each panel take their state from the controller in RefreshPage. RefreshPage
 * runs once at the end of construction and again on every PageChanged. User input goes to the
 * controller first and the page then reads the result back, so the widgets keep no state of their
 * own.
 */
#include "ui/timing/ActiveSessionPage.h"

#include "core/foundation/Translate.h"
#include "core/timing/TimingController.h"
#include "ui/timing/DriverSlotPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace pw {

namespace {

// Scrolls the notes up and down only, and asks for their full width: a caption cut at the right edge
// would be lost, while a short screen only has to scroll.
class NotesScrollArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize minimumSizeHint() const override { return WithWidth(QScrollArea::minimumSizeHint()); }
    // No wider than the notes need at first, so the slots get the rest of the screen.
    QSize sizeHint() const override { return WithWidth(QScrollArea::sizeHint()); }

private:
    // Widens the base hint to the width the content asks for, bounded by the content's own minimum
    // and maximum, plus the vertical scroll bar and both frame edges. For example, a content hint
    // of 260 with a minimum of 220 stays 260, and a 14 px scroll bar with no frame makes 274. If
    // the content is missing or hidden, the base hint is returned unchanged.
    QSize WithWidth(QSize size) const
    {
        const QWidget* content = widget();
        if (!content || content->isHidden())
            return size;
        int width = content->minimumSizeHint().width();
        width = std::clamp(width, content->minimumWidth(), content->maximumWidth());
        size.setWidth(width + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
        return size;
    }
};

} // namespace

ActiveSessionPage::ActiveSessionPage(TimingController* controller, QWidget* parent)
    : QWidget(parent), mController(controller)
{
    setObjectName(QStringLiteral("ActiveSessionPage"));

    mSplitCountBox = new QComboBox(this);
    mSplitCountBox->setObjectName(QStringLiteral("SplitCountBox"));
    // There is one entry for each count from 0 to kMaxSplitCount inclusive, so an entry's text is
    // the count itself and RefreshPage can select it by text.
    for (int n = 0; n <= TimingController::kMaxSplitCount; ++n)
        mSplitCountBox->addItem(QString::number(n));
    auto* splitLabel = new QLabel(Tr("Splits per lap"), this);
    splitLabel->setBuddy(mSplitCountBox);

    mShowAllDrivers = new QCheckBox(Tr("Show &all drivers"), this);
    mShowAllDrivers->setObjectName(QStringLiteral("ShowAllDriversBox"));

    mResetLapTimesButton = new QPushButton(Tr("Reset Lap Times"), this);
    mResetLapTimesButton->setObjectName(QStringLiteral("ResetLapTimesButton"));
    mResetLapTimesButton->setToolTip(Tr("Resets all lap data for all drivers"));

    auto* bar = new QHBoxLayout;
    bar->addWidget(splitLabel);
    bar->addWidget(mSplitCountBox);
    bar->addSpacing(16);
    bar->addWidget(mShowAllDrivers);
    bar->addSpacing(16);
    bar->addWidget(mResetLapTimesButton);
    bar->addStretch(1);

    auto* slotArea = new QWidget(this);
    auto* slotRow = new QHBoxLayout(slotArea);
    slotRow->setContentsMargins(0, 0, 0, 0);
    slotRow->setSpacing(6);
    // Slots are numbered from 1, and panel d goes into mPanels[d - 1]. Each panel sits in its own
    // framed box with equal stretch, so the slots share the width evenly.
    for (int d = 1; d <= TimingController::kSlots; ++d) {
        auto* frame = new QFrame(slotArea);
        frame->setFrameShape(QFrame::StyledPanel);
        auto* frameLayout = new QVBoxLayout(frame);
        frameLayout->setContentsMargins(0, 0, 0, 0);
        mPanels[static_cast<size_t>(d - 1)] = new DriverSlotPanel(controller, d, frame);
        frameLayout->addWidget(mPanels[static_cast<size_t>(d - 1)]);
        slotRow->addWidget(frame, 1);
    }
    // The session notes take this place once they exist; until then it stays an empty panel.
    auto* notes = new QGroupBox(Tr("Session notes"));
    notes->setObjectName(QStringLiteral("SessionNotesPanel"));
    notes->setMinimumWidth(220);
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->setContentsMargins(4, 4, 4, 4);
    mSessionNotesHost = notes;
    // On a small screen the notes scroll rather than push the slots' figures or the window's edge
    // off the screen.
    mNotesScroll = new NotesScrollArea(this);
    mNotesScroll->setObjectName(QStringLiteral("SessionNotesScroll"));
    mNotesScroll->setFrameShape(QFrame::NoFrame);
    mNotesScroll->setWidgetResizable(true);
    mNotesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The group box was created without a parent; the scroll area takes ownership of it here.
    mNotesScroll->setWidget(notes);

    // The user may trade slot width for notes width; neither side can be squeezed away.
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("ActiveSessionSplitter"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(slotArea);
    splitter->addWidget(mNotesScroll);
    // When the window widens only the slot side grows, and the notes keep their width.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter, 1);

    for (int d = 1; d <= TimingController::kSlots; ++d) {
        // Qt's function key codes run in sequence, so slot 1 gets F5 and slot 4 gets F8. The plain
        // key times, Shift undoes, Ctrl starts or stops, and Ctrl+Shift enters or leaves the pits.
        const int f = Qt::Key_F4 + d;
        const QString n = QString::number(d);
        // The lambdas capture the controller and the slot number by value, because d changes on
        // every pass.
        TimingController* c = mController;
        AddTimingAction(QKeySequence(f), u"TimeDriver"_s + n, [c, d] { c->TimeDriver(d); });
        AddTimingAction(QKeySequence(Qt::SHIFT | f), u"UndoDriver"_s + n, [c, d] { c->UndoDriver(d); });
        AddTimingAction(QKeySequence(Qt::CTRL | f), u"StartStop"_s + n, [c, d] { c->StartStop(d); });
        AddTimingAction(QKeySequence(Qt::CTRL | Qt::SHIFT | f), u"PitInOut"_s + n,
                        [c, d] { c->PitInOut(d); });
    }

    connect(mSplitCountBox, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // The controller decides; when it refuses, the box goes back to the count in force.
        mController->SetSplitCountText(text);
        RefreshPage();
    });
    // Hiding both the host and its scroll area leaves the splitter's width to the slots.
    connect(mShowAllDrivers, &QCheckBox::toggled, this, [this](bool all) {
        mSessionNotesHost->setVisible(!all);
        mNotesScroll->setVisible(!all);
    });
    connect(mResetLapTimesButton, &QPushButton::clicked, this,
            [this] { mController->ResetSessionsToolButtonClick(); });
    // Every change the controller makes to the page comes back through PageChanged, and the call
    // below shows the state the page starts with.
    connect(mController, &TimingController::PageChanged, this, &ActiveSessionPage::RefreshPage);
    RefreshPage();
}

// Slot numbers run from 1 to kSlots; any other number returns nullptr instead of reading outside
// the array.
DriverSlotPanel* ActiveSessionPage::SlotPanel(int slot) const
{
    if (slot < 1 || slot > TimingController::kSlots)
        return nullptr;
    return mPanels[static_cast<size_t>(slot - 1)];
}

void ActiveSessionPage::AddTimingAction(const QKeySequence& keys, const QString& name,
                                        std::function<void()> command)
{
    auto* action = new QAction(this);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::ApplicationShortcut);
    action->setAutoRepeat(false); // a held key must not time laps
    connect(action, &QAction::triggered, this, std::move(command));
    // The action has to belong to a widget to fire, so it is added to the page. It is also
    // collected for the hosting window.
    addAction(action);
    mTimingActions << action;
}

void ActiveSessionPage::RefreshPage()
{
    // The split count can be changed only while the controller reports it as enabled; otherwise
    // the box is greyed out.
    const bool idle = mController->SplitCountEnabled();
    mSplitCountBox->setEnabled(idle);
    mResetLapTimesButton->setEnabled(mController->ResetLapTimesEnabled());
    const QString count = QString::number(mController->SplitCount());
    // The signal blocker keeps setCurrentText from re-entering the currentTextChanged handler,
    // which would send the count back to the controller. For example, if a change to 5 is refused
    // while 3 is in force, the box silently returns to 3.
    if (mSplitCountBox->currentText() != count) {
        const QSignalBlocker block(mSplitCountBox);
        mSplitCountBox->setCurrentText(count);
    }
    // All slots share one list of selectable names, so every panel's list is refreshed along with
    // the page.
    for (DriverSlotPanel* panel : mPanels)
        panel->RefreshNameList();
}

} // namespace pw
