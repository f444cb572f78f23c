#include "core/foundation/SystemClock.h"

#include "core/foundation/DateTimeValue.h"

#include <QDateTime>

namespace pw {

SystemClock::SystemClock()
{
    mTimer.start();
    // Start away from zero: a tick of 0 means "never" to the timing code.
    mOffset = 1000 + (mTimer.msecsSinceReference() & 0x3FFFFFFF);
}

quint32 SystemClock::TickMs() const
{
    return static_cast<quint32>(mOffset + mTimer.elapsed());
}

double SystemClock::Now() const
{
    return DateTimeToValue(QDateTime::currentDateTime());
}

} // namespace pw
