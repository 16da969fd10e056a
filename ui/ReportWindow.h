#pragma once

#include "storage/IniStore.h"
#include "ui/CaptionedSideWindow.h"
#include "ui/ReportList.h"

class QPushButton;
class QShowEvent;

// A read-only report window: one list of stored lines above 閉じる. Every
// opening refills the list from the data files (FormShow), so it shows what is
// on disk at that moment; the window changes nothing.
class ReportWindow : public CaptionedSideWindow {
    Q_OBJECT

public:
    ReportWindow(AppContext& context, Forms& forms, const char* objectName, const QString& caption,
                 const QString& listName);

    // The opening steps of the main window's command: disable the main window,
    // show this one (which runs FormShow), give 閉じる the focus.
    void Open();
    // Hides this window and returns to the main window.
    void btnCloseClick();

    QPushButton* btnClose;

protected:
    // Empties the list and fills it from the files.
    virtual void FormShow() = 0;

    // The INI store of the main window, through which every file access goes.
    IniStore& Ini() const;
    ReportList* List() const { return list_; }

    void showEvent(QShowEvent* event) override;
    void CloseCommand() override;

private:
    ReportList* list_;
};
