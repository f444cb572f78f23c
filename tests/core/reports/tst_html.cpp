// Report text: the escaping of user text, the Windows-1252 bytes with references for what that code
// page cannot hold, link targets, notes with web addresses, and texts for attributes and scripts.
#include "core/reports/Html.h"

#include <QTest>

using namespace pw;

class TestHtml : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs user text with the markup ToHTML gives. Markup characters and listed letters
    // become references, while unlisted letters pass through for EncodeHtml to deal with.
    void toHtml_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("markup");
        QTest::newRow("markup characters")
            << QStringLiteral("R&D <5>") << QStringLiteral("R&amp;D &lt;5&gt;");
        QTest::newRow("Latin-1 letter as a numeric reference")
            << QStringLiteral("Åsa") << QStringLiteral("&#197;sa");
        QTest::newRow("a grave as its named reference, never numeric")
            << QStringLiteral("à") << QStringLiteral("&agrave;");
        QTest::newRow("named references of the first step")
            << QStringLiteral("çéèêùë") << QStringLiteral("&ccedil;&eacute;&egrave;&ecirc;&ugrave;&euml;");
        QTest::newRow("circumflex as the small circumflex of Windows-1252")
            << QStringLiteral("x^2") << QStringLiteral("x&#136;2");
        QTest::newRow("tilde as the small tilde of Windows-1252")
            << QStringLiteral("a~b") << QStringLiteral("a&#152;b");
        QTest::newRow("both quotes, for attributes of either kind")
            << QStringLiteral("\"it's\"") << QStringLiteral("&quot;it&#39;s&quot;");
        QTest::newRow("y diaeresis and the symbols of the list")
            << QStringLiteral("ÿ£§°²³¼½¿©«®±µ»™")
            << QStringLiteral("&#255;&#163;&#167;&#176;&#178;&#179;&#188;&#189;&#191;&#169;&#171;&#174;"
                              "&#177;&#181;&#187;&#8482;");
        QTest::newRow("letters outside the list are left alone")
            << QStringLiteral("ÐØÞðøþ×") << QStringLiteral("ÐØÞðøþ×");
        // Text that already looks like a reference is still plain text, so its & is escaped.
        QTest::newRow("a reference is escaped once, not twice")
            << QStringLiteral("&amp;") << QStringLiteral("&amp;amp;");
        QTest::newRow("line breaks are not touched") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
        // Only ó is in the list and becomes &#243;. Ł, ź and € are left for EncodeHtml.
        QTest::newRow("characters beyond Latin-1 stay for the encoder")
            << QStringLiteral("Łódź €") << QStringLiteral("Ł&#243;dź €");
    }
    void toHtml()
    {
        QFETCH(QString, text);
        QFETCH(QString, markup);
        QCOMPARE(ToHTML(text).Markup(), markup);
        // A QString passed to Html is escaped, unlike a string literal; see literalsAreMarkup.
        QCOMPARE(Html(text).Markup(), markup); // a QString passed as markup is escaped the same way
    }

    void literalsAreMarkup()
    {
        QCOMPARE(Html("<BR>").Markup(), QStringLiteral("<BR>"));
        // Joined parts keep their own kind: literals stay markup, while the QString in the middle
        // is escaped.
        QCOMPARE((Html("<B>") + Html(QStringLiteral("<i>")) + Html("</B>")).Markup(),
                 QStringLiteral("<B>&lt;i&gt;</B>"));
    }

    // EncodeHtml turns markup into Windows-1252 bytes. Characters without a byte there become
    // decimal references.
    void encoding_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QStringLiteral("<B>x</B>\r\n") << QByteArray("<B>x</B>\r\n");
        QTest::newRow("Latin-1 as single bytes") << QStringLiteral("ØÐ") << QByteArray("\xD8\xD0");
        QTest::newRow("the Windows-1252 extras as their bytes")
            << QStringLiteral("€„œŸ") << QByteArray("\x80\x84\x9C\x9F");
        QTest::newRow("outside the code page as a numeric reference") << QStringLiteral("Łódź")
                                                                      << QByteArray("&#321;\xF3"
                                                                                    "d&#378;");
        // A surrogate pair is joined into one code point, giving one reference rather than two
        // halves.
        QTest::newRow("a character beyond 16 bits as one reference")
            << QStringLiteral("go 🏁") << QByteArray("go &#127937;");
        // A lone high surrogate becomes the replacement character's reference.
        QTest::newRow("half a surrogate pair")
            << QString(QChar(0xD83C)) + QStringLiteral("x") << QByteArray("&#65533;x");
        // 0x81 has no character in Windows-1252, so it is written as a reference rather than as a
        // raw byte.
        QTest::newRow("C1 controls are no Windows-1252 characters")
            << QString(QChar(0x81)) << QByteArray("&#129;");
    }
    void encoding()
    {
        QFETCH(QString, markup);
        QFETCH(QByteArray, bytes);
        QCOMPARE(EncodeHtml(markup), bytes);
    }

    // File targets are percent-encoded from UTF-8. Space and characters that could end the
    // attribute or start a query or fragment are encoded, while the tilde is kept. An anchor is
    // appended after #.
    void fileTargets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("target");
        QTest::newRow("plain name") << QStringLiteral("session_x.htm") << QString()
                                    << QStringLiteral("session_x.htm");
        QTest::newRow("blanks and letters beyond ASCII")
            << QStringLiteral("session_Mörkö race.htm") << QString()
            << QStringLiteral("session_M%C3%B6rk%C3%B6%20race.htm");
        QTest::newRow("characters that would end the attribute or start a query")
            << QStringLiteral("a\"b'c<d>&e?f#g.htm") << QString()
            << QStringLiteral("a%22b%27c%3Cd%3E%26e%3Ff%23g.htm");
        QTest::newRow("tilde stays a tilde")
            << QStringLiteral("~x.htm") << QString() << QStringLiteral("~x.htm");
        QTest::newRow("anchor") << QStringLiteral("setup_a b.htm") << QStringLiteral("tiresetup")
                                << QStringLiteral("setup_a%20b.htm#tiresetup");
    }
    void fileTargets()
    {
        QFETCH(QString, name);
        QFETCH(QString, anchor);
        QFETCH(QString, target);
        QCOMPARE(Href::File(name, anchor).Markup(), target);
    }

    // Href::Web returns nothing for refused addresses. The rows accept http, https and mailto, and
    // refuse javascript, file and a scheme without an address.
    void webTargets_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("target");
        // The & of the query becomes &amp;, because the target is written into an attribute.
        QTest::newRow("https with query") << QStringLiteral("https://example.org/~a?x=1&y=2") << true
                                          << QStringLiteral("https://example.org/~a?x=1&amp;y=2");
        QTest::newRow("mail address")
            << QStringLiteral("mailto:anna@example.org") << true << QStringLiteral("mailto:anna@example.org");
        QTest::newRow("quote cannot leave the attribute")
            << QStringLiteral("http://x.org/\"onmouseover='a'") << true
            << QStringLiteral("http://x.org/%22onmouseover=%27a%27");
        QTest::newRow("script address refused")
            << QStringLiteral("javascript:alert(1)") << false << QString();
        QTest::newRow("file address refused") << QStringLiteral("file:///etc/passwd") << false << QString();
        QTest::newRow("scheme alone refused") << QStringLiteral("http://") << false << QString();
    }
    void webTargets()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        QFETCH(QString, target);
        const auto href = Href::Web(address);
        QCOMPARE(href.has_value(), accepted);
        if (href)
            QCOMPARE(href->Markup(), target);
    }

    // NotesToHtml links the addresses it finds and escapes the rest as report text.
    void notes_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("markup");
        // Inside an address the tilde stays a tilde, though in the surrounding text it would
        // become &#152;.
        QTest::newRow("address with tilde and ampersand keeps working")
            << QStringLiteral("see http://x.org/~me?a=1&b=2 now")
            << QStringLiteral(
                   "see <A HREF=\"http://x.org/~me?a=1&amp;b=2\">http://x.org/~me?a=1&amp;b=2</A> now");
        QTest::newRow("text around addresses is escaped as report text")
            << QStringLiteral("<b>~</b> https://a.org")
            << QStringLiteral("&lt;b&gt;&#152;&lt;/b&gt; <A HREF=\"https://a.org\">https://a.org</A>");
        QTest::newRow("address ends at the line break")
            << QStringLiteral("https://a.org/x\r\nnext")
            << QStringLiteral("<A HREF=\"https://a.org/x\">https://a.org/x</A><BR>next");
        // \r\n gives one <BR>, not two, while a lone \n or \r each give one.
        QTest::newRow("every kind of line break")
            << QStringLiteral("a\r\nb\nc\rd") << QStringLiteral("a<BR>b<BR>c<BR>d");
        QTest::newRow("scheme without an address is text")
            << QStringLiteral("http:// x") << QStringLiteral("http:// x");
        QTest::newRow("quote inside an address cannot open an attribute")
            << QStringLiteral("http://x.org/\"onclick=\"y")
            << QStringLiteral(
                   "<A HREF=\"http://x.org/%22onclick=%22y\">http://x.org/&quot;onclick=&quot;y</A>");
        // The link target holds the UTF-8 bytes percent-encoded, while the visible text keeps ö
        // for EncodeHtml.
        QTest::newRow("letters beyond ASCII are percent-encoded in the target only")
            << QStringLiteral("http://x.org/ö")
            << QStringLiteral("<A HREF=\"http://x.org/%C3%B6\">http://x.org/ö</A>");
    }
    void notes()
    {
        QFETCH(QString, notes);
        QFETCH(QString, markup);
        QCOMPARE(NotesToHtml(notes).Markup(), markup);
    }

    void attributeText()
    {
        // A tool tip keeps its line breaks without breaking the one-line-per-call output.
        QCOMPARE(ToHTMLAttribute(QStringLiteral("a\n\r'b'")).Markup(),
                 QStringLiteral("a&#10;&#13;&#39;b&#39;"));
    }

    // ToScriptString puts a backslash before quotes and backslashes, then escapes the result as
    // markup.
    void scriptString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("markup");
        // After the browser decodes the attribute the script sees \' and \\, so the string never ends.
        QTest::newRow("apostrophe") << QStringLiteral("x');alert(1);('")
                                    << QStringLiteral("x\\&#39;);alert(1);(\\&#39;");
        QTest::newRow("backslash") << QStringLiteral("a\\") << QStringLiteral("a\\\\");
        QTest::newRow("double quote") << QStringLiteral("\"") << QStringLiteral("\\&quot;");
        QTest::newRow("line break") << QStringLiteral("a\nb") << QStringLiteral("a\\u000ab");
    }
    void scriptString()
    {
        QFETCH(QString, text);
        QFETCH(QString, markup);
        QCOMPARE(ToScriptString(text).Markup(), markup);
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestHtml)
#include "tst_html.moc"
