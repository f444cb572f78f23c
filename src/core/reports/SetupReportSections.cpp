/*
 * Builds the contents of the setup report from a SetupStore, one SetupReportSection per category:
 * two headings and cells made of item lists or of a text. SectionBuilder reads each category's
 * model, not widgets. It keeps the fields the vehicle's bit allows and applies the view's gearing
 * and weight modes. ListBuilder collects the items and marks each one that holds typed text as
 * "filled". CellOf then keeps only the lists the writer will print something for. Two separate
 * questions result: Filled decides whether SetupReport prints a section at all, and WritesAnything
 * decides which lists inside it reach the page.
 */
#include "core/reports/SetupReportSections.h"

#include "core/calculators/DynoCurve.h"
#include "core/foundation/Translate.h"
#include "core/setups/AerodynamicsSetup.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/EngineType.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/GearingSetupInputs.h"
#include "core/setups/GeneralSetup.h"
#include "core/setups/JettingSetup.h"
#include "core/setups/SetupCaptions.h"
#include "core/setups/SetupStore.h"
#include "core/setups/SuspensionSetup.h"
#include "core/setups/TireSetup.h"
#include "core/setups/WeightDistrSetup.h"

#include <algorithm>

namespace pw {

namespace {

namespace caption = setupcaption;

// Joins the engine's separate "other" note lines into one text, so MultiLine keeps them as line
// breaks.
const QLatin1String kCrLf("\r\n");

// Whitespace alone counts as empty, so a field holding only spaces neither fills a row nor a
// section.
bool Filled(const QString& text)
{
    return !text.trimmed().isEmpty();
}

bool AnyTextIn(const QStringList& texts)
{
    return std::any_of(texts.begin(), texts.end(), Filled);
}

using Item = SetupReportItem;
using List = SetupReportList;
using Cell = SetupReportCell;
using Section = SetupReportSection;

// Each item records in `filled` whether it holds user-typed text. Values derived or always present
// (engine type, cylinders, calculation mode, total weight) pass counts=false, so they never make a
// block or section count as filled on their own.
class ListBuilder {
public:
    void Values(const QString& caption, const QStringList& values, bool counts = true)
    {
        // The row is filled only when it counts and at least one of its values is non-blank; its
        // cells are kept as given, blank ones included.
        Item item{Item::Kind::Values, caption, {}, counts && AnyTextIn(values)};
        for (const QString& v : values)
            item.cells << Html(v);
        mItems.push_back(std::move(item));
    }
    // A value that is markup already (escaped notes with their line breaks).
    void Markup(const QString& caption, const QList<Html>& cells, bool filled)
    {
        mItems.push_back({Item::Kind::Values, caption, cells, filled});
    }
    void Headers(const QStringList& headers)
    {
        // Header rows are never filled themselves; Block adds them only when the rows below are.
        Item item{Item::Kind::Headers, Html(), {}, false};
        for (const QString& h : headers)
            item.cells << Html(h);
        mItems.push_back(std::move(item));
    }
    void Separator(const QString& text = QString())
    {
        // An empty text gives an empty Html, a separator with no caption.
        mItems.push_back({Item::Kind::Separator, text.isEmpty() ? Html() : Html(text), {}, false});
    }
    void Gear(const QString& caption, const QString& symbol, const QString& speed, const QString& ratio,
              const QString& output, const QString& input, bool filled)
    {
        // WriteList reads the five cells by position, so this order (symbol, speed, ratio, output,
        // input) must match it, and WritesAnything tests index 2 as the ratio.
        mItems.push_back({Item::Kind::Gear, caption, {symbol, speed, ratio, output, input}, filled});
    }
    // Rows under their own column heads: the heads only when a row holds something, so an empty block
    // leaves no orphaned heading behind.
    void Block(const QStringList& headers, ListBuilder rows)
    {
        // The rows are appended whether or not any is filled; only the heads depend on it. Rows
        // that show derived values can therefore still be printed without heads.
        if (!headers.isEmpty() && rows.AnyFilled())
            Headers(headers);
        for (Item& item : rows.mItems)
            mItems.push_back(std::move(item));
    }

