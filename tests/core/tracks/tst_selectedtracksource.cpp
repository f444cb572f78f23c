// The selected track: the timing figures' view of it (stored values, nothing when no track is selected
// or after it was deleted), choosing it from another page through the leave check, and each change
// told once.
#include "core/tracks/SelectedTrackSource.h"
#include "core/tracks/TracksDatabase.h"

#include <QSignalSpy>
#include <QTest>

using namespace pw;

class TestSelectedTrackSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The source is expected to report the database's current selection without a refresh step in
    // between: empty before any track exists, the stored texts once one is selected, and empty
    // again after every track is deleted.
    void followsTheSelection()
    {
        TracksDatabase db;
        SelectedTrackSource source(db);
        QCOMPARE(source.TrackLengthText(), QString());

        db.AddTrack(QStringLiteral("Assen"));
        db.Record(0).SetValue(QStringLiteral("length"), QStringLiteral("4542"));
        db.Record(0).SetValue(QStringLiteral("fuel_consumption_dry_track"), QStringLiteral("1.2"));
        db.Record(0).SetValue(QStringLiteral("fuel_consumption_wet_track"), QStringLiteral("1.05"));
        db.AddTrack(QStringLiteral("Mugello"));
        db.Record(1).SetValue(QStringLiteral("length"), QStringLiteral("5245"));

        db.Select(0);
        QCOMPARE(source.TrackLengthText(), QStringLiteral("4542"));
        QCOMPARE(source.DryFuelPerLapText(), QStringLiteral("1.2"));
        QCOMPARE(source.WetFuelPerLapText(), QStringLiteral("1.05"));

        db.Select(1); // values of the other track, empty where it has none
        QCOMPARE(source.TrackLengthText(), QStringLiteral("5245"));
        // Mugello has no dry fuel value, so an empty QString is expected rather than Assen's old
        // value.
        QCOMPARE(source.DryFuelPerLapText(), QString());

        // Deleting index 0 twice removes both tracks, because the second track moves to index 0
        // after the first deletion.
        db.DeleteTrack(0);
        db.DeleteTrack(0);
        QCOMPARE(source.TrackLengthText(), QString());
        QCOMPARE(source.WetFuelPerLapText(), QString());
    }

    // The leave check is expected to run only when the name exactly matches a track other than the
    // selected one. It refuses the change by returning false. Choosing the already selected track
    // returns true without asking, and unknown names or names in another case return false.
    void choosingFromAnotherPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("leaveAllowed");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("checkRan");
        QTest::addColumn<QString>("selectedAfter");
        QTest::newRow("another track") << "Mugello" << true << true << true << "Mugello";
        QTest::newRow("the leave check keeps the track") << "Mugello" << false << false << true << "Assen";
        QTest::newRow("the selected track asks nothing") << "Assen" << false << true << false << "Assen";
        QTest::newRow("a name not listed") << "Brno" << true << false << false << "Assen";
        QTest::newRow("names are exact") << "mugello" << true << false << false << "Assen";
    }
    void choosingFromAnotherPage()
    {
        QFETCH(QString, name);
        QFETCH(bool, leaveAllowed);
        QFETCH(bool, chosen);
        QFETCH(bool, checkRan);
        QFETCH(QString, selectedAfter);
        TracksDatabase db;
        db.AddTrack(QStringLiteral("Assen"));
        db.AddTrack(QStringLiteral("Mugello"));
        db.Select(0);
        SelectedTrackSource source(db);
        bool ran = false;
        // The lambda captures by reference, so the flag records whether Choose consulted it and
        // the row's answer is returned.
        source.SetLeaveCheck([&] {
            ran = true;
            return leaveAllowed;
        });
        QSignalSpy changed(&source, &SelectedTrackSource::SelectionChanged);
        QCOMPARE(source.Choose(name), chosen);
        QCOMPARE(ran, checkRan);
        QCOMPARE(source.Name(), selectedAfter);
        // SelectionChanged is expected exactly once when the selection moved, and not at all when
        // Assen stays selected.
        QCOMPARE(changed.count(), selectedAfter == QLatin1String("Assen") ? 0 : 1);
    }

    void changesAreToldOnce()
    {
        TracksDatabase db;
        db.AddTrack(QStringLiteral("Assen"));
        db.AddTrack(QStringLiteral("Zolder"));
        db.Select(1);
        SelectedTrackSource source(db);
        QSignalSpy changed(&source, &SelectedTrackSource::SelectionChanged);
        QSignalSpy list(&source, &SelectedTrackSource::ListChanged);
        // Selecting the index that is already selected emits no change.
        source.Select(1); // already selected
        QCOMPARE(changed.count(), 0);
        db.RenameTrack(1, QStringLiteral("Circuit Zolder"));
        // After a rename, one NotifyListChanged is expected to emit ListChanged once and
        // SelectionChanged once, with the new name of the selected track as the argument.
        source.NotifyListChanged(); // the selected track has a new name
        QCOMPARE(list.count(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("Circuit Zolder"));
        db.DeleteTrack(1);
        source.NotifyListChanged();
        QCOMPARE(changed.count(), 2);
        // After the selected track is deleted, the signal carries whatever Name() now reports.
        QCOMPARE(changed.last().at(0).toString(), source.Name());
        source.Select(-1);
        // Select(-1) clears the selection and is expected to send an empty name.
        QCOMPARE(changed.last().at(0).toString(), QString());
    }
};

QTEST_GUILESS_MAIN(TestSelectedTrackSource)
#include "tst_selectedtracksource.moc"
