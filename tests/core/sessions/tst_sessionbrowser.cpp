// The views over the sessions index: the shape of the tree for given sessions and filters, the rows and
// hidden column of each node, the best lap per track, the filters (a driver named like an "all" entry
// included), the remembered node, the commands a selection allows, and the fixture folder end to end.
#include "SessionFolderFixture.h"
#include "core/sessions/SessionBrowser.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// "year|track|driver|event|frame|engine|type|laps|best lap ms"
SessionIndexRow Row(const QString& fields)
{
    const QStringList f = fields.split(QLatin1Char('|'));
    SessionIndexRow row;
    row.year = f.value(0);
    // Every date falls in the row's year, so the date column follows the year field.
    row.cells[kColDate] = row.year + QStringLiteral("-06-01");
    row.cells[kColTrack] = f.value(1);
    row.cells[kColDriver] = f.value(2);
    row.cells[kColEvent] = f.value(3);
    row.cells[kColFrame] = f.value(4);
    row.cells[kColEngine] = f.value(5);
    row.cells[kColType] = f.value(6);
    row.laps = f.value(7).toInt();
    row.bestLapMs = f.value(8).toLongLong();
    // The whole field string serves as the path, which keeps each test row apart from the others.
    row.relativePath = fields;
    return row;
}

SessionIndex Index(const QStringList& rows)
{
    SessionIndex index;
    for (const QString& s : rows)
        index.rows.push_back(Row(s));
    return index;
}

// Sessions a to d: two years, tracks, drivers, events, frames, engines and types; d has no laps.
const QStringList kBase{
    u"2023|Spa|Anna|Club|F1|M1|Race|3|83456"_s, u"2024|Assen|Bert|Trackday|F2|M2|Practice|2|90000"_s,
    u"2024|Spa|Anna|Club|F1|M2|Race|4|82999"_s, u"2024|Spa|Bert|Club|F1|M1|Practice|0|0"_s};

// "All sessions; Year(2023, 2024); Best laps" and so on.
QString Outline(const SessionBrowser& b)
{
    // Only the first two levels are drawn. Children(-1) gives the top nodes, and a node with no
    // children is written without brackets, e.g. "All sessions".
    QStringList top;
    for (const int node : b.Children(-1)) {
        QString text = b.Nodes()[static_cast<size_t>(node)].text;
        QStringList children;
        for (const int child : b.Children(node))
            children << b.Nodes()[static_cast<size_t>(child)].text;
        if (!children.isEmpty())
            text += QLatin1Char('(') + children.join(QStringLiteral(", ")) + QLatin1Char(')');
        top << text;
    }
    return top.join(QStringLiteral("; "));
}

// A node by "Top" or "Top/child".
int NodeAt(const SessionBrowser& b, const QString& path)
{
    // Only "Top" or "Top/child" is understood. The first node whose texts match wins, and -1 means
    // no such node.
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const int top : b.Children(-1)) {
        if (b.Nodes()[static_cast<size_t>(top)].text != parts[0])
            continue;
        if (parts.size() == 1)
            return top;
        for (const int child : b.Children(top)) {
            if (b.Nodes()[static_cast<size_t>(child)].text == parts[1])
                return child;
        }
    }
    return -1;
}

QStringList Letters(const std::vector<int>& rows)
{
    QStringList letters;
    // Row index 0 becomes "a", 1 becomes "b", and so on, matching the order of kBase.
    for (const int r : rows)
        letters << QString(QChar(u'a' + r));
    return letters;
}

void ChooseByText(SessionBrowser& b, SessionFilter f, const QString& value)
{
    // An empty text leaves the filter at its default. Otherwise the choice is the position of the
    // text in FilterEntries, where entry 0 is the "all" entry.
    if (!value.isEmpty())
        b.ChooseFilter(f, static_cast<int>(b.FilterEntries(f).indexOf(value)));
}

} // namespace

