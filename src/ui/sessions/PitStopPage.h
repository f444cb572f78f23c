// The "Pit Stops" page of the session notes: the pit-stop list (lap, fuel, tires, other) with its Add,
// Edit, Delete and Recalculate commands, and the fuel planning fields the recalculation reads.
#pragma once

#include "core/foundation/Units.h"
#include "core/timing/PitStopPlan.h"
#include "ui/sessions/AddEditPitStopInfoDialog.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QTableWidget;

namespace pw {

class IPrompter;
class FieldBindings;
class SessionDocument;

class PitStopPage : public QWidget {
    Q_OBJECT
public:
    // Asks for a stop's values (the entry dialog); nothing when cancelled.
    using EntryAsker = std::function<std::optional<PitStopEntry>(PitStopDialogMode, const PitStopEntry&)>;
    // Asks from which lap to recalculate (the recalculation question); nothing when cancelled.
    using LapAsker = std::function<std::optional<int>(int proposedLap)>;

    PitStopPage(PitStopPlan& plan, IPrompter& prompter, QSettings* registry, QWidget* parent = nullptr);

    // The list and the planning fields of the session.
    void LoadFromDocument(const SessionDocument& doc);
    void StoreToDocument(SessionDocument& doc) const;

    void SetUnits(const Units& units);
    // Slot 1's current lap, proposed by the recalculation after Edit, Delete and Recalculate.
    void SetCurrentLapSource(std::function<int()> currentLap) { mCurrentLap = std::move(currentLap); }
    // The session track's dry and wet consumption per lap, for the consumption of a wet share.
    void SetTrackConsumptionSource(std::function<std::pair<QString, QString>()> source)
    {
        mTrackConsumption = std::move(source);
    }
    void SetEntryAsker(EntryAsker asker) { mAskEntry = std::move(asker); }
    void SetLapAsker(LapAsker asker) { mAskLap = std::move(asker); }

    // The commands of the buttons.
    void AddClick();
    void EditClick();
    void DeleteClick();
    void RecalculateClick();
    // "Calculate number of laps": the laps a race of the time to run lasts at the lap time.
    void CalcLapsToRunClick();
    // The recalculation question with the proposed lap, then the recalculation.
    void AskRecalculation(int proposedLap);

    PitStopInputs Inputs() const;
    QString FieldText(const QString& key) const;
    void SetFieldText(const QString& key, const QString& text);
    // The consumption per lap is given by the fuel calculator; it is not stored with the session.
    QString FuelConsumptionPerLap() const;
    void SetFuelConsumptionPerLap(const QString& text);

    QTableWidget* Table() const { return mTable; }
    int SelectedRow() const;
    void SelectRow(int row);
    // Shows the list again from the plan (after the plan was changed from outside).
    void Refresh();

Q_SIGNALS:
    void Edited();

private:
    // The selected entry when its lap is a whole number.
    std::optional<int> EditableRow() const;
    void Changed(int selectRow);
    void SaveColumnWidths();
    // The consumption per lap for the typed share of wet track.
    void WetShareEdited(const QString& wetPercent);

    PitStopPlan& mPlan;
    IPrompter& mPrompter;
    QSettings* mRegistry;
    FieldBindings* mBindings;
    std::function<std::pair<QString, QString>()> mTrackConsumption;
    QTableWidget* mTable;
    QLabel* mCapacityUnit;
    QLabel* mLeastUnit;
    QLineEdit* mConsumption;
    Units mUnits;
    std::function<int()> mCurrentLap;
    EntryAsker mAskEntry;
    LapAsker mAskLap;
};

} // namespace pw