    // This asks about typed input, while WritesAnything asks about printed output. A list holding
    // only a cylinder count of "1" is written but is not filled.
    bool AnyFilled() const
    {
        return std::any_of(mItems.begin(), mItems.end(), [](const Item& i) { return i.filled; });
    }
    // Whether the writer writes any row of the list: it leaves out rows without a value and gears
    // without a ratio.
    bool WritesAnything() const
    {
        // Heads and separators always count as written; value rows count when any cell is
        // non-empty, and gear rows only when their ratio cell is.
        return std::any_of(mItems.begin(), mItems.end(), [](const Item& i) {
            switch (i.kind) {
            case Item::Kind::Headers:
            case Item::Kind::Separator:
                return true;
            case Item::Kind::Values:
                return std::any_of(i.cells.begin(), i.cells.end(),
                                   [](const Html& c) { return !c.IsEmpty(); });
            case Item::Kind::Gear:
                return !i.cells.value(2).IsEmpty();
            }
            return false;
        });
    }
    // Moves the items out, leaving the builder empty; CellOf calls it at most once per list.
    List Take() { return std::move(mItems); }

private:
    List mItems;
};

// The cell is filled when any of its lists is, including lists dropped here because they print
// nothing; only the lists that write something are kept, in their given order.
Cell CellOf(std::vector<ListBuilder> lists)
{
    Cell cell;
    for (ListBuilder& list : lists) {
        cell.filled = cell.filled || list.AnyFilled();
        if (list.WritesAnything())
            cell.lists.push_back(list.Take());
    }
    return cell;
}

// Wraps a single list so it goes through the same filled and WritesAnything checks as the
// multi-list form.
Cell CellOf(ListBuilder list)
{
    std::vector<ListBuilder> lists;
    lists.push_back(std::move(list));
    return CellOf(std::move(lists));
}

// Multi-line text of the setup for a list cell: escaped, its line breaks kept.
Html MultiLine(const QString& text)
{
    // Blank text gives an empty Html, so a cell or row with blank notes writes nothing for it.
    return Filled(text) ? NotesToHtml(text) : Html();
}

// One caption per cylinder index: 3 cylinders yield the captions for 0, 1 and 2.
QStringList CylinderCaptions(int cylinders)
{
    QStringList captions;
    for (int c = 0; c < cylinders; ++c)
        captions << caption::CylinderCaption(c);
    return captions;
}

// One shown text per listed column, in the order of `columns`; `miles` lets the grid show
// distance-dependent values in the chosen unit.
QStringList RowCells(const SetupGrid& grid, int row, const std::vector<int>& columns, bool miles)
{
    QStringList cells;
    for (const int c : columns)
        cells << grid.Shown(row, c, miles);
    return cells;
}

// The indices 0 to count−1: FirstColumns(3) gives {0, 1, 2}, and a count of 0 or less gives none.
std::vector<int> FirstColumns(int count)
{
    std::vector<int> columns;
    for (int c = 0; c < count; ++c)
        columns.push_back(c);
    return columns;
}

// Holds a reference to the SetupStore, so a builder must not outlive it; BuildSetupReportSection
// makes one for a single Build call.
class SectionBuilder {
public:
    SectionBuilder(const SetupStore& setup, const Units& units, const SetupReportView& view)
        : mSetup(setup), mVehicle(setup.Environment().vehicle),
          mMiles(units.Distance() == DistanceUnit::Miles), mDistanceWord(units.DistanceWord()), mView(view)
    {
        // VehicleBitOf yields 0 when no vehicle is chosen yet, which would hide every field in
        // Shown; the motorcycle bit stands in so the fields still pass.
        const unsigned bit = VehicleBitOf(mVehicle);
        // Before the first vehicle choice the pages show the motorcycle's fields.
        mVehicleBit = bit != 0 ? bit : unsigned(kMotorcycleBit);
    }

    // Nothing for a category the vehicle does not show or that no model of its own serves yet.
    std::optional<Section> Build(SetupCategoryId id) const
    {
        // A category the vehicle does not show gives no section, before any model is looked up.
        if (!ShowsCategory(id, mVehicle))
            return std::nullopt;
        switch (id) {
        case SetupCategoryId::General:
            return General();
        case SetupCategoryId::Jetting:
            return Jetting();
        case SetupCategoryId::Gearing:
            return Gearing();
        case SetupCategoryId::Engine:
            return Engine();
        case SetupCategoryId::Suspension:
            return Suspension();
        case SetupCategoryId::WeightDistr:
            return WeightDistribution();
        case SetupCategoryId::Aerodynamics:
            return Aerodynamics();
        case SetupCategoryId::Tires:
            return Tires();
        }
        return std::nullopt;
    }

private:
    // A field appears only when its vehicles mask contains the current vehicle's bit.
    bool Shown(const SetupFieldInfo& info) const { return (info.vehicles & mVehicleBit) != 0; }

