// Creates the list-memory boxes of the session pages and dialogs in one place, so the kind of box they
// use can change without touching the pages.
#pragma once

#include <QString>

class QComboBox;
class QSettings;
class QWidget;

namespace pw {

// An editable box that offers the texts last entered under `listName` (at most `limit`). A null
// registry keeps the list in memory for this box only.
QComboBox* MakeListBox(QSettings* registry, const QString& listName, int limit, QWidget* parent);

} // namespace pw
