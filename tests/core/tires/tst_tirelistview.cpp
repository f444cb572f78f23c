// What the tire list page shows: the tree of views and the tires each entry lets through, the
// remembered entry across rebuilds, hidden columns, sorting by a clicked column, the shown units of
// the list and the history, and the commands a selection allows.
#include "core/tires/TireList.h"
#include "core/tires/TireListView.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

// Registering VehicleKind as a metatype lets it serve as a QTest data column in
// circumferenceColumns_data.
Q_DECLARE_METATYPE(pw::VehicleKind)

namespace {

// Fields are filled by position, up to kTireFieldCount values; extra entries are dropped and
// missing ones keep their default. For example, MakeTire({"B1"}) sets only field 0, the ID.
TireRecord MakeTire(const QStringList& fields, const QStringList& history = {})
{
    TireRecord tire;
    // Both bounds are checked, so a short list and an over-long list are both accepted.
    for (int i = 0; i < kTireFieldCount && i < fields.size(); ++i)
        tire.fields[static_cast<size_t>(i)] = fields[i];
    tire.history = history;
    return tire;
}

// Id, Pos., Brand, Dimension, Compound, Mileage, Heat cycles, Set.
void FillList(TireList& list)
{
    // Test data used across the file: A1 and A2 differ only in the case of brand and compound
    // ("Pirelli"/"pirelli", "Soft"/"soft"), and their sets differ by a trailing blank. A3 is the
    // only Medium and is the ID mounted in several tests. A4 has only blank or empty values, so no
    // group value lists it.
    list.AddTire(
        MakeTire({u"A1"_s, u"Front"_s, u"Pirelli"_s, u"120/70"_s, u"Soft"_s, u""_s, u""_s, u"S1 "_s}));
    list.AddTire(MakeTire({u"A2"_s, u"Rear"_s, u"pirelli"_s, u"180/55"_s, u"soft"_s, u""_s, u""_s, u"S1"_s}));
    list.AddTire(MakeTire({u"A3"_s, u"Front"_s, u"Dunlop"_s, u"120/70"_s, u"Medium"_s, u""_s, u""_s, u""_s}));
    list.AddTire(MakeTire({u"A4"_s, u""_s, u" "_s, u""_s, u""_s, u""_s, u""_s, u"  "_s}));
}

// Column 0 is read row by row in display order, so one comparison checks both which tires pass the
// filter and how they are sorted.
QStringList ShownIds(const TireListView& view)
{
    QStringList ids;
    for (int row = 0; row < view.RowCount(); ++row)
        ids << view.Text(row, 0);
    return ids;
}

// Looks a node up by its top-level text or by "Group|Value" and returns the first matching index,
// or -1. Only the last part and the first part are compared, so paths deeper than two levels are
// not told apart.
int FindNode(const TireTree& tree, const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('|'));
    for (int i = 0; i < tree.NodeCount(); ++i) {
        const TireTreeNode& node = tree.Node(i);
        if (node.text != parts.last())
            continue;
        // A one-part path must name a root node. A two-part path also needs the parent's text to
        // equal the group name, so a value is found under the group it was asked for.
        if (parts.size() == 1 ? node.parent < 0
                              : (node.parent >= 0 && tree.Node(node.parent).text == parts[0]))
            return i;
    }
    return -1;
}

} // namespace

