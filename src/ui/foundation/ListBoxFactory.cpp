/*
 * Creates a TMRUComboBox and names the widget after its list, so it can be found by that name.
 */
#include "ui/foundation/ListBoxFactory.h"

#include "ui/foundation/MruComboBox.h"

namespace pw {

QComboBox* MakeListBox(QSettings* registry, const QString& listName, int limit, QWidget* parent)
{
    auto* box = new TMRUComboBox(registry, listName, limit, parent);
    box->setObjectName(listName);
    return box;
}

} // namespace pw
