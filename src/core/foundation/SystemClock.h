// The real clock: QElapsedTimer's monotonic milliseconds truncated to 32 bits, and the local wall time.
#pragma once

#include "core/foundation/Seams.h"

#include <QElapsedTimer>

namespace pw {

class SystemClock final : public IClock {
public:
    SystemClock();
    quint32 TickMs() const override;
    double Now() const override;

private:
    QElapsedTimer mTimer;
    qint64 mOffset = 0;
};

} // namespace pw
