// The engine page: its shape for every engine type, edits going into the engine model, reloading when
// a setup is opened (which is no edit), the merged crankshaft cells, and the "&Dyno Data" button.
// With PW_SCREENSHOT_DIR set, each engine type's two tabs are saved there as PNG files to look at.
#include "Fakes.h"
#include "core/foundation/TagParser.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/SetupStore.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"
#include "ui/foundation/MruCellDelegate.h"
#include "ui/setups/EngineSetupPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

struct Fixture {
    test::FakePrompter prompter;
    test::FakeClock clock;
    QTemporaryDir dir;
    // The settings live in an INI file inside the temporary directory, so the test never touches
    // the user's settings. The file goes away with the directory. `dir` is declared first so that
    // it exists when this member is built.
    QSettings settings{dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
    SetupStore store{prompter, clock};
    // The reference comes from the store's Engine category without a null check. Members are built
    // in declaration order, so the store exists here and the engine exists before the page that
    // shows it.
    EngineSetup& engine = *store.CategoryAs<EngineSetup>(SetupCategoryId::Engine);
    EngineSetupPage page{&engine, &settings};

    Fixture()
    {
        // The page is shown at a laptop-sized 1366×640, so visibility checks and screenshots
        // reflect the real layout.
        page.resize(1366, 640);
        page.show();
    }
    GroupedGridModel* TwoStrokeModel() const { return page.TwoStrokeView()->GridModel(); }
    GroupedGridModel* FourStrokeModel() const { return page.FourStrokeView()->GridModel(); }
    // isVisibleTo(&page) asks whether the widget would be visible with the page shown. A widget
    // hidden by itself or by any parent below the page, such as an inactive tab, counts as not
    // shown.
    bool Shown(QWidget* w) { return w->isVisibleTo(&page); }
};

} // namespace

class TestEngineSetupPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row holds the engine type's combo index and what the page should show for it.
    // twoStrokeRows is -1 for four-stroke types, which check the four-stroke grid's row count
    // instead.
    void shapeFollowsTheEngineType_data()
    {
        QTest::addColumn<int>("engineType");
        QTest::addColumn<bool>("premix");
        QTest::addColumn<bool>("fourStroke");
        QTest::addColumn<int>("twoStrokeRows"); // item rows plus group caption rows
        // 24 item rows plus 5 group caption rows give 29 model rows.
        QTest::newRow("2-stroke") << 0 << true << false << 24 + 5;
        QTest::newRow("4-stroke") << 1 << false << true << -1;
        // Fuel injection drops two items and one group caption: 22 + 4 = 26.
        QTest::newRow("2-stroke fuel injection") << 2 << true << false << 22 + 4;
        QTest::newRow("4-stroke fuel injection") << 3 << false << true << -1;
    }
    void shapeFollowsTheEngineType()
    {
        QFETCH(int, engineType);
        QFETCH(bool, premix);
        QFETCH(bool, fourStroke);
        QFETCH(int, twoStrokeRows);
        Fixture f;
        // Index 2 is three cylinders and index 1 is two crankshafts. This matches the 1 + 3
        // columns and the "Cylinder 3" header checked below.
        f.page.CylindersBox()->setCurrentIndex(2);
        f.page.CrankshaftsBox()->setCurrentIndex(1);
        // The box is first moved away from the wanted index, so the next line always changes it.
        // Only a change fires the signal that writes the type into the engine and marks it dirty.
        f.page.EngineTypeBox()->setCurrentIndex(engineType == 0 ? 1 : 0); // a change either way
        f.page.EngineTypeBox()->setCurrentIndex(engineType);
        QCOMPARE(f.engine.EngineType(), engineType);
        QVERIFY(f.engine.IsDirty());

        QCOMPARE(f.Shown(f.page.FieldWidget(QStringLiteral("premix_oil"))), premix);
        QCOMPARE(f.Shown(f.page.FieldWidget(QStringLiteral("premix_ratio"))), premix);
        QVERIFY(f.Shown(f.page.FieldWidget(QStringLiteral("gasoline"))));
        // The details are on tab 1. While another tab is current, its widgets are hidden and every
        // visibility check there would read false.
        f.page.Tabs()->setCurrentIndex(1);
        QCOMPARE(f.Shown(f.page.FourStrokeFieldsBox()), fourStroke);
        QCOMPARE(f.Shown(f.page.FourStrokeView()), fourStroke);
        QCOMPARE(f.Shown(f.page.TwoStrokeView()), !fourStroke);
        // Only the grid that belongs to the engine type has its rows counted. Four-stroke types
        // expect 21 items plus 4 captions.
        if (twoStrokeRows > 0)
            QCOMPARE(f.TwoStrokeModel()->rowCount(), twoStrokeRows);
        else
            QCOMPARE(f.FourStrokeModel()->rowCount(), 21 + 4);
        // Column 0 holds the row labels, so column n is cylinder n. Three cylinders give 4
        // columns, and the header of column 3 reads "Cylinder 3".
        QCOMPARE(f.TwoStrokeModel()->columnCount(), 1 + 3);
        QCOMPARE(f.FourStrokeModel()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Cylinder 3"));
        // Three cylinders on two crankshafts: cylinders 1-2 share the crankshaft cell, 3 stands alone.
        GroupedGridView* view = fourStroke ? f.page.FourStrokeView() : f.page.TwoStrokeView();
        // The test expects view row 1 to carry the crankshaft cells.
        const int crankRow = 1;
        // Cylinders 1 and 2 share a crankshaft, so the cell at column 1 spans 2 columns. Cylinder
        // 3's cell at column 3 spans only itself.
        QCOMPARE(view->columnSpan(crankRow, 1), 2);
        QCOMPARE(view->columnSpan(crankRow, 3), 1);

        // Screenshots are taken only when PW_SCREENSHOT_DIR is set and not empty. Otherwise the
        // run writes no files.
        const QByteArray shots = qgetenv("PW_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            // Spaces in the data tag become underscores, e.g. "2-stroke fuel injection" gives
            // engine_basic_2-stroke_fuel_injection.png.
            const QString name =
                QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
            f.page.Tabs()->setCurrentIndex(0);
            QVERIFY(f.page.grab().save(
                QStringLiteral("%1/engine_basic_%2.png").arg(QString::fromLocal8Bit(shots), name)));
            f.page.Tabs()->setCurrentIndex(1);
            QVERIFY(f.page.grab().save(
                QStringLiteral("%1/engine_details_%2.png").arg(QString::fromLocal8Bit(shots), name)));
        }
    }

    void editsGoIntoTheModel()
    {
        Fixture f;
        auto* gasoline = qobject_cast<QComboBox*>(f.page.FieldWidget(QStringLiteral("gasoline")));
        QVERIFY(gasoline);
        // Each keystroke goes into the editable combo. The engine field is checked right after the
        // typing, with no Return or focus change, so the page writes on each change.
        QTest::keyClicks(gasoline, u"Shell V-Power"_s);
        QCOMPARE(f.engine.FieldText(QStringLiteral("gasoline")), QStringLiteral("Shell V-Power"));
        QVERIFY(f.store.IsSetupDirty());

        auto* other = qobject_cast<QLineEdit*>(f.page.FieldWidget(QStringLiteral("other")));
        QVERIFY(other);
        QTest::keyClicks(other, u"new seals"_s);
        QCOMPARE(f.engine.FieldText(QStringLiteral("other")), QStringLiteral("new seals"));

        // Index 3 is four cylinders, which gives 1 label column plus 4 cylinder columns.
        f.page.CylindersBox()->setCurrentIndex(3);
        QCOMPARE(f.engine.Cylinders(), 4);
        QCOMPARE(f.TwoStrokeModel()->columnCount(), 5);

        // Each editor line becomes one note string, and brackets are kept as typed.
        f.page.OtherNotesEditor()->setPlainText(QStringLiteral("line one\nline [two]"));
        QCOMPARE(f.engine.OtherNotes(), (QStringList{u"line one"_s, u"line [two]"_s}));
        // Clearing the editor leaves an empty list, not a list with one empty string.
        f.page.OtherNotesEditor()->clear();
        QVERIFY(f.engine.OtherNotes().isEmpty());

        GroupedGridModel* grid = f.TwoStrokeModel();
        // The dirty flag is reset first, so the check after setData can only pass because of the
        // grid edit.
        f.store.ClearSetupIsDirty();
        // ModelRow maps item row 5 to its model row past the caption rows. Model column 2 is
        // cylinder 2, which the engine stores as zero-based cell column 1.
        QVERIFY(grid->setData(grid->index(grid->ModelRow(5), 2), QStringLiteral("Athena")));
        QCOMPARE(f.engine.TwoStrokeDetails().Cell(5, 1), QStringLiteral("Athena"));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Engine));
    }

    void openingASetupReloadsThePageAndIsNoEdit()
    {
        Fixture f;
        TTxtParser reader;
        // The text has CRLF lines, a details_other list between list_begin and list_end markers, a
        // per-cylinder section, and a jetting section.
        reader.OpenText(
            "[engine]\r\ntype=1;\r\nnum_of_cylinders=2;\r\nnum_of_crankshafts=1;\r\ngasoline=E10;\r\n"
            "squish=0.8;\r\ndetails_other=list_begin;\r\nre-shimmed\r\ndetails_other=list_end;\r\n"
            "[engine_details_cylinder_2]\r\npiston=Vertex;\r\n[jetting]\r\nnum_of_cylinders=2;\r\n");
        // After opening, the widgets hold the file's values, yet the setup is not dirty. Reloading
        // the page from the model must not write back as user edits.
        QVERIFY(f.store.OpenSetup(SetupStore::kSessionSetup, &reader));
        QVERIFY(!f.store.IsSetupDirty());
        // type=1 selects combo index 1, the four-stroke type of the data table above.
        QCOMPARE(f.page.EngineTypeBox()->currentIndex(), 1);
        QCOMPARE(f.page.CylindersBox()->currentText(), QStringLiteral("2"));
        QCOMPARE(qobject_cast<QComboBox*>(f.page.FieldWidget(QStringLiteral("gasoline")))->currentText(),
                 QStringLiteral("E10"));
        QCOMPARE(qobject_cast<QComboBox*>(f.page.FieldWidget(QStringLiteral("squish")))->currentText(),
                 QStringLiteral("0.8"));
        QCOMPARE(f.page.OtherNotesEditor()->toPlainText(), QStringLiteral("re-shimmed"));
        // Because type=1, the piston of [engine_details_cylinder_2] shows in the four-stroke grid.
        // It appears at item row 8, cylinder column 2.
        GroupedGridModel* grid = f.FourStrokeModel();
        QCOMPARE(grid->index(grid->ModelRow(8), 2).data().toString(), QStringLiteral("Vertex"));
    }

    void aCountChangedElsewhereShowsInItsBox()
    {
        // The jetting reader takes over a file's cylinder count after the user agreed.
        Fixture f;
        // ApplyCylinders updates the box and the grid columns (6 cylinders, 7 columns) without
        // marking the engine dirty.
        f.engine.ApplyCylinders(6);
        QCOMPARE(f.page.CylindersBox()->currentText(), QStringLiteral("6"));
        QCOMPARE(f.TwoStrokeModel()->columnCount(), 7);
        QVERIFY(!f.engine.IsDirty());
        // A field set on the model side shows up in its combo with no user action.
        f.engine.SetFieldText(QStringLiteral("cam_timing_intake"), QStringLiteral("108"));
        QCOMPARE(
            qobject_cast<QComboBox*>(f.page.FieldWidget(QStringLiteral("cam_timing_intake")))->currentText(),
            QStringLiteral("108"));
    }

    void gridCellsNameTheirRowsList()
    {
        Fixture f;
        // The detail grids keep ten entries per row.
        GroupedGridModel* twoStroke = f.TwoStrokeModel();
        // The MRU limit role of the first item row's cell in the two-stroke grid holds 10.
        QCOMPARE(twoStroke->index(twoStroke->ModelRow(0), 1).data(kMruListLimitRole).toInt(), 10);
        // Switching to a four-stroke type makes the page fill the four-stroke grid checked next.
        f.engine.ApplyEngineType(1);
        GroupedGridModel* grid = f.FourStrokeModel();
        // Item row 3's cells carry the name of the settings list their recent entries are kept
        // under.
        QCOMPARE(grid->index(grid->ModelRow(3), 1).data(kMruListNameRole).toString(),
                 QStringLiteral("ConnectingRodBearingKey"));
        QCOMPARE(grid->index(grid->ModelRow(3), 1).data(kMruListLimitRole).toInt(), 10);
    }

    void dynoDataButtonAsksForTheDynoWindow()
    {
        Fixture f;
        // The spy counts DynoDataRequested emissions from the page.
        QSignalSpy requested(&f.page, &EngineSetupPage::DynoDataRequested);
        QCOMPARE(f.page.DynoDataButton()->text(), QStringLiteral("&Dyno Data"));
        // One click must emit the request exactly once.
        f.page.DynoDataButton()->click();
        QCOMPARE(requested.count(), 1);
    }
};

// QTEST_MAIN builds main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestEngineSetupPage)
#include "tst_enginesetuppage.moc"
