#include "platform/present/detail/x11_presenter_state.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace platform::x11 {

X11State& X() {
    static X11State state;
    return state;
}

XWin* FindX(XWindowId xid) {
    for (auto& [id, xw] : X().windows)
        if (xw.xid == xid) return &xw;
    return nullptr;
}

XWin* FramedBy(XWindowId frame) {
    for (auto& [id, xw] : X().windows)
        if (xw.framed && xw.frame == frame) return &xw;
    return nullptr;
}

HWND HandleOf(XWindowId xid) {
    for (auto& [id, xw] : X().windows)
        if (xw.xid == xid) return HWND{id};
    return HWND{};
}

bool Topmost(const XWin& xw) { return std::find(xw.states.begin(), xw.states.end(), X().stateAbove) != xw.states.end(); }

void SetAtomList(XWindowId xid, Atom property, const std::vector<Atom>& atoms) {
    XChangeProperty(X().display, xid, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), static_cast<int>(atoms.size()));
}

namespace {

// The window a window's _NET_SUPPORTING_WM_CHECK names (0 for none, or for a window that is gone).
XWindowId CheckWindowNamedOn(XWindowId window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XWindowId named = 0;
    if (XGetWindowProperty(X().display, window, X().supportingWmCheck, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data && format == 32 && count == 1)
        named = *reinterpret_cast<const XWindowId*>(data);
    if (data) XFree(data);
    return named;
}

}  // namespace

// The root names the window manager's check window, and that window names itself, for as long as
// it runs: a window manager that ended leaves the root's word behind, but its window goes with it.
// Its end is heard as the window's destruction.
bool WindowManagerRuns() {
    if (X().managerRuns) return *X().managerRuns;
    const XWindowId check = CheckWindowNamedOn(X().root);
    bool found = false;
    if (check) {
        const WindowProbe probe(check);  // it may be gone already
        XSelectInput(X().display, check, StructureNotifyMask);
        found = CheckWindowNamedOn(check) == check;
    }
    X().managerCheckWindow = found ? check : 0;
    X().managerRuns = found;
    return found;
}

// The window manager lists what it supports on the root window.
bool WindowManagerSupports(Atom feature) {
    if (!WindowManagerRuns()) return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(X().display, X().root, X().netSupported, 0, 4096, False, XA_ATOM, &type, &format, &count,
                           &after, &data) == Success &&
        data) {
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        found = std::find(atoms, atoms + count, feature) != atoms + count;
    }
    if (data) XFree(data);
    return found;
}

}  // namespace platform::x11
