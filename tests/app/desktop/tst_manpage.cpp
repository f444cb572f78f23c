// The manual page pacewright(1), written at build time from the program's help texts: every command
// has its section, every option of the program and of each command is described, and groff reads
// the page without a warning.
#include "ProgramRun.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw::test;

namespace {

const QString kManPage = QStringLiteral(PW_BUILD_DIR "/share/man/man1/pacewright.1");

QString ReadManPage()
{
    QFile f(kManPage);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// The text from a heading line to the next heading of the same or a higher level.
QString Part(const QString& page, const QString& heading)
{
    const qsizetype at = page.indexOf(u"\n"_s + heading + u"\n"_s);
    if (at < 0)
        return QString();
    const qsizetype from = at + heading.size() + 2;
    qsizetype end = page.size();
    const QStringList stops =
        heading.startsWith(u".SS"_s) ? QStringList{u"\n.SS "_s, u"\n.SH "_s} : QStringList{u"\n.SH "_s};
    for (const QString& stop : stops) {
        const qsizetype next = page.indexOf(stop, from);
        if (next >= 0)
            end = std::min(end, next);
    }
    return page.mid(from, end - from);
}

// How roff has an option name: its hyphens as minus signs.
QString Roff(const QString& name)
{
    QString text = name;
    return text.replace(u"-"_s, u"\\-"_s);
}

} // namespace

class TestManPage : public QObject {
    Q_OBJECT
    QString mPage;

private Q_SLOTS:
    void initTestCase()
    {
        mPage = ReadManPage();
        QVERIFY2(!mPage.isEmpty(), qPrintable(u"no manual page at "_s + kManPage));
    }

    void everyCommandHasItsSection()
    {
        const QStringList commands = CommandNamesFromHelp();
        QVERIFY(!commands.isEmpty());
        QStringList sections;
        for (const QString& line : mPage.split(QLatin1Char('\n'))) {
            if (line.startsWith(u".SS "_s))
                sections << line.mid(4);
        }
        QCOMPARE(sections, commands);
    }

    void everyOptionIsDescribed_data()
    {
        QTest::addColumn<QString>("command"); // empty: the program's own options
        QTest::newRow("the program") << QString();
        for (const QString& c : CommandNamesFromHelp())
            QTest::newRow(qPrintable(c)) << c;
    }
    void everyOptionIsDescribed()
    {
        QFETCH(QString, command);
        const QStringList args =
            command.isEmpty() ? QStringList{u"--help"_s} : QStringList{command, u"--help"_s};
        const RunResult help = RunProgram(args);
        QCOMPARE(help.status, 0);
        const QStringList options = OptionNamesIn(QString::fromUtf8(help.out));
        QVERIFY(!options.isEmpty());
        const QString part =
            command.isEmpty() ? Part(mPage, u".SH OPTIONS"_s) : Part(mPage, u".SS "_s + command);
        QVERIFY(!part.isEmpty());
        for (const QString& option : options) {
            // The note that global options may follow the command is given once, in the first section.
            if (!command.isEmpty() && (option == u"--data-dir"_s || option == u"-lang"_s))
                continue;
            QVERIFY2(part.contains(Roff(option)), qPrintable(option + u" missing in "_s + part));
        }
    }

    void commandSummariesFromTheHelp()
    {
        const QString help = QString::fromUtf8(RunProgram({u"--help"_s}).out);
        for (const QString& c : CommandNamesFromHelp()) {
            const QString row = help.section(u"\n  "_s + c + u" "_s, 1, 1).section(QLatin1Char('\n'), 0, 0);
            QVERIFY2(Part(mPage, u".SS "_s + c).contains(Roff(row.trimmed())), qPrintable(c));
        }
    }

    void groffReadsItWithoutWarnings()
    {
        const QString groff = QStandardPaths::findExecutable(u"groff"_s);
        QVERIFY2(!groff.isEmpty(), "groff is missing: scripts/debian-packages.txt lists groff-base");
        const RunResult r = RunCommand(groff, {u"-man"_s, u"-Tutf8"_s, u"-ww"_s, u"-z"_s, kManPage});
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromUtf8(r.err), QString());
    }

    void shownPageHasTheSynopsis()
    {
        const QString groff = QStandardPaths::findExecutable(u"groff"_s);
        QVERIFY(!groff.isEmpty());
        const RunResult r = RunCommand(groff, {u"-man"_s, u"-Tascii"_s, u"-P"_s, u"-cbou"_s, kManPage});
        QCOMPARE(r.status, 0);
        const QString shown = QString::fromUtf8(r.out);
        QVERIFY2(shown.contains(u"pacewright [OPTIONS] COMMAND [ARGUMENTS]"_s), qPrintable(shown.left(2000)));
        QVERIFY(shown.contains(u"pacewright - "_s)); // the NAME line
    }
};

QTEST_GUILESS_MAIN(TestManPage)
#include "tst_manpage.moc"
