// The tire pressure suggestion on the line through the cold and the hot reading, and the inputs that
// leave the previous suggestion standing.
#include "core/calculators/TirePressureGuru.h"

#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

// Checks two free functions on one reference. ColdTirePressureText must give the expected text for
// each row of suggestion_data, and both it and CalcColdTirePressure must give nothing for each row
// of noSuggestion_data.
class TestTirePressureGuru : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The columns follow the order of the braced reference built in suggestion(): cold
    // temperature, cold pressure, hot temperature, hot pressure, then the actual temperature and
    // the expected text with one decimal.
    void suggestion_data()
    {
        QTest::addColumn<QString>("coldTemp");
        QTest::addColumn<QString>("coldPressure");
        QTest::addColumn<QString>("hotTemp");
        QTest::addColumn<QString>("hotPressure");
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("pressure");
        // Slope (2.1 − 1.8) / (80 − 20) = 0.005: 1.8 + 40 × 0.005 = 2.0
        QTest::newRow("between the references")
            << u"20"_s << u"1.8"_s << u"80"_s << u"2.1"_s << u"60"_s << u"2.0"_s;
        // An actual temperature equal to the cold one lands on the cold reading itself: 1.8 + 0 ×
        // 0.005 = 1.8.
        QTest::newRow("at the cold reference")
            << u"20"_s << u"1.8"_s << u"80"_s << u"2.1"_s << u"20"_s << u"1.8"_s;
        // Below the cold reading: 1.8 − 30 × 0.005 = 1.65, shown rounded up
        QTest::newRow("below the cold reference")
            << u"20"_s << u"1.8"_s << u"80"_s << u"2.1"_s << u"-10"_s << u"1.7"_s;
        // Slope (30 − 26) / (85 − 15) = 0.05714: 26 + 55 × 0.05714 = 29.14
        QTest::newRow("psi and Fahrenheit-sized numbers")
            << u"15"_s << u"26"_s << u"85"_s << u"30"_s << u"70"_s << u"29.1"_s;
        // Pressures typed with a comma give the same 2.0 as the first row, and the result is still
        // written with a point.
        QTest::newRow("decimal comma") << u"20"_s << u"1,8"_s << u"80"_s << u"2,1"_s << u"60"_s << u"2.0"_s;
        // The hot reference first: the line is the same.
        QTest::newRow("references swapped")
            << u"80"_s << u"2.1"_s << u"20"_s << u"1.8"_s << u"60"_s << u"2.0"_s;
    }
    void suggestion()
    {
        QFETCH(QString, coldTemp);
        QFETCH(QString, coldPressure);
        QFETCH(QString, hotTemp);
        QFETCH(QString, hotPressure);
        QFETCH(QString, actual);
        QFETCH(QString, pressure);
        // The result is optional. The QVERIFY below ends the row before the dereference when no
        // text comes back.
        const auto text = ColdTirePressureText({coldTemp, coldPressure, hotTemp, hotPressure}, actual);
        QVERIFY(text);
        QCOMPARE(*text, pressure);
    }

    void noSuggestion_data()
    {
        QTest::addColumn<QString>("coldTemp");
        QTest::addColumn<QString>("hotTemp");
        QTest::addColumn<QString>("hotPressure");
        QTest::addColumn<QString>("actual");
        QTest::newRow("equal reference temperatures") << u"50"_s << u"50"_s << u"2.1"_s << u"60"_s;
        // 50 and 50,0 are equal as numbers, so the check for equal temperatures works on the
        // parsed values, not on the texts.
        QTest::newRow("equal temperatures written differently")
            << u"50"_s << u"50,0"_s << u"2.1"_s << u"60"_s;
        QTest::newRow("actual temperature empty") << u"20"_s << u"80"_s << u"2.1"_s << QString();
        QTest::newRow("reference not a number") << u"20"_s << u"hot"_s << u"2.1"_s << u"60"_s;
        // A unit after the number makes the whole field unreadable; no leading part of it is taken
        // as the pressure.
        QTest::newRow("pressure not a number") << u"20"_s << u"80"_s << u"2.1 bar"_s << u"60"_s;
    }
    void noSuggestion()
    {
        QFETCH(QString, coldTemp);
        QFETCH(QString, hotTemp);
        QFETCH(QString, hotPressure);
        QFETCH(QString, actual);
        // The cold pressure is fixed at 1.8, so each row only varies the fields it is about.
        const TirePressureReference ref{coldTemp, u"1.8"_s, hotTemp, hotPressure};
        QVERIFY(!CalcColdTirePressure(ref, actual));
        QVERIFY(!ColdTirePressureText(ref, actual));
    }
};

QTEST_GUILESS_MAIN(TestTirePressureGuru)
#include "tst_tirepressureguru.moc"
