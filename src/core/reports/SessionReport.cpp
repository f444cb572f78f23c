/*
 * Renders one session document as an HTML page through THTMLWriter. A private builder keeps
 * references to the document, the report context, the context's figure sources and the writer. Its
 * Write method emits two tables in a fixed order. The first holds conditions beside notes, then
 * pit stops, tires and vehicle readings. The second holds the lap times of each driver who has
 * laps. Lap figures come from a DriverSlot rebuilt for each driver from the stored split times.
 * WriteSessionReport wraps the builder with file creation, style and logotype. ExportSession
 * writes the setup page before the session page that links to it.
 */
#include "core/reports/SessionReport.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/LapTimeText.h"
#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"
#include "core/reports/HTMLWriter.h"
#include "core/reports/ReportContext.h"
#include "core/reports/SessionReportSources.h"
#include "core/sessions/SessionDocument.h"
#include "core/setups/SetupStore.h"
#include "core/timing/DriverSlot.h"
#include "core/timing/TimingFigures.h"

#include <QDir>
#include <cmath>
#include <functional>
#include <memory>

namespace pw {

namespace {

// One bike tire: caption is a translation key passed to Tr when the row is written, and key is the
// prefix of that tire's document fields, such as "front" in "front_temp_left".
struct TirePosition {
    const char* caption;
    const char* key;
};

using ListBody = std::function<void()>;

// Every member is a reference or a constant set at construction, and output goes straight into the
// caller's writer, so an instance must not outlive the document, context or writer it was given.
class SessionReportBuilder {
public:
    // The vehicle falls back to the context's current vehicle when the document names none. The
    // split count is clamped at zero: "3" gives 3, while text toInt cannot read gives 0, and "-2"
    // also becomes 0.
    SessionReportBuilder(const SessionDocument& doc, const ReportContext& context, THTMLWriter& writer,
                         const SetupStore* setup, const QString& setupPage)
        : mDoc(doc), mContext(context), mSources(context.Sources()), w(writer), mSetup(setup),
          mSetupPage(setupPage), mVehicle(doc.vehicle.isEmpty() ? context.currentVehicle : doc.vehicle),
          mSplits(qMax(0, doc.splitsPerLap.toInt()))
    {
    }

    // The groups use the writer's table and group calls. Conditions and Notes fill the two content
    // cells of one two-column group, so they must stay between this InitGroup and EndOfGroup. The
    // optional page break falls only between the details table and the lap-times table.
    void Write(const QString& baseName)
    {
        w.InitTable("90%");
        w.InitGroupTitle(baseName, Html(), 2);
        w.EndOfGroup();
        w.InitGroup(Tr("Conditions"), Tr("Notes"), true);
        Conditions();
        Notes();
        w.EndOfGroup();
        PitStops();
        Tires();
        VehicleReadings();
        w.EndOfTable();
        w.WriteTag("<BR>");
        if (mContext.pageBreakBeforeLapTimes)
            w.PageBreakAdd();
        w.InitTable("90%");
        LapTimes();
        // The version note spans 2 columns, the width of the two-column groups above it.
        w.WriteNote(mContext.versionText, 2);
        w.EndOfTable();
    }

private:
    QString Field(const char* key) const { return mDoc.Field(QLatin1String(key)); }
    // Only "car" and "gokart" get the four-corner tire layout; every other vehicle value,
    // including an empty one, goes to BikeTires.
    bool IsCar() const { return mVehicle == QLatin1String("car") || mVehicle == QLatin1String("gokart"); }

    // ---- conditions and notes ----

