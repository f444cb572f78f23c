/*
 * Creates one editor, and for most fields a label, per field of a setup category, each made once
 * on first request, and keeps them in step with SetupFieldList. ShowField writes the stored value
 * into the editor with its signals blocked and mShowing set, then records the displayed text in
 * the binding. CommitField compares the editor's text with that record and calls Edit only when it
 * differs; a successful Edit marks the store dirty and emits FieldChanged. Typing into a
 * single-line field only marks the setup dirty, and its text is written when editing finishes or
 * CommitEdits runs. Captions and shown values follow the store's distance unit.
 */
#include "ui/setups/SetupFieldBinder.h"

#include "core/foundation/PlainText.h"
#include "core/setups/SetupFieldList.h"
#include "core/setups/SetupStore.h"
#include "ui/foundation/MruComboBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace pw {

namespace {

// The number of remembered entries kept for each text field's list.
constexpr int kMruEntries = 5;

} // namespace

SetupFieldBinder::SetupFieldBinder(SetupStore& store, SetupCategoryId id, SetupFieldList& fields,
                                   QSettings* mruSettings, QObject* parent)
    : QObject(parent), mStore(store), mId(id), mFields(fields), mMru(mruSettings),
      mBindings(static_cast<size_t>(fields.Count()))
{
}

bool SetupFieldBinder::Miles() const
{
    // Only the exact text "miles" selects miles; any other unit value counts as not miles.
    return mStore.Environment().distanceUnit == QLatin1String("miles");
}

void SetupFieldBinder::MarkChanged()
{
    // Values being filled in by ShowField must not make the setup look edited.
    if (!mShowing)
        mStore.SetupIsDirty(mId);
}

QWidget* SetupFieldBinder::Editor(int field, QWidget* parent)
{
    Binding& b = At(field);
    if (b.editor)
        return b.editor;
    const SetupFieldInfo& info = mFields.Info(field);
    switch (info.kind) {
    // A check box writes its value on each click, and SetChecked's result decides whether anything
    // changed.
    case FieldKind::Check: {
        auto* box = new QCheckBox(mFields.Caption(field, Miles()), parent);
        connect(box, &QCheckBox::clicked, this, [this, field](bool on) {
            if (mFields.SetChecked(field, on)) {
                mStore.SetupIsDirty(mId);
                Q_EMIT FieldChanged(field);
            }
        });
        b.editor = box;
        break;
    }
    case FieldKind::List:
    case FieldKind::Notes: {
        auto* edit = new QPlainTextEdit(parent);
        // Tab moves the focus instead of inserting a tab character.
        edit->setTabChangesFocus(true);
        // A shim stack is a handful of lines; four groups of them must fit below fork and shock.
        if (info.kind == FieldKind::List)
            edit->setMaximumHeight(edit->fontMetrics().lineSpacing() * 5 + 2 * edit->frameWidth() + 8);
        connect(edit, &QPlainTextEdit::textChanged, this, [this, field] {
            // Every change commits at once, but CommitField skips a text equal to the one last
            // shown.
            if (!mShowing)
                CommitField(field);
        });
        b.editor = edit;
        break;
    }
    case FieldKind::Text:
        if (info.listName) {
            auto* box = new TMRUComboBox(mMru, QLatin1String(info.listName), kMruEntries, parent);
            // textEdited comes only from user typing, not from setEditText, so showing a value
            // does not mark the setup dirty.
            connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { MarkChanged(); });
            connect(box->lineEdit(), &QLineEdit::editingFinished, this,
                    [this, field] { CommitField(field); });
            // Picking an entry from the list commits at once, without waiting for the focus to
            // leave.
            connect(box, &QComboBox::activated, this, [this, field] { CommitField(field); });
            b.editor = box;
        } else {
            auto* edit = new QLineEdit(parent);
            connect(edit, &QLineEdit::textEdited, this, [this] { MarkChanged(); });
            connect(edit, &QLineEdit::editingFinished, this, [this, field] { CommitField(field); });
            b.editor = edit;
        }
        break;
    }
    // Named by section and key, so each editor can be found by where its value is stored.
    b.editor->setObjectName(QLatin1String(info.section) + QLatin1Char('/') + QLatin1String(info.key));
    // A new editor is filled at once, so it shows the current value and its shown text is
    // recorded.
    ShowField(field);
    return b.editor;
}

QLabel* SetupFieldBinder::Label(int field, QWidget* parent)
{
    Binding& b = At(field);
    // Check boxes carry their caption themselves, and an empty caption gives no label, so in both
    // cases the result is null.
    if (!b.label && mFields.Info(field).kind != FieldKind::Check) {
        const QString caption = mFields.Caption(field, Miles());
        if (!caption.isEmpty()) {
            b.label = new QLabel(caption, parent);
            b.label->setTextFormat(Qt::PlainText);
        }
    }
    return b.label;
}

QString SetupFieldBinder::EditorText(int field) const
{
    const QWidget* editor = mBindings[static_cast<size_t>(field)].editor;
    if (const auto* box = qobject_cast<const QComboBox*>(editor))
        return box->currentText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(editor))
        return edit->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(editor))
        return text->toPlainText();
    return {};
}

void SetupFieldBinder::ShowField(int field)
{
    Binding& b = At(field);
    const bool miles = Miles();
    if (b.label)
        b.label->setText(mFields.Caption(field, miles));
    if (!b.editor)
        return;
    // Saved and restored, so that a nested call leaves the flag as its caller had set it.
    const bool wasShowing = mShowing;
    mShowing = true;
    const QSignalBlocker blocker(b.editor);
    if (auto* check = qobject_cast<QCheckBox*>(b.editor)) {
        check->setText(mFields.Caption(field, miles));
        check->setChecked(mFields.Checked(field));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(b.editor)) {
        text->setPlainText(NotesForEditor(mFields.Value(field)));
    } else if (auto* box = qobject_cast<QComboBox*>(b.editor)) {
        box->setEditText(mFields.Shown(field, miles));
    } else if (auto* edit = qobject_cast<QLineEdit*>(b.editor)) {
        edit->setText(mFields.Shown(field, miles));
    }
    // Recorded from the editor rather than from the model, so a later commit of text the user did
    // not touch finds no difference.
    b.shown = EditorText(field);
    mShowing = wasShowing;
}

void SetupFieldBinder::ShowValues()
{
    for (int field = 0; field < mFields.Count(); ++field)
        ShowField(field);
}

bool SetupFieldBinder::CommitField(int field)
{
    Binding& b = At(field);
    // Check boxes are written on click, never here.
    if (!b.editor || mFields.Info(field).kind == FieldKind::Check)
        return false;
    const QString text = EditorText(field);
    if (text == b.shown)
        return false;
    // Recorded before Edit, so a text that Edit rejects is not tried again on each later commit
    // until it changes.
    b.shown = text;
    if (!mFields.Edit(field, text, Miles()))
        return false;
    mStore.SetupIsDirty(mId);
    Q_EMIT FieldChanged(field);
    return true;
}

void SetupFieldBinder::CommitEdits()
{
    // Each field commits on its own, and a field whose edit fails does not stop the rest.
    for (int field = 0; field < mFields.Count(); ++field)
        CommitField(field);
}

} // namespace pw
