// The "Tire list" page driven through its actions, its tree and its tables over a kart fixture file:
// the tree filtering the list, sorting by a column title, miles, the history of the selected tire,
// add, edit, clone and delete through the tire dialog, the unsaved mark, saving, the leave question,
// the vehicle switch, and the remembered tree entry, column widths and splitter places.
#include "Fakes.h"
#include "core/foundation/RegistryValues.h"
#include "core/tires/TireList.h"
#include "core/tires/TireListFile.h"
#include "ui/foundation/MruComboBox.h"
#include "ui/tires/AddEditTireDialog.h"
#include "ui/tires/TiresPage.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;
using pw::test::FakeClock;
using pw::test::FakePrompter;

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH require before
// a PromptAnswer can serve as a data column in the delete, leave and vehicle-switch tables.
Q_DECLARE_METATYPE(pw::PromptAnswer)

namespace {

// Compared character for character with what the page asks, both in FakePrompter expectations and
// against the asked list, so it must match the page's wording exactly.
const QString kUnsavedQuestion = QStringLiteral("Unsaved Tire List changes exists, save now?");

// Returns an empty array when the file cannot be opened, so a missing file compares as empty
// content instead of stopping the test.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every test works on copies in its own temporary folder, so saves never touch the checked-in
// data. An unwritable destination stops the whole run with qFatal. An unreadable source leaves an
// empty copy, because ReadBytes returns nothing.
void CopyFixture(const QString& name, const QString& folder)
{
    QFile f(folder + QLatin1Char('/') + name);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(name));
    f.write(ReadBytes(QStringLiteral(PW_TEST_DATA_DIR "/tires/page/") + name));
}

// Reads the display text of a top-level cell. Table cells here have no parent, so a plain row and
// column index is enough.
QString ModelText(const QAbstractItemModel* model, int row, int column)
{
    return model->index(row, column).data().toString();
}

// Collects one column in the model's row order. For the list model that is the order the user
// sees, which the sorting and filtering tests compare against.
QStringList Column(const QAbstractItemModel* model, int column)
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << ModelText(model, row, column);
    return texts;
}

// A data folder with the kart and motorcycle fixtures, a registry of its own and the page over the
// kart list. The tire dialog is answered by `fill`, then confirmed unless `confirm` is false.
struct PageFixture {
    // QTemporaryDir removes the folder and everything saved into it when the fixture is destroyed,
    // so no test sees another test's files.
    QTemporaryDir dir;
    // An INI file inside the temporary folder takes the remembered widths and MRU entries. The
    // user's real settings are never read or written. It is declared before `page`, so the page is
    // destroyed first and never outlives the settings it writes to.
    std::unique_ptr<QSettings> registry;
    TireList list;
    FakePrompter prompter;
    FakeClock clock; // 2023-03-15
    // Declared last, so it is destroyed before the list, prompter, clock and registry it holds
    // references to.
    std::unique_ptr<TiresPage> page;
    // Runs inside the dialog runner after the dialog is built and before it is confirmed. Tests
    // use it to type into inputs or to inspect the preset values.
    std::function<void(AddEditTireDialog&)> fill;
    bool confirm = true;
    // Counts dialog runs, so a test can tell that exactly one dialog opened, or that a double
    // click reached the editor.
    int dialogs = 0;
    TireEditMode lastMode = TireEditMode::Add;

    // Both vehicle files are copied before SetFolder and OpenTireList, because opening reads the
    // kart file at once. The motorcycle file must already exist for the vehicle-switch tests.
    PageFixture()
    {
        CopyFixture(QStringLiteral("tirelist_kart.ini"), dir.path());
        CopyFixture(QStringLiteral("tirelist_mc.ini"), dir.path());
        registry =
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat);
        list.SetFolder(dir.path());
        MakePage();
        page->OpenTireList(VehicleKind::Kart);
    }
    // Kept apart from the constructor so a test can reset `page` and build a fresh one over the
    // same list, folder and registry. That is how the next start of the program is imitated.
    void MakePage()
    {
        page = std::make_unique<TiresPage>(list, prompter, registry.get(), &clock);
        // Replaces the dialog's modal run, so no window waits for a user. The mode is recorded
        // before `fill` runs. A dialog still unaccepted after `fill` is accepted when `confirm` is
        // set. The return value tells the page whether to apply the edit.
        page->SetDialogRunner([this](AddEditTireDialog& dialog) {
            ++dialogs;
            lastMode = dialog.Editor().Mode();
            if (fill)
                fill(dialog);
            // accept() passes through the dialog's own checks, so a refused value leaves the
            // result unaccepted and the runner returns false. In the refused-ID test, `fill` calls
            // accept on a bad ID, which is refused, then types K21. This call then succeeds.
            if (confirm && dialog.result() != QDialog::Accepted)
                dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
        // A fixed size gives the header clicks, cell rectangles and scroll checks known geometry
        // in every test.
        page->resize(1200, 640);
    }
    QString KartFile() const { return dir.filePath(QStringLiteral("tirelist_kart.ini")); }
    // The views' own models, so the texts read are the ones shown, in the unit and order currently
    // in use.
    const QAbstractItemModel* ListModel() const { return page->ListView()->model(); }
    const QAbstractItemModel* HistoryModel() const { return page->HistoryView()->model(); }
    QStringList ShownIds() const { return Column(ListModel(), 0); }
    // Row on screen, which after sorting differs from the tire's index in the list. It is -1 when
    // the ID is not shown.
    int Row(const QString& id) const { return ShownIds().indexOf(id); }
    // Index in the list's storage, which SelectTires and SelectedTires use. After sorting by
    // mileage K1 sits on row 2 but keeps its tire index.
    int TireIndex(const QString& id) const { return list.GetTireIndexInGrid(id); }
    // Turns IDs into list indexes before selecting. An empty list passes an empty vector to
    // SelectTires.
    void Select(const QStringList& ids) const
    {
        std::vector<int> tires;
        for (const QString& id : ids)
            tires.push_back(TireIndex(id));
        page->SelectTires(tires);
    }
    // "Group by compound|Soft" or a top entry such as "All tires".
    QModelIndex TreeEntry(const QString& path) const
    {
        const QStringList parts = path.split(QLatin1Char('|'));
        const QAbstractItemModel* model = page->TreeView()->model();
        for (int top = 0; top < model->rowCount(); ++top) {
            const QModelIndex entry = model->index(top, 0);
            if (entry.data().toString() != parts[0])
                continue;
            if (parts.size() == 1)
                return entry;
            for (int child = 0; child < model->rowCount(entry); ++child) {
                if (model->index(child, 0, entry).data().toString() == parts[1])
                    return model->index(child, 0, entry);
            }
        }
        return {};
    }
    // Changing the current index with ClearAndSelect drives the page as a click in the tree would.
    // QVERIFY2 only returns from this helper, so the calling test runs on but is already marked
    // failed.
    void ChooseEntry(const QString& path) const
    {
        const QModelIndex entry = TreeEntry(path);
        QVERIFY2(entry.isValid(), qPrintable(path));
        page->TreeView()->selectionModel()->setCurrentIndex(entry, QItemSelectionModel::ClearAndSelect);
    }
    // Builds the same "parent|child" form that TreeEntry accepts, so a remembered entry can be
    // compared as text. It is empty when the tree has no current item.
    QString CurrentEntry() const
    {
        const QModelIndex current = page->TreeView()->currentIndex();
        if (!current.isValid())
            return {};
        return current.parent().isValid()
                   ? current.parent().data().toString() + QLatin1Char('|') + current.data().toString()
                   : current.data().toString();
    }
    // Clicks the middle of the section in the header's viewport, so sorting goes through the
    // header's own click handling. The page must be shown first. For example, a section at x 300
    // with width 80 is clicked at x 340, half the header height down.
    void ClickColumnTitle(int column) const
    {
        QHeaderView* header = page->ListView()->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    }
    // A separate TireList over the same folder reads what was actually written to disk, not the
    // page's list in memory.
    TireList ReadBack(VehicleKind kind) const
    {
        TireList read(dir.path());
        read.OpenTireList(kind);
        return read;
    }
};

// Types as a user would: select all, Backspace to clear, then key clicks. Editable combo boxes are
// typed into through their line edit. Any other widget stops the run.
void Type(QWidget* input, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(input)) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    } else if (auto* box = qobject_cast<QComboBox*>(input)) {
        box->lineEdit()->selectAll();
        QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
        QTest::keyClicks(box->lineEdit(), text);
    } else {
        qFatal("no text input");
    }
}

} // namespace

