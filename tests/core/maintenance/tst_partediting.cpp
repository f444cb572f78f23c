// Editing parts: the dialog's presets for one or several parts, which inputs an edit applies, the
// derived values, merging rows of the same part (never losing a quantity), adding, deleting and
// duplicating with their log lines.
#include "Fakes.h"
#include "core/maintenance/PartEditing.h"
#include "core/maintenance/PartStatusStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::partcol;

using Fields = QList<std::pair<int, QString>>;
// These registrations let QTest columns hold field lists, ID lists and whole rows.
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(pw::PartRow)

namespace {

// Every row gets the changed date 2024-04-01 before the given fields are applied, so a Changed
// entry in the list overrides it. Columns are plain ints cast to indexes.
PartRow Row(const Fields& fields)
{
    PartRow row;
    row[Changed] = u"2024-04-01"_s;
    for (const auto& [column, text] : fields)
        row[static_cast<size_t>(column)] = text;
    return row;
}

// "name/id:qty" of each row, sorted, so that tables do not depend on the row order.
QStringList Summary(const PartGroup& group)
{
    QStringList rows;
    for (const PartRow& row : group.parts)
        rows << row[Name] + QLatin1Char('/') + row[Id].trimmed() + QLatin1Char(':') + row[Qty];
    rows.sort();
    return rows;
}

} // namespace

class TestPartEditing : public QObject {
    Q_OBJECT
    test::FakeClock mClock;
    QTemporaryDir mDir;
    // Replaced by every Group() call, so each test works on its own store.
    std::unique_ptr<PartStatusStore> mStore;

    // A store with one group holding the rows, unchanged and without log lines.
    int Group(bool stock, const QList<PartRow>& rows)
    {
        // A new store on the shared directory. Rows are pushed straight into the group, so they
        // write no log lines of their own. The one line AddGroup logs stays: appliedFields counts
        // it, and deleteLogsEachPart skips it with mid(1).
        mStore = std::make_unique<PartStatusStore>(mDir.path(), mClock);
        const int g = mStore->AddGroup(u"Engine"_s);
        mStore->SetStockGroup(g, stock);
        for (PartRow row : rows) {
            // Each row is a copy, and its state is set for the group's kind before it is stored.
            SetPartStatusState(row, stock);
            mStore->EditGroup(g).parts.push_back(row);
        }
        // Clearing the dirty flag lets tests check that only their own calls mark the store
        // changed.
        mStore->ClearPartStatusIsDirty();
        return g;
    }

