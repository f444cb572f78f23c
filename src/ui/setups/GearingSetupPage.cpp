/*
 * Builds the gearing page and keeps it in step with GearingSetup. User input calls a setter on the
 * model, and the model's FieldsEdited and ValuesReplaced signals run Refresh, which copies the
 * model into the widgets, then CalcNewSpeeds, which computes the ratios and speed rows and shows
 * them. The mRefreshing flag keeps the page's own widget changes from being sent back; it is saved
 * and restored with std::exchange, so a nested guard survives. The right side is a stack with the
 * speed panel at index 0 and the per-gear symbol tables at index 1. The power chart is a
 * parentless window made on first show and deleted with the page.
 */
#include "ui/setups/GearingSetupPage.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Units.h"
#include "core/setups/DynoTable.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/GearingSetupInputs.h"
#include "ui/calculators/GearRatioDialog.h"
#include "ui/calculators/PowerChartDialog.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"
#include "ui/foundation/WidgetHelpers.h"
#include "ui/setups/GearingSpeedRowsModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

namespace pw {

namespace {

using Text = GearingSetup::Text;
using GearText = GearingSetup::GearText;

// Equal text is skipped, so setText does not reset the cursor in a field being typed in.
void SetTextIfChanged(QLineEdit* edit, const QString& text)
{
    if (edit->text() != text)
        edit->setText(text);
}

void SetEditTextIfChanged(QComboBox* box, const QString& text)
{
    if (box->currentText() != text)
        box->setEditText(text);
}

QLineEdit* NumberEdit(QWidget* parent, const QString& objectName, int chars = 6)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    // Width of chars + 3 zero digits: the default 6 gives nine.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (chars + 3));
    return edit;
}

// Shows a computed ratio; it cannot be edited or focused.
QLineEdit* ShownRatio(QWidget* parent, const QString& objectName)
{
    QLineEdit* edit = NumberEdit(parent, objectName);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QComboBox* RpmBox(QWidget* parent, const QString& objectName)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    MakeEditable(box);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Typed rpm must not be completed to a listed one ("75" is not "7500").
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(15);
    box->addItems(GearingSetup::RpmChoices());
    return box;
}

} // namespace

GearingSetupPage::GearingSetupPage(GearingSetup& setup, QWidget* parent)
    : QWidget(parent), mSetup(setup), mDistanceUnit(unitword::Metres())
{
    setObjectName(QStringLiteral("GearingSetupPage"));
    // Dialogs run through this member, by default as a modal exec().
    mRunDialog = [](QDialog& dialog) { return dialog.exec(); };
    BuildPage();
    connect(&mSetup, &GearingSetup::FieldsEdited, this, [this] {
        Refresh();
        CalcNewSpeeds();
    });
    connect(&mSetup, &GearingSetup::ValuesReplaced, this, [this] {
        Refresh();
        CalcNewSpeeds();
    });
    Refresh();
    // SetMode also selects the mode box, shows the explanation and runs the first calculation.
    SetMode(CalcMode::Normal);
}

GearingSetupPage::~GearingSetupPage()
{
    // The chart is a window of its own; it goes with the page.
    delete mPowerChart.data();
}

void GearingSetupPage::BuildPage()
{
    auto* left = new QVBoxLayout;
    left->addWidget(BuildFinalDrive());
    left->addStretch(1);

    // The index order matters: SymbolEditorOpen and CloseSymbolEditor take index 1 as the symbol
    // editor.
    mRightStack = new QStackedWidget(this);
    mRightStack->addWidget(BuildSpeedPanel());
    mRightStack->addWidget(BuildSymbolEditor());

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(BuildGearBox(), 0, Qt::AlignTop);
    layout->addWidget(mRightStack, 1);
}

// Records the edit and its field so Refresh can copy the value back. textEdited fires only on user
// typing, so Refresh's setText does not loop back into SetValue.
QLineEdit* GearingSetupPage::BindText(int field, const QString& objectName)
{
    QLineEdit* edit = NumberEdit(this, objectName);
    mTextFields.append({edit, field});
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { mSetup.SetValue(static_cast<Text>(field), text); });
    return edit;
}

