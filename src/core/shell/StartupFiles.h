// Start-up decisions that touch files: moving data left in the program's folder by older versions,
// the lock that keeps a second copy off the same data folder, the command line's global options, the
// file named on it, the language switch and the logotype.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QFile;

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

// "pacewright.lock" in the data folder keeps a second running copy from writing the same stores. The
// holder keeps the file open under an advisory lock of the system, which ends with its process, so a
// file left behind by a crash or a power loss (empty, garbage, or naming a process that is gone or
// reused) never locks the user out: whoever can take the system's lock owns the folder.
class DataFolderLock {
public:
    enum class State {
        Free,           // not taken yet, or released
        Held,           // this copy holds the folder
        HeldByOther,    // another running copy holds it
        ReadOnlyFolder, // the folder cannot be written: nothing could be saved anyway
        Failed          // the lock file could not be created or written (a full disk, ...)
    };
    // Writes the owner line into the opened lock file: "" when done, else the reason. Tests replace it
    // to fail like a full disk.
    using Writer = std::function<QString(QFile& file, const QByteArray& bytes)>;

    explicit DataFolderLock(QString dataFolder, Writer writer = {});
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Tries once, without waiting; returns the new state.
    State Take();
    void Release();
    State CurrentState() const { return mState; }
    // What went wrong, for the user; empty while held or free.
    QString Message() const { return mMessage; }
    QString FilePath() const;

private:
    State Fail(State state, const QString& message);

    QString mDataFolder;
    Writer mWriter;
    int mHandle = -1;
    State mState = State::Free;
    QString mMessage;
};

// The options every run shares, taken out of the command line wherever they stand, and what remains
// for the window or for a subcommand.
struct CommandLine {
    QString dataDir;  // --data-dir DIR
    QString language; // -lang CODE
    bool help = false;
    bool version = false;
    QString command;  // a subcommand; empty starts the window
    QStringList rest; // the subcommand's own arguments, or the window's
    QString error;    // a global option without its value
};
// `arguments` without the program name. The first argument that is not an option names the subcommand
// when it is one of `commands`. "--help" and "--version" after a subcommand belong to it; after "--"
// nothing is taken.
CommandLine SplitCommandLine(const QStringList& arguments, const QStringList& commands);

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
