/*
 * Keeps the subcommands in one fixed table in file scope. Commands hands it out as a span,
 * CommandNames lists the names in table order, and FindCommand picks a row by exact,
 * case-sensitive name.
 */
#include "app/CommandTable.h"

#include "app/ImportCommand.h"
#include "app/InfoCommand.h"
#include "app/ReportCommand.h"
#include "app/ResaveCommand.h"
#include "core/foundation/Translate.h"

#include <array>

namespace pw {

namespace {

const std::array kCommands{
    CommandEntry{"info", PW_TR_NOOP("Print the drivers and laps of a session file."), RunInfoCommand},
    CommandEntry{"resave", PW_TR_NOOP("Read a session or setup file and write it in the current form."),
                 RunResaveCommand},
    CommandEntry{"report", PW_TR_NOOP("Write the HTML report of a session file."), RunReportCommand},
    CommandEntry{"import", PW_TR_NOOP("Write the laps of a data-logger file into a session file."),
                 RunImportCommand},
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

// A linear search over the rows, so "Info" does not match "info". The table has static storage, so
// the returned pointer stays valid for the whole run.
const CommandEntry* FindCommand(const QString& name)
{
    for (const CommandEntry& c : kCommands) {
        if (name == QLatin1String(c.name))
            return &c;
    }
    return nullptr;
}

} // namespace pw
