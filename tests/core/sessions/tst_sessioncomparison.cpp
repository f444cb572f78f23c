// The comparison of sessions: titles and values of equal count for every option and vehicle type, the
// empty and identical rules, a value in one of three sessions, a file that is gone, the setup rows
// (older jetting sections, the engine type, gears), units, progress and cancelling, the lap series
// of the chart and the JSON of the `compare` command.
#include "Fakes.h"
#include "core/sessions/SessionComparison.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::test;

namespace {

QString Fixture(const QString& name)
{
    // The data folder comes from a build-time macro and is joined to the path as adjacent string
    // literals.
    return QStringLiteral(PW_TEST_DATA_DIR "/sessions/compare/") + name;
}

QStringList Files(std::initializer_list<const char*> names)
{
    QStringList files;
    for (const char* n : names)
        files << Fixture(QLatin1String(n));
    return files;
}

QStringList Titles(const ComparisonTable& t)
{
    QStringList titles;
    for (const ComparisonRow& r : t.rows)
        titles << r.title;
    return titles;
}

// The values of the row with that title; a missing row fails the comparison with an empty list.
QStringList Row(const ComparisonTable& t, const QString& title)
{
    // The first row with that title wins.
    for (const ComparisonRow& r : t.rows) {
        if (r.title == title)
            return r.values;
    }
    return {};
}

// Without a vehicle the options describe a motorcycle ("mc").
CompareOptions Options(bool setup, bool hideIdentical, bool sessionInfo, const QString& vehicle = u"mc"_s)
{
    CompareOptions o;
    o.includeSetup = setup;
    o.hideIdentical = hideIdentical;
    o.includeSessionInfo = sessionInfo;
    o.vehicle = vehicle;
    return o;
}

} // namespace

