/*
 * Lets the user edit the program's settings on five tabbed pages, and applies them only when OK is
 * accepted. The constructor gives a default to every seam the context leaves empty, builds the
 * pages, then keeps the settings as an OptionValues snapshot in mOpened and shows it. Number
 * fields are registered by OptionField, so checks and lookups reach them by field. Driver names,
 * colours and picture names are held in members while the dialog is open and enter the result only
 * through Values(). On OK, Values() reads every widget back, CheckOptionValues checks the result
 * given the snapshot, and ApplyOptionValues writes it into the settings, with the outcome kept for
 * the caller.
 */
#include "ui/shell/OptionsDialog.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Seams.h"
#include "core/foundation/Settings.h"
#include "core/foundation/TBUtils.h"
#include "core/foundation/Translate.h"
#include "core/shell/StartupFiles.h"
#include "ui/foundation/WidgetHelpers.h"
#include "ui/shell/Translator.h"
#include "ui/shell/UiSeams.h"
#include "ui/shell/VisualStyles.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace pw {

namespace {

// Pictures are scaled into 200 by 100 pixels, keeping their aspect ratio, so a 400 by 400 picture
// shows at 100 by 100.
constexpr QSize kPreviewSize(200, 100);

QString PictureFilter()
{
    return Tr("Pictures") + QStringLiteral(" (*.gif *.jpg *.jpeg *.bmp *.ico *.png)");
}

// Plain text, so a caption is never interpreted as rich text.
QLabel* PlainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A fixed, framed box, so the layout does not change between picture and name. Word wrap lets a
// long file name fit when no picture is shown.
QLabel* MakePreview(QWidget* parent)
{
    auto* preview = new QLabel(parent);
    preview->setFixedSize(kPreviewSize);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    preview->setTextFormat(Qt::PlainText); // a file name from the settings is shown, never rendered
    preview->setWordWrap(true);
    return preview;
}

// The picture scaled into the preview; the file name when there is none to show.
void ShowPicture(QLabel* preview, const QString& path, const QString& name)
{
    const QPixmap picture(path);
    // An empty path, or a file that gives no picture, falls back to the name. After Clear the name
    // may itself be empty.
    if (path.isEmpty() || picture.isNull()) {
        preview->setPixmap(QPixmap());
        preview->setText(name);
        return;
    }
    preview->setPixmap(picture.scaled(kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QString LanguageCaption(const QString& code)
{
    const QLocale locale(code);
    // A code QLocale does not know maps to the C locale and is shown as the bare code. Otherwise
    // the native name gets its first letter raised: "fr" gives "Français (fr)".
    QString name = locale.language() == QLocale::C ? QString() : locale.nativeLanguageName();
    if (name.isEmpty())
        return code;
    name[0] = name[0].toUpper();
    return name + QStringLiteral(" (") + code + QLatin1Char(')');
}

void SelectData(QComboBox* box, const QString& data)
{
    // findData gives -1 for data not in the list, which leaves no entry chosen. Show adds an
    // unknown language code first, so this always finds it.
    box->setCurrentIndex(box->findData(data));
}

} // namespace

// Empty seams are filled before the pages are built, because CreateAppearancePage lists
// mContext.styles and mContext.languages and the handlers call the choosers. Show runs last, once
// every widget it fills exists.
OptionsDialog::OptionsDialog(Settings& settings, OptionsContext context, QWidget* parent)
    : QDialog(parent), mSettings(settings), mContext(std::move(context)), mPages(new QTabWidget(this))
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(Tr("Options"));
    if (!mContext.prompter) {
        // An own prompter is made only when none is given; mOwnPrompter keeps it alive as long as
        // the dialog.
        mOwnPrompter = std::make_unique<MessageBoxPrompter>(this);
        mContext.prompter = mOwnPrompter.get();
    }
    if (mContext.styles.isEmpty())
        mContext.styles = VisualStyleNames();
    if (mContext.activeStyle.isEmpty())
        mContext.activeStyle = ActiveVisualStyle().isEmpty() ? settings.mStyleName : ActiveVisualStyle();
    if (mContext.languages.isEmpty())
        mContext.languages = AvailableLanguages();
    if (!mContext.choosePicture) {
        mContext.choosePicture = [this](const QString& startFolder) {
            return QFileDialog::getOpenFileName(this, Tr("Open picture"), startFolder, PictureFilter());
        };
    }
    if (!mContext.chooseColour) {
        mContext.chooseColour = [this](int colour) -> std::optional<int> {
            // Colours are packed with red in the low byte, then green, then blue. 0x804020 opens
            // the chooser at red 0x20, green 0x40, blue 0x80, and the choice is packed back the
            // same way. A cancelled chooser gives an invalid colour and so no value.
            const QColor start(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
            const QColor chosen = QColorDialog::getColor(start, this);
            if (!chosen.isValid())
                return std::nullopt;
            return chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
        };
    }
    if (!mContext.askText) {
        mContext.askText = [this](const QString& title, const QString& prompt) {
            bool ok = false;
            const QString text =
                QInputDialog::getText(this, title, prompt, QLineEdit::Normal, QString(), &ok);
            // A cancelled input gives an empty string, the same as an empty entry, and AddDriver
            // treats that as giving up.
            return ok ? text : QString();
        };
    }

    mPages->addTab(CreateUnitsPage(), Tr("Units"));
    mPages->addTab(CreateSessionPage(), Tr("Session"));
    mPages->addTab(CreateHtmlPage(), Tr("HTML"));
    mPages->addTab(CreateLabelsPage(), Tr("Labels and backup"));
    mPages->addTab(CreateAppearancePage(), Tr("Appearance"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mPages);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed dialog border

    // mOpened keeps the values as they were when the dialog opened; accept hands it to
    // CheckOptionValues together with the edited values.
    mOpened = OptionValues::FromSettings(settings);
    Show(mOpened);
}

OptionsDialog::~OptionsDialog() = default;

QWidget* OptionsDialog::CreateUnitsPage()
{
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(Tr("Basic units"), page);
    auto* form = new QFormLayout(group);
    // Captions come from UnitListCaptions. Show and Values convert between the Units value and
    // each box's index.
    auto addList = [&](const QString& caption, UnitList list) {
        auto* box = new QComboBox(group);
        box->addItems(UnitListCaptions(list));
        form->addRow(caption, box);
        return box;
    };
    mPressure = addList(Tr("Actual pressure"), UnitList::Pressure);
    mTemperature = addList(Tr("Temperature"), UnitList::Temperature);
    mSystem = addList(Tr("Units"), UnitList::System);
    mAirDensity = addList(Tr("RAD or AD"), UnitList::AirDensity);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::CreateSessionPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);

    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(PlainLabel(Tr("Use the"), page));
    // Number edits are registered by field, so accept can reach the one a fault names.
    mPercent = CreateNumberEdit(OptionField::PercentForMean, page);
    percentRow->addWidget(mPercent);
    percentRow->addWidget(PlainLabel(Tr("%  best laps to calculate average lap time"), page));
    percentRow->addStretch();
    layout->addLayout(percentRow);

    auto* drivers = new QGroupBox(Tr("Driver names"), page);
    auto* driverRow = new QHBoxLayout(drivers);
    driverRow->addWidget(PlainLabel(Tr("Drivers"), drivers));
    mDrivers = new QComboBox(drivers);
    mDrivers->setMinimumContentsLength(24);
    driverRow->addWidget(mDrivers, 1);
    mAddDriver = new QPushButton(Tr("Add"), drivers);
    mAddDriver->setToolTip(Tr("Add a new driver"));
    mDeleteDriver = new QPushButton(Tr("Delete"), drivers);
    mDeleteDriver->setToolTip(Tr("Delete selected driver"));
    driverRow->addWidget(mAddDriver);
    driverRow->addWidget(mDeleteDriver);
    connect(mAddDriver, &QPushButton::clicked, this, &OptionsDialog::AddDriver);
    connect(mDeleteDriver, &QPushButton::clicked, this, &OptionsDialog::DeleteDriver);
    layout->addWidget(drivers);

    mLoadLastSession = new QCheckBox(Tr("Load last session at startup"), page);
    mIncludePitLaps = new QCheckBox(Tr("Start and Stop session buttons trigger stopwatch"), page);
    mSmartSaveFolders =
        new QCheckBox(Tr("Save sessions in one folder for each track when using smart save"), page);
    layout->addWidget(mLoadLastSession);
    layout->addWidget(mIncludePitLaps);
    layout->addWidget(mSmartSaveFolders);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::CreateHtmlPage()
{
    auto* page = new QWidget(this);
    auto* columns = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(PlainLabel(Tr("Font"), page));
    mFontFamily = new QComboBox(page);
    MakeEditable(mFontFamily);
    mFontFamily->addItems({QStringLiteral("Arial, Helvetica, sans-serif"),
                           QStringLiteral("Times New Roman, Times, serif"),
                           QStringLiteral("Courier New, Courier, mono"),
                           QStringLiteral("Georgia, Times New Roman, Times, serif"),
                           QStringLiteral("Verdana, Arial, Helvetica, sans-serif"),
                           Tr("<enter other font or font family here>")});
    fontRow->addWidget(mFontFamily, 1);
    left->addLayout(fontRow);

    auto* lapsRow = new QHBoxLayout;
    lapsRow->addWidget(PlainLabel(Tr("List laptimes in a table if less than"), page));
    mMaxLaps = CreateNumberEdit(OptionField::MaxLapsToShow, page);
    // Checked as soon as the field is left, not only on OK; CheckMaxLapsText keeps the same text
    // from being refused twice.
    connect(mMaxLaps, &QLineEdit::editingFinished, this, &OptionsDialog::CheckMaxLapsText);
    lapsRow->addWidget(mMaxLaps);
    lapsRow->addWidget(PlainLabel(Tr("laps"), page));
    lapsRow->addStretch();
    left->addLayout(lapsRow);

    auto* colours = new QGroupBox(Tr("Colors"), page);
    auto* colourGrid = new QFormLayout(colours);
    const char* captions[] = {PW_TR_NOOP("Background"), PW_TR_NOOP("Table header"),
                              PW_TR_NOOP("Table content"), PW_TR_NOOP("Text")};
    // captions[c] pairs with the Colour values by position from Background to Text, so the enum's
    // order must match these four captions. The swatch and its Change button open the same chooser
    // for that colour.
    for (int c = Background; c <= Text; ++c) {
        auto* row = new QHBoxLayout;
        auto* swatch = new QToolButton(colours);
        swatch->setFixedSize(56, 22);
        swatch->setAutoRaise(false);
        auto* change = new QPushButton(Tr("Change"), colours);
        row->addWidget(swatch);
        row->addWidget(change);
        row->addStretch();
        colourGrid->addRow(Tr(captions[c]), row);
        mSwatches[c] = swatch;
        const auto which = static_cast<Colour>(c);
        connect(swatch, &QToolButton::clicked, this, [this, which] { ChangeColour(which); });
        connect(change, &QPushButton::clicked, this, [this, which] { ChangeColour(which); });
    }
    auto* defaults = new QPushButton(Tr("Default colors"), colours);
    connect(defaults, &QPushButton::clicked, this, &OptionsDialog::SetDefaultColours);
    colourGrid->addRow(QString(), defaults);
    left->addWidget(colours);

    mExportPartSetupNames = new QCheckBox(Tr("Export names of part setups"), page);
    mPageBreak = new QCheckBox(Tr("Insert page-break before sessions in session export"), page);
    left->addWidget(mExportPartSetupNames);
    left->addWidget(mPageBreak);
    left->addStretch();

    // The preview and Clear button are taken by reference, so the member pointers are set here.
    // change opens the picture chooser, and clearName stores an empty name.
    auto pictureGroup = [&](const QString& title, QLabel*& preview, QPushButton*& clear, auto change,
                            auto clearName) {
        auto* group = new QGroupBox(title, page);
        auto* layout = new QHBoxLayout(group);
        preview = MakePreview(group);
        layout->addWidget(preview);
        auto* buttons = new QVBoxLayout;
        auto* changeButton = new QPushButton(Tr("Change"), group);
        clear = new QPushButton(Tr("Clear"), group);
        buttons->addWidget(changeButton);
        buttons->addWidget(clear);
        buttons->addStretch();
        layout->addLayout(buttons);
        connect(changeButton, &QPushButton::clicked, this, change);
        connect(clear, &QPushButton::clicked, this, clearName);
        right->addWidget(group);
    };
    pictureGroup(
        Tr("Background image"), mBackgroundPreview, mClearBackground, [this] { ChangeBackgroundImage(); },
        [this] { SetBackgroundImageFileName(QString()); });
    pictureGroup(
        Tr("Logotype"), mLogoPreview, mClearLogo, [this] { ChangeLogotype(); },
        [this] { SetLogotype(QString()); });
    right->addStretch();
    return page;
}

QWidget* OptionsDialog::CreateLabelsPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);

    auto* labels = new QGroupBox(Tr("Tire labels"), page);
    auto* form = new QFormLayout(labels);
    auto addNumber = [&](OptionField field, const QString& caption, const QString& unit) {
        auto* row = new QHBoxLayout;
        row->addWidget(CreateNumberEdit(field, labels));
        if (!unit.isEmpty())
            row->addWidget(PlainLabel(unit, labels));
        row->addStretch();
        form->addRow(caption, row);
    };
    const QString mm = Tr("mm");
    addNumber(OptionField::LabelColumns, Tr("Columns"), QString());
    addNumber(OptionField::LabelWidth, Tr("Label width"), mm);
    addNumber(OptionField::LabelHeight, Tr("Label height"), mm);
    addNumber(OptionField::LabelIndentLeft, Tr("Indent from left"), mm);
    addNumber(OptionField::LabelIndentTop, Tr("Indent from top"), mm);
    mLabelFont = new QComboBox(labels);
    MakeEditable(mLabelFont);
    mLabelFont->addItems(QFontDatabase::families());
    mLabelFont->setMinimumContentsLength(20);
    form->addRow(Tr("Font"), mLabelFont);
    addNumber(OptionField::LabelFontSize, Tr("Font size"), QString());
    layout->addWidget(labels);

    auto* backup = new QGroupBox(Tr("Backup"), page);
    auto* backupRow = new QHBoxLayout(backup);
    backupRow->addWidget(PlainLabel(Tr("Remind me in"), backup));
    backupRow->addWidget(CreateNumberEdit(OptionField::BackupDays, backup));
    backupRow->addWidget(PlainLabel(Tr("days"), backup));
    backupRow->addStretch();
    layout->addWidget(backup);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::CreateAppearancePage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    mStyle = new QComboBox(page);
    mStyle->addItems(mContext.styles);
    form->addRow(Tr("Selected style"), mStyle);
    mTabPosition = new QComboBox(page);
    mTabPosition->addItems({Tr("Top"), Tr("Bottom"), Tr("Left"), Tr("Right")});
    form->addRow(Tr("Main tab position"), mTabPosition);
    mLanguage = new QComboBox(page);
    // Every language is named in its own words, English too.
    mLanguage->addItem(QStringLiteral("English"), QString());
    // English is the entry with empty data, so an empty language value selects it. Each listed
    // code gets its native caption.
    for (const QString& code : mContext.languages)
        mLanguage->addItem(LanguageCaption(code), code);
    form->addRow(Tr("Language"), mLanguage);
    auto* note = PlainLabel(Tr("A new language is used from the next start."), page);
    note->setWordWrap(true);
    form->addRow(QString(), note);
    return page;
}

QLineEdit* OptionsDialog::CreateNumberEdit(OptionField field, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(12);
    // Up to 12 characters, in a box as wide as seven zeros plus 12 pixels.
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    mNumberEdits[static_cast<size_t>(field)] = edit;
    return edit;
}

QLineEdit* OptionsDialog::NumberEdit(OptionField field) const
{
    return mNumberEdits[static_cast<size_t>(field)];
}

// Fills every widget from the values. Driver names and colours are copied into members that the
// driver and colour handlers edit from then on. The first driver is shown; an empty list leaves
// none chosen and Delete disabled.
void OptionsDialog::Show(const OptionValues& v)
{
    mPressure->setCurrentIndex(UnitListIndex(v.units, UnitList::Pressure));
    mTemperature->setCurrentIndex(UnitListIndex(v.units, UnitList::Temperature));
    mSystem->setCurrentIndex(UnitListIndex(v.units, UnitList::System));
    mAirDensity->setCurrentIndex(UnitListIndex(v.units, UnitList::AirDensity));

    mPercent->setText(v.percentText);
    mDriverNames = v.driverNames;
    ShowDriverNames(mDriverNames, mDriverNames.value(0));
    mLoadLastSession->setChecked(v.loadLastSessionAtStartup);
    mIncludePitLaps->setChecked(v.includePitLaps);
    mSmartSaveFolders->setChecked(v.smartSaveUsingTrackFolders);

    mFontFamily->setCurrentText(v.fontFamily);
    mMaxLaps->setText(v.maxLapsText);
    mColours = v.colours;
    for (int c = Background; c <= Text; ++c)
        ShowColour(static_cast<Colour>(c));
    mExportPartSetupNames->setChecked(v.exportPartSetupNames);
    mPageBreak->setChecked(v.pageBreakBeforeSessions);
    SetBackgroundImageFileName(v.backgroundImage);
    SetLogotype(v.logotype);

    NumberEdit(OptionField::LabelColumns)->setText(v.labelColumnsText);
    NumberEdit(OptionField::LabelWidth)->setText(v.labelWidthText);
    NumberEdit(OptionField::LabelHeight)->setText(v.labelHeightText);
    NumberEdit(OptionField::LabelIndentLeft)->setText(v.labelIndentLeftText);
    NumberEdit(OptionField::LabelIndentTop)->setText(v.labelIndentTopText);
    NumberEdit(OptionField::LabelFontSize)->setText(v.labelFontSizeText);
    NumberEdit(OptionField::BackupDays)->setText(v.backupDaysText);
    mLabelFont->setCurrentIndex(-1);
    mLabelFont->setCurrentText(v.labelFontName);

    // findText gives -1 when the active style is not among the names, which leaves no style
    // chosen.
    mStyle->setCurrentIndex(mStyle->findText(mContext.activeStyle));
    // Clamped the same way as the main window's tab position: a stored 5 shows Right.
    mTabPosition->setCurrentIndex(qBound(0, v.mainTabPosition, 3));
    if (mLanguage->findData(v.language) < 0)
        mLanguage->addItem(v.language, v.language); // an unknown code stays as it was
    SelectData(mLanguage, v.language);
}

// Starts from a default OptionValues; each unit box's index replaces its own part of v.units in
// turn. Number fields stay trimmed text for CheckOptionValues to parse. Driver names, colours and
// picture names come from the members.
OptionValues OptionsDialog::Values() const
{
    OptionValues v;
    v.units = ChooseUnitListEntry(v.units, UnitList::Pressure, mPressure->currentIndex());
    v.units = ChooseUnitListEntry(v.units, UnitList::Temperature, mTemperature->currentIndex());
    v.units = ChooseUnitListEntry(v.units, UnitList::System, mSystem->currentIndex());
    v.units = ChooseUnitListEntry(v.units, UnitList::AirDensity, mAirDensity->currentIndex());

    v.percentText = mPercent->text().trimmed();
    v.driverNames = mDriverNames;
    v.loadLastSessionAtStartup = mLoadLastSession->isChecked();
    v.includePitLaps = mIncludePitLaps->isChecked();
    v.smartSaveUsingTrackFolders = mSmartSaveFolders->isChecked();

    v.fontFamily = mFontFamily->currentText();
    v.maxLapsText = mMaxLaps->text().trimmed();
    v.colours = mColours;
    v.exportPartSetupNames = mExportPartSetupNames->isChecked();
    v.pageBreakBeforeSessions = mPageBreak->isChecked();
    v.backgroundImage = mBackgroundImage;
    v.logotype = mLogotype;

    v.labelColumnsText = NumberEdit(OptionField::LabelColumns)->text().trimmed();
    v.labelWidthText = NumberEdit(OptionField::LabelWidth)->text().trimmed();
    v.labelHeightText = NumberEdit(OptionField::LabelHeight)->text().trimmed();
    v.labelIndentLeftText = NumberEdit(OptionField::LabelIndentLeft)->text().trimmed();
    v.labelIndentTopText = NumberEdit(OptionField::LabelIndentTop)->text().trimmed();
    v.labelFontSizeText = NumberEdit(OptionField::LabelFontSize)->text().trimmed();
    v.labelFontName = mLabelFont->currentText().trimmed();
    v.backupDaysText = NumberEdit(OptionField::BackupDays)->text().trimmed();

    v.styleName = mStyle->currentText();
    v.mainTabPosition = mTabPosition->currentIndex();
    v.language = mLanguage->currentData().toString();
    return v;
}

void OptionsDialog::accept()
{
    const OptionValues values = Values();
    // On a fault, the tab holding the named field is brought forward, the error is shown, and the
    // field's text is selected; the dialog stays open. Otherwise the values are applied, the
    // outcome is kept in mOutcome, and the settings are written only when the outcome asks for it
    // and the context has a writer.
    if (const auto fault = CheckOptionValues(values, &mOpened)) {
        QLineEdit* edit = NumberEdit(fault->field);
        for (int i = 0; i < mPages->count(); ++i)
            if (mPages->widget(i)->isAncestorOf(edit))
                mPages->setCurrentIndex(i);
        mContext.prompter->Ask(PromptKind::Error, fault->message, PromptButtons::Ok);
        edit->setFocus();
        edit->selectAll();
        return;
    }
    // A max-laps text that is not an integer is not a fault here. The field is reset to show
    // kDefaultMaxLapsToShow, while values still carries the typed text.
    if (!IsIntegerText(values.maxLapsText))
        mMaxLaps->setText(QString::number(kDefaultMaxLapsToShow));
    mOutcome = ApplyOptionValues(values, mSettings);
    if (mOutcome->writeSettings && mContext.writeSettings)
        mContext.writeSettings(*mOutcome);
    QDialog::accept();
}

void OptionsDialog::CheckMaxLapsText()
{
    // Asked once per text: leaving the field again (towards Cancel) must not ask a second time.
    static const char* const kRefused = "refusedText";
    const QString text = mMaxLaps->text();
    // Empty and integer texts pass. The last refused text is kept as a property on the edit, so
    // leaving with "12a" twice asks only once; a later "12b" is asked about again.
    if (text.isEmpty() || IsIntegerText(text) || mMaxLaps->property(kRefused).toString() == text)
        return;
    mMaxLaps->setProperty(kRefused, text);
    mContext.prompter->Ask(PromptKind::Error, Tr("Bad format, it must be an integer!"), PromptButtons::Ok);
    mMaxLaps->setFocus();
    mMaxLaps->selectAll();
}

void OptionsDialog::ShowDriverNames(const QStringList& names, const QString& shown)
{
    mDrivers->clear();
    mDrivers->addItems(names);
    // indexOf gives -1 when shown is not in the list, which leaves none chosen. Delete is enabled
    // whenever at least one name exists.
    mDrivers->setCurrentIndex(names.indexOf(shown));
    mDeleteDriver->setEnabled(!names.isEmpty());
}

void OptionsDialog::AddDriver()
{
    // Asks until a new name is given, nothing is entered, or the user declines to retry after a
    // duplicate. Names are trimmed and compared without case, so with "Anna" listed, " anna " is a
    // duplicate. A new name is appended and shown.
    for (;;) {
        const QString name = mContext.askText(Tr("Add Driver"), Tr("Enter name of driver")).trimmed();
        if (name.isEmpty())
            return;
        if (!mDriverNames.contains(name, Qt::CaseInsensitive)) {
            mDriverNames.append(name);
            ShowDriverNames(mDriverNames, name);
            return;
        }
        if (mContext.prompter->Ask(PromptKind::Error, Fmt(Tr("Driver %s already exists! Try again?"), {name}),
                                   PromptButtons::YesNo) != PromptAnswer::Yes)
            return;
    }
}

void OptionsDialog::DeleteDriver()
{
    // Nothing changes without a chosen entry, or when the question is not answered with OK. After
    // removal, the first remaining driver is shown.
    const QString name = mDrivers->currentText();
    if (mDrivers->currentIndex() < 0)
        return;
    if (mContext.prompter->Ask(PromptKind::Question, Fmt(Tr("Delete driver %s?"), {name}),
                               PromptButtons::OkCancel) != PromptAnswer::Ok)
        return;
    mDriverNames.removeAt(mDrivers->currentIndex());
    ShowDriverNames(mDriverNames, mDriverNames.value(0));
}

void OptionsDialog::ShowColour(Colour which)
{
    // The swatch's background and its tool tip both show the colour's HTML text from ColorToHtml.
    mSwatches[which]->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid "
                                                   "palette(mid); }")
                                        .arg(ColorToHtml(static_cast<quint32>(mColours[which]))));
    mSwatches[which]->setToolTip(ColorToHtml(static_cast<quint32>(mColours[which])));
}

