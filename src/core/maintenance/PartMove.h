// Moving parts between groups ("Move part"): some or all pieces of a row go into another group, onto
// an equal row there or as a new row, with the row's date or a new replacement date; what is left
// behind stays, goes, or (from the shelf into a vehicle's group) stays as an empty stock entry.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pw {

class IPrompter;
class PartStatusStore;

// What the "Move Part" dialog shows for the selected rows.
struct MoveDialogPresets {
    QString partNo; // "Several parts selected" for more than one row
    QString id;
    QString name;
    QString comments;
    QStringList groups;         // the other groups; the first is preselected
    int maxQuantity = 1;        // the quantity input ranges 1..maxQuantity
    bool quantityShown = false; // hidden for a quantity of 1
    bool several = false;       // "Move all parts" offered, the quantity fixed at 1
};
MoveDialogPresets MovePresets(const PartStatusStore& store, int group, const std::vector<int>& rows);

struct MoveRequest {
    QString destination; // group name
    bool setDate = false;
    QString date; // the replacement date when setDate
    bool moveAll = false;
    int quantity = 1;
};

// Moves each given row that has a date, from the last row up. The quantity moved is the row's own
// with "Move all parts" (the dialog's when the row's is no integer), else the dialog's; never more
// than a row with an integer quantity holds. The date is the picked one with "Set replacement date",
// else the row's.
void MoveParts(PartStatusStore& store, int group, const std::vector<int>& rows, const MoveRequest& request,
               IPrompter& prompter);

// Moves `quantity` pieces of one row into the named group with `dateText` as their date:
//  1. into a stock group, empty entries of the same stock item there are removed first;
//  2. a destination row equal to the row as it is now (its own date included) takes the pieces and
//     the new date, otherwise a copy with the new date and the quantity is appended;
//  3. the source keeps the rest; a row left with none goes from a normal group, goes from a stock
//     group into another stock group when the user says so ("Delete "%s" from original group?"), and
//     stays as an empty stock entry with cleared counters when moved into a normal group;
//  4. the move is logged.
void HandlePartItemMove(PartStatusStore& store, int group, int row, const QString& dateText, int quantity,
                        const QString& destination, IPrompter& prompter);

} // namespace pw