    void Conditions()
    {
        // Items run from session facts through setup, result and weather, with separators written
        // only where the writer's FilledInItems count shows that items came before.
        w.InitContent();
        w.InitList();
        const QString track = Field("track");
        // The track row, which links to that track's report page, is left out when the document
        // names no track.
        if (!track.isEmpty())
            w.AddListItem(Tr("Track"), w.CreateLink(track, Href::File(TrackReportFileName(track))));
        w.AddListItem(Tr("Information"), Field("session_info"));
        w.AddListItem(Tr("Type of session"), Field("session_type"));
        w.AddListItem(Tr("Class"), Field("class"));
        w.AddListItem(Tr("Amount fuel"), Field("amount_fuel"));
        // The writer's FilledInItems count restarts here, so the checks below read only the items
        // added after the fuel row.
        w.FilledInItems = 0;
        if (mContext.exportPartSetupNames)
            w.AddListItemSeparator(Html());
        if (mSetup)
            w.AddListItem(Tr("Setup"), w.CreateLink(Tr("Click here for setup"), Href::File(mSetupPage)));
        w.AddListItem(Tr("Rank setup"), Field("rank_setup"));
        if (mContext.exportPartSetupNames && mSetup) {
            // Part setups are walked in kSetupCategoryOrder, and only the categories
            // ListsPartSetup accepts are listed. Each links to its own anchor on the setup page.
            for (const SetupCategoryId id : kSetupCategoryOrder) {
                if (ListsPartSetup(*mSetup, id))
                    w.AddListItem(Tr(PartSetupCaption(id)),
                                  w.CreateLink(mSetup->Category(id).SelectedName(),
                                               Href::File(mSetupPage, SetupSectionAnchor(id))));
            }
            // A separator closes the setup block only when more than one item followed the reset,
            // and the count restarts so the result block is judged alone.
            if (w.FilledInItems > 1) {
                w.AddListItemSeparator(Html());
                w.FilledInItems = 0;
            }
        }

        w.AddListItem(Tr("Drivers position"), Field("position"));
        w.AddListItem(Tr("Number of competitors"), Field("competitors"));
        w.AddListItem(Tr("Competitors best lap"), Field("competitors_best_lap"));
        w.AddListItem(Tr("Best competitor"), Field("best_competitor_name"));
        w.AddListItem(Tr("Top speed"), Field("top_speed"));
        // This separator is written only when at least one item came after the last reset.
        if (w.FilledInItems > 0)
            w.AddListItemSeparator(Html());

        w.AddListItem(Tr("Weather"), Field("weather"));
        w.AddListItem(Tr("Track condition"), Field("track_condition"));
        // A row is written only when its field has text, so a unit caption never appears on its
        // own; for example "25" with a unit caption "C" gives "25 C".
        const auto withUnit = [&](const QString& caption, const char* key, const QString& unit) {
            const QString value = Field(key);
            if (!value.isEmpty())
                w.AddListItem(caption, value + QLatin1Char(' ') + unit);
        };
        withUnit(Tr("Track temperature"), "track_temperature", mContext.units.TemperatureCaption());
        withUnit(Tr("Air temperature"), "temperature", mContext.units.TemperatureCaption());
        withUnit(Tr("Actual pressure"), "barometric_pressure", mContext.units.PressureCaption());
        // Humidity is stored without a unit and shown with a percent sign.
        if (const QString humidity = Field("humidity"); !humidity.isEmpty())
            w.AddListItem(Tr("Rel. humidity"), humidity + QLatin1Char('%'));
        // The density text comes from the sources, which may return empty, and then no row is
        // written. The units decide between an absolute reading in kg/m³ and a relative value in
        // percent labelled RAD.
        if (const QString density = mSources.AirDensityText(mDoc); !density.isEmpty()) {
            if (mContext.units.UsesAirDensity())
                w.AddListItem(Tr("Air density"), density + QStringLiteral(" kg/m") + QStringLiteral("³"));
            else
                w.AddListItem(Tr("RAD"), density + QLatin1Char('%'));
        }
        w.EndOfList();
        w.EndOfContent();
    }

