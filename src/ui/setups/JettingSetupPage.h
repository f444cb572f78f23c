// The "Jetting" setup page: fuel pump, the link to a mapping file with the button that opens it, and
// the jetting grid with one column per cylinder and the rows of the engine's type. A view of
// JettingSetup (and of the engine, which decides columns and rows). The linked file comes from files
// that racers share, so it is opened only through the safe opener and, until the user has confirmed
// it once or chosen it themselves, only after a confirmation naming its full path; a network path is
// never looked at before the user asks.
#pragma once

#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QSettings;

namespace pw {

class EngineSetup;
class GroupedGridModel;
class GroupedGridView;
class IPrompter;
class JettingSetup;
class TMRUComboBox;

class JettingSetupPage : public QWidget {
    Q_OBJECT
public:
    // Answers the link dialog: the chosen file name, or nothing when cancelled.
    using LinkAsker = std::function<std::optional<QString>(const QString& link, const QString& folder)>;

    JettingSetupPage(JettingSetup* jetting, EngineSetup* engine, QSettings* settings, IPrompter& prompter,
                     const QString& dataFolder, QWidget* parent = nullptr);

    void SetLinkAsker(LinkAsker asker) { mAsker = std::move(asker); }
    void CommitEditors();

    // "Link to mapping": the link dialog, then the new link and folder into the model.
    void ChooseMappingFile();
    // The open-mapping button: the linked file through the safe opener.
    void OpenMappingFile();

    TMRUComboBox* FuelPumpBox() const { return mFuelPump; }
    QPushButton* LinkButton() const { return mLinkButton; }
    QPushButton* OpenButton() const { return mOpenButton; }
    QLabel* LinkLabel() const { return mLinkLabel; }
    QLabel* NotLoadedNotice() const { return mNotLoaded; }
    GroupedGridView* GridView() const { return mView; }

private:
    void Reload();
    void ApplyShape();
    void UpdateLink();

    JettingSetup* mJetting;
    EngineSetup* mEngine;
    IPrompter& mPrompter;
    QString mDataFolder;
    LinkAsker mAsker;
    // Paths the user chose or confirmed in this run: opened without asking again.
    QSet<QString> mConfirmed;
    bool mLoading = false;
    TMRUComboBox* mFuelPump;
    QPushButton* mLinkButton;
    QLabel* mLinkLabel;
    QPushButton* mOpenButton;
    QLabel* mNotLoaded;
    GroupedGridModel* mModel;
    GroupedGridView* mView;
};

} // namespace pw
