// The two tables of the jetting calculator over its form: the column captions of both display choices,
// and editing the references through the table with the suggestions following.
#include "core/calculators/JettingGuruForm.h"
#include "core/foundation/Settings.h"
#include "ui/calculators/JettingGuruTables.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

using namespace pw;
using namespace Qt::StringLiterals;

namespace {

// Main jet right at 95 % and 105 %, pilot jet at 95 % and 105 %; row 3 left empty.
Settings ReferenceSettings()
{
    Settings s;
    s.mJettingMethod = 0;
    s.mJettingJetTypeIndex = 0;
    s.mJettingRefTable[0] = {u"Main"_s, u"95"_s, u"150"_s, u"105"_s, u"140"_s};
    s.mJettingRefTable[1] = {u"Pilot"_s, u"95"_s, u"42"_s, u"105"_s, u"38"_s};
    s.mJettingRefTable[3] = {u"Needle"_s, u"1.16375"_s, u"60"_s, u"1.28625"_s, u"50"_s};
    return s;
}

} // namespace

class TestJettingGuruTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale::c()); }

    void columnCaptionsFollowTheDisplayChoice_data()
    {
        QTest::addColumn<bool>("useAD");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("RAD") << false
                             << QStringList{u"Jet name"_s, u"Low RAD"_s, u"Jet size"_s, u"High RAD"_s,
                                            u"Jet size"_s};
        QTest::newRow("AD") << true
                            << QStringList{u"Jet name"_s, u"Low AD"_s, u"Jet size"_s, u"High AD"_s,
                                           u"Jet size"_s};
    }
    void columnCaptionsFollowTheDisplayChoice()
    {
        QFETCH(bool, useAD);
        QFETCH(QStringList, columns);
        JettingGuruForm form;
        JettingReferenceModel references(form);
        form.Prepare(QString(), useAD);
        QStringList headers;
        for (int c = 0; c < references.columnCount(); ++c)
            headers << references.headerData(c, Qt::Horizontal).toString();
        QCOMPARE(headers, columns);
        QCOMPARE(references.headerData(0, Qt::Vertical).toInt(), 1);
        QCOMPARE(references.headerData(18, Qt::Vertical).toInt(), 19);
    }

    // Editing a cell of the reference table changes the form, recomputes the suggestions and says so,
    // so that the suggestion table can show them.
    void editingThroughTheReferenceTable()
    {
        JettingGuruForm form;
        form.Load(ReferenceSettings());
        form.Prepare(u"100"_s, false);
        JettingReferenceModel references(form);
        JetSuggestionModel suggestions(form);
        QCOMPARE(references.rowCount(), 19);
        QCOMPARE(references.columnCount(), 5);
        QCOMPARE(suggestions.rowCount(), 19);
        QCOMPARE(suggestions.columnCount(), 2);
        QVERIFY(references.flags(references.index(2, 3)) & Qt::ItemIsEditable);
        QVERIFY(!(suggestions.flags(suggestions.index(0, 1)) & Qt::ItemIsEditable));

        QSignalSpy edited(&references, &JettingReferenceModel::ReferenceEdited);
        QSignalSpy cellChanged(&references, &QAbstractItemModel::dataChanged);
        // A third jet: right at 95 % with 120 and at 105 % with 110.
        const QStringList row{u"Power jet"_s, u"95"_s, u"120"_s, u"105"_s, u"110"_s};
        for (int c = 0; c < row.size(); ++c)
            QVERIFY(references.setData(references.index(2, c), row[c]));
        QCOMPARE(edited.count(), 5);
        QCOMPARE(cellChanged.count(), 5);
        QCOMPARE(references.data(references.index(2, 0)).toString(), u"Power jet"_s);
        QCOMPARE(suggestions.data(suggestions.index(2, 0)).toString(), u"Power jet"_s);
        QCOMPARE(suggestions.data(suggestions.index(2, 1)).toString(), u"115"_s);
        QCOMPARE(suggestions.headerData(1, Qt::Horizontal).toString(), u"Jet size"_s);
        QVERIFY(form.Dirty());

        // The same text again, a display-role write or a cell outside the table change nothing.
        QVERIFY(!references.setData(references.index(2, 0), u"Power jet"_s));
        QVERIFY(!references.setData(references.index(2, 0), u"Other"_s, Qt::DisplayRole));
        QVERIFY(!references.setData(QModelIndex(), u"Other"_s));
        QCOMPARE(edited.count(), 5);
    }
};

QTEST_MAIN(TestJettingGuruTables)
#include "tst_jettinggurutables.moc"
