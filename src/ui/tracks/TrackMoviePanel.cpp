/*
 * Shows the stored movie name as wrapped, selectable plain text above the "Select Movie" and
 * "External viewer" buttons. The owner connects both buttons, and SetMovie is what enables or
 * disables the external one.
 */
#include "ui/tracks/TrackMoviePanel.h"

#include "core/foundation/Translate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

TrackMoviePanel::TrackMoviePanel(QWidget* parent)
    : QWidget(parent), mName(new QLabel(this)), mSelectButton(new QPushButton(Tr("Select Movie"), this)),
      mExternalButton(new QPushButton(Tr("External viewer"), this))
{
    mName->setObjectName(QStringLiteral("MovieName"));
    mName->setTextFormat(Qt::PlainText);
    mName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mName->setWordWrap(true);
    mSelectButton->setObjectName(QStringLiteral("SelectMovieButton"));
    mExternalButton->setObjectName(QStringLiteral("ExternalViewerButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mSelectButton);
    buttons->addWidget(mExternalButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mName);
    layout->addLayout(buttons);
    layout->addStretch(1);
    // Starts empty, with "External viewer" disabled until the owner shows a movie that can be
    // opened.
    SetMovie(QString(), false);
}

void TrackMoviePanel::SetMovie(const QString& name, bool canOpen)
{
    mName->setText(name);
    mExternalButton->setEnabled(canOpen);
}

QString TrackMoviePanel::MovieName() const
{
    return mName->text();
}

} // namespace pw
