// The "Gear ratios" window: the table of a small sprocket range sorted by ratio with the current pair
// selected, range edits that refill it or leave it, ranges refused beyond the bounds, the captions of
// a shaft drive, and the write-back of a clicked pair.
#include "Fakes.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/SetupStore.h"
#include "ui/calculators/GearRatioDialog.h"
#include "ui/calculators/GearRatioTableModel.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

using namespace pw;
using namespace pw::test;
using namespace Qt::StringLiterals;
using Text = GearingSetup::Text;

namespace {

// Speeds of the road bike: 188 km/h at an overall ratio of 3 gives 564 at ratio 1; first gear 36/14,
// second 29/16.
GearRatioCopies RoadBike()
{
    GearRatioCopies copies;
    copies.ratios[0] = 36.0 / 14.0;
    copies.ratios[1] = 29.0 / 16.0;
    // The speed per overall ratio: 188 km/h × 3 = 564. The model divides it by the pair's ratio
    // and by the gear's ratio, so 564 / 2.5 / (36/14) = 87.73 for first gear at ratio 2.5. Only
    // two gears get ratios here, and the test expects the seventh-gear cell to be empty.
    copies.preMagic = 564.0;
    return copies;
}

// Members are built in the order they are declared. The store needs the fake prompter and clock
// first, and `setup` binds to the gearing category only after the store exists. Reordering these
// fields would hand the store unbuilt fakes.
struct DialogFixture {
    FakePrompter prompter;
    FakeClock clock;
    SetupStore store{prompter, clock};
    GearingSetup& setup = *store.CategoryAs<GearingSetup>(SetupCategoryId::Gearing);

    // Fronts 14 to 16 and rears 40 to 42 give 3 × 3 = nine pairs, with 15/41 as the current final
    // drive.
    DialogFixture(bool shaft = false)
    {
        setup.SetShaftDrive(shaft);
        setup.SetFinalDrive(u"15"_s, u"41"_s);
        setup.SetValue(Text::FrontMinCogs, u"14"_s);
        setup.SetValue(Text::FrontMaxCogs, u"16"_s);
        setup.SetValue(Text::RearMinCogs, u"40"_s);
        setup.SetValue(Text::RearMaxCogs, u"42"_s);
        // Clearing the dirty flag here means later `IsSetupDirty` checks see only what the dialog
        // itself wrote.
        store.ClearSetupIsDirty();
    }
};

// Reads the displayed text of one column for every row, so it compares formatted figures rather
// than raw numbers.
QStringList Column(const GearRatioDialog& dialog, int column)
{
    QStringList texts;
    const GearRatioTableModel* model = dialog.TableModel();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// Takes the pairs from the model's rows rather than from a column, written "front/rear".
QStringList Pairs(const GearRatioDialog& dialog)
{
    QStringList pairs;
    for (const GearRatioRow& row : dialog.TableModel()->Rows())
        pairs << u"%1/%2"_s.arg(row.front).arg(row.rear);
    return pairs;
}

// Sorted by rear/front ratio: 40/16 = 2.5, 41/16 = 2.5625, 42/16 = 2.625, 40/15 = 2.667, and so on
// up to 42/14 = 3.
const QStringList kNinePairs{u"16/40"_s, u"16/41"_s, u"16/42"_s, u"15/40"_s, u"15/41"_s,
                             u"15/42"_s, u"14/40"_s, u"14/41"_s, u"14/42"_s};

} // namespace

class TestGearRatioDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Fronts 14 to 16 and rears 40 to 42: nine rows by ratio (40/16 = 2.5 … 42/14 = 3), the current
    // 15/41 selected. Speeds: 564 / 2.5 / (36/14) = 87.73 and 564 / 2.5 / (29/16) = 124.47.
    void nineRowsByRatio()
    {
        DialogFixture f;
        GearRatioDialog dialog(f.setup, RoadBike());
        QCOMPARE(dialog.windowTitle(), u"Gear ratios"_s);
        QCOMPARE(Pairs(dialog), kNinePairs);
        QCOMPARE(Column(dialog, GearRatioTableModel::RatioColumn),
                 (QStringList{u"2.500"_s, u"2.563"_s, u"2.625"_s, u"2.667"_s, u"2.733"_s, u"2.800"_s,
                              u"2.857"_s, u"2.929"_s, u"3.000"_s}));
        const GearRatioTableModel* model = dialog.TableModel();
        // Gear columns start at `GearColumns` with seventh gear and end with first gear, as the
        // two header checks confirm.
        const int seventh = GearRatioTableModel::GearColumns;
        const int first = seventh + kGears - 1;
        QCOMPARE(model->headerData(seventh, Qt::Horizontal).toString(), u"7th Gear"_s);
        QCOMPARE(model->headerData(first, Qt::Horizontal).toString(), u"1st Gear"_s);
        QCOMPARE(model->index(0, first).data().toString(), u"87.73"_s);
        // One column left of first gear is second gear: 564 / 2.5 / (29/16) = 124.47.
        QCOMPARE(model->index(0, first - 1).data().toString(), u"124.47"_s);
        QCOMPARE(model->index(0, seventh).data().toString(), QString());
        // 564 / 3 / (36/14): the current gearing's first-gear speed
        QCOMPARE(model->index(8, first).data().toString(), u"73.11"_s);
        // Row 4 of `kNinePairs` is 15/41, the pair set by the fixture.
        QCOMPARE(dialog.TableView()->currentIndex().row(), 4);
        QCOMPARE(dialog.SelectedFront(), u"15"_s);
        QCOMPARE(dialog.SelectedRear(), u"41"_s);
    }

