// Classes, creation and destruction, window longs, texts, layered attributes and look-ups.
#include <algorithm>
#include <cstring>

#include "platform/window/detail/focus.h"
#include "platform/window/detail/timers.h"
#include "platform/window/detail/window_store.h"

namespace platform {
using namespace detail;

namespace {

// The calling context's own table is searched first, so its class shadows another context's global
// class of the same name; after that, any table's class with CS_GLOBALCLASS is taken, and nullptr
// means the name is unknown to this context.
std::shared_ptr<WindowClass> LookupClass(const std::string& name, ProcessContext context) {
    auto& own = S().classes[static_cast<int>(context)];
    if (auto it = own.find(name); it != own.end()) return it->second;
    for (auto& table : S().classes)
        for (auto& [key, cls] : table)
            if (key == name && cls->global) return cls;
    return nullptr;
}

// Copies at most size - 1 characters and always writes the terminator, returning the count without
// it: "hello" into a buffer of 4 gives "hel" and 3. A null buffer or a size of zero or less writes
// nothing and returns 0.
int CopyOut(const std::string& text, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    int n = std::min<int>(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
    buffer[n] = '\0';
    return n;
}

// The destroying flag is set before WM_DESTROY so that a handler calling DestroyWindow again
// returns at the check above. The window is looked up again after each message because the handler
// may have removed it.
void DestroyTree(HWND hwnd) {
    Window* w = Find(hwnd);
    if (!w || w->destroying) return;
    HandOverForeground(hwnd);  // as the window is hidden on its way out
    w->destroying = true;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    w = Find(hwnd);
    if (!w) return;
    // Iterated over a copy so that changes to the children list during the recursion do not
    // disturb the loop.
    std::vector<HWND> children = w->children;
    for (HWND child : children) DestroyTree(child);
    // Owned top-level windows go with their owner.
    std::vector<HWND> owned;
    // Collected before any is destroyed, because DestroyTree erases from S().windows and would
    // break this iteration.
    for (auto& [id, other] : S().windows)
        if (other->owner == hwnd && other->topLevel() && !other->destroying) owned.push_back(other->hwnd);
    for (HWND o : owned) DestroyTree(o);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    w = Find(hwnd);
    if (!w) return;
    // Every handle the store keeps for the window is cleared before it is erased, so focus,
    // activation, foreground and capture never name a window that is gone.
    RemoveFromZOrder(*w);
    KillTimersOfWindow(hwnd);
    for (auto& focus : S().focus)
        if (focus == hwnd) focus = HWND{};
    for (auto& active : S().active)
        if (active == hwnd) active = HWND{};
    if (S().foreground == hwnd) S().foreground = HWND{};
    if (S().capture == hwnd) S().capture = HWND{};
    NotifyDestroyed(hwnd);
    S().windows.erase(hwnd.id());
}

}  // namespace

// Gives each procedure a stable number from 1, reusing the number of one already known: the first
// procedure gets 1, a new second one 2, and the first again 1. Zero is kept for no procedure.
LONG AddressOf(WNDPROC proc) {
    if (!proc) return 0;
    auto& procs = S().procs;
    auto it = std::find(procs.begin(), procs.end(), proc);
    if (it != procs.end()) return static_cast<LONG>(it - procs.begin()) + 1;
    procs.push_back(proc);
    return static_cast<LONG>(procs.size());
}

// Classes are kept per context, so two contexts may each register the same name. The atom counts
// the table after insertion: a context's first class gets 0xC001.
ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& table = S().classes[static_cast<int>(CurrentContext())];
    if (table.count(wc->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->name = wc->lpszClassName;
    cls->style = wc->style;
    cls->procId = AddressOf(wc->lpfnWndProc);
    cls->brush = wc->hbrBackground;
    cls->background = wc->background;
    cls->context = CurrentContext();
    cls->global = (wc->style & CS_GLOBALCLASS) != 0;
    table[cls->name] = cls;
    return static_cast<ATOM>(0xC000 + table.size());
}

// Only the calling context's table is touched; another context's class of that name stays.
BOOL UnregisterClass(const char* className) {
    if (!className) return 0;
    return S().classes[static_cast<int>(CurrentContext())].erase(className) ? 1 : 0;
}

// Only GCL_STYLE is answered; any other index reads 0.
DWORD GetClassLong(HWND hwnd, int index) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    return index == GCL_STYLE ? w->cls->style : 0;
}

DWORD SetClassLong(HWND hwnd, int index, LONG value) {
    Window* w = FindOrFail(hwnd);
    if (!w || index != GCL_STYLE) return 0;
    // A class belongs to the context that registered it; changing it from outside is refused.
    if (w->cls->context != CurrentContext()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    DWORD old = w->cls->style;
    w->cls->style = static_cast<UINT>(value);
    return old;
}

HWND CreateWindowEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, UINT_PTR menuOrId, void* param) {
    if (!className) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HWND{};
    }
    auto cls = LookupClass(className, CurrentContext());
    if (!cls) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return HWND{};
    }
    Window* parentWindow = nullptr;
    if (parent) {
        parentWindow = FindOrFail(parent);
        if (!parentWindow) return HWND{};
    }
    if ((style & WS_CHILD) && !parentWindow) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return HWND{};
    }
    auto window = std::make_unique<Window>();
    Window* w = window.get();
    w->hwnd = HWND{NewHandleId()};
    w->context = CurrentContext();
    w->cls = cls;
    w->text = windowName ? windowName : "";
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    // Negative sizes become an empty rectangle here, while CREATESTRUCT below still carries the
    // values as given.
    w->rect = RECT{x, y, x + std::max(0, width), y + std::max(0, height)};
    if (style & WS_CHILD) {
        w->parent = parent;
        w->controlId = static_cast<LONG>(menuOrId);
    } else if (parentWindow) {
        // A non-child window given a parent is owned by that parent's top-level window, never by a
        // child.
        w->owner = GetTopLevel(parent);
    }
    w->procId = cls->procId;
    HWND hwnd = w->hwnd;
    // The window is stored and placed in the z-order before the creation messages, so their
    // handlers can already find it.
    S().windows[hwnd.id()] = std::move(window);
    InsertInZOrder(*w, HWND_TOP);
    NotifyCreated(hwnd);

    CREATESTRUCT cs;
    cs.lpCreateParams = param;
    cs.hwndParent = parent;
    cs.x = x;
    cs.y = y;
    cs.cx = width;
    cs.cy = height;
    cs.style = style;
    cs.exStyle = exStyle;
    cs.lpszName = windowName;
    cs.lpszClass = className;
    if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hwnd);
        return HWND{};
    }
    // A handler may have destroyed the window during creation even when both messages succeeded.
    if (!Find(hwnd)) return HWND{};
    if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOWNA);
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    if (w->context != CurrentContext()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    // Visibility, screen rectangle and top-level window are read first, because none of them can
    // be read once the tree is gone.
    bool wasVisible = IsWindowVisible(hwnd);
    RECT screenRect;
    GetWindowRect(hwnd, &screenRect);
    HWND top = GetTopLevel(hwnd);
    bool child = !w->topLevel();
    DestroyTree(hwnd);
    if (child && wasVisible && Find(top)) {
        POINT origin = WindowOriginOnScreen(*Find(top));
        // The child's screen rectangle is moved into the top-level window's coordinates: a child
        // at 110,120 under a top-level whose origin is 100,100 damages from 10,20.
        NotifyDamaged(top, OffsetRectBy(screenRect, -origin.x, -origin.y));
        InvalidateRect(top, nullptr, 1);
    }
    return 1;
}

