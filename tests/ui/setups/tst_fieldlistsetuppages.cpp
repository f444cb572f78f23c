// The "Aerodynamics", "Weight Distribution" and "General" pages offscreen: the rows each vehicle type
// shows, values read from a file into the fields, typed values and notes into the file.
#include "Fakes.h"
#include "core/setups/FieldListSetup.h"
#include "core/setups/GeneralSetup.h"
#include "core/setups/SetupStore.h"
#include "ui/setups/FieldListSetupPage.h"
#include "ui/setups/SetupFieldBinder.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

// Registering the enum as a metatype lets it serve as a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(pw::SetupCategoryId)

namespace {

// Members are destroyed in reverse order, so the page, declared after the store, is destroyed
// before the store it was built on. `dir` comes before `mru`, whose file lives inside it.
struct PageFixture {
    QTemporaryDir dir;
    FakePrompter prompter;
    FakeClock clock;
    SetupStore store{prompter, clock};
    QSettings mru{dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
    std::unique_ptr<FieldListSetupPage> page;
    SetupCategoryId id;

    // The vehicle is set before the page is made, so the page is built with that vehicle's rows.
    PageFixture(SetupCategoryId category, const QString& vehicle) : id(category)
    {
        store.SetVehicle(VehicleType::FromCodeText(vehicle));
        // Aerodynamics and WeightDistr get their own pages. Any other category, General included,
        // gets the General page.
        switch (category) {
        case SetupCategoryId::Aerodynamics:
            page = std::make_unique<AerodynamicsSetupPage>(store, &mru);
            break;
        case SetupCategoryId::WeightDistr:
            page = std::make_unique<WeightDistrSetupPage>(store, &mru);
            break;
        default:
            page = std::make_unique<GeneralSetupPage>(store, &mru);
            break;
        }
        // The store is handed a callback that runs the page's CommitEdits. The lambda captures
        // this, so it reaches the page through this fixture.
        store.SetEditorCommitter([this] { page->CommitEdits(); });
    }
    // Looks the key up in the category's first section. A field index below zero gives nullptr.
    QWidget* Editor(const char* key)
    {
        SetupFieldBinder& binder = page->Binder();
        const int field = binder.Fields().Find(CategoryInfo(id).FirstSection(), QString::fromLatin1(key));
        return field >= 0 ? binder.Editor(field) : nullptr;
    }
    // A combo gives its current text and a line edit its text. Any other editor is taken to be a
    // QPlainTextEdit.
    QString Text(const char* key)
    {
        QWidget* w = Editor(key);
        if (auto* box = qobject_cast<QComboBox*>(w))
            return box->currentText();
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            return edit->text();
        return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
    }
    // A combo is typed into through its line edit. Select-all makes the keys replace the old text,
    // and Return ends the entry the way a user would.
    void Type(const char* key, const QString& text)
    {
        QWidget* w = Editor(key);
        auto* box = qobject_cast<QComboBox*>(w);
        QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(w);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // Saves the category into the temporary directory as its file prefix plus "Page.set". It
    // returns the bytes, or an empty array if the file cannot be opened.
    QByteArray Saved()
    {
        const QString path = dir.filePath(CategoryInfo(id).filePrefix + QStringLiteral("Page.set"));
        store.SaveCategory(id, path);
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

class TestFieldListSetupPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void generalRowsOfTheVehicle_data()
    {
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        // Each row lists keys whose editors must be shown and keys whose editors must be hidden
        // for that vehicle code.
        QTest::newRow("motorcycle") << "mc" << QStringList{u"frame"_s, u"wheel_base"_s}
                                    << QStringList{u"side_brakes"_s, u"f_wheel_track"_s, u"chair_position"_s};
        QTest::newRow("sidecar") << "sidecar" << QStringList{u"side_brakes"_s}
                                 << QStringList{u"f_wheel_track"_s, u"pedal_position"_s};
        QTest::newRow("kart") << "gokart" << QStringList{u"chair_position"_s, u"pedal_position"_s}
                              << QStringList{u"side_brakes"_s, u"r_wheel_track"_s};
        QTest::newRow("car") << "car"
                             << QStringList{u"f_wheel_track"_s, u"r_wheel_track"_s, u"pedal_position"_s}
                             << QStringList{u"side_brakes"_s};
    }

    void generalRowsOfTheVehicle()
    {
        QFETCH(QString, vehicle);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        PageFixture f(SetupCategoryId::General, vehicle);
        // Every listed key must have an editor: the pointer is used without a null check. QVERIFY2
        // prints the key that failed.
        for (const QString& key : shown)
            QVERIFY2(f.Editor(qPrintable(key))->isVisibleTo(f.page.get()), qPrintable(key));
        for (const QString& key : hidden)
            QVERIFY2(!f.Editor(qPrintable(key))->isVisibleTo(f.page.get()), qPrintable(key));
        // The notes editor is expected for each vehicle in the data rows.
        QVERIFY(f.Editor("notes")->isVisibleTo(f.page.get()));
    }

    void valuesReadIntoTheFields_data()
    {
        QTest::addColumn<SetupCategoryId>("category");
        QTest::addColumn<QString>("vehicle");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        // Fixture paths are relative to PW_TEST_DATA_DIR/setups/.
        QTest::newRow("aerodynamics") << SetupCategoryId::Aerodynamics << "car"
                                      << "aerodynamics/zAerodynamicsSetup Spa.set"
                                      << "rear_upper_flap_setting"
                                      << "1";
        QTest::newRow("weight distribution") << SetupCategoryId::WeightDistr << "gokart"
                                             << "weight_distribution/zWeightDistrSetup Base.set"
                                             << "weight_car_ballast"
                                             << "5 kg under seat";
        // The expected notes hold an empty line and a line that reads like the list's closing
        // marker. Reading the file must keep both as note text.
        QTest::newRow("general notes") << SetupCategoryId::General << "car"
                                       << "general/zGeneralSetup Car.set"
                                       << "notes"
                                       << "First line\n\nnotes=notes_end;";
    }

    void valuesReadIntoTheFields()
    {
        QFETCH(SetupCategoryId, category);
        QFETCH(QString, vehicle);
        QFETCH(QString, fixture);
        QFETCH(QString, key);
        QFETCH(QString, text);
        PageFixture f(category, vehicle);
        // The data directory macro is a string literal, so it joins the literal path at compile
        // time.
        QVERIFY(f.store.OpenCategory(category, QStringLiteral(PW_TEST_DATA_DIR "/setups/") + fixture));
        QCOMPARE(f.Text(qPrintable(key)), text);
        // Reading a file into the fields must not count as an edit.
        QVERIFY(!f.store.IsSetupDirty());
    }

    void typedIntoTheFile_data()
    {
        QTest::addColumn<SetupCategoryId>("category");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("line");
        // The expected text has CRLF on both sides. This makes the whole line match and rules out
        // a longer value that merely begins with the typed text.
        QTest::newRow("aerodynamics") << SetupCategoryId::Aerodynamics << "rear_diffuser"
                                      << "Big" << QByteArray("\r\nrear_diffuser=Big;\r\n");
        QTest::newRow("weight distribution") << SetupCategoryId::WeightDistr << "weight_car_rr"
                                             << "180" << QByteArray("\r\nweight_car_rr=180;\r\n");
        QTest::newRow("general") << SetupCategoryId::General << "wheel_base"
                                 << "2400" << QByteArray("\r\nwheel_base=2400;\r\n");
    }

    void typedIntoTheFile()
    {
        QFETCH(SetupCategoryId, category);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QByteArray, line);
        // Every row uses the car vehicle, so each tested key has a shown editor.
        PageFixture f(category, QStringLiteral("car"));
        f.Type(qPrintable(key), typed);
        QVERIFY(f.store.IsCategoryDirty(category));
        // Saved() writes the category to disk and returns the file contents for the search.
        QVERIFY(f.Saved().contains(line));
    }

    void notesIntoTheFile()
    {
        PageFixture f(SetupCategoryId::General, QStringLiteral("mc"));
        auto* notes = qobject_cast<QPlainTextEdit*>(f.Editor("notes"));
        notes->setFocus();
        // The notes get a line that looks like a section header and a line that looks like a key,
        // both typed into the plain text editor.
        QTest::keyClicks(notes, QStringLiteral("[general]"));
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("frame=x;"));
        // The real frame field is typed after the notes, so the saved file holds both the field
        // and the note lines.
        f.Type("frame", QStringLiteral("Steel"));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::General));
        // In the file, the frame field is saved as Steel. The note line starting with '[' is
        // written with a leading backslash, and "frame=x;" stays inside the notes_begin and
        // notes_end markers.
        QVERIFY(f.Saved().endsWith(
            "[general]\r\nframe=Steel;\r\nnotes=notes_begin;\r\n\\[general]\r\nframe=x;\r\n"
            "notes=notes_end;\r\n"));
    }

