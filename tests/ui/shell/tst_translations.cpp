// The translation catalogues: placeholders kept, nothing left untranslated, every entry in the empty
// context; and the installed translator finding those entries for core texts and for tr() in classes.
#include "core/foundation/Translate.h"
#include "ui/shell/Translator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// One catalogue entry as ReadPo collects it.
struct PoEntry {
    QString context; // msgctxt; the catalogues must not use it
    // Kept apart from context so that an entry with an empty msgctxt still counts as having one.
    bool hasContext = false;
    QString id;
    QStringList translations; // msgstr, or msgstr[n] of a plural entry
    // Set from a "#, fuzzy" comment line seen before the entry's first key line.
    bool fuzzy = false;
    // One-based line of the entry's first key line, used in fault messages.
    int line = 0;
};

// Turns a quoted catalogue string into plain text: \n, \t and \r become control characters, any
// other escaped character stands for itself, so a\"b gives a"b.
QString Unescape(const QString& quoted)
{
    QString out;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        const QChar c = quoted[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= quoted.size()) {
            out += c;
            continue;
        }
        const QChar e = quoted[++i];
        if (e == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (e == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (e == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else
            out += e; // \" and \\ and anything else stand for themselves
    }
    return out;
}

// A small reader of the gettext catalogue format: enough for the files update.sh writes. Obsolete
// entries ("#~") are not part of the catalogue.
QList<PoEntry> ReadPo(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + path;
        return {};
    }
    // trimmed() also drops a trailing \r, so files with Windows line endings read the same.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // Capture 1 is the key word, including msgstr[n]; capture 2 is the quoted text, still escaped.
    static const QRegularExpression keyLine(
        QStringLiteral(R"re(^(msgctxt|msgid|msgid_plural|msgstr(?:\[\d+\])?)\s+"(.*)"\s*$)re"));
    static const QRegularExpression continuation(QStringLiteral(R"re(^"(.*)"\s*$)re"));

    QList<PoEntry> entries;
    PoEntry current;
    // The string that continuation lines add to; null after msgid_plural so its text is dropped.
    QString* target = nullptr;
    bool inEntry = false;
    // A fuzzy mark read from a comment waits here until the next entry starts.
    bool pendingFuzzy = false;
    // Appends only if an entry was started, then resets for the next one; called on blank lines,
    // on a new msgctxt or msgid after translations, and at the end of the file.
    auto finish = [&] {
        if (inEntry)
            entries.append(current);
        current = PoEntry();
        target = nullptr;
        inEntry = false;
    };
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty()) {
            finish();
            continue;
        }
        // Every comment line is skipped, obsolete "#~" entries included, so none of them ever
        // starts an entry.
        if (line.startsWith(QLatin1Char('#'))) {
            if (line.startsWith(QLatin1String("#,")) && line.contains(QLatin1String("fuzzy")))
                pendingFuzzy = true;
            continue;
        }
        const QRegularExpressionMatch key = keyLine.match(line);
        if (key.hasMatch()) {
            const QString name = key.captured(1);
            // A msgctxt or msgid after the entry's translations begins a new entry even without a
            // blank line between them.
            if ((name == QLatin1String("msgctxt") || name == QLatin1String("msgid")) && inEntry &&
                !current.translations.isEmpty())
                finish();
            if (!inEntry) {
                inEntry = true;
                current.line = n + 1;
                current.fuzzy = pendingFuzzy;
                pendingFuzzy = false;
            }
            if (name == QLatin1String("msgctxt")) {
                current.hasContext = true;
                target = &current.context;
            } else if (name == QLatin1String("msgid")) {
                target = &current.id;
            } else if (name == QLatin1String("msgid_plural")) {
                target = nullptr; // the plural source has the same placeholders as the singular
            } else {
                // Each msgstr or msgstr[n] adds one translation, kept in the order of the file.
                current.translations.append(QString());
                target = &current.translations.last();
            }
            if (target)
                *target += Unescape(key.captured(2));
            continue;
        }
        const QRegularExpressionMatch more = continuation.match(line);
        // A quoted line outside an entry, or any other line the patterns do not match, falls
        // through to the error, and the whole read fails.
        if (more.hasMatch() && inEntry) {
            if (target)
                *target += Unescape(more.captured(1));
            continue;
        }
        *error = QStringLiteral("%1:%2: unreadable line").arg(path).arg(n + 1);
        return {};
    }
    // Keeps the last entry when the file does not end with a blank line.
    finish();
    return entries;
}

