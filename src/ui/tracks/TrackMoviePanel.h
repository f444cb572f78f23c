// "Movie": the name of the track's video and the buttons that choose it and hand it to the system's
// player (the program has no player of its own).
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace pw {

class TrackMoviePanel : public QWidget {
    Q_OBJECT
public:
    explicit TrackMoviePanel(QWidget* parent = nullptr);

    // Shows the name; "External viewer" is offered only when something can be opened.
    void SetMovie(const QString& name, bool canOpen);
    QString MovieName() const;
    QPushButton* SelectButton() const { return mSelectButton; }
    QPushButton* ExternalViewerButton() const { return mExternalButton; }

private:
    QLabel* mName;
    QPushButton* mSelectButton;
    QPushButton* mExternalButton;
};

} // namespace pw
