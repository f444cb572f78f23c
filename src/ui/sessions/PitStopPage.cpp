/*
 * Builds the pit stop page: planning fields bound to the page's own FieldBindings, a fuel
 * consumption per lap field that is not part of the session file, and a table of the PitStopPlan's
 * entries with Add, Edit, Delete and Recalculate buttons. The plan is held by reference, so
 * changes made here are seen by the caller. Each change goes through the plan; Changed then
 * rebuilds the table, selects a row and emits Edited. Dialogs are reached through the mAskEntry
 * and mAskLap function members, and the current lap through mCurrentLap, all given defaults in the
 * constructor. When a registry is given, column widths are read from and written to it.
 */
#include "ui/sessions/PitStopPage.h"

#include "core/calculators/FuelAmountCalc.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/RegistryValues.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionDocument.h"
#include "ui/foundation/FieldBindings.h"
#include "ui/foundation/ListBoxFactory.h"
#include "ui/foundation/NotesWidgets.h"
#include "ui/sessions/RecalcPitStopsDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pw {

namespace {

const QString kCapacityKey = QStringLiteral("pitstop_fuel_tank_capacity");
const QString kLeastKey = QStringLiteral("pitstop_fuel_least_amount");
const QString kWetKey = QStringLiteral("pitstop_wet_percent");
const QString kTimeKey = QStringLiteral("pitstop_time_to_run");
const QString kLapTimeKey = QStringLiteral("pitstop_approx_lap_time");
const QString kLapsKey = QStringLiteral("pitstop_laps_to_run");
const QString kColumnWidths = QStringLiteral("PitStopInfo");

} // namespace

