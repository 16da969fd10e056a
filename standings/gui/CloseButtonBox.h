#pragma once

class QBoxLayout;
class QDialog;

// Adds the row with the one button 閉じる that closes `dialog`, as the
// companion's detail windows end.
void addCloseButtonBox(QDialog* dialog, QBoxLayout* layout);
