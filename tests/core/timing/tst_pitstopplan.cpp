// Pit-stop list: sorting, stored rows, and the recalculation of fuel stops including the inputs that
// must not make it loop or grow.
#include "core/timing/PitStopPlan.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

// Registering the entry vector lets it be used as a QTest data column.
Q_DECLARE_METATYPE(std::vector<PitStopEntry>)

namespace {
// Builds the inputs in the field order capacity, least, consumption, laps to run, then the litres
// flag; false means gallons.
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
        // Capacity 20 less 2 leaves 18 per tank; 18 / 2.5 = 7.2, so 7 whole laps per tank and
        // stops at laps 0, 7 and 14. The refill at 7 shows 20 - 2 = 18.00, and the last stint of
        // 20 - 14 = 6 laps needs 6 × 2.5 = 15.00.
        QTest::newRow("from the start with an empty tank")
            << std::vector<PitStopEntry>{} << 0 << Inputs(u"20"_s, u"2"_s, u"2.5"_s, u"20"_s)
            << std::vector<PitStopEntry>{{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s},
                                         {u"7"_s, u"Fill up (18.00)"_s, u""_s, u""_s},
                                         {u"14"_s, u"15.00"_s, u""_s, u""_s}};
        // Lap 3 lies before the only entry at lap 5, so no earlier fuel is known; the plan starts
        // over from lap 0 and the entry at lap 5 is dropped.
        QTest::newRow("from a lap before the first entry plans from lap 0")
            << std::vector<PitStopEntry>{{u"5"_s, u"10"_s, u"new"_s, u""_s}} << 3
            << Inputs(u"20"_s, u"2"_s, u"2.5"_s, u"20"_s)
            << std::vector<PitStopEntry>{{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s},
                                         {u"7"_s, u"Fill up (18.00)"_s, u""_s, u""_s},
                                         {u"14"_s, u"15.00"_s, u""_s, u""_s}};
        // The kept entry at lap 10 counts as a full tank, so the next stop is 10 + 7 = 17, and the
        // last 3 laps need 3 × 2.5 = 7.50.
        QTest::newRow("a fill-up text counts as full")
            << std::vector<PitStopEntry>{{u"10"_s, u"full"_s, u""_s, u""_s}} << 10
            << Inputs(u"20"_s, u"2"_s, u"2.5"_s, u"20"_s)
            << std::vector<PitStopEntry>{{u"10"_s, u"full"_s, u""_s, u""_s},
                                         {u"17"_s, u"7.50"_s, u""_s, u""_s}};
        // Entries up to and including lap 12 are kept, including a tyre-only row with no fuel; the
        // entry at lap 15 is replaced. Fuel is still counted from the full tank at lap 10, so the
        // new stop is at 17.
        QTest::newRow("entries after the lap are replaced")
            << std::vector<PitStopEntry>{{u"10"_s, u"full"_s, u""_s, u""_s},
                                         {u"12"_s, u""_s, u"rain tires"_s, u""_s},
                                         {u"15"_s, u"3"_s, u""_s, u""_s}}
            << 12 << Inputs(u"20"_s, u"2"_s, u"2.5"_s, u"20"_s)
            << std::vector<PitStopEntry>{{u"10"_s, u"full"_s, u""_s, u""_s},
                                         {u"12"_s, u""_s, u"rain tires"_s, u""_s},
                                         {u"17"_s, u"7.50"_s, u""_s, u""_s}};
        // With gallons (litres false) amounts get three decimals. The stops come out at 0 and 8,
        // and the last 10 - 8 = 2 laps need 2 × 0.6 = 1.200.
        QTest::newRow("gallons have three decimals")
            << std::vector<PitStopEntry>{} << 0 << Inputs(u"5"_s, u"0.5"_s, u"0.6"_s, u"10"_s, false)
            << std::vector<PitStopEntry>{{u"0"_s, u"Fill up (5)"_s, u""_s, u""_s},
                                         {u"8"_s, u"1.200"_s, u""_s, u""_s}};
        // Four laps fit in one tank, so there is only a start entry: 4 × 2.5 = 10 plus the 2 kept
        // back gives 12.00.
        QTest::newRow("last stint within one tank adds the reserve at the start")
            << std::vector<PitStopEntry>{} << 0 << Inputs(u"20"_s, u"2"_s, u"2.5"_s, u"4"_s)
            << std::vector<PitStopEntry>{{u"0"_s, u"12.00"_s, u""_s, u""_s}};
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
        // Every accepted row must report a change, even when the kept entries stay as they were.
        QVERIFY(result.changed);
        QCOMPARE(plan.Entries().size(), after.size());
        for (size_t i = 0; i < after.size(); ++i) {
            QCOMPARE(plan.Entries()[i].lap, after[i].lap);
            QCOMPARE(plan.Entries()[i].fuel, after[i].fuel);
            QCOMPARE(plan.Entries()[i].tires, after[i].tires);
        }
    }

    // Each row's inputs must be refused and must leave the stored entries exactly as they were.
    // The message column says whether a text explains the refusal: in these rows, values that do
    // not parse as the expected number give none, while numbers out of range do.
    void refusedInputsChangeNothing_data()
    {
        QTest::addColumn<int>("fromLap");
        QTest::addColumn<PitStopInputs>("inputs");
        QTest::addColumn<bool>("message");
        QTest::newRow("negative lap") << -1 << Inputs(u"20"_s, u"2"_s, u"2.5"_s, u"20"_s) << false;
        QTest::newRow("laps to run not whole") << 0 << Inputs(u"20"_s, u"2"_s, u"2.5"_s, u"20.5"_s) << false;
        QTest::newRow("capacity not a number") << 0 << Inputs(u"big"_s, u"2"_s, u"2.5"_s, u"20"_s) << false;
        QTest::newRow("consumption 0") << 0 << Inputs(u"20"_s, u"2"_s, u"0"_s, u"20"_s) << true;
        QTest::newRow("negative consumption") << 0 << Inputs(u"20"_s, u"2"_s, u"-1"_s, u"20"_s) << true;
        QTest::newRow("tank not above the reserve") << 0 << Inputs(u"2"_s, u"2"_s, u"2.5"_s, u"20"_s) << true;
        // 20 - 2 = 18 per tank at 40 per lap is 0.45 laps, less than one whole lap.
        QTest::newRow("less than one lap per tank") << 0 << Inputs(u"20"_s, u"2"_s, u"40"_s, u"20"_s) << true;
        // 18 / 36 = 0.5 laps per tank, which gives no whole lap and is refused like 0.45.
        QTest::newRow("half a lap per tank rounds to none")
            << 0 << Inputs(u"20"_s, u"2"_s, u"36"_s, u"20"_s) << true;
        QTest::newRow("negative laps to run") << 0 << Inputs(u"20"_s, u"2"_s, u"2.5"_s, u"-5"_s) << true;
        // Laps to run this large are refused with a message rather than planned.
        QTest::newRow("huge laps to run") << 0 << Inputs(u"20"_s, u"2"_s, u"2.5"_s, u"2000000000"_s) << true;
        // A start lap this large is refused too, even though all the other inputs are valid.
        QTest::newRow("huge from lap") << 2'000'000'000 << Inputs(u"20"_s, u"2"_s, u"2.5"_s, u"20"_s) << true;
    }
    void refusedInputsChangeNothing()
    {
        QFETCH(int, fromLap);
        QFETCH(PitStopInputs, inputs);
        QFETCH(bool, message);
        PitStopPlan plan;
        const std::vector<PitStopEntry> before{{u"3"_s, u"10"_s, u""_s, u""_s},
                                               {u"9"_s, u""_s, u"wets"_s, u""_s}};
        plan.SetEntries(before);
        const auto result = plan.ReCalcPitStops(fromLap, inputs);
        QVERIFY(!result.changed);
        QCOMPARE(!result.message.isEmpty(), message);
        QCOMPARE(plan.Entries(), before);
    }

    // Add trims spaces from the fields, keeps the list sorted by lap number and returns the row
    // where the entry landed.
    void addKeepsSortedAndTrimmed()
    {
        PitStopPlan plan;
        plan.Add({u" 12 "_s, u" 5 "_s, u""_s, u""_s});
        // Lap 3 sorts before lap 12, so the new entry takes row 0 and lap 12 moves to row 1.
        const int row = plan.Add({u"3"_s, u""_s, u"softs"_s, u""_s});
        QCOMPARE(row, 0);
        QCOMPARE(plan.Entries()[1].lap, QStringLiteral("12"));
        QCOMPARE(plan.Entries()[1].fuel, QStringLiteral("5"));
        // Replace also sorts again: lap 20 moves after lap 12, so the replaced entry ends up at
        // row 1.
        QCOMPARE(plan.Replace(0, {u"20"_s, u""_s, u""_s, u""_s}), 1);
        QCOMPARE(plan.Entries()[0].lap, QStringLiteral("12"));
    }

    void storedLinesRoundTrip()
    {
        PitStopPlan plan;
        // Quotes and a comma inside the tyre text, together with a note field, must come through
        // ToLines and FromLines unchanged.
        plan.SetEntries({{u"0"_s, u"Fill up (20)"_s, u""_s, u""_s},
                         {u"7"_s, u"18.00"_s, u"new \"slicks\", rear"_s, u"check chain"_s}});
        PitStopPlan read;
        read.FromLines(plan.ToLines());
        QCOMPARE(read.Entries(), plan.Entries());
    }
};

QTEST_GUILESS_MAIN(TestPitStopPlan)
#include "tst_pitstopplan.moc"