    QList<PartRow> PresetRows() const
    {
        // Row 0 has quantity 2, a location with a leading blank and required quantity "x". Row 1
        // has quantity 1 and required 4. Row 2 has no quantity, hours "3 " and a supplier missing
        // from the list given to the presets.
        return {Row({{Name, u"Chain"_s},
                     {PartNo, u"PN-1"_s},
                     {Qty, u"2"_s},
                     {Hours, u"3"_s},
                     {Location, u" Rear"_s},
                     {Supplier, u"Moto Parts AB"_s},
                     {ReqQty, u"x"_s}}),
                Row({{Name, u"Chain"_s},
                     {PartNo, u"PN-1"_s},
                     {Qty, u"1"_s},
                     {Hours, u"3"_s},
                     {Location, u"Rear"_s},
                     {Supplier, u"Moto Parts AB"_s},
                     {ReqQty, u"4"_s}}),
                Row({{Name, u"Sprocket"_s},
                     {PartNo, u"PN-2"_s},
                     {Hours, u"3 "_s},
                     {Location, u"Rear"_s},
                     {Supplier, u"Unknown shop"_s}})};
    }

private Q_SLOTS:
    void editPresets_data()
    {
        QTest::addColumn<bool>("stock");
        QTest::addColumn<std::vector<int>>("rows");
        QTest::addColumn<int>("increase");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("preset");
        QTest::newRow("one row: its name") << false << std::vector<int>{0} << 0 << int(Name) << u"Chain"_s;
        // " Rear" is shown trimmed.
        QTest::newRow("one row: trimmed") << false << std::vector<int>{0} << 0 << int(Location) << u"Rear"_s;
        // "3", "3" and "3 " agree after trimming, so the hours are preset. Rows that disagree
        // leave the input blank.
        QTest::newRow("all hold the same hours")
            << false << std::vector<int>{0, 1, 2} << 0 << int(Hours) << u"3"_s;
        QTest::newRow("different names leave it blank")
            << false << std::vector<int>{0, 1, 2} << 0 << int(Name) << QString();
        QTest::newRow("same name in the two chosen")
            << false << std::vector<int>{0, 1} << 0 << int(Name) << u"Chain"_s;
        QTest::newRow("same after trimming")
            << false << std::vector<int>{0, 1} << 0 << int(Location) << u"Rear"_s;
        // The quantity comes from the first selected row in selection order, here row 1, not from
        // row 0.
        QTest::newRow("quantity of the first selected")
            << false << std::vector<int>{1, 0} << 0 << int(Qty) << u"1"_s;
        // 2 + 3 = 5.
        QTest::newRow("quantity plus the increase")
            << false << std::vector<int>{0} << 3 << int(Qty) << u"5"_s;
        // Row 2's empty quantity counts as 1.
        QTest::newRow("quantity not an integer counts 1")
            << false << std::vector<int>{2} << 0 << int(Qty) << u"1"_s;
        // 2 + 200000 is clamped to 100000.
        QTest::newRow("quantity never above the range")
            << false << std::vector<int>{0} << 200'000 << int(Qty) << u"100000"_s;
        // A normal group has no supplier input, so it stays blank although the row has a supplier.
        QTest::newRow("normal group: no stock input")
            << false << std::vector<int>{0} << 0 << int(Supplier) << QString();
        // Row 0's required quantity "x" presets to 1.
        QTest::newRow("stock: required not an integer is 1")
            << true << std::vector<int>{0} << 0 << int(ReqQty) << u"1"_s;
        QTest::newRow("stock: required of the first")
            << true << std::vector<int>{1, 0} << 0 << int(ReqQty) << u"4"_s;
        // A supplier is preset only when it is in the list passed to EditPartPresets.
        QTest::newRow("stock: listed supplier")
            << true << std::vector<int>{0} << 0 << int(Supplier) << u"Moto Parts AB"_s;
        QTest::newRow("stock: supplier not in the list")
            << true << std::vector<int>{2} << 0 << int(Supplier) << QString();
    }
    void editPresets()
    {
        QFETCH(bool, stock);
        QFETCH(std::vector<int>, rows);
        QFETCH(int, increase);
        QFETCH(int, column);
        QFETCH(QString, preset);
        const int g = Group(stock, PresetRows());
        const PartDialogState state =
            EditPartPresets(*mStore, g, rows, increase, {u"Moto Parts AB"_s, u"Kart Shop"_s});
        // multi is set only when more than one row is chosen, and no input starts ticked.
        QCOMPARE(state.values[static_cast<size_t>(column)], preset);
        QCOMPARE(state.multi, rows.size() > 1);
        QVERIFY(state.ticked.none());
    }

    void addPresets()
    {
        const QStringList suppliers{u"Moto Parts AB"_s};
        // The arguments are stock flag, quantity, location, supplier, name, part number, the known
        // suppliers and today.
        PartDialogState normal = AddPartPresets(false, 0, u"Rear"_s, u"Moto Parts AB"_s, u"Chain"_s,
                                                u"PN-1"_s, suppliers, mClock.now);
        QCOMPARE(normal.values[Qty], u"1"_s); // the command passes 0; a normal part counts at least 1
        // The changed date comes from the clock passed in.
        QCOMPARE(normal.values[Changed], u"2023-03-15"_s);
        QCOMPARE(normal.values[Location], u"Rear"_s);
        // A normal part gets no supplier even though "Moto Parts AB" is listed.
        QCOMPARE(normal.values[Supplier], QString());
        PartDialogState stock = AddPartPresets(true, 0, QString(), u"Moto Parts AB"_s, u"Chain"_s, u"PN-1"_s,
                                               suppliers, mClock.now);
        // A stock part may keep quantity 0, and its required quantity starts at 1.
        QCOMPARE(stock.values[Qty], u"0"_s);
        QCOMPARE(stock.values[ReqQty], u"1"_s);
        QCOMPARE(stock.values[Supplier], u"Moto Parts AB"_s);
        stock =
            AddPartPresets(true, 3, QString(), u"Elsewhere"_s, u"Chain"_s, u"PN-1"_s, suppliers, mClock.now);
        QCOMPARE(stock.values[Qty], u"3"_s);
        // "Elsewhere" is not in the list, so no supplier is preset.
        QCOMPARE(stock.values[Supplier], QString());
    }

