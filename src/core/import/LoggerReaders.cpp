#include "core/import/LoggerReaders.h"

#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"
#include "core/import/ReaderSupport.h"

#include <QFile>
#include <QFileInfo>

namespace pw {

const std::vector<ImportSourceInfo>& ImportSources()
{
    static const std::vector<ImportSourceInfo> sources = {
        {ImportSource::Aim, PW_TR_NOOP("AIMSports (file)"), PW_TR_NOOP("Import laptimes from AIM (file)"),
         "aim", 1},
        {ImportSource::AimLight, PW_TR_NOOP("AIM Light Analyzer (file)"),
         PW_TR_NOOP("Import laptimes from AIM Light Analyzer (file)"), "aim-light", 1},
        {ImportSource::Alfano, PW_TR_NOOP("Alfano (file)"), PW_TR_NOOP("Import laptimes from Alfano (file)"),
         "alfano", 1},
        {ImportSource::Pi, PW_TR_NOOP("PI (textfile)"), PW_TR_NOOP("Import laptimes from PI (textfile)"),
         "pi", 2},
        {ImportSource::Motec, PW_TR_NOOP("Motec (file)"), PW_TR_NOOP("Import laptimes from Motec (file)"),
         "motec", 3},
        {ImportSource::TwoD, PW_TR_NOOP("2D (file)"), PW_TR_NOOP("Import laptimes from 2D (textfile)"), "2d",
         1},
        {ImportSource::BulletDvr, PW_TR_NOOP("Bullet DVR (file)"),
         PW_TR_NOOP("Import laptimes from Bullet DVR (textfile)"), "bullet", 2},
        {ImportSource::Starlane, PW_TR_NOOP("Starlane Digirace (file)"),
         PW_TR_NOOP("Import laptimes from Starlane Digirace (file)"), "starlane", 3},
    };
    return sources;
}

std::optional<ImportSource> ImportSourceFromCommandName(const QString& name)
{
    for (const ImportSourceInfo& info : ImportSources()) {
        if (name.compare(QLatin1String(info.commandName), Qt::CaseInsensitive) == 0)
            return info.source;
    }
    return std::nullopt;
}

QString ImportSourceCommandNames()
{
    QStringList names;
    for (const ImportSourceInfo& info : ImportSources())
        names << QLatin1String(info.commandName);
    return names.join(QLatin1Char('|'));
}

QList<QPair<QString, QString>> ImportChooserFilter(ImportSource source)
{
    const QPair<QString, QString> all{Tr("All files"), QStringLiteral("*.*")};
    if (source == ImportSource::TwoD)
        return {{Tr("hed files"), QStringLiteral("*.hed")}, all};
    return {{Tr("Excel files"), QStringLiteral("*.xls")},
            {Tr("txt files (tab separated)"), QStringLiteral("*.txt")},
            {Tr("csv files (comma separated)"), QStringLiteral("*.csv")},
            all};
}

ImportRows ReadLoggerFile(ImportSource source, QByteArrayView bytes, int splitCount, const QString& fileName)
{
    switch (source) {
    case ImportSource::Aim:
        return ReadAimFile(bytes, splitCount, fileName);
    case ImportSource::AimLight:
        return ReadAimLightFile(bytes, splitCount, fileName);
    case ImportSource::Alfano:
        return ReadAlfanoFile(bytes, splitCount, fileName);
    case ImportSource::Pi:
        return ReadPiFile(bytes, splitCount, fileName);
    case ImportSource::Motec:
        return ReadMotecFile(bytes, splitCount, fileName);
    case ImportSource::TwoD:
        return Read2DFile(bytes, splitCount, fileName);
    case ImportSource::BulletDvr:
        return ReadBulletDvrFile(bytes, splitCount, fileName);
    case ImportSource::Starlane:
        return ReadStarlaneFile(bytes, splitCount, fileName);
    }
    return {};
}

QByteArray ReadLoggerFileBytes(const QString& path)
{
    const QString fullName = QFileInfo(path).absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PwError(FailedReadingMessage(fullName));
    // One byte more than allowed tells a file at the limit from a larger one (or an endless device).
    QByteArray bytes = file.read(kMaxImportFileBytes + 1);
    if (bytes.size() > kMaxImportFileBytes || file.error() != QFileDevice::NoError)
        throw PwError(FailedReadingMessage(fullName));
    return bytes;
}

} // namespace pw
