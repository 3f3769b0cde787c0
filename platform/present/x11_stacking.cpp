#include "platform/present/detail/x11_stacking.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include "platform/present/detail/x11_monitors.h"
#include "platform/present/presented_windows.h"
#include "platform/window/window_manager.h"

namespace platform::x11 {
namespace {

// The program itself keeps the window in its topmost band.
bool TopmostByTheProgram(HWND hwnd) {
    const std::optional<PresentedWindow> w = ReadPresentedWindow(hwnd);
    return w && (w->exStyle & WS_EX_TOPMOST);
}

// Our shown windows in the program's order, topmost first. Menus and balloons stay over
// everything. A window kept above for the user to see comes next, over every other of ours, the
// topmost ones too, unless it is topmost itself: then the window manager keeps it over other
// programs' windows already, and the program's own order stands (the splash, kept above as it
// came, does not cover the tip or the clock shown after it). The boxes that wait for an answer
// come next, then the windows held up (shown while a box waited: an alarm that fired) over the
// rest, so that neither the topmost settings window nor the window activated as the box closes
// covers them.
std::vector<XWindowId> ProgramStack() {
    std::vector<XWindowId> kept, held, rest;
    for (HWND top : TopLevelWindowsInZOrder()) {
        auto it = X().windows.find(top.id());
        if (it == X().windows.end() || !it->second.mapped || it->second.iconic) continue;
        const XWin& xw = it->second;
        if (xw.keptAbove && !TopmostByTheProgram(top))
            kept.push_back(xw.xid);
        else if (xw.heldUp)
            held.push_back(xw.xid);
        else
            rest.push_back(xw.xid);
    }
    const auto leading = [&](std::size_t from, auto pred) {
        while (from < rest.size() && pred(*FindX(rest[from]))) ++from;
        return from;
    };
    const std::size_t popups = leading(0, [](const XWin& w) { return w.overrideRedirect; });
    const std::size_t boxes = leading(popups, [](const XWin& w) { return w.modal || w.overrideRedirect; });
    std::vector<XWindowId> stack(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(popups));
    stack.insert(stack.end(), kept.begin(), kept.end());
    stack.insert(stack.end(), rest.begin() + static_cast<std::ptrdiff_t>(popups), rest.begin() + static_cast<std::ptrdiff_t>(boxes));
    stack.insert(stack.end(), held.begin(), held.end());
    stack.insert(stack.end(), rest.begin() + static_cast<std::ptrdiff_t>(boxes), rest.end());
    return stack;
}

bool Framed(const XWin& w) { return w.framed || (WindowManagerRuns() && !w.overrideRedirect); }

// The nearest window above it in the program's order that the window manager keeps in the same
// band (its above layer, or the rest).
const XWin* NearestAboveInBand(const std::vector<XWindowId>& stack, std::size_t i) {
    const XWin* below = FindX(stack[i]);
    for (std::size_t j = i; below && j-- > 0;)
        if (const XWin* w = FindX(stack[j]); w && Framed(*w) && Topmost(*w) == Topmost(*below)) return w;
    return nullptr;
}

// Asks the window manager to stack a window it frames relative to a sibling (none: its whole
// band): by EWMH's request, or, where it lacks that, by the synthetic configure request ICCCM
// gives a client for a window that a frame keeps from its siblings.
void AskRestack(XWindowId xid, XWindowId sibling, int mode) {
    XEvent e{};
    if (WindowManagerSupports(X().restackWindow)) {
        e.xclient.type = ClientMessage;
        e.xclient.window = xid;
        e.xclient.message_type = X().restackWindow;
        e.xclient.format = 32;
        e.xclient.data.l[0] = 2;  // as a direct user action: the program reorders on its user's clicks
        e.xclient.data.l[1] = static_cast<long>(sibling);
        e.xclient.data.l[2] = mode;
    } else {
        e.xconfigurerequest.type = ConfigureRequest;
        e.xconfigurerequest.parent = X().root;
        e.xconfigurerequest.window = xid;
        e.xconfigurerequest.above = sibling;
        e.xconfigurerequest.detail = mode;
        e.xconfigurerequest.value_mask = CWStackMode | (sibling ? CWSibling : 0);
    }
    XSendEvent(X().display, X().root, False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    if (mode != Below || !sibling) return;
    auto& asked = X().stackAsked;
    asked.erase(std::remove_if(asked.begin(), asked.end(), [&](const auto& pair) { return pair.first == xid; }), asked.end());
    asked.emplace_back(xid, sibling);
    X().stackAskedUntil = std::chrono::steady_clock::now() + std::chrono::seconds(3);
}

// The server's stacking (top first) shows every window the program asked to go under another one
// there (or one of the two is gone).
bool AskedStackingShows(const std::vector<XWindowId>& topFirst) {
    for (const auto& [lower, upper] : X().stackAsked) {
        const auto l = std::find(topFirst.begin(), topFirst.end(), lower), u = std::find(topFirst.begin(), topFirst.end(), upper);
        if (l != topFirst.end() && u != topFirst.end() && l < u) return false;
    }
    return true;
}

}  // namespace

// The window manager's frame around a window it manages: its ancestor that is a child of the root.
XWindowId FrameOf(XWindowId xid) {
    for (XWindowId w = xid;;) {
        XWindowId root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(X().display, w, &root, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root || !parent) return parent ? w : 0;
        w = parent;
    }
}

bool CoveredByAnotherProgram(const XWin& xw) {
    // Where each of our windows stands among the root's children: itself, or the frame the window
    // manager put it in (also one it made before the program heard of it).
    std::vector<XWindowId> ownTops;
    for (const auto& [id, other] : X().windows)
        if (other.mapped) ownTops.push_back(other.framed && other.frame ? other.frame : FrameOf(other.xid));
    const XWindowId own = xw.framed && xw.frame ? xw.frame : FrameOf(xw.xid);
    for (XWindowId child : RootChildrenTopFirst(X().display, X().root)) {
        if (child == own) return false;
        const bool ours = std::find(ownTops.begin(), ownTops.end(), child) != ownTops.end();
        // The frame of a window the program has just destroyed is no longer among ours, and the
        // window manager takes it down in its own time.
        const WindowProbe probe(child);
        XWindowAttributes a;
        if (ours || !XGetWindowAttributes(X().display, child, &a) || a.map_state != IsViewable || a.override_redirect ||
            a.c_class == InputOnly)
            continue;
        const RECT r = FromRoot(RECT{a.x, a.y, a.x + a.width + 2 * a.border_width, a.y + a.height + 2 * a.border_width});
        if (!IntersectRects(r, xw.screenRect).empty()) return true;
    }
    return false;
}

namespace {

// A request to stack the window under the sibling goes out once while the program answers the
// window manager's stacking (and always when the program changed its own order).
bool FirstAnswer(XWindowId xid, XWindowId sibling) {
    if (!X().answeringStack) return true;
    auto& answered = X().stackAnswered;
    const X11State::StackAnswer answer{X().answeredStacking, xid, sibling};
    if (std::find(answered.begin(), answered.end(), answer) != answered.end()) return false;
    answered.push_back(answer);
    return true;
}

}  // namespace

void Restack() {
    const std::vector<XWindowId> stack = ProgramStack();
    if (stack == X().lastStack || stack.empty()) return;
    // Only the pairs not already so in the order last sent (or, answering the window manager, in
    // its stacking) go out: a request the window manager takes restacks its whole layer, and
    // asking again for what stands would start a stacking anew for nothing.
    const std::vector<XWindowId> before = std::exchange(X().lastStack, stack);
    const auto stoodSo = [&](XWindowId upper, XWindowId lower) {
        const auto at = std::find(before.begin(), before.end(), upper);
        return at != before.end() && at + 1 != before.end() && at[1] == lower;
    };
    if (X().takingStack) return;
    if (!X().answeringStack) X().stackAnswered.clear();
    // Each window goes right below the one above it. Windows a window manager has framed are not
    // siblings any more (their frames are), so the server would refuse to stack them against
    // each other: the window manager is asked instead. A pair of one framed and one unframed
    // window (a menu or balloon over a managed window) has no common parent and keeps its order,
    // but under a modal window: that one's frame is put over it, so that nothing covers a box.
    // A window the window manager has not reparented yet soon will be: it counts as framed.
    // The topmost goes on top too, unless a window manager frames it: that one raises the windows
    // it activates by its own rules, and one that keeps windows from pushing in front of the user's
    // work takes a client's raise of an unfocused window as a wish for attention (icewm marks it
    // so, and lists even a window that keeps out of its task list).
    if (const XWin* front = FindX(stack.front());
        front && !Framed(*front) && (before.empty() || before.front() != front->xid) && FirstAnswer(front->xid, 0))
        XRaiseWindow(X().display, front->xid);
    for (std::size_t i = 1; i < stack.size(); ++i) {
        const XWin* below = FindX(stack[i]);
        const XWin* above = FindX(stack[i - 1]);
        if (!below || !above || stoodSo(above->xid, below->xid)) continue;
        if (above->modal && above->framed && !Framed(*below)) {
            // Put back each time: the window manager buries it as it restacks its frames, and the
            // move changes none of them (nothing answers it).
            if (XWindowId frame = FrameOf(above->xid)) {
                XWindowChanges changes{};
                changes.sibling = frame;
                changes.stack_mode = Below;
                XConfigureWindow(X().display, below->xid, CWSibling | CWStackMode, &changes);
            }
        } else if (!Framed(*below) && !Framed(*above)) {
            if (!FirstAnswer(below->xid, above->xid)) continue;
            XWindowChanges changes{};
            changes.sibling = above->xid;
            changes.stack_mode = Below;
            XConfigureWindow(X().display, below->xid, CWSibling | CWStackMode, &changes);
        } else if (Framed(*below)) {
            // A window manager keeps its above layer over every other: a plain window restacked
            // against a topmost one lands where that layer's rules put it (at the bottom, for
            // some). The order goes to it only within a band, below the nearest window above
            // of the same band.
            if (const XWin* sibling = NearestAboveInBand(stack, i); sibling && FirstAnswer(below->xid, sibling->xid))
                AskRestack(below->xid, sibling->xid, Below);
        }
    }
}

bool LiftedOver(const XWin& xw) {
    for (XWindowId xid : ProgramStack()) {
        if (xid == xw.xid) return false;
        const XWin* other = FindX(xid);
        if (other && (other->keptAbove || other->heldUp) && !other->overrideRedirect &&
            !IntersectRects(other->screenRect, xw.screenRect).empty())
            return true;
    }
    return false;
}

void RaiseInItsBand(const XWin& xw) {
    const std::vector<XWindowId> stack = ProgramStack();
    const auto at = std::find(stack.begin(), stack.end(), xw.xid);
    const XWin* sibling = at == stack.end() ? nullptr : NearestAboveInBand(stack, static_cast<std::size_t>(at - stack.begin()));
    if (sibling)
        AskRestack(xw.xid, sibling->xid, Below);
    else
        AskRestack(xw.xid, 0, Above);
}

// The program's order of its windows follows the server's stacking of them (or of their frames).
// Where the server's order breaks the program's bands (a topmost window over a box that blocks it),
// the program's order goes back to the server.
void FollowStacking() {
    std::vector<HWND> topFirst;
    std::vector<XWindowId> stacked;
    for (XWindowId child : RootChildrenTopFirst(X().display, X().root))
        for (const auto& [id, xw] : X().windows)
            if (xw.mapped && !xw.iconic && (xw.xid == child || (xw.framed && xw.frame == child))) {
                // A window the program showed and the user has not touched keeps its place in the
                // program's order, which goes back to the server. So does a menu or balloon: no
                // window manager stacks it, and one that restacks its frames past it (putting each
                // right under the one before) has buried it, not moved it.
                if (!xw.heldUp && !xw.overrideRedirect) topFirst.push_back(HWND{id});
                stacked.push_back(xw.xid);
            }
    // Until the window manager has taken the order the program asked for, what it tells is a step on
    // the way (a new window it put on top as it showed it, before it read that order): the program
    // keeps its own. A window manager that refuses the order has a few seconds before it is followed.
    if (!X().stackAsked.empty()) {
        if (std::chrono::steady_clock::now() < X().stackAskedUntil && !AskedStackingShows(stacked)) return;
        X().stackAsked.clear();
    }
    X().takingStack = true;
    WindowManagerStacked(topFirst);
    X().takingStack = false;
    const std::vector<XWindowId> program = ProgramStack();
    if (std::is_permutation(stacked.begin(), stacked.end(), program.begin(), program.end())) {
        X().lastStack = stacked;
        std::size_t digest = stacked.size();
        for (XWindowId xid : stacked) digest = digest * 1000003u ^ std::hash<XWindowId>{}(xid);
        X().answeredStacking = digest;
        X().answeringStack = true;
        Restack();
        X().answeringStack = false;
    }
}

void StackUnder(const XWin& xw, XWindowId other) { AskRestack(xw.xid, other, Below); }

}  // namespace platform::x11
