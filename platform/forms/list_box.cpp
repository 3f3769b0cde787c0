/*
 * List box control. items_ holds the entries with their text, data and selected flags; listIndex_
 * is the current item, anchor_ the fixed end of a Shift range and topIndex_ the first visible row.
 * Item edits and property setters shift or reset these indices so they stay within the list.
 * Mouse, character and most key input ends in UserSelect, which applies the MultiSelect mode and
 * raises Click only when the current item or a selection flag changed. The built-in vertical bar
 * has no state of its own: VerticalModel rebuilds it from the item count and topIndex_, and the
 * tracker reports new top rows through setTopIndex.
 */
#include "platform/forms/list_box.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/painter.h"

namespace platform::forms {

namespace {
// Width of the built-in vertical bar, taken from the right edge inside the frame.
constexpr int kBarWidth = 17;
}

ListBox::ListBox(ContainerRef container, std::string name, int index) : WindowedControl(container, std::move(name), index) {
    ListBox::ResetToDesign();
}

void ListBox::ResetToDesign() {
    WindowedControl::ResetToDesign();
    rect_ = RECT{0, 0, 120, 97};
    SetDefaultColors(vbWindowBackground, vbWindowText);
    // Clearing the items means every index goes back to none and the list scrolls to the top.
    items_.Clear();
    listIndex_ = -1;
    newIndex_ = -1;
    multiSelect_ = vbMultiSelectNone;
    topIndex_ = 0;
    anchor_ = -1;
}

void ListBox::CopyDesignFrom(const Control& other) {
    WindowedControl::CopyDesignFrom(other);
    const auto& o = static_cast<const ListBox&>(other);
    items_ = o.items_;
    listIndex_ = o.listIndex_;
    // Items, the current index and the mode are copied; the scroll position and the anchor are
    // not.
    multiSelect_ = o.multiSelect_;
}

// ---- Items ----

void ListBox::AddItem(const std::string& item, int index) {
    Touch();
    // An index equal to the count appends; a larger one throws. The position Add actually used is
    // kept in newIndex_.
    if (index > items_.Count()) ThrowBadListIndex(DisplayName(), index);
    newIndex_ = items_.Add(item, index);
    // Indices at or after the insertion point move down by one: with ListIndex 2, inserting at 1
    // makes it 3, while inserting at 3 leaves it at 2.
    if (listIndex_ >= newIndex_) ++listIndex_;
    if (anchor_ >= newIndex_) ++anchor_;
    Invalidate();
}

void ListBox::RemoveItem(int index) {
    Touch();
    if (!items_.Valid(index)) ThrowBadListIndex(DisplayName(), index);
    items_.Remove(index);
    if (listIndex_ == index)
        listIndex_ = -1;
    else if (listIndex_ > index)
        --listIndex_;
    // The anchor never goes below -1: an anchor of 0 with item 0 removed becomes -1.
    if (anchor_ >= index) anchor_ = std::max(-1, anchor_ - 1);
    newIndex_ = -1;
    // Keeps the last page full: with 7 visible rows, topIndex_ 8 and 9 items left, the upper bound
    // is 2 and topIndex_ becomes 2.
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, items_.Count() - VisibleRows()));
    Invalidate();
}

void ListBox::Clear() {
    Touch();
    items_.Clear();
    listIndex_ = -1;
    newIndex_ = -1;
    anchor_ = -1;
    topIndex_ = 0;
    Invalidate();
}

void ListBox::setList(int index, std::string value) {
    items_.Checked(index, DisplayName()).text = std::move(value);
    Invalidate();
}

LONG ListBox::itemData(int index) const {
    return items_.Checked(index, DisplayName()).data;
}

void ListBox::setItemData(int index, LONG value) {
    // No repaint is needed, because PaintLook never draws the data.
    items_.Checked(index, DisplayName()).data = value;
}

bool ListBox::selected(int index) const {
    return items_.Checked(index, DisplayName()).selected;
}

