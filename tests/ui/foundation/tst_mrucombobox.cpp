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
        QFile::remove(mDir.filePath("registry.ini"));
        mSettings = std::make_unique<QSettings>(mDir.filePath("registry.ini"), QSettings::IniFormat);
    }

    void enterAddsTheText()
    {
        TMRUComboBox box(mSettings.get(), "EventName", 10);
        QVERIFY(box.isEditable());
        QTest::keyClicks(&box, "Spring Cup");
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(box.lineEdit(), " 2");
        QTest::keyClick(&box, Qt::Key_Enter);
        QCOMPARE(Items(box), (QStringList{"Spring Cup 2", "Spring Cup"}));
        QCOMPARE(box.currentText(), QStringLiteral("Spring Cup 2"));
        QCOMPARE(mSettings->value("MRU/EventName/F0").toString(), QStringLiteral("Spring Cup 2"));
    }

    void leavingAddsNonEmptyText()
    {
        TMRUComboBox box(mSettings.get(), "TireBrand", 5);
        SendFocusOut(&box, Qt::TabFocusReason);
        QCOMPARE(box.count(), 0);
        box.setEditText("Slick");
        SendFocusOut(&box, Qt::PopupFocusReason); // opening the list is not leaving
        QCOMPARE(box.count(), 0);
        SendFocusOut(&box, Qt::MouseFocusReason);
        QCOMPARE(Items(box), QStringList{"Slick"});
    }

    void pickingMovesUpWithoutSaving()
    {
        TMRUComboBox box(mSettings.get(), "Gasoline", 5);
        for (const char* t : {"a", "b", "c"})
            box.AddText(t);
        QCOMPARE(Items(box), (QStringList{"c", "b", "a"}));
        box.setCurrentIndex(2);
        Q_EMIT box.activated(2);
        QCOMPARE(Items(box), (QStringList{"a", "c", "b"}));
        QCOMPARE(box.currentText(), QStringLiteral("a"));
        QCOMPARE(mSettings->value("MRU/Gasoline/F0").toString(), QStringLiteral("c"));
    }

    void switchingListsLoadsThem()
    {
        mSettings->setValue("MRU/MainJetKey/F0", "160");
        mSettings->setValue("MRU/MainJetKey/F1", "155");
        mSettings->setValue("MRU/NeedleKey/F0", "N3");
        TMRUComboBox box(mSettings.get());
        box.SetListName("MainJetKey", 10);
        QCOMPARE(Items(box), (QStringList{"160", "155"}));
        QCOMPARE(box.currentIndex(), -1);
        QVERIFY(box.currentText().isEmpty());
        box.setEditText("165");
        QTest::keyClick(&box, Qt::Key_Return);
        box.SetListName("NeedleKey", 10);
        QCOMPARE(Items(box), QStringList{"N3"});
        box.SetListName("MainJetKey", 10);
        QCOMPARE(Items(box), (QStringList{"165", "160", "155"}));
    }
};

QTEST_MAIN(TestMruComboBox)
#include "tst_mrucombobox.moc"
