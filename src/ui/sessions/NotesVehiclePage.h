// The "Vehicle" page of the session notes: the vehicle notes, the readings after the session
// (radiator tape, temperatures, detonations, weight, remaining suspension stroke, fuel left) and the
// fuel consumption of the session with the ways into the fuel calculator.
#pragma once

#include "core/calculators/FuelAmountCalc.h"
#include "core/foundation/Units.h"
#include "ui/foundation/NotesWidgets.h"

#include <QWidget>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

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

    // The laps the consumption is measured over; not stored with the session.
    QLineEdit* FuelLaps() const { return mFuelLaps; }
    // Shows the consumption figures; empty texts clear them.
    void ShowConsumption(const FuelConsumption& figures);
    QPushButton* FuelCalculatorButton() const { return mFuelCalculatorButton; }
    QPushButton* RemainingFuelButton() const { return mRemainingFuelButton; }

    NotesEditor* VehicleNotes() const { return mNotes; }
    QLineEdit* DetonationsPerDistance() const { return mDetonationsPerDistance; }
    QGroupBox* RemainingStrokeGroup() const { return mStrokeGroup; }

Q_SIGNALS:
    // The user changed the fuel after the session or the laps: the consumption is due again.
    void FuelInputEdited();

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
    QLineEdit* mFuelLaps;
    QLineEdit* mTotal;
    QLineEdit* mPerLap;
    QLineEdit* mDistancePerVolume;
    QLineEdit* mPerHour;
    std::array<QLabel*, 4> mConsumptionCaptions{};
    QPushButton* mFuelCalculatorButton;
    QPushButton* mRemainingFuelButton;
    QString mDetonationsPerKm; // as stored, until the user types another figure
    bool mDetonationsTyped = false;
    Units mUnits;
};

} // namespace pw
