// "Contact details" of a track: the organisation as the heading, its address, phone and people, and
// the buttons that hand the home page or an e-mail address to the system.
#pragma once

#include <QStringList>
#include <QWidget>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pw {

class IPrompter;

class TrackContactsPanel : public QWidget {
    Q_OBJECT
public:
    explicit TrackContactsPanel(IPrompter& prompter, QWidget* parent = nullptr);

    // The record keys edited here, in the order shown.
    static const QStringList& Keys();
    // The editor of one of Keys(); each is named after its key.
    QLineEdit* Field(const QString& key) const;
    QLabel* Heading() const { return mHeading; }

private:
    void GoToHomePage();
    void WriteEmail(const QString& key);

    IPrompter& mPrompter;
    QLabel* mHeading;
    std::map<QString, QLineEdit*> mFields;
};

} // namespace pw
