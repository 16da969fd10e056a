#include "ui/ReportList.h"

#include "platform/CodePage.h"
#include "platform/qt/FixedWindow.h"

#include <QStringListModel>
#include <QStyledItemDelegate>

namespace {

constexpr int kListFontPixels = 15;
constexpr int kItemHeight = 15;

// Every item is one fixed height, whatever the font's own line height.
class FixedHeightItems : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }
};

} // namespace

ReportList::ReportList(const QString& name, QWidget* parent)
    : QListView(parent), model_(new QStringListModel(this)) {
    setObjectName(name);
    QFont listFont(WindowFontFamily());
    listFont.setPixelSize(kListFontPixels);
    setFont(listFont);
    setModel(model_);
    setItemDelegate(new FixedHeightItems(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ReportList::Clear() {
    model_->setStringList({});
}

void ReportList::SetLines(const std::vector<std::string>& cp932Lines) {
    model_->setStringList(DecodeLines(cp932Lines));
}

QStringList ReportList::Lines() const {
    return model_->stringList();
}

QStringList DecodeLines(const std::vector<std::string>& cp932Lines) {
    if (cp932Lines.empty())
        return {};
    std::string joined;
    for (const std::string& line : cp932Lines) {
        joined += line;
        joined += '\n';
    }
    joined.pop_back();
    return QString::fromStdString(Cp932ToUtf8(joined)).split(u'\n');
}