    void quantityRange_data()
    {
        QTest::addColumn<int>("typed");
        QTest::addColumn<bool>("stock");
        QTest::addColumn<int>("kept");
        // The lowest quantity is 1 in a normal group and 0 in a stock group. The highest is 100000
        // in both.
        QTest::newRow("negative in a normal group") << -4 << false << 1;
        QTest::newRow("negative in a stock group") << -4 << true << 0;
        QTest::newRow("zero in a normal group") << 0 << false << 1;
        QTest::newRow("zero in a stock group") << 0 << true << 0;
        QTest::newRow("in range") << 7 << false << 7;
        QTest::newRow("above the range") << 100'001 << true << 100'000;
    }
    void quantityRange()
    {
        QFETCH(int, typed);
        QFETCH(bool, stock);
        QFETCH(int, kept);
        QCOMPARE(ClampQuantity(typed, stock), kept);
    }

    // Multi-edit of three different parts: only ticked inputs are written, with the derived values
    // that follow from them; every other field stays.
    void appliedFields_data()
    {
        QTest::addColumn<Fields>("ticked");   // column and the value typed
        QTest::addColumn<Fields>("expected"); // fields that change in every row
        QTest::newRow("nothing ticked") << Fields{} << Fields{};
        // Each row has limit 10, so hours 5 gives 10 - 5 = 5.00 left, and the status stays as it
        // was.
        QTest::newRow("hours only") << Fields{{Hours, u"5"_s}}
                                    << Fields{{Hours, u"5"_s}, {HoursLeft, u"5.00"_s}};
        // With hours 3, a limit of 2 gives 2 - 3 = -1.00 and the status " Replace", with its
        // leading blank.
        QTest::newRow("limit only") << Fields{{HoursLimit, u"2"_s}}
                                    << Fields{{HoursLimit, u"2"_s},
                                              {HoursLeft, u"-1.00"_s},
                                              {Status, u" Replace"_s}};
        // With 2 starts since inspection, an interval of 1 gives 1 - 2 = -1 and the status "
        // Inspect".
        QTest::newRow("starts interval")
            << Fields{{InspectionStarts, u"1"_s}}
            << Fields{{InspectionStarts, u"1"_s}, {StartsUntilInspection, u"-1"_s}, {Status, u" Inspect"_s}};
        QTest::newRow("a blank ticked input empties the field")
            << Fields{{Location, QString()}} << Fields{{Location, QString()}};
        // The text is trimmed, and the line break is removed rather than turned into a blank.
        QTest::newRow("typed text is trimmed and one line")
            << Fields{{Comments, u" new\nchain "_s}} << Fields{{Comments, u"newchain"_s}};
    }
    void appliedFields()
    {
        QFETCH(Fields, ticked);
        QFETCH(Fields, expected);
        const QList<PartRow> rows{Row({{Name, u"Chain"_s},
                                       {Id, u"A"_s},
                                       {Qty, u"1"_s},
                                       {Hours, u"3"_s},
                                       {HoursLimit, u"10"_s},
                                       {HoursLeft, u"7.00"_s},
                                       {StartsSinceInspection, u"2"_s},
                                       {Location, u"Rear"_s}}),
                                  Row({{Name, u"Sprocket"_s},
                                       {Id, u"B"_s},
                                       {Qty, u"1"_s},
                                       {Hours, u"3"_s},
                                       {HoursLimit, u"10"_s},
                                       {HoursLeft, u"7.00"_s},
                                       {StartsSinceInspection, u"2"_s},
                                       {Location, u"Front"_s}}),
                                  Row({{Name, u"Pad"_s},
                                       {Id, u"C"_s},
                                       {Qty, u"1"_s},
                                       {Hours, u"3"_s},
                                       {HoursLimit, u"10"_s},
                                       {HoursLeft, u"7.00"_s},
                                       {StartsSinceInspection, u"2"_s},
                                       {Location, u"Rear"_s}})};
        const int g = Group(false, rows);
        const std::vector<PartRow> before = mStore->Group(g).parts;
        // The three names differ, so the Name input starts blank. Only what a row below ticks is
        // written.
        PartDialogState state = EditPartPresets(*mStore, g, {0, 1, 2}, 0, {});
        QVERIFY(state.multi);
        QCOMPARE(state.values[Name], QString());
        for (const auto& [column, text] : ticked) {
            state.values[static_cast<size_t>(column)] = text;
            state.ticked.set(static_cast<size_t>(column));
        }
        // Each row is compared field by field with its snapshot: only the expected columns may
        // change.
        EditSelectedPartsInGrid(*mStore, g, {0, 1, 2}, state);

        const std::vector<PartRow>& after = mStore->Group(g).parts;
        QCOMPARE(after.size(), before.size());
        for (size_t r = 0; r < after.size(); ++r) {
            for (int c = 0; c < kPartFieldCount; ++c) {
                QString want = before[r][static_cast<size_t>(c)];
                for (const auto& [column, text] : expected) {
                    if (column == c)
                        want = text;
                }
                QCOMPARE(after[r][static_cast<size_t>(c)], want);
            }
        }
        QCOMPARE(mStore->Log().size(), 4); // "created" and one "edited" per part
        QVERIFY(mStore->Log().last().contains(u"Group \"Engine\" edited part \"Pad\""_s));
        QVERIFY(mStore->IsDirty());
    }

