// Shared pieces of the report tests: a fixed report context, golden-file comparison, and the tag
// skeleton of a page that shows whether any text changed its markup.
#pragma once

#include "Fakes.h"
#include "core/reports/ReportContext.h"
#include "core/reports/SessionReportSources.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

namespace pw::test {

inline QString ReportFixture(const QString& name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/reports/") + name;
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// small.ses with the motorcycle setup of setups/mc.set kept after its own sections, as a session keeps
// its setup.
inline QByteArray SmallSessionWithSetup()
{
    const QByteArray setup = ReadBytes(ReportFixture(QStringLiteral("setups/mc.set")));
    return ReadBytes(ReportFixture(QStringLiteral("small.ses"))) + setup.mid(setup.indexOf("[tires]"));
}

inline QString WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Spa is 7004 m long; every other outside figure is unknown.
class FakeReportSources final : public ISessionReportSources {
public:
    QString TrackLengthText(const QString& trackName) const override
    {
        return trackName == QLatin1String("Spa") ? QStringLiteral("7004") : QString();
    }
};

struct ReportSetup {
    FakeClock clock;
    StrictSink sink;
    FakeReportSources sources;

    // The settings' defaults, a fixed version text and clock (2023-03-15 12.00), the test logotype.
    ReportContext Context(const QString& exportsFolder)
    {
        ReportContext c;
        c.exportsFolder = exportsFolder;
        c.versionText = QStringLiteral("Pacewright 1.2.3.4");
        c.logotype = ReportFixture(QStringLiteral("logo.png"));
        c.clock = &clock;
        c.sink = &sink;
        c.sources = &sources;
        return c;
    }
};

// Compares a written page with its golden file byte for byte; on a difference the first differing
// line is shown and the page is kept beside the test as name + ".actual".
inline bool MatchesGolden(const QString& actualPath, const QString& goldenName)
{
    const QByteArray actual = ReadBytes(actualPath);
    const QByteArray golden = ReadBytes(ReportFixture(goldenName));
    if (!golden.isEmpty() && actual == golden)
        return true;
    const QList<QByteArray> a = actual.split('\n'), g = golden.split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), g.size()); ++i) {
        if (a.value(i) != g.value(i)) {
            qWarning("line %lld differs:\n  actual: %s\n  golden: %s", static_cast<long long>(i + 1),
                     a.value(i).constData(), g.value(i).constData());
            break;
        }
    }
    QFile keep(
        QDir::current().filePath(goldenName.section(QLatin1Char('/'), -1) + QStringLiteral(".actual")));
    if (keep.open(QIODevice::WriteOnly))
        keep.write(actual);
    return false;
}

// Every tag of the page with its attribute names, in order ("TD BGCOLOR COLSPAN"). Two pages built
// the same way from different texts have the same skeleton unless a text became markup.
inline QStringList TagSkeleton(const QByteArray& bytes)
{
    const QString s = QString::fromLatin1(bytes);
    QStringList tags;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < s.size() && s[i].isSpace())
            ++i;
    };
    while ((i = s.indexOf(QLatin1Char('<'), i)) >= 0) {
        ++i;
        QString tag;
        while (i < s.size() && !s[i].isSpace() && s[i] != QLatin1Char('>'))
            tag += s[i++].toUpper();
        for (;;) {
            skipBlanks();
            if (i >= s.size() || s[i] == QLatin1Char('>'))
                break;
            QString name;
            while (i < s.size() && !s[i].isSpace() && s[i] != QLatin1Char('=') && s[i] != QLatin1Char('>'))
                name += s[i++].toUpper();
            tag += QLatin1Char(' ') + name;
            skipBlanks();
            if (i < s.size() && s[i] == QLatin1Char('=')) {
                ++i;
                skipBlanks();
                if (i < s.size() && (s[i] == QLatin1Char('"') || s[i] == QLatin1Char('\''))) {
                    const QChar quote = s[i];
                    const qsizetype end = s.indexOf(quote, i + 1);
                    i = end < 0 ? s.size() : end + 1;
                } else {
                    while (i < s.size() && !s[i].isSpace() && s[i] != QLatin1Char('>'))
                        ++i;
                }
            }
        }
        tags << tag;
    }
    return tags;
}

} // namespace pw::test
