// The timing figures' view of the tracks database: the selected track's stored values, nothing when
// no track is selected or after it was deleted.
#include "core/tracks/SelectedTrackSource.h"
#include "core/tracks/TracksDatabase.h"

#include <QTest>

using namespace pw;

class TestSelectedTrackSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        QCOMPARE(source.DryFuelPerLapText(), QString());

        db.DeleteTrack(0);
        db.DeleteTrack(0);
        QCOMPARE(source.TrackLengthText(), QString());
        QCOMPARE(source.WetFuelPerLapText(), QString());
    }
};

QTEST_GUILESS_MAIN(TestSelectedTrackSource)
#include "tst_selectedtracksource.moc"
