// The "Gearing" setup page: the final drive (chain or shaft), the primary drive, seven gears as teeth,
// typed ratios or chosen gear symbols, the drive tire, and the speeds and shift points computed from
// them on every change in one of four modes. It opens the gear symbol editor in place of the speeds,
// the "Gear ratios" window and the "Power Chart" window. The page edits the gearing setup it is given;
// the window that hosts it owns the tab and its caption.
#pragma once

#include "core/calculators/GearingCalc.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTabWidget;

namespace pw {

class DynoTable;
class GearingSetup;
class GearingSpeedRowsModel;
class GearingSymbolTableModel;
class PowerChartDialog;

class GearingSetupPage : public QWidget {
    Q_OBJECT
public:
    // Runs a modal dialog and returns its result; tests answer it instead of a user.
    using DialogRunner = std::function<int(QDialog&)>;

    explicit GearingSetupPage(GearingSetup& setup, QWidget* parent = nullptr);
    ~GearingSetupPage() override;

    // The distance unit ("miles": the circumference is typed in inches) and the unit system
    // ("Metric": the power chart's forces in newtons, otherwise pounds-force).
    void SetUnits(const QString& distanceUnit, const QString& systemUnit);
    // The engine's dyno table, for the optimal shift rpm and the power chart; none by default.
    void SetDynoTable(const DynoTable* dyno);
    void SetDialogRunner(DialogRunner runner) { mRunDialog = std::move(runner); }

    // The calculation mode is the page's, not the setup's: it starts as "Normal".
    CalcMode Mode() const { return mMode; }
    void SetMode(CalcMode mode);

    const GearingResult& Result() const { return mResult; }
    const GearRatioCopies& RatioCopies() const { return mRatioCopies; }
    GearingSpeedRowsModel* SpeedRows() const { return mSpeedRows; }
    GearingSymbolTableModel* SymbolTable(int gear) const;
    PowerChartDialog* PowerChart() const { return mPowerChart; }
    bool SymbolEditorOpen() const;

    // Recomputes ratios and result rows from the fields (and redraws the power chart when shown).
    void CalcNewSpeeds();
    // "Show gear ratios": the gear ratio window with the ratios of the last calculation.
    void ShowGearRatiosButtonClick();
    // "Edit gear symbols" / "End edit".
    void EditGearBoxSymbolsButtonClick();
    // The "Show PowerChart" box.
    void ShowPowerChart(bool show);

private:
    void BuildPage();
    QWidget* BuildFinalDrive();
    QWidget* BuildGearBox();
    QWidget* BuildSpeedPanel();
    QWidget* BuildSymbolEditor();
    QLineEdit* BindText(int field, const QString& objectName);

    // Shows the setup's values; only fields whose text differs are touched, so typing is not disturbed.
    void Refresh();
    void ApplyEnables();
    void ShowResult();
    void CloseSymbolEditor();

    GearingSetup& mSetup;
    QPointer<const DynoTable> mDyno;
    DialogRunner mRunDialog;
    QString mDistanceUnit;
    bool mMetric = true;
    CalcMode mMode = CalcMode::Normal;
    GearingResult mResult;
    GearRatioCopies mRatioCopies;
    bool mRefreshing = false;

    QCheckBox* mShaftDrive = nullptr;
    QWidget* mChainPanel = nullptr;
    QWidget* mShaftPanel = nullptr;
    QLineEdit* mChainRatio = nullptr;
    QLineEdit* mShaftRatio = nullptr;
    QLineEdit* mPrimaryRatio = nullptr;
    QList<QWidget*> mTeethOnly; // hidden while ratios are typed
    QLabel* mCircumferenceCaption = nullptr;
    std::array<QComboBox*, kGears> mSymbolBoxes{};
    std::array<QLineEdit*, kGears> mGearInputs{};
    std::array<QLineEdit*, kGears> mGearOutputs{};
    std::array<QLineEdit*, kGears> mGearRatios{};
    QCheckBox* mEnterRatios = nullptr;
    QCheckBox* mUseSymbols = nullptr;
    QPushButton* mEditSymbols = nullptr;
    QList<std::pair<QLineEdit*, int>> mTextFields;

    QStackedWidget* mRightStack = nullptr;
    QComboBox* mSpeedUnit = nullptr;
    QComboBox* mRpm = nullptr;
    QComboBox* mLowLimit = nullptr;
    QComboBox* mModeBox = nullptr;
    QLabel* mFixSpeedCaption = nullptr;
    QLineEdit* mFixSpeed = nullptr;
    GearingSpeedRowsModel* mSpeedRows = nullptr;
    QLabel* mExplanation = nullptr;
    QCheckBox* mShowPowerChart = nullptr;
    QTabWidget* mSymbolTabs = nullptr;
    std::array<GearingSymbolTableModel*, kGears> mSymbolModels{};
    std::array<QTableView*, kGears> mSymbolViews{};
    QPointer<PowerChartDialog> mPowerChart;
};

} // namespace pw
