#include "platform/qt/DropDownList.h"

#include <QApplication>
#include <QComboBox>
#include <QProxyStyle>

namespace {

constexpr int kVisibleRows = 10;

// The application's style, except that a combo box's list is no popup menu
// over the box: QComboBox then places it below and draws plain list rows.
class DropDownListStyle : public QProxyStyle {
    Q_OBJECT

public:
    DropDownListStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void UseDropDownListsBelowTheirBox() {
    // The application takes the style over.
    if (qobject_cast<DropDownListStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(new DropDownListStyle);
}

void OpenListBelow(QComboBox* box) {
    UseDropDownListsBelowTheirBox();
    box->setMaxVisibleItems(kVisibleRows);
}

#include "DropDownList.moc"
