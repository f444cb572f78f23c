// Start-up of the window in conditions a user meets: a data folder that cannot be written (viewing
// only, nothing written), a settings file that cannot be read (reported, kept as it is), and another
// language, whose standard buttons and key names come from Qt's own catalogue.
#include "Fakes.h"
#include "core/foundation/CommandRunner.h"
#include "core/foundation/DataFolder.h"
#include "core/foundation/PwError.h"
#include "core/sessions/ActiveSession.h"
#include "core/shell/Workspace.h"
#include "ui/setups/SetupCommands.h"
#include "ui/setups/UseAsDefaultDialog.h"
#include "ui/shell/GeneralNotesPage.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/ShellModules.h"
#include "ui/shell/Translator.h"
#include "ui/tracks/TracksPage.h"

#include <QAction>
#include <QDirIterator>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace pw;

namespace {

// Members are built in declaration order, so dir exists before data and registry take paths inside
// it. The registry is an INI file in that temporary folder, and the fakes answer the clock, the
// prompts and the dialogs.
struct Env {
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("data"));
    QSettings registry{dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
    test::FakeClock clock;
    test::FakePrompter prompter;
    test::FakeDialogs dialogs;

    // Returns null when Initialise fails. The form keeps pointers to this Env's registry,
    // prompter, clock and dialogs, so it must be destroyed before the Env; the tests ensure this
    // by declaring the form later.
    std::unique_ptr<TPaceWrightForm> Start(bool readOnly)
    {
        InitDataFolder(data);
        FormOptions o;
        o.dataFolder = data;
        o.registry = &registry;
        o.prompter = &prompter;
        o.clock = &clock;
        o.dialogs = &dialogs;
        o.showSplash = false;
        o.readOnly = readOnly;
        auto form = std::make_unique<TPaceWrightForm>(o);
        // Answers a first-run choice with a motorcycle without showing anything; the read-only
        // test expects no first run, because its settings already name a vehicle.
        form->SetFirstRunChooser([] { return VehicleType{VehicleKind::Motorcycle}; });
        if (!form->Initialise())
            return nullptr;
        return form;
    }
};

// Creates the parent folders first, so a path into Sessions works before that folder exists; a
// QVERIFY inside returns from this helper only.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every file below the folder with its bytes and time of change.
QStringList Snapshot(const QString& folder)
{
    // Each entry holds the path, a hash of the bytes and the change time in milliseconds. A
    // rewrite with the same bytes therefore still shows as a change, and a file that cannot be
    // opened hashes as empty.
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        const QByteArray bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        entries << path + QLatin1Char(' ') + QString::number(qHash(bytes)) + QLatin1Char(' ') +
                       QString::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
    }
    // Sorted because QDirIterator gives no set order, and two snapshots are compared as whole
    // lists.
    entries.sort();
    return entries;
}

QString WithoutMnemonic(QString text)
{
    // Removes every ampersand, which marks a mnemonic in button text, so "&Yes" compares equal to
    // "Yes".
    return text.remove(QLatin1Char('&'));
}

} // namespace