    // The blank line before the vehicle notes is written even when there are no driver notes. With
    // neither set, a non-breaking space keeps the content cell from being empty.
    void Notes()
    {
        w.InitContent();
        const bool driver = !mDoc.driverNotes.trimmed().isEmpty();
        const bool vehicle = !mDoc.vehicleNotes.trimmed().isEmpty();
        if (driver) {
            w.WriteTextBold(Tr("Driver Notes"));
            w.WriteTag("<BR>");
            w.WriteText(NotesToHtml(mDoc.driverNotes));
        }
        if (vehicle) {
            w.WriteTag("<BR><BR>");
            w.WriteTextBold(Tr("Vehicle Notes"));
            w.WriteTag("<BR>");
            w.WriteText(NotesToHtml(mDoc.vehicleNotes));
        }
        if (!driver && !vehicle)
            w.WriteTag("&nbsp;");
        w.EndOfContent();
    }

    // The whole group is omitted when there are no pit stops. Otherwise one row is written per
    // stop in stored order, with the lap in the caption column under an empty header.
    void PitStops()
    {
        const auto& stops = mDoc.pitStops.Entries();
        if (stops.empty())
            return;
        w.InitGroup(Tr("Pitstop Information"), Html(), false);
        w.InitContent();
        w.InitList();
        w.AddListHeader3(Html(), Tr("Fuel fill amount"), Tr("Tires"), Tr("Other"));
        for (const PitStopEntry& stop : stops)
            w.AddListItem3(stop.lap, stop.fuel, stop.tires, stop.other);
        w.EndOfList();
        w.EndOfContent();
        w.EndOfGroup();
    }

    // ---- tires and vehicle readings ----

    void List(const QList<Html>& headers, const QList<std::pair<QString, QStringList>>& rows)
    {
        w.InitList();
        w.AddListHeaders(Html(), headers);
        for (const auto& [caption, values] : rows) {
            QList<Html> cells;
            for (const QString& v : values)
                cells << v;
            w.AddListItems(caption, cells);
        }
        w.EndOfList();
    }

    // Left wheels beside right wheels, as seen from above.
    void TwoColumns(const ListBody& left, const ListBody& right)
    {
        // The left body runs before the right body, and its output lands in the first cell. A
        // spacer cell 20 pixels wide keeps the two lists apart.
        w.WriteTag("<TABLE>");
        w.WriteTag("<TR><TD>");
        left();
        w.WriteTag("</TD><TD WIDTH=\"20\">&nbsp;</TD><TD>");
        right();
        w.WriteTag("</TD></TR>");
        w.WriteTag("</TABLE>");
    }

    // Field names are built as position + "_temp_" + side. For example, "fl" with outer, middle,
    // inner reads fl_temp_outer, fl_temp_middle and fl_temp_inner in that order.
    QStringList Temperatures(const char* position, const QStringList& order) const
    {
        QStringList values;
        for (const QString& side : order)
            values << mDoc.Field(QLatin1String(position) + QStringLiteral("_temp_") + side);
        return values;
    }

    // Cold pressure and increase come from the sources, while the hot pressure is the document
    // field position + "_pressure_hot". The list order matches the Cold, Hot, Incr. headers.
    QStringList Pressures(const char* position) const
    {
        const TirePressureFigures f = mSources.TirePressures(mDoc, QLatin1String(position));
        return {f.cold, mDoc.Field(QLatin1String(position) + QStringLiteral("_pressure_hot")), f.increase};
    }

    // Before, diff and percent come from the sources, while "after" is the document's own corner +
    // "_circumference" field. The order matches the Before, After, Diff, % headers.
    QStringList Circumferences(const char* corner) const
    {
        const CircumferenceFigures f = mSources.Circumference(mDoc, QLatin1String(corner));
        return {f.before, mDoc.Field(QLatin1String(corner) + QStringLiteral("_circumference")), f.diff,
                f.percent};
    }

    // A value holding only whitespace counts as empty.
    static bool AnyFilled(const QList<QStringList>& lists)
    {
        for (const QStringList& values : lists)
            for (const QString& v : values)
                if (!v.trimmed().isEmpty())
                    return true;
        return false;
    }

    void Tires()
    {
        if (IsCar())
            CarTires();
        else
            BikeTires();
    }

