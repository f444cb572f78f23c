// The main window: the frame that owns the program's state and hosts the pages.
#pragma once

#include <QMainWindow>

class QTabWidget;

namespace pw {

class TPaceWrightForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TPaceWrightForm(QWidget* parent = nullptr);

    QTabWidget* MainPageControl() const { return mMainPageControl; }

private:
    QTabWidget* mMainPageControl;
};

} // namespace pw
