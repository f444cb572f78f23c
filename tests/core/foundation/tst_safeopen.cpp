// What may be opened from a document: web and mail addresses that are what they claim, and existing
// local files that do not run code.
#include "core/foundation/SafeOpen.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace pw;

// Checks ClassifyOpenTarget and LinkedFileTarget against real files in a new temporary folder for
// each row. HomePageTarget and MailTarget are checked on text alone.
class TestSafeOpen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The kind is stored as an int to fit a test column. Web and mail rows give the exact URL
    // expected, file rows give a path relative to the temporary folder, and refused rows give no
    // URL. Only http and https with a host pass, and mailto passes only with one address and no
    // query part.
    void classify_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("url");
        QTest::newRow("http") << "http://example.org/track" << int(OpenTarget::WebAddress)
                              << "http://example.org/track";
        QTest::newRow("https") << "https://example.org" << int(OpenTarget::WebAddress)
                               << "https://example.org";
        QTest::newRow("no host") << "http://" << int(OpenTarget::Refused) << "";
        QTest::newRow("file scheme") << "file:///etc/passwd" << int(OpenTarget::Refused) << "";
        QTest::newRow("javascript") << "javascript:alert(1)" << int(OpenTarget::Refused) << "";
        QTest::newRow("mailto") << "mailto:pit@example.org" << int(OpenTarget::MailAddress)
                                << "mailto:pit@example.org";
        QTest::newRow("mail with header")
            << "mailto:a@example.org?attach=/etc/passwd" << int(OpenTarget::Refused) << "";
        QTest::newRow("two recipients")
            << "mailto:a@example.org,b@example.org" << int(OpenTarget::Refused) << "";
        // A relative name is resolved against the folder passed in, and the file must exist.
        QTest::newRow("video") << "video.mp4" << int(OpenTarget::LocalFile) << "video.mp4";
        // A backslash counts as a separator, so the file is found as sub/log.csv.
        QTest::newRow("windows-style relative")
            << "sub\\log.csv" << int(OpenTarget::LocalFile) << "sub/log.csv";
        QTest::newRow("missing file") << "nothere.mp4" << int(OpenTarget::Refused) << "";
        // Programs and scripts are refused by their extension, and "noext" by its owner-execute
        // permission.
        QTest::newRow("program") << "tool.exe" << int(OpenTarget::Refused) << "";
        QTest::newRow("script") << "run.sh" << int(OpenTarget::Refused) << "";
        QTest::newRow("executable bit") << "noext" << int(OpenTarget::Refused) << "";
        QTest::newRow("empty") << "" << int(OpenTarget::Refused) << "";
    }
    // The files are created empty; only their names and the permission on "noext" matter.
    void classify()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, url);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        for (const char* name : {"video.mp4", "sub/log.csv", "tool.exe", "run.sh", "noext"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFile::setPermissions(dir.filePath(QStringLiteral("noext")), QFile::ReadOwner | QFile::ExeOwner);
        const OpenTarget t = ClassifyOpenTarget(text, dir.path());
        QCOMPARE(int(t.kind), kind);
        // A refusal always carries a message for the user. A local file must come back as the
        // absolute file URL.
        if (kind == OpenTarget::Refused)
            QVERIFY(!t.message.isEmpty());
        else if (kind == OpenTarget::LocalFile)
            QCOMPARE(t.url, QUrl::fromLocalFile(dir.filePath(url)));
        else
            QCOMPARE(t.url.toString(), url);
    }

    // A file the user linked opens only when it is an existing regular file; a kind that runs code is
    // not refused but must be confirmed first.
    void linkedFile_data()
    {
        // The program, script and executable files that ClassifyOpenTarget refuses come back here
        // as local files with confirm set, along with a ".desktop" launcher. A folder, a missing
        // file and empty text are still refused.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("confirm");
        QTest::newRow("drawing") << "chain.pdf" << int(OpenTarget::LocalFile) << false;
        QTest::newRow("windows-style relative") << "sub\\log.csv" << int(OpenTarget::LocalFile) << false;
        QTest::newRow("program") << "tool.exe" << int(OpenTarget::LocalFile) << true;
        QTest::newRow("script") << "run.sh" << int(OpenTarget::LocalFile) << true;
        QTest::newRow("launcher") << "start.desktop" << int(OpenTarget::LocalFile) << true;
        QTest::newRow("executable bit") << "noext" << int(OpenTarget::LocalFile) << true;
        QTest::newRow("missing") << "nothere.pdf" << int(OpenTarget::Refused) << false;
        QTest::newRow("folder") << "sub" << int(OpenTarget::Refused) << false;
        QTest::newRow("empty") << "" << int(OpenTarget::Refused) << false;
    }
    void linkedFile()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(bool, confirm);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("sub"));
        for (const char* name :
             {"chain.pdf", "sub/log.csv", "tool.exe", "run.sh", "start.desktop", "noext"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFile::setPermissions(dir.filePath(QStringLiteral("noext")), QFile::ReadOwner | QFile::ExeOwner);
        // The expected URL is the path with backslashes turned into slashes, joined to the folder
        // and cleaned. The target therefore holds a cleaned absolute path.
        const OpenTarget t = LinkedFileTarget(path, dir.path());
        QCOMPARE(int(t.kind), kind);
        QCOMPARE(t.confirm, confirm);
        if (kind == OpenTarget::Refused)
            QVERIFY(!t.message.isEmpty());
        else
            QCOMPARE(t.url, QUrl::fromLocalFile(QDir::cleanPath(
                                dir.filePath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))))));
    }

    void homePageAddsTheScheme_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("bare host") << "shop.example"
                                   << "http://shop.example";
        QTest::newRow("host and port") << "shop.example:8080"
                                       << "http://shop.example:8080";
        QTest::newRow("https kept") << "https://shop.example"
                                    << "https://shop.example";
        QTest::newRow("other scheme refused") << "javascript:alert(1)"
                                              << "";
        QTest::newRow("mail refused") << "mailto:a@shop.example"
                                      << "";
    }
    void homePageAddsTheScheme()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        const OpenTarget t = HomePageTarget(text);
        // An empty expected URL marks a refusal, so only the kind is checked for it.
        QCOMPARE(t.kind == OpenTarget::WebAddress, !url.isEmpty());
        if (!url.isEmpty())
            QCOMPARE(t.url.toString(), url);
    }

    // The address is percent-encoded in the URL: a "%0A" typed into it cannot become a line break (a
    // new header) in the mail program.
    void mailAddressIsEncoded()
    {
        // A "%" typed into the address is encoded as "%25". An address that already starts with
        // "mailto:" does not get a second one.
        QCOMPARE(MailTarget(QStringLiteral("a%0Abcc@shop.example")).url.toEncoded(),
                 QByteArray("mailto:a%250Abcc@shop.example"));
        QCOMPARE(MailTarget(QStringLiteral("mailto:pit@example.org")).url.toEncoded(),
                 QByteArray("mailto:pit@example.org"));
    }
};

QTEST_GUILESS_MAIN(TestSafeOpen)
#include "tst_safeopen.moc"
