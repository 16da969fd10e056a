#pragma once

#include <QString>

#include <cstdint>

// An amount as shown: the yen sign, then the decimal value ("¥2850", "¥-500",
// "¥0"). The yen sign is the 0x5C of code page 932, U+00A5 on screen.
QString moneyText(std::int32_t amount);

class QLabel;

// Shows an amount as money text in a label sized to its text.
void showMoney(QLabel* label, std::int32_t amount);