BOOL IsWindow(HWND hwnd) { return Find(hwnd) ? 1 : 0; }

BOOL IsWindowVisible(HWND hwnd) {
    // Walks up through the parents; the window counts as shown only when each window up to and
    // including its top-level has WS_VISIBLE. A missing parent ends the walk with 0.
    for (Window* w = Find(hwnd); w; w = w->topLevel() ? nullptr : Find(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return 0;
        if (w->topLevel()) return 1;
    }
    return 0;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = Find(hwnd);
    return w && !(w->style & WS_DISABLED) ? 1 : 0;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    // Returns whether the window was disabled before, as the result of the call.
    BOOL wasDisabled = (w->style & WS_DISABLED) ? 1 : 0;
    bool change = enable ? wasDisabled : !wasDisabled;
    // No change sends no WM_ENABLE and repaints nothing.
    if (!change) return wasDisabled;
    if (enable)
        w->style &= ~WS_DISABLED;
    else
        w->style |= WS_DISABLED;
    if (!enable) {
        // A window that is disabled while it holds the focus in any slot has the focus cleared
        // through SetFocus.
        for (auto& focus : S().focus)
            if (focus == hwnd) SetFocus(HWND{});
    }
    SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    InvalidateRect(hwnd, nullptr, 1);
    return wasDisabled;
}

BOOL IsChild(HWND parent, HWND hwnd) {
    // Answers for any descendant, not just a direct child; the walk stops at the top-level, so
    // owners never count.
    for (Window* w = Find(hwnd); w && !w->topLevel(); w = Find(w->parent))
        if (w->parent == parent) return 1;
    return 0;
}

HWND GetParent(HWND hwnd) {
    Window* w = FindOrFail(hwnd);
    if (!w) return HWND{};
    // For a top-level window the owner is returned in place of a parent.
    return w->topLevel() ? w->owner : w->parent;
}

HWND GetOwner(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->owner : HWND{};
}

HWND SetParent(HWND child, HWND newParent) {
    Window* w = FindOrFail(child);
    if (!w) return HWND{};
    if (newParent && !FindOrFail(newParent)) return HWND{};
    // A top-level window reports no old parent.
    HWND old = w->topLevel() ? HWND{} : w->parent;
    bool visible = IsWindowVisible(child);
    // Taken out of the z-order before the parent changes and put back after, so it lands on top
    // among its new siblings.
    RemoveFromZOrder(*w);
    if (newParent) {
        w->style = (w->style & ~WS_POPUP) | WS_CHILD;
        w->parent = newParent;
        w->owner = HWND{};
    } else {
        w->style &= ~WS_CHILD;
        w->parent = HWND{};
    }
    InsertInZOrder(*w, HWND_TOP);
    NotifyChanged(child);
    // Repainted when shown before or after the move, so the place it left or the place it arrives
    // is drawn.
    if (visible || IsWindowVisible(child)) InvalidateRect(child, nullptr, 1);
    return old;
}

// The empty handle is what FindWindowEx, among others, reads as the list of top-level windows.
HWND GetDesktopWindow() { return HWND{}; }

HWND GetTopLevel(HWND hwnd) {
    Window* w = Find(hwnd);
    while (w && !w->topLevel()) w = Find(w->parent);
    return w ? w->hwnd : HWND{};
}

HWND GetWindow(HWND hwnd, UINT relation) {
    Window* w = FindOrFail(hwnd);
    if (!w) return HWND{};
    if (relation == GW_OWNER) return w->owner;
    if (relation == GW_CHILD) return w->children.empty() ? HWND{} : w->children.front();
    // Siblings are taken from the top-level list or from the parent's children.
    const std::vector<HWND>* list = &S().topLevels;
    if (!w->topLevel()) {
        Window* parent = Find(w->parent);
        if (!parent) return HWND{};
        list = &parent->children;
    }
    if (list->empty()) return HWND{};
    auto it = std::find(list->begin(), list->end(), hwnd);
    switch (relation) {
        case GW_HWNDFIRST: return list->front();
        case GW_HWNDLAST: return list->back();
        // Next and previous give the empty handle at either end of the list or when the window is
        // not in it; first and last answer regardless.
        case GW_HWNDNEXT: return (it == list->end() || it + 1 == list->end()) ? HWND{} : *(it + 1);
        case GW_HWNDPREV: return (it == list->begin() || it == list->end()) ? HWND{} : *(it - 1);
        default: return HWND{};
    }
}

LONG GetWindowLong(HWND hwnd, int index) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    switch (index) {
        // The procedure is returned as its number from AddressOf, not as an address.
        case GWL_WNDPROC: return w->procId;
        case GWL_STYLE: return static_cast<LONG>(w->style);
        case GWL_EXSTYLE: return static_cast<LONG>(w->exStyle);
        case GWL_ID: return w->controlId;
        case GWL_USERDATA: return static_cast<LONG>(w->userData);
        case GWL_HWNDPARENT: return static_cast<LONG>(w->topLevel() ? w->owner.id() : w->parent.id());
        default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
}

LONG SetWindowLong(HWND hwnd, int index, LONG value) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    // The old value is read first so each branch can return it; an unknown index sets the error
    // here and again below.
    LONG old = GetWindowLong(hwnd, index);
    switch (index) {
        case GWL_WNDPROC:
            // Subclassing works only from inside the window's own context.
            if (w->context != CurrentContext() || !ProcFromId(value)) {
                SetLastError(w->context != CurrentContext() ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
                return 0;
            }
            w->procId = value;
            return old;
        case GWL_STYLE: {
            DWORD visible = w->style & WS_VISIBLE;
            // WS_VISIBLE is kept as it was: visibility changes only through showing and hiding.
            w->style = (static_cast<DWORD>(value) & ~WS_VISIBLE) | visible;
            NotifyChanged(hwnd);
            return old;
        }
        case GWL_EXSTYLE: {
            bool wasTopmost = IsTopmost(*w);
            w->exStyle = static_cast<DWORD>(value);
            if (wasTopmost) w->exStyle |= WS_EX_TOPMOST;  // the band changes only through SetWindowPos
            else w->exStyle &= ~WS_EX_TOPMOST;
            // Clearing WS_EX_LAYERED forgets the layered attributes, so GetLayeredWindowAttributes
            // fails until they are set again.
            if (!(w->exStyle & WS_EX_LAYERED)) w->layeredSet = false;
            NotifyChanged(hwnd);
            return old;
        }
        case GWL_ID: w->controlId = value; return old;
        case GWL_USERDATA: w->userData = value; return old;
        case GWL_HWNDPARENT: {
            // Sets the owner of a top-level window (a window never owns itself or its owners).
            HWND owner{static_cast<std::uint32_t>(value)};
            if (!w->topLevel() || (owner && !FindOrFail(owner))) return 0;
            // Walks the chain of owners from the proposed one: where A owns B, giving A the owner
            // B finds A on the chain and is refused.
            for (HWND o = owner; o; o = Find(o) ? Find(o)->owner : HWND{})
                if (o == hwnd) {
                    SetLastError(ERROR_INVALID_PARAMETER);
                    return 0;
                }
            // The owner stored is the top-level window of the one given.
            w->owner = owner ? GetTopLevel(owner) : HWND{};
            NotifyChanged(hwnd);
            return old;
        }
        default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
    }
}

LONG_PTR GetWindowLongPtr(HWND hwnd, int index) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    // User data is read at full width here; GetWindowLong returns it cut to LONG.
    if (index == GWL_USERDATA) return w->userData;
    return GetWindowLong(hwnd, index);
}

LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    if (index == GWL_USERDATA) {
        LONG_PTR old = w->userData;
        w->userData = value;
        return old;
    }
    return SetWindowLong(hwnd, index, static_cast<LONG>(value));
}

LONG GetDlgCtrlID(HWND hwnd) { return GetWindowLong(hwnd, GWL_ID); }

int GetClassName(HWND hwnd, char* buffer, int size) {
    Window* w = FindOrFail(hwnd);
    return w ? CopyOut(w->cls->name, buffer, size) : 0;
}

std::string GetClassNameString(HWND hwnd) {
    Window* w = Find(hwnd);
    return w ? w->cls->name : std::string();
}

int GetWindowText(HWND hwnd, char* buffer, int size) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    // Inside its own context the window is asked; another context's window text is read as stored.
    if (w->context == CurrentContext())
        return static_cast<int>(SendMessage(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
    return CopyOut(w->text, buffer, size);
}

int GetWindowTextLength(HWND hwnd) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    if (w->context == CurrentContext()) return static_cast<int>(SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0));
    return static_cast<int>(w->text.size());
}

// One extra character is allowed for the terminator, and the string is then cut to what was really
// copied, which may be shorter than the reported length; a negative count gives an empty string.
std::string GetWindowTextString(HWND hwnd) {
    int n = GetWindowTextLength(hwnd);
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    int got = GetWindowText(hwnd, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(std::max(0, got)));
    return text;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
    if (!FindOrFail(hwnd)) return 0;
    // A null text is sent as an empty string.
    return SendMessage(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? 1 : 0;
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    Window* w = FindOrFail(hwnd);
    if (!w) return 0;
    if (!(w->exStyle & WS_EX_LAYERED)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    w->layeredKey = key;
    w->layeredAlpha = alpha;
    // Only the LWA_COLORKEY and LWA_ALPHA bits of the flags are kept.
    w->layeredFlags = flags & (LWA_COLORKEY | LWA_ALPHA);
    w->layeredSet = true;
    NotifyChanged(hwnd);
    // The whole top-level window, in its own coordinates from 0,0, is marked for drawing again.
    if (w->topLevel()) NotifyDamaged(hwnd, RECT{0, 0, w->rect.width(), w->rect.height()});
    return 1;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
    Window* w = FindOrFail(hwnd);
    if (!w || !w->layeredSet) return 0;
    if (key) *key = w->layeredKey;
    if (alpha) *alpha = w->layeredAlpha;
    if (flags) *flags = w->layeredFlags;
    return 1;
}

HWND FindWindowEx(HWND parent, HWND childAfter, const char* className, const char* windowName) {
    const std::vector<HWND>* list = &S().topLevels;
    if (parent) {
        Window* p = FindOrFail(parent);
        if (!p) return HWND{};
        list = &p->children;
    }
    // The search begins after childAfter; a childAfter that is not in the list means nothing is
    // found. Only direct children are searched, and a null class or name matches any.
    bool started = !childAfter;
    for (HWND h : *list) {
        if (!started) {
            started = (h == childAfter);
            continue;
        }
        Window* w = Find(h);
        if (!w) continue;
        if (className && w->cls->name != className) continue;
        if (windowName && w->text != windowName) continue;
        return h;
    }
    return HWND{};
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
    // Enumerates a copy so the callback may create or destroy windows; windows destroyed meanwhile
    // are skipped, and a callback returning 0 stops it with 0.
    std::vector<HWND> list = S().topLevels;
    for (HWND h : list)
        if (Find(h) && !proc(h, lParam)) return 0;
    return 1;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
    Window* p = FindOrFail(parent);
    if (!p) return 0;
    std::vector<HWND> list = p->children;
    // Depth first: each child is visited before its own children, down through every level.
    for (HWND h : list) {
        if (!Find(h)) continue;
        if (!proc(h, lParam)) return 0;
        if (!EnumChildWindows(h, proc, lParam)) return 0;
    }
    return 1;
}

}  // namespace platform
