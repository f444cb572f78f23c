// The "General" page of the session notes: the driver's notes, the race result fields, the setup rank,
// the top speed, the linked data-logging file and on-board video, and "Clear notes".
#pragma once

#include "core/foundation/Units.h"
#include "ui/foundation/NotesWidgets.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace pw {

class FileLinkButtons;
class NotesEditor;
class FieldBindings;
class SessionDocument;

class NotesGeneralPage : public QWidget {
    Q_OBJECT
public:
    NotesGeneralPage(FieldBindings& bindings, const NotesServices& services, QWidget* parent = nullptr);

    // The notes and the linked files; the other fields go through the bindings.
    void Load(const SessionDocument& doc);
    void Store(SessionDocument& doc) const;
    void SetUnits(const Units& units);

    NotesEditor* DriverNotes() const { return mNotes; }
    FileLinkButtons* DataLoggingLink() const { return mDataLogging; }
    FileLinkButtons* OnboardVideoLink() const { return mOnboardVideo; }
    QPushButton* ClearNotesButton() const { return mClearNotes; }

private:
    FieldBindings& mBindings;
    NotesEditor* mNotes;
    FileLinkButtons* mDataLogging;
    FileLinkButtons* mOnboardVideo;
    QPushButton* mClearNotes;
    QLabel* mSpeedUnit;
};

} // namespace pw
