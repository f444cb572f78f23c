// A data folder holding a copy of the completed-sessions fixture (tests/data/sessions/browser/Sessions):
// eight motorcycle sessions over two years, two tracks and two drivers, one in a track folder with a
// ".SES" name, one with 0 laps, one without a start time (its modification time is set to
// 2024-09-08 12.00), one with a damaged split list, two with equal best laps, and a car session.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

namespace pw::test {

inline const QDateTime kNoStartModified(QDate(2024, 9, 8), QTime(12, 0));

inline bool SetModified(const QString& path, const QDateTime& when)
{
    QFile f(path);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

struct SessionFolderFixture {
    QTemporaryDir dir;

    SessionFolderFixture()
    {
        const QString source = QStringLiteral(PW_TEST_DATA_DIR "/sessions/browser");
        QDirIterator it(source + QStringLiteral("/Sessions"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = dir.filePath(QDir(source).relativeFilePath(from));
            if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to))
                qFatal("cannot copy %s", qPrintable(from));
        }
        if (!SetModified(File(QStringLiteral("no start.ses")), kNoStartModified))
            qFatal("cannot set the time of the fixture");
    }

    QString DataFolder() const { return dir.path(); }
    // A file of the sessions folder by its path below it.
    QString File(const QString& below) const { return dir.filePath(QStringLiteral("Sessions/") + below); }
};

} // namespace pw::test
