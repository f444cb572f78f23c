// The gearing category: final drive (chain and sprockets or a shaft), primary drive, up to seven gears
// given as teeth or as typed ratios, the drive tire's circumference, the speed-calculation choices, the
// sprocket ranges of the gear ratio window, and a library of named gear pairs per gear (gear symbols).
// Section "gearing" and the seven sections "gear_1" … "gear_7".
#pragma once

#include "core/calculators/GearRatioTable.h"
#include "core/calculators/GearingCalc.h"
#include "core/setups/SetupCategory.h"

#include <QString>
#include <QStringList>
#include <array>

namespace pw {

inline constexpr int kGearSymbolRows = 25;

// One named alternative gear pair of a gear position (a close-ratio first gear, say).
struct GearSymbolRow {
    QString symbol;
    QString input;
    QString output;
    QString ratio;
    bool operator==(const GearSymbolRow&) const = default;
};

enum class SymbolColumn { Symbol, Input, Output, Ratio };

// What the page shows for one gear. `ratio` is the ratio as typed (or taken from a symbol); the ratio
// computed from the teeth is the calculator's, never stored here.
struct GearFields {
    QString symbol;
    QString input;
    QString output;
    QString ratio;
    bool operator==(const GearFields&) const = default;
};

class GearingSetup final : public SetupCategory {
    Q_OBJECT
public:
    // The plain text fields of section "gearing".
    enum class Text {
        Countershaft,
        RearSprocket,
        Chain,
        ShaftInput,
        ShaftOutput,
        PrimaryInput,
        PrimaryOutput,
        FrontMinCogs,
        FrontMaxCogs,
        RearMinCogs,
        RearMaxCogs,
        // Millimetres, or inches while the distance unit is "miles"; the file always holds millimetres.
        Circumference,
        SpeedUnit,
        Rpm,
        LowLimit,
    };
    enum class GearText { Input, Output, Ratio };

    // The items of the rpm and low-limit choices: "1000" to "23000" in steps of 500.
    static QStringList RpmChoices();
    static const QString& StartRpm();      // "7000"
    static const QString& StartLowLimit(); // "6000"

    explicit GearingSetup(QObject* parent = nullptr);

    const QString& Value(Text field) const;
    // Every field marks the setup changed, except the rpm and the low limit, which only steer the
    // calculation.
    void SetValue(Text field, const QString& text);

    bool ShaftDrive() const { return mShaftDrive; }
    void SetShaftDrive(bool on);
    bool EnterRatios() const { return mEnterRatios; }
    void SetEnterRatios(bool on);
    bool UseSymbols() const { return mUseSymbols; }
    void SetUseSymbols(bool on);

    // Gears count from 0 (1st gear) to kGears - 1.
    const GearFields& Gear(int gear) const;
    void SetGearText(int gear, GearText field, const QString& text);

    // The final drive as the calculators read it: sprockets, or the shaft's input and output.
    const QString& FinalDriveFront() const;
    const QString& FinalDriveRear() const;
    // Writes a pair chosen in the gear ratio window into the fields of the current drive.
    void SetFinalDrive(const QString& front, const QString& rear);
    SprocketRange Range() const;

    // The symbol table of a gear; rows count from 0.
    const GearSymbolRow& SymbolRow(int gear, int row) const;
    // A cell of a symbol table was edited: the gear's choices are rebuilt and, with gear symbols in
    // use, the gear takes its fields from the last row carrying its symbol (or from the first row
    // carrying a symbol at all, when its own symbol is gone). When no row has a symbol left the gear's
    // symbol is cleared and its fields stay.
    void SetSymbolCell(int gear, int row, SymbolColumn column, const QString& text);
    // The gear's choices: the non-empty symbols of its table in row order.
    QStringList SymbolChoices(int gear) const;
    // A symbol was chosen for the gear: the first row carrying it gives the gear's fields. Unknown
    // symbols change nothing.
    void ChooseSymbol(int gear, const QString& symbol);

Q_SIGNALS:
    // Any value was edited (Read and Clear tell through ValuesReplaced instead).
    void FieldsEdited();

protected:
    bool ReadValues(TTxtParser& reader, const SetupReadContext& context) override;
    void WriteValues(TTxtParser& writer, const SetupWriteContext& context) const override;
    void ClearValues() override;

private:
    // Copies the row's pair into the gear's fields; false when they were already the same.
    bool TakeSymbolRow(int gear, int row);
    void Edited(bool marksChanged);

    static constexpr int kTextCount = static_cast<int>(Text::LowLimit) + 1;
    std::array<QString, kTextCount> mTexts;
    bool mShaftDrive = false;
    bool mEnterRatios = false;
    bool mUseSymbols = false;
    std::array<GearFields, kGears> mGears;
    std::array<std::array<GearSymbolRow, kGearSymbolRows>, kGears> mSymbols;
};

// Captions of a gear (from 0): "1st Gear" for rows and columns, "1st" for the symbol editor's tabs.
QString GearCaption(int gear);
QString GearTabCaption(int gear);

// How a stored "use_gearing_symbols" value reads: an integer whose low byte is not zero.
bool ReadsAsSymbolsOn(const QString& stored);

} // namespace pw
