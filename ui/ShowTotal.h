#pragma once

#include "ui/ReportWindow.h"

// "総計": every registered participant's all-time total, as stored.
class TfrmTotal : public ReportWindow {
    Q_OBJECT

public:
    TfrmTotal(AppContext& context, Forms& forms);

    ReportList* const lstTotal;

protected:
    void FormShow() override;
};