class TestSessionBrowser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // treeShape reads the filter texts by SessionFilter value, so the order year, driver, engine,
    // frame must match that enumeration.
    void treeShape_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("filters"); // year, driver, engine, frame; empty for all
        QTest::addColumn<QString>("outline");
        const QStringList none{u""_s, u""_s, u""_s, u""_s};
        // Session d has no laps and brings the Incomplete node. Every group shown here has two
        // distinct values among a, b and c.
        QTest::newRow("two of everything")
            << kBase << none
            << "All sessions; Incomplete; Year(2023, 2024); Track(Assen, Spa); Driver(Anna, Bert); "
               "Event(Club, Trackday); Frame(F1, F2); Engine(M1, M2); Type(Practice, Race); Best laps(Anna, "
               "Bert)";
        // Year 2024 keeps b and c. The year group goes with the filter, and c's M2 and b's M2
        // leave one engine, so the engine group goes too.
        QTest::newRow("year filter: no year group, one engine left")
            << kBase << QStringList{u"2024"_s, u""_s, u""_s, u""_s}
            << "All sessions; Incomplete; Track(Assen, Spa); Driver(Anna, Bert); Event(Club, Trackday); "
               "Frame(F1, F2); Type(Practice, Race); Best laps(Anna, Bert)";
        // Anna keeps a and c, which differ only in year and engine. Best laps then has no driver
        // children.
        QTest::newRow("driver filter: no driver group, best laps without drivers")
            << kBase << QStringList{u""_s, u"Anna"_s, u""_s, u""_s}
            << "All sessions; Incomplete; Year(2023, 2024); Engine(M1, M2); Best laps";
        QTest::newRow("engine filter: no engine group")
            << kBase << QStringList{u""_s, u""_s, u"M2"_s, u""_s}
            << "All sessions; Incomplete; Track(Assen, Spa); Driver(Anna, Bert); Event(Club, Trackday); "
               "Frame(F1, F2); Type(Practice, Race); Best laps(Anna, Bert)";
        QTest::newRow("frame filter: no frame group")
            << kBase << QStringList{u""_s, u""_s, u""_s, u"F1"_s}
            << "All sessions; Incomplete; Year(2023, 2024); Engine(M1, M2); Best laps";
        // No complete session is from 2023 and driven by Bert, so every value group is gone.
        // Incomplete and Best laps still show.
        QTest::newRow("filters that nothing passes")
            << kBase << QStringList{u"2023"_s, u"Bert"_s, u""_s, u""_s}
            << "All sessions; Incomplete; Best laps";
        // a and c share track, driver, event, frame and type. Only the year and the engine differ,
        // so only those groups show.
        QTest::newRow("one track: no track group")
            << QStringList{kBase[0], kBase[2]} << none
            << "All sessions; Year(2023, 2024); Engine(M1, M2); Best laps";
        // A group needs two values, so one session leaves only the fixed nodes. An empty index
        // gives the same.
        QTest::newRow("a single session") << QStringList{kBase[0]} << none << "All sessions; Best laps";
        QTest::newRow("no sessions") << QStringList{} << none << "All sessions; Best laps";
        // d adds the Incomplete node. Its Bert and Practice are not counted, so no driver or type
        // group appears.
        QTest::newRow("incomplete sessions give no values")
            << QStringList{kBase[0], kBase[2], kBase[3]} << none
            << "All sessions; Incomplete; Year(2023, 2024); Engine(M1, M2); Best laps";
        // The empty frame of the first row is not a value. F2 alone gives one frame and no Frame
        // group.
        QTest::newRow("empty values are no group member")
            << QStringList{u"2023|Spa|Anna|Club||M1|Race|3|1"_s, u"2023|Spa|Anna|Club|F2|M1|Race|3|1"_s}
            << none << "All sessions; Best laps";
        // 9 sorts before 10 as a number, not as text, and both come before Cup.
        QTest::newRow("numbers before texts")
            << QStringList{u"2023|Spa|Anna|10|F|M|Race|3|1"_s, u"2023|Spa|Anna|9|F|M|Race|3|1"_s,
                           u"2023|Spa|Anna|Cup|F|M|Race|3|1"_s}
            << none << "All sessions; Event(9, 10, Cup); Best laps";
    }

    void treeShape()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, filters);
        QFETCH(QString, outline);
        SessionBrowser b;
        // The filters are chosen after SetIndex because their entries come from the index.
        b.SetIndex(Index(rows));
        for (int f = 0; f < kSessionFilterCount; ++f)
            ChooseByText(b, static_cast<SessionFilter>(f), filters[f]);
        QCOMPARE(Outline(b), outline);
    }

    void nodeRows_data()
    {
        // The path of the node as NodeAt reads it, e.g. "Track/Spa".
        QTest::addColumn<QString>("node");
        QTest::addColumn<QStringList>("rows");
        // The column that would only repeat the node's value, or -1 when every column stays
        // visible.
        QTest::addColumn<int>("hidden");
        // Only complete sessions are listed. d, which has no laps, shows up under Incomplete
        // alone.
        QTest::newRow("all sessions") << "All sessions" << QStringList{u"a"_s, u"b"_s, u"c"_s} << -1;
        QTest::newRow("incomplete") << "Incomplete" << QStringList{u"d"_s} << -1;
        QTest::newRow("a group heading lists all") << "Track" << QStringList{u"a"_s, u"b"_s, u"c"_s} << -1;
        // A year node hides no column, because the date shows more than the year.
        QTest::newRow("year keeps the date") << "Year/2024" << QStringList{u"b"_s, u"c"_s} << -1;
        QTest::newRow("track") << "Track/Spa" << QStringList{u"a"_s, u"c"_s} << int(kColTrack);
        QTest::newRow("driver") << "Driver/Bert" << QStringList{u"b"_s} << int(kColDriver);
        QTest::newRow("event") << "Event/Club" << QStringList{u"a"_s, u"c"_s} << int(kColEvent);
        QTest::newRow("frame") << "Frame/F1" << QStringList{u"a"_s, u"c"_s} << int(kColFrame);
        QTest::newRow("engine") << "Engine/M1" << QStringList{u"a"_s} << int(kColEngine);
        QTest::newRow("type") << "Type/Race" << QStringList{u"a"_s, u"c"_s} << int(kColType);
        // Per track, sorted: Assen's only session, and Spa's 1:22.999 over 1:23.456.
        QTest::newRow("best laps") << "Best laps" << QStringList{u"b"_s, u"c"_s} << -1;
        // Under Best laps a driver node lists that driver's best rows and hides the driver column.
        QTest::newRow("best laps of a driver") << "Best laps/Bert" << QStringList{u"b"_s} << int(kColDriver);
    }

    void nodeRows()
    {
        QFETCH(QString, node);
        QFETCH(QStringList, rows);
        QFETCH(int, hidden);
        SessionBrowser b;
        b.SetIndex(Index(kBase));
        const int n = NodeAt(b, node);
        QVERIFY(n >= 0);
        // The selection drives both what ListedRows returns and HiddenColumn.
        b.SelectNode(n);
        QCOMPARE(Letters(b.ListedRows()), rows);
        QCOMPARE(b.HiddenColumn(), hidden);
    }

    void bestLapPerTrack_data()
    {
        // Each session becomes a full index row in which only the track and the best lap vary. The
        // letters name rows by their position in this list.
        QTest::addColumn<QStringList>("sessions"); // "track|best lap ms"
        QTest::addColumn<QStringList>("best");
        QTest::newRow("smaller wins") << QStringList{u"Spa|83456"_s, u"Spa|82999"_s} << QStringList{u"b"_s};
        QTest::newRow("no finished lap does not displace")
            << QStringList{u"Spa|82999"_s, u"Spa|0"_s} << QStringList{u"a"_s};
        QTest::newRow("nor does it stay ahead")
            << QStringList{u"Spa|0"_s, u"Spa|82999"_s} << QStringList{u"b"_s};
        QTest::newRow("none finished: the first")
            << QStringList{u"Spa|0"_s, u"Spa|0"_s} << QStringList{u"a"_s};
        QTest::newRow("equal: the first")
            << QStringList{u"Spa|82999"_s, u"Spa|82999"_s} << QStringList{u"a"_s};
        QTest::newRow("tracks sorted")
            << QStringList{u"Spa|1"_s, u"Assen|2"_s} << QStringList{u"b"_s, u"a"_s};
        // The two Spa rows, a (5) and c (3), are compared even though Assen comes between them. c
        // wins, and Assen's b comes first by sort.
        QTest::newRow("runs of one track gathered")
            << QStringList{u"Spa|5"_s, u"Assen|2"_s, u"Spa|3"_s} << QStringList{u"b"_s, u"c"_s};
        QTest::newRow("names that differ only in blanks stay apart")
            << QStringList{u"Spa|5"_s, u"Spa |3"_s, u"Spa|4"_s} << QStringList{u"c"_s, u"b"_s};
    }

    void bestLapPerTrack()
    {
        QFETCH(QStringList, sessions);
        QFETCH(QStringList, best);
        SessionIndex index;
        std::vector<int> rows;
        for (const QString& s : sessions) {
            index.rows.push_back(Row(QStringLiteral("2024|") + s.section(QLatin1Char('|'), 0, 0) +
                                     QStringLiteral("|Anna|E|F|M|Race|3|") + s.section(QLatin1Char('|'), 1)));
            // Every row of the index is offered, so all of them take part.
            rows.push_back(static_cast<int>(rows.size()));
        }
        QCOMPARE(Letters(BestLapPerTrack(index, rows)), best);
    }

    // A value that starts with "<" is a value like any other: entry 0 alone means "all".
    void driverNamedLikeAnAllEntry()
    {
        SessionBrowser b;
        b.SetIndex(Index({u"2024|Spa|<Jo>|E|F|M|Race|3|1"_s, u"2024|Spa|Ann|E|F|M|Race|3|1"_s,
                          u"2024|Spa|<All drivers>|E|F|M|Race|3|1"_s}));
        // Entry 0 is the real "all" entry. The driver literally named "<All drivers>" follows as a
        // value, and "<" sorts before letters, so "<Jo>" is at 2 and "Ann" at 3.
        QCOMPARE(b.FilterEntries(SessionFilter::Driver),
                 (QStringList{u"<All drivers>"_s, u"<All drivers>"_s, u"<Jo>"_s, u"Ann"_s}));
        b.ChooseFilter(SessionFilter::Driver, 2);
        QCOMPARE(Letters(b.ListedRows()), QStringList{u"a"_s});
        QCOMPARE(b.FilterText(SessionFilter::Driver), QStringLiteral("<Jo>"));
        // Entry 1 has the same text as entry 0 but picks session c, the driver of that name, not
        // everyone.
        b.ChooseFilter(SessionFilter::Driver, 1);
        QCOMPARE(Letters(b.ListedRows()), QStringList{u"c"_s});
        b.ChooseFilter(SessionFilter::Driver, 0);
        QCOMPARE(Letters(b.ListedRows()), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
        QCOMPARE(b.FilterText(SessionFilter::Driver), QStringLiteral("<All drivers>"));

        SessionBrowser restored;
        // The filter text is set before there is an index. It is resolved to entry 2 once SetIndex
        // supplies the entries.
        restored.SetFilterText(SessionFilter::Driver, QStringLiteral("<Jo>"));
        restored.SetIndex(b.Index());
        QCOMPARE(restored.FilterChoice(SessionFilter::Driver), 2);
        QCOMPARE(Letters(restored.ListedRows()), QStringList{u"a"_s});
    }

    void filterEntriesAndKeptChoices()
    {
        SessionBrowser b;
        b.SetIndex(Index(kBase));
        QCOMPARE(b.FilterEntries(SessionFilter::Year), (QStringList{u"<All years>"_s, u"2023"_s, u"2024"_s}));
        // Bert's incomplete session brings no engine of its own; M1 and M2 come from complete ones.
        QCOMPARE(b.FilterEntries(SessionFilter::Engine), (QStringList{u"<All engines>"_s, u"M1"_s, u"M2"_s}));
        QCOMPARE(b.FilterEntries(SessionFilter::Frame), (QStringList{u"<All frames>"_s, u"F1"_s, u"F2"_s}));
        // Entry 2 of the frame list is F2, which only session b has.
        b.ChooseFilter(SessionFilter::Frame, 2);
        QCOMPARE(Letters(b.ListedRows()), QStringList{u"b"_s});

        // A new index that still has F2 keeps the choice; one without it falls back to "all".
        b.SetIndex(Index({kBase[1], kBase[2]}));
        // b and c still include F2, and F2 is again entry 2, so the choice holds.
        QCOMPARE(b.FilterChoice(SessionFilter::Frame), 2);
        QCOMPARE(b.FilterText(SessionFilter::Frame), QStringLiteral("F2"));
        // a and c have F1 only, so the stored F2 cannot be found.
        b.SetIndex(Index({kBase[0], kBase[2]}));
        QCOMPARE(b.FilterChoice(SessionFilter::Frame), 0);
        QCOMPARE(b.FilterText(SessionFilter::Frame), QStringLiteral("<All frames>"));

        // A stored text that is no value (an older "all" entry in another language) chooses "all".
        b.SetFilterText(SessionFilter::Year, QStringLiteral("<Alle Jahre>"));
        QCOMPARE(b.FilterChoice(SessionFilter::Year), 0);
        b.SetFilterText(SessionFilter::Year, QStringLiteral("2023"));
        // "2023" is entry 1 of the year list, and only session a is from 2023.
        QCOMPARE(b.FilterChoice(SessionFilter::Year), 1);
        QCOMPARE(Letters(b.ListedRows()), QStringList{u"a"_s});
    }

    void rememberedNode()
    {
        SessionBrowser b;
        // The remembered text is set before the index. The first node with that text is selected
        // when SetIndex builds the tree.
        b.SetRememberedNodeText(QStringLiteral("Bert"));
        b.SetIndex(Index(kBase));
        // The first node of that text: the driver, not the driver under "Best laps".
        QCOMPARE(b.SelectedNode(), NodeAt(b, QStringLiteral("Driver/Bert")));
        // Gone while the filter hides it, back when the filter allows it again.
        ChooseByText(b, SessionFilter::Driver, QStringLiteral("Anna"));
        // Node 0 is "All sessions", the fallback when the remembered node is gone. The remembered
        // text itself is kept for later.
        QCOMPARE(b.SelectedNode(), 0);
        QCOMPARE(b.RememberedNodeText(), QStringLiteral("Bert"));
        b.ChooseFilter(SessionFilter::Driver, 0);
        QCOMPARE(b.SelectedNode(), NodeAt(b, QStringLiteral("Driver/Bert")));

        // Choosing a track hides the track column; choosing "All sessions" shows it again.
        b.SelectNode(NodeAt(b, QStringLiteral("Track/Spa")));
        // Selecting a node replaces the remembered text with that node's text.
        QCOMPARE(b.RememberedNodeText(), QStringLiteral("Spa"));
        QCOMPARE(b.HiddenColumn(), int(kColTrack));
        b.SelectNode(0);
        QCOMPARE(b.HiddenColumn(), -1);
        QCOMPARE(b.RememberedNodeText(), QStringLiteral("All sessions"));
        // A node number past the end falls back to node 0.
        b.SelectNode(999);
        QCOMPARE(b.SelectedNode(), 0);
    }

    void commandStates_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<bool>("compare");
        // No selection enables nothing. One enables open and remove. Two enable remove and
        // compare, but not open.
        QTest::newRow("none") << 0 << false << false << false;
        QTest::newRow("one") << 1 << true << true << false;
        QTest::newRow("two") << 2 << false << true << true;
    }

    void commandStates()
    {
        QFETCH(int, selected);
        QFETCH(bool, open);
        QFETCH(bool, remove);
        QFETCH(bool, compare);
        const SessionCommandStates s = SessionCommandStatesFor(selected);
        QCOMPARE(s.open, open);
        QCOMPARE(s.remove, remove);
        // In every row, export follows the same rule as remove.
        QCOMPARE(s.exportAny, remove);
        QCOMPARE(s.compare, compare);
    }

    // The fixture folder end to end: the edge cases of the list under their nodes.
    void fixtureFolder()
    {
        // Fixes the default QLocale, so locale-dependent text in the index is the same on every
        // machine.
        QLocale::setDefault(QLocale::c());
        SessionFolderFixture data;
        SessionBrowser b;
        // The fixture folder is scanned and indexed with an empty second argument, the same path
        // the application data takes.
        b.SetIndex(BuildSessionIndex(ScanSessionFiles(data.DataFolder()), {}));
        QCOMPARE(Outline(b),
                 QStringLiteral("All sessions; Incomplete; Year(2023, 2024); Track(Assen, Spa); "
                                "Driver(Anna, Bert); Event(Club race, Dutch trackday); "
                                "Engine(Engine A, Engine B); Type(Practice, Race); Best laps(Anna, Bert)"));
        // Selects a node by path and returns the relative paths of the rows it lists, in list
        // order.
        auto listed = [&](const QString& node) {
            b.SelectNode(NodeAt(b, node));
            QStringList paths;
            for (const int r : b.ListedRows())
                paths << b.Index().rows[static_cast<size_t>(r)].relativePath;
            return paths;
        };
        QCOMPARE(listed(QStringLiteral("Incomplete")),
                 (QStringList{u"Sessions/damaged.ses"_s, u"Sessions/zero laps.ses"_s}));
        // Equal best laps at Spa (2023 and 2024): the earlier session stays.
        QCOMPARE(listed(QStringLiteral("Best laps")),
                 (QStringList{u"Sessions/Assen practice 2023.ses"_s, u"Sessions/Spa race 2023.ses"_s}));
        // Anna's best laps per track: one session at Assen and the 2023 race at Spa.
        QCOMPARE(listed(QStringLiteral("Best laps/Anna")),
                 (QStringList{u"Sessions/no start.ses"_s, u"Sessions/Spa race 2023.ses"_s}));
        // In 2024 Spa saw 1:23.456, 1:22.999 and a lap without a finish: 1:22.999 is the best.
        b.ChooseFilter(SessionFilter::Year, 2);
        QCOMPARE(listed(QStringLiteral("Best laps")),
                 (QStringList{u"Sessions/no start.ses"_s, u"Sessions/Spa/Spa race 2024.ses"_s}));
        // A Spa node lists all sessions of the chosen year at that track, including the .SES file
        // with the upper-case extension and the open lap.
        QCOMPARE(listed(QStringLiteral("Track/Spa")),
                 (QStringList{u"Sessions/Spa/Spa practice 2024.SES"_s, u"Sessions/Spa/open lap.ses"_s,
                              u"Sessions/Spa/Spa race 2024.ses"_s}));
    }
};

QTEST_GUILESS_MAIN(TestSessionBrowser)
#include "tst_sessionbrowser.moc"