void ListBox::setSelected(int index, bool value) {
    if (!items_.Valid(index)) ThrowBadListIndex(DisplayName(), index);
    if (multiSelect_ == vbMultiSelectNone) {
        // In single-select mode, setting an item goes through setListIndex and raises Click;
        // clearing the selected item clears ListIndex without raising Click.
        if (value) {
            setListIndex(index);
        } else if (items_.At(index).selected) {
            items_.At(index).selected = false;
            listIndex_ = -1;
            Invalidate();
        }
        return;
    }
    // In the multi-select modes only that item's flag changes and ListIndex stays; an unchanged
    // flag raises nothing.
    if (items_.At(index).selected == value) return;
    items_.At(index).selected = value;
    Invalidate();
    if (Live()) Click();
}

int ListBox::selCount() const {
    int n = 0;
    for (int i = 0; i < items_.Count(); ++i)
        if (items_.At(i).selected) ++n;
    return n;
}

void ListBox::setMultiSelect(int value) {
    // Allowed only while the form is loading, which is when Design runs; out-of-range values are
    // clamped to the nearest mode.
    if (!Parent().IsLoading()) throw Error("The property MultiSelect of " + DisplayName() + " can be set only at design time");
    multiSelect_ = std::clamp(value, vbMultiSelectNone, vbMultiSelectExtended);
}

void ListBox::SelectOnly(int index) {
    // An index of -1 clears every selection.
    for (int i = 0; i < items_.Count(); ++i) items_.At(i).selected = i == index;
}

void ListBox::setListIndex(int value) {
    // -1 (no current item) is allowed. In the multi-select modes, ListIndex moves the current item
    // without touching any selection flag.
    if (value < -1 || value >= items_.Count()) ThrowBadListIndex(DisplayName(), value);
    listIndex_ = value;
    if (multiSelect_ == vbMultiSelectNone) SelectOnly(value);
    if (value >= 0) anchor_ = value;
    EnsureVisible(value);
    Invalidate();
    // Click is raised even when the index was already current.
    if (Live()) Click();
}

void ListBox::setTopIndex(int value) {
    // The top row ranges from 0 to Count-1, so the last item may be scrolled to the top; an empty
    // list gives 0.
    topIndex_ = std::clamp(value, 0, std::max(0, items_.Count() - 1));
    Invalidate();
}

// ---- Layout ----

int ListBox::RowHeight() const { return std::max(1, LineHeight(font_)); }

RECT ListBox::ItemsRect() const {
    int w = rect_.width(), h = rect_.height();
    // Inside the 1-pixel frame, less the bar's width while the bar is shown.
    return RECT{1, 1, std::max(1, w - 1 - (HasScrollBar() ? kBarWidth : 0)), std::max(1, h - 1)};
}

// Whole rows in the inner height: a height of 97 with rows 13 high gives 95 / 13 = 7.
int ListBox::VisibleRows() const { return std::max(1, (rect_.height() - 2) / RowHeight()); }

// VisibleRows does not depend on the bar, so this test has no circular dependency.
bool ListBox::HasScrollBar() const { return items_.Count() > VisibleRows(); }

RECT ListBox::ScrollBarRect() const {
    int w = rect_.width(), h = rect_.height();
    return RECT{w - 1 - kBarWidth, 1, w - 1, h - 1};
}

ScrollModel ListBox::VerticalModel() const {
    ScrollModel m;
    m.vertical = true;
    m.min = 0;
    // With 20 items and 7 visible rows, Max is 13 and LargeChange is 7, so the last page stays
    // full.
    m.max = std::max(0, items_.Count() - VisibleRows());
    m.value = std::clamp(topIndex_, m.min, m.max);
    m.smallChange = 1;
    m.largeChange = VisibleRows();
    return m;
}

