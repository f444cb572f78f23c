// The general setup: notes with any text survive saving and loading with every other field intact,
// the notes editor's line ends are stored as CR LF, and a file without the notes block clears them.
#include "Fakes.h"
#include "core/foundation/TagParser.h"
#include "core/setups/GeneralSetup.h"
#include "core/setups/SetupStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// Members are constructed in declaration order, so prompter and clock exist before store's
// initializer hands them to the SetupStore; moving store above them would pass unconstructed
// objects.
struct Setup {
    FakePrompter prompter;
    FakeClock clock;
    StrictSink sink;
    SetupStore store{prompter, clock};

    Setup()
    {
        // The vehicle code set here is what notesKeepEveryField later reads back as the
        // information section's vehicle key, "sidecar".
        store.SetVehicle(VehicleType::FromCodeText(QStringLiteral("sidecar")));
        // The test ends by checking that the reread store's sink is empty, so any message raised
        // while opening the file fails it.
        store.SetMessageSink(&sink);
    }
    SetupFieldList& Fields() { return store.CategoryAs<GeneralSetup>(SetupCategoryId::General)->Fields(); }
};

} // namespace

class TestGeneralSetup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void notesKeepEveryField_data()
    {
        // Each row holds text shaped like the file's own syntax (bracketed headings, the notes_end
        // marker, keys of the general section) to show it stays inside the notes rather than being
        // parsed as structure.
        QTest::addColumn<QString>("notes"); // as the editor hands them over (LF)
        QTest::newRow("square brackets") << "Check [brakes]\n[general]\n  [x]  ";
        QTest::newRow("the end marker") << "notes=notes_end;\nthe notes_end marker";
        QTest::newRow("keys of the section") << "frame=Forged;\nselected_general_setup=Other;";
        QTest::newRow("a heading that comes after the section") << "[information]\nvehicle=car;";
    }

    void notesKeepEveryField()
    {
        QFETCH(QString, notes);
        Setup s;
        SetupFieldList& f = s.Fields();
        // Every field except notes gets a distinct text, "value 0", "value 1" and so on, so a
        // field lost, shifted or overwritten by the notes shows up in the comparison after
        // reloading.
        for (int i = 0; i < f.Count(); ++i) {
            if (i != GeneralSetup::kNotes)
                QVERIFY(f.Edit(i, QStringLiteral("value %1").arg(i), false));
        }
        // Edit's result is checked because it reports whether the value changed;
        // unchangedNotesFromTheEditorChangeNothing shows it returns false for an equal value.
        QVERIFY(f.Edit(GeneralSetup::kNotes, notes, false));
        s.store.Category(SetupCategoryId::General).SetSelectedName(QStringLiteral("Base"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("zGeneralSetup Base.set"));
        s.store.SaveCategory(SetupCategoryId::General, path);

        // A second, fresh store makes sure every value compared below came from the file and not
        // from memory.
        Setup reread;
        QVERIFY(reread.store.OpenCategory(SetupCategoryId::General, path));
        SetupFieldList& g = reread.Fields();
        for (int i = 0; i < g.Count(); ++i) {
            if (i != GeneralSetup::kNotes)
                QCOMPARE(g.Value(i), QStringLiteral("value %1").arg(i));
        }
        // Notes come back with each LF stored as CR LF, e.g. "a\nb" is expected as "a\r\nb".
        QCOMPARE(g.Value(GeneralSetup::kNotes),
                 QString(notes).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
        QCOMPARE(reread.store.Category(SetupCategoryId::General).SelectedName(), QStringLiteral("Base"));
        TTxtParser r;
        r.OpenFile(path);
        // Exactly two sections means none of the bracketed lines in the notes became a heading of
        // its own.
        QCOMPARE(r.SectionNames(), (QStringList{u"information"_s, u"general"_s}));
        QCOMPARE(r.ReadId(QStringLiteral("information"), QStringLiteral("vehicle")),
                 QStringLiteral("sidecar"));
        QVERIFY(reread.sink.Empty());
    }

    void unchangedNotesFromTheEditorChangeNothing()
    {
        Setup s;
        // SetValue stores the CR LF form directly, while Edit is given the LF form the editor
        // produces; the two count as equal, so Edit returns false.
        s.Fields().SetValue(GeneralSetup::kNotes, QStringLiteral("a\r\nb"));
        QVERIFY(!s.Fields().Edit(GeneralSetup::kNotes, QStringLiteral("a\nb"), false));
    }

    void fileWithoutNotesClearsThem()
    {
        Setup s;
        s.Fields().SetValue(GeneralSetup::kNotes, QStringLiteral("old"));
        // Frame is preset to show that a field absent from the loaded text is cleared rather than
        // kept.
        s.Fields().SetValue(GeneralSetup::kFrame, QStringLiteral("old"));
        TTxtParser r;
        r.OpenText("[general]\r\nnotes=none;\r\nwheel_base=1400;\r\n");
        // An empty path together with a parser makes OpenCategory read from that parser's text.
        QVERIFY(s.store.OpenCategory(SetupCategoryId::General, {}, &r));
        QVERIFY(s.Fields().Value(GeneralSetup::kNotes).isEmpty());
        QVERIFY(s.Fields().Value(GeneralSetup::kFrame).isEmpty());
        // wheel_base is the only key given a value, and it is the only field expected to hold one.
        QCOMPARE(s.Fields().Value(GeneralSetup::kWheelBase), QStringLiteral("1400"));
    }
};

QTEST_GUILESS_MAIN(TestGeneralSetup)
#include "tst_generalsetup.moc"
