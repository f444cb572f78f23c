// Report markup and the text that goes into it. Text from users and files becomes markup only by being
// escaped (ToHTML, or implicitly when a QString is passed where markup is expected); raw markup comes
// only from the program's own string literals. A text that was never escaped cannot reach a report.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <cstddef>
#include <optional>

namespace pw {

class Html {
public:
    Html() = default;
    // Markup written by the program itself. Only character arrays (literals) qualify: a QString or a
    // char pointer never comes this way.
    template <std::size_t N>
    Html(const char (&literal)[N]) : mMarkup(QString::fromUtf8(literal, static_cast<qsizetype>(N) - 1))
    {
    }
    // Text from a user or a file: escaped with ToHTML.
    Html(const QString& text);

    static Html Number(qint64 value);

    const QString& Markup() const { return mMarkup; }
    bool IsEmpty() const { return mMarkup.isEmpty(); }

    Html& operator+=(const Html& other)
    {
        mMarkup += other.mMarkup;
        return *this;
    }
    friend Html operator+(Html a, const Html& b) { return a += b; }
    friend bool operator==(const Html&, const Html&) = default;

private:
    struct Trusted {};
    Html(Trusted, QString markup) : mMarkup(std::move(markup)) {}

    friend Html ToHTML(QStringView text);
    friend Html ToHTMLAttribute(QStringView text);
    friend Html ToScriptString(QStringView text);
    friend Html NotesToHtml(const QString& notes);
    friend class Href;

    QString mMarkup;
};

// The report escaping: & " ' < > and the accented letters, symbols and Latin-1 letters of the
// designed list become character references; ^ and ~ become the references of their Windows-1252
// small forms. Everything else (line breaks too) is left alone.
Html ToHTML(QStringView text);
// ToHTML for an attribute value that must stay on one line: line breaks and other control
// characters become numeric references as well.
Html ToHTMLAttribute(QStringView text);
// A text for a single-quoted script string inside an attribute: backslashes, quotes and control
// characters are escaped for the script first, then the whole is escaped for the attribute.
Html ToScriptString(QStringView text);
// Notes for a report cell: each web address (http:// or https:// up to the next blank or line break)
// becomes a link that keeps "~" and "&" working, the rest is escaped with ToHTML, and every line
// break becomes <BR>.
Html NotesToHtml(const QString& notes);

// A link target: a file beside the report, percent-encoded so that any name keeps working while the
// file on disk keeps its own name, or a web address.
class Href {
public:
    Href() = default;
    static Href File(const QString& fileName, const QString& anchor = QString());
    static Href Anchor(const QString& anchor);
    // A local file elsewhere on this machine, as a percent-encoded file: address.
    static Href LocalFile(const QString& absolutePath);
    // Only http, https and mailto addresses; anything else gives nothing.
    static std::optional<Href> Web(const QString& address);

    // The target as an attribute value; it holds no character that needs escaping.
    Html ToMarkup() const { return Html(Html::Trusted{}, mMarkup); }
    const QString& Markup() const { return mMarkup; }
    bool IsEmpty() const { return mMarkup.isEmpty(); }

private:
    explicit Href(QString markup) : mMarkup(std::move(markup)) {}
    QString mMarkup;
};

// The bytes of a line of markup: Windows-1252, with every character that code page cannot hold
// written as a numeric character reference.
QByteArray EncodeHtml(QStringView markup);

} // namespace pw