    // Left wheels list outer first and right wheels list inner first. Read across the two columns,
    // a row therefore runs from the car's left outer edge to its right outer edge.
    void CarTires()
    {
        const QStringList outerFirst{QStringLiteral("outer"), QStringLiteral("middle"),
                                     QStringLiteral("inner")};
        const QStringList innerFirst{QStringLiteral("inner"), QStringLiteral("middle"),
                                     QStringLiteral("outer")};
        const QList<QStringList> temps{Temperatures("fl", outerFirst), Temperatures("rl", outerFirst),
                                       Temperatures("fr", innerFirst), Temperatures("rr", innerFirst)};
        const QList<QStringList> pressures{Pressures("fl"), Pressures("rl"), Pressures("fr"),
                                           Pressures("rr")};
        const QList<QStringList> circs{Circumferences("fl"), Circumferences("rl"), Circumferences("fr"),
                                       Circumferences("rr")};
        // Tires write nothing only when temperatures, pressures and circumferences are all empty.
        // If any one of them has a value, the temperature and pressure group is written, even when
        // only circumferences are filled.
        if (!AnyFilled(temps) && !AnyFilled(pressures) && !AnyFilled(circs))
            return;
        const QString fl = Tr("FL"), rl = Tr("RL"), fr = Tr("FR"), rr = Tr("RR");
        w.InitGroup(Tr("Tire Temperatures"), Tr("Tire Pressures"), true);
        w.InitContent();
        TwoColumns(
            [&] {
                List({Tr("O"), Tr("M"), Tr("I")}, {{fl, temps[0]}, {rl, temps[1]}});
            },
            [&] {
                List({Tr("I"), Tr("M"), Tr("O")}, {{fr, temps[2]}, {rr, temps[3]}});
            });
        w.EndOfContent();
        w.InitContent();
        const QList<Html> pressureHeaders{Tr("Cold"), Tr("Hot"), Tr("Incr.")};
        TwoColumns(
            [&] {
                List(pressureHeaders, {{fl, pressures[0]}, {rl, pressures[1]}});
            },
            [&] {
                List(pressureHeaders, {{fr, pressures[2]}, {rr, pressures[3]}});
            });
        w.EndOfContent();
        w.EndOfGroup();
        // The circumference group follows only when at least one corner has a circumference
        // figure.
        if (!AnyFilled(circs))
            return;
        w.InitGroup(Tr("Tire Circumference"), Html(), false);
        w.InitContent();
        const QList<Html> circHeaders{Tr("Before"), Tr("After"), Tr("Diff"), QStringLiteral("%")};
        TwoColumns(
            [&] {
                List(circHeaders, {{fl, circs[0]}, {rl, circs[1]}});
            },
            [&] {
                List(circHeaders, {{fr, circs[2]}, {rr, circs[3]}});
            });
        w.EndOfContent();
        w.EndOfGroup();
    }

    void BikeTires()
    {
        // Front and rear are always listed, and "sidecar" adds a third, side tire.
        QList<TirePosition> positions{{PW_TR_NOOP("Front"), "front"}, {PW_TR_NOOP("Rear"), "rear"}};
        if (mVehicle == QLatin1String("sidecar"))
            positions.append(TirePosition{PW_TR_NOOP("Side"), "side"});
        const QStringList sides{QStringLiteral("left"), QStringLiteral("middle"), QStringLiteral("right")};
        QList<std::pair<QString, QStringList>> temps, pressures;
        QList<QStringList> all;
        for (const TirePosition& p : positions) {
            temps.append({Tr(p.caption), Temperatures(p.key, sides)});
            pressures.append({Tr(p.caption), Pressures(p.key)});
            all << temps.last().second << pressures.last().second;
        }
        // Temperatures and pressures are checked together, so a single filled value shows both
        // lists.
        if (!AnyFilled(all))
            return;
        w.InitGroup(Tr("Tire Temperatures"), Tr("Tire Pressures"), true);
        w.InitContent();
        List({Tr("Left"), Tr("Middle"), Tr("Right")}, temps);
        w.EndOfContent();
        w.InitContent();
        List({Tr("Cold"), Tr("Hot"), Tr("Incr.")}, pressures);
        w.EndOfContent();
        w.EndOfGroup();
    }

