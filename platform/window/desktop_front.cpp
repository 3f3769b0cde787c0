// The other program's window in front, as the presenter last told of it.
#include "platform/window/desktop_front.h"

#include "platform/window/monitors.h"

namespace platform {
namespace {

std::optional<OtherProgramsWindow>& Front() {
    static std::optional<OtherProgramsWindow> front;
    return front;
}

}  // namespace

void SetOtherProgramInFront(std::optional<OtherProgramsWindow> window) { Front() = window; }

bool OtherProgramFullScreenInFront() {
    const std::optional<OtherProgramsWindow>& front = Front();
    if (!front) return false;
    const RECT monitor = MonitorAreaOf(front->rect);
    return front->fullScreen || IntersectRects(front->rect, monitor) == monitor;
}

}  // namespace platform
