#pragma once

#include "ui/AppContext.h"
#include "ui/Forms.h"

#include <memory>
#include <vector>

class QWidget;

// Creates the seven windows in their fixed order, the main window first, and
// owns them for the whole run.
class WindowSet {
public:
    explicit WindowSet(AppContext& context);
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    Forms forms;

private:
    std::vector<std::unique_ptr<QWidget>> windows_;
};
