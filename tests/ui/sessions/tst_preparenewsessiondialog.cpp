// The new-session dialog: prefilled from the session, all boxes ticked, and the results it hands back.
#include "ui/sessions/PrepareNewSessionDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

class TestPrepareNewSessionDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prefilledFromTheSession_data()
    {
        // Each row pairs the track the session has with the track the dialog must show, over a
        // track list of Assen and Brno.
        QTest::addColumn<QString>("currentTrack");
        QTest::addColumn<QString>("shownTrack");
        QTest::newRow("listed track is chosen") << "Brno"
                                                << "Brno";
        // A track missing from the list is not added to the box, so Track() reads empty rather
        // than returning the session's name.
        QTest::newRow("unlisted track chooses none") << "Old Ring"
                                                     << "";
        QTest::newRow("no track") << ""
                                  << "";
    }
    void prefilledFromTheSession()
    {
        QFETCH(QString, currentTrack);
        QFETCH(QString, shownTrack);
        PrepareNewSessionDialog dialog({u"Assen"_s, u"Brno"_s}, currentTrack, u"Spring Cup"_s, u"Practice"_s,
                                       nullptr);
        // The same title is shown whatever the session passed in.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Prepare a new session using the current setup"));
        QCOMPARE(dialog.Track(), shownTrack);
        QCOMPARE(dialog.EventName(), QStringLiteral("Spring Cup"));
        QCOMPARE(dialog.SessionType(), QStringLiteral("Practice"));
        // Both clearing choices start ticked, so accepting without changes clears lap times and
        // session notes.
        QVERIFY(dialog.ClearLapTimes());
        QVERIFY(dialog.ClearSessionNotes());
        // Ticked as designed, but without a tire list there is nothing to update from.
        QVERIFY(dialog.UpdateTireDataBox()->isChecked());
        QVERIFY(!dialog.UpdateTireDataBox()->isEnabled());
        // UpdateTireData() reports false while its box is disabled, even though the box is ticked,
        // so callers cannot go by the tick alone.
        QVERIFY(!dialog.UpdateTireData());
    }

    void resultsFollowTheChoices()
    {
        PrepareNewSessionDialog dialog({u"Assen"_s, u"Brno"_s}, u"Assen"_s, u"Spring Cup"_s, u"Practice"_s,
                                       nullptr);
        // Index 1 of the list Assen, Brno is Brno, so the track moves away from the Assen the
        // session had.
        dialog.TrackBox()->setCurrentIndex(1);
        // Event name and session type are editable combo boxes; text typed into their line edits
        // is what EventName() and SessionType() hand back.
        dialog.EventNameBox()->lineEdit()->setText(u"Summer Cup"_s);
        dialog.SessionTypeBox()->lineEdit()->setText(u"Race 1"_s);
        dialog.ClearLapTimesBox()->setChecked(false);
        QCOMPARE(dialog.Track(), QStringLiteral("Brno"));
        QCOMPARE(dialog.EventName(), QStringLiteral("Summer Cup"));
        QCOMPARE(dialog.SessionType(), QStringLiteral("Race 1"));
        QVERIFY(!dialog.ClearLapTimes());
        // Only lap times were unticked, so clearing session notes keeps its default of true.
        QVERIFY(dialog.ClearSessionNotes());
    }
};

QTEST_MAIN(TestPrepareNewSessionDialog)
#include "tst_preparenewsessiondialog.moc"
