// Counting wear on parts: the prefill of a session update, the routine that adds the amounts (or
// resets) with its alerts and log lines, and the groups a session may count on.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/maintenance/PartStatusStore.h"
#include "core/maintenance/PartWear.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::partcol;

// Registers Units so it can be a QTest data column.
Q_DECLARE_METATYPE(pw::Units)

namespace {

// Session start and stop times are in days, so one hour is a 24th; the "across midnight" row
// relies on this.
constexpr double kHour = 1.0 / 24;

// Each part gets the part number "PN-" plus its name and a quantity of "1"; the given fields are
// written over these, and RecomputeAllDerived then fills the derived cells, so for example Hours
// 12 against HoursLimit 10 starts the part as " Replace".
PartRow Part(const QString& name, std::initializer_list<std::pair<int, QString>> fields)
{
    PartRow row;
    row[Changed] = u"2024-04-01"_s;
    row[Name] = name;
    row[PartNo] = u"PN-"_s + name;
    row[Qty] = u"1"_s;
    // Pairs are applied in the order given, after the defaults, so {Qty, "0"} replaces the default
    // "1".
    for (const auto& [column, text] : fields)
        row[static_cast<size_t>(column)] = text;
    RecomputeAllDerived(row);
    return row;
}

} // namespace

class TestPartWear : public QObject {
    Q_OBJECT
    test::FakeClock mClock;
    QTemporaryDir mDir;
    // Created lazily by Group() and dropped by init(), so each test function starts with a new
    // store over the same temporary directory.
    std::unique_ptr<PartStatusStore> mStore;

    // Adds a group, sets whether it is a stock group, then appends each row after
    // SetPartStatusState has set its status for that kind of group.
    int Group(const QString& name, bool stock, const QList<PartRow>& rows)
    {
        if (!mStore)
            mStore = std::make_unique<PartStatusStore>(mDir.path(), mClock);
        const int g = mStore->AddGroup(name);
        mStore->SetStockGroup(g, stock);
        // The loop takes each row by value, so SetPartStatusState changes a copy and not the
        // caller's list.
        for (PartRow row : rows) {
            SetPartStatusState(row, stock);
            // The group is found again by name each time instead of reusing g, so the helper does
            // not rely on the index from AddGroup staying the same after SetStockGroup.
            mStore->EditGroup(mStore->GetPartStatusIndexForGroup(name)).parts.push_back(row);
        }
        return mStore->GetPartStatusIndexForGroup(name);
    }

private Q_SLOTS:
    void init() { mStore.reset(); }

