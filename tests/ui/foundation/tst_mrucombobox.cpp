// The remembered-value combo box: Enter and leaving the box add the text, picking an entry moves it up
// without saving, and a cell editor switches lists by name.
#include "ui/foundation/MruComboBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

QStringList Items(const QComboBox& box)
{
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

void SendFocusOut(QWidget* w, Qt::FocusReason reason)
{
    QFocusEvent event(QEvent::FocusOut, reason);
    QApplication::sendEvent(w, &event);
}

} // namespace

class TestMruComboBox : public QObject {
    Q_OBJECT

    QTemporaryDir mDir;
    std::unique_ptr<QSettings> mSettings;

private Q_SLOTS:
    void init()
    {
        // Removing the ini file before opening it again gives each test an empty registry. Without
        // this, lists saved by an earlier test would be loaded into the next one's box.
        QFile::remove(mDir.filePath(u"registry.ini"_s));
        mSettings = std::make_unique<QSettings>(mDir.filePath(u"registry.ini"_s), QSettings::IniFormat);
    }

    void enterAddsTheText()
    {
        TMRUComboBox box(mSettings.get(), u"EventName"_s, 10);
        QVERIFY(box.isEditable());
        QTest::keyClicks(&box, u"Spring Cup"_s);
        QTest::keyClick(&box, Qt::Key_Return);
        // Return keeps "Spring Cup" in the edit, so typing " 2" into the line edit extends it. The
        // second Enter then puts "Spring Cup 2" on top and pushes the first entry down to second
        // place.
        QTest::keyClicks(box.lineEdit(), u" 2"_s);
        QTest::keyClick(&box, Qt::Key_Enter);
        QCOMPARE(Items(box), (QStringList{u"Spring Cup 2"_s, u"Spring Cup"_s}));
        QCOMPARE(box.currentText(), QStringLiteral("Spring Cup 2"));
        // F0 under "MRU/<list name>" holds the newest entry, so this check shows that Enter also
        // writes the list to the settings.
        QCOMPARE(mSettings->value("MRU/EventName/F0").toString(), QStringLiteral("Spring Cup 2"));
    }

    void leavingAddsNonEmptyText()
    {
        TMRUComboBox box(mSettings.get(), u"TireBrand"_s, 5);
        // The edit text is still empty, so leaving the box adds nothing and the count stays 0.
        SendFocusOut(&box, Qt::TabFocusReason);
        QCOMPARE(box.count(), 0);
        box.setEditText(u"Slick"_s);
        SendFocusOut(&box, Qt::PopupFocusReason); // opening the list is not leaving
        QCOMPARE(box.count(), 0);
        // A mouse click elsewhere counts as leaving, so the non-empty text now becomes the only
        // entry.
        SendFocusOut(&box, Qt::MouseFocusReason);
        QCOMPARE(Items(box), QStringList{u"Slick"_s});
    }

    void pickingMovesUpWithoutSaving()
    {
        TMRUComboBox box(mSettings.get(), u"Gasoline"_s, 5);
        // Each AddText puts its text first, so adding a, b, c gives c, b, a, and F0 in the
        // settings ends up as c.
        for (const QString& t : {u"a"_s, u"b"_s, u"c"_s})
            box.AddText(t);
        QCOMPARE(Items(box), (QStringList{u"c"_s, u"b"_s, u"a"_s}));
        box.setCurrentIndex(2);
        // Emitting activated imitates a user picking row 2 ("a"). The pick moves it to the top,
        // giving a, c, b, and it stays the current text.
        Q_EMIT box.activated(2);
        QCOMPARE(Items(box), (QStringList{u"a"_s, u"c"_s, u"b"_s}));
        QCOMPARE(box.currentText(), QStringLiteral("a"));
        // F0 is still "c": a pick reorders only the shown list and writes nothing.
        QCOMPARE(mSettings->value("MRU/Gasoline/F0").toString(), QStringLiteral("c"));
    }

    void switchingListsLoadsThem()
    {
        // Two lists are stored under different names before the box is created without a list
        // name, so SetListName has something to load.
        mSettings->setValue(u"MRU/MainJetKey/F0"_s, u"160"_s);
        mSettings->setValue(u"MRU/MainJetKey/F1"_s, u"155"_s);
        mSettings->setValue(u"MRU/NeedleKey/F0"_s, u"N3"_s);
        TMRUComboBox box(mSettings.get());
        box.SetListName(u"MainJetKey"_s, 10);
        QCOMPARE(Items(box), (QStringList{u"160"_s, u"155"_s}));
        // Loading a list leaves no row selected and the edit text empty, even though the list has
        // entries.
        QCOMPARE(box.currentIndex(), -1);
        QVERIFY(box.currentText().isEmpty());
        box.setEditText(u"165"_s);
        // Return saves "165" under MainJetKey. That is why switching to NeedleKey and back later
        // shows it ahead of the two stored values.
        QTest::keyClick(&box, Qt::Key_Return);
        box.SetListName(u"NeedleKey"_s, 10);
        QCOMPARE(Items(box), QStringList{u"N3"_s});
        box.SetListName(u"MainJetKey"_s, 10);
        QCOMPARE(Items(box), (QStringList{u"165"_s, u"160"_s, u"155"_s}));
    }
};

QTEST_MAIN(TestMruComboBox)
#include "tst_mrucombobox.moc"
