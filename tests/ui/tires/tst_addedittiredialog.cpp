// The tire dialog over a list read from a fixture file: what its inputs show for an edited tire, that
// inputs left as shown store nothing new, leaving "Circumference new", the date tick boxes, notes with
// line breaks, the remembered values of its boxes and a tire that disappeared while it was open.
#include "Fakes.h"
#include "core/tires/TireList.h"
#include "ui/foundation/MruComboBox.h"
#include "ui/tires/AddEditTireDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;
using pw::test::FakePrompter;

// VehicleKind and TireField are used as QTest data columns, which requires these registrations.
Q_DECLARE_METATYPE(pw::VehicleKind)
Q_DECLARE_METATYPE(pw::TireField)

namespace {

// A fixed "today" is passed to the editors so that default dates, such as an unticked picker or an
// added tire's purchase date, are the same on every run.
const QDate kToday(2024, 6, 15);

// Copies a fixture from the test data folder into the temporary folder, so tests can write the
// list without touching the originals. A file that cannot be opened ends the run through qFatal.
void CopyFixture(const QString& name, const QString& folder)
{
    QFile in(QStringLiteral(PW_TEST_DATA_DIR "/tires/page/") + name);
    QFile out(folder + QLatin1Char('/') + name);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        qFatal("cannot copy %s", qPrintable(name));
    out.write(in.readAll());
}

// This helper and the two below return null when the field's input is another kind of widget, so a
// wrong field type fails at its first use.
QLineEdit* Edit(const AddEditTireDialog& d, TireField field)
{
    return qobject_cast<QLineEdit*>(d.Input(field));
}

TMRUComboBox* Box(const AddEditTireDialog& d, TireField field)
{
    return qobject_cast<TMRUComboBox*>(d.Input(field));
}

QDateEdit* DateInput(const AddEditTireDialog& d, TireField field)
{
    return qobject_cast<QDateEdit*>(d.Input(field));
}

// Select all and Backspace empty the field, then each character arrives as a key click, so the
// edit reacts as it would to typing. An empty text leaves the field empty.
void TypeText(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// A synthetic focus-out event runs the input's leave handling without moving the real focus, so it
// also works on a dialog that was never shown.
void Leave(QWidget* input)
{
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(input, &event);
}

QStringList Items(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The kart fixture (K1, K2, K3, K10) or the motorcycle one (F5, R5) read into a list.
struct ListFixture {
    QTemporaryDir dir;
    // Remembered values live in an ini file inside the temporary folder, not in the user's
    // settings. The dialogs get a raw pointer to it, and the fixture, declared first in each test,
    // outlives them.
    std::unique_ptr<QSettings> registry;
    TireList list;
    FakePrompter prompter;

    explicit ListFixture(VehicleKind kind = VehicleKind::Kart)
    {
        // Both fixture files are copied whatever the kind, and OpenTireList reads the one for the
        // given kind.
        CopyFixture(QStringLiteral("tirelist_kart.ini"), dir.path());
        CopyFixture(QStringLiteral("tirelist_mc.ini"), dir.path());
        registry =
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat);
        list.SetFolder(dir.path());
        list.OpenTireList(kind);
    }
    std::unique_ptr<AddEditTireDialog> EditDialog(const QString& id, bool miles = false)
    {
        const int index = list.GetTireIndexInGrid(id);
        return std::make_unique<AddEditTireDialog>(TireEditor::ForEdit(list, index, id, miles, kToday), list,
                                                   prompter, registry.get());
    }
    std::unique_ptr<AddEditTireDialog> AddDialog()
    {
        return std::make_unique<AddEditTireDialog>(TireEditor::ForAdd(list, false, kToday), list, prompter,
                                                   registry.get());
    }
    // The id is looked up again on each call, so the result stays right after tires are added or
    // deleted.
    const TireRecord& Tire(const QString& id) const { return list.Tire(list.GetTireIndexInGrid(id)); }
};

} // namespace

class TestAddEditTireDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editShowsTheTire_data()
    {
        QTest::addColumn<VehicleKind>("kind");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<QString>("mileage");
        QTest::addColumn<QString>("mileageUnit");
        QTest::addColumn<bool>("circumferences");
        QTest::addColumn<QString>("circNew");
        QTest::addColumn<QString>("circUnit");
        // The kart rows show km with one decimal and mm, or miles and inches with three decimals.
        // The motorcycle row hides all three circumference inputs and their unit labels.
        QTest::newRow("kart, metric") << VehicleKind::Kart << "K1" << false << "160.9"
                                      << "km" << true << "1385.5"
                                      << "mm";
        QTest::newRow("kart, miles") << VehicleKind::Kart << "K1" << true << "100.000"
                                     << "miles" << true << "54.547"
                                     << "in.";
        QTest::newRow("motorcycle hides circumferences")
            << VehicleKind::Motorcycle << "F5" << false << "412.5"
            << "km" << false << ""
            << "mm";
    }
    void editShowsTheTire()
    {
        QFETCH(VehicleKind, kind);
        QFETCH(QString, id);
        QFETCH(bool, miles);
        QFETCH(QString, mileage);
        QFETCH(QString, mileageUnit);
        QFETCH(bool, circumferences);
        QFETCH(QString, circNew);
        QFETCH(QString, circUnit);
        ListFixture f(kind);
        const auto d = f.EditDialog(id, miles);
        d->show();
        // isVisible only reports true once the dialog is shown, so the visibility checks below
        // wait for exposure.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCOMPARE(d->windowTitle(), QStringLiteral("Add/Edit Tire"));
        QCOMPARE(Edit(*d, TireField::Id)->text(), id);
        QCOMPARE(Edit(*d, TireField::Mileage)->text(), mileage);
        QCOMPARE(d->UnitLabel(TireField::Mileage)->text(), mileageUnit);
        QCOMPARE(d->UnitLabel(TireField::CircCurr)->text(), circUnit);
        for (TireField field : {TireField::CircNew, TireField::CircFirstUse, TireField::CircCurr}) {
            QCOMPARE(d->Input(field)->isVisible(), circumferences);
            QCOMPARE(d->UnitLabel(field)->isVisible(), circumferences);
        }
        if (circumferences)
            QCOMPARE(Edit(*d, TireField::CircNew)->text(), circNew);
        QCOMPARE(Edit(*d, TireField::Id)->toolTip(), QStringLiteral("Unique tire id (printed on tire)"));
        QCOMPARE(Edit(*d, TireField::Set)->toolTip(),
                 QStringLiteral("This tire might belong to a predefined tire set"));
    }

