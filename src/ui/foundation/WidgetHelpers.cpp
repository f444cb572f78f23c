/*
 * Tells whether a page holds entered text, colours a figure against its reference, and refuses bad
 * numbers in fields. PageHasContent walks the widget tree through WalkChildren, whose three-way
 * result lets the first table view decide for the whole page. The Require checks go through
 * Refuse, which moves the focus and throws, so the caller stops at the first bad field.
 */
#include "ui/foundation/WidgetHelpers.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/PwError.h"
#include "core/foundation/Translate.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QVBoxLayout>

namespace pw {

namespace {

// Continue goes on to later siblings; Found and Ended stop the walk at every level, and only Found
// counts as content.
enum class Walk { Continue, Found, Ended };

// Every cell of the top-level rows is read as display text; a null model, or one whose cells are
// all blank, gives false.
bool ModelHasContent(const QAbstractItemModel* model)
{
    if (!model)
        return false;
    const int rows = model->rowCount();
    const int columns = model->columnCount();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!model->index(r, c).data(Qt::DisplayRole).toString().trimmed().isEmpty())
                return true;
        }
    }
    return false;
}

bool NotBlank(const QString& text)
{
    return !text.trimmed().isEmpty();
}

Walk WalkChildren(const QWidget* container)
{
    for (const QObject* child : container->children()) {
        const auto* w = qobject_cast<const QWidget*>(child);
        if (!w)
            continue;
        if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
            return ModelHasContent(view->model()) ? Walk::Found : Walk::Ended;
        if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            if (NotBlank(edit->text()))
                return Walk::Found;
        } else if (const auto* box = qobject_cast<const QComboBox*>(w)) {
            if (NotBlank(box->currentText()))
                return Walk::Found;
        } else if (const auto* text = qobject_cast<const QTextEdit*>(w)) {
            if (NotBlank(text->toPlainText()))
                return Walk::Found;
        } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
            if (NotBlank(plain->toPlainText()))
                return Walk::Found;
        } else if (!qobject_cast<const QAbstractSpinBox*>(w)) {
            // Panels, group boxes, tab and scroll areas; a spin box always shows a value and is skipped.
            const Walk inner = WalkChildren(w);
            // A nested Found or Ended is passed up unchanged, which ends the search of the outer
            // containers too.
            if (inner != Walk::Continue)
                return inner;
        }
    }
    return Walk::Continue;
}

// Focuses the field, selects the line edit's text when there is one, then throws the translated
// message.
[[noreturn]] void Refuse(QWidget* field, QLineEdit* edit, const char* message)
{
    field->setFocus(Qt::OtherFocusReason);
    if (edit)
        edit->selectAll();
    throw PwError(Tr(message));
}

const char* const kFloatMessage = PW_TR_NOOP("Bad format, it must be a floating point value!");
const char* const kIntegerMessage = PW_TR_NOOP("Bad format, it must be an integer!");

} // namespace

bool PageHasContent(const QWidget* container)
{
    return container && WalkChildren(container) == Walk::Found;
}

QList<QRect> AvailableScreenAreas()
{
    QList<QRect> areas;
    // The screens are read on each call, so screens added or removed since the last call are
    // reflected.
    for (const QScreen* s : QGuiApplication::screens())
        areas << s->availableGeometry();
    return areas;
}

QWidget* MakePageHost(QWidget* parent, const QString& objectName)
{
    auto* host = new QWidget(parent);
    host->setObjectName(objectName);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    return host;
}

void MakeEditable(QComboBox* box)
{
    // A line edit of its own makes the box editable; the completer and the popup come as with
    // setEditable, the popup when first opened.
    if (!box->isEditable())
        box->setLineEdit(new QLineEdit(box));
}

void ColorByComparison(QLabel* label, double reference, double value)
{
    if (!label)
        return;
    QColor colour;
    // Example: value 1.25 against reference 1.0 is red and 0.9 is blue; equal values take the
    // parent's window text colour, or the application's colour for this label.
    if (value > reference)
        colour = Qt::red;
    else if (value < reference)
        colour = Qt::blue;
    else if (const QWidget* parent = label->parentWidget())
        colour = parent->palette().color(QPalette::WindowText);
    else
        colour = QApplication::palette(label).color(QPalette::WindowText);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void RequireFloatInput(QLineEdit* edit)
{
    // Empty text passes, so a numeric field may be left blank.
    if (edit && !edit->text().isEmpty() && !IsFloatText(edit->text()))
        Refuse(edit, edit, kFloatMessage);
}

void RequireFloatInput(QComboBox* box)
{
    // For a non-editable box lineEdit() is null, so only the focus is moved.
    if (box && !box->currentText().isEmpty() && !IsFloatText(box->currentText()))
        Refuse(box, box->lineEdit(), kFloatMessage);
}

void RequireIntegerInput(QLineEdit* edit)
{
    if (edit && !edit->text().isEmpty() && !IsIntegerText(edit->text()))
        Refuse(edit, edit, kIntegerMessage);
}

} // namespace pw
