// The grouped grid: group caption rows, rows hidden by the page that keep their values, spans of group
// rows and merged cells, edits through the model, and the remembered-values cell editor with Tab.
#include "core/setups/SetupGrid.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"
#include "ui/foundation/MruCellDelegate.h"
#include "ui/foundation/MruComboBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Five rows as group, caption, key and list name. Rows that share a group get one caption row
// above them, and the last row has an empty group, so it gets none. All shown, grid rows 0 to 4
// land on model rows 1, 2, 4, 5 and 6.
const std::array<SetupGridRow, 5> kRows = {{
    {"Crank", "Crankshaft", "crankshaft", "CrankList"},
    {"Crank", "Rod", "rod", "RodList"},
    {"Head", "Head", "head", "HeadList"},
    {"Head", "Squish", "squish", "SquishList"},
    {"", "Other", "other", "OtherList"},
}};

// A grid of corners: a length, a row only the program fills and a row without remembered list.
const std::array<SetupGridRow, 4> kCornerRows = {{
    {.caption = "ID", .key = "id", .listName = "IDKey"},
    {.caption = "Mileage [km]",
     .key = "mileage",
     .listName = "TireMileageKey",
     .unit = FieldUnit::Kilometres,
     .milesCaption = "Mileage [miles]"},
    {.caption = "Circumference",
     .key = "circumference",
     .listName = "TireCircumferenceKey",
     .editable = false},
    {.caption = "Notes", .key = "notes"},
}};
// Grid row indices into kCornerRows. They must follow that array's order, because SetCell,
// CellIndex and ModelRow all take grid rows.
constexpr int kId = 0;
constexpr int kMileage = 1;
constexpr int kCircumference = 2;
constexpr int kNotes = 3;
// The four corner columns. A grid built from these has four value columns, and their captions
// become the model's horizontal headers after the caption column.
constexpr SetupGridColumn kCorners[] = {{"FL"}, {"FR"}, {"RL"}, {"RR"}};

// Reads the horizontal header of every model column, left to right. Column 0 is the caption
// column, whose header comes out empty in columnsShown.
QStringList Headers(const QAbstractItemModel& model)
{
    QStringList out;
    for (int c = 0; c < model.columnCount(); ++c)
        out << model.headerData(c, Qt::Horizontal).toString();
    return out;
}

// The model's rows as "[group]" or the item caption, joined by "|".
QString Layout(const GroupedGridModel& model)
{
    // Walks the model's rows, not the grid's, so hidden rows and dropped group captions show up as
    // missing entries.
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString text = model.index(r, 0).data().toString();
        // GroupRowRole tells a group caption row from an item row. Both carry their text in column
        // 0.
        rows << (model.index(r, 0).data(GroupedGridModel::GroupRowRole).toBool()
                     ? QLatin1Char('[') + text + QLatin1Char(']')
                     : text);
    }
    return rows.join(QLatin1Char('|'));
}

// Spans in model coordinates as "row,column+count", joined by spaces. For example, "0,0+5" is
// model row 0 spanning from column 0 over five columns.
QString SpansText(const GroupedGridModel& model)
{
    QStringList out;
    for (const auto& s : model.Spans())
        out << QStringLiteral("%1,%2+%3").arg(s.row).arg(s.column).arg(s.columnCount);
    return out.join(QLatin1Char(' '));
}

} // namespace

// Each slot builds its own grid, model and view. The only state shared between slots is the
// temporary directory and the settings file that holds the remembered lists.
class TestGroupedGrid : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;
    // Rebuilt before every slot. Views take this pointer to read and write the remembered lists
    // under "MRU/<list>/F<n>".
    std::unique_ptr<QSettings> mSettings;

