// The editable fields of one track record (dimensions, turns, surface, fuel per lap, location, notes,
// and the contact fields it is given): shows a record in the chosen units, checks the numbers when a
// field is left, and puts only what the user changed back into the record.
#pragma once

#include "core/tracks/TrackInfo.h"

#include <QWidget>
#include <map>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace pw {

class CommandRunner;

class TrackRecordPanel : public QWidget {
    Q_OBJECT
public:
    explicit TrackRecordPanel(CommandRunner& commands, QWidget* parent = nullptr);

    // Adds an editor that lives elsewhere (the contact details) for the record key of the same name.
    void AddField(const QString& key, QLineEdit* edit);
    QLineEdit* Field(const QString& key) const;
    QPlainTextEdit* Notes() const { return mNotes; }

    void SetUnits(const Units& units);
    // Shows the record, or clears and disables every field when there is none. Emits nothing.
    void ShowRecord(const TTrackInfo* record);
    // Puts the fields the user changed into the record. Unchanged fields keep their stored value
    // exactly, so showing converted units and saving never shifts a stored number.
    void CommitTo(TTrackInfo& record) const;
    // Before saving: a length is required and every number field must hold a number. The first
    // offending field takes the focus and the refusal is shown; false then.
    bool CheckBeforeSave();

Q_SIGNALS:
    // The user changed a field or the notes (also the dry/wet copy made when leaving a field).
    void Edited();

private:
    void AddRecordField(const QString& key);
    void UpdateCaptions();
    void FieldLeft(const QString& key);

    CommandRunner& mCommands;
    Units mUnits;
    std::map<QString, QLineEdit*> mFields;
    std::map<QString, QLabel*> mUnitCaptions;
    QPlainTextEdit* mNotes;
    bool mShowing = false;
    bool mCheckingField = false;
};

} // namespace pw
