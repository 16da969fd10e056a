#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

// Draws the standings table's cells: one line of text each, never elided
// (the window fits every column to its contents), from a kept QStaticText.
// Qt's own delegate lays out and elides every cell's text at every paint,
// which made drawing the table cost as much as computing it; names, dates
// and small numbers come again from period to period, so most texts here are
// laid out once. Selection and the cell's colour and alignment are drawn as
// Qt draws them.
class TableCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    mutable QHash<QString, QStaticText> texts_;
};