    void inspectionDoneAndSetAsNew()
    {
        // A single edit: the buttons work on every input.
        PartDialogState state;
        for (int c : {Sessions, Hours, Mileage, Starts, HoursSinceInspection, MileageSinceInspection,
                      StartsSinceInspection})
            state.values[static_cast<size_t>(c)] = u"9"_s;
        state.values[Changed] = u"2020-01-01"_s;
        PartDialogState single = state;
        // InspectionDone empties the since-inspection counters and leaves the running totals such
        // as Hours.
        InspectionDone(single);
        QCOMPARE(single.values[HoursSinceInspection], QString());
        QCOMPARE(single.values[StartsSinceInspection], QString());
        QCOMPARE(single.values[Hours], u"9"_s);
        // SetAsNew empties the usage values and sets the changed date to today.
        SetAsNew(single, mClock.now);
        QCOMPARE(single.values[Hours], QString());
        QCOMPARE(single.values[Sessions], QString());
        QCOMPARE(single.values[Changed], u"2023-03-15"_s);

        // In multi-edit the buttons touch the ticked inputs only.
        PartDialogState multi = state;
        multi.multi = true;
        multi.ticked.set(MileageSinceInspection);
        multi.ticked.set(Starts);
        // In multi-edit only the ticked MileageSinceInspection is emptied, and
        // HoursSinceInspection keeps 9.
        InspectionDone(multi);
        QCOMPARE(multi.values[MileageSinceInspection], QString());
        QCOMPARE(multi.values[HoursSinceInspection], u"9"_s);
        // SetAsNew empties the ticked Starts only. Changed is not ticked, so it keeps 2020-01-01
        // instead of today.
        SetAsNew(multi, mClock.now);
        QCOMPARE(multi.values[Starts], QString());
        QCOMPARE(multi.values[Hours], u"9"_s);
        QCOMPARE(multi.values[Changed], u"2020-01-01"_s);
    }

