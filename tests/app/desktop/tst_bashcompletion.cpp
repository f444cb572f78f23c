// The bash completion written at build time from the program's help texts, run by bash with the
// bash-completion helpers as an interactive shell would: commands, options, the choices of an option
// (logger sources, languages, vehicle types) and file names of the right kind.
#include "ProgramRun.h"
#include "core/import/LoggerReaders.h"
#include "ui/shell/Translator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace pw::test;

namespace {

const QString kCompletion = QStringLiteral(PW_BUILD_DIR "/share/bash-completion/completions/pacewright");
const QString kHelpers = QStringLiteral("/usr/share/bash-completion/bash_completion");

// Sorted, without duplicates: bash may offer a name twice when it is both a command and a file.
QStringList Sorted(QStringList list)
{
    list.removeDuplicates();
    list.sort();
    return list;
}

} // namespace

class TestBashCompletion : public QObject {
    Q_OBJECT
    QTemporaryDir mFolder; // the shell's current folder, with files of every kind

    // What the completion offers for the line typed so far (the cursor at its end).
    QStringList Complete(const QString& line)
    {
        const QString script = uR"(
source "$1" || exit 3
source "$2" || exit 4
COMP_LINE=$3
COMP_POINT=${#COMP_LINE}
read -ra COMP_WORDS <<<"$COMP_LINE"
[[ $COMP_LINE == *" " ]] && COMP_WORDS+=("")
COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
_pacewright pacewright "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}" 2>/dev/null
printf '%s\n' "${COMPREPLY[@]}"
)"_s;
        const RunResult r = RunCommand(
            u"bash"_s, {u"-c"_s, script, u"complete"_s, kHelpers, kCompletion, line}, 20000, mFolder.path());
        if (r.status != 0)
            return {QStringLiteral("<bash ended with %1: %2>").arg(r.status).arg(QString::fromUtf8(r.err))};
        return QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(kCompletion), qPrintable(u"no completion at "_s + kCompletion));
        QVERIFY2(QFile::exists(kHelpers), "bash-completion is missing: scripts/debian-packages.txt lists it");
        for (const char* name : {"spa.ses", "base.set", "laps.csv", "report.htm"}) {
            QFile f(mFolder.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(QDir(mFolder.path()).mkdir(u"Sessions"_s));
    }

    void offers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("offered");

        const QStringList commands = CommandNamesFromHelp();
        QTest::newRow("commands and the window's files at the start")
            << u"pacewright "_s << Sorted(commands + QStringList{u"spa.ses"_s, u"base.set"_s, u"Sessions"_s});
        QTest::newRow("a command begun") << u"pacewright inf"_s << QStringList{u"info"_s};

        QStringList sources;
        for (const pw::ImportSourceInfo& s : pw::ImportSources())
            sources << QLatin1String(s.commandName);
        QTest::newRow("every logger source") << u"pacewright import --from "_s << Sorted(sources);
        QStringList sourcesWithA;
        for (const QString& s : sources) {
            if (s.startsWith(u"a"_s))
                sourcesWithA << s;
        }
        QTest::newRow("logger source after an equals sign")
            << u"pacewright import --from=a"_s << Sorted(sourcesWithA);

        QTest::newRow("every language") << u"pacewright -lang "_s << Sorted(pw::AvailableLanguages());
        QTest::newRow("language after the command")
            << u"pacewright info -lang d"_s
            << Sorted(pw::AvailableLanguages().filter(QRegularExpression(u"^d"_s)));
        QTest::newRow("vehicle types of a usage line")
            << u"pacewright sessions --vehicle "_s << Sorted({u"mc"_s, u"gokart"_s, u"car"_s, u"sidecar"_s});

        QTest::newRow("session files and folders for info")
            << u"pacewright info "_s << Sorted({u"spa.ses"_s, u"Sessions"_s});
        QTest::newRow("report's output is HTML")
            << u"pacewright report spa.ses -o "_s << Sorted({u"report.htm"_s, u"Sessions"_s});
        QTest::newRow("data folder is a folder") << u"pacewright --data-dir "_s << QStringList{u"Sessions"_s};
        QTest::newRow("a number completes to nothing") << u"pacewright import --splits "_s << QStringList();
        QTest::newRow("no files where a command takes none") << u"pacewright sessions "_s << QStringList();
    }
    void offers()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, offered);
        QCOMPARE(Sorted(Complete(line)), offered);
    }

    // Every option a help text names is offered where it can be typed.
    void everyOptionOffered_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("the program") << QString();
        for (const QString& c : CommandNamesFromHelp())
            QTest::newRow(qPrintable(c)) << c;
    }
    void everyOptionOffered()
    {
        QFETCH(QString, command);
        const RunResult help =
            RunProgram(command.isEmpty() ? QStringList{u"--help"_s} : QStringList{command, u"--help"_s});
        QCOMPARE(help.status, 0);
        const QStringList offered =
            Complete(u"pacewright "_s + (command.isEmpty() ? QString() : command + u" "_s) + u"-"_s);
        for (const QString& option : OptionNamesIn(QString::fromUtf8(help.out))) {
            // Those of the whole program may follow a command; it offers its own.
            if (!command.isEmpty() && (option == u"--data-dir"_s || option == u"-lang"_s))
                continue;
            QVERIFY2(offered.contains(option), qPrintable(option + u" not in "_s + offered.join(u' ')));
        }
    }
};

QTEST_GUILESS_MAIN(TestBashCompletion)
#include "tst_bashcompletion.moc"
