// The supplier list: "suppliers.ini" read and written (the list ends only at its whole end line),
// trimmed fields, the company names and lookup, the sort that places an added supplier, deleting, and
// what the home page and e-mail buttons may open.
#include "Fakes.h"
#include "core/foundation/PwError.h"
#include "core/foundation/StoreFile.h"
#include "core/maintenance/SupplierList.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::suppliercol;

namespace {

// Builds a path under the maintenance folder of the test data directory given by PW_TEST_DATA_DIR.
QString Fixture(const QString& name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/maintenance/") + name;
}

// Returns an empty array when the file cannot be opened, so a missing file compares as empty.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a supplier with only a company and a city. The city is what the fixture's stored sort
// orders by.
Supplier Make(const QString& company, const QString& city = QString())
{
    Supplier s;
    s[Company] = company;
    s[City] = city;
    return s;
}

} // namespace

// Every test checks the messages it expects on the strict sink, and cleanup verifies them after
// each test.
class TestSupplierList : public QObject {
    Q_OBJECT
    test::FakeClock mClock;
    test::StrictSink mSink;
    QTemporaryDir mDir;

    // The old copy is removed first because QFile::copy does not overwrite. Each test then starts
    // from the unchanged fixture file, opened with messages going to the strict sink.
    std::unique_ptr<SupplierList> OpenCopy()
    {
        QFile::remove(mDir.filePath(SupplierList::FileName()));
        QFile::copy(Fixture(u"suppliers.ini"_s), mDir.filePath(SupplierList::FileName()));
        auto list = std::make_unique<SupplierList>(mDir.path(), mClock);
        list->OpenSuppliers(&mSink);
        return list;
    }

private Q_SLOTS:
    // Runs after every test function and verifies the strict sink.
    void cleanup() { mSink.Verify(); }

