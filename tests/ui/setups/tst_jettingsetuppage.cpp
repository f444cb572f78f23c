// The jetting page: rows and columns follow the engine, edits go into the model, a declined jetting is
// shown as not loaded, and the mapping link: choosing it, and opening it only through the safe opener
// with a confirmation of the full path for a link that came from a file.
#include "Fakes.h"
#include "core/foundation/TagParser.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/JettingSetup.h"
#include "core/setups/SetupStore.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"
#include "ui/foundation/MruCellDelegate.h"
#include "ui/foundation/MruComboBox.h"
#include "ui/setups/JettingSetupPage.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;

using namespace pw;

// Stands in for the system's file opener.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Each URL handed to Open is appended in order, so an empty list proves the page opened
    // nothing and a count shows how many times it did.
    QList<QUrl> opened;
public Q_SLOTS:
    // The slot's name must match the "Open" string passed to QDesktopServices::setUrlHandler, or
    // file URLs would not reach the recorder.
    void Open(const QUrl& url) { opened << url; }
};

namespace {

// Members are built in declaration order: dir comes before settings, which uses its path, and the
// store before the engine and jetting references taken from it. The page is built last over those
// same objects, so tests can edit the categories directly and read the page's reaction.
struct Fixture {
    test::FakePrompter prompter;
    test::FakeClock clock;
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
    SetupStore store{prompter, clock};
    EngineSetup& engine = *store.CategoryAs<EngineSetup>(SetupCategoryId::Engine);
    JettingSetup& jetting = *store.CategoryAs<JettingSetup>(SetupCategoryId::Jetting);
    JettingSetupPage page{&jetting, &engine, &settings, prompter, dir.path()};

    Fixture()
    {
        // The fixed size and show give screenshots a repeatable layout, and let clicks and key
        // presses reach visible widgets.
        page.resize(1366, 640);
        page.show();
    }
    GroupedGridModel* Model() const { return page.GridView()->GridModel(); }
    // Reads column 0 of every model row, which holds the row captions in the order the grid shows
    // them.
    QStringList Captions() const
    {
        QStringList out;
        for (int r = 0; r < Model()->rowCount(); ++r)
            out << Model()->index(r, 0).data().toString();
        return out;
    }
    // Reads the text as the setup of a session.
    void Open(const QByteArray& text)
    {
        TTxtParser reader;
        reader.OpenText(text);
        // QVERIFY returns only from this helper when it fails, so the calling test continues and
        // then fails on its own later checks.
        QVERIFY(store.OpenSetup(SetupStore::kSessionSetup, &reader));
    }
    // Writes a few bytes so the file really exists on disk; returns an empty string if it cannot
    // be created.
    QString MakeFile(const QString& name)
    {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write("map");
        return file.fileName();
    }
};

} // namespace

class TestJettingSetupPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Engine types 0 and 1 share the carburetted captions; 2 and 3 share the three fuel-injection
    // captions.
    void rowsAndColumnsFollowTheEngine_data()
    {
        QTest::addColumn<int>("engineType");
        QTest::addColumn<QStringList>("captions");
        const QStringList carburetted{u"Carburator"_s,
                                      u"Main jet"_s,
                                      u"Power jet"_s,
                                      u"Needle"_s,
                                      u"Needle clip position"_s,
                                      u"Needle jet"_s,
                                      u"Pilot jet (Slow jet)"_s,
                                      u"Air screw"_s,
                                      u"Throttle slide"_s,
                                      u"Float level"_s,
                                      u"Other"_s};
        QTest::newRow("2-stroke") << 0 << carburetted;
        QTest::newRow("4-stroke") << 1 << carburetted;
        QTest::newRow("2-stroke fuel injection")
            << 2 << QStringList{u"Injector"_s, u"Fuel pressure"_s, u"Other"_s};
        QTest::newRow("4-stroke fuel injection")
            << 3 << QStringList{u"Injector"_s, u"Fuel pressure"_s, u"Other"_s};
    }
    void rowsAndColumnsFollowTheEngine()
    {
        QFETCH(int, engineType);
        QFETCH(QStringList, captions);
        Fixture f;
        // Grid cells are (row, cylinder index), so this is the Carburator row of the second
        // cylinder, set before the engine changes.
        f.jetting.Grid().SetCell(0, 1, QStringLiteral("Dell'Orto"));
        // Switching to a different type first makes the next call a real change: for row type 0
        // the engine goes 1 then 0; for type 2 it goes 0 then 2.
        f.engine.EditEngineType(engineType == 0 ? 1 : 0);
        f.engine.EditEngineType(engineType);
        f.engine.EditCylinders(2);
        QCOMPARE(f.Captions(), captions);
        // One caption column plus one column per cylinder: two cylinders give three columns, and
        // column 2 is headed "Cylinder 2".
        QCOMPARE(f.Model()->columnCount(), 3);
        QCOMPARE(f.Model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Cylinder 2"));
        QCOMPARE(f.jetting.Grid().Cell(0, 1), QStringLiteral("Dell'Orto")); // hidden or not, kept

        // Screenshots are only taken when the environment variable names a folder; the data tag
        // with spaces turned into underscores names the file, e.g.
        // "jetting_2-stroke_fuel_injection.png".
        const QByteArray shots = qgetenv("PW_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            f.jetting.EditFuelPump(QStringLiteral("Walbro 255"));
            f.jetting.EditMappingLink(QStringLiteral(".\\Maps\\assen.map"), f.dir.path());
            // The label is given the relative link text directly so the screenshot shows that
            // form.
            f.page.LinkLabel()->setText(QStringLiteral(".\\Maps\\assen.map"));
            const QString name =
                QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
            QVERIFY(f.page.grab().save(
                QStringLiteral("%1/jetting_%2.png").arg(QString::fromLocal8Bit(shots), name)));
        }
    }

    void editsGoIntoTheModel()
    {
        Fixture f;
        // Each typed key goes through the combo box, so the model ends with the whole word
        // "Mikuni" and the category is marked dirty.
        QTest::keyClicks(f.page.FuelPumpBox(), u"Mikuni"_s);
        QCOMPARE(f.jetting.FuelPump(), QStringLiteral("Mikuni"));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Jetting));
        GroupedGridModel* m = f.Model();
        // ModelRow maps grid row 1 to its row in the model, where rows can be hidden; model column
        // 1 is the first cylinder, so the value lands in grid cell (1, 0).
        QVERIFY(m->setData(m->index(m->ModelRow(1), 1), QStringLiteral("185")));
        QCOMPARE(f.jetting.Grid().Cell(1, 0), QStringLiteral("185"));
        // "Power jet" files its remembered values under the list name users already have.
        QCOMPARE(m->index(m->ModelRow(2), 1).data(kMruListNameRole).toString(),
                 QStringLiteral("PilotJetKey"));
        // The Power jet cell also carries the list length limit of 10 for its remembered values.
        QCOMPARE(m->index(m->ModelRow(2), 1).data(kMruListLimitRole).toInt(), 10);
    }

    void aDeclinedJettingIsShownAsNotLoaded()
    {
        Fixture f;
        // The previous value 170 is set first so the test can show that the declined load hides it
        // rather than leaving it on screen.
        f.jetting.Grid().SetCell(1, 0, QStringLiteral("170"));
        // The fake prompter expects these two messages in this order: the cylinder question,
        // answered No, then the notice.
        f.prompter.Expect(QStringLiteral("Different number of cylinders detected in jetting setup, proceed?"),
                          PromptAnswer::No);
        f.prompter.Expect(
            QStringLiteral("The jetting setup was not loaded. The jetting values of the file are "
                           "kept unchanged until you edit the jetting page or load a jetting setup."),
            PromptAnswer::Ok);
        // The engine section has one cylinder while the jetting section claims two, which raises
        // the cylinder question.
        f.Open("[engine]\r\ntype=0;\r\nnum_of_cylinders=1;\r\nnum_of_crankshafts=1;\r\n"
               "[jetting]\r\nnum_of_cylinders=2;\r\nfuel_pump=Kept;\r\n[cylinder_1]\r\nmain_jet=190;\r\n");
        QVERIFY(!f.jetting.IsLoaded());
        QVERIFY(f.page.NotLoadedNotice()->isVisibleTo(&f.page));
        GroupedGridModel* m = f.Model();
        QCOMPARE(m->index(m->ModelRow(1), 1).data().toString(), QString()); // not the previous 170
        QCOMPARE(f.page.FuelPumpBox()->currentText(), QString());
        const QByteArray shots = qgetenv("PW_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QVERIFY(f.page.grab().save(
                QStringLiteral("%1/jetting_not_loaded.png").arg(QString::fromLocal8Bit(shots))));

        // Editing any cell after a declined load marks the jetting as loaded again and hides the
        // notice.
        QVERIFY(m->setData(m->index(m->ModelRow(1), 1), QStringLiteral("200")));
        QVERIFY(f.jetting.IsLoaded());
        QVERIFY(!f.page.NotLoadedNotice()->isVisibleTo(&f.page));
    }

    void choosingTheMappingFile()
    {
        Fixture f;
        const QString map = f.MakeFile(QStringLiteral("assen.map"));
        QString askedLink;
        // The asker receives the current link and returns the chosen path; returning an empty
        // optional stands for cancelling.
        f.page.SetLinkAsker([&](const QString& link, const QString&) -> std::optional<QString> {
            askedLink = link;
            return map;
        });
        // Choosing an existing file stores the link and its folder, marks the category dirty and
        // enables opening, all without any prompt.
        f.page.LinkButton()->click();
        QCOMPARE(f.jetting.MappingLink(), map);
        QCOMPARE(f.jetting.MappingLinkFolder(), f.dir.path());
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Jetting));
        QVERIFY(f.page.OpenButton()->isEnabled());
        // The tooltip shows the stored path with the platform's native separators.
        QCOMPARE(f.page.OpenButton()->toolTip(), QDir::toNativeSeparators(map));
        QVERIFY(f.prompter.asked.isEmpty());

        const QString missing = f.dir.filePath(QStringLiteral("gone.map"));
        f.page.SetLinkAsker([&](const QString& link, const QString&) -> std::optional<QString> {
            askedLink = link;
            return missing;
        });
        f.prompter.Expect(QStringLiteral("File %1 does not exist!").arg(missing), PromptAnswer::Ok);
        // The asker was given the previously chosen map as the current link; the missing file is
        // reported and leaves the open button disabled.
        f.page.ChooseMappingFile();
        QCOMPARE(askedLink, map);
        QCOMPARE(f.prompter.asked, QStringList{QStringLiteral("File %1 does not exist!").arg(missing)});
        QVERIFY(!f.page.OpenButton()->isEnabled());

        // Cancelling the dialog changes nothing.
        f.page.SetLinkAsker([](const QString&, const QString&) { return std::optional<QString>(); });
        // After the cancel the link is still the missing path stored by the previous choice.
        f.page.ChooseMappingFile();
        QCOMPARE(f.jetting.MappingLink(), missing);
    }

    void aLinkFromAFileIsConfirmedOnce()
    {
        Fixture f;
        UrlRecorder recorder;
        // File URLs go to the recorder, so no real program is started; the handler is removed at
        // the end so other tests are not affected.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
        const QString map = f.MakeFile(QStringLiteral("spa.map"));
        // The relative link ".\spa.map" appears in the question as the full native path of the
        // file made in dir.
        f.Open("[engine]\r\ntype=0;\r\nnum_of_cylinders=1;\r\nnum_of_crankshafts=1;\r\n"
               "[jetting]\r\nnum_of_cylinders=1;\r\nlink_to_mapping=.\\spa.map;\r\n");
        QVERIFY(f.page.OpenButton()->isEnabled());
        const QString question =
            QStringLiteral("Open %1 with its associated program?").arg(QDir::toNativeSeparators(map));

        // Answering No records the question and opens nothing.
        f.prompter.Expect(question, PromptAnswer::No);
        f.page.OpenButton()->click();
        QCOMPARE(f.prompter.asked, QStringList{question});
        QVERIFY(recorder.opened.isEmpty());

        f.prompter.Expect(question, PromptAnswer::Yes);
        f.page.OpenButton()->click();
        QCOMPARE(recorder.opened, QList<QUrl>{QUrl::fromLocalFile(map)});

        // After one Yes the same link opens without asking again: two questions asked in total,
        // two URLs opened.
        f.page.OpenButton()->click(); // confirmed: opened without asking again
        QCOMPARE(f.prompter.asked.size(), 2);
        QCOMPARE(recorder.opened.size(), 2);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // Refusals are compared by their ending, since the message may begin with a path prefix.
    void linksThatAreNotOpened_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("refusal");
        // tool.sh exists, so the button is enabled, but the file is still refused as a program.
        QTest::newRow("a program") << "tool.sh" << true
                                   << "tool.sh is a program and is not opened from a document.";
        // A missing file disables the button, yet calling the opener directly still gives the
        // refusal.
        QTest::newRow("a missing file") << "gone.map" << false << "gone.map does not exist!";
        // A share is offered without being looked at; only pressing the button goes there.
        QTest::newRow("a network share")
            << "\\\\pits-server\\maps\\spa.map" << true << "spa.map does not exist!";
    }
    void linksThatAreNotOpened()
    {
        QFETCH(QString, link);
        QFETCH(bool, enabled);
        QFETCH(QString, refusal);
        Fixture f;
        UrlRecorder recorder;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
        // The program file is made for every row so the "a program" row finds an existing file.
        f.MakeFile(QStringLiteral("tool.sh"));
        f.Open("[engine]\r\ntype=0;\r\nnum_of_cylinders=1;\r\nnum_of_crankshafts=1;\r\n"
               "[jetting]\r\nnum_of_cylinders=1;\r\nlink_to_mapping=" +
               link.toUtf8() + ";\r\n");
        QCOMPARE(f.page.OpenButton()->isEnabled(), enabled);
        f.prompter.ExpectEndingWith(refusal, PromptAnswer::Ok);
        // Calling the opener directly checks the refusal even when the button is disabled.
        f.page.OpenMappingFile();
        QVERIFY(recorder.opened.isEmpty());
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY2(f.prompter.asked.front().endsWith(refusal), qPrintable(f.prompter.asked.front()));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }
};

QTEST_MAIN(TestJettingSetupPage)
#include "tst_jettingsetuppage.moc"
