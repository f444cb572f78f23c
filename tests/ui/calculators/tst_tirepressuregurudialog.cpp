// The "Tire Pressure Guru" window driven through its fields: the suggestion as the actual temperature
// is typed, references changed on the other page, and the settings written on OK after a change but
// only kept on Cancel.
#include "core/foundation/Settings.h"
#include "ui/calculators/TirePressureGuruDialog.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace pw;
using namespace Qt::StringLiterals;
using Field = TirePressureGuruForm::Field;

namespace {

struct Fixture {
    Settings settings;
    int writes = 0;
    std::unique_ptr<TirePressureGuruDialog> dialog;

    Fixture()
    {
        // Cold 20 / 1.8, hot 80 / 2.1: 0.005 a degree.
        settings.mTirePressureRefColdTemp = u"20"_s;
        settings.mTirePressureRefColdPressure = u"1.8"_s;
        settings.mTirePressureRefHotTemp = u"80"_s;
        settings.mTirePressureRefHotPressure = u"2.1"_s;
        dialog = std::make_unique<TirePressureGuruDialog>(settings, [this] { ++writes; });
        dialog->Prepare();
    }

    void Type(Field field, const QString& text)
    {
        QLineEdit* edit = dialog->Edit(field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QString Suggestion() const { return dialog->SuggestionLabel()->text(); }
};

} // namespace

class TestTirePressureGuruDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    void referencesShownFromTheSettings()
    {
        Fixture f;
        QCOMPARE(f.dialog->windowTitle(), u"Tire Pressure Guru"_s);
        QCOMPARE(f.dialog->Edit(Field::RefColdTemp)->text(), u"20"_s);
        QCOMPARE(f.dialog->Edit(Field::RefColdPressure)->text(), u"1.8"_s);
        QCOMPARE(f.dialog->Edit(Field::RefHotTemp)->text(), u"80"_s);
        QCOMPARE(f.dialog->Edit(Field::RefHotPressure)->text(), u"2.1"_s);
        QCOMPARE(f.dialog->Pages()->tabText(0), u"Suggestion"_s);
        QCOMPARE(f.dialog->Pages()->tabText(1), u"Reference values"_s);
        QCOMPARE(f.Suggestion(), QString());
    }

    // 1.8 + (6 − 20) × 0.005 = 1.73, then 1.8 + 40 × 0.005 = 2.0; emptied, the last one stays.
    void suggestionWhileTyping()
    {
        Fixture f;
        f.Type(Field::ActualTemp, u"6"_s);
        QCOMPARE(f.Suggestion(), u"1.7"_s);
        QTest::keyClicks(f.dialog->Edit(Field::ActualTemp), u"0"_s);
        QCOMPARE(f.Suggestion(), u"2.0"_s);
        f.dialog->Edit(Field::ActualTemp)->selectAll();
        QTest::keyClick(f.dialog->Edit(Field::ActualTemp), Qt::Key_Backspace);
        QCOMPARE(f.Suggestion(), u"2.0"_s);
    }

    // A new reference on the other page; back on the suggestion page the figure is of the new line:
    // hot 80 / 2.4 gives 0.01 a degree, 1.8 + 40 × 0.01 = 2.2. Equal temperatures give none.
    void referenceChangedOnTheOtherPage()
    {
        Fixture f;
        f.Type(Field::ActualTemp, u"60"_s);
        f.dialog->Pages()->setCurrentIndex(1);
        f.Type(Field::RefHotPressure, u"2.4"_s);
        f.dialog->Pages()->setCurrentIndex(0);
        QCOMPARE(f.Suggestion(), u"2.2"_s);
        f.dialog->Pages()->setCurrentIndex(1);
        f.Type(Field::RefColdTemp, u"80"_s);
        f.dialog->Pages()->setCurrentIndex(0);
        QCOMPARE(f.Suggestion(), QString());
    }

    void okAfterAChangeWritesTheSettings()
    {
        Fixture f;
        f.Type(Field::RefColdPressure, u"1.75"_s);
        f.dialog->accept();
        QCOMPARE(f.writes, 1);
        QCOMPARE(f.settings.mTirePressureRefColdPressure, u"1.75"_s);
        // Opened again and closed with OK without a change: nothing to write.
        f.dialog->Prepare();
        f.Type(Field::ActualTemp, u"50"_s);
        f.dialog->accept();
        QCOMPARE(f.writes, 1);
    }

    // Cancel keeps the references in the window and in the settings held for the run; the file is not
    // written now.
    void cancelKeepsTheReferencesWithoutWriting()
    {
        Fixture f;
        f.Type(Field::RefHotTemp, u"90"_s);
        f.dialog->reject();
        QCOMPARE(f.writes, 0);
        QCOMPARE(f.settings.mTirePressureRefHotTemp, u"90"_s);
        f.dialog->Prepare();
        QCOMPARE(f.dialog->Edit(Field::RefHotTemp)->text(), u"90"_s);
        f.dialog->accept();
        QCOMPARE(f.writes, 0);
    }

    // Taken as a picture for a look, and no larger than a 1366 × 768 screen.
    void fitsASmallScreen()
    {
        Fixture f;
        f.Type(Field::ActualTemp, u"60"_s);
        f.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.dialog.get()));
        QVERIFY(f.dialog->width() <= 1366 && f.dialog->height() <= 700);
        const QString dir = QDir::tempPath();
        QVERIFY(f.dialog->grab().save(dir + u"/pacewright-tirepressureguru.png"_s));
        f.dialog->Pages()->setCurrentIndex(1);
        QVERIFY(f.dialog->grab().save(dir + u"/pacewright-tirepressureguru-references.png"_s));
        f.dialog->hide();
    }
};

QTEST_MAIN(TestTirePressureGuruDialog)
#include "tst_tirepressuregurudialog.moc"
