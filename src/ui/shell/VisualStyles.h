// The named visual styles: palettes and style sheets over Qt's Fusion style, "Iceberg Classico" first.
#pragma once

#include <QString>
#include <QStringList>

namespace pw {

QStringList VisualStyleNames();
// Applies the named style to the application; false (and nothing changed) for an unknown name.
bool ApplyVisualStyle(const QString& name);
QString ActiveVisualStyle();

} // namespace pw
