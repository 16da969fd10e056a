#pragma once

#include "scoring/SeatArray.h"
#include "ui/CaptionedSideWindow.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The rule dialog "設定": uma, oka, rate and shugi value. It shows what is
// stored in the file each time it opens; 反映 puts the choices into the rules
// in force and stores them.
class TfrmRule : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmRule(AppContext& context, Forms& forms);

    // The opening steps of the main window's command (N2Click).
    void Open();

    // Index = uma code: 1 ５・１０, 2 １・２, 3 １・３, 4 なし.
    SeatArray<QCheckBox*, 4> UmaBoxes;
    // 1 oka on (300), 2 oka off (250).
    SeatArray<QCheckBox*, 2> OkaBoxes;

    void FormShow();
    void SelectUmaBox(int k);
    void SelectOkaBox(int k);
    void btnOKClick();
    void btnCancelClick();

    // Controls, named as their objectName().
    QLabel* lblUma;
    QCheckBox* chkUma1;
    QCheckBox* chkUma2;
    QCheckBox* chkUma3;
    QCheckBox* chkUma4;
    QLabel* lblOka;
    QCheckBox* chkOka1;
    QCheckBox* chkOka2;
    QLabel* lblRate;
    QLabel* Label1;
    QLineEdit* edtRate;
    QLineEdit* edtHappy;
    QPushButton* btnOK;
    QPushButton* btnCancel;

protected:
    // A close from outside asks like 閉じる.
    void CloseCommand() override;

private:
    void CreateControls();
    void FormCreate();
    int CheckedUmaCode() const;
    void RefuseNumber(QLineEdit* edit, const QString& warning);
    template <class Command> void Run(Command&& command);
};
