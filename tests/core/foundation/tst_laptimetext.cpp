// Lap times as text: the shown forms at every boundary and the parser of typed times with its errors.
#include "core/foundation/LapTimeText.h"
#include "core/foundation/PwError.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

// Data-driven tests: each _data function adds rows and the function of the same name runs once per
// row.
class TestLapTimeText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void formatLapTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Zero shows as empty text, so in text a zero lap looks the same as no lap.
        QTest::newRow("zero is empty") << qint64(0) << "";
        // Below a minute: seconds without padding, a dot, then milliseconds padded to three digits
        // (5007 gives "5.007").
        QTest::newRow("below a second") << qint64(999) << "0.999";
        QTest::newRow("millis keep leading zeros") << qint64(5007) << "5.007";
        QTest::newRow("last below a minute") << qint64(59'999) << "59.999";
        // From one minute the form is m:ss.mmm, with seconds padded to two digits.
        QTest::newRow("one minute") << qint64(60'000) << "1:00.000";
        QTest::newRow("minutes and seconds") << qint64(83'456) << "1:23.456";
        QTest::newRow("two-digit minutes") << qint64(723'100) << "12:03.100";
        QTest::newRow("last below an hour") << qint64(3'599'999) << "59:59.999";
        // From one hour the form switches to hh:mm:ss and milliseconds are dropped; 3,723,999
        // gives "01:02:03", so the 999 ms are cut, not rounded.
        QTest::newRow("one hour drops millis") << qint64(3'600'000) << "01:00:00";
        QTest::newRow("hours minutes seconds") << qint64(3'723'999) << "01:02:03";
        // Hours are taken modulo 24: 25 hours shows as "01".
        QTest::newRow("hours wrap at a day") << qint64(25 * 3'600'000LL) << "01:00:00";
        QTest::newRow("negative keeps its sign") << qint64(-1500) << "-1.500";
        QTest::newRow("negative minutes") << qint64(-83'456) << "-1:23.456";
        // The lowest 64-bit value cannot be negated within 64 bits, yet a signed hour form is
        // expected without overflow.
        QTest::newRow("lowest 64-bit value does not overflow")
            << std::numeric_limits<qint64>::min() << "-07:12:55";
    }
    void formatLapTime()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(FormatLapTime(ms), text);
    }

    void formatElapsedTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Elapsed time is cut to whole seconds and never shows milliseconds, so anything under one
        // second is empty.
        QTest::newRow("zero is empty") << qint64(0) << "";
        QTest::newRow("below a second shows nothing") << qint64(999) << "";
        QTest::newRow("one second") << qint64(1000) << "1";
        QTest::newRow("seconds truncate") << qint64(59'999) << "59";
        // 61,000 ms is one minute and one second, shown as "1:01".
        QTest::newRow("minute and a second") << qint64(61'000) << "1:01";
        QTest::newRow("last below an hour") << qint64(3'599'999) << "59:59";
        QTest::newRow("one hour") << qint64(3'600'000) << "01:00:00";
        // A day plus five seconds wraps to "00:00:05".
        QTest::newRow("hours wrap at a day") << qint64(24 * 3'600'000LL + 5000) << "00:00:05";
    }
    void formatElapsedTime()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(FormatElapsedTime(ms), text);
    }

    void parseLapTime_data()
    {
        QTest::addColumn<QString>("typed");
        // The expected milliseconds are text because ParseLapTime returns text; empty input gives
        // empty output.
        QTest::addColumn<QString>("ms");
        QTest::newRow("empty gives empty") << ""
                                           << "";
        // With one delimiter the parts are seconds and fraction: 83 s plus .4 gives 83,400 ms.
        QTest::newRow("seconds with tenths") << "83.4"
                                             << "83400";
        QTest::newRow("colon minutes") << "1:23.456"
                                       << "83456";
        // With two delimiters the first ends the minutes and the second starts the fraction; dots
        // serve for both: 60,000 + 23,000 + 450 = 83,450.
        QTest::newRow("dots as both delimiters") << "1.23.45"
                                                 << "83450";
        QTest::newRow("comma decimal") << "58,1"
                                       << "58100";
        QTest::newRow("comma after colon") << "1:23,456"
                                           << "83456";
        // Seconds above 59 are added as they are: 60,000 + 75,000 = 135,000.
        QTest::newRow("seconds have no upper limit") << "1:75.0"
                                                     << "135000";
        // The fraction is read as decimal digits in thousandths: ".5" is 500, ".05" is 50, ".005"
        // is 5.
        QTest::newRow("fraction only, tenths") << ".5"
                                               << "500";
        QTest::newRow("fraction only, hundredths") << ".05"
                                                   << "50";
        QTest::newRow("fraction only, thousandths") << ".005"
                                                    << "5";
        QTest::newRow("empty fraction adds nothing") << "83."
                                                     << "83000";
        QTest::newRow("leading zeros of fields") << "01:03.2"
                                                 << "63200";
        // Empty minute and second fields count as zero.
        QTest::newRow("empty fields count zero") << ":.5"
                                                 << "500";
        // Only the first three fraction digits count and the rest are cut, never rounded: ".4567"
        // gives 456 and ".99999999999999" gives 999.
        QTest::newRow("fourth fraction digit is cut") << "1:23.4567"
                                                      << "83456";
        QTest::newRow("long fraction is cut") << "1:23.99999999999999"
                                              << "83999";
        // 35,791 minutes is 2,147,460,000 ms; adding 23,647 gives 2,147,483,647, the largest
        // 32-bit signed value.
        QTest::newRow("largest 32-bit total") << "35791:23.647"
                                              << "2147483647";
        // Blanks around the typed time are trimmed.
        QTest::newRow("surrounding blanks") << " 1:23.4 "
                                            << "83400";
    }
    void parseLapTime()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ms);
        QCOMPARE(ParseLapTime(typed), ms);
    }

    void parseLapTimeMsReportsEmpty()
    {
        // ParseLapTimeMs returns 0 both for empty text and for "0.0"; only the flag tells the two
        // apart.
        bool empty = false;
        QCOMPARE(ParseLapTimeMs(QString(), &empty), 0);
        QVERIFY(empty);
        QCOMPARE(ParseLapTimeMs(QStringLiteral("0.0"), &empty), 0);
        QVERIFY(!empty);
    }

    void parseLapTimeErrors_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString delimiters =
            QStringLiteral("Bad format of time!\nYou must have 1 or 2 delimiters. (%1)");
        const QString bad = QStringLiteral("Bad format of time! (%1)");
        QTest::newRow("three delimiters") << u"1:2:3:4"_s << delimiters.arg(u"1.2.3.4"_s);
        // A bare number with no delimiter is refused; at least one delimiter is required.
        QTest::newRow("no delimiter") << u"83"_s << delimiters.arg(u"83"_s);
        // Colons, commas and dots all count toward the limit of two delimiters.
        QTest::newRow("mixed delimiters count together") << u"1:2,3.4"_s << delimiters.arg(u"1.2,3.4"_s);
        QTest::newRow("letters in seconds") << u"1:xx.5"_s << bad.arg(u"1.xx.5"_s);
        QTest::newRow("letters in minutes") << u"a:23.5"_s << bad.arg(u"a.23.5"_s);
        // A sign makes the field non-numeric, so a negative time cannot be typed.
        QTest::newRow("sign in a field") << u"-1.5"_s << bad.arg(u"-1.5"_s);
        // When only the fraction is bad, the message shows the fraction alone, not the whole
        // input.
        QTest::newRow("letters in fraction show the fraction") << u"1:23.4x"_s << bad.arg(u"4x"_s);
        // One millisecond over the 32-bit limit is refused rather than wrapping.
        QTest::newRow("one past 32 bits") << u"35791:23.648"_s << bad.arg(u"35791.23.648"_s);
        QTest::newRow("huge field") << u"99999999999999999999.1"_s << bad.arg(u"99999999999999999999.1"_s);
        // Minutes too large for the total are refused with the general message.
        QTest::newRow("huge minutes") << u"999999999999:00.0"_s << bad.arg(u"999999999999.00.0"_s);
    }
    void parseLapTimeErrors()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        try {
            ParseLapTime(typed);
            QFAIL("no error raised");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), message);
        }
    }

    // Every shown lap time below an hour reads back to the same milliseconds.
    void shownFormReadsBack_data()
    {
        QTest::addColumn<qint64>("ms");
        // Boundaries from 1 ms to just under an hour; from an hour on, the shown form drops
        // milliseconds and could not read back exactly.
        for (qint64 ms : {1LL, 999LL, 1000LL, 59'999LL, 60'000LL, 83'456LL, 3'599'999LL})
            QTest::newRow(qPrintable(QString::number(ms))) << ms;
    }
    void shownFormReadsBack()
    {
        QFETCH(qint64, ms);
        // ParseLapTimeMs returns a 32-bit value, widened here to compare with the 64-bit input.
        QCOMPARE(qint64(ParseLapTimeMs(FormatLapTime(ms))), ms);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestLapTimeText)
#include "tst_laptimetext.moc"
