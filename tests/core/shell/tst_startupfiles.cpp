// Start-up file decisions: moving old data with an honest report, the single-copy lock, the command
// line's document and language, general notes files and the logotype copy.
#include "Fakes.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/PwError.h"
#include "core/shell/StartupFiles.h"
#include "core/shell/UnsavedGuard.h"
#include "core/shell/VehicleType.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;

namespace {
void Touch(const QString& path, const QByteArray& bytes = "x")
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
} // namespace

class TestStartupFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void moveOldDataReportsWhatStayed()
    {
        QTemporaryDir program, data;
        Touch(program.filePath(QStringLiteral("pacewright.ini")));
        Touch(program.filePath(QStringLiteral("todo.txt")));
        QDir(program.path()).mkdir(QStringLiteral("Sessions"));
        // A "Tracks" folder already in the data folder makes the rename of the old one fail.
        QDir(program.path()).mkdir(QStringLiteral("Tracks"));
        Touch(program.filePath(QStringLiteral("Tracks/tracks.txt")));
        QDir(data.path()).mkdir(QStringLiteral("Tracks"));
        Touch(data.filePath(QStringLiteral("Tracks/other.txt")));

        const MoveReport r = MoveOldData(program.path(), data.path());
        QVERIFY(r.attempted);
        QCOMPARE(r.moved, (QStringList{"Sessions", "pacewright.ini", "todo.txt"}));
        QCOMPARE(r.failed, QStringList{"Tracks"});
        QVERIFY(QFile::exists(data.filePath(QStringLiteral("todo.txt"))));
        const QString message = MoveReportMessage(r, data.path());
        QVERIFY(!message.startsWith(QStringLiteral("All saved data")));
        QVERIFY(message.contains(QStringLiteral("Tracks")));
        QVERIFY(MoveReportMessage({true, {"x"}, {}}, data.path())
                    .startsWith(QStringLiteral("All saved data have been moved to ")));
    }

    void noOldDataNoMove()
    {
        QTemporaryDir program, data;
        Touch(program.filePath(QStringLiteral("todo.txt")));
        QVERIFY(!MoveOldData(program.path(), data.path()).attempted);
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("todo.txt"))));
    }

    void secondCopyIsLockedOut()
    {
        QTemporaryDir data;
        auto first = LockDataFolder(data.path());
        QVERIFY(first);
        QVERIFY(!LockDataFolder(data.path()));
        first.reset();
        QVERIFY(LockDataFolder(data.path()));
    }

    void language_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("rest");
        QTest::newRow("code") << QStringList{"prog", "-lang", "de", "a.ses"} << "de"
                              << QStringList{"prog", "a.ses"};
        QTest::newRow("last parameter selects none")
            << QStringList{"prog", "a.ses", "-lang"} << "" << QStringList{"prog", "a.ses"};
        QTest::newRow("long form") << QStringList{"prog", "--lang=sv"} << "sv" << QStringList{"prog"};
        QTest::newRow("none") << QStringList{"prog"} << "" << QStringList{"prog"};
    }
    void language()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, code);
        QFETCH(QStringList, rest);
        QCOMPARE(ExtractLanguage(args), code);
        QCOMPARE(args, rest);
    }

    void startupDocument_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<bool>("loadLast");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::newRow("session") << "a.ses" << true << int(StartupDocument::Session) << "a.ses";
        QTest::newRow("setup") << "b.set" << false << int(StartupDocument::Setup) << "b.set";
        QTest::newRow("capital extension opens nothing")
            << "C.SES" << true << int(StartupDocument::Nothing) << "";
        QTest::newRow("other file opens nothing")
            << "notes.txt" << true << int(StartupDocument::Nothing) << "";
        QTest::newRow("missing file opens the last")
            << "gone.ses" << true << int(StartupDocument::Session) << "last.ses";
        QTest::newRow("no parameter, option off") << "" << false << int(StartupDocument::Nothing) << "";
    }
    void startupDocument()
    {
        QFETCH(QString, parameter);
        QFETCH(bool, loadLast);
        QFETCH(int, kind);
        QFETCH(QString, path);
        QTemporaryDir dir;
        for (const char* n : {"a.ses", "b.set", "C.SES", "notes.txt"})
            Touch(dir.filePath(QLatin1String(n)));
        const QStringList positional =
            parameter.isEmpty() ? QStringList{} : QStringList{dir.filePath(parameter)};
        const StartupDocument d =
            DecideStartupDocument(positional, loadLast, dir.filePath(QStringLiteral("last.ses")));
        QCOMPARE(int(d.kind), kind);
        QCOMPARE(d.path, path.isEmpty() ? QString() : dir.filePath(path));
    }

    void notesFilesRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("pwnotes1.txt"));
        WritePlainTextFile(path, QStringLiteral("Gearing for Assen\nÅke's jets: 150\n"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QStringLiteral("Gearing for Assen\r\nÅke's jets: 150\r\n").toUtf8());
        QCOMPARE(ReadPlainTextFile(path, 1 << 20).value_or(QString()),
                 QStringLiteral("Gearing for Assen\r\nÅke's jets: 150\r\n"));
        QCOMPARE(ReadPlainTextFile(dir.filePath(QStringLiteral("none.txt")), 1 << 20).value_or(QString()),
                 QString());
    }

    void logotype()
    {
        QTemporaryDir data, elsewhere;
        Touch(elsewhere.filePath(QStringLiteral("logo.png")), "NEW");
        Touch(data.filePath(QStringLiteral("logo.png")), "OLD");
        const QString used = AdoptLogotype(elsewhere.filePath(QStringLiteral("logo.png")), data.path());
        QCOMPARE(used, QDir(data.path()).filePath(QStringLiteral("logo.png")));
        QFile f(used);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("NEW"));
        f.close();
        // Choosing the copy itself keeps it as it is.
        QCOMPARE(AdoptLogotype(used, data.path()), used);
        QVERIFY(QFile(used).size() == 3);
        // Data files are no pictures.
        Touch(elsewhere.filePath(QStringLiteral("pacewright.ini")));
        QVERIFY_THROWS_EXCEPTION(
            PwError, AdoptLogotype(elsewhere.filePath(QStringLiteral("pacewright.ini")), data.path()));
    }

    void unsavedGuard_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveWorks");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes and saved") << int(PromptAnswer::Yes) << true << true << true;
        QTest::newRow("yes but the save failed") << int(PromptAnswer::Yes) << false << false << true;
        QTest::newRow("no") << int(PromptAnswer::No) << true << true << false;
        QTest::newRow("cancel") << int(PromptAnswer::Cancel) << true << false << false;
    }
    void unsavedGuard()
    {
        QFETCH(int, answer);
        QFETCH(bool, saveWorks);
        QFETCH(bool, goesOn);
        QFETCH(bool, saved);
        test::FakePrompter prompter;
        prompter.answers.push_back(PromptAnswer(answer));
        bool called = false;
        QCOMPARE(ConfirmUnsavedChanges(prompter, QStringLiteral("Session"), true,
                                       [&] {
                                           called = true;
                                           return saveWorks;
                                       }),
                 goesOn);
        QCOMPARE(called, saved);
        QCOMPARE(prompter.asked, QStringList{"Unsaved Session changes exists, save now?"});
        test::FakePrompter silent;
        QVERIFY(ConfirmUnsavedChanges(silent, QStringLiteral("Session"), false, {}));
        QVERIFY(silent.asked.isEmpty());
    }

    void closeAsksEveryDirtyStore()
    {
        test::FakePrompter prompter;
        prompter.answers = {PromptAnswer::No, PromptAnswer::Cancel};
        bool notesSaved = false;
        const std::vector<UnsavedStore> stores{
            {QStringLiteral("Track"), [] { return true; }, [] { return true; }},
            {QStringLiteral("Session"), [] { return false; }, [] { return true; }},
            {QStringLiteral("General notes"), [] { return true; }, [&] { return notesSaved = true; }},
        };
        QVERIFY(!ConfirmAllUnsaved(prompter, stores));
        QCOMPARE(prompter.asked.size(), 2);
        QVERIFY(prompter.asked[1].contains(QStringLiteral("General notes")));
        QVERIFY(!notesSaved);
    }

    void vehicleTypes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("aero");
        QTest::addColumn<QStringList>("tireButtons");
        QTest::newRow("car") << "CAR"
                             << "car" << 2 << true << QStringList{"FL", "FR", "RL", "RR"};
        QTest::newRow("kart") << "gokart"
                              << "gokart" << 1 << true << QStringList{"FL", "FR", "RL", "RR"};
        QTest::newRow("sidecar") << "Sidecar"
                                 << "sidecar" << 4 << false << QStringList{"Front", "Rear", "Side"};
        QTest::newRow("motorcycle") << "mc"
                                    << "mc" << 0 << false << QStringList{"Front", "Rear"};
        QTest::newRow("anything else") << "truck"
                                       << "mc" << 0 << false << QStringList{"Front", "Rear"};
    }
    void vehicleTypes()
    {
        QFETCH(QString, code);
        QFETCH(QString, stored);
        QFETCH(int, number);
        QFETCH(bool, aero);
        QFETCH(QStringList, tireButtons);
        const VehicleType t = VehicleType::FromCodeText(code);
        QCOMPARE(t.CodeText(), stored);
        QCOMPARE(t.Code(), number);
        QCOMPARE(t.ShowsAerodynamicsAndWeight(), aero);
        QCOMPARE(t.TireButtons(), tireButtons);
        QCOMPARE(VehicleType{}.CodeText(), QStringLiteral("null"));
    }
};

QTEST_GUILESS_MAIN(TestStartupFiles)
#include "tst_startupfiles.moc"
