// The "Tracks" page driven through its buttons and fields with answered questions: naming, editing and
// the unsaved mark, saving, units, the dry/wet rule, map and movie files, import and the leave check.
#include "Fakes.h"
#include "core/foundation/CommandRunner.h"
#include "core/tracks/SelectedTrackSource.h"
#include "core/tracks/TracksDatabase.h"
#include "ui/tracks/SelectMovieDialog.h"
#include "ui/tracks/SelectTracksToImportDialog.h"
#include "ui/tracks/TrackMapPanel.h"
#include "ui/tracks/TracksPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;
using pw::test::FakePrompter;

namespace {

// Default-built units are metric: after SetUnits(kMetric) the length caption reads "Length [m]".
// kUs switches distances and fuel to miles, feet and US gallons, but keeps Celsius and mbar, so
// only the distance and volume captions and values change in these tests.
const Units kMetric;
const Units kUs(UnitSystem::UsStandard, TemperatureUnit::Celsius, PressureUnit::Mbar);

// Gives an empty array when the file cannot be opened, so a missing file shows up as a failed
// comparison rather than an error.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent folders first, so paths such as "Movies/brno.avi" or "Tracks/tracks.txt" can be
// written into a fresh temporary folder. A failed open ends the whole run through qFatal instead
// of failing a single test.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
}

// Turns the words in the data tables into prompt answers. Anything else, including an empty string
// or "Cancel", becomes Cancel, so a missing entry read with QStringList::value also means Cancel.
PromptAnswer AnswerOf(const QString& word)
{
    if (word == QLatin1String("Yes"))
        return PromptAnswer::Yes;
    if (word == QLatin1String("No"))
        return PromptAnswer::No;
    if (word == QLatin1String("Ok"))
        return PromptAnswer::Ok;
    return PromptAnswer::Cancel;
}

// A data folder holding the fixture tracks file (Assen, Mugello) and the page over it, Mugello shown.
// What reading a file tells reaches the strict prompter through the command boundary.
struct PageFixture {
    // The page's data root. The tracks file lives in its Tracks subfolder, and the folder is
    // removed when the fixture goes out of scope.
    QTemporaryDir dir;
    // Shared by the page and the selection source. Tests read it directly to see edits that the
    // page has moved from its fields into the record but not yet written, as with Mugello's city
    // after adding a track.
    TracksDatabase db;
    SelectedTrackSource selection{db};
    // Strict: each question must be queued with Expect in the order it will be asked. Every
    // question put is recorded in asked, which the tests compare.
    FakePrompter prompter;
    test::FakeDialogs dialogs;
    test::FakeClock clock;
    // The runner reports through the same prompter, so a failed write ("Cannot create file ...")
    // shows up in prompter.asked next to the page's own questions.
    CommandRunner commands{prompter};
    // Mutable so that the const ReadBack can hand out its address.
    mutable test::StrictSink sink;
    // Declared last, so it is destroyed first, before the database, selection, runner and fakes it
    // was built on.
    std::unique_ptr<TracksPage> page;

    // The fixture file is copied in before the page exists, so OpenTracks finds it. The page is
    // then sized and shown so that focus checks such as focusWidget run against a visible window.
    explicit PageFixture(const Units& units = kMetric)
    {
        WriteBytes(TracksFile(), ReadBytes(QStringLiteral(PW_TEST_DATA_DIR "/tracks/page/tracks.txt")));
        page = std::make_unique<TracksPage>(db, selection, commands, dialogs, clock, dir.path(), units);
        page->OpenTracks(QStringLiteral("Mugello"));
        page->resize(1000, 640);
        page->show();
    }
    // Used by ReadBack and by the byte-for-byte checks that a refused save wrote nothing.
    QString TracksFile() const { return dir.filePath(QStringLiteral("Tracks/tracks.txt")); }
    // Title | label | text of each name question asked.
    QStringList NameQuestions() const
    {
        QStringList asked;
        for (const auto& r : dialogs.requests) {
            if (r.kind == test::FakeDialogs::Kind::AskText)
                asked << r.title + QLatin1Char('|') + r.start + QLatin1Char('|') + r.text;
        }
        return asked;
    }
    // Looks the field up by object name, which matches the record key such as "length" or "city".
    // A missing widget ends the run with a clear message instead of a null dereference later.
    QLineEdit* Field(const QString& key) const
    {
        auto* w = page->findChild<QLineEdit*>(key);
        if (!w)
            qFatal("no field %s", qPrintable(key));
        return w;
    }
    QPushButton* Button(const QString& name) const
    {
        auto* w = page->findChild<QPushButton*>(name);
        if (!w)
            qFatal("no button %s", qPrintable(name));
        return w;
    }
    // Unlike Field and Button, these two return null when the widget is not found.
    QPlainTextEdit* Notes() const { return page->findChild<QPlainTextEdit*>(QStringLiteral("TrackNotes")); }
    QComboBox* Selector() const { return page->findChild<QComboBox*>(QStringLiteral("TrackComboBox")); }
    // Finds the caption through the label's buddy, so it reads the label tied to that field
    // whatever its place in the layout. It returns an empty string when no label points at the
    // field.
    QString CaptionOf(const QString& key) const
    {
        for (auto* label : page->findChildren<QLabel*>()) {
            if (label->buddy() == Field(key))
                return label->text();
        }
        return {};
    }
    // What the user does: replace the text of a field by typing.
    void Type(const QString& key, const QString& text) const
    {
        QLineEdit* edit = Field(key);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // QComboBox emits activated only on user interaction, so the test emits it by hand after
    // setting the index. The page's switch handling, including its unsaved-changes question,
    // reacts to it. findText gives -1 for an unknown name.
    void Choose(const QString& name) const
    {
        const int index = Selector()->findText(name);
        Selector()->setCurrentIndex(index);
        Q_EMIT Selector()->activated(index);
    }
    void Expect(const QString& question, PromptAnswer answer) { prompter.Expect(question, answer); }
    // Reads the saved file into a fresh database in metric units, so values are compared as stored
    // in the file, whatever units the page shows. Any message from reading goes to the strict
    // sink.
    TracksDatabase ReadBack() const
    {
        TracksDatabase read;
        read.OpenTracks(TracksFile(), QString(), kMetric, {}, &sink);
        return read;
    }
    // Returns "<no track>" for a missing track, so the comparison fails with a readable value
    // instead of calling Record(-1).
    QString Stored(const TracksDatabase& read, const QString& track, const QString& key) const
    {
        const int i = read.IndexOf(track);
        return i >= 0 ? read.Record(i).Value(key) : QStringLiteral("<no track>");
    }
};

} // namespace

class TestTracksPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The spies are attached after the fixture has opened Mugello, so only what follows is
    // counted. Switching tracks, changing units back and forth and reloading must emit neither
    // signal, leave Save disabled and ask nothing.
    void showingRecordsDoesNotMarkUnsaved()
    {
        PageFixture f;
        QSignalSpy dirtySpy(f.page.get(), &TracksPage::DirtyChanged);
        QSignalSpy captionSpy(f.page.get(), &TracksPage::CaptionChanged);
        QCOMPARE(f.page->TrackNames(), (QStringList{u"Assen"_s, u"Mugello"_s}));
        QCOMPARE(f.Field(u"length"_s)->text(), QStringLiteral("4000"));
        QCOMPARE(f.Field(u"city"_s)->text(), QStringLiteral("Scarperia"));
        QCOMPARE(f.Notes()->toPlainText(), QStringLiteral("Fast and flowing\nBumpy at turn 1"));
        QCOMPARE(f.page->findChild<QLabel*>(u"OrganisationHeading"_s)->text(),
                 QStringLiteral("Autodromo del Mugello"));

        // Choosing with nothing edited must ask nothing. Assen's empty city and notes also check
        // that values shown for Mugello are cleared, not left over.
        f.Choose(QStringLiteral("Assen"));
        QCOMPARE(f.Field(u"country"_s)->text(), QStringLiteral("Netherlands"));
        QCOMPARE(f.Field(u"city"_s)->text(), QString());
        QCOMPARE(f.Notes()->toPlainText(), QString());
        f.page->SetUnits(kUs);
        f.page->SetUnits(kMetric);
        f.page->ReloadFromDatabase();

        QVERIFY(!f.page->IsDirty());
        QVERIFY(!f.Button(u"SaveTracksButton"_s)->isEnabled());
        QCOMPARE(f.page->Caption(), QStringLiteral("Tracks"));
        QCOMPARE(dirtySpy.count(), 0);
        QCOMPARE(captionSpy.count(), 0);
        QVERIFY(f.prompter.asked.isEmpty());
    }

    // In the notes row the typed column is not used, because notes are typed key by key in the
    // test. The stored value shows that the line break entered with Return is written to the file
    // as CR LF.
    void editsMarkUnsavedAndSaveStoresThem_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("length") << "length"
                                << "4001.5"
                                << "4001.5";
        QTest::newRow("text field") << "city"
                                    << "Borgo San Lorenzo"
                                    << "Borgo San Lorenzo";
        QTest::newRow("contact field") << "phone"
                                       << "+39 055 849 91 11"
                                       << "+39 055 849 91 11";
        QTest::newRow("notes") << "notes"
                               << "Line one\nLine two"
                               << "Line one\r\nLine two";
    }
    // Many key presses must still give exactly one DirtyChanged and one CaptionChanged, so the
    // unsaved mark turns on once and adds "*" to the caption. Saving turns it off again and
    // restores "Tracks".
    void editsMarkUnsavedAndSaveStoresThem()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        PageFixture f;
        QSignalSpy dirtySpy(f.page.get(), &TracksPage::DirtyChanged);
        QSignalSpy captionSpy(f.page.get(), &TracksPage::CaptionChanged);
        // Type works only on line edits, so the notes box is cleared and typed here directly, with
        // Return for the line break.
        if (key == QLatin1String("notes")) {
            f.Notes()->selectAll();
            QTest::keyClick(f.Notes(), Qt::Key_Backspace);
            QTest::keyClicks(f.Notes(), QStringLiteral("Line one"));
            QTest::keyClick(f.Notes(), Qt::Key_Return);
            QTest::keyClicks(f.Notes(), QStringLiteral("Line two"));
        } else {
            f.Type(key, typed);
        }
        QVERIFY(f.page->IsDirty());
        QVERIFY(f.Button(u"SaveTracksButton"_s)->isEnabled());
        QCOMPARE(dirtySpy.count(), 1);
        QCOMPARE(captionSpy.count(), 1);
        QCOMPARE(captionSpy.last().at(0).toString(), QStringLiteral("Tracks*"));
        // The file still holds the old city, so editing on its own writes nothing until Save is
        // clicked.
        QVERIFY(ReadBytes(f.TracksFile()).contains("Scarperia")); // nothing written yet

        QTest::mouseClick(f.Button(u"SaveTracksButton"_s), Qt::LeftButton);
        QVERIFY(!f.page->IsDirty());
        QVERIFY(!f.Button(u"SaveTracksButton"_s)->isEnabled());
        QCOMPARE(captionSpy.last().at(0).toString(), QStringLiteral("Tracks"));
        const TracksDatabase read = f.ReadBack();
        if (key == QLatin1String("notes"))
            QCOMPARE(read.Record(read.IndexOf(u"Mugello"_s)).notes, stored);
        else
            QCOMPARE(f.Stored(read, u"Mugello"_s, key), stored);
        // The fields that were not touched keep their values, Assen included.
        QCOMPARE(f.Stored(read, u"Mugello"_s, u"width"_s), QStringLiteral("12"));
        // Assen was never shown, and its wet value must still be written back unchanged, so saving
        // writes every record, not just the one on screen.
        QCOMPARE(f.Stored(read, u"Assen"_s, u"fuel_consumption_wet_track"_s), QStringLiteral("1.1"));
        QVERIFY(f.prompter.asked.isEmpty());
    }

    // The time in the header line comes from the injected fake clock, not from the system time, so
    // the first line of the written file can be checked exactly.
    void savingStampsTheFileWithTheProgramClock()
    {
        PageFixture f;
        f.clock.now = 45'424.604166666664; // 2024-05-12 14.30
        f.Type(u"city"_s, QStringLiteral("Firenze"));
        QVERIFY(f.page->SaveTracks());
        QVERIFY(ReadBytes(f.TracksFile())
                    .startsWith("// Generated by PaceWright 2024-05-12 14.30, do not modify"));
    }

    // Answering No when switching tracks keeps the edit in memory: switching back shows "Firenze"
    // again. A single SaveTracks then writes the edits of both tracks. The second question is
    // queued only after the first was asked, which keeps the strict order.
    void editsOfSeveralTracksAreKeptUntilSaved()
    {
        PageFixture f;
        f.Type(u"city"_s, QStringLiteral("Firenze"));
        f.Expect(QStringLiteral("Unsaved changes exists, save now?"), PromptAnswer::No);
        f.Choose(QStringLiteral("Assen"));
        QCOMPARE(f.prompter.asked, QStringList{u"Unsaved changes exists, save now?"_s});
        QCOMPARE(f.page->SelectedTrackName(), QStringLiteral("Assen"));
        f.Type(u"city"_s, QStringLiteral("Assen"));
        f.Expect(QStringLiteral("Unsaved changes exists, save now?"), PromptAnswer::No);
        f.Choose(QStringLiteral("Mugello"));
        QCOMPARE(f.Field(u"city"_s)->text(), QStringLiteral("Firenze"));
        QVERIFY(f.page->SaveTracks());
        const TracksDatabase read = f.ReadBack();
        QCOMPARE(f.Stored(read, u"Mugello"_s, u"city"_s), QStringLiteral("Firenze"));
        QCOMPARE(f.Stored(read, u"Assen"_s, u"city"_s), QStringLiteral("Assen"));
    }

    // A length of spaces only counts as missing, just like an empty one. A unit typed after a
    // number, as in "12 m", fails the number check.
    void savingRefusesMissingLengthAndBadNumbers_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty length") << "length"
                                      << ""
                                      << "You have to enter a track length";
        QTest::newRow("blank length") << "length"
                                      << "   "
                                      << "You have to enter a track length";
        QTest::newRow("width not a number") << "width"
                                            << "12 m"
                                            << "Bad format, it must be a floating point value!";
    }
    // SaveTracks returns false, shows the message once, moves focus to the faulty field and leaves
    // the file byte for byte as before. The unsaved mark stays, so the edit is not lost.
    void savingRefusesMissingLengthAndBadNumbers()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        PageFixture f;
        const QByteArray before = ReadBytes(f.TracksFile());
        f.Type(key, typed);
        f.Expect(message, PromptAnswer::Ok);
        QVERIFY(!f.page->SaveTracks());
        QCOMPARE(f.prompter.asked, QStringList{message});
        QCOMPARE(f.page->focusWidget(), f.Field(key));
        QCOMPARE(ReadBytes(f.TracksFile()), before);
        QVERIFY(f.page->IsDirty());
    }

    // Mugello's stored 4000 m shows as 2.486 miles and 2.5 litres as 0.6605 gallons, both rounded
    // for display. The expected values imply 1609 m per mile and 3.785 litres per gallon: 2.5
    // typed miles give 4022.5 and 1 gallon gives 3.785.
    void milesAndGallonsAreShownAndStoredBack()
    {
        PageFixture f(kUs);
        QCOMPARE(f.CaptionOf(u"length"_s), QStringLiteral("Length [miles]"));
        QCOMPARE(f.CaptionOf(u"width"_s), QStringLiteral("Width [ft]"));
        QCOMPARE(f.CaptionOf(u"main_straight_length"_s), QStringLiteral("Main straight [ft]"));
        QCOMPARE(f.CaptionOf(u"altitude"_s), QStringLiteral("Altitude [ft]"));
        QVERIFY(f.CaptionOf(u"fuel_consumption_dry_track"_s).contains(u"gallons (US)"_s));
        QCOMPARE(f.Field(u"length"_s)->text(), QStringLiteral("2.486"));
        QCOMPARE(f.Field(u"width"_s)->text(), QStringLiteral("39.34"));
        QCOMPARE(f.Field(u"fuel_consumption_dry_track"_s)->text(), QStringLiteral("0.6605"));

        // Saving without touching the numbers leaves them as stored, not their rounded forms.
        f.Type(u"city"_s, QStringLiteral("Firenze"));
        // Had the shown 2.486 miles been converted back, 2.486 × 1609 = 3999.974 would have been
        // stored. The untouched fields must keep 4000, 12 and 2.5 instead.
        QVERIFY(f.page->SaveTracks());
        TracksDatabase read = f.ReadBack();
        QCOMPARE(f.Stored(read, u"Mugello"_s, u"length"_s), QStringLiteral("4000"));
        QCOMPARE(f.Stored(read, u"Mugello"_s, u"width"_s), QStringLiteral("12"));
        QCOMPARE(f.Stored(read, u"Mugello"_s, u"fuel_consumption_dry_track"_s), QStringLiteral("2.5"));

        // A typed value is converted back in full precision.
        f.Type(u"length"_s, QStringLiteral("2.5"));
        f.Type(u"fuel_consumption_dry_track"_s, QStringLiteral("1"));
        QVERIFY(f.page->SaveTracks());
        read = f.ReadBack();
        QCOMPARE(f.Stored(read, u"Mugello"_s, u"length"_s), QStringLiteral("4022.5"));
        QCOMPARE(f.Stored(read, u"Mugello"_s, u"fuel_consumption_dry_track"_s), QStringLiteral("3.785"));

        // Going back to metric re-captions the fields and shows the saved 4022.5 as is. Because
        // the page was just saved, the switch must not set the unsaved mark.
        f.page->SetUnits(kMetric);
        QCOMPARE(f.CaptionOf(u"length"_s), QStringLiteral("Length [m]"));
        QCOMPARE(f.CaptionOf(u"main_straight_length"_s), QStringLiteral("Main straight [m]"));
        QVERIFY(f.CaptionOf(u"fuel_consumption_dry_track"_s).contains(u"litres"_s));
        QCOMPARE(f.Field(u"length"_s)->text(), QStringLiteral("4022.5"));
        QVERIFY(!f.page->IsDirty());
    }

    // An unsaved typed value survives a unit change: 1609 m is shown again as "1.000" miles (1609
    // ÷ 1609), and the page stays dirty.
    void unitChangeKeepsUnsavedEdits()
    {
        PageFixture f;
        f.Type(u"length"_s, QStringLiteral("1609"));
        f.page->SetUnits(kUs);
        QCOMPARE(f.Field(u"length"_s)->text(), QStringLiteral("1.000"));
        QVERIFY(f.page->IsDirty());
    }

    // The listening spies sit on the selection source, so they see how other pages are told about
    // added, renamed and removed tracks.
    void addRenameCopyDelete()
    {
        PageFixture f;
        QSignalSpy listSpy(&f.selection, &SelectedTrackSource::ListChanged);
        QSignalSpy selectedSpy(&f.selection, &SelectedTrackSource::SelectionChanged);
        f.Type(u"city"_s, QStringLiteral("Firenze")); // an edit of the shown track is kept

        // The name is typed with spaces around it, and the new track appears as "Zolder", so the
        // name is trimmed. Before the blank new track is shown, the pending Mugello edit is moved
        // into its database record.
        f.dialogs.ExpectText(QStringLiteral(" Zolder "));
        QTest::mouseClick(f.Button(u"AddTrackButton"_s), Qt::LeftButton);
        QCOMPARE(f.NameQuestions(), QStringList{u"Add Track|Enter name of track|"_s});
        QCOMPARE(f.page->TrackNames(), (QStringList{u"Assen"_s, u"Mugello"_s, u"Zolder"_s}));
        QCOMPARE(f.Selector()->currentText(), QStringLiteral("Zolder"));
        QCOMPARE(f.Field(u"length"_s)->text(), QString());
        QCOMPARE(f.Field(u"city"_s)->text(), QString());
        QCOMPARE(f.Notes()->toPlainText(), QString());
        QCOMPARE(f.db.Record(f.db.IndexOf(u"Mugello"_s)).Value(u"city"_s), QStringLiteral("Firenze"));
        QVERIFY(f.page->IsDirty());
        QCOMPARE(listSpy.count(), 1);
        QCOMPARE(selectedSpy.last().at(0).toString(), QStringLiteral("Zolder"));

        // The length is typed before the rename, and it must survive the rename with the value
        // still in the field. The rename question is prefilled with the current name.
        f.Type(u"length"_s, QStringLiteral("3977"));
        f.dialogs.ExpectText(QStringLiteral("Circuit Zolder"));
        QTest::mouseClick(f.Button(u"EditTrackButton"_s), Qt::LeftButton);
        QCOMPARE(f.NameQuestions().last(), QStringLiteral("Edit track|Rename Zolder to|Zolder"));
        QCOMPARE(f.page->TrackNames(), (QStringList{u"Assen"_s, u"Mugello"_s, u"Circuit Zolder"_s}));
        QCOMPARE(f.Field(u"length"_s)->text(), QStringLiteral("3977"));
        QCOMPARE(selectedSpy.last().at(0).toString(), QStringLiteral("Circuit Zolder"));

        // Cancel on the copy question adds nothing. Ok adds "Copy of Circuit Zolder" with the same
        // length and selects it.
        f.Expect(QStringLiteral("Copy track Circuit Zolder?"), PromptAnswer::Cancel);
        QTest::mouseClick(f.Button(u"CopyTrackButton"_s), Qt::LeftButton);
        QCOMPARE(f.page->TrackNames().size(), 3);
        f.Expect(QStringLiteral("Copy track Circuit Zolder?"), PromptAnswer::Ok);
        QTest::mouseClick(f.Button(u"CopyTrackButton"_s), Qt::LeftButton);
        QCOMPARE(f.prompter.asked.last(), QStringLiteral("Copy track Circuit Zolder?"));
        QCOMPARE(f.page->SelectedTrackName(), QStringLiteral("Copy of Circuit Zolder"));
        QCOMPARE(f.Field(u"length"_s)->text(), QStringLiteral("3977"));

        // Cancel on the delete question keeps all four tracks. After Ok, Assen is shown with its
        // own length of 4542.
        f.Expect(QStringLiteral("Delete track Copy of Circuit Zolder?"), PromptAnswer::Cancel);
        QTest::mouseClick(f.Button(u"DeleteTrackButton"_s), Qt::LeftButton);
        QCOMPARE(f.page->TrackNames().size(), 4);
        f.Expect(QStringLiteral("Delete track Copy of Circuit Zolder?"), PromptAnswer::Ok);
        QTest::mouseClick(f.Button(u"DeleteTrackButton"_s), Qt::LeftButton);
        QCOMPARE(f.prompter.asked.last(), QStringLiteral("Delete track Copy of Circuit Zolder?"));
        QCOMPARE(f.page->TrackNames(), (QStringList{u"Assen"_s, u"Mugello"_s, u"Circuit Zolder"_s}));
        QCOMPARE(f.page->SelectedTrackName(), QStringLiteral("Assen"));
        QCOMPARE(f.Field(u"length"_s)->text(), QStringLiteral("4542"));

        // The page lists tracks in the order they were added, while the file read back lists them
        // sorted. The earlier Mugello edit and the typed Zolder length both reach the file.
        QVERIFY(f.page->SaveTracks());
        const TracksDatabase read = f.ReadBack();
        QCOMPARE(read.Names(),
                 (QStringList{u"Assen"_s, u"Circuit Zolder"_s, u"Mugello"_s})); // sorted on reading
        QCOMPARE(f.Stored(read, u"Circuit Zolder"_s, u"length"_s), QStringLiteral("3977"));
        QCOMPARE(f.Stored(read, u"Mugello"_s, u"city"_s), QStringLiteral("Firenze"));
    }

    // Both questions are queued up front. After Mugello is deleted Assen is shown, so the second
    // click asks about Assen. With no tracks left, the fields and Delete are disabled. Adding a
    // track enables them again with empty values.
    void deletingEveryTrackLeavesAnEmptyPage()
    {
        PageFixture f;
        f.Expect(QStringLiteral("Delete track Mugello?"), PromptAnswer::Ok);
        f.Expect(QStringLiteral("Delete track Assen?"), PromptAnswer::Ok);
        QTest::mouseClick(f.Button(u"DeleteTrackButton"_s), Qt::LeftButton);
        QTest::mouseClick(f.Button(u"DeleteTrackButton"_s), Qt::LeftButton);
        QVERIFY(f.page->TrackNames().isEmpty());
        QCOMPARE(f.Field(u"length"_s)->text(), QString());
        QVERIFY(!f.Field(u"length"_s)->isEnabled());
        QVERIFY(!f.Button(u"DeleteTrackButton"_s)->isEnabled());
        f.dialogs.ExpectText(QStringLiteral("New"));
        QTest::mouseClick(f.Button(u"AddTrackButton"_s), Qt::LeftButton);
        QCOMPARE(f.Field(u"city"_s)->text(), QString());
        QVERIFY(f.Field(u"city"_s)->isEnabled());
    }

    // The answers are matched to the messages by position. Name clashes ignore letter case:
    // "mugello" clashes with Mugello. Renaming Mugello to "MUGELLO" clashes only with itself and
    // is accepted, while "ASSEN" clashes with Assen. After a refused name, Yes or Ok opens the
    // name box again and No stops.
    void namesAreChecked_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<QStringList>("typed"); // "<cancel>" closes the name box
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("expectedNames");
        QTest::addColumn<QStringList>("expectedMessages");
        const QStringList both{u"Assen"_s, u"Mugello"_s};
        QTest::newRow("duplicate, not again")
            << false << QStringList{u"mugello"_s} << QStringList{u"No"_s} << both
            << QStringList{u"Track mugello already exists! Try again?"_s};
        QTest::newRow("duplicate, again with a new name")
            << false << QStringList{u"Assen"_s, u"Brno"_s} << QStringList{u"Yes"_s}
            << QStringList{u"Assen"_s, u"Mugello"_s, u"Brno"_s}
            << QStringList{u"Track Assen already exists! Try again?"_s};
        QTest::newRow("forbidden characters, then cancelled")
            << false << QStringList{u"Brno [new]"_s, u"<cancel>"_s} << QStringList{u"Ok"_s} << both
            << QStringList{u"A track name cannot contain \"[\", \"]\", \";\" or line breaks!"_s};
        QTest::newRow("blank name cancels quietly")
            << false << QStringList{u"   "_s} << QStringList{} << both << QStringList{};
        QTest::newRow("cancelled") << false << QStringList{u"<cancel>"_s} << QStringList{} << both
                                   << QStringList{};
        QTest::newRow("rename onto another track")
            << true << QStringList{u"ASSEN"_s} << QStringList{u"No"_s} << both
            << QStringList{u"Track ASSEN already exists! Try again?"_s};
        QTest::newRow("rename changing only the letter case")
            << true << QStringList{u"MUGELLO"_s} << QStringList{} << QStringList{u"Assen"_s, u"MUGELLO"_s}
            << QStringList{};
    }
    // All typed names are queued before the click, and the fake dialogs hand them out one per name
    // box. The page counts as dirty exactly when the list of names changed.
    void namesAreChecked()
    {
        QFETCH(bool, rename);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, expectedNames);
        QFETCH(QStringList, expectedMessages);
        PageFixture f;
        for (const QString& t : typed)
            f.dialogs.ExpectText(t == QLatin1String("<cancel>") ? std::optional<QString>()
                                                                : std::optional(t));
        for (int i = 0; i < expectedMessages.size(); ++i)
            f.Expect(expectedMessages[i], AnswerOf(answers.value(i)));
        QTest::mouseClick(f.Button(rename ? u"EditTrackButton"_s : u"AddTrackButton"_s), Qt::LeftButton);
        QCOMPARE(f.page->TrackNames(), expectedNames);
        QCOMPARE(f.prompter.asked, expectedMessages);
        QCOMPARE(f.page->IsDirty(), expectedNames != QStringList({u"Assen"_s, u"Mugello"_s}));
        // A refused name is offered again for correction.
        if (f.NameQuestions().size() > 1)
            QVERIFY(f.NameQuestions()[1].endsWith(QLatin1Char('|') + typed[0]));
    }

    // "1,4" passes the number check and is copied as typed, comma included. A filled other field
    // is never overwritten, an empty source copies nothing, and "1.2l" is refused without copying.
    void leavingADryOrWetFieldCopiesItIntoTheEmptyOther_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("otherBefore");
        QTest::addColumn<QString>("otherAfter");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("dry into empty wet") << "fuel_consumption_dry_track"
                                            << "1.25"
                                            << ""
                                            << "1.25" << QStringList{};
        QTest::newRow("wet into empty dry") << "fuel_consumption_wet_track"
                                            << "1,4"
                                            << ""
                                            << "1,4" << QStringList{};
        QTest::newRow("a filled wet stays") << "fuel_consumption_dry_track"
                                            << "1.25"
                                            << "1.5"
                                            << "1.5" << QStringList{};
        QTest::newRow("an empty dry copies nothing") << "fuel_consumption_dry_track"
                                                     << ""
                                                     << ""
                                                     << "" << QStringList{};
        QTest::newRow("a bad number is refused")
            << u"fuel_consumption_dry_track"_s << u"1.2l"_s << u""_s << u""_s
            << QStringList{u"Bad format, it must be a floating point value!"_s};
    }
    // A new track is added first so both fuel fields start empty; Mugello already has a dry value.
    // editingFinished is emitted by hand because no focus change is simulated. On a refusal focus
    // goes back to the field that was left.
    void leavingADryOrWetFieldCopiesItIntoTheEmptyOther()
    {
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(QString, otherBefore);
        QFETCH(QString, otherAfter);
        QFETCH(QStringList, messages);
        PageFixture f;
        f.dialogs.ExpectText(QStringLiteral("Brno"));
        QTest::mouseClick(f.Button(u"AddTrackButton"_s), Qt::LeftButton);
        const QString other = from == QLatin1String("fuel_consumption_dry_track")
                                  ? u"fuel_consumption_wet_track"_s
                                  : u"fuel_consumption_dry_track"_s;
        if (!otherBefore.isEmpty())
            f.Type(other, otherBefore);
        for (const QString& message : messages)
            f.Expect(message, PromptAnswer::Ok);
        f.Type(from, typed);
        Q_EMIT f.Field(from)->editingFinished();
        QCOMPARE(f.Field(other)->text(), otherAfter);
        QCOMPARE(f.prompter.asked, messages);
        if (!messages.isEmpty())
            QCOMPARE(f.page->focusWidget(), f.Field(from));
    }

    // "Yes" replaces the existing brno.png in the data folder with the imported one, and "No"
    // keeps the old bytes.
    void importAsksBeforeReplacingAFile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("pictureAfter");
        QTest::newRow("replace") << "Yes" << QByteArray("NEW");
        QTest::newRow("keep") << "No" << QByteArray("OLD");
    }
    // The unsaved Mugello edit made before the import is checked afterwards, to show that the
    // import neither saves nor discards it.
    void importAsksBeforeReplacingAFile()
    {
        QFETCH(QString, answer);
        QFETCH(QByteArray, pictureAfter);
        PageFixture f;
        f.Type(u"city"_s, QStringLiteral("Firenze")); // unsaved before the import, still unsaved after it
        QTemporaryDir source;
        const QString file = source.filePath(QStringLiteral("tracks.txt"));
        // Assen in this file has length 9999, to show that an existing track is not overwritten.
        // Brno's picture has a relative Windows path and its movie sits in the source's Movies
        // folder.
        WriteBytes(
            file,
            "[general]\r\nversion=1.0;\r\n[tracks]\r\ntrack1=Zolder;\r\ntrack2=Brno;\r\ntrack3=Assen;\r\n"
            "[Zolder]\r\nlength=3977;\r\npicture=zolder.png;\r\n"
            "[Brno]\r\nlength=5403;\r\npicture=.\\Tracks\\brno.png;\r\nmovie=brno.avi;\r\n"
            "[Assen]\r\nlength=9999;\r\n");
        // brno.png is placed beside the chosen file, not in a Tracks folder under it, and in the
        // "replace" row these bytes are the ones that arrive.
        WriteBytes(source.filePath(QStringLiteral("brno.png")), "NEW");
        WriteBytes(source.filePath(QStringLiteral("zolder.png")), "Z");
        WriteBytes(source.filePath(QStringLiteral("Movies/brno.avi")), "AVI");
        WriteBytes(f.dir.filePath(QStringLiteral("Tracks/brno.png")), "OLD");

        QStringList offered, existing;
        f.dialogs.ExpectOpenFile(file);
        // The selector stands in for the import dialog. It records the names offered and those
        // already present, then ticks Brno only.
        f.page->SetImportSelector([&](const QStringList& names, const QStringList& present) {
            offered = names;
            existing = present;
            return std::optional<QStringList>(QStringList{u"Brno"_s});
        });
        // The question shows the target path with native separators, so the expected text is built
        // the same way.
        const QString target = QDir::toNativeSeparators(f.dir.filePath(QStringLiteral("Tracks/brno.png")));
        f.Expect(QStringLiteral("The file %1 exists, overwrite it?").arg(target), AnswerOf(answer));
        QSignalSpy listSpy(&f.selection, &SelectedTrackSource::ListChanged);
        QTest::mouseClick(f.Button(u"ImportTracksButton"_s), Qt::LeftButton);

        // The offered names come sorted, whatever their order in the file. Only Brno's picture and
        // movie are copied: the movie goes to Tracks/Movies and Zolder's picture stays behind.
        // Assen keeps 4542, Mugello stays shown and dirty, and other pages hear of one list
        // change.
        QCOMPARE(offered, (QStringList{u"Assen"_s, u"Brno"_s, u"Zolder"_s}));
        QVERIFY(existing.contains(u"Assen"_s));
        QCOMPARE(f.prompter.asked,
                 QStringList{QStringLiteral("The file %1 exists, overwrite it?").arg(target)});
        QCOMPARE(ReadBytes(f.dir.filePath(QStringLiteral("Tracks/brno.png"))), pictureAfter);
        QCOMPARE(ReadBytes(f.dir.filePath(QStringLiteral("Tracks/Movies/brno.avi"))), QByteArray("AVI"));
        QVERIFY(!QFileInfo::exists(f.dir.filePath(QStringLiteral("Tracks/zolder.png")))); // not ticked
        QCOMPARE(f.page->TrackNames(), (QStringList{u"Assen"_s, u"Mugello"_s, u"Brno"_s}));
        QCOMPARE(f.db.GetTrackLength(u"Assen"_s), QStringLiteral("4542"));
        QCOMPARE(f.page->SelectedTrackName(), QStringLiteral("Mugello"));
        QCOMPARE(f.Field(u"city"_s)->text(), QStringLiteral("Firenze"));
        QVERIFY(f.page->IsDirty());
        QCOMPARE(listSpy.count(), 1);
    }

    // Importing the page's own tracks file and picking only Assen, which is already present, adds
    // nothing and leaves the unsaved mark as it was.
    void importOfNothingKeepsTheUnsavedState()
    {
        PageFixture f;
        f.Type(u"city"_s, QStringLiteral("Firenze"));
        f.dialogs.ExpectOpenFile(f.TracksFile());
        f.page->SetImportSelector([](const QStringList&, const QStringList&) {
            return std::optional<QStringList>(QStringList{u"Assen"_s}); // already present: nothing added
        });
        QTest::mouseClick(f.Button(u"ImportTracksButton"_s), Qt::LeftButton);
        QCOMPARE(f.page->TrackNames(), (QStringList{u"Assen"_s, u"Mugello"_s}));
        QVERIFY(f.page->IsDirty());
    }

    // messages is how many questions are expected. With a failed write there are two: the save
    // question, then the runner's "Cannot create file" message.
    void leaveCheck_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("writeFails");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<bool>("dirtyAfter");
        QTest::addColumn<int>("messages");
        QTest::newRow("nothing unsaved") << false << "" << false << true << false << 0;
        QTest::newRow("yes saves") << true << "Yes" << false << true << false << 1;
        QTest::newRow("no goes on unsaved") << true << "No" << false << true << true << 1;
        QTest::newRow("cancel stays") << true << "Cancel" << false << false << true << 1;
        QTest::newRow("yes with a failed write stays") << true << "Yes" << true << false << true << 2;
    }
    // TracksTabSheetExit returns whether leaving may go on. Its question reads "Unsaved Track
    // changes exists", unlike the one for switching tracks. In every case the typed city is still
    // in the field afterwards.
    void leaveCheck()
    {
        QFETCH(bool, edited);
        QFETCH(QString, answer);
        QFETCH(bool, writeFails);
        QFETCH(bool, goesOn);
        QFETCH(bool, dirtyAfter);
        QFETCH(int, messages);
        PageFixture f;
        if (edited)
            f.Type(u"city"_s, QStringLiteral("Firenze"));
        if (writeFails) {
            // A file where the tracks folder should be: no one, not even an administrator, can write there.
            QVERIFY(QDir(f.dir.filePath(QStringLiteral("Tracks"))).removeRecursively());
            WriteBytes(f.dir.filePath(QStringLiteral("Tracks")), "x");
        }
        if (edited)
            f.Expect(QStringLiteral("Unsaved Track changes exists, save now?"), AnswerOf(answer));
        // Only the start of the message is matched, because the rest holds the temporary path.
        if (writeFails)
            f.prompter.ExpectStartingWith(QStringLiteral("Cannot create file "), PromptAnswer::Ok);
        QCOMPARE(f.page->TracksTabSheetExit(), goesOn);
        QCOMPARE(f.page->IsDirty(), dirtyAfter);
        QCOMPARE(f.prompter.asked.size(), messages);
        if (messages > 0)
            QCOMPARE(f.prompter.asked[0], QStringLiteral("Unsaved Track changes exists, save now?"));
        if (answer == QLatin1String("Yes") && !writeFails)
            QCOMPARE(f.Stored(f.ReadBack(), u"Mugello"_s, u"city"_s), QStringLiteral("Firenze"));
        QCOMPARE(f.Field(u"city"_s)->text(),
                 edited ? QStringLiteral("Firenze") : QStringLiteral("Scarperia"));
    }

    // selected is what SelectedTrackSource::Choose returns. An unknown name returns false and asks
    // nothing, since no question is queued for it. Choosing the track already shown returns true,
    // also without a question.
    void selectingFromAnotherPageRunsTheLeaveCheck_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("cancel keeps the track") << "Assen"
                                                << "Cancel" << false << "Mugello";
        QTest::newRow("no switches, edit kept in memory") << "Assen"
                                                          << "No" << true << "Assen";
        QTest::newRow("yes saves and switches") << "Assen"
                                                << "Yes" << true << "Assen";
        QTest::newRow("unknown name") << "Brno"
                                      << "Yes" << false << "Mugello";
        QTest::newRow("same track asks nothing") << "Mugello"
                                                 << "Cancel" << true << "Mugello";
    }
    // Another page chooses through the selection source, and the page runs the same leave check as
    // when leaving the tab. The combo box must follow, and SelectionChanged fires only when the
    // shown track really changes.
    void selectingFromAnotherPageRunsTheLeaveCheck()
    {
        QFETCH(QString, name);
        QFETCH(QString, answer);
        QFETCH(bool, selected);
        QFETCH(QString, shownAfter);
        PageFixture f;
        QSignalSpy selectedSpy(&f.selection, &SelectedTrackSource::SelectionChanged);
        f.Type(u"city"_s, QStringLiteral("Firenze"));
        if (name == QLatin1String("Assen"))
            f.Expect(QStringLiteral("Unsaved Track changes exists, save now?"), AnswerOf(answer));
        QCOMPARE(f.selection.Choose(name), selected);
        QCOMPARE(f.page->SelectedTrackName(), shownAfter);
        QCOMPARE(f.Selector()->currentText(), shownAfter);
        QCOMPARE(selectedSpy.count(), shownAfter != QLatin1String("Mugello") ? 1 : 0);
        // The edit is never lost: still shown, or kept in the record when another track is shown.
        if (shownAfter == QLatin1String("Mugello"))
            QCOMPARE(f.Field(u"city"_s)->text(), QStringLiteral("Firenze"));
        else
            QCOMPARE(f.db.Record(f.db.IndexOf(u"Mugello"_s)).Value(u"city"_s), QStringLiteral("Firenze"));
        // Only "Yes" on a real switch saves, so every other case leaves the page dirty.
        QCOMPARE(f.page->IsDirty(), answer != QLatin1String("Yes") || name != QLatin1String("Assen"));
    }

    // Yes on the switch question starts a save, which is refused because the length was cleared.
    // The switch is then abandoned: the page still shows Mugello, and the combo box is put back to
    // it.
    void switchingTracksStaysWhenTheSaveIsRefused()
    {
        PageFixture f;
        f.Type(u"length"_s, QString());
        f.Expect(QStringLiteral("Unsaved changes exists, save now?"), PromptAnswer::Yes);
        f.Expect(QStringLiteral("You have to enter a track length"), PromptAnswer::Ok);
        f.Choose(QStringLiteral("Assen"));
        QCOMPARE(f.prompter.asked, (QStringList{u"Unsaved changes exists, save now?"_s,
                                                u"You have to enter a track length"_s}));
        QCOMPARE(f.page->SelectedTrackName(), QStringLiteral("Mugello"));
        QCOMPARE(f.Selector()->currentText(), QStringLiteral("Mugello"));
    }

    // A real 40 × 20 PNG is needed because the page checks that the chosen file is a picture. The
    // file dialog opens in the Tracks folder, the picture is copied there, and the record holds
    // the copy's absolute path until saving.
    void trackMapIsCopiedIntoTheTracksFolder()
    {
        PageFixture f;
        QTemporaryDir pictures;
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(pictures.filePath(QStringLiteral("map.png"))));
        QString chosen = pictures.filePath(QStringLiteral("map.png"));
        f.dialogs.ExpectOpenFile(chosen);
        auto* panel = f.page->findChild<TrackMapPanel*>();
        QVERIFY(!panel->HasPicture());

        QTest::mouseClick(f.Button(u"SelectTrackMapButton"_s), Qt::LeftButton);
        // Comparing as QDir objects rather than strings ignores differences such as separators.
        QCOMPARE(QDir(f.dialogs.requests.back().start), QDir(f.dir.filePath(QStringLiteral("Tracks"))));
        const QString copy = f.dir.filePath(QStringLiteral("Tracks/map.png"));
        QVERIFY(QFileInfo(copy).isFile());
        QVERIFY(panel->HasPicture());
        QVERIFY(f.page->IsDirty());
        QCOMPARE(f.db.Record(f.db.IndexOf(u"Mugello"_s)).Value(u"picture"_s), copy);

        // A different file of the same name: asked first, kept on No, and the record does not change.
        WriteBytes(pictures.filePath(QStringLiteral("elsewhere/map.png")), "not this one");
        chosen = pictures.filePath(QStringLiteral("elsewhere/map.png"));
        f.dialogs.ExpectOpenFile(chosen);
        f.Expect(QStringLiteral("The file %1 exists, overwrite it?").arg(QDir::toNativeSeparators(copy)),
                 PromptAnswer::No);
        // On No only the overwrite question is asked. The copy keeps its 40 × 20 size, so the
        // other file did not replace it.
        QTest::mouseClick(f.Button(u"SelectTrackMapButton"_s), Qt::LeftButton);
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY(f.prompter.asked[0].startsWith(u"The file "_s));
        QCOMPARE(QImage(copy).size(), QSize(40, 20));

        // Not a picture, let alone the tracks file of another folder.
        const QByteArray tracksBefore = ReadBytes(f.TracksFile());
        WriteBytes(pictures.filePath(QStringLiteral("tracks.txt")), "[tracks]");
        chosen = pictures.filePath(QStringLiteral("tracks.txt"));
        f.dialogs.ExpectOpenFile(chosen);
        f.Expect(QDir::toNativeSeparators(chosen) + QStringLiteral(" is not a picture."), PromptAnswer::Ok);
        // A file that is not a picture is refused with a message, and the tracks file is left
        // untouched.
        QTest::mouseClick(f.Button(u"SelectTrackMapButton"_s), Qt::LeftButton);
        QVERIFY(f.prompter.asked.last().endsWith(u" is not a picture."_s));
        QCOMPARE(ReadBytes(f.TracksFile()), tracksBefore);

        // On saving, the picture path is written relative to the data folder. After reloading, the
        // panel still finds the picture through that relative path.
        QVERIFY(f.page->SaveTracks());
        QCOMPARE(f.Stored(f.ReadBack(), u"Mugello"_s, u"picture"_s), QStringLiteral(".\\Tracks\\map.png"));
        f.page->ReloadFromDatabase();
        QVERIFY(panel->HasPicture());
    }

    // A web address is stored as given, after a note that it plays in the default player. A file
    // outside the movies folder brings a copy question: Yes stores the copy's path, No the
    // original's. A missing file is stored without a question, but the viewer button stays
    // disabled.
    void movieChoice_data()
    {
        QTest::addColumn<QString>("typed"); // "$SRC" stands for a file outside the movies folder
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored"); // "$COPY": the copy in Tracks/Movies
        QTest::addColumn<bool>("viewer");
        QTest::newRow("web address") << "https://example.org/onboard"
                                     << ""
                                     << "This file must be played using your default player,\nto play it in "
                                        "Pacewright first download it and then select the\ndownloaded file"
                                     << "https://example.org/onboard" << true;
        QTest::newRow("file copied")
            << "$SRC"
            << "Yes"
            << "This file is not located in the Tracks\\Movies folder\ndo you want to "
               "copy it there?"
            << "$COPY" << true;
        QTest::newRow("file used where it is")
            << "$SRC"
            << "No"
            << "This file is not located in the Tracks\\Movies folder\ndo you "
               "want to copy it there?"
            << "$SRC" << true;
        QTest::newRow("missing file") << "/nowhere/lap.mp4"
                                      << ""
                                      << ""
                                      << "/nowhere/lap.mp4" << false;
    }
    // The placeholders are replaced with paths in this run's temporary folders. offered starts as
    // "<not asked>", so finding it empty shows that the chooser ran and received Mugello's empty
    // movie value. The copy exists only after Yes, and every row leaves the page dirty.
    void movieChoice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        QFETCH(bool, viewer);
        PageFixture f;
        QTemporaryDir movies;
        const QString source = movies.filePath(QStringLiteral("lap.mp4"));
        WriteBytes(source, "MP4");
        const QString copy = f.dir.filePath(QStringLiteral("Tracks/Movies/lap.mp4"));
        typed.replace(QLatin1String("$SRC"), source);
        stored.replace(QLatin1String("$SRC"), source).replace(QLatin1String("$COPY"), copy);
        QString offered = QStringLiteral("<not asked>");
        f.page->SetMovieChooser([&](const QString& current) {
            offered = current;
            return std::optional<QString>(typed);
        });
        if (!message.isEmpty())
            f.Expect(message, answer.isEmpty() ? PromptAnswer::Ok : AnswerOf(answer));
        QTest::mouseClick(f.Button(u"SelectMovieButton"_s), Qt::LeftButton);
        QCOMPARE(offered, QString());
        QCOMPARE(f.prompter.asked, message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(f.db.Record(f.db.IndexOf(u"Mugello"_s)).Value(u"movie"_s), stored);
        QCOMPARE(QFileInfo::exists(copy), answer == QLatin1String("Yes"));
        QCOMPARE(f.Button(u"ExternalViewerButton"_s)->isEnabled(), viewer);
        QVERIFY(f.page->IsDirty());
    }

    // The home page value read from the fixture file is checked before anything is opened. The
    // message says it is refused because it is not an http or https address.
    void linksFromTheFileAreCheckedBeforeOpening()
    {
        PageFixture f; // Mugello's home page in the file is "javascript:alert(1)"
        f.Expect(QStringLiteral("javascript:alert(1) is not a web address (http or https)."),
                 PromptAnswer::Ok);
        QTest::mouseClick(f.Button(u"HomePageButton"_s), Qt::LeftButton);
        QCOMPARE(f.prompter.asked.size(), 1);
        QVERIFY(f.prompter.asked[0].startsWith(u"javascript:alert(1) "_s));
        // An address with a query part after "?" is refused as an e-mail address before any mail
        // is written.
        f.Type(u"contact1_email"_s, QStringLiteral("a@example.org?bcc=b@example.org"));
        f.Expect(QStringLiteral("a@example.org?bcc=b@example.org is not a valid e-mail address."),
                 PromptAnswer::Ok);
        QTest::mouseClick(f.Button(u"WriteEmailButton1"_s), Qt::LeftButton);
        QCOMPARE(f.prompter.asked.size(), 2);
        QVERIFY(f.prompter.asked[1].startsWith(u"a@example.org?bcc"_s));
    }

    // Names already present are matched regardless of letter case, so "assen" disables "Assen". A
    // disabled item stays unchecked even when select-all is ticked again, and "Mugello", which is
    // present but not offered, has no effect. Select-all starts ticked and controls only the
    // enabled items.
    void importDialogOffersOnlyNewTracks()
    {
        SelectTracksToImportDialog dialog({u"Alpha"_s, u"Assen"_s, u"Beta"_s}, {u"assen"_s, u"Mugello"_s});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Import Tracks"));
        QListWidget* list = dialog.List();
        QVERIFY(!(list->item(1)->flags() & Qt::ItemIsEnabled));
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
        QVERIFY(dialog.SelectAllBox()->isChecked());
        QCOMPARE(dialog.ChosenNames(), (QStringList{u"Alpha"_s, u"Beta"_s}));
        dialog.SelectAllBox()->setChecked(false);
        QCOMPARE(dialog.ChosenNames(), QStringList{});
        list->item(2)->setCheckState(Qt::Checked);
        QCOMPARE(dialog.ChosenNames(), QStringList{u"Beta"_s});
        dialog.SelectAllBox()->setChecked(true);
        QCOMPARE(dialog.ChosenNames(), (QStringList{u"Alpha"_s, u"Beta"_s}));
        QCOMPARE(list->item(1)->checkState(), Qt::Unchecked);
    }

    // The dialog opens with the current movie name and the given folder. The name it returns has
    // the surrounding spaces removed.
    void movieDialogGivesTheTrimmedName()
    {
        SelectMovieDialog dialog(QStringLiteral("old.avi"), QDir::tempPath());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Movie"));
        QCOMPARE(dialog.NameEdit()->text(), QStringLiteral("old.avi"));
        dialog.NameEdit()->setText(QStringLiteral("  https://example.org/lap  "));
        QCOMPARE(dialog.MovieName(), QStringLiteral("https://example.org/lap"));
    }
};

// Creates the application object that the widget tests need, then runs every private slot, data
// rows included.
QTEST_MAIN(TestTracksPage)
#include "tst_trackspage.moc"