int ListBox::ItemAt(POINT px) const {
    RECT r = ItemsRect();
    if (!r.contains(px)) return -1;
    // With topIndex_ 4, a y of 30 and rows 13 high: (30 - 1) / 13 = 2, so the item is 6. Space
    // below the last item gives -1.
    int i = topIndex_ + (px.y - r.top) / RowHeight();
    return items_.Valid(i) ? i : -1;
}

void ListBox::EnsureVisible(int index) {
    if (index < 0) return;
    if (index < topIndex_) topIndex_ = index;
    // Scrolls as little as possible: with topIndex_ 0 and 7 rows, index 9 moves the top to 3.
    if (index >= topIndex_ + VisibleRows()) topIndex_ = index - VisibleRows() + 1;
}

void ListBox::AppearanceChanged() {
    EnsureVisible(listIndex_);
    Invalidate();
}

// ---- Input ----

void ListBox::UserSelect(int index, int shift, bool toggle) {
    if (!items_.Valid(index)) return;
    std::vector<bool> before;
    // A snapshot of every flag, so Click can be limited to real changes.
    for (int i = 0; i < items_.Count(); ++i) before.push_back(items_.At(i).selected);
    int oldIndex = listIndex_;
    bool ctrl = (shift & vbCtrlMask) != 0, extend = (shift & vbShiftMask) != 0;
    switch (multiSelect_) {
        case vbMultiSelectNone: SelectOnly(index); break;
        case vbMultiSelectSimple:
            // Simple mode toggles only on an explicit click or Space; moves that come with toggle
            // false change no flag.
            if (toggle) items_.At(index).selected = !items_.At(index).selected;
            break;
        default:
            // Shift selects from the anchor to the clicked item, replacing the selection unless
            // Ctrl is also held; the anchor itself stays put.
            if (extend && anchor_ >= 0) {
                if (!ctrl) SelectOnly(-1);
                for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i) items_.At(i).selected = true;
            } else if (ctrl) {
                if (toggle) items_.At(index).selected = !items_.At(index).selected;
                anchor_ = index;
            } else {
                SelectOnly(index);
                anchor_ = index;
            }
            break;
    }
    // Outside extended mode, the anchor always follows the last item chosen.
    if (multiSelect_ != vbMultiSelectExtended) anchor_ = index;
    listIndex_ = index;
    EnsureVisible(index);
    Invalidate();
    bool changed = oldIndex != index;
    for (int i = 0; i < items_.Count() && !changed; ++i) changed = before[static_cast<std::size_t>(i)] != items_.At(i).selected;
    if (changed && Live()) Click();
}

void ListBox::HandleMouseDown(int button, int shift, POINT px) {
    WindowedControl::HandleMouseDown(button, shift, px);
    if (button != vbLeftButton || !hwnd_) return;
    // A press on the bar belongs to the tracker whenever Press reports it took it, and then
    // selects nothing.
    if (HasScrollBar() && tracker_.Press(hwnd_, VerticalModel(), ScrollBarRect(), px, [this](int v) { setTopIndex(v); }))
        return;
    int i = ItemAt(px);
    if (i >= 0) UserSelect(i, shift, true);
}

void ListBox::HandleMouseMove(int buttons, int shift, POINT px) {
    if (tracker_.Active()) {
        tracker_.Move(VerticalModel(), ScrollBarRect(), px, [this](int v) { setTopIndex(v); });
    } else if ((buttons & vbLeftButton) && multiSelect_ == vbMultiSelectNone && clickArmed_) {
        int i = ItemAt(px);
        if (i >= 0 && i != listIndex_) UserSelect(i, 0, false);
    }
    WindowedControl::HandleMouseMove(buttons, shift, px);
}

void ListBox::HandleMouseUp(int button, int shift, POINT px, bool inside) {
    if (button == vbLeftButton) tracker_.Release(hwnd_);
    WindowedControl::HandleMouseUp(button, shift, px, inside);
}

