// A session file summarised for batch work: a readable table of laps per driver, or one JSON object.
#pragma once

#include <QByteArray>
#include <QString>

namespace pw {

class TSessionDocument;

QString SessionInfoText(const TSessionDocument& doc, int percentForMean);
QByteArray SessionInfoJson(const TSessionDocument& doc, int percentForMean);

} // namespace pw