    // Each row gives session start and stop (in days), pit time in milliseconds, track length text
    // and laps, then the expected hours, minutes, distance and unit texts of the prefill.
    void prefill_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("stop");
        QTest::addColumn<qint64>("pitMs");
        QTest::addColumn<QString>("trackLength");
        QTest::addColumn<int>("laps");
        QTest::addColumn<Units>("units");
        QTest::addColumn<QString>("hours");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("unit");
        const Units metric;
        // Only the distance depends on the unit system here; the temperature and pressure units do
        // not enter the prefill.
        const Units us(UnitSystem::UsStandard, TemperatureUnit::Celsius, PressureUnit::Mbar);
        const double ten = 45'000 + 10 * kHour;
        // The session lasts 42.5 minutes; 150,000 ms of pit time is 2.5 minutes, leaving 0 hours
        // 40 minutes, and 4200 × 12 laps is 50,400, shown as "50.4" km.
        QTest::newRow("pit stops taken off")
            << ten << ten + (42.5 / 60) * kHour << qint64(150'000) << u"4200"_s << 12 << metric << u"0"_s
            << u"40"_s << u"50.4"_s << u"km"_s;
        // Two hours of pit time exceed the half-hour session, so nothing is subtracted and 30
        // minutes remain.
        QTest::newRow("pit stops longer than the session are ignored")
            << ten << ten + 0.5 * kHour << qint64(2 * 3'600'000) << u"4200"_s << 12 << metric << u"0"_s
            << u"30"_s << u"50.4"_s << u"km"_s;
        // The same 50.4 km in US units is shown as "31.3" miles, and the two-hour session as 2
        // hours 0 minutes.
        QTest::newRow("miles") << ten << ten + 2 * kHour << qint64(0) << u"4200"_s << 12 << us << u"2"_s
                               << u"0"_s << u"31.3"_s << u"miles"_s;
        // From 23.5 hours into one day to 0.75 hours into the next is 1 hour 15 minutes; with no
        // track length and no laps the distance is "0.0".
        QTest::newRow("across midnight")
            << 45'000 + 23.5 * kHour << 45'001 + 0.75 * kHour << qint64(0) << QString() << 0 << metric
            << u"1"_s << u"15"_s << u"0.0"_s << u"km"_s;
        // "n/a" is not a number, so 30 laps still give a distance of "0.0".
        QTest::newRow("no track length") << ten << ten + kHour << qint64(0) << u"n/a"_s << 30 << metric
                                         << u"1"_s << u"0"_s << u"0.0"_s << u"km"_s;
        // 0.125 hours is 12.5 hundredths: halves round to even.
        QTest::newRow("half a hundredth rounds to even")
            << ten << ten + 0.125 * kHour << qint64(0) << QString() << 0 << metric << u"0"_s << u"7"_s
            << u"0.0"_s << u"km"_s;
    }
    void prefill()
    {
        QFETCH(double, start);
        QFETCH(double, stop);
        QFETCH(qint64, pitMs);
        QFETCH(QString, trackLength);
        QFETCH(int, laps);
        QFETCH(Units, units);
        QFETCH(QString, hours);
        QFETCH(QString, minutes);
        QFETCH(QString, distance);
        QFETCH(QString, unit);
        // The group exists only so mStore is created before it is dereferenced.
        Group(u"Engine"_s, false, {});
        const SessionWearPrefill p =
            PrefillSessionWear(*mStore, start, stop, pitMs, trackLength, laps, units);
        QCOMPARE(p.hours, hours);
        QCOMPARE(p.minutes, minutes);
        QCOMPARE(p.distance, distance);
        QCOMPARE(p.distanceUnit, unit);
    }

    // Empty groups and stock groups are left out, and the rest are sorted without regard to case,
    // putting "alpha" before "Zeta".
    void eligibleGroups()
    {
        Group(u"Zeta"_s, false, {Part(u"Chain"_s, {})});
        Group(u"Empty"_s, false, {});
        Group(u"Shelf"_s, true, {Part(u"Plug"_s, {})});
        Group(u"alpha"_s, false, {Part(u"Pad"_s, {})});
        QCOMPARE(EligibleWearGroups(*mStore), (QStringList{u"alpha"_s, u"Zeta"_s}));
    }

