/*
 * Runs the lap-time import dialog around one LapTable that outlives each showing. The boxes write
 * into mTable as they are edited, and ShowTableFields writes the table back into them with their
 * signals blocked, so showing a value never edits the table again. Every opening goes through
 * Prepare, which refills the driver names and split count, may load a slot's laps, and tells the
 * model the table was replaced. A file import reads the logger file into the table and reports
 * problems in one error box. accept asks the table for a LapImport, confirms it and transfers it,
 * renaming the slot first when needed and undoing the rename if the transfer fails.
 */
#include "ui/import/ImportManualSessionDialog.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/Translate.h"
#include "core/import/LapTransfer.h"
#include "core/import/LoggerReaders.h"
#include "core/timing/TimingController.h"
#include "ui/foundation/WidgetHelpers.h"
#include "ui/import/LapTableModel.h"
#include "ui/import/LapTableView.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pw {

ImportManualSessionDialog::ImportManualSessionDialog(TimingController& timing, Settings& settings,
                                                     IPrompter& prompter, double now, QWidget* parent)
    : QDialog(parent), mTiming(timing), mSettings(settings), mPrompter(prompter)
{
    // The start goes into the table before the boxes exist, so the first ShowTableFields shows
    // `now` in the start edit.
    mTable.SetStartTime(now);
    // The default chooser hands over a copy of the preselected filter, because getOpenFileName
    // writes the chosen filter back through the pointer.
    mFileChooser = [this](const QString& title, const QString& startFolder, const QString& filter,
                          const QString& selectedFilter) {
        QString selected = selectedFilter;
        return QFileDialog::getOpenFileName(this, title, startFolder, filter, &selected);
    };
    // The widgets must exist before ShowTableFields fills them and before ApplySettings selects a
    // row in mSourceBox.
    BuildDialog();
    ShowTableFields();
    ApplySettings();
}

ImportManualSessionDialog::~ImportManualSessionDialog() = default;

