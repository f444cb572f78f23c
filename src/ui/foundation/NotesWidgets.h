// Small builders shared by the session-notes pages: fields named after their file keys (so a key finds
// its widget), unit captions beside fields, and the services every page is given.
#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QSettings;
class QWidget;

namespace pw {

class CommandRunner;

struct NotesServices {
    CommandRunner& commands;
    QSettings* registry = nullptr; // remembered-value lists; null keeps them in memory
    QString dataFolder;            // notes templates and relative linked files
};

// A line edit whose object name is its file key; `width` > 0 caps its width.
QLineEdit* MakeField(const QString& key, QWidget* parent, int width = 0);
// A caption that shows its text as plain text.
QLabel* MakeCaption(const QString& text, QWidget* parent);
// The field with a unit caption right beside it, as one widget for a grid cell.
QWidget* WithUnit(QWidget* field, QLabel* unit, QWidget* parent);

// Pixel widths of the narrow and normal fields, tuned for the panel beside the timing slots.
constexpr int kNarrowField = 56;
constexpr int kNumberField = 80;

} // namespace pw
