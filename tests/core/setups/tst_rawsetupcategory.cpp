// The stand-in category: whatever its sections held comes out again, byte for byte in files the
// program wrote, and in the current form (section names, order, selected-name key first) otherwise.
#include "Fakes.h"
#include "core/foundation/TagParser.h"
#include "core/sessions/SessionDocument.h"
#include "core/setups/RawSetupCategory.h"
#include "core/setups/SetupStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// PW_TEST_DATA_DIR is a string literal, joined with "/setups/" at compile time.
QString Fixture(const char* name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/setups/") + QString::fromUtf8(name);
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Skips the first line on both sides, so files compare from their second line on.
QByteArray AfterBanner(const QByteArray& bytes)
{
    return bytes.mid(bytes.indexOf('\n') + 1);
}

// Every category as the stand-in, whatever models the program has for them by now.
SetupStore::Categories AllRaw()
{
    SetupStore::Categories categories;
    for (const SetupCategoryId id : kSetupCategoryOrder)
        categories[CategoryIndex(id)] = std::make_unique<RawSetupCategory>(id);
    return categories;
}

} // namespace

class TestRawSetupCategory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void wholeSetupFile_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // A file the program wrote must come out byte for byte the same.
        QTest::newRow("written by the program") << Fixture("whole_mc.set") << Fixture("whole_mc.set");
        // A hand-mixed file comes out in the form shown in the "carried" fixture.
        QTest::newRow("mixed case, order and stray sections")
            << Fixture("raw_mixed.set") << Fixture("raw_mixed_carried.set");
    }

    void wholeSetupFile()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        FakePrompter prompter;
        FakeClock clock;
        // The sink is checked at the end, so the round trip must not report any message.
        StrictSink sink;
        SetupStore store(prompter, clock, AllRaw());
        store.SetMessageSink(&sink);
        QVERIFY(store.OpenSetup(input));
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.set"));
        store.SaveSetupFile(out);
        // Both sides skip their first line before comparing.
        QCOMPARE(AfterBanner(ReadBytes(out)), AfterBanner(ReadBytes(expected)));
        QVERIFY(prompter.asked.isEmpty());
        QVERIFY(sink.Empty());
    }

    // The selected-name key outside the block is the one the reader answers; the line inside the
    // notes is text.
    void selectedNameComesFromTheKeyOutsideBlocks()
    {
        FakePrompter prompter;
        FakeClock clock;
        SetupStore store(prompter, clock, AllRaw());
        QVERIFY(store.OpenSetup(Fixture("raw_mixed.set")));
        QCOMPARE(store.Category(SetupCategoryId::General).SelectedName(), QStringLiteral("Base"));
        QCOMPARE(store.Category(SetupCategoryId::Jetting).SelectedName(), QStringLiteral("Summer"));
        // Gearing has no selected-name key in this file, so its name is empty.
        QVERIFY(store.Category(SetupCategoryId::Gearing).SelectedName().isEmpty());

        store.Category(SetupCategoryId::General).SetSelectedName(QStringLiteral("Renamed"));
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.set"));
        // Writes only the General category to its own file.
        store.SaveCategory(SetupCategoryId::General, out);
        TTxtParser r;
        r.OpenFile(out);
        QCOMPARE(r.ReadId(QStringLiteral("general"), QStringLiteral("selected_general_setup")),
                 QStringLiteral("Renamed"));
        QCOMPARE(r.ReadBlock(QStringLiteral("general"), QStringLiteral("notes"),
                             QStringLiteral("notes_begin"), QStringLiteral("notes_end")),
                 (QStringList{u"selected_general_setup=inside the notes;"_s, u"[not a heading]"_s}));
        // The renamed key appears exactly once in the section, so the old value is replaced rather
        // than written next to it.
        QCOMPARE(r.SectionLines(QStringLiteral("general"))
                     .count(QStringLiteral("selected_general_setup=Renamed;")),
                 1);
    }

    void clearLeavesOnlyTheHeading()
    {
        FakePrompter prompter;
        FakeClock clock;
        SetupStore store(prompter, clock, AllRaw());
        QVERIFY(store.OpenSetup(Fixture("whole_mc.set")));
        // After Clear, the saved file holds only the information section and the empty heading.
        store.Category(SetupCategoryId::Engine).Clear();
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("zEngineSetup x.set"));
        store.SaveCategory(SetupCategoryId::Engine, out);
        QCOMPARE(AfterBanner(ReadBytes(out)),
                 QByteArray("\r\n[information]\r\nvehicle=mc;\r\n\r\n[engine]\r\n"));
    }

    // A session written by the program keeps every byte of its sections through open and save.
    void sessionRoundTrip()
    {
        FakePrompter prompter;
        FakeClock clock;
        StrictSink sink;
        SetupStore store(prompter, clock, AllRaw());
        store.SetVehicle(VehicleType::FromCodeText(QStringLiteral("car")));
        const QString input = Fixture("session_car.ses");
        // LoadSessionFile hands the parser to the lambda, which reads the setup sections into the
        // store. A failed QVERIFY there returns from the lambda, not from the test.
        const SessionDocument doc =
            LoadSessionFile(input, {}, QStringLiteral("car"), &sink,
                            [&](TTxtParser& r) { QVERIFY(store.OpenSessionSetup(r)); });
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("out.ses"));
        // SaveSessionFile calls back so the store writes its sections through the same writer.
        SaveSessionFile(doc, out, {}, clock.Now(), [&](TTxtParser& w) { store.SaveSetup(w); });
        // The session must match its input in every byte after the first line.
        QCOMPARE(AfterBanner(ReadBytes(out)), AfterBanner(ReadBytes(input)));
        QVERIFY(sink.Empty());
    }
};

QTEST_GUILESS_MAIN(TestRawSetupCategory)
#include "tst_rawsetupcategory.moc"
