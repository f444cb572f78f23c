// What the tire list page shows: the tree of views and the tires each entry lets through, the
// remembered entry across rebuilds, hidden columns, sorting by a clicked column, the shown units of
// the list and the history, and the commands a selection allows.
#include "core/tires/TireList.h"
#include "core/tires/TireListView.h"

#include <QTest>

using namespace pw;

Q_DECLARE_METATYPE(pw::VehicleKind)

namespace {

TireRecord MakeTire(const QStringList& fields, const QStringList& history = {})
{
    TireRecord tire;
    for (int i = 0; i < kTireFieldCount && i < fields.size(); ++i)
        tire.fields[static_cast<size_t>(i)] = fields[i];
    tire.history = history;
    return tire;
}

// Id, Pos., Brand, Dimension, Compound, Mileage, Heat cycles, Set.
void FillList(TireList& list)
{
    list.AddTire(MakeTire({"A1", "Front", "Pirelli", "120/70", "Soft", "", "", "S1 "}));
    list.AddTire(MakeTire({"A2", "Rear", "pirelli", "180/55", "soft", "", "", "S1"}));
    list.AddTire(MakeTire({"A3", "Front", "Dunlop", "120/70", "Medium", "", "", ""}));
    list.AddTire(MakeTire({"A4", "", " ", "", "", "", "", "  "}));
}

QStringList ShownIds(const TireListView& view)
{
    QStringList ids;
    for (int row = 0; row < view.RowCount(); ++row)
        ids << view.Text(row, 0);
    return ids;
}

int FindNode(const TireTree& tree, const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('|'));
    for (int i = 0; i < tree.NodeCount(); ++i) {
        const TireTreeNode& node = tree.Node(i);
        if (node.text != parts.last())
            continue;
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
        view.SetMountedIds({QStringLiteral("a3"), QString(), QStringLiteral("ZZ")});
        view.Refresh();
        QStringList shown;
        for (int i = 0; i < view.Tree().NodeCount(); ++i) {
            const TireTreeNode& node = view.Tree().Node(i);
            shown << (node.parent < 0 ? node.text : QStringLiteral("  ") + node.text);
        }
        QCOMPARE(shown,
                 (QStringList{"All tires", "Group by compound", "  Medium", "  Soft", "Group by position",
                              "  Front", "  Rear", "Group by set", "  S1", "Group by dimension", "  120/70",
                              "  180/55", "Group by brand", "  Dunlop", "  Pirelli", "Current setup"}));
        QCOMPARE(view.Tree().Children(-1).size(), size_t(7));
        QCOMPARE(view.Tree().Children(FindNode(view.Tree(), QStringLiteral("Group by brand"))),
                 (std::vector<int>{13, 14}));
    }

    void treeWithoutValues()
    {
        TireList list;
        list.AddTire(MakeTire({"B1"}));
        TireListView view(list);
        view.SetMountedIds({QStringLiteral("Q7")});
        view.Refresh();
        QCOMPARE(view.Tree().NodeCount(), 1);
        QCOMPARE(view.Tree().Node(0).text, QStringLiteral("All tires"));
    }

    void entryFilters_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("hiddenColumn");
        QTest::newRow("all tires") << "All tires" << QStringList{"A1", "A2", "A3", "A4"} << -1;
        QTest::newRow("a group shows all")
            << "Group by compound" << QStringList{"A1", "A2", "A3", "A4"} << -1;
        QTest::newRow("compound exactly, with case") << "Group by compound|Soft" << QStringList{"A1"} << 4;
        QTest::newRow("another compound") << "Group by compound|Medium" << QStringList{"A3"} << 4;
        QTest::newRow("position") << "Group by position|Front" << QStringList{"A1", "A3"} << 1;
        QTest::newRow("set compared trimmed") << "Group by set|S1" << QStringList{"A1", "A2"} << 7;
        QTest::newRow("dimension") << "Group by dimension|120/70" << QStringList{"A1", "A3"} << 3;
        QTest::newRow("brand with case") << "Group by brand|Pirelli" << QStringList{"A1"} << 2;
        QTest::newRow("current setup, other case") << "Current setup" << QStringList{"A3"} << -1;
        QTest::newRow("no entry selected") << "" << QStringList{"A1", "A2", "A3", "A4"} << -1;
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
        const int node = entry.isEmpty() ? -1 : FindNode(view.Tree(), entry);
        QVERIFY(entry.isEmpty() || node >= 0);
        view.SelectNode(node);
        QCOMPARE(view.SelectedNode(), node);
        QCOMPARE(ShownIds(view), ids);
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
        list.AddTire(MakeTire({"A5", "Rear", "Avon", "180/55", "Soft"}));
        view.Refresh();
        QCOMPARE(view.SelectedNode(), soft);
        QCOMPARE(ShownIds(view), (QStringList{"A1", "A5"}));

