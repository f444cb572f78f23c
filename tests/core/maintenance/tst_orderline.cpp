// One order line: pending and received from its quantities, the style the list shows it in, and the
// conversion of stored lines of older versions, whatever their length.
#include "core/maintenance/OrderLine.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw;

// Registers the enums so they can be QTest data columns.
Q_DECLARE_METATYPE(pw::OrderState)
Q_DECLARE_METATYPE(pw::OrderLineStyle)

namespace {

// A line with only the two quantity columns set; every other column stays as a default OrderLine
// has it.
OrderLine Quantities(const QString& ordered, const QString& received)
{
    OrderLine line;
    line[ordercol::Qty] = ordered;
    line[ordercol::ReceivedQty] = received;
    return line;
}

} // namespace

class TestOrderLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stateAndStyle_data()
    {
        QTest::addColumn<QString>("ordered");
        QTest::addColumn<QString>("received");
        QTest::addColumn<OrderState>("state");
        QTest::addColumn<OrderLineStyle>("style");
        // A line is Pending while received is below ordered: Bold with nothing received,
        // BoldItalic when partly received.
        QTest::newRow("nothing received") << u"5"_s << u"0"_s << OrderState::Pending << OrderLineStyle::Bold;
        // Received quantities that are empty or not integers count as 0.
        QTest::newRow("received empty counts 0")
            << u"5"_s << QString() << OrderState::Pending << OrderLineStyle::Bold;
        QTest::newRow("received no integer counts 0")
            << u"5"_s << u"two"_s << OrderState::Pending << OrderLineStyle::Bold;
        QTest::newRow("partly received")
            << u"5"_s << u"2"_s << OrderState::Pending << OrderLineStyle::BoldItalic;
        // Received at or above the ordered quantity, including 0 of 0, is Received and shown
        // Normal.
        QTest::newRow("all received") << u"5"_s << u"5"_s << OrderState::Received << OrderLineStyle::Normal;
        QTest::newRow("more received than ordered")
            << u"5"_s << u"6"_s << OrderState::Received << OrderLineStyle::Normal;
        QTest::newRow("nothing ordered")
            << u"0"_s << u"0"_s << OrderState::Received << OrderLineStyle::Normal;
        // An ordered quantity that is not an integer, here "5.5" or empty, gives Neither and
        // Normal whatever was received.
        QTest::newRow("quantity no integer is neither")
            << u"5.5"_s << u"0"_s << OrderState::Neither << OrderLineStyle::Normal;
        QTest::newRow("quantity empty is neither")
            << QString() << u"1"_s << OrderState::Neither << OrderLineStyle::Normal;
        // Blanks around the numbers are ignored: 1 of 3 is partly received.
        QTest::newRow("blanks around numbers")
            << u" 3 "_s << u" 1"_s << OrderState::Pending << OrderLineStyle::BoldItalic;
    }
    void stateAndStyle()
    {
        QFETCH(QString, ordered);
        QFETCH(QString, received);
        QFETCH(OrderState, state);
        QFETCH(OrderLineStyle, style);
        const OrderLine line = Quantities(ordered, received);
        QCOMPARE(OrderLineState(line), state);
        QCOMPARE(OrderLineStyleOf(line), style);
    }

    void conversion_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("converted");
        // A 1.0 line holds nine items (date, part number, name, quantity, received date, supplier,
        // location, comment, ID); converted it has twelve, with the location moved to column 1,
        // received quantity "0", and empty price and remark.
        QTest::newRow("1.0 full line")
            << u"1.0"_s
            << QStringList{u"d"_s, u"pn"_s, u"nm"_s, u"q"_s, u"rd"_s, u"sup"_s, u"loc"_s, u"com"_s, u"id"_s}
            << QStringList{u"d"_s,    u"loc"_s, u"pn"_s,  u"nm"_s,  u"q"_s,    u"0"_s,
                           QString(), u"rd"_s,  u"sup"_s, u"com"_s, QString(), u"id"_s};
        // Even an empty 1.0 line becomes twelve columns with received quantity "0".
        QTest::newRow("1.0 empty line")
            << u"1.0"_s << QStringList{}
            << QStringList{QString(), QString(), QString(), QString(), QString(), u"0"_s,
                           QString(), QString(), QString(), QString(), QString(), QString()};
        QTest::newRow("1.0 line of two items")
            << u"1.0"_s << QStringList{u"d"_s, u"pn"_s}
            << QStringList{u"d"_s,    QString(), u"pn"_s,   QString(), QString(), u"0"_s,
                           QString(), QString(), QString(), QString(), QString(), QString()};
        // A 1.1 line holds eleven items; only the location moves, from position 8 to 1, and an
        // empty remark is inserted before the ID.
        QTest::newRow("1.1 full line")
            << u"1.1"_s << QStringList{u"d"_s,  u"pn"_s,  u"nm"_s,  u"q"_s,   u"rq"_s, u"pr"_s,
                                       u"rd"_s, u"sup"_s, u"loc"_s, u"com"_s, u"id"_s}
            << QStringList{u"d"_s,  u"loc"_s, u"pn"_s,  u"nm"_s,  u"q"_s,    u"rq"_s,
                           u"pr"_s, u"rd"_s,  u"sup"_s, u"com"_s, QString(), u"id"_s};
        // A cut 1.1 line is padded with empty columns; unlike 1.0, the received quantity is not
        // set to "0".
        QTest::newRow("1.1 line cut before the location")
            << u"1.1"_s << QStringList{u"d"_s, u"pn"_s, u"nm"_s, u"q"_s}
            << QStringList{u"d"_s,    QString(), u"pn"_s,   u"nm"_s,   u"q"_s,    QString(),
                           QString(), QString(), QString(), QString(), QString(), QString()};
        QTest::newRow("1.1 line cut before the comment")
            << u"1.1"_s
            << QStringList{u"d"_s, u"pn"_s, u"nm"_s, u"q"_s, u"rq"_s, u"pr"_s, u"rd"_s, u"sup"_s, u"loc"_s}
            << QStringList{u"d"_s,  u"loc"_s, u"pn"_s,  u"nm"_s,   u"q"_s,    u"rq"_s,
                           u"pr"_s, u"rd"_s,  u"sup"_s, QString(), QString(), QString()};
        // Lines of 1.2, of no version or of an unknown version are returned as given.
        QTest::newRow("1.2 unchanged")
            << u"1.2"_s << QStringList{u"a"_s, u"b"_s} << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("no version unchanged") << QString() << QStringList{u"a"_s} << QStringList{u"a"_s};
        QTest::newRow("unknown version unchanged") << u"0.9"_s << QStringList{u"a"_s} << QStringList{u"a"_s};
    }
    void conversion()
    {
        QFETCH(QString, version);
        QFETCH(QStringList, items);
        QFETCH(QStringList, converted);
        QCOMPARE(ConvertOrderLineItems(items, version), converted);
    }

    void titlesAndKeys()
    {
        // The Id column has no title.
        QCOMPARE(OrderColumnTitle(ordercol::ReceivedQty), u"Rec. Qty"_s);
        QCOMPARE(OrderColumnTitle(ordercol::Id), QString());
        QCOMPARE(OrderColumnKey(ordercol::ReceivedDate), u"Received date"_s);
        // 12 is one past the Id column, the last of the twelve converted columns, so it has no
        // key.
        QCOMPARE(OrderColumnKey(12), QString());
    }
};

QTEST_GUILESS_MAIN(TestOrderLine)
#include "tst_orderline.moc"
