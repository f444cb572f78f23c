// The queue of announcements: a driver's newer news replaces its older waiting one in the same turn,
// best laps and pit-ins are never replaced, undone events and restarted slots are withdrawn.
#include "core/speech/AnnouncementQueue.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// "2:5" is slot 2 event 5, "2:5!" the same kept (a best lap or a pit-in); the text is the tag itself.
Announcement Parse(const QString& tag)
{
    // A trailing '!' marks the announcement as kept. It is stripped before splitting, so "1:2!"
    // yields slot 1 and event 2 while the text stays "1:2!".
    const bool keep = tag.endsWith(u'!');
    // The copy is needed because remove() changes the string in place and tag is const.
    const QStringList parts = QString(tag).remove(u'!').split(u':');
    return {parts[0].toInt(), parts[1].toInt(), tag, keep};
}

// Returns the texts of the pending announcements in queue order, so one comparison checks both
// which ones survived and their order.
QStringList Tags(const AnnouncementQueue& q)
{
    QStringList tags;
    for (const Announcement& a : q.Pending())
        tags << a.text;
    return tags;
}

} // namespace

class TestAnnouncementQueue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void push_data()
    {
        QTest::addColumn<QStringList>("pushed");
        QTest::addColumn<QStringList>("pending");
        QTest::newRow("drivers wait in turn")
            << QStringList{u"1:2"_s, u"2:2"_s, u"3:2"_s} << QStringList{u"1:2"_s, u"2:2"_s, u"3:2"_s};
        // "1:3" takes the place of "1:2" at the front rather than joining behind "2:2".
        QTest::newRow("a newer lap takes the older one's turn")
            << QStringList{u"1:2"_s, u"2:2"_s, u"1:3"_s} << QStringList{u"1:3"_s, u"2:2"_s};
        QTest::newRow("a best lap is never replaced")
            << QStringList{u"1:2!"_s, u"2:2"_s, u"1:3"_s} << QStringList{u"1:2!"_s, u"2:2"_s, u"1:3"_s};
        // "1:4" replaces the plain "1:3" where it stood and leaves the kept "1:2!" ahead of it
        // untouched.
        QTest::newRow("a newer lap after a best lap replaces only the plain one")
            << QStringList{u"1:2!"_s, u"1:3"_s, u"2:2"_s, u"1:4"_s}
            << QStringList{u"1:2!"_s, u"1:4"_s, u"2:2"_s};
        QTest::newRow("a best lap replaces an older plain lap")
            << QStringList{u"1:2"_s, u"2:2"_s, u"1:3!"_s} << QStringList{u"1:3!"_s, u"2:2"_s};
        QTest::newRow("two best laps are both said")
            << QStringList{u"1:2!"_s, u"1:3!"_s} << QStringList{u"1:2!"_s, u"1:3!"_s};
        // The same tag pushed twice must appear twice.
        QTest::newRow("a text of no driver replaces nothing")
            << QStringList{u"0:0!"_s, u"0:0!"_s} << QStringList{u"0:0!"_s, u"0:0!"_s};
    }
    void push()
    {
        QFETCH(QStringList, pushed);
        QFETCH(QStringList, pending);
        AnnouncementQueue q;
        for (const QString& tag : pushed)
            q.Push(Parse(tag));
        QCOMPARE(Tags(q), pending);
    }

    void withdraw_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("fromEvent");
        QTest::addColumn<QStringList>("pending");
        // With the queue "1:3!", "2:4", "1:4!", withdrawing slot 1 from event 4 removes "1:4!"
        // although it is kept, and leaves "1:3!" of the earlier event.
        QTest::newRow("an undone event, kept or not") << 1 << 4 << QStringList{u"1:3!"_s, u"2:4"_s};
        // From event 0, every announcement of slot 1 goes, leaving only slot 2.
        QTest::newRow("a restarted slot") << 1 << 0 << QStringList{u"2:4"_s};
        QTest::newRow("nothing of that slot") << 3 << 0 << QStringList{u"1:3!"_s, u"2:4"_s, u"1:4!"_s};
    }
    void withdraw()
    {
        QFETCH(int, slot);
        QFETCH(int, fromEvent);
        QFETCH(QStringList, pending);
        AnnouncementQueue q;
        // Two of the three entries are kept ones, so the rows also show that Withdraw ignores the
        // kept flag.
        for (const QString& tag : {u"1:3!"_s, u"2:4"_s, u"1:4!"_s})
            q.Push(Parse(tag));
        q.Withdraw(slot, fromEvent);
        QCOMPARE(Tags(q), pending);
    }

    void takesInTurn()
    {
        AnnouncementQueue q;
        q.Push(Parse(u"2:2"_s));
        q.Push(Parse(u"1:2!"_s));
        // Entries come out in the order they were pushed; the kept "1:2!" does not jump ahead of
        // the plain "2:2".
        QCOMPARE(q.TakeNext()->text, u"2:2"_s);
        QCOMPARE(q.TakeNext()->text, u"1:2!"_s);
        // Once the queue is empty, TakeNext returns a value that tests false.
        QVERIFY(!q.TakeNext());
        QVERIFY(q.IsEmpty());
    }

    void boundedWhenNothingIsEverSaid()
    {
        AnnouncementQueue q;
        // This is three more than the limit, so exactly three entries must be dropped.
        const int pushed = static_cast<int>(AnnouncementQueue::kMaxPending) + 3;
        for (int e = 1; e <= pushed; ++e)
            q.Push({1 + e % 4, e, QString::number(e), true});
        QCOMPARE(q.Pending().size(), AnnouncementQueue::kMaxPending);
        // Events 1 to 3 were dropped oldest first, so event 4 leads. With a kMaxPending of 10,
        // events 1 to 13 go in and 4 to 13 remain.
        QCOMPARE(q.Pending().front().event, 4); // the oldest went
        QCOMPARE(q.Pending().back().event, pushed);
    }
};

QTEST_GUILESS_MAIN(TestAnnouncementQueue)
#include "tst_announcementqueue.moc"
