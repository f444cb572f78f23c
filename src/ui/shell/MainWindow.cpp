#include "shell/MainWindow.h"

#include "foundation/SystemClock.h"
#include "foundation/Translate.h"
#include "foundation/VersionInfo.h"
#include "shell/UiSeams.h"
#include "timing/ActiveSessionPage.h"
#include "timing/TimingController.h"

#include <QTabWidget>

namespace pw {

TPaceWrightForm::TPaceWrightForm(QWidget* parent)
    : QMainWindow(parent), mMainPageControl(new QTabWidget(this)), mClock(std::make_unique<SystemClock>()),
      mBeeper(std::make_unique<SystemBeeper>()), mPrompter(std::make_unique<MessageBoxPrompter>(this)),
      mTiming(std::make_unique<TimingController>(*mClock, *mBeeper, *mPrompter))
{
    setObjectName(QStringLiteral("PaceWrightForm"));
    setWindowTitle(ProgramTitle());
    mMainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    setCentralWidget(mMainPageControl);

    mActiveSessionPage = new ActiveSessionPage(mTiming.get(), mMainPageControl);
    mMainPageControl->addTab(mActiveSessionPage, Tr("Active session"));
    // The timing keys work whichever page is shown.
    addActions(mActiveSessionPage->TimingActions());

    resize(1200, 800);
}

void TPaceWrightForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The timing keys act only in the active window: ask for activation at once, also where no window
    // manager would give it (a bare X server at the track laptop's console).
    if (!mShownOnce) {
        mShownOnce = true;
        activateWindow();
    }
}

TPaceWrightForm::~TPaceWrightForm()
{
    // The pages go before the controller and the seams they use.
    delete mActiveSessionPage;
}

} // namespace pw
