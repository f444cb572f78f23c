// "Export options" of the sessions overview: its title, the grouping by event, and the three report
// options preset from the settings.
#pragma once

#include "core/reports/SessionsExport.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace pw {

class ExportSessionOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit ExportSessionOptionsDialog(const SessionsExportForm& form, QWidget* parent = nullptr);

    // The options as they stand in the dialog.
    SessionsExportForm Form() const;

    QLineEdit* TitleEdit() const { return mTitle; }
    QCheckBox* GroupByEventBox() const { return mGroupByEvent; }
    QCheckBox* PartSetupNamesBox() const { return mPartSetupNames; }
    QCheckBox* PageBreakBox() const { return mPageBreak; }
    QLineEdit* MaxLapsEdit() const { return mMaxLaps; }

private:
    QLineEdit* mTitle;
    QCheckBox* mGroupByEvent;
    QCheckBox* mPartSetupNames;
    QCheckBox* mPageBreak;
    QLineEdit* mMaxLaps;
};

} // namespace pw