QWidget* GearingSetupPage::BuildFinalDrive()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* finalDrive = new QGroupBox(tr("Final drive"), column);
    auto* finalLayout = new QVBoxLayout(finalDrive);
    mShaftDrive = new QCheckBox(tr("Shaft drive"), finalDrive);
    mShaftDrive->setObjectName(QStringLiteral("ShaftDriveCheckBox"));
    // clicked fires only on user action, not on Refresh's setChecked.
    connect(mShaftDrive, &QCheckBox::clicked, this, [this](bool on) { mSetup.SetShaftDrive(on); });
    finalLayout->addWidget(mShaftDrive);

    mChainPanel = new QWidget(finalDrive);
    auto* chain = new QFormLayout(mChainPanel);
    chain->setContentsMargins(0, 0, 0, 0);
    chain->addRow(tr("Countershaft"), BindText(int(Text::Countershaft), QStringLiteral("CountershaftEdit")));
    chain->addRow(tr("Rear sprocket"), BindText(int(Text::RearSprocket), QStringLiteral("RearSprocketEdit")));
    QLineEdit* chainEdit = BindText(int(Text::Chain), QStringLiteral("ChainEdit"));
    // The chain entry is not number-sized, so its width limit is lifted.
    chainEdit->setMaximumWidth(QWIDGETSIZE_MAX);
    chain->addRow(tr("Chain"), chainEdit);
    mChainRatio = ShownRatio(mChainPanel, QStringLiteral("ChainRatioEdit"));
    chain->addRow(tr("Ratio"), mChainRatio);
    finalLayout->addWidget(mChainPanel);

    mShaftPanel = new QWidget(finalDrive);
    auto* shaft = new QFormLayout(mShaftPanel);
    shaft->setContentsMargins(0, 0, 0, 0);
    shaft->addRow(tr("Input"), BindText(int(Text::ShaftInput), QStringLiteral("ShaftInputEdit")));
    shaft->addRow(tr("Output"), BindText(int(Text::ShaftOutput), QStringLiteral("ShaftOutputEdit")));
    mShaftRatio = ShownRatio(mShaftPanel, QStringLiteral("ShaftRatioEdit"));
    shaft->addRow(tr("Ratio"), mShaftRatio);
    finalLayout->addWidget(mShaftPanel);
    layout->addWidget(finalDrive);

    auto* primary = new QGroupBox(tr("Primary drive"), column);
    primary->setToolTip(tr("Set to 1 for cars"));
    auto* primaryLayout = new QGridLayout(primary);
    auto* inLabel = new QLabel(tr("Input"), primary);
    auto* outLabel = new QLabel(tr("Output"), primary);
    QLineEdit* in = BindText(int(Text::PrimaryInput), QStringLiteral("PrimaryInputEdit"));
    QLineEdit* out = BindText(int(Text::PrimaryOutput), QStringLiteral("PrimaryOutputEdit"));
    mPrimaryRatio = ShownRatio(primary, QStringLiteral("PrimaryRatioEdit"));
    primaryLayout->addWidget(inLabel, 0, 0);
    primaryLayout->addWidget(outLabel, 0, 1);
    primaryLayout->addWidget(new QLabel(tr("Ratio"), primary), 0, 2);
    primaryLayout->addWidget(in, 1, 0);
    primaryLayout->addWidget(out, 1, 1);
    primaryLayout->addWidget(mPrimaryRatio, 1, 2);
    // Widgets in mTeethOnly are hidden while ratios are entered directly.
    mTeethOnly << inLabel << outLabel << in << out;
    layout->addWidget(primary);

    auto* tire = new QGroupBox(tr("Drive tire"), column);
    auto* tireLayout = new QVBoxLayout(tire);
    mCircumferenceCaption = new QLabel(tire);
    QLineEdit* circumference = BindText(int(Text::Circumference), QStringLiteral("CircumferenceEdit"));
    mCircumferenceCaption->setBuddy(circumference);
    tireLayout->addWidget(mCircumferenceCaption);
    tireLayout->addWidget(circumference);
    layout->addWidget(tire);
    return column;
}