    // The plain fields of a list that pass `which`, in table order, with their captions as the page
    // shows them: a field shown under a column head ("Low speed") carries the head in brackets.
    template <class Pred> void PlainFields(ListBuilder& list, const SetupFieldList& fields, Pred which) const
    {
        for (int i = 0; i < fields.Count(); ++i) {
            const SetupFieldInfo& info = fields.Info(i);
            // Only plain text fields are listed, and only those the vehicle shows and the filter
            // accepts.
            if (info.kind != FieldKind::Text || !Shown(info) || !which(info))
                continue;
            QString text = fields.Caption(i, mMiles);
            if (info.columnHead) {
                // A field laid out beside the previous one borrows that field's caption. For
                // example, field 5 beside field 4 under the head "Low speed" becomes field 4's
                // caption followed by " (Low speed)".
                const int captionField = info.besidePrevious && i > 0 ? i - 1 : i;
                text = fields.Caption(captionField, mMiles) + QStringLiteral(" (") + Tr(info.columnHead) +
                       QLatin1Char(')');
            }
            list.Values(text, {fields.Shown(i, mMiles)});
        }
    }

    // Two cells: every shown plain field, and the notes as a text cell that counts as filled only
    // when the notes are non-blank.
    std::optional<Section> General() const
    {
        const auto* general = mSetup.CategoryAs<GeneralSetup>(SetupCategoryId::General);
        if (!general)
            return std::nullopt;
        const SetupFieldList& fields = general->Fields();
        ListBuilder list;
        PlainFields(list, fields, [](const SetupFieldInfo&) { return true; });
        const QString notes = fields.Value(GeneralSetup::kNotes);
        Cell notesCell;
        notesCell.text = MultiLine(notes);
        notesCell.filled = Filled(notes);
        Section s(Tr("General"), Tr("Notes"));
        s.cells.push_back(CellOf(std::move(list)));
        s.cells.push_back(std::move(notesCell));
        return s;
    }

    std::optional<Section> Jetting() const
    {
        const auto* jetting = mSetup.CategoryAs<JettingSetup>(SetupCategoryId::Jetting);
        if (!jetting)
            return std::nullopt;
        const auto* engine = mSetup.CategoryAs<EngineSetup>(SetupCategoryId::Engine);
        // Without an engine model, the rows are chosen for kNoEngineType.
        const int engineType = engine ? engine->EngineType() : kNoEngineType;
        const int cylinders = jetting->Cylinders(mSetup);
        const SetupGrid& grid = jetting->Grid();

        ListBuilder rows;
        for (int r = 0; r < grid.RowCount(); ++r) {
            if (JettingRowShown(engineType, r))
                rows.Values(grid.Caption(r), RowCells(grid, r, FirstColumns(cylinders), false));
        }
        ListBuilder list;
        // Read before Block moves the rows away; the separator that divides the grid from the
        // fuel-pump rows is added only when the grid holds typed values.
        const bool gridFilled = rows.AnyFilled();
        if (cylinders > 1)
            list.Block(CylinderCaptions(cylinders), std::move(rows));
        else
            list.Block({}, std::move(rows));
        if (gridFilled)
            list.Separator();
        list.Values(Tr(caption::kFuelPump), {jetting->FuelPump()});
        list.Values(Tr(caption::kLinkToMapping), {jetting->MappingLink()});
        Section s(Tr("Jetting"), QString());
        s.cells.push_back(CellOf(std::move(list)));
        return s;
    }

    // Builds the dyno curve from the engine's rpm/power points for the gearing calculation; with
    // no engine model the curve is empty.
    DynoCurve EngineDyno() const
    {
        const auto* engine = mSetup.CategoryAs<EngineSetup>(SetupCategoryId::Engine);
        if (!engine)
            return {};
        QList<DynoRowText> rows;
        for (const DynoPoint& p : engine->DynoPoints())
            rows.append({p.rpm, p.power});
        return DynoCurve(rows);
    }

