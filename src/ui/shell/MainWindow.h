// The main window: the frame that owns the program's state and hosts the pages.
#pragma once

#include <QMainWindow>
#include <memory>

class QTabWidget;

namespace pw {

class IClock;
class SystemBeeper;
class MessageBoxPrompter;
class TimingController;
class ActiveSessionPage;

class TPaceWrightForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TPaceWrightForm(QWidget* parent = nullptr);
    ~TPaceWrightForm() override;

    QTabWidget* MainPageControl() const { return mMainPageControl; }
    TimingController* Timing() const { return mTiming.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTabWidget* mMainPageControl;
    // The seams outlive the controller, and the controller outlives the pages that show it.
    std::unique_ptr<IClock> mClock;
    std::unique_ptr<SystemBeeper> mBeeper;
    std::unique_ptr<MessageBoxPrompter> mPrompter;
    std::unique_ptr<TimingController> mTiming;
    ActiveSessionPage* mActiveSessionPage;
    bool mShownOnce = false;
};

} // namespace pw
