/*
 * Wraps a function that makes an icon in a QIconEngine, so that the function runs when Qt first
 * draws or queries the icon. The engine and its clones point to one shared record, which holds the
 * function and, once made, the icon; every override goes through icon(), which fills that record.
 */
#include "platform/qt/DeferredIcon.h"

#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <optional>

namespace {

// Forwards every question to the icon `make` gives, made on the first one.
// Copies of the icon share what has been made.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make)
        : made_(std::make_shared<Made>(Made{std::move(make), std::nullopt})) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    // With size 64x64 and scale 2, the icon is asked for 32x32 logical pixels at ratio 2, which is
    // 64x64 device pixels again.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // `size` is in device pixels here, QIcon::pixmap takes it in logical ones.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    struct Made {
        std::function<QIcon()> make;
        std::optional<QIcon> icon;
    };

    DeferredIconEngine(const DeferredIconEngine& other) = default;

    // A null icon is stored like any other and not made again; if make throws, nothing is stored
    // and the next question tries once more.
    const QIcon& icon() {
        if (!made_->icon)
            made_->icon = made_->make();
        return *made_->icon;
    }

    std::shared_ptr<Made> made_;
};

} // namespace

QIcon deferredIcon(std::function<QIcon()> make) {
    // QIcon takes ownership of the engine.
    return QIcon(new DeferredIconEngine(std::move(make)));
}
