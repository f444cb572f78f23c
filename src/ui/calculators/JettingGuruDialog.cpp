/*
 * Builds the jetting calculator window around one JettingGuruForm. The constructor loads the form
 * from the settings, builds both pages and fills the widgets through ShowForm. Edits on the
 * suggestion page go straight into the form and refresh only the suggestion table. Edited
 * references refresh it through the reference model's signal, and returning to the first page
 * recomputes the form. done writes a changed form back into the settings and then calls the
 * callback.
 */
#include "ui/calculators/JettingGuruDialog.h"

#include "core/foundation/Settings.h"
#include "ui/calculators/JettingGuruTables.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace pw {

namespace {

// Opens the Guru's quoted sentence on the value line; the matching closing quote ends the
// suggestion label.
const QString kQuote = QStringLiteral("\"");

QTableView* MakeTable(QAbstractItemModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->setWordWrap(false);
    // Rows get a fixed height of one text line plus 6 pixels, and the first column takes the spare
    // width.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return view;
}

QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// mForm is declared before the two models, so it is constructed before they take a reference to
// it; mPages must exist before the page builders use it as a parent.
JettingGuruDialog::JettingGuruDialog(Settings& settings, std::function<void()> settingsChanged,
                                     QWidget* parent)
    : QDialog(parent), mSettings(settings), mSettingsChanged(std::move(settingsChanged)),
      mReferences(new JettingReferenceModel(mForm, this)), mSuggestions(new JetSuggestionModel(mForm, this)),
      mPages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("JettingGuruDlg"));
    setWindowTitle(tr("Jetting Guru!"));
    // Load comes before the ShowForm call at the end, which copies the loaded values into the
    // widgets.
    mForm.Load(settings);

    mPages->addTab(BuildSuggestionPage(), tr("Suggestion"));
    mPages->addTab(BuildReferencePage(), tr("Reference values"));
    // The references may have changed on the other page.
    connect(mPages, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0) {
            mForm.Recompute();
            SuggestionsChanged();
        }
    });
    connect(mReferences, &JettingReferenceModel::ReferenceEdited, this,
            &JettingGuruDialog::SuggestionsChanged);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages, 1);
    layout->addWidget(buttons);
    ShowForm();
    resize(560, 640);
}

QWidget* JettingGuruDialog::BuildSuggestionPage()
{
    auto* page = new QWidget(mPages);
    mSelected = new QLineEdit(page);
    mSelected->setObjectName(QStringLiteral("SelectedValueEdit"));
    mSelected->setMaximumWidth(90);
    // textEdited fires only for the user's typing, not for setText in ShowForm, so filling the
    // field does not write back into the form.
    connect(mSelected, &QLineEdit::textEdited, this, [this](const QString& text) {
        mForm.SetSelectedValue(text);
        SuggestionsChanged();
    });
    mSentence = PlainLabel(QString(), page);
    mUnit = PlainLabel(QString(), page);

    mMethod = new QComboBox(page);
    mMethod->setObjectName(QStringLiteral("MethodBox"));
    mMethod->addItems({tr("Linear interpolation"), tr("4th root")});
    // activated reacts only to the user, so ShowForm's setCurrentIndex leaves the form unchanged.
    connect(mMethod, &QComboBox::activated, this, [this](int index) {
        // Item 1 is the 4th root and any other item is linear interpolation; ShowForm casts the
        // enum back to an index, so the item order must match the enum values.
        mForm.SetMethod(index == 1 ? JettingMethod::FourthRoot : JettingMethod::LinearInterpolation);
        SuggestionsChanged();
    });
    mJetType = new QComboBox(page);
    mJetType->setObjectName(QStringLiteral("JetTypeBox"));
    mJetType->addItems({tr("Flow (area)"), tr("Diameter")});
    connect(mJetType, &QComboBox::activated, this, [this](int index) {
        // Item 1 is diameter, otherwise flow area; the same ordering rule as the method box
        // applies.
        mForm.SetJetType(index == 1 ? JetType::Diameter : JetType::FlowArea);
        SuggestionsChanged();
    });

    mSuggestionView = MakeTable(mSuggestions, page);
    mSuggestionView->setObjectName(QStringLiteral("SuggestionTable"));
    // The suggestions are computed, so this table is view only: no editing, selection or focus.
    mSuggestionView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mSuggestionView->setSelectionMode(QAbstractItemView::NoSelection);
    mSuggestionView->setFocusPolicy(Qt::NoFocus);
    mSuggestionView->setColumnWidth(1, 110);

    auto* value = new QHBoxLayout;
    value->addWidget(mSentence);
    value->addWidget(mSelected);
    value->addWidget(mUnit);
    value->addStretch(1);

    auto* choices = new QFormLayout;
    choices->addRow(tr("Method"), mMethod);
    choices->addRow(tr("Jet sizes are proportional to"), mJetType);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(PlainLabel(tr("The Jetting Guru says:"), page));
    layout->addLayout(value);
    layout->addWidget(PlainLabel(tr("I suggest the following jet sizes:") + kQuote, page));
    layout->addWidget(mSuggestionView, 1);
    layout->addLayout(choices);
    return page;
}

