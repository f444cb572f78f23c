// The program's translator: the compiled catalogues embedded under ":/translations", with a lookup
// that falls back to the empty context, because the catalogues hold every text without a context
// while widgets look their texts up under their class name.
#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

class QCoreApplication;

namespace pw {

class PacewrightTranslator final : public QTranslator {
    Q_OBJECT
public:
    explicit PacewrightTranslator(QObject* parent = nullptr) : QTranslator(parent) {}

    // Loads ":/translations/<code>.qm"; false when there is no catalogue for the code.
    bool LoadLanguage(const QString& code);
    QString Language() const { return mLanguage; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;

private:
    QString mLanguage;
};

// The language codes with an embedded catalogue, sorted ("da", "de", ...).
QStringList AvailableLanguages();

// Installs the catalogue of the language code in the application, replacing one installed before,
// and beside it Qt's own catalogue of that language from the system (the texts of standard buttons
// and key names), when the system has one. An empty or unknown code installs nothing and returns
// false.
bool InstallTranslation(QCoreApplication& app, const QString& code);

} // namespace pw
