// The tire dialog ("Add/Edit Tire") for adding, editing and cloning a tire: the inputs of a tire
// editor, the remembered values of the position, brand, dimension and compound boxes, and OK that
// stores the tire into the list or names what is wrong and stays open.
#pragma once

#include "core/tires/TireEditor.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSettings;

namespace pw {

class IPrompter;
class TMRUComboBox;
class TireList;

class AddEditTireDialog : public QDialog {
    Q_OBJECT
public:
    // `registry` keeps the remembered values (null: in memory only). OK changes `list`.
    AddEditTireDialog(TireEditor editor, TireList& list, IPrompter& prompter, QSettings* registry,
                      QWidget* parent = nullptr);

    const TireEditor& Editor() const { return mEditor; }
    // The list index of the stored tire once OK succeeded, else -1.
    int AcceptedIndex() const { return mEditor.AcceptedIndex(); }

    // The input of a field: a QLineEdit, a TMRUComboBox, a QDateEdit or (notes) a QPlainTextEdit.
    QWidget* Input(TireField field) const;
    // The tick box of the first-use and manufacture dates; null for other fields.
    QCheckBox* DateTick(TireField field) const;
    // "km"/"miles" beside the mileage, "mm"/"in." beside the circumferences; null for other fields.
    QLabel* UnitLabel(TireField field) const;

public Q_SLOTS:
    // Stores the tire; a refused ID is reported, focused and selected, and the dialog stays open. When
    // the edited tire has gone meanwhile, that is reported and the dialog closes without a change.
    void accept() override;

private:
    void BuildInputs(QSettings* registry);
    void Preset();
    // Hands the editor the inputs, the untouched ones as they were preset.
    void CollectInputs();
    void CircumferenceNewLeft();
    void FocusInput(TireField field);
    QString ShownText(TireField field) const;
    void SetShownText(TireField field, const QString& text);

    TireEditor mEditor;
    TireList& mList;
    IPrompter& mPrompter;
    std::array<QWidget*, kTireFieldCount> mInputs{};
    std::array<QString, kTireFieldCount> mPresetText;  // the editor's texts at the preset
    std::array<QString, kTireFieldCount> mPresetShown; // as the inputs show them
    std::array<QLabel*, kTireFieldCount> mUnits{};
    std::array<QLabel*, kTireFieldCount> mCaptions{};
    QCheckBox* mFirstUseTick = nullptr;
    QCheckBox* mManufactureTick = nullptr;
};

} // namespace pw
