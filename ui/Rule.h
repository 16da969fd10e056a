#pragma once

#include "ui/CaptionedSideWindow.h"

class TfrmRule : public CaptionedSideWindow {
    Q_OBJECT

public:
    TfrmRule(AppContext& context, Forms& forms)
        : CaptionedSideWindow(context, forms, "frmRule", QStringLiteral("設定"), QSize(409, 281)) {}
};