    void editShowsTextsDatesAndTicks()
    {
        ListFixture f;
        const auto k1 = f.EditDialog(QStringLiteral("K1"));
        QCOMPARE(Box(*k1, TireField::Position)->currentText(), QStringLiteral("FL"));
        QCOMPARE(Box(*k1, TireField::Brand)->currentText(), QStringLiteral("Vega"));
        QCOMPARE(Box(*k1, TireField::Dimension)->currentText(), QStringLiteral("10x4.50-5"));
        QCOMPARE(Box(*k1, TireField::Compound)->currentText(), QStringLiteral("Soft"));
        QCOMPARE(Edit(*k1, TireField::HeatCycles)->text(), QStringLiteral("3"));
        QCOMPARE(Edit(*k1, TireField::Set)->text(), QStringLiteral("A"));
        QCOMPARE(qobject_cast<QPlainTextEdit*>(k1->Input(TireField::Notes))->toPlainText(),
                 QStringLiteral("Scuffed in\nkeep for rain"));
        // Stored dates fill the pickers, and a stored manufacture date ticks its box and enables
        // its picker.
        QCOMPARE(DateInput(*k1, TireField::DatePurchased)->date(), QDate(2024, 3, 1));
        QCOMPARE(DateInput(*k1, TireField::DateManufactured)->date(), QDate(2024, 1, 15));
        QVERIFY(k1->DateTick(TireField::DateManufactured)->isChecked());
        QVERIFY(DateInput(*k1, TireField::DateManufactured)->isEnabled());

        // No manufacture date: unticked, its picker off and at today.
        const auto k2 = f.EditDialog(QStringLiteral("K2"));
        QVERIFY(k2->DateTick(TireField::DateFirstUse)->isChecked());
        QVERIFY(!k2->DateTick(TireField::DateManufactured)->isChecked());
        QVERIFY(!DateInput(*k2, TireField::DateManufactured)->isEnabled());
        QCOMPARE(DateInput(*k2, TireField::DateManufactured)->date(), kToday);
    }

