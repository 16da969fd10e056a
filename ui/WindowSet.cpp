/*
 * Builds the windows one after another, handing each the same context and Forms. Forms gets plain
 * pointers for lookup, while the vector keeps ownership in creation order. Teardown relies on that
 * order.
 */
#include "ui/WindowSet.h"

#include "ui/AddMember.h"
#include "ui/PointConversion.h"
#include "ui/Rule.h"
#include "ui/ShowHistory.h"
#include "ui/ShowToday.h"
#include "ui/ShowTodayHistory.h"
#include "ui/ShowTotal.h"

namespace {

template <class Window>
Window* Create(AppContext& context, Forms& forms, std::vector<std::unique_ptr<QWidget>>& windows) {
    auto window = std::make_unique<Window>(context, forms);
    // Taken before the move, which leaves window null.
    Window* created = window.get();
    windows.push_back(std::move(window));
    return created;
}

} // namespace

WindowSet::WindowSet(AppContext& context) {
    // While a constructor runs, forms has been assigned only the windows created before it.
    forms.frmMAIN = Create<TfrmMAIN>(context, forms, windows_);
    forms.frmRule = Create<TfrmRule>(context, forms, windows_);
    forms.frmADDMember = Create<TfrmADDMember>(context, forms, windows_);
    forms.frmToday = Create<TfrmToday>(context, forms, windows_);
    forms.frmTotal = Create<TfrmTotal>(context, forms, windows_);
    forms.frmHistory = Create<TfrmHistory>(context, forms, windows_);
    forms.frmTodayHistory = Create<TfrmTodayHistory>(context, forms, windows_);
}

// Side windows go first, the main window last, the reverse of creation.
WindowSet::~WindowSet() {
    // A vector's own element destruction order is unspecified, hence the explicit popping.
    while (!windows_.empty())
        windows_.pop_back();
}
