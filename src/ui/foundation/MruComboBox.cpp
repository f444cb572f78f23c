#include "ui/foundation/MruComboBox.h"

#include "ui/foundation/WidgetHelpers.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace pw {

TMRUComboBox::TMRUComboBox(QSettings* settings, QWidget* parent)
    : TMRUComboBox(settings, QString(), 5, parent)
{
}

TMRUComboBox::TMRUComboBox(QSettings* settings, const QString& listName, int limit, QWidget* parent)
    : QComboBox(parent), mList(settings, listName, limit)
{
    MakeEditable(this);
    // The list decides the order itself; the box must not insert on its own.
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(false);
    connect(this, &QComboBox::activated, this, &TMRUComboBox::OnActivated);
    if (!listName.isEmpty())
        LoadList();
}

void TMRUComboBox::SetListName(const QString& listName, int limit)
{
    mList.SetListName(listName, limit);
    ShowItems();
    setCurrentIndex(-1);
    setEditText(QString());
}

void TMRUComboBox::LoadList()
{
    mList.Load();
    ShowItems();
    setCurrentIndex(-1);
    setEditText(QString());
}

void TMRUComboBox::AddText(const QString& text)
{
    if (text.isEmpty())
        return;
    mList.Add(text);
    ShowItems();
}

void TMRUComboBox::ShowItems()
{
    const QString text = currentText();
    const QSignalBlocker blocker(this);
    clear();
    addItems(mList.Items());
    const int at = findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    setCurrentIndex(at);
    setEditText(text);
}

void TMRUComboBox::OnActivated(int index)
{
    if (index <= 0 || index >= count())
        return;
    // Items mirror the list, so the picked row is the list's entry of the same index.
    mList.Choose(index);
    ShowItems();
}

void TMRUComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        AddText(currentText());
    QComboBox::keyPressEvent(event);
}

void TMRUComboBox::focusOutEvent(QFocusEvent* event)
{
    // Opening the drop-down list is not leaving the box.
    if (event->reason() != Qt::PopupFocusReason)
        AddText(currentText());
    QComboBox::focusOutEvent(event);
}

} // namespace pw
