/*
 * Holds the captions, length conversion and ID rule of tire records. Column titles follow
 * TireField order, so a column index is also a field index. Shown values are only converted when
 * miles are on and the field is a length; IDs are refused for any character that could break their
 * history section heading.
 */
#include "core/tires/TireRecord.h"

#include "core/foundation/NumberText.h"
#include "core/foundation/Translate.h"

namespace pw {

namespace {

// Length conversion codes: km to miles and mm to inches.
constexpr int kKmToMiles = 7;
constexpr int kMmToInches = 3;

} // namespace

QStringList TireColumnTitles()
{
    return {Tr("Id"),           Tr("Pos."),
            Tr("Brand"),        Tr("Dimension"),
            Tr("Compound"),     Tr("Mileage"),
            Tr("Heat cycles"),  Tr("Set"),
            Tr("Circ. new"),    Tr("Circ. 1st use"),
            Tr("Circ. curr"),   Tr("Date purchased"),
            Tr("Date 1st use"), Tr("Date manufactured"),
            Tr("Tire notes")};
}

QStringList TireHistoryTitles()
{
    return {Tr("Date"), Tr("Driver"),  Tr("Pos."),     Tr("Track"),  Tr("Type of session"),
            Tr("Laps"), Tr("Mileage"), Tr("Rotation"), Tr("Vehicle")};
}

bool IsCircumferenceField(TireField field)
{
    return field == TireField::CircNew || field == TireField::CircFirstUse || field == TireField::CircCurr;
}

bool IsLengthField(TireField field)
{
    return field == TireField::Mileage || IsCircumferenceField(field);
}

QString TireShownValue(TireField field, const QString& stored, bool miles)
{
    if (!miles || !IsLengthField(field))
        return stored;
    // Mileage uses the km-to-miles code; the three circumferences use mm to inches.
    return ConvertLengthText(field == TireField::Mileage ? kKmToMiles : kMmToInches, stored, false);
}

QString TireIdProblem(const QString& id)
{
    // An empty ID gives no problem; only its characters are checked.
    for (QChar c : id) {
        // Besides CR and LF, the Unicode line and paragraph separators and NEL count as line
        // breaks.
        const bool lineBreak = c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
                               c == QChar(0x85) || c == QLatin1Char('\r') || c == QLatin1Char('\n');
        // The ID becomes the name of its history section: nothing that could end or split that line.
        if (lineBreak || !c.isPrint() || c == QLatin1Char('[') || c == QLatin1Char(']') ||
            c == QLatin1Char(';'))
            return Tr("A tire ID cannot contain \"[\", \"]\", \";\" or line breaks!");
    }
    return {};
}

} // namespace pw
