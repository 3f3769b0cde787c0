/*
 * Shows a tree of nodes as rows. Nodes.VisibleOrder lists the rows from top to bottom, and topRow_
 * is the first row shown; every row, hit and paint position comes from a row's index, the node's
 * depth and the indent. The selection, the pressed node and the node to report after a click are
 * raw pointers, which NodeRemoved clears when their node leaves. A label click selects on mouse
 * down, becomes clickNode_ on a release over the same label, and Clicked reports it through
 * NodeClick. Each expand and collapse goes through SetNodeExpanded, which keeps the selection on a
 * row and reclamps the scroll.
 */
#include "platform/forms/tree_view.h"

#include <algorithm>

#include "platform/forms/form.h"
#include "platform/forms/painter.h"

namespace platform::forms {

namespace {
constexpr int kBarWidth = 17;
// IndentPx never goes below this, whatever Indentation is set to.
constexpr int kMinIndent = 16;
constexpr int kBox = 9;  // the plus and minus box
constexpr int kTextGap = 3;

// Dotted lines keep their dots on even screen positions, so that the parts of one line join.
void DottedVertical(Painter& painter, int x, int y1, int y2) {
    // Example: x = 5 and y1 = 10 start at 11, where x + y is even; every dot has x + y even.
    for (int y = y1 + ((y1 ^ x) & 1); y < y2; y += 2) painter.FillRect(RECT{x, y, x + 1, y + 1}, vbButtonShadow);
}
void DottedHorizontal(Painter& painter, int x1, int x2, int y) {
    for (int x = x1 + ((x1 ^ y) & 1); x < x2; x += 2) painter.FillRect(RECT{x, y, x + 1, y + 1}, vbButtonShadow);
}

bool IsAncestor(const Node* ancestor, const Node* node) {
    // The test is strict: a node is not its own ancestor, and a null node has none.
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

bool HasNextSibling(const Node& node) {
    const auto& s = node.Siblings();
    // Compared by identity with the last and first entries of the node's sibling list.
    return !s.empty() && s.back() != &node;
}

bool HasPreviousSibling(const Node& node) {
    const auto& s = node.Siblings();
    return !s.empty() && s.front() != &node;
}
}  // namespace

TreeView::TreeView(ContainerRef container, std::string name, int index) : WindowedControl(container, std::move(name), index) {
    TreeView::ResetToDesign();
}

void TreeView::ResetToDesign() {
    WindowedControl::ResetToDesign();
    rect_ = RECT{0, 0, 160, 200};
    SetDefaultColors(vbWindowBackground, vbWindowText);
    Nodes.DetachAll();
    imageList_ = nullptr;
    indentPx_ = 19;
    lineStyle_ = tvwTreeLines;
    hideSelection_ = true;
    selected_ = nullptr;
    pressed_ = nullptr;
    clickNode_ = nullptr;
    topRow_ = 0;
}

// ---- Properties ----

void TreeView::setImageList(forms::ImageList* value) {
    imageList_ = value;
    Invalidate();
}

void TreeView::setIndentation(int value) {
    // Converted with ToPixels; negative results become 0, and IndentPx raises small values to 16.
    indentPx_ = std::max(0, ToPixels(value));
    Invalidate();
}

void TreeView::setLineStyle(int value) {
    lineStyle_ = value == tvwRootLines ? tvwRootLines : tvwTreeLines;
    Invalidate();
}

void TreeView::setHideSelection(bool value) {
    hideSelection_ = value;
    Invalidate();
}

void TreeView::setSelectedItem(Node* value) {
    // A null value clears the selection, and a node from another tree throws.
    if (value && !Nodes.Contains(value)) throw Error("The node is not in " + DisplayName());
    SelectNode(value);
}

void TreeView::CheckImageKey(const std::string& key) const {
    if (!imageList_) throw Error(DisplayName() + " has no image list for the image \"" + key + "\"");
    if (!imageList_->ListImages.Find(key))
        throw Error("The image \"" + key + "\" is not in " + imageList_->DisplayName() + " of " + DisplayName());
}

// ---- Nodes ----

void TreeView::SelectNode(Node* node) {
    selected_ = node;
    // A node hidden under a collapsed ancestor has no row, so selecting it does not scroll.
    if (node) ScrollIntoView(*node);
    Invalidate();
}

void TreeView::SetNodeExpanded(Node& node, bool expanded) {
    if (node.IsExpanded() == expanded) return;
    node.SetExpandedFlag(expanded);
    // Collapsing an ancestor of the selection moves the selection to that ancestor, so the
    // selected node stays on a row. No NodeClick is raised for this move.
    if (!expanded && IsAncestor(&node, selected_)) selected_ = &node;
    // Reclamps the scroll, since the row count changed.
    SetTopRow(topRow_);
    Invalidate();
    // Expand and Collapse are raised only after the state and display are updated, and only when
    // live.
    if (!Live()) return;
    if (expanded)
        Expand(node);
    else
        Collapse(node);
}

void TreeView::NodeRemoved(const Node& node) {
    if (selected_ == &node) selected_ = nullptr;
    if (pressed_ == &node) pressed_ = nullptr;
    if (clickNode_ == &node) clickNode_ = nullptr;
}

void TreeView::ScrollIntoView(const Node& node) {
    int row = RowOfNode(node);
    if (row < 0) return;
    if (row < topRow_)
        SetTopRow(row);
    else if (row >= topRow_ + VisibleRows())
        SetTopRow(row - VisibleRows() + 1);
}

// ---- Layout ----

int TreeView::IndentPx() const { return std::max(kMinIndent, indentPx_); }

SIZE TreeView::ImageBox() const { return imageList_ ? imageList_->ImageSize() : SIZE{0, 0}; }

int TreeView::RowHeight() const {
    if (!(measuredFont_ == font_) || textHeight_ < 0) {
        FontDescription bold = font_;
        bold.bold = true;
        measuredFont_ = font_;
        // Both bold and regular text are measured, so every row has the same height; a negative
        // textHeight_ forces measuring. Example: text 13 and 14 high with 16-pixel images gives
        // rows of 18.
        textHeight_ = std::max(LineHeight(font_), LineHeight(bold));
    }
    return std::max(textHeight_, static_cast<int>(ImageBox().cy)) + 2;
}

RECT TreeView::ItemsRect() const {
    return RECT{1, 1, std::max(1, rect_.width() - 1 - (HasScrollBar() ? kBarWidth : 0)), std::max(1, rect_.height() - 1)};
}

// Counts the rows fully shown inside the frame, at least 1: a height of 200 with rows of 18 gives
// 198 / 18 = 11.
int TreeView::VisibleRows() const { return std::max(1, (rect_.height() - 2) / RowHeight()); }

bool TreeView::HasScrollBar() const { return static_cast<int>(Nodes.VisibleOrder().size()) > VisibleRows(); }

RECT TreeView::ScrollBarRect() const {
    return RECT{rect_.width() - 1 - kBarWidth, 1, rect_.width() - 1, rect_.height() - 1};
}

ScrollModel TreeView::VerticalModel() const {
    ScrollModel m;
    m.vertical = true;
    m.min = 0;
    m.max = std::max(0, static_cast<int>(Nodes.VisibleOrder().size()) - VisibleRows());
    m.value = std::clamp(topRow_, m.min, m.max);
    m.smallChange = 1;
    m.largeChange = VisibleRows();
    return m;
}

void TreeView::SetTopRow(int value) {
    int max = std::max(0, static_cast<int>(Nodes.VisibleOrder().size()) - VisibleRows());
    int top = std::clamp(value, 0, max);
    if (top == topRow_) return;
    topRow_ = top;
    Invalidate();
}

int TreeView::RowOfNode(const Node& node) const {
    auto order = Nodes.VisibleOrder();
    auto it = std::find(order.begin(), order.end(), &node);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

RECT TreeView::LocalRowRect(int row) const {
    // Relative to the items area; rows above topRow_ get a negative top.
    int top = (row - topRow_) * RowHeight();
    return RECT{0, top, ItemsRect().width(), top + RowHeight()};
}

RECT TreeView::RowRect(int row) const {
    RECT items = ItemsRect();
    return OffsetRectBy(LocalRowRect(row), items.left, items.top);
}

RECT TreeView::NodeLabelRect(const Node& node) const {
    const int row = RowOfNode(node);
    // A node not on a row gets an empty rectangle.
    if (row < 0) return RECT{};
    const RECT items = ItemsRect();
    return OffsetRectBy(LabelRect(node, row), items.left, items.top);
}

bool TreeView::ShowsButton(const Node& node) const { return node.parent_ || lineStyle_ == tvwRootLines; }

// Example: with depth 1, LevelOffset 1 and indent 19, the node's image or text starts at 2 + 2 *
// 19 = 40.
int TreeView::NodeX(const Node& node) const { return 2 + (node.Depth() + LevelOffset()) * IndentPx(); }

RECT TreeView::LabelRect(const Node& node, int row) const {
    RECT r = LocalRowRect(row);
    int x = NodeX(node) + (ImageBox().cx > 0 ? ImageBox().cx + kTextGap : 0);
    FontDescription f = font_;
    f.bold = node.IsBold();
    int w = MeasureText(f, node.TextValue()).cx;
    // Covers the text only, padded by 2 pixels on each side, after the image box and a gap.
    return RECT{x - 2, r.top, x + w + 2, r.bottom};
}

TreeView::Hit TreeView::HitTest(POINT px) const {
    RECT items = ItemsRect();
    if (!items.contains(px)) return {};
    px = POINT{px.x - items.left, px.y - items.top};
    int row = topRow_ + px.y / RowHeight();
    auto order = Nodes.VisibleOrder();
    if (row < 0 || row >= static_cast<int>(order.size())) return {};
    Node* node = order[static_cast<std::size_t>(row)];
    int x = NodeX(*node);
    // The button region is the indent column just left of the node, and it counts only for a node
    // with children that shows a button. The label runs from the image to the end of the text.
    // Anything else in the row hits the node with no part.
    if (px.x >= x - IndentPx() && px.x < x && ShowsButton(*node) && !node->children_.empty()) return {node, Part::Button};
    if (px.x >= x && px.x < LabelRect(*node, row).right) return {node, Part::Label};
    return {node, Part::None};
}

// ---- Input ----

void TreeView::UserChoose(Node* node) {
    if (!node) return;
    bool changed = node != selected_;
    SelectNode(node);
    // NodeClick is raised only when the selection changes. A null node, such as a root's parent,
    // is ignored.
    if (changed && Live()) NodeClick(*node);
}

void TreeView::HandleMouseDown(int button, int shift, POINT px) {
    WindowedControl::HandleMouseDown(button, shift, px);
    if (button != vbLeftButton || !hwnd_) return;
    pressed_ = nullptr;
    // Press reports whether it hit the bar; if it did, the tree sees nothing of the press.
    if (HasScrollBar() && tracker_.Press(hwnd_, VerticalModel(), ScrollBarRect(), px, [this](int v) { SetTopRow(v); }))
        return;
    Hit hit = HitTest(px);
    if (hit.part == Part::Button) {
        SetNodeExpanded(*hit.node, !hit.node->IsExpanded());
    } else if (hit.part == Part::Label) {
        pressed_ = hit.node;
        // A label press selects at once and remembers the node for the click.
        SelectNode(hit.node);
    }
}

void TreeView::HandleMouseMove(int buttons, int shift, POINT px) {
    if (tracker_.Active()) tracker_.Move(VerticalModel(), ScrollBarRect(), px, [this](int v) { SetTopRow(v); });
    WindowedControl::HandleMouseMove(buttons, shift, px);
}

void TreeView::HandleMouseUp(int button, int shift, POINT px, bool inside) {
    if (button == vbLeftButton) {
        tracker_.Release(hwnd_);
        Hit hit = HitTest(px);
        // A click counts for a node only when the button is released over the label it was pressed
        // on. clickNode_ is cleared right after the base handler, so Clicked sees it only if it
        // runs within that call.
        clickNode_ = pressed_ && hit.node == pressed_ && hit.part == Part::Label ? pressed_ : nullptr;
        pressed_ = nullptr;
    }
    WindowedControl::HandleMouseUp(button, shift, px, inside);
    clickNode_ = nullptr;
}

void TreeView::Clicked() {
    // The node is taken and cleared before Click, and checked with Contains after it, so a node no
    // longer in the tree is not reported.
    Node* node = clickNode_;
    clickNode_ = nullptr;
    Click();
    // A click on a node's picture or text reports the node, even when it was selected already.
    if (node && Nodes.Contains(node) && Live()) NodeClick(*node);
}

void TreeView::HandleDoubleClick(int button, int shift, POINT px) {
    if (button == vbLeftButton) {
        Hit hit = HitTest(px);
        // Double-clicking the button or label of a node with children toggles it; a blank part of
        // the row does nothing.
        if (hit.node && hit.part != Part::None && !hit.node->children_.empty())
            SetNodeExpanded(*hit.node, !hit.node->IsExpanded());
    }
    WindowedControl::HandleDoubleClick(button, shift, px);
}

void TreeView::OnTimerTick(UINT_PTR id) {
    if (id == ScrollTracker::kRepeatTimer)
        tracker_.Repeat(hwnd_, VerticalModel(), ScrollBarRect(), [this](int v) { SetTopRow(v); });
}

void TreeView::OnKey(int keyCode, int shift) {
    (void)shift;
    auto order = Nodes.VisibleOrder();
    int n = static_cast<int>(order.size());
    if (n == 0) return;
    auto it = std::find(order.begin(), order.end(), selected_);
    // With no selected row, Up and Down go to the first row, and the page keys count from row 0.
    int current = it == order.end() ? -1 : static_cast<int>(it - order.begin());
    int target = -1;
    switch (keyCode) {
        case VK_UP: target = current < 0 ? 0 : std::max(0, current - 1); break;
        case VK_DOWN: target = current < 0 ? 0 : std::min(n - 1, current + 1); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = n - 1; break;
        case VK_PRIOR: target = std::max(0, current - VisibleRows() + 1); break;
        // Page moves step one row less than the window, so one row stays in sight.
        case VK_NEXT: target = std::min(n - 1, std::max(0, current) + VisibleRows() - 1); break;
        case VK_LEFT:
            if (!selected_) return;
            // Left collapses an expanded node and otherwise goes to its parent. Right expands a
            // collapsed node and otherwise goes to its first child.
            if (selected_->IsExpanded() && !selected_->children_.empty())
                SetNodeExpanded(*selected_, false);
            else
                UserChoose(selected_->parent_);
            return;
        case VK_RIGHT:
            if (!selected_ || selected_->children_.empty()) return;
            if (!selected_->IsExpanded())
                SetNodeExpanded(*selected_, true);
            else
                UserChoose(selected_->children_.front());
            return;
        default: return;
    }
    UserChoose(order[static_cast<std::size_t>(target)]);
}

void TreeView::OnChar(unsigned codepoint) {
    // + and - act only on a selected node with children.
    if (!selected_ || selected_->children_.empty()) return;
    if (codepoint == '+') SetNodeExpanded(*selected_, true);
    if (codepoint == '-') SetNodeExpanded(*selected_, false);
}

// ---- Look ----

void TreeView::PaintLines(Painter& painter, const Node& node, const RECT& row) {
    int indent = IndentPx();
    int mid = row.top + row.height() / 2;
    // The lines of the ancestors that have more siblings below run through this row.
    for (const Node* a = node.parent_; a; a = a->parent_) {
        if (!ShowsButton(*a) || !HasNextSibling(*a)) continue;
        DottedVertical(painter, NodeX(*a) - indent / 2, row.top, row.bottom);
    }
    if (!ShowsButton(node)) return;
    // x is the middle of the indent column left of the node, where its own line, its box and its
    // descendants' lines run.
    int x = NodeX(node) - indent / 2;
    // The half above the middle is left out only for a root with no sibling before it, so the
    // tree's first line starts at that node.
    if (node.parent_ || HasPreviousSibling(node)) DottedVertical(painter, x, row.top, mid);
    if (HasNextSibling(node)) DottedVertical(painter, x, mid, row.bottom);
    DottedHorizontal(painter, x, NodeX(node) - 1, mid);
    if (node.children_.empty()) return;
    // A 9-pixel box centered on the line joint. It always shows a minus, and a vertical bar turns
    // it into a plus while the node is collapsed.
    RECT box{x - kBox / 2, mid - kBox / 2, x - kBox / 2 + kBox, mid - kBox / 2 + kBox};
    painter.FillRect(box, vbWindowBackground);
    painter.FrameRect(box, vbButtonShadow);
    painter.FillRect(RECT{box.left + 2, mid, box.right - 2, mid + 1}, vbWindowText);
    if (!node.IsExpanded()) painter.FillRect(RECT{x, box.top + 2, x + 1, box.bottom - 2}, vbWindowText);
}

void TreeView::PaintNode(Painter& painter, Node& node, int row) {
    RECT r = LocalRowRect(row);
    PaintLines(painter, node, r);
    SIZE box = ImageBox();
    if (box.cx > 0 && imageList_) {
        if (const ListImage* image = imageList_->ListImages.Find(node.ImageKey())) {
            SIZE s = image->Picture.PixelSize();
            // The picture is centered in the list's image box and in the row.
            painter.DrawPicture(image->Picture, NodeX(node) + (box.cx - s.cx) / 2, r.top + (r.height() - s.cy) / 2);
        }
    }
    RECT label = LabelRect(node, row);
    // The selection shows while focused, and always when HideSelection is off. Unfocused it uses
    // the button face color, and it takes the highlight text color only when focused and enabled.
    bool highlighted = &node == selected_ && (ShowsFocus() || !hideSelection_);
    COLORREF text = !enabled_ ? vbGrayText : node.HasOwnForeColor() ? node.OwnForeColor() : foreColor_;
    if (highlighted) {
        painter.FillRect(label, ShowsFocus() ? vbHighlight : vbButtonFace);
        if (ShowsFocus() && enabled_) text = vbHighlightText;
    }
    FontDescription f = font_;
    f.bold = node.IsBold();
    painter.Text(RECT{label.left + 2, label.top, label.right, label.bottom}, node.TextValue(), f, text, kTextLeft | kTextVCenter);
    if (ShowsFocus() && &node == selected_) painter.FocusRect(label, highlighted ? vbHighlightText : foreColor_);
}

void TreeView::PaintLook(Painter& painter) {
    RECT r{0, 0, rect_.width(), rect_.height()};
    painter.FillRect(r, backColor_);
    painter.FrameRect(r, vbButtonShadow);
    if (HasScrollBar()) VerticalModel().Paint(painter, ScrollBarRect(), enabled_);
    RECT items = ItemsRect();
    Painter::Scope scope(painter, items);
    auto order = Nodes.VisibleOrder();
    // One extra row draws a partly shown last row.
    int rows = VisibleRows() + 1;
    for (int i = topRow_; i < static_cast<int>(order.size()) && i < topRow_ + rows; ++i)
        PaintNode(painter, *order[static_cast<std::size_t>(i)], i);
}

}  // namespace platform::forms
