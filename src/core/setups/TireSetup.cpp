/*
 * Holds the tire grids and moves their cells between setup files, user edits and the tire list.
 * Reading picks the vehicle's grid, fills each wheel column from that wheel's section and falls
 * back to the older flat keys when every wheel column comes back empty. Writing emits one section
 * per non-empty wheel column in a fixed key order. After a part setup loads, mileage and
 * circumference are compared with the tire list and may be replaced on OK; after one is saved, its
 * name becomes the set of every mounted tire.
 */
#include "core/setups/TireSetup.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/setups/SetupStore.h"

namespace pw {

namespace {

// Row order must match FourWheelRow, since cells are addressed by those values; the trailing false
// marks mileage and circumference read-only, as they come from the tire list.
constexpr SetupGridItem kFourWheelRows[] = {
    {PW_TR_NOOP("ID"), "id", "IDKey"},
    {PW_TR_NOOP("Pressure (cold)"), "pressure_cold", "TirePressureColdKey"},
    {PW_TR_NOOP("Compound"), "compound", "TireCompoundKey"},
    {PW_TR_NOOP("Brand"), "brand", "TireBrandKey"},
    {PW_TR_NOOP("Dimensions"), "dimension", "TireDimensionsKey"},
    {PW_TR_NOOP("Mileage [km]"), "mileage", "TireMileageKey", FieldUnit::Kilometres,
     PW_TR_NOOP("Mileage [miles]"), false},
    {PW_TR_NOOP("Circumference [mm]"), "circumference", "TireCircumferenceKey", FieldUnit::Millimetres,
     PW_TR_NOOP("Circumference [in.]"), false},
    {PW_TR_NOOP("Rotation"), "rotation", "TireRotationKey"},
    {PW_TR_NOOP("Wheel"), "wheel", "WheelKey"},
};

// Same rows in TwoWheelRow order, without circumference; mileage has no trailing false here, so
// EditCell lets the user type it.
constexpr SetupGridItem kTwoWheelRows[] = {
    {PW_TR_NOOP("ID"), "id", "IDKey"},
    {PW_TR_NOOP("Pressure (cold)"), "pressure_cold", "TirePressureColdKey"},
    {PW_TR_NOOP("Compound"), "compound", "TireCompoundKey"},
    {PW_TR_NOOP("Brand"), "brand", "TireBrandKey"},
    {PW_TR_NOOP("Dimensions"), "dimension", "TireDimensionsKey"},
    {PW_TR_NOOP("Mileage [km]"), "mileage", "TireMileageKey", FieldUnit::Kilometres,
     PW_TR_NOOP("Mileage [miles]")},
    {PW_TR_NOOP("Rotation"), "rotation", "TireRotationKey"},
    {PW_TR_NOOP("Wheel"), "wheel", "WheelKey"},
};

// Each column names the file section its wheel is read from and written to.
constexpr SetupGridColumn kFourWheelColumns[] = {
    {PW_TR_NOOP("Front left"), "front_left_tire"},
    {PW_TR_NOOP("Front right"), "front_right_tire"},
    {PW_TR_NOOP("Rear left"), "rear_left_tire"},
    {PW_TR_NOOP("Rear right"), "rear_right_tire"},
};

// A motorcycle uses only Front and Rear (WheelCount gives 2), a sidecar all three.
constexpr SetupGridColumn kTwoWheelColumns[] = {
    {PW_TR_NOOP("Front"), "front_tire"},
    {PW_TR_NOOP("Rear"), "rear_tire"},
    {PW_TR_NOOP("Side"), "side_tire"},
};

// Key order of every written section, which differs from the grids' row order.
constexpr const char* kWriteOrder[] = {"id",      "brand",         "dimension", "compound", "pressure_cold",
                                       "mileage", "circumference", "rotation",  "wheel"};

// Keys of the earlier layout, all in section "tires": key + suffix for the two-wheel grid, prefix +
// key for the four-wheel grid.
constexpr const char* kFlatSuffixes[] = {"_front", "_rear", "_side"};
// Indexed by column like the grids, e.g. row key "mileage" reads "mileage_rear" in column Rear and
// "fr_mileage" in column Front right.
constexpr const char* kFlatPrefixes[] = {"fl_", "fr_", "rl_", "rr_"};

QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Checks only the first columns, the vehicle's wheels.
bool ColumnsEmpty(const SetupValueGrid& grid, int columns)
{
    for (int c = 0; c < columns; ++c) {
        if (!grid.ColumnIsEmpty(c))
            return false;
    }
    return true;
}

} // namespace

TireSetup::TireSetup(QObject* parent)
    : SetupCategory(SetupCategoryId::Tires, parent), mFour(kFourWheelRows, kFourWheelColumns),
      mTwo(kTwoWheelRows, kTwoWheelColumns)
{
}

// This count bounds every loop that reads, writes or reconciles columns.
int TireSetup::WheelCount(const VehicleType& vehicle)
{
    if (UsesFourWheelGrid(vehicle))
        return 4;
    return vehicle.kind == VehicleKind::Sidecar ? 3 : 2;
}

// The range check comes first, so any row number from a view is accepted and out-of-range ones are
// simply not editable.
bool TireSetup::IsEditableRow(bool fourWheels, int row)
{
    const SetupGridItem* rows = fourWheels ? kFourWheelRows : kTwoWheelRows;
    const int count =
        fourWheels ? static_cast<int>(std::size(kFourWheelRows)) : static_cast<int>(std::size(kTwoWheelRows));
    return row >= 0 && row < count && rows[row].editable;
}

bool TireSetup::EditCell(bool fourWheels, int row, int column, const QString& shown, bool miles)
{
    if (!IsEditableRow(fourWheels, row))
        return false;
    // Blank text passes so a cell can be cleared; the throw comes before the grid is touched, so
    // the old value stays.
    if (!fourWheels && (row == kBikePressureCold || row == kBikeMileage) && !shown.trimmed().isEmpty() &&
        !IsFloatText(shown))
        throw PwError(Tr("Bad format, it must be a floating point value!"));
    SetupValueGrid& grid = fourWheels ? mFour : mTwo;
    // The grid takes the text in the unit chosen by miles and reports whether the stored value
    // changed; no change emits nothing.
    if (!grid.Edit(row, column, shown, miles))
        return false;
    if (row == (fourWheels ? int(kPressureCold) : int(kBikePressureCold)))
        Q_EMIT ColdPressureChanged();
    return true;
}

QStringList TireSetup::MountedTireIds(const VehicleType& vehicle) const
{
    const SetupValueGrid& grid = GridOf(vehicle);
    QStringList ids;
    // IDs are trimmed, and blank ones are dropped rather than kept as empty entries.
    for (int c = 0; c < WheelCount(vehicle); ++c) {
        const QString id = grid.Cell(kId, c).trimmed();
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

bool TireSetup::HandleLoadedTireSetup(const VehicleType& vehicle, bool miles, IPrompter& prompter)
{
    // Without a tire list nothing is compared and no prompt appears.
    if (!mTires)
        return false;
    const bool four = UsesFourWheelGrid(vehicle);
    SetupValueGrid& grid = GridOf(vehicle);
    const int mileageRow = four ? int(kMileage) : int(kBikeMileage);
    // Changes are collected first, so the user is asked once for all wheels and the grid stays
    // untouched on Cancel.
    struct Update {
        int column;
        QString mileage;
        std::optional<QString> circumference;
    };
    std::vector<Update> updates;
    for (int c = 0; c < WheelCount(vehicle); ++c) {
        const QString id = grid.Cell(kId, c).trimmed();
        if (id.isEmpty())
            continue;
        // A tire the list does not know is skipped and keeps its loaded cells.
        const std::optional<QString> mileage = mTires->GetTireData(id, TireDataField::Mileage);
        if (!mileage)
            continue;
        // Both sides are compared as they would be shown in the current unit, not as stored texts.
        bool differs =
            ShownLength(FieldUnit::Kilometres, *mileage, miles) != grid.Shown(mileageRow, c, miles);
        std::optional<QString> circumference;
        if (four) {
            // Only four-wheel grids have a circumference row; a missing list value leaves the
            // mileage verdict alone.
            circumference = mTires->GetTireData(id, TireDataField::CurrentCircumference);
            if (circumference && ShownLength(FieldUnit::Millimetres, *circumference, miles) !=
                                     grid.Shown(kCircumference, c, miles))
                differs = true;
        }
        if (differs)
            updates.push_back({c, *mileage, circumference});
    }
    if (updates.empty())
        return false;
    const QString question =
        four ? Tr("Current tire setup needs to be updated\nwith true mileage and/or circumference")
             : Tr("Current tire setup needs to be updated\nwith true mileage");
    // Anything but OK leaves the grid as loaded.
    if (prompter.Ask(PromptKind::Information, question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return false;
    // The list's own texts: kilometres and millimetres as it stores them, never a rounded shown form.
    for (const Update& u : updates) {
        grid.SetCell(mileageRow, u.column, u.mileage);
        // Mileage is taken as is, but a circumference only when it reads as a number, so a
        // non-numeric list entry keeps the loaded cell.
        if (u.circumference && IsFloatText(*u.circumference))
            grid.SetCell(kCircumference, u.column, *u.circumference);
    }
    // Views reload the grid, then the category is marked changed so the new values get saved.
    Q_EMIT ValuesReplaced();
    MarkChanged();
    return true;
}

void TireSetup::AfterPartSetupLoaded(const SetupReadContext& context)
{
    const SetupEnvironment& env = context.Environment();
    // Only the exact unit text "miles" selects miles and inches.
    HandleLoadedTireSetup(env.vehicle, env.distanceUnit == QLatin1String("miles"), context.Prompter());
}

void TireSetup::AfterPartSetupSaved(const QString& name, const SetupWriteContext& context)
{
    if (!mTires)
        return;
    // The SetTireData result is ignored, so IDs the list lacks are passed over silently.
    for (const QString& id : MountedTireIds(context.Environment().vehicle))
        mTires->SetTireData(id, TireDataField::Set, name);
}

bool TireSetup::ReadValues(TTxtParser& reader, const SetupReadContext& context)
{
    // Both grids start empty, so no cell from an earlier file survives.
    ClearValues();
    const VehicleType& vehicle = context.Environment().vehicle;
    SetupValueGrid& grid = GridOf(vehicle);
    const int wheels = WheelCount(vehicle);
    for (int c = 0; c < wheels; ++c) {
        const QString section = S(grid.Column(c).section);
        for (int r = 0; r < grid.RowCount(); ++r)
            grid.SetCell(r, c, reader.ReadId(section, S(grid.Row(r).key)));
    }
    // Flat keys are tried only when no wheel column got any value, so a current-layout file never
    // mixes in flat keys.
    if (ColumnsEmpty(grid, wheels))
        ReadFlatLayout(reader);
    return true;
}

void TireSetup::ReadFlatLayout(TTxtParser& reader)
{
    // The flat read fills all columns of both grids from the category's first section, whichever
    // grid the vehicle uses.
    const QString& tires = CategoryInfo(SetupCategoryId::Tires).FirstSection();
    for (int c = 0; c < mTwo.ColumnCount(); ++c) {
        for (int r = 0; r < mTwo.RowCount(); ++r)
            mTwo.SetCell(r, c, reader.ReadId(tires, S(mTwo.Row(r).key) + S(kFlatSuffixes[c])));
    }
    for (int c = 0; c < mFour.ColumnCount(); ++c) {
        for (int r = 0; r < mFour.RowCount(); ++r)
            mFour.SetCell(r, c, reader.ReadId(tires, S(kFlatPrefixes[c]) + S(mFour.Row(r).key)));
    }
}

void TireSetup::WriteValues(TTxtParser& writer, const SetupWriteContext& context) const
{
    const VehicleType& vehicle = context.Environment().vehicle;
    const SetupValueGrid& grid = GridOf(vehicle);
    // Always the current layout: a wheel with no values gets no section header at all.
    for (int c = 0; c < WheelCount(vehicle); ++c) {
        if (grid.ColumnIsEmpty(c))
            continue;
        writer.WriteHeader(S(grid.Column(c).section));
        grid.WriteColumn(writer, c, kWriteOrder);
    }
}

void TireSetup::ClearValues()
{
    mFour.Clear();
    mTwo.Clear();
}

} // namespace pw
