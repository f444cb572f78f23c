// Embedded catalogues and the translator that falls back to the empty context.
#include "ui/shell/Translator.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <memory>

namespace pw {

namespace {

const char* const kResourceFolder = ":/translations";

// Qt's own catalogues are told apart from ours by their name when a language replaces another.
const char* const kQtCatalogueName = "QtCatalogue";

} // namespace

bool PacewrightTranslator::LoadLanguage(const QString& code)
{
    // Only codes of embedded catalogues, so a code never names a path of its own.
    if (!AvailableLanguages().contains(code))
        return false;
    if (!load(QStringLiteral("%1/%2.qm").arg(QLatin1String(kResourceFolder), code)))
        return false;
    mLanguage = code;
    return true;
}

QString PacewrightTranslator::translate(const char* context, const char* sourceText,
                                        const char* disambiguation, int n) const
{
    QString result = QTranslator::translate(context, sourceText, disambiguation, n);
    if (result.isNull() && context != nullptr && *context != '\0')
        result = QTranslator::translate("", sourceText, disambiguation, n);
    return result;
}

QStringList AvailableLanguages()
{
    QStringList codes;
    const QStringList files = QDir(QString::fromLatin1(kResourceFolder))
                                  .entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        codes.append(file.chopped(3));
    return codes;
}

bool InstallTranslation(QCoreApplication& app, const QString& code)
{
    const QString language = code.trimmed().toLower();
    if (language.isEmpty())
        return false;
    auto translator = std::make_unique<PacewrightTranslator>();
    if (!translator->LoadLanguage(language))
        return false;
    // One language at a time: a later choice replaces the earlier one instead of stacking behind it.
    for (QTranslator* old : app.findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<PacewrightTranslator*>(old) ||
            old->objectName() == QLatin1String(kQtCatalogueName)) {
            QCoreApplication::removeTranslator(old);
            delete old;
        }
    }
    // Qt's catalogue first: the translator installed last is asked first, and ours answers for the
    // empty context, so our own wording wins where both have a text.
    auto qt = std::make_unique<QTranslator>();
    qt->setObjectName(QLatin1String(kQtCatalogueName));
    if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        qt->setParent(&app);
        QCoreApplication::installTranslator(qt.release());
    }
    translator->setParent(&app);
    QCoreApplication::installTranslator(translator.release());
    return true;
}

} // namespace pw