    // Inputs that show their preset text, also after being changed and changed back, keep the stored
    // values exactly: no rounding through miles and inches, and notes stay as stored although the text
    // box gives back plain line feeds and ordinary blanks for non-breaking ones.
    void inputsLeftAsShownStoreNothingNew()
    {
        ListFixture f;
        // The note holds a non-breaking space and a CR LF break. Clearing the dirty flag
        // afterwards means IsDirty reports only what the dialog writes.
        f.list.SetField(0, TireField::Notes, QStringLiteral("Rim 5\u00A0mm\r\nok"));
        f.list.SetDirty(false);
        const TireRecord before = f.Tire(QStringLiteral("K1"));
        const auto d = f.EditDialog(QStringLiteral("K1"), true);
        QLineEdit* mileage = Edit(*d, TireField::Mileage);
        // Mileage is changed to 5 and left, then typed back to the shown 100.000, and
        // circumference new is retyped to its shown 54.547 inches. Neither may be stored as a
        // value converted back from the rounded text.
        TypeText(mileage, QStringLiteral("5"));
        Leave(mileage);
        TypeText(Edit(*d, TireField::CircNew), QStringLiteral("54.547"));
        Leave(Edit(*d, TireField::CircNew));
        TypeText(mileage, QStringLiteral("100.000"));
        d->accept();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // The whole record equals the one before, notes included, and the list is not marked
        // dirty.
        QCOMPARE(f.Tire(QStringLiteral("K1")), before);
        QVERIFY(!f.list.IsDirty());
        QVERIFY(f.prompter.asked.isEmpty());
    }