// Each private slot is run as a test by QTest. Each builds its own PageFixture, so tests share no
// files, registry or page.
class TestTiresPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadingShowsTheListUnchanged()
    {
        PageFixture f;
        // File order, not text order: K10 comes after K3 here, while sorting IDs as texts puts it
        // second.
        QCOMPARE(f.ShownIds(), (QStringList{u"K1"_s, u"K2"_s, u"K3"_s, u"K10"_s}));
        QCOMPARE(f.ListModel()->headerData(8, Qt::Horizontal).toString(), QStringLiteral("Circ. new"));
        // Column 5 holds mileage, shown as stored while the unit is kilometres.
        QCOMPARE(ModelText(f.ListModel(), f.Row(u"K1"_s), 5), QStringLiteral("160.9"));
        // Notes keep their line break in the list; the row shows them on one line.
        QCOMPARE(f.list.Tire(f.TireIndex(u"K1"_s)).Field(TireField::Notes),
                 QStringLiteral("Scuffed in\r\nkeep for rain"));
        // Column 14 holds the notes, with the stored CR LF turned into a space for the row.
        QCOMPARE(ModelText(f.ListModel(), f.Row(u"K1"_s), 14), QStringLiteral("Scuffed in keep for rain"));
        QVERIFY(!f.page->ListView()->isColumnHidden(8));
        QCOMPARE(f.page->Caption(), QStringLiteral("Tire list"));
        QVERIFY(!f.page->IsDirty());
        QVERIFY(!f.page->SaveAction()->isEnabled());
        QVERIFY(f.prompter.asked.isEmpty());

        QStringList top;
        const QAbstractItemModel* tree = f.page->TreeView()->model();
        for (int row = 0; row < tree->rowCount(); ++row)
            top << ModelText(tree, row, 0);
        // No "Current setup" entry appears here; it is present only after SetMountedIds, as in the
        // filter test.
        QCOMPARE(top, (QStringList{u"All tires"_s, u"Group by compound"_s, u"Group by position"_s,
                                   u"Group by set"_s, u"Group by dimension"_s, u"Group by brand"_s}));
        // One "Soft" for "Soft" and "soft"; groups start collapsed.
        QCOMPARE(Column(tree, 0).size(), 6);
        const QModelIndex compounds = f.TreeEntry(QStringLiteral("Group by compound"));
        QCOMPARE(tree->rowCount(compounds), 2);
        // Row 1 of the tree model is the compound group, right after "All tires".
        QCOMPARE(ModelText(tree, 1, 0), QStringLiteral("Group by compound"));
        QVERIFY(!f.page->TreeView()->isExpanded(compounds));
    }

    // The motorcycle list has no circumference values, so columns 8 to 10 are hidden while column
    // 7 stays visible.
    void motorcycleHidesCircumferences()
    {
        PageFixture f;
        f.page->OpenTireList(VehicleKind::Motorcycle);
        QCOMPARE(f.ShownIds(), (QStringList{u"F5"_s, u"R5"_s}));
        for (int column = 8; column <= 10; ++column)
            QVERIFY(f.page->ListView()->isColumnHidden(column));
        QVERIFY(!f.page->ListView()->isColumnHidden(7));
    }

    void treeEntryFiltersTheList_data()
    {
        // `hiddenColumn` is the column made redundant by the chosen entry, because every shown
        // tire shares its value; -1 means none is hidden. Compound hides 4, brand hides 2, set
        // hides 7.
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("hiddenColumn");
        QTest::newRow("all tires") << "All tires" << QStringList{u"K1"_s, u"K2"_s, u"K3"_s, u"K10"_s} << -1;
        QTest::newRow("a group shows all tires")
            << "Group by compound" << QStringList{u"K1"_s, u"K2"_s, u"K3"_s, u"K10"_s} << -1;
        QTest::newRow("compound exactly, with case")
            << "Group by compound|Soft" << QStringList{u"K1"_s, u"K3"_s} << 4;
        QTest::newRow("brand") << "Group by brand|Mojo" << QStringList{u"K3"_s, u"K10"_s} << 2;
        QTest::newRow("set") << "Group by set|A" << QStringList{u"K1"_s, u"K2"_s} << 7;
        // The mounted IDs are K10, an empty slot, K2 and K77. Only K2 and K10 exist, and they
        // appear in list order. The empty slot and the unknown K77 add nothing.
        QTest::newRow("mounted tires") << "Current setup" << QStringList{u"K2"_s, u"K10"_s} << -1;
    }
    void treeEntryFiltersTheList()
    {
        QFETCH(QString, entry);
        QFETCH(QStringList, ids);
        QFETCH(int, hiddenColumn);
        PageFixture f;
        // Set before choosing, because the "Current setup" entry exists only once mounted IDs are
        // known.
        f.page->SetMountedIds(
            {QStringLiteral("K10"), QString(), QStringLiteral("K2"), QStringLiteral("K77")});
        f.ChooseEntry(entry);
        QCOMPARE(f.ShownIds(), ids);
        // Checks all 15 columns, so exactly the expected one is hidden and no other.
        for (int column = 0; column < 15; ++column)
            QCOMPARE(f.page->ListView()->isColumnHidden(column), column == hiddenColumn);
        // The remembered node index is the NodeIndexRole value of the current tree item.
        QCOMPARE(f.page->SelectedTireNodeIndex(),
                 f.page->TreeView()->currentIndex().data(TiresPage::NodeIndexRole).toInt());

        // Back to all tires: the hidden column comes back.
        f.ChooseEntry(QStringLiteral("All tires"));
        QCOMPARE(f.ShownIds().size(), 4);
        QVERIFY(!f.page->ListView()->isColumnHidden(4));
        QVERIFY(f.prompter.asked.isEmpty());
    }

    void columnTitleSorts_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QStringList>("ids");
        // Mileage compares as numbers: K2 shows 50 miles against K1's 160.9 km, and K10 is last. A
        // text compare would order it differently.
        QTest::newRow("mileage as numbers")
            << QList<int>{5} << QStringList{u"K3"_s, u"K2"_s, u"K1"_s, u"K10"_s};
        QTest::newRow("same column again reverses")
            << QList<int>{5, 5} << QStringList{u"K10"_s, u"K1"_s, u"K2"_s, u"K3"_s};
        // IDs compare as texts, so "K10" sorts before "K2".
        QTest::newRow("ids as texts") << QList<int>{0} << QStringList{u"K1"_s, u"K10"_s, u"K2"_s, u"K3"_s};
        QTest::newRow("another column starts ascending")
            << QList<int>{5, 5, 6} << QStringList{u"K3"_s, u"K2"_s, u"K1"_s, u"K10"_s};
        // Clicks toggle between ascending and descending with no unsorted third state, so three
        // clicks end ascending.
        QTest::newRow("three times is ascending again")
            << QList<int>{0, 0, 0} << QStringList{u"K1"_s, u"K10"_s, u"K2"_s, u"K3"_s};
    }
    void columnTitleSorts()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(QStringList, ids);
        PageFixture f;
        // Shown and exposed, because ClickColumnTitle needs real header geometry for the mouse
        // click.
        f.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        // K2 is selected before sorting to prove the selection follows the tire to its new row.
        f.Select({QStringLiteral("K2")});
        for (int column : clicks)
            f.ClickColumnTitle(column);
        QCOMPARE(f.ShownIds(), ids);
        // The indicator sits on the last clicked column, even when that column changed partway
        // through.
        QCOMPARE(f.page->ListView()->horizontalHeader()->sortIndicatorSection(), clicks.last());
        // The selected tire stays selected wherever it went.
        QCOMPARE(f.page->SelectedTires(), std::vector<int>{f.TireIndex(u"K2"_s)});
        QVERIFY(!f.page->IsDirty());
    }

    // A sort set on all tires still holds after filtering: K3 stays before K1, as ordered by
    // mileage.
    void sortingHoldsAcrossTreeEntries()
    {
        PageFixture f;
        f.page->SortByColumn(5);
        f.ChooseEntry(QStringLiteral("Group by compound|Soft"));
        QCOMPARE(f.ShownIds(), (QStringList{u"K3"_s, u"K1"_s}));
    }

    void milesShowLengthsInMilesAndInches()
    {
        PageFixture f;
        f.Select({QStringLiteral("K1")});
        f.page->SetDistanceUnit(QStringLiteral("miles"));
        const int row = f.Row(u"K1"_s);
        // 160.9 km / 1.609 and 1385.5 mm / 25.4, three decimals.
        QCOMPARE(ModelText(f.ListModel(), row, 5), QStringLiteral("100.000"));
        // Column 8 is the new circumference, 1385.5 mm / 25.4 = 54.547 inches.
        QCOMPARE(ModelText(f.ListModel(), row, 8), QStringLiteral("54.547"));
        // K2's stored mileage becomes 50.000 miles by the same 1.609 divisor.
        QCOMPARE(ModelText(f.ListModel(), f.Row(u"K2"_s), 5), QStringLiteral("50.000"));
        // Heat cycles in column 6 have no unit and keep their text.
        QCOMPARE(ModelText(f.ListModel(), row, 6), QStringLiteral("3"));
        // 37.200 km of the first history line.
        QCOMPARE(ModelText(f.HistoryModel(), 0, 6), QStringLiteral("23.120"));
        // Changing the unit only changes display; the stored text stays "160.9".
        QCOMPARE(f.list.Tire(f.TireIndex(u"K1"_s)).Field(TireField::Mileage), QStringLiteral("160.9"));

        // Back in metres the list shows the stored text as it is, while the history still uses
        // three decimals.
        f.page->SetDistanceUnit(QStringLiteral("metres"));
        QCOMPARE(ModelText(f.ListModel(), row, 5), QStringLiteral("160.9"));
        QCOMPARE(ModelText(f.HistoryModel(), 0, 6), QStringLiteral("37.200"));
        QVERIFY(!f.page->IsDirty());
    }

    void historyOfTheOneSelectedTire_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("tire with two lines")
            << QStringList{u"K1"_s} << QStringList{u"2024-03-02"_s, u"2024-03-09"_s};
        QTest::newRow("tire with one line") << QStringList{u"K10"_s} << QStringList{u"2024-02-12"_s};
        QTest::newRow("tire without history") << QStringList{u"K3"_s} << QStringList{};
        QTest::newRow("two tires show none") << QStringList{u"K1"_s, u"K10"_s} << QStringList{};
        QTest::newRow("no tire") << QStringList{} << QStringList{};
    }
    void historyOfTheOneSelectedTire()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, dates);
        PageFixture f;
        // K2 is selected first, so each case proves the history view is replaced by the second
        // selection and is not merely empty from the start.
        f.Select({QStringLiteral("K2")});
        f.Select(selected);
        QCOMPARE(Column(f.HistoryModel(), 0), dates);
        // Column 4 of the history view is the session type.
        QCOMPARE(f.HistoryModel()->headerData(4, Qt::Horizontal).toString(),
                 QStringLiteral("Type of session"));
    }

    void historyCells()
    {
        PageFixture f;
        f.Select({QStringLiteral("K10")});
        QStringList cells;
        for (int column = 0; column < 9; ++column)
            cells << ModelText(f.HistoryModel(), 0, column);
        // Column 6 is the session distance with three decimals, in kilometres since the unit was
        // not changed.
        QCOMPARE(cells, (QStringList{u"2024-02-12"_s, u"Bo"_s, u"RR"_s, u"Kalmar"_s, u"Race"_s, u"15"_s,
                                     u"18.000"_s, u"Reversed"_s, u"Frame B"_s}));
    }

    void commandsFollowTheSelection_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("clone");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QStringList>("menu");
        // With nothing selected, Edit stays enabled because it falls back to adding, as
        // editWithoutSelectionAddsATire shows. The list menu is then empty.
        QTest::newRow("none: edit adds, no menu") << QStringList{} << true << false << false << QStringList{};
        QTest::newRow("one") << QStringList{u"K2"_s} << true << true << true
                             << QStringList{u"Add tire"_s, u"Edit tire"_s, u"Clone tire"_s, u"Delete tire"_s};
        // With two tires only Delete works on the selection, so Edit and Clone are disabled and
        // left out of the menu.
        QTest::newRow("two") << QStringList{u"K2"_s, u"K3"_s} << false << false << true
                             << QStringList{u"Add tire"_s, u"Delete tire"_s};
    }
    void commandsFollowTheSelection()
    {
        QFETCH(QStringList, selected);
        QFETCH(bool, edit);
        QFETCH(bool, clone);
        QFETCH(bool, remove);
        QFETCH(QStringList, menu);
        PageFixture f;
        f.Select(selected);
        // Add and Refresh are checked enabled in every row, whatever the selection.
        QVERIFY(f.page->AddAction()->isEnabled());
        QVERIFY(f.page->RefreshAction()->isEnabled());
        QCOMPARE(f.page->EditAction()->isEnabled(), edit);
        QCOMPARE(f.page->CloneAction()->isEnabled(), clone);
        QCOMPARE(f.page->DeleteAction()->isEnabled(), remove);
        QStringList entries;
        // The menu is compared by entry text and order.
        for (QAction* a : f.page->ListMenuActions())
            entries << a->text();
        QCOMPARE(entries, menu);
    }

    void ctrlASelectsAllTires()
    {
        PageFixture f;
        // The shortcut goes straight to the list view without showing the page. The selection
        // comes back in tire index order 0 to 3.
        QTest::keyClick(f.page->ListView(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(f.page->SelectedTires(), (std::vector<int>{0, 1, 2, 3}));
    }

    void addTire()
    {
        PageFixture f;
        // CaptionChanged must fire once when the page becomes dirty and once more when saving
        // clears the mark.
        QSignalSpy captionSpy(f.page.get(), &TiresPage::CaptionChanged);
        f.fill = [](AddEditTireDialog& d) {
            Type(d.Input(TireField::Id), QStringLiteral("K20"));
            Type(d.Input(TireField::Position), QStringLiteral("RL"));
            Type(d.Input(TireField::Brand), QStringLiteral("Bridgestone"));
            Type(d.Input(TireField::Compound), QStringLiteral("Hard"));
            Type(d.Input(TireField::Mileage), QStringLiteral("12.5"));
            Type(d.Input(TireField::CircNew), QStringLiteral("1400"));
        };
        f.page->AddAction()->trigger();
        QCOMPARE(f.dialogs, 1);
        QCOMPARE(f.lastMode, TireEditMode::Add);
        QCOMPARE(f.ShownIds(), (QStringList{u"K1"_s, u"K2"_s, u"K3"_s, u"K10"_s, u"K20"_s}));
        // Four tires were loaded, so the new one is appended at index 4.
        const TireRecord& added = f.list.Tire(4);
        QCOMPARE(added.Id(), QStringLiteral("K20"));
        QCOMPARE(added.Field(TireField::Compound), QStringLiteral("Hard"));
        QCOMPARE(added.Field(TireField::Mileage), QStringLiteral("12.5"));
        // No purchase date was typed, so the page fills in the FakeClock date.
        QCOMPARE(added.Field(TireField::DatePurchased), QStringLiteral("2023-03-15"));
        QVERIFY(added.history.isEmpty());
        // The new tire is selected and its compound joined the tree.
        QCOMPARE(f.page->SelectedTires(), std::vector<int>{4});
        QVERIFY(f.TreeEntry(QStringLiteral("Group by compound|Hard")).isValid());
        QVERIFY(f.TreeEntry(QStringLiteral("Group by brand|Bridgestone")).isValid());
        QVERIFY(f.page->IsDirty());
        QCOMPARE(f.page->Caption(), QStringLiteral("Tire list*"));
        QCOMPARE(captionSpy.count(), 1);
        QVERIFY(f.page->SaveAction()->isEnabled());
        // Confirming the dialog writes the typed compound into the registry under this MRU key,
        // inside the test's own INI file.
        QCOMPARE(f.registry->value(QStringLiteral("MRU/TireCompound/F0")).toString(), QStringLiteral("Hard"));

        f.page->SaveAction()->trigger();
        QVERIFY(!f.page->IsDirty());
        QCOMPARE(f.page->Caption(), QStringLiteral("Tire list"));
        QCOMPARE(captionSpy.count(), 2);
        QVERIFY(!f.page->SaveAction()->isEnabled());
        const TireList read = f.ReadBack(VehicleKind::Kart);
        QCOMPARE(read.Count(), 5);
        // The saved file holds the new record's fields exactly as in memory.
        QCOMPARE(read.Tire(4).fields, added.fields);
        // Saving keeps the history of tires already in the list.
        QCOMPARE(read.Tire(0).history.size(), 2);
        QVERIFY(f.prompter.asked.isEmpty());
    }

    void cancelledDialogChangesNothing()
    {
        PageFixture f;
        // With `confirm` off, the runner leaves the dialog unaccepted and returns false, so the
        // typed K20 is thrown away.
        f.confirm = false;
        f.fill = [](AddEditTireDialog& d) { Type(d.Input(TireField::Id), QStringLiteral("K20")); };
        f.page->AddAction()->trigger();
        QCOMPARE(f.dialogs, 1);
        QCOMPARE(f.list.Count(), 4);
        QVERIFY(!f.page->IsDirty());
    }

    void refusedIdKeepsTheDialogOpen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // The duplicate check ignores case, so "k2" clashes with the existing K2.
        QTest::newRow("same ID, other case") << "k2"
                                             << "Tire ID not unique!";
        // Blanks around an ID are trimmed before comparing, so " K10 " clashes with K10.
        QTest::newRow("same ID with blanks") << " K10 "
                                             << "Tire ID not unique!";
        QTest::newRow("bracket") << "K[9]"
                                 << "A tire ID cannot contain \"[\", \"]\", \";\" or line breaks!";
    }
    void refusedIdKeepsTheDialogOpen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        PageFixture f;
        bool stayedOpen = false;
        // Runs the refusal inside the open dialog. accept() on the bad ID must fail and give focus
        // back to the ID input. Typing K21 then lets the runner's own accept succeed, so exactly
        // one tire is added.
        f.fill = [&](AddEditTireDialog& d) {
            Type(d.Input(TireField::Id), typed);
            d.accept();
            stayedOpen = d.result() != QDialog::Accepted;
            QCOMPARE(d.focusWidget(), d.Input(TireField::Id));
            Type(d.Input(TireField::Id), QStringLiteral("K21"));
        };
        // The refusal message is answered once with Ok; the asked list must hold that one message
        // and nothing else.
        f.prompter.Expect(message, PromptAnswer::Ok);
        f.page->AddAction()->trigger();
        QVERIFY(stayedOpen);
        QCOMPARE(f.prompter.asked, QStringList{message});
        QCOMPARE(f.list.Count(), 5);
        QCOMPARE(f.list.Tire(4).Id(), QStringLiteral("K21"));
    }

    void editKeepsHistoryRowAndUntouchedLengths()
    {
        PageFixture f;
        // Set to miles so the dialog shows converted values, while the check below needs the
        // stored kilometres untouched.
        f.page->SetDistanceUnit(QStringLiteral("miles"));
        f.page->resize(1000, 300);
        f.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        WindowGeometry places;
        places.tireDataPanelHeight = 200; // a short list, so there is something to scroll
        f.page->ApplySplitterPlaces(places);
        f.page->SortByColumn(5); // K3, K2, K1, K10
        f.Select({QStringLiteral("K1")});
        QScrollBar* scroll = f.page->ListView()->verticalScrollBar();
        // The short data panel must leave a scroll range, or the scroll check below would prove
        // nothing.
        QVERIFY(scroll->maximum() > 0);
        // The list is scrolled to the bottom before editing, so any reset of the view after the
        // edit would show up as a changed value.
        scroll->setValue(scroll->maximum());
        const int scrolled = scroll->value();
        f.fill = [](AddEditTireDialog& d) {
            // The dialog shows K1's mileage as 160.9 / 1.609 = 100.000 miles.
            QCOMPARE(qobject_cast<QLineEdit*>(d.Input(TireField::Mileage))->text(),
                     QStringLiteral("100.000"));
            Type(d.Input(TireField::HeatCycles), QStringLiteral("4"));
        };
        f.page->EditAction()->trigger();
        QCOMPARE(f.lastMode, TireEditMode::Edit);
        const TireRecord& k1 = f.list.Tire(f.TireIndex(u"K1"_s));
        QCOMPARE(k1.Field(TireField::HeatCycles), QStringLiteral("4"));
        // Shown in miles and inches, stored exactly as read.
        QCOMPARE(k1.Field(TireField::Mileage), QStringLiteral("160.9"));
        QCOMPARE(k1.Field(TireField::CircNew), QStringLiteral("1385.5"));
        // Untouched lengths keep their stored text and are not rounded back from the displayed
        // inches.
        QCOMPARE(k1.Field(TireField::CircCurr), QStringLiteral("1378"));
        QCOMPARE(k1.Field(TireField::Notes), QStringLiteral("Scuffed in\r\nkeep for rain"));
        QCOMPARE(k1.history.size(), 2);
        // After the edit the sort order, the selected tire and the scroll position are all as they
        // were.
        QCOMPARE(f.ShownIds(), (QStringList{u"K3"_s, u"K2"_s, u"K1"_s, u"K10"_s}));
        QCOMPARE(f.page->SelectedTires(), std::vector<int>{f.TireIndex(u"K1"_s)});
        QCOMPARE(scroll->value(), scrolled);
        QVERIFY(f.page->IsDirty());
    }

    void typedMilesAreStoredInKilometres()
    {
        PageFixture f;
        f.page->SetDistanceUnit(QStringLiteral("miles"));
        f.Select({QStringLiteral("K2")});
        f.fill = [](AddEditTireDialog& d) { Type(d.Input(TireField::Mileage), QStringLiteral("200")); };
        f.page->EditAction()->trigger();
        // 200 miles * 1.609 in full precision.
        QCOMPARE(f.list.Tire(f.TireIndex(u"K2"_s)).Field(TireField::Mileage), QStringLiteral("321.8"));
        // 321.8 km / 1.609 shows again as 200.000 miles.
        QCOMPARE(ModelText(f.ListModel(), f.Row(u"K2"_s), 5), QStringLiteral("200.000"));
    }

    void confirmingAnUntouchedEditLeavesTheListSaved()
    {
        PageFixture f;
        f.page->SetDistanceUnit(QStringLiteral("miles"));
        f.Select({QStringLiteral("K10")});
        const TireRecord before = f.list.Tire(f.TireIndex(u"K10"_s));
        // No `fill`: the runner confirms a dialog that was only opened. The record must compare
        // equal and the page must stay unmodified, even though lengths went through the miles
        // display.
        f.page->EditAction()->trigger();
        QCOMPARE(f.dialogs, 1);
        QCOMPARE(f.list.Tire(f.TireIndex(u"K10"_s)), before);
        QVERIFY(!f.page->IsDirty());
    }

    void doubleClickEditsTheTire()
    {
        PageFixture f;
        f.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        QTableView* table = f.page->ListView();
        // The cell rectangle comes from the view, so the page must be shown first. A single click
        // selects the row before the double click opens it.
        const QRect cell = table->visualRect(table->model()->index(f.Row(u"K3"_s), 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f.dialogs, 1);
        QCOMPARE(f.lastMode, TireEditMode::Edit);
    }

    void editWithoutSelectionAddsATire()
    {
        PageFixture f;
        // Edit with no selection opens the dialog in Add mode, and the typed K30 is appended.
        f.fill = [](AddEditTireDialog& d) { Type(d.Input(TireField::Id), QStringLiteral("K30")); };
        f.page->EditAction()->trigger();
        QCOMPARE(f.lastMode, TireEditMode::Add);
        QCOMPARE(f.list.Count(), 5);
        QCOMPARE(f.list.Tire(4).Id(), QStringLiteral("K30"));
    }

    void cloneTire()
    {
        PageFixture f;
        QStringList preset;
        f.Select({QStringLiteral("K1")});
        f.fill = [&](AddEditTireDialog& d) {
            // Reads the preset shown in the clone dialog for each length and identity input before
            // anything is typed.
            for (TireField field :
                 {TireField::Id, TireField::Position, TireField::Brand, TireField::Dimension,
                  TireField::Compound, TireField::Mileage, TireField::CircNew, TireField::CircCurr}) {
                QWidget* input = d.Input(field);
                auto* box = qobject_cast<QComboBox*>(input);
                // Combo boxes report their current text; the other inputs are line edits.
                preset << (box ? box->currentText() : qobject_cast<QLineEdit*>(input)->text());
            }
            Type(d.Input(TireField::Id), QStringLiteral("K1b"));
        };
        f.page->CloneAction()->trigger();
        QCOMPARE(f.lastMode, TireEditMode::Clone);
        // ID, mileage and current circumference start empty. Position, brand, dimension, compound
        // and new circumference are copied from K1.
        QCOMPARE(preset, (QStringList{u""_s, u"FL"_s, u"Vega"_s, u"10x4.50-5"_s, u"Soft"_s, u""_s,
                                      u"1385.5"_s, u""_s}));
        QCOMPARE(f.list.Count(), 5);
        const TireRecord& clone = f.list.Tire(4);
        QCOMPARE(clone.Id(), QStringLiteral("K1b"));
        QCOMPARE(clone.Field(TireField::CircNew), QStringLiteral("1385.5"));
        QCOMPARE(clone.Field(TireField::Notes), QString());
        // Notes and history are not copied, and the source K1 keeps its two history lines.
        QVERIFY(clone.history.isEmpty());
        QCOMPARE(f.list.Tire(0).history.size(), 2);
        QCOMPARE(f.page->SelectedTires(), std::vector<int>{4});
    }

    void deleteTires_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("left");
        // The question is singular for one tire and plural for several.
        QTest::newRow("one tire, OK") << QStringList{u"K3"_s} << false << PromptAnswer::Ok
                                      << "Delete this tire?" << QStringList{u"K1"_s, u"K2"_s, u"K10"_s};
        QTest::newRow("two tires by the Delete key")
            << QStringList{u"K2"_s, u"K3"_s} << true << PromptAnswer::Ok << "Delete these tires?"
            << QStringList{u"K1"_s, u"K10"_s};
        QTest::newRow("cancel keeps them")
            << QStringList{u"K2"_s, u"K3"_s} << false << PromptAnswer::Cancel << "Delete these tires?"
            << QStringList{u"K1"_s, u"K2"_s, u"K3"_s, u"K10"_s};
    }
    void deleteTires()
    {
        QFETCH(QStringList, selected);
        QFETCH(bool, byKey);
        QFETCH(PromptAnswer, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, left);
        PageFixture f;
        // Key presses reach the list only when the page is shown, active and the list has focus.
        if (byKey) {
            f.page->show();
            QVERIFY(QTest::qWaitForWindowActive(f.page.get()));
            f.page->ListView()->setFocus();
        }
        f.Select(selected);
        // The expectation is queued before the command, because the question is asked during the
        // delete itself.
        f.prompter.Expect(question, answer);
        if (byKey)
            QTest::keyClick(f.page->ListView(), Qt::Key_Delete);
        else
            f.page->DeleteAction()->trigger();
        QCOMPARE(f.prompter.asked, QStringList{question});
        QCOMPARE(f.ShownIds(), left);
        // Only a confirmed delete marks the list unsaved; Cancel leaves it clean.
        QCOMPARE(f.page->IsDirty(), answer == PromptAnswer::Ok);
        // The other tires keep their own histories.
        QCOMPARE(f.list.Tire(f.TireIndex(u"K1"_s)).history.size(), 2);
        QCOMPARE(f.list.Tire(f.TireIndex(u"K10"_s)).history.size(), 1);
        // A history line starts with its date, so its first 10 characters are "2024-02-12".
        QCOMPARE(f.list.Tire(f.TireIndex(u"K10"_s)).history.first().left(10), QStringLiteral("2024-02-12"));
        // After a confirmed delete nothing stays selected.
        if (answer == PromptAnswer::Ok)
            QVERIFY(f.page->SelectedTires().empty());
    }

    void leaveQuestion_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes saves and goes on") << PromptAnswer::Yes << true << true;
        QTest::newRow("no goes on unsaved") << PromptAnswer::No << true << false;
        QTest::newRow("cancel stays") << PromptAnswer::Cancel << false << false;
    }
    void leaveQuestion()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(bool, goOn);
        QFETCH(bool, saved);
        PageFixture f;
        QVERIFY(f.page->TiresTabSheetExit()); // nothing to ask about yet
        QVERIFY(f.prompter.asked.isEmpty());

        // The file bytes before any change, to prove below that only a Yes answer rewrites the
        // file.
        const QByteArray before = ReadBytes(f.KartFile());
        f.Select({QStringLiteral("K2")});
        f.prompter.Expect(u"Delete this tire?"_s, PromptAnswer::Ok);
        f.page->DeleteAction()->trigger();
        // Clearing the asked list leaves only the leave question to check.
        f.prompter.asked.clear();
        f.prompter.Expect(kUnsavedQuestion, answer);
        // The return value tells the caller whether the user may leave the page: Yes and No go on,
        // Cancel stays.
        QCOMPARE(f.page->TiresTabSheetExit(), goOn);
        QCOMPARE(f.prompter.asked, QStringList{kUnsavedQuestion});
        QCOMPARE(f.page->IsDirty(), !saved);
        QCOMPARE(f.page->Caption(), saved ? QStringLiteral("Tire list") : QStringLiteral("Tire list*"));
        QCOMPARE(ReadBytes(f.KartFile()) == before, !saved);
        // Saving after the delete leaves 3 tires in the file; otherwise the original 4 remain.
        QCOMPARE(f.ReadBack(VehicleKind::Kart).Count(), saved ? 3 : 4);
    }

    void failedSaveStaysUnsaved()
    {
        PageFixture f;
        f.Select({QStringLiteral("K2")});
        f.prompter.Expect(u"Delete this tire?"_s, PromptAnswer::Ok);
        f.page->DeleteAction()->trigger();
        // A folder where the file should be: the write cannot replace it.
        QVERIFY(QFile::remove(f.KartFile()));
        QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("tirelist_kart.ini")));
        f.prompter.asked.clear();
        f.prompter.Expect(kUnsavedQuestion, PromptAnswer::Yes);
        f.prompter.ExpectStartingWith(QString(),
                                      PromptAnswer::Ok); // why the write failed, in the system's words
        // A failed save on leaving keeps the user on the page. Two prompts are asked: the unsaved
        // question, then the error report.
        QVERIFY(!f.page->TiresTabSheetExit());
        QCOMPARE(f.prompter.asked.size(), 2);
        QCOMPARE(f.prompter.asked.first(), kUnsavedQuestion);
        QVERIFY(f.page->IsDirty());
        QVERIFY(f.page->SaveAction()->isEnabled());
        // The delete is still held in memory, so nothing is lost by the failed write.
        QCOMPARE(f.list.Count(), 3);
    }

    void unreadableFileIsReportedAndNotReplaced()
    {
        PageFixture f;
        // Bytes of a picture rather than text: the reader refuses them.
        const QByteArray foreign("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        {
            QFile file(f.KartFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(foreign), qint64(foreign.size()));
        }
        f.prompter.ExpectStartingWith(QString(), PromptAnswer::Ok); // what the reader refused, in its words
        f.page->OpenTireList(VehicleKind::Kart);
        // The refusal is reported once, and the list opens empty.
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY(f.ShownIds().isEmpty());
        f.fill = [](AddEditTireDialog& d) { Type(d.Input(TireField::Id), QStringLiteral("K1")); };
        // K1 is added to the empty list, which marks the page unsaved and gives the save something
        // to write.
        f.page->AddAction()->trigger();
        f.prompter.Expect(QStringLiteral("The tire list %1 could not be read and is not replaced.")
                              .arg(QDir::toNativeSeparators(f.KartFile())),
                          PromptAnswer::Ok);
        // SaveTireList returns false and names the file with native separators. The page stays
        // unsaved.
        QVERIFY(!f.page->SaveTireList());
        QCOMPARE(f.prompter.asked.last(),
                 QStringLiteral("The tire list %1 could not be read and is not replaced.")
                     .arg(QDir::toNativeSeparators(f.KartFile())));
        QVERIFY(f.page->IsDirty());
        QFile kept(f.KartFile());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The unread file keeps its original bytes, so its content is not overwritten by the new
        // list.
        QCOMPARE(kept.readAll(), foreign);
    }

    void vehicleSwitch_data()
    {
        QTest::addColumn<PromptAnswer>("answer");
        QTest::addColumn<bool>("switched");
        QTest::addColumn<int>("kartTiresInFile");
        // `kartTiresInFile` is what the kart file holds after the switch: 3 when the deletion was
        // saved, else the original 4.
        QTest::newRow("yes saves the kart list, then switches") << PromptAnswer::Yes << true << 3;
        QTest::newRow("no switches without saving") << PromptAnswer::No << true << 4;
        QTest::newRow("cancel keeps the kart") << PromptAnswer::Cancel << false << 4;
    }
    void vehicleSwitch()
    {
        QFETCH(PromptAnswer, answer);
        QFETCH(bool, switched);
        QFETCH(int, kartTiresInFile);
        PageFixture f;
        f.Select({QStringLiteral("K2")});
        f.prompter.Expect(u"Delete this tire?"_s, PromptAnswer::Ok);
        // Both answers are queued before the delete. The second one answers the unsaved question
        // that SwitchVehicle asks.
        f.prompter.Expect(kUnsavedQuestion, answer);
        f.page->DeleteAction()->trigger();
        // SwitchVehicle returns whether the switch happened; on Cancel the list stays on the kart
        // with K2 removed in memory only.
        QCOMPARE(f.page->SwitchVehicle(VehicleKind::Motorcycle), switched);
        QCOMPARE(f.prompter.asked.last(), kUnsavedQuestion);
        QCOMPARE(f.list.Vehicle(), switched ? VehicleKind::Motorcycle : VehicleKind::Kart);
        QCOMPARE(f.ShownIds(),
                 (switched ? QStringList{u"F5"_s, u"R5"_s} : QStringList{u"K1"_s, u"K3"_s, u"K10"_s}));
        QCOMPARE(f.page->IsDirty(), !switched);
        QCOMPARE(f.page->Caption(), switched ? QStringLiteral("Tire list") : QStringLiteral("Tire list*"));
        QCOMPARE(f.ReadBack(VehicleKind::Kart).Count(), kartTiresInFile);
        // The motorcycle file is never written, so it keeps its 2 tires in every case.
        QCOMPARE(f.ReadBack(VehicleKind::Motorcycle).Count(), 2);
    }

    void rememberedTreeEntry()
    {
        PageFixture f;
        f.ChooseEntry(QStringLiteral("Group by compound|Soft"));
        const int soft = f.page->SelectedTireNodeIndex();
        // A positive index shows the stored place is not the tree's first entry.
        QVERIFY(soft > 0);

        // A fresh page (the next start) given the stored index selects the same entry on loading.
        f.page.reset();
        f.MakePage();
        // The index is set before opening, so loading selects the entry and expands its group.
        f.page->SetSelectedTireNodeIndex(soft);
        f.page->OpenTireList(VehicleKind::Kart);
        QCOMPARE(f.CurrentEntry(), QStringLiteral("Group by compound|Soft"));
        QVERIFY(f.page->TreeView()->isExpanded(f.TreeEntry(QStringLiteral("Group by compound"))));
        QCOMPARE(f.ShownIds(), (QStringList{u"K1"_s, u"K3"_s}));

        // A new compound before it moves the entry; the page stays on "Soft".
        f.fill = [](AddEditTireDialog& d) {
            Type(d.Input(TireField::Id), QStringLiteral("K40"));
            Type(d.Input(TireField::Compound), QStringLiteral("Hard"));
        };
        f.page->AddAction()->trigger();
        QCOMPARE(f.CurrentEntry(), QStringLiteral("Group by compound|Soft"));
        // The new compound takes a place before "Soft", so Soft's node index grows by one. The
        // page keeps following the entry by what it shows, not by its old number.
        QCOMPARE(f.page->SelectedTireNodeIndex(), soft + 1);
        QCOMPARE(f.ShownIds(), (QStringList{u"K1"_s, u"K3"_s}));
        // K40 is Hard, so it is not shown, and the compound column stays hidden.
        QVERIFY(f.page->ListView()->isColumnHidden(4));

        f.page->RefreshAction()->trigger();
        QCOMPARE(f.CurrentEntry(), QStringLiteral("Group by compound|Soft"));

        // The motorcycle tree is shorter than the entry's place: all tires.
        f.ChooseEntry(QStringLiteral("Group by brand|Vega"));
        // "Group by brand|Vega" is node 18 in the kart tree. The K40 added above made the list
        // unsaved, so the switch asks and is answered No.
        QCOMPARE(f.page->SelectedTireNodeIndex(), 18);
        QVERIFY(f.page->ListView()->isColumnHidden(2));
        f.prompter.Expect(kUnsavedQuestion, PromptAnswer::No);
        QVERIFY(f.page->SwitchVehicle(VehicleKind::Motorcycle));
        QCOMPARE(f.page->SelectedTireNodeIndex(), -1);
        QCOMPARE(f.ShownIds(), (QStringList{u"F5"_s, u"R5"_s}));
        QVERIFY(!f.page->ListView()->isColumnHidden(2));
        // With the place dropped there is no current tree item, and the brand column is shown
        // again.
        QVERIFY(!f.page->TreeView()->currentIndex().isValid());
    }

    void deletingTheLastTireOfAnEntryShowsAllTires()
    {
        PageFixture f;
        f.ChooseEntry(QStringLiteral("Group by compound|Medium"));
        // Medium has only K2, so deleting it empties the entry.
        QCOMPARE(f.ShownIds(), QStringList{u"K2"_s});
        f.Select({QStringLiteral("K2")});
        f.prompter.Expect(u"Delete this tire?"_s, PromptAnswer::Ok);
        f.page->DeleteAction()->trigger();
        // The entry disappears with its last tire, so the page falls back to all tires with index
        // -1.
        QCOMPARE(f.page->SelectedTireNodeIndex(), -1);
        QCOMPARE(f.ShownIds(), (QStringList{u"K1"_s, u"K3"_s, u"K10"_s}));
        QVERIFY(!f.TreeEntry(QStringLiteral("Group by compound|Medium")).isValid());
    }

    void columnWidthsAreRemembered()
    {
        PageFixture f;
        f.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        f.page->ListView()->setColumnWidth(1, 77);
        f.page->HistoryView()->setColumnWidth(3, 140);
        // Each width change is written to the registry at once, without closing the page.
        QCOMPARE(ReadColumnWidths(*f.registry, QStringLiteral("TireList")).value(1), 77);
        QCOMPARE(ReadColumnWidths(*f.registry, QStringLiteral("TireHistory")).value(3), 140);
        // Width of the compound column set, then the column hidden by a compound entry: kept.
        f.page->ListView()->setColumnWidth(4, 91);
        f.ChooseEntry(QStringLiteral("Group by compound|Soft"));
        QCOMPARE(ReadColumnWidths(*f.registry, QStringLiteral("TireList")).value(4), 91);

        f.page.reset();
        f.MakePage();
        // -1 opens on all tires. A compound entry would hide column 4, and a hidden section
        // reports width 0.
        f.page->SetSelectedTireNodeIndex(-1);
        f.page->OpenTireList(VehicleKind::Kart);
        QCOMPARE(f.page->ListView()->columnWidth(1), 77);
        QCOMPARE(f.page->ListView()->columnWidth(4), 91);
        QCOMPARE(f.page->HistoryView()->columnWidth(3), 140);
    }

    void splitterPlaces_data()
    {
        QTest::addColumn<bool>("beforeShown");
        // Before the page is shown the splitters have no real sizes yet, so the stored places must
        // still be applied correctly.
        QTest::newRow("at start-up, before the page is shown") << true;
        QTest::newRow("on a shown page") << false;
    }
    void splitterPlaces()
    {
        QFETCH(bool, beforeShown);
        PageFixture f;
        WindowGeometry stored;
        stored.tireListTreeWidth = 210;
        stored.tireDataPanelHeight = 150;
        if (beforeShown)
            f.page->ApplySplitterPlaces(stored);
        f.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        if (!beforeShown)
            f.page->ApplySplitterPlaces(stored);
        WindowGeometry written;
        // StoreSplitterPlaces reads the current places back out, the same way the page's state is
        // saved.
        f.page->StoreSplitterPlaces(written);
        QCOMPARE(written.tireListTreeWidth, 210);
        QCOMPARE(written.tireDataPanelHeight, 150);
        // The first splitter size is the tree width, and the history view height matches the
        // stored data panel height.
        QCOMPARE(f.page->findChild<QSplitter*>(QStringLiteral("TireListSplitter"))->sizes().first(), 210);
        QCOMPARE(f.page->HistoryView()->height(), 150);

        // Values of 0 keep the page's own places.
        f.page->ApplySplitterPlaces(WindowGeometry{});
        WindowGeometry again;
        f.page->StoreSplitterPlaces(again);
        QCOMPARE(again.tireListTreeWidth, 210);
        QCOMPARE(again.tireDataPanelHeight, 150);
    }

    void lookAtThePage()
    {
        PageFixture f;
        // Two mounted tires add the "Current setup" entry to what is captured.
        f.page->SetMountedIds({QStringLiteral("K1"), QStringLiteral("K2")});
        f.page->resize(1366, 700);
        f.page->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        // Choosing Vega and then all tires hides and restores the brand column before the capture.
        f.ChooseEntry(QStringLiteral("Group by brand|Vega"));
        f.ChooseEntry(QStringLiteral("All tires"));
        f.Select({QStringLiteral("K1")});
        const QString dir = QDir::tempPath();
        // Renders the page to a PNG in the system temporary folder for a person to look at; only a
        // failed save fails the test.
        QVERIFY(f.page->grab().save(dir + QStringLiteral("/pacewright-tirelist.png")));
        f.fill = [&](AddEditTireDialog& d) {
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            // The dialog must fit within the 1366 by 700 page size used here.
            QVERIFY(d.width() <= 1366 && d.height() <= 700);
            QVERIFY(d.grab().save(dir + QStringLiteral("/pacewright-tiredialog.png")));
            d.reject();
        };
        // The dialog is rejected inside `fill`, and with `confirm` off the runner does not accept
        // it again, so nothing changes.
        f.confirm = false;
        f.page->EditAction()->trigger();
        QCOMPARE(f.dialogs, 1);
    }
};

// QTEST_MAIN creates the application and runs every slot. Each `_data` slot supplies the rows for
// the test of the same name. The moc include is needed because this Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TestTiresPage)
#include "tst_tirespage.moc"
