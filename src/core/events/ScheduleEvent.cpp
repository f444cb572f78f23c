/*
 * Turns a ScheduleEvent into the six text cells of its schedule row and back, and reads the date
 * cell, which holds one day or two days joined by " - ". Days are read through the program's date
 * parser and written as "yyyy-MM-dd", and a range whose last day is not after its first is reduced
 * to a single day both on writing and on reading.
 */
#include "core/events/ScheduleEvent.h"

#include "core/foundation/DateTimeValue.h"
#include "core/foundation/PlainText.h"
#include "core/foundation/Translate.h"

namespace pw {

namespace {

const QString kRangeSeparator = QStringLiteral(" - ");

QString DayText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// ParseDateText gives a numeric date-time value; only its calendar day is kept.
std::optional<QDate> ReadDay(const QString& text)
{
    double value = 0;
    if (!ParseDateText(text, &value))
        return std::nullopt;
    return ValueToDateTime(value).date();
}

} // namespace

QString ScheduleEvent::DateCell() const
{
    // A missing last day, or one that is not after the first, writes the cell as a single day.
    if (!last.isValid() || last <= first)
        return DayText(first);
    return DayText(first) + kRangeSeparator + DayText(last);
}

QStringList ScheduleEvent::Cells() const
{
    QStringList cells{DateCell(), track, type, eventClass, name, comments};
    // Each event is one line in the schedule file, so a line break inside a cell would split the
    // event into two lines when read back.
    for (QString& cell : cells)
        cell = LineBreaksToBlanks(cell);
    return cells;
}

std::optional<ScheduleEvent> ScheduleEvent::FromCells(const QStringList& cells)
{
    const auto days = ReadScheduleDates(cells.value(static_cast<int>(ScheduleColumn::Date)));
    if (!days)
        return std::nullopt;
    ScheduleEvent e;
    e.first = days->first;
    e.last = days->second;
    e.track = cells.value(static_cast<int>(ScheduleColumn::Track));
    e.type = cells.value(static_cast<int>(ScheduleColumn::Type));
    e.eventClass = cells.value(static_cast<int>(ScheduleColumn::Class));
    e.name = cells.value(static_cast<int>(ScheduleColumn::Name));
    e.comments = cells.value(static_cast<int>(ScheduleColumn::Comments));
    return e;
}

bool ScheduleEvent::HasContent() const
{
    // The track is left out on purpose, so an event with a track and dates only is not counted as
    // having content.
    for (const QString* text : {&type, &eventClass, &name, &comments}) {
        if (!text->trimmed().isEmpty())
            return true;
    }
    return false;
}

QString ScheduleEvent::TrackName() const
{
    const QString t = track.trimmed();
    // The prompt may have been stored in another language than the one running now.
    if (t == NoTrackChosenText() || t == QLatin1String("<Select Track>"))
        return {};
    return t;
}

std::optional<std::pair<QDate, QDate>> ReadScheduleDates(const QString& dateCell)
{
    const qsizetype at = dateCell.indexOf(kRangeSeparator);
    const std::optional<QDate> first = ReadDay(at < 0 ? dateCell : dateCell.left(at));
    // Without a separator the same day serves as first and last.
    const std::optional<QDate> last = at < 0 ? first : ReadDay(dateCell.mid(at + kRangeSeparator.size()));
    if (!first || !last)
        return std::nullopt;
    // A second day earlier than the first is replaced by the first, so the pair is never reversed.
    return std::pair{*first, *last < *first ? *first : *last};
}

QString NoTrackChosenText()
{
    return QLatin1Char('<') + Tr("Select Track") + QLatin1Char('>');
}

} // namespace pw