    // A part with "Hours" empty and a limit of 10 after 1.5 hours: "1.5" and "8.50" left; without a limit
    // the hours still rise and the remaining value keeps its text.
    void addsTheAmounts()
    {
        // The comma in "1,5" is read as a decimal point, so 1.5 + 50.4 gives "51.9"; starts 3 + 2
        // against a limit of 10 leaves "5"; sessions 4 + 1 give "5".
        PartRow plug = Part(u"Plug"_s, {{Hours, u"2"_s},
                                        {Mileage, u"1,5"_s},
                                        {Starts, u"3"_s},
                                        {StartsLimit, u"10"_s},
                                        {Sessions, u"4"_s}});
        // Set after Part(), so RecomputeAllDerived has already run and cannot replace it.
        plug[HoursLeft] = u"kept"_s;
        // Chain has a limit of 10 and a non-numeric session count "x", which counts as 0 and so
        // becomes "1" after one session.
        const int g =
            Group(u"Engine"_s, false, {Part(u"Chain"_s, {{HoursLimit, u"10"_s}, {Sessions, u"x"_s}}), plug});
        WearAmounts a;
        a.hours = 1.5;
        a.mileage = 50.4;
        a.starts = 2;
        a.sessions = 1;
        // No part reaches a limit, so no alert is returned.
        const std::vector<WearAlert> alerts = UpdatePartStatusGrid(*mStore, g, a);
        QVERIFY(alerts.empty());
        const PartRow& chain = mStore->Group(g).parts[0];
        QCOMPARE(chain[Hours], u"1.5"_s);
        // The remaining hours carry two decimals ("8.50") while the hours count itself is "1.5".
        QCOMPARE(chain[HoursLeft], u"8.50"_s);
        QCOMPARE(chain[HoursSinceInspection], u"1.5"_s);
        QCOMPARE(chain[Mileage], u"50.4"_s);
        QCOMPARE(chain[Starts], u"2"_s);
        QCOMPARE(chain[Sessions], u"1"_s);
        const PartRow& counted = mStore->Group(g).parts[1];
        QCOMPARE(counted[Hours], u"3.5"_s);
        QCOMPARE(counted[HoursLeft], u"kept"_s);
        QCOMPARE(counted[Mileage], u"51.9"_s);
        QCOMPARE(counted[StartsLeft], u"5"_s);
        QCOMPARE(counted[Sessions], u"5"_s);
        // In the log line the hours and mileage carry two decimals and the starts and sessions are
        // whole numbers.
        QCOMPARE(mStore->Log().last(),
                 u"2023-03-15 Group \"Engine\" updated hours:1.50 mileage:50.40 starts:2 sessions:1"_s);
        QVERIFY(mStore->IsDirty());
    }

    // Each row pairs a counter column with its limit column and the heading the alert must carry.
    void alertsPerCategory_data()
    {
        QTest::addColumn<int>("actual");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("heading");
        QTest::newRow("hours") << int(Hours) << int(HoursLimit) << u"Hour limit exceeded for"_s;
        QTest::newRow("mileage") << int(Mileage) << int(MileageLimit) << u"Mileage limit exceeded for"_s;
        QTest::newRow("starts") << int(Starts) << int(StartsLimit) << u"Starts limit exceeded for"_s;
        QTest::newRow("inspection hours") << int(HoursSinceInspection) << int(InspectionHours)
                                          << u"Inspection hour interval exceeded for"_s;
        QTest::newRow("inspection mileage") << int(MileageSinceInspection) << int(InspectionMileage)
                                            << u"Inspection mileage interval exceeded for"_s;
        QTest::newRow("inspection starts") << int(StartsSinceInspection) << int(InspectionStarts)
                                           << u"Inspection starts interval exceeded for"_s;
    }
    void alertsPerCategory()
    {
        QFETCH(int, actual);
        QFETCH(int, limit);
        QFETCH(QString, heading);
        // Chain passes the limit now, Sprocket was past it already, Pad stays within it, and Spare with
        // no pieces is counted like the others.
        const int g = Group(u"Engine"_s, false,
                            {Part(u"Chain"_s, {{actual, u"9"_s}, {limit, u"10"_s}}),
                             Part(u"Sprocket"_s, {{actual, u"12"_s}, {limit, u"10"_s}}),
                             Part(u"Pad"_s, {{actual, u"1"_s}, {limit, u"10"_s}}),
                             Part(u"Spare"_s, {{actual, u"9"_s}, {limit, u"10"_s}, {Qty, u"0"_s}})});
        WearAmounts a;
        a.hours = 2;
        a.mileage = 2;
        a.starts = 2;
        a.comment = u"race 3"_s;
        const std::vector<WearAlert> alerts = UpdatePartStatusGrid(*mStore, g, a);
        // The three parts past the limit come in one alert, in row order; Pad is not listed.
        QCOMPARE(alerts.size(), size_t(1));
        QCOMPARE(alerts[0].group, u"Engine"_s);
        QCOMPARE(alerts[0].heading, heading);
        QCOMPARE(alerts[0].parts.size(), size_t(3));
        QCOMPARE(alerts[0].parts[0].partNo, u"PN-Chain"_s);
        QCOMPARE(alerts[0].parts[0].qty, u"1"_s);
        QCOMPARE(alerts[0].parts[1].name, u"Sprocket"_s);
        QCOMPARE(alerts[0].parts[2].qty, u"0"_s);
        // The log holds the heading, two blanks, the quoted names of the alerted parts, then the
        // comment in quotes.
        QCOMPARE(mStore->Log().last(), u"2023-03-15 Group \"Engine\" "_s + heading +
                                           u"  \"Chain\" \"Sprocket\" \"Spare\" comments: \"race 3\""_s);
        // Passing a wear limit sets "Replace" and passing an inspection interval sets "Inspect";
        // Status is trimmed because the stored text begins with a blank.
        const QString expectedStatus =
            actual == Hours || actual == Mileage || actual == Starts ? u"Replace"_s : u"Inspect"_s;
        QCOMPARE(mStore->Group(g).parts[0][Status].trimmed(), expectedStatus);
        QCOMPARE(mStore->Group(g).parts[2][Status].trimmed(), u"Ok"_s);
        QCOMPARE(mStore->Group(g).parts[3][Status].trimmed(), u"Ok"_s); // no pieces: always ok
    }

