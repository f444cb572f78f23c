#include "core/foundation/CommaText.h"

namespace pw {

namespace {

bool IsBlankOrControl(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= ' ';
}

bool NeedsQuotes(QStringView text)
{
    if (text.isEmpty())
        return true;
    for (QChar c : text) {
        if (IsBlankOrControl(c) || c == QLatin1Char(',') || c == QLatin1Char('"'))
            return true;
    }
    return false;
}

} // namespace

// Rows of a few thousand parts are written at once: one string is built, without a copy per field.
QString ToCommaText(const QStringList& fields)
{
    qsizetype size = fields.size();
    for (const QString& f : fields)
        size += f.size() + 2;
    QString line;
    line.reserve(size);
    bool first = true;
    for (const QString& f : fields) {
        if (!first)
            line += QLatin1Char(',');
        first = false;
        if (!NeedsQuotes(f)) {
            line += f;
            continue;
        }
        line += QLatin1Char('"');
        for (QChar c : f) {
            if (c == QLatin1Char('"'))
                line += QLatin1Char('"');
            line += c;
        }
        line += QLatin1Char('"');
    }
    return line;
}

QStringList FromCommaText(const QString& line)
{
    QStringList fields;
    fields.reserve(line.count(QLatin1Char(',')) + 1);
    const QStringView text(line);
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
            // Up to the closing quote; a doubled quote stands for one and the text goes on after it.
            for (;;) {
                const qsizetype quote = line.indexOf(QLatin1Char('"'), p);
                if (quote < 0) {
                    field += text.mid(p);
                    p = n;
                    break;
                }
                if (field.isEmpty() && (quote + 1 >= n || line[quote + 1] != QLatin1Char('"')))
                    field = line.mid(p, quote - p); // the usual case: one piece, one allocation
                else
                    field += text.mid(p, quote - p);
                if (quote + 1 < n && line[quote + 1] == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    p = quote + 2;
                    continue;
                }
                p = quote + 1;
                break;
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
        fields << std::move(field);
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
