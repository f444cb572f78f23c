// The "Manage %s Setups" dialog over a copy of the part-setup fixture folder and the real gearing
// model: what it lists, when Load and Delete can be pressed, a list click filling the name, and each
// button's effect on the files, the category and how the dialog ends; refusals keep it open with the
// user told, and change no file.
#include "Fakes.h"
#include "core/setups/GearingSetup.h"
#include "core/setups/PartSetups.h"
#include "core/setups/SetupStore.h"
#include "ui/setups/PartSetupDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;
using Text = GearingSetup::Text;

// Declaring the metatype lets QList<PromptAnswer> serve as a QTest data column.
Q_DECLARE_METATYPE(pw::PromptAnswer)

namespace {

// The build-supplied PW_TEST_DATA_DIR literal is joined with "/setups" by string-literal
// concatenation.
const QString kData = QStringLiteral(PW_TEST_DATA_DIR "/setups");
// %1 is filled with the rejected name, as in the "save under a name with a separator" row.
const QString kCannotBeUsed =
    QStringLiteral("The name %1 cannot be used for a setup file: it must not contain "
                   "\\ / : * ? \" < > |, control characters or \"..\".");

// The dialog is declared after the model, so it is destroyed first and never outlives the
// ManagePartSetups it references. The model and dialog are built in the constructor only after the
// data folder and vehicle are set, so they list the copied files for a motorcycle.
struct Fixture {
    QTemporaryDir dir;
    test::FakePrompter prompter;
    test::FakeClock clock;
    SetupStore store{prompter, clock};
    PartSetups parts{store};
    GearingSetup& gearing = *store.CategoryAs<GearingSetup>(SetupCategoryId::Gearing);
    std::unique_ptr<ManagePartSetups> model;
    std::unique_ptr<PartSetupDialog> dialog;
    // An empty string stands for a cancelled file choice; the refusals test relies on this for
    // "copy with the file choice cancelled".
    QString chosen;      // what the session file chooser answers
    QStringList offered; // the folders it was opened in

    explicit Fixture(const QString& selected = QString())
    {
        QDir().mkpath(Setups());
        // Hidden files are copied too, so the fixture folder reaches the dialog exactly as it is.
        for (const QFileInfo& file :
             QDir(kData + QStringLiteral("/parts/Setups")).entryInfoList(QDir::Files | QDir::Hidden))
            QFile::copy(file.filePath(), Setups() + QLatin1Char('/') + file.fileName());
        // A folder where a part setup's file would be: writing that name must fail.
        QDir().mkpath(Setups() + QStringLiteral("/zGearingSetup Folder.set"));
        // The Setups folder filled above lies under this data folder.
        store.SetDataFolder(dir.path());
        store.SetVehicle(VehicleType::FromCodeText(QStringLiteral("mc")));
        // The selected name is set before the dialog is built, so the dialog opens with that name
        // chosen.
        gearing.SetSelectedName(selected);
        model = std::make_unique<ManagePartSetups>(parts, SetupCategoryId::Gearing);
        dialog = std::make_unique<PartSetupDialog>(
            *model, prompter,
            [this](const QString& folder) {
                // Every folder the chooser is opened in is recorded, and the prepared answer is
                // returned.
                offered << folder;
                return chosen;
            },
            dir.filePath(QStringLiteral("Sessions")));
        dialog->show();
    }
    QString Setups() const { return dir.filePath(QStringLiteral("Setups")); }
    // Only files, sorted by name, are listed, so the blocking folder never appears; comparing two
    // results shows whether any file was written or removed.
    QStringList Files() const { return QDir(Setups()).entryList(QDir::Files, QDir::Name); }
    QStringList ListItems() const
    {
        QStringList items;
        for (int i = 0; i < dialog->ListBox1()->count(); ++i)
            items << dialog->ListBox1()->item(i)->text();
        return items;
    }
    QStringList ComboItems() const
    {
        QStringList items;
        for (int i = 0; i < dialog->PartSetupComboBox()->count(); ++i)
            items << dialog->PartSetupComboBox()->itemText(i);
        return items;
    }
    // Setting the edit text stands in for the user typing a name.
    void Type(const QString& name) { dialog->PartSetupComboBox()->setEditText(name); }
    QString Read(const QString& fileName) const
    {
        QFile f(Setups() + QLatin1Char('/') + fileName);
        // A file that cannot be opened reads as an empty string.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

} // namespace

class TestPartSetupDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensOnTheCategorysList()
    {
        Fixture f(QStringLiteral("Spa dry"));
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("Manage Gearing Setups"));
        // For the motorcycle: no "Car only", and only names that really end in ".set".
        const QStringList names{u"Any track"_s, u"lower"_s, u"Spa dry"_s, u"Upper"_s};
        QCOMPARE(f.ListItems(), names);
        QCOMPARE(f.ComboItems(), names);
        QCOMPARE(f.dialog->PartSetupComboBox()->currentText(), QStringLiteral("Spa dry"));
        // Row 2 holds "Spa dry", so the list shows the selected name as current.
        QCOMPARE(f.dialog->ListBox1()->currentRow(), 2);
        QCOMPARE(f.dialog->LoadPartSetupButton()->text(), QStringLiteral("&Load"));
        QCOMPARE(f.dialog->AddPartSetupButton()->text(), QStringLiteral("&Save"));
        QCOMPARE(f.dialog->DeletePartSetupButton()->text(), QStringLiteral("&Delete"));
        QCOMPARE(f.dialog->CopySetupButton()->text(), QStringLiteral("&Copy from any setup"));
    }