private Q_SLOTS:
    void init()
    {
        // Removing the file first keeps a list written by one slot from showing up as an entry in
        // the next.
        QFile::remove(mDir.filePath(u"registry.ini"_s));
        mSettings = std::make_unique<QSettings>(mDir.filePath(u"registry.ini"_s), QSettings::IniFormat);
    }

    void groupRowsAndHiddenRows_data()
    {
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QString>("layout");
        // Every row is shown: two group captions, four items, then Other with no caption.
        QTest::newRow("all shown") << QList<int>{} << "[Crank]|Crankshaft|Rod|[Head]|Head|Squish|Other";
        // Hiding both Crank rows also drops the [Crank] caption, so no empty group is left behind.
        QTest::newRow("a hidden group leaves no caption") << QList<int>{0, 1} << "[Head]|Head|Squish|Other";
        QTest::newRow("one row of a group hidden")
            << QList<int>{1} << "[Crank]|Crankshaft|[Head]|Head|Squish|Other";
        // Hiding both Head rows drops [Head]. Other has no group, so it follows Rod directly.
        QTest::newRow("a row without group after a hidden one")
            << QList<int>{2, 3} << "[Crank]|Crankshaft|Rod|Other";
    }
    void groupRowsAndHiddenRows()
    {
        QFETCH(QList<int>, hidden);
        QFETCH(QString, layout);
        // Four value columns. The list length only matters to the editor tests.
        SetupGrid grid(kRows, 4, kLongCellLists);
        GroupedGridModel model(&grid);
        // The predicate takes grid rows, not model rows.
        model.SetRowShown([&](int row) { return !hidden.contains(row); });
        QCOMPARE(Layout(model), layout);
    }

    void hiddenRowsKeepTheirValues()
    {
        SetupGrid grid(kRows, 4, kLongCellLists);
        grid.SetCell(1, 0, QStringLiteral("Pankl"));
        bool showRod = true;
        GroupedGridModel model(&grid);
        // The lambda reads showRod by reference, so the model only sees a change when Rebuild
        // runs. That is why each flip of showRod is followed by Rebuild.
        model.SetRowShown([&](int row) { return row != 1 || showRod; });
        showRod = false;
        model.Rebuild();
        // ModelRow gives -1 for a grid row that is hidden.
        QCOMPARE(model.ModelRow(1), -1);
        // Model column 1 is the first value column, which is grid column 0. This edits Crankshaft
        // while Rod is out of the model.
        QVERIFY(model.setData(model.index(model.ModelRow(0), 1), QStringLiteral("Stock")));
        showRod = true;
        model.Rebuild();
        // Rod's value came through being hidden and shown again untouched.
        QCOMPARE(model.index(model.ModelRow(1), 1).data().toString(), QStringLiteral("Pankl"));
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("Stock"));
    }

    void columnsAndHeadings()
    {
        // The grid holds 16 columns. The model starts with the caption column plus as many value
        // columns as it is told.
        SetupGrid grid(kRows, 16, kLongCellLists);
        grid.SetCell(0, 3, QStringLiteral("fourth"));
        GroupedGridModel model(&grid);
        // The caption function takes the zero-based grid column. So model column 4 is grid column
        // 3, captioned "Cylinder 4".
        model.SetColumnCaption([](int c) { return QStringLiteral("Cylinder %1").arg(c + 1); });
        model.SetValueColumns(4);
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Cylinder 4"));
        // Model row 1 is Crankshaft, because row 0 is the [Crank] caption.
        QCOMPARE(model.index(1, 4).data().toString(), QStringLiteral("fourth"));
        model.SetValueColumns(99); // no more than the grid holds
        // 99 is clamped to the grid's 16 columns, giving 16 plus the caption column.
        QCOMPARE(model.columnCount(), 17);
        model.SetValueColumns(2);
        // Shrinking the shown columns does not clear the values of the columns no longer shown.
        QCOMPARE(grid.Cell(0, 3), QStringLiteral("fourth")); // columns out of use keep their values
    }

    void spans_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QString>("spans");
        // Merges: row 0 over cylinders 1-2 and 3-4, row 3 over cylinders 2-4.
        QTest::newRow("four columns") << 4 << QList<int>{} << "0,0+5 3,0+5 1,1+2 1,3+2 5,2+3";
        // With three value columns, the merge at grid columns 2 and 3 keeps one cell and so has no
        // span. Squish's merge is cut from three cells to two.
        QTest::newRow("three columns cut the last merges") << 3 << QList<int>{} << "0,0+4 3,0+4 1,1+2 5,2+2";
        // With two value columns, Squish's merge keeps only grid column 1, a single cell, so it
        // has no span.
        QTest::newRow("two columns leave no single-cell span") << 2 << QList<int>{} << "0,0+3 3,0+3 1,1+2";
        // With Crankshaft hidden, [Crank] moves up to model row 0 and [Head] to model row 2.
        // Squish lands on model row 4 and keeps its three cells.
        QTest::newRow("a hidden row has no span") << 4 << QList<int>{0} << "0,0+5 2,0+5 4,2+3";
    }
    void spans()
    {
        QFETCH(int, columns);
        QFETCH(QList<int>, hidden);
        QFETCH(QString, spans);
        SetupGrid grid(kRows, 16, kLongCellLists);
        // Each merge reads as grid row, first grid column and cell count, as the expected spans
        // bear out.
        grid.SetMerges({{0, 0, 2}, {0, 2, 2}, {3, 1, 3}});
        GroupedGridModel model(&grid);
        model.SetRowShown([&](int row) { return !hidden.contains(row); });
        model.SetValueColumns(columns);
        QCOMPARE(SpansText(model), spans);

        GroupedGridView view(mSettings.get());
        view.SetGridModel(&model);
        // The view must apply every span the model reports as a real view span of the same width.
        for (const auto& s : model.Spans())
            QCOMPARE(view.columnSpan(s.row, s.column), s.columnCount);
    }

    // The columns a page shows need not be the first ones (the corners beside the front monoshock).
    void columnsShown_data()
    {
        // Grid columns to show, in the order given.
        QTest::addColumn<QList<int>>("columns");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("spans");
        // Merges: ID over all four corners, mileage over FR and RL.
        QTest::newRow("all corners") << QList<int>{0, 1, 2, 3}
                                     << QStringList{u""_s, u"FL"_s, u"FR"_s, u"RL"_s, u"RR"_s}
                                     << u"0,1+4 1,2+2"_s;
        // Without FR, ID's merge covers FL, RL and RR as three neighbouring model cells. Mileage
        // keeps only RL, one cell, so it has no span.
        QTest::newRow("FR hidden: the rest of a merge stays one cell, a merge cut to one cell is none")
            << QList<int>{0, 2, 3} << QStringList{u""_s, u"FL"_s, u"RL"_s, u"RR"_s} << u"0,1+3"_s;
        QTest::newRow("the rear corners")
            << QList<int>{2, 3} << QStringList{u""_s, u"RL"_s, u"RR"_s} << u"0,1+2"_s;
        // 7 and -1 are not columns of the grid and are dropped, and the second 3 adds nothing.
        // With only RR left, ID's merge is one cell and has no span.
        QTest::newRow("columns the grid lacks are left out")
            << QList<int>{3, 7, -1, 3} << QStringList{u""_s, u"RR"_s} << u""_s;
    }
    void columnsShown()
    {
        QFETCH(QList<int>, columns);
        QFETCH(QStringList, headers);
        QFETCH(QString, spans);
        SetupGrid grid(kCornerRows, kCorners, kShortCellLists);
        grid.SetMerges({{kId, 0, 4}, {kMileage, 1, 2}});
        grid.SetCell(kNotes, 3, QStringLiteral("RR notes"));
        GroupedGridModel model(&grid);
        model.SetColumns(columns);
        QCOMPARE(Headers(model), headers);
        QCOMPARE(SpansText(model), spans);
        // CellIndex is invalid exactly for the grid columns left out. For a shown one, GridColumn
        // maps the model column back to it.
        for (int c = 0; c < grid.ColumnCount(); ++c) {
            const QModelIndex cell = model.CellIndex(kNotes, c);
            QCOMPARE(cell.isValid(), columns.contains(c));
            if (cell.isValid())
                QCOMPARE(model.GridColumn(cell.column()), c);
        }
        if (columns.contains(3))
            QCOMPARE(model.CellIndex(kNotes, 3).data().toString(), QStringLiteral("RR notes"));
    }

    // Lengths show in miles and are typed in miles; the file keeps kilometres.
    void lengthsInTheDistanceUnit()
    {
        SetupGrid grid(kCornerRows, kCorners, kShortCellLists);
        // The stored value stays in kilometres.
        grid.SetCell(kMileage, 0, QStringLiteral("1609"));
        GroupedGridModel model(&grid);
        model.SetMiles(true);
        const QModelIndex mileage = model.CellIndex(kMileage, 0);
        // 1609 shows as 1000.000 and 100 typed is stored as 160.9, so this conversion uses 1.609
        // km per mile. Miles are shown with three decimals.
        QCOMPARE(mileage.data().toString(), QStringLiteral("1000.000"));
        // StoredRole gives the grid's text, not the converted one.
        QCOMPARE(mileage.data(GroupedGridModel::StoredRole).toString(), QStringLiteral("1609"));
        QCOMPARE(model.index(model.ModelRow(kMileage), 0).data().toString(),
                 QStringLiteral("Mileage [miles]"));
        // Writing back the shown text is refused. This keeps 1609 from being turned into a rounded
        // value merely by leaving the cell.
        QVERIFY(!model.setData(mileage, QStringLiteral("1000.000"))); // left as shown: kept exactly
        QCOMPARE(grid.Cell(kMileage, 0), QStringLiteral("1609"));
        QVERIFY(model.setData(mileage, QStringLiteral("100")));
        QCOMPARE(grid.Cell(kMileage, 0), QStringLiteral("160.9"));
        // Switching back shows the stored kilometres as they are, with no decimals added.
        model.SetMiles(false);
        QCOMPARE(mileage.data().toString(), QStringLiteral("160.9"));
        QCOMPARE(model.index(model.ModelRow(kMileage), 0).data().toString(), QStringLiteral("Mileage [km]"));
    }

    // A category's rules decide an edit: they may refuse it or change other cells of the row.
    void editFunctionDecides()
    {
        SetupGrid grid(kCornerRows, kCorners, kShortCellLists);
        GroupedGridModel model(&grid);
        QList<std::pair<int, int>> asked;
        // The edit function gets grid row and column and has the final say. Returning false
        // refuses the edit, and it may write any cells itself.
        model.SetEditFunction([&](int row, int column, const QString& text) {
            asked.append({row, column});
            if (text == QLatin1String("bad"))
                return false;
            grid.SetCell(row, column, text);
            // Flipping the low bit pairs corner columns, 0 with 1 and 2 with 3.
            grid.SetCell(row, column ^ 1, text); // the mirror corner
            return true;
        });
        QSignalSpy edited(&model, &GroupedGridModel::CellEdited);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // A refused edit gives no CellEdited and no dataChanged.
        QVERIFY(!model.setData(model.CellIndex(kId, 2), QStringLiteral("bad")));
        QCOMPARE(edited.count(), 0);
        QCOMPARE(changed.count(), 0);
        QVERIFY(model.setData(model.CellIndex(kId, 2), QStringLiteral("-1.5")));
        // The function was asked for both tries, the refused one and the accepted one.
        QCOMPARE(asked, (QList<std::pair<int, int>>{{kId, 2}, {kId, 2}}));
        QCOMPARE(grid.Cell(kId, 3), QStringLiteral("-1.5"));
        QCOMPARE(edited.count(), 1);
        QCOMPARE(changed.count(), 1);
        const QModelIndex from = changed.at(0).at(0).value<QModelIndex>();
        const QModelIndex to = changed.at(0).at(1).value<QModelIndex>();
        // A single dataChanged covers both the edited column and the mirror the function wrote, so
        // the view repaints both.
        QVERIFY(from.column() <= model.ModelColumn(2) && to.column() >= model.ModelColumn(3));
        // A row the program fills is not offered to the rules at all.
        QVERIFY(!model.setData(model.CellIndex(kCircumference, 0), QStringLiteral("1850")));
        QCOMPARE(asked.size(), 2);
    }

    void editsGoIntoTheGrid()
    {
        SetupGrid grid(kRows, 4, kLongCellLists);
        grid.SetMerges({{0, 0, 2}});
        GroupedGridModel model(&grid);
        model.SetValueColumns(4);
        QSignalSpy edited(&model, &GroupedGridModel::CellEdited);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // A merged cell takes the edit across its merge, and the view hears of the whole range.
        QVERIFY(model.setData(model.index(1, 2), QStringLiteral("Hot Rods")));
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("Hot Rods"));
        QCOMPARE(grid.Cell(0, 1), QStringLiteral("Hot Rods"));
        QCOMPARE(grid.Cell(0, 2), QString());
        QCOMPARE(edited.count(), 1);
        // CellEdited carries the grid row and the grid column that was edited.
        QCOMPARE(edited.at(0).at(0).toInt(), 0);
        QCOMPARE(edited.at(0).at(1).toInt(), 1);
        const QModelIndex from = changed.at(0).at(0).value<QModelIndex>();
        const QModelIndex to = changed.at(0).at(1).value<QModelIndex>();
        QCOMPARE(from.row(), 1);
        QCOMPARE(to.row(), 1);
        // dataChanged reaches from the merge's first model column to its last, not just the edited
        // cell.
        QVERIFY(from.column() <= 1 && to.column() >= 2);

        // The same text again is no edit.
        QVERIFY(!model.setData(model.index(1, 1), QStringLiteral("Hot Rods")));
        QCOMPARE(edited.count(), 1);

        // Captions and group rows take no edit.
        QVERIFY(!model.setData(model.index(1, 0), QStringLiteral("x")));
        QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("x")));
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(!(model.flags(model.index(1, 0)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
        // The list name each row hands to the cell editor comes from the row's list field.
        QCOMPARE(model.index(2, 1).data(kMruListNameRole).toString(), QStringLiteral("RodList"));

        // A cell text that looks like markup is shown as the text it is.
        grid.SetCell(1, 0, QStringLiteral("<b>H-beam</b>"));
        QCOMPARE(model.index(2, 1).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("<qt>&lt;b&gt;H-beam&lt;/b&gt;</qt>"));
        grid.SetCell(1, 1, QStringLiteral("Pankl"));
        QCOMPARE(model.index(2, 2).data(Qt::ToolTipRole).toString(), QStringLiteral("Pankl"));
    }

    void tabMovesBetweenEditableCells_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("fromColumn");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toColumn");
        // Layout: 0 [Crank], 1 Crankshaft, 2 Rod, 3 [Head], 4 Head, 5 Squish, 6 Other; two value columns,
        // Crankshaft merged over both.
        QTest::newRow("past a merged cell to the next row") << 1 << 1 << true << 2 << 1;
        QTest::newRow("along a row") << 2 << 1 << true << 2 << 2;
        // From Rod's last value cell, Tab skips the [Head] row and Head's caption cell.
        QTest::newRow("over a group row and the captions") << 2 << 2 << true << 4 << 1;
        // Tab wraps from Other's last cell to the first editable cell.
        QTest::newRow("from the last cell to the first") << 6 << 2 << true << 1 << 1;
        QTest::newRow("back over the captions") << 4 << 1 << false << 2 << 2;
        // Backtab from Rod lands on the merge's first cell, (1,1).
        QTest::newRow("back onto a merged cell") << 2 << 1 << false << 1 << 1;
    }
    void tabMovesBetweenEditableCells()
    {
        QFETCH(int, fromRow);
        QFETCH(int, fromColumn);
        QFETCH(bool, forward);
        QFETCH(int, toRow);
        QFETCH(int, toColumn);
        SetupGrid grid(kRows, 4, kLongCellLists);
        grid.SetMerges({{0, 0, 2}});
        GroupedGridModel model(&grid);
        model.SetValueColumns(2);
        GroupedGridView view(mSettings.get());
        view.SetGridModel(&model);
        view.show();
        view.setCurrentIndex(model.index(fromRow, fromColumn));
        QTest::keyClick(&view, forward ? Qt::Key_Tab : Qt::Key_Backtab);
        QCOMPARE(view.currentIndex(), model.index(toRow, toColumn));
    }

    void editorOffersTheRowsListAndTabGoesOnEditing()
    {
        // Seeds the first remembered entry of RodList and HeadList under "MRU/<list>/F0".
        for (const auto& [list, entry] : {std::pair{"RodList", "Carrillo"}, std::pair{"HeadList", "Ported"}})
            mSettings->setValue(QStringLiteral("MRU/%1/F0").arg(QLatin1String(list)), QLatin1String(entry));
        SetupGrid grid(kRows, 4, kLongCellLists);
        grid.SetCell(1, 0, QStringLiteral("Pankl"));
        GroupedGridModel model(&grid);
        model.SetValueColumns(1);
        GroupedGridView view(mSettings.get());
        view.SetGridModel(&model);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QModelIndex rod = model.index(2, 1);
        view.setCurrentIndex(rod);
        view.edit(rod);
        // The delegate's editor for a row with a list is a TMRUComboBox, tied to the list named by
        // that row.
        auto* editor = qobject_cast<TMRUComboBox*>(view.indexWidget(rod));
        QVERIFY(editor);
        QCOMPARE(editor->List().ListName(), QStringLiteral("RodList"));
        // The limit comes from kLongCellLists, which the grid was built with.
        QCOMPARE(editor->List().Limit(), 10);
        QCOMPARE(editor->itemText(0), QStringLiteral("Carrillo"));
        // The entry list comes from the settings, while the edit text starts as the cell's value.
        QCOMPARE(editor->currentText(), QStringLiteral("Pankl"));

        editor->setEditText(QStringLiteral("Carrillo H-beam"));
        // Tab commits the text to the grid and pushes it onto the list. The new text becomes F0
        // and the earlier entry moves to F1.
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(grid.Cell(1, 0), QStringLiteral("Carrillo H-beam"));
        QCOMPARE(mSettings->value("MRU/RodList/F0").toString(), QStringLiteral("Carrillo H-beam"));
        QCOMPARE(mSettings->value("MRU/RodList/F1").toString(), QStringLiteral("Carrillo"));

        // Editing goes on in the next editable cell, with that row's list.
        const QModelIndex head = model.index(4, 1);
        // Rod and Head are separated by the [Head] caption row, so editing resumes at model row 4
        // with HeadList.
        QCOMPARE(view.currentIndex(), head);
        auto* next = qobject_cast<TMRUComboBox*>(view.indexWidget(head));
        QVERIFY(next);
        QCOMPARE(next->List().ListName(), QStringLiteral("HeadList"));
        QCOMPARE(next->currentText(), QString());
        QCOMPARE(next->itemText(0), QStringLiteral("Ported"));
    }

    // Rows the program fills take no editor, and Tab passes them by.
    void tabSkipsRowsTheProgramFills()
    {
        SetupGrid grid(kCornerRows, kCorners, kShortCellLists);
        GroupedGridModel model(&grid);
        model.SetValueColumns(1);
        GroupedGridView view(mSettings.get());
        view.SetGridModel(&model);
        view.show();
        // Circumference is marked not editable, so it takes no editor and Tab passes over it both
        // ways.
        QVERIFY(!(model.flags(model.CellIndex(kCircumference, 0)) & Qt::ItemIsEditable));
        view.setCurrentIndex(model.CellIndex(kMileage, 0));
        QTest::keyClick(&view, Qt::Key_Tab);
        QCOMPARE(view.currentIndex(), model.CellIndex(kNotes, 0));
        QTest::keyClick(&view, Qt::Key_Backtab);
        QCOMPARE(view.currentIndex(), model.CellIndex(kMileage, 0));
    }

    // Each row's list with the grid's length; a row without a list gets a plain line edit that
    // remembers nothing.
    void editorOfTheRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("list");
        // kId uses list "IDKey". The grid's list length becomes the editor's limit.
        QTest::newRow("five entries") << kId << kShortCellLists << "IDKey";
        QTest::newRow("ten entries") << kId << kLongCellLists << "IDKey";
        // Notes has no list, so the editor is a plain QLineEdit.
        QTest::newRow("no list") << kNotes << kShortCellLists << "";
    }
    void editorOfTheRow()
    {
        QFETCH(int, row);
        QFETCH(int, limit);
        QFETCH(QString, list);
        SetupGrid grid(kCornerRows, kCorners, limit);
        // Column 1 is FR. The rows have no group, so model and grid rows match here apart from the
        // caption column.
        grid.SetCell(row, 1, QStringLiteral("old"));
        GroupedGridModel model(&grid);
        GroupedGridView view(mSettings.get());
        view.SetGridModel(&model);
        view.show();
        const QModelIndex cell = model.CellIndex(row, 1);
        view.setCurrentIndex(cell);
        view.edit(cell);
        QWidget* editor = view.indexWidget(cell);
        QVERIFY(editor);
        if (list.isEmpty()) {
            auto* edit = qobject_cast<QLineEdit*>(editor);
            QVERIFY(edit);
            QCOMPARE(edit->text(), QStringLiteral("old"));
            edit->setText(QStringLiteral("new"));
        } else {
            auto* box = qobject_cast<TMRUComboBox*>(editor);
            QVERIFY(box);
            QCOMPARE(box->List().ListName(), list);
            QCOMPARE(box->List().Limit(), limit);
            QCOMPARE(box->currentText(), QStringLiteral("old"));
            box->setEditText(QStringLiteral("new"));
        }
        // CommitEditor writes the open editor's text into the grid.
        view.CommitEditor();
        QCOMPARE(grid.Cell(row, 1), QStringLiteral("new"));
        // With no list, the key checked is "MRU//F0", which stays empty because a plain line edit
        // remembers nothing.
        QCOMPARE(mSettings->value(QStringLiteral("MRU/%1/F0").arg(list)).toString(),
                 list.isEmpty() ? QString() : QStringLiteral("new"));
    }

    // The editor open is written even when the cursor has moved elsewhere meanwhile.
    void theOpenEditorIsCommittedWhereverTheCursorIs()
    {
        SetupGrid grid(kRows, 4, kLongCellLists);
        GroupedGridModel model(&grid);
        model.SetValueColumns(2);
        GroupedGridView view(mSettings.get());
        view.SetGridModel(&model);
        view.show();
        const QModelIndex rod = model.index(2, 2);
        // The editor is opened on Rod while the current cell is elsewhere.
        view.setCurrentIndex(model.index(1, 1));
        view.edit(rod);
        auto* editor = qobject_cast<QComboBox*>(view.indexWidget(rod));
        QVERIFY(editor);
        editor->setEditText(QStringLiteral("Carrillo"));
        // Moving the cursor again before committing must not send the text to the new current
        // cell.
        view.setCurrentIndex(model.index(4, 1));
        view.CommitEditor();
        // Model (2,2) is Rod at grid column 1, the cell where the editor was opened.
        QCOMPARE(grid.Cell(1, 1), QStringLiteral("Carrillo"));
        QVERIFY(!view.IsEditing());
    }

    void anOpenEditorIsCommittedOnRequest()
    {
        SetupGrid grid(kRows, 4, kLongCellLists);
        GroupedGridModel model(&grid);
        model.SetValueColumns(2);
        GroupedGridView view(mSettings.get());
        view.SetGridModel(&model);
        view.show();
        const QModelIndex squish = model.index(5, 2);
        view.setCurrentIndex(squish);
        view.edit(squish);
        auto* editor = qobject_cast<QComboBox*>(view.indexWidget(squish));
        QVERIFY(editor);
        editor->setEditText(QStringLiteral("1.05"));
        // Typing into the editor does not reach the grid until the commit.
        QCOMPARE(grid.Cell(3, 1), QString());
        view.CommitEditor();
        QCOMPARE(grid.Cell(3, 1), QStringLiteral("1.05"));
        // Committing also closes the editor.
        QVERIFY(!view.indexWidget(squish));
        view.CommitEditor(); // nothing open: nothing happens
        QCOMPARE(grid.Cell(3, 1), QStringLiteral("1.05"));
    }

    void aGridThatIsNotEditableOpensNoEditor()
    {
        SetupGrid grid(kRows, 4, kLongCellLists);
        GroupedGridModel model(&grid);
        // With the grid not editable, every cell loses the editable flag and setData refuses.
        model.SetEditable(false);
        GroupedGridView view(mSettings.get());
        view.SetGridModel(&model);
        view.show();
        // Qt's view warns when edit() is called on a cell that cannot be edited. Expecting the
        // message keeps it out of the log, and the test fails if the message never comes.
        QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
        view.edit(model.index(1, 1));
        QVERIFY(!view.indexWidget(model.index(1, 1)));
        QVERIFY(!model.setData(model.index(1, 1), QStringLiteral("x")));
    }
};

// This creates the application the widgets need and runs every private slot in order, calling init
// before each.
QTEST_MAIN(TestGroupedGrid)
#include "tst_groupedgrid.moc"
