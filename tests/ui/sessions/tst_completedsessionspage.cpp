// The "Completed" page over the fixture folder, offscreen: tree and list, hidden columns coming back,
// sorting by the stored keys, filters and the last node kept in the settings, plain-text tips, the
// commands by selection (open, open setup, delete with its question, compare and export when offered),
// the one message about damaged files, remembered column and tree widths, and a picture of the page.
#include "Fakes.h"
#include "SessionFolderFixture.h"
#include "core/foundation/RegistryValues.h"
#include "core/foundation/Settings.h"
#include "ui/sessions/CompletedSessionsModel.h"
#include "ui/sessions/CompletedSessionsPage.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTreeWidget>
#include <memory>

using namespace Qt::StringLiterals;

using namespace pw;
using namespace pw::test;

namespace {

// Owns everything a page needs: the fixture folder, the settings, a scripted prompter and a
// registry INI file in a temporary folder. The page is held by pointer so that Open can build a
// fresh one over the same settings and registry.
struct PageFixture {
    SessionFolderFixture data;
    Settings settings;
    FakePrompter prompter;
    QTemporaryDir registryDir;
    // The registry is built from registryDir's path, so registryDir must be declared above it;
    // members are constructed in declaration order.
    QSettings registry{registryDir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat};
    // The page is declared last, so it is destroyed first, while the settings, prompter and
    // registry it was given still exist.
    std::unique_ptr<CompletedSessionsPage> page;

    // Each new page names the one damaged file of the fixture once.
    CompletedSessionsPage& Open()
    {
        // The expectation is set before the page is built and refreshed, so the prompter already
        // holds its answer when the page reports the damaged fixture file.
        prompter.Expect(ProblemFilesMessage({QStringLiteral("Sessions/damaged.ses")}), PromptAnswer::Ok);
        // Assigning a new page replaces any earlier one. The old page is destroyed only after the
        // new one is built, and any reference to it is left dangling.
        page = std::make_unique<CompletedSessionsPage>(settings, prompter, data.DataFolder(), &registry);
        page->Refresh();
        return *page;
    }

    // Finds a tree item by "Top" or "Top/Child", matching column 0 text, and searches only two
    // levels. For "Track/Spa" it takes the top node "Track" and then its child "Spa". If a top
    // node with the right text has no matching child, the search moves on to later top nodes.
    QTreeWidgetItem* Node(const QString& path) const
    {
        const QStringList parts = path.split(QLatin1Char('/'));
        QTreeWidget* tree = page->Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = tree->topLevelItem(i);
            if (top->text(0) != parts[0])
                continue;
            // A one-part path returns the top node itself.
            if (parts.size() == 1)
                return top;
            for (int c = 0; c < top->childCount(); ++c) {
                if (top->child(c)->text(0) == parts[1])
                    return top->child(c);
            }
        }
        // Returns null when nothing matches; Select turns this into a failed check that names the
        // path.
        return nullptr;
    }

    void Select(const QString& path) const
    {
        QTreeWidgetItem* item = Node(path);
        // QVERIFY2 in a void helper returns only from the helper, so the calling test goes on
        // after a missing node.
        QVERIFY2(item, qPrintable(path));
        page->Tree()->setCurrentItem(item);
    }

    // The file names the list shows, in its order.
    QStringList Listed() const
    {
        QStringList names;
        QAbstractItemModel* m = page->List()->model();
        for (int r = 0; r < m->rowCount(); ++r)
            names << QFileInfo(m->index(r, 0).data(CompletedSessionsModel::PathRole).toString()).fileName();
        return names;
    }

