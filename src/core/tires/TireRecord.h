// One tire of the tire list: its 15 text fields in file and column order, its history lines, the
// captions of both, the rule for IDs typed by the user and the shown (miles and inches) form of lengths.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace pw {

enum class TireField {
    Id = 0,
    Position,
    Brand,
    Dimension,
    Compound,
    Mileage, // km
    HeatCycles,
    Set,
    CircNew, // mm
    CircFirstUse,
    CircCurr,
    DatePurchased,
    DateFirstUse,
    DateManufactured,
    Notes, // CR LF between lines
};

constexpr int kTireFieldCount = 15;
constexpr int kTireHistoryItemCount = 9;

constexpr int FieldIndex(TireField field)
{
    return static_cast<int>(field);
}

struct TireRecord {
    std::array<QString, kTireFieldCount> fields;
    QStringList history; // comma text lines, oldest first

    const QString& Field(TireField field) const { return fields[static_cast<size_t>(field)]; }
    void SetField(TireField field, const QString& value) { fields[static_cast<size_t>(field)] = value; }
    const QString& Id() const { return Field(TireField::Id); }
    bool operator==(const TireRecord&) const = default;
};

// Column titles of the list ("Id", "Pos.", ...) and of the history table ("Date", "Driver", ...),
// translated.
QStringList TireColumnTitles();
QStringList TireHistoryTitles();

// Circumferences are kept for karts and cars only; the other types hide them.
bool IsCircumferenceField(TireField field);
bool IsLengthField(TireField field); // mileage and the three circumferences

// What the list shows for a stored value: with miles, mileage in miles and circumferences in inches,
// three decimals; a text that is no number is shown as stored.
QString TireShownValue(TireField field, const QString& stored, bool miles);

// The message that refuses a typed ID (already trimmed), or "" when it may become a section heading:
// one line of printable characters without "[", "]" or ";".
QString TireIdProblem(const QString& id);

} // namespace pw
