/*
 * Builds the contact editors from the fixed kRows table: one captioned line edit per record key,
 * named after that key. Each key ending in "_email" gets a "Write E-mail" button, and "homepage"
 * gets a "Go to home page" button. The organisation edit drives the bold heading. Keys() gives the
 * same keys in table order, so the tracks page can register these edits with its record panel. The
 * buttons trim their field's text and pass it to SafeOpenMail or SafeOpenWeb together with the
 * message to show when that fails.
 */
#include "ui/tracks/TrackContactsPanel.h"

#include "ui/foundation/SafeOpener.h"
#include "core/foundation/Translate.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pw {

namespace {

struct ContactRow {
    const char* key;
    const char* caption;
};

// Row order here is both the display order and the order of Keys(); captions are only marked for
// translation and are translated when the rows are built.
const ContactRow kRows[] = {
    {"organisation", PW_TR_NOOP("Organisation")},
    {"adress", PW_TR_NOOP("Address")},
    {"phone", PW_TR_NOOP("Phone")},
    {"telefax", PW_TR_NOOP("Telefax")},
    {"accounts", PW_TR_NOOP("Accounts")},
    {"contact1", PW_TR_NOOP("Contact")},
    {"contact1_email", PW_TR_NOOP("E-mail")},
    {"contact2", PW_TR_NOOP("Contact")},
    {"contact2_email", PW_TR_NOOP("E-mail")},
    {"homepage", PW_TR_NOOP("Home page")},
};

} // namespace

const QStringList& TrackContactsPanel::Keys()
{
    // Built once, on the first call, from kRows and kept for the program's life, so the returned
    // reference stays valid.
    static const QStringList keys = [] {
        QStringList k;
        for (const ContactRow& row : kRows)
            k << QString::fromLatin1(row.key);
        return k;
    }();
    return keys;
}

TrackContactsPanel::TrackContactsPanel(IPrompter& prompter, QWidget* parent)
    : QWidget(parent), mPrompter(prompter), mHeading(new QLabel(this))
{
    mHeading->setObjectName(QStringLiteral("OrganisationHeading"));
    mHeading->setTextFormat(Qt::PlainText);
    QFont headingFont = mHeading->font();
    headingFont.setBold(true);
    // A font set in pixels reports a point size of -1; then only bold is applied, otherwise the
    // size is scaled by 1.4.
    if (headingFont.pointSizeF() > 0)
        headingFont.setPointSizeF(headingFont.pointSizeF() * 1.4);
    mHeading->setFont(headingFont);

    auto* grid = new QGridLayout;
    int row = 0;
    for (const ContactRow& r : kRows) {
        const QString key = QString::fromLatin1(r.key);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(key);
        auto* caption = new QLabel(Tr(r.caption), this);
        caption->setBuddy(edit);
        grid->addWidget(caption, row, 0);
        grid->addWidget(edit, row, 1);
        mFields[key] = edit;
        if (key.endsWith(QLatin1String("_email"))) {
            auto* button = new QPushButton(Tr("Write E-mail"), this);
            // Any "_email" key other than "contact1_email" gets the second button name.
            button->setObjectName(key == QLatin1String("contact1_email")
                                      ? QStringLiteral("WriteEmailButton1")
                                      : QStringLiteral("WriteEmailButton2"));
            connect(button, &QPushButton::clicked, this, [this, key] { WriteEmail(key); });
            grid->addWidget(button, row, 2);
        } else if (key == QLatin1String("homepage")) {
            auto* button = new QPushButton(Tr("Go to home page"), this);
            button->setObjectName(QStringLiteral("HomePageButton"));
            connect(button, &QPushButton::clicked, this, &TrackContactsPanel::GoToHomePage);
            grid->addWidget(button, row, 2);
        }
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // The heading follows every text change of the organisation field, including text set by code.
    connect(mFields.at(QStringLiteral("organisation")), &QLineEdit::textChanged, mHeading, &QLabel::setText);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mHeading);
    layout->addLayout(grid);
    layout->addStretch(1);
}

QLineEdit* TrackContactsPanel::Field(const QString& key) const
{
    const auto it = mFields.find(key);
    return it != mFields.end() ? it->second : nullptr;
}

void TrackContactsPanel::GoToHomePage()
{
    QString address = Field(QStringLiteral("homepage"))->text().trimmed();
    // "www.example.org" is how home pages are usually written down.
    if (address.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        address.prepend(QStringLiteral("http://"));
    SafeOpenWeb(address, mPrompter,
                Tr("Unable to start web browser. Make sure you have it properly set-up on your system."));
}

void TrackContactsPanel::WriteEmail(const QString& key)
{
    SafeOpenMail(Field(key)->text().trimmed(), mPrompter,
                 Tr("Unable to start E-mail program. Make sure you have it properly set-up on your system."));
}

} // namespace pw
