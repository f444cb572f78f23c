/*
 * Builds the engine page's two tabs over an EngineSetup and keeps widgets and model in step both
 * ways. Widget signals write each edit into the model at once. The mLoading flag stops the page's
 * own updates in ShowField, Reload and ApplyShape from echoing back as edits. Model signals drive
 * the view: ValuesReplaced reloads every field, ShapeChanged reselects type, cylinders and
 * crankshafts and sets which rows and grids show, and FieldChanged refreshes one field. Field
 * widgets are kept by file key in mFields, which Reload walks and FieldWidget looks up.
 */
#include "ui/setups/EngineSetupPage.h"

#include "core/foundation/Translate.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/EngineType.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"
#include "ui/foundation/MruComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

// Remembered entries per row of the detail grids.
constexpr int kGridListLimit = 10;
// Fixed width of the field inputs and the three count/type combo boxes.
constexpr int kFieldWidth = 220;

// Searches the basic fields, then the four-stroke fields, and returns the first key match or
// nullptr. BuildBasicTab dereferences the result, so every key it passes must be in one of these
// lists.
const EngineSetup::Field* FindField(const char* key)
{
    for (const auto& fields : {EngineSetup::BasicFields(), EngineSetup::FourStrokeFields()}) {
        for (const EngineSetup::Field& f : fields) {
            if (qstrcmp(f.key, key) == 0)
                return &f;
        }
    }
    return nullptr;
}

QString CylinderCaption(int column)
{
    // Columns are zero-based, so column 0 is captioned "Cylinder 1".
    return Fmt(Tr("Cylinder %d"), {QString::number(column + 1)});
}

// Counts(3) gives "1", "2", "3". Item index i stands for count i + 1, which the cylinder and
// crankshaft handlers and ApplyShape rely on.
QStringList Counts(int max)
{
    QStringList items;
    for (int i = 1; i <= max; ++i)
        items << QString::number(i);
    return items;
}

} // namespace

EngineSetupPage::EngineSetupPage(EngineSetup* engine, QSettings* settings, QWidget* parent)
    : QWidget(parent), mEngine(engine), mSettings(settings)
{
    mTabs = new QTabWidget(this);
    mTabs->addTab(BuildBasicTab(), tr("Basic settings"));
    mTabs->addTab(BuildDetailsTab(settings), tr("Detailed settings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mTabs);

    connect(mEngine, &SetupCategory::ValuesReplaced, this, &EngineSetupPage::Reload);
    connect(mEngine, &EngineSetup::ShapeChanged, this, &EngineSetupPage::ApplyShape);
    connect(mEngine, &EngineSetup::FieldChanged, this, &EngineSetupPage::ShowField);
    Reload();
}

QWidget* EngineSetupPage::MakeFieldBox(const char* key, const char* listName, QSettings* settings)
{
    const QString name = QString::fromLatin1(key);
    QWidget* widget = nullptr;
    // A field with a list name gets a remembered-values combo of 5 entries under that list.
    // Without one it gets a plain line edit. The combo's editTextChanged also fires on
    // setEditText, so both handlers check mLoading.
    if (*listName) {
        auto* box = new TMRUComboBox(settings, QString::fromLatin1(listName), 5, this);
        connect(box, &QComboBox::editTextChanged, this, [this, name](const QString& text) {
            if (!mLoading)
                mEngine->EditFieldText(name, text);
        });
        widget = box;
    } else {
        auto* edit = new QLineEdit(this);
        connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
            if (!mLoading)
                mEngine->EditFieldText(name, text);
        });
        widget = edit;
    }
    widget->setObjectName(name);
    widget->setFixedWidth(kFieldWidth);
    // A repeated key would replace the earlier widget in the hash.
    mFields.insert(name, widget);
    return widget;
}