    std::optional<Section> Gearing() const
    {
        using Text = GearingSetup::Text;
        const auto* gearing = mSetup.CategoryAs<GearingSetup>(SetupCategoryId::Gearing);
        if (!gearing)
            return std::nullopt;
        const GearingSetup& g = *gearing;
        // The view's mode and fix speed override what the model carries, so the calculated speeds
        // match the mode the page is showing.
        GearingInputs in = GearingInputsFrom(g, mDistanceWord);
        in.mode = mView.gearingMode;
        in.fixSpeed = mView.fixSpeed;
        const GearingResult result = CalcNewSpeeds(in, EngineDyno());
        // With typed ratios, the tooth counts are left blank in the gear rows and only the ratio
        // is shown.
        const bool ratiosTyped = g.EnterRatios();

        ListBuilder list;
        if (g.ShaftDrive()) {
            const QString input = g.Value(Text::ShaftInput), output = g.Value(Text::ShaftOutput);
            // A shaft drive shows one "input:output" row, written only when either side is
            // non-blank. For example, "3" and "" give "3:".
            list.Values(Tr(caption::kFinalDrive),
                        {Filled(input) || Filled(output) ? input + QLatin1Char(':') + output : QString()});
        } else {
            list.Values(Tr(caption::kCountershaft), {g.Value(Text::Countershaft)});
            list.Values(Tr(caption::kRearSprocket), {g.Value(Text::RearSprocket)});
            list.Values(Tr(caption::kChain), {g.Value(Text::Chain)});
        }
        list.Values(caption::CircumferenceCaption(mMiles), {g.Value(Text::Circumference)});
        // The calculation mode is always present and not typed, so it never fills the section by
        // itself.
        list.Values(Tr(caption::kGearCalcMode), {CalcModeNames().value(static_cast<int>(mView.gearingMode))},
                    false);

        for (int gear = 0; gear < kGears; ++gear) {
            const GearFields& fields = g.Gear(gear);
            const SpeedRow& row = result.rows[static_cast<size_t>(gear)];
            QString speed = row.speed;
            // Each speed is the one at an rpm: the rpm chosen for normal speeds, else the row's own.
            const QString rpm = mView.gearingMode == CalcMode::Normal ? g.Value(Text::Rpm) : row.rpm;
            // A speed of "87.5" at rpm "12000" becomes "87.5 @ 12000" followed by the rpm caption.
            // A blank speed stays blank, and a speed without an rpm stays alone.
            if (!speed.isEmpty() && Filled(rpm))
                speed += QStringLiteral(" @ ") + rpm + QLatin1Char(' ') + Tr(caption::kRpm);
            // The ratio is the calculated one when the calculation gives one, else the typed
            // ratio. Filled depends only on typed gear fields, never on the speed, and
            // WritesAnything drops gears without a ratio.
            list.Gear(GearCaption(gear), g.UseSymbols() ? fields.symbol : QString(), speed,
                      result.gearRatioFields[static_cast<size_t>(gear)].value_or(fields.ratio),
                      ratiosTyped ? QString() : fields.output, ratiosTyped ? QString() : fields.input,
                      AnyTextIn({fields.symbol, fields.input, fields.output, fields.ratio}));
        }
        const QString primaryIn = g.Value(Text::PrimaryInput), primaryOut = g.Value(Text::PrimaryOutput);
        // A primary drive of 1:1 (a car's) is no drive worth a row.
        if (primaryIn.trimmed() != QLatin1String("1") || primaryOut.trimmed() != QLatin1String("1"))
            list.Gear(Tr(caption::kPrimaryDrive), QString(), QString(),
                      result.primaryRatioField.value_or(QString()), ratiosTyped ? QString() : primaryOut,
                      ratiosTyped ? QString() : primaryIn, AnyTextIn({primaryIn, primaryOut}));
        Section s(Tr("Gearing"), QString());
        s.cells.push_back(CellOf(std::move(list)));
        return s;
    }

