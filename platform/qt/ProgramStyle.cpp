#include "platform/qt/ProgramStyle.h"

#include "platform/qt/DeferredIcon.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QWidget>

namespace {

class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    ProgramStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        // No popup menu over the box: QComboBox then places its list below
        // and draws plain list rows.
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon != SP_ToolBarHorizontalExtensionButton &&
            icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        // The option is gone by the time the icon is drawn; the widget and
        // this style may be too.
        return deferredIcon([style = QPointer<ProgramStyle>(const_cast<ProgramStyle*>(this)), icon,
                             widget = QPointer<QWidget>(const_cast<QWidget*>(widget))] {
            return style ? style->QProxyStyle::standardIcon(icon, nullptr, widget.data()) : QIcon();
        });
    }
};

} // namespace

void useProgramStyle() {
    // The application takes the style over.
    if (qobject_cast<ProgramStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(new ProgramStyle);
}

#include "ProgramStyle.moc"
