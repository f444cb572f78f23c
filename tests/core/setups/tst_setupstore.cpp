// The setup store: the reader and writer convention (vehicle check only when the store opens the file
// itself), whole setups in setup files and sessions, the session's redirect to a setup file of its own,
// the changed mark with its caption, and the "Set defaults" choice.
#include "Fakes.h"
#include "SetupFakes.h"
#include "core/foundation/PwError.h"
#include "core/sessions/SessionDocument.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// Turns every "\n" into "\r\n", the line ends the expected file texts below use.
QByteArray Crlf(const char* text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

// Creates the parent folders first, so paths deep below a temporary folder work. On failure
// QVERIFY returns only from this helper, and the calling test fails later at its own checks.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    // An unreadable file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Everything after the banner line, whose date changes with every save.
QByteArray AfterBanner(const QByteArray& bytes)
{
    // With no line end at all, indexOf gives -1, so mid(0) returns the whole text.
    return bytes.mid(bytes.indexOf('\n') + 1);
}

// A setup file whose every category holds value=<category index>.
QByteArray SetupText(const char* vehicle)
{
    QByteArray text = "// banner\r\n";
    // An empty vehicle leaves the information section out, and the vehicle check lets such a file
    // load whatever the current vehicle is.
    if (*vehicle)
        text += "\r\n[information]\r\nvehicle=" + QByteArray(vehicle) + ";\r\n";
    for (const SetupCategoryId id : kSetupCategoryOrder)
        text += "\r\n[" + CategoryInfo(id).FirstSection().toUtf8() + "]\r\nvalue=file" +
                QByteArray::number(CategoryIndex(id)) + ";\r\n";
    return text;
}

// prompter and clock are declared before store, so they are already built when store is
// constructed from them.
struct Fixture {
    FakePrompter prompter;
    FakeClock clock;
    SetupStore store{prompter, clock, ProbeCategories()};

    explicit Fixture(const char* vehicle = "mc")
    {
        // The vehicle is given by its code text, such as "mc" or "gokart".
        store.SetVehicle(VehicleType::FromCodeText(QLatin1String(vehicle)));
    }
    void SetAll(const QString& value)
    {
        for (const SetupCategoryId id : kSetupCategoryOrder)
            Probe(store, id).value = value;
    }
    QStringList Values()
    {
        QStringList values;
        for (const SetupCategoryId id : kSetupCategoryOrder)
            values << Probe(store, id).value;
        return values;
    }
};

// One value per category, to compare with Values().
QStringList Repeat(const QString& value)
{
    return QStringList(kSetupCategoryCount, value);
}

// The values SetupText writes, in category order.
QStringList FileValues()
{
    QStringList values;
    for (int i = 0; i < kSetupCategoryCount; ++i)
        values << QStringLiteral("file%1").arg(i);
    return values;
}

// %1 takes the file's vehicle as the message names it, e.g. "motorcycle" for an "mc" file.
const QString kMismatch =
    QStringLiteral("Vehicle types doesn't match!\nChange vehicle to %1 to open this setup.");

} // namespace

class TestSetupStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A category section, a numbered section such as cylinder_2 or a non-empty setup name under
    // conditions makes a setup; conditions and notes alone do not.
    void holdsSetup_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("holds");
        QTest::newRow("conditions and notes only")
            << QByteArray("[information]\nvehicle=mc;\n\n[conditions]\ntrack=Spa;\n") << false;
        QTest::newRow("a category section")
            << QByteArray("[information]\nvehicle=mc;\n\n[Gearing]\n") << true;
        QTest::newRow("a numbered section alone") << QByteArray("[cylinder_2]\nmain_jet=180;\n") << true;
        QTest::newRow("a setup file named") << QByteArray("[conditions]\nsetup=old.set;\n") << true;
        QTest::newRow("an empty setup name") << QByteArray("[conditions]\nsetup=;\n") << false;
    }
    void holdsSetup()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, holds);
        TTxtParser session;
        session.OpenText(Crlf(text.constData()));
        QCOMPARE(SetupStore::HoldsSetup(session), holds);
    }

    // A reader handed in belongs to a session or whole setup whose vehicle was checked already.
    void givenReaderSkipsTheVehicleCheck()
    {
        Fixture f("mc");
        TTxtParser reader;
        // The file names a car while the store is set to "mc"; with a reader passed in, no
        // mismatch prompt comes and the values still load.
        reader.OpenText(SetupText("car"));
        QVERIFY(f.store.OpenCategory(SetupCategoryId::Gearing, QString(), &reader));
        QVERIFY(f.prompter.asked.isEmpty());
        QCOMPARE(Probe(f.store, SetupCategoryId::Gearing).value, QStringLiteral("file4"));
        // One read happened, and its flag is false for a reader handed in, while a file the store
        // opens itself records true.
        QCOMPARE(Probe(f.store, SetupCategoryId::Gearing).reads, QList<bool>{false});
        // The store must not close a reader it did not open.
        QVERIFY(reader.FileExists()); // still open for the caller
    }

    void vehicleMismatch_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fileVehicle");
        // An empty message means the file loads with no prompt; otherwise the prompt comes once
        // and the file is refused.
        QTest::addColumn<QString>("message"); // empty: loads
        QTest::newRow("same vehicle") << "mc"
                                      << "mc"
                                      << "";
        QTest::newRow("file without vehicle fits all") << "car"
                                                       << ""
                                                       << "";
        QTest::newRow("motorcycle file, car current") << "car"
                                                      << "mc" << kMismatch.arg(QLatin1String("motorcycle"));
        QTest::newRow("sidecar file, motorcycle current")
            << "mc"
            << "sidecar" << kMismatch.arg(QLatin1String("sidecar"));
        QTest::newRow("kart file, car current") << "car"
                                                << "gokart" << kMismatch.arg(QLatin1String("kart"));
        QTest::newRow("car file, kart current") << "gokart"
                                                << "car" << kMismatch.arg(QLatin1String("car"));
        QTest::newRow("unknown vehicle in file") << "mc"
                                                 << "null" << kMismatch.arg(QLatin1String("<none>"));
    }

    void vehicleMismatch()
    {
        QFETCH(QString, current);
        QFETCH(QString, fileVehicle);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.set"));
        WriteBytes(path, SetupText(fileVehicle.toUtf8().constData()));
        const bool loads = message.isEmpty();
        const QStringList asked = loads ? QStringList() : QStringList{message};

        // One category without a reader of its own.
        Fixture one(current.toUtf8().constData());
        one.SetAll(QStringLiteral("before"));
        if (!loads)
            one.prompter.Expect(message, PromptAnswer::Ok);
        QCOMPARE(one.store.OpenCategory(SetupCategoryId::Engine, path), loads);
        QCOMPARE(one.prompter.asked, asked);
        // A refused file leaves the category with the value it had before.
        QCOMPARE(Probe(one.store, SetupCategoryId::Engine).value,
                 loads ? QStringLiteral("file3") : QStringLiteral("before"));
        if (loads)
            QCOMPARE(Probe(one.store, SetupCategoryId::Engine).reads, QList<bool>{true});

        // The whole setup: all or nothing.
        Fixture whole(current.toUtf8().constData());
        whole.SetAll(QStringLiteral("before"));
        if (!loads)
            whole.prompter.Expect(message, PromptAnswer::Ok);
        QCOMPARE(whole.store.OpenSetup(path), loads);
        QCOMPARE(whole.prompter.asked, asked);
        // A refused file leaves every category at "before"; a loaded one gives every category its
        // value from the file.
        QCOMPARE(whole.Values(), loads ? FileValues() : Repeat(QStringLiteral("before")));
    }

    // Opening a file that is gone would otherwise empty the setup.
    void missingFileChangesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("none.set"));
        // The message names only the file, not its folder.
        const QStringList message{QStringLiteral("The setup file \nnone.set\ndoes not exist!")};
        Fixture f;
        f.SetAll(QStringLiteral("before"));
        f.prompter.Expect(message.first(), PromptAnswer::Ok);
        QVERIFY(!f.store.OpenCategory(SetupCategoryId::Tires, path));
        QCOMPARE(f.prompter.asked, message);
        // Cleared so that the second check sees only the prompt raised by OpenSetup.
        f.prompter.asked.clear();
        f.prompter.Expect(message.first(), PromptAnswer::Ok);
        QVERIFY(!f.store.OpenSetup(path));
        QCOMPARE(f.prompter.asked, message);
        QCOMPARE(f.Values(), Repeat(QStringLiteral("before")));
    }

    // A part-setup file opened as a whole setup empties the seven other categories.
    void wholeSetupReplacesEveryCategory()
    {
        QTemporaryDir dir;
        // The name looks like that of a part-setup file, but OpenSetup still treats it as a whole
        // setup.
        const QString path = dir.filePath(QStringLiteral("zGearingSetup Spa.set"));
        WriteBytes(path, Crlf("// banner\n\n[information]\nvehicle=mc;\n\n[gearing]\nvalue=14;\n"));
        Fixture f;
        f.SetAll(QStringLiteral("before"));
        // This mark has to be gone once the open succeeds.
        f.store.SetupIsDirty(SetupCategoryId::Engine);
        QVERIFY(f.store.OpenSetup(path));
        // Every category but gearing ends empty, since the file has no section for them.
        QStringList expected = Repeat(QString());
        expected[CategoryIndex(SetupCategoryId::Gearing)] = QStringLiteral("14");
        QCOMPARE(f.Values(), expected);
        QCOMPARE(f.store.SetupFileName(), path);
        QVERIFY(!f.store.IsSetupDirty());
        // Each category reads as if it had opened the file itself.
        QCOMPARE(Probe(f.store, SetupCategoryId::Jetting).reads, QList<bool>{true});
    }

    // The Jetting probe declines to read: OpenSetup still succeeds, and only Jetting keeps its old
    // value.
    void declinedCategoryKeepsItsValues()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.set"));
        WriteBytes(path, SetupText("mc"));
        Fixture f;
        f.SetAll(QStringLiteral("before"));
        Probe(f.store, SetupCategoryId::Jetting).decline = true;
        QVERIFY(f.store.OpenSetup(path));
        QStringList expected = FileValues();
        expected[CategoryIndex(SetupCategoryId::Jetting)] = QStringLiteral("before");
        QCOMPARE(f.Values(), expected);
    }

    // SaveCategory writes the information section with the vehicle and then only the saved
    // category's section, its selected name before its value; the engine value stays out.
    void partSetupFileForm()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zGearingSetup Spa dry.set"));
        Fixture f;
        Probe(f.store, SetupCategoryId::Gearing).value = QStringLiteral("14");
        f.store.Category(SetupCategoryId::Gearing).SetSelectedName(QStringLiteral("Spa dry"));
        Probe(f.store, SetupCategoryId::Engine).value = QStringLiteral("not in a gearing file");
        f.store.SaveCategory(SetupCategoryId::Gearing, path);
        QCOMPARE(
            AfterBanner(ReadBytes(path)),
            Crlf("\n[information]\nvehicle=mc;\n\n[gearing]\nselected_gearing_setup=Spa dry;\nvalue=14;\n"));
        // The banner is made from the fake clock, so its whole line is fixed here.
        QVERIFY(ReadBytes(path).startsWith("// Generated by PaceWright 2023-03-15 12.00, do not modify\r\n"));

        // No file name and no writer: nothing to do.
        f.store.SaveCategory(SetupCategoryId::Gearing, QString());
        // Only the file saved above is in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    void unwritableFileRaises()
    {
        QTemporaryDir dir;
        Fixture f;
        // The folder "no/such" does not exist, so the file cannot be written, and SaveCategory
        // throws PwError.
        QVERIFY_THROWS_EXCEPTION(
            PwError,
            f.store.SaveCategory(SetupCategoryId::Gearing, dir.filePath(QStringLiteral("no/such/x.set"))));
    }

    // A session saved with a setup reopens with every category's values, whatever the categories
    // held before.
    void sessionRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.ses"));
        Fixture saved("car");
        for (const SetupCategoryId id : kSetupCategoryOrder) {
            // Brackets and a semicolon, the signs that mark sections and end values, must come
            // back unchanged.
            Probe(saved.store, id).value = QStringLiteral("v%1 [x]; y").arg(CategoryIndex(id));
            saved.store.Category(id).SetSelectedName(QStringLiteral("name %1").arg(CategoryIndex(id)));
        }
        SessionDocument doc;
        doc.vehicle = QStringLiteral("car");
        // SaveSessionFile hands its writer to the lambda, which adds the setup's sections after
        // the session's own.
        SaveSessionFile(doc, path, {}, 45424.7, [&](TTxtParser& w) { saved.store.SaveSetup(w); });

        TTxtParser sections;
        sections.OpenFile(path);
        // The session's own sections come first, then one section per category in category order.
        QCOMPARE(sections.SectionNames(),
                 (QStringList{u"information"_s, u"conditions"_s, u"session_notes"_s, u"lap_times"_s,
                              u"tires"_s, u"suspension"_s, u"aerodynamics"_s, u"engine"_s, u"gearing"_s,
                              u"jetting"_s, u"weight_distribution"_s, u"general"_s}));

        Fixture opened("car");
        opened.SetAll(QStringLiteral("before"));
        // This mark has to be gone after the session opens.
        opened.store.SetupIsDirty(SetupCategoryId::Tires);
        // sink.Empty() below checks that loading reported nothing.
        StrictSink sink;
        LoadSessionFile(path, {}, QStringLiteral("car"), &sink,
                        [&](TTxtParser& r) { QVERIFY(opened.store.OpenSessionSetup(r)); });
        QVERIFY(sink.Empty());
        for (const SetupCategoryId id : kSetupCategoryOrder) {
            QCOMPARE(Probe(opened.store, id).value, Probe(saved.store, id).value);
            QCOMPARE(opened.store.Category(id).SelectedName(), saved.store.Category(id).SelectedName());
            // A reader given by the session records false, like any reader handed in.
            QCOMPARE(Probe(opened.store, id).reads, QList<bool>{false});
        }
        // kSessionSetup stands for a setup held inside the session rather than in a file of its
        // own.
        QCOMPARE(opened.store.SetupFileName(), SetupStore::kSessionSetup);
        QVERIFY(!opened.store.IsSetupDirty());
    }

    // A session that cannot be read leaves the setup as it was.
    void failedSessionOpenLeavesTheSetup()
    {
        Fixture f;
        f.SetAll(QStringLiteral("before"));
        bool called = false;
        QVERIFY_THROWS_EXCEPTION(
            PwError, LoadSessionFile(QStringLiteral(PW_TEST_DATA_DIR "/sessions/damaged_splits.ses"), {},
                                     QStringLiteral("mc"), nullptr, [&](TTxtParser& r) {
                                         called = true;
                                         f.store.OpenSessionSetup(r);
                                     }));
        // The lambda never ran, so the store was never touched.
        QVERIFY(!called);
        QCOMPARE(f.Values(), Repeat(QStringLiteral("before")));
    }

    // "conditions"/"setup" of older sessions: only a file inside the data folder counts.
    void sessionRedirect_data()
    {
        QTest::addColumn<QString>("stored"); // @data and @outside stand for the two folders
        QTest::addColumn<bool>("redirected");
        // Backslashes and a leading ".\\" are taken as well as forward slashes; what counts is
        // that the file exists inside the data folder and is not a folder.
        QTest::newRow("relative, stored form") << ".\\Setups\\r.set" << true;
        QTest::newRow("relative, forward slashes") << "Setups/r.set" << true;
        QTest::newRow("absolute inside") << "@data/Setups/r.set" << true;
        QTest::newRow("climbs out") << "..\\outside\\r.set" << false;
        QTest::newRow("absolute outside") << "@outside/r.set" << false;
        QTest::newRow("missing inside") << "Setups\\none.set" << false;
        QTest::newRow("folder inside") << "Setups" << false;
        QTest::newRow("web address") << "file://@data/Setups/r.set" << false;
        // link.set lies inside the data folder but is a link to the copy outside, and so it is
        // refused.
        QTest::newRow("link inside pointing out") << "Setups/link.set" << false;
    }

    void sessionRedirect()
    {
        QFETCH(QString, stored);
        QFETCH(bool, redirected);
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("data"));
        const QString outside = root.filePath(QStringLiteral("outside"));
        WriteBytes(data + QStringLiteral("/Setups/r.set"), SetupText("mc"));
        WriteBytes(outside + QStringLiteral("/r.set"), SetupText("mc"));
        // link.set, inside the data folder, points at the copy in the outside folder.
        QVERIFY(QFile::link(outside + QStringLiteral("/r.set"), data + QStringLiteral("/Setups/link.set")));
        // Turns the placeholders into the real folders of this run.
        stored.replace(QLatin1String("@data"), data).replace(QLatin1String("@outside"), outside);

        TTxtParser session;
        session.OpenText(Crlf("[information]\nvehicle=mc;\n\n[conditions]\nsetup=") + stored.toUtf8() +
                         Crlf(";\n\n[general]\nvalue=own;\n"));
        Fixture f;
        f.store.SetDataFolder(data);
        QVERIFY(f.store.OpenSessionSetup(session));
        const QString general = Probe(f.store, SetupCategoryId::General).value;
        QCOMPARE(general, redirected ? QStringLiteral("file7") : QStringLiteral("own"));
        // Every redirected row gives the same cleaned absolute path, whatever form the session
        // stored it in.
        QCOMPARE(f.store.SetupFileName(), redirected ? QDir::cleanPath(data + QStringLiteral("/Setups/r.set"))
                                                     : SetupStore::kSessionSetup);
    }

    void changedMark()
    {
        Fixture f;
        QSignalSpy spy(&f.store, &SetupStore::DirtyChanged);
        QSignalSpy marked(&f.store, &SetupStore::CategoryMarked);
        // With nothing changed, a trailing star is dropped from the caption.
        QCOMPARE(f.store.SetupCaption(QStringLiteral("Setup*")), QStringLiteral("Setup"));

        f.store.SetupIsDirty(SetupCategoryId::Engine);
        // Marking twice: CategoryMarked fires for every mark, DirtyChanged only when the store's
        // state turns from clean to changed.
        f.store.SetupIsDirty(SetupCategoryId::Engine);
        QVERIFY(f.store.IsSetupDirty());
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Engine));
        QVERIFY(!f.store.IsCategoryDirty(SetupCategoryId::Gearing));
        QCOMPARE(f.store.SetupCaption(QStringLiteral("Setup")), QStringLiteral("Setup*"));
        // A star already there is not doubled.
        QCOMPARE(f.store.SetupCaption(QStringLiteral("Setup*")), QStringLiteral("Setup*"));
        QCOMPARE(f.store.CategoryCaption(SetupCategoryId::Engine, QStringLiteral("Engine")),
                 QStringLiteral("Engine*"));
        QCOMPARE(f.store.CategoryCaption(SetupCategoryId::Gearing, QStringLiteral("Gearing")),
                 QStringLiteral("Gearing"));

        // A category's own edit reaches the store.
        f.store.Category(SetupCategoryId::Gearing).MarkChanged();
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Gearing));

        f.store.ClearSetupIsDirty();
        QVERIFY(!f.store.IsSetupDirty());
        QVERIFY(!f.store.IsCategoryDirty(SetupCategoryId::Engine));
        QCOMPARE(f.store.CategoryCaption(SetupCategoryId::Engine, QStringLiteral("Engine*")),
                 QStringLiteral("Engine"));
        // Three marks: Engine twice and Gearing once; DirtyChanged fired just twice, true on the
        // first mark and false on the clear.
        QCOMPARE(marked.size(), 3);
        QCOMPARE(marked.at(2).at(0).value<SetupCategoryId>(), SetupCategoryId::Gearing);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    // An editor still open on a grid holds a value the file must get.
    void openEditorsAreCommittedFirst()
    {
        Fixture f;
        // The committer runs before the file is written, so the value it sets ends up in the file.
        f.store.SetEditorCommitter(
            [&] { Probe(f.store, SetupCategoryId::Tires).value = QStringLiteral("typed"); });
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.set"));
        f.store.SaveSetupFile(path);
        TTxtParser r;
        r.OpenFile(path);
        QCOMPARE(r.ReadId(QStringLiteral("tires"), QStringLiteral("value")), QStringLiteral("typed"));
    }

    void setDefaults()
    {
        struct Asker final : ISetupDefaultsAsker {
            int asked = 0;
            void AskDefaults(SetupDefaults& d) override
            {
                ++asked;
                d.SetEngineType(3);
                d.SetCrankshafts(2);
            }
        } asker;
        SetupDefaults d;
        QCOMPARE(d.Resolve().engineType, 0); // no window: the current choice
        d.SetAsker(&asker);
        // With an asker, Resolve asks once and returns what the asker chose.
        const SetupDefaults::Choice chosen = d.Resolve();
        QCOMPARE(chosen.engineType, 3);
        QCOMPARE(chosen.crankshafts, 2);
        QCOMPARE(asker.asked, 1);
        // With "always use" on, Resolve returns the current choice without asking, so asked stays
        // at 1.
        d.SetAlwaysUse(true);
        d.SetEngineType(1);
        QCOMPARE(d.Resolve().engineType, 1);
        QCOMPARE(asker.asked, 1);
        // SetEngineType(4), SetCrankshafts(0) and SetCrankshafts(5) leave the current choice as it
        // was, engine type 1 and 2 crankshafts.
        d.SetEngineType(4);
        d.SetCrankshafts(0);
        d.SetCrankshafts(5);
        QCOMPARE(d.Current().engineType, 1);
        QCOMPARE(d.Current().crankshafts, 2);
    }
};

QTEST_GUILESS_MAIN(TestSetupStore)
#include "tst_setupstore.moc"
