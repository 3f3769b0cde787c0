// Inside the window system: which window takes the keyboard. The focus state (each context's
// focus and active window, and the one foreground window) has one owner, focus.cpp; input routing
// and the window manager's contract ask it and change it only through these calls.
#pragma once

#include "platform/window/window.h"

namespace platform::detail {

// Makes `top` the window that takes the keyboard (the foreground window).
void SetForeground(HWND top);
// The program made `hwnd` the window that takes the keyboard: a window manager hears of it
// (window_manager.h), unless its own focus change made it so.
void ForegroundChanged(HWND hwnd);
// The window that has the keyboard (the foreground window) is about to be hidden, minimised or
// destroyed: its owner, or else the frontmost window of its program that can be active, becomes
// active in its place, as on the classic desktop, so that the keys typed next reach the program.
// That happens once the work of the moment is done, before the next input. A modal window leaves
// it to its wait, which gives the focus back when it ends.
void HandOverForeground(HWND leaving);

}  // namespace platform::detail
