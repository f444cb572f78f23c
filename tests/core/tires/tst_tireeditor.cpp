// The tire dialog's inputs: presets for add, edit and clone, the miles round trip (only what the user
// changed is converted back), dates, the checks of a typed ID and what OK stores.
#include "core/foundation/PwError.h"
#include "core/tires/TireEditor.h"
#include "core/tires/TireList.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

Q_DECLARE_METATYPE(pw::TireEditMode)
Q_DECLARE_METATYPE(pw::TireField)

namespace {

// A fixed "today" is passed to every editor, so presets and stored dates taken from today, such as
// 2024-06-15, do not depend on the day the tests run.
const QDate kToday(2024, 6, 15);

// Copies the strings in order into the record's fixed field array. Strings beyond kTireFieldCount
// are ignored, and fields past the end of `fields` keep the record's default.
TireRecord MakeTire(const QStringList& fields, const QStringList& history = {})
{
    TireRecord tire;
    for (int i = 0; i < kTireFieldCount && i < fields.size(); ++i)
        tire.fields[static_cast<size_t>(i)] = fields[i];
    tire.history = history;
    return tire;
}

// A car list whose first tire is the one edited or cloned.
void FillCarList(TireList& list)
{
    // Opening the list sets the vehicle kind to car. The tires below are only added in memory.
    list.OpenTireList(VehicleKind::Car);
    // The first tire has fifteen field strings and one history line, so the edit and clone presets
    // and the kept history can be checked against known text.
    list.AddTire(
        MakeTire({u"C1"_s, u"FL"_s, u"Vega"_s, u"10x4.50-5"_s, u"Soft"_s, u"1000"_s, u"2"_s, u"S"_s,
                  u"1850"_s, u"1840.25"_s, u"1833"_s, u"2024-03-01"_s, u"2024-03-05"_s, u""_s, u"n"_s},
                 {QStringLiteral("2024-03-05,Anna,FL,Track,Race,10,31.000,Normal,Kart")}));
    // A second tire with only an ID and a position, used where a tire must be found by its ID
    // rather than its row.
    list.AddTire(MakeTire({u"C2"_s, u"FR"_s}));
    // Clears the dirty flag that the adds set, so the tests can see whether Accept marks the list
    // changed.
    list.SetDirty(false);
}

// Edit and clone always target row 0 and pass that row's current ID, so the ID check in the
// factory succeeds.
TireEditor Open(TireEditMode mode, const TireList& list, bool miles)
{
    switch (mode) {
    case TireEditMode::Add:
        return TireEditor::ForAdd(list, miles, kToday);
    case TireEditMode::Edit:
        return TireEditor::ForEdit(list, 0, list.Tire(0).Id(), miles, kToday);
    case TireEditMode::Clone:
        // Clone leaves the switch and reaches the return below, so the function returns a value
        // after the switch as well.
        break;
    }
    return TireEditor::ForClone(list, 0, list.Tire(0).Id(), miles, kToday);
}

} // namespace

