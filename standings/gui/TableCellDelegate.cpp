/*
 * Paints a cell in two passes: the style draws the item with its text cleared, then the text goes
 * on top from a QStaticText kept by string. paint is const, so the cache it fills is mutable.
 */
#include "standings/gui/TableCellDelegate.h"

#include <QApplication>
#include <QPainter>

namespace {

// Texts kept at most before the delegate starts afresh.
constexpr qsizetype kTextsKept = 20000;

} // namespace

void TableCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    const QString text = cell.text;
    // The background, selection and focus as Qt's delegate draws them, without the text.
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (text.isEmpty())
        return;

    // Emptied before the lookup, because found points into the hash until the text is drawn.
    if (texts_.size() > kTextsKept)
        texts_.clear();
    auto found = texts_.find(text);
    if (found == texts_.end()) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        // Laid out now for the cell's font and an untransformed painter, so that drawing need not
        // do it again.
        prepared.prepare(QTransform(), cell.font);
        found = texts_.insert(text, prepared);
    }
    // The margin Qt leaves beside item text, on both sides: a metric of 2 takes 3 pixels off each,
    // so 80 become 74.
    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &cell, widget)
            .adjusted(style->pixelMetric(QStyle::PM_FocusFrameHMargin, &cell, widget) + 1, 0,
                      -style->pixelMetric(QStyle::PM_FocusFrameHMargin, &cell, widget) - 1, 0);
    const QSizeF size = found->size();
    const QRect placed =
        QStyle::alignedRect(cell.direction, cell.displayAlignment, size.toSize(), area);
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(
        group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->drawStaticText(placed.topLeft(), *found);
    painter->restore();
}
