/*
 * Option button: a captioned control whose Value is exclusive within the option group of its
 * container. Setting Value true clears every other set member of that group, sets this one and
 * raises Click; setting it false touches only this button. A click reaching Clicked, a released
 * Space and the arrow keys all end in setValue(true). Arrow keys walk the group in tab-index
 * order, wrapping at either end, and select the next option that can take the focus.
 */
#include "platform/forms/option_button.h"

#include <algorithm>

#include "platform/forms/check_box.h"
#include "platform/forms/container.h"
#include "platform/forms/form.h"
#include "platform/forms/painter.h"

namespace platform::forms {

OptionButton::OptionButton(ContainerRef container, std::string name, int index)
    : CaptionedControl(container, std::move(name), index) {
    OptionButton::ResetToDesign();
}

void OptionButton::ResetToDesign() {
    CaptionedControl::ResetToDesign();
    rect_ = RECT{0, 0, 120, 17};
    SetDefaultColors(vbButtonFace, vbButtonText);
    value_ = false;
}

void OptionButton::CopyDesignFrom(const Control& other) {
    CaptionedControl::CopyDesignFrom(other);
    // A new array element starts unset, so the group keeps its single selection.
    value_ = false;  // a new element never takes the group's selection
    (void)other;
}

void OptionButton::setValue(bool value) {
    // Clearing never raises Click and never touches the other options.
    if (!value) {
        if (value_) {
            value_ = false;
            Invalidate();
        }
        return;
    }
    for (OptionButton* other : ParentContainer().OptionGroup()) {
        if (other == this || !other->value_) continue;
        other->value_ = false;
        other->Invalidate();
    }
    if (!value_) {
        value_ = true;
        Invalidate();
    }
    // Click is raised even when this option was already set, so clicking the selected option
    // raises it again.
    if (Live()) Click();
}

void OptionButton::Clicked() { setValue(true); }

void OptionButton::OnKeyReleased(int keyCode, int shift) {
    (void)shift;
    // Space selects on release, not on press.
    if (keyCode == VK_SPACE) Clicked();
}

void OptionButton::OnKey(int keyCode, int shift) {
    (void)shift;
    int step = (keyCode == VK_DOWN || keyCode == VK_RIGHT) ? 1 : (keyCode == VK_UP || keyCode == VK_LEFT) ? -1 : 0;
    if (step == 0) return;
    // The group in tab order, and the next option in it that can take the focus.
    std::vector<OptionButton*> group = ParentContainer().OptionGroup();
    // The group is sorted by tab index, looked up on each comparison.
    std::sort(group.begin(), group.end(), [this](OptionButton* a, OptionButton* b) {
        return Parent().TabIndexOf(a) < Parent().TabIndexOf(b);
    });
    auto it = std::find(group.begin(), group.end(), this);
    if (it == group.end()) return;
    int n = static_cast<int>(group.size());
    int i = static_cast<int>(it - group.begin());
    for (int k = 1; k < n; ++k) {
        // The double modulo wraps both ways: with 4 options, i 0 and step -1, the result is (-1 %
        // 4 + 4) % 4 = 3.
        OptionButton* next = group[static_cast<std::size_t>(((i + step * k) % n + n) % n)];
        // At most n-1 others are tried, so the walk never comes back to this option; if none can
        // take the focus, nothing happens.
        if (!next->CanFocusNow(false)) continue;
        next->SetFocus();
        next->Clicked();
        return;
    }
}

void OptionButton::PaintLook(Painter& painter) {
    PaintCheckMarkControl(painter, RECT{0, 0, rect_.width(), rect_.height()}, true, value_ ? 1 : 0, enabled_,
                          ShowsFocus(), backColor_, foreColor_, font_, caption_);
}

}  // namespace platform::forms
