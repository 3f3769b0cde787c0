/*
 * Horizontal scroll bar control. A ScrollModel holds the range, the value and the step sizes, and
 * a ScrollTracker turns mouse presses, drags and repeat-timer ticks on the bar into new values.
 * Value changes from the setters, the tracker callbacks and the keys all go through ChangeValue.
 * ChangeValue clamps the value, repaints, and raises Change only when the value really moved and
 * Live() holds. CopyDesignFrom passes the model on to a new array element.
 */
#include "platform/forms/hscroll_bar.h"

#include "platform/forms/painter.h"

namespace platform::forms {

HScrollBar::HScrollBar(ContainerRef container, std::string name, int index)
    : WindowedControl(container, std::move(name), index) {
    // Qualified, so the call runs this class's own reset, which chains to WindowedControl's first.
    HScrollBar::ResetToDesign();
}

void HScrollBar::ResetToDesign() {
    WindowedControl::ResetToDesign();
    rect_ = RECT{0, 0, 120, 17};
    SetDefaultColors(vbScrollBars, vbButtonText);
    // A fresh model and tracker mean a reset starts with the default range and no press in
    // progress.
    model_ = ScrollModel{};
    tracker_ = ScrollTracker{};
}

void HScrollBar::CopyDesignFrom(const Control& other) {
    WindowedControl::CopyDesignFrom(other);
    // Only the model is copied; the other control must be an HScrollBar for this cast to hold.
    model_ = static_cast<const HScrollBar&>(other).model_;
}

void HScrollBar::ChangeValue(int value) {
    value = model_.Clamp(value);
    // An equal result returns before Invalidate and Change, so Home while already at Min raises
    // nothing.
    if (value == model_.value) return;
    model_.value = value;
    Invalidate();
    if (Live()) Change();
}

void HScrollBar::setValue(int value) { ChangeValue(value); }

void HScrollBar::setMin(int value) {
    model_.min = value;
    Invalidate();
    // Re-applying the current value clamps it into the new range, and raises Change if that moved
    // it.
    ChangeValue(model_.value);
}

void HScrollBar::setMax(int value) {
    model_.max = value;
    Invalidate();
    ChangeValue(model_.value);
}

void HScrollBar::setLargeChange(int value) {
    // Zero or negative values are stored as 1.
    model_.largeChange = value < 1 ? 1 : value;
    Invalidate();
}

void HScrollBar::HandleMouseDown(int button, int shift, POINT px) {
    WindowedControl::HandleMouseDown(button, shift, px);
    // Only a left press starts tracking, and only once the control has a window; each value the
    // tracker picks goes back through ChangeValue.
    if (button == vbLeftButton && hwnd_) tracker_.Press(hwnd_, model_, Bar(), px, [this](int v) { ChangeValue(v); });
}

void HScrollBar::HandleMouseMove(int buttons, int shift, POINT px) {
    if (tracker_.Active()) tracker_.Move(model_, Bar(), px, [this](int v) { ChangeValue(v); });
    WindowedControl::HandleMouseMove(buttons, shift, px);
}

void HScrollBar::HandleMouseUp(int button, int shift, POINT px, bool inside) {
    // Released on every left button up, whether or not a press was being tracked.
    if (button == vbLeftButton) tracker_.Release(hwnd_);
    WindowedControl::HandleMouseUp(button, shift, px, inside);
}

void HScrollBar::OnTimerTick(UINT_PTR id) {
    // Only the tracker's repeat timer steps the value; other ids are ignored.
    if (id == ScrollTracker::kRepeatTimer) tracker_.Repeat(hwnd_, model_, Bar(), [this](int v) { ChangeValue(v); });
}

void HScrollBar::OnKey(int keyCode, int shift) {
    (void)shift;
    switch (keyCode) {
        case VK_LEFT:
        case VK_UP: ChangeValue(model_.ValueAfter(ScrollPart::Decrease)); break;
        case VK_RIGHT:
        case VK_DOWN: ChangeValue(model_.ValueAfter(ScrollPart::Increase)); break;
        case VK_PRIOR: ChangeValue(model_.ValueAfter(ScrollPart::PageDecrease)); break;
        case VK_NEXT: ChangeValue(model_.ValueAfter(ScrollPart::PageIncrease)); break;
        // Home and End jump straight to the range ends; ChangeValue still clamps them and skips an
        // unchanged value.
        case VK_HOME: ChangeValue(model_.min); break;
        case VK_END: ChangeValue(model_.max); break;
        default: break;
    }
}

void HScrollBar::PaintLook(Painter& painter) {
    model_.Paint(painter, Bar(), enabled_);
    if (ShowsFocus()) {
        RECT thumb = model_.ThumbRect(Bar());
        // The focus rectangle sits 2 pixels inside the thumb on every side.
        painter.FocusRect(RECT{thumb.left + 2, thumb.top + 2, thumb.right - 2, thumb.bottom - 2}, vbWindowText);
    }
}

}  // namespace platform::forms
