// One track of the tracks database and the conversions between its stored (metric) and shown values.
#pragma once

#include "core/foundation/Units.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace pw {

class TTrackInfo {
public:
    // File keys in the order they are written.
    static const QStringList& Keys();
    // Keys holding metres (length, width, main straight, altitude) and litres per lap.
    static bool IsLengthKey(const QString& key);
    static bool IsFuelKey(const QString& key);
    // What a key's stored value measures, when it is shown converted.
    static std::optional<Quantity> QuantityOf(const QString& key);

    QString Value(const QString& key) const { return mValues.value(key); }
    void SetValue(const QString& key, const QString& value);
    const QHash<QString, QString>& Values() const { return mValues; }
    bool operator==(const TTrackInfo&) const = default;

    QString notes; // plain text, CR LF between lines

private:
    QHash<QString, QString> mValues;
};

// The text a field shows for a stored value, and the stored value of a shown text.
QString TrackShownValue(const QString& key, const QString& stored, const Units& units);
QString TrackStoredValue(const QString& key, const QString& shown, const Units& units);
// "Length [m]" / "Length [miles]" and the like for the unit captions of the page.
QString TrackUnitCaption(const QString& key, const Units& units);

} // namespace pw
