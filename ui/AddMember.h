#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmADDMember : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmADDMember(AppContext& context, Forms& forms)
        : CaptionedSideWindow(context, forms, "frmADDMember", QStringLiteral("参加者追加"),
                              QSize(233, 81)) {}
};
