// The "Set defaults" dialog: the engine type and crankshaft count an engine setup without a valid one
// of its own is given. It is created once and asked while a setup is read; with "Always use these
// settings as default during this session" ticked, it is not asked again in this run.
#pragma once

#include "core/setups/SetupDefaults.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace pw {

class UseAsDefaultDialog : public QDialog, public ISetupDefaultsAsker {
    Q_OBJECT
public:
    // Runs the dialog modally; tests answer it instead of a user.
    using DialogRunner = std::function<int(QDialog&)>;

    explicit UseAsDefaultDialog(QWidget* parent = nullptr);

    void SetDialogRunner(DialogRunner runner) { mRunDialog = std::move(runner); }

    // Shows the current choice, runs the dialog and leaves what it shows in `defaults` (there is no
    // Cancel: closing the window keeps what is shown).
    void AskDefaults(SetupDefaults& defaults) override;

    QComboBox* EngineTypeBox() const { return mEngineType; }
    QComboBox* CrankshaftsBox() const { return mCrankshafts; }
    QCheckBox* AlwaysUseBox() const { return mAlwaysUse; }
    QPushButton* CancelButton() const { return mCancel; }

private:
    DialogRunner mRunDialog;
    QComboBox* mEngineType;
    QComboBox* mCrankshafts;
    QCheckBox* mAlwaysUse;
    QPushButton* mCancel;
};

} // namespace pw
