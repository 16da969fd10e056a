#include "platform/qt/DropDownList.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>

namespace {

constexpr int kVisibleRows = 10;

// The application's style, except that a combo box's list is no popup menu
// over the box: QComboBox then places it below and draws plain list rows.
class DropDownListStyle : public QProxyStyle {
public:
    explicit DropDownListStyle(QObject* owner) : QProxyStyle(QApplication::style()->name()) {
        setParent(owner);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void OpenListBelow(QComboBox* box) {
    // The style belongs to the box: a widget's style is not owned by it.
    box->setStyle(new DropDownListStyle(box));
    box->setMaxVisibleItems(kVisibleRows);
}
