/*
 * Keeps the chosen map as a full-size pixmap and shows a copy scaled into the label's current
 * contents rectangle, keeping the aspect ratio. SetPicture reloads and rescales. The event filter
 * on the label rescales on each resize, and each scaled copy is made from the stored original,
 * never from an earlier scaled copy.
 */
#include "ui/tracks/TrackMapPanel.h"

#include "core/foundation/Translate.h"

#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

TrackMapPanel::TrackMapPanel(QWidget* parent)
    : QWidget(parent), mView(new QLabel(this)), mSelectButton(new QPushButton(Tr("Select track map"), this))
{
    mView->setObjectName(QStringLiteral("TrackMapView"));
    mView->setAlignment(Qt::AlignCenter);
    // Ignored: the picture follows the panel's size instead of setting it.
    mView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    mView->setMinimumSize(80, 80);
    mSelectButton->setObjectName(QStringLiteral("SelectTrackMapButton"));
    mView->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mSelectButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mView, 1);
    layout->addLayout(buttons);
}

QString TrackMapPanel::PicturePatterns()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format).toLower();
    return patterns.join(QLatin1Char(' '));
}

bool TrackMapPanel::IsPictureFile(const QString& path)
{
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    // Only the suffix is checked, against the formats the image reader reports; a file without a
    // suffix is rejected.
    return !suffix.isEmpty() && QImageReader::supportedImageFormats().contains(suffix);
}

void TrackMapPanel::SetPicture(const QString& path)
{
    mPicture = QPixmap();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QImageReader reader(path);
        // Applies the orientation stored in the file, such as EXIF rotation, so the map shows
        // upright.
        reader.setAutoTransform(true);
        const QImage image = reader.read(); // a damaged file gives a null image: no picture
        if (!image.isNull())
            mPicture = QPixmap::fromImage(image);
    }
    ScalePicture();
}

bool TrackMapPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mView && event->type() == QEvent::Resize)
        ScalePicture();
    return QWidget::eventFilter(watched, event);
}

void TrackMapPanel::ScalePicture()
{
    if (mPicture.isNull()) {
        mView->clear();
        return;
    }
    const QSize room = mView->contentsRect().size();
    // Before the label is laid out it has no room; scaling then waits for the resize that follows.
    if (room.isEmpty())
        return;
    mView->setPixmap(mPicture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace pw
