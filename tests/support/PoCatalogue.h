// A translator over one of the project's gettext catalogues, read straight from the source tree, so a
// core test can check texts in a language without the compiled catalogues of the ui library. Reads the
// plain entries update.sh writes: msgid and msgstr with continuation lines and C escapes.
#pragma once

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace pw::test {

class PoCatalogue final : public QTranslator {
public:
    // The catalogue of a language code in translations/; false when it cannot be read.
    bool LoadLanguage(const QString& code)
    {
        QFile file(QStringLiteral(PW_SOURCE_DIR "/translations/") + code + QStringLiteral(".po"));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        mTexts.clear();
        QString id, str, *current = nullptr;
        auto flush = [&] {
            if (!id.isEmpty() && !str.isEmpty())
                mTexts.insert(id, str);
            id.clear();
            str.clear();
            current = nullptr;
        };
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString& raw : lines) {
            const QString line = raw.trimmed();
            if (line.startsWith(QLatin1String("msgid "))) {
                flush();
                id = Unquote(line.mid(6));
                current = &id;
            } else if (line.startsWith(QLatin1String("msgstr "))) {
                str = Unquote(line.mid(7));
                current = &str;
            } else if (line.startsWith(QLatin1Char('"')) && current) {
                *current += Unquote(line);
            } else if (!line.startsWith(QLatin1String("msgctxt"))) {
                current = nullptr; // comments, plural forms and blank lines end an entry's text
            }
        }
        flush();
        return !mTexts.isEmpty();
    }

    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override
    {
        return mTexts.value(QString::fromUtf8(sourceText));
    }
    bool isEmpty() const override { return mTexts.isEmpty(); }

private:
    static QString Unquote(const QString& quoted)
    {
        const QString inner = quoted.mid(1, quoted.size() - 2);
        QString out;
        for (qsizetype i = 0; i < inner.size(); ++i) {
            if (inner[i] != QLatin1Char('\\') || i + 1 >= inner.size()) {
                out += inner[i];
                continue;
            }
            const QChar e = inner[++i];
            out += e == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                   : e == QLatin1Char('t') ? QChar(QLatin1Char('\t'))
                                           : e;
        }
        return out;
    }

    QHash<QString, QString> mTexts;
};

} // namespace pw::test
