// The "Tires" page of the session notes: tire temperatures and hot pressures after the session, in the
// motorcycle form (front, rear and, for sidecars, side tire) or the car and kart form (four corners and
// their circumferences). Both forms keep their fields, so no stored value is lost by the form shown.
#pragma once

#include "core/foundation/Units.h"
#include "ui/foundation/NotesWidgets.h"

#include <QList>
#include <QWidget>

class QGroupBox;
class QStackedWidget;

namespace pw {

class FieldBindings;

class NotesTiresPage : public QWidget {
    Q_OBJECT
public:
    NotesTiresPage(FieldBindings& bindings, QWidget* parent = nullptr);

    // "mc", "sidecar", "gokart", "car"; another code shows the motorcycle form.
    void SetVehicleType(const QString& code);
    void SetUnits(const Units& units);

    // The form shown: the motorcycle or the car form.
    QWidget* CurrentForm() const;
    QWidget* MotorcycleForm() const { return mBikeForm; }
    QWidget* CarForm() const { return mCarForm; }
    bool SideTireShown() const;

private:
    QWidget* BuildBikeForm(FieldBindings& bindings);
    QWidget* BuildCarForm(FieldBindings& bindings);

    QStackedWidget* mForms;
    QWidget* mBikeForm;
    QWidget* mCarForm;
    QList<QWidget*> mSideRow; // the sidecar's third tire
    QList<QGroupBox*> mTemperatureGroups;
    QGroupBox* mCircumferenceGroup = nullptr;
};

} // namespace pw