    void fitsALaptopScreen_data()
    {
        QTest::addColumn<SetupCategoryId>("category");
        QTest::addColumn<QString>("name");
        QTest::newRow("aerodynamics") << SetupCategoryId::Aerodynamics << "aerodynamics";
        QTest::newRow("weight distribution") << SetupCategoryId::WeightDistr << "weight_distribution";
        QTest::newRow("general") << SetupCategoryId::General << "general";
    }

    void fitsALaptopScreen()
    {
        QFETCH(SetupCategoryId, category);
        QFETCH(QString, name);
        PageFixture f(category, QStringLiteral("car"));
        // The page gets laptop screen size and is shown so its layout is computed at that size.
        f.page->resize(1366, 640);
        f.page->show();
        // Pending events are processed so layout and geometry are settled before positions are
        // read.
        QApplication::processEvents();
        // A picture named after the row is written under /tmp, e.g. /tmp/general_setup_car.png.
        f.page->grab().save(QStringLiteral("/tmp/%1_setup_car.png").arg(name));
        int checked = 0;
        // Hidden line edits are skipped. Each shown edit, mapped into page coordinates, must lie
        // fully inside the page and be at least 60 pixels wide.
        for (QLineEdit* edit : f.page->findChildren<QLineEdit*>()) {
            if (!edit->isVisibleTo(f.page.get()))
                continue;
            const QRect r(edit->mapTo(f.page.get(), QPoint(0, 0)), edit->size());
            QVERIFY(f.page->rect().contains(r));
            QVERIFY(edit->width() >= 60);
            ++checked;
        }
        // At least one edit must have been checked, so an empty search cannot pass.
        QVERIFY(checked > 0);
    }
};

// QTEST_MAIN builds main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestFieldListSetupPages)
#include "tst_fieldlistsetuppages.moc"