// The catalogues of the source tree, not the ones compiled into the program.
QString CatalogueFolder()
{
    return QStringLiteral(PW_SOURCE_DIR "/translations");
}

// Language codes from the catalogue file names, sorted by name: "de.po" gives "de"; the template
// "pacewright.pot" does not match "*.po".
QStringList CatalogueLanguages()
{
    QStringList codes;
    for (const QString& file :
         QDir(CatalogueFolder()).entryList({QStringLiteral("*.po")}, QDir::Files, QDir::Name))
        codes.append(file.chopped(3));
    return codes;
}

// The placeholders pw::Fmt and QString::arg fill, as a sorted multiset.
QStringList Placeholders(const QString& text)
{
    // Matches %s, %d and %1 to %9. Sorting lets a translation reorder its placeholders while
    // keeping their number: "%1 of %2" and "%2: %1" both give [%1, %2].
    static const QRegularExpression token(QStringLiteral("%(?:[sd]|[1-9])"));
    QStringList found;
    for (const QRegularExpressionMatch& m : token.globalMatch(text))
        found.append(m.captured());
    found.sort();
    return found;
}

// Texts that read the same in every language and stay untranslated, so the English text is shown: the
// name of a file that ships with the program.
const QStringList kSameInEveryLanguage = {
    QStringLiteral("ReadMe.txt"),
};

// Quotes a text and writes its newlines as \n, so each fault stays on one line of the report.
QString Show(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// A widget class looks its texts up under its own name; the catalogues have them without context.
class SamplePage : public QObject {
    Q_OBJECT
public:
    // tr() here looks the text up under the context "SamplePage", which no catalogue entry has.
    static QString Caption() { return tr("Active session"); }
};

} // namespace

// The .po files are read from the source folder; the installed translations come from the
// program's own catalogues.
class TestTranslations : public QObject {
    Q_OBJECT

private:
    // First translation of the first entry with that source text; empty if the text is missing or
    // the file cannot be read, since the read error is ignored.
    static QString TranslationIn(const QString& language, const QString& source)
    {
        QString error;
        const QList<PoEntry> entries =
            ReadPo(CatalogueFolder() + QLatin1Char('/') + language + u".po"_s, &error);
        for (const PoEntry& e : entries)
            if (e.id == source && !e.translations.isEmpty())
                return e.translations.first();
        return QString();
    }

