#include "app/CommandTable.h"

#include "app/InfoCommand.h"
#include "core/foundation/Translate.h"

#include <array>

namespace pw {

namespace {

const std::array kCommands{
    CommandEntry{"info", PW_TR_NOOP("Print the drivers and laps of a session file."), RunInfoCommand},
};

} // namespace

std::span<const CommandEntry> Commands()
{
    return kCommands;
}

QStringList CommandNames()
{
    QStringList names;
    for (const CommandEntry& c : kCommands)
        names << QLatin1String(c.name);
    return names;
}

const CommandEntry* FindCommand(const QString& name)
{
    for (const CommandEntry& c : kCommands) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

} // namespace pw