void OptionsDialog::ChangeColour(Colour which)
{
    if (const auto chosen = mContext.chooseColour(mColours[which])) {
        // Only a returned colour is kept, masked to its low 24 bits so that only the three colour
        // bytes are stored.
        mColours[which] = *chosen & 0xFFFFFF;
        ShowColour(which);
    }
}

void OptionsDialog::SetDefaultColours()
{
    // The defaults replace all four colours, and every swatch is redrawn.
    mColours = DefaultHtmlColours();
    for (int c = Background; c <= Text; ++c)
        ShowColour(static_cast<Colour>(c));
}

void OptionsDialog::ChangeBackgroundImage()
{
    // The chooser starts in the data folder, and an empty choice counts as a cancel.
    // AdoptBackgroundImage gives a name to store or nothing. A PwError it throws is shown as an
    // error and the old image stays.
    const QString chosen = mContext.choosePicture(mContext.dataFolder);
    if (chosen.isEmpty())
        return;
    try {
        if (const auto name = AdoptBackgroundImage(chosen, mContext.dataFolder))
            SetBackgroundImageFileName(*name);
    } catch (const PwError& e) {
        mContext.prompter->Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
    }
}

void OptionsDialog::SetBackgroundImageFileName(const QString& name)
{
    // The background is kept as a name, and its preview is loaded from the path
    // BackgroundImagePath builds from that name and the data folder.
    mBackgroundImage = name;
    ShowPicture(mBackgroundPreview, BackgroundImagePath(name, mContext.dataFolder), name);
    // Also a name whose picture has gone can be cleared.
    mClearBackground->setEnabled(!name.isEmpty());
}

void OptionsDialog::ChangeLogotype()
{
    const QString chosen = mContext.choosePicture(mContext.dataFolder);
    if (chosen.isEmpty())
        return;
    try {
        SetLogotype(AdoptLogotype(chosen, mContext.dataFolder));
    } catch (const PwError& e) {
        mContext.prompter->Ask(PromptKind::Error, e.Message(), PromptButtons::Ok);
    }
}

void OptionsDialog::SetLogotype(const QString& path)
{
    // Unlike the background, the logotype is kept as the path itself, and the preview falls back
    // to that path's file name.
    mLogotype = path;
    ShowPicture(mLogoPreview, path, QFileInfo(path).fileName());
    mClearLogo->setEnabled(!path.isEmpty());
}

} // namespace pw
