// The real pointer and keyboard become the window system's input: presses, moves and keys on our
// windows, the pointer and the keyboard held while a menu is open, and caption drags handed to the
// window manager.
#pragma once

#include "platform/present/detail/x11_presenter_state.h"

namespace platform::x11 {

// While a menu is open it holds the pointer and the keyboard; the window's X window is going or gone
// when EndMenuGrab is called for it.
void ApplyMenuGrab(HWND hwnd, XWin& xw);
void EndMenuGrab(const XWin& xw);

// A caption or border drag goes to the window manager (_NET_WM_MOVERESIZE).
bool MoveSizeByWindowManager(HWND hwnd, int edge, POINT screen);

// Our window has the keyboard again: the keys held before whose release went to another program
// count as up, as the server says.
void ForgetKeysReleasedElsewhere();

// Takes a pointer or key event; false for any other event.
bool HandleInputEvent(XEvent& e);

}  // namespace platform::x11
