// Rounding of calculator figures as done by hand: binary noise removed first, rpm halves to even,
// fixed decimals halves away from zero; figures that are not finite or absurdly large give nothing.
#include "core/calculators/CalcNumbers.h"

#include <QLocale>
#include <QTest>
#include <limits>

using namespace pw;
using namespace Qt::StringLiterals;

class TestCalcNumbers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Resets the default locale before each test function, because the formatting functions follow
    // it.
    void init() { QLocale::setDefault(QLocale::c()); }

    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        // No valid row rounds to -1, so -1 can stand for no value through value_or.
        QTest::addColumn<qint64>("rounded"); // -1 for no value
        QTest::newRow("below a half") << 7047.84 << qint64(7048);
        QTest::newRow("half to the even above") << 9787.5 << qint64(9788);
        // A half goes to the even neighbour: 2952.5 gives 2952, and 9787.5 gives 9788.
        QTest::newRow("half to the even below") << 2952.5 << qint64(2952);
        QTest::newRow("negative half") << -2.5 << qint64(-2);
        // 1.2 × 12186 / 1.6 is 9139.499999999998 in binary, 0.75 × 12186 = 9139.5 by hand.
        QTest::newRow("a half hidden by binary noise") << 1.2 * 12186 / 1.6 << qint64(9140);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(-1);
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << qint64(-1);
        // 1e13 is outside the range of figures that RoundHalfEven accepts, so it gives no value.
        QTest::newRow("beyond the largest figure") << 1e13 << qint64(-1);
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(qint64, rounded);
        QCOMPARE(RoundHalfEven(value).value_or(-1), rounded);
    }

    void formatRounded_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        // 188 × 14 / 36 = 73.111..., shown to two decimals.
        QTest::newRow("speed") << 188.0 * 14 / 36 << 2 << u"73.11"_s;
        // 2.675 is 2.67499999999999982 in binary, 1.005 is 1.00499999999999989.
        QTest::newRow("a half hidden by binary noise") << 2.675 << 2 << u"2.68"_s;
        QTest::newRow("another hidden half") << 1.005 << 2 << u"1.01"_s;
        // Away from zero, 1.8125 gives 1.813, where half-to-even would give 1.812. Likewise -2.5
        // gives -3 here but -2 in RoundHalfEven.
        QTest::newRow("exact half away from zero") << 1.8125 << 3 << u"1.813"_s;
        QTest::newRow("negative half away from zero") << -2.5 << 0 << u"-3"_s;
        QTest::newRow("binary noise of a difference") << 12.6 - 4.2 << 1 << u"8.4"_s;
        // -0.001 rounds to minus zero at two decimals, and it is shown without the sign.
        QTest::newRow("tiny negative is 0, not -0") << -0.001 << 2 << u"0.00"_s;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 2 << QString();
        QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << 2 << QString();
        QTest::newRow("beyond the largest figure") << 1e300 << 4 << QString();
    }
    void formatRounded()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(FormatRounded(value, decimals), text);
    }

    void formatShortest_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("difference with binary noise") << 12.6 - 4.2 << u"8.4"_s;
        // 0.1 + 0.2 is 0.30000000000000004 at 17 digits. At 15 significant digits it prints as
        // 0.3.
        QTest::newRow("sum with binary noise") << 0.1 + 0.2 << u"0.3"_s;
        QTest::newRow("negative zero") << -0.0 << u"0"_s;
        QTest::newRow("a third, 15 digits") << 1.0 / 3 << u"0.333333333333333"_s;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << QString();
    }
    void formatShortest()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FormatShortest(value), text);
    }

    void localeDecimalSeparator()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Both texts are made under the German locale and compared only after the C locale is
        // restored, so a failed comparison cannot leave the German locale set.
        const QString rounded = FormatRounded(2.675, 2);
        const QString shortest = FormatShortest(12.6 - 4.2);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(rounded, u"2,68"_s);
        QCOMPARE(shortest, u"8,4"_s);
    }
};

QTEST_GUILESS_MAIN(TestCalcNumbers)
#include "tst_calcnumbers.moc"
