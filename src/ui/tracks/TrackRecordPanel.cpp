/*
 * Builds one line edit per kRows key and lets the owner add further edits under their own keys,
 * all in one key-to-edit map that ShowRecord, CommitTo and the checks walk. Rows without a caption
 * get a label that UpdateCaptions rewrites from the current units. Values are shown through
 * TrackShownValue; only text that differs from the shown value is stored back through
 * TrackStoredValue. Number fields are checked through the command runner when they are left.
 */
#include "ui/tracks/TrackRecordPanel.h"

#include "core/foundation/CommandRunner.h"

#include "core/foundation/PlainText.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "ui/foundation/WidgetHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace pw {

namespace {

const QString kDry = QStringLiteral("fuel_consumption_dry_track");
const QString kWet = QStringLiteral("fuel_consumption_wet_track");

struct FieldRow {
    const char* key;
    const char* caption; // null: the caption names the unit and follows the unit system
};

const FieldRow kRows[] = {
    {"length", nullptr},
    {"width", nullptr},
    {"main_straight_length", nullptr},
    {"left_turns", PW_TR_NOOP("Left turns")},
    {"right_turns", PW_TR_NOOP("Right turns")},
    {"surface", PW_TR_NOOP("Surface")},
    {"fuel_consumption_dry_track", nullptr},
    {"fuel_consumption_wet_track", nullptr},
    {"altitude", nullptr},
    {"country", PW_TR_NOOP("Country")},
    {"city", PW_TR_NOOP("City")},
};

bool IsNumberKey(const QString& key)
{
    return TTrackInfo::IsLengthKey(key) || TTrackInfo::IsFuelKey(key);
}

} // namespace

TrackRecordPanel::TrackRecordPanel(CommandRunner& commands, QWidget* parent)
    : QWidget(parent), mCommands(commands), mNotes(new QPlainTextEdit)
{
    auto* grid = new QGridLayout;
    int row = 0;
    for (const FieldRow& r : kRows) {
        const QString key = QString::fromLatin1(r.key);
        AddRecordField(key);
        auto* caption = new QLabel(r.caption ? Tr(r.caption) : QString(), this);
        caption->setBuddy(mFields[key]);
        if (!r.caption)
            mUnitCaptions[key] = caption;
        grid->addWidget(caption, row, 0);
        grid->addWidget(mFields[key], row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);

    auto* notesBox = new QGroupBox(Tr("Notes"), this);
    mNotes->setParent(notesBox);
    mNotes->setObjectName(QStringLiteral("TrackNotes"));
    // textChanged also fires for setPlainText, so the mShowing check is what keeps ShowRecord from
    // reporting an edit; the line edits use textEdited, which setText does not emit.
    connect(mNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (!mShowing)
            Q_EMIT Edited();
    });
    auto* notesLayout = new QVBoxLayout(notesBox);
    notesLayout->addWidget(mNotes);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(grid);
    layout->addWidget(notesBox, 1);
    UpdateCaptions();
}

void TrackRecordPanel::AddRecordField(const QString& key)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(key);
    AddField(key, edit);
    // Only length and fuel keys are right-aligned and checked when left; text fields, and the
    // edits added through AddField alone, are not.
    if (IsNumberKey(key)) {
        edit->setAlignment(Qt::AlignRight);
        connect(edit, &QLineEdit::editingFinished, this, [this, key] { FieldLeft(key); });
    }
}

void TrackRecordPanel::AddField(const QString& key, QLineEdit* edit)
{
    mFields[key] = edit;
    connect(edit, &QLineEdit::textEdited, this, &TrackRecordPanel::Edited);
}

QLineEdit* TrackRecordPanel::Field(const QString& key) const
{
    const auto it = mFields.find(key);
    return it != mFields.end() ? it->second : nullptr;
}

void TrackRecordPanel::SetUnits(const Units& units)
{
    mUnits = units;
    UpdateCaptions();
}

void TrackRecordPanel::UpdateCaptions()
{
    for (const auto& [key, label] : mUnitCaptions) {
        // The two fuel rows get a consumption caption with the volume unit in brackets; every
        // other unit row is captioned by TrackUnitCaption.
        if (key == kDry || key == kWet) {
            const QString caption = key == kDry ? Tr("Dry consumption") : Tr("Wet consumption");
            label->setText(caption + QStringLiteral(" [") + mUnits.VolumeCaption() + QLatin1Char(']'));
        } else {
            label->setText(TrackUnitCaption(key, mUnits));
        }
    }
}

void TrackRecordPanel::ShowRecord(const TTrackInfo* record)
{
    mShowing = true;
    // Without a record, a default one supplies the values shown, and every field and the notes are
    // disabled.
    const TTrackInfo none;
    const TTrackInfo& r = record ? *record : none;
    for (const auto& [key, edit] : mFields) {
        edit->setText(TrackShownValue(key, r.Value(key), mUnits));
        edit->setEnabled(record != nullptr);
    }
    mNotes->setPlainText(NotesForEditor(r.notes));
    mNotes->setEnabled(record != nullptr);
    mShowing = false;
}

void TrackRecordPanel::CommitTo(TTrackInfo& record) const
{
    for (const auto& [key, edit] : mFields) {
        // Compares each field against what ShowRecord would show now, so text left untouched keeps
        // the stored value as it is, even when the shown text is a rounded conversion.
        if (edit->text() != TrackShownValue(key, record.Value(key), mUnits))
            record.SetValue(key, TrackStoredValue(key, edit->text(), mUnits));
    }
    const QString notes = mNotes->toPlainText();
    if (notes != NotesForEditor(record.notes))
        record.notes = NotesForStore(notes);
}

bool TrackRecordPanel::CheckBeforeSave()
{
    QLineEdit* length = mFields.at(QStringLiteral("length"));
    // A blank length is refused before any number check, with the text selected so the user can
    // type over it.
    if (length->text().trimmed().isEmpty()) {
        length->setFocus(Qt::OtherFocusReason);
        length->selectAll();
        mCommands.Prompter().Ask(PromptKind::Error, Tr("You have to enter a track length"),
                                 PromptButtons::Ok);
        return false;
    }
    // Number fields are visited in the map's key order, not in display order; the runner's result
    // is returned as it is.
    return mCommands.Run([this] {
        for (const auto& [key, edit] : mFields) {
            if (IsNumberKey(key))
                RequireFloatInput(edit);
        }
    });
}

void TrackRecordPanel::FieldLeft(const QString& key)
{
    QLineEdit* edit = mFields.at(key);
    // Skipped while a record is being shown, while a check is already running, and for the
    // disabled fields of an empty panel.
    if (mShowing || mCheckingField || !edit->isEnabled())
        return;
    mCheckingField = true; // the message box takes the focus, which must not check again
    mCommands.Run([&] {
        RequireFloatInput(edit);
        // Example: entering 2.5 as dry consumption while wet is empty fills wet with 2.5; Edited
        // is emitted by hand because setText emits no textEdited.
        if (TTrackInfo::IsFuelKey(key)) {
            QLineEdit* other = mFields.at(key == kDry ? kWet : kDry);
            if (!edit->text().trimmed().isEmpty() && other->text().trimmed().isEmpty()) {
                other->setText(edit->text().trimmed());
                Q_EMIT Edited();
            }
        }
    });
    mCheckingField = false;
}

} // namespace pw
