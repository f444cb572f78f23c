// One part row: its line in the file, the remaining values with their alarms, the status words with
// the stock rules, and the columns a group shows.
#include "core/maintenance/PartRow.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::partcol;

// Tests the part row helpers against fixed expectations: reading one comma-separated file line
// into a column-indexed PartRow and writing it back, the list encoding of inspection tasks,
// remaining-value text with its alarm flag, part status under normal and stock rules, and which
// columns a layout shows. Most tests are table-driven: a _data slot fills a QTest table and the
// slot of the same name fetches each row and compares the helper's result. The metatype
// declarations let PartStatus and PartRow travel through those tables. Part builds dated rows,
// because an undated empty row has no status at all.
Q_DECLARE_METATYPE(pw::PartStatus)
Q_DECLARE_METATYPE(pw::PartRow)

namespace {
// A part dated today with the given fields.
PartRow Part(std::initializer_list<std::pair<int, QString>> fields)
{
    PartRow row;
    // The date is what makes the row a part: the status table expects PartStatus::None for an
    // undated empty PartRow, but Inactive for Part({}) in a stock group.
    row[Changed] = u"2024-05-01"_s;
    // The given pairs are written after the date, so a pair for Changed replaces it.
    for (const auto& [column, text] : fields)
        row[static_cast<size_t>(column)] = text;
    return row;
}
} // namespace

