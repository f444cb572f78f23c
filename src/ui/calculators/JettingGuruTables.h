// The two tables of the jetting calculator for table views: the reference jets, edited in place, and
// the suggested jets, read only. Both read the one form, so a view never holds a copy of its own.
#pragma once

#include <QAbstractTableModel>

namespace pw {

class JettingGuruForm;

class JettingReferenceModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JettingReferenceModel(JettingGuruForm& form, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Columns carry the form's captions, rows their numbers from 1.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The form was changed from outside (loaded, prepared): show it again.
    void Refresh();

Q_SIGNALS:
    // A cell was edited; the suggestions have been recomputed.
    void ReferenceEdited();

private:
    JettingGuruForm& mForm;
};

class JetSuggestionModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JetSuggestionModel(const JettingGuruForm& form, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // "Jet name", "Jet size"; rows numbered from 1.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The form's suggestions were recomputed.
    void Refresh();

private:
    const JettingGuruForm& mForm;
};

} // namespace pw
