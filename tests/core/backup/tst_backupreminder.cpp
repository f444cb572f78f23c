// The backup reminder in the settings: the days between backups as stored, when a backup is due, and
// what a confirmed backup records.
#include "core/backup/BackupReminder.h"
#include "core/foundation/Settings.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

class TestBackupReminder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void days_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("days");
        QTest::newRow("default") << u"14"_s << 14;
        QTest::newRow("a week") << u"7"_s << 7;
        QTest::newRow("blanks around") << u" 30 "_s << 30;
        QTest::newRow("every start") << u"0"_s << 0;
        QTest::newRow("ten years") << u"3650"_s << 3650;
        QTest::newRow("empty") << QString() << 14;
        QTest::newRow("not a number") << u"two weeks"_s << 14;
        QTest::newRow("fraction") << u"7.5"_s << 14;
        QTest::newRow("negative") << u"-1"_s << 14;
        QTest::newRow("beyond ten years") << u"3651"_s << 14;
    }
    void days()
    {
        QFETCH(QString, stored);
        QFETCH(int, days);
        Settings settings;
        settings.mDaysToBackupRemainder = stored;
        QCOMPARE(BackupReminderDays(settings), days);
    }

    void due_data()
    {
        QTest::addColumn<double>("next");
        QTest::addColumn<double>("now");
        QTest::addColumn<bool>("due");
        QTest::newRow("a day before") << 45'000.0 << 44'999.0 << false;
        QTest::newRow("a minute before") << 45'000.5 << 45'000.5 - 1.0 / 1440 << false;
        QTest::newRow("the moment itself") << 45'000.5 << 45'000.5 << true;
        QTest::newRow("long overdue") << 45'000.0 << 46'000.0 << true;
        QTest::newRow("never stored, the start date") << 45'000.0 << 45'000.4 << true;
    }
    void due()
    {
        QFETCH(double, next);
        QFETCH(double, now);
        QFETCH(bool, due);
        Settings settings;
        settings.mDateForNextBackup = next;
        QCOMPARE(BackupIsDue(settings, now), due);
    }

    void confirmedBackupRecordsDatesAndName()
    {
        Settings settings;
        settings.mBackupFileList = {u"/media/usb/2023.zip"_s};
        RecordConfirmedBackup(settings, u"/media/usb/2024.zip"_s, 10, 45'000.25);
        QCOMPARE(settings.mBackupFileName, u"/media/usb/2024.zip"_s);
        QCOMPARE(settings.mBackupFileList, (QStringList{u"/media/usb/2023.zip"_s, u"/media/usb/2024.zip"_s}));
        QCOMPARE(settings.mDaysToBackupRemainder, u"10"_s);
        QCOMPARE(settings.mDateForLastBackup, 45'000.25);
        QCOMPARE(settings.mDateForNextBackup, 45'010.25);
        QVERIFY(!BackupIsDue(settings, 45'010.0));
        QVERIFY(BackupIsDue(settings, 45'010.25));
    }

    // The list keeps the order the names were first used in.
    void nameAlreadyListedIsNotAddedTwice()
    {
        Settings settings;
        RecordConfirmedBackup(settings, u"/media/usb/a.zip"_s, 14, 45'000.0);
        RecordConfirmedBackup(settings, u"/media/usb/b.zip"_s, 14, 45'001.0);
        RecordConfirmedBackup(settings, u"/media/usb/a.zip"_s, 14, 45'002.0);
        QCOMPARE(settings.mBackupFileList, (QStringList{u"/media/usb/a.zip"_s, u"/media/usb/b.zip"_s}));
        QCOMPARE(settings.mBackupFileName, u"/media/usb/a.zip"_s);
        QCOMPARE(settings.mDateForLastBackup, 45'002.0);
    }
};

QTEST_GUILESS_MAIN(TestBackupReminder)
#include "tst_backupreminder.moc"
