#pragma once

#include "ui/CaptionedSideWindow.h"

namespace evening {
class Evening;
}
class QLineEdit;
class QPushButton;

// The add-participant dialog "参加者追加": registers one name at a time with
// an all-time total of 0, which the name boxes offer at once. It stays open
// until 閉じる.
class AddParticipantDialog : public CaptionedSideWindow {
    Q_OBJECT

public:
    AddParticipantDialog(evening::Evening& evening, MessageBoxes& boxes, QWidget* mainWindow);

    // The opening steps of the main window's command.
    void open();

public slots:
    // 追加.
    void addParticipant();
    // 閉じる.
    void closeWindow();

signals:
    // A name was registered: the evening's name choices have one more.
    void participantRegistered();

protected:
    // A close from outside closes like 閉じる.
    void closeCommand() override;

private:
    void createControls();
    void focusRefusedField();

    evening::Evening& evening_;
    QLineEdit* nameEdit_;
    QPushButton* addButton_;
    QPushButton* closeButton_;
};