        view.SelectNode(view.Tree().NodeCount() - 1);
        list.DeleteTires({0, 1, 2, 4});
        view.Refresh();
        QCOMPARE(view.SelectedNode(), -1);
        QCOMPARE(ShownIds(view), QStringList{"A4"});
    }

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
        for (const auto& [id, mileage, set] : std::vector<std::array<const char*, 3>>{{"A", "100", "b"},
                                                                                      {"B", "9.5", " a"},
                                                                                      {"C", "abc", "c"},
                                                                                      {"D", "", "B"},
                                                                                      {"E", "12,5", "a"}})
            list.AddTire(MakeTire({id, "", "", "", "", mileage, "", set}));
        TireListView view(list);
        view.Refresh();
        view.SortByColumn(5);
        QCOMPARE(ShownIds(view), (QStringList{"B", "E", "A", "D", "C"}));
        view.SortByColumn(5);
        QVERIFY(view.SortDescending());
        QCOMPARE(ShownIds(view), (QStringList{"C", "D", "A", "E", "B"}));
        view.SortByColumn(0);
        QVERIFY(!view.SortDescending());
        QCOMPARE(ShownIds(view), (QStringList{"A", "B", "C", "D", "E"}));
        // The order holds when the rows are filled again.
        view.SortByColumn(0);
        view.Refresh();
        QCOMPARE(ShownIds(view), (QStringList{"E", "D", "C", "B", "A"}));
    }

    void shownUnits_data()
    {
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("metric as stored") << false << QStringList{"160.9", "1850", "worn", "1 000"};
        QTest::newRow("miles and inches") << true << QStringList{"100.000", "72.835", "worn", "1 000"};
    }
    void shownUnits()
    {
        QFETCH(bool, miles);
        QFETCH(QStringList, shown);
        TireList list;
        list.OpenTireList(VehicleKind::Car);
        list.AddTire(MakeTire({"C1", "", "", "", "", "160.9", "1 000", "", "1850", "", "worn"}));
        TireListView view(list);
        view.SetMiles(miles);
        view.Refresh();
        QCOMPARE((QStringList{view.Text(0, 5), view.Text(0, 8), view.Text(0, 10), view.Text(0, 6)}), shown);
    }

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
        list.AddTire(MakeTire(
            {"H1"}, {"2024-05-01,Anna,FL,\"Knutstorp Ring\",Race,12,50.400,Normal,Kart", "2024-05-02,Anna"}));
        TireListView view(list);
        view.SetMiles(miles);
        const std::vector<QStringList> rows = view.HistoryRows(0);
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0], (QStringList{"2024-05-01", "Anna", "FL", "Knutstorp Ring", "Race", "12", mileage,
                                       "Normal", "Kart"}));
        QCOMPARE(rows[1], (QStringList{"2024-05-02", "Anna", "", "", "", "", "", "", ""}));
        QVERIFY(view.HistoryRows(1).empty());
    }

    void commandStates_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QList<bool>>("states"); // save, edit, edit adds, delete, clone, assign, tags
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
        const TireCommandStates s = TireListView::CommandStates(selected, dirty);
        QCOMPARE(
            (QList<bool>{s.save, s.edit, s.editRunsAdd, s.deleteTire, s.cloneTire, s.assign, s.exportTags}),
            states);
    }
};

QTEST_GUILESS_MAIN(TestTireListView)
#include "tst_tirelistview.moc"
