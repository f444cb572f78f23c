// The group boxes of a setup page, built from a field table: one box per group in table order, a row
// per field with its caption, fields shown in pairs under their column heads ("Low speed", "High
// speed"), and rows hidden for vehicle types that do not use them. The page decides where the boxes go.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QGroupBox;
class QWidget;

namespace pw {

class SetupFieldBinder;
struct SetupFieldInfo;

class SetupFieldGroups : public QObject {
    Q_OBJECT
public:
    // Builds the boxes of the fields that pass `include` (all when empty). Fields without a group go
    // into a box without title.
    SetupFieldGroups(SetupFieldBinder& binder, QWidget* parent,
                     const std::function<bool(const SetupFieldInfo&)>& include = {});

    // The box of a group by its English source text (empty for the fields without a group), or null.
    QGroupBox* Box(const char* group) const;
    const std::vector<QGroupBox*>& Boxes() const { return mBoxOrder; }

    // Shows the rows of the fields the vehicle uses (bits of VehicleBit); a box without any shown row
    // is hidden.
    void ShowFor(unsigned vehicleBit);

private:
    struct Row {
        unsigned vehicles;
        std::vector<QWidget*> widgets;
        QGroupBox* box;
    };

    std::vector<QGroupBox*> mBoxOrder;
    std::vector<QString> mBoxGroups;
    std::vector<Row> mRows;
};

} // namespace pw
