// Comma text: one line holding a row of texts separated by ",". A field with a blank, a control
// character, a comma or a double quote is enclosed in double quotes with inner quotes doubled; on
// reading, an unquoted blank also separates fields. Used for grid rows inside list blocks.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

QString ToCommaText(const QStringList& fields);
QStringList FromCommaText(const QString& line);

} // namespace pw
