/*
 * Builds the group boxes of a setup page in one pass over the binder's field table. Consecutive
 * fields marked besidePrevious join one row. A box with a grid layout is created the first time a
 * group key appears, and the row's column heads, caption and editors are added to that box's grid.
 * Every row built, head rows included, is kept with its vehicle mask and box so that ShowFor can
 * later show or hide rows and hide boxes left empty. mBoxOrder and mBoxGroups are parallel, so one
 * index names a box and its group key.
 */
#include "ui/setups/SetupFieldGroups.h"

#include "core/foundation/Translate.h"
#include "core/setups/SetupFieldList.h"
#include "ui/setups/SetupFieldBinder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace pw {

namespace {

// A null group maps to an empty key, so all fields without a group share one box.
QString GroupKey(const char* group)
{
    return group ? QString::fromLatin1(group) : QString();
}

} // namespace

SetupFieldGroups::SetupFieldGroups(SetupFieldBinder& binder, QWidget* parent,
                                   const std::function<bool(const SetupFieldInfo&)>& include)
    : QObject(parent)
{
    const SetupFieldList& fields = binder.Fields();
    // An empty include function admits every field.
    auto included = [&](int field) { return !include || include(fields.Info(field)); };
    std::vector<QGridLayout*> layouts;
    std::vector<QStringList> lastHeads;
    for (int field = 0; field < fields.Count();) {
        if (!included(field)) {
            ++field;
            continue;
        }
        // A row: the field and those shown beside it.
        std::vector<int> row{field};
        // The row ends at the first field that is not besidePrevious or is excluded, and `field`
        // already points there for the next pass. For example, fields 3, 4 and 5 with 4 and 5
        // beside give row {3,4,5}, and the loop resumes at 6.
        for (++field; field < fields.Count() && fields.Info(field).besidePrevious && included(field); ++field)
            row.push_back(field);
        const SetupFieldInfo& first = fields.Info(row.front());

        const QString key = GroupKey(first.group);
        // The box is chosen by the first field's group. A group met again later in the table
        // reuses its box, so boxes follow the order of each group's first row.
        auto at = std::find(mBoxGroups.begin(), mBoxGroups.end(), key);
        if (at == mBoxGroups.end()) {
            auto* box = new QGroupBox(fields.Group(row.front()), parent);
            auto* layout = new QGridLayout(box);
            mBoxOrder.push_back(box);
            mBoxGroups.push_back(key);
            layouts.push_back(layout);
            // layouts and lastHeads grow with mBoxGroups, so index g selects the same group in all
            // three.
            lastHeads.emplace_back();
            at = std::prev(mBoxGroups.end());
        }
        const size_t g = static_cast<size_t>(at - mBoxGroups.begin());
        QGroupBox* box = mBoxOrder[g];
        QGridLayout* layout = layouts[g];

        // Column heads above a row of several fields, unless the row above has the same heads.
        QStringList heads;
        bool anyHead = false;
        for (int f : row) {
            const char* head = fields.Info(f).columnHead;
            // A field without a head contributes an empty string, which keeps heads aligned with
            // the row's columns.
            heads << (head ? Tr(head) : QString());
            anyHead = anyHead || head;
        }
        // Two consecutive "Low speed"/"High speed" pairs in one box get a single head row. Head
        // labels start at column 1, above the editors, leaving column 0 for captions.
        if (anyHead && heads != lastHeads[g]) {
            const int r = layout->rowCount();
            // The head row takes the first field's vehicle mask, so ShowFor hides it together with
            // the row it heads.
            Row headRow{first.vehicles, {}, box};
            for (qsizetype i = 0; i < heads.size(); ++i) {
                auto* label = new QLabel(heads[i], box);
                layout->addWidget(label, r, static_cast<int>(i) + 1);
                headRow.widgets.push_back(label);
            }
            mRows.push_back(headRow);
        }
        // A row without heads clears the memory, so a later headed row shows its heads again.
        lastHeads[g] = anyHead ? heads : QStringList();

        const int r = layout->rowCount();
        Row line{first.vehicles, {}, box};
        const bool multiLine = first.kind == FieldKind::List || first.kind == FieldKind::Notes;
        // Label may return null, leaving column 0 of the row empty.
        if (QLabel* label = binder.Label(row.front(), box)) {
            layout->addWidget(label, r, 0,
                              multiLine ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
            line.widgets.push_back(label);
        }
        for (size_t i = 0; i < row.size(); ++i) {
            QWidget* editor = binder.Editor(row[i], box);
            // A field alone in its row takes the width of every value column.
            layout->addWidget(editor, r, static_cast<int>(i) + 1, 1, row.size() == 1 ? -1 : 1);
            line.widgets.push_back(editor);
        }
        mRows.push_back(line);
    }
    // The value columns share the width equally, the captions keep theirs.
    for (QGridLayout* layout : layouts) {
        // The loop starts at 1, so column 0 keeps its natural width.
        for (int c = 1; c < layout->columnCount(); ++c)
            layout->setColumnStretch(c, 1);
    }
}

// Returns null for a group that has no box, including the group-less key when every field has a
// group.
QGroupBox* SetupFieldGroups::Box(const char* group) const
{
    const auto at = std::find(mBoxGroups.begin(), mBoxGroups.end(), GroupKey(group));
    return at == mBoxGroups.end() ? nullptr : mBoxOrder[static_cast<size_t>(at - mBoxGroups.begin())];
}

void SetupFieldGroups::ShowFor(unsigned vehicleBit)
{
    std::vector<bool> anyShown(mBoxOrder.size(), false);
    for (const Row& row : mRows) {
        // A row is shown when its vehicle mask shares any bit with vehicleBit.
        const bool shown = (row.vehicles & vehicleBit) != 0;
        for (QWidget* w : row.widgets)
            w->setVisible(shown);
        if (shown) {
            // The search always finds the box, because every row's box was taken from mBoxOrder.
            const auto at = std::find(mBoxOrder.begin(), mBoxOrder.end(), row.box);
            anyShown[static_cast<size_t>(at - mBoxOrder.begin())] = true;
        }
    }
    // A box is hidden when none of its rows is shown.
    for (size_t i = 0; i < mBoxOrder.size(); ++i)
        mBoxOrder[i]->setVisible(anyShown[i]);
}

} // namespace pw
