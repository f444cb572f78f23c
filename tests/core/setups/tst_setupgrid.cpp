// The setup grid every in-place grid page shows: lengths typed in the shown unit and stored metric,
// texts left as shown that keep the stored value, merged cells, captions by distance unit, and
// columns read from and written to their own sections.
#include "core/foundation/TagParser.h"
#include "core/setups/SetupGrid.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

// Three rows: a text row without unit, a kilometre row with a miles caption, and a millimetre row
// that cannot be edited. Only the first two carry a group and a list name, so Group and ListName
// give empty text for the third.
constexpr SetupGridRow kRows[] = {
    {.group = "Tire", .caption = "ID", .key = "id", .listName = "IDKey"},
    {.group = "Tire",
     .caption = "Mileage [km]",
     .key = "mileage",
     .listName = "TireMileageKey",
     .unit = FieldUnit::Kilometres,
     .milesCaption = "Mileage [miles]"},
    {.caption = "Circumference [mm]",
     .key = "circumference",
     .unit = FieldUnit::Millimetres,
     .milesCaption = "Circumference [in.]",
     .editable = false},
};
// Indices into kRows; they must stay in step with the order of its entries.
constexpr int kId = 0;
constexpr int kMileage = 1;
constexpr int kCircumference = 2;

// Each column pairs a caption with the section it is read from and written to. ColumnCaption and
// ColumnSection index this table, so index 3 is one past the end.
constexpr SetupGridColumn kColumns[] = {
    {"Front", "front_tire"}, {"Rear", "rear_tire"}, {"Side", "side_tire"}};

// Writes one column of the grid to a temporary file and returns its bytes from the "[column]"
// header on, so that whatever the writer puts before the header drops out of the comparison. An
// empty key list takes the overload without keys, which writes every row.
QByteArray Written(const SetupGrid& grid, int column, std::span<const char* const> keys)
{
    // The folder and its file go away when the function returns, so the bytes are read back before
    // that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grid.set"));
    TTxtParser writer;
    writer.CreateFile(path, 45000.0);
    writer.WriteHeader(QStringLiteral("column"));
    if (keys.empty())
        grid.WriteColumn(writer, column);
    else
        grid.WriteColumn(writer, column, keys);
    writer.CloseFile();
    QFile f(path);
    // A file that cannot be opened gives an empty array, which fails the comparison in
    // columnWritten.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.readAll();
    return bytes.mid(bytes.indexOf("[column]"));
}

} // namespace

class TestSetupGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row stores a value in column 1 of one row, types a text into it and checks what
    // EditCell reports and what the cell holds afterwards; miles says the length is shown in
    // miles.
    void editInTheShownUnit_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("after");
        // 100 miles = 100 x 1.609 km.
        QTest::newRow("miles typed, kilometres stored") << kMileage << true << ""
                                                        << "100" << true << "160.9";
        QTest::newRow("kilometres typed as they are") << kMileage << false << ""
                                                      << "100" << true << "100";
        // 1609.0004 km show as 1000.000 miles; leaving that text must not round the stored value.
        QTest::newRow("the shown text keeps the stored value") << kMileage << true << "1609.0004"
                                                               << "1000.000" << false << "1609.0004";
        // The ID row has no unit, so the miles flag leaves the typed text as it is.
        QTest::newRow("a text without unit is taken as typed") << kId << true << "F1"
                                                               << "F2" << true << "F2";
        QTest::newRow("the same text is no change") << kId << false << "F1"
                                                    << "F1" << false << "F1";
        // Emptying the cell counts as a change and stores an empty text, with no unit conversion.
        QTest::newRow("emptied") << kMileage << true << "1609"
                                 << "" << true << "";
    }
    void editInTheShownUnit()
    {
        QFETCH(int, row);
        QFETCH(bool, miles);
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, changed);
        QFETCH(QString, after);
        // Column 0 is left unset so the last check can prove that EditCell writes only the cell it
        // was given.
        SetupGrid grid(kRows, kColumns, kLongCellLists);
        grid.SetCell(row, 1, stored);
        QCOMPARE(grid.EditCell(row, 1, typed, miles), changed);
        QCOMPARE(grid.Cell(row, 1), after);
        QCOMPARE(grid.Cell(row, 0), QString()); // the neighbour is untouched
    }

    void mergedCells()
    {
        // Built from a count instead of a column table, the grid has three columns without
        // captions.
        SetupGrid grid(kRows, 3, kLongCellLists);
        grid.SetCell(kId, 0, QStringLiteral("A"));
        grid.SetCell(kId, 1, QStringLiteral("B"));
        // With three columns, {kId, 2, 2} would reach column 3, {kMileage, 1, 1} spans one cell
        // and row 5 does not exist, so only the first merge is kept.
        grid.SetMerges({{kId, 0, 2}, {kId, 2, 2}, {kMileage, 1, 1}, {5, 0, 2}});
        // Merges past the last column, of one cell or of a row that does not exist are dropped.
        QCOMPARE(grid.Merges(), (std::vector<CellMerge>{{kId, 0, 2}}));
        // MergeAt finds the merge from any of its cells, not only the first; column 2 lies outside
        // {kId, 0, 2}.
        QCOMPARE(grid.MergeAt(kId, 1), (std::optional<CellMerge>{{kId, 0, 2}}));
        QVERIFY(!grid.MergeAt(kId, 2));
        // Values read before the cells were merged differ: the shown text still goes to all of them.
        QVERIFY(grid.EditCell(kId, 0, QStringLiteral("A")));
        QCOMPARE(grid.Cell(kId, 1), QStringLiteral("A"));
        // After the first edit both merged cells hold "A", so the same text typed into the second
        // cell reports no change.
        QVERIFY(!grid.EditCell(kId, 1, QStringLiteral("A")));
        // Editing the second cell of the merge writes the first as well, while column 2, outside
        // the merge, stays empty.
        QVERIFY(grid.EditCell(kId, 1, QStringLiteral("C")));
        QCOMPARE(grid.Cell(kId, 0), QStringLiteral("C"));
        QCOMPARE(grid.Cell(kId, 2), QString());
        grid.Clear();
        QVERIFY(grid.IsEmpty());
        QCOMPARE(grid.Merges().size(), size_t(1)); // clearing keeps the merges
    }

    // Row 3 and column 3 are one past the end of kRows and kColumns: SetCell ignores them,
    // EditCell reports no change and the lookups give empty text or false.
    void outsideTheGrid()
    {
        SetupGrid grid(kRows, kColumns, kLongCellLists);
        grid.SetCell(3, 0, QStringLiteral("x"));
        grid.SetCell(0, 3, QStringLiteral("x"));
        grid.SetCell(-1, 0, QStringLiteral("x"));
        QVERIFY(!grid.EditCell(0, -1, QStringLiteral("x")));
        QVERIFY(grid.IsEmpty());
        QCOMPARE(grid.Cell(0, 3), QString());
        QCOMPARE(grid.ColumnCaption(3), QString());
        QCOMPARE(grid.ColumnSection(-1), QString());
        QVERIFY(!grid.IsEditableRow(3));
    }

    void captionsAndLists()
    {
        // kShortCellLists is passed so that ListLimit can be checked against it.
        SetupGrid grid(kRows, kColumns, kShortCellLists);
        QCOMPARE(grid.Caption(kMileage, false), QStringLiteral("Mileage [km]"));
        QCOMPARE(grid.Caption(kMileage, true), QStringLiteral("Mileage [miles]"));
        QCOMPARE(grid.Caption(kId, true), QStringLiteral("ID"));
        QCOMPARE(grid.Group(kId), QStringLiteral("Tire"));
        QCOMPARE(grid.Group(kCircumference), QString());
        QCOMPARE(grid.ListName(kMileage), QStringLiteral("TireMileageKey"));
        QCOMPARE(grid.ListName(kCircumference), QString());
        QCOMPARE(grid.ListLimit(), kShortCellLists);
        QVERIFY(grid.IsEditableRow(kMileage));
        QVERIFY(!grid.IsEditableRow(kCircumference));
        QCOMPARE(grid.ColumnCaption(2), QStringLiteral("Side"));
        QCOMPARE(grid.ColumnSection(1), QStringLiteral("rear_tire"));
        // FindRow matches the key, not the caption, and ignores case; an unknown key gives -1.
        QCOMPARE(grid.FindRow(QStringLiteral("MILEAGE")), kMileage);
        QCOMPARE(grid.FindRow(QStringLiteral("pressure")), -1);
        // Without a column table the owner names the columns.
        SetupGrid cylinders(kRows, 16, kLongCellLists);
        QCOMPARE(cylinders.ColumnCount(), 16);
        // A grid built from a count has no caption for any of its columns.
        QCOMPARE(cylinders.ColumnCaption(0), QString());
    }

    // Blanks count as empty: a column of blanks is not worth a section of its own.
    void emptiness()
    {
        SetupGrid grid(kRows, kColumns, kLongCellLists);
        grid.SetCell(kId, 1, QStringLiteral("  "));
        QVERIFY(grid.IsEmpty());
        QVERIFY(grid.ColumnIsEmpty(1));
        // A value in a row that cannot be edited still makes the grid non-empty; column 1 stays
        // empty because the value sits in column 2.
        grid.SetCell(kCircumference, 2, QStringLiteral("1850"));
        QVERIFY(!grid.IsEmpty());
        QVERIFY(grid.ColumnIsEmpty(1));
        QVERIFY(!grid.ColumnIsEmpty(2));
    }

    void columnsFromTheirSections()
    {
        TTxtParser reader;
        // A banner line comes before the first section, the sections come in another order than
        // the columns, and the keys in another order than the rows.
        reader.OpenText("// banner\r\n[REAR_TIRE]\r\nID=R7;\r\nmileage=310.25;\r\n[front_tire]\r\n"
                        "circumference=1850;\r\nid=F1;\r\n[side_tire]\r\n");
        SetupGrid grid(kRows, kColumns, kLongCellLists);
        // Column 2's section side_tire is present but empty, so the old value must be cleared.
        grid.SetCell(kMileage, 2, QStringLiteral("old"));
        grid.ReadColumns(reader);
        QCOMPARE(grid.Cell(kId, 0), QStringLiteral("F1"));
        QCOMPARE(grid.Cell(kCircumference, 0), QStringLiteral("1850"));
        QCOMPARE(grid.Cell(kId, 1), QStringLiteral("R7")); // names ignore case
        QCOMPARE(grid.Cell(kMileage, 1), QStringLiteral("310.25"));
        QCOMPARE(grid.Cell(kMileage, 2), QString()); // a missing key clears the cell

        // ReadColumn reads any named section into the given column, here the rear section into the
        // side column.
        grid.ReadColumn(reader, 2, QStringLiteral("rear_tire"));
        QCOMPARE(grid.Cell(kId, 2), QStringLiteral("R7"));
        grid.ReadColumn(reader, 3, QStringLiteral("rear_tire")); // no such column: nothing happens
    }

    void columnWritten_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QByteArray>("written");
        // Mileage is empty in column 0, so neither row writes it, and column 1's R7 must not
        // appear in the output.
        QTest::newRow("every row in row order")
            << QStringList{} << QByteArray("[column]\r\nid=F1;\r\ncircumference=1850.5;\r\n");
        QTest::newRow("the keys given, in their order, unknown ones skipped")
            << QStringList{u"circumference"_s, u"pressure_cold"_s, u"mileage"_s, u"id"_s}
            << QByteArray("[column]\r\ncircumference=1850.5;\r\nid=F1;\r\n");
    }
    void columnWritten()
    {
        QFETCH(QStringList, keys);
        QFETCH(QByteArray, written);
        SetupGrid grid(kRows, kColumns, kLongCellLists);
        grid.SetCell(kId, 0, QStringLiteral("F1"));
        grid.SetCell(kCircumference, 0, QStringLiteral("1850.5"));
        grid.SetCell(kId, 1, QStringLiteral("R7"));
        // raw points into the arrays held by latin, so latin has to live until Written has
        // returned.
        std::vector<QByteArray> latin;
        std::vector<const char*> raw;
        for (const QString& k : keys)
            latin.push_back(k.toLatin1());
        for (const QByteArray& k : latin)
            raw.push_back(k.constData());
        QCOMPARE(Written(grid, 0, raw), written);
    }
};

QTEST_GUILESS_MAIN(TestSetupGrid)
#include "tst_setupgrid.moc"
