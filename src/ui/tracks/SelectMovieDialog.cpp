/*
 * Builds the modal "Select Movie" dialog: a line edit that starts with the current name, a "..."
 * button that fills it from a file chooser opened in the given start folder, and OK/Cancel.
 * MovieName() reads the edit back trimmed, so a typed web address and a chosen file come back the
 * same way.
 */
#include "ui/tracks/SelectMovieDialog.h"

#include "core/foundation/Translate.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

SelectMovieDialog::SelectMovieDialog(const QString& current, const QString& startFolder, QWidget* parent)
    : QDialog(parent), mName(new QLineEdit(current, this)), mStartFolder(startFolder)
{
    setWindowTitle(Tr("Select Movie"));
    mName->setObjectName(QStringLiteral("MovieNameEdit"));
    mName->setMinimumWidth(360);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setObjectName(QStringLiteral("BrowseMovieButton"));
    // Keeps the "..." button just wider than its text, so the row's spare width goes to the name
    // edit.
    browse->setMaximumWidth(browse->fontMetrics().horizontalAdvance(browse->text()) + 24);
    connect(browse, &QPushButton::clicked, this, &SelectMovieDialog::BrowseClicked);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(mName, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

QString SelectMovieDialog::MovieName() const
{
    return mName->text().trimmed();
}

void SelectMovieDialog::BrowseClicked()
{
    const QString file = QFileDialog::getOpenFileName(this, Tr("Browse for movie file"), mStartFolder);
    // Cancelling the chooser gives an empty name and leaves the edit as it was; a chosen path is
    // shown with the platform's separators.
    if (!file.isEmpty())
        mName->setText(QDir::toNativeSeparators(file));
}

} // namespace pw
