// Another program's window in front: the window manager's active window when it is not ours,
// followed by events (the root's _NET_ACTIVE_WINDOW, that window's state and place), so that
// nothing is asked of the server while nothing changes.
#pragma once

#include "platform/present/detail/x11_presenter_state.h"

namespace platform::x11 {

// The window manager named another window active (or the presenter starts): the program hears
// which other program's window is in front now, if any.
void FollowFrontWindow();
// An event of the other program's window in front (its state, its place, its end): true when the
// event was that window's.
bool FollowFrontWindowEvent(const XEvent& e);
// The presenter stops: nothing is followed any more. Makes no request when the display is gone.
void ForgetFrontWindow();

// One of our windows just left the window manager's above layer, or came back to it. One that left
// while another program's full-screen window is in front goes right under that window (a window
// manager may leave it over the normal windows, the full-screen one among them); once topmost
// again it comes back to the top of its band (a window manager may keep it where it went, or keep
// it in its above layer all along and under that window all the same).
void FollowTopmostChange(const XWin& xw);

}  // namespace platform::x11
