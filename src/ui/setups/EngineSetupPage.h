// The "Engine" setup page: the basic settings with the engine type and the cylinder and crankshaft
// counts, and the detailed settings with the four-stroke fields, the "Other" notes and the detail grid
// of the engine's stroke type. A view of EngineSetup: every edit goes into the model at once, and the
// page shows the model anew when it reports its values replaced or its shape changed.
#pragma once

#include <QHash>
#include <QWidget>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSettings;
class QTabWidget;

namespace pw {

class EngineSetup;
class GroupedGridModel;
class GroupedGridView;

class EngineSetupPage : public QWidget {
    Q_OBJECT
public:
    // `settings` keeps the remembered-value lists (null: in memory only).
    EngineSetupPage(EngineSetup* engine, QSettings* settings, QWidget* parent = nullptr);

    // Writes a grid cell editor that is still open into the model (before the setup is read or written).
    void CommitEditors();

    // The input box of a basic or four-stroke field by its file key (the "Other" line is a QLineEdit).
    QWidget* FieldWidget(const QString& key) const { return mFields.value(key); }
    QComboBox* EngineTypeBox() const { return mEngineType; }
    QComboBox* CylindersBox() const { return mCylinders; }
    QComboBox* CrankshaftsBox() const { return mCrankshafts; }
    QPlainTextEdit* OtherNotesEditor() const { return mOtherNotes; }
    GroupedGridView* TwoStrokeView() const { return mTwoStrokeView; }
    GroupedGridView* FourStrokeView() const { return mFourStrokeView; }
    QGroupBox* FourStrokeFieldsBox() const { return mFourStrokeBox; }
    QPushButton* DynoDataButton() const { return mDynoData; }
    QTabWidget* Tabs() const { return mTabs; }

Q_SIGNALS:
    // "&Dyno Data" was pressed: the dyno window is to be shown.
    void DynoDataRequested();

private:
    QWidget* BuildBasicTab();
    QWidget* BuildDetailsTab(QSettings* settings);
    QWidget* MakeFieldBox(const char* key, const char* listName, QSettings* settings);
    void ShowField(const QString& key);
    void Reload();
    void ApplyShape();

    EngineSetup* mEngine;
    QSettings* mSettings;
    bool mLoading = false;
    QHash<QString, QWidget*> mFields;
    QTabWidget* mTabs = nullptr;
    QFormLayout* mBasicRight = nullptr; // holds the premix rows
    QComboBox* mEngineType = nullptr;
    QComboBox* mCylinders = nullptr;
    QComboBox* mCrankshafts = nullptr;
    QPushButton* mDynoData = nullptr;
    QGroupBox* mFourStrokeBox = nullptr;
    QPlainTextEdit* mOtherNotes = nullptr;
    GroupedGridModel* mTwoStrokeModel = nullptr;
    GroupedGridModel* mFourStrokeModel = nullptr;
    GroupedGridView* mTwoStrokeView = nullptr;
    GroupedGridView* mFourStrokeView = nullptr;
};

} // namespace pw
