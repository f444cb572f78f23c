// The sections of the setup report as the setup pages lay them out, built from the setup model before
// anything is written: rows of captions and values (escaped already), column heads, group separators
// and gear rows, in one or two content cells per section. Whether a section holds anything decides
// whether the report writes it.
#pragma once

#include "core/calculators/GearingCalc.h"
#include "core/calculators/WeightDistribution.h"
#include "core/foundation/Units.h"
#include "core/reports/Html.h"
#include "core/setups/SetupCategories.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace pw {

class SetupStore;

// What the pages show beyond the setup's own values: the gearing page's calculation mode and fixed
// speed, and the weight-distribution page's calculation mode. A report without a window takes the
// defaults: normal speeds, and the actual corner weights when all four are given, else the desired
// distribution.
struct SetupReportView {
    CalcMode gearingMode = CalcMode::Normal;
    QString fixSpeed;
    std::optional<WeightMode> weightMode;
};

// One row of a list.
struct SetupReportItem {
    enum class Kind { Values, Headers, Separator, Gear };
    Kind kind = Kind::Values;
    Html caption;
    // Values: one per column; Headers: the column heads; Gear: symbol, speed, ratio, output, input.
    QList<Html> cells;
    bool filled = false; // holds a value of the setup (a choice that always holds one does not count)
};

using SetupReportList = std::vector<SetupReportItem>;

// One content cell under a header cell.
struct SetupReportCell {
    std::vector<SetupReportList> lists; // only lists of which the writer writes a row
    std::optional<Html> text;           // a text instead of lists (the general notes)
    bool filled = false;
};

struct SetupReportSection {
    SetupReportSection(QString head1, QString head2) : h1(std::move(head1)), h2(std::move(head2)) {}

    QString h1;
    QString h2; // empty: one header cell across the table
    std::vector<SetupReportCell> cells;
    // Set where the typed values decide rather than what the cells show (figures computed from them).
    std::optional<bool> filled;

    bool Filled() const;
};

// The section of a category as the page of the setup's vehicle shows it, in the given units; nothing
// when the vehicle does not show the category or no model of its own serves it yet. A section holds
// something when one of the values it lists holds more than blanks: choices that always hold a value
// (the engine type, the cylinder counts, the gearing's speed unit and rpm) do not count on their own.
std::optional<SetupReportSection> BuildSetupReportSection(const SetupStore& setup, SetupCategoryId id,
                                                          const Units& units, const SetupReportView& view);

} // namespace pw