    std::optional<Section> Engine() const
    {
        const auto* engine = mSetup.CategoryAs<EngineSetup>(SetupCategoryId::Engine);
        if (!engine)
            return std::nullopt;
        const EngineSetup& e = *engine;
        const EngineShape shape = e.Shape();
        const int type = e.EngineType();

        // Premix fields are left out when the engine shape has none. Engine type, cylinders and
        // crankshafts are inserted right after the "engine" field, uncounted.
        ListBuilder basic;
        for (const EngineSetup::Field& f : EngineSetup::BasicFields()) {
            const QString key = QString::fromLatin1(f.key);
            if (!shape.premixFields &&
                (key == QLatin1String("premix_oil") || key == QLatin1String("premix_ratio")))
                continue;
            basic.Values(Tr(f.caption), {e.FieldText(key)});
            if (key == QLatin1String("engine")) {
                basic.Values(Tr(caption::kEngineType), {EngineTypeItems().value(type)}, false);
                basic.Values(Tr(caption::kCylinders), {QString::number(e.Cylinders())}, false);
                basic.Values(Tr(caption::kCrankshafts), {QString::number(e.Crankshafts())}, false);
            }
        }

        ListBuilder details;
        const bool twoStroke = IsTwoStroke(type);
        // The details grid exists only for two- and four-stroke types; other types get only the
        // "Other" notes row.
        if (twoStroke || isFourStroke(type)) {
            const SetupGrid& grid = twoStroke ? e.TwoStrokeDetails() : e.FourStrokeDetails();
            const std::vector<int> columns = FirstColumns(e.Cylinders());
            ListBuilder groups;
            // The inner loop advances r through one run of equal group names, so the outer loop
            // needs no step of its own. A group name that comes back later starts a new run with
            // its own separator.
            for (int r = 0; r < grid.RowCount();) {
                const QString group = grid.Group(r);
                ListBuilder rows;
                for (; r < grid.RowCount() && grid.Group(r) == group; ++r) {
                    // Two-stroke rows are filtered by engine type; four-stroke rows are all
                    // listed.
                    if (!twoStroke || TwoStrokeRowShown(type, r))
                        rows.Values(grid.Caption(r), RowCells(grid, r, columns, false));
                }
                // A group gets its separator, and appears at all, only when one of its rows is
                // filled, so empty groups leave no heading behind.
                if (rows.AnyFilled()) {
                    groups.Separator(group);
                    groups.Block({}, std::move(rows));
                }
            }
            // The cylinder heads go above all groups once, and only when some group passed the
            // filled check.
            details.Block(CylinderCaptions(e.Cylinders()), std::move(groups));
            if (!twoStroke) {
                for (const EngineSetup::Field& f : EngineSetup::FourStrokeFields())
                    details.Values(Tr(f.caption), {e.FieldText(QString::fromLatin1(f.key))});
            }
        }
        const QString other = e.OtherNotes().join(kCrLf);
        // The joined notes become one markup cell, filled only when they are non-blank.
        details.Markup(Tr("Other"), {MultiLine(other)}, Filled(other));

        Section s(Tr("Engine"), Tr("Engine details"));
        s.cells.push_back(CellOf(std::move(basic)));
        s.cells.push_back(CellOf(std::move(details)));
        return s;
    }

    std::optional<Section> Suspension() const
    {
        const auto* suspension = mSetup.CategoryAs<SuspensionSetup>(SetupCategoryId::Suspension);
        if (!suspension)
            return std::nullopt;
        // The vehicle decides which of the three field sets is reported; the other two are
        // ignored.
        switch (SuspensionSetup::LayoutOf(mVehicle)) {
        case SuspensionSetup::Layout::Bike:
            return BikeSuspension(*suspension);
        case SuspensionSetup::Layout::Kart:
            return KartSuspension(*suspension);
        case SuspensionSetup::Layout::Car:
            return CarSuspension(*suspension);
        }
        return std::nullopt;
    }

    // The shim stacks of the fork or the shock, side by side with their comments.
    static ListBuilder ShimStacks(const SetupFieldList& bike, const char* section, const QString& compression,
                                  const QString& rebound)
    {
        const QString s = QString::fromLatin1(section);
        const auto stacks = [&](const char* prefix) {
            QList<Html> cells;
            bool filled = false;
            for (const char* suffix : {"1", "2", "comments"}) {
                const QString value =
                    bike.Value(bike.Find(s, QString::fromLatin1(prefix) + QString::fromLatin1(suffix)));
                cells << MultiLine(value);
                filled = filled || Filled(value);
            }
            return std::pair{cells, filled};
        };
        ListBuilder rows;
        const auto [compressionCells, compressionFilled] = stacks("compression_shim_stack_");
        const auto [reboundCells, reboundFilled] = stacks("rebound_shim_stack_");
        rows.Markup(compression, compressionCells, compressionFilled);
        rows.Markup(rebound, reboundCells, reboundFilled);
        ListBuilder list;
        list.Block({Tr("Stack") + QStringLiteral(" 1"), Tr("Stack") + QStringLiteral(" 2"), Tr("Comments")},
                   std::move(rows));
        return list;
    }