    void loadAndDeleteNeedAName_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        // Load and Delete are enabled exactly when the name box holds text, whether it came from
        // the selection or from typing.
        QTest::newRow("nothing selected") << "" << false << "" << false;
        QTest::newRow("the selected name") << "Spa dry" << false << "" << true;
        QTest::newRow("a name typed") << "" << true << "Assen" << true;
        // Clearing the typed name disables both buttons even though a name is selected, so they
        // follow the text and not the selection.
        QTest::newRow("the name cleared") << "Spa dry" << true << "" << false;
    }
    void loadAndDeleteNeedAName()
    {
        QFETCH(QString, selected);
        QFETCH(bool, typing);
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        Fixture f(selected);
        if (typing)
            f.Type(typed);
        QCOMPARE(f.dialog->LoadPartSetupButton()->isEnabled(), enabled);
        QCOMPARE(f.dialog->DeletePartSetupButton()->isEnabled(), enabled);
        // Save stays enabled in every row, even with no name.
        QVERIFY(f.dialog->AddPartSetupButton()->isEnabled());
    }

    void clickedListEntryBecomesTheName()
    {
        Fixture f;
        QListWidget* list = f.dialog->ListBox1();
        // A click on the centre of item 3, "Upper", puts that entry into the name box.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
        QCOMPARE(f.dialog->PartSetupComboBox()->currentText(), QStringLiteral("Upper"));
        QVERIFY(f.dialog->LoadPartSetupButton()->isEnabled());
    }

    void loadTakesThePartSetup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("selectedName");
        QTest::addColumn<QString>("countershaft");
        QTest::newRow("motorcycle file") << "Spa dry"
                                         << "Spa dry"
                                         << "14";
        QTest::newRow("file without vehicle") << "Any track"
                                              << "Any track"
                                              << "13";
        QTest::newRow("upper-case headings") << "Upper"
                                             << "Upper"
                                             << "15";
        // A name typed in another case loads the file of "lower", and the selected name takes the
        // stored spelling.
        QTest::newRow("name typed in another case") << "LOWER"
                                                    << "lower"
                                                    << "11";
    }
    void loadTakesThePartSetup()
    {
        QFETCH(QString, name);
        QFETCH(QString, selectedName);
        QFETCH(QString, countershaft);
        Fixture f;
        f.Type(name);
        // A successful Load raises no prompt, hides the dialog as accepted and marks the gearing
        // dirty.
        f.dialog->LoadPartSetupButton()->click();
        QCOMPARE(f.prompter.asked, QStringList());
        QVERIFY(!f.dialog->isVisible());
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog->Result(), ManagePartSetups::Outcome::Loaded);
        QCOMPARE(f.gearing.Value(Text::Countershaft), countershaft);
        QCOMPARE(f.gearing.SelectedName(), selectedName);
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Gearing));
    }

    void refusalsKeepTheDialogOpen_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QList<PromptAnswer>>("answers");
        QTest::addColumn<QStringList>("asked");
        const QList<PromptAnswer> none;
        // Each row gives the button, the typed name, the chooser's answer, answers for questions
        // only, and every message expected in order.
        QTest::newRow("load of a name without a file")
            << "load"
            << "Nowhere"
            << "" << none << QStringList{u"The setup file \nzGearingSetup Nowhere.set\ndoes not exist!"_s};
        QTest::newRow("load of another vehicle's part setup")
            << "load"
            << "Car only"
            << "" << none
            << QStringList{u"Vehicle types doesn't match!\nChange vehicle to car to open this setup."_s};
        QTest::newRow("save under a name with a separator")
            << "save"
            << "Spa/dry"
            << "" << none << QStringList{kCannotBeUsed.arg(QStringLiteral("Spa/dry"))};
        QTest::newRow("save under a blank name")
            << "save"
            << "   "
            << "" << none << QStringList{u"Please enter a name for the setup."_s};
        QTest::newRow("delete not confirmed")
            << "delete"
            << "Spa dry"
            << "" << QList<PromptAnswer>{PromptAnswer::Cancel} << QStringList{u"Delete setup Spa dry?"_s};
        QTest::newRow("copy with the file choice cancelled") << "copy"
                                                             << ""
                                                             << "" << none << QStringList{};
        QTest::newRow("copy from a file that is gone")
            << "copy"
            << ""
            << "gone.ses" << none << QStringList{u"The setup file \ngone.ses\ndoes not exist!"_s};
    }
    void refusalsKeepTheDialogOpen()
    {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, chosen);
        QFETCH(QList<PromptAnswer>, answers);
        QFETCH(QStringList, asked);
        Fixture f;
        const QStringList files = f.Files();
        // A known value and a clean setup are set first, so any change made by a refused action
        // would show in the checks below.
        f.gearing.SetValue(Text::Countershaft, QStringLiteral("16"));
        f.store.ClearSetupIsDirty();
        // A relative chooser answer is made absolute under dir; gone.ses is never created there.
        f.chosen = chosen.isEmpty() ? QString() : f.dir.filePath(chosen);
        // Messages that are no question are answered OK.
        for (qsizetype i = 0; i < asked.size(); ++i)
            f.prompter.Expect(asked[i], i < answers.size() ? answers[i] : PromptAnswer::Ok);
        f.Type(name);
        // Any button name other than load, save or delete presses the copy button.
        QPushButton* pressed = button == QLatin1String("load")     ? f.dialog->LoadPartSetupButton()
                               : button == QLatin1String("save")   ? f.dialog->AddPartSetupButton()
                               : button == QLatin1String("delete") ? f.dialog->DeletePartSetupButton()
                                                                   : f.dialog->CopySetupButton();
        pressed->click();
        QCOMPARE(f.prompter.asked, asked);
        QVERIFY(f.dialog->isVisible());
        // A refusal must leave the files, the gearing value, the dirty state and the list exactly
        // as they were.
        QCOMPARE(f.Files(), files);
        QCOMPARE(f.gearing.Value(Text::Countershaft), QStringLiteral("16"));
        QVERIFY(!f.store.IsSetupDirty());
        QCOMPARE(f.ListItems(), (QStringList{u"Any track"_s, u"lower"_s, u"Spa dry"_s, u"Upper"_s}));
    }

    void failedWriteIsShownAndKeepsTheDialogOpen()
    {
        Fixture f;
        // "Folder" maps to the path where the fixture made a folder, so writing the file there
        // fails.
        f.Type(QStringLiteral("Folder"));
        const QString target =
            QDir::toNativeSeparators(f.Setups() + QStringLiteral("/zGearingSetup Folder.set"));
        // The message begins with the native target path followed by a full stop; only that start
        // is matched.
        f.prompter.ExpectStartingWith(QStringLiteral("Cannot create file ") + target + QLatin1Char('.'),
                                      PromptAnswer::Ok);
        f.dialog->AddPartSetupButton()->click();
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY2(
            f.prompter.asked[0].startsWith(QStringLiteral("Cannot create file ") + target + QLatin1Char('.')),
            qPrintable(f.prompter.asked[0]));
        QVERIFY(f.dialog->isVisible());
        // The selected name stays empty because the file was not written.
        QCOMPARE(f.gearing.SelectedName(), QString()); // a name whose file was not written is not taken
    }

    void saveWritesThePartSetup()
    {
        Fixture f;
        f.gearing.SetValue(Text::Countershaft, QStringLiteral("16"));
        f.Type(QStringLiteral("Assen wet"));
        // Saving under a new name accepts the dialog with outcome Ok, without a prompt or a
        // deletion.
        f.dialog->AddPartSetupButton()->click();
        QCOMPARE(f.prompter.asked, QStringList());
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog->Result(), ManagePartSetups::Outcome::Ok);
        QVERIFY(!f.dialog->Deleted());
        const QString saved = f.Read(QStringLiteral("zGearingSetup Assen wet.set"));
        // The file is checked for CRLF lines and "name=value;" entries under bracketed section
        // headings.
        QVERIFY2(saved.contains(QStringLiteral("\r\n[information]\r\nvehicle=mc;\r\n")), qPrintable(saved));
        QVERIFY2(saved.contains(QStringLiteral("\r\n[gearing]\r\nselected_gearing_setup=Assen wet;\r\n")),
                 qPrintable(saved));
        QVERIFY2(saved.contains(QStringLiteral("\r\ncountershaft=16;\r\n")), qPrintable(saved));
        QCOMPARE(f.gearing.SelectedName(), QStringLiteral("Assen wet"));
        // The new name joins the category's names, listed in the same case-insensitive order.
        QCOMPARE(f.parts.Names(SetupCategoryId::Gearing),
                 (QStringList{u"Any track"_s, u"Assen wet"_s, u"lower"_s, u"Spa dry"_s, u"Upper"_s}));
    }

    void deleteRemovesTheFile()
    {
        Fixture f(QStringLiteral("Spa dry"));
        // The confirmation is answered Ok, so the file is removed and the dialog reports the
        // deletion.
        f.prompter.Expect(u"Delete setup Spa dry?"_s, PromptAnswer::Ok);
        f.dialog->DeletePartSetupButton()->click();
        QCOMPARE(f.prompter.asked, QStringList{u"Delete setup Spa dry?"_s});
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog->Result(), ManagePartSetups::Outcome::Ok);
        QVERIFY(f.dialog->Deleted());
        QVERIFY(!QFileInfo::exists(f.Setups() + QStringLiteral("/zGearingSetup Spa dry.set")));
        QCOMPARE(f.parts.Names(SetupCategoryId::Gearing),
                 (QStringList{u"Any track"_s, u"lower"_s, u"Upper"_s}));
    }

    void copyTakesOnlyThisCategoryAndKeepsItsName()
    {
        Fixture f(QStringLiteral("Mine"));
        // The chooser answers with a whole setup file from the fixture data.
        f.chosen = kData + QStringLiteral("/whole_mc.set");
        f.dialog->CopySetupButton()->click();
        QCOMPARE(f.prompter.asked, QStringList());
        // The chooser was opened once, in the Sessions folder given to the dialog.
        QCOMPARE(f.offered, QStringList{f.dir.filePath(QStringLiteral("Sessions"))});
        // Copy closes the dialog as rejected with outcome Cancel even though the gearing values
        // changed.
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(f.dialog->Result(), ManagePartSetups::Outcome::Cancel);
        // Only the gearing values come from the file (countershaft 14); the selected name stays
        // "Mine" and only the gearing category becomes dirty.
        QCOMPARE(f.gearing.Value(Text::Countershaft), QStringLiteral("14"));
        QCOMPARE(f.gearing.SelectedName(), QStringLiteral("Mine"));
        QVERIFY(f.store.IsCategoryDirty(SetupCategoryId::Gearing));
        QVERIFY(!f.store.IsCategoryDirty(SetupCategoryId::Engine));
    }

    void cancelChangesNothing()
    {
        Fixture f(QStringLiteral("Spa dry"));
        const QStringList files = f.Files();
        // A typed name followed by Cancel leaves the selection, the files and the clean state
        // unchanged.
        f.Type(QStringLiteral("Upper"));
        f.dialog->CancelButton()->click();
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(f.dialog->Result(), ManagePartSetups::Outcome::Cancel);
        QCOMPARE(f.gearing.SelectedName(), QStringLiteral("Spa dry"));
        QCOMPARE(f.Files(), files);
        QVERIFY(!f.store.IsSetupDirty());
    }
};

QTEST_MAIN(TestPartSetupDialog)
#include "tst_partsetupdialog.moc"
