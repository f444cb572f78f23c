/*
 * Two table models over one shared JettingGuruForm. The reference model reads and edits the form's
 * reference grid and announces each accepted edit. The suggestion model only reads the computed
 * suggestions. Both have fixed sizes from the form's constants and are refreshed by emitting
 * dataChanged rather than by model resets.
 */
#include "ui/calculators/JettingGuruTables.h"

#include "core/calculators/JettingGuruForm.h"
#include "core/foundation/Translate.h"

namespace pw {

namespace {

bool IsText(int role)
{
    // The edit and display roles share one text, so an editor opens with the shown value.
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

bool InTable(const QModelIndex& index, const QAbstractItemModel* model)
{
    // Rejects indices from other models and cells beyond the fixed grid; data, setData and flags
    // rely on this check before they index the form.
    return index.isValid() && index.model() == model && index.row() < model->rowCount() &&
           index.column() < model->columnCount();
}

} // namespace

JettingReferenceModel::JettingReferenceModel(JettingGuruForm& form, QObject* parent)
    : QAbstractTableModel(parent), mForm(form)
{
}

int JettingReferenceModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : JettingGuruForm::kRows;
}

int JettingReferenceModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : JettingGuruForm::kColumns;
}

QVariant JettingReferenceModel::data(const QModelIndex& index, int role) const
{
    if (!InTable(index, this) || !IsText(role))
        return {};
    return mForm.Reference(index.row())[static_cast<size_t>(index.column())];
}

bool JettingReferenceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!InTable(index, this) || role != Qt::EditRole)
        return false;
    // The form decides what it accepts; a refused text emits nothing, and the false result drops
    // the editor's value.
    if (!mForm.SetReferenceCell(index.row(), index.column(), value.toString()))
        return false;
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    // Emitted after dataChanged, once the form holds the new cell.
    Q_EMIT ReferenceEdited();
    return true;
}

Qt::ItemFlags JettingReferenceModel::flags(const QModelIndex& index) const
{
    if (!InTable(index, this))
        return Qt::NoItemFlags;
    // Every cell of the grid is editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant JettingReferenceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return mForm.ReferenceCaption(section);
}

void JettingReferenceModel::Refresh()
{
    // The captions come from the form, so they are announced together with all the cells.
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, JettingGuruForm::kColumns - 1);
    Q_EMIT dataChanged(index(0, 0), index(JettingGuruForm::kRows - 1, JettingGuruForm::kColumns - 1));
}

JetSuggestionModel::JetSuggestionModel(const JettingGuruForm& form, QObject* parent)
    : QAbstractTableModel(parent), mForm(form)
{
}

int JetSuggestionModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : JettingGuruForm::kRows;
}

int JetSuggestionModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant JetSuggestionModel::data(const QModelIndex& index, int role) const
{
    if (!InTable(index, this) || !IsText(role))
        return {};
    const JetSuggestion& s = mForm.Suggestion(index.row());
    return index.column() == 0 ? s.name : s.size;
}

QVariant JetSuggestionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section == 0 ? Tr("Jet name") : Tr("Jet size");
}

void JetSuggestionModel::Refresh()
{
    // Only the cells are announced, because the suggestion headers are fixed.
    Q_EMIT dataChanged(index(0, 0), index(JettingGuruForm::kRows - 1, 1));
}

} // namespace pw
