// The tire pressure calculator's form: the suggestion as the actual temperature is typed, references
// that only mark the settings unsaved until the suggestion page is shown again, and the settings.
#include "core/calculators/TirePressureGuruForm.h"
#include "core/foundation/Settings.h"

#include <QLocale>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;
using Field = TirePressureGuruForm::Field;

namespace {

// Cold 20 / 1.8, hot 80 / 2.1: the line rises by 0.005 a degree.
Settings WorkedReferences()
{
    Settings s;
    s.mTirePressureRefColdTemp = u"20"_s;
    s.mTirePressureRefColdPressure = u"1.8"_s;
    s.mTirePressureRefHotTemp = u"80"_s;
    s.mTirePressureRefHotPressure = u"2.1"_s;
    return s;
}

} // namespace

class TestTirePressureGuruForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    // Typed one key at a time: a text that gives no pressure leaves the one on show.
    void typingTheActualTemperature_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        // 1.8 + (6 − 20) × 0.005 = 1.73; 1.8 + 40 × 0.005 = 2.0
        QTest::newRow("worked example") << QStringList{u"6"_s, u"60"_s} << QStringList{u"1.7"_s, u"2.0"_s};
        QTest::newRow("emptied: last suggestion stays")
            << QStringList{u"60"_s, u"6"_s, QString()} << QStringList{u"2.0"_s, u"1.7"_s, u"1.7"_s};
        // 1.8 − 23 × 0.005 = 1.685; 1.8 − 50 × 0.005 = 1.55, shown 1.6 (halves away from zero)
        QTest::newRow("negative temperature, sign typed first")
            << QStringList{u"-"_s, u"-3"_s, u"-30"_s} << QStringList{QString(), u"1.7"_s, u"1.6"_s};
        QTest::newRow("decimal comma") << QStringList{u"60,0"_s} << QStringList{u"2.0"_s};
        QTest::newRow("text after a number")
            << QStringList{u"60"_s, u"60x"_s} << QStringList{u"2.0"_s, u"2.0"_s};
    }
    void typingTheActualTemperature()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        TirePressureGuruForm form;
        form.Load(WorkedReferences());
        QStringList suggestions;
        for (const QString& text : typed) {
            form.SetText(Field::ActualTemp, text);
            suggestions << form.Suggestion();
        }
        QCOMPARE(suggestions, shown);
        QVERIFY(!form.Dirty());
    }

    // A reference change marks the settings unsaved; the suggestion follows at the next change of the
    // actual temperature or when the suggestion page is shown again.
    void referenceChange_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("onShow");
        // Hot 80 / 2.4: slope 0.01, 1.8 + 40 × 0.01 = 2.2
        QTest::newRow("new hot pressure") << int(Field::RefHotPressure) << u"2.4"_s << u"2.2"_s;
        // Cold 50 / 1.8 to hot 80 / 2.1: slope 0.01, 1.8 + 10 × 0.01 = 1.9
        QTest::newRow("new cold temperature") << int(Field::RefColdTemp) << u"50"_s << u"1.9"_s;
        // Equal temperatures give no line: the old figure must not stay beside the new references.
        QTest::newRow("equal reference temperatures") << int(Field::RefColdTemp) << u"80"_s << QString();
        QTest::newRow("reference emptied") << int(Field::RefHotPressure) << QString() << QString();
    }
    void referenceChange()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, onShow);
        TirePressureGuruForm form;
        form.Load(WorkedReferences());
        form.SetText(Field::ActualTemp, u"60"_s);
        form.SetText(Field(field), text);
        QVERIFY(form.Dirty());
        QCOMPARE(form.Text(Field(field)), text);
        QCOMPARE(form.Suggestion(), u"2.0"_s);
        form.ShowSuggestionPage();
        QCOMPARE(form.Suggestion(), onShow);
    }

    void actualTemperatureAfterAReferenceChange()
    {
        TirePressureGuruForm form;
        form.Load(WorkedReferences());
        form.SetText(Field::ActualTemp, u"60"_s);
        form.SetText(Field::RefHotPressure, u"2.4"_s);
        form.SetText(Field::ActualTemp, u"70"_s); // 1.8 + 50 × 0.01 = 2.3
        QCOMPARE(form.Suggestion(), u"2.3"_s);
        form.ShowSuggestionPage();
        QCOMPARE(form.Suggestion(), u"2.3"_s);
    }

    // Equal reference temperatures: typing the actual temperature gives no suggestion.
    void equalReferenceTemperaturesWhileTyping()
    {
        Settings s = WorkedReferences();
        s.mTirePressureRefHotTemp = u"20,0"_s;
        TirePressureGuruForm form;
        form.Load(s);
        form.ShowSuggestionPage();
        form.SetText(Field::ActualTemp, u"60"_s);
        QCOMPARE(form.Suggestion(), QString());
    }

    void settingsRoundTrip()
    {
        TirePressureGuruForm form;
        form.Load(WorkedReferences());
        QCOMPARE(form.Text(Field::RefColdTemp), u"20"_s);
        QCOMPARE(form.Text(Field::RefHotPressure), u"2.1"_s);
        QVERIFY(!form.Dirty());
        form.SetText(Field::RefColdPressure, u"1.75"_s);
        form.SetText(Field::ActualTemp, u"55"_s);
        Settings s;
        form.Store(s);
        QCOMPARE(s.mTirePressureRefColdTemp, u"20"_s);
        QCOMPARE(s.mTirePressureRefColdPressure, u"1.75"_s);
        QCOMPARE(s.mTirePressureRefHotTemp, u"80"_s);
        QCOMPARE(s.mTirePressureRefHotPressure, u"2.1"_s);
        form.ClearDirty();
        QVERIFY(!form.Dirty());
        form.SetText(Field::RefColdPressure, u"1.75"_s); // the same text again
        QVERIFY(!form.Dirty());
    }
};

QTEST_GUILESS_MAIN(TestTirePressureGuruForm)
#include "tst_tirepressureguruform.moc"
