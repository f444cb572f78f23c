// Translation lookup for texts shown to the user. Core code has no QObject context, so every text is
// looked up in the empty context; the installed translator falls back to it for widget classes too.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <initializer_list>

namespace pw {

inline QString Tr(const char* sourceText)
{
    return QCoreApplication::translate("", sourceText);
}

// Marks a text for extraction without translating it at that point (tables of captions).
#define PW_TR_NOOP(x) x

} // namespace pw

namespace pw {

// Fills the printf-style placeholders of a designed message ("%s", "%d") in order with the given
// texts, so that translated catalogues keep the placeholders of their source texts.
inline QString Fmt(QString pattern, std::initializer_list<QString> args)
{
    auto it = args.begin();
    qsizetype pos = 0;
    while (it != args.end()) {
        qsizetype at = -1;
        for (qsizetype i = pos; i + 1 < pattern.size(); ++i) {
            if (pattern[i] == QLatin1Char('%') &&
                (pattern[i + 1] == QLatin1Char('s') || pattern[i + 1] == QLatin1Char('d'))) {
                at = i;
                break;
            }
        }
        if (at < 0)
            break;
        pattern.replace(at, 2, *it);
        pos = at + it->size();
        ++it;
    }
    return pattern;
}

} // namespace pw
