/*
 * Builds the small widgets of the notes pages: a line edit named by its key, a caption shown as
 * plain text, and a margin-less row that puts a unit caption beside its field.
 */
#include "ui/foundation/NotesWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace pw {

QLineEdit* MakeField(const QString& key, QWidget* parent, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(key);
    // A width of zero or less sets no cap, so the edit stretches with its layout.
    if (width > 0)
        edit->setMaximumWidth(width);
    return edit;
}

QLabel* MakeCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* WithUnit(QWidget* field, QLabel* unit, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    field->setParent(box);
    row->addWidget(field);
    unit->setParent(box);
    unit->setTextFormat(Qt::PlainText);
    row->addWidget(unit);
    row->addStretch(1);
    return box;
}

} // namespace pw