class TestWindowStart : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Records a snapshot of a data folder with settings and one session, starts read-only, tries
    // each way of writing and closes. After the form is gone, the files, bytes and change times
    // must all match the first snapshot.
    void readOnlyShowsAndWritesNothing()
    {
        Env env;
        // The settings name a vehicle, which the form reads back as "mc", so FirstRun is false.
        Write(env.data + QStringLiteral("/pacewright.ini"),
              "[information]\r\nvehicle=mc;\r\n[general]\r\nsession_last_driver2=Bea;\r\n");
        QFile fixture(QStringLiteral(PW_TEST_DATA_DIR "/sessions/decimal_comma.ses"));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QString session = env.data + QStringLiteral("/Sessions/one.ses");
        Write(session, fixture.readAll());
        // Taken before the form exists, so anything Start writes would also show as a difference.
        const QStringList before = Snapshot(env.data);

        auto form = env.Start(true);
        QVERIFY(form);
        // The session holds no engine setup: its defaults are taken as the dialog offers them.
        form->Modules()->Commands().DefaultsDialog()->SetDialogRunner(
            [](QDialog&) { return int(QDialog::Accepted); });
        QVERIFY(form->IsReadOnly());
        QVERIFY(!form->FirstRun());
        QCOMPARE(form->CurrentVehicle().CodeText(), QStringLiteral("mc"));
        QVERIFY(form->windowTitle().endsWith(QStringLiteral(" (read-only)")));
        for (const char* name : {"SaveSessionAction", "SmartSaveAction", "SaveVisiblePageAction"})
            QVERIFY2(!form->Action(QLatin1String(name))->isEnabled(), name);
        QVERIFY(form->Tracks()->findChild<QPushButton*>(QStringLiteral("SaveTracksButton"))->isHidden());
        QVERIFY(form->GeneralNotes()->SaveButton(0)->isHidden());
        QVERIFY(form->GeneralNotes()->SaveButton(1)->isHidden());

        // Viewing works; every way of writing is refused or skipped.
        ActiveSession& open = form->Session();
        // Opening only reads, so it must succeed even in read-only mode.
        QVERIFY(form->Work().Commands().RunChecked([&] { return open.Open(session); }));
        // Makes the session dirty, so Save has something to write and the close later asks about
        // it.
        open.MarkChanged();
        // Expectations are queued before the action that shows the prompt; the fake answers Ok to
        // the refusal.
        env.prompter.Expect(QStringLiteral("Pacewright runs read-only: nothing can be saved."),
                            PromptAnswer::Ok);
        // Run reports false for the refused save, and the session stays dirty.
        QVERIFY(!form->Work().Commands().Run([&] { open.Save(session); }));
        QVERIFY(open.IsDirty());
        form->Action(QStringLiteral("Vehicle4Action"))->trigger(); // writes the settings in a normal run
        form->GeneralNotes()->Editor(0)->setPlainText(QStringLiteral("Bring spare chain"));
        // Answering No to both close prompts lets OkToClose succeed without writing the session or
        // the notes.
        env.prompter.Expect(QStringLiteral("Unsaved Session changes exists, save now?"), PromptAnswer::No);
        env.prompter.Expect(QStringLiteral("Unsaved General notes changes exists, save now?"),
                            PromptAnswer::No);
        QVERIFY(form->OkToClose());
        // The form is destroyed before the second snapshot, so anything written during destruction
        // is caught too.
        form.reset();
        QCOMPARE(Snapshot(env.data), before);
    }

    // Start must report the oversized settings file and run with defaults. A later vehicle change
    // and close must leave the file as it was, which the test checks by its size.
    void unreadableSettingsAreReportedAndKept()
    {
        Env env;
        const QString ini = env.data + QStringLiteral("/pacewright.ini");
        QDir().mkpath(env.data);
        QFile big(ini);
        QVERIFY(big.open(QIODevice::WriteOnly));
        // 257 * 1024 * 1024 = 269,484,032 bytes, which the prompt below must report as too large
        // to read.
        const qint64 size = 257 * 1024 * 1024;
        QVERIFY(big.resize(size)); // sparse: no disk space taken
        big.close();

        // The message shows the path with native separators, so the expected text is built the
        // same way.
        env.prompter.Expect(QStringLiteral("File %1 is too large to be read.\n\n"
                                           "Pacewright starts with the default settings and leaves the "
                                           "settings file as it is.")
                                .arg(QDir::toNativeSeparators(ini)),
                            PromptAnswer::Ok);
        auto form = env.Start(false);
        QVERIFY(form);
        QCOMPARE(form->Timing() != nullptr, true);
        // In a normal run, changing the vehicle writes the settings; the size check below shows
        // the file kept its 257 MiB.
        form->Action(QStringLiteral("Vehicle4Action"))->trigger();
        QVERIFY(form->OkToClose());
        QCOMPARE(QFileInfo(ini).size(), size);
    }

    // Last: a translator stays installed for the rest of the run.
    void qtCatalogues_data()
    {
        QTest::addColumn<QStringList>("languages"); // installed in this order
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("shown");
        QTest::newRow("yes button") << QStringList{u"de"_s} << "Yes"
                                    << "Ja";
        QTest::newRow("no button") << QStringList{u"de"_s} << "No"
                                   << "Nein";
        QTest::newRow("cancel button") << QStringList{u"de"_s} << "Cancel"
                                       << "Abbrechen";
        QTest::newRow("control key in a shortcut") << QStringList{u"de"_s} << "Ctrl+S"
                                                   << "Strg+S";
        // Swedish after German: with no Swedish catalogue of Qt installed, the German one is
        // dropped and English shows. qtCatalogues skips this row where such a catalogue exists.
        QTest::newRow("a language without Qt's catalogue drops the one before")
            << QStringList{u"de"_s, u"sv"_s} << "Yes"
            << "Yes";
        // French and then German: the language installed last decides the text.
        QTest::newRow("another language replaces the one before") << QStringList{u"fr"_s, u"de"_s} << "Yes"
                                                                  << "Ja";
    }
    // Installs each language in order into the application. It then reads the translated text from
    // a native-text key sequence or from a standard button of a message box.
    void qtCatalogues()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, what);
        QFETCH(QString, shown);
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Every row needs the German catalogue, the Swedish row included, because German is
        // installed first in each.
        if (!QFile::exists(folder + QStringLiteral("/qtbase_de.qm")))
            QSKIP("Qt's German catalogue is not installed (Debian package qt6-translations-l10n)");
        if (languages.contains(QStringLiteral("sv")) &&
            QFile::exists(folder + QStringLiteral("/qtbase_sv.qm")))
            QSKIP("this system has a Swedish catalogue of Qt");
        for (const QString& code : languages)
            QVERIFY(InstallTranslation(*QCoreApplication::instance(), code));

        if (what == QLatin1String("Ctrl+S")) {
            // The Ctrl+S row goes through NativeText, the form that shows translated key names, so
            // it expects "Strg+S".
            QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText), shown);
            return;
        }
        // Any value of what other than Yes or No selects Cancel.
        const QMessageBox::StandardButton button = what == QLatin1String("Yes")  ? QMessageBox::Yes
                                                   : what == QLatin1String("No") ? QMessageBox::No
                                                                                 : QMessageBox::Cancel;
        // Built after the translators are installed, so its buttons are created with the current
        // translation.
        QMessageBox box(QMessageBox::Question, QStringLiteral("Pacewright"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(WithoutMnemonic(box.button(button)->text()), shown);
    }
};

QTEST_MAIN(TestWindowStart)
#include "tst_windowstart.moc"
