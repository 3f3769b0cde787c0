#include "platform/present/detail/x11_front_window.h"

#include <X11/Xatom.h>

#include <algorithm>
#include <vector>

#include "platform/present/detail/x11_monitors.h"
#include "platform/present/detail/x11_stacking.h"
#include "platform/present/detail/x11_window_truth.h"
#include "platform/window/desktop_front.h"

namespace platform::x11 {
namespace {

// The other program's window whose events we take (0: none).
XWindowId& Watched() {
    static XWindowId watched = 0;
    return watched;
}

// The watched window is another program's still. A window manager may name a window that has gone
// (a copy of the program that ended), whose id one of ours took since: that one is ours, with every
// event it gets.
bool WatchedIsOthers() { return Watched() && !HandleOf(Watched()); }

// Our windows that stepped under a full-screen window in front, until they are topmost again.
std::vector<XWindowId>& SteppedUnder() {
    static std::vector<XWindowId> under;
    return under;
}

int IgnoreError(Display*, XErrorEvent*) { return 0; }

// Another program's window may go at any moment: a request about it that the server refuses for
// that is no fault of ours. The program's own requests before it are reported as ever.
template <class Work>
void AskingAnotherProgramsWindow(Work work) {
    XSync(X().display, False);
    const auto previous = XSetErrorHandler(IgnoreError);
    work();
    XSync(X().display, False);
    XSetErrorHandler(previous);
}

XWindowId ActiveWindow() {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XWindowId active = 0;
    if (XGetWindowProperty(X().display, X().root, X().activeWindow, 0, 1, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32 && count == 1)
        active = static_cast<XWindowId>(*reinterpret_cast<const unsigned long*>(data));
    if (data) XFree(data);
    return active;
}

// Tells the program where the watched window lies and whether it shows full-screen.
void TellFront() {
    std::optional<OtherProgramsWindow> front;
    if (WatchedIsOthers())
        AskingAnotherProgramsWindow([&] {
            const RECT r = RootRectOf(X().display, X().root, Watched());
            const std::vector<Atom> states = AtomList(X().display, Watched(), X().netWmState);
            if (!r.empty())
                front = OtherProgramsWindow{FromRoot(r), std::find(states.begin(), states.end(), X().stateFullscreen) != states.end()};
        });
    SetOtherProgramInFront(front);
}

}  // namespace

void FollowFrontWindow() {
    XWindowId active = WindowManagerSupports(X().activeWindow) ? ActiveWindow() : 0;
    if (HandleOf(active)) active = 0;
    if (active != Watched())
        AskingAnotherProgramsWindow([&] {
            if (WatchedIsOthers()) XSelectInput(X().display, Watched(), NoEventMask);
            Watched() = active;
            if (active) XSelectInput(X().display, active, PropertyChangeMask | StructureNotifyMask);
        });
    TellFront();
}

bool FollowFrontWindowEvent(const XEvent& e) {
    if (e.xany.window != Watched() || !WatchedIsOthers()) return false;
    switch (e.type) {
        case PropertyNotify:
            if (e.xproperty.atom == X().netWmState) TellFront();
            break;
        case ConfigureNotify:
        case MapNotify: TellFront(); break;
        case UnmapNotify: SetOtherProgramInFront(std::nullopt); break;
        case DestroyNotify:
            Watched() = 0;
            SetOtherProgramInFront(std::nullopt);
            break;
        default: break;
    }
    return true;
}

void ForgetFrontWindow() {
    if (X().display && WatchedIsOthers()) AskingAnotherProgramsWindow([] { XSelectInput(X().display, Watched(), NoEventMask); });
    Watched() = 0;
    SteppedUnder().clear();
    SetOtherProgramInFront(std::nullopt);
}

void FollowTopmostChange(const XWin& xw) {
    std::vector<XWindowId>& under = SteppedUnder();
    const auto at = std::find(under.begin(), under.end(), xw.xid);
    if (Topmost(xw)) {
        if (at == under.end()) return;
        under.erase(at);
        RaiseInItsBand(xw);
    } else if (WatchedIsOthers() && xw.mapped && WindowManagerRuns() && OtherProgramFullScreenInFront()) {
        StackUnder(xw, Watched());
        if (at == under.end()) under.push_back(xw.xid);
    }
}

}  // namespace platform::x11
