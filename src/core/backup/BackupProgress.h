// How long backup and restore work tells its progress and hears a cancel: the dialog shows the entry
// being handled and bars for the entry and the whole stage, and answers false when the user cancels.
#pragma once

#include <QString>
#include <QtGlobal>

namespace pw {

enum class BackupStage {
    Packing,       // files of the data folder into the archive
    Checking,      // an archive read back whole: after packing, before a restore, or on request
    SavingCurrent, // the copy of the current data a restore makes first
    Unpacking,     // entries into the folder a restore stages them in
};

struct BackupProgressStep {
    BackupStage stage = BackupStage::Packing;
    QString entry; // relative name, "/" between folders
    qint64 entryDone = 0;
    qint64 entryTotal = 0;
    qint64 stageDone = 0; // bytes of the stage, over all its entries
    qint64 stageTotal = 0;
};

class IBackupProgress {
public:
    virtual ~IBackupProgress() = default;
    // Called as an entry starts, now and then while it runs, and as it ends. Returning false cancels
    // the operation; it then undoes what it did and reports itself cancelled.
    virtual bool Step(const BackupProgressStep& step) = 0;
};

} // namespace pw
