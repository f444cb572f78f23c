// A session file summarised for batch work: a readable table of laps per driver, or one JSON object.
#pragma once

#include <QByteArray>
#include <QString>

namespace pw {

class SessionDocument;

QString SessionInfoText(const SessionDocument& doc, int percentForMean);
QByteArray SessionInfoJson(const SessionDocument& doc, int percentForMean);

} // namespace pw