QWidget* EngineSetupPage::BuildBasicTab()
{
    auto* tab = new QWidget(this);
    // Adds one field row: its translated caption and a new input box.
    auto field = [&](QFormLayout* form, const char* key) {
        const EngineSetup::Field* f = FindField(key);
        form->addRow(Tr(f->caption), MakeFieldBox(f->key, f->listName, mSettings));
    };

    auto* left = new QFormLayout;
    field(left, "engine");
    mEngineType = new QComboBox(this);
    mEngineType->setFixedWidth(kFieldWidth);
    mEngineType->setObjectName(QStringLiteral("type"));
    mEngineType->addItems(EngineTypeItems());
    left->addRow(tr("Engine type"), mEngineType);
    mCylinders = new QComboBox(this);
    mCylinders->setFixedWidth(kFieldWidth);
    mCylinders->setObjectName(QStringLiteral("num_of_cylinders"));
    // kMaxCylinders items, where index = count - 1.
    mCylinders->addItems(Counts(kMaxCylinders));
    left->addRow(tr("Cylinders"), mCylinders);
    mCrankshafts = new QComboBox(this);
    mCrankshafts->setFixedWidth(kFieldWidth);
    mCrankshafts->setObjectName(QStringLiteral("num_of_crankshafts"));
    mCrankshafts->addItems(CrankshaftCountItems());
    left->addRow(tr("Crankshafts"), mCrankshafts);
    for (const char* key : {"bore", "stroke", "pistons", "head"})
        field(left, key);

    mBasicRight = new QFormLayout;
    for (const char* key : {"ignition", "sparkplug", "gasoline", "gearbox_oil", "premix_oil", "premix_ratio",
                            "clutch", "exhaust"})
        field(mBasicRight, key);

    auto* other = new QFormLayout;
    field(other, "other");
    // setFixedWidth had pinned both limits; resetting both lets the "other" line stretch across
    // the tab.
    mFields.value(QStringLiteral("other"))->setMinimumWidth(0);
    mFields.value(QStringLiteral("other"))->setMaximumWidth(QWIDGETSIZE_MAX);

    mDynoData = new QPushButton(tr("&Dyno Data"), this);
    // The click is forwarded as the page's own signal.
    connect(mDynoData, &QPushButton::clicked, this, &EngineSetupPage::DynoDataRequested);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addSpacing(24);
    columns->addLayout(mBasicRight);
    columns->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mDynoData);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(columns);
    layout->addLayout(other);
    layout->addLayout(buttons);
    layout->addStretch(1);

    // These are connected after addItems, so the index change caused by filling the empty combos
    // is not sent to the model.
    connect(mEngineType, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!mLoading)
            mEngine->EditEngineType(index);
    });
    connect(mCylinders, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!mLoading)
            mEngine->EditCylinders(index + 1);
    });
    connect(mCrankshafts, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!mLoading)
            mEngine->EditCrankshafts(index + 1);
    });
    return tab;
}

