// The stored date-time double and its fixed text forms, which must not follow the locale.
#include "core/foundation/DateTimeValue.h"

#include <QLocale>
#include <QTest>

using namespace pw;

// The rows pin the stored form down: whole days counted from 1899-12-30 at midnight, with the time
// of day as the fraction.
class TestDateTimeValue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void toValue_data()
    {
        QTest::addColumn<QDateTime>("dateTime");
        QTest::addColumn<double>("value");
        QTest::newRow("epoch") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("a day later") << QDateTime(QDate(1899, 12, 31), QTime(0, 0)) << 1.0;
        // 2023-03-15 is 45000 days after 1899-12-30, and noon adds half a day, giving 45000.5.
        QTest::newRow("noon is half a day") << QDateTime(QDate(2023, 3, 15), QTime(12, 0)) << 45'000.5;
        // 2000-01-01 is day 36526; six hours is a quarter of a day, giving 36526.25.
        QTest::newRow("six in the morning") << QDateTime(QDate(2000, 1, 1), QTime(6, 0)) << 36'526.25;
        // An invalid date-time becomes 0.0, the same value as the epoch itself.
        QTest::newRow("invalid is zero") << QDateTime() << 0.0;
    }
    void toValue()
    {
        QFETCH(QDateTime, dateTime);
        QFETCH(double, value);
        QCOMPARE(DateTimeToValue(dateTime), value);
    }

    void fromValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QDateTime>("dateTime");
        QTest::newRow("epoch") << 0.0 << QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        QTest::newRow("noon") << 45'000.5 << QDateTime(QDate(2023, 3, 15), QTime(12, 0));
        // Below the epoch the whole part is taken downward: -1.25 is day -2 (1899-12-28) plus 0.75
        // of a day, which is 18:00.
        QTest::newRow("before the epoch the fraction counts forward")
            << -1.25 << QDateTime(QDate(1899, 12, 28), QTime(18, 0));
        // The fraction differs from a whole day by under a millisecond, so the time rounds to
        // midnight and the date moves on to the 16th.
        QTest::newRow("rounding up to midnight moves the day")
            << 45'000.99999999999 << QDateTime(QDate(2023, 3, 16), QTime(0, 0));
        // Non-finite values and values far past any date give an invalid QDateTime rather than a
        // wrapped date.
        QTest::newRow("nan is invalid") << std::numeric_limits<double>::quiet_NaN() << QDateTime();
        QTest::newRow("infinity is invalid") << std::numeric_limits<double>::infinity() << QDateTime();
        QTest::newRow("far beyond any date is invalid") << 1e300 << QDateTime();
    }
    void fromValue()
    {
        QFETCH(double, value);
        QFETCH(QDateTime, dateTime);
        QCOMPARE(ValueToDateTime(value), dateTime);
    }

    void textForms_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("c");
        // Date form yyyy-MM-dd, time form hh.mm with a dot, and the combined form joins them with
        // one blank.
        QTest::newRow("date and time")
            << DateTimeToValue(QDateTime(QDate(2024, 5, 12), QTime(14, 30))) << "2024-05-12"
            << "14.30"
            << "2024-05-12 14.30";
        // At exactly midnight the combined form drops the time, while the time form still shows
        // "00.00".
        QTest::newRow("midnight shows the date alone")
            << DateTimeToValue(QDateTime(QDate(2024, 5, 12), QTime(0, 0))) << "2024-05-12"
            << "00.00"
            << "2024-05-12";
        // 09:05:59 shows as "09.05": seconds are cut off, not rounded up.
        QTest::newRow("seconds are not shown")
            << DateTimeToValue(QDateTime(QDate(2024, 1, 2), QTime(9, 5, 59))) << "2024-01-02"
            << "09.05"
            << "2024-01-02 09.05";
        // NaN gives empty text in all three forms.
        QTest::newRow("bad value shows nothing") << std::numeric_limits<double>::quiet_NaN() << ""
                                                 << ""
                                                 << "";
    }
    void textForms()
    {
        QFETCH(double, value);
        QFETCH(QString, date);
        QFETCH(QString, time);
        QFETCH(QString, c);
        QCOMPARE(FormatDateValue(value), date);
        QCOMPARE(FormatTimeValue(value), time);
        QCOMPARE(FormatDateTimeC(value), c);
    }

    void textFormsIgnoreLocale()
    {
        // The German default is set before formatting and put back to C before the compare, so a
        // failing QCOMPARE cannot leave the German default in place for later tests.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const double value = DateTimeToValue(QDateTime(QDate(2024, 5, 12), QTime(14, 30)));
        const QString text = FormatDateTimeC(value);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(text, QStringLiteral("2024-05-12 14.30"));
    }

    void parseDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isDate");
        QTest::addColumn<QDate>("date");
        QTest::newRow("program form") << "2024-05-12" << true << QDate(2024, 5, 12);
        QTest::newRow("short month and day") << "2024-5-2" << true << QDate(2024, 5, 2);
        // Blanks around the date are trimmed.
        QTest::newRow("blanks around") << " 2024-05-12 " << true << QDate(2024, 5, 12);
        QTest::newRow("leap day") << "2024-02-29" << true << QDate(2024, 2, 29);
        // Dates are checked against the calendar: 2023 has no 29 February.
        QTest::newRow("no leap day") << "2023-02-29" << false << QDate();
        QTest::newRow("month 13") << "2024-13-01" << false << QDate();
        // Only "-" is accepted as separator, and only in year-month-day order.
        QTest::newRow("other separator") << "2024/05/12" << false << QDate();
        QTest::newRow("day first") << "12-05-2024" << false << QDate();
        // A trailing time makes the whole text invalid instead of being ignored.
        QTest::newRow("with a time") << "2024-05-12 14.30" << false << QDate();
        QTest::newRow("empty") << "" << false << QDate();
        QTest::newRow("word") << "yesterday" << false << QDate();
    }
    void parseDate()
    {
        QFETCH(QString, text);
        QFETCH(bool, isDate);
        QFETCH(QDate, date);
        // A sentinel of -1.0 lets the failure rows prove that the output is left untouched.
        double value = -1.0;
        QCOMPARE(ParseDateText(text, &value), isDate);
        // Only the date part of the parsed value is compared.
        if (isDate)
            QCOMPARE(ValueToDateTime(value).date(), date);
        else
            QCOMPARE(value, -1.0); // untouched on failure
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDateTimeValue)
#include "tst_datetimevalue.moc"