QWidget* GearingSetupPage::BuildGearBox()
{
    auto* box = new QGroupBox(tr("Gear box"), this);
    auto* grid = new QGridLayout(box);
    auto* inCaption = new QLabel(tr("Input"), box);
    auto* outCaption = new QLabel(tr("Output"), box);
    grid->addWidget(new QLabel(tr("Symbol"), box), 0, 1);
    grid->addWidget(inCaption, 0, 2);
    grid->addWidget(outCaption, 0, 3);
    grid->addWidget(new QLabel(tr("Ratio"), box), 0, 4);
    mTeethOnly << inCaption << outCaption;

    // Row 0 holds the captions, so gear g goes in row g + 1.
    for (int g = 0; g < kGears; ++g) {
        const QString n = QString::number(g + 1);
        grid->addWidget(new QLabel(GearCaption(g), box), g + 1, 0);

        auto* symbol = new QComboBox(box);
        symbol->setObjectName(QStringLiteral("Gear%1SymbolCombo").arg(n));
        symbol->setMinimumContentsLength(8);
        symbol->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // activated fires only on user choice and passes the chosen symbol's text.
        connect(symbol, &QComboBox::activated, this,
                [this, g, symbol](int index) { mSetup.ChooseSymbol(g, symbol->itemText(index)); });
        mSymbolBoxes[g] = symbol;

        // Builds one gear field, named for example "Gear1InputEdit", whose edits go to
        // SetGearText.
        const auto bindGear = [&](GearText field, const QString& name) {
            QLineEdit* edit = NumberEdit(box, QStringLiteral("Gear%1%2Edit").arg(n, name));
            connect(edit, &QLineEdit::textEdited, this,
                    [this, g, field](const QString& text) { mSetup.SetGearText(g, field, text); });
            return edit;
        };
        mGearInputs[g] = bindGear(GearText::Input, QStringLiteral("Input"));
        mGearOutputs[g] = bindGear(GearText::Output, QStringLiteral("Output"));
        mGearRatios[g] = bindGear(GearText::Ratio, QStringLiteral("Ratio"));
        // The ratio edit is not teeth-only, so it stays visible in both modes.
        mTeethOnly << mGearInputs[g] << mGearOutputs[g];

        grid->addWidget(symbol, g + 1, 1);
        grid->addWidget(mGearInputs[g], g + 1, 2);
        grid->addWidget(mGearOutputs[g], g + 1, 3);
        grid->addWidget(mGearRatios[g], g + 1, 4);
    }

    mEnterRatios = new QCheckBox(tr("Enter ratios"), box);
    mEnterRatios->setObjectName(QStringLiteral("EnterRatiosCheckBox"));
    connect(mEnterRatios, &QCheckBox::clicked, this, [this](bool on) { mSetup.SetEnterRatios(on); });
    mUseSymbols = new QCheckBox(tr("Use gear symbols"), box);
    mUseSymbols->setObjectName(QStringLiteral("UseGearSymbolsCheckBox"));
    connect(mUseSymbols, &QCheckBox::clicked, this, [this](bool on) { mSetup.SetUseSymbols(on); });
    mEditSymbols = new QPushButton(tr("Edit gear symbols"), box);
    mEditSymbols->setObjectName(QStringLiteral("EditGearSymbolsButton"));
    connect(mEditSymbols, &QPushButton::clicked, this, &GearingSetupPage::EditGearBoxSymbolsButtonClick);

    // The check boxes and button go in the rows under the last gear.
    const int below = kGears + 1;
    grid->addWidget(mEnterRatios, below, 0, 1, 5);
    grid->addWidget(mUseSymbols, below + 1, 0, 1, 5);
    grid->addWidget(mEditSymbols, below + 2, 0, 1, 3, Qt::AlignLeft);
    return box;
}

