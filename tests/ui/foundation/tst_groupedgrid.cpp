// The grouped grid: group caption rows, rows hidden by the page that keep their values, spans of group
// rows and merged cells, edits through the model, and the remembered-values cell editor with Tab.
#include "core/setups/SetupGrid.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"
#include "ui/foundation/MruCellDelegate.h"
#include "ui/foundation/MruComboBox.h"

#include <QApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

const std::array<SetupGridRow, 5> kRows = {{
    {"Crank", "Crankshaft", "crankshaft", "CrankList"},
    {"Crank", "Rod", "rod", "RodList"},
    {"Head", "Head", "head", "HeadList"},
    {"Head", "Squish", "squish", "SquishList"},
    {"", "Other", "other", "OtherList"},
}};

// The model's rows as "[group]" or the item caption, joined by "|".
QString Layout(const GroupedGridModel& model)
{
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QString text = model.index(r, 0).data().toString();
        rows << (model.index(r, 0).data(GroupedGridModel::GroupRowRole).toBool()
                     ? QLatin1Char('[') + text + QLatin1Char(']')
                     : text);
    }
    return rows.join(QLatin1Char('|'));
}

QString SpansText(const GroupedGridModel& model)
{
    QStringList out;
    for (const auto& s : model.Spans())
        out << QStringLiteral("%1,%2+%3").arg(s.row).arg(s.column).arg(s.columnCount);
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestGroupedGrid : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;
    std::unique_ptr<QSettings> mSettings;

private Q_SLOTS:
    void init()
    {
        QFile::remove(mDir.filePath(u"registry.ini"_s));
        mSettings = std::make_unique<QSettings>(mDir.filePath(u"registry.ini"_s), QSettings::IniFormat);
    }

    void groupRowsAndHiddenRows_data()
    {
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QString>("layout");
        QTest::newRow("all shown") << QList<int>{} << "[Crank]|Crankshaft|Rod|[Head]|Head|Squish|Other";
        QTest::newRow("a hidden group leaves no caption") << QList<int>{0, 1} << "[Head]|Head|Squish|Other";
        QTest::newRow("one row of a group hidden")
            << QList<int>{1} << "[Crank]|Crankshaft|[Head]|Head|Squish|Other";
        QTest::newRow("a row without group after a hidden one")
            << QList<int>{2, 3} << "[Crank]|Crankshaft|Rod|Other";
    }
    void groupRowsAndHiddenRows()
    {
        QFETCH(QList<int>, hidden);
        QFETCH(QString, layout);
        SetupGrid grid(kRows, 4);
        GroupedGridModel model(&grid);
        model.SetRowShown([&](int row) { return !hidden.contains(row); });
        QCOMPARE(Layout(model), layout);
    }

    void hiddenRowsKeepTheirValues()
    {
        SetupGrid grid(kRows, 4);
        grid.SetCell(1, 0, QStringLiteral("Pankl"));
        bool showRod = true;
        GroupedGridModel model(&grid);
        model.SetRowShown([&](int row) { return row != 1 || showRod; });
        showRod = false;
        model.Rebuild();
        QCOMPARE(model.ModelRow(1), -1);
        QVERIFY(model.setData(model.index(model.ModelRow(0), 1), QStringLiteral("Stock")));
        showRod = true;
        model.Rebuild();
        QCOMPARE(model.index(model.ModelRow(1), 1).data().toString(), QStringLiteral("Pankl"));
        QCOMPARE(grid.Cell(0, 0), QStringLiteral("Stock"));
    }

    void columnsAndHeadings()
    {
        SetupGrid grid(kRows, 16);
        grid.SetCell(0, 3, QStringLiteral("fourth"));
        GroupedGridModel model(&grid);
        model.SetColumnCaption([](int c) { return QStringLiteral("Cylinder %1").arg(c + 1); });
        model.SetValueColumns(4);
        QCOMPARE(model.columnCount(), 5);
        QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("Cylinder 4"));
        QCOMPARE(model.index(1, 4).data().toString(), QStringLiteral("fourth"));
        model.SetValueColumns(99); // no more than the grid holds
        QCOMPARE(model.columnCount(), 17);
        model.SetValueColumns(2);
        QCOMPARE(grid.Cell(0, 3), QStringLiteral("fourth")); // columns out of use keep their values
    }

    void spans_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<QString>("spans");
        // Merges: row 0 over cylinders 1-2 and 3-4, row 3 over cylinders 2-4.
        QTest::newRow("four columns") << 4 << QList<int>{} << "0,0+5 3,0+5 1,1+2 1,3+2 5,2+3";
        QTest::newRow("three columns cut the last merges") << 3 << QList<int>{} << "0,0+4 3,0+4 1,1+2 5,2+2";
        QTest::newRow("two columns leave no single-cell span") << 2 << QList<int>{} << "0,0+3 3,0+3 1,1+2";
        QTest::newRow("a hidden row has no span") << 4 << QList<int>{0} << "0,0+5 2,0+5 4,2+3";
    }
    void spans()
    {
        QFETCH(int, columns);
        QFETCH(QList<int>, hidden);
        QFETCH(QString, spans);
        SetupGrid grid(kRows, 16);
        grid.SetMerges({{0, 0, 2}, {0, 2, 2}, {3, 1, 3}});
        GroupedGridModel model(&grid);
        model.SetRowShown([&](int row) { return !hidden.contains(row); });
        model.SetValueColumns(columns);
        QCOMPARE(SpansText(model), spans);

        GroupedGridView view(mSettings.get(), 10);
        view.SetGridModel(&model);
        for (const auto& s : model.Spans())
            QCOMPARE(view.columnSpan(s.row, s.column), s.columnCount);
    }

    void editsGoIntoTheGrid()
    {
        SetupGrid grid(kRows, 4);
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
        QCOMPARE(edited.at(0).at(0).toInt(), 0);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(1, 1));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(1, 2));

        // The same text again is no edit.
        QVERIFY(model.setData(model.index(1, 1), QStringLiteral("Hot Rods")));
        QCOMPARE(edited.count(), 1);

        // Captions and group rows take no edit.
        QVERIFY(!model.setData(model.index(1, 0), QStringLiteral("x")));
        QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("x")));
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(!(model.flags(model.index(1, 0)) & Qt::ItemIsEditable));
        QVERIFY(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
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
        QTest::newRow("over a group row and the captions") << 2 << 2 << true << 4 << 1;
        QTest::newRow("from the last cell to the first") << 6 << 2 << true << 1 << 1;
        QTest::newRow("back over the captions") << 4 << 1 << false << 2 << 2;
        QTest::newRow("back onto a merged cell") << 2 << 1 << false << 1 << 1;
    }
    void tabMovesBetweenEditableCells()
    {
        QFETCH(int, fromRow);
        QFETCH(int, fromColumn);
        QFETCH(bool, forward);
        QFETCH(int, toRow);
        QFETCH(int, toColumn);
        SetupGrid grid(kRows, 4);
        grid.SetMerges({{0, 0, 2}});
        GroupedGridModel model(&grid);
        model.SetValueColumns(2);
        GroupedGridView view(mSettings.get(), 10);
        view.SetGridModel(&model);
        view.show();
        view.setCurrentIndex(model.index(fromRow, fromColumn));
        QTest::keyClick(&view, forward ? Qt::Key_Tab : Qt::Key_Backtab);
        QCOMPARE(view.currentIndex(), model.index(toRow, toColumn));
    }

    void editorOffersTheRowsListAndTabGoesOnEditing()
    {
        for (const auto& [list, entry] : {std::pair{"RodList", "Carrillo"}, std::pair{"HeadList", "Ported"}})
            mSettings->setValue(QStringLiteral("MRU/%1/F0").arg(QLatin1String(list)), QLatin1String(entry));
        SetupGrid grid(kRows, 4);
        grid.SetCell(1, 0, QStringLiteral("Pankl"));
        GroupedGridModel model(&grid);
        model.SetValueColumns(1);
        GroupedGridView view(mSettings.get(), 10);
        view.SetGridModel(&model);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const QModelIndex rod = model.index(2, 1);
        view.setCurrentIndex(rod);
        view.edit(rod);
        auto* editor = qobject_cast<TMRUComboBox*>(view.indexWidget(rod));
        QVERIFY(editor);
        QCOMPARE(editor->List().ListName(), QStringLiteral("RodList"));
        QCOMPARE(editor->List().Limit(), 10);
        QCOMPARE(editor->itemText(0), QStringLiteral("Carrillo"));
        QCOMPARE(editor->currentText(), QStringLiteral("Pankl"));

        editor->setEditText(QStringLiteral("Carrillo H-beam"));
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(grid.Cell(1, 0), QStringLiteral("Carrillo H-beam"));
        QCOMPARE(mSettings->value("MRU/RodList/F0").toString(), QStringLiteral("Carrillo H-beam"));
        QCOMPARE(mSettings->value("MRU/RodList/F1").toString(), QStringLiteral("Carrillo"));

        // Editing goes on in the next editable cell, with that row's list.
        const QModelIndex head = model.index(4, 1);
        QCOMPARE(view.currentIndex(), head);
        auto* next = qobject_cast<TMRUComboBox*>(view.indexWidget(head));
        QVERIFY(next);
        QCOMPARE(next->List().ListName(), QStringLiteral("HeadList"));
        QCOMPARE(next->currentText(), QString());
        QCOMPARE(next->itemText(0), QStringLiteral("Ported"));
    }

    void anOpenEditorIsCommittedOnRequest()
    {
        SetupGrid grid(kRows, 4);
        GroupedGridModel model(&grid);
        model.SetValueColumns(2);
        GroupedGridView view(mSettings.get(), 10);
        view.SetGridModel(&model);
        view.show();
        const QModelIndex squish = model.index(5, 2);
        view.setCurrentIndex(squish);
        view.edit(squish);
        auto* editor = qobject_cast<QComboBox*>(view.indexWidget(squish));
        QVERIFY(editor);
        editor->setEditText(QStringLiteral("1.05"));
        QCOMPARE(grid.Cell(3, 1), QString());
        view.CommitEditor();
        QCOMPARE(grid.Cell(3, 1), QStringLiteral("1.05"));
        QVERIFY(!view.indexWidget(squish));
        view.CommitEditor(); // nothing open: nothing happens
        QCOMPARE(grid.Cell(3, 1), QStringLiteral("1.05"));
    }

    void aGridThatIsNotEditableOpensNoEditor()
    {
        SetupGrid grid(kRows, 4);
        GroupedGridModel model(&grid);
        model.SetEditable(false);
        GroupedGridView view(mSettings.get(), 10);
        view.SetGridModel(&model);
        view.show();
        QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
        view.edit(model.index(1, 1));
        QVERIFY(!view.indexWidget(model.index(1, 1)));
        QVERIFY(!model.setData(model.index(1, 1), QStringLiteral("x")));
    }
};

QTEST_MAIN(TestGroupedGrid)
#include "tst_groupedgrid.moc"