QWidget* JettingGuruDialog::BuildReferencePage()
{
    auto* page = new QWidget(mPages);
    auto* note =
        PlainLabel(tr("The Jetting Guru uses either linear interpolation or the 4th root of the ratio of "
                      "air densities to calculate jet sizes.\nEnter values of \"perfect\" jet and RAD "
                      "combinations here to use as reference values."),
                   page);
    note->setWordWrap(true);
    mReferenceView = MakeTable(mReferences, page);
    mReferenceView->setObjectName(QStringLiteral("ReferenceTable"));
    // Column 0 already stretches through MakeTable; the remaining columns get a fixed width.
    for (int c = 1; c < JettingGuruForm::kColumns; ++c)
        mReferenceView->setColumnWidth(c, 80);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(note);
    layout->addWidget(mReferenceView, 1);
    return page;
}

QAbstractItemModel* JettingGuruDialog::ReferenceModel() const
{
    return mReferences;
}

QAbstractItemModel* JettingGuruDialog::SuggestionModel() const
{
    return mSuggestions;
}

void JettingGuruDialog::Prepare(const QString& shownDensity)
{
    // The display choice is read from mSettings.mUseAD at each call, not once at construction.
    mForm.Prepare(shownDensity, mSettings.mUseAD);
    ShowForm();
    // If the reference page was current, this switch also fires the recompute handler connected in
    // the constructor.
    mPages->setCurrentIndex(0);
}

void JettingGuruDialog::ShowForm()
{
    mSentence->setText(kQuote + mForm.ValueSentence());
    mUnit->setText(mForm.ValueUnit());
    // Compared first so that an unchanged text is not set again, because setText would move the
    // cursor to the end.
    if (mSelected->text() != mForm.SelectedValue())
        mSelected->setText(mForm.SelectedValue());
    mMethod->setCurrentIndex(static_cast<int>(mForm.Method()));
    mJetType->setCurrentIndex(static_cast<int>(mForm.JetKind()));
    mReferences->Refresh();
    mSuggestions->Refresh();
}

void JettingGuruDialog::SuggestionsChanged()
{
    // Only the suggestion table is refreshed; the reference view has already shown its own edit.
    mSuggestions->Refresh();
}

void JettingGuruDialog::done(int result)
{
    // Every close passes here, since Close and Esc both reject. Nothing is stored while the form
    // is unchanged, and the dirty mark is cleared so the next close does not store again.
    if (mForm.Dirty()) {
        mForm.Store(mSettings);
        mForm.ClearDirty();
        if (mSettingsChanged)
            mSettingsChanged();
    }
    QDialog::done(result);
}

} // namespace pw