    void SelectRows(const QList<int>& rows) const
    {
        QTableView* list = page->List();
        // Clearing first means an empty list leaves nothing selected, as the "none" context-menu
        // case needs.
        list->clearSelection();
        // Each row is added whole, with Select and Rows, so rows picked earlier stay selected.
        for (const int r : rows)
            list->selectionModel()->select(list->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Gives -1 when the name is not listed, because indexOf does; the cast narrows qsizetype to
    // int.
    int RowOf(const QString& fileName) const { return static_cast<int>(Listed().indexOf(fileName)); }

    QStringList TopNodes() const
    {
        QStringList texts;
        for (int i = 0; i < page->Tree()->topLevelItemCount(); ++i)
            texts << page->Tree()->topLevelItem(i)->text(0);
        return texts;
    }
};

// Gathers action texts in menu order, keeping the ampersands of the mnemonics, so tests compare
// them against "&Load this session" and the like.
QStringList MenuTexts(QMenu& menu)
{
    QStringList texts;
    for (QAction* a : menu.actions())
        texts << a->text();
    return texts;
}

} // namespace

class TestCompletedSessionsPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A C default locale keeps the numbers and dates the page formats the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void treeAndListOfTheFixture()
    {
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        QCOMPARE(f.TopNodes(),
                 (QStringList{u"All sessions"_s, u"Incomplete"_s, u"Year"_s, u"Track"_s, u"Driver"_s,
                              u"Event"_s, u"Engine"_s, u"Type"_s, u"Best laps"_s}));
        // Complete sessions by date; the program's own columns are never shown.
        QCOMPARE(f.Listed(), (QStringList{u"Spa race 2023.ses"_s, u"Assen practice 2023.ses"_s,
                                          u"Spa practice 2024.SES"_s, u"open lap.ses"_s,
                                          u"Spa race 2024.ses"_s, u"no start.ses"_s}));
        // Every column from kShownSessionColumns up to kSessionColumnCount is hidden in the view,
        // though the model still has it.
        for (int c = kShownSessionColumns; c < kSessionColumnCount; ++c)
            QVERIFY(page.List()->isColumnHidden(c));
        // With the default settings the air density heading reads "RAD";
        // showingAgainFollowsTheVehicleType turns on mUseAD and expects "AD".
        QCOMPARE(page.List()->model()->headerData(kColAirDensity, Qt::Horizontal).toString(),
                 QStringLiteral("RAD"));
        // The Incomplete node lists the damaged and zero-lap files, which All sessions leaves out.
        f.Select(QStringLiteral("Incomplete"));
        QCOMPARE(f.Listed(), (QStringList{u"damaged.ses"_s, u"zero laps.ses"_s}));
    }

    // The vehicle type and units come from the settings at each showing.
    void showingAgainFollowsTheVehicleType()
    {
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        // The settings change after the page exists, and nothing is picked up until Refresh, which
        // returns true here.
        f.settings.mVehicleTypeStr = QStringLiteral("car");
        f.settings.mUseAD = true;
        QVERIFY(page.Refresh());
        QCOMPARE(f.Listed(), QStringList{u"car.ses"_s});
        QCOMPARE(page.List()->model()->headerData(kColAirDensity, Qt::Horizontal).toString(),
                 QStringLiteral("AD"));
        // With the single car session, only All sessions and Best laps remain as top nodes; the
        // grouping nodes are gone.
        QCOMPARE(f.TopNodes(), (QStringList{u"All sessions"_s, u"Best laps"_s}));
    }

    void theDamagedFileIsNamedOnce()
    {
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        QCOMPARE(f.prompter.asked,
                 QStringList{ProblemFilesMessage({QStringLiteral("Sessions/damaged.ses")})});
        // A second Refresh does not name the damaged file again, so the record stays at one
        // question.
        page.Refresh();
        QCOMPARE(f.prompter.asked.size(), 1);
    }

    void aHiddenColumnComesBack()
    {
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        // The width is set while the Track column is visible, so the later check proves it
        // survives being hidden.
        page.List()->setColumnWidth(kColTrack, 140);
        f.Select(QStringLiteral("Track/Spa"));
        // Under a Track node every row shares the same track, and the column is hidden.
        QVERIFY(page.List()->isColumnHidden(kColTrack));
        QCOMPARE(f.Listed(), (QStringList{u"Spa race 2023.ses"_s, u"Spa practice 2024.SES"_s,
                                          u"open lap.ses"_s, u"Spa race 2024.ses"_s}));
        f.Select(QStringLiteral("All sessions"));
        QVERIFY(!page.List()->isColumnHidden(kColTrack));
        // Back under All sessions the column shows again with the 140 set before it was hidden.
        QCOMPARE(page.List()->columnWidth(kColTrack), 140);
    }

