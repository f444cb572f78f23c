/*
 * Builds a frameless, always-on-top start-up window with a title, the version text, a status label
 * and a progress bar. The caller gives the number of steps, then calls Step once per loading
 * stage; each call advances the bar, shows the text, lets the window repaint and, when a delay is
 * set, holds it on screen for that many milliseconds.
 */
#include "ui/shell/Splash.h"

#include "core/foundation/VersionInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

namespace pw {

Splash::Splash(int steps, int stepDelayMs, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      mText(new QLabel(this)), mBar(new QProgressBar(this)), mDelayMs(stepDelayMs)
{
    setObjectName(QStringLiteral("Splash"));
    setStyleSheet(QStringLiteral("#Splash { background: #1d3557; } QLabel { color: white; }"));
    auto* layout = new QVBoxLayout(this);
    auto* title =
        new QLabel(QStringLiteral("<span style='font-size:28pt; font-weight:bold'>Pacewright</span>"), this);
    auto* version = new QLabel(VersionText(), this);
    version->setTextFormat(Qt::PlainText);
    // Plain text, so a step's text is never read as markup.
    mText->setTextFormat(Qt::PlainText);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addStretch(1);
    layout->addWidget(mText);
    layout->addWidget(mBar);
    mBar->setRange(0, steps);
    mBar->setValue(0);
    mBar->setTextVisible(false);
    resize(420, 220);
}

void Splash::Step(const QString& text)
{
    // The bar stops at its maximum: with 5 steps, a sixth call keeps the value at 5 instead of
    // overrunning.
    mBar->setValue(qMin(mBar->value() + 1, mBar->maximum()));
    mText->setText(text);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (mDelayMs > 0) {
        QElapsedTimer t;
        t.start();
        // Waits in short slices, processing paint and timer events between 10 ms sleeps so the
        // window stays drawn; user input is left unprocessed during the pause.
        while (t.elapsed() < mDelayMs) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            QThread::msleep(10);
        }
    }
}

QString Splash::Text() const
{
    return mText->text();
}

} // namespace pw
