// The "Completed" page: every stored session of the current vehicle type in a sortable list beside a
// tree of views, narrowed by four filters, with the commands that open a session or only its setup,
// delete sessions, and hand sessions to comparison and export. The page indexes the sessions folder
// of the data folder when it is shown (unchanged files come from the lasting cache), keeps its filters
// and last node in the settings object it is given, and leaves opening and exporting to the window
// through its signals.
#pragma once

#include "core/sessions/SessionBrowser.h"

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QSettings;
class QSplitter;
class QTableView;
class QToolBar;
class QTreeWidget;

namespace pw {

class CompletedSessionsModel;
class CompletedSessionsSortProxy;
class IPrompter;
struct Settings;

class CompletedSessionsPage : public QWidget {
    Q_OBJECT
public:
    // `registry` (may be null) holds the column widths; the settings hold filters and the last node and
    // give the vehicle type and units.
    CompletedSessionsPage(Settings& settings, IPrompter& prompter, const QString& dataFolder,
                          QSettings* registry = nullptr, QWidget* parent = nullptr);
    ~CompletedSessionsPage() override;

    // "Page shown": indexes the sessions again, then refills the filters, the tree and the list. Shows
    // progress and may be cancelled when it takes long; files that cannot be read are named in one
    // message. Returns false when the user cancelled (the previous index then stays).
    bool Refresh();

    // The stored length (metres) of a track; without it the distance column stays empty.
    void SetTrackLengthSource(std::function<QString(const QString& track)> source);
    // Compare and the exports are offered once their parts are there.
    void SetCompareAvailable(bool available);
    void SetExportAvailable(bool available);

    // Width of the tree beside the list ("CompletedSessionsTreeWidth"); 0 or less keeps the page's own.
    int TreeWidth() const;
    void SetTreeWidth(int width);
    // Column widths under "ColWidths/CompletedSessions"; hidden columns are stored as 0.
    void SaveColumnWidths(QSettings& registry);

    // Full paths of the selected sessions, in list order.
    QStringList SelectedPaths() const;

    const SessionBrowser& Browser() const { return mBrowser; }
    QTreeWidget* Tree() const { return mTree; }
    QTableView* List() const { return mList; }
    QComboBox* FilterBox(SessionFilter filter) const;
    // The tool bar's commands; the context menu offers the same commands by their menu texts.
    QAction* OpenAction() const { return mOpen; }
    QAction* OpenSetupAction() const { return mOpenSetup; }
    QAction* DeleteAction() const { return mDelete; }
    QAction* CompareAction() const { return mCompare; }
    QAction* ExportSessionsAction() const { return mExportSessions; }
    QAction* ExportStatisticsAction() const { return mExportStatistics; }
    // The context menu as it would be shown for the current selection (only the entries that apply).
    std::unique_ptr<QMenu> BuildContextMenu();

    // The commands.
    void OpenSelected();
    void OpenSetupOfSelected();
    void DeleteSelected();

Q_SIGNALS:
    // The window answers these: it settles unsaved changes first and then opens the file.
    void OpenSessionRequested(const QString& path);
    void OpenSetupRequested(const QString& path);
    void CompareRequested(const QStringList& paths);
    void ExportSessionsRequested(const QStringList& paths);
    void ExportStatisticsRequested(const QStringList& paths);
    // After a deletion, with the files that were removed.
    void SessionsDeleted(const QStringList& paths);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildPage();
    void ApplyTreeWidth();
    void BuildActions();
    void FillFilters();
    void FillTree();
    void FillList();
    void ApplyColumns();
    void KeepColumnWidths();
    void FilterActivated(SessionFilter filter, int entry);
    void TreeSelectionChanged();
    void UpdateCommands();
    void StoreViewState();
    void ShowProblems(const QStringList& files);
    // The one selected session's path when it still exists, else empty.
    QString SingleExistingSelection() const;

    Settings& mSettings;
    IPrompter& mPrompter;
    QString mDataFolder;
    QSettings* mRegistry;
    std::function<QString(const QString&)> mTrackLength;
    bool mCompareAvailable = false;
    bool mExportAvailable = false;

    SessionBrowser mBrowser;
    std::vector<int> mColumnWidths; // per index column; what a hidden column shows when it reappears
    QStringList mShownProblems;
    bool mFilling = false;
    int mPendingTreeWidth = 0; // applied once the splitter has its size

    QToolBar* mToolBar = nullptr;
    QAction* mOpen = nullptr;
    QAction* mOpenSetup = nullptr;
    QAction* mDelete = nullptr;
    QAction* mCompare = nullptr;
    QAction* mExportSessions = nullptr;
    QAction* mExportStatistics = nullptr;
    std::array<QComboBox*, kSessionFilterCount> mFilters{};
    QSplitter* mSplitter = nullptr;
    QTreeWidget* mTree = nullptr;
    QTableView* mList = nullptr;
    CompletedSessionsModel* mModel = nullptr;
    CompletedSessionsSortProxy* mProxy = nullptr;
};

} // namespace pw
