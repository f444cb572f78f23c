/*
 * Builds the jetting page as a view over JettingSetup, with EngineSetup deciding the grid's column
 * count and which rows are shown. Reload pulls the fuel pump, the not-loaded notice, the mapping
 * link and the grid shape from the model. It runs at construction and on each ValuesReplaced,
 * while the engine's ShapeChanged only re-applies the column count. User edits flow the other way:
 * fuel pump text and grid cell edits go into JettingSetup, and a file chosen through mAsker goes
 * into EditMappingLink. Opening the mapping goes through SafeOpen, and mConfirmed remembers paths
 * the user chose or already opened in this run.
 */
#include "ui/setups/JettingSetupPage.h"

#include "core/foundation/Seams.h"
#include "core/foundation/Translate.h"
#include "core/setups/EngineSetup.h"
#include "core/setups/JettingSetup.h"
#include "ui/foundation/FieldBindings.h"
#include "ui/foundation/FileLinkDialog.h"
#include "ui/foundation/GroupedGridModel.h"
#include "ui/foundation/GroupedGridView.h"
#include "ui/foundation/MruComboBox.h"
#include "ui/foundation/SafeOpener.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

namespace {

// The captions and filter of the link dialog; the filter matches every file name.
FileLinkSpec MappingLinkSpec()
{
    return {Tr("Link to mapping"), Tr("Select file with mapping information"),
            Tr("All files") + QStringLiteral(" (*)")};
}

} // namespace

JettingSetupPage::JettingSetupPage(JettingSetup* jetting, EngineSetup* engine, QSettings* settings,
                                   IPrompter& prompter, const QString& dataFolder, QWidget* parent)
    : QWidget(parent), mJetting(jetting), mEngine(engine), mPrompter(prompter), mDataFolder(dataFolder),
      mFuelPump(new TMRUComboBox(settings, QStringLiteral("FuelPump"), 5, this)),
      mLinkButton(new QPushButton(tr("Link to mapping"), this)), mLinkLabel(new QLabel(this)),
      mOpenButton(new QPushButton(tr("Open mapping"), this)), mNotLoaded(new QLabel(this)),
      mModel(new GroupedGridModel(&jetting->Grid(), this)), mView(new GroupedGridView(settings, this))
{
    // The default asker, which SetLinkAsker can replace; returning nullopt on cancel makes
    // ChooseMappingFile leave the link untouched.
    mAsker = [this](const QString& link, const QString& folder) -> std::optional<QString> {
        FileLinkDialog dialog(MappingLinkSpec(), link, folder, this);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.FileName();
    };

    mFuelPump->setObjectName(QStringLiteral("fuel_pump"));
    mFuelPump->setMinimumWidth(200);
    // Plain text so that a link containing markup characters is shown as stored, not rendered.
    mLinkLabel->setTextFormat(Qt::PlainText);
    mLinkLabel->setObjectName(QStringLiteral("link_to_mapping"));
    mLinkLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mNotLoaded->setTextFormat(Qt::PlainText);
    mNotLoaded->setWordWrap(true);
    mNotLoaded->setText(tr("The jetting of the opened setup was not loaded because its number of cylinders "
                           "differs from the engine's. Its values are kept unchanged until you edit the "
                           "jetting or load a jetting setup."));
    mNotLoaded->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));

    // Model columns are zero-based, so column 0 is captioned with the number 1, column 3 with 4.
    mModel->SetColumnCaption([](int c) { return Fmt(Tr("Cylinder %d"), {QString::number(c + 1)}); });
    // The filter reads the engine type each time a row is asked about, so it follows engine
    // changes without being set again.
    mModel->SetRowShown([this](int row) { return JettingRowShown(mEngine->EngineType(), row); });
    mView->setObjectName(QStringLiteral("JettingGrid"));
    mView->SetGridModel(mModel);

    auto* form = new QFormLayout;
    form->addRow(tr("Fuel pump"), mFuelPump);
    auto* link = new QHBoxLayout;
    link->addWidget(mLinkButton);
    link->addWidget(mOpenButton);
    link->addWidget(mLinkLabel, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addSpacing(24);
    top->addLayout(link, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mNotLoaded);
    layout->addWidget(mView, 1);

    // mLoading keeps Reload's own setEditText, which emits editTextChanged at once, from being
    // written back as a user edit.
    connect(mFuelPump, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (!mLoading)
            mJetting->EditFuelPump(text);
    });
    connect(mLinkButton, &QPushButton::clicked, this, &JettingSetupPage::ChooseMappingFile);
    connect(mOpenButton, &QPushButton::clicked, this, &JettingSetupPage::OpenMappingFile);
    // With mJetting as the context object, the connection is dropped if the jetting setup is
    // destroyed.
    connect(mModel, &GroupedGridModel::CellEdited, mJetting, [this] { mJetting->GridEdited(); });
    // The notice follows IsLoaded on every Changed, not only when the values are replaced.
    connect(mJetting, &SetupCategory::Changed, this,
            [this] { mNotLoaded->setVisible(!mJetting->IsLoaded()); });
    connect(mJetting, &SetupCategory::ValuesReplaced, this, &JettingSetupPage::Reload);
    connect(mEngine, &EngineSetup::ShapeChanged, this, &JettingSetupPage::ApplyShape);
    // Fills every widget once from the model as it is now.
    Reload();
}

