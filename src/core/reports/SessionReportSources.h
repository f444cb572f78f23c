// Figures the session page shows that other parts of the program work out: the track's length from
// the tracks database, cold pressures and circumferences from the tire setup, the air density and the
// fuel calculator's figures. Each answers "no value" until its part is there, so the session report
// can be written before them and leaves those rows out.
#pragma once

#include <QList>
#include <QString>
#include <utility>

namespace pw {

class SessionDocument;
class TracksDatabase;

struct TirePressureFigures {
    QString cold;
    QString increase; // "15%"
};

struct CircumferenceFigures {
    QString before;
    QString diff;
    QString percent;
};

class ISessionReportSources {
public:
    virtual ~ISessionReportSources() = default;
    // Stored length in metres; empty when unknown.
    virtual QString TrackLengthText(const QString& trackName) const { return {}; }
    // position: "front", "rear", "side" or "fl", "fr", "rl", "rr".
    virtual TirePressureFigures TirePressures(const SessionDocument& doc, const QString& position) const
    {
        return {};
    }
    // corner: "fl", "fr", "rl", "rr".
    virtual CircumferenceFigures Circumference(const SessionDocument& doc, const QString& corner) const
    {
        return {};
    }
    // As the air density box of the session page shows it; empty while that box is disabled.
    virtual QString AirDensityText(const SessionDocument& doc) const { return {}; }
    // Caption and value of each figure of the fuel calculator for the session, in page order.
    virtual QList<std::pair<QString, QString>> FuelFigures(const SessionDocument& doc) const { return {}; }
};

// Track lengths from a tracks database; everything else as yet unknown.
class TracksReportSources final : public ISessionReportSources {
public:
    explicit TracksReportSources(const TracksDatabase& tracks) : mTracks(tracks) {}
    QString TrackLengthText(const QString& trackName) const override;

private:
    const TracksDatabase& mTracks;
};

} // namespace pw