    // When the units do not convert kilometres, the stored per-kilometre text is returned as it
    // is. Otherwise the text is parsed as an integer, converted by PerDistanceShown and rounded.
    // Unparsable text, or a result of zero or less, gives an empty value.
    QString DetonationsShown() const
    {
        const QString perKm = Field("detonations_per_km");
        if (!mContext.units.Converts(Quantity::Kilometres))
            return perKm;
        const auto value = TryTextToInt(perKm);
        const long perMile = value ? std::lround(mContext.units.PerDistanceShown(*value)) : 0;
        return perMile > 0 ? QString::number(perMile) : QString();
    }

    void VehicleReadings()
    {
        // Miles switch both the detonation caption and the suspension stroke caption; the values
        // themselves are not changed here.
        const bool miles = mContext.units.Distance() == DistanceUnit::Miles;
        const QList<std::pair<QString, QString>> engine{
            {Tr("Tape on radiator"), Field("radiator_tape")},
            {Tr("Coolant temperature"), Field("coolant_temp")},
            {Tr("Oil temperature"), Field("oil_temp")},
            {Tr("Exhaust temperature"), Field("exhaust_temp")},
            {Tr("Cylinder head temperature"), Field("cylinder_head_temp")},
            {Tr("Detonations"), Field("detonations")},
            {miles ? Tr("Detonations/mile") : Tr("Detonations/km"), DetonationsShown()}};
        const QString stroke =
            miles ? Tr("Remaining suspension stroke [in.]") : Tr("Remaining suspension stroke [mm]");
        QList<std::pair<QString, QString>> vehicle{
            {Tr("Weight after session"), Field("weight_after_session")},
            {stroke + QLatin1Char(' ') + Tr("Front"), Field("remaining_stroke_front")},
            {stroke + QLatin1Char(' ') + Tr("Rear"), Field("remaining_stroke_rear")},
            {Tr("Fuel after session"), Field("fuel_after_session")}};
        // The sources' fuel figures are appended after the stored vehicle rows, keeping the order
        // the sources return.
        vehicle << mSources.FuelFigures(mDoc);

        bool filled = false;
        // The group is skipped when every value in both lists is blank after trimming.
        for (const auto& rows : {engine, vehicle})
            for (const auto& row : rows)
                filled = filled || !row.second.trimmed().isEmpty();
        if (!filled)
            return;
        w.InitGroup(Tr("Engine Readings"), Tr("Vehicle Data"), true);
        // The engine list fills the left content cell and the vehicle list fills the right one.
        for (const auto& rows : {engine, vehicle}) {
            w.InitContent();
            w.InitList();
            for (const auto& [caption, value] : rows)
                w.AddListItem(caption, value);
            w.EndOfList();
            w.EndOfContent();
        }
        w.EndOfGroup();
    }

    // ---- lap times ----

    std::unique_ptr<DriverSlot> SlotOf(int d) const
    {
        // A fresh slot is built on every call. The split count and mean percentage are set before
        // the stored split times are replayed into its lap timer. d is 1-based, so driver 1 reads
        // slots[0].
        auto slot = std::make_unique<DriverSlot>(nullptr, nullptr);
        slot->mLapTimer.SetSplitTimesPerLap(mSplits);
        slot->mLapTimer.SetPercentForMean(mContext.percentForMean);
        for (const qint32 ms : mDoc.slots[static_cast<size_t>(d - 1)].splitTimes)
            slot->mLapTimer.SetSplitTime(ms);
        slot->mGrid.SetSplitCount(mSplits);
        return slot;
    }

    QString Heading(int d) const
    {
        const QString& name = mDoc.slots[static_cast<size_t>(d - 1)].name;
        // A driver without a stored name is headed by number, such as "Lap times for Driver 2".
        return name.isEmpty() ? Fmt(Tr("Lap times for Driver %d"), {QString::number(d)})
                              : Fmt(Tr("Lap times for %s"), {name});
    }