QWidget* EngineSetupPage::BuildDetailsTab(QSettings* settings)
{
    auto* tab = new QWidget(this);

    // Builds one detail grid: a model over the setup grid with "Cylinder n" column captions and a
    // row filter, and a view that remembers kGridListLimit entries per row. Any cell edit marks
    // the engine changed.
    auto makeGrid = [&](SetupGrid* grid, const QString& name, auto shown) {
        auto* model = new GroupedGridModel(grid, this);
        model->SetColumnCaption(CylinderCaption);
        model->SetRowShown(shown);
        auto* view = new GroupedGridView(settings, kGridListLimit, tab);
        view->setObjectName(name);
        view->SetGridModel(model);
        connect(model, &GroupedGridModel::CellEdited, mEngine, [this] { mEngine->MarkChanged(); });
        return std::pair{model, view};
    };
    std::tie(mTwoStrokeModel, mTwoStrokeView) =
        makeGrid(&mEngine->TwoStrokeDetails(), QStringLiteral("TwoStrokeDetails"),
                 [this](int row) { return TwoStrokeRowShown(mEngine->EngineType(), row); });
    std::tie(mFourStrokeModel, mFourStrokeView) = makeGrid(
        &mEngine->FourStrokeDetails(), QStringLiteral("FourStrokeDetails"), [](int) { return true; });

    mFourStrokeBox = new QGroupBox(tr("4-stroke"), tab);
    auto* fourStroke = new QFormLayout(mFourStrokeBox);
    for (const EngineSetup::Field& f : EngineSetup::FourStrokeFields())
        fourStroke->addRow(Tr(f.caption), MakeFieldBox(f.key, f.listName, settings));

    auto* notesBox = new QGroupBox(Tr("Other"), tab);
    mOtherNotes = new QPlainTextEdit(notesBox);
    mOtherNotes->setObjectName(QStringLiteral("details_other"));
    auto* notesLayout = new QVBoxLayout(notesBox);
    notesLayout->addWidget(mOtherNotes);
    connect(mOtherNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (mLoading)
            return;
        const QString text = mOtherNotes->toPlainText();
        // Empty text gives an empty list rather than one empty line. Otherwise "a\nb" becomes
        // {"a", "b"}.
        mEngine->EditOtherNotes(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
    });

    auto* grids = new QVBoxLayout;
    grids->addWidget(mTwoStrokeView);
    grids->addWidget(mFourStrokeView);
    auto* side = new QVBoxLayout;
    side->addWidget(mFourStrokeBox);
    side->addWidget(notesBox, 1);
    auto* layout = new QHBoxLayout(tab);
    layout->addLayout(grids, 3);
    layout->addLayout(side, 1);
    return tab;
}

void EngineSetupPage::ShowField(const QString& key)
{
    // An unknown key gives a null widget; qobject_cast of null is null, so nothing is set.
    QWidget* w = mFields.value(key);
    const QString text = mEngine->FieldText(key);
    // Guards the text change so it is not written back as an edit.
    mLoading = true;
    if (auto* box = qobject_cast<QComboBox*>(w))
        box->setEditText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    mLoading = false;
}

void EngineSetupPage::Reload()
{
    for (auto it = mFields.cbegin(); it != mFields.cend(); ++it)
        ShowField(it.key());
    mLoading = true;
    // Joins with newlines, the reverse of the split in the notes handler.
    mOtherNotes->setPlainText(mEngine->OtherNotes().join(QLatin1Char('\n')));
    mLoading = false;
    // Selections and visibility come last, after every field shows its value.
    ApplyShape();
}

void EngineSetupPage::ApplyShape()
{
    const EngineShape shape = mEngine->Shape();
    mLoading = true;
    mEngineType->setCurrentIndex(mEngine->EngineType());
    // Count to item index: 1 cylinder is index 0.
    mCylinders->setCurrentIndex(mEngine->Cylinders() - 1);
    mCrankshafts->setCurrentIndex(mEngine->Crankshafts() - 1);
    mLoading = false;
    // The premix rows show only when the shape asks for premix fields.
    mBasicRight->setRowVisible(mFields.value(QStringLiteral("premix_oil")), shape.premixFields);
    mBasicRight->setRowVisible(mFields.value(QStringLiteral("premix_ratio")), shape.premixFields);
    mFourStrokeBox->setVisible(shape.fourStrokeDetails);
    mTwoStrokeView->setVisible(shape.twoStrokeDetails);
    mFourStrokeView->setVisible(shape.fourStrokeDetails);
    // A new layout drops any open cell editor without writing it.
    mTwoStrokeModel->SetValueColumns(mEngine->Cylinders());
    mFourStrokeModel->SetValueColumns(mEngine->Cylinders());
}

void EngineSetupPage::CommitEditors()
{
    // Only the grids can hold unwritten text; field edits reach the model as they happen.
    mTwoStrokeView->CommitEditor();
    mFourStrokeView->CommitEditor();
}

} // namespace pw