    void resetSetsCountersToZero()
    {
        const int g = Group(u"Engine"_s, false,
                            {Part(u"Chain"_s, {{Hours, u"12"_s},
                                               {HoursLimit, u"10"_s},
                                               {Mileage, u"5"_s},
                                               {Starts, u"7"_s},
                                               {StartsLimit, u"5"_s},
                                               {Sessions, u"9"_s},
                                               {HoursSinceInspection, u"4"_s},
                                               {InspectionMileage, u"100"_s}})});
        // Hours 12 over the limit of 10 already sets " Replace" before the reset.
        QCOMPARE(mStore->Group(g).parts[0][Status], u" Replace"_s);
        WearAmounts a;
        a.reset = true;
        a.hours = 3; // ignored by a reset
        const std::vector<WearAlert> alerts = UpdatePartStatusGrid(*mStore, g, a);
        QVERIFY(alerts.empty());
        const PartRow& chain = mStore->Group(g).parts[0];
        // A reset sets each of the seven counters to "0", whatever amounts were given.
        for (int c : {Hours, Mileage, Starts, HoursSinceInspection, MileageSinceInspection,
                      StartsSinceInspection, Sessions})
            QCOMPARE(chain[static_cast<size_t>(c)], u"0"_s);
        // Each remaining value goes back to its full limit; MileageLeft stays empty because the
        // part has no MileageLimit.
        QCOMPARE(chain[HoursLeft], u"10"_s);
        QCOMPARE(chain[StartsLeft], u"5"_s);
        QCOMPARE(chain[MileageUntilInspection], u"100"_s);
        QCOMPARE(chain[MileageLeft], QString());
        QCOMPARE(chain[Status], u" Ok"_s);
        // A reset logs only the word "reset", with no amounts.
        QCOMPARE(mStore->Log().last(), u"2023-03-15 Group \"Engine\" reset"_s);
    }

