// The "Jetting Guru!" window driven through its fields, choices and reference table: the suggestions
// follow every input, the captions the display choice, and the settings are stored and written once
// when the window closes after a change.
#include "core/foundation/Settings.h"
#include "ui/calculators/JettingGuruDialog.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

// Main jet right at 95 % and 105 %, pilot jet the same; the needle's references typed as AD.
Settings ReferenceSettings(bool useAD)
{
    Settings s;
    s.mUseAD = useAD;
    s.mJettingRefTable[0] = {u"Main"_s, u"95"_s, u"150"_s, u"105"_s, u"140"_s};
    s.mJettingRefTable[1] = {u"Pilot"_s, u"95"_s, u"42"_s, u"105"_s, u"38"_s};
    s.mJettingRefTable[2] = {u"Needle"_s, u"1.16375"_s, u"60"_s, u"1.28625"_s, u"50"_s};
    return s;
}

struct Fixture {
    Settings settings;
    int writes = 0;
    JettingGuruDialog dialog;

    explicit Fixture(bool useAD = false)
        : settings(ReferenceSettings(useAD)), dialog(settings, [this] { ++writes; })
    {
    }

    QStringList Column(int column, int rows = 3) const
    {
        QStringList texts;
        const QAbstractItemModel* m = dialog.SuggestionModel();
        for (int r = 0; r < rows; ++r)
            texts << m->data(m->index(r, column)).toString();
        return texts;
    }
    QStringList Sizes() const { return Column(1); }

    void Choose(QComboBox* box, int index)
    {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
};

} // namespace

class TestJettingGuruDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    // The value of the air density button comes in; the sentence, its unit and the table captions
    // follow the display choice.
    void openedWithTheShownDensity_data()
    {
        QTest::addColumn<bool>("useAD");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("lowCaption");
        QTest::addColumn<QStringList>("sizes");
        // 97.87 %: 150 − 2.87 = 147.1; 42 − 2.87 × 0.4 = 40.9; 60 − 2.87 = 57.1
        QTest::newRow("RAD") << false << u"97.87"_s << u"\"With a RAD value of"_s << u"%"_s << u"Low RAD"_s
                             << QStringList{u"147"_s, u"41"_s, u"57"_s};
        // 1.1989 kg/m³ is the same air as 97.87 %.
        QTest::newRow("AD") << true << u"1.1989"_s << u"\"With an AD value of"_s << u"kg/m³"_s << u"Low AD"_s
                            << QStringList{u"147"_s, u"41"_s, u"57"_s};
    }
    void openedWithTheShownDensity()
    {
        QFETCH(bool, useAD);
        QFETCH(QString, shown);
        QFETCH(QString, sentence);
        QFETCH(QString, unit);
        QFETCH(QString, lowCaption);
        QFETCH(QStringList, sizes);
        Fixture f(useAD);
        f.dialog.Pages()->setCurrentIndex(1);
        f.dialog.Prepare(shown);
        QCOMPARE(f.dialog.Pages()->currentIndex(), 0);
        QCOMPARE(f.dialog.windowTitle(), u"Jetting Guru!"_s);
        QCOMPARE(f.dialog.SelectedValueEdit()->text(), shown);
        QCOMPARE(f.dialog.SentenceLabel()->text(), sentence);
        QCOMPARE(f.dialog.UnitLabel()->text(), unit);
        QCOMPARE(f.dialog.ReferenceModel()->headerData(1, Qt::Horizontal).toString(), lowCaption);
        QCOMPARE(f.Column(0), (QStringList{u"Main"_s, u"Pilot"_s, u"Needle"_s}));
        QCOMPARE(f.Sizes(), sizes);
        f.dialog.reject();
        QCOMPARE(f.writes, 0);
    }

    // Typing the value and choosing the method or jet type recompute the table at once.
    void inputsRecompute()
    {
        Fixture f;
        f.dialog.Prepare(u"100"_s);
        QCOMPARE(f.Sizes(), (QStringList{u"145"_s, u"40"_s, u"55"_s}));
        f.dialog.SelectedValueEdit()->clear();
        QTest::keyClicks(f.dialog.SelectedValueEdit(), u"97.5"_s);
        // 150 − 2.5 = 147.5; 42 − 1 = 41; 60 − 2.5 = 57.5
        QCOMPARE(f.Sizes(), (QStringList{u"148"_s, u"41"_s, u"58"_s}));
        // 150 × (97.5 / 95)^0.25 = 150 × 1.00652 = 150.98; 42 × 1.00652 = 42.27; 60 × 1.00652 = 60.39
        f.Choose(f.dialog.MethodBox(), 1);
        QCOMPARE(f.Sizes(), (QStringList{u"151"_s, u"42"_s, u"60"_s}));
        // 150 × (97.5 / 95)^0.5 = 151.96
        f.Choose(f.dialog.JetTypeBox(), 1);
        QCOMPARE(f.Sizes(), (QStringList{u"152"_s, u"43"_s, u"61"_s}));
        // A value half typed that is no number leaves the table as it is.
        QTest::keyClicks(f.dialog.SelectedValueEdit(), u"x"_s);
        QCOMPARE(f.Sizes(), (QStringList{u"152"_s, u"43"_s, u"61"_s}));
    }

    // References typed into the table: the suggestion of that row appears when the page is shown.
    void referencesEditedInTheTable()
    {
        Fixture f;
        f.dialog.Prepare(u"100"_s);
        f.dialog.Pages()->setCurrentIndex(1);
        QAbstractItemModel* refs = f.dialog.ReferenceView()->model();
        const QStringList row{u"Power jet"_s, u"1.16375"_s, u"120"_s, u"105"_s, u"110"_s};
        for (int c = 0; c < row.size(); ++c)
            QVERIFY(refs->setData(refs->index(3, c), row[c]));
        f.dialog.Pages()->setCurrentIndex(0);
        QCOMPARE(f.Column(0, 4).last(), u"Power jet"_s);
        QCOMPARE(f.Column(1, 4).last(), u"115"_s);
    }

    // Closing after a change stores the method, jet type and references and writes them once; closing
    // again without a change writes nothing.
    void settingsWrittenWhenChanged()
    {
        Fixture f;
        f.dialog.Prepare(u"100"_s);
        f.Choose(f.dialog.MethodBox(), 1);
        f.Choose(f.dialog.JetTypeBox(), 1);
        QAbstractItemModel* refs = f.dialog.ReferenceModel();
        QVERIFY(refs->setData(refs->index(18, 0), u"Air screw"_s));
        QCOMPARE(f.writes, 0);
        QCOMPARE(f.settings.mJettingMethod, 0);
        f.dialog.reject();
        QCOMPARE(f.writes, 1);
        QCOMPARE(f.settings.mJettingMethod, 1);
        QCOMPARE(f.settings.mJettingJetTypeIndex, 1);
        QCOMPARE(f.settings.mJettingRefTable[18][0], u"Air screw"_s);
        QCOMPARE(f.settings.mJettingRefTable[0], ReferenceSettings(false).mJettingRefTable[0]);

        f.dialog.Prepare(u"98"_s);
        f.dialog.reject();
        QCOMPARE(f.writes, 1);
        // Choosing what is already chosen is no change.
        f.dialog.Prepare(u"98"_s);
        f.Choose(f.dialog.MethodBox(), 1);
        f.dialog.accept();
        QCOMPARE(f.writes, 1);
    }

    // The selected value is no setting, yet typing it counts as a change like the others: the file is
    // written again when the window closes.
    void typedValueCountsAsAChange()
    {
        Fixture f;
        f.dialog.Prepare(u"100"_s);
        QTest::keyClicks(f.dialog.SelectedValueEdit(), u"5"_s);
        f.dialog.reject();
        QCOMPARE(f.writes, 1);
    }

    // Taken as a picture for a look, and no larger than a 1366 × 768 screen.
    void fitsASmallScreen()
    {
        Fixture f;
        f.dialog.Prepare(u"97.87"_s);
        f.dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.dialog));
        QVERIFY(f.dialog.width() <= 1366 && f.dialog.height() <= 700);
        QVERIFY(f.dialog.minimumSizeHint().height() <= 700);
        const QString dir = QDir::tempPath();
        QVERIFY(f.dialog.grab().save(dir + u"/pacewright-jettingguru.png"_s));
        f.dialog.Pages()->setCurrentIndex(1);
        QVERIFY(f.dialog.grab().save(dir + u"/pacewright-jettingguru-references.png"_s));
        f.dialog.hide();
    }
};

QTEST_MAIN(TestJettingGuruDialog)
#include "tst_jettinggurudialog.moc"
