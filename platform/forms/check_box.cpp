/*
 * A two- or three-state check box drawn by hand. Its value runs from vbUnchecked to vbGrayed, and
 * a click or the space key toggles it between checked and unchecked. Each real change repaints the
 * box and, once the control is live, raises Click. PaintCheckMarkControl draws the box, tick,
 * caption and focus frame; its round flag draws an ellipse with a filled dot instead of the square
 * box and tick.
 */
#include "platform/forms/check_box.h"

#include <algorithm>

#include "platform/forms/painter.h"

namespace platform::forms {

CheckBox::CheckBox(ContainerRef container, std::string name, int index)
    : CaptionedControl(container, std::move(name), index) {
    // The qualified name makes plain that this class's version sets the design defaults, as a
    // virtual call in a constructor would do anyway.
    CheckBox::ResetToDesign();
}

void CheckBox::ResetToDesign() {
    CaptionedControl::ResetToDesign();
    rect_ = RECT{0, 0, 120, 17};
    SetDefaultColors(vbButtonFace, vbButtonText);
    value_ = vbUnchecked;
}

void CheckBox::CopyDesignFrom(const Control& other) {
    CaptionedControl::CopyDesignFrom(other);
    // The caller must pass a CheckBox, because the static_cast does not check the type.
    value_ = static_cast<const CheckBox&>(other).value_;
}

void CheckBox::setValue(int value) {
    // Out-of-range values are clamped, not rejected, so 5 becomes vbGrayed. An unchanged value
    // returns before Invalidate, so it raises no Click.
    value = std::clamp(value, vbUnchecked, vbGrayed);
    if (value == value_) return;
    value_ = value;
    Invalidate();
    if (Live()) Click();
}

// A grayed box becomes checked, because only vbChecked maps to unchecked.
void CheckBox::Clicked() { setValue(value_ == vbChecked ? vbUnchecked : vbChecked); }

void CheckBox::OnKeyReleased(int keyCode, int shift) {
    (void)shift;
    if (keyCode == VK_SPACE) Clicked();
}

void CheckBox::PaintLook(Painter& painter) {
    PaintCheckMarkControl(painter, RECT{0, 0, rect_.width(), rect_.height()}, false, value_, enabled_, ShowsFocus(),
                          backColor_, foreColor_, font_, caption_);
}

void PaintCheckMarkControl(Painter& painter, const RECT& r, bool round, int state, bool enabled, bool focused,
                           COLORREF back, COLORREF fore, const FontDescription& font, const std::string& caption) {
    painter.FillRect(r, back);
    constexpr int kBox = 13;
    // Centres the 13-pixel box vertically: in a control 17 pixels high, top is (17 - 13) / 2 = 2.
    int top = (r.height() - kBox) / 2;
    RECT box{1, top, 1 + kBox, top + kBox};
    // The well shows the window background only when the box is enabled and not grayed. A grayed
    // or disabled box shows the button face.
    COLORREF well = enabled && state != vbGrayed ? vbWindowBackground : vbButtonFace;
    COLORREF mark = enabled ? vbWindowText : vbGrayText;
    if (round) {
        painter.Ellipse(box, well, vbButtonShadow);
        if (state) painter.Ellipse(RECT{box.left + 4, box.top + 4, box.right - 4, box.bottom - 4}, mark, mark);
    } else {
        painter.FillRect(box, well);
        painter.FrameRect(box, vbButtonShadow);
        if (state) {
            // A tick of two strokes, three pixels thick.
            for (int d = 0; d < 3; ++d) {
                painter.Line(box.left + 3, box.top + 5 + d, box.left + 5, box.top + 7 + d, mark);
                painter.Line(box.left + 5, box.top + 7 + d, box.left + 10, box.top + 2 + d, mark);
            }
        }
    }
    RECT text{box.right + 4, 0, r.right, r.bottom};
    painter.Text(text, caption, font, enabled ? fore : vbGrayText, kTextLeft | kTextVCenter | kTextMnemonic);
    if (focused) {
        // The focus frame hugs the caption as measured without its mnemonic marker, one pixel
        // wider on each side and capped to the control's height and right edge.
        SIZE size = MeasureText(font, StripMnemonic(caption));
        int h = std::min<int>(r.height(), size.cy + 2);
        int y = (r.height() - h) / 2;
        painter.FocusRect(RECT{text.left - 1, y, std::min<LONG>(r.right, text.left + size.cx + 1), y + h}, fore);
    }
}

}  // namespace platform::forms
