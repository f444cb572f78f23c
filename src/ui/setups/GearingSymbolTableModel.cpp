/*
 * Shows one gear's symbol rows from the setup as an editable four-column table. data reads
 * mSetup.SymbolRow on every call, so the model keeps no copy of its own. setData hands the cleaned
 * text to SetSymbolCell and emits nothing itself. The view is repainted only when the setup emits
 * FieldsEdited or ValuesReplaced.
 */
#include "ui/setups/GearingSymbolTableModel.h"

#include "core/setups/GearingSetup.h"

namespace pw {

GearingSymbolTableModel::GearingSymbolTableModel(GearingSetup& setup, int gear, QObject* parent)
    : QAbstractTableModel(parent), mSetup(setup), mGear(gear)
{
    // Both signals repaint the whole table, so any cells the setup changes while applying an edit,
    // or values replaced all at once, also reach the view.
    connect(&mSetup, &GearingSetup::FieldsEdited, this, &GearingSymbolTableModel::Refresh);
    connect(&mSetup, &GearingSetup::ValuesReplaced, this, &GearingSymbolTableModel::Refresh);
}

void GearingSymbolTableModel::Refresh()
{
    Q_EMIT dataChanged(index(0, 0), index(kGearSymbolRows - 1, columnCount() - 1));
}

int GearingSymbolTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kGearSymbolRows;
}

int GearingSymbolTableModel::columnCount(const QModelIndex& parent) const
{
    // The column count is the value of SymbolColumn::Ratio plus one.
    return parent.isValid() ? 0 : static_cast<int>(SymbolColumn::Ratio) + 1;
}

QVariant GearingSymbolTableModel::data(const QModelIndex& index, int role) const
{
    // Only the display and edit roles are answered, so the view's default alignment and font
    // apply.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const GearSymbolRow& row = mSetup.SymbolRow(mGear, index.row());
    switch (static_cast<SymbolColumn>(index.column())) {
    case SymbolColumn::Symbol:
        return row.symbol;
    case SymbolColumn::Input:
        return row.input;
    case SymbolColumn::Output:
        return row.output;
    case SymbolColumn::Ratio:
        return row.ratio;
    }
    return {};
}

bool GearingSymbolTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // Cells are single-line values of the file.
    QString text = value.toString();
    // Line breaks become spaces before trimming. For example, "a\r\nb " becomes "a\r b ", then "a
    // b ", and is stored as "a  b".
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    mSetup.SetSymbolCell(mGear, index.row(), static_cast<SymbolColumn>(index.column()), text.trimmed());
    // Returns true once the text is handed to the setup, whatever the setup then does with it.
    return true;
}

Qt::ItemFlags GearingSymbolTableModel::flags(const QModelIndex& index) const
{
    // Every cell, including Ratio, can be edited.
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant GearingSymbolTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (static_cast<SymbolColumn>(section)) {
    case SymbolColumn::Symbol:
        return tr("Symbol");
    case SymbolColumn::Input:
        return tr("Input");
    case SymbolColumn::Output:
        return tr("Output");
    case SymbolColumn::Ratio:
        return tr("Ratio");
    }
    return {};
}

} // namespace pw
