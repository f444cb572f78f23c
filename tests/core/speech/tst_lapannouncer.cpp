// The lap announcer over a live timing controller: what is said for lap events (laps, best laps,
// differences, gaps to the driver ahead, laps the fuel allows, pit-ins, splits) in English and in each
// language of the catalogues, the queue when drivers cross faster than speech, and the options that
// choose what is said and by which voice.
#include "FakeSpeaker.h"
#include "Fakes.h"
#include "PoCatalogue.h"
#include "core/speech/LapAnnouncer.h"
#include "core/timing/TimingController.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using pw::test::FakeBeeper;
using pw::test::FakeClock;
using pw::test::FakePrompter;
using pw::test::FakeSpeaker;

namespace {

class FakeFuel final : public IFuelSource {
public:
    QString amount, approx;
    QString SessionFuelAmountText() const override { return amount; }
    QString ApproxConsumptionPerLapText() const override { return approx; }
};

// Live timing with an announcer that speaks into a fake speaker.
struct Rig {
    FakeClock clock;
    FakeBeeper beeper;
    FakePrompter prompter;
    FakeFuel fuel;
    FakeSpeaker speaker;
    // Members are built in declaration order, so the clock, beeper, prompter and fuel source exist
    // before the timing controller takes them, and the timing controller and speaker exist before
    // the announcer is built on them.
    TimingController timing{clock, beeper, prompter};
    LapAnnouncer announcer{timing, speaker};

    // Only `enabled` is changed from the default options. The rows below that have no "say" step
    // still hear the difference and the gap, so by default every part of the sentence is chosen.
    Rig()
    {
        timing.SetFuelSource(&fuel);
        AnnouncerOptions o;
        o.enabled = true;
        announcer.SetOptions(o);
    }

    // Runs steps such as "start 1", "wait 72400", "press 1", "pitin 1", "pitout 1", "undo 1",
    // "splits 1", "fuel 20 2" (amount, consumption per lap), "say lap,difference,gap,laps",
    // "drivers 1,3", "hold" (the speaker stops finishing on its own), "finish" (one text ends).
    void Run(const QStringList& steps)
    {
        for (const QString& step : steps) {
            // Words are split on single spaces, so each step must use exactly one space between
            // its words.
            const QStringList w = step.split(u' ');
            const QString& verb = w[0];
            // "say" and "drivers" take comma lists rather than a number, so their n stays 0. A
            // word that is not a number also gives 0 through toInt.
            const int n = w.size() > 1 && verb != u"say"_s && verb != u"drivers"_s ? w[1].toInt() : 0;
            // QVERIFY2 and QFAIL return from Run, not from the calling test. On a failed step the
            // rest of the steps are skipped and the test is marked failed.
            if (verb == u"start"_s)
                QVERIFY2(timing.StartSession(n), qPrintable(step));
            else if (verb == u"stop"_s)
                timing.StopSession(n);
            else if (verb == u"wait"_s)
                clock.Advance(static_cast<quint32>(n));
            else if (verb == u"press"_s)
                QVERIFY2(timing.TimeDriver(n), qPrintable(step));
            else if (verb == u"pitin"_s)
                timing.PitIn(n);
            else if (verb == u"pitout"_s)
                timing.PitOut(n);
            else if (verb == u"undo"_s)
                timing.UndoDriver(n);
            else if (verb == u"splits"_s)
                QVERIFY(timing.SetSplitCount(n));
            else if (verb == u"fuel"_s) {
                // The two words are stored as text without parsing. With "fuel 20 2", slot 1 later
                // hears laps remaining 9, 8 and 7 after its first, second and third laps.
                fuel.amount = w[1];
                fuel.approx = w[2];
            } else if (verb == u"say"_s) {
                AnnouncerOptions o = announcer.Options();
                const QStringList what = w.value(1).split(u',');
                // The braces fill lap time, difference, gap and laps remaining, in that order. Any
                // word missing from the list turns its part off, so "say none" turns all four off.
                o.say = {what.contains(u"lap"_s), what.contains(u"difference"_s), what.contains(u"gap"_s),
                         what.contains(u"laps"_s)};
                announcer.SetOptions(o);
            } else if (verb == u"drivers"_s) {
                AnnouncerOptions o = announcer.Options();
                const QStringList slots = w.value(1).split(u',');
                // Each of the four slots is switched on only when its number is in the list, so
                // "drivers 2" switches slots 1, 3 and 4 off.
                for (int d = 1; d <= 4; ++d)
                    o.drivers[static_cast<size_t>(d - 1)] = slots.contains(QString::number(d));
                announcer.SetOptions(o);
            } else if (verb == u"hold"_s)
                speaker.finishAtOnce = false;
            else if (verb == u"finish"_s)
                speaker.Finish();
            else
                QFAIL(qPrintable(u"unknown step "_s + step));
        }
    }

