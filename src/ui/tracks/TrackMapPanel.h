// "Track map": the track's map picture, scaled into the panel keeping its proportions, and the button
// that chooses another one.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;
class QPushButton;

namespace pw {

class TrackMapPanel : public QWidget {
    Q_OBJECT
public:
    explicit TrackMapPanel(QWidget* parent = nullptr);

    // Shows the picture when the file exists and reads as one, otherwise clears the panel.
    void SetPicture(const QString& path);
    bool HasPicture() const { return !mPicture.isNull(); }
    QPushButton* SelectButton() const { return mSelectButton; }

    // The file patterns of every picture kind that can be shown ("*.png *.jpg ...").
    static QString PicturePatterns();
    static bool IsPictureFile(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ScalePicture();

    QLabel* mView;
    QPushButton* mSelectButton;
    QPixmap mPicture;
};

} // namespace pw
