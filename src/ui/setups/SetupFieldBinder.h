// Input widgets over the fields of a setup category: each shows its stored value in the current
// distance unit, a user's typing marks the setup changed at once, and the text is written back when
// the field is left (or when the window commits open edits before a save). A text left as it was
// shown keeps the stored value exactly.
#pragma once

#include <QObject>
#include <QString>
#include <vector>

class QLabel;
class QSettings;
class QWidget;

namespace pw {

class SetupFieldList;
class SetupStore;
enum class SetupCategoryId;

class SetupFieldBinder : public QObject {
    Q_OBJECT
public:
    // Text fields with a remembered-values list get a box of that list (up to five entries), others a
    // line edit; multi-line fields a plain text editor; check fields a check box.
    SetupFieldBinder(SetupStore& store, SetupCategoryId id, SetupFieldList& fields, QSettings* mruSettings,
                     QObject* parent = nullptr);

    SetupFieldList& Fields() { return mFields; }
    bool Miles() const;

    // The widgets of a field, created once; the label is null for fields without caption.
    QWidget* Editor(int field, QWidget* parent = nullptr);
    QLabel* Label(int field, QWidget* parent = nullptr);

    // Shows every value and caption anew (after a file was read, or the unit or vehicle changed).
    void ShowValues();
    // Writes the text of every editor that differs from what it showed.
    void CommitEdits();
    // Writes one field's editor back; returns whether the stored value changed.
    bool CommitField(int field);

Q_SIGNALS:
    // A user's edit changed the stored value of the field.
    void FieldChanged(int field);

private:
    struct Binding {
        QWidget* editor = nullptr;
        QLabel* label = nullptr;
        QString shown; // what the editor showed from the model
    };
    Binding& At(int field) { return mBindings[static_cast<size_t>(field)]; }
    QString EditorText(int field) const;
    void ShowField(int field);
    void MarkChanged();

    SetupStore& mStore;
    SetupCategoryId mId;
    SetupFieldList& mFields;
    QSettings* mMru;
    std::vector<Binding> mBindings;
    bool mShowing = false;
};

} // namespace pw