    void sorting_data()
    {
        // Each row gives the column to sort, the direction, and the file names expected in order.
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("descending");
        QTest::addColumn<QStringList>("order");
        // Same day: the practice at 9.00 before the open lap at 14.24.
        QTest::newRow("date by the stored start")
            << int(kColDate) << false
            << QStringList{u"Spa race 2023.ses"_s, u"Assen practice 2023.ses"_s, u"Spa practice 2024.SES"_s,
                           u"open lap.ses"_s,      u"Spa race 2024.ses"_s,       u"no start.ses"_s};
        // This row is the exact reverse of the ascending date row.
        QTest::newRow("date descending")
            << int(kColDate) << true
            << QStringList{u"no start.ses"_s,          u"Spa race 2024.ses"_s,       u"open lap.ses"_s,
                           u"Spa practice 2024.SES"_s, u"Assen practice 2023.ses"_s, u"Spa race 2023.ses"_s};
        // By milliseconds: no finished lap (0) first, equal laps in index order.
        QTest::newRow("best lap by milliseconds")
            << int(kColBestLap) << false
            << QStringList{u"open lap.ses"_s,          u"Spa race 2023.ses"_s,       u"Spa race 2024.ses"_s,
                           u"Spa practice 2024.SES"_s, u"Assen practice 2023.ses"_s, u"no start.ses"_s};
        // Descending reverses everything, equal keys included.
        QTest::newRow("laps as numbers, descending")
            << int(kColLaps) << true
            << QStringList{u"Spa race 2023.ses"_s,       u"Spa race 2024.ses"_s, u"Spa practice 2024.SES"_s,
                           u"Assen practice 2023.ses"_s, u"no start.ses"_s,      u"open lap.ses"_s};
    }

    void sorting()
    {
        QFETCH(int, column);
        QFETCH(bool, descending);
        QFETCH(QStringList, order);
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        // Sorts through the view directly, with no header clicks, so only the model's sort keys
        // are tested.
        page.List()->sortByColumn(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCOMPARE(f.Listed(), order);
    }

    void clickingAHeadingTogglesOnlyTheCurrentColumn()
    {
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        // The page is sized and shown so that header sections have real positions. Each click
        // lands 10 px inside a section's left edge, at mid-height.
        page.resize(1366, 768);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QHeaderView* header = page.List()->horizontalHeader();
        auto click = [&](int section) {
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
        };
        // One click on the date turns it descending, so the page starts sorted ascending by date
        // and a click on the current column flips it.
        click(kColDate);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(f.Listed().first(), QStringLiteral("no start.ses"));
        // A click on another column starts it ascending rather than carrying over the descending
        // order.
        click(kColDriver);
        QCOMPARE(header->sortIndicatorSection(), int(kColDriver));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(f.Listed().first(), QStringLiteral("Spa race 2023.ses")); // Anna
    }

    void filtersAndNodeKeptInTheSettings()
    {
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        QComboBox* drivers = page.FilterBox(SessionFilter::Driver);
        // Three entries: the "<All drivers>" item and two drivers. Index 2 is "Bert".
        QCOMPARE(drivers->count(), 3);
        QCOMPARE(drivers->itemText(0), QStringLiteral("<All drivers>"));
        drivers->setCurrentIndex(2);
        // setCurrentIndex does not emit activated, which QComboBox emits only on a user's choice,
        // so the test emits it by hand.
        Q_EMIT drivers->activated(2);
        QCOMPARE(f.settings.mSessionFilterDriver, QStringLiteral("Bert"));
        // Once a driver is chosen, the Driver grouping node leaves the tree.
        QVERIFY(!f.TopNodes().contains(QStringLiteral("Driver")));
        QCOMPARE(f.Listed(), (QStringList{u"Assen practice 2023.ses"_s, u"Spa race 2024.ses"_s}));
        f.Select(QStringLiteral("Track/Assen"));
        QCOMPARE(f.settings.mSelectedCompletedSessionNodeText, QStringLiteral("Assen"));

        // A new page over the same settings comes back to the same view.
        f.prompter.asked.clear();
        // Open replaces the page, so `page` from above must not be used past this line.
        CompletedSessionsPage& again = f.Open();
        QCOMPARE(again.FilterBox(SessionFilter::Driver)->currentText(), QStringLiteral("Bert"));
        QCOMPARE(again.Tree()->currentItem()->text(0), QStringLiteral("Assen"));
        // Both the driver filter and the Assen node come back, leaving Bert's one Assen session.
        QCOMPARE(f.Listed(), QStringList{u"Assen practice 2023.ses"_s});
        // The untouched year filter is stored as its all-years text.
        QCOMPARE(f.settings.mSessionFilterYear, QStringLiteral("<All years>"));
    }

    void hoverTipIsPlainText()
    {
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        // The tip of column 3 of one row is checked for its notes.
        const QString tip = page.List()
                                ->model()
                                ->index(f.RowOf(QStringLiteral("Spa race 2023.ses")), 3)
                                .data(Qt::ToolTipRole)
                                .toString();
        // Read as HTML, real markup would vanish. The literal "<b>later</b>" surviving in the
        // plain text shows the notes were escaped.
        QTextDocument shown;
        shown.setHtml(tip);
        QCOMPARE(shown.toPlainText(),
                 QStringLiteral("Session: Spa race 2023.ses\nDriver Notes\nBrake <b>later</b> into turn 1\n"
                                "Rear slides out of La Source\n\nVehicle Notes\nChain & sprocket ok"));
    }

    void openCommands()
    {
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        QSignalSpy open(&page, &CompletedSessionsPage::OpenSessionRequested);
        QSignalSpy setup(&page, &CompletedSessionsPage::OpenSetupRequested);
        // With nothing selected, Open is disabled from the start.
        QVERIFY(!page.OpenAction()->isEnabled());
        f.SelectRows({f.RowOf(QStringLiteral("open lap.ses"))});
        QVERIFY(page.OpenAction()->isEnabled());
        page.OpenAction()->trigger();
        page.OpenSetupAction()->trigger();
        // This session lives in the fixture's Spa subfolder, and the signals carry its full path.
        const QString path = f.data.File(QStringLiteral("Spa/open lap.ses"));
        QCOMPARE(open.size(), 1);
        QCOMPARE(open.at(0).at(0).toString(), path);
        QCOMPARE(setup.at(0).at(0).toString(), path);
        // A double-click on the current row opens it as well, bringing the count to 2.
        Q_EMIT page.List()->doubleClicked(page.List()->currentIndex());
        QCOMPARE(open.size(), 2);

        // A file gone since the page was shown is not opened; two sessions are no one to open.
        QVERIFY(QFile::remove(path));
        // The file is gone, so triggering Open emits nothing.
        page.OpenAction()->trigger();
        QCOMPARE(open.size(), 2);
        f.SelectRows({0, 1});
        QVERIFY(!page.OpenAction()->isEnabled());
        // OpenSelected is called directly with two rows, which shows the method itself refuses
        // them and not only the disabled action.
        page.OpenSelected();
        QCOMPARE(open.size(), 2);
    }

    void contextMenuBySelection_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("offered"); // compare and export available
        QTest::addColumn<QStringList>("entries");
        // Even with compare and export offered, an empty selection gives an empty menu.
        QTest::newRow("none") << QList<int>{} << true << QStringList{};
        QTest::newRow("one") << QList<int>{0} << false
                             << QStringList{u"&Load this session"_s, u"L&oad setup only"_s,
                                            u"&Delete session(s)"_s};
        // Load and setup entries need exactly one row, so two rows without the offers leave only
        // Delete.
        QTest::newRow("two") << QList<int>{0, 1} << false << QStringList{u"&Delete session(s)"_s};
        QTest::newRow("two, compare and export offered")
            << QList<int>{0, 1} << true
            << QStringList{u"&Delete session(s)"_s, u"Compare selected sessions"_s,
                           u"Export selected session(s) to HTML"_s,
                           u"Export statistics of selected session(s)"_s};
    }

