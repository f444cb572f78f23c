// The "Options" dialog: units, session behaviour, driver names, the look of HTML reports and the
// logotype, tire label sheets and the backup reminder, and the look and language of the program. It edits
// a copy of the preferences and, on OK, takes them into the settings and tells the window what changed.
#pragma once

#include "core/shell/Options.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace pw {

class IPrompter;
class MessageBoxPrompter;
struct Settings;

struct OptionsContext {
    QString dataFolder;
    IPrompter* prompter = nullptr; // null: message boxes
    QStringList styles;            // empty: the program's visual styles
    QString activeStyle;           // empty: the style named in the settings
    QStringList languages;         // empty: the languages with a catalogue
    // Called on OK once the settings hold the confirmed values and a preference that is saved at once
    // changed. The window first gives the new values to its pages, since its writer collects from them.
    std::function<void(const OptionsOutcome&)> writeSettings;

    // Replaceable by tests.
    std::function<QString(const QString& startFolder)> choosePicture; // "" when cancelled
    std::function<std::optional<int>(int colour)> chooseColour;       // 0x00BBGGRR
    std::function<QString(const QString& title, const QString& prompt)> askText;
};

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    enum Page { UnitsPage, SessionPage, HtmlPage, LabelsPage, AppearancePage };
    enum Colour { Background, TableHeader, TableContent, Text };

    OptionsDialog(Settings& settings, OptionsContext context, QWidget* parent = nullptr);
    ~OptionsDialog() override;

    // The values as the dialog holds them now.
    OptionValues Values() const;
    // What OK changed; empty until the dialog was confirmed.
    const std::optional<OptionsOutcome>& Outcome() const { return mOutcome; }

    // OK: refuses with a message while a number is out of range; otherwise takes the values.
    void accept() override;

    // Commands of the dialog's buttons.
    void AddDriver();
    void DeleteDriver();
    void ChangeColour(Colour which);
    void SetDefaultColours();
    void ChangeBackgroundImage();
    void SetBackgroundImageFileName(const QString& name);
    void ChangeLogotype();
    void SetLogotype(const QString& path);

    QTabWidget* Pages() const { return mPages; }
    QComboBox* PressureBox() const { return mPressure; }
    QComboBox* TemperatureBox() const { return mTemperature; }
    QComboBox* SystemBox() const { return mSystem; }
    QComboBox* AirDensityBox() const { return mAirDensity; }
    QLineEdit* PercentEdit() const { return mPercent; }
    QComboBox* DriversBox() const { return mDrivers; }
    QPushButton* AddDriverButton() const { return mAddDriver; }
    QPushButton* DeleteDriverButton() const { return mDeleteDriver; }
    QCheckBox* LoadLastSessionBox() const { return mLoadLastSession; }
    QCheckBox* IncludePitLapsBox() const { return mIncludePitLaps; }
    QCheckBox* SmartSaveFoldersBox() const { return mSmartSaveFolders; }
    QComboBox* FontFamilyBox() const { return mFontFamily; }
    QLineEdit* MaxLapsEdit() const { return mMaxLaps; }
    QToolButton* ColourSwatch(Colour which) const { return mSwatches[which]; }
    QCheckBox* ExportPartSetupNamesBox() const { return mExportPartSetupNames; }
    QCheckBox* PageBreakBox() const { return mPageBreak; }
    QLabel* BackgroundPreview() const { return mBackgroundPreview; }
    QPushButton* ClearBackgroundButton() const { return mClearBackground; }
    QLabel* LogotypePreview() const { return mLogoPreview; }
    QPushButton* ClearLogotypeButton() const { return mClearLogo; }
    QLineEdit* NumberEdit(OptionField field) const;
    QComboBox* LabelFontBox() const { return mLabelFont; }
    QComboBox* StyleBox() const { return mStyle; }
    QComboBox* TabPositionBox() const { return mTabPosition; }
    QComboBox* LanguageBox() const { return mLanguage; }

private:
    QWidget* CreateUnitsPage();
    QWidget* CreateSessionPage();
    QWidget* CreateHtmlPage();
    QWidget* CreateLabelsPage();
    QWidget* CreateAppearancePage();
    QLineEdit* CreateNumberEdit(OptionField field, QWidget* parent);
    void Show(const OptionValues& values);
    void ShowColour(Colour which);
    void ShowDriverNames(const QStringList& names, const QString& shown);
    void CheckMaxLapsText();

    Settings& mSettings;
    OptionsContext mContext;
    std::unique_ptr<MessageBoxPrompter> mOwnPrompter;
    std::optional<OptionsOutcome> mOutcome;
    OptionValues mOpened; // as the settings held them: those texts are not checked again
    std::array<int, 4> mColours{};
    QString mBackgroundImage;
    QString mLogotype;
    QStringList mDriverNames;

    QTabWidget* mPages;
    QComboBox* mPressure = nullptr;
    QComboBox* mTemperature = nullptr;
    QComboBox* mSystem = nullptr;
    QComboBox* mAirDensity = nullptr;
    QLineEdit* mPercent = nullptr;
    QComboBox* mDrivers = nullptr;
    QPushButton* mAddDriver = nullptr;
    QPushButton* mDeleteDriver = nullptr;
    QCheckBox* mLoadLastSession = nullptr;
    QCheckBox* mIncludePitLaps = nullptr;
    QCheckBox* mSmartSaveFolders = nullptr;
    QComboBox* mFontFamily = nullptr;
    QLineEdit* mMaxLaps = nullptr;
    std::array<QToolButton*, 4> mSwatches{};
    QCheckBox* mExportPartSetupNames = nullptr;
    QCheckBox* mPageBreak = nullptr;
    QLabel* mBackgroundPreview = nullptr;
    QPushButton* mClearBackground = nullptr;
    QLabel* mLogoPreview = nullptr;
    QPushButton* mClearLogo = nullptr;
    std::array<QLineEdit*, 9> mNumberEdits{}; // by OptionField
    QComboBox* mLabelFont = nullptr;
    QComboBox* mStyle = nullptr;
    QComboBox* mTabPosition = nullptr;
    QComboBox* mLanguage = nullptr;
};

} // namespace pw