    void merge_data()
    {
        QTest::addColumn<QList<PartRow>>("rows");
        QTest::addColumn<bool>("merged");
        QTest::addColumn<QStringList>("result");
        // All rows share the name, part number, ID and, through Row(), the changed date.
        const PartRow chain = Row({{Name, u"Chain"_s}, {PartNo, u"PN-1"_s}, {Id, u"A"_s}});
        const auto with = [](PartRow row, const Fields& fields) {
            for (const auto& [column, text] : fields)
                row[static_cast<size_t>(column)] = text;
            return row;
        };
        // 2 + 3 = 5: two rows that differ only in integer quantity fold into one.
        QTest::newRow("integer quantities sum")
            << QList<PartRow>{with(chain, {{Qty, u"2"_s}}), with(chain, {{Qty, u"3"_s}})} << true
            << QStringList{u"Chain/A:5"_s};
        // An empty or decimal quantity cannot be summed, so the rows stay apart and nothing is
        // lost.
        QTest::newRow("an empty quantity keeps both rows")
            << QList<PartRow>{with(chain, {{Qty, u"2"_s}}), with(chain, {{Qty, QString()}})} << false
            << QStringList{u"Chain/A:"_s, u"Chain/A:2"_s};
        QTest::newRow("a decimal quantity keeps both rows")
            << QList<PartRow>{with(chain, {{Qty, u"2"_s}}), with(chain, {{Qty, u"1.5"_s}})} << false
            << QStringList{u"Chain/A:1.5"_s, u"Chain/A:2"_s};
        // Hours "0" and blank compare equal, and so do "0.00" and empty.
        QTest::newRow("0 hours equals empty hours")
            << QList<PartRow>{with(chain, {{Qty, u"1"_s}, {Hours, u"0"_s}}),
                              with(chain, {{Qty, u"1"_s}, {Hours, u" "_s}})}
            << true << QStringList{u"Chain/A:2"_s};
        QTest::newRow("0.00 equals empty")
            << QList<PartRow>{with(chain, {{Qty, u"1"_s}, {MileageLeft, u"0.00"_s}}),
                              with(chain, {{Qty, u"1"_s}})}
            << true << QStringList{u"Chain/A:2"_s};
        QTest::newRow("blanks around do not count")
            << QList<PartRow>{with(chain, {{Qty, u"1"_s}, {Comments, u" new "_s}}),
                              with(chain, {{Qty, u"1"_s}, {Comments, u"new"_s}})}
            << true << QStringList{u"Chain/A:2"_s};
        // Status is left out of the comparison.
        QTest::newRow("status does not count")
            << QList<PartRow>{with(chain, {{Qty, u"1"_s}, {Status, u" Ok"_s}}),
                              with(chain, {{Qty, u"1"_s}, {Status, u" Replace"_s}})}
            << true << QStringList{u"Chain/A:2"_s};
        QTest::newRow("another id is another part")
            << QList<PartRow>{with(chain, {{Qty, u"1"_s}}), with(chain, {{Qty, u"1"_s}, {Id, u"B"_s}})}
            << false << QStringList{u"Chain/A:1"_s, u"Chain/B:1"_s};
        QTest::newRow("another date is another part")
            << QList<PartRow>{with(chain, {{Qty, u"1"_s}}),
                              with(chain, {{Qty, u"1"_s}, {Changed, u"2024-04-02"_s}})}
            << false << QStringList{u"Chain/A:1"_s, u"Chain/A:1"_s};
        // Rows whose changed date is empty never merge, even when all their fields are equal.
        QTest::newRow("rows without a date are no parts")
            << QList<PartRow>{with(chain, {{Qty, u"1"_s}, {Changed, QString()}}),
                              with(chain, {{Qty, u"1"_s}, {Changed, QString()}})}
            << false << QStringList{u"Chain/A:1"_s, u"Chain/A:1"_s};
        QTest::newRow("three pieces")
            << QList<PartRow>{with(chain, {{Qty, u"1"_s}}), with(chain, {{Qty, u"1"_s}}),
                              with(chain, {{Qty, u"1"_s}})}
            << true << QStringList{u"Chain/A:3"_s};
        // Rows 0 and 2 merge to 1 + 2 = 3 although row 1 lies between them. B keeps its 4.
        QTest::newRow("equal rows apart from each other")
            << QList<PartRow>{with(chain, {{Qty, u"1"_s}}), with(chain, {{Qty, u"4"_s}, {Id, u"B"_s}}),
                              with(chain, {{Qty, u"2"_s}})}
            << true << QStringList{u"Chain/A:3"_s, u"Chain/B:4"_s};
    }
    void merge()
    {
        QFETCH(QList<PartRow>, rows);
        QFETCH(bool, merged);
        QFETCH(QStringList, result);
        const int g = Group(false, rows);
        // With no reference row every equal set is merged. The result is true when at least one
        // merge happened.
        QCOMPARE(MergePartStatusRows(*mStore, g, std::nullopt), merged);
        QCOMPARE(Summary(mStore->Group(g)), result);
    }