    void contextMenuBySelection()
    {
        QFETCH(QList<int>, rows);
        QFETCH(bool, offered);
        QFETCH(QStringList, entries);
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        page.SetCompareAvailable(offered);
        page.SetExportAvailable(offered);
        f.SelectRows(rows);
        const std::unique_ptr<QMenu> menu = page.BuildContextMenu();
        QCOMPARE(MenuTexts(*menu), entries);
        // Compare needs the offer and at least two rows; export needs the offer and one row;
        // delete needs any row.
        QCOMPARE(page.CompareAction()->isEnabled(), offered && rows.size() >= 2);
        QCOMPARE(page.ExportSessionsAction()->isEnabled(), offered && !rows.isEmpty());
        QCOMPARE(page.DeleteAction()->isEnabled(), !rows.isEmpty());
    }

    void compareAndExportHandTheSelectionOn()
    {
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        QSignalSpy compare(&page, &CompletedSessionsPage::CompareRequested);
        QSignalSpy exports(&page, &CompletedSessionsPage::ExportStatisticsRequested);
        f.SelectRows({0, 1});
        page.CompareAction()->trigger(); // not offered yet
        QCOMPARE(compare.size(), 0);
        page.SetCompareAvailable(true);
        page.SetExportAvailable(true);
        page.CompareAction()->trigger();
        page.ExportStatisticsAction()->trigger();
        // Rows 0 and 1 are the two oldest sessions by date, and both signals carry them in that
        // order.
        const QStringList both{f.data.File(QStringLiteral("Spa race 2023.ses")),
                               f.data.File(QStringLiteral("Assen practice 2023.ses"))};
        QCOMPARE(compare.at(0).at(0).toStringList(), both);
        QCOMPARE(exports.at(0).at(0).toStringList(), both);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("question");
        // The question's wording depends on how many sessions are selected.
        QTest::newRow("one") << QStringList{u"open lap.ses"_s} << "Delete this session?";
        QTest::newRow("several") << QStringList{u"open lap.ses"_s, u"no start.ses"_s}
                                 << "Delete these sessions?";
    }

