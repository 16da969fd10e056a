#pragma once

#include "platform/qt/ProgramFont.h"

#include <QSize>
#include <QString>

class QWidget;

// The frame every window of the program asks for: a title and a close box,
// no minimise or maximise button, no system menu; on Windows a thin fixed
// border. The window manager (X11) or compositor (Wayland) draws it; managers
// that honour the Motif hints offer no other command, and a fixed size keeps
// the others from offering to maximise. A close from outside runs each
// window's own close command.
inline constexpr Qt::WindowFlags kFixedWindowFlags = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                     Qt::WindowCloseButtonHint |
                                                     Qt::MSWindowsFixedSizeDialogHint;

// Makes `window` a fixed-size window with kFixedWindowFlags (of the type it
// has: Qt::Window or Qt::Dialog), captioned `caption`, in the window font.
// `clientSize` is the area below the menu bar: a QMainWindow grows by its
// menu bar's height (measured again when first shown, so a menu built after
// this call is counted too).
void setUpFixedWindow(QWidget* window, const QString& caption, QSize clientSize);

// Under Wayland a fixed size may only be a window's minimum (FixedWindow.cpp
// says why): for a window that fixes its own size again when shown, as
// QMessageBox does, called after it has.
void keepFixedSizeAsMinimumOnWayland(QWidget* window);