QWidget* GearingSetupPage::BuildSpeedPanel()
{
    auto* panel = new QGroupBox(tr("Speeds"), this);
    auto* form = new QGridLayout;
    mSpeedUnit = new QComboBox(panel);
    mSpeedUnit->setObjectName(QStringLiteral("SpeedUnitCombo"));
    // The stored words, untranslated: the calculation compares them.
    mSpeedUnit->addItem(unitword::Kmh(), unitword::Kmh());
    mSpeedUnit->addItem(unitword::Mph(), unitword::Mph());
    connect(mSpeedUnit, &QComboBox::activated, this,
            [this](int index) { mSetup.SetValue(Text::SpeedUnit, mSpeedUnit->itemData(index).toString()); });
    mRpm = RpmBox(panel, QStringLiteral("RpmCombo"));
    mLowLimit = RpmBox(panel, QStringLiteral("LowLimitCombo"));
    // editTextChanged also fires on Refresh's setEditText, so writes are dropped while refreshing.
    connect(mRpm, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!mRefreshing)
            mSetup.SetValue(Text::Rpm, text);
    });
    connect(mLowLimit, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!mRefreshing)
            mSetup.SetValue(Text::LowLimit, text);
    });
    mModeBox = new QComboBox(panel);
    mModeBox->setObjectName(QStringLiteral("ModeCombo"));
    mModeBox->addItems(CalcModeNames());
    connect(mModeBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 (an empty combo) is ignored.
        if (!mRefreshing && index >= 0)
            SetMode(static_cast<CalcMode>(index));
    });
    mFixSpeedCaption = new QLabel(tr("Enter fix speed"), panel);
    mFixSpeed = NumberEdit(panel, QStringLiteral("FixSpeedEdit"));
    mFixSpeedCaption->setBuddy(mFixSpeed);
    // The fix speed is not stored in the model; CalcNewSpeeds reads it from the edit.
    connect(mFixSpeed, &QLineEdit::textEdited, this, [this] { CalcNewSpeeds(); });

    form->addWidget(new QLabel(tr("Unit"), panel), 0, 0);
    form->addWidget(mSpeedUnit, 0, 1);
    form->addWidget(new QLabel(tr("Rpm"), panel), 0, 2);
    form->addWidget(mRpm, 0, 3);
    form->addWidget(new QLabel(tr("Low limit"), panel), 0, 4);
    form->addWidget(mLowLimit, 0, 5);
    form->addWidget(mModeBox, 1, 0, 1, 2);
    form->addWidget(mFixSpeedCaption, 1, 2, 1, 2, Qt::AlignRight);
    form->addWidget(mFixSpeed, 1, 4);
    form->setColumnStretch(6, 1);

    mSpeedRows = new GearingSpeedRowsModel(this);
    auto* rows = new QTableView(panel);
    rows->setObjectName(QStringLiteral("SpeedRowsView"));
    rows->setModel(mSpeedRows);
    rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rows->setSelectionMode(QAbstractItemView::NoSelection);
    rows->setFocusPolicy(Qt::NoFocus);
    rows->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    rows->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    rows->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Sized to the header, kGears rows and both frame edges, so every gear shows without scroll
    // bars.
    rows->setFixedHeight(rows->horizontalHeader()->sizeHint().height() +
                         kGears * rows->verticalHeader()->defaultSectionSize() + 2 * rows->frameWidth());

    mExplanation = new QLabel(panel);
    mExplanation->setObjectName(QStringLiteral("ExplanationLabel"));
    mExplanation->setTextFormat(Qt::PlainText);
    mExplanation->setWordWrap(true);
    mExplanation->setMinimumHeight(mExplanation->fontMetrics().lineSpacing() * 4);
    mExplanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* ratios = new QPushButton(tr("Show gear ratios"), panel);
    ratios->setObjectName(QStringLiteral("ShowGearRatiosButton"));
    connect(ratios, &QPushButton::clicked, this, &GearingSetupPage::ShowGearRatiosButtonClick);
    mShowPowerChart = new QCheckBox(tr("Show PowerChart"), panel);
    mShowPowerChart->setObjectName(QStringLiteral("ShowPowerChartCheckBox"));
    connect(mShowPowerChart, &QCheckBox::toggled, this, [this](bool on) {
        if (!mRefreshing)
            ShowPowerChart(on);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ratios);
    buttons->addWidget(mShowPowerChart);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(form);
    layout->addWidget(rows);
    layout->addWidget(mExplanation);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return panel;
}