    Section BikeSuspension(const SuspensionSetup& suspension) const
    {
        const SetupFieldList& bike = suspension.Bike();
        const auto inSection = [](const char* section) {
            return [section](const SetupFieldInfo& info) { return qstrcmp(info.section, section) == 0; };
        };
        // Each cell is built from several lists, so the plain fields, the sidecar block and the
        // shim stacks each keep their own heads and are dropped separately when they print
        // nothing.
        std::vector<ListBuilder> front(1), rear(1);
        PlainFields(front[0], bike, inSection("suspension_front"));
        if (mVehicle.ShowsSidecarParts()) {
            ListBuilder side;
            ListBuilder rows;
            PlainFields(rows, bike, inSection("suspension"));
            // The "Side Suspension" separator appears only when the sidecar rows hold typed
            // values; the rows are added either way.
            if (rows.AnyFilled())
                side.Separator(Tr("Side Suspension"));
            side.Block({}, std::move(rows));
            front.push_back(std::move(side));
        }
        front.push_back(ShimStacks(bike, "suspension_front", Tr("Fork Compression"), Tr("Fork Rebound")));
        PlainFields(rear[0], bike, inSection("suspension_rear"));
        rear.push_back(ShimStacks(bike, "suspension_rear", Tr("Shock Compression"), Tr("Shock Rebound")));
        Section s(Tr("Front Suspension"), Tr("Rear Suspension"));
        s.cells.push_back(CellOf(std::move(front)));
        s.cells.push_back(CellOf(std::move(rear)));
        return s;
    }

    Section KartSuspension(const SuspensionSetup& suspension) const
    {
        const SetupFieldList& kart = suspension.Kart();
        const QString front = QStringLiteral("suspension_front"), rear = QStringLiteral("suspension_rear");
        const auto value = [&](const QString& section, const char* key) {
            return kart.Shown(kart.Find(section, QString::fromLatin1(key)), mMiles);
        };
        const auto captionOf = [&](const QString& section, const char* key) {
            return kart.Caption(kart.Find(section, QString::fromLatin1(key)), mMiles);
        };

        ListBuilder axles;
        ListBuilder cambers;
        // A single camber row holds all four corners, under the front-left field's caption and the
        // heads FL, FR, RL, RR.
        cambers.Values(captionOf(front, "kart_fl_camber"),
                       {value(front, "kart_fl_camber"), value(front, "kart_fr_camber"),
                        value(rear, "kart_rl_camber"), value(rear, "kart_rr_camber")});
        axles.Block({Tr("FL"), Tr("FR"), Tr("RL"), Tr("RR")}, std::move(cambers));
        ListBuilder pairs;
        for (const char* key :
             {"kart_torsionbar", "kart_toein", "kart_toeout", "kart_rideheight", "kart_wheel_track"})
            pairs.Values(captionOf(front, key), {value(front, key), value(rear, key)});
        axles.Block({Tr("Front"), Tr("Rear")}, std::move(pairs));

        ListBuilder single;
        // Caster is read from the front section; the axle fields are read from the rear section.
        single.Values(captionOf(front, "kart_caster"), {value(front, "kart_caster")});
        for (const char* key : {"kart_axle_diameter", "kart_axle_stiffness"})
            single.Values(captionOf(rear, key), {value(rear, key)});

        Section s(Tr("Suspension"), Tr("Misc. Suspension"));
        s.cells.push_back(CellOf(std::move(axles)));
        s.cells.push_back(CellOf(std::move(single)));
        return s;
    }

