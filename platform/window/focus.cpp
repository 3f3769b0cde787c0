// The keyboard focus: each context's focus window and active window, and the one foreground window
// that takes the keyboard, with the hand-over when that window goes and the window manager's side
// (its focus changes taken in, the program's own told to it). Input routing and the frame's work
// ask this file and never change the state themselves.
#include "platform/window/detail/focus.h"

#include <functional>
#include <utility>

#include "platform/window/detail/window_store.h"
#include "platform/window/loop.h"
#include "platform/window/modal.h"
#include "platform/window/window_manager.h"

namespace platform {
using namespace detail;

namespace {

std::function<void(HWND)>& ActivateHandler() {
    static std::function<void(HWND)> handler;
    return handler;
}

// True while a focus change of the window manager's own is taken in.
bool& FocusFromWindowManager() {
    static bool taking = false;
    return taking;
}

void SendFocusChange(HWND from, HWND to) {
    if (from && Find(from)) SendMessage(from, WM_KILLFOCUS, static_cast<WPARAM>(to.id()), 0);
    if (to && Find(to)) SendMessage(to, WM_SETFOCUS, static_cast<WPARAM>(from.id()), 0);
}

// A window that can take the keyboard from `leaving`: one of the same program, shown, enabled, not
// minimised, one that activates, and not one that goes with `leaving` (a window it owns).
bool CanSucceed(const Window* w, HWND leaving, ProcessContext context) {
    return w && w->hwnd != leaving && w->topLevel() && w->context == context && !w->destroying &&
           (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) && !w->minimized &&
           !(w->exStyle & WS_EX_NOACTIVATE) && !OwnedBy(*w, leaving);
}

// The window that had the keyboard is gone (or hidden, or minimised): unless the program gave the
// keyboard to a window of its choosing meanwhile, or showed the window again, its owner or else the
// frontmost window that can be active takes it.
void ActivateSuccessor(HWND leaving, HWND owner, ProcessContext context) {
    if (S().foreground && S().foreground != leaving) return;
    if (const Window* l = Find(leaving); l && (l->style & WS_VISIBLE) && !l->minimized) return;
    HWND successor = CanSucceed(Find(owner), leaving, context) ? owner : HWND{};
    for (auto it = S().topLevels.begin(); !successor && it != S().topLevels.end(); ++it)
        if (CanSucceed(Find(*it), leaving, context)) successor = *it;
    if (!successor) return;
    ContextScope scope(context);
    SetActiveWindow(successor);
}

// A window that a modal window blocks was given the keyboard (the window manager raised and
// focused it on a click): the modal window takes it back as the program's own doing, so that the
// desktop's focus and the stacking follow, and what is typed next reaches the box the user sees.
void ReturnToModalWindow(HWND blocked) {
    const HWND modal = ModalWindowBlocking(blocked);
    const Window* m = Find(modal);
    if (!m) return;
    ContextScope scope(m->context);
    SetActiveWindow(modal);
    S().foreground = modal;
    ForegroundChanged(modal);
}

// The window's caption, and the focus drawn in it, follow the keyboard: drawn again as it comes
// or goes.
void ShowKeyboardChange(HWND top) {
    const Window* w = Find(top);
    if (!w) return;
    NotifyChanged(top);
    const HWND focus = S().focus[static_cast<int>(w->context)];
    if (focus && Find(focus) && GetTopLevel(focus) == top) InvalidateRect(focus, nullptr, 1);
}

}  // namespace

// The window that takes the keyboard; a window manager hears when the program changes it. Only
// the window with the keyboard is drawn active.
void detail::SetForeground(HWND top) {
    const HWND old = S().foreground;
    if (old == top) return;
    S().foreground = top;
    ShowKeyboardChange(old);
    ShowKeyboardChange(top);
    ForegroundChanged(top);
}

void detail::ForegroundChanged(HWND hwnd) {
    if (hwnd && ActivateHandler() && !FocusFromWindowManager()) ActivateHandler()(hwnd);
}

// The successor is chosen once the work of the moment is done: the program may give the keyboard
// to a window of its choosing as it closes one (and windows destroyed as the process ends hear
// nothing more).
void detail::HandOverForeground(HWND leaving) {
    const Window* w = Find(leaving);
    if (!w || !w->topLevel() || w->modal || S().foreground != leaving) return;
    PostTask([leaving, owner = w->owner, context = w->context] { ActivateSuccessor(leaving, owner, context); });
}

HWND SetFocus(HWND hwnd) {
    int ctx = static_cast<int>(CurrentContext());
    HWND old = S().focus[ctx];
    if (hwnd) {
        Window* w = FindOrFail(hwnd);
        if (!w || w->context != CurrentContext() || (w->style & WS_DISABLED)) return HWND{};
        HWND top = GetTopLevel(hwnd);
        if (S().active[ctx] != top) SetActiveWindow(top);
    }
    if (old == hwnd) return old;
    S().focus[ctx] = hwnd;
    SendFocusChange(old, hwnd);
    return old;
}

HWND GetFocus() { return S().focus[static_cast<int>(CurrentContext())]; }

HWND SetActiveWindow(HWND hwnd) {
    int ctx = static_cast<int>(CurrentContext());
    HWND old = S().active[ctx];
    if (hwnd) {
        Window* w = FindOrFail(hwnd);
        if (!w || w->context != CurrentContext()) return HWND{};
        hwnd = GetTopLevel(hwnd);
    }
    if (old == hwnd) return old;
    S().active[ctx] = hwnd;
    if (old && Find(old)) SendMessage(old, WM_ACTIVATE, WA_INACTIVE, static_cast<LPARAM>(hwnd.id()));
    if (hwnd) {
        SetForeground(hwnd);
        SendMessage(hwnd, WM_ACTIVATE, WA_ACTIVE, static_cast<LPARAM>(old.id()));
    }
    return old;
}

HWND GetActiveWindow() { return S().active[static_cast<int>(CurrentContext())]; }

BOOL SetForegroundWindow(HWND hwnd) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    HWND top = GetTopLevel(hwnd);
    // Asked for by name, the window comes to the desktop's front also when the program counts it
    // in front already (the user may work in another program's window meanwhile).
    if (S().foreground == top) ForegroundChanged(top);
    SetForeground(top);
    {
        ContextScope scope(w->context);
        SetActiveWindow(top);
    }
    BringWindowToTop(top);
    return 1;
}

HWND GetForegroundWindow() { return S().foreground; }

void WindowManagerFocus(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w || !w->topLevel() || (w->exStyle & WS_EX_NOACTIVATE)) return;
    if (w->style & WS_DISABLED) {
        ReturnToModalWindow(hwnd);
        return;
    }
    if (S().active[static_cast<int>(w->context)] == hwnd && S().foreground == hwnd) return;
    ContextScope scope(w->context);
    const bool outer = FocusFromWindowManager();
    FocusFromWindowManager() = true;
    SetActiveWindow(hwnd);
    SetForeground(hwnd);
    FocusFromWindowManager() = outer;
}

void WindowManagerFocusElsewhere() {
    if (!S().foreground) return;
    const bool outer = FocusFromWindowManager();
    FocusFromWindowManager() = true;
    SetForeground(HWND{});
    FocusFromWindowManager() = outer;
}

void SetWindowManagerActivate(std::function<void(HWND hwnd)> handler) { ActivateHandler() = std::move(handler); }

}  // namespace platform