class TestSessionComparison : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titlesAndValuesAgreeForEveryOptionAndVehicle_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<int>("system");
        // Four vehicle types times three unit systems give 12 data rows.
        for (const char* vehicle : {"mc", "sidecar", "gokart", "car"}) {
            for (const int system : {0, 1, 2})
                QTest::addRow("%s, units %d", vehicle, system) << QString::fromLatin1(vehicle) << system;
        }
    }
    void titlesAndValuesAgreeForEveryOptionAndVehicle()
    {
        QFETCH(QString, vehicle);
        QFETCH(int, system);
        // bits walks all eight combinations of the three flags: bit 0 for setup, bit 1 for hiding
        // identical values, bit 2 for session info.
        for (int bits = 0; bits < 8; ++bits) {
            CompareOptions o = Options(bits & 1, bits & 2, bits & 4, vehicle);
            o.units = Units(static_cast<UnitSystem>(system), TemperatureUnit::Celsius, PressureUnit::Mbar);
            const auto rows = CompareRowDefinitions(o);
            const QStringList titles = CompareTitles(rows);
            QCOMPARE(titles.first(), u"Session name"_s);
            // Both a readable file and a missing one must give exactly one value per title.
            for (const QString& file : {Fixture(u"a.ses"_s), Fixture(u"gone.ses"_s)}) {
                CompareSource source(file, nullptr);
                QCOMPARE(CompareValues(rows, source).size(), titles.size());
            }
            // Even with a missing file in the middle, each row keeps three values and each file
            // keeps a lap series.
            const ComparisonTable table = BuildComparison(Files({"a.ses", "gone.ses", "c.ses"}), o);
            for (const ComparisonRow& r : table.rows) {
                QVERIFY2(!r.title.isEmpty(), "every row has a title");
                QCOMPARE(r.values.size(), 3);
            }
            QCOMPARE(table.laps.size(), size_t(3));
        }
    }

    void identicalValuesAreDroppedOnRequest()
    {
        const QStringList files = Files({"a.ses", "b.ses"});
        const ComparisonTable hidden = BuildComparison(files, Options(false, true, true));
        // With identical rows hidden, only the rows where a and b differ remain, plus the session
        // name.
        QCOMPARE(Titles(hidden), (QStringList{u"Session name"_s, u"Best laptime"_s, u"Optimal lap"_s}));
        QCOMPARE(Row(hidden, u"Best laptime"_s), (QStringList{u"1:22.900"_s, u"1:22.500"_s}));
        QCOMPARE(Row(hidden, u"Session name"_s), (QStringList{u"a.ses"_s, u"b.ses"_s}));

        // Without the option every row with a value stays, identical or not; empty rows still go.
        const ComparisonTable shown = BuildComparison(files, Options(false, false, true));
        const QStringList titles = Titles(shown);
        for (const char* title :
             {"Driver", "Track", "Weather", "Laps", "Amount fuel", "AD", "RAD", "Best laptime"})
            QVERIFY2(titles.contains(QLatin1String(title)), title);
        // Neither file has a top speed, so the row is empty and dropped even without the hide
        // option.
        QVERIFY(!titles.contains(u"Top speed"_s));
        QCOMPARE(Row(shown, u"Track"_s), (QStringList{u"Spa"_s, u"Spa"_s}));
        // 22 °C, 1013 mbar, 45 %.
        QCOMPARE(Row(shown, u"AD"_s), (QStringList{u"1.190"_s, u"1.190"_s}));
        QCOMPARE(Row(shown, u"RAD"_s), (QStringList{u"97.2"_s, u"97.2"_s}));
    }

    void aValueInOneOfThreeSessionsKeepsItsRow()
    {
        // The rows are built with identical values hidden. Top speed differs because only c has
        // one. The laps 3, 3 and 4 differ because of c.
        const ComparisonTable t =
            BuildComparison(Files({"a.ses", "b.ses", "c.ses"}), Options(false, true, true));
        QCOMPARE(Row(t, u"Top speed"_s), (QStringList{QString(), QString(), u"241"_s}));
        QCOMPARE(Row(t, u"Laps"_s), (QStringList{u"3"_s, u"3"_s, u"4"_s}));
    }

    void aFileThatIsGoneGivesAnEmptyColumn()
    {
        const QString gone = Fixture(u"gone.ses"_s);
        const ComparisonTable t =
            BuildComparison(Files({"a.ses", "gone.ses", "b.ses"}), Options(true, true, true));
        // Columns carry the file name, but unreadable lists the full path.
        QCOMPARE(t.columns, (QStringList{u"a.ses"_s, u"gone.ses"_s, u"b.ses"_s}));
        QCOMPARE(t.unreadable, QStringList{gone});
        for (const ComparisonRow& r : t.rows) {
            QCOMPARE(r.values.size(), 3);
            // The title is passed as the failure message, so a failing row names itself.
            QVERIFY2(r.values[1].isEmpty(), qPrintable(r.title));
        }
        // The empty column takes no part in the rules: what a and b share is still hidden.
        QVERIFY(!Titles(t).contains(u"Track"_s));
        QCOMPARE(Row(t, u"Main jet:1"_s), (QStringList{u"160"_s, QString(), u"165"_s}));
        // The missing file still gets a lap series, empty but named.
        QVERIFY(t.laps[1].laps.empty());
        QCOMPARE(t.laps[1].name, u"gone.ses"_s);
    }

    void setupRowsWithoutSessionInformation()
    {
        const ComparisonTable t = BuildComparison(Files({"a.ses", "b.ses"}), Options(true, false, false));
        const QStringList titles = Titles(t);
        // The session name stays first even when session information is off.
        QCOMPARE(titles.first(), u"Session name"_s);
        for (const char* title : {"Driver", "Track", "Laps", "Best laptime"})
            QVERIFY2(!titles.contains(QLatin1String(title)), title);
        QCOMPARE(Row(t, u"Frame"_s), (QStringList{u"Frame A"_s, u"Frame A"_s}));
        QCOMPARE(Row(t, u"Front tire ID"_s), (QStringList{u"F1"_s, u"F1"_s}));
        QCOMPARE(Row(t, u"Engine type"_s), (QStringList{u"4-stroke"_s, u"4-stroke"_s}));
        QCOMPARE(Row(t, u"Cylinder:1 piston"_s), (QStringList{u"Wiseco"_s, u"Wiseco"_s}));
        // Older files kept the base gasket in the jetting section; the detail section wins when it has one.
        QCOMPARE(Row(t, u"Cylinder:1 base gasket"_s), (QStringList{u"0.5"_s, u"0.6"_s}));
        QCOMPARE(Row(t, u"Final gear"_s), (QStringList{u"15/42"_s, u"15/43"_s}));
        // A typed ratio when the setup enters ratios.
        QCOMPARE(Row(t, u"First gear"_s), (QStringList{QString(), u"2.75"_s}));
        // No cylinder beyond the first holds anything, and a motorcycle has no side wheel.
        QVERIFY(!titles.contains(u"Main jet:2"_s));
        QVERIFY(!titles.contains(u"Side tire ID"_s));
    }

    void rowsFollowTheVehicleType_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("motorcycle") << u"mc"_s
                                    << QStringList{u"Front tire pressure (hot)"_s, u"Rear tire temp (L)"_s,
                                                   u"Front tire ID"_s, u"Fork ID"_s}
                                    << QStringList{u"FL tire ID"_s, u"Side brakes"_s, u"Side toe-in"_s,
                                                   u"Ballast"_s, u"Seat position"_s};
        QTest::newRow("sidecar") << u"sidecar"_s
                                 << QStringList{u"Side tire ID"_s, u"Side brakes"_s, u"Side toe-in"_s}
                                 << QStringList{u"FL tire ID"_s, u"Ballast"_s};
        QTest::newRow("kart") << u"gokart"_s << QStringList{u"FL tire pressure (hot)"_s,
                                                            u"RR tire temp (I)"_s,
                                                            u"FL tire circ."_s,
                                                            u"FL camber"_s,
                                                            u"Axle stiffness"_s,
                                                            u"Ballast"_s,
                                                            u"Rear other"_s,
                                                            u"Seat position"_s}
                              << QStringList{u"Front tire ID"_s, u"Fork ID"_s, u"FL spring"_s};
        QTest::newRow("car") << u"car"_s
                             << QStringList{u"FL tire ID"_s, u"Front spring"_s,   u"RR rebound (fast)"_s,
                                            u"FL toe-in"_s,  u"Front roll-bar"_s, u"Front wheel track"_s}
                             << QStringList{u"Fork ID"_s, u"Axle stiffness"_s, u"Front bump steer"_s};
    }
    void rowsFollowTheVehicleType()
    {
        QFETCH(QString, vehicle);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        // Only the row definitions are checked, with every option on, so no file is read.
        const QStringList titles = CompareTitles(CompareRowDefinitions(Options(true, true, true, vehicle)));
        for (const QString& t : present)
            QVERIFY2(titles.contains(t), qPrintable(t));
        for (const QString& t : absent)
            QVERIFY2(!titles.contains(t), qPrintable(t));
        // Whatever the vehicle, the jetting rows reach cylinder 16, and each title appears exactly
        // once.
        QCOMPARE(titles.count(u"Main jet:16"_s), 1);
        QCOMPARE(titles.count(u"Needle clip pos:16"_s), 1);
    }

    void unitsOfTheOptions_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("fuel");
        QTest::addColumn<QString>("circumference");
        QTest::addColumn<QString>("detonationsTitle");
        QTest::addColumn<QString>("detonations");
        // Metric values pass through unchanged.
        QTest::newRow("metric") << 0 << u"12.5"_s << u"1950"_s << u"Detonations/km"_s << u"10"_s;
        // 1950 mm in inches; 10 per km is 16 per mile.
        QTest::newRow("US") << 1 << u"3.3025"_s << u"76.772"_s << u"Detonations/mile"_s << u"16"_s;
        QTest::newRow("Imperial") << 2 << u"2.7497"_s << u"76.772"_s << u"Detonations/mile"_s << u"16"_s;
    }
    void unitsOfTheOptions()
    {
        QFETCH(int, system);
        QFETCH(QString, fuel);
        QFETCH(QString, circumference);
        QFETCH(QString, detonationsTitle);
        QFETCH(QString, detonations);
        CompareOptions o = Options(true, false, true);
        o.units = Units(static_cast<UnitSystem>(system), TemperatureUnit::Celsius, PressureUnit::Mbar);
        // One file with setup and session info, so both fuel and tire rows are present.
        const ComparisonTable t = BuildComparison(Files({"a.ses"}), o);
        QCOMPARE(Row(t, u"Amount fuel"_s), QStringList{fuel});
        QCOMPARE(Row(t, u"Front tire circ."_s), QStringList{circumference});
        QCOMPARE(Row(t, detonationsTitle), QStringList{detonations});
    }

    void progressStepsAndCancel()
    {
        QStringList steps;
        // The callback records each step as text plus percent. Returning true lets the build go
        // on.
        const auto record = [&](const QString& step, int percent) {
            steps << step + u" "_s + QString::number(percent);
            return true;
        };
        BuildComparison(Files({"a.ses", "b.ses"}), Options(false, true, true), record);
        // Six steps for two files give increments of about 100/6: 0, 17, 33, 50, 67, 83. The
        // removal step names identical values because the option is on.
        QCOMPARE(steps, (QStringList{u"Storing titles... 0"_s, u"a.ses... 17"_s, u"b.ses... 33"_s,
                                     u"Removing empty and identical values... 50"_s,
                                     u"Entering column headers... 67"_s, u"Entering data... 83"_s}));
        steps.clear();
        BuildComparison(Files({"a.ses"}), Options(false, false, true), record);
        // One file gives five steps of 20, so removal is at 40. Without the hide option only empty
        // values are named.
        QVERIFY(steps.contains(u"Removing empty values... 40"_s));

        int calls = 0;
        const ComparisonTable cancelled =
            BuildComparison(Files({"a.ses", "b.ses"}), Options(false, true, true), [&](const QString&, int) {
                // Calls 1 and 2 are "Storing titles" and a.ses. Call 3, at b.ses, returns false
                // and cancels.
                return ++calls < 3; // stops at the second file
            });
        // A cancelled build returns an empty table with no rows.
        QVERIFY(cancelled.IsEmpty());
        QVERIFY(cancelled.rows.empty());
    }

    void lapSeriesOfTheChart()
    {
        const ComparisonTable t = BuildComparison(Files({"a.ses", "c.ses"}), Options(false, true, true));
        QCOMPARE(t.laps.size(), size_t(2));
        QCOMPARE(t.laps[0].name, u"a.ses"_s);
        // Lap 2 at 82900 is a.ses's best, which bestLap 2 marks.
        QCOMPARE(t.laps[0].laps, (std::vector<LapPoint>{{1, 83500}, {2, 82900}, {3, 84100}}));
        QCOMPARE(t.laps[0].bestLap, 2);
        QCOMPARE(t.laps[1].bestLap, 2);
        QCOMPARE(t.laps[1].BestMs(), qint64(83000));
    }

    void jsonOfTheCompareCommand()
    {
        const ComparisonTable t = BuildComparison(Files({"a.ses", "c.ses"}), Options(false, true, true));
        const QJsonObject json = ComparisonJson(t);
        // QJsonObject lists its keys sorted, so this checks that exactly these two keys exist.
        QCOMPARE(json.keys(), (QStringList{u"columns"_s, u"rows"_s}));
        QCOMPARE(json[u"columns"_s].toArray(), (QJsonArray{u"a.ses"_s, u"c.ses"_s}));
        const QJsonArray rows = json[u"rows"_s].toArray();
        QCOMPARE(rows.size(), qsizetype(t.rows.size()));
        const QJsonObject first = rows[0].toObject();
        QCOMPARE(first.keys(), (QStringList{u"title"_s, u"values"_s}));
        QCOMPARE(first[u"title"_s].toString(), u"Session name"_s);
        QCOMPARE(first[u"values"_s].toArray(), (QJsonArray{u"a.ses"_s, u"c.ses"_s}));
        bool topSpeed = false;
        for (const QJsonValue& row : rows) {
            if (row[u"title"_s].toString() == u"Top speed"_s) {
                topSpeed = true;
                // The missing value of a.ses appears as an empty string entry, not as a dropped
                // element.
                QCOMPARE(row[u"values"_s].toArray(), (QJsonArray{QString(), u"241"_s}));
            }
        }
        QVERIFY(topSpeed);
    }

    void textTableLinesUpItsColumns()
    {
        const ComparisonTable t = BuildComparison(Files({"a.ses", "c.ses"}), Options(false, true, true));
        const QStringList lines = ComparisonText(t).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One header line plus one line per row. SkipEmptyParts drops the empty text after the
        // last newline.
        QCOMPARE(lines.size(), qsizetype(t.rows.size()) + 1);
        // The header position of the second column is where every value of that column must start.
        const qsizetype column = lines[0].indexOf(u"c.ses"_s);
        QVERIFY(column > 0);
        for (const QString& line : lines.mid(1)) {
            if (line.startsWith(u"Top speed"_s))
                QCOMPARE(line.indexOf(u"241"_s), column);
        }
    }

    void damagedKeyLinesGoToTheSink()
    {
        StrictSink sink;
        // The cut file's key line has no closing ";". The sink is told to expect exactly this
        // message.
        sink.ExpectError(u"Missing terminating ; for identifier track="_s);
        CompareOptions o = Options(false, true, true);
        o.sink = &sink;
        QTemporaryDir dir;
        const QString file = dir.filePath(u"cut.ses"_s);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // CRLF lines with a key but no terminator. a.ses is built alongside, so the table still
        // has a readable column.
        f.write("[conditions]\r\ntrack=Spa\r\n");
        f.close();
        BuildComparison({file, Fixture(u"a.ses"_s)}, o);
    }
};

QTEST_GUILESS_MAIN(TestSessionComparison)
#include "tst_sessioncomparison.moc"