    void mergedRowsEndInPartNumberOrder()
    {
        const int g = Group(false, {Row({{Name, u"Z"_s}, {PartNo, u"PN-9"_s}, {Qty, u"1"_s}}),
                                    Row({{Name, u"A"_s}, {PartNo, u"PN-10"_s}, {Qty, u"1"_s}}),
                                    Row({{Name, u"M"_s}, {PartNo, QString()}, {Qty, u"1"_s}}),
                                    Row({{Name, u"B"_s}, {PartNo, u"PN-1"_s}, {Qty, u"1"_s}})});
        MergePartStatusRows(*mStore, g, std::nullopt);
        QStringList order;
        for (const PartRow& row : mStore->Group(g).parts)
            order << row[Name];
        // After a merge the rows are in plain text order of part number, so PN-10 sorts before
        // PN-9, and the row with no part number goes last.
        QCOMPARE(order, (QStringList{u"B"_s, u"A"_s, u"Z"_s, u"M"_s}));
    }

    // With a reference, fewer than two equal rows leave everything as it is, the order included.
    void mergeWithReferenceNeedsTwoEqualRows()
    {
        const PartRow z = Row({{Name, u"Z"_s}, {PartNo, u"PN-9"_s}, {Qty, u"1"_s}});
        const int g = Group(false, {z, Row({{Name, u"A"_s}, {PartNo, u"PN-1"_s}, {Qty, u"1"_s}})});
        // Only one row equals z, so nothing merges. Z stays first rather than being sorted after
        // PN-1, and the store stays clean.
        QVERIFY(!MergePartStatusRows(*mStore, g, z));
        QCOMPARE(mStore->Group(g).parts.front()[Name], u"Z"_s);
        QVERIFY(!mStore->IsDirty());
    }

    void addingAnEqualPartMergesIt()
    {
        // The existing row has hours "0", which counts as equal to the new part's hours.
        const int g =
            Group(false, {Row({{Name, u"Chain"_s}, {PartNo, u"PN-1"_s}, {Qty, u"2"_s}, {Hours, u"0"_s}})});
        PartDialogState state =
            AddPartPresets(false, 3, QString(), QString(), u"Chain"_s, u"PN-1"_s, {}, mClock.now);
        // The date is set to the stored row's date, because rows with different dates never merge.
        state.values[Changed] = u"2024-04-01"_s;
        const int row = AddPartToGrid(*mStore, g, state);
        // 2 + 3 = 5 in one row, and AddPartToGrid returns that row's index.
        QCOMPARE(Summary(mStore->Group(g)), QStringList{u"Chain/:5"_s});
        QCOMPARE(row, 0);
        // The log line starts with the clock's date and names the part number, because it is set.
        QCOMPARE(mStore->Log().last(),
                 u"2023-03-15 Group \"Engine\" added part \"Chain\" Part No.:PN-1 last changed:2024-04-01"_s);
        QVERIFY(mStore->IsDirty());
    }

    void addedPartGetsDerivedValuesAndSortPlace()
    {
        const int g =
            Group(false, {Row({{Name, u"Alpha"_s}, {Qty, u"1"_s}}), Row({{Name, u"Zulu"_s}, {Qty, u"1"_s}})});
        // Sorting by name ascending is what places the new row.
        mStore->SetSortSettings(g, {{Name, true}});
        PartDialogState state =
            AddPartPresets(false, 1, QString(), QString(), u"Mike"_s, QString(), {}, mClock.now);
        state.values[Hours] = u"12"_s;
        state.values[HoursLimit] = u"10"_s;
        state.values[Starts] = u"1"_s;
        state.values[StartsLimit] = u"5"_s;
        const int row = AddPartToGrid(*mStore, g, state);
        // Mike goes between Alpha and Zulu.
        QCOMPARE(row, 1);
        const PartRow& added = mStore->Group(g).parts[1];
        QCOMPARE(added[Name], u"Mike"_s);
        // Hours left 10 - 12 = -2.00 gives the status " Replace". Starts left is 5 - 1 = 4.
        QCOMPARE(added[HoursLeft], u"-2.00"_s);
        QCOMPARE(added[StartsLeft], u"4"_s);
        QCOMPARE(added[Status], u" Replace"_s);
    }