    void sessionWearStampsTheGroups()
    {
        Group(u"Engine"_s, false, {Part(u"Chain"_s, {})});
        Group(u"Shelf"_s, true, {Part(u"Plug"_s, {})});
        // The comma in "50,4" is read as a decimal point, 40 minutes become 40/60 hours, and the
        // comment is trimmed.
        const WearAmounts a =
            SessionWearAmounts(u"0"_s, u"40"_s, u"50,4"_s, true, u"1"_s, true, u" heat 1 "_s);
        QCOMPARE(a.hours, 40.0 / 60);
        QCOMPARE(a.mileage, 50.4);
        QCOMPARE(a.comment, u"heat 1"_s);
        // "Gone" matches no group and is passed over without an error, and the Shelf stock group
        // is skipped.
        ApplySessionWear(*mStore, {u"Engine"_s, u"Shelf"_s, u"Gone"_s}, a, mClock.now);
        const int engine = mStore->GetPartStatusIndexForGroup(u"Engine"_s);
        // The counted group is stamped with the time from mClock.now; the uncounted stock group
        // keeps "<never>".
        QCOMPARE(mStore->Group(engine).lastUpdated, u"2023-03-15 12.00"_s);
        QCOMPARE(mStore->Group(engine).parts[0][Sessions], u"1"_s);
        const int shelf = mStore->GetPartStatusIndexForGroup(u"Shelf"_s);
        QCOMPARE(mStore->Group(shelf).parts[0][Sessions], QString()); // stock groups are never counted
        QCOMPARE(mStore->Group(shelf).lastUpdated, u"<never>"_s);
    }

    void dialogAmounts()
    {
        // The unreadable hours "x" count as 0, so 30 minutes give 0.5 hours; with both flags
        // false, starts and sessions stay 0 even though "3" is given.
        WearAmounts s = SessionWearAmounts(u"x"_s, u"30"_s, u""_s, false, u"3"_s, false, QString());
        QCOMPARE(s.hours, 0.5);
        QCOMPARE(s.starts, 0);
        QCOMPARE(s.sessions, 0);
        // The "x" adds nothing to the 1 hour, the fractional "2.5" gives 0 starts, "3" gives 3
        // sessions, and the final true sets reset.
        WearAmounts g = GroupWearAmounts(u"1"_s, u"x"_s, u"12.5"_s, u"2.5"_s, u"3"_s, QString(), true);
        QCOMPARE(g.hours, 1.0);
        QCOMPARE(g.mileage, 12.5);
        QCOMPARE(g.starts, 0);
        QCOMPARE(g.sessions, 3);
        QVERIFY(g.reset);
    }

    void countingASessionTwiceAsks()
    {
        test::FakePrompter prompter;
        // When the stored value differs from the session value, the update is confirmed without a
        // question.
        QVERIFY(ConfirmSessionWear(0, 45'000.5, prompter));
        QVERIFY(ConfirmSessionWear(44'000, 45'000.5, prompter));
        prompter.Expect(u"Part status has already been updated for this session,\ncontinue anyway?"_s,
                        PromptAnswer::Cancel);
        // When the session was already counted, the question is asked, and Cancel refuses the
        // update.
        QVERIFY(!ConfirmSessionWear(45'000.5, 45'000.5, prompter));
    }

    void readOnlyStoreRefusesUpdates()
    {
        // The file is written into the shared mDir, so it is removed at the end to keep it from
        // later test functions.
        QFile f(mDir.filePath(PartStatusStore::FileName()));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Version 3.1 in the header is too new for this store, so opening it reports an error to
        // the sink.
        f.write("[groups]\r\nparts_list_version=3.1;\r\ngroup1=Engine;\r\n");
        f.close();
        PartStatusStore store(mDir.path(), mClock);
        test::StrictSink sink;
        sink.ExpectError(u"Partstatus version too new, use latest software release to continue!"_s);
        store.OpenPartStatusFile(&sink);
        try {
            // After that failed open, every wear update, for the whole session or for one group,
            // throws a PwError with the same message.
            ApplySessionWear(store, {u"Engine"_s}, WearAmounts{}, mClock.now);
            QFAIL("the update was not refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"Partstatus version too new, use latest software release to continue!"_s);
        }
        QVERIFY_THROWS_EXCEPTION(PwError, ApplyGroupWear(store, 0, WearAmounts{}, mClock.now));
        QFile::remove(f.fileName());
    }
};

QTEST_GUILESS_MAIN(TestPartWear)
#include "tst_partwear.moc"
