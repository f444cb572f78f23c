/*
 * Keeps the gearing page's values: the plain text fields, the shaft-drive, ratio-entry and symbol
 * switches, four texts per gear, and one symbol table per gear. Every setter compares, stores,
 * then goes through Edited, which emits FieldsEdited and marks the category changed except for the
 * rpm and low-limit fields. With symbols on, a gear's symbol picks a row of its table and
 * TakeSymbolRow copies that row's symbol, input, output and ratio into the gear, both on reading
 * and when a table cell or the choice changes. Main keys go in the category's first section and
 * each table in its own "gear_N" section.
 */
#include "core/setups/GearingSetup.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/TagParser.h"
#include "core/foundation/Translate.h"
#include "core/foundation/Units.h"
#include "core/setups/SetupStore.h"

#include <algorithm>
#include <utility>

namespace pw {

namespace {

// Length conversion codes of the shared helpers.
constexpr int kMmToInches = 3;
// Passed to ConvertLengthText: ReadValues turns the stored tire circumference from mm to inches
// when the distance unit is miles, and WriteValues turns it back before writing.
constexpr int kInchesToMm = 4;

const QString kTrue = QStringLiteral("true");
const QString kFalse = QStringLiteral("false");

const char* const kOrdinals[kGears] = {"first", "second", "third", "fourth", "fifth", "sixth", "seventh"};

// Keys of the plain text fields, in the order of GearingSetup::Text, which is also the file's order.
const char* const kTextKeys[] = {
    "countershaft",
    "rear_sprocket",
    "chain",
    "shaftdrive_input",
    "shaftdrive_output",
    "primary_drive_input",
    "primary_drive_output",
    "front_min_cogs",
    "front_max_cogs",
    "rear_min_cogs",
    "rear_max_cogs",
    "tire_circumference",
    "speed_unit",
    "rpm",
    "rpm_powerband_low",
};

QString Key(const char* key)
{
    return QString::fromLatin1(key);
}

// Gear indices are 0-based: GearKey("input_", 2) gives "input_third_gear".
QString GearKey(const char* prefix, int gear)
{
    return QString::fromLatin1(prefix) + QString::fromLatin1(kOrdinals[gear]) + QStringLiteral("_gear");
}

// Gear index 0 writes its table under "gear_1".
QString SymbolSection(int gear)
{
    return QStringLiteral("gear_") + QString::number(gear + 1);
}

// Row keys of a symbol table; the ratio key has no underscore before the row number.
QString SymbolKey(SymbolColumn column, int row)
{
    // Rows are stored 1-based: row 0 of the Input column is "input_symbol_1", of the Ratio column
    // "ratio_symbol1".
    const QString n = QString::number(row + 1);
    switch (column) {
    case SymbolColumn::Symbol:
        return QStringLiteral("symbol_") + n;
    case SymbolColumn::Input:
        return QStringLiteral("input_symbol_") + n;
    case SymbolColumn::Output:
        return QStringLiteral("output_symbol_") + n;
    case SymbolColumn::Ratio:
        return QStringLiteral("ratio_symbol") + n;
    }
    // Reached only by a value outside SymbolColumn's four named cases.
    return {};
}

// The symbol tables' rows have no captions, keys or remembered lists of their own: the page numbers
// them and SymbolKey names their keys.
const std::array<SetupGridRow, kGearSymbolRows> kSymbolRows{};

// In the order of SymbolColumn.
constexpr SetupGridColumn kSymbolTableColumns[] = {
    {PW_TR_NOOP("Symbol")},
    {PW_TR_NOOP("Input")},
    {PW_TR_NOOP("Output")},
    {PW_TR_NOOP("Ratio")},
};

// ReadValues and WriteValues loop over this, so each row's keys are handled in Symbol, Input,
// Output, Ratio order.
constexpr SymbolColumn kSymbolColumns[] = {SymbolColumn::Symbol, SymbolColumn::Input, SymbolColumn::Output,
                                           SymbolColumn::Ratio};

constexpr int Col(SymbolColumn column)
{
    return static_cast<int>(column);
}

// Called only from the constructor's initializer; ClearValues clears these tables in place instead
// of rebuilding them.
std::vector<SetupGrid> SymbolTables()
{
    std::vector<SetupGrid> tables;
    tables.reserve(kGears);
    for (int g = 0; g < kGears; ++g)
        tables.emplace_back(kSymbolRows, kSymbolTableColumns, 0);
    return tables;
}

bool ValidGear(int gear)
{
    return gear >= 0 && gear < kGears;
}

bool ValidRow(int row)
{
    return row >= 0 && row < kGearSymbolRows;
}

} // namespace

QString GearCaption(int gear)
{
    static const char* const captions[kGears] = {"1st Gear", "2nd Gear", "3rd Gear", "4th Gear",
                                                 "5th Gear", "6th Gear", "7th Gear"};
    // Out-of-range gears give an empty caption instead of reading past the array.
    return ValidGear(gear) ? Tr(captions[gear]) : QString();
}

QString GearTabCaption(int gear)
{
    static const char* const captions[kGears] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th"};
    return ValidGear(gear) ? Tr(captions[gear]) : QString();
}

// Any integer whose low byte is nonzero counts as on: "1" and "-1" do, "0" and "256" do not, and
// text that is not a number is off.
bool ReadsAsSymbolsOn(const QString& stored)
{
    const auto value = TryTextToInt(stored);
    return value && (static_cast<quint32>(*value) & 0xFFu) != 0;
}

// 45 items, 1000 to 23000 in steps of 500.
QStringList GearingSetup::RpmChoices()
{
    QStringList items;
    for (int rpm = 1000; rpm <= 23000; rpm += 500)
        items << QString::number(rpm);
    return items;
}

const QString& GearingSetup::StartRpm()
{
    static const QString rpm = QStringLiteral("7000");
    return rpm;
}

const QString& GearingSetup::StartLowLimit()
{
    static const QString low = QStringLiteral("6000");
    return low;
}

GearingSetup::GearingSetup(QObject* parent)
    : SetupCategory(SetupCategoryId::Gearing, parent), mSymbols(SymbolTables())
{
    // Sets the start-up speed unit, rpm and low limit here, so a new category does not begin with
    // those texts empty.
    ClearValues();
}

const QString& GearingSetup::Value(Text field) const
{
    return mTexts[static_cast<int>(field)];
}

void GearingSetup::SetValue(Text field, const QString& text)
{
    QString& value = mTexts[static_cast<int>(field)];
    if (value == text)
        return;
    value = text;
    // Rpm and LowLimit edits emit FieldsEdited without marking the category changed; every other
    // text field marks it.
    Edited(field != Text::Rpm && field != Text::LowLimit);
}

void GearingSetup::SetShaftDrive(bool on)
{
    if (mShaftDrive == on)
        return;
    mShaftDrive = on;
    Edited(true);
}

void GearingSetup::SetEnterRatios(bool on)
{
    if (mEnterRatios == on)
        return;
    mEnterRatios = on;
    Edited(true);
}

void GearingSetup::SetUseSymbols(bool on)
{
    if (mUseSymbols == on)
        return;
    mUseSymbols = on;
    Edited(true);
}

const GearFields& GearingSetup::Gear(int gear) const
{
    static const GearFields none;
    // Out-of-range gears read a shared static empty GearFields, so the caller always gets a valid
    // reference.
    return ValidGear(gear) ? mGears[gear] : none;
}

void GearingSetup::SetGearText(int gear, GearText field, const QString& text)
{
    if (!ValidGear(gear))
        return;
    GearFields& g = mGears[gear];
    // Any GearText other than Input and Output selects the ratio.
    QString& value = field == GearText::Input ? g.input : field == GearText::Output ? g.output : g.ratio;
    if (value == text)
        return;
    value = text;
    Edited(true);
}

// Only the pair chosen by the shaft-drive switch is returned or set; the other pair keeps its text
// and is still written to the file.
const QString& GearingSetup::FinalDriveFront() const
{
    return Value(mShaftDrive ? Text::ShaftInput : Text::Countershaft);
}

const QString& GearingSetup::FinalDriveRear() const
{
    return Value(mShaftDrive ? Text::ShaftOutput : Text::RearSprocket);
}

void GearingSetup::SetFinalDrive(const QString& front, const QString& rear)
{
    QString& f = mTexts[static_cast<int>(mShaftDrive ? Text::ShaftInput : Text::Countershaft)];
    QString& r = mTexts[static_cast<int>(mShaftDrive ? Text::ShaftOutput : Text::RearSprocket)];
    if (f == front && r == rear)
        return;
    f = front;
    r = rear;
    Edited(true);
}

SprocketRange GearingSetup::Range() const
{
    return {Value(Text::FrontMinCogs), Value(Text::FrontMaxCogs), Value(Text::RearMinCogs),
            Value(Text::RearMaxCogs)};
}

GearSymbolRow GearingSetup::SymbolRow(int gear, int row) const
{
    if (!ValidGear(gear) || !ValidRow(row))
        return {};
    const SetupGrid& table = mSymbols[static_cast<size_t>(gear)];
    return {table.Cell(row, Col(SymbolColumn::Symbol)), table.Cell(row, Col(SymbolColumn::Input)),
            table.Cell(row, Col(SymbolColumn::Output)), table.Cell(row, Col(SymbolColumn::Ratio))};
}

SetupGrid& GearingSetup::SymbolTable(int gear)
{
    // Clamps instead of checking: gear -1 gives gear 0's table and a gear past the end gives the
    // last, so callers validate the gear first.
    return mSymbols[static_cast<size_t>(std::clamp(gear, 0, kGears - 1))];
}

const SetupGrid& GearingSetup::SymbolTable(int gear) const
{
    return mSymbols[static_cast<size_t>(std::clamp(gear, 0, kGears - 1))];
}

// Non-empty symbols in row order; duplicates are kept.
QStringList GearingSetup::SymbolChoices(int gear) const
{
    QStringList choices;
    if (!ValidGear(gear))
        return choices;
    const SetupGrid& table = SymbolTable(gear);
    for (int r = 0; r < kGearSymbolRows; ++r) {
        const QString symbol = table.Cell(r, Col(SymbolColumn::Symbol));
        if (!symbol.isEmpty())
            choices << symbol;
    }
    return choices;
}

// No bounds check here: gear must be valid, and an invalid row makes SymbolRow return empty texts,
// which would clear all four fields of the gear. Returns whether the gear changed; the caller
// decides on Edited.
bool GearingSetup::TakeSymbolRow(int gear, int row)
{
    const GearSymbolRow from = SymbolRow(gear, row);
    GearFields& to = mGears[gear];
    const GearFields taken{from.symbol, from.input, from.output, from.ratio};
    if (to == taken)
        return false;
    to = taken;
    return true;
}

void GearingSetup::SetSymbolCell(int gear, int row, SymbolColumn column, const QString& text)
{
    if (!ValidGear(gear) || !ValidRow(row))
        return;
    SetupGrid& table = SymbolTable(gear);
    if (table.Cell(row, Col(column)) == text)
        return;
    table.SetCell(row, Col(column), text);

    // A table with no symbol left clears only the gear's symbol; its input, output and ratio stay
    // as they were.
    if (SymbolChoices(gear).isEmpty()) {
        mGears[gear].symbol.clear();
    } else if (mUseSymbols) {
        // An empty symbol matches nothing: rows without a symbol are not choices, and taking one would
        // wipe the gear's fields.
        int match = -1;
        // The last row matching the current symbol wins: with symbols "A", "", "A" and current
        // "A", row 2 is taken; with current "B", the next loop takes row 0.
        const QString& current = mGears[gear].symbol;
        for (int r = 0; r < kGearSymbolRows && !current.isEmpty(); ++r) {
            if (table.Cell(r, Col(SymbolColumn::Symbol)) == current)
                match = r; // the last one
        }
        // Runs only when the current symbol is empty or absent; the table has at least one symbol
        // here, so match ends at 0 or above.
        for (int r = 0; r < kGearSymbolRows && match < 0; ++r) {
            if (!table.Cell(r, Col(SymbolColumn::Symbol)).isEmpty())
                match = r;
        }
        TakeSymbolRow(gear, match);
    }
    // Reached for every changed cell, also while symbols are off, when only the table changes.
    Edited(true);
}

// Takes the first row whose symbol matches and marks changed only when the gear's fields differ; a
// symbol absent from the table changes nothing.
void GearingSetup::ChooseSymbol(int gear, const QString& symbol)
{
    if (!ValidGear(gear) || symbol.isEmpty())
        return;
    for (int r = 0; r < kGearSymbolRows; ++r) {
        if (SymbolTable(gear).Cell(r, Col(SymbolColumn::Symbol)) == symbol) {
            if (TakeSymbolRow(gear, r))
                Edited(true);
            return;
        }
    }
}

void GearingSetup::Edited(bool marksChanged)
{
    Q_EMIT FieldsEdited();
    if (marksChanged)
        MarkChanged();
}

bool GearingSetup::ReadValues(TTxtParser& reader, const SetupReadContext& context)
{
    const QString section = Info().FirstSection();
    const auto read = [&](const QString& key) { return reader.ReadId(section, key); };

    // Only the exact text "true" turns shaft drive on; any other stored text leaves it off.
    mShaftDrive = read(QStringLiteral("uses_shaftdrive")) == kTrue;
    for (int i = 0; i < kTextCount; ++i)
        mTexts[i] = read(Key(kTextKeys[i]));
    if (IsMilesWord(context.Environment().distanceUnit))
        mTexts[static_cast<int>(Text::Circumference)] =
            ConvertLengthText(kMmToInches, Value(Text::Circumference), false);

    for (int g = 0; g < kGears; ++g) {
        mGears[g].symbol = read(GearKey("symbol_", g));
        mGears[g].input = read(GearKey("input_", g));
        mGears[g].output = read(GearKey("output_", g));
    }
    mEnterRatios = read(QStringLiteral("enter_ratios")) == kTrue;
    // Ratios are read only when enter_ratios is "true"; otherwise each gear's ratio is emptied, in
    // step with WriteValues, which writes ratio keys only in that case.
    for (int g = 0; g < kGears; ++g)
        mGears[g].ratio = mEnterRatios ? read(GearKey("ratio_", g)) : QString();

    for (int g = 0; g < kGears; ++g) {
        const QString gearSection = SymbolSection(g);
        for (int r = 0; r < kGearSymbolRows; ++r) {
            for (const SymbolColumn column : kSymbolColumns)
                mSymbols[g].SetCell(r, Col(column), reader.ReadId(gearSection, SymbolKey(column, r)));
        }
    }

    // Must come after the table loop above: the lookup below reads the tables just filled.
    mUseSymbols = ReadsAsSymbolsOn(read(QStringLiteral("use_gearing_symbols")));
    // Typed teeth are the user's while symbols are off, and a gear without a symbol of its own keeps
    // what the file holds: only a stored symbol found in its table speaks for the gear.
    if (mUseSymbols) {
        for (int g = 0; g < kGears; ++g) {
            const QString& symbol = mGears[g].symbol;
            // Searching from the last row up means the highest matching row wins, as in
            // SetSymbolCell; its four texts replace the gear's stored ones.
            for (int r = kGearSymbolRows - 1; r >= 0 && !symbol.isEmpty(); --r) {
                if (mSymbols[g].Cell(r, Col(SymbolColumn::Symbol)) == symbol) {
                    // The result is ignored: reading neither emits FieldsEdited nor marks the
                    // category changed.
                    TakeSymbolRow(g, r);
                    break;
                }
            }
        }
    }
    return true;
}

void GearingSetup::WriteValues(TTxtParser& writer, const SetupWriteContext& context) const
{
    writer.WriteId(QStringLiteral("uses_shaftdrive"), mShaftDrive ? kTrue : kFalse);
    for (int i = 0; i < kTextCount; ++i) {
        QString value = mTexts[i];
        if (static_cast<Text>(i) == Text::Circumference && IsMilesWord(context.Environment().distanceUnit))
            value = ConvertLengthText(kInchesToMm, value, true);
        writer.WriteId(Key(kTextKeys[i]), value);
    }
    // All symbols are written first, then all inputs, then all outputs, before the ratio switch.
    for (int g = 0; g < kGears; ++g)
        writer.WriteId(GearKey("symbol_", g), mGears[g].symbol);
    for (int g = 0; g < kGears; ++g)
        writer.WriteId(GearKey("input_", g), mGears[g].input);
    for (int g = 0; g < kGears; ++g)
        writer.WriteId(GearKey("output_", g), mGears[g].output);
    writer.WriteId(QStringLiteral("enter_ratios"), mEnterRatios ? kTrue : kFalse);
    if (mEnterRatios) {
        for (int g = 0; g < kGears; ++g)
            writer.WriteId(GearKey("ratio_", g), mGears[g].ratio);
    }
    // Writes "1" or "0", which ReadsAsSymbolsOn reads back as on and off.
    writer.WriteId(QStringLiteral("use_gearing_symbols"),
                   mUseSymbols ? QStringLiteral("1") : QStringLiteral("0"));

    for (int g = 0; g < kGears; ++g) {
        // Each table gets its own header after the main keys, so nothing else may be written to
        // the main section after this loop.
        writer.WriteHeader(SymbolSection(g));
        for (int r = 0; r < kGearSymbolRows; ++r) {
            for (const SymbolColumn column : kSymbolColumns)
                writer.WriteId(SymbolKey(column, r), mSymbols[g].Cell(r, Col(column)));
        }
    }
}

void GearingSetup::ClearValues()
{
    for (QString& text : mTexts)
        text.clear();
    // The rpm pair restored here, 7000 and 6000, are both entries of RpmChoices.
    mTexts[static_cast<int>(Text::SpeedUnit)] = unitword::Kmh();
    mTexts[static_cast<int>(Text::Rpm)] = StartRpm();
    mTexts[static_cast<int>(Text::LowLimit)] = StartLowLimit();
    mShaftDrive = false;
    mEnterRatios = false;
    mUseSymbols = false;
    mGears.fill(GearFields{});
    for (SetupGrid& table : mSymbols)
        table.Clear();
}

} // namespace pw