    // The merge after an edit looks at the edited values: a part edited to equal another one folds
    // into it, while a row equal to its old values stays.
    void editThatMakesTwoPartsEqualFoldsThem()
    {
        const int g =
            Group(false, {Row({{Name, u"Piston"_s}, {Id, u"X"_s}, {Qty, u"1"_s}}),
                          Row({{Name, u"Piston"_s}, {Id, u"Y"_s}, {Qty, u"2"_s}}),
                          Row({{Name, u"Piston"_s}, {Id, u"Y"_s}, {Qty, u"4"_s}, {Comments, u"spare"_s}})});
        // Only row 1 (Y, quantity 2) is edited.
        PartDialogState state = EditPartPresets(*mStore, g, {1}, 0, {});
        QVERIFY(!state.multi);
        state.values[Id] = u"X"_s;
        EditSelectedPartsInGrid(*mStore, g, {1}, state);
        // Row 1 now equals row 0, giving X with 1 + 2 = 3. Row 2 differs by its comment and keeps
        // Y with 4.
        QCOMPARE(Summary(mStore->Group(g)), (QStringList{u"Piston/X:3"_s, u"Piston/Y:4"_s}));
    }

    void singleEditResortsWhenASortValueChanged()
    {
        const int g =
            Group(false, {Row({{Name, u"Alpha"_s}, {Qty, u"1"_s}}), Row({{Name, u"Mike"_s}, {Qty, u"1"_s}})});
        mStore->SetSortSettings(g, {{Name, true}});
        PartDialogState state = EditPartPresets(*mStore, g, {0}, 0, {});
        state.values[Name] = u"Zulu"_s;
        EditSelectedPartsInGrid(*mStore, g, {0}, state);
        // Alpha renamed to Zulu moves after Mike under the name sort.
        QCOMPARE(mStore->Group(g).parts[0][Name], u"Mike"_s);
        QCOMPARE(mStore->Group(g).parts[1][Name], u"Zulu"_s);
    }

    void deleteLogsEachPart()
    {
        const int g = Group(false, {Row({{Name, u"A"_s}}), Row({{Name, u"B"_s}}), Row({{Name, u"C"_s}})});
        test::FakePrompter prompter;
        prompter.Expect(u"Delete these parts?"_s, PromptAnswer::Cancel);
        // Cancel leaves all three rows.
        QVERIFY(!ConfirmDeleteParts(*mStore, g, {0, 2}, prompter));
        QCOMPARE(mStore->Group(g).parts.size(), size_t(3));
        prompter.Expect(u"Delete these parts?"_s, PromptAnswer::Ok);
        // The repeated 2 counts once and the plural question is asked. The log names A before C,
        // in row order rather than selection order.
        QVERIFY(ConfirmDeleteParts(*mStore, g, {2, 0, 2}, prompter));
        QCOMPARE(mStore->Group(g).parts.size(), size_t(1));
        QCOMPARE(mStore->Group(g).parts[0][Name], u"B"_s);
        QCOMPARE(mStore->Log().mid(1),
                 (QStringList{u"2023-03-15 Group \"Engine\" deleted part \"A\" last changed:2024-04-01"_s,
                              u"2023-03-15 Group \"Engine\" deleted part \"C\" last changed:2024-04-01"_s}));
        // A single row gets the singular question.
        prompter.Expect(u"Delete this part?"_s, PromptAnswer::Ok);
        QVERIFY(ConfirmDeleteParts(*mStore, g, {0}, prompter));
        QVERIFY(mStore->Group(g).parts.empty());
    }

    void duplicateAppendsACopy()
    {
        const int g = Group(
            true, {Row({{Name, u"Chain"_s}, {Qty, u"0"_s}, {ReqQty, u"2"_s}}), Row({{Name, u"Pad"_s}})});
        // The copy is appended after the last row, so it lands at index 2.
        const int row = DuplicatePart(*mStore, g, 0);
        QCOMPARE(row, 2);
        const PartRow& copy = mStore->Group(g).parts[2];
        QCOMPARE(copy[Name], u"Chain"_s);
        // The copy's status reads " Empty" for its quantity 0 in a stock group.
        QCOMPARE(copy[Status], u" Empty"_s);
        // The row has no part number, and the log line names none.
        QCOMPARE(mStore->Log().last(),
                 u"2023-03-15 Group \"Engine\" added part \"Chain\" last changed:2024-04-01"_s);
        // A row number past the end gives -1.
        QCOMPARE(DuplicatePart(*mStore, g, 7), -1);
    }
};

// Runs the test with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestPartEditing)
#include "tst_partediting.moc"
