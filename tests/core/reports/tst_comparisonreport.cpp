// The comparison report: a small comparison against its golden page, the message without a
// comparison, and hostile file names and values that must stay text.
#include "ReportTestSupport.h"
#include "core/foundation/PwError.h"
#include "core/reports/ComparisonReport.h"
#include "core/sessions/SessionComparison.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace Qt::StringLiterals;
using namespace pw;
using namespace pw::test;

namespace {

QString SessionFixture(const QString& name)
{
    return QStringLiteral(PW_TEST_DATA_DIR "/sessions/compare/") + name;
}

// The file name is put in as path, column heading and session-name cell, and the text as row label
// and first cell. One string therefore reaches every place the page prints it. The second column's
// cell is left empty.
ComparisonTable TableOf(const QString& text, const QString& fileName)
{
    ComparisonTable t;
    t.paths = QStringList{fileName, u"b.ses"_s};
    t.columns = QStringList{fileName, u"b.ses"_s};
    t.rows.push_back({u"Session name"_s, {fileName, u"b.ses"_s}});
    t.rows.push_back({text, {text, QString()}});
    return t;
}

} // namespace

class TestComparisonReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void smallComparisonMatchesItsGoldenPage()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        CompareOptions options;
        // The setup rows are left out, so the golden page holds only the session rows.
        options.includeSetup = false;
        const ComparisonTable table = BuildComparison(
            {SessionFixture(u"a.ses"_s), SessionFixture(u"c.ses"_s), SessionFixture(u"gone.ses"_s)}, options);
        const QString path = ExportComparison(table, setup.Context(dir.filePath(u"Exports"_s)));
        // The page name is fixed: compared.htm inside the context's exports folder.
        QCOMPARE(path, dir.filePath(u"Exports/compared.htm"_s));
        QVERIFY(MatchesGolden(path, u"compared.htm"_s));
    }

    void noComparisonIsRefused()
    {
        QTemporaryDir dir;
        ReportSetup setup;
        // An empty table must throw PwError carrying the message shown to the user.
        try {
            ExportComparison(ComparisonTable(), setup.Context(dir.filePath(u"Exports"_s)));
            QFAIL("an empty comparison was written");
        } catch (const PwError& e) {
            QCOMPARE(e.Message(), u"First select two or more events to compare!"_s);
        }
        // No file may exist afterwards, so the refusal happens before anything is written.
        QVERIFY(!QFileInfo::exists(dir.filePath(u"Exports/compared.htm"_s)));
    }

    void hostileNamesAndValuesDoNotChangeTheMarkup()
    {
        // Each page gets its own ReportSetup and folder, so the two exports cannot overwrite one
        // compared.htm.
        const auto page = [](const ComparisonTable& table, QTemporaryDir& dir) {
            ReportSetup setup;
            return ReadBytes(ExportComparison(table, setup.Context(dir.filePath(u"Exports"_s))));
        };
        const QString hostile = u"<script>alert(\"x&y\")</script> O'Neil');alert(1);(' ~ \\ ł🏁"_s;
        const QString hostileName = u"<b>O'Neil\\ & \"x\" ~ł🏁 #1?.ses"_s;
        QTemporaryDir hostileDir, plainDir;
        const QByteArray bad = page(TableOf(hostile, hostileName), hostileDir);
        const QByteArray plain = page(TableOf(u"plain"_s, u"plain.ses"_s), plainDir);
        // Equal skeletons mean no character of the hostile texts added a tag or attribute.
        QCOMPARE(TagSkeleton(bad), TagSkeleton(plain));
        QVERIFY(!bad.contains("<script"));
        QVERIFY(!bad.contains("<b>"));
        // The column links to the session's page under one safe file name.
        const QRegularExpression link(u"HREF=\"(session_[^\"]*)\""_s);
        const QRegularExpressionMatch m = link.match(QString::fromLatin1(bad));
        QVERIFY(m.hasMatch());
        // The target is decoded first, so a percent-encoded slash or backslash is still caught by
        // the checks.
        const QString target = QUrl::fromPercentEncoding(m.captured(1).toLatin1());
        QVERIFY2(target.endsWith(u".htm"_s) && !target.contains(QLatin1Char('/')) &&
                     !target.contains(QLatin1Char('\\')),
                 qPrintable(target));
    }
};

QTEST_GUILESS_MAIN(TestComparisonReport)
#include "tst_comparisonreport.moc"