void ImportManualSessionDialog::BuildDialog()
{
    setWindowTitle(Tr("Import lap times"));

    mDriverBox = new QComboBox(this);
    MakeEditable(mDriverBox);
    // NoInsert keeps typed names out of the list, so its items stay the slots' driver names that
    // FillDriverNames puts there.
    mDriverBox->setInsertPolicy(QComboBox::NoInsert);
    mDriverBox->setMinimumWidth(180);
    connect(mDriverBox, &QComboBox::editTextChanged, this,
            [this](const QString& text) { mTable.SetDriverName(text); });

    mStartEdit = new QDateTimeEdit(this);
    mStartEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd hh.mm.ss"));
    mStartEdit->setCalendarPopup(true);
    // The width is that of the widest text the display format can show, plus a fixed margin for
    // the calendar button.
    mStartEdit->setMinimumWidth(
        mStartEdit->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00.00.00")) + 48);
    // Only what the user sets is taken: a start shown in whole seconds keeps its stored milliseconds.
    connect(mStartEdit, &QDateTimeEdit::dateTimeChanged, this,
            [this](const QDateTime& dt) { mTable.SetStartTime(DateTimeToValue(dt)); });

    mSplitCountBox = new QComboBox(this);
    MakeEditable(mSplitCountBox);
    mSplitCountBox->setInsertPolicy(QComboBox::NoInsert);
    // The list offers every count from 0 through kMaxImportSplits.
    for (int n = 0; n <= kMaxImportSplits; ++n)
        mSplitCountBox->addItem(QString::number(n));
    // Only the counts the table can show can be typed.
    mSplitCountBox->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-3]?")), mSplitCountBox));
    connect(mSplitCountBox, &QComboBox::editTextChanged, this, &ImportManualSessionDialog::SplitCountEdited);

    // The model and the view both work directly on the dialog's own mTable.
    mModel = new LapTableModel(mTable, this);
    mView = new LapTableView(mTable, *mModel, this);

    mPitTimeEdit = new QLineEdit(this);
    mPitTimeEdit->setMaximumWidth(120);
    connect(mPitTimeEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { mTable.SetPitTimeText(text); });

    mSourceBox = new QComboBox(this);
    // Rows follow the order of ImportSources(), so a row number is also an index into that list;
    // each item also carries its source's enum value as data.
    for (const ImportSourceInfo& info : ImportSources())
        mSourceBox->addItem(Tr(info.caption), static_cast<int>(info.source));
    // With no source selected at first, the import button stays disabled until the user or
    // ApplySettings picks one.
    mSourceBox->setCurrentIndex(-1);
    connect(mSourceBox, &QComboBox::currentIndexChanged, this, &ImportManualSessionDialog::SourceChosen);

    mImportButton = new QPushButton(Tr("Import lap times"), this);
    mImportButton->setAutoDefault(false);
    mImportButton->setEnabled(false);
    connect(mImportButton, &QPushButton::clicked, this, &ImportManualSessionDialog::ImportDataButtonClick);

    mClearAllButton = new QPushButton(Tr("Clear All"), this);
    mClearAllButton->setAutoDefault(false);
    connect(mClearAllButton, &QPushButton::clicked, this, &ImportManualSessionDialog::ClearAllButtonClick);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    mOkButton = buttons->button(QDialogButtonBox::Ok);
    // Enter moves between laps in the table; it must not confirm the dialog.
    mOkButton->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    // Accepting goes to the overridden accept, which can refuse and keep the dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportManualSessionDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QGridLayout;
    top->addWidget(new QLabel(Tr("Choose driver"), this), 0, 0);
    top->addWidget(new QLabel(Tr("Session started at"), this), 0, 1);
    top->addWidget(new QLabel(Tr("Number of split times"), this), 0, 2);
    top->addWidget(mDriverBox, 1, 0);
    top->addWidget(mStartEdit, 1, 1);
    top->addWidget(mSplitCountBox, 1, 2);
    top->setColumnStretch(0, 1);

    auto* formats = new QLabel(Tr("Allowed time formats: mm:ss.zzz and ss.zzz") + QLatin1Char('\n') +
                                   Tr("(m=minutes, s=seconds and z=thousands of a second)"),
                               this);
    formats->setTextFormat(Qt::PlainText);

    auto* pit = new QHBoxLayout;
    pit->addWidget(new QLabel(Tr("Total time in pits"), this));
    pit->addWidget(mPitTimeEdit);
    pit->addStretch(1);

    auto* source = new QHBoxLayout;
    source->addWidget(mSourceBox, 1);
    source->addWidget(mImportButton);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(mClearAllButton);
    bottom->addStretch(1);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mView, 1);
    layout->addWidget(formats);
    layout->addLayout(pit);
    layout->addLayout(source);
    layout->addLayout(bottom);
    resize(600, 640);
}

void ImportManualSessionDialog::ApplySettings()
{
    const QString last = mSettings.mImportLastType;
    if (last.isEmpty())
        return;
    // The stored caption is compared in its English form and in its current translation; a caption
    // that matches no source leaves the box with no selection.
    const std::vector<ImportSourceInfo>& sources = ImportSources();
    for (size_t i = 0; i < sources.size(); ++i) {
        // Files written under another language hold the caption as it was shown then.
        if (last == QLatin1String(sources[i].caption) || last == Tr(sources[i].caption)) {
            // Selecting the row emits currentIndexChanged, so SourceChosen enables the import
            // button and stores the English caption again.
            mSourceBox->setCurrentIndex(static_cast<int>(i));
            return;
        }
    }
}

void ImportManualSessionDialog::PrepareForImport()
{
    Prepare(Opening::Menu, 0);
}

void ImportManualSessionDialog::PrepareForSlot(int slot, bool edit)
{
    // A slot outside 1..kSlots is ignored and the dialog keeps its previous state.
    if (slot < 1 || slot > TimingController::kSlots)
        return;
    Prepare(edit ? Opening::SlotEdit : Opening::SlotEntry, slot);
}