QWidget* GearingSetupPage::BuildSymbolEditor()
{
    mSymbolTabs = new QTabWidget(this);
    mSymbolTabs->setObjectName(QStringLiteral("SymbolTabs"));
    for (int g = 0; g < kGears; ++g) {
        auto* model = new GroupedGridModel(&mSetup.SymbolTable(g), this);
        // Rows are captioned from 1.
        model->SetRowCaption([](int row) { return QString::number(row + 1); });
        model->SetEditFunction([this, g](int row, int column, const QString& text) {
            // Cells are single-line values of the file.
            QString line = text;
            line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
            const QString before = mSetup.SymbolTable(g).Cell(row, column);
            // Stores the text with line breaks replaced by spaces and trimmed. For example "a\nb "
            // becomes "a b". The function reports an edit only when the stored cell differs from
            // what it held before.
            mSetup.SetSymbolCell(g, row, static_cast<SymbolColumn>(column), line.trimmed());
            return mSetup.SymbolTable(g).Cell(row, column) != before;
        });
        // Edits reach the tables through the model; only a read replaces them behind its back.
        connect(&mSetup, &GearingSetup::ValuesReplaced, model, &GroupedGridModel::Refresh);
        auto* view = new GroupedGridView(nullptr, mSymbolTabs);
        view->setObjectName(QStringLiteral("Gear%1SymbolTable").arg(g + 1));
        view->SetGridModel(model);
        mSymbolModels[g] = model;
        mSymbolViews[g] = view;
        mSymbolTabs->addTab(view, GearTabCaption(g));
    }
    return mSymbolTabs;
}

GroupedGridModel* GearingSetupPage::SymbolTable(int gear) const
{
    // A gear outside 0 to kGears - 1 gives null.
    return gear >= 0 && gear < kGears ? mSymbolModels[gear] : nullptr;
}

GroupedGridView* GearingSetupPage::SymbolView(int gear) const
{
    return gear >= 0 && gear < kGears ? mSymbolViews[gear] : nullptr;
}

void GearingSetupPage::CommitEditors()
{
    // Only the symbol tables have cell editors to commit.
    for (GroupedGridView* view : mSymbolViews)
        view->CommitEditor();
}

bool GearingSetupPage::SymbolEditorOpen() const
{
    return mRightStack->currentIndex() == 1;
}

void GearingSetupPage::SetUnits(const QString& distanceUnit, const QString& systemUnit)
{
    mDistanceUnit = distanceUnit;
    // The metric flag is used only for the power chart's inputs.
    mMetric = IsMetricWord(systemUnit);
    Refresh();
    CalcNewSpeeds();
}

void GearingSetupPage::SetDynoTable(const DynoTable* dyno)
{
    // Drops every connection from the old table to this page. A null table is allowed; an empty
    // curve is then used.
    if (mDyno)
        disconnect(mDyno, nullptr, this, nullptr);
    mDyno = dyno;
    // A new curve moves the optimal shift points and the power chart.
    if (mDyno)
        connect(mDyno, &DynoTable::RowsChanged, this, &GearingSetupPage::CalcNewSpeeds);
    CalcNewSpeeds();
}

void GearingSetupPage::SetMode(CalcMode mode)
{
    mMode = mode;
    {
        const bool refreshing = std::exchange(mRefreshing, true);
        // setCurrentIndex emits currentIndexChanged; the guard stops that handler from calling
        // SetMode again.
        mModeBox->setCurrentIndex(static_cast<int>(mode));
        mRefreshing = refreshing;
    }
    mExplanation->setText(CalcModeExplanation(mode));
    const bool fixSpeed = mode == CalcMode::FixSpeed;
    mFixSpeedCaption->setVisible(fixSpeed);
    mFixSpeed->setVisible(fixSpeed);
    mSpeedRows->SetMode(mode);
    CalcNewSpeeds();
}