    Section CarSuspension(const SuspensionSetup& suspension) const
    {
        const SetupGrid& angles = suspension.WheelAngles();
        const SetupGrid& dampers = suspension.Dampers();
        const SetupFieldList& car = suspension.Car();

        ListBuilder angleList;
        {
            ListBuilder rows;
            // The wheel-angle grid is shown with all of its columns, and its own column captions
            // serve as the heads.
            const std::vector<int> corners = FirstColumns(angles.ColumnCount());
            QStringList heads;
            for (const int c : corners)
                heads << angles.ColumnCaption(c);
            for (int r = 0; r < angles.RowCount(); ++r)
                rows.Values(angles.Caption(r), RowCells(angles, r, corners, mMiles));
            angleList.Block(heads, std::move(rows));
        }

        ListBuilder damperList;
        {
            std::vector<int> columns;
            QStringList heads;
            for (int c = 0; c < dampers.ColumnCount(); ++c) {
                // Heads and columns are pushed in the same branch, so each head stays aligned with
                // its cells.
                if (suspension.DamperColumnShown(c)) {
                    columns.push_back(c);
                    heads << dampers.ColumnCaption(c);
                }
            }
            ListBuilder rows;
            for (int r = 0; r < dampers.RowCount(); ++r)
                rows.Values(dampers.Caption(r), RowCells(dampers, r, columns, mMiles));
            damperList.Block(heads, std::move(rows));
        }

        ListBuilder misc;
        {
            ListBuilder rows;
            // Each row is captioned by the front field and holds the front and rear values side by
            // side.
            rows.Values(car.Caption(SuspensionSetup::kFrontRollBar, mMiles),
                        {car.Shown(SuspensionSetup::kFrontRollBar, mMiles),
                         car.Shown(SuspensionSetup::kRearRollBar, mMiles)});
            rows.Values(car.Caption(SuspensionSetup::kFrontRideHeight, mMiles),
                        {car.Shown(SuspensionSetup::kFrontRideHeight, mMiles),
                         car.Shown(SuspensionSetup::kRearRideHeight, mMiles)});
            // The "Misc. Suspension" separator appears only when the roll-bar or ride-height rows
            // hold typed values.
            if (rows.AnyFilled())
                misc.Separator(Tr("Misc. Suspension"));
            misc.Block({Tr("Front"), Tr("Rear")}, std::move(rows));
        }
        ListBuilder other;
        for (const int field : {int(SuspensionSetup::kFrontBrakeBias), int(SuspensionSetup::kCarOther)})
            other.Values(car.Caption(field, mMiles), {car.Shown(field, mMiles)});

        std::vector<ListBuilder> second;
        second.push_back(std::move(damperList));
        second.push_back(std::move(misc));
        second.push_back(std::move(other));
        Section s(Tr("Suspension (Wheel Angles)"), Tr("Suspension (Dampers)"));
        s.cells.push_back(CellOf(std::move(angleList)));
        s.cells.push_back(CellOf(std::move(second)));
        return s;
    }

    // The figures of the page's calculation mode; without one the actual weights when all four are
    // numbers, else the desired distribution.
    std::optional<WeightFigures> WeightFiguresOf(const SetupFieldList& f) const
    {
        using W = WeightDistrSetup;
        const auto actual = [&] {
            return CalculateWeights(f.Value(W::kWeightFL), f.Value(W::kWeightFR), f.Value(W::kWeightRL),
                                    f.Value(W::kWeightRR));
        };
        const auto desired = [&] {
            return CalculateWeightsReversed(f.Value(W::kPercentFL), f.Value(W::kPercentFR),
                                            f.Value(W::kPercentRL), f.Value(W::kPercentRR),
                                            f.Value(W::kTotalWeight));
        };
        // An explicit mode always picks its calculation, even when that one gives nothing. Without
        // one, the actual weights are tried first and the desired distribution second, and either
        // may still yield no figures.
        if (mView.weightMode == WeightMode::ActualWeights)
            return actual();
        if (mView.weightMode == WeightMode::DesiredDistribution)
            return desired();
        if (auto figures = actual())
            return figures;
        return desired();
    }

