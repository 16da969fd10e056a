#pragma once

#include <QIcon>

#include <functional>

// An icon made by `make` the first time it is drawn or asked about, not when
// it is handed to a widget: for icons a widget sets up at once but hardly
// ever shows, whose images would otherwise be decoded during start-up.
QIcon deferredIcon(std::function<QIcon()> make);