void JettingSetupPage::Reload()
{
    mLoading = true;
    mFuelPump->setEditText(mJetting->FuelPump());
    mLoading = false;
    mNotLoaded->setVisible(!mJetting->IsLoaded());
    UpdateLink();
    // The shape is applied last, so the grid takes the engine's current cylinder count even when
    // only the jetting values were replaced.
    ApplyShape();
}

void JettingSetupPage::ApplyShape()
{
    // For example, a four-cylinder engine gives four value columns.
    mModel->SetValueColumns(mEngine->Cylinders());
}

void JettingSetupPage::UpdateLink()
{
    // The label shows the link as stored, while the button's state and tooltip use the path
    // resolved against the data folder.
    const QString link = mJetting->MappingLink();
    const QString path = MappingFilePath(link, mDataFolder);
    mLinkLabel->setText(QDir::toNativeSeparators(link));
    // A share is not looked at until the user presses the button: that could hang or reach a server
    // that the file names.
    const bool openable = !path.isEmpty() && (IsNetworkPath(link) || QFileInfo(path).isFile());
    // For example, an empty link gives an empty path, a disabled button and no tooltip; a local
    // link to a missing file also disables the button.
    mOpenButton->setEnabled(openable);
    mOpenButton->setToolTip(openable ? PlainToolTip(QDir::toNativeSeparators(path)) : QString());
}

void JettingSetupPage::ChooseMappingFile()
{
    // The dialog starts from the current link and the folder last used for linking.
    const std::optional<QString> chosen = mAsker(mJetting->MappingLink(), mJetting->MappingLinkFolder());
    if (!chosen)
        return;
    const QString name = chosen->trimmed();
    const QString path = MappingFilePath(name, mDataFolder);
    QString folder = mJetting->MappingLinkFolder();
    // An empty name after trimming clears the link but keeps the previous folder; a non-empty one
    // moves the folder to that of its resolved path.
    if (!name.isEmpty()) {
        folder = QFileInfo(path).path();
        mConfirmed.insert(path); // the user's own choice needs no confirmation
    }
    mJetting->EditMappingLink(name, folder);
    UpdateLink();
    // The link is kept even when the file is missing; only a local path is checked, for the reason
    // given in UpdateLink.
    if (!name.isEmpty() && !IsNetworkPath(name) && !QFileInfo(path).isFile())
        mPrompter.Ask(PromptKind::Error, Fmt(Tr("File %s does not exist!"), {name}), PromptButtons::Ok);
}

void JettingSetupPage::OpenMappingFile()
{
    const QString path = MappingFilePath(mJetting->MappingLink(), mDataFolder);
    if (path.isEmpty())
        return;
    // A path in mConfirmed is opened as the user's choice; any other is passed to SafeOpen as
    // coming from the document.
    const OpenSource source = mConfirmed.contains(path) ? OpenSource::UserChoice : OpenSource::FromDocument;
    // Only a successful open marks the path confirmed, so a declined or failed open is treated the
    // same way again next time.
    if (SafeOpen(path, source, mPrompter, Tr("Unable to open selected file!"), mDataFolder))
        mConfirmed.insert(path);
}

void JettingSetupPage::CommitEditors()
{
    // Writes a grid cell that is still being edited into the model, so a value typed but not yet
    // left is not lost.
    mView->CommitEditor();
}

} // namespace pw
