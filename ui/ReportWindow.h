#pragma once

#include "evening/StoredLines.h"
#include "ui/CaptionedSideWindow.h"

namespace evening {
class Evening;
}
class QPushButton;
class QShowEvent;
class ReportList;

// A read-only report window: one list of stored lines above 閉じる. Every
// opening refills the list from the data files, so it shows what is on disk
// at that moment; the window changes nothing.
class ReportWindow : public CaptionedSideWindow {
    Q_OBJECT

public:
    // What tells one report from another.
    struct Report {
        const char* objectName;
        const char* caption; // UTF-8
        const char* listName;
        evening::StoredLines (evening::Evening::*readLines)(); // the lines it lists, read now
    };

    // "本日分": the day sheet of this run, as its stored lines.
    static const Report kToday;
    // "総計": every participant's total over all evenings.
    static const Report kTotal;
    // "履歴": every day sheet of "Day.ini", one block per program run.
    static const Report kHistory;

    ReportWindow(evening::Evening& evening, MessageBoxes& boxes, QWidget* mainWindow,
                 const Report& report);

    // The opening steps of the main window's command: disable the main window,
    // show this one (which fills the list), give 閉じる the focus.
    void open();

public slots:
    // Hides this window and returns to the main window.
    void closeWindow();

protected:
    void showEvent(QShowEvent* event) override;
    void closeCommand() override;

private:
    // Empties the list and fills it from the files.
    void fillList();

    evening::Evening& evening_;
    evening::StoredLines (evening::Evening::*readLines_)();
    QPushButton* closeButton_;
    ReportList* list_;
};
