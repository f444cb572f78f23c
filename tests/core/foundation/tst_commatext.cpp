// Comma text rows: quoting on write, unquoted blanks separating on read, round trips.
#include "core/foundation/CommaText.h"

#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

// The read rows give the fields FromCommaText must split from a line; the round-trip rows check
// that ToCommaText quotes anything the reader would otherwise split, such as blanks, commas,
// quotes and tabs.
class TestCommaText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("plain") << u"1,2,3"_s << QStringList{u"1"_s, u"2"_s, u"3"_s};
        QTest::newRow("unquoted blank separates") << u"a b,c"_s << QStringList{u"a"_s, u"b"_s, u"c"_s};
        QTest::newRow("quoted keeps blanks and commas")
            << u"\"a b\",\"x,y\""_s << QStringList{u"a b"_s, u"x,y"_s};
        // Inside quotes a doubled quote reads as one quote character, so the whole quoted line
        // yields the single field say "hi".
        QTest::newRow("doubled quote") << u"\"say \"\"hi\"\"\""_s << QStringList{u"say \"hi\""_s};
        QTest::newRow("empty field in the middle") << u"a,,b"_s << QStringList{u"a"_s, u""_s, u"b"_s};
        QTest::newRow("trailing comma adds an empty field") << u"a,"_s << QStringList{u"a"_s, u""_s};
        // An empty line yields no fields at all, unlike a trailing comma, which yields an empty
        // last field.
        QTest::newRow("empty line") << "" << QStringList{};
        QTest::newRow("unterminated quote takes the rest") << u"\"abc"_s << QStringList{u"abc"_s};
    }
    void read()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QCOMPARE(FromCommaText(line), fields);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("texts with separators")
            << QStringList{u"12"_s, u"Fill up (20.00)"_s, u"new \"slicks\""_s, u"a,b"_s};
        QTest::newRow("empty fields") << QStringList{u"3"_s, u""_s, u""_s, u"x"_s};
        QTest::newRow("tab inside") << QStringList{u"a\tb"_s};
    }
    void roundTrip()
    {
        QFETCH(QStringList, fields);
        QCOMPARE(FromCommaText(ToCommaText(fields)), fields);
    }
};

QTEST_GUILESS_MAIN(TestCommaText)
#include "tst_commatext.moc"
