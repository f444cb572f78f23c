// Reads a session or setup file through the program's own readers and writes it again through its own
// writers, without a window: older keys come out in their current form. Used by "pacewright resave".
#pragma once

#include "core/setups/SetupCategory.h"

#include <QString>
#include <functional>
#include <memory>

namespace pw {

class IMessageSink;

struct ResaveRequest {
    QString input; // a ".ses" session, a whole ".set" setup or a part setup (known by its prefix)
    QString output;
    QString vehicle;    // "mc", "gokart", "car" or "sidecar"; empty: the file's own
    bool yes = false;   // answers Yes to every question instead of refusing
    QString dataFolder; // where a session's "conditions"/"setup" may point
};

// The vehicle codes --vehicle accepts.
bool IsResaveVehicle(const QString& code);

// Raises PwError with the message for the user when the file cannot be read, its vehicle type is
// refused, a reader reports an error, or a question would need an answer (unless `yes`): nothing is
// written then. Damaged key lines go to the sink and do not stop the command. `now` dates the banner.
// `makeCategory` replaces MakeSetupCategory (tests hand in categories that ask questions).
void ResaveFile(const ResaveRequest& request, double now, IMessageSink* sink,
                const std::function<std::unique_ptr<SetupCategory>(SetupCategoryId)>& makeCategory = {});

} // namespace pw
