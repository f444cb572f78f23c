/*
 * Draws lap cells directly, without going through the style, and reuses laid-out texts from a
 * cache each delegate keeps, keyed by text.
 */
#include "ui/timing/LapCellDelegate.h"

#include "ui/timing/LapGridModel.h"

#include <QPainter>

namespace pw {

namespace {
// Enough for every visible cell of a few grids; beyond it the cache starts over.
constexpr qsizetype kMaxCachedTexts = 4096;
constexpr int kMargin = 4;
} // namespace

// Returns the laid-out form of the text in the given font, building it on a cache miss. The whole
// cache is cleared when the font changes or when it reaches kMaxCachedTexts entries. The returned
// reference is valid only until the next call, which may clear or grow the hash.
const QStaticText& LapCellDelegate::LaidOut(const QString& text, const QFont& font) const
{
    if (font != mFont || mTexts.size() >= kMaxCachedTexts) {
        mTexts.clear();
        mFont = font;
    }
    auto it = mTexts.find(text);
    if (it == mTexts.end()) {
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), font);
        it = mTexts.insert(text, laidOut);
    }
    return *it;
}

void LapCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    const bool best = index.data(LapGridModel::BestLapRole).toBool();
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // The best lap gets the highlight colour, alternate rows get the alternate colour, and other
    // rows get nothing, which leaves the view's base colour.
    if (best)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    else if (option.features & QStyleOptionViewItem::Alternate)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::AlternateBase));
    const QString text = index.data(Qt::DisplayRole).toString();
    // An empty cell keeps its background but has no text drawn.
    if (text.isEmpty())
        return;

    const QStaticText& laidOut = LaidOut(text, option.font);
    const QSizeF size = laidOut.size();
    const QRect area = option.rect.adjusted(kMargin, 0, -kMargin, 0);
    const int alignment = index.data(Qt::TextAlignmentRole).toInt();
    qreal x = area.left();
    // Right alignment puts the text's right edge at the inner margin. In a cell spanning x 0 to 99
    // the area is 4 to 95, so a 40 px text covers 56 to 95.
    if (alignment & Qt::AlignRight)
        x = area.right() + 1 - size.width();
    else if (alignment & Qt::AlignHCenter)
        x = area.left() + (area.width() - size.width()) / 2;
    const qreal y = area.top() + (area.height() - size.height()) / 2;

    painter->save();
    // Clipping keeps a text wider than its cell from painting into the neighbouring cells.
    painter->setClipRect(option.rect);
    painter->setPen(option.palette.color(group, best ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawStaticText(QPointF(x, y), laidOut);
    painter->restore();
}

} // namespace pw
