// The "Jetting Guru!" window: the jet sizes suggested for the selected air density on one page, the
// reference jets they are computed from on the other. Created once for the program run; the method,
// the jet type and the references are settings, written when the window closes after a change.
#pragma once

#include "core/calculators/JettingGuruForm.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableView;

namespace pw {

struct Settings;
class JettingReferenceModel;
class JetSuggestionModel;

class JettingGuruDialog : public QDialog {
    Q_OBJECT
public:
    // `settingsChanged` writes the settings file; it is called after the window stored its values.
    JettingGuruDialog(Settings& settings, std::function<void()> settingsChanged, QWidget* parent = nullptr);

    // Before the window is shown: the value on the session's air density button (taken when it is a
    // number) and the display choice of the options; the suggestion page comes first.
    void Prepare(const QString& shownDensity);

    const JettingGuruForm& Form() const { return mForm; }
    QAbstractItemModel* ReferenceModel() const;
    QAbstractItemModel* SuggestionModel() const;
    QLineEdit* SelectedValueEdit() const { return mSelected; }
    QComboBox* MethodBox() const { return mMethod; }
    QComboBox* JetTypeBox() const { return mJetType; }
    QTabWidget* Pages() const { return mPages; }
    QTableView* SuggestionView() const { return mSuggestionView; }
    QTableView* ReferenceView() const { return mReferenceView; }
    QLabel* SentenceLabel() const { return mSentence; }
    QLabel* UnitLabel() const { return mUnit; }

public Q_SLOTS:
    // Closing in any way keeps what was changed.
    void done(int result) override;

private:
    QWidget* BuildSuggestionPage();
    QWidget* BuildReferencePage();
    void ShowForm();
    void SuggestionsChanged();

    Settings& mSettings;
    std::function<void()> mSettingsChanged;
    JettingGuruForm mForm;
    JettingReferenceModel* mReferences;
    JetSuggestionModel* mSuggestions;
    QTabWidget* mPages;
    QLineEdit* mSelected = nullptr;
    QLabel* mSentence = nullptr;
    QLabel* mUnit = nullptr;
    QComboBox* mMethod = nullptr;
    QComboBox* mJetType = nullptr;
    QTableView* mSuggestionView = nullptr;
    QTableView* mReferenceView = nullptr;
};

} // namespace pw
