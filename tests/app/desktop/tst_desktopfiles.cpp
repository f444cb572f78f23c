// The files that put Pacewright into a desktop: the menu entry, the file types and the software-centre
// description name the same program, icon and types; the file types make a file manager take ".ses"
// and ".set" files for Pacewright's; the icon is rendered at every size it is installed in.
#include "ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

const QString kId = u"org.pacewright.Pacewright"_s;

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString Source(const QString& name)
{
    return QStringLiteral(PW_SOURCE_DIR "/data/") + name;
}

// The "[Desktop Entry]" keys of a desktop file; a list value keeps its ";" separators.
QHash<QString, QString> DesktopEntry(const QString& path)
{
    QHash<QString, QString> keys;
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(Read(path)).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line == u"[Desktop Entry]"_s;
        else if (inEntry && line.contains(QLatin1Char('=')))
            keys.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    }
    return keys;
}

QStringList ListValue(const QString& value)
{
    QStringList items = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    items.sort();
    return items;
}

// The texts of every element of that name in an XML file, in order.
QStringList ElementTexts(const QString& path, const QString& element, const QString& attribute = QString())
{
    QStringList texts;
    QXmlStreamReader xml(Read(path));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == element)
            texts << (attribute.isEmpty() ? xml.readElementText()
                                          : xml.attributes().value(attribute).toString());
    }
    return xml.hasError() ? QStringList{u"<XML error: "_s + xml.errorString() + u">"_s} : texts;
}

QStringList SortedList(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestDesktopFiles : public QObject {
    Q_OBJECT
    QTemporaryDir mXdg; // a data folder holding the program's file types, as installed

private Q_SLOTS:
    void initTestCase()
    {
        // The MIME database is read on first use: the program's types beside the system's.
        QVERIFY(QDir(mXdg.path()).mkpath(u"mime/packages"_s));
        QVERIFY(
            QFile::copy(Source(kId + u".mime.xml"_s), mXdg.filePath(u"mime/packages/"_s + kId + u".xml"_s)));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(mXdg.path() + u":/usr/share"_s));
        qputenv("XDG_DATA_HOME", QFile::encodeName(mXdg.filePath(u"home"_s)));
    }

    void filesNameTheSameTypes()
    {
        const QStringList defined =
            SortedList(ElementTexts(Source(kId + u".mime.xml"_s), u"mime-type"_s, u"type"_s));
        QCOMPARE(defined,
                 QStringList({u"application/x-pacewright-session"_s, u"application/x-pacewright-setup"_s}));
        QCOMPARE(ListValue(DesktopEntry(Source(kId + u".desktop"_s)).value(u"MimeType"_s)), defined);
        QCOMPARE(SortedList(ElementTexts(Source(kId + u".metainfo.xml"_s), u"mediatype"_s)), defined);
    }

    void filesNameTheSameProgramAndIcon()
    {
        const auto entry = DesktopEntry(Source(kId + u".desktop"_s));
        const QString metainfo = Source(kId + u".metainfo.xml"_s);
        QCOMPARE(ElementTexts(metainfo, u"id"_s), QStringList{kId});
        QCOMPARE(ElementTexts(metainfo, u"launchable"_s), QStringList{kId + u".desktop"_s});
        QCOMPARE(entry.value(u"Icon"_s), kId);
        QCOMPARE(ElementTexts(Source(kId + u".mime.xml"_s), u"icon"_s, u"name"_s), QStringList({kId, kId}));
        // A double click hands the file to the program, which opens a session or setup given to it.
        QCOMPARE(entry.value(u"Exec"_s), u"pacewright %f"_s);
        QCOMPARE(ElementTexts(metainfo, u"binary"_s),
                 QStringList{QFileInfo(QStringLiteral(PW_PROGRAM)).fileName()});
    }

    void metainfoReleaseIsTheProgramsVersion()
    {
        const QString version = QString::fromUtf8(pw::test::RunProgram({u"--version"_s}).out);
        const QStringList releases =
            ElementTexts(Source(kId + u".metainfo.xml"_s), u"release"_s, u"version"_s);
        QVERIFY(!releases.isEmpty());
        // The newest release comes first; the program adds a build number to it.
        QVERIFY2(version.startsWith(u"Pacewright "_s + releases.first() + u"."_s),
                 qPrintable(version + u" against "_s + releases.first()));
    }

    void fileTypes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("type");
        QTest::newRow("session") << u"Spa 2024-05-12 14.30 Practice.ses"_s
                                 << u"application/x-pacewright-session"_s;
        QTest::newRow("session, upper-case extension")
            << u"OLD.SES"_s << u"application/x-pacewright-session"_s;
        QTest::newRow("part setup") << u"zGearingSetup Wet.set"_s << u"application/x-pacewright-setup"_s;
        QTest::newRow("another text file") << u"notes.txt"_s << u"text/plain"_s;
    }
    void fileTypes()
    {
        QFETCH(QString, file);
        QFETCH(QString, type);
        const QMimeType found = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
        QCOMPARE(found.name(), type);
        // Text editors still offer to open them.
        QVERIFY(found.inherits(u"text/plain"_s));
        if (type.contains(u"pacewright"_s)) {
            QCOMPARE(found.iconName(), kId);
            QVERIFY(found.comment().startsWith(u"Pacewright "_s));
        }
    }

    // PNG files of the size their folder says, from the width and height of the PNG header.
    void iconSizes_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {16, 24, 32, 48, 64, 128, 256})
            QTest::newRow(qPrintable(QString::number(size))) << size;
    }
    void iconSizes()
    {
        QFETCH(int, size);
        const QString path =
            QStringLiteral(PW_BUILD_DIR "/share/icons/hicolor/%1x%1/apps/").arg(size) + kId + u".png"_s;
        const QByteArray png = Read(path);
        QVERIFY2(png.startsWith("\x89PNG\r\n\x1a\n") && png.size() > 24, qPrintable(path));
        const auto be32 = [&png](int at) {
            return (quint32(quint8(png[at])) << 24) | (quint32(quint8(png[at + 1])) << 16) |
                   (quint32(quint8(png[at + 2])) << 8) | quint32(quint8(png[at + 3]));
        };
        QCOMPARE(be32(16), quint32(size));
        QCOMPARE(be32(20), quint32(size));
    }
};

QTEST_GUILESS_MAIN(TestDesktopFiles)
#include "tst_desktopfiles.moc"
