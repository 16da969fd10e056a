#pragma once

#include "platform/qt/SideWindow.h"
#include "ui/AppContext.h"
#include "ui/Forms.h"

#include <QSize>
#include <QString>

// A side window with its caption and frame, whose close command returns to
// the main window. The windows whose content comes later start from it.
class CaptionedSideWindow : public SideWindow {
    Q_OBJECT

public:
    CaptionedSideWindow(AppContext& context, Forms& forms, const char* objectName,
                        const QString& caption, QSize clientSize);

protected:
    void CloseCommand() override;

    AppContext& context_;
    Forms& forms_;
};