    void leavingCircumferenceNew_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("after");
        // Leaving circumference new copies its value into circumference current only when current
        // is empty or not a number.
        QTest::newRow("current empty takes it") << ""
                                                << "1390";
        QTest::newRow("current no number takes it") << "worn"
                                                    << "1390";
        QTest::newRow("current number stays") << "1378"
                                              << "1378";
    }
    void leavingCircumferenceNew()
    {
        QFETCH(QString, current);
        QFETCH(QString, after);
        ListFixture f;
        const auto d = f.EditDialog(QStringLiteral("K1"));
        TypeText(Edit(*d, TireField::CircCurr), current);
        TypeText(Edit(*d, TireField::CircNew), QStringLiteral("1390"));
        Leave(Edit(*d, TireField::CircNew));
        QCOMPARE(Edit(*d, TireField::CircCurr)->text(), after);
        d->accept();
        // The copied value is also what is stored on accept, next to the new circumference.
        QCOMPARE(f.Tire(QStringLiteral("K1")).Field(TireField::CircCurr), after);
        QCOMPARE(f.Tire(QStringLiteral("K1")).Field(TireField::CircNew), QStringLiteral("1390"));
    }

    void dateTickBoxes()
    {
        ListFixture f;
        const auto d = f.EditDialog(QStringLiteral("K2"));
        // Unticking a date disables its picker and stores an empty field. Ticking enables the
        // picker and stores the picked date as yyyy-MM-dd, 2024-02-29 included.
        d->DateTick(TireField::DateFirstUse)->click();
        QVERIFY(!DateInput(*d, TireField::DateFirstUse)->isEnabled());
        d->DateTick(TireField::DateManufactured)->click();
        QVERIFY(DateInput(*d, TireField::DateManufactured)->isEnabled());
        DateInput(*d, TireField::DateManufactured)->setDate(QDate(2023, 11, 30));
        DateInput(*d, TireField::DatePurchased)->setDate(QDate(2024, 2, 29));
        d->accept();
        const TireRecord& k2 = f.Tire(QStringLiteral("K2"));
        QCOMPARE(k2.Field(TireField::DateFirstUse), QString());
        QCOMPARE(k2.Field(TireField::DateManufactured), QStringLiteral("2023-11-30"));
        QCOMPARE(k2.Field(TireField::DatePurchased), QStringLiteral("2024-02-29"));
    }

    void notesAndTrimmedTexts()
    {
        ListFixture f;
        const auto d = f.AddDialog();
        TypeText(Edit(*d, TireField::Id), QStringLiteral("K50"));
        TypeText(Edit(*d, TireField::HeatCycles), QStringLiteral(" 2 "));
        Box(*d, TireField::Brand)->setEditText(QStringLiteral("  Mojo "));
        qobject_cast<QPlainTextEdit*>(d->Input(TireField::Notes))
            ->setPlainText(QStringLiteral(" left\nright "));
        d->accept();
        // The kart list holds K1, K2, K3 and K10, so the added tire lands at index 4.
        QCOMPARE(d->AcceptedIndex(), 4);
        const TireRecord& added = f.list.Tire(4);
        QCOMPARE(added.Field(TireField::HeatCycles), QStringLiteral("2"));
        QCOMPARE(added.Field(TireField::Brand), QStringLiteral("Mojo"));
        // Heat cycles and brand are trimmed, while notes keep their outer blanks and store their
        // line feed as CR LF. The purchase date defaults to kToday, and first use stays empty.
        QCOMPARE(added.Field(TireField::Notes), QStringLiteral(" left\r\nright "));
        QCOMPARE(added.Field(TireField::DatePurchased), QStringLiteral("2024-06-15"));
        QCOMPARE(added.Field(TireField::DateFirstUse), QString());
        // The typed brand becomes the first remembered brand, under key F0.
        QCOMPARE(f.registry->value(QStringLiteral("MRU/TireBrand/F0")).toString(), QStringLiteral("Mojo"));
    }

    void rememberedValues_data()
    {
        QTest::addColumn<TireField>("field");
        QTest::addColumn<QString>("listName");
        QTest::addColumn<int>("limit");
        QTest::newRow("position") << TireField::Position << "TirePosition" << 5;
        QTest::newRow("brand") << TireField::Brand << "TireBrand" << 5;
        QTest::newRow("dimensions") << TireField::Dimension << "TireDimensions" << 5;
        QTest::newRow("compound keeps ten") << TireField::Compound << "TireCompound" << 10;
    }
    void rememberedValues()
    {
        QFETCH(TireField, field);
        QFETCH(QString, listName);
        QFETCH(int, limit);
        ListFixture f;
        QStringList stored;
        // Fills the list to its limit with v0, v1 and so on under keys F0, F1 and so on. The add
        // dialog shows them in that order with an empty edit text.
        for (int i = 0; i < limit; ++i) {
            stored << QStringLiteral("v%1").arg(i);
            f.registry->setValue(QStringLiteral("MRU/%1/F%2").arg(listName).arg(i), stored.last());
        }
        const auto d = f.AddDialog();
        QCOMPARE(Items(Box(*d, field)), stored);
        QCOMPARE(Box(*d, field)->currentText(), QString());
        TypeText(Edit(*d, TireField::Id), QStringLiteral("K60"));
        Box(*d, field)->setEditText(QStringLiteral("new"));
        d->accept();
        QCOMPARE(d->result(), int(QDialog::Accepted));
        f.registry->beginGroup(QStringLiteral("MRU/") + listName);
        // Accepting "new" puts it at F0 and shifts v0 to F1, while the count stays at the limit,
        // so the last stored value drops out.
        QCOMPARE(f.registry->childKeys().size(), limit);
        QCOMPARE(f.registry->value(QStringLiteral("F0")).toString(), QStringLiteral("new"));
        QCOMPARE(f.registry->value(QStringLiteral("F1")).toString(), QStringLiteral("v0"));
        f.registry->endGroup();
    }

    void editedTireGoneMeanwhile()
    {
        ListFixture f;
        const auto d = f.EditDialog(QStringLiteral("K2"));
        // The tire is deleted while its dialog is open, leaving three tires.
        f.list.DeleteTires({f.list.GetTireIndexInGrid(QStringLiteral("K2"))});
        TypeText(Edit(*d, TireField::HeatCycles), QStringLiteral("9"));
        // The prompter is set to answer the expected message with Ok.
        f.prompter.Expect(u"The ID of this tire cannot be found!"_s, PromptAnswer::Ok);
        d->accept();
        QCOMPARE(f.prompter.asked, QStringList{u"The ID of this tire cannot be found!"_s});
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(d->AcceptedIndex(), -1);
        QCOMPARE(f.list.Count(), 3);
        // The typed 9 lands nowhere: the dialog is rejected, no index is accepted, and K3 keeps
        // its 0.
        QCOMPARE(f.Tire(QStringLiteral("K3")).Field(TireField::HeatCycles), QStringLiteral("0"));
    }
};

QTEST_MAIN(TestAddEditTireDialog)
#include "tst_addedittiredialog.moc"
