#include "ui/MoneyText.h"

#include <QLabel>

QString MoneyText(std::int32_t amount) {
    return QChar(0x00A5) + QString::number(amount);
}

void ShowMoney(QLabel* label, std::int32_t amount) {
    label->setText(MoneyText(amount));
    label->adjustSize();
}
