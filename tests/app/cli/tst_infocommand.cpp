// The batch command "pacewright info": plain and JSON output of a session file, and clear failures.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestInfoCommand : public QObject {
    Q_OBJECT

    struct Result {
        int status;
        QByteArray out, err;
    };
    Result Run(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("QT_QPA_PLATFORM")); // must not need any window system
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(PW_PROGRAM),
                QStringList{QStringLiteral("info"), QStringLiteral("--data-dir"), mData.path()} + args);
        if (!p.waitForFinished(20000))
            return {-1, {}, {}};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }
    QTemporaryDir mData;
    const QString mFixture = QStringLiteral(PW_TEST_DATA_DIR "/sessions/decimal_comma.ses");

private Q_SLOTS:
    void plainTable()
    {
        const Result r = Run({mFixture});
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains("Track: Spa"));
        QVERIFY(r.out.contains("1:22.900 (2)"));
        QVERIFY(!r.out.contains("Ben"));
    }

    void json()
    {
        const Result r = Run({mFixture, QStringLiteral("--json")});
        QCOMPARE(r.status, 0);
        QJsonParseError error;
        const QJsonObject o = QJsonDocument::fromJson(r.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(o[u"drivers"_s].toArray().size(), 1);
        QCOMPARE(o[u"drivers"_s].toArray()[0].toObject()[u"name"_s].toString(),
                 QStringLiteral("Anna; the fast one"));
    }

    void meanUsesTheDataFolderSetting()
    {
        QFile ini(mData.filePath(QStringLiteral("pacewright.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[general]\r\npercent_for_mean=0;\r\n");
        ini.close();
        const Result r = Run({mFixture, QStringLiteral("--json")});
        ini.remove();
        const QJsonObject a = QJsonDocument::fromJson(r.out).object()[u"drivers"_s].toArray()[0].toObject();
        QCOMPARE(a[u"mean_lap_ms"_s].toInteger(), a[u"best_lap"_s].toObject()[u"ms"_s].toInteger());
    }

    void failures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/x.ses") << QByteArray("does not exist");
        QTest::newRow("damaged split list") << QStringLiteral(PW_TEST_DATA_DIR "/sessions/damaged_splits.ses")
                                            << QByteArray("not a valid integer");
        QTest::newRow("binary garbage") << QStringLiteral(PW_PROGRAM) << QByteArray();
    }
    void failures()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, message);
        const Result r = Run({file});
        QVERIFY(r.status >= 0); // never a crash
        if (!message.isEmpty()) {
            QCOMPARE(r.status, 1);
            QVERIFY2(r.err.contains(message), r.err.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestInfoCommand)
#include "tst_infocommand.moc"