    // One row per catalogue in the folder, so a new language is tested without changing this file.
    static void AddLanguageRows()
    {
        QTest::addColumn<QString>("language");
        for (const QString& code : CatalogueLanguages())
            QTest::newRow(qPrintable(code)) << code;
    }

private Q_SLOTS:
    // Qt Test runs this after every test function and data row; it removes and deletes each
    // installed translator so no language carries over to the next test.
    void cleanup()
    {
        for (QTranslator* t : qApp->findChildren<PacewrightTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    void everyLanguageOfTheProgramHasACatalogue()
    {
        // In name order, as CatalogueLanguages lists them.
        const QStringList expected = {u"da"_s, u"de"_s, u"es"_s, u"fi"_s, u"fr"_s, u"it"_s, u"nb"_s, u"sv"_s};
        QCOMPARE(CatalogueLanguages(), expected);
        // The catalogues are compiled into the program, not looked for beside it.
        QCOMPARE(AvailableLanguages(), expected);
    }

    void translationsKeepThePlaceholdersOfTheirSource_data() { AddLanguageRows(); }
    void translationsKeepThePlaceholdersOfTheirSource()
    {
        QFETCH(QString, language);
        QString error;
        const QList<PoEntry> entries =
            ReadPo(CatalogueFolder() + QLatin1Char('/') + language + u".po"_s, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList faults;
        for (const PoEntry& e : entries) {
            // The header entry is the one with an empty msgid.
            if (e.id.isEmpty())
                continue; // header
            for (const QString& t : e.translations)
                if (!t.isEmpty() && Placeholders(t) != Placeholders(e.id))
                    faults.append(QStringLiteral("line %1: %2 -> %3").arg(e.line).arg(Show(e.id), Show(t)));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void everyEntryIsTranslatedWithoutContext_data() { AddLanguageRows(); }
    void everyEntryIsTranslatedWithoutContext()
    {
        QFETCH(QString, language);
        QString error;
        const QList<PoEntry> entries =
            ReadPo(CatalogueFolder() + QLatin1Char('/') + language + u".po"_s, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QList<PoEntry> pot = ReadPo(CatalogueFolder() + QStringLiteral("/pacewright.pot"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QStringList faults;
        // Holds every msgid, the header's empty one too, so the template's header entry is found
        // as well.
        QSet<QString> ids;
        for (const PoEntry& e : entries) {
            ids.insert(e.id);
            if (e.id.isEmpty())
                continue;
            const QString where = QStringLiteral("line %1: %2").arg(e.line).arg(Show(e.id));
            if (e.hasContext)
                faults.append(where + u" has a msgctxt; lookups use the empty context"_s);
            if (e.fuzzy)
                faults.append(where + u" is marked fuzzy"_s);
            // One empty plural form is enough for the entry to count as untranslated.
            const bool empty = std::any_of(e.translations.begin(), e.translations.end(),
                                           [](const QString& t) { return t.isEmpty(); });
            if ((empty || e.translations.isEmpty()) && !kSameInEveryLanguage.contains(e.id))
                faults.append(where + u" is not translated"_s);
        }
        // A text of the template missing here means update.sh was not run after extraction.
        for (const PoEntry& e : pot)
            if (!ids.contains(e.id))
                faults.append(Show(e.id) + u" of the template is missing"_s);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void installedLanguageTranslatesCoreAndWidgetTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("code");
        // The first column names the catalogue to read the expected text from, the second is the
        // code handed to InstallTranslation; the last row checks that the code is matched without
        // case or surrounding blanks.
        QTest::newRow("German") << "de"
                                << "de";
        QTest::newRow("French") << "fr"
                                << "fr";
        QTest::newRow("code in capitals with blanks") << "sv"
                                                      << " SV ";
    }
    void installedLanguageTranslatesCoreAndWidgetTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, code);
        const QString source = QStringLiteral("Active session");
        const QString expected = TranslationIn(language, source);
        // Guards against a catalogue that leaves the text as it is, which would let the
        // comparisons below pass with no translator installed.
        QVERIFY2(!expected.isEmpty() && expected != source, "the catalogue must translate the text");

        QVERIFY(InstallTranslation(*qApp, code));
        QCOMPARE(Tr("Active session"), expected);
        QCOMPARE(SamplePage::Caption(), expected);
        // Texts the catalogue does not know stay as they are.
        QCOMPARE(Tr("No such text in any catalogue"), QStringLiteral("No such text in any catalogue"));
    }

    // No data rows, so cleanup has run before and the test starts with no translator installed.
    void laterLanguageReplacesTheEarlierOne()
    {
        QVERIFY(InstallTranslation(*qApp, u"de"_s));
        QVERIFY(InstallTranslation(*qApp, u"it"_s));
        // Installing Italian replaced the German translator instead of adding a second one.
        QCOMPARE(qApp->findChildren<PacewrightTranslator*>().size(), 1);
        QCOMPARE(Tr("Active session"), TranslationIn(u"it"_s, u"Active session"_s));
    }

    // Codes that must be refused: unknown, empty, English, a path and a file name.
    void unknownCodeInstallsNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown language") << "xx";
        QTest::newRow("empty") << "";
        QTest::newRow("English has no catalogue") << "en";
        QTest::newRow("path out of the resources") << "../translations/de";
        QTest::newRow("file name") << "de.qm";
    }
    void unknownCodeInstallsNothing()
    {
        QFETCH(QString, code);
        // German first, so a refused code can be seen to leave the language that was installed
        // before.
        QVERIFY(InstallTranslation(*qApp, u"de"_s));
        const QString german = Tr("Active session");

        QVERIFY(!InstallTranslation(*qApp, code));
        QCOMPARE(Tr("Active session"), german);

        // Called directly to remove German; a refused code must then leave the English source text
        // in place.
        cleanup();
        QVERIFY(!InstallTranslation(*qApp, code));
        QCOMPARE(Tr("Active session"), QStringLiteral("Active session"));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
