/*
 * Keeps an ordered table of keys to line edits and combo boxes, and moves texts between those
 * widgets and a SessionDocument. Load and SetText write widgets inside Quietly, which raises the
 * mQuiet counter. The change signals those writes fire reach Report but emit no Edited(). User
 * signals from bound widgets and watched editors all lead into Report.
 */
#include "ui/foundation/FieldBindings.h"

#include "core/sessions/SessionDocument.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace pw {

namespace {

// Dynamic property that holds the number of items a fixed-list box had when it was bound;
// SetWidgetText trims the box back to that count.
const char* const kFixedItems = "pwFixedItems";

void SetWidgetText(QWidget* w, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(text);
        // Shows the start of a long text rather than its end.
        edit->setCursorPosition(0);
        return;
    }
    auto* box = qobject_cast<QComboBox*>(w);
    if (!box)
        return;
    if (box->isEditable()) {
        box->setEditText(text);
        return;
    }
    // Drop the extra item of an earlier load: only the fixed items and this value are offered.
    const int fixed = box->property(kFixedItems).toInt();
    // Example: a box bound with 3 items that got a 4th item from an earlier load drops back to 3
    // before the new value is looked up.
    while (box->count() > fixed)
        box->removeItem(box->count() - 1);
    // The match is exact and case-sensitive, so a text that differs only in case is added as its
    // own item.
    int at = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at < 0) {
        box->addItem(text);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
}

// Any other widget type, or a null widget from an unknown key, gives an empty string.
QString WidgetText(const QWidget* w)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (auto* box = qobject_cast<const QComboBox*>(w))
        return box->currentText();
    return {};
}

} // namespace

void FieldBindings::Bind(const QString& key, QLineEdit* edit)
{
    mWidgets.insert(key, edit);
    // mOrder fixes the order in which Load and Store visit the keys.
    mOrder << key;
    // textEdited comes from the user only.
    connect(edit, &QLineEdit::textEdited, this, &FieldBindings::Report);
}

void FieldBindings::Bind(const QString& key, QComboBox* box)
{
    mWidgets.insert(key, box);
    mOrder << key;
    // Recorded before any load adds items, so only the box's own items are counted.
    box->setProperty(kFixedItems, box->count());
    // activated fires only for a user's choice, not for the setCurrentIndex done by a load.
    connect(box, &QComboBox::activated, this, &FieldBindings::Report);
    if (box->lineEdit())
        connect(box->lineEdit(), &QLineEdit::textEdited, this, &FieldBindings::Report);
}

void FieldBindings::Watch(QPlainTextEdit* editor)
{
    // setPlainText also signals a change, hence the quiet scopes around program changes.
    connect(editor, &QPlainTextEdit::textChanged, this, &FieldBindings::Report);
}

void FieldBindings::Load(const SessionDocument& doc)
{
    Quietly([&] {
        for (const QString& key : std::as_const(mOrder))
            SetWidgetText(mWidgets.value(key), doc.Field(key));
    });
}

void FieldBindings::Store(SessionDocument& doc) const
{
    for (const QString& key : mOrder)
        doc.SetField(key, WidgetText(mWidgets.value(key)));
}

QString FieldBindings::Text(const QString& key) const
{
    return WidgetText(mWidgets.value(key));
}

void FieldBindings::SetText(const QString& key, const QString& text)
{
    Quietly([&] { SetWidgetText(mWidgets.value(key), text); });
}

// The counter nests, so a quiet scope inside another stays quiet until the outer one ends; the
// catch restores the count before rethrowing, so an exception does not silence the bindings for
// good.
void FieldBindings::Quietly(const std::function<void()>& change)
{
    ++mQuiet;
    try {
        change();
    } catch (...) {
        --mQuiet;
        throw;
    }
    --mQuiet;
}

void FieldBindings::Report()
{
    if (mQuiet == 0)
        Q_EMIT Edited();
}

// Text that Qt would render as markup is HTML-escaped and wrapped in <qt>, so its characters show
// literally; plain text comes back unchanged.
QString PlainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

} // namespace pw
