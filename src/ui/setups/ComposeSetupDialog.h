// The "Compose Setup" dialog: one part-setup choice per category the vehicle shows, starting at the
// category's selected name. A view of ComposeSetup: the chosen names go into the model as they change;
// the caller loads them when the dialog ends with "Load setups".
#pragma once

#include "core/setups/PartSetups.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace pw {

class ComposeSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit ComposeSetupDialog(ComposeSetup& model, QWidget* parent = nullptr);

    QComboBox* ChoiceBox(SetupCategoryId id) const { return mBoxes[static_cast<size_t>(CategoryIndex(id))]; }
    QLabel* ChoiceLabel(SetupCategoryId id) const { return mLabels[static_cast<size_t>(CategoryIndex(id))]; }
    QPushButton* LoadSetupsButton() const { return mLoad; }
    QPushButton* CancelButton() const { return mCancel; }

private:
    ComposeSetup& mModel;
    std::array<QComboBox*, kSetupCategoryCount> mBoxes{};
    std::array<QLabel*, kSetupCategoryCount> mLabels{};
    QPushButton* mLoad;
    QPushButton* mCancel;
};

} // namespace pw
