// Input widget helpers: the content test of a page, the comparison colours and the checks of numeric
// fields when the focus leaves them.
#include "core/foundation/PwError.h"
#include "ui/foundation/WidgetHelpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace pw;

class TestWidgetHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test starts in the C locale, so numbers are read and written with a dot. The comma row
    // below still passes, so the float check accepts both decimal marks.
    void init() { QLocale::setDefault(QLocale::c()); }

    // Each row names the one widget that gets filled; all the others stay empty. The expected
    // result says whether PageHasContent should then report content.
    void pageHasContent_data()
    {
        QTest::addColumn<QString>("filled");
        QTest::addColumn<bool>("content");
        QTest::newRow("nothing filled") << "" << false;
        QTest::newRow("line edit") << "edit" << true;
        QTest::newRow("blank line edit") << "blank" << false;
        QTest::newRow("editable combo box") << "combo" << true;
        QTest::newRow("memo") << "memo" << true;
        QTest::newRow("rich text") << "rich" << true;
        QTest::newRow("edit in a group box") << "nested" << true;
        QTest::newRow("spin box value is no content") << "spin" << false;
        QTest::newRow("label is no content") << "label" << false;
        QTest::newRow("grid cell") << "grid" << true;
        // Here the only text is in the line edit created after the empty table, and the expected
        // result is false. So widgets after the table are not counted when the table itself is
        // empty.
        QTest::newRow("edit after an empty grid is not looked at") << "afterGrid" << false;
    }
    void pageHasContent()
    {
        QFETCH(QString, filled);
        QFETCH(bool, content);
        QWidget page;
        auto* edit = new QLineEdit(&page);
        auto* combo = new QComboBox(&page);
        combo->setEditable(true);
        auto* memo = new QPlainTextEdit(&page);
        auto* rich = new QTextEdit(&page);
        auto* group = new QGroupBox(QStringLiteral("Group"), &page);
        // The nested edit sits two levels below the page, in a plain widget inside the group box.
        // Finding it means the content search has to go through children of children.
        auto* nested = new QLineEdit(new QWidget(group));
        auto* spin = new QDoubleSpinBox(&page);
        auto* label = new QLabel(&page);
        // The 2×2 model lives on the stack, next to the table view that shows it. Only cell (1,1)
        // gets filled, in the "grid" row, and the header text set below does not count as content.
        QStandardItemModel model(2, 2);
        auto* grid = new QTableView(&page);
        grid->setModel(&model);
        model.setHeaderData(0, Qt::Horizontal, QStringLiteral("Heading")); // headings are no content
        auto* afterGrid = new QLineEdit(&page);

        if (filled == QLatin1String("edit"))
            edit->setText(QStringLiteral("x"));
        else if (filled == QLatin1String("blank"))
            edit->setText(QStringLiteral("   "));
        else if (filled == QLatin1String("combo"))
            combo->setEditText(QStringLiteral("x"));
        else if (filled == QLatin1String("memo"))
            memo->setPlainText(QStringLiteral("note"));
        else if (filled == QLatin1String("rich"))
            rich->setHtml(QStringLiteral("<b>note</b>"));
        else if (filled == QLatin1String("nested"))
            nested->setText(QStringLiteral("x"));
        else if (filled == QLatin1String("spin"))
            spin->setValue(12.5);
        else if (filled == QLatin1String("label"))
            label->setText(QStringLiteral("caption"));
        else if (filled == QLatin1String("grid"))
            model.setItem(1, 1, new QStandardItem(QStringLiteral("x")));
        else if (filled == QLatin1String("afterGrid"))
            afterGrid->setText(QStringLiteral("x"));
        // The page, and every widget made with it as parent, is destroyed when the function ends.
        QCOMPARE(PageHasContent(&page), content);
    }

    void pageHasContentNullAndEmpty()
    {
        // A null page reports no content instead of failing, and so does a page with no children.
        QVERIFY(!PageHasContent(nullptr));
        QWidget empty;
        QVERIFY(!PageHasContent(&empty));
    }

    void colorByComparison_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QColor>("colour");
        // The reference value is 50.0. Greater is red, smaller is blue, and equal or NaN falls
        // back to the parent's WindowText colour.
        QTest::newRow("above the reference is red") << 51.0 << QColor(Qt::red);
        QTest::newRow("below the reference is blue") << 49.0 << QColor(Qt::blue);
        QTest::newRow("equal is the normal colour") << 50.0 << QColor(Qt::darkGreen);
        QTest::newRow("no number is the normal colour")
            << std::numeric_limits<double>::quiet_NaN() << QColor(Qt::darkGreen);
    }
    void colorByComparison()
    {
        QFETCH(double, value);
        QFETCH(QColor, colour);
        QWidget parent;
        QPalette normal = parent.palette();
        // The parent gets a distinctive WindowText so the test can tell the "normal" colour apart
        // from red, blue and the default palette.
        normal.setColor(QPalette::WindowText, Qt::darkGreen); // the window's own text colour
        parent.setPalette(normal);
        auto* label = new QLabel(QStringLiteral("50 %"), &parent);
        // The first call marks the label red (75 is above 50). The second call must replace that
        // mark, including with the normal colour when the value is equal or NaN.
        ColorByComparison(label, 50.0, 75.0); // a previous mark must not stick
        ColorByComparison(label, 50.0, value);
        QCOMPARE(label->palette().color(QPalette::WindowText), colour);
        // A null label is accepted and ignored.
        ColorByComparison(nullptr, 1.0, 2.0);
    }

    void requireFloatInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        // Empty text passes, while text of blanks only is refused. Grouped thousands such as
        // "1,234.5" are refused even though a lone comma counts as a decimal mark.
        QTest::newRow("empty passes") << "" << false;
        QTest::newRow("dot decimal") << "12.5" << false;
        QTest::newRow("comma decimal") << "12,5" << false;
        QTest::newRow("word") << "abc" << true;
        QTest::newRow("grouped") << "1,234.5" << true;
        QTest::newRow("blanks only") << "  " << true;
    }
    void requireFloatInput()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QWidget window;
        auto* other = new QLineEdit(&window);
        auto* edit = new QLineEdit(text, &window);
        auto* combo = new QComboBox(&window);
        combo->setEditable(true);
        combo->setEditText(text);
        // The window must be shown, exposed and active for focus changes to take effect. A refused
        // field is checked for getting the focus back.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();

        // The check first moves focus to the other edit, so a refusal can be seen to pull focus
        // back. A throw must come with the expected message, focus on the field and the whole text
        // selected. No throw is allowed only when the row expects acceptance.
        const auto check = [&](QWidget* field, auto&& run, QLineEdit* textField) {
            other->setFocus();
            other->setText(QStringLiteral("elsewhere"));
            try {
                run();
                QVERIFY(!refused);
            } catch (const PwError& e) {
                QVERIFY(refused);
                QCOMPARE(e.Message(), QStringLiteral("Bad format, it must be a floating point value!"));
                // QTRY_VERIFY waits and retries, since focus may only arrive after pending events
                // are processed.
                QTRY_VERIFY(field->hasFocus());
                QCOMPARE(textField->selectedText(), text);
            }
        };
        check(
            edit, [&] { RequireFloatInput(edit); }, edit);
        check(
            combo, [&] { RequireFloatInput(combo); }, combo->lineEdit());
        // Both overloads return without throwing when given a null pointer.
        RequireFloatInput(static_cast<QLineEdit*>(nullptr));
        RequireFloatInput(static_cast<QComboBox*>(nullptr));
    }

    void requireFloatInputOnFixedComboBox()
    {
        // The combo box here is not editable, so the check reads the current item's text. "1.5"
        // passes, and switching to "n/a" makes it throw.
        QComboBox combo;
        combo.addItems({QStringLiteral("1.5"), QStringLiteral("n/a")});
        RequireFloatInput(&combo);
        combo.setCurrentIndex(1);
        QVERIFY_THROWS_EXCEPTION(PwError, RequireFloatInput(&combo));
    }

    void requireIntegerInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("empty passes") << "" << false;
        QTest::newRow("whole number") << "42" << false;
        QTest::newRow("negative") << "-3" << false;
        QTest::newRow("decimal") << "4.5" << true;
        // 99999999999 is larger than the largest 32-bit signed value, 2147483647, so it is refused
        // even though it is written as a whole number.
        QTest::newRow("beyond 32 bits") << "99999999999" << true;
        QTest::newRow("word") << "ten" << true;
    }
    void requireIntegerInput()
    {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QWidget window;
        auto* edit = new QLineEdit(text, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        try {
            RequireIntegerInput(edit);
            QVERIFY(!refused);
        } catch (const PwError& e) {
            QVERIFY(refused);
            QCOMPARE(e.Message(), QStringLiteral("Bad format, it must be an integer!"));
            // After a refusal the whole entered text is selected, so the next thing typed replaces
            // it.
            QCOMPARE(edit->selectedText(), text);
        }
        // A null edit is ignored.
        RequireIntegerInput(nullptr);
    }

    // An editable box types, completes names from its list in any case, and opens its list.
    void makeEditableTypesCompletesAndOpens()
    {
        // The box starts as a plain, non-editable combo box with two items; MakeEditable must turn
        // it into one that can be typed into.
        QWidget window;
        auto* box = new QComboBox(&window);
        box->addItems({QStringLiteral("Valentina"), QStringLiteral("Marco")});
        MakeEditable(box);
        MakeEditable(box); // a second call changes nothing
        QVERIFY(box->isEditable());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), QStringLiteral("ma"));
        // Typing "ma" completes to "marco". The match ignores case and keeps the typed letters,
        // and "rco" is left selected so the next key replaces the completion.
        QCOMPARE(box->currentText(), QStringLiteral("marco"));
        QCOMPARE(box->lineEdit()->selectedText(), QStringLiteral("rco"));
        box->showPopup();
        // When the list opens it still shows both items, so the typed prefix does not filter it.
        QCOMPARE(box->view()->model()->rowCount(), 2);
        box->hidePopup();
    }
};

QTEST_MAIN(TestWidgetHelpers)
#include "tst_widgethelpers.moc"
