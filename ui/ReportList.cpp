#include "ui/ReportList.h"

#include "platform/CodePage.h"
#include "platform/qt/FixedWindow.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

using namespace evening;
using namespace platform;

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

// Decodes code page 932 text exactly as Cp932ToUtf8 does, piece by piece. A
// byte below 0x40 is a character of its own that no lead byte takes as its
// second byte, so the text splits before and after it without changing the
// result; the pieces in between are converted once each, since the same few
// names stand in line after line.
class PieceDecoder {
public:
    QString decode(std::string_view cp932) {
        QString text;
        text.reserve(static_cast<qsizetype>(cp932.size()));
        std::size_t at = 0;
        while (at < cp932.size()) {
            const bool low = byte(cp932[at]) < kTrailMin;
            std::size_t end = at;
            bool ascii = true;
            for (; end < cp932.size() && (byte(cp932[end]) < kTrailMin) == low; ++end)
                ascii = ascii && byte(cp932[end]) < 0x80;
            const std::string_view piece = cp932.substr(at, end - at);
            if (ascii) // code page 932 keeps the ASCII range as it is
                text += QLatin1StringView(piece.data(), static_cast<qsizetype>(piece.size()));
            else
                text += converted(piece);
            at = end;
        }
        return text;
    }

private:
    static constexpr unsigned char kTrailMin = 0x40; // the lowest second byte

    static unsigned char byte(char c) { return static_cast<unsigned char>(c); }

    const QString& converted(std::string_view piece) {
        auto [found, added] = converted_.try_emplace(std::string(piece));
        if (added)
            found->second = QString::fromStdString(Cp932ToUtf8(piece));
        return found->second;
    }

    std::unordered_map<std::string, QString> converted_;
};

} // namespace

// The lines as stored; a row is decoded when the view asks for it.
class StoredLinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void setLines(StoredLines lines) {
        beginResetModel();
        lines_ = std::move(lines);
        decoder_ = PieceDecoder();
        endResetModel();
    }

    QString text(int row) const { return decoder_.decode(lines_[static_cast<std::size_t>(row)]); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(lines_.Count());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
            return {};
        return text(index.row());
    }

private:
    StoredLines lines_;
    mutable PieceDecoder decoder_;
};

ReportList::ReportList(const QString& name, QWidget* parent)
    : QListView(parent), model_(new StoredLinesModel(this)) {
    setObjectName(name);
    QFont listFont(windowFontFamily());
    listFont.setPixelSize(kListFontPixels);
    setFont(listFont);
    setModel(model_);
    setItemDelegate(new FixedHeightItems(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void ReportList::clear() {
    model_->setLines({});
}

void ReportList::setLines(StoredLines cp932Lines) {
    model_->setLines(std::move(cp932Lines));
}

QStringList ReportList::lines() const {
    QStringList lines;
    for (int row = 0; row < model_->rowCount(); ++row)
        lines << model_->text(row);
    return lines;
}
