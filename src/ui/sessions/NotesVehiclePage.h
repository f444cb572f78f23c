// The "Vehicle" page of the session notes: the vehicle notes and the readings after the session
// (radiator tape, temperatures, detonations, weight, remaining suspension stroke, fuel left).
#pragma once

#include "core/foundation/Units.h"
#include "ui/sessions/NotesWidgets.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;

namespace pw {

class NotesEditor;
class FieldBindings;
class SessionDocument;

class NotesVehiclePage : public QWidget {
    Q_OBJECT
public:
    NotesVehiclePage(FieldBindings& bindings, const NotesServices& services, QWidget* parent = nullptr);

    // The notes and the detonations figure; the other fields go through the bindings.
    void Load(const SessionDocument& doc);
    void Store(SessionDocument& doc) const;
    void SetVehicleType(const QString& code);
    void SetUnits(const Units& units);

    NotesEditor* VehicleNotes() const { return mNotes; }
    QLineEdit* DetonationsPerDistance() const { return mDetonationsPerDistance; }
    QGroupBox* RemainingStrokeGroup() const { return mStrokeGroup; }

private:
    // The file holds detonations per km; with distances in miles the page shows them per mile.
    QString StoredDetonationsPerKm() const;
    void ShowDetonations();

    FieldBindings& mBindings;
    NotesEditor* mNotes;
    QLineEdit* mDetonationsPerDistance;
    QLabel* mDetonationsCaption;
    QGroupBox* mStrokeGroup;
    QList<QLabel*> mTemperatureUnits;
    QLabel* mFuelUnit;
    QString mDetonationsPerKm; // as stored, until the user types another figure
    bool mDetonationsTyped = false;
    Units mUnits;
};

} // namespace pw
