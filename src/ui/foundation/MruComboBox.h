// An editable combo box that offers the texts last entered under its list name and remembers what is
// typed: Enter or leaving the box adds the text. In-place cell editors switch the list per grid row.
#pragma once

#include "core/foundation/RegistryValues.h"

#include <QComboBox>

class QSettings;

namespace pw {

class TMRUComboBox : public QComboBox {
    Q_OBJECT

public:
    // A null settings object keeps the list for this box only, in memory.
    explicit TMRUComboBox(QSettings* settings = nullptr, QWidget* parent = nullptr);
    TMRUComboBox(QSettings* settings, const QString& listName, int limit, QWidget* parent = nullptr);

    // Switches to another list and loads it; the box then shows no selection and no text.
    void SetListName(const QString& listName, int limit);
    void LoadList();
    // Adds a text as if the user had entered it (empty texts are ignored).
    void AddText(const QString& text);
    const MruList& List() const { return mList; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnActivated(int index);
    void ShowItems();

    MruList mList;
};

} // namespace pw