void ListBox::HandleDoubleClick(int button, int shift, POINT px) {
    if (button == vbLeftButton && ItemAt(px) < 0) return;  // a double-click on empty space is none
    WindowedControl::HandleDoubleClick(button, shift, px);
}

void ListBox::OnTimerTick(UINT_PTR id) {
    if (id == ScrollTracker::kRepeatTimer) tracker_.Repeat(hwnd_, VerticalModel(), ScrollBarRect(), [this](int v) { setTopIndex(v); });
}

void ListBox::OnKey(int keyCode, int shift) {
    int n = items_.Count();
    // An empty list ignores every key.
    if (n == 0) return;
    // With no current item, Up and Down both pick item 0, and the paging keys count from 0.
    int current = listIndex_ < 0 ? 0 : listIndex_;
    int target = -1;
    switch (keyCode) {
        case VK_UP: target = listIndex_ < 0 ? 0 : std::max(0, current - 1); break;
        case VK_DOWN: target = listIndex_ < 0 ? 0 : std::min(n - 1, current + 1); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = n - 1; break;
        // Paging moves by VisibleRows-1 so the old current row stays on screen: with 7 rows, going
        // from 10 reaches 4.
        case VK_PRIOR: target = std::max(0, current - VisibleRows() + 1); break;
        case VK_NEXT: target = std::min(n - 1, current + VisibleRows() - 1); break;
        case VK_SPACE:
            // Ctrl is added so that extended mode toggles the current item instead of replacing
            // the selection.
            if (multiSelect_ != vbMultiSelectNone) UserSelect(current, shift | vbCtrlMask, true);
            return;
        default: return;
    }
    // Moving in a simple multi-select list moves the current item only.
    if (multiSelect_ == vbMultiSelectSimple) {
        bool changed = target != listIndex_;
        listIndex_ = target;
        EnsureVisible(target);
        Invalidate();
        if (changed && Live()) Click();
        return;
    }
    // Passing shift lets Shift with arrows extend a range from the anchor in extended mode.
    UserSelect(target, shift, false);
}

void ListBox::OnChar(unsigned codepoint) {
    // Looks up an item by its first character, starting from the current item.
    int i = items_.FindByFirstCharacter(codepoint, listIndex_);
    if (i >= 0) UserSelect(i, 0, false);
}

// ---- Look ----

void ListBox::PaintLook(Painter& painter) {
    RECT r{0, 0, rect_.width(), rect_.height()};
    painter.FillRect(r, enabled_ ? backColor_ : vbButtonFace);
    painter.FrameRect(r, vbButtonShadow);
    if (HasScrollBar()) VerticalModel().Paint(painter, ScrollBarRect(), enabled_);
    RECT area = ItemsRect();
    // The row rectangles below are relative to the items area given to this scope.
    Painter::Scope scope(painter, area);
    int rh = RowHeight();
    // Goes one row past VisibleRows, so a partly visible last row is drawn too.
    for (int i = topIndex_, row = 0; i < items_.Count() && row <= VisibleRows(); ++i, ++row) {
        RECT line{0, row * rh, area.width(), (row + 1) * rh};
        bool sel = items_.At(i).selected;
        if (sel) painter.FillRect(line, enabled_ ? vbHighlight : vbButtonShadow);
        COLORREF color = !enabled_ ? vbGrayText : sel ? vbHighlightText : foreColor_;
        painter.Text(RECT{line.left + 2, line.top, line.right, line.bottom}, items_.At(i).text, font_, color, kTextLeft | kTextVCenter);
        // The focus rectangle marks the current item, or item 0 when there is none, the same row
        // the keys start from.
        if (ShowsFocus() && i == (listIndex_ < 0 ? 0 : listIndex_)) painter.FocusRect(line, sel ? vbHighlightText : foreColor_);
    }
    // An empty list still shows focus on the space of its first row.
    if (ShowsFocus() && items_.Count() == 0) painter.FocusRect(RECT{0, 0, area.width(), rh}, foreColor_);
}

}  // namespace platform::forms
