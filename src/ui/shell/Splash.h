// The start-up window with a progress bar over the loading steps.
#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace pw {

class Splash : public QWidget {
    Q_OBJECT
public:
    // `stepDelayMs` is the pause after each step that lets the user read it (0 skips it).
    Splash(int steps, int stepDelayMs, QWidget* parent = nullptr);
    // Advances the bar by one step, shows the text and lets the window repaint.
    void Step(const QString& text);
    QString Text() const;

private:
    QLabel* mText;
    QProgressBar* mBar;
    int mDelayMs;
};

} // namespace pw