    // Returns the texts still waiting in the announcer's queue, in the order they will be spoken.
    // The one being spoken is not among them.
    QStringList Pending() const
    {
        QStringList texts;
        for (const Announcement& a : announcer.Queue().Pending())
            texts << a.text;
        return texts;
    }
};

} // namespace

class TestLapAnnouncer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row is a step script and every sentence the speaker finished. The fake speaker finishes
    // at once unless told to hold, so nothing is left waiting.
    void lapEventsToSentences_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("said");

        // The start press records nothing. The laps that follow are 72 400 ms and 71 900 ms, so
        // the second one is the first best lap.
        const QStringList twoLaps{u"start 1"_s, u"press 1"_s,    u"wait 72400"_s,
                                  u"press 1"_s, u"wait 71900"_s, u"press 1"_s};
        QTest::newRow("a lap, then a best lap")
            << twoLaps << QStringList{u"Driver 1, 1 12 point 4"_s, u"Driver 1, 1 11 point 9, best"_s};
        // 72 200 − 71 900 = 300 ms, which is said as "plus 0 point 3".
        QTest::newRow("a slower lap says its difference to the best")
            << twoLaps + QStringList{u"wait 72200"_s, u"press 1"_s}
            << QStringList{u"Driver 1, 1 12 point 4"_s, u"Driver 1, 1 11 point 9, best"_s,
                           u"Driver 1, 1 12 point 2, plus 0 point 3"_s};
        QTest::newRow("a lap as fast as the best is no new best")
            << twoLaps + QStringList{u"wait 71900"_s, u"press 1"_s}
            << QStringList{u"Driver 1, 1 12 point 4"_s, u"Driver 1, 1 11 point 9, best"_s,
                           u"Driver 1, 1 11 point 9, plus 0 point 0"_s};
        // The first lap is neither a best lap nor has a difference, so with only the difference
        // chosen it produces no sentence at all.
        QTest::newRow("the difference alone")
            << QStringList{u"say difference"_s} + twoLaps + QStringList{u"wait 72200"_s, u"press 1"_s}
            << QStringList{u"Driver 1, best"_s, u"Driver 1, plus 0 point 3"_s};
        // 58 123 ms rounds to 58 point 1. 65 349 ms is 1 minute and 05.3 seconds. The difference
        // 65 349 − 58 123 = 7 226 ms becomes 7 point 2.
        QTest::newRow("a lap under a minute, seconds under ten")
            << QStringList{u"start 1"_s, u"press 1"_s,    u"wait 58123"_s,
                           u"press 1"_s, u"wait 65349"_s, u"press 1"_s}
            << QStringList{u"Driver 1, 58 point 1"_s, u"Driver 1, 1 05 point 3, plus 7 point 2"_s};

        // Driver 1 crosses at 60 500 ms, a lap of 60 500. Driver 2 crosses at 62 200 ms, a lap of
        // 61 700. The gap is the time between the two crossings: 62 200 − 60 500 = 1 700.
        QTest::newRow("the gap to the driver ahead")
            << QStringList{u"start 1"_s,    u"start 2"_s, u"press 1"_s,   u"wait 500"_s, u"press 2"_s,
                           u"wait 60000"_s, u"press 1"_s, u"wait 1700"_s, u"press 2"_s}
            << QStringList{u"Driver 1, 1 00 point 5"_s,
                           u"Driver 2, 1 01 point 7, 1 point 7 behind Driver 1"_s};
        // Driver 2 crosses 1 000 ms after driver 1 but only 600 ms after driver 3. The gap is told
        // to the nearest driver ahead, driver 3.
        QTest::newRow("the nearest of two drivers ahead")
            << QStringList{u"start 1"_s,  u"start 2"_s, u"start 3"_s,    u"press 1"_s,
                           u"press 3"_s,  u"press 2"_s, u"wait 60000"_s, u"press 1"_s,
                           u"wait 400"_s, u"press 3"_s, u"wait 600"_s,   u"press 2"_s}
            << QStringList{u"Driver 1, 1 00 point 0"_s,
                           u"Driver 3, 1 00 point 4, 0 point 4 behind Driver 1"_s,
                           u"Driver 2, 1 01 point 0, 0 point 6 behind Driver 3"_s};
        // When driver 2 ends its first lap, driver 1 already has two. Driver 1's second lap, equal
        // to its first, has nobody ahead either.
        QTest::newRow("a driver a lap ahead gives no gap")
            << QStringList{u"start 1"_s, u"start 2"_s,    u"press 1"_s, u"press 2"_s,   u"wait 30000"_s,
                           u"press 1"_s, u"wait 30000"_s, u"press 1"_s, u"wait 1000"_s, u"press 2"_s}
            << QStringList{u"Driver 1, 30 point 0"_s, u"Driver 1, 30 point 0, plus 0 point 0"_s,
                           u"Driver 2, 1 01 point 0"_s};
        QTest::newRow("a driver who stopped is nobody's driver ahead")
            << QStringList{u"start 1"_s, u"start 2"_s, u"press 1"_s,   u"press 2"_s, u"wait 60000"_s,
                           u"press 1"_s, u"stop 1"_s,  u"wait 1000"_s, u"press 2"_s}
            << QStringList{u"Driver 1, 1 00 point 0"_s, u"Driver 2, 1 01 point 0"_s};
        QTest::newRow("no gap when not chosen")
            << QStringList{u"say lap"_s,    u"start 1"_s, u"start 2"_s,   u"press 1"_s, u"press 2"_s,
                           u"wait 60000"_s, u"press 1"_s, u"wait 1000"_s, u"press 2"_s}
            << QStringList{u"Driver 1, 1 00 point 0"_s, u"Driver 2, 1 01 point 0"_s};

        // Both drivers do the same 72 400 ms lap, but only slot 1's sentence carries the laps the
        // fuel allows.
        QTest::newRow("laps the fuel allows, for the main driver")
            << QStringList{u"fuel 20 2"_s,    u"start 1"_s,    u"start 2"_s, u"press 1"_s, u"press 2"_s,
                           u"say lap,laps"_s, u"wait 72400"_s, u"press 1"_s, u"press 2"_s}
            << QStringList{u"Driver 1, 1 12 point 4, laps remaining 9"_s, u"Driver 2, 1 12 point 4"_s};
        // The in-lap from the start press to the pit-in, 75 300 ms, is said after "pit in". There
        // is no difference because it is the first lap.
        QTest::newRow("pit-in with its in-lap")
            << QStringList{u"start 1"_s, u"press 1"_s, u"wait 75300"_s, u"pitin 1"_s}
            << QStringList{u"Driver 1, pit in, 1 15 point 3"_s};
        // Here the pit-in comes 2 000 ms after the line was crossed, and the sentence has no lap
        // time.
        QTest::newRow("pit-in right after the line is said alone")
            << QStringList{u"start 1"_s, u"press 1"_s,   u"wait 70000"_s,
                           u"press 1"_s, u"wait 2000"_s, u"pitin 1"_s}
            << QStringList{u"Driver 1, 1 10 point 0"_s, u"Driver 1, pit in"_s};
        // With nothing chosen, the 70 000 ms lap is not spoken at all, but the pit-in still is.
        QTest::newRow("pit-in is said when nothing else is chosen")
            << QStringList{u"say none"_s, u"start 1"_s,   u"press 1"_s, u"wait 70000"_s,
                           u"press 1"_s,  u"wait 5000"_s, u"pitin 1"_s}
            << QStringList{u"Driver 1, pit in"_s};
        // The 20 s in the pit do not count. The next lap is the 80 000 ms from pit-out, and its
        // difference is against the 75 300 ms in-lap: 80 000 − 75 300 = 4 700.
        QTest::newRow("after the pits the lap runs from the pit exit")
            << QStringList{u"start 1"_s,    u"press 1"_s,  u"wait 75300"_s, u"pitin 1"_s,
                           u"wait 20000"_s, u"pitout 1"_s, u"wait 80000"_s, u"press 1"_s}
            << QStringList{u"Driver 1, pit in, 1 15 point 3"_s, u"Driver 1, 1 20 point 0, plus 4 point 7"_s};
        // With one split per lap, the press at 30 s is a split and says nothing. The lap is 30 000
        // + 40 000 = 70 000 ms.
        QTest::newRow("splits are not said, the lap's end is")
            << QStringList{u"splits 1"_s, u"start 1"_s,    u"press 1"_s, u"wait 30000"_s,
                           u"press 1"_s,  u"wait 40000"_s, u"press 1"_s}
            << QStringList{u"Driver 1, 1 10 point 0"_s};
        // Only driver 2 is spoken, yet its gap still names driver 1, who is left out of the
        // announcements but is still timed.
        QTest::newRow("only the chosen drivers")
            << QStringList{u"drivers 2"_s,  u"start 1"_s, u"start 2"_s,   u"press 1"_s, u"press 2"_s,
                           u"wait 60000"_s, u"press 1"_s, u"wait 1000"_s, u"press 2"_s}
            << QStringList{u"Driver 2, 1 01 point 0, 1 point 0 behind Driver 1"_s};
        // The 5 000 ms best lap has already been spoken before the undo. The next press at 121 000
        // ms is measured from the 60 000 ms crossing, which gives 61 000, and is compared with the
        // 60 000 ms lap that is again the best.
        QTest::newRow("after an undo the next lap runs on from the lap before")
            << QStringList{u"start 1"_s, u"press 1"_s, u"wait 60000"_s, u"press 1"_s, u"wait 5000"_s,
                           u"press 1"_s, u"undo 1"_s,  u"wait 56000"_s, u"press 1"_s}
            << QStringList{u"Driver 1, 1 00 point 0"_s, u"Driver 1, 5 point 0, best"_s,
                           u"Driver 1, 1 01 point 0, plus 1 point 0"_s};
    }

    void lapEventsToSentences()
    {
        // The queue must be empty after each row, which proves every queued sentence was spoken.
        QFETCH(QStringList, steps);
        QFETCH(QStringList, said);
        Rig r;
        r.Run(steps);
        QCOMPARE(r.speaker.said, said);
        QVERIFY(r.announcer.Queue().IsEmpty());
    }

    // The same events in each language of the catalogues: its decimal word and phrasing, its numbers.
    void sentencesInEachLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("engineLanguage");
        QTest::addColumn<QStringList>("said");
        // Trace of the shared script. Driver 1's second lap is 144 300 − 72 400 = 71 900, a best.
        // Driver 2's lap is 147 300 − 73 600 = 73 700, which is +100 on its 73 600 and 3 000
        // behind. The pit-in at 222 300 gives an in-lap of 78 000, +6 100 on 71 900.
        QTest::newRow("English")
            << QString() << u"en_US"_s
            << QStringList{u"Driver 1, 1 11 point 9, best, laps remaining 8"_s,
                           u"Driver 2, 1 13 point 7, plus 0 point 1, 3 point 0 behind Driver 1"_s,
                           u"Driver 1, pit in, 1 18 point 0, plus 6 point 1, laps remaining 7"_s};
        QTest::newRow("Danish")
            << u"da"_s << u"da_DK"_s
            << QStringList{u"Kører 1, 1 11 komma 9, bedste tid, resterende omgange 8"_s,
                           u"Kører 2, 1 13 komma 7, plus 0 komma 1, 3 komma 0 efter Kører 1"_s,
                           u"Kører 1, i depot, 1 18 komma 0, plus 6 komma 1, resterende omgange 7"_s};
        QTest::newRow("German")
            << u"de"_s << u"de_DE"_s
            << QStringList{u"Fahrer 1, 1 11 Komma 9, Bestzeit, verbleibende Runden 8"_s,
                           u"Fahrer 2, 1 13 Komma 7, plus 0 Komma 1, 3 Komma 0 hinter Fahrer 1"_s,
                           u"Fahrer 1, an der Box, 1 18 Komma 0, plus 6 Komma 1, verbleibende Runden 7"_s};
        QTest::newRow("Spanish")
            << u"es"_s << u"es_ES"_s
            << QStringList{u"Piloto 1, 1 11 coma 9, mejor vuelta, vueltas restantes 8"_s,
                           u"Piloto 2, 1 13 coma 7, más 0 coma 1, 3 coma 0 detrás de Piloto 1"_s,
                           u"Piloto 1, entra en boxes, 1 18 coma 0, más 6 coma 1, vueltas restantes 7"_s};
        QTest::newRow("Finnish")
            << u"fi"_s << u"fi_FI"_s
            << QStringList{
                   u"Kuljettaja 1, 1 11 pilkku 9, paras kierros, kierroksia jäljellä 8"_s,
                   u"Kuljettaja 2, 1 13 pilkku 7, plus 0 pilkku 1, 3 pilkku 0 jäljessä, edellä Kuljettaja 1"_s,
                   u"Kuljettaja 1, varikolle, 1 18 pilkku 0, plus 6 pilkku 1, kierroksia jäljellä 7"_s};
        QTest::newRow("French")
            << u"fr"_s << u"fr_FR"_s
            << QStringList{
                   u"Pilote 1, 1 11 virgule 9, meilleur tour, tours restants 8"_s,
                   u"Pilote 2, 1 13 virgule 7, plus 0 virgule 1, 3 virgule 0 derrière Pilote 1"_s,
                   u"Pilote 1, entrée aux stands, 1 18 virgule 0, plus 6 virgule 1, tours restants 7"_s};
        QTest::newRow("Italian")
            << u"it"_s << u"it_IT"_s
            << QStringList{u"Pilota 1, 1 11 virgola 9, giro migliore, giri rimanenti 8"_s,
                           u"Pilota 2, 1 13 virgola 7, più 0 virgola 1, 3 virgola 0 dietro a Pilota 1"_s,
                           u"Pilota 1, ai box, 1 18 virgola 0, più 6 virgola 1, giri rimanenti 7"_s};
        QTest::newRow("Norwegian")
            << u"nb"_s << u"nb_NO"_s
            << QStringList{u"Fører 1, 1 11 komma 9, beste tid, gjenstående runder 8"_s,
                           u"Fører 2, 1 13 komma 7, pluss 0 komma 1, 3 komma 0 bak Fører 1"_s,
                           u"Fører 1, inn i depot, 1 18 komma 0, pluss 6 komma 1, gjenstående runder 7"_s};
        QTest::newRow("Swedish")
            << u"sv"_s << u"sv_SE"_s
            << QStringList{u"Förare 1, 1 11 komma 9, bästa tid, återstående varv 8"_s,
                           u"Förare 2, 1 13 komma 7, plus 0 komma 1, 3 komma 0 bakom Förare 1"_s,
                           u"Förare 1, in i depå, 1 18 komma 0, plus 6 komma 1, återstående varv 7"_s};
    }
    // An empty language keeps English, with no catalogue installed, and the speech engine is still
    // given en_US.
    void sentencesInEachLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, engineLanguage);
        QFETCH(QStringList, said);
        // The catalogue lives on the stack. It is removed from the application before the function
        // returns and it is destroyed.
        test::PoCatalogue catalogue;
        if (!language.isEmpty()) {
            QVERIFY(catalogue.LoadLanguage(language));
            QVERIFY(QCoreApplication::installTranslator(&catalogue));
        }
        // Built under the catalogue, so the drivers have their default names in the language.
        Rig r;
        // SetLanguage must also pass the engine language to the speaker, as the next check shows:
        // "da" becomes da_DK.
        r.announcer.SetLanguage(language);
        QCOMPARE(r.speaker.language, engineLanguage);
        r.Run({u"fuel 20 2"_s, u"start 1"_s, u"start 2"_s, u"press 1"_s, u"press 2"_s, u"wait 72400"_s,
               u"press 1"_s, u"wait 1200"_s, u"press 2"_s, u"wait 70700"_s, u"press 1"_s, u"wait 3000"_s,
               u"press 2"_s, u"wait 75000"_s, u"pitin 1"_s});
        QCoreApplication::removeTranslator(&catalogue);
        // The two first-lap sentences come first. Only the last three carry the language's decimal
        // word, differences and gaps, so only those are compared.
        QCOMPARE(r.speaker.said.size(), 5);
        QCOMPARE(r.speaker.said.mid(2), said);
    }

    // Four drivers cross within a second, lap after lap, faster than the speaker can keep up: each
    // driver's older waiting lap gives way to its newer one, and a best lap is said all the same.
    void burstOfFourDriversWithinASecond()
    {
        Rig r;
        r.Run({u"start 1"_s, u"start 2"_s, u"start 3"_s, u"start 4"_s, u"press 1"_s, u"press 2"_s,
               u"press 3"_s, u"press 4"_s});
        // t0 is the tick of the start presses. `cross` advances to t0 + atMs, so each crossing
        // time counts from the start whatever was advanced before. atMs must not lie behind the
        // current tick.
        const quint32 t0 = r.clock.tick;
        const auto cross = [&](int slot, quint32 atMs) {
            r.clock.Advance(t0 + atMs - r.clock.tick);
            QVERIFY(r.timing.TimeDriver(slot));
        };

        // In lap 1 each driver crosses 200 ms after the one before, so each is 0.2 behind the
        // previous driver.
        cross(1, 40'000);
        cross(2, 40'200);
        cross(3, 40'400);
        cross(4, 40'600);
        QCOMPARE(r.speaker.said,
                 (QStringList{u"Driver 1, 40 point 0"_s, u"Driver 2, 40 point 2, 0 point 2 behind Driver 1"_s,
                              u"Driver 3, 40 point 4, 0 point 2 behind Driver 2"_s,
                              u"Driver 4, 40 point 6, 0 point 2 behind Driver 3"_s}));

        // From here the speaker takes longer than a lap for what waits.
        r.speaker.finishAtOnce = false;
        // From here driver 1's sentence starts at once, because the speaker is idle. The other
        // three wait behind it. Driver 2's lap is 81 200 − 40 200 = 41 000, which is +800 on its
        // 40 200.
        r.speaker.said.clear();
        cross(1, 81'000);
        cross(2, 81'200);
        cross(3, 81'400);
        cross(4, 81'600);
        QCOMPARE(r.speaker.said, QStringList{u"Driver 1, 41 point 0, plus 1 point 0"_s});
        QCOMPARE(r.Pending(),
                 (QStringList{u"Driver 2, 41 point 0, plus 0 point 8, 0 point 2 behind Driver 1"_s,
                              u"Driver 3, 41 point 0, plus 0 point 6, 0 point 2 behind Driver 2"_s,
                              u"Driver 4, 41 point 0, plus 0 point 4, 0 point 2 behind Driver 3"_s}));

        // Lap 3: driver 3 passes with a best lap.
        cross(3, 121'600);
        // Driver 3 ran 121 600 − 81 400 = 40 200, a best. Each queued older lap is replaced in its
        // own place by the newer one. Driver 1 had nothing waiting, so its lap goes to the end.
        cross(1, 121'800);
        cross(2, 122'000);
        cross(4, 122'200);
        // After driver 3 passes, driver 4 crosses 200 ms after driver 2 and is told behind driver
        // 2. Driver 1 is told behind driver 3.
        QCOMPARE(r.Pending(),
                 (QStringList{u"Driver 2, 40 point 8, plus 0 point 6, 0 point 2 behind Driver 1"_s,
                              u"Driver 3, 40 point 2, best"_s,
                              u"Driver 4, 40 point 6, plus 0 point 0, 0 point 2 behind Driver 2"_s,
                              u"Driver 1, 40 point 8, plus 0 point 8, 0 point 2 behind Driver 3"_s}));

        // Lap 4: driver 3's plain lap waits behind its best one; driver 4's best takes its old turn.
        cross(3, 162'000);
        // Driver 3's plain 40 400 does not replace its waiting best but goes to the end. Driver
        // 4's 40 400 beats its 40 600, so the best takes driver 4's old place.
        cross(1, 162'200);
        cross(2, 162'400);
        cross(4, 162'600);
        r.speaker.finishAtOnce = true;
        // Finishing the text being spoken, while the speaker now finishes at once, speaks
        // everything that waits, in queue order.
        r.speaker.Finish();
        QCOMPARE(r.speaker.said,
                 (QStringList{u"Driver 1, 41 point 0, plus 1 point 0"_s,
                              u"Driver 2, 40 point 4, plus 0 point 2, 0 point 2 behind Driver 1"_s,
                              u"Driver 3, 40 point 2, best"_s,
                              u"Driver 4, 40 point 4, best, 0 point 2 behind Driver 2"_s,
                              u"Driver 1, 40 point 4, plus 0 point 4, 0 point 2 behind Driver 3"_s,
                              u"Driver 3, 40 point 4, plus 0 point 2"_s}));
        QVERIFY(r.announcer.Queue().IsEmpty());
        QVERIFY(!r.announcer.Speaking());
    }

    void waitingLapsOfAnUndoneEventOrARestartAreWithdrawn()
    {
        Rig r;
        // Held: driver 1's sentence is being spoken and driver 2's waits.
        r.Run({u"hold"_s, u"start 1"_s, u"start 2"_s, u"press 1"_s, u"press 2"_s, u"wait 60000"_s,
               u"press 1"_s, u"wait 1000"_s, u"press 2"_s});
        QCOMPARE(r.Pending(), QStringList{u"Driver 2, 1 01 point 0, 1 point 0 behind Driver 1"_s});
        // Undoing driver 2's lap withdraws its waiting sentence.
        r.Run({u"undo 2"_s});
        QVERIFY(r.announcer.Queue().IsEmpty());

        // After the undo, driver 2's press at 64 000 ms is measured from the start, which gives 64
        // 000. It is 4 000 after driver 1's crossing at 60 000.
        r.Run({u"wait 3000"_s, u"press 2"_s});
        QCOMPARE(r.Pending(), QStringList{u"Driver 2, 1 04 point 0, 4 point 0 behind Driver 1"_s});
        r.Run({u"stop 2"_s});
        QCOMPARE(r.Pending().size(), 1); // a stop takes back nothing
        // The prompter answers yes to the reset question, so the restart goes ahead and withdraws
        // what waits.
        r.prompter.Expect(u"All lap times will be reset, continue?"_s, PromptAnswer::Yes);
        r.Run({u"start 2"_s});
        QVERIFY(r.announcer.Queue().IsEmpty());
        r.Run({u"finish"_s});
        // Only the sentence that was already being spoken is finished. Nothing withdrawn ever
        // reaches the speaker.
        QCOMPARE(r.speaker.said, QStringList{u"Driver 1, 1 00 point 0"_s});
    }

    void switchingOffSilencesWhatWaits()
    {
        Rig r;
        r.Run({u"hold"_s, u"start 1"_s, u"start 2"_s, u"press 1"_s, u"press 2"_s, u"wait 60000"_s,
               u"press 1"_s, u"wait 1000"_s, u"press 2"_s});
        QCOMPARE(r.Pending().size(), 1);
        AnnouncerOptions off = r.announcer.Options();
        off.enabled = false;
        // Turning announcements off empties the queue at once, and laps after that are not spoken.
        r.announcer.SetOptions(off);
        QVERIFY(r.announcer.Queue().IsEmpty());
        r.Run({u"wait 60000"_s, u"press 1"_s, u"finish"_s});
        QCOMPARE(r.speaker.said, QStringList{u"Driver 1, 1 00 point 0"_s});

        // The voice test speaks whether laps are announced or not.
        r.announcer.SayTestSentence();
        QCOMPARE(r.speaker.said.last(), u"Driver 1, 1 12 point 4, best"_s);
    }

    void aDriverTakenOutOfTheChoiceLosesWhatWaits()
    {
        Rig r;
        r.Run({u"hold"_s, u"start 1"_s, u"start 2"_s, u"press 1"_s, u"press 2"_s, u"wait 60000"_s,
               u"press 1"_s, u"wait 1000"_s, u"press 2"_s, u"drivers 1"_s});
        QVERIFY(r.announcer.Queue().IsEmpty());
    }

    void withoutASpeechEngineTimingRunsAsBefore()
    {
        Rig r;
        // With the engine marked unavailable, laps, pit-ins and the test sentence are neither
        // spoken nor queued, while timing records the lap and the pit state.
        r.speaker.available = false;
        r.Run({u"start 1"_s, u"press 1"_s, u"wait 60000"_s, u"press 1"_s, u"wait 2000"_s, u"pitin 1"_s});
        r.announcer.SayTestSentence();
        QVERIFY(r.speaker.said.isEmpty());
        QVERIFY(r.announcer.Queue().IsEmpty());
        QCOMPARE(r.timing.LapTimer(1).GetLapTime(1), 60'000);
        QCOMPARE(r.timing.GetSlotState(1), SlotState::InPit);
        QCOMPARE(SpeechEngineStatus(r.speaker),
                 u"No speech engine is installed, so lap times are not spoken."_s);
        r.speaker.available = true;
        // An available speaker has an empty status text. NoSpeaker gives the same message as an
        // unavailable one.
        QVERIFY(SpeechEngineStatus(r.speaker).isEmpty());
        const NoSpeaker none;
        QCOMPARE(SpeechEngineStatus(none), u"No speech engine is installed, so lap times are not spoken."_s);
    }

    void voiceRateAndVolumeReachTheSpeaker()
    {
        Rig r;
        // With no voice chosen, the voice whose language matches the announcer's language is used:
        // kal for en_US, and nils after switching to "sv".
        r.speaker.voices = {{u"anna"_s, u"de_DE"_s}, {u"kal"_s, u"en_US"_s}, {u"nils"_s, u"sv_SE"_s}};
        AnnouncerOptions o = r.announcer.Options();
        o.rate = -50;
        o.volume = 80;
        r.announcer.SetOptions(o);
        QCOMPARE(r.speaker.voice, u"kal"_s);
        QCOMPARE(r.speaker.language, u"en_US"_s);
        // Rate and volume are percentages: -50 reaches the speaker as -0.5, and 80 as 0.8.
        QCOMPARE(r.speaker.rate, -0.5);
        QCOMPARE(r.speaker.volume, 0.8);
        r.announcer.SetLanguage(u"sv"_s);
        QCOMPARE(r.speaker.voice, u"nils"_s);
        QCOMPARE(r.speaker.language, u"sv_SE"_s);
        // A voice that is named is used even though its language, de_DE, differs from the
        // announcer's.
        o.voice = u"anna"_s;
        r.announcer.SetOptions(o);
        QCOMPARE(r.speaker.voice, u"anna"_s);
    }
};

QTEST_GUILESS_MAIN(TestLapAnnouncer)
#include "tst_lapannouncer.moc"