bool ImportManualSessionDialog::ImportManualSessionMenuItemClick()
{
    PrepareForImport();
    return exec() == QDialog::Accepted;
}

bool ImportManualSessionDialog::OpenLapTimeEntry(int slot, bool edit)
{
    // An out-of-range slot returns false without the dialog being shown.
    if (slot < 1 || slot > TimingController::kSlots)
        return false;
    PrepareForSlot(slot, edit);
    return exec() == QDialog::Accepted;
}

void ImportManualSessionDialog::Prepare(Opening opening, int slot)
{
    // accept reads mOpening and mSlot later to decide whether a slot is renamed.
    mOpening = opening;
    mSlot = slot;
    FillDriverNames();
    // The split count is taken from the timing on every opening, replacing whatever the last use
    // left in the table.
    mTable.SetSplitCountText(QString::number(mTiming.SplitCount()));
    // SlotEntry only preselects the slot's driver, SlotEdit loads the table from the slot, and a
    // menu opening keeps the table as the last use left it.
    if (opening == Opening::SlotEntry)
        mTable.SetDriverName(mTiming.DriverName(slot));
    if (opening == Opening::SlotEdit)
        FillLapTableFromSlot(mTable, mTiming, slot);
    ShowTableFields();
    mModel->TableReplaced();
    // The current cell is set to column 1 of the first row.
    mView->setCurrentIndex(mModel->index(0, 1));
}

void ImportManualSessionDialog::FillDriverNames()
{
    // The signals are blocked so that clearing and refilling sends no editTextChanged into the
    // table, and the typed text is put back afterwards.
    const QSignalBlocker block(mDriverBox);
    const QString text = mDriverBox->currentText();
    mDriverBox->clear();
    // Names are listed in slot order, 1 through kSlots, and slots without a name are skipped.
    for (int d = 1; d <= TimingController::kSlots; ++d) {
        if (!mTiming.DriverName(d).isEmpty())
            mDriverBox->addItem(mTiming.DriverName(d));
    }
    mDriverBox->setEditText(text);
}

// Each box is blocked on its own so that writing the table's value does not come back into the
// table through that box's change signal.
void ImportManualSessionDialog::ShowTableFields()
{
    {
        const QSignalBlocker block(mDriverBox);
        mDriverBox->setEditText(mTable.DriverName());
    }
    {
        const QSignalBlocker block(mStartEdit);
        mStartEdit->setDateTime(ValueToDateTime(mTable.StartTime()));
    }
    {
        const QSignalBlocker block(mSplitCountBox);
        mSplitCountBox->setEditText(mTable.SplitCountText());
    }
    {
        const QSignalBlocker block(mPitTimeEdit);
        mPitTimeEdit->setText(mTable.PitTimeText());
    }
}

void ImportManualSessionDialog::SplitCountEdited(const QString& text)
{
    // A count the table cannot take leaves the columns as they are; OK refuses it.
    if (mTable.SetSplitCountText(text))
        mModel->TableChanged();
}

void ImportManualSessionDialog::SourceChosen(int index)
{
    // With no selection (-1) the import button is disabled.
    mImportButton->setEnabled(index >= 0);
    if (index < 0 || static_cast<size_t>(index) >= ImportSources().size())
        return;
    // Kept in its English form so that it is found again under any language.
    mSettings.mImportLastType = QLatin1String(ImportSources()[static_cast<size_t>(index)].caption);
}