// Each slot builds its own list and editor, so no state carries over between test functions.
class TestTireEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A null `typed` leaves the input as preset.
    void lengthInputs_data()
    {
        // Each row gives the text the input shows on open, the text typed (if any) and the text
        // that ends up stored. In miles, an untouched input keeps the stored text: mileage 1000
        // shows as 621.504 and is stored back as 1000.
        QTest::addColumn<TireEditMode>("mode");
        QTest::addColumn<bool>("miles");
        QTest::addColumn<TireField>("field");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("edit, mileage untouched")
            << TireEditMode::Edit << true << TireField::Mileage << "621.504" << QString() << "1000";
        // A typed mileage is converted back: 100 is stored as 160.9.
        QTest::newRow("edit, mileage typed") << TireEditMode::Edit << true << TireField::Mileage << "621.504"
                                             << "100"
                                             << "160.9";
        QTest::newRow("edit, circumference untouched")
            << TireEditMode::Edit << true << TireField::CircNew << "72.835" << QString() << "1850";
        // On edit, a typed circumference keeps full precision: 72 becomes 1828.8, with no padding
        // to two decimals.
        QTest::newRow("edit, circumference typed, full precision")
            << TireEditMode::Edit << true << TireField::CircCurr << "72.165"
            << "72"
            << "1828.8";
        // Typed text that is no number is trimmed and stored as it is, without conversion.
        QTest::newRow("edit, typed text that is no number")
            << TireEditMode::Edit << true << TireField::Mileage << "621.504"
            << " n/a "
            << "n/a";
        // On add, a circumference is stored with two decimals (72.5 becomes 1841.50), while
        // mileage keeps full precision (0.5 becomes 0.8045).
        QTest::newRow("add, circumference two decimals")
            << TireEditMode::Add << true << TireField::CircNew << ""
            << "72.5"
            << "1841.50";
        QTest::newRow("add, mileage full precision") << TireEditMode::Add << true << TireField::Mileage << ""
                                                     << "0.5"
                                                     << "0.8045";
        // Clone presets the new circumference from the source tire. When typed, it gets two
        // decimals like add: 72 becomes 1828.80.
        QTest::newRow("clone, circumference new untouched")
            << TireEditMode::Clone << true << TireField::CircNew << "72.835" << QString() << "1850";
        QTest::newRow("clone, circumference new typed")
            << TireEditMode::Clone << true << TireField::CircNew << "72.835"
            << "72"
            << "1828.80";
        // Clone does not carry the mileage over, so the input starts empty and OK stores an empty
        // field.
        QTest::newRow("clone, mileage starts empty")
            << TireEditMode::Clone << true << TireField::Mileage << "" << QString() << "";
        // Without miles the text is only trimmed, and a comma decimal is stored exactly as typed.
        QTest::newRow("metric, stored as typed")
            << TireEditMode::Edit << false << TireField::CircCurr << "1833"
            << " 1830,5 "
            << "1830,5";
    }
    void lengthInputs()
    {
        QFETCH(TireEditMode, mode);
        QFETCH(bool, miles);
        QFETCH(TireField, field);
        QFETCH(QString, preset);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TireList list;
        FillCarList(list);
        TireEditor editor = Open(mode, list, miles);
        // Checks the preset before anything is typed.
        QCOMPARE(editor.Text(field), preset);
        if (!typed.isNull())
            editor.SetText(field, typed);
        // Add and clone open without an ID, so one is typed before OK.
        if (mode != TireEditMode::Edit)
            editor.SetText(TireField::Id, QStringLiteral("NEW"));
        // An empty string from Accept means it succeeded. The stored row is found through
        // AcceptedIndex, which for add and clone is the appended row.
        QCOMPARE(editor.Accept(list), QString());
        QCOMPARE(list.Tire(editor.AcceptedIndex()).Field(field), stored);
    }

    // Opening a tire in miles and pressing OK changes nothing and leaves the list unchanged.
    void untouchedEditChangesNothing()
    {
        TireList list;
        FillCarList(list);
        // The whole record is copied before the edit and compared after OK. This shows that no
        // field, such as 1840.25, is reconverted through miles.
        const TireRecord before = list.Tire(0);
        TireEditor editor = TireEditor::ForEdit(list, 0, QStringLiteral("C1"), true, kToday);
        QCOMPARE(editor.Accept(list), QString());
        QCOMPARE(list.Tire(0), before);
        // OK with nothing changed leaves the dirty flag cleared.
        QVERIFY(!list.IsDirty());
    }

    // A null `date` leaves the input as preset; a stored date that does not parse survives an edit
    // that does not touch it.
    void dateInputs_data()
    {
        // Each row gives the stored text before opening, the date and tick the input shows, the
        // date and tick then set, and the text stored after OK.
        QTest::addColumn<TireEditMode>("mode");
        QTest::addColumn<TireField>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QDate>("presetDate");
        QTest::addColumn<bool>("presetTicked");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("stored");
        // A stored date in year-month-day form opens ticked at that date.
        QTest::newRow("purchase date kept") << TireEditMode::Edit << TireField::DatePurchased << "2024-03-01"
                                            << QDate(2024, 3, 1) << true << QDate() << true << "2024-03-01";
        // "01.03.2024" does not parse, so the input shows today ticked. OK still stores the
        // original text, because setting the preset value back counts as untouched.
        QTest::newRow("foreign purchase date kept when untouched")
            << TireEditMode::Edit << TireField::DatePurchased << "01.03.2024" << kToday << true << QDate()
            << true << "01.03.2024";
        // Choosing a different date replaces the unparsed text with the year-month-day form.
        QTest::newRow("foreign purchase date replaced when chosen")
            << TireEditMode::Edit << TireField::DatePurchased << "01.03.2024" << kToday << true
            << QDate(2024, 1, 2) << true << "2024-01-02";
        // Unticking empties the field even though a date is still set.
        QTest::newRow("first use parses and ticks, unticked clears")
            << TireEditMode::Edit << TireField::DateFirstUse << "2024-03-05" << QDate(2024, 3, 5) << true
            << QDate(2024, 3, 5) << false << "";
        // An empty date opens unticked at today.
        QTest::newRow("empty manufacture date, ticked with a date")
            << TireEditMode::Edit << TireField::DateManufactured << "" << kToday << false
            << QDate(2023, 12, 24) << true << "2023-12-24";
        // For a new tire the purchase date starts ticked at today and the first-use date unticked.
        QTest::newRow("new tire bought today") << TireEditMode::Add << TireField::DatePurchased << ""
                                               << kToday << true << QDate() << true << "2024-06-15";
        QTest::newRow("new tire, first use unticked") << TireEditMode::Add << TireField::DateFirstUse << ""
                                                      << kToday << false << QDate() << false << "";
        // Clone resets the first-use date to today unticked; ticking it stores today.
        QTest::newRow("clone, dates at today")
            << TireEditMode::Clone << TireField::DateFirstUse << "2024-03-05" << kToday << false << QDate()
            << true << "2024-06-15";
    }
    void dateInputs()
    {
        QFETCH(TireEditMode, mode);
        QFETCH(TireField, field);
        QFETCH(QString, before);
        QFETCH(QDate, presetDate);
        QFETCH(bool, presetTicked);
        QFETCH(QDate, date);
        QFETCH(bool, ticked);
        QFETCH(QString, stored);
        TireList list;
        FillCarList(list);
        // Overwrites the first tire's date field before the editor opens, so each row controls the
        // text the editor reads.
        list.SetField(0, field, before);
        TireEditor editor = Open(mode, list, false);
        QCOMPARE(editor.Date(field), (TireDateInput{presetDate, presetTicked}));
        // A null date in the row means keep the preset date, so only the tick changes. SetDate is
        // still called for every row.
        editor.SetDate(field, {date.isValid() ? date : presetDate, ticked});
        if (mode != TireEditMode::Edit)
            editor.SetText(TireField::Id, QStringLiteral("NEW"));
        QCOMPARE(editor.Accept(list), QString());
        QCOMPARE(list.Tire(editor.AcceptedIndex()).Field(field), stored);
    }

    // IDs are trimmed and must be able to become a section heading; unique without regard to case
    // among the other tires. A null `typed` leaves the edited tire's ID as it was.
    void idChecks_data()
    {
        // The list holds F1, "K2 " with a trailing blank, and the pair dup and DUP, which differ
        // only in case.
        QTest::addColumn<TireEditMode>("mode");
        QTest::addColumn<int>("edited");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        // Accept returns this message for brackets, a semicolon or a line break. The rows show
        // that a tab and the line separator U+2028 are refused with it too.
        const QString badCharacters =
            QStringLiteral("A tire ID cannot contain \"[\", \"]\", \";\" or line breaks!");
        const QString notUnique = QStringLiteral("Tire ID not unique!");
        // Surrounding blanks are trimmed before the checks and before storing.
        QTest::newRow("trimmed") << TireEditMode::Add << -1 << "  N5  "
                                 << ""
                                 << "N5";
        QTest::newRow("opening bracket") << TireEditMode::Add << -1 << "A[1" << badCharacters << "";
        QTest::newRow("closing bracket") << TireEditMode::Add << -1 << "x]" << badCharacters << "";
        QTest::newRow("semicolon") << TireEditMode::Add << -1 << "a;b" << badCharacters << "";
        QTest::newRow("tab") << TireEditMode::Add << -1 << "tab\there" << badCharacters << "";
        QTest::newRow("line break") << TireEditMode::Add << -1 << "two\nlines" << badCharacters << "";
        QTest::newRow("line separator")
            << TireEditMode::Add << -1 << QStringLiteral("a\u2028b") << badCharacters << "";
        // Uniqueness ignores case, so f1 clashes with F1.
        QTest::newRow("other case of a listed ID") << TireEditMode::Add << -1 << "f1" << notUnique << "";
        // Listed IDs are compared trimmed, so k2 clashes with "K2 ".
        QTest::newRow("listed ID with a blank") << TireEditMode::Add << -1 << "k2" << notUnique << "";
        // A clone has no ID of its own, so the source tire's ID counts as taken.
        QTest::newRow("clone keeps no ID") << TireEditMode::Clone << 0 << "F1" << notUnique << "";
        // An edited tire is not compared with itself, so changing only the case of its own ID is
        // accepted.
        QTest::newRow("own ID in other case") << TireEditMode::Edit << 0 << "f1"
                                              << ""
                                              << "f1";
        // An ID left untouched is not checked again, so the existing dup/DUP pair does not block
        // editing dup.
        QTest::newRow("untouched ID that a file repeats") << TireEditMode::Edit << 2 << QString() << ""
                                                          << "dup";
        // Typing Dup for the tire stored as dup clashes with DUP on another row.
        QTest::newRow("changed to another listed ID") << TireEditMode::Edit << 2 << "Dup" << notUnique << "";
    }
    void idChecks()
    {
        QFETCH(TireEditMode, mode);
        QFETCH(int, edited);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        TireList list;
        // A motorcycle list, filled in memory only.
        list.OpenTireList(VehicleKind::Motorcycle);
        for (const char* id : {"F1", "K2 ", "dup", "DUP"})
            list.AddTire(MakeTire({QString::fromLatin1(id), QStringLiteral("Front")}));
        list.SetDirty(false);
        // All records are copied so that a refused Accept can be shown to leave them unchanged.
        const std::vector<TireRecord> before = list.Tires();
        TireEditor editor =
            mode == TireEditMode::Add
                ? TireEditor::ForAdd(list, false, kToday)
                : (mode == TireEditMode::Edit
                       ? TireEditor::ForEdit(list, edited, list.Tire(edited).Id(), false, kToday)
                       : TireEditor::ForClone(list, edited, list.Tire(edited).Id(), false, kToday));
        if (!typed.isNull())
            editor.SetText(TireField::Id, typed);
        QCOMPARE(editor.Accept(list), message);
        // On a refusal the editor moves focus back to the ID input, and neither the records nor
        // the dirty flag change.
        if (!message.isEmpty()) {
            QCOMPARE(editor.FocusField(), TireField::Id);
            QVERIFY(list.Tires() == before);
            QVERIFY(!list.IsDirty());
        } else {
            QCOMPARE(list.Tire(editor.AcceptedIndex()).Id(), stored);
        }
    }

    // Clone keeps only the second to fifth field strings and the new circumference. The ID, the
    // mileage, the other numbers, the dates, the notes and the history all start empty.
    void cloneTakesTheTireKindOnly()
    {
        TireList list;
        FillCarList(list);
        TireEditor editor = TireEditor::ForClone(list, 0, QStringLiteral("C1"), false, kToday);
        QStringList presets;
        // Reads every preset in field order by casting the index to TireField.
        for (int f = 0; f < kTireFieldCount; ++f)
            presets << editor.Text(static_cast<TireField>(f));
        QCOMPARE(presets, (QStringList{u""_s, u"FL"_s, u"Vega"_s, u"10x4.50-5"_s, u"Soft"_s, u""_s, u""_s,
                                       u""_s, u"1850"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
        editor.SetText(TireField::Id, QStringLiteral("C3"));
        QCOMPARE(editor.Accept(list), QString());
        // The clone is appended after the two existing tires, at index 2.
        QCOMPARE(editor.AcceptedIndex(), 2);
        QCOMPARE(list.Tire(2).Field(TireField::Compound), QStringLiteral("Soft"));
        // The purchase-date text was preset empty, yet today is stored, because the date input
        // starts ticked at today.
        QCOMPARE(list.Tire(2).Field(TireField::DatePurchased), QStringLiteral("2024-06-15"));
        QVERIFY(list.Tire(2).history.isEmpty());
        // The source tire keeps its own history line.
        QCOMPARE(list.Tire(0).history.size(), 1);
        QVERIFY(list.IsDirty());
    }

    void editStoresInputsAndKeepsHistory()
    {
        TireList list;
        FillCarList(list);
        TireEditor editor = TireEditor::ForEdit(list, 0, QStringLiteral("C1"), false, kToday);
        // Position is trimmed. The notes keep their outer blanks, and each \n or \r inside them
        // becomes \r\n.
        editor.SetText(TireField::Position, QStringLiteral("  RR "));
        editor.SetText(TireField::Notes, QStringLiteral(" first\nsecond\rthird "));
        QCOMPARE(editor.Accept(list), QString());
        QCOMPARE(list.Tire(0).Field(TireField::Position), QStringLiteral("RR"));
        QCOMPARE(list.Tire(0).Field(TireField::Notes), QStringLiteral(" first\r\nsecond\r\nthird "));
        // The untouched brand and the history are kept, and editing adds no row.
        QCOMPARE(list.Tire(0).Field(TireField::Brand), QStringLiteral("Vega"));
        QCOMPARE(list.Tire(0).history.size(), 1);
        QCOMPARE(list.Count(), 2);
        QVERIFY(list.IsDirty());
    }

    void addAppendsANewTire()
    {
        TireList list;
        FillCarList(list);
        TireEditor editor = TireEditor::ForAdd(list, false, kToday);
        // A car list shows the circumference inputs.
        QVERIFY(editor.ShowsCircumferences());
        editor.SetText(TireField::Id, QStringLiteral("C9"));
        // Compound is trimmed to "Wet" when stored.
        editor.SetText(TireField::Compound, QStringLiteral(" Wet "));
        QCOMPARE(editor.Accept(list), QString());
        QCOMPARE(editor.AcceptedIndex(), 2);
        QCOMPARE(list.Tire(2).Field(TireField::Compound), QStringLiteral("Wet"));
        QVERIFY(list.Tire(2).history.isEmpty());
    }

    void tireNoLongerListed()
    {
        TireList list;
        FillCarList(list);
        try {
            // ForEdit throws PwError with this message when the ID is not in the list.
            TireEditor::ForEdit(list, 0, QStringLiteral("gone"), false, kToday);
            QFAIL("the edit should be refused");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), QStringLiteral("The ID of this tire cannot be found!"));
        }
        // Clone with a row past the end and an unknown ID also throws.
        QVERIFY_THROWS_EXCEPTION(PwError,
                                 TireEditor::ForClone(list, 5, QStringLiteral("gone"), false, kToday));

        // The row the page showed moved: the tire is found by its ID.
        TireEditor moved = TireEditor::ForEdit(list, 0, QStringLiteral("C2"), false, kToday);
        // Row 0 was passed, but the tire is found by ID C2, so C2's own position FR shows.
        QCOMPARE(moved.Text(TireField::Position), QStringLiteral("FR"));

        // The tire is deleted after the editor opened, so Accept throws, and the list keeps its
        // one remaining tire.
        TireEditor editor = TireEditor::ForEdit(list, 1, QStringLiteral("C2"), false, kToday);
        list.DeleteTires({1});
        QVERIFY_THROWS_EXCEPTION(PwError, editor.Accept(list));
        QCOMPARE(list.Count(), 1);
    }

    void leavingCircumferenceNew_data()
    {
        // When focus leaves the new circumference, the current circumference takes its value
        // unless it already holds a number.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty current takes it") << ""
                                                << "1850";
        QTest::newRow("text current takes it") << "worn"
                                               << "1850";
        QTest::newRow("a number stays") << "1833"
                                        << "1833";
    }
    void leavingCircumferenceNew()
    {
        QFETCH(QString, current);
        QFETCH(QString, after);
        TireList list;
        // An empty kart list, since only the editor's inputs matter here.
        list.OpenTireList(VehicleKind::Kart);
        TireEditor editor = TireEditor::ForAdd(list, false, kToday);
        editor.SetText(TireField::CircNew, QStringLiteral("1850"));
        editor.SetText(TireField::CircCurr, current);
        editor.CircumferenceNewLeft();
        QCOMPARE(editor.Text(TireField::CircCurr), after);
    }
};

QTEST_GUILESS_MAIN(TestTireEditor)
#include "tst_tireeditor.moc"
