// The time parsers of logger files: the free parser (fraction lengths, halves to even, the missing
// terminator, delimiters, saturation), the fixed-width parser, and the cells readers write for times.
#include "core/foundation/LapTimeText.h"
#include "core/import/LapTable.h"
#include "core/import/LapTimeParsers.h"

#include <QTest>
#include <limits>

using namespace pw;

class TestLapTimeParsers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freeParser_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<bool>("terminated");
        QTest::addColumn<int>("next");
        // Each row gives the text, the milliseconds expected, whether a tab or carriage return
        // ended the value, and the index just past that terminator. For "35.2\t", 35 s plus 2
        // tenths is 35'200, and the tab sits at index 4, so next is 5.
        QTest::newRow("one digit is tenths") << "35.2\t" << qint64(35'200) << true << 5;
        QTest::newRow("two digits are hundredths") << "35.20\t" << qint64(35'200) << true << 6;
        // Thousandths are rounded to hundredths. The 3 of 123 is below a half, so 12 hundredths
        // remain, giving 35'120. The 7 of 127 lifts them to 13, giving 35'130.
        QTest::newRow("three digits rounded down") << "35.123\t" << qint64(35'120) << true << 7;
        QTest::newRow("three digits rounded up") << "35.127\t" << qint64(35'130) << true << 7;
        // An exact half goes to the even hundredth. 125 becomes 12, so 35'120, and 135 becomes 14,
        // so 35'140.
        QTest::newRow("a half goes to the even hundredth below") << "35.125\t" << qint64(35'120) << true << 7;
        QTest::newRow("a half goes to the even hundredth above") << "35.135\t" << qint64(35'140) << true << 7;
        // 995 is a half above the odd 99 hundredths, so it rounds to 100 hundredths, and the carry
        // gives a whole second: 36'000.
        QTest::newRow("a half at 995 carries into the second") << "35.995\t" << qint64(36'000) << true << 7;
        // Digits past the thousandths are dropped, then the thousandths go to hundredths as above.
        QTest::newRow("four digits drop the fourth") << "1:05.1234\t" << qint64(65'120) << true << 10;
        // Only 129 is kept. The 9 rounds 12 up to 13 hundredths, giving 65'130. The tab is the
        // eleventh character, so next is 11.
        QTest::newRow("five digits round their thousandths") << "1:05.12951\t" << qint64(65'130) << true << 11;
        // The thousandths are 999, which round to a full second, so 1 s becomes 2'000. next is 2 +
        // 5000 + 1, just past the tab.
        QTest::newRow("endless fraction digits")
            << QStringLiteral("1.") + QString(5000, QLatin1Char('9')) + QStringLiteral("\t") << qint64(2'000)
            << true << 5003;
        QTest::newRow("no fraction digits") << "35.\t" << qint64(35'000) << true << 4;
        QTest::newRow("minutes and seconds") << "1:23.45\t" << qint64(83'450) << true << 8;
        QTest::newRow("comma as decimal separator") << "83,45\t" << qint64(83'450) << true << 6;
        // The expected value is written as a sum to show that, with only a colon, the digits after
        // it count as hundredths on top of one minute.
        QTest::newRow("minutes without a fraction") << "1:23\t" << qint64(60'000 + 230) << true << 5;
        QTest::newRow("whole seconds without a delimiter") << "83\t" << qint64(83'000) << true << 3;
        QTest::newRow("carriage return ends it too") << "1:23.45\r\n" << qint64(83'450) << true << 8;
        // Without a terminator the value is cut back to its whole seconds, so 83'000, not
        // terminated. next is the text length, 7.
        QTest::newRow("missing terminator drops the fraction") << "1:23.45" << qint64(83'000) << false << 7;
        // Without a terminator and without a delimiter nothing is kept, so the result is 0.
        QTest::newRow("missing terminator drops whole seconds") << "83" << qint64(0) << false << 2;
        // Blanks do not count as digits or end the value. The tab is the fourteenth character, so
        // next is 14.
        QTest::newRow("blanks are passed over") << " 1 : 23 . 45 \t" << qint64(83'450) << true << 14;
        QTest::newRow("only the first value is read") << "30.1\t31.2\t" << qint64(30'100) << true << 5;
        // A lone tab is an empty value: 0 ms, but terminated, with next 1. Empty text is neither
        // terminated nor advanced.
        QTest::newRow("empty value") << "\t" << qint64(0) << true << 1;
        QTest::newRow("empty text") << "" << qint64(0) << false << 0;
    }
    void freeParser()
    {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        QFETCH(bool, terminated);
        QFETCH(int, next);
        // ms, terminated and next are all checked, so a right value read up to the wrong position
        // still fails.
        const FreeTime time = ParseFreeTime(text);
        QCOMPARE(time.ms, ms);
        QCOMPARE(time.terminated, terminated);
        QCOMPARE(time.next, qsizetype(next));
    }

    // Thousands of digits neither wrap round into a plausible lap nor stop the parser short.
    void endlessDigitsStayFarBeyondAnyLap_data()
    {
        QTest::addColumn<QString>("text");
        const QString nines(5000, QLatin1Char('9'));
        QTest::newRow("minutes") << nines + QStringLiteral(":1.5\t");
        QTest::newRow("seconds") << nines + QStringLiteral(".5\t");
        QTest::newRow("many minute fields")
            << QStringLiteral("99999999:").repeated(5000) + QStringLiteral("\t");
    }
    void endlessDigitsStayFarBeyondAnyLap()
    {
        QFETCH(QString, text);
        // In each row the only tab is the last character, so next must equal the text size. That
        // shows the parser read to the end instead of stopping early.
        const FreeTime time = ParseFreeTime(text);
        QVERIFY(time.terminated);
        QCOMPARE(time.next, text.size());
        // The value has to stay above the largest time a table cell accepts, so overlong digits
        // can never wrap round into a lap that looks valid.
        QVERIFY(time.ms > LapTable::kMaxCellMs);
    }

    void fixedWidthParser_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("ms"); // -1: no time
        // The fixed form is two digits, a separator, two digits, a separator and three digits.
        // Here 1 × 60'000 + 23'456 = 83'456.
        QTest::newRow("colon and dot") << "01:23.456" << 83'456;
        QTest::newRow("any separators") << "01x23y456" << 83'456;
        QTest::newRow("text after the time") << "00:59.999 LAP" << 59'999;
        // Minutes have exactly two digits, so the largest time is 99 × 60'000 + 59'999 =
        // 5'999'999.
        QTest::newRow("two-digit minutes only") << "99:59.999" << 5'999'999;
        // Missing the leading zero shifts every field by one character, so no time is returned.
        QTest::newRow("too short") << "1:23.456" << -1;
        QTest::newRow("letter in the seconds") << "01:2a.456" << -1;
        QTest::newRow("blank in the milliseconds") << "01:23. 56" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void fixedWidthParser()
    {
        QFETCH(QString, text);
        QFETCH(int, ms);
        const auto time = ParseFixedWidthTime(text);
        // ms of -1 marks a row that must give no value, and any other ms demands one.
        QCOMPARE(time.has_value(), ms >= 0);
        if (time)
            QCOMPARE(*time, ms);
    }

    void cellTexts_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Below a minute a cell shows seconds with three decimals. From a minute up it shows
        // minutes:seconds, and minutes are never split into hours. So 3'600'250 is 60:00.250, and
        // 90'061'001 is 1501 × 60'000 + 1'001, written 1501:01.001.
        QTest::newRow("below a minute") << qint64(35'200) << "35.200";
        QTest::newRow("below an hour") << qint64(83'450) << "1:23.450";
        QTest::newRow("an hour keeps its milliseconds") << qint64(3'600'250) << "60:00.250";
        QTest::newRow("beyond a day") << qint64(90'061'001) << "1501:01.001";
        // Zero gives an empty cell, and a negative value keeps its sign in front of the seconds.
        QTest::newRow("zero is no time") << qint64(0) << "";
        QTest::newRow("negative") << qint64(-1'500) << "-1.500";
    }
    void cellTexts()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(LapCellText(ms), text);
        // Only positive values that fit in 32 bits are read back. That leaves out the empty text
        // of zero and the signed text, which are not tried as laps.
        if (ms > 0 && ms <= std::numeric_limits<qint32>::max())
            QCOMPARE(qint64(ParseLapTimeMs(text)), ms); // the table reads the cell back exactly
    }
};

QTEST_GUILESS_MAIN(TestLapTimeParsers)
#include "tst_laptimeparsers.moc"