PitStopPage::PitStopPage(PitStopPlan& plan, IPrompter& prompter, QSettings* registry, QWidget* parent)
    : QWidget(parent), mPlan(plan), mPrompter(prompter), mRegistry(registry),
      mBindings(new FieldBindings(this)), mTable(new QTableWidget(0, 4, this)),
      mCapacityUnit(new QLabel(this)), mLeastUnit(new QLabel(this)),
      mConsumption(MakeField(QStringLiteral("FuelConsumptionPerLap"), this, kNumberField))
{
    // Edits reported by the bindings are passed on as this page's Edited signal.
    connect(mBindings, &FieldBindings::Edited, this, &PitStopPage::Edited);
    // Until this is replaced, the proposed current lap is 0.
    mCurrentLap = [] { return 0; };
    // Opens the entry dialog in the given mode and returns its entry, or nothing when the dialog
    // is not accepted. DeleteClick uses it as the confirmation step.
    mAskEntry = [this](PitStopDialogMode mode, const PitStopEntry& entry) -> std::optional<PitStopEntry> {
        AddEditPitStopInfoDialog dialog(mode, entry, mPrompter, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.Entry();
    };
    mAskLap = [this](int proposedLap) -> std::optional<int> {
        RecalcPitStopsDialog dialog(proposedLap, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.FromLap();
    };

    // The capacity is a list box drawn from the registry rather than a line edit. It is bound like
    // the other fields, and its width is capped just above a number field's.
    auto* capacity = MakeListBox(registry, QStringLiteral("FuelTankCapacity"), 5, this);
    capacity->setObjectName(kCapacityKey);
    capacity->setMaximumWidth(kNumberField + 20);
    mBindings->Bind(kCapacityKey, capacity);
    auto bound = [this](const QString& key) {
        auto* edit = MakeField(key, this, kNumberField);
        mBindings->Bind(key, edit);
        return edit;
    };
    auto* least = bound(kLeastKey);
    auto* laps = bound(kLapsKey);
    auto* wet = bound(kWetKey);
    auto* time = bound(kTimeKey);
    auto* lapTime = bound(kLapTimeKey);
    // The consumption comes from the fuel calculator and is not part of the session file.
    connect(mConsumption, &QLineEdit::textEdited, mBindings, &FieldBindings::ReportEdit);
    mConsumption->setToolTip(Tr("Value based on fuel consumption from Tracks page"));
    // Typing the wet share recomputes the consumption per lap from the track's dry and wet
    // figures.
    connect(wet, &QLineEdit::textEdited, this, &PitStopPage::WetShareEdited);
    auto* lapsToRun = new QPushButton(Tr("Calculate number of laps"), this);
    lapsToRun->setObjectName(QStringLiteral("CalcLapsToRunButton"));
    connect(lapsToRun, &QPushButton::clicked, this, &PitStopPage::CalcLapsToRunClick);

    // One column of captions: the notes are narrow, and long captions of some languages would squeeze
    // a second column of fields to nothing. The laps follow from the time and lap time above them.
    auto* fields = new QGridLayout;
    int row = 0;
    const auto addRow = [&](const char* caption, QWidget* field) {
        fields->addWidget(MakeCaption(Tr(caption), this), row, 0);
        fields->addWidget(field, row++, 1);
    };
    addRow(PW_TR_NOOP("Fuel tank capacity"), WithUnit(capacity, mCapacityUnit, this));
    addRow(PW_TR_NOOP("Least amount in tank"), WithUnit(least, mLeastUnit, this));
    addRow(PW_TR_NOOP("Fuel consumption/lap"), mConsumption);
    addRow(PW_TR_NOOP("Percentage wet track"), wet);
    addRow(PW_TR_NOOP("Time to run [hours]"), time);
    addRow(PW_TR_NOOP("Approx. laptime [sec]"), lapTime);
    addRow(PW_TR_NOOP("Number of laps to run"), laps);
    // The button sits beside the last row, which is the laps field it fills.
    fields->addWidget(lapsToRun, row - 1, 2);
    fields->setColumnStretch(2, 1);

    mTable->setObjectName(QStringLiteral("PitStopInfo"));
    mTable->setHorizontalHeaderLabels({Tr("Lap"), Tr("Fuel fill amount"), Tr("Tires"), Tr("Other")});
    mTable->verticalHeader()->hide();
    mTable->verticalHeader()->setDefaultSectionSize(mTable->fontMetrics().height() + 8);
    mTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setWordWrap(false);
    mTable->horizontalHeader()->setStretchLastSection(true);
    mTable->setColumnWidth(0, 50);
    mTable->setColumnWidth(1, 140);
    mTable->setColumnWidth(2, 110);
    // Saved widths apply only to columns before the last, and only when they are positive;
    // otherwise the defaults set above stay.
    if (mRegistry) {
        const QList<int> widths = ReadColumnWidths(*mRegistry, kColumnWidths);
        for (int c = 0; c < widths.size() && c < mTable->columnCount() - 1; ++c) {
            if (widths[c] > 0)
                mTable->setColumnWidth(c, widths[c]);
        }
    }
    // Only the widths the user sets are kept; the last column stretches.
    connect(mTable->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        // Resizes of the stretched last column are not saved.
        if (column < mTable->columnCount() - 1)
            SaveColumnWidths();
    });
    connect(mTable, &QTableWidget::cellDoubleClicked, this, [this] { EditClick(); });
    // With a widget shortcut context, the Delete key acts only while the table has focus.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, mTable, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &PitStopPage::DeleteClick);

    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, void (PitStopPage::*)()> commands[] = {
        {PW_TR_NOOP("Add"), &PitStopPage::AddClick},
        {PW_TR_NOOP("Edit"), &PitStopPage::EditClick},
        {PW_TR_NOOP("Delete"), &PitStopPage::DeleteClick},
        {PW_TR_NOOP("Recalculate"), &PitStopPage::RecalculateClick}};
    for (const auto& [caption, command] : commands) {
        auto* button = new QPushButton(Tr(caption), this);
        // Object names come from the untranslated caption, for example "AddPitStopButton".
        button->setObjectName(QLatin1String(caption) + QStringLiteral("PitStopButton"));
        connect(button, &QPushButton::clicked, this, command);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(mTable, 1);
    layout->addLayout(buttons);
    // mUnits is still the default here, so the unit labels show the default volume caption until
    // SetUnits is called with other units.
    SetUnits(mUnits);
    Refresh();
}

void PitStopPage::SaveColumnWidths()
{
    if (!mRegistry)
        return;
    QList<int> widths;
    // Every column's width is written, including the last, although reading skips the last.
    for (int c = 0; c < mTable->columnCount(); ++c)
        widths << mTable->columnWidth(c);
    WriteColumnWidths(*mRegistry, kColumnWidths, widths);
}

void PitStopPage::LoadFromDocument(const SessionDocument& doc)
{
    // The document's plan is assigned into the shared plan the reference points to.
    mPlan = doc.pitStops;
    mBindings->Load(doc);
    Refresh();
}

void PitStopPage::StoreToDocument(SessionDocument& doc) const
{
    doc.pitStops = mPlan;
    mBindings->Store(doc);
}

void PitStopPage::SetUnits(const Units& units)
{
    mUnits = units;
    mCapacityUnit->setText(units.VolumeCaption());
    mLeastUnit->setText(units.VolumeCaption());
}

QString PitStopPage::FieldText(const QString& key) const
{
    return mBindings->Text(key);
}

void PitStopPage::SetFieldText(const QString& key, const QString& text)
{
    mBindings->SetText(key, text);
}

QString PitStopPage::FuelConsumptionPerLap() const
{
    return mConsumption->text();
}

void PitStopPage::SetFuelConsumptionPerLap(const QString& text)
{
    mConsumption->setText(text);
}

PitStopInputs PitStopPage::Inputs() const
{
    PitStopInputs in;
    in.tankCapacity = mBindings->Text(kCapacityKey);
    in.leastAmount = mBindings->Text(kLeastKey);
    in.consumptionPerLap = mConsumption->text();
    // Only the laps text is trimmed; the other texts are passed as shown.
    in.lapsToRun = mBindings->Text(kLapsKey).trimmed();
    in.volumeInLitres = mUnits.Volume() == VolumeUnit::Litres;
    return in;
}

void PitStopPage::Refresh()
{
    const auto& entries = mPlan.Entries();
    // Every cell gets a new item on each refresh, and the caller sets the selection again
    // afterwards.
    mTable->setRowCount(static_cast<int>(entries.size()));
    for (int r = 0; r < static_cast<int>(entries.size()); ++r) {
        const PitStopEntry& e = entries[static_cast<size_t>(r)];
        const QString cells[] = {e.lap, e.fuel, e.tires, e.other};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Cells can be selected but not edited.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            mTable->setItem(r, c, item);
        }
    }
}

int PitStopPage::SelectedRow() const
{
    const auto rows = mTable->selectionModel()->selectedRows();
    // Returns -1 when nothing is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void PitStopPage::SelectRow(int row)
{
    // An out-of-range row, such as -1 after the only entry is deleted, clears the selection.
    if (row < 0 || row >= mTable->rowCount()) {
        mTable->clearSelection();
        return;
    }
    mTable->selectRow(row);
}

std::optional<int> PitStopPage::EditableRow() const
{
    const int row = SelectedRow();
    if (row < 0 || row >= static_cast<int>(mPlan.Entries().size()))
        return std::nullopt;
    // Rows whose lap text is not a lap number can be neither edited nor deleted.
    if (!AddEditPitStopInfoDialog::IsLapNumber(mPlan.Entries()[static_cast<size_t>(row)].lap))
        return std::nullopt;
    return row;
}

void PitStopPage::Changed(int selectRow)
{
    // Refresh runs first so that the row to select exists in the table.
    Refresh();
    SelectRow(selectRow);
    Q_EMIT Edited();
}

void PitStopPage::AddClick()
{
    const std::optional<PitStopEntry> entry = mAskEntry(PitStopDialogMode::Add, {});
    // An entry without a valid lap number is dropped with no message.
    if (!entry || !AddEditPitStopInfoDialog::IsLapNumber(entry->lap))
        return;
    // Add returns the new entry's row, and that row is selected.
    Changed(mPlan.Add(*entry));
    // A fuel fill proposes recalculation from the entry's own lap; if the lap does not parse as an
    // integer, lap 0 is proposed.
    if (!entry->fuel.trimmed().isEmpty())
        AskRecalculation(TryTextToInt(entry->lap.trimmed()).value_or(0));
}

void PitStopPage::EditClick()
{
    const std::optional<int> row = EditableRow();
    if (!row)
        return;
    const PitStopEntry old = mPlan.Entries()[static_cast<size_t>(*row)];
    const std::optional<PitStopEntry> entry = mAskEntry(PitStopDialogMode::Edit, old);
    if (!entry || !AddEditPitStopInfoDialog::IsLapNumber(entry->lap))
        return;
    Changed(mPlan.Replace(*row, *entry));
    // Compares the trimmed new texts with the old ones as stored; a change of fuel or lap proposes
    // recalculation from the current lap.
    if (entry->fuel.trimmed() != old.fuel || entry->lap.trimmed() != old.lap)
        AskRecalculation(mCurrentLap());
}

void PitStopPage::DeleteClick()
{
    const std::optional<int> row = EditableRow();
    if (!row)
        return;
    const std::optional<PitStopEntry> entry =
        mAskEntry(PitStopDialogMode::Delete, mPlan.Entries()[static_cast<size_t>(*row)]);
    if (!entry)
        return;
    mPlan.Remove(*row);
    // Sorting after removal keeps the plan in lap order before the row to select is chosen.
    mPlan.SortByLap();
    // Selects the row that now takes the deleted one's place, or the new last row. Deleting the
    // only entry gives -1, which clears the selection.
    Changed(qMin(*row, static_cast<int>(mPlan.Entries().size()) - 1));
    if (!entry->fuel.trimmed().isEmpty())
        AskRecalculation(mCurrentLap());
}

void PitStopPage::WetShareEdited(const QString& wetPercent)
{
    // Without a track consumption source, both the dry and wet figures are empty strings.
    const auto [dry, wet] = mTrackConsumption ? mTrackConsumption() : std::pair<QString, QString>();
    SetFuelConsumptionPerLap(ConsumptionForWetShareText(dry, wet, wetPercent));
}

void PitStopPage::CalcLapsToRunClick()
{
    // The laps are computed from the time and lap time fields. ReportEdit marks the change because
    // the text was set by code, not typed.
    mBindings->SetText(kLapsKey, LapsToRunText(mBindings->Text(kTimeKey), mBindings->Text(kLapTimeKey)));
    mBindings->ReportEdit();
}

void PitStopPage::RecalculateClick()
{
    AskRecalculation(mCurrentLap());
}

void PitStopPage::AskRecalculation(int proposedLap)
{
    // Cancelling the lap dialog leaves the plan unchanged.
    const std::optional<int> fromLap = mAskLap(proposedLap);
    if (!fromLap)
        return;
    const PitStopPlan::RecalcResult result = mPlan.ReCalcPitStops(*fromLap, Inputs());
    // A message is shown as a warning whether or not the plan changed.
    if (!result.message.isEmpty())
        mPrompter.Ask(PromptKind::Warning, result.message, PromptButtons::Ok);
    // Changed keeps the current selection.
    if (result.changed)
        Changed(SelectedRow());
}

} // namespace pw
