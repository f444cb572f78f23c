// "Select Movie": the track's movie as a file name or web address, typed or chosen with "...".
#pragma once

#include <QDialog>

class QLineEdit;

namespace pw {

class SelectMovieDialog : public QDialog {
    Q_OBJECT
public:
    // `startFolder` is where the "..." chooser opens.
    SelectMovieDialog(const QString& current, const QString& startFolder, QWidget* parent = nullptr);

    QString MovieName() const;
    QLineEdit* NameEdit() const { return mName; }

private:
    void BrowseClicked();

    QLineEdit* mName;
    QString mStartFolder;
};

} // namespace pw
