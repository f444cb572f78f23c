// One coming event of the schedule (a race weekend, a practice day) as the event dialog and the
// calendar export see it, and the six text cells of its row in the schedule grid.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace pw {

enum class ScheduleColumn { Date = 0, Track, Type, Class, Name, Comments };
constexpr int kScheduleColumns = 6;

struct ScheduleEvent {
    QDate first;
    QDate last; // equal to first for an event of one day
    QString track;
    QString type;
    QString eventClass;
    QString name;
    QString comments;

    // "2024-05-12" for one day, "2024-05-10 - 2024-05-12" for several; a last day before the first
    // counts as the first.
    QString DateCell() const;
    // The six cells of the row. No cell holds a line break: each becomes a blank.
    QStringList Cells() const;
    // The event of a row's cells; nothing when the date cell cannot be read.
    static std::optional<ScheduleEvent> FromCells(const QStringList& cells);

    // An event needs more than a track and dates: a type, class, name or comment.
    bool HasContent() const;
    // The track, or "" while the track choice still shows its prompt "<Select Track>".
    QString TrackName() const;

    friend bool operator==(const ScheduleEvent&, const ScheduleEvent&) = default;
};

// The days of a date cell: the part before " - " and the part after it, or the whole cell twice.
// Nothing when a part is not a date of the program's form.
std::optional<std::pair<QDate, QDate>> ReadScheduleDates(const QString& dateCell);

// What the track choice shows before a track is chosen: "<" + "Select Track" + ">", translated.
QString NoTrackChosenText();

} // namespace pw
