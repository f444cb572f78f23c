/*
 * Builds the tire pressure window on one TirePressureGuruForm. MakeEdit ties each line edit to one
 * form field, and every keystroke stores the text and redisplays the suggestion. The constructor
 * loads the form, builds both pages and shows a first suggestion. Prepare clears the dirty mark
 * before each showing. done stores the form and, after OK with changes, calls the settings
 * callback.
 */
#include "ui/calculators/TirePressureGuruDialog.h"

#include "core/foundation/Settings.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

using Field = TirePressureGuruForm::Field;

const QString kQuote = QStringLiteral("\"");

QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TirePressureGuruDialog::TirePressureGuruDialog(Settings& settings, std::function<void()> settingsChanged,
                                               QWidget* parent)
    : QDialog(parent), mSettings(settings), mSettingsChanged(std::move(settingsChanged)),
      mPages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("TirePressureGuruDlg"));
    setWindowTitle(tr("Tire Pressure Guru"));
    mForm.Load(settings);

    mPages->addTab(BuildSuggestionPage(), tr("Suggestion"));
    mPages->addTab(BuildReferencePage(), tr("Reference values"));
    // Returning to page 0 calls ShowSuggestionPage again before the label is refreshed, as the
    // constructor and Prepare also do.
    connect(mPages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0) {
            mForm.ShowSuggestionPage();
            ShowSuggestion();
        }
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages, 1);
    layout->addWidget(buttons);
    mForm.ShowSuggestionPage();
    ShowSuggestion();
}

QLineEdit* TirePressureGuruDialog::MakeEdit(Field field, const char* name, QWidget* parent)
{
    // The edit starts with the field's loaded text, so Load must run before the pages are built.
    auto* edit = new QLineEdit(mForm.Text(field), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(90);
    // textEdited ignores programmatic setText, so only user input reaches the form.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) {
        mForm.SetText(field, text);
        ShowSuggestion();
    });
    // Stored by field for Edit(); building the same field twice would replace the earlier edit in
    // this table.
    mEdits[static_cast<size_t>(field)] = edit;
    return edit;
}

QWidget* TirePressureGuruDialog::BuildSuggestionPage()
{
    auto* page = new QWidget(mPages);
    mSuggestion = PlainLabel(QString(), page);
    mSuggestion->setObjectName(QStringLiteral("ColdTirePressureLabel"));
    QFont big = mSuggestion->font();
    big.setBold(true);
    // Bold at one and a half times the size; the minimum width below is measured after setFont, so
    // it uses the big font.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    mSuggestion->setFont(big);
    // Room for a five-character value such as "000.0" keeps the layout from shifting as the number
    // changes.
    mSuggestion->setMinimumWidth(mSuggestion->fontMetrics().horizontalAdvance(QStringLiteral("000.0")));

    auto* actual = new QHBoxLayout;
    actual->addWidget(PlainLabel(kQuote + tr("With an actual tire temperature of"), page));
    actual->addWidget(MakeEdit(Field::ActualTemp, "ColdTireTempEdit", page));
    actual->addStretch(1);
    auto* suggestion = new QHBoxLayout;
    suggestion->addWidget(PlainLabel(tr("I suggest the following tire pressure:") + kQuote, page));
    suggestion->addWidget(mSuggestion);
    suggestion->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(PlainLabel(tr("The Tire Pressure Guru says:"), page));
    layout->addLayout(actual);
    layout->addLayout(suggestion);
    layout->addStretch(1);
    return page;
}

QWidget* TirePressureGuruDialog::BuildReferencePage()
{
    auto* page = new QWidget(mPages);
    // One group box per reference state, each holding a temperature edit and a pressure edit.
    auto group = [&](const QString& caption, Field temperature, const char* temperatureName, Field pressure,
                     const char* pressureName) {
        auto* box = new QGroupBox(caption, page);
        auto* form = new QFormLayout(box);
        form->addRow(tr("Temperature"), MakeEdit(temperature, temperatureName, box));
        form->addRow(tr("Pressure"), MakeEdit(pressure, pressureName, box));
        return box;
    };
    auto* row = new QHBoxLayout;
    row->addWidget(group(tr("Cold tire"), Field::RefColdTemp, "RefColdTempEdit", Field::RefColdPressure,
                         "RefColdPressureEdit"));
    row->addWidget(group(tr("Hot tire"), Field::RefHotTemp, "RefHotTempEdit", Field::RefHotPressure,
                         "RefHotPressureEdit"));
    row->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(row);
    layout->addStretch(1);
    return page;
}

QLineEdit* TirePressureGuruDialog::Edit(Field field) const
{
    return mEdits[static_cast<size_t>(field)];
}

void TirePressureGuruDialog::Prepare()
{
    // Changes count from this showing, so an edit from an earlier cancelled showing cannot trigger
    // the callback later.
    mForm.ClearDirty();
    mPages->setCurrentIndex(0);
    mForm.ShowSuggestionPage();
    ShowSuggestion();
}

void TirePressureGuruDialog::ShowSuggestion()
{
    mSuggestion->setText(mForm.Suggestion());
}

void TirePressureGuruDialog::done(int result)
{
    // The form goes into the settings on every close, Cancel included; only OK after a change
    // clears the dirty mark and calls the callback.
    mForm.Store(mSettings);
    if (result == QDialog::Accepted && mForm.Dirty()) {
        mForm.ClearDirty();
        if (mSettingsChanged)
            mSettingsChanged();
    }
    QDialog::done(result);
}

} // namespace pw
