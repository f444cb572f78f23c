// Start-up decisions that touch files: moving data left in the program's folder by older versions,
// the lock that keeps a second copy off the same data folder, the file named on the command line,
// the language switch and the logotype.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QLockFile;

namespace pw {

// The stores of the data folder, by their fixed names.
const QStringList& DataFolderEntries();

struct MoveReport {
    bool attempted = false; // the program's folder held old data
    QStringList moved;
    QStringList failed;
};
// Moves the known entries from `programFolder` into `dataFolder` by plain renames when the program
// folder holds a "pacewright.ini"; entries that are missing are skipped, failures are reported.
MoveReport MoveOldData(const QString& programFolder, const QString& dataFolder);
// "All saved data have been moved to %s!" when everything moved, else which entries stayed behind.
QString MoveReportMessage(const MoveReport& report, const QString& dataFolder);

// Holds the data folder for this running copy; nullptr when another copy holds it.
std::unique_ptr<QLockFile> LockDataFolder(const QString& dataFolder);

// Takes "-lang CODE" (also "--lang") out of the arguments; "-lang" as the last argument selects none.
QString ExtractLanguage(QStringList& arguments);

struct StartupDocument {
    enum Kind { Nothing, Session, Setup };
    Kind kind = Nothing;
    QString path;
};
// The first parameter opens a session (".ses") or a setup (".set") when it names an existing file
// with exactly that extension; another existing file opens nothing. With no usable parameter the last
// session is opened when that option is set.
StartupDocument DecideStartupDocument(const QStringList& positional, bool loadLastSession,
                                       const QString& lastSessionPath);

// The logotype picture as used from now on: a picture outside the data folder is copied in. Never
// copied over itself, and never over one of the program's own data files.
// Raises PwError when the file is no picture or cannot be copied.
QString AdoptLogotype(const QString& chosenPath, const QString& dataFolder);

} // namespace pw