    void LapTimes()
    {
        // Slots are scanned from 1 to kSlots, and only those whose replayed timer reports at least
        // one lap are kept.
        std::vector<int> drivers;
        for (int d = 1; d <= SessionDocument::kSlots; ++d)
            if (SlotOf(d)->mLapTimer.GetCurrentLap() > 0)
                drivers.push_back(d);
        // Drivers are paired two per group, and an odd last driver gets a group of its own with a
        // half-width grid. For example, drivers 1, 3 and 4 give one group for 1 and 3, then one
        // for 4 alone.
        for (size_t i = 0; i < drivers.size(); i += 2) {
            if (i + 1 < drivers.size()) {
                w.InitGroup(Heading(drivers[i]), Heading(drivers[i + 1]), true);
                for (const int d : {drivers[i], drivers[i + 1]}) {
                    w.InitContent();
                    DriverData(d, "WIDTH=\"100%\"");
                    w.EndOfContent();
                }
            } else {
                w.InitGroup(Heading(drivers[i]), Html(), false);
                w.InitContent();
                DriverData(drivers[i], "WIDTH=\"50%\"");
                w.EndOfContent();
            }
            w.EndOfGroup();
        }
    }

    // Empty speed text leaves the lap text alone. Otherwise the speed follows the lap in
    // parentheses after two non-breaking spaces.
    static Html WithSpeed(const QString& lap, const QString& speed)
    {
        if (speed.isEmpty())
            return lap;
        return Html(lap) + Html("&nbsp;&nbsp;(") + Html(speed) + Html(")");
    }

    void DriverData(int d, const Html& gridWidth)
    {
        const SessionSlot& stored = mDoc.slots[static_cast<size_t>(d - 1)];
        const std::unique_ptr<DriverSlot> slot = SlotOf(d);
        const TLapTimer& timer = slot->mLapTimer;
        const int laps = timer.GetCurrentLap();
        const QString length = mSources.TrackLengthText(Field("track"));

        // The best lap text and its speed stay empty unless the timer reports a lap number above
        // zero.
        int bestLap = 0;
        const qint64 bestMs = timer.GetBestLapTimeMSecAndLapNbr(bestLap);
        const QString best = bestLap > 0 ? FormatLapTime(bestMs) : QString();
        const qint64 meanMs = timer.GetAverageLapTimeMSec();
        const Units& units = mContext.units;

        w.InitList();
        // A start time of zero counts as unset and gives an empty cell.
        w.AddListItem(Tr("Start"), stored.startTime != 0 ? FormatDateTimeC(stored.startTime) : QString());
        w.AddListItem(Tr("Total"), SpanText(stored.startTime, stored.stopTime));
        w.AddListItem(Tr("In pits"), FormatLapTime(stored.pitStopTimeMs));
        w.AddListItem(Tr("Distance"), DistanceText(length, laps, units));
        w.AddListItem(Tr("Best"),
                      WithSpeed(best, bestLap > 0 ? AverageSpeedText(length, bestMs, units) : QString()));
        w.AddListItem(Tr("Mean"), WithSpeed(FormatLapTime(meanMs), AverageSpeedText(length, meanMs, units)));
        w.EndOfList();
        w.WriteTag("<HR>");

        // The full grid is used whenever splits are recorded, or when the lap count is within
        // maxLapsToShow. Otherwise laps are listed compactly, five per row.
        if (mSplits != 0 || laps <= mContext.maxLapsToShow)
            LapGridBlock(*slot, best, gridWidth);
        else
            CompactLaps(*slot);
    }