class TestPartRow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a file line, the column to read after parsing and the text expected there. In
    // "x,2024-01-01,P1,id,front chain" the blank outside quotes splits the last item, so "front"
    // lands in Name and "chain" moves on into Status.
    void rowLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("field");
        QTest::newRow("quoted item with quotes and a comma")
            << uR"(" ",2024-01-01,P1,,"a ""quoted"" name, rear")"_s << int(Name)
            << uR"(a "quoted" name, rear)"_s;
        QTest::newRow("unquoted blank separates items")
            << u"x,2024-01-01,P1,id,front chain"_s << int(Name) << u"front"_s;
        QTest::newRow("... and the rest moves on")
            << u"x,2024-01-01,P1,id,front chain"_s << int(Status) << u"chain"_s;
        // An empty item present in the line is stored as a single blank. A field the line never
        // reaches stays a null string, as the "missing fields stay empty" row shows.
        QTest::newRow("empty item is held as a blank") << u",2024-01-01,,id"_s << int(PartNo) << u" "_s;
        QTest::newRow("quoted empty item is held as a blank")
            << u"\"\",2024-01-01"_s << int(GroupHeading) << u" "_s;
        QTest::newRow("missing fields stay empty") << u",2024-01-01"_s << int(Comments) << QString();
        QTest::newRow("trailing comma gives an empty last item")
            << u",2024-01-01,"_s << int(PartNo) << u" "_s;
        // Counting from zero, the leading empty item is 0, "d" is 1, the 31 "x" items are 2 to 32,
        // and "note" is item 33, which the test expects in Comments.
        QTest::newRow("item 33 is the comment")
            << (u",d"_s + u",x"_s.repeated(31) + u",note"_s) << int(Comments) << u"note"_s;
    }
    void rowLine()
    {
        QFETCH(QString, line);
        QFETCH(int, column);
        QFETCH(QString, field);
        QCOMPARE(PartRowFromLine(line)[static_cast<size_t>(column)], field);
    }

    // Comments is the last field, so "extra" and "more" are discarded silently rather than
    // shifting or failing the parse.
    void itemsBeyondTheLastFieldAreDropped()
    {
        const PartRow row = PartRowFromLine(u",d"_s + u",x"_s.repeated(31) + u",last,extra,more"_s);
        QCOMPARE(row[Comments], u"last"_s);
    }

    // The row mixes the cases that need quoting: a name with quotes and a comma, a comment with a
    // comma, a blank Location and a task list holding a line break. Only Name, Comments and the
    // decoded tasks are compared after writing the line and reading it back.
    void rowLineRoundTrip()
    {
        PartRow row = Part({{Name, uR"(a "quoted" name, rear)"_s},
                            {Location, u" "_s},
                            {Comments, u"needs, care"_s},
                            {InspectionTasks, TasksToField(u"Check gap\nReplace clip"_s)}});
        QCOMPARE(PartRowFromLine(PartRowToLine(row))[Name], row[Name]);
        QCOMPARE(PartRowFromLine(PartRowToLine(row))[Comments], row[Comments]);
        QCOMPARE(TasksFromField(PartRowFromLine(PartRowToLine(row))[InspectionTasks]),
                 u"Check gap\nReplace clip"_s);
    }

    // A row is one line of the file: a line break in a field would cut the row in two.
    void lineBreaksNeverReachTheLine()
    {
        const PartRow row = Part({{Name, u"Front\r\nchain"_s}, {Comments, u"one\ntwo"_s}});
        const QString line = PartRowToLine(row);
        QVERIFY(!line.contains(QLatin1Char('\n')));
        QVERIFY(!line.contains(QLatin1Char('\r')));
        // Line breaks are removed, not replaced by blanks, so "Front\r\nchain" reads back as
        // "Frontchain".
        QCOMPARE(PartRowFromLine(line)[Name], u"Frontchain"_s);
        QCOMPARE(PartRowFromLine(line)[Comments], u"onetwo"_s);
        // A lone CR or LF is dropped too, not only the CRLF pair.
        QCOMPARE(SingleLineField(u"a\rb\nc"_s), u"abc"_s);
    }

    // Each text line becomes one list item. A single task containing blanks is quoted, since an
    // unquoted blank would split it. Quotes are doubled inside a quoted item. An empty line is
    // kept as "". All-blank text gives a null field.
    void inspectionTasks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::newRow("one task") << u"Check ring gap"_s << u"\"Check ring gap\""_s;
        QTest::newRow("lines become items") << u"Gap\nClip"_s << u"Gap,Clip"_s;
        QTest::newRow("windows line ends") << u"Gap\r\nClip\r\n"_s << u"Gap,Clip"_s;
        QTest::newRow("quote and comma inside")
            << u"say \"hi\", then go"_s << u"\"say \"\"hi\"\", then go\""_s;
        QTest::newRow("empty line kept") << u"Gap\n\nClip"_s << u"Gap,\"\",Clip"_s;
        QTest::newRow("nothing") << u"  "_s << QString();
    }
    void inspectionTasks()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QCOMPARE(TasksToField(text), field);
        // The decoded text is compared with the input after turning CRLF into LF and trimming, so
        // the trailing line end of the Windows row is not expected back.
        QCOMPARE(TasksFromField(field), QString(text).replace(u"\r\n"_s, u"\n"_s).trimmed());
    }

    // Remaining is limit minus actual, written with two decimals. The alarm is raised only when
    // the rounded value is below zero. An empty or non-numeric limit gives no text and no alarm. A
    // blank or non-numeric actual counts as 0, so the text is the limit itself. A decimal comma is
    // read as a point: 2,25 − 1,5 gives "0.75".
    void remainingFloat_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("alarm");
        QTest::newRow("at the limit is no alarm") << u"10"_s << u"10"_s << u"0.00"_s << false;
        QTest::newRow("just past the limit") << u"10.01"_s << u"10"_s << u"-0.01"_s << true;
        QTest::newRow("below the limit") << u"2.5"_s << u"10"_s << u"7.50"_s << false;
        QTest::newRow("empty limit") << u"10"_s << QString() << QString() << false;
        QTest::newRow("limit not a number") << u"10"_s << u"ten"_s << QString() << false;
        QTest::newRow("actual not a number counts 0") << u"n/a"_s << u"10"_s << u"10.00"_s << false;
        QTest::newRow("blank actual counts 0") << u" "_s << u"3"_s << u"3.00"_s << false;
        QTest::newRow("decimal comma") << u"1,5"_s << u"2,25"_s << u"0.75"_s << false;
        // Rounded first: text and alarm agree, and "-0.00" never shows.
        QTest::newRow("-0.004 rounds to zero without alarm") << u"10.004"_s << u"10"_s << u"0.00"_s << false;
        // 0 − 0.005 = −0.005, which rounds to −0.01, so this one alarms where −0.004 does not.
        QTest::newRow("-0.005 rounds away with alarm") << u"0.005"_s << u"0"_s << u"-0.01"_s << true;
        // 10 − 10.0000001 is below zero only far past the second decimal, so it rounds to "0.00"
        // with no alarm.
        QTest::newRow("tiny overshoot") << u"10.0000001"_s << u"10"_s << u"0.00"_s << false;
    }
    void remainingFloat()
    {
        QFETCH(QString, actual);
        QFETCH(QString, limit);
        QFETCH(QString, text);
        QFETCH(bool, alarm);
        const Remaining r = CalcRemainingFloat(actual, limit);
        QCOMPARE(r.text, text);
        QCOMPARE(r.alarm, alarm);
        // The stored text alone must give back the same alarm, since status is later judged from
        // the written text.
        QCOMPARE(IsNegativeRemaining(r.text), alarm);
    }

    // Integer variant with no decimals in the text. A limit with decimals is not accepted, so no
    // text results. An actual with decimals counts as 0, giving the limit "10".
    void remainingInt_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("alarm");
        QTest::newRow("left") << u"3"_s << u"10"_s << u"7"_s << false;
        QTest::newRow("at the limit") << u"10"_s << u"10"_s << u"0"_s << false;
        QTest::newRow("past the limit") << u"12"_s << u"10"_s << u"-2"_s << true;
        QTest::newRow("limit with decimals is no integer") << u"3"_s << u"10.5"_s << QString() << false;
        QTest::newRow("actual with decimals counts 0") << u"3.5"_s << u"10"_s << u"10"_s << false;
        // 2147483647 − (−2147483648) = 4294967295, which exceeds the 32-bit int range, so the
        // difference must be computed in a wider type to give this text.
        QTest::newRow("no overflow") << u"-2147483648"_s << u"2147483647"_s << u"4294967295"_s << false;
    }
    void remainingInt()
    {
        QFETCH(QString, actual);
        QFETCH(QString, limit);
        QFETCH(QString, text);
        QFETCH(bool, alarm);
        QCOMPARE(CalcRemainingInt(actual, limit), (Remaining{text, alarm}));
    }

    // In a normal group, any negative left counter (hours, mileage, starts) gives Replace. A
    // negative until-inspection counter gives Inspect. Replace outranks Inspect.
    void status_data()
    {
        QTest::addColumn<bool>("stock");
        QTest::addColumn<PartRow>("row");
        QTest::addColumn<PartStatus>("status");
        QTest::newRow("counters within limits")
            << false << Part({{Qty, u"1"_s}, {HoursLeft, u"2.00"_s}}) << PartStatus::Ok;
        QTest::newRow("hours left negative")
            << false << Part({{Qty, u"1"_s}, {HoursLeft, u"-0.01"_s}}) << PartStatus::Replace;
        QTest::newRow("mileage left negative")
            << false << Part({{Qty, u"1"_s}, {MileageLeft, u"-3.00"_s}}) << PartStatus::Replace;
        QTest::newRow("starts left negative")
            << false << Part({{Qty, u"1"_s}, {StartsLeft, u"-1"_s}}) << PartStatus::Replace;
        QTest::newRow("inspection hours due")
            << false << Part({{Qty, u"1"_s}, {HoursUntilInspection, u"-1.00"_s}}) << PartStatus::Inspect;
        QTest::newRow("inspection starts due")
            << false << Part({{Qty, u"1"_s}, {StartsUntilInspection, u"-1"_s}}) << PartStatus::Inspect;
        QTest::newRow("replace wins over inspect")
            << false << Part({{Qty, u"1"_s}, {HoursLeft, u"-1.00"_s}, {MileageUntilInspection, u"-1.00"_s}})
            << PartStatus::Replace;
        // Without a quantity above zero, a normal-group part is Ok even with a negative counter.
        QTest::newRow("normal group, quantity 0, always ok")
            << false << Part({{Qty, u"0"_s}, {HoursLeft, u"-9.00"_s}}) << PartStatus::Ok;
        QTest::newRow("normal group, no quantity, always ok")
            << false << Part({{HoursLeft, u"-9.00"_s}}) << PartStatus::Ok;
        // The stored text is rounded before the sign is judged: "-0.00" is no alarm, "-0.005"
        // rounds to −0.01 and alarms.
        QTest::newRow("stored -0.00 is no alarm")
            << false << Part({{Qty, u"1"_s}, {HoursLeft, u"-0.00"_s}}) << PartStatus::Ok;
        QTest::newRow("stored -0.005 rounds to an alarm")
            << false << Part({{Qty, u"1"_s}, {HoursLeft, u"-0.005"_s}}) << PartStatus::Replace;
        // Stock rules compare Qty with ReqQty. Nothing wanted and nothing held gives Inactive.
        // Wanted but none held gives Empty. Fewer than wanted gives TooFew. Worn-out counters
        // override TooFew but not Empty.
        QTest::newRow("stock, none wanted, none held")
            << true << Part({{Qty, u"0"_s}, {ReqQty, u"0"_s}}) << PartStatus::Inactive;
        QTest::newRow("stock, nothing given") << true << Part({}) << PartStatus::Inactive;
        QTest::newRow("stock, two wanted, none held")
            << true << Part({{Qty, u"0"_s}, {ReqQty, u"2"_s}}) << PartStatus::Empty;
        QTest::newRow("stock, two wanted, one held")
            << true << Part({{Qty, u"1"_s}, {ReqQty, u"2"_s}}) << PartStatus::TooFew;
        QTest::newRow("stock, enough held")
            << true << Part({{Qty, u"2"_s}, {ReqQty, u"2"_s}}) << PartStatus::Ok;
        QTest::newRow("stock, too few but worn out")
            << true << Part({{Qty, u"1"_s}, {ReqQty, u"2"_s}, {HoursLeft, u"-1.00"_s}})
            << PartStatus::Replace;
        QTest::newRow("stock, empty and worn out stays empty")
            << true << Part({{Qty, u"0"_s}, {ReqQty, u"2"_s}, {HoursLeft, u"-1.00"_s}}) << PartStatus::Empty;
        QTest::newRow("no date, no part") << false << PartRow{} << PartStatus::None;
    }
    void status()
    {
        QFETCH(bool, stock);
        QFETCH(PartRow, row);
        QFETCH(PartStatus, status);
        QCOMPARE(ComputePartStatus(row, stock), status);
        SetPartStatusState(row, stock);
        // SetPartStatusState writes the word with one leading blank into Status, or a null string
        // when the status is None.
        QCOMPARE(row[Status], status == PartStatus::None ? QString() : u" "_s + PartStatusWord(status));
    }

    // Each status has a display word, a lower-case key with hyphens, and an icon index. The test
    // only pins the index values, not what they show.
    void statusWordsAndIcons_data()
    {
        QTest::addColumn<PartStatus>("status");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("icon");
        QTest::newRow("ok") << PartStatus::Ok << u"Ok"_s << u"ok"_s << 0;
        QTest::newRow("inspect") << PartStatus::Inspect << u"Inspect"_s << u"inspect"_s << 1;
        QTest::newRow("too few") << PartStatus::TooFew << u"Too few"_s << u"too-few"_s << 1;
        QTest::newRow("replace") << PartStatus::Replace << u"Replace"_s << u"replace"_s << 2;
        QTest::newRow("empty") << PartStatus::Empty << u"Empty"_s << u"empty"_s << 2;
        QTest::newRow("inactive") << PartStatus::Inactive << u"Inactive"_s << u"inactive"_s << 3;
    }
    void statusWordsAndIcons()
    {
        QFETCH(PartStatus, status);
        QFETCH(QString, word);
        QFETCH(QString, key);
        QFETCH(int, icon);
        QCOMPARE(PartStatusWord(status), word);
        QCOMPARE(PartStatusKey(status), key);
        // The key is looked up in upper case, so the lookup accepts it whatever its case.
        QCOMPARE(PartStatusFromKey(key.toUpper()), std::optional<PartStatus>(status));
        QCOMPARE(PartStatusIcon(status), icon);
    }

    // The stale texts must be overwritten. HoursLeft is 10 − 4 = "6.00". StartsLeft is integer 2 −
    // 3 = "-1". MileageUntilInspection is 100 − 120.5 = "-20.50". MileageLeft is cleared because
    // no limit is given. HoursUntilInspection has no inputs and stays empty.
    void derivedFieldsFollowTheirInputs()
    {
        PartRow row = Part({{Hours, u"4"_s},
                            {HoursLimit, u"10"_s},
                            {Starts, u"3"_s},
                            {StartsLimit, u"2"_s},
                            {MileageSinceInspection, u"120.5"_s},
                            {InspectionMileage, u"100"_s},
                            {HoursLeft, u"stale"_s},
                            {MileageLeft, u"stale"_s}});
        RecomputeAllDerived(row);
        QCOMPARE(row[HoursLeft], u"6.00"_s);
        QCOMPARE(row[MileageLeft], QString()); // no limit
        QCOMPARE(row[StartsLeft], u"-1"_s);
        QCOMPARE(row[MileageUntilInspection], u"-20.50"_s);
        QCOMPARE(row[HoursUntilInspection], QString());
    }

    // Only a present actual strictly above a present limit counts as over. Equal values or either
    // side missing do not.
    void overLimit_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<bool>("bold");
        QTest::newRow("over") << u"11"_s << u"10"_s << true;
        QTest::newRow("at") << u"10"_s << u"10"_s << false;
        QTest::newRow("no limit") << u"11"_s << QString() << false;
        QTest::newRow("no actual") << QString() << u"10"_s << false;
    }
    void overLimit()
    {
        QFETCH(QString, actual);
        QFETCH(QString, limit);
        QFETCH(bool, bold);
        QCOMPARE(IsOverLimit(actual, limit), bold);
    }

    // The default layout hides the first list of columns and shows the second, checked with stock
    // columns allowed. A failing column is reported by its number.
    void shownColumns()
    {
        const ColumnLayout layout = DefaultPartColumnLayout();
        for (int c : {GroupHeading, Supplier, Price, ReqQty, HoursSinceInspection, HoursLimit, Link})
            QVERIFY2(!IsPartColumnShown(layout, c, true), qPrintable(QString::number(c)));
        for (int c : {Changed, Name, Status, Storage, Hours, Comments})
            QVERIFY2(IsPartColumnShown(layout, c, true), qPrintable(QString::number(c)));
        // A normal group never shows the stock columns, whatever the layout says.
        ColumnLayout all = ColumnLayout::AllShown(kPartFieldCount);
        QVERIFY(!IsPartColumnShown(all, Storage, false));
        QVERIFY(IsPartColumnShown(all, Storage, true));
        // Even a layout that shows everything cannot show HoursLimit.
        QVERIFY(!IsPartColumnShown(all, HoursLimit, true)); // no title
    }

    // Turning stock columns on shows Supplier, Storage, Price and ReqQty and replaces widths too
    // small to use. In this case widths of 0 and 19 become 80, 5 becomes 50, and 20 is kept as it
    // stands.
    void stockColumnsGetUsableWidths()
    {
        ColumnLayout layout = DefaultPartColumnLayout();
        layout.widths[Supplier] = 0;
        layout.widths[Storage] = 19;
        layout.widths[Price] = 20;
        layout.widths[ReqQty] = 5;
        ApplyStockColumns(layout, true);
        QCOMPARE(layout.widths[Supplier], 80);
        QCOMPARE(layout.widths[Storage], 80);
        QCOMPARE(layout.widths[Price], 20);
        QCOMPARE(layout.widths[ReqQty], 50);
        for (int c : {Supplier, Storage, Price, ReqQty})
            QVERIFY(layout.shown[static_cast<size_t>(c)]);
        // Turning them off only hides the columns. The widths set above stay, so turning them on
        // again keeps them.
        ApplyStockColumns(layout, false);
        for (int c : {Supplier, Storage, Price, ReqQty})
            QVERIFY(!layout.shown[static_cast<size_t>(c)]);
        QCOMPARE(layout.widths[Supplier], 80);
    }
};

QTEST_GUILESS_MAIN(TestPartRow)
#include "tst_partrow.moc"
