// "Prepare a new session using the current setup": the track, event name and session type of the new
// session and what to clear from the current one.
#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QSettings;

namespace pw {

class PrepareNewSessionDialog : public QDialog {
    Q_OBJECT
public:
    PrepareNewSessionDialog(const QStringList& trackNames, const QString& currentTrack,
                            const QString& eventName, const QString& sessionType, QSettings* registry,
                            QWidget* parent = nullptr);

    // Empty when no track is chosen.
    QString Track() const;
    QString EventName() const;
    QString SessionType() const;
    // The tire list does not exist yet, so this stays off until it does.
    bool UpdateTireData() const;
    bool ClearLapTimes() const;
    bool ClearSessionNotes() const;

    QComboBox* TrackBox() const { return mTrack; }
    QComboBox* EventNameBox() const { return mEventName; }
    QComboBox* SessionTypeBox() const { return mSessionType; }
    QCheckBox* UpdateTireDataBox() const { return mUpdateTires; }
    QCheckBox* ClearLapTimesBox() const { return mClearLapTimes; }
    QCheckBox* ClearSessionNotesBox() const { return mClearNotes; }

private:
    QComboBox* mTrack;
    QComboBox* mEventName;
    QComboBox* mSessionType;
    QCheckBox* mUpdateTires;
    QCheckBox* mClearLapTimes;
    QCheckBox* mClearNotes;
};

} // namespace pw
