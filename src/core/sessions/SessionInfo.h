// A session file summarised for batch work: a readable table of laps per driver, or one JSON object.
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace pw {

class SessionDocument;

QString SessionInfoText(const SessionDocument& doc, int percentForMean);
QByteArray SessionInfoJson(const SessionDocument& doc, int percentForMean);
// The object SessionInfoJson prints; the export of a whole session builds on it, so the two agree.
QJsonObject SessionInfoObject(const SessionDocument& doc, int percentForMean);

} // namespace pw