    // A range cell is the setup's own: an edit is stored and refills, unless the ranges cannot make a
    // table; beyond the bounds the table empties and says why.
    void rangeEdits_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<QString>("message");
        // Row 0 holds the fronts and row 1 the rears; column 0 is the minimum and column 1 the
        // maximum, matching `fields` below. A rear maximum of 40 leaves three pairs.
        QTest::newRow("narrower rear range")
            << 1 << 1 << u"40"_s << QStringList{u"16/40"_s, u"15/40"_s, u"14/40"_s} << QString();
        // A front maximum of 13 falls below the minimum of 14.
        QTest::newRow("front maximum below its minimum leaves the table")
            << 0 << 1 << u"13"_s << kNinePairs << QString();
        QTest::newRow("not a whole number leaves the table")
            << 0 << 0 << u"14.5"_s << kNinePairs << QString();
        QTest::newRow("zero teeth leave the table") << 1 << 0 << u"0"_s << kNinePairs << QString();
        // The bound is 1 to 500 teeth, so 501 empties the table and sets the message.
        QTest::newRow("more teeth than a sprocket has")
            << 1 << 1 << u"501"_s << QStringList() << u"Sprockets can have 1 to 500 teeth."_s;
        // Fronts 1 … 101 with rears 40 … 140: 101 × 101 pairs.
        QTest::newRow("too many combinations")
            << 1 << 1 << u"140"_s << QStringList()
            << u"The sprocket ranges give 10201 combinations; the table shows at most 10000."_s;
    }
    void rangeEdits()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QStringList, pairs);
        QFETCH(QString, message);
        DialogFixture f;
        // Widening the fronts must happen before the dialog is built so it starts from them; the
        // rear maximum of 140 then gives 101 × 101 = 10201 pairs, beyond 10000.
        if (qstrcmp(QTest::currentDataTag(), "too many combinations") == 0) {
            f.setup.SetValue(Text::FrontMinCogs, u"1"_s);
            f.setup.SetValue(Text::FrontMaxCogs, u"101"_s);
            f.setup.SetValue(Text::RearMinCogs, u"40"_s);
        }
        GearRatioDialog dialog(f.setup, RoadBike());
        QStandardItemModel* range = dialog.RangeModel();
        QVERIFY(range->setData(range->index(row, column), text));
        const Text fields[2][2] = {{Text::FrontMinCogs, Text::FrontMaxCogs},
                                   {Text::RearMinCogs, Text::RearMaxCogs}};
        // The typed text is stored even in the cases where the table is left as it was.
        QCOMPARE(f.setup.Value(fields[row][column]), text);
        // The setup is marked dirty on every edit, including ones that leave the table unchanged.
        QVERIFY(f.store.IsSetupDirty());
        QCOMPARE(Pairs(dialog), pairs);
        QCOMPARE(dialog.Message(), message);
    }

    void shaftDriveCaptions()
    {
        DialogFixture f(true);
        GearRatioDialog dialog(f.setup, RoadBike());
        QCOMPARE(dialog.RangeModel()->headerData(0, Qt::Vertical).toString(), u"Input"_s);
        QCOMPARE(dialog.RangeModel()->headerData(1, Qt::Vertical).toString(), u"Output"_s);
        QCOMPARE(dialog.RangeModel()->headerData(0, Qt::Horizontal).toString(), u"Min"_s);
        QCOMPARE(dialog.TableModel()->headerData(0, Qt::Horizontal).toString(), u"Input"_s);
        QCOMPARE(dialog.TableModel()->headerData(1, Qt::Horizontal).toString(), u"Output"_s);
        QCOMPARE(dialog.SelectedFront(), u"15"_s);
        // With shaft drive set, the fixture's `SetFinalDrive` values land in the shaft fields, as
        // this check shows.
        QCOMPARE(f.setup.Value(Text::ShaftInput), u"15"_s);
    }

    // Clicking any cell of a row takes its pair; OK writes it into the fields of the drive in use.
    void clickedPairIsWrittenBack_data()
    {
        QTest::addColumn<bool>("shaft");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("fields"); // countershaft, rear sprocket, shaft input, shaft output
        QTest::newRow("chain, OK") << false << true << QStringList{u"14"_s, u"40"_s, QString(), QString()};
        QTest::newRow("chain, Cancel")
            << false << false << QStringList{u"15"_s, u"41"_s, QString(), QString()};
        QTest::newRow("shaft, OK") << true << true << QStringList{QString(), QString(), u"14"_s, u"40"_s};
    }
    void clickedPairIsWrittenBack()
    {
        QFETCH(bool, shaft);
        QFETCH(bool, ok);
        QFETCH(QStringList, fields);
        DialogFixture f(shaft);
        GearRatioDialog dialog(f.setup, RoadBike());
        // The window is sized and shown so the table has on-screen geometry; without that,
        // `visualRect` would give no point to click.
        dialog.resize(1000, 500);
        dialog.show();
        QTableView* view = dialog.TableView();
        // Row 6 is 14/40, ratio 2.857. `scrollTo` brings it into the viewport before the click.
        const QModelIndex cell = dialog.TableModel()->index(6, GearRatioTableModel::RatioColumn); // 14/40
        view->scrollTo(cell);
        // `visualRect` is in viewport coordinates, so the click is sent to the viewport rather
        // than to the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
        QCOMPARE(dialog.SelectedFront(), u"14"_s);
        QCOMPARE(dialog.SelectedRear(), u"40"_s);
        if (ok)
            dialog.accept();
        else
            dialog.reject();
        // With a chain and OK, the pair goes to the countershaft and rear sprocket; Cancel keeps
        // 15/41; a shaft drive fills only the shaft fields.
        QCOMPARE((QStringList{f.setup.Value(Text::Countershaft), f.setup.Value(Text::RearSprocket),
                              f.setup.Value(Text::ShaftInput), f.setup.Value(Text::ShaftOutput)}),
                 fields);
        // Only OK writes back, so only OK leaves the setup dirty.
        QCOMPARE(f.store.IsSetupDirty(), ok);
    }
};

// `QTEST_MAIN` supplies `main`. The `.moc` include is needed because the `Q_OBJECT` class is
// declared in this source file.
QTEST_MAIN(TestGearRatioDialog)
#include "tst_gearratiodialog.moc"
