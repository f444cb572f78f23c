// Pit-stop list: sorting, stored rows, and the recalculation of fuel stops including the inputs that
// must not make it loop or grow.
#include "core/timing/PitStopPlan.h"

#include <QTest>

using namespace pw;

Q_DECLARE_METATYPE(std::vector<PitStopEntry>)

namespace {
PitStopInputs Inputs(QString capacity, QString least, QString consumption, QString laps, bool litres = true)
{
    return {capacity, least, consumption, laps, litres};
}
} // namespace

class TestPitStopPlan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recalculate_data()
    {
        QTest::addColumn<std::vector<PitStopEntry>>("before");
        QTest::addColumn<int>("fromLap");
        QTest::addColumn<PitStopInputs>("inputs");
        QTest::addColumn<std::vector<PitStopEntry>>("after");
        QTest::newRow("from the start with an empty tank")
            << std::vector<PitStopEntry>{} << 0 << Inputs("20", "2", "2.5", "20")
            << std::vector<PitStopEntry>{
                   {"0", "Fill up (20)", "", ""}, {"7", "Fill up (18.00)", "", ""}, {"14", "15.00", "", ""}};
        QTest::newRow("from a lap before the first entry plans from lap 0")
            << std::vector<PitStopEntry>{{"5", "10", "new", ""}} << 3 << Inputs("20", "2", "2.5", "20")
            << std::vector<PitStopEntry>{
                   {"0", "Fill up (20)", "", ""}, {"7", "Fill up (18.00)", "", ""}, {"14", "15.00", "", ""}};
        QTest::newRow("a fill-up text counts as full")
            << std::vector<PitStopEntry>{{"10", "full", "", ""}} << 10 << Inputs("20", "2", "2.5", "20")
            << std::vector<PitStopEntry>{{"10", "full", "", ""}, {"17", "7.50", "", ""}};
        QTest::newRow("entries after the lap are replaced")
            << std::vector<PitStopEntry>{{"10", "full", "", ""},
                                          {"12", "", "rain tires", ""},
                                          {"15", "3", "", ""}}
            << 12 << Inputs("20", "2", "2.5", "20")
            << std::vector<PitStopEntry>{
                   {"10", "full", "", ""}, {"12", "", "rain tires", ""}, {"17", "7.50", "", ""}};
        QTest::newRow("gallons have three decimals")
            << std::vector<PitStopEntry>{} << 0 << Inputs("5", "0.5", "0.6", "10", false)
            << std::vector<PitStopEntry>{{"0", "Fill up (5)", "", ""}, {"8", "1.200", "", ""}};
        QTest::newRow("last stint within one tank adds the reserve at the start")
            << std::vector<PitStopEntry>{} << 0 << Inputs("20", "2", "2.5", "4")
            << std::vector<PitStopEntry>{{"0", "12.00", "", ""}};
    }
    void recalculate()
    {
        QFETCH(std::vector<PitStopEntry>, before);
        QFETCH(int, fromLap);
        QFETCH(PitStopInputs, inputs);
        QFETCH(std::vector<PitStopEntry>, after);
        PitStopPlan plan;
        plan.SetEntries(before);
        const auto result = plan.ReCalcPitStops(fromLap, inputs);
        QVERIFY(result.changed);
        QCOMPARE(plan.Entries().size(), after.size());
        for (size_t i = 0; i < after.size(); ++i) {
            QCOMPARE(plan.Entries()[i].lap, after[i].lap);
            QCOMPARE(plan.Entries()[i].fuel, after[i].fuel);
            QCOMPARE(plan.Entries()[i].tires, after[i].tires);
        }
    }

    void refusedInputsChangeNothing_data()
    {
        QTest::addColumn<int>("fromLap");
        QTest::addColumn<PitStopInputs>("inputs");
        QTest::addColumn<bool>("message");
        QTest::newRow("negative lap") << -1 << Inputs("20", "2", "2.5", "20") << false;
        QTest::newRow("laps to run not whole") << 0 << Inputs("20", "2", "2.5", "20.5") << false;
        QTest::newRow("capacity not a number") << 0 << Inputs("big", "2", "2.5", "20") << false;
        QTest::newRow("consumption 0") << 0 << Inputs("20", "2", "0", "20") << true;
        QTest::newRow("negative consumption") << 0 << Inputs("20", "2", "-1", "20") << true;
        QTest::newRow("tank not above the reserve") << 0 << Inputs("2", "2", "2.5", "20") << true;
        QTest::newRow("less than one lap per tank") << 0 << Inputs("20", "2", "40", "20") << true;
        QTest::newRow("half a lap per tank rounds to none") << 0 << Inputs("20", "2", "36", "20") << true;
        QTest::newRow("negative laps to run") << 0 << Inputs("20", "2", "2.5", "-5") << true;
        QTest::newRow("huge laps to run") << 0 << Inputs("20", "2", "2.5", "2000000000") << true;
        QTest::newRow("huge from lap") << 2'000'000'000 << Inputs("20", "2", "2.5", "20") << true;
    }
    void refusedInputsChangeNothing()
    {
        QFETCH(int, fromLap);
        QFETCH(PitStopInputs, inputs);
        QFETCH(bool, message);
        PitStopPlan plan;
        const std::vector<PitStopEntry> before{{"3", "10", "", ""}, {"9", "", "wets", ""}};
        plan.SetEntries(before);
        const auto result = plan.ReCalcPitStops(fromLap, inputs);
        QVERIFY(!result.changed);
        QCOMPARE(!result.message.isEmpty(), message);
        QCOMPARE(plan.Entries(), before);
    }

    void addKeepsSortedAndTrimmed()
    {
        PitStopPlan plan;
        plan.Add({" 12 ", " 5 ", "", ""});
        const int row = plan.Add({"3", "", "softs", ""});
        QCOMPARE(row, 0);
        QCOMPARE(plan.Entries()[1].lap, QStringLiteral("12"));
        QCOMPARE(plan.Entries()[1].fuel, QStringLiteral("5"));
        QCOMPARE(plan.Replace(0, {"20", "", "", ""}), 1);
        QCOMPARE(plan.Entries()[0].lap, QStringLiteral("12"));
    }

    void storedLinesRoundTrip()
    {
        PitStopPlan plan;
        plan.SetEntries(
            {{"0", "Fill up (20)", "", ""}, {"7", "18.00", "new \"slicks\", rear", "check chain"}});
        PitStopPlan read;
        read.FromLines(plan.ToLines());
        QCOMPARE(read.Entries(), plan.Entries());
    }
};

QTEST_GUILESS_MAIN(TestPitStopPlan)
#include "tst_pitstopplan.moc"
