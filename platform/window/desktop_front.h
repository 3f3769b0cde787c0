// The window in front on the desktop when it is another program's: the one the user works in (the
// window manager's active window), as the presenter follows it. The program cannot touch it; a
// window that stays on top (the floating clock) may keep clear of it while it shows full-screen.
#pragma once

#include <optional>

#include "platform/base.h"

namespace platform {

// Another program's window: where it lies (in the program's coordinates), and whether its window
// manager shows it full-screen.
struct OtherProgramsWindow {
    RECT rect;
    bool fullScreen = false;
};

// The presenter tells of the other program's window in front as it changes; none while the front
// window is one of ours, or nobody's, or where no window manager tells which is active. Headless,
// nothing is in front unless a test says so.
void SetOtherProgramInFront(std::optional<OtherProgramsWindow> window);

// True while another program's window in front shows full-screen: its window manager says so, or
// it covers the whole monitor it lies on.
bool OtherProgramFullScreenInFront();

}  // namespace platform
