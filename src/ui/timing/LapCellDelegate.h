// Paints the cells of a lap grid: background (alternate rows, the best lap in the selection colours)
// and one line of text. A timed lap repaints every visible cell, so the texts are kept laid out between
// paints, and the general item painting of the style, more than these cells need, is skipped.
#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace pw {

class LapCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    const QStaticText& LaidOut(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> mTexts;
    mutable QFont mFont;
};

} // namespace pw
