#include "shell/MainWindow.h"

#include "foundation/VersionInfo.h"

#include <QTabWidget>

namespace pw {

TPaceWrightForm::TPaceWrightForm(QWidget* parent)
    : QMainWindow(parent), mMainPageControl(new QTabWidget(this))
{
    setObjectName(QStringLiteral("PaceWrightForm"));
    setWindowTitle(ProgramTitle());
    mMainPageControl->setObjectName(QStringLiteral("MainPageControl"));
    setCentralWidget(mMainPageControl);
    resize(1200, 800);
}

} // namespace pw