    void deleteAsksFirst()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, question);
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        QSignalSpy deleted(&page, &CompletedSessionsPage::SessionsDeleted);
        QList<int> rows;
        for (const QString& file : files)
            rows << f.RowOf(file);
        // The damaged-file question from Open is cleared, so the record then holds only delete
        // questions.
        f.prompter.asked.clear();

        // The rows were found before any deletion, and the cancelled attempt removes nothing, so
        // they still fit the second attempt.
        f.SelectRows(rows);
        f.prompter.Expect(question, PromptAnswer::Cancel);
        page.DeleteAction()->trigger();
        QCOMPARE(f.prompter.asked, QStringList{question});
        // Cancelled, the list keeps all six complete sessions.
        QCOMPARE(f.Listed().size(), 6);

        f.SelectRows(rows);
        f.prompter.Expect(question, PromptAnswer::Ok);
        page.DeleteAction()->trigger();
        QCOMPARE(f.Listed().size(), 6 - files.size());
        for (const QString& file : files)
            QVERIFY(!f.Listed().contains(file));
        QCOMPARE(deleted.size(), 1);
        // One signal carries every deleted path at once.
        QCOMPARE(deleted.at(0).at(0).toStringList().size(), files.size());
        // The damaged file was named when the page was first shown, not again after the deletion.
        QCOMPARE(f.prompter.asked, (QStringList{question, question}));
    }

    void ctrlASelectsEveryListedSession()
    {
        PageFixture f;
        CompletedSessionsPage& page = f.Open();
        // Ctrl+A selects all six listed sessions, not the incomplete ones outside the list.
        QTest::keyClick(page.List(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(page.SelectedPaths().size(), 6);
        QVERIFY(page.DeleteAction()->isEnabled());
    }

    void columnAndTreeWidthsAreRemembered()
    {
        PageFixture f;
        {
            CompletedSessionsPage& page = f.Open();
            page.List()->setColumnWidth(kColEvent, 211);
            f.Select(QStringLiteral("Track/Spa"));
            // Widths are saved while the Track node hides the Track column.
            page.SaveColumnWidths(f.registry);
        }
        // One width is stored for each model column, the hidden program columns included.
        const QList<int> stored = ReadColumnWidths(f.registry, QStringLiteral("CompletedSessions"));
        QCOMPARE(stored.size(), kSessionColumnCount);
        QCOMPARE(stored[kColEvent], 211);
        QVERIFY(stored[kColTrack] > 0); // hidden in the view, yet its width is kept
        // A column that is never shown stores 0.
        QCOMPARE(stored[kColBestLapMs], 0);

        // The new page reads its widths back from the same registry file.
        CompletedSessionsPage& page = f.Open();
        QCOMPARE(page.List()->columnWidth(kColEvent), 211);
        page.resize(1366, 768);
        // The tree width is set before show, and after exposure both the tree's parent widget and
        // TreeWidth report it.
        page.SetTreeWidth(310);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.Tree()->parentWidget()->width(), 310);
        QCOMPARE(page.TreeWidth(), 310);
    }

    // A picture of the page at the size of a small laptop screen, to look at.
    void picture()
    {
        PageFixture f;
        // Turning on mUseAD puts the "AD" heading in the picture.
        f.settings.mUseAD = true;
        CompletedSessionsPage& page = f.Open();
        page.resize(1366, 768);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The second row is selected so that selection colours show in the picture.
        f.SelectRows({1});
        // The picture is saved in the temporary folder, and its path is printed for whoever runs
        // the test.
        const QString file = QDir::temp().filePath(QStringLiteral("pacewright_completed_sessions.png"));
        QVERIFY(page.grab().save(file));
        qInfo("picture of the page: %s", qPrintable(file));
    }
};

QTEST_MAIN(TestCompletedSessionsPage)
#include "tst_completedsessionspage.moc"
