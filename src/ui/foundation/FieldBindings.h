// Ties input fields of the session pages to the file keys of the session document: load and store the
// texts as typed, and one Edited() signal for user edits only (loading and program changes are quiet).
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace pw {

class SessionDocument;

class FieldBindings : public QObject {
    Q_OBJECT
public:
    explicit FieldBindings(QObject* parent = nullptr) : QObject(parent) {}

    void Bind(const QString& key, QLineEdit* edit);
    // Editable boxes keep the typed text; a fixed-list box shows a stored value that is not one of
    // its items as an extra item, so nothing read from a file is lost when it is stored again.
    void Bind(const QString& key, QComboBox* box);
    // Editors bound by their page (notes) report their user edits through the same signal.
    void Watch(QPlainTextEdit* editor);

    void Load(const SessionDocument& doc);
    void Store(SessionDocument& doc) const;

    QStringList Keys() const { return mOrder; }
    QWidget* Widget(const QString& key) const { return mWidgets.value(key); }
    QString Text(const QString& key) const;
    // A program change: does not count as an edit.
    void SetText(const QString& key, const QString& text);

    // Reports a user edit made in a widget the bindings do not hold (linked files, computed figures).
    void ReportEdit() { Report(); }

    // Runs `change` without reporting edits.
    void Quietly(const std::function<void()>& change);
    bool IsQuiet() const { return mQuiet > 0; }

Q_SIGNALS:
    void Edited();

private:
    void Report();

    QHash<QString, QWidget*> mWidgets;
    QStringList mOrder;
    int mQuiet = 0;
};

// Shows `text` as a tool tip exactly as written, even when it looks like markup.
QString PlainToolTip(const QString& text);

} // namespace pw
