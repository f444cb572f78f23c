// The dyno table of the engine: 42 rows of rpm and power as typed, the curve derived from them after
// every change, and whether the table was edited since the dyno window opened. The engine setup loads
// and stores the rows as plain text pairs.
#pragma once

#include "core/calculators/DynoCurve.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <utility>

namespace pw {

class DynoTable : public QObject {
    Q_OBJECT
public:
    static constexpr int kRows = DynoCurve::kRows;
    // (rpm text, power text) per row, from row 1.
    using RowTexts = QList<std::pair<QString, QString>>;

    explicit DynoTable(QObject* parent = nullptr);

    // Replaces all rows: missing rows come out empty, rows beyond 42 are dropped. Not an edit: the
    // table does not count as changed.
    void Load(const RowTexts& rows);
    // All 42 rows, empty ones included.
    RowTexts Store() const;

    // Rows count from 1; other rows read empty and ignore writes. Writing a cell counts as an edit.
    QString GetRpmStr(int row) const;
    QString GetPowerStr(int row) const;
    void SetRpmStr(int row, const QString& text);
    void SetPowerStr(int row, const QString& text);
    // Moves a row (from 1) to another place, the rows between shifting by one.
    void MoveRow(int from, int to);

    const DynoCurve& Curve() const { return mCurve; }

    // Whether the table was edited since ClearDirty.
    bool IsDirty() const { return mDirty; }
    void ClearDirty() { mDirty = false; }

Q_SIGNALS:
    // The rows changed (an edit, a move or a load); the curve is already rebuilt.
    void RowsChanged();

private:
    void PowerChange(bool edited);
    static bool ValidRow(int row) { return row >= 1 && row <= kRows; }

    std::array<DynoRowText, kRows> mRows;
    DynoCurve mCurve;
    bool mDirty = false;
};

} // namespace pw
