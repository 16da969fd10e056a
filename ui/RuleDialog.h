#pragma once

#include "scoring/SeatArray.h"
#include "ui/CaptionedSideWindow.h"

namespace evening {
class Evening;
}
class QCheckBox;
class QLineEdit;
class QPushButton;

// The rule dialog "設定": uma, oka, rate and shugi value. It shows what is
// stored in the file each time it opens; 反映 puts the choices into the rules
// in force and stores them.
class RuleDialog : public CaptionedSideWindow {
    Q_OBJECT

public:
    RuleDialog(evening::Evening& evening, MessageBoxes& boxes, QWidget* mainWindow);

    // The opening steps of the main window's command. The stored rules are
    // read first: a file that cannot be read keeps the dialog closed.
    void open();

public slots:
    // 反映.
    void applyRules();
    // 閉じる, which asks first.
    void closeWithoutApplying();

protected:
    // A close from outside asks like 閉じる.
    void closeCommand() override;

private:
    void createControls();
    void showStoredRules();
    // A mouse release on a box of a group checks it alone.
    void selectUmaBox(int k);
    void selectOkaBox(int k);
    int checkedUmaCode() const;
    void refuseNumber(QLineEdit* edit, const QString& warning, bool reset);
    void focusRefusedField(QLineEdit* edit);

    evening::Evening& evening_;
    // Index = uma code: 1 ５・１０, 2 １・２, 3 １・３, 4 なし.
    scoring::SeatArray<QCheckBox*, 4> umaBoxes_;
    // 1 oka on (300), 2 oka off (250).
    scoring::SeatArray<QCheckBox*, 2> okaBoxes_;
    QLineEdit* rateEdit_;
    QLineEdit* shugiValueEdit_;
    QPushButton* applyButton_;
    QPushButton* closeButton_;
};
