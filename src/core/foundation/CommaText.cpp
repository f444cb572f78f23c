#include "core/foundation/CommaText.h"

namespace pw {

namespace {

bool IsBlankOrControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= ' ';
}

QString QuoteField(const QString& text)
{
    bool quote = text.isEmpty();
    for (QChar c : text) {
        if (IsBlankOrControl(c) || c == QLatin1Char(',') || c == QLatin1Char('"'))
            quote = true;
    }
    if (!quote)
        return text;
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

} // namespace

QString ToCommaText(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& f : fields)
        quoted << QuoteField(f);
    return quoted.join(QLatin1Char(','));
}

QStringList FromCommaText(const QString& line)
{
    QStringList fields;
    const qsizetype n = line.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        while (p < n && IsBlankOrControl(line[p]))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        QString field;
        if (line[p] == QLatin1Char('"')) {
            ++p;
            while (p < n) {
                if (line[p] == QLatin1Char('"')) {
                    if (p + 1 < n && line[p + 1] == QLatin1Char('"')) {
                        field += QLatin1Char('"');
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += line[p++];
            }
            // Text right after a closing quote belongs to no field; skip to the next separator.
            while (p < n && !IsBlankOrControl(line[p]) && line[p] != QLatin1Char(','))
                ++p;
        } else {
            const qsizetype start = p;
            while (p < n && !IsBlankOrControl(line[p]) && line[p] != QLatin1Char(','))
                ++p;
            field = line.mid(start, p - start);
        }
        fields << field;
        skipBlanks();
        if (p < n && line[p] == QLatin1Char(',')) {
            if (p + 1 == n)
                fields << QString();
            ++p;
            skipBlanks();
        }
    }
    return fields;
}

} // namespace pw
