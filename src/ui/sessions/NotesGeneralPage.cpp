/*
 * Builds the driver-notes page: a grid of race fields bound to document keys, two file links, a
 * clear-notes button and the driver notes editor. The bound fields go through FieldBindings. Load
 * and Store move only the notes and the two link names, which have no binding of their own. User
 * changes to the links and the notes are reported to the bindings as edits.
 */
#include "ui/sessions/NotesGeneralPage.h"

#include "core/foundation/CommandRunner.h"
#include "core/foundation/Translate.h"
#include "core/sessions/SessionDocument.h"
#include "ui/foundation/FieldBindings.h"
#include "ui/foundation/ListBoxFactory.h"
#include "ui/sessions/FileLinkButtons.h"
#include "ui/sessions/NotesEditor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

namespace {

// Document keys under which the two linked file names are stored.
const QString kDataLoggingKey = QStringLiteral("datalogging_filename");
const QString kOnboardVideoKey = QStringLiteral("onboardvideo_filename");

} // namespace

NotesGeneralPage::NotesGeneralPage(FieldBindings& bindings, const NotesServices& services, QWidget* parent)
    : QWidget(parent), mBindings(bindings),
      mNotes(new NotesEditor(NotesKind::Driver, services.commands, services.dataFolder, this)),
      mDataLogging(new FileLinkButtons(Tr("Datalogging link"), DataLoggingLinkSpec(),
                                       services.commands.Prompter(), services.dataFolder, this)),
      mOnboardVideo(new FileLinkButtons(Tr("Onboard video"), OnboardVideoLinkSpec(),
                                        services.commands.Prompter(), services.dataFolder, this)),
      mClearNotes(new QPushButton(Tr("Clear notes"), this)),
      mSpeedUnit(new QLabel(Units().SpeedCaption(), this))
{
    auto* competitors = MakeField(QStringLiteral("competitors"), this, kNarrowField);
    auto* bestLap = MakeField(QStringLiteral("competitors_best_lap"), this, kNumberField);
    // The list box gets the same object name as the key it is bound to.
    auto* bestName = MakeListBox(services.registry, QStringLiteral("BestCompetitorName"), 5, this);
    bestName->setObjectName(QStringLiteral("best_competitor_name"));
    auto* position = MakeField(QStringLiteral("position"), this, kNarrowField);
    auto* rank = new QComboBox(this);
    rank->setObjectName(QStringLiteral("rank_setup"));
    // Entry 0 is empty so the rank can be left unset; entries 1 to 10 are ranks 1 to 10.
    rank->addItem(QString());
    for (int i = 1; i <= 10; ++i)
        rank->addItem(QString::number(i));
    rank->setMaximumWidth(kNumberField);
    auto* topSpeed = MakeField(QStringLiteral("top_speed"), this, kNumberField);

    bindings.Bind(QStringLiteral("competitors"), competitors);
    bindings.Bind(QStringLiteral("competitors_best_lap"), bestLap);
    bindings.Bind(QStringLiteral("best_competitor_name"), bestName);
    bindings.Bind(QStringLiteral("position"), position);
    bindings.Bind(QStringLiteral("rank_setup"), rank);
    bindings.Bind(QStringLiteral("top_speed"), topSpeed);
    // The notes are watched for edits but not bound to a key; Load and Store handle them.
    bindings.Watch(mNotes);

    mClearNotes->setObjectName(QStringLiteral("ClearNotesButton"));
    mDataLogging->setObjectName(QStringLiteral("DataLoggingLink"));
    mOnboardVideo->setObjectName(QStringLiteral("OnboardVideoLink"));
    // Only user choices emit FileNameChanged; SetFileName during Load does not count as an edit.
    for (FileLinkButtons* link : {mDataLogging, mOnboardVideo})
        connect(link, &FileLinkButtons::FileNameChanged, &bindings, &FieldBindings::ReportEdit);

    auto* fields = new QGridLayout;
    fields->addWidget(MakeCaption(Tr("Drivers position"), this), 0, 0);
    fields->addWidget(position, 0, 1);
    fields->addWidget(MakeCaption(Tr("Number of competitors"), this), 1, 0);
    fields->addWidget(competitors, 1, 1);
    fields->addWidget(MakeCaption(Tr("Competitors best lap"), this), 2, 0);
    fields->addWidget(bestLap, 2, 1);
    fields->addWidget(MakeCaption(Tr("Best competitor"), this), 3, 0);
    fields->addWidget(bestName, 3, 1);
    fields->addWidget(MakeCaption(Tr("Rank setup"), this), 4, 0);
    fields->addWidget(rank, 4, 1);
    fields->addWidget(MakeCaption(Tr("Top speed"), this), 5, 0);
    // Top speed is shown with the speed unit caption, which SetUnits updates.
    fields->addWidget(WithUnit(topSpeed, mSpeedUnit, this), 5, 1);
    fields->setColumnStretch(1, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(mDataLogging);
    buttons->addWidget(mOnboardVideo);
    buttons->addStretch(1);
    buttons->addWidget(mClearNotes);

    auto* top = new QHBoxLayout;
    // The fields and the link buttons share the width 3 to 2.
    top->addLayout(fields, 3);
    top->addSpacing(8);
    top->addLayout(buttons, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MakeCaption(Tr("Driver Notes"), this));
    layout->addWidget(mNotes, 1);
}

void NotesGeneralPage::Load(const SessionDocument& doc)
{
    // The notes are filled inside the bindings' Quietly call, so loading does not count as a user
    // edit of the watched editor.
    mBindings.Quietly([&] { mNotes->setPlainText(NotesForEditor(doc.driverNotes)); });
    mDataLogging->SetFileName(doc.Field(kDataLoggingKey));
    mOnboardVideo->SetFileName(doc.Field(kOnboardVideoKey));
}

void NotesGeneralPage::Store(SessionDocument& doc) const
{
    // NotesForStore is the counterpart of NotesForEditor in Load.
    doc.driverNotes = NotesForStore(mNotes->toPlainText());
    doc.SetField(kDataLoggingKey, mDataLogging->FileName());
    doc.SetField(kOnboardVideoKey, mOnboardVideo->FileName());
}

// Only the caption changes; the top-speed value itself is not converted here.
void NotesGeneralPage::SetUnits(const Units& units)
{
    mSpeedUnit->setText(units.SpeedCaption());
}

} // namespace pw
