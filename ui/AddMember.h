#pragma once

#include "ui/CaptionedSideWindow.h"

#include <string>

class QLineEdit;
class QPushButton;

// The add-participant dialog "参加者追加": registers one name at a time with
// an all-time total of 0 and offers it at once in the four name boxes. It
// stays open until 閉じる.
class TfrmADDMember : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmADDMember(AppContext& context, Forms& forms);

    // The opening steps of the main window's command (N4Click).
    void Open();

    void btnAddClick();
    void btnCloseClick();

    // Controls, named as their objectName().
    QLineEdit* edtAddName;
    QPushButton* btnAdd;
    QPushButton* btnClose;

protected:
    // A close from outside closes like 閉じる.
    void CloseCommand() override;

private:
    void CreateControls();
    bool IsRegistered(const std::string& name) const;
    void RefuseAndEmpty(const QString& warning);
    void RefuseAndKeep(const QString& warning);
};
