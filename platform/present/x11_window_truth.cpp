/*
 * Reads back from the X server where windows are and what the window manager has done with them:
 * root-relative rectangles, the root's children topmost first, the published work area, atom-list
 * properties, and whether a window is or holds a client the window manager keeps, known by the
 * wmState property it sets. RequestedPlaces keeps a short queue of rectangles asked of the server,
 * so that a later configure event can be matched to its request. The functions share no state;
 * each takes the display and root from its caller.
 */
#include "platform/present/detail/x11_window_truth.h"

#include <X11/Xatom.h>

#include <algorithm>

namespace platform {

RECT RootRectAfterConfigure(Display* display, ::Window root, const XConfigureEvent& event, bool framed) {
    int x = event.x, y = event.y;
    // A synthetic event sent on the window manager's behalf already carries root coordinates
    // (ICCCM); a real one for a framed window is relative to its frame, so the window's origin is
    // translated to the root.
    if (!event.send_event && framed) {
        ::Window child = 0;
        XTranslateCoordinates(display, event.window, root, 0, 0, &x, &y, &child);
    }
    return RECT{x, y, x + event.width, y + event.height};
}

RECT RootRectOf(Display* display, ::Window root, ::Window window) {
    ::Window rootReturn = 0, child = 0;
    int x = 0, y = 0, rootX = 0, rootY = 0;
    unsigned int width = 0, height = 0, border = 0, depth = 0;
    // When either request fails the result is an empty rectangle.
    if (!XGetGeometry(display, window, &rootReturn, &x, &y, &width, &height, &border, &depth) ||
        !XTranslateCoordinates(display, window, root, 0, 0, &rootX, &rootY, &child))
        return RECT{};
    return RECT{rootX, rootY, rootX + static_cast<LONG>(width), rootY + static_cast<LONG>(height)};
}

std::vector<::Window> RootChildrenTopFirst(Display* display, ::Window root) {
    ::Window rootReturn = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    std::vector<::Window> topFirst;
    if (!XQueryTree(display, root, &rootReturn, &parent, &children, &count)) return topFirst;
    topFirst.assign(children, children + count);  // the server lists them bottom to top
    std::reverse(topFirst.begin(), topFirst.end());
    if (children) XFree(children);
    return topFirst;
}

RECT PublishedWorkArea(Display* display, ::Window root, Atom workArea) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    RECT area;
    if (XGetWindowProperty(display, root, workArea, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 4) {
        const long* v = reinterpret_cast<const long*>(data);
        // The property gives x, y, width, height for the first desktop; for example 0, 30, 1920,
        // 1050 becomes left 0, top 30, right 1920, bottom 1080.
        area = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                    static_cast<LONG>(v[1] + v[3])};
    }
    if (data) XFree(data);
    return area;
}

std::vector<Atom> AtomList(Display* display, ::Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<Atom> atoms;
    // At most 64 atoms are read; any beyond them are left out.
    if (XGetWindowProperty(display, window, property, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32) {
        const Atom* a = reinterpret_cast<const Atom*>(data);
        atoms.assign(a, a + count);
    }
    if (data) XFree(data);
    return atoms;
}

namespace {

// Only whether the property exists counts, not its value.
bool HoldsProperty(Display* display, ::Window window, Atom property) {
    int count = 0;
    Atom* properties = XListProperties(display, window, &count);
    const bool held = properties && std::find(properties, properties + count, property) != properties + count;
    if (properties) XFree(properties);
    return held;
}

}  // namespace

bool InsideManagedClient(Display* display, ::Window window, Atom wmState) {
    // Walks up from the window through its ancestors until one holds wmState; a window at or below
    // PointerRoot, as a focus query can return, is never walked.
    for (::Window w = window; w > PointerRoot;) {
        const WindowProbe probe(w);  // the keyboard's window, or a frame above it, may go meanwhile
        if (HoldsProperty(display, w, wmState)) return true;
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(display, w, &root, &parent, &children, &n)) return false;
        if (children) XFree(children);
        // A child of the root without wmState is a top-level window outside any managed client.
        if (parent == root) return false;
        w = parent;
    }
    return false;
}

::Window ClientWindowIn(Display* display, ::Window rootChild, Atom wmState) {
    std::vector<::Window> level{rootChild};
    // Searches breadth first at most four levels below the root's child; a window that is gone is
    // skipped, and when nothing is found the root's child itself is returned.
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<::Window> next;
        for (::Window w : level) {
            const WindowProbe probe(w);
            if (HoldsProperty(display, w, wmState)) return w;
            ::Window root = 0, parent = 0, *children = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(display, w, &root, &parent, &children, &n)) continue;
            next.insert(next.end(), children, children + n);
            if (children) XFree(children);
        }
        level.swap(next);
    }
    return rootChild;
}

void RequestedPlaces::Asked(const RECT& r) {
    asked_.push_back(r);
    if (asked_.size() > 32) asked_.pop_front();  // the server answers each one; a few lost ones do not pile up
}

// Answers come in the order asked, so a match drops that entry and every older one: with A, B, C
// asked, confirming B leaves only C.
bool RequestedPlaces::Confirms(const RECT& r) {
    const auto it = std::find(asked_.begin(), asked_.end(), r);
    if (it == asked_.end()) return false;
    asked_.erase(asked_.begin(), it + 1);
    return true;
}

}  // namespace platform
