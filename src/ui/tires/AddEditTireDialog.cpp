/*
 * Edits one tire record through a TireEditor. It builds one input per TireField, fills the inputs
 * from the editor, writes them back, and lets the editor accept the record into the TireList.
 * Inputs sit in mInputs, indexed by field value: line edits, MRU combo boxes for the remembered
 * lists, date edits with optional ticks, and a notes box. ShownText and SetShownText dispatch on
 * the widget type. Preset records each field's editor text and its text as shown, so CollectInputs
 * can hand back the exact original for unchanged fields. accept has three outcomes: an exception
 * rejects the dialog, a refusal keeps it open on the offending field, and success feeds the MRU
 * lists.
 */
#include "ui/tires/AddEditTireDialog.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/tires/TireList.h"
#include "ui/foundation/MruComboBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pw {

namespace {

// Field values serve directly as indices into the per-field arrays.
size_t Slot(TireField field)
{
    return static_cast<size_t>(field);
}

bool IsDateField(TireField field)
{
    return field == TireField::DatePurchased || field == TireField::DateFirstUse ||
           field == TireField::DateManufactured;
}

// The editor keeps notes with CR LF; the text box works with plain line feeds.
QString ForTextBox(QString text)
{
    // CR LF is replaced first, so one break does not become two; "a\r\nb" becomes "a\nb", and a
    // lone "\r" then becomes "\n".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

AddEditTireDialog::AddEditTireDialog(TireEditor editor, TireList& list, IPrompter& prompter,
                                     QSettings* registry, QWidget* parent)
    : QDialog(parent), mEditor(std::move(editor)), mList(list), mPrompter(prompter)
{
    setWindowTitle(tr("Add/Edit Tire"));
    setObjectName(QStringLiteral("AddEditTireDialog"));
    BuildInputs(registry);
    Preset();
}

void AddEditTireDialog::BuildInputs(QSettings* registry)
{
    // Each line edit is stored under its field, so later code reaches it only through mInputs.
    auto lineEdit = [this](TireField field, const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        mInputs[Slot(field)] = edit;
        return edit;
    };
    lineEdit(TireField::Id, "UniqueIdEdit")->setToolTip(tr("Unique tire id (printed on tire)"));
    lineEdit(TireField::Mileage, "MileageEdit");
    lineEdit(TireField::HeatCycles, "HeatCyclesEdit");
    lineEdit(TireField::Set, "TireSetEdit")
        ->setToolTip(tr("This tire might belong to a predefined tire set"));
    lineEdit(TireField::CircNew, "CircNewEdit");
    lineEdit(TireField::CircFirstUse, "CircFirstUseEdit");
    lineEdit(TireField::CircCurr, "CircCurrEdit");
    // Leaving the new-circumference field lets the editor derive other values at once, while the
    // dialog is still open.
    connect(static_cast<QLineEdit*>(mInputs[Slot(TireField::CircNew)]), &QLineEdit::editingFinished, this,
            &AddEditTireDialog::CircumferenceNewLeft);

    // Fields with a remembered list get a combo box that keeps its recent entries in the given
    // settings, up to the list's limit.
    for (const TireRememberedList& remembered : TireEditor::RememberedLists()) {
        auto* box = new TMRUComboBox(registry, remembered.listName, remembered.limit, this);
        box->setObjectName(remembered.listName + QStringLiteral("Box"));
        box->setMinimumContentsLength(16);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        mInputs[Slot(remembered.field)] = box;
    }

    auto dateEdit = [this](TireField field, const char* name) {
        auto* edit = new QDateEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        mInputs[Slot(field)] = edit;
        return edit;
    };
    dateEdit(TireField::DatePurchased, "PurchaseDateEdit");
    QDateEdit* firstUse = dateEdit(TireField::DateFirstUse, "FirstUseDateEdit");
    QDateEdit* manufactured = dateEdit(TireField::DateManufactured, "ManufactureDateEdit");
    mFirstUseTick = new QCheckBox(tr("First usage date"), this);
    mFirstUseTick->setObjectName(QStringLiteral("FirstUseDateTick"));
    mManufactureTick = new QCheckBox(tr("Manufacture date"), this);
    mManufactureTick->setObjectName(QStringLiteral("ManufactureDateTick"));
    // The ticks enable their date edits, so an unticked date cannot be edited.
    connect(mFirstUseTick, &QCheckBox::toggled, firstUse, &QWidget::setEnabled);
    connect(mManufactureTick, &QCheckBox::toggled, manufactured, &QWidget::setEnabled);

    auto* notes = new QPlainTextEdit(this);
    notes->setObjectName(QStringLiteral("NotesEdit"));
    // With this set, Tab moves to the next input instead of inserting a tab into the notes.
    notes->setTabChangesFocus(true);
    mInputs[Slot(TireField::Notes)] = notes;

    // Only mileage and the three circumferences have unit labels; every other slot in mUnits stays
    // null.
    mUnits[Slot(TireField::Mileage)] = new QLabel(mEditor.MileageUnit(), this);
    for (TireField field : {TireField::CircNew, TireField::CircFirstUse, TireField::CircCurr})
        mUnits[Slot(field)] = new QLabel(mEditor.CircumferenceUnit(), this);

    auto* grid = new QGridLayout;
    // An empty caption places a tick instead of a label: the first-use tick for DateFirstUse and
    // the manufacture tick for any other field.
    auto place = [&](TireField field, const QString& caption, int row, int column) {
        QWidget* input = mInputs[Slot(field)];
        if (caption.isEmpty()) {
            grid->addWidget(field == TireField::DateFirstUse ? mFirstUseTick : mManufactureTick, row, column);
        } else {
            auto* label = new QLabel(caption, this);
            label->setBuddy(input);
            mCaptions[Slot(field)] = label;
            grid->addWidget(label, row, column);
        }
        grid->addWidget(input, row, column + 1);
        // The unit goes in the column right after the input.
        if (QLabel* unit = mUnits[Slot(field)])
            grid->addWidget(unit, row, column + 2);
    };
    place(TireField::Id, tr("Unique ID"), 0, 0);
    place(TireField::Position, tr("Position"), 1, 0);
    place(TireField::Brand, tr("Brand"), 2, 0);
    place(TireField::Dimension, tr("Dimensions"), 3, 0);
    place(TireField::Compound, tr("Compound"), 4, 0);
    place(TireField::Set, tr("Tire set"), 5, 0);
    place(TireField::HeatCycles, tr("Heat cycles"), 6, 0);
    place(TireField::Mileage, tr("Mileage"), 0, 3);
    place(TireField::CircNew, tr("Circumference new"), 1, 3);
    place(TireField::CircFirstUse, tr("Circumference after first use"), 2, 3);
    place(TireField::CircCurr, tr("Current circumference"), 3, 3);
    place(TireField::DatePurchased, tr("Purchase date"), 4, 3);
    place(TireField::DateFirstUse, QString(), 5, 3);
    place(TireField::DateManufactured, QString(), 6, 3);
    // Column 2 holds the left block's units and also keeps a gap before the right block in columns
    // 3 to 5.
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    const bool circumferences = mEditor.ShowsCircumferences();
    // All three circumference fields were placed with a caption and a unit, so none of the widgets
    // here is null.
    for (TireField field : {TireField::CircNew, TireField::CircFirstUse, TireField::CircCurr}) {
        for (QWidget* w : {mInputs[Slot(field)], static_cast<QWidget*>(mUnits[Slot(field)]),
                           static_cast<QWidget*>(mCaptions[Slot(field)])})
            w->setVisible(circumferences);
    }

    auto* notesLabel = new QLabel(tr("Notes"), this);
    notesLabel->setBuddy(notes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &AddEditTireDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &AddEditTireDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(notesLabel);
    layout->addWidget(notes, 1);
    layout->addWidget(buttons);
    // Keeps at least five lines of notes visible.
    notes->setMinimumHeight(notes->fontMetrics().lineSpacing() * 5);
}

QWidget* AddEditTireDialog::Input(TireField field) const
{
    return mInputs[Slot(field)];
}

QCheckBox* AddEditTireDialog::DateTick(TireField field) const
{
    if (field == TireField::DateFirstUse)
        return mFirstUseTick;
    if (field == TireField::DateManufactured)
        return mManufactureTick;
    return nullptr;
}

QLabel* AddEditTireDialog::UnitLabel(TireField field) const
{
    return mUnits[Slot(field)];
}

QString AddEditTireDialog::ShownText(TireField field) const
{
    QWidget* input = mInputs[Slot(field)];
    // The widget type decides how the text is read; date edits fall through and give an empty
    // string.
    if (auto* edit = qobject_cast<QLineEdit*>(input))
        return edit->text();
    if (auto* box = qobject_cast<QComboBox*>(input))
        return box->currentText();
    if (auto* notes = qobject_cast<QPlainTextEdit*>(input))
        return notes->toPlainText();
    return {};
}

void AddEditTireDialog::SetShownText(TireField field, const QString& text)
{
    QWidget* input = mInputs[Slot(field)];
    if (auto* edit = qobject_cast<QLineEdit*>(input))
        edit->setText(text);
    else if (auto* box = qobject_cast<QComboBox*>(input))
        box->setEditText(text);
    else if (auto* notes = qobject_cast<QPlainTextEdit*>(input))
        notes->setPlainText(text);
}

void AddEditTireDialog::Preset()
{
    for (int i = 0; i < kTireFieldCount; ++i) {
        const auto field = static_cast<TireField>(i);
        // Dates bypass the text path; the purchase date has no tick, so it stays enabled.
        if (IsDateField(field)) {
            const TireDateInput input = mEditor.Date(field);
            static_cast<QDateEdit*>(mInputs[Slot(field)])->setDate(input.date);
            if (QCheckBox* tick = DateTick(field)) {
                tick->setChecked(input.ticked);
                mInputs[Slot(field)]->setEnabled(input.ticked);
            }
            continue;
        }
        // Only the notes are converted for the text box; other fields are shown exactly as the
        // editor holds them.
        const QString text =
            field == TireField::Notes ? ForTextBox(mEditor.Text(field)) : mEditor.Text(field);
        mPresetText[Slot(field)] = mEditor.Text(field);
        SetShownText(field, text);
        // The text is read back from the widget because what it shows can differ from what was
        // set.
        mPresetShown[Slot(field)] = ShownText(field);
    }
}

void AddEditTireDialog::CollectInputs()
{
    for (int i = 0; i < kTireFieldCount; ++i) {
        const auto field = static_cast<TireField>(i);
        if (IsDateField(field)) {
            const QCheckBox* tick = DateTick(field);
            // A date without a tick always counts as ticked.
            mEditor.SetDate(field, {static_cast<QDateEdit*>(mInputs[Slot(field)])->date(),
                                    tick ? tick->isChecked() : true});
            continue;
        }
        // An input showing its preset text hands back the editor's own text, so nothing stored drifts by
        // being shown (notes differ in their line breaks).
        const QString shown = ShownText(field);
        mEditor.SetText(field, shown == mPresetShown[Slot(field)] ? mPresetText[Slot(field)] : shown);
    }
}

void AddEditTireDialog::CircumferenceNewLeft()
{
    // The editor first gets all current inputs, so it works from what is on screen.
    CollectInputs();
    const QString before = mEditor.Text(TireField::CircCurr);
    mEditor.CircumferenceNewLeft();
    const QString after = mEditor.Text(TireField::CircCurr);
    // The current circumference is rewritten only when the editor changed it, so unchanged input
    // is left as the user typed it.
    if (after != before)
        SetShownText(TireField::CircCurr, after);
}

void AddEditTireDialog::FocusInput(TireField field)
{
    QWidget* input = mInputs[Slot(field)];
    input->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(input))
        edit->selectAll();
}

void AddEditTireDialog::accept()
{
    // Inputs are collected before Accept, because the editor checks and stores only its own copy.
    CollectInputs();
    QString refusal;
    try {
        refusal = mEditor.Accept(mList);
    } catch (const PwError& e) {
        mPrompter.Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        // An exception closes the dialog as cancelled after the message is shown.
        reject();
        return;
    }
    if (!refusal.isEmpty()) {
        mPrompter.Ask(PromptKind::Error, refusal, PromptButtons::Ok);
        // A refusal keeps the dialog open with focus on the field the editor names.
        FocusInput(mEditor.FocusField());
        return;
    }
    // Trimmed texts go into the remembered lists only after a successful accept.
    for (const TireRememberedList& remembered : TireEditor::RememberedLists())
        static_cast<TMRUComboBox*>(mInputs[Slot(remembered.field)])
            ->AddText(ShownText(remembered.field).trimmed());
    QDialog::accept();
}

} // namespace pw
