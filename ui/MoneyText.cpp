/*
 * Formats yen amounts as text and fits a label to the result.
 */
#include "ui/MoneyText.h"

#include <QLabel>

QString moneyText(std::int32_t amount) {
    return QChar(0x00A5) + QString::number(amount);
}

void showMoney(QLabel* label, std::int32_t amount) {
    label->setText(moneyText(amount));
    label->adjustSize();
}