    void readsTheFile()
    {
        auto list = OpenCopy();
        QCOMPARE(list->Count(), 2);
        // Stored order; the sort is loaded but does not reorder the rows.
        QCOMPARE(list->CompanyNames(), (QStringList{u"Moto Parts AB"_s, u"Kart Shop"_s}));
        QCOMPARE(list->Sort(), (SortSettings{{City, true}}));
        QCOMPARE(list->Columns().order, (std::vector<int>{0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
        QCOMPARE(list->Columns().widths.front(), 80);
        const Supplier& moto = list->At(0);
        QCOMPARE(moto[Phone], u"+46 8 123"_s);
        QCOMPARE(moto[EMail], u"sales@motoparts.example"_s);
        QCOMPARE(moto[Comments], u"ask for list_end prices"_s); // mentions the marker, does not end the list
        QCOMPARE(list->At(1)[Company], u"Kart Shop"_s);         // stored trimmed
        QVERIFY(!list->IsDirty());
    }

    void roundTrip()
    {
        auto list = OpenCopy();
        // The company has double quotes and a comma, and the address has a CRLF line break. On
        // reading back, the quotes and comma survive but the line break is gone.
        Supplier s = Make(u"Quote \"Parts\", Ltd"_s, u"Oslo"_s);
        s[Address] = u"Line one\r\nLine two"_s;
        list->AddSupplier(s);
        list->SaveSuppliers();
        QVERIFY(!list->IsDirty());
        const QByteArray bytes = FileBytes(list->FilePath());
        // The saved file starts the suppliers section on its own line, with the column states for
        // 12 columns. The loaded sort is written back before the list begins.
        QVERIFY(bytes.contains("\r\n[suppliers]\r\ncolumn_states=12#"));
        QVERIFY(bytes.contains("sort_settings=u3;\r\nlist=list_begin;\r\n"));

        // A second list reads the saved file and must match the first in suppliers and column
        // layout.
        SupplierList again(mDir.path(), mClock);
        again.OpenSuppliers(&mSink);
        QCOMPARE(again.Suppliers(), list->Suppliers());
        QCOMPARE(again.At(again.IndexOfCompany(u"Quote \"Parts\", Ltd"_s))[Address], u"Line oneLine two"_s);
        QVERIFY(again.Columns() == list->Columns());
    }

    void failedSaveKeepsOldFileAndDirtyFlag()
    {
        auto list = OpenCopy();
        const QByteArray before = FileBytes(list->FilePath());
        list->AddSupplier(Make(u"New"_s));
        {
            // While the write fault is in scope, SaveSuppliers throws. The list stays dirty and
            // the file keeps its old bytes.
            ScopedWriteFault fault(10);
            QVERIFY_THROWS_EXCEPTION(PwError, list->SaveSuppliers());
        }
        QVERIFY(list->IsDirty());
        QCOMPARE(FileBytes(list->FilePath()), before);
    }

    void unreadableFileIsNeverReplaced()
    {
        // Binary bytes cannot be read as the list file, so OpenSuppliers throws FileReadError.
        // Saving afterwards throws as well, and the file keeps its bytes.
        const QByteArray binary("\0\0\0\1", 4);
        {
            QFile f(mDir.filePath(SupplierList::FileName()));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(binary);
        }
        SupplierList list(mDir.path(), mClock);
        QVERIFY_THROWS_EXCEPTION(FileReadError, list.OpenSuppliers(&mSink));
        list.AddSupplier(Make(u"New"_s));
        QVERIFY_THROWS_EXCEPTION(PwError, list.SaveSuppliers());
        QCOMPARE(FileBytes(list.FilePath()), binary);
    }

    void missingFileGivesAnEmptyList()
    {
        // A missing file is no error: the list is empty and every one of the kSupplierFieldCount
        // columns is shown.
        QFile::remove(mDir.filePath(SupplierList::FileName()));
        SupplierList list(mDir.path(), mClock);
        list.OpenSuppliers(&mSink);
        QCOMPARE(list.Count(), 0);
        QVERIFY(list.Columns() == ColumnLayout::AllShown(kSupplierFieldCount));
    }

    // With a sort on "City" active, an added supplier goes to its city's place.
    void addedSupplierIsPlacedBySort()
    {
        auto list = OpenCopy();
        // The company is trimmed, and AddSupplier returns the index where the new supplier lands
        // after sorting by city. This is 1 here, and adding also reorders the existing rows to
        // match the sort.
        QCOMPARE(list->AddSupplier(Make(u"  Nordic Kart  "_s, u"Oslo"_s)), 1);
        QCOMPARE(list->CompanyNames(), (QStringList{u"Kart Shop"_s, u"Nordic Kart"_s, u"Moto Parts AB"_s}));
        QVERIFY(list->IsDirty());
        // EditSupplier also returns the row's new place: with the city Umea, Kart Shop moves from
        // 0 to 2.
        QCOMPARE(list->EditSupplier(0, Make(u"Kart Shop"_s, u"Umea"_s)), 2);
        QCOMPARE(list->CompanyNames(), (QStringList{u"Nordic Kart"_s, u"Moto Parts AB"_s, u"Kart Shop"_s}));
    }

    void clickingATitleSorts()
    {
        auto list = OpenCopy();
        // The first click on a column sorts it ascending, and a second click on the same column
        // sorts it descending. The company sort replaces the stored city sort and marks the list
        // dirty.
        list->SortByColumn(Company);
        QCOMPARE(list->CompanyNames(), (QStringList{u"Kart Shop"_s, u"Moto Parts AB"_s}));
        list->SortByColumn(Company);
        QCOMPARE(list->CompanyNames(), (QStringList{u"Moto Parts AB"_s, u"Kart Shop"_s}));
        QCOMPARE(list->Sort().front(), (SortSetting{Company, false}));
        QVERIFY(list->IsDirty());
    }

    void companyIsRequired()
    {
        auto list = OpenCopy();
        // CanConfirm trims the company first, so blanks alone fail and " x " passes.
        QVERIFY(!SupplierList::CanConfirm(Make(u"   "_s)));
        QVERIFY(SupplierList::CanConfirm(Make(u" x "_s)));
        try {
            // AddSupplier applies the same rule and throws. The count and the dirty flag show the
            // list is unchanged.
            list->AddSupplier(Make(u" "_s, u"Oslo"_s));
            QFAIL("a supplier without a company was added");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"A supplier needs a company name."_s);
        }
        QCOMPARE(list->Count(), 2);
        QVERIFY(!list->IsDirty());
    }

    // The lookup ignores blanks around the name and letter case, but it needs the whole name. A
    // part of a name or an empty name gives -1, and FindByCompany agrees.
    void lookupByCompany_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<int>("index");
        QTest::newRow("exact") << u"Kart Shop"_s << 1;
        QTest::newRow("blanks around") << u" Kart Shop "_s << 1;
        QTest::newRow("other case") << u"kart shop"_s << 1;
        QTest::newRow("unknown") << u"Kart"_s << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void lookupByCompany()
    {
        QFETCH(QString, company);
        QFETCH(int, index);
        auto list = OpenCopy();
        QCOMPARE(list->IndexOfCompany(company), index);
        QCOMPARE(list->FindByCompany(company).has_value(), index >= 0);
    }

    void deleteAsksFirst()
    {
        auto list = OpenCopy();
        // With three suppliers, the question is worded for one supplier or for several. Cancel
        // deletes nothing, while Ok deletes rows 0 and 2 at once.
        list->AddSupplier(Make(u"Third"_s, u"Zagreb"_s));
        test::FakePrompter prompter;
        prompter.Expect(u"Delete this supplier?"_s, PromptAnswer::Cancel);
        QVERIFY(!list->ConfirmDeleteSuppliers({0}, prompter));
        QCOMPARE(list->Count(), 3);
        prompter.Expect(u"Delete these suppliers?"_s, PromptAnswer::Ok);
        QVERIFY(list->ConfirmDeleteSuppliers({0, 2}, prompter));
        QCOMPARE(list->CompanyNames(), QStringList{u"Moto Parts AB"_s});
        // Only existing rows can be edited, so row 1 is refused once one supplier is left.
        QVERIFY(list->CanEditRow(0));
        QVERIFY(!list->CanEditRow(1));
    }

    void homePage_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("url");
        QTest::newRow("no scheme gets http")
            << u"www.motoparts.example"_s << u"http://www.motoparts.example"_s;
        QTest::newRow("https kept") << u"https://shop.example/parts"_s << u"https://shop.example/parts"_s;
        QTest::newRow("a port is no scheme")
            << u"shop.example:8080/parts"_s << u"http://shop.example:8080/parts"_s;
        QTest::newRow("javascript refused") << u"javascript:alert(1)"_s << QString();
        QTest::newRow("mail address refused") << u"mailto:a@shop.example"_s << QString();
        QTest::newRow("file refused") << u"file:///etc/passwd"_s << QString();
        QTest::newRow("ftp refused") << u"ftp://shop.example"_s << QString();
        QTest::newRow("empty refused") << QString() << QString();
    }
    void homePage()
    {
        QFETCH(QString, site);
        QFETCH(QString, url);
        Supplier s = Make(u"Shop"_s);
        s[WebSite] = site;
        const OpenTarget t = SupplierHomePage(s);
        // A refused target carries the message about the web browser.
        if (url.isEmpty()) {
            QCOMPARE(t.kind, OpenTarget::Refused);
            QCOMPARE(t.message,
                     u"Unable to start web browser. Make sure you have it properly set-up on your system."_s);
        } else {
            QCOMPARE(t.kind, OpenTarget::WebAddress);
            QCOMPARE(t.url.toString(), url);
        }
    }

    // A single address is percent-encoded. A literal '%' becomes "%25", so "%0A" cannot turn into
    // a line break. Headers, several addresses and line breaks make the address refused.
    void mail_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("url");
        QTest::newRow("plain") << u"sales@motoparts.example"_s
                               << QByteArray("mailto:sales@motoparts.example");
        QTest::newRow("apostrophe encoded")
            << u"o'brien@shop.example"_s << QByteArray("mailto:o%27brien@shop.example");
        QTest::newRow("percent cannot smuggle a line break")
            << u"a%0Abcc@shop.example"_s << QByteArray("mailto:a%250Abcc@shop.example");
        QTest::newRow("ampersand encoded")
            << u"a&b@shop.example"_s << QByteArray("mailto:a%26b@shop.example");
        QTest::newRow("header refused") << u"a@shop.example?cc=b@other.example"_s << QByteArray();
        QTest::newRow("two addresses refused") << u"a@shop.example, b@shop.example"_s << QByteArray();
        QTest::newRow("line break refused") << u"a@shop.example\nBcc: b@other.example"_s << QByteArray();
    }
    void mail()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, url);
        Supplier s = Make(u"Shop"_s);
        s[EMail] = address;
        const OpenTarget t = SupplierMail(s);
        // Refused rows are checked only for their kind. The others must give exactly the encoded
        // mailto address.
        QCOMPARE(t.kind, url.isEmpty() ? OpenTarget::Refused : OpenTarget::MailAddress);
        if (!url.isEmpty())
            QCOMPARE(t.url.toEncoded(), url);
    }
};

QTEST_GUILESS_MAIN(TestSupplierList)
#include "tst_supplierlist.moc"
