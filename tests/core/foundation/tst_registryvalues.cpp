// Values outside the data folder: window places (only real ones written, unset ones skipped on
// reading), grid column widths, and the remembered-value lists with their add, choose, load and save rules.
#include "core/foundation/RegistryValues.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Every value differs from DefaultGeometry, and each display gets its own offsets. A value read
// into the wrong display, or not read at all, therefore shows in a comparison. pitPanelPlaced
// stays unset; the non-zero place alone gets it written.
WindowGeometry SampleGeometry()
{
    WindowGeometry g;
    g.form = {10, 20, 1200, 800};
    g.maximized = true;
    for (int i = 0; i < 4; ++i)
        g.timers[i] = {100 + i, 200 + i, 300 + i, 150 + i};
    g.pitPanelTop = 5;
    g.pitPanelLeft = -6; // on a screen left of the main one
    g.tireListTreeWidth = 250;
    g.tireDataPanelHeight = 180;
    g.completedSessionsTreeWidth = 320;
    return g;
}

// Reads start from these values. Small marks such as 9 show which fields a read left untouched.
WindowGeometry DefaultGeometry()
{
    WindowGeometry g;
    g.form = {1, 1, 640, 480};
    for (auto& t : g.timers)
        t = {2, 2, 50, 50};
    g.pitPanelTop = 3;
    g.pitPanelLeft = 3;
    g.tireListTreeWidth = 9;
    g.tireDataPanelHeight = 9;
    g.completedSessionsTreeWidth = 9;
    return g;
}

// Compares the four place values field by field.
bool SamePlace(const WindowPlace& a, const WindowPlace& b)
{
    return a.top == b.top && a.left == b.left && a.width == b.width && a.height == b.height;
}

// Reads entries F0, F1, … of one list straight from the settings, up to the first missing index. A
// test thus sees what was saved, in saved order, whatever an MruList holds in memory.
QStringList Stored(QSettings& settings, const QString& list)
{
    QStringList out;
    for (int i = 0; settings.contains(QStringLiteral("MRU/%1/F%2").arg(list).arg(i)); ++i)
        out << settings.value(QStringLiteral("MRU/%1/F%2").arg(list).arg(i)).toString();
    return out;
}

} // namespace

// Each test function and each data row starts from a new, empty INI file in a temporary folder
// that the whole class shares.
class TestRegistryValues : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;
    // Held by pointer so that init can destroy one instance before it makes the next.
    std::unique_ptr<QSettings> mSettings;