class TestTireListView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Groups only with values; one value per spelling without regard to case (the first met), blank
    // values left out, set, dimension and brand trimmed; "Current setup" when a mounted ID is listed.
    void treeEntries()
    {
        TireList list;
        FillList(list);
        TireListView view(list);
        // The mounted IDs hold the lowercase "a3", an empty string and an ID not in the list. The
        // expected "Current setup" entry therefore comes from a match that ignores case, and the
        // other two entries do not prevent it.
        view.SetMountedIds({QStringLiteral("a3"), QString(), QStringLiteral("ZZ")});
        view.Refresh();
        QStringList shown;
        for (int i = 0; i < view.Tree().NodeCount(); ++i) {
            const TireTreeNode& node = view.Tree().Node(i);
            // Children are indented by two blanks, so one flat list records both the order of the
            // nodes and their depth.
            shown << (node.parent < 0 ? node.text : QStringLiteral("  ") + node.text);
        }
        // Groups appear in the order compound, position, set, dimension, brand, and the values
        // within each group are sorted. "Soft" is kept over "soft" because A1 comes first, and "S1
        // " and "S1" merge into one "S1". The mileage and heat-cycle columns are blank for all
        // tires, so they get no group.
        QCOMPARE(shown,
                 (QStringList{u"All tires"_s, u"Group by compound"_s, u"  Medium"_s, u"  Soft"_s,
                              u"Group by position"_s, u"  Front"_s, u"  Rear"_s, u"Group by set"_s, u"  S1"_s,
                              u"Group by dimension"_s, u"  120/70"_s, u"  180/55"_s, u"Group by brand"_s,
                              u"  Dunlop"_s, u"  Pirelli"_s, u"Current setup"_s}));
        // There are seven roots: "All tires", the five groups and "Current setup".
        QCOMPARE(view.Tree().Children(-1).size(), size_t(7));
        // Child indices use the same numbering as Node(i). "All tires" is 0 and the brand group is
        // 12, so Dunlop is 13 and Pirelli is 14.
        QCOMPARE(view.Tree().Children(FindNode(view.Tree(), QStringLiteral("Group by brand"))),
                 (std::vector<int>{13, 14}));
    }

    // A tire with only an ID, together with a mounted ID that matches no tire, leaves just the
    // "All tires" root. No empty groups are built and "Current setup" is not added.
    void treeWithoutValues()
    {
        TireList list;
        list.AddTire(MakeTire({u"B1"_s}));
        TireListView view(list);
        view.SetMountedIds({QStringLiteral("Q7")});
        view.Refresh();
        QCOMPARE(view.Tree().NodeCount(), 1);
        QCOMPARE(view.Tree().Node(0).text, QStringLiteral("All tires"));
    }

    // Each row gives the path of the entry to select, the IDs expected in order, and the one
    // column expected hidden, or -1 for none. Selecting a value hides the column it filters on: 4
    // for compound, 1 for position, 7 for set, 3 for dimension, 2 for brand.
    void entryFilters_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("hiddenColumn");
        QTest::newRow("all tires") << "All tires" << QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s} << -1;
        QTest::newRow("a group shows all")
            << "Group by compound" << QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s} << -1;
        // Only A1 passes, not A2 with "soft": the filter compares case-sensitively even though the
        // tree merged the two spellings.
        QTest::newRow("compound exactly, with case") << "Group by compound|Soft" << QStringList{u"A1"_s} << 4;
        QTest::newRow("another compound") << "Group by compound|Medium" << QStringList{u"A3"_s} << 4;
        QTest::newRow("position") << "Group by position|Front" << QStringList{u"A1"_s, u"A3"_s} << 1;
        // A1's "S1 " matches "S1" after trimming, so both A1 and A2 pass.
        QTest::newRow("set compared trimmed") << "Group by set|S1" << QStringList{u"A1"_s, u"A2"_s} << 7;
        QTest::newRow("dimension") << "Group by dimension|120/70" << QStringList{u"A1"_s, u"A3"_s} << 3;
        QTest::newRow("brand with case") << "Group by brand|Pirelli" << QStringList{u"A1"_s} << 2;
        // The mounted "a3" selects A3, so the mounted-ID comparison ignores case.
        QTest::newRow("current setup, other case") << "Current setup" << QStringList{u"A3"_s} << -1;
        // An empty entry becomes node -1, and with no node selected every tire is shown.
        QTest::newRow("no entry selected") << "" << QStringList{u"A1"_s, u"A2"_s, u"A3"_s, u"A4"_s} << -1;
    }
    void entryFilters()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, ids);
        QFETCH(int, hiddenColumn);
        TireList list;
        FillList(list);
        TireListView view(list);
        view.SetMountedIds({QStringLiteral("a3")});
        view.Refresh();
        // FindNode returns -1 for an unknown path. The QVERIFY stops a misspelt data row from
        // quietly turning into "no selection".
        const int node = entry.isEmpty() ? -1 : FindNode(view.Tree(), entry);
        QVERIFY(entry.isEmpty() || node >= 0);
        view.SelectNode(node);
        QCOMPARE(view.SelectedNode(), node);
        QCOMPARE(ShownIds(view), ids);
        // Columns 8 to 10 are skipped because their visibility depends on the vehicle kind, which
        // circumferenceColumns checks.
        for (int column = 0; column < TireListView::ColumnCount(); ++column) {
            if (column < 8 || column > 10)
                QCOMPARE(view.ColumnHidden(column), column == hiddenColumn);
        }
    }

    // The entry is remembered by its place: a rebuild keeps it while the tree still has it, and shows
    // all tires when it is gone.
    void rememberedEntry()
    {
        TireList list;
        FillList(list);
        TireListView view(list);
        view.Refresh();
        const int soft = FindNode(view.Tree(), QStringLiteral("Group by compound|Soft"));
        view.SelectNode(soft);
        // A5 adds a second Soft and a new brand, Avon. The new brand node lies after the compound
        // group, so Soft keeps its index and stays selected.
        list.AddTire(MakeTire({u"A5"_s, u"Rear"_s, u"Avon"_s, u"180/55"_s, u"Soft"_s}));
        view.Refresh();
        QCOMPARE(view.SelectedNode(), soft);
        // A5 now joins A1, while A2's "soft" is still left out.
        QCOMPARE(ShownIds(view), (QStringList{u"A1"_s, u"A5"_s}));

        // With no mounted IDs, the last node is the last brand value. After A1, A2, A3 and A5 are
        // deleted (indices 0, 1, 2, 4), only the valueless A4 remains. The tree shrinks to one
        // node, the old index is gone, and the selection falls back to -1.
        view.SelectNode(view.Tree().NodeCount() - 1);
        list.DeleteTires({0, 1, 2, 4});
        view.Refresh();
        QCOMPARE(view.SelectedNode(), -1);
        QCOMPARE(ShownIds(view), QStringList{u"A4"_s});
    }

    // Motorcycles and sidecars are expected to hide columns 8 to 10; karts and cars show them.
    void circumferenceColumns_data()
    {
        QTest::addColumn<VehicleKind>("kind");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("motorcycle") << VehicleKind::Motorcycle << true;
        QTest::newRow("sidecar") << VehicleKind::Sidecar << true;
        QTest::newRow("kart") << VehicleKind::Kart << false;
        QTest::newRow("car") << VehicleKind::Car << false;
    }
    void circumferenceColumns()
    {
        QFETCH(VehicleKind, kind);
        QFETCH(bool, hidden);
        TireList list;
        // The list stays empty. The kind passed to OpenTireList alone decides the visibility of
        // the circumference columns, and column 5 is visible for every kind.
        list.OpenTireList(kind);
        TireListView view(list);
        view.Refresh();
        for (int column : {8, 9, 10})
            QCOMPARE(view.ColumnHidden(column), hidden);
        QVERIFY(!view.ColumnHidden(5));
    }

    // Numbers before texts and by value; texts trimmed; the same column again reverses, another
    // column starts ascending.
    void sortByClickedColumn()
    {
        TireList list;
        // Mileages are "100", "9.5", "abc", "" and "12,5". The expected ascending order is B
        // (9.5), E (12,5 read as 12.5), A (100), then D (empty) and C ("abc"). Numbers therefore
        // come first, ordered by value, and an empty text sorts before "abc".
        for (const auto& [id, mileage, set] : std::vector<std::array<const char*, 3>>{{"A", "100", "b"},
                                                                                      {"B", "9.5", " a"},
                                                                                      {"C", "abc", "c"},
                                                                                      {"D", "", "B"},
                                                                                      {"E", "12,5", "a"}})
            list.AddTire(MakeTire({QLatin1String(id), u""_s, u""_s, u""_s, u""_s, QLatin1String(mileage),
                                   u""_s, QLatin1String(set)}));
        TireListView view(list);
        view.Refresh();
        view.SortByColumn(5);
        QCOMPARE(ShownIds(view), (QStringList{u"B"_s, u"E"_s, u"A"_s, u"D"_s, u"C"_s}));
        view.SortByColumn(5);
        QVERIFY(view.SortDescending());
        // A second click on the same column gives the exact reverse of the ascending order.
        QCOMPARE(ShownIds(view), (QStringList{u"C"_s, u"D"_s, u"A"_s, u"E"_s, u"B"_s}));
        view.SortByColumn(0);
        // Clicking a different column resets the direction to ascending.
        QVERIFY(!view.SortDescending());
        QCOMPARE(ShownIds(view), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}));
        // The order holds when the rows are filled again.
        view.SortByColumn(0);
        // Refresh refills the rows but keeps column 0 and the descending direction chosen by the
        // last click, so E to A is expected.
        view.Refresh();
        QCOMPARE(ShownIds(view), (QStringList{u"E"_s, u"D"_s, u"C"_s, u"B"_s, u"A"_s}));
    }

    // In the stored data, column 5 holds a mileage, column 8 a circumference and column 10 a text,
    // while column 6 holds heat cycles. With miles on, the expected values are 100.000 for mileage
    // and 72.835 for column 8 (1850 / 25.4). "worn" and "1 000" are expected unchanged in both
    // rows.
    void shownUnits_data()
    {
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("metric as stored")
            << false << QStringList{u"160.9"_s, u"1850"_s, u"worn"_s, u"1 000"_s};
        QTest::newRow("miles and inches")
            << true << QStringList{u"100.000"_s, u"72.835"_s, u"worn"_s, u"1 000"_s};
    }
    void shownUnits()
    {
        QFETCH(bool, miles);
        QFETCH(QStringList, shown);
        TireList list;
        // Car is one of the kinds whose circumference columns are shown.
        list.OpenTireList(VehicleKind::Car);
        list.AddTire(MakeTire({u"C1"_s, u""_s, u""_s, u""_s, u""_s, u"160.9"_s, u"1 000"_s, u""_s, u"1850"_s,
                               u""_s, u"worn"_s}));
        TireListView view(list);
        view.SetMiles(miles);
        view.Refresh();
        QCOMPARE((QStringList{view.Text(0, 5), view.Text(0, 8), view.Text(0, 10), view.Text(0, 6)}), shown);
    }

    // Each history entry is one comma-separated line with an optional quoted field. With miles on,
    // only the mileage field is converted: 50.400 is expected as 31.324.
    void historyRows_data()
    {
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QString>("mileage");
        QTest::newRow("km") << false << "50.400";
        QTest::newRow("miles") << true << "31.324";
    }
    void historyRows()
    {
        QFETCH(bool, miles);
        QFETCH(QString, mileage);
        TireList list;
        list.AddTire(
            MakeTire({u"H1"_s}, {u"2024-05-01,Anna,FL,\"Knutstorp Ring\",Race,12,50.400,Normal,Kart"_s,
                                 u"2024-05-02,Anna"_s}));
        TireListView view(list);
        view.SetMiles(miles);
        // HistoryRows is read without a Refresh, straight from the list's tire at that index.
        const std::vector<QStringList> rows = view.HistoryRows(0);
        QCOMPARE(rows.size(), size_t(2));
        // The quotes around the fourth field are removed.
        QCOMPARE(rows[0], (QStringList{u"2024-05-01"_s, u"Anna"_s, u"FL"_s, u"Knutstorp Ring"_s, u"Race"_s,
                                       u"12"_s, mileage, u"Normal"_s, u"Kart"_s}));
        // A line with only two fields is padded with empty strings to the nine columns of a full
        // line.
        QCOMPARE(rows[1],
                 (QStringList{u"2024-05-02"_s, u"Anna"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
        // Index 1 is past the only tire and gives no rows.
        QVERIFY(view.HistoryRows(1).empty());
    }

    void commandStates_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QList<bool>>("states"); // save, edit, edit adds, delete, clone, assign, tags
        // With nothing selected, only "edit adds" is on. One selected tire with unsaved changes
        // turns on everything except "edit adds". Several selected tires allow only delete and tag
        // export.
        QTest::newRow("nothing selected")
            << 0 << false << QList<bool>{false, false, true, false, false, false, false};
        QTest::newRow("one tire, unsaved")
            << 1 << true << QList<bool>{true, true, false, true, true, true, true};
        QTest::newRow("several tires")
            << 3 << false << QList<bool>{false, false, false, true, false, false, true};
    }
    void commandStates()
    {
        QFETCH(int, selected);
        QFETCH(bool, dirty);
        QFETCH(QList<bool>, states);
        // CommandStates is static: the result depends only on the number of selected tires and the
        // dirty flag.
        const TireCommandStates s = TireListView::CommandStates(selected, dirty);
        QCOMPARE(
            (QList<bool>{s.save, s.edit, s.editRunsAdd, s.deleteTire, s.cloneTire, s.assign, s.exportTags}),
            states);
    }
};

// Runs the test class under a core application with no widgets.
QTEST_GUILESS_MAIN(TestTireListView)
#include "tst_tirelistview.moc"
