// The engine setup category: the basic settings, the engine type and the cylinder and crankshaft
// counts that shape the engine and jetting pages, the per-cylinder detail grids of two-stroke and
// four-stroke engines, the four-stroke fields, the "Other" notes and the dyno curve. It reads the key
// forms older versions wrote (numbered dyno keys by rpm, details kept in the jetting sections) and
// writes only the current ones.
#pragma once

#include "core/setups/EngineSetupShape.h"
#include "core/setups/SetupCategory.h"
#include "core/setups/SetupGrid.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <span>

namespace pw {

// One row of the dyno table, as typed.
struct DynoPoint {
    QString rpm;
    QString power;
    friend bool operator==(const DynoPoint&, const DynoPoint&) = default;
};

inline constexpr int kDynoPointCount = 42;
using EngineDynoPoints = std::array<DynoPoint, kDynoPointCount>;

inline constexpr int kMaxCrankshafts = 4;

class EngineSetup final : public SetupCategory {
    Q_OBJECT
public:
    // A free-text field of the page: its key in "engine", its caption and the remembered-values list
    // of its box (empty for the plain "Other" line).
    struct Field {
        const char* key;
        const char* caption; // English source text
        const char* listName;
    };
    // "Engine Id" ... "Other", in the order the page shows them.
    static std::span<const Field> BasicFields();
    // The eight fields only four-stroke engines have.
    static std::span<const Field> FourStrokeFields();

    explicit EngineSetup(QObject* parent = nullptr);
    ~EngineSetup() override;

    // The text of a basic or four-stroke field by its key (empty for unknown keys).
    QString FieldText(const QString& key) const;
    // A program change (the jetting reader moving old four-stroke data here): FieldChanged.
    void SetFieldText(const QString& key, const QString& text);
    // The user typed: marks the category changed when the text differs. Unknown keys are ignored.
    void EditFieldText(const QString& key, const QString& text);

    int EngineType() const { return mValues.engineType; }   // 0..3, never kNoEngineType
    int Cylinders() const { return mValues.cylinders; }     // 1..16
    int Crankshafts() const { return mValues.crankshafts; } // 1..4
    EngineShape Shape() const { return ShapeOfEngineType(mValues.engineType); }

    // Reshape the pages. Out-of-range values are ignored. A type without the two-stroke intake rows
    // clears them, so they come back empty. Each emits ShapeChanged; none marks the category changed.
    void ApplyEngineType(int engineType);
    void ApplyCylinders(int cylinders);
    void ApplyCrankshafts(int crankshafts);
    // The user's choices: apply and mark changed when the value differs.
    void EditEngineType(int engineType);
    void EditCylinders(int cylinders);
    void EditCrankshafts(int crankshafts);

    // Both grids hold 16 cylinder columns and all their rows whatever the shape; the crankshaft rows
    // carry the merges of the current counts. Edits go through SetupGrid::EditCell, then MarkChanged.
    SetupGrid& TwoStrokeDetails() { return mValues.twoStroke; }
    const SetupGrid& TwoStrokeDetails() const { return mValues.twoStroke; }
    SetupGrid& FourStrokeDetails() { return mValues.fourStroke; }
    const SetupGrid& FourStrokeDetails() const { return mValues.fourStroke; }

    // The "Other" notes of the detailed settings, one entry per line.
    const QStringList& OtherNotes() const { return mValues.otherNotes; }
    void EditOtherNotes(const QStringList& lines);

    // The 42 rpm/power points of the dyno table, row 1 first; unused rows are empty.
    const EngineDynoPoints& DynoPoints() const { return mValues.dyno; }
    // The dyno window's edits: marks the category changed and emits DynoChanged when anything differs.
    void EditDynoPoints(const EngineDynoPoints& points);

Q_SIGNALS:
    // The engine type or a count changed: rows shown, cylinder columns and merges are to be redone.
    void ShapeChanged();
    // A program change of one field.
    void FieldChanged(const QString& key);
    // The dyno curve changed (edited or read): the power chart and the gearing speeds recompute.
    void DynoChanged();

protected:
    bool ReadValues(TTxtParser& reader, const SetupReadContext& context) override;
    void WriteValues(TTxtParser& writer, const SetupWriteContext& context) const override;
    void ClearValues() override;

private:
    struct Values {
        QHash<QString, QString> fields;
        int engineType = 0; // "2-stroke", one cylinder, one crankshaft: the start-up shape
        int cylinders = 1;
        int crankshafts = 1;
        SetupGrid twoStroke{TwoStrokeDetailRows(), kMaxCylinders};
        SetupGrid fourStroke{FourStrokeDetailRows(), kMaxCylinders};
        QStringList otherNotes;
        EngineDynoPoints dyno;
    };

    static bool IsFieldKey(const QString& key);
    static void Regroup(Values& values);
    static void ReadDyno(TTxtParser& reader, EngineDynoPoints& dyno);
    static void ReadDetails(TTxtParser& reader, Values& values);

    Values mValues;
};

} // namespace pw
