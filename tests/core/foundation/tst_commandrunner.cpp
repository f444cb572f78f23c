// The command boundary: an error of the core is shown once, and the messages a command collected while
// reading are shown together when the outermost command is done, bounded however many there were.
#include "Fakes.h"
#include "core/foundation/CommandRunner.h"
#include "core/foundation/PwError.h"

#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

// Each test pairs a CommandRunner with a test::FakePrompter, queues with Expect the prompt texts
// it should see in order, and then looks at questions and asked to see what was actually shown.
class TestCommandRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anErrorIsShownAndTheCommandFails()
    {
        test::FakePrompter prompter;
        CommandRunner runner(prompter);
        prompter.Expect(u"Cannot create directory /x"_s, PromptAnswer::Ok);
        bool after = false;
        // The throw leaves the lambda before after is set, so Run returns false and the error
        // reaches the prompter as a single Error prompt with only an Ok button.
        QVERIFY(!runner.Run([&] {
            throw PwError(u"Cannot create directory /x"_s);
            after = true;
        }));
        QVERIFY(!after);
        QCOMPARE(prompter.questions.front().kind, PromptKind::Error);
        QCOMPARE(prompter.questions.front().buttons, PromptButtons::Ok);
    }

    void aCancelledCommandIsNoError()
    {
        test::FakePrompter prompter;
        CommandRunner runner(prompter);
        // RunChecked takes the lambda's bool as the command's result: false counts as a cancel,
        // which fails the command but shows nothing, as the empty asked list confirms.
        QVERIFY(!runner.RunChecked([] { return false; }));
        QVERIFY(runner.RunChecked([] { return true; }));
        QVERIFY(prompter.asked.isEmpty());
    }

    void messagesAreShownOnceAfterTheCommand_data()
    {
        // shownKind is the PromptKind of the one combined prompt; the rows expect the most severe
        // kind sent, so i, w, i gives Warning and e, w gives Error.
        QTest::addColumn<QStringList>("kinds"); // e, w or i for each message sent
        QTest::addColumn<int>("shownKind");
        QTest::newRow("information only") << QStringList{u"i"_s, u"i"_s} << int(PromptKind::Information);
        QTest::newRow("a warning among them")
            << QStringList{u"i"_s, u"w"_s, u"i"_s} << int(PromptKind::Warning);
        QTest::newRow("an error first") << QStringList{u"e"_s, u"w"_s} << int(PromptKind::Error);
    }
    void messagesAreShownOnceAfterTheCommand()
    {
        QFETCH(QStringList, kinds);
        QFETCH(int, shownKind);
        test::FakePrompter prompter;
        CommandRunner runner(prompter);
        QStringList lines;
        for (int i = 0; i < kinds.size(); ++i)
            lines << u"line %1"_s.arg(i + 1);
        prompter.Expect(lines.join(u'\n'), PromptAnswer::Ok);
        QVERIFY(runner.Run([&] {
            for (int i = 0; i < kinds.size(); ++i) {
                if (kinds[i] == u"e"_s)
                    runner.Sink().Error(lines[i]);
                else if (kinds[i] == u"w"_s)
                    runner.Sink().Warning(lines[i]);
                else
                    runner.Sink().Information(lines[i]);
                QVERIFY(prompter.asked.isEmpty()); // nothing while the command runs
            }
        }));
        QCOMPARE(int(prompter.questions.front().kind), shownKind);
        runner.Run([] {});
        QCOMPARE(prompter.asked.size(), 1); // shown once, and then gone
    }

    void nestedCommandsShowTheMessagesAtTheOuterEnd()
    {
        test::FakePrompter prompter;
        CommandRunner runner(prompter);
        // The inner command's error is expected first because a failing inner command shows it at
        // once, while the messages collected in the outer command wait for the outer Run to end.
        prompter.Expect(u"The save failed."_s, PromptAnswer::Ok);
        // The messages sent before and after the inner command arrive in one prompt, so the inner
        // Run does not show or clear what the outer command collected.
        prompter.Expect(u"Missing terminating ; for identifier track=\nskipped"_s, PromptAnswer::Ok);
        runner.Run([&] {
            runner.Sink().Error(u"Missing terminating ; for identifier track="_s);
            QVERIFY(!runner.Run([&] { throw PwError(u"The save failed."_s); })); // told at once
            runner.Sink().Information(u"skipped"_s);
        });
    }

    void theReadMessagesComeBeforeTheError()
    {
        test::FakePrompter prompter;
        CommandRunner runner(prompter);
        // When the outermost command throws, the messages collected before the throw are shown
        // first and the error after them.
        prompter.Expect(u"Missing terminating ; for identifier a="_s, PromptAnswer::Ok);
        prompter.Expect(u"'x' is not a valid integer value"_s, PromptAnswer::Ok);
        QVERIFY(!runner.Run([&] {
            runner.Sink().Error(u"Missing terminating ; for identifier a="_s);
            throw PwError(u"'x' is not a valid integer value"_s);
        }));
    }

    void aFloodOfMessagesIsCut()
    {
        test::FakePrompter prompter;
        CommandRunner runner(prompter);
        QStringList shown;
        // The first kMaxKept messages are shown in full and the rest are counted in one closing
        // line, so sending kMaxKept + 5 ends the prompt with (5 more messages).
        for (int i = 0; i < MessageCollector::kMaxKept; ++i)
            shown << u"bad line %1"_s.arg(i);
        shown << u"(5 more messages)"_s;
        prompter.Expect(shown.join(u'\n'), PromptAnswer::Ok);
        runner.Run([&] {
            for (int i = 0; i < MessageCollector::kMaxKept + 5; ++i)
                runner.Sink().Error(u"bad line %1"_s.arg(i));
        });
    }

    void messagesOutsideACommandWaitToBeShown()
    {
        test::FakePrompter prompter;
        CommandRunner runner(prompter);
        // The sink can be used while no command runs; the warning stays collected until
        // ShowCollected shows it and empties the collection.
        runner.Sink().Warning(u"3 tracks were skipped."_s);
        QVERIFY(prompter.asked.isEmpty());
        prompter.Expect(u"3 tracks were skipped."_s, PromptAnswer::Ok);
        runner.ShowCollected();
        runner.ShowCollected(); // nothing left
    }
};

QTEST_GUILESS_MAIN(TestCommandRunner)
#include "tst_commandrunner.moc"