void GearingSetupPage::Refresh()
{
    const bool refreshing = std::exchange(mRefreshing, true);
    // setChecked does not emit clicked, so this does not call SetShaftDrive.
    mShaftDrive->setChecked(mSetup.ShaftDrive());
    mChainPanel->setVisible(!mSetup.ShaftDrive());
    mShaftPanel->setVisible(mSetup.ShaftDrive());
    for (const auto& [edit, field] : mTextFields)
        SetTextIfChanged(edit, mSetup.Value(static_cast<Text>(field)));
    mCircumferenceCaption->setText(IsMilesWord(mDistanceUnit) ? tr("Drive tire circumference (in)")
                                                              : tr("Drive tire circumference (mm)"));

    for (int g = 0; g < kGears; ++g) {
        const GearFields& gear = mSetup.Gear(g);
        SetTextIfChanged(mGearInputs[g], gear.input);
        SetTextIfChanged(mGearOutputs[g], gear.output);
        QComboBox* box = mSymbolBoxes[g];
        const QStringList choices = mSetup.SymbolChoices(g);
        QStringList shown;
        for (int i = 0; i < box->count(); ++i)
            shown << box->itemText(i);
        // Items are rebuilt only when the choice list differs, so an unchanged box keeps its
        // items.
        if (shown != choices) {
            box->clear();
            box->addItems(choices);
        }
        // A symbol not in the list gives index -1, which leaves the box with no selection.
        box->setCurrentIndex(box->findText(gear.symbol, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }

    const int unit = mSpeedUnit->findData(mSetup.Value(Text::SpeedUnit));
    // An unknown stored unit falls back to the first item, km/h.
    mSpeedUnit->setCurrentIndex(unit < 0 ? 0 : unit);
    SetEditTextIfChanged(mRpm, mSetup.Value(Text::Rpm));
    SetEditTextIfChanged(mLowLimit, mSetup.Value(Text::LowLimit));
    mEnterRatios->setChecked(mSetup.EnterRatios());
    mUseSymbols->setChecked(mSetup.UseSymbols());
    ApplyEnables();
    mRefreshing = refreshing;
}

void GearingSetupPage::ApplyEnables()
{
    const bool symbols = mSetup.UseSymbols();
    const bool ratios = mSetup.EnterRatios();
    // Turning symbols off closes the symbol editor.
    if (!symbols && SymbolEditorOpen())
        CloseSymbolEditor();
    for (QWidget* w : mTeethOnly)
        w->setVisible(!ratios);
    const auto column = [](SymbolColumn c) { return static_cast<int>(c); };
    // In ratio mode the tables show Symbol and Ratio; otherwise Symbol, Input and Output.
    const QList<int> symbolColumns =
        ratios ? QList<int>{column(SymbolColumn::Symbol), column(SymbolColumn::Ratio)}
               : QList<int>{column(SymbolColumn::Symbol), column(SymbolColumn::Input),
                            column(SymbolColumn::Output)};
    for (int g = 0; g < kGears; ++g) {
        mSymbolBoxes[g]->setEnabled(symbols);
        mGearInputs[g]->setEnabled(!symbols);
        mGearOutputs[g]->setEnabled(!symbols);
        // A gear ratio can be typed only in ratio mode without symbols.
        mGearRatios[g]->setEnabled(ratios && !symbols);
        // Only a change of the mode re-lays the table out: that would drop an editor open in it.
        if (mSymbolModels[g]->Columns() != symbolColumns)
            mSymbolModels[g]->SetColumns(symbolColumns);
    }
    mEditSymbols->setEnabled(symbols);
    // "Use gear symbols" stays locked while the symbol editor is open.
    mUseSymbols->setEnabled(!SymbolEditorOpen());
}

void GearingSetupPage::EditGearBoxSymbolsButtonClick()
{
    // The button toggles: a second press closes the editor.
    if (SymbolEditorOpen()) {
        CloseSymbolEditor();
        return;
    }
    // Without symbols there is nothing to edit, so the press does nothing.
    if (!mSetup.UseSymbols())
        return;
    mRightStack->setCurrentIndex(1);
    mEditSymbols->setText(tr("End edit"));
    mUseSymbols->setEnabled(false);
}

void GearingSetupPage::CloseSymbolEditor()
{
    mRightStack->setCurrentIndex(0);
    mEditSymbols->setText(tr("Edit gear symbols"));
    mUseSymbols->setEnabled(true);
}

void GearingSetupPage::CalcNewSpeeds()
{
    // The inputs come from the setup; the mode and the fix speed text come from the page.
    GearingInputs in = GearingInputsFrom(mSetup, mDistanceUnit);
    in.mode = mMode;
    in.fixSpeed = mFixSpeed->text();
    // The empty curve is used while no dyno table is set.
    static const DynoCurve noCurve;
    mResult = pw::CalcNewSpeeds(in, mDyno ? mDyno->Curve() : noCurve);
    // When the result has no ratio window, the last copies are kept for the gear ratio dialog.
    if (mResult.ratioWindow)
        mRatioCopies = *mResult.ratioWindow;
    ShowResult();
    // A hidden chart is not updated; showing it runs this calculation again.
    if (mPowerChart && mPowerChart->isVisible())
        mPowerChart->UpdatePowerChart(PowerChartInputsFrom(mSetup, mDistanceUnit, mMetric, false),
                                      mDyno ? mDyno->Curve() : noCurve);
}

void GearingSetupPage::ShowResult()
{
    const bool refreshing = std::exchange(mRefreshing, true);
    // The final ratio goes to the panel on show, and the other panel's ratio is cleared.
    SetTextIfChanged(mSetup.ShaftDrive() ? mShaftRatio : mChainRatio, mResult.finalRatio);
    SetTextIfChanged(mSetup.ShaftDrive() ? mChainRatio : mShaftRatio, QString());
    // An absent primary ratio shows as empty.
    SetTextIfChanged(mPrimaryRatio, mResult.primaryRatioField.value_or(QString()));
    for (int g = 0; g < kGears; ++g) {
        const QString computed = mResult.gearRatioFields[g].value_or(QString());
        if (mSetup.EnterRatios()) {
            // The typed ratio stays as typed; the teeth's ratio shows through while none is typed.
            SetTextIfChanged(mGearRatios[g], mSetup.Gear(g).ratio);
            mGearRatios[g]->setPlaceholderText(computed);
        } else {
            SetTextIfChanged(mGearRatios[g], computed);
            mGearRatios[g]->setPlaceholderText(QString());
        }
    }
    mSpeedRows->SetRows(mResult.rows);
    mRefreshing = refreshing;
}

void GearingSetupPage::ShowGearRatiosButtonClick()
{
    // The dialog lives on the stack for the run of mRunDialog.
    GearRatioDialog dialog(mSetup, mRatioCopies, this);
    mRunDialog(dialog);
}

void GearingSetupPage::ShowPowerChart(bool show)
{
    // The chart is made on the first show only; hiding keeps it for the next show.
    if (show && !mPowerChart) {
        // A window of its own beside the page, so no parent: it outlives tab switches.
        mPowerChart = new PowerChartDialog;
        // Closing the window unchecks the box; the guard keeps that from calling ShowPowerChart.
        connect(mPowerChart, &PowerChartDialog::Closed, this, [this] {
            const bool refreshing = std::exchange(mRefreshing, true);
            mShowPowerChart->setChecked(false);
            mRefreshing = refreshing;
        });
    }
    {
        const bool refreshing = std::exchange(mRefreshing, true);
        // Keeps the box matching `show` when called from code.
        mShowPowerChart->setChecked(show);
        mRefreshing = refreshing;
    }
    // Hiding before any chart exists only unchecks the box.
    if (!mPowerChart)
        return;
    if (show) {
        mPowerChart->show();
        mPowerChart->raise();
        // Recalculates so the new window gets the current curve and inputs.
        CalcNewSpeeds();
    } else {
        mPowerChart->hide();
    }
}

} // namespace pw