    // Start and stop are treated as day counts, so their difference times 86,400,000 gives
    // milliseconds. A difference of 0.01 days gives 864,000 ms. Zero for either end, a non-finite
    // result, a span of zero or less, or a span above 1e12 ms gives empty text.
    static QString SpanText(double start, double stop)
    {
        if (start == 0 || stop == 0)
            return {};
        const double ms = std::round((stop - start) * 86'400'000.0);
        if (!std::isfinite(ms) || ms <= 0.0 || ms > 1e12)
            return {};
        return FormatLapTime(static_cast<qint64>(ms));
    }

    void LapGridBlock(const DriverSlot& slot, const QString& best, const Html& width)
    {
        // Columns follow the grid headings, and value(c) turns a cell missing from a short row
        // into empty text.
        const QStringList& headings = slot.mGrid.Headings();
        w.InitGrid(width);
        w.SetGridRow();
        for (const QString& h : headings)
            w.SetGridHeaderContent(h);
        w.EndGridRow();
        for (const LapGridRow& row : slot.AllLapRows()) {
            w.SetGridRow();
            for (qsizetype c = 0; c < headings.size(); ++c) {
                const QString cell = row.cells.value(c);
                // Bolding compares text, so any cell equal to the best lap's text is bolded.
                if (!best.isEmpty() && cell == best)
                    w.SetGridContentBold(cell);
                else
                    w.SetGridContent(cell);
            }
            w.EndGridRow();
        }
        w.EndOfGrid();
    }

    // Laps are shown in blocks of five. With 12 laps the captions are "Lap 1-5", "Lap 6-10" and
    // "Lap 11-12", and a lone last lap gets just "Lap 11". Each value is cell 1 of that lap's row.
    void CompactLaps(const DriverSlot& slot)
    {
        const int laps = slot.mLapTimer.GetCurrentLap();
        w.InitList();
        for (int first = 1; first <= laps; first += 5) {
            const int last = std::min(first + 4, laps);
            QString caption = Tr("Lap") + QLatin1Char(' ') + QString::number(first);
            if (last > first)
                caption += QLatin1Char('-') + QString::number(last);
            QList<Html> values;
            for (int lap = first; lap <= last; ++lap)
                values << slot.LapRow(lap).cells.value(1);
            w.AddListItems(caption, values);
        }
        w.EndOfList();
    }

    const SessionDocument& mDoc;
    const ReportContext& mContext;
    const ISessionReportSources& mSources;
    THTMLWriter& w;
    const SetupStore* mSetup;
    const QString mSetupPage;
    const QString mVehicle;
    const int mSplits;
};

} // namespace

// The style is applied before InitDocument, and the logotype is placed relative to the folder of
// the output file. The setup link target comes from SetupReportFileName(baseName), the same name
// ExportSession writes the setup page under.
void WriteSessionReport(const SessionDocument& doc, const QString& baseName, const QString& outputPath,
                        const ReportContext& context, const QString& logotype, const SetupStore* setup)
{
    THTMLWriter w;
    w.CreateFile(outputPath, context.Now());
    context.ApplyStyle(w);
    w.InitDocument(QStringLiteral("Pacewright ") + Tr("Session") + QStringLiteral(": ") + baseName);
    WriteLogotype(w, QFileInfo(outputPath).absolutePath(), logotype);
    SessionReportBuilder(doc, context, w, setup, SetupReportFileName(baseName)).Write(baseName);
    w.EndOfDocument();
    w.CloseFile();
}

QString ExportSession(const SessionDocument& doc, const QString& sessionFilePath,
                      const ReportContext& context, const SetupStore* setup, const SetupReportView& view)
{
    // PrepareExportsFolder readies the folder and returns the logotype's file name, which each
    // page written below is given.
    const QString logotype = PrepareExportsFolder(context);
    const QString baseName = SessionBaseName(sessionFilePath);
    const QDir exports(context.exportsFolder);
    // The setup's page first: the session's page links to it.
    if (setup)
        WriteSetupReport(*setup, baseName, exports.filePath(SetupReportFileName(baseName)), context, logotype,
                         view);
    const QString path = exports.filePath(SessionReportFileName(baseName));
    WriteSessionReport(doc, baseName, path, context, logotype, setup);
    return path;
}

} // namespace pw
