/*
 * A drop-down combo box drawn by hand, with its list shown as a separate popup. ComboBox keeps the
 * items and listIndex_, where -1 means nothing is chosen, and paints the closed field.
 * DropDownList reads the same items through combo_ and keeps its own highlight_ and top_ while it
 * is open. It hands a pick back through ChooseFromList, which closes the popup before UserChoose
 * raises Click. Adding, removing or clearing items closes the popup first. Keys move the popup's
 * highlight while the list is open and change the chosen item directly while it is closed.
 */
#include "platform/forms/combo_box.h"

#include <algorithm>

#include "platform/forms/painter.h"
#include "platform/window/monitors.h"

namespace platform::forms {

namespace {
constexpr int kButtonWidth = 17;
constexpr int kBarWidth = 17;
constexpr int kItemInset = 3;  // an item's text from the list's left edge, and room at its right
}  // namespace

// ---- The drop-down list ----

int DropDownList::Rows() const { return std::max(1, std::min(MaxRows(), combo_.Items().Count())); }

// The scroll range counts whole rows. With 10 items and 8 rows shown, max is 2, so top_ runs from
// 0 to 2 and a page step is the 8 visible rows.
ScrollModel DropDownList::Model() const {
    ScrollModel m;
    m.vertical = true;
    m.min = 0;
    m.max = std::max(0, combo_.Items().Count() - Rows());
    m.value = std::clamp(top_, m.min, m.max);
    m.largeChange = Rows();
    return m;
}

int DropDownList::Width() const {
    const ListItems& items = combo_.Items();
    int widest = 0;
    for (int i = 0; i < items.Count(); ++i) widest = std::max(widest, MeasureText(combo_.ItemFont(), items.At(i).text).cx);
    // Room for the scroll bar is added only when there are more items than rows shown. The list is
    // never narrower than the box.
    const int bar = items.Count() > Rows() ? kBarWidth : 0;
    return std::max(combo_.PixelRect().width(), kItemInset + widest + kItemInset + bar);
}

RECT DropDownList::ScrollBarRect(const RECT& client) const {
    return RECT{client.right - 1 - kBarWidth, 1, client.right - 1, client.bottom - 1};
}

void DropDownList::Open() {
    HWND combo = combo_.Window();
    if (!combo) return;
    RECT c;
    GetWindowRect(combo, &c);
    int rowHeight = LineHeight(combo_.ItemFont());
    // The extra 2 pixels are for the one-pixel frame at the top and the bottom.
    int height = Rows() * rowHeight + 2;
    const RECT area = MonitorAreaOf(c);
    // A list wider than the box keeps its left edge under the box's unless that would leave the screen.
    const int width = std::min(Width(), area.width());
    // Example: a list 300 pixels wide under a box whose left edge is at 1800, on a monitor ending
    // at 1920, starts at min(1800, 1620) = 1620. The max with area.left keeps it from leaving the
    // screen on the left.
    const int left = std::max(area.left, std::min(c.left, area.right - width));
    RECT screen{left, c.bottom, left + width, c.bottom + height};
    // The list flips above the box only when it would overflow below and fits above. Otherwise it
    // stays below, even if it is cut off.
    if (screen.bottom > area.bottom && c.top - height >= area.top) screen = RECT{left, c.top - height, left + width, c.top};
    highlight_ = combo_.CurrentIndex();
    top_ = 0;
    // Scrolls so the chosen item shows. With 20 items, 8 rows and index 15, top_ becomes min(15,
    // 12) = 12, putting the item in the fourth row. With no choice (-1), top_ stays 0.
    if (highlight_ >= Rows()) top_ = std::min(highlight_, combo_.Items().Count() - Rows());
    OpenAt(GetTopLevel(combo), screen, true);
    combo_.Invalidate();
}

void DropDownList::MoveHighlight(int index) {
    int n = combo_.Items().Count();
    if (n == 0) return;
    highlight_ = std::clamp(index, 0, n - 1);
    // Scrolls as little as needed to keep the highlight in view: up to make it the first row, or
    // down to make it the last.
    if (highlight_ < top_) top_ = highlight_;
    if (highlight_ >= top_ + Rows()) top_ = highlight_ - Rows() + 1;
    Repaint();
}

void DropDownList::Closed() {
    // Drops any scroll-bar drag still under way, so the next opening starts without one.
    tracker_ = ScrollTracker{};
    combo_.Invalidate();
}

void DropDownList::PaintPopup(Painter& painter, const RECT& client) {
    painter.FillRect(client, vbWindowBackground);
    painter.FrameRect(client, vbWindowFrame);
    const ListItems& items = combo_.Items();
    bool bar = items.Count() > Rows();
    if (bar) Model().Paint(painter, ScrollBarRect(client), true);
    int rh = LineHeight(combo_.ItemFont());
    RECT area{1, 1, client.right - 1 - (bar ? kBarWidth : 0), client.bottom - 1};
    Painter::Scope scope(painter, area);
    for (int i = top_, row = 0; i < items.Count() && row < Rows(); ++i, ++row) {
        RECT line{0, row * rh, area.width(), (row + 1) * rh};
        bool lit = i == highlight_;
        if (lit) painter.FillRect(line, vbHighlight);
        painter.Text(RECT{kItemInset - 1, line.top, line.right, line.bottom}, items.At(i).text, combo_.ItemFont(),
                     lit ? vbHighlightText : vbWindowText, kTextLeft | kTextVCenter);
    }
}

void DropDownList::PopupMouse(UINT msg, WPARAM wParam, POINT p, bool inside) {
    (void)wParam;
    RECT client;
    GetClientRect(hwnd_, &client);
    bool bar = combo_.Items().Count() > Rows();
    auto scrollTo = [this](int v) {
        top_ = v;
        Repaint();
    };
    if (tracker_.Active()) {
        // While a scroll-bar drag is under way, moves go to the tracker and the button release
        // ends the drag. No item is picked.
        if (msg == WM_MOUSEMOVE) tracker_.Move(Model(), ScrollBarRect(client), p, scrollTo);
        if (msg == WM_LBUTTONUP) tracker_.Release(hwnd_);
        return;
    }
    int rh = LineHeight(combo_.ItemFont());
    // Works out the row from y inside the one-pixel frame. The max(1, rh) guards against a zero
    // line height.
    int row = (p.y - 1) / std::max(1, rh);
    int item = top_ + row;
    // A point counts as an item only inside the popup, left of any scroll bar, and on a row that
    // holds an item.
    bool onItem = inside && !(bar && p.x >= ScrollBarRect(client).left) && row >= 0 && row < Rows() &&
                  item < combo_.Items().Count();
    switch (msg) {
        case WM_MOUSEMOVE:
            if (onItem && item != highlight_) MoveHighlight(item);
            return;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            // A press outside the popup closes it without choosing anything.
            if (!inside) {
                Close();
                return;
            }
            // A press on an item does nothing by itself; the choice happens when the left button
            // is released over the item.
            if (bar && tracker_.Press(hwnd_, Model(), ScrollBarRect(client), p, scrollTo)) return;
            return;
        case WM_LBUTTONUP:
            if (onItem) combo_.ChooseFromList(item);
            return;
        default: return;
    }
}

void DropDownList::PopupTimer(UINT_PTR id) {
    // Only the tracker's repeat timer is handled here, to keep scrolling while a press is held on
    // the bar.
    if (id != ScrollTracker::kRepeatTimer) return;
    RECT client;
    GetClientRect(hwnd_, &client);
    tracker_.Repeat(hwnd_, Model(), ScrollBarRect(client), [this](int v) {
        top_ = v;
        Repaint();
    });
}

// ---- The combo box ----

ComboBox::ComboBox(ContainerRef container, std::string name, int index) : WindowedControl(container, std::move(name), index) {
    ComboBox::ResetToDesign();
}

void ComboBox::ResetToDesign() {
    WindowedControl::ResetToDesign();
    rect_ = RECT{0, 0, 120, 21};
    SetDefaultColors(vbWindowBackground, vbWindowText);
    items_.Clear();
    listIndex_ = -1;
    newIndex_ = -1;
}

void ComboBox::CopyDesignFrom(const Control& other) {
    WindowedControl::CopyDesignFrom(other);
    const auto& o = static_cast<const ComboBox&>(other);
    // Copies the items and the chosen index; newIndex_ keeps the value that ResetToDesign gave it.
    items_ = o.items_;
    listIndex_ = o.listIndex_;
}

void ComboBox::WindowsDestroyed() {
    dropDown_.Close();
    WindowedControl::WindowsDestroyed();
}

void ComboBox::AddItem(const std::string& item, int index) {
    Touch();
    // An index past the end throws, while an index equal to Count is let through.
    if (index > items_.Count()) ThrowBadListIndex(DisplayName(), index);
    newIndex_ = items_.Add(item, index);
    // Keeps the same item chosen. Adding at index 2 while item 3 is chosen moves the choice to 4,
    // and adding at the chosen index itself pushes the choice down by one as well.
    if (listIndex_ >= newIndex_) ++listIndex_;
    dropDown_.Close();
    Invalidate();
}

void ComboBox::RemoveItem(int index) {
    Touch();
    if (!items_.Valid(index)) ThrowBadListIndex(DisplayName(), index);
    items_.Remove(index);
    // Removing the chosen item leaves nothing chosen and raises no Click. Removing an item above
    // it shifts the index down by one.
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    newIndex_ = -1;
    dropDown_.Close();
    Invalidate();
}

void ComboBox::Clear() {
    Touch();
    items_.Clear();
    listIndex_ = -1;
    newIndex_ = -1;
    dropDown_.Close();
    Invalidate();
}

void ComboBox::setList(int index, std::string value) {
    // Checked throws on a bad index before the text is replaced.
    items_.Checked(index, DisplayName()).text = std::move(value);
    Invalidate();
}

LONG ComboBox::itemData(int index) const {
    return items_.Checked(index, DisplayName()).data;
}

void ComboBox::setItemData(int index, LONG value) {
    items_.Checked(index, DisplayName()).data = value;
}

void ComboBox::setListIndex(int value) {
    // -1 is allowed and means no choice. Unlike UserChoose, setting the same index again still
    // raises Click when the control is live.
    if (value < -1 || value >= items_.Count()) ThrowBadListIndex(DisplayName(), value);
    listIndex_ = value;
    Invalidate();
    if (Live()) Click();
}

void ComboBox::UserChoose(int index) {
    // Invalid indexes and the current choice are ignored, so keys that clamp at an end raise no
    // further Click.
    if (!items_.Valid(index) || index == listIndex_) return;
    listIndex_ = index;
    Invalidate();
    if (Live()) Click();
}

void ComboBox::ChooseFromList(int index) {
    dropDown_.Close();
    UserChoose(index);
}

void ComboBox::HandleMouseDown(int button, int shift, POINT px) {
    WindowedControl::HandleMouseDown(button, shift, px);
    // The base class handles the mouse event first. The list toggles only for the left button on
    // an enabled window.
    if (button != vbLeftButton || !hwnd_ || !IsWindowEnabled(hwnd_)) return;
    if (dropDown_.IsOpen())
        dropDown_.Close();
    else
        dropDown_.Open();
}

bool ComboBox::WantsKey(int keyCode, int shift) const {
    (void)shift;
    // Return and Escape are asked for only while the list is open. While it is closed, this method
    // lets them go elsewhere.
    return dropDown_.IsOpen() && (keyCode == VK_RETURN || keyCode == VK_ESCAPE);
}

void ComboBox::OnKey(int keyCode, int shift) {
    bool alt = (shift & vbAltMask) != 0;
    int n = items_.Count();
    // From here on, -1 stands for F4 pressed alone. It takes the Return path when the list is open
    // and the opening path when it is closed.
    if (keyCode == VK_F4 && !alt) keyCode = -1;  // F4 alone toggles the list
    if (dropDown_.IsOpen()) {
        int h = dropDown_.Highlight();
        switch (keyCode) {
            case VK_UP:
                // Alt+Up closes the list by choosing the highlighted item, as Return does.
                if (alt) ChooseFromList(h);
                else dropDown_.MoveHighlight(h - 1);
                return;
            case VK_DOWN: dropDown_.MoveHighlight(h + 1); return;
            // A page moves MaxRows() - 1 items, so one item of the old page stays in view.
            // MoveHighlight clamps the result at both ends.
            case VK_PRIOR: dropDown_.MoveHighlight(h - dropDown_.MaxRows() + 1); return;
            case VK_NEXT: dropDown_.MoveHighlight(h + dropDown_.MaxRows() - 1); return;
            case VK_HOME: dropDown_.MoveHighlight(0); return;
            case VK_END: dropDown_.MoveHighlight(n - 1); return;
            case VK_RETURN:
            // With no highlight (-1), this only closes the list, because UserChoose ignores an
            // invalid index.
            case -1: ChooseFromList(h); return;
            case VK_ESCAPE: dropDown_.Close(); return;
            default: return;
        }
    }
    if (keyCode == -1 || (alt && (keyCode == VK_DOWN || keyCode == VK_UP))) {
        dropDown_.Open();
        return;
    }
    if (n == 0) return;
    int current = listIndex_;
    switch (keyCode) {
        case VK_UP:
        // With nothing chosen (-1), Up gives 0 through the max, and Down also gives 0, since -1 +
        // 1 = 0.
        case VK_LEFT: UserChoose(std::max(0, current - 1)); return;
        case VK_DOWN:
        case VK_RIGHT: UserChoose(std::min(n - 1, current + 1)); return;
        case VK_PRIOR: UserChoose(std::max(0, current - dropDown_.MaxRows() + 1)); return;
        // The max(0, current) counts a page from the first item when nothing is chosen. With
        // MaxRows 8, Page Down then picks item 7.
        case VK_NEXT: UserChoose(std::min(n - 1, std::max(0, current) + dropDown_.MaxRows() - 1)); return;
        case VK_HOME: UserChoose(0); return;
        case VK_END: UserChoose(n - 1); return;
        default: return;
    }
}

void ComboBox::OnChar(unsigned codepoint) {
    // The search starts from the highlight when the list is open, or from the chosen index
    // otherwise. A miss (-1) changes nothing.
    int from = dropDown_.IsOpen() ? dropDown_.Highlight() : listIndex_;
    int i = items_.FindByFirstCharacter(codepoint, from);
    if (i < 0) return;
    if (dropDown_.IsOpen())
        dropDown_.MoveHighlight(i);
    else
        UserChoose(i);
}

void ComboBox::OnFocusChanged() {
    // Losing focus closes the list.
    if (!hasFocus_) dropDown_.Close();
    Invalidate();
}

void ComboBox::PaintLook(Painter& painter) {
    RECT r{0, 0, rect_.width(), rect_.height()};
    painter.FillRect(r, enabled_ ? backColor_ : vbButtonFace);
    painter.FrameRect(r, vbButtonShadow);
    RECT button{r.right - 1 - kButtonWidth, 1, r.right - 1, r.bottom - 1};
    painter.FillRect(button, vbButtonFace);
    painter.Line(button.left, button.top, button.left, button.bottom - 1, vbButtonShadow);
    int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2;
    painter.FillTriangle(POINT{cx - 4, cy - 2}, POINT{cx + 4, cy - 2}, POINT{cx, cy + 2}, enabled_ ? vbButtonText : vbGrayText);
    RECT field{2, 2, button.left - 1, r.bottom - 2};
    // The field is lit only while it has focus and the list is closed. While the list is open, the
    // popup's highlight shows instead.
    bool lit = ShowsFocus() && !dropDown_.IsOpen();
    if (lit) painter.FillRect(field, vbHighlight);
    painter.Text(RECT{field.left + 2, field.top, field.right, field.bottom}, text(), font_,
                 !enabled_ ? vbGrayText : lit ? vbHighlightText : foreColor_, kTextLeft | kTextVCenter);
    if (ShowsFocus()) painter.FocusRect(field, lit ? vbHighlightText : foreColor_);
}

}  // namespace platform::forms