private Q_SLOTS:
    // Runs before every test function and every data row. Removing the file gives each run an
    // empty store.
    void init()
    {
        mSettings.reset(); // it writes back what it holds: gone before the file goes
        QFile::remove(mDir.filePath(u"registry.ini"_s));
        mSettings = std::make_unique<QSettings>(mDir.filePath(u"registry.ini"_s), QSettings::IniFormat);
    }

    // ReadWindowGeometry returns true when every place was read. The negative left and the last
    // splitter width come back unchanged.
    void geometryRoundTrip()
    {
        const WindowGeometry written = SampleGeometry();
        WriteWindowGeometry(*mSettings, written);
        WindowGeometry read = DefaultGeometry();
        QVERIFY(ReadWindowGeometry(*mSettings, read));
        QVERIFY(SamePlace(read.form, written.form));
        QCOMPARE(read.maximized, true);
        for (int i = 0; i < 4; ++i)
            QVERIFY(SamePlace(read.timers[i], written.timers[i]));
        QCOMPARE(read.pitPanelLeft, -6);
        QCOMPARE(read.completedSessionsTreeWidth, 320);
    }

    // A window with a missing or unreadable value keeps its default; the windows after it are read.
    void geometrySkipsAnUnsetWindow_data()
    {
        QTest::addColumn<QString>("damage"); // value removed or made unreadable
        QTest::addColumn<QString>("text");   // empty: removed
        // The display number, counted from 1 as in the keys, whose place must keep its default.
        QTest::addColumn<int>("skippedTimer");
        QTest::newRow("third display lacks its left") << "Timer3Left"
                                                      << "" << 3;
        QTest::newRow("third display width unreadable") << "Timer3Width"
                                                        << "wide" << 3;
        QTest::newRow("third display width not positive") << "Timer3Width"
                                                          << "0" << 3;
        QTest::newRow("first display lacks its height") << "Timer1Height"
                                                        << "" << 1;
        // A top of 250000 is treated like a missing value.
        QTest::newRow("fourth display top out of range") << "Timer4Top"
                                                         << "250000" << 4;
    }

    // After a full write, one key is removed or overwritten. The read then reports false, and the
    // whole place of that display, all four values, keeps its default. The form, the other
    // displays, the pit board and the splitters are still read.
    void geometrySkipsAnUnsetWindow()
    {
        QFETCH(QString, damage);
        QFETCH(QString, text);
        QFETCH(int, skippedTimer);
        const WindowGeometry written = SampleGeometry();
        WriteWindowGeometry(*mSettings, written);
        if (text.isEmpty())
            mSettings->remove(u"Coords/"_s + damage);
        else
            mSettings->setValue(u"Coords/"_s + damage, text);
        const WindowGeometry defaults = DefaultGeometry();
        WindowGeometry read = defaults;
        QVERIFY(!ReadWindowGeometry(*mSettings, read));
        QVERIFY(SamePlace(read.form, written.form));
        for (int i = 0; i < 4; ++i)
            QVERIFY(
                SamePlace(read.timers[i], i + 1 == skippedTimer ? defaults.timers[i] : written.timers[i]));
        QCOMPARE(read.pitPanelTop, written.pitPanelTop);
        QCOMPARE(read.pitPanelLeft, written.pitPanelLeft);
        QVERIFY(read.pitPanelPlaced);
        QCOMPARE(read.completedSessionsTreeWidth, written.completedSessionsTreeWidth);
    }

    // Older versions stored 0 for the displays of slots never started: a two-driver session left
    // zeros for the third and fourth display ahead of the pit board's place.
    void zerosOfOlderFilesDoNotHideThePitBoard()
    {
        // Zeros in all four values of displays 3 and 4 make their places unset, so those displays
        // keep their defaults. The pit board place and the splitter width are still read. The
        // return value is not checked here.
        WriteWindowGeometry(*mSettings, SampleGeometry());
        for (const char* stem : {"Timer3", "Timer4"})
            for (const char* value : {"Top", "Left", "Width", "Height"})
                mSettings->setValue(QStringLiteral("Coords/%1%2").arg(QLatin1String(stem), QLatin1String(value)), 0);
        const WindowGeometry defaults = DefaultGeometry();
        WindowGeometry read = defaults;
        ReadWindowGeometry(*mSettings, read);
        QVERIFY(SamePlace(read.timers[1], SampleGeometry().timers[1]));
        QVERIFY(SamePlace(read.timers[2], defaults.timers[2]));
        QVERIFY(SamePlace(read.timers[3], defaults.timers[3]));
        QCOMPARE(read.pitPanelTop, 5);
        QCOMPARE(read.pitPanelLeft, -6);
        QCOMPARE(read.tireListTreeWidth, 250);
    }

    // A default WindowGeometry leaves displays 3 and 4 empty and the tire list width unset, and
    // none of their keys may be written. A later read keeps its defaults for them, yet displays 1
    // and 2 and the pit board place come back.
    void onlyRealPlacesAreWritten()
    {
        WindowGeometry g; // as after a two-driver session: displays 3 and 4 never shown
        g.form = {10, 20, 1200, 700};
        g.timers[0] = {30, 40, 360, 200};
        g.timers[1] = {30, 420, 360, 200};
        g.pitPanelTop = 300;
        g.pitPanelLeft = 500;
        WriteWindowGeometry(*mSettings, g);
        // Keys name displays from 1, so "Timer3" and "Timer4" belong to timers[2] and timers[3].
        for (const char* key :
             {"Timer3Top", "Timer3Width", "Timer4Left", "Timer4Height", "TireListTreeWidth"})
            QVERIFY2(!mSettings->contains(QStringLiteral("Coords/") + QLatin1String(key)), key);
        WindowGeometry read = DefaultGeometry();
        ReadWindowGeometry(*mSettings, read);
        QVERIFY(SamePlace(read.timers[1], g.timers[1]));
        QVERIFY(SamePlace(read.timers[2], DefaultGeometry().timers[2]));
        QCOMPARE(read.pitPanelTop, 300);
        QCOMPARE(read.pitPanelLeft, 500);
    }

    // Writing an empty place does not delete the place already stored. The second write changes
    // the form, but display 3 keeps its place from the first write, and the read still succeeds.
    void unsetWindowLeavesItsStoredPlace()
    {
        WriteWindowGeometry(*mSettings, SampleGeometry());
        WindowGeometry g = SampleGeometry();
        g.timers[2] = {};
        g.form = {1, 2, 800, 600};
        WriteWindowGeometry(*mSettings, g);
        WindowGeometry read = DefaultGeometry();
        QVERIFY(ReadWindowGeometry(*mSettings, read));
        QVERIFY(SamePlace(read.timers[2], SampleGeometry().timers[2]));
        QVERIFY(SamePlace(read.form, g.form));
    }

    // The pit board place is written when pitPanelPlaced is set, even at 0, 0. Without the flag it
    // is written only for a place other than 0, 0. On reading, the flag follows whether the place
    // was found.
    void pitBoardPlace_data()
    {
        QTest::addColumn<bool>("placed");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<bool>("stored");
        QTest::newRow("never placed") << false << 0 << 0 << false;
        QTest::newRow("placed at the screen's corner") << true << 0 << 0 << true;
        QTest::newRow("place given without the flag") << false << 0 << 40 << true;
    }

    void pitBoardPlace()
    {
        QFETCH(bool, placed);
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(bool, stored);
        WindowGeometry g;
        g.pitPanelPlaced = placed;
        g.pitPanelTop = top;
        g.pitPanelLeft = left;
        WriteWindowGeometry(*mSettings, g);
        // PitPanelTop stands for the whole stored place.
        QCOMPARE(mSettings->contains("Coords/PitPanelTop"), stored);
        WindowGeometry read = DefaultGeometry();
        ReadWindowGeometry(*mSettings, read);
        QCOMPARE(read.pitPanelPlaced, stored);
        QCOMPARE(read.pitPanelTop, stored ? top : DefaultGeometry().pitPanelTop);
        QCOMPARE(read.pitPanelLeft, stored ? left : DefaultGeometry().pitPanelLeft);
    }

    // Zero and negative splitter sizes are not written. A zero found in the file is skipped on
    // reading, so both sizes keep the default 9, while the positive completed-sessions width is
    // read.
    void splittersOnlyWhenPositive()
    {
        WindowGeometry written = SampleGeometry();
        written.tireListTreeWidth = 0;
        written.tireDataPanelHeight = -4;
        WriteWindowGeometry(*mSettings, written);
        QVERIFY(!mSettings->contains("Coords/TireDataPanelHeight"));
        mSettings->setValue("Coords/TireListTreeWidth", 0); // as older versions wrote
        WindowGeometry read = DefaultGeometry();
        ReadWindowGeometry(*mSettings, read);
        QCOMPARE(read.tireListTreeWidth, 9);
        QCOMPARE(read.tireDataPanelHeight, 9);
        QCOMPARE(read.completedSessionsTreeWidth, 320);
    }

    // Widths live under "ColWidths/<grid>/Col<n>", counted from 0. A write replaces the grid's
    // whole list, so after {50, 60} the old third and fourth widths are gone. Zero is kept as a
    // width, an unreadable entry reads as -1 in its place, grids do not mix, and an unknown grid
    // gives an empty list.
    void columnWidths()
    {
        WriteColumnWidths(*mSettings, u"TireList"_s, {40, 120, 0, 75});
        WriteColumnWidths(*mSettings, u"Maintenance2"_s, {10});
        QCOMPARE(ReadColumnWidths(*mSettings, u"TireList"_s), (QList<int>{40, 120, 0, 75}));
        WriteColumnWidths(*mSettings, u"TireList"_s, {50, 60});
        QCOMPARE(ReadColumnWidths(*mSettings, u"TireList"_s), (QList<int>{50, 60}));
        mSettings->setValue(u"ColWidths/TireList/Col1"_s, u"wide"_s);
        QCOMPARE(ReadColumnWidths(*mSettings, u"TireList"_s), (QList<int>{50, -1}));
        QCOMPARE(ReadColumnWidths(*mSettings, u"Maintenance2"_s), QList<int>{10});
        QVERIFY(ReadColumnWidths(*mSettings, u"OrderStatus"_s).isEmpty());
    }

    // The newest text comes first and there is room for 5. After "a" to "f" the oldest, "a", has
    // gone. Each Add of a new text saves the list at once and returns true.
    void sixthEntryDropsTheOldest()
    {
        MruList list(mSettings.get(), u"EventName"_s, 5);
        for (const char* t : {"a", "b", "c", "d", "e", "f"})
            QVERIFY(list.Add(QLatin1String(t)));
        QCOMPARE(list.Items(), (QStringList{u"f"_s, u"e"_s, u"d"_s, u"c"_s, u"b"_s}));
        QCOMPARE(Stored(*mSettings, u"EventName"_s), (QStringList{u"f"_s, u"e"_s, u"d"_s, u"c"_s, u"b"_s}));
    }

    // Add returns false and saves nothing for an empty text or for one already listed. An existing
    // text still moves to the top in memory, so "c" goes from the middle to the front while the
    // stored order stays e, d, c, b, a.
    void knownEntryMovesUpWithoutSaving()
    {
        MruList list(mSettings.get(), u"Gasoline"_s, 5);
        for (const QString& t : {u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s})
            list.Add(t);
        QVERIFY(!list.Add(u"c"_s));
        QVERIFY(!list.Add(u""_s));
        QCOMPARE(list.Items(), (QStringList{u"c"_s, u"e"_s, u"d"_s, u"b"_s, u"a"_s}));
        QCOMPARE(Stored(*mSettings, u"Gasoline"_s), (QStringList{u"e"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s}));
        // Choose(3) moves the fourth item, "b", to the front, again without saving. The next
        // saving Add writes the order in use with "g" on top and drops the last item, "a".
        list.Choose(3);
        QCOMPARE(list.Items(), (QStringList{u"b"_s, u"c"_s, u"e"_s, u"d"_s, u"a"_s}));
        QCOMPARE(Stored(*mSettings, u"Gasoline"_s), (QStringList{u"e"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s}));
        // The next save writes the order in use.
        list.Add(u"g"_s);
        QCOMPARE(Stored(*mSettings, u"Gasoline"_s), (QStringList{u"g"_s, u"b"_s, u"c"_s, u"e"_s, u"d"_s}));
    }

    // Load reads F0 as the top entry. With a size of 0 all twelve entries are kept, and a key not
    // of the F form is ignored.
    void loadPutsF0OnTop()
    {
        for (int i = 0; i < 12; ++i)
            mSettings->setValue(QStringLiteral("MRU/SparkPlug/F%1").arg(i), QStringLiteral("p%1").arg(i));
        mSettings->setValue(u"MRU/SparkPlug/Other"_s, u"ignored"_s);
        MruList list(mSettings.get(), u"SparkPlug"_s, 0);
        list.Load();
        QCOMPARE(list.Items().size(), 12);
        QCOMPARE(list.Items().first(), QStringLiteral("p0"));
        QCOMPARE(list.Items()[10], QStringLiteral("p10"));
        // SetListName loads again under the new name and size. Five keeps p0 to p4, and a list
        // with no stored entries gives an empty list.
        list.SetListName(u"SparkPlug"_s, 5);
        QCOMPARE(list.Items(), (QStringList{u"p0"_s, u"p1"_s, u"p2"_s, u"p3"_s, u"p4"_s}));
        list.SetListName(u"Unused"_s, 5);
        QVERIFY(list.Items().isEmpty());
    }

    // "PartName" is kept to 50 in the part dialog but to 5 in the order dialog: a save from the order
    // dialog must not cut the list to 5.
    void smallerBoxKeepsTheLargerList()
    {
        // The large list saves part49 down to part0, fifty entries in all.
        MruList large(mSettings.get(), u"PartName"_s, 50);
        for (int i = 0; i < 50; ++i)
            large.Add(QStringLiteral("part%1").arg(i));
        // The small list loads only the newest five, part49 to part46.
        MruList small(mSettings.get(), u"PartName"_s, 5);
        small.Load();
        QCOMPARE(small.Items().size(), 5);
        // The save keeps the fifty stored entries. "new" goes on top and only the oldest, part0,
        // drops, so index 5 holds part45.
        QVERIFY(small.Add(u"new"_s));
        QCOMPARE(small.Items(), (QStringList{u"new"_s, u"part49"_s, u"part48"_s, u"part47"_s, u"part46"_s}));
        const QStringList stored = Stored(*mSettings, u"PartName"_s);
        QCOMPARE(stored.size(), 50);
        QCOMPARE(stored.first(), QStringLiteral("new"));
        QCOMPARE(stored[5], QStringLiteral("part45"));
        QCOMPARE(stored.last(), QStringLiteral("part1")); // only the oldest gave way
        // A text the small box never loaded is moved up, not duplicated.
        QVERIFY(small.Add(u"part10"_s));
        // part10 is taken from its old place, so the count stays at 50 and no other entry drops.
        const QStringList again = Stored(*mSettings, u"PartName"_s);
        QCOMPARE(again.size(), 50);
        QCOMPARE(again.first(), QStringLiteral("part10"));
        QCOMPARE(again.count(u"part10"_s), 1);
    }

    // Without settings the list works in memory and keeps its size of 2, so the third Add drops
    // "a".
    void noSettingsKeepsListInMemory()
    {
        MruList list(nullptr, u"EventName"_s, 2);
        list.Add(u"a"_s);
        list.Add(u"b"_s);
        list.Add(u"c"_s);
        QCOMPARE(list.Items(), (QStringList{u"c"_s, u"b"_s}));
    }
};

QTEST_GUILESS_MAIN(TestRegistryValues)
#include "tst_registryvalues.moc"
