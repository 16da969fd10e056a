#pragma once

class TfrmMAIN;
class TfrmRule;
class TfrmADDMember;
class TfrmToday;
class TfrmTotal;
class TfrmHistory;
class TfrmTodayHistory;

// The seven windows, filled in creation order, through which windows reach
// one another.
struct Forms {
    TfrmMAIN* frmMAIN = nullptr;
    TfrmRule* frmRule = nullptr;
    TfrmADDMember* frmADDMember = nullptr;
    TfrmToday* frmToday = nullptr;
    TfrmTotal* frmTotal = nullptr;
    TfrmHistory* frmHistory = nullptr;
    TfrmTodayHistory* frmTodayHistory = nullptr;
};