    std::optional<Section> WeightDistribution() const
    {
        const auto* weights = mSetup.CategoryAs<WeightDistrSetup>(SetupCategoryId::WeightDistr);
        if (!weights)
            return std::nullopt;
        const SetupFieldList& fields = weights->Fields();
        // When no figures can be calculated, a default WeightFigures is used, so the same rows are
        // still built.
        const WeightFigures figures = WeightFiguresOf(fields).value_or(WeightFigures{});
        const auto rows = [&](ListBuilder& list, std::initializer_list<WeightPart> parts) {
            for (const WeightPart part : parts) {
                const WeightFigure& f = figures.Part(part);
                list.Values(Tr(WeightPartCaption(part)), {WeightText(f.weight), PercentText(f.percent)});
            }
        };
        const QStringList heads{Tr(caption::kWeight), Tr(caption::kPercent)};

        ListBuilder corners;
        {
            ListBuilder figureRows;
            rows(figureRows, {WeightPart::FL, WeightPart::FR, WeightPart::RL, WeightPart::RR});
            corners.Block(heads, std::move(figureRows));
        }
        // The total is a calculated figure, so it never fills the section by itself.
        corners.Values(Tr(caption::kTotalWeight), {WeightText(figures.total)}, false);
        corners.Values(fields.Caption(WeightDistrSetup::kBallast, mMiles),
                       {fields.Value(WeightDistrSetup::kBallast)});

        ListBuilder sides;
        {
            ListBuilder figureRows;
            rows(figureRows, {WeightPart::Front, WeightPart::Rear, WeightPart::Left, WeightPart::Right,
                              WeightPart::Cross});
            sides.Block(heads, std::move(figureRows));
        }

        Section s(Tr("Corner Weights"), Tr("Side Weights"));
        s.cells.push_back(CellOf(std::move(corners)));
        s.cells.push_back(CellOf(std::move(sides)));
        // Any typed value counts, also one the figures cannot use yet (a lone total weight).
        s.filled = fields.AnyText();
        return s;
    }

    std::optional<Section> Aerodynamics() const
    {
        const auto* aero = mSetup.CategoryAs<AerodynamicsSetup>(SetupCategoryId::Aerodynamics);
        if (!aero)
            return std::nullopt;
        const SetupFieldList& fields = aero->Fields();
        // Fields are split into the front and rear cells by their group string, which must match
        // exactly.
        const auto inGroup = [](const char* group) {
            return [group](const SetupFieldInfo& info) { return qstrcmp(info.group, group) == 0; };
        };
        ListBuilder front, rear;
        PlainFields(front, fields, inGroup("Front"));
        PlainFields(rear, fields, inGroup("Rear"));
        Section s(Tr("Aerodynamics Front"), Tr("Aerodynamics Rear"));
        s.cells.push_back(CellOf(std::move(front)));
        s.cells.push_back(CellOf(std::move(rear)));
        return s;
    }

    std::optional<Section> Tires() const
    {
        const auto* tires = mSetup.CategoryAs<TireSetup>(SetupCategoryId::Tires);
        if (!tires)
            return std::nullopt;
        // The grid and the number of wheel columns both depend on the vehicle; only the first
        // WheelCount columns are listed, under their own column captions.
        const SetupGrid& grid = tires->GridOf(mVehicle);
        const std::vector<int> wheels = FirstColumns(TireSetup::WheelCount(mVehicle));
        QStringList heads;
        for (const int c : wheels)
            heads << grid.ColumnCaption(c);
        ListBuilder rows;
        for (int r = 0; r < grid.RowCount(); ++r)
            rows.Values(grid.Caption(r, mMiles), RowCells(grid, r, wheels, mMiles));
        ListBuilder list;
        list.Block(heads, std::move(rows));
        Section s(Tr("Tires"), QString());
        s.cells.push_back(CellOf(std::move(list)));
        return s;
    }

    const SetupStore& mSetup;
    const VehicleType mVehicle;
    const bool mMiles;
    const QString mDistanceWord;
    const SetupReportView mView;
    // The constructor always overwrites this default.
    unsigned mVehicleBit = kMotorcycleBit;
};

} // namespace

// An explicit `filled` wins, as WeightDistribution sets it from any typed field; otherwise the
// section is filled when any of its cells is.
bool SetupReportSection::Filled() const
{
    if (filled)
        return *filled;
    return std::any_of(cells.begin(), cells.end(), [](const SetupReportCell& c) { return c.filled; });
}

// A fresh builder per call, so each section reads the store's current state; the result is nullopt
// when the vehicle hides the category or the store has no model for it.
std::optional<SetupReportSection> BuildSetupReportSection(const SetupStore& setup, SetupCategoryId id,
                                                          const Units& units, const SetupReportView& view)
{
    return SectionBuilder(setup, units, view).Build(id);
}

} // namespace pw
