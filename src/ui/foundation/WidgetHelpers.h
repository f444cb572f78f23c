// Helpers for input widgets shared by every page: whether a page holds anything, the red/blue mark
// of a figure against its reference, and the checks run when the focus leaves a numeric field.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace pw {

// Walks the child widgets in order: a line edit, combo box or text editor with non-blank text gives
// true; other containers are searched in turn; the first table view met ends the walk and the result is
// whether any of its model's cells (headings are the view's, not the model's) holds non-blank text.
bool PageHasContent(const QWidget* container);

// The available areas of the screens there are now, as places are clamped to them.
QList<QRect> AvailableScreenAreas();

// An empty page with a margin-less layout, for a tab whose real page is built when first shown.
QWidget* MakePageHost(QWidget* parent, const QString& objectName = QString());

// Makes the box editable as setEditable(true) does, but without building its popup list before it is
// first opened: setEditable builds it at once under some styles, which costs every page with such boxes
// at start-up.
void MakeEditable(QComboBox* box);

// Shows the label's text in red when value > reference, blue when value < reference, and in the
// normal window text colour otherwise.
void ColorByComparison(QLabel* label, double reference, double value);

// When the text is not empty and no number: focuses the field, selects its text and throws PwError
// "Bad format, it must be a floating point value!". Any combo box counts as a list-memory box.
void RequireFloatInput(QLineEdit* edit);
void RequireFloatInput(QComboBox* box);
// The same for whole numbers: "Bad format, it must be an integer!".
void RequireIntegerInput(QLineEdit* edit);

} // namespace pw
