// Comma text rows: quoting on write, unquoted blanks separating on read, round trips.
#include "core/foundation/CommaText.h"

#include <QTest>

using namespace pw;

class TestCommaText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void read_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("plain") << "1,2,3" << QStringList{"1", "2", "3"};
        QTest::newRow("unquoted blank separates") << "a b,c" << QStringList{"a", "b", "c"};
        QTest::newRow("quoted keeps blanks and commas") << "\"a b\",\"x,y\"" << QStringList{"a b", "x,y"};
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\"" << QStringList{"say \"hi\""};
        QTest::newRow("empty field in the middle") << "a,,b" << QStringList{"a", "", "b"};
        QTest::newRow("trailing comma adds an empty field") << "a," << QStringList{"a", ""};
        QTest::newRow("empty line") << "" << QStringList{};
        QTest::newRow("unterminated quote takes the rest") << "\"abc" << QStringList{"abc"};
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
            << QStringList{"12", "Fill up (20.00)", "new \"slicks\"", "a,b"};
        QTest::newRow("empty fields") << QStringList{"3", "", "", "x"};
        QTest::newRow("tab inside") << QStringList{"a\tb"};
    }
    void roundTrip()
    {
        QFETCH(QStringList, fields);
        QCOMPARE(FromCommaText(ToCommaText(fields)), fields);
    }
};

QTEST_GUILESS_MAIN(TestCommaText)
#include "tst_commatext.moc"
