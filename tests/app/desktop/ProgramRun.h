// Runs the built program (or another command) for the tests of what is installed with it, without any
// display, and reads the command names from the program's own help.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace pw::test {

struct RunResult {
    int status = -1; // -1: did not end normally in time
    QByteArray out, err;
};

inline RunResult RunCommand(const QString& program, const QStringList& args, int timeoutMs = 60000,
                            const QString& folder = QString())
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    if (!folder.isEmpty())
        p.setWorkingDirectory(folder);
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

inline RunResult RunProgram(const QStringList& args)
{
    return RunCommand(QStringLiteral(PW_PROGRAM), args);
}

// The rows of the "Commands" table of "pacewright --help".
inline QStringList CommandNamesFromHelp()
{
    const QString help = QString::fromUtf8(RunProgram({QStringLiteral("--help")}).out);
    QStringList names;
    bool inTable = false;
    for (const QString& line : help.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("Commands")))
            inTable = true;
        else if (line.trimmed().isEmpty())
            inTable = false;
        else if (inTable && line.startsWith(QLatin1String("  ")))
            names << line.trimmed().section(QLatin1Char(' '), 0, 0);
    }
    return names;
}

// Every option name a help text mentions: "-o", "--output", "-lang".
inline QStringList OptionNamesIn(const QString& help)
{
    static const QRegularExpression option(QStringLiteral("(?:^|[\\s\\[,])(--?[A-Za-z][A-Za-z-]*)"));
    QStringList names;
    for (auto it = option.globalMatch(help); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!names.contains(name))
            names << name;
    }
    return names;
}

} // namespace pw::test