QString ImportManualSessionDialog::ChooseFile(int sourceIndex)
{
    // sourceIndex must already be checked against ImportSources(), as ImportDataButtonClick does.
    const ImportSourceInfo& info = ImportSources()[static_cast<size_t>(sourceIndex)];
    QStringList entries;
    for (const auto& [name, pattern] : ImportChooserFilter(info.source)) {
        // "*.*" would hide the files without an extension on this system.
        const QString patterns = pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
        // Each entry takes the filter form "name (patterns)", and the entries are joined with ";;"
        // for the chooser.
        entries << name + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    // filterIndex counts from 1, so 2 picks entries[1]; 0, or an index past the list, falls back
    // to the first entry, and to an empty text when there are no entries.
    const QString selected = entries.value(info.filterIndex - 1, entries.value(0));
    return mFileChooser(Tr(info.chooserTitle), mSettings.mImportDataPath, entries.join(QStringLiteral(";;")),
                        selected);
}

void ImportManualSessionDialog::ImportDataButtonClick()
{
    const int index = mSourceBox->currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= ImportSources().size())
        return;
    const QString file = ChooseFile(index);
    if (file.isEmpty())
        return; // a cancelled chooser leaves the table as it was
    const QFileInfo info(file);
    // The folder is remembered only for a file that exists, so a non-existent name typed into the
    // chooser keeps the old start folder.
    if (info.exists())
        mSettings.mImportDataPath = info.absolutePath();

    const ImportSourceInfo& source = ImportSources()[static_cast<size_t>(index)];
    // ClearLapTimes runs before anything is read, so the laps held before the import are not
    // restored if the read fails.
    mTable.ClearLapTimes();
    QString message;
    // A PwError from reading the bytes or from parsing becomes the message, as does any problem
    // ApplyReaderRows reports; either way the boxes and the model are refreshed before a single
    // error box is shown.
    try {
        const QByteArray bytes = ReadLoggerFileBytes(file);
        // The reader gets the table's current split count and the file's absolute path.
        message = mTable.ApplyReaderRows(
            ReadLoggerFile(source.source, bytes, mTable.SplitCount(), info.absoluteFilePath()));
    } catch (const PwError& e) {
        message = e.Message();
    }
    ShowTableFields();
    mModel->TableReplaced();
    if (!message.isEmpty())
        mPrompter.Ask(PromptKind::Error, message, PromptButtons::Ok);
}

void ImportManualSessionDialog::ClearAllButtonClick()
{
    // Only Ok clears; Cancel, or closing the question, leaves the table untouched.
    if (mPrompter.Ask(PromptKind::Question, Tr("Clear all lap times?"), PromptButtons::OkCancel) !=
        PromptAnswer::Ok)
        return;
    // The boxes and the model are refreshed from the table afterwards, in the same way as after an
    // import.
    mTable.ClearAll();
    ShowTableFields();
    mModel->TableReplaced();
}

void ImportManualSessionDialog::accept()
{
    LapImport laps;
    try {
        // A PwError from Prepare is shown and the dialog stays open, with no question asked and
        // nothing transferred.
        laps = mTable.Prepare();
    } catch (const PwError& e) {
        mPrompter.Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return;
    }
    const QString question =
        Fmt(Tr("Selected driver: %s\nCurrent laptimes will be overwritten, continue?"), {laps.driverName});
    if (mPrompter.Ask(PromptKind::Question, question, PromptButtons::OkCancel) != PromptAnswer::Ok)
        return;

    // Opened from a slot's lap table, a name no slot has yet belongs to that slot: the laps would
    // otherwise overwrite driver 1's.
    const bool nameIsNew =
        ImportSlotFor(mTiming, laps.driverName) == 1 && mTiming.DriverName(1) != laps.driverName;
    const bool renameSlot = mOpening != Opening::Menu && nameIsNew;
    // The old name is saved before any rename so that a failed transfer can put it back.
    const QString oldName = mSlot > 0 ? mTiming.DriverName(mSlot) : QString();
    if (renameSlot)
        mTiming.SetDriverName(mSlot, laps.driverName);
    try {
        // The last argument is true only when the dialog was opened from the menu.
        mImportedSlot = TransferLapImport(laps, mTiming, mOpening == Opening::Menu);
    } catch (const PwError& e) {
        if (renameSlot)
            mTiming.SetDriverName(mSlot, oldName);
        mPrompter.Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
        return;
    }
    // mResult and mImportedSlot change only after a transfer that succeeded, so a refused OK keeps
    // the previous import's values.
    mResult = std::move(laps);
    QDialog::accept();
}

} // namespace pw
