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

using namespace Qt::StringLiterals;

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
        QCOMPARE(r.moved, (QStringList{u"Sessions"_s, u"pacewright.ini"_s, u"todo.txt"_s}));
        QCOMPARE(r.failed, QStringList{u"Tracks"_s});
        QVERIFY(QFile::exists(data.filePath(QStringLiteral("todo.txt"))));
        const QString message = MoveReportMessage(r, data.path());
        QVERIFY(!message.startsWith(QStringLiteral("All saved data")));
        QVERIFY(message.contains(QStringLiteral("Tracks")));
        QVERIFY(MoveReportMessage({true, {u"x"_s}, {}}, data.path())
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
        QTest::newRow("code") << QStringList{u"prog"_s, u"-lang"_s, u"de"_s, u"a.ses"_s} << u"de"_s
                              << QStringList{u"prog"_s, u"a.ses"_s};
        QTest::newRow("last parameter selects none")
            << QStringList{u"prog"_s, u"a.ses"_s, u"-lang"_s} << u""_s << QStringList{u"prog"_s, u"a.ses"_s};
        QTest::newRow("long form") << QStringList{u"prog"_s, u"--lang=sv"_s} << u"sv"_s
                                   << QStringList{u"prog"_s};
        QTest::newRow("none") << QStringList{u"prog"_s} << u""_s << QStringList{u"prog"_s};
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
        prompter.Expect(QStringLiteral("Unsaved Session changes exists, save now?"), PromptAnswer(answer));
        bool called = false;
        QCOMPARE(ConfirmUnsavedChanges(prompter, QStringLiteral("Session"), true,
                                       [&] {
                                           called = true;
                                           return saveWorks;
                                       }),
                 goesOn);
        QCOMPARE(called, saved);
        QCOMPARE(prompter.asked, QStringList{u"Unsaved Session changes exists, save now?"_s});
        test::FakePrompter silent;
        QVERIFY(ConfirmUnsavedChanges(silent, QStringLiteral("Session"), false, {}));
        QVERIFY(silent.asked.isEmpty());
    }

    void closeAsksEveryDirtyStore()
    {
        test::FakePrompter prompter;
        prompter.Expect(QStringLiteral("Unsaved Track changes exists, save now?"), PromptAnswer::No);
        prompter.Expect(QStringLiteral("Unsaved General notes changes exists, save now?"),
                        PromptAnswer::Cancel);
        bool notesSaved = false;
        const std::vector<UnsavedStore> stores{
            {QStringLiteral("Track"), [] { return true; }, [] { return true; }},
            {QStringLiteral("Session"), [] { return false; }, [] { return true; }},
            {QStringLiteral("General notes"), [] { return true; }, [&] { return notesSaved = true; }},
        };
        QVERIFY(!ConfirmAllUnsaved(prompter, stores));
        QVERIFY(!notesSaved);
    }

    void vehicleTypes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("aero");
        QTest::addColumn<QStringList>("tireButtons");
        QTest::newRow("car") << u"CAR"_s << u"car"_s << 2 << true
                             << QStringList{u"FL"_s, u"FR"_s, u"RL"_s, u"RR"_s};
        QTest::newRow("kart") << u"gokart"_s << u"gokart"_s << 1 << true
                              << QStringList{u"FL"_s, u"FR"_s, u"RL"_s, u"RR"_s};
        QTest::newRow("sidecar") << u"Sidecar"_s << u"sidecar"_s << 4 << false
                                 << QStringList{u"Front"_s, u"Rear"_s, u"Side"_s};
        QTest::newRow("motorcycle") << u"mc"_s << u"mc"_s << 0 << false << QStringList{u"Front"_s, u"Rear"_s};
        QTest::newRow("anything else")
            << u"truck"_s << u"mc"_s << 0 << false << QStringList{u"Front"_s, u"Rear"_s};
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
