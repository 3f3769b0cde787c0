/*
 * Implements a single- or multi-line edit box whose text, caret and selection live in a TextEdit;
 * character positions map to UTF-8 bytes through ByteOffset. A line cache turns the text into
 * visual lines and pixel offsets. Layout forgets it when the look changes, SetTextNow forgets it
 * on a new text, and Edited passes it the last change. Each caret move follows one path: move in
 * the TextEdit, EnsureCaretVisible adjusts scrollX_ or topLine_, then Invalidate. Change is raised
 * through Edited only for real changes while live. Copy, cut and paste use the Clipboard service,
 * and finished selections are offered as the primary selection.
 */
#include "platform/forms/text_box.h"

#include <algorithm>

#include "platform/forms/captioned_control.h"
#include "platform/forms/form.h"
#include "platform/forms/painter.h"
#include "platform/services/clipboard.h"
#include "platform/window/error_boundary.h"

namespace platform::forms {

namespace {
// Width of the vertical scroll bar, taken from the inner area when it shows.
constexpr int kBarWidth = 17;

}  // namespace

TextBox::TextBox(ContainerRef container, std::string name, int index) : WindowedControl(container, std::move(name), index) {
    TextBox::ResetToDesign();
}

void TextBox::ResetToDesign() {
    WindowedControl::ResetToDesign();
    rect_ = RECT{0, 0, 100, 21};
    SetDefaultColors(vbWindowBackground, vbWindowText);
    edit_.SetText("");
    maxLength_ = 0;
    multiLine_ = false;
    scrollBars_ = vbSBNone;
    passwordChar_.clear();
    alignment_ = vbLeftJustify;
    scrollX_ = 0;
    topLine_ = 0;
    selecting_ = false;
    pastedLinesJoined_ = false;
}

void TextBox::CopyDesignFrom(const Control& other) {
    WindowedControl::CopyDesignFrom(other);
    const auto& o = static_cast<const TextBox&>(other);
    edit_.SetText(o.edit_.Text());
    maxLength_ = o.maxLength_;
    multiLine_ = o.multiLine_;
    scrollBars_ = o.scrollBars_;
    passwordChar_ = o.passwordChar_;
    alignment_ = o.alignment_;
    pastedLinesJoined_ = o.pastedLinesJoined_;
}

// ---- Properties ----

void TextBox::setText(std::string value) {
    if (hwnd_)
        SetWindowText(hwnd_, value.c_str());  // through the window, so that a subclass sees it
    else
        SetTextNow(value);
}

void TextBox::SetTextNow(const std::string& value) {
    // Setting the same text does nothing, so no Change is raised. A new text scrolls back to the
    // start.
    if (value == edit_.Text()) return;
    edit_.SetText(value);
    shown_.Forget();
    scrollX_ = 0;
    topLine_ = 0;
    Invalidate();
    if (Live()) Change();
}

void TextBox::setMultiLine(bool value) {
    // MultiLine, ScrollBars and PastedLinesJoined change only while the parent form is loading; at
    // any other time they throw.
    if (!Parent().IsLoading()) throw Error("The property MultiLine of " + DisplayName() + " can be set only at design time");
    multiLine_ = value;
}

void TextBox::setScrollBars(int value) {
    if (!Parent().IsLoading()) throw Error("The property ScrollBars of " + DisplayName() + " can be set only at design time");
    // Out-of-range values are clamped to the nearer of vbSBNone and vbBoth.
    scrollBars_ = std::clamp(value, vbSBNone, vbBoth);
}

void TextBox::setPastedLinesJoined(bool value) {
    if (!Parent().IsLoading())
        throw Error("The property PastedLinesJoined of " + DisplayName() + " can be set only at design time");
    pastedLinesJoined_ = value;
}

void TextBox::setPasswordChar(std::string value) {
    // One character: the first of the text.
    if (!value.empty()) {
        TextEdit one;
        one.SetText(value);
        // ByteOffset(1) is the byte length of the first character, so a multi-byte UTF-8 character
        // is kept whole.
        value = value.substr(0, one.ByteOffset(1));
    }
    passwordChar_ = value;
    Invalidate();
}

void TextBox::setAlignment(int value) {
    // Any other value falls back to left.
    alignment_ = (value == vbRightJustify || value == vbCenter) ? value : vbLeftJustify;
    Invalidate();
}

void TextBox::setSelStart(int value) {
    edit_.SetSelStart(value);
    EnsureCaretVisible();
    Invalidate();
}

void TextBox::setSelLength(int value) {
    edit_.SetSelLength(value);
    EnsureCaretVisible();
    Invalidate();
}

void TextBox::setSelText(std::string value) { Edited(edit_.ReplaceSelection(value)); }

void TextBox::Edited(bool changed) {
    // The cache is told about the change rather than forgotten, unlike in SetTextNow.
    if (changed) shown_.Edited(edit_.LastChange());
    EnsureCaretVisible();
    Invalidate();
    if (changed && Live()) Change();
}

void TextBox::AppearanceChanged() {
    EnsureCaretVisible();
    Invalidate();
}

// ---- Layout ----

RECT TextBox::InnerRect() const {
    int w = rect_.width(), h = rect_.height();
    // The text area sits 3 pixels in at the sides and 2 at top and bottom, less the bar. A 100 by
    // 21 box without a bar gives {3, 2, 97, 19}, which is 94 wide and 17 high.
    return RECT{3, 2, std::max(3, w - 3 - (HasVerticalBar() ? kBarWidth : 0)), std::max(2, h - 2)};
}

RECT TextBox::ScrollBarRect() const {
    int w = rect_.width(), h = rect_.height();
    return RECT{w - 1 - kBarWidth, 1, w - 1, h - 1};
}

std::string TextBox::Shown(int from, int to) const {
    // Masking applies only to a single-line box. The result has one mask per character: positions
    // 2 to 5 give three masks.
    if (!passwordChar_.empty() && !multiLine_) {
        std::string out;
        for (int i = from; i < to; ++i) out += passwordChar_;
        return out;
    }
    std::size_t a = edit_.ByteOffset(from), b = edit_.ByteOffset(to);
    return edit_.Text().substr(a, b - a);
}

TextLines::Measure TextBox::MeasureShown() const {
    const CharacterWidth width(font_);
    // In a password box every measured piece has the mask's width, whatever text is passed in.
    if (!passwordChar_.empty() && !multiLine_) return [masked = width(passwordChar_)](std::string_view) { return masked; };
    return width;
}

const std::vector<TextBox::VisualLine>& TextBox::Layout() {
    // The cache belongs to this combination of font, mask, width and mode, and any change forgets
    // the kept lines. The returned reference points into the cache, so it is good only until the
    // cache is next forgotten.
    const LayoutFor now{font_, passwordChar_, InnerRect().width(), multiLine_};
    if (!(now == layoutFor_)) {
        shown_.Forget();
        layoutFor_ = now;
    }
    return shown_.Lines(edit_, multiLine_, now.width, MeasureShown());
}

TextBox::Offsets TextBox::LineOffsets(const VisualLine& line) {
    // A multi-line line gets fresh offsets of its own, while a single line borrows the offsets
    // kept for the whole text. In both cases the last boundary is the line's full width.
    if (multiLine_) return Offsets{CharacterOffsets(font_, Shown(line.start, line.end))};
    Layout();  // the kept offsets belong to the present look
    return Offsets{{}, &shown_.Offsets(edit_, MeasureShown())};
}

int TextBox::LineOf(const std::vector<VisualLine>& lines, int position) const {
    // The last line that starts at or before the position: a position at a wrap point belongs to
    // the following line.
    auto after = std::upper_bound(lines.begin(), lines.end(), position, [](int p, const VisualLine& l) { return p < l.start; });
    return std::max(0, static_cast<int>(after - lines.begin()) - 1);
}

int TextBox::LineLeft(const VisualLine& line) {
    RECT inner = InnerRect();
    int width = (*LineOffsets(line)).back();
    // A single line wider than the box ignores alignment and follows the horizontal scroll.
    if (!multiLine_ && width > inner.width()) return -scrollX_;
    switch (alignment_) {
        // Right alignment stops one pixel short, so a caret after the last character still falls
        // inside: inner width 94 and text 50 give 43, and the end caret lands at 93. Centered, the
        // same text starts at 22.
        case vbRightJustify: return inner.width() - width - 1;
        case vbCenter: return (inner.width() - width) / 2;
        default: return multiLine_ ? 0 : -scrollX_;
    }
}

int TextBox::XOf(const VisualLine& line, int position) {
    const Offsets kept = LineOffsets(line);
    const std::vector<int>& offsets = *kept;
    // Positions past the line's end take the last boundary.
    int i = std::clamp(position - line.start, 0, static_cast<int>(offsets.size()) - 1);
    return LineLeft(line) + offsets[static_cast<std::size_t>(i)];
}

// Always at least 1, even when the box is lower than one line: an inner height of 17 with 16-pixel
// lines gives 1.
int TextBox::VisibleLineCount() const { return std::max(1, InnerRect().height() / std::max(1, LineHeight(font_))); }

TextBox::PointInLine TextBox::LineAt(POINT px) {
    RECT inner = InnerRect();
    const std::vector<VisualLine>& lines = Layout();
    int index = 0;
    if (multiLine_)
        index = std::clamp(topLine_ + (px.y - inner.top) / std::max(1, LineHeight(font_)), 0,
                           static_cast<int>(lines.size()) - 1);
    const VisualLine line = lines[static_cast<std::size_t>(index)];
    // x is measured from the start of the line's text, after alignment and scrolling.
    return PointInLine{line, px.x - inner.left - LineLeft(line), LineOffsets(line)};
}

int TextBox::PositionAt(POINT px) {
    const PointInLine at = LineAt(px);
    const std::vector<int>& offsets = *at.offsets;
    // The nearest character boundary; of equally near ones the first.
    auto it = std::lower_bound(offsets.begin(), offsets.end(), at.x);
    // Example with boundaries {0, 7, 14}: x = 10 finds 14 first, but 10 - 7 = 3 is not more than
    // 14 - 10 = 4, so the result is position 1, while x = 11 gives 2. A point past the end takes
    // the last boundary, and equal boundaries resolve to the first of them.
    if (it == offsets.end() || (it != offsets.begin() && at.x - *(it - 1) <= *it - at.x))
        it = std::lower_bound(offsets.begin(), offsets.end(), *(it - 1));
    return at.line.start + static_cast<int>(it - offsets.begin());
}

int TextBox::CharacterAt(POINT px) {
    const PointInLine at = LineAt(px);
    const std::vector<int>& offsets = *at.offsets;
    // The last boundary at or left of the point starts the character under it.
    const int boundary = static_cast<int>(std::upper_bound(offsets.begin(), offsets.end(), at.x) - offsets.begin()) - 1;
    // Clamped so that a point left of the text takes the first character and a point past it takes
    // the last. With boundaries {0, 7, 14}, x = 10 gives character 1.
    const int last = std::max(0, at.line.end - at.line.start - 1);
    return at.line.start + std::clamp(boundary, 0, last);
}

ScrollModel TextBox::VerticalModel(const std::vector<VisualLine>& lines) const {
    ScrollModel m;
    m.vertical = true;
    m.min = 0;
    // Scrolls by whole lines, and max leaves the last page full.
    m.max = std::max(0, static_cast<int>(lines.size()) - VisibleLineCount());
    m.value = std::clamp(topLine_, m.min, m.max);
    m.smallChange = 1;
    m.largeChange = VisibleLineCount();
    return m;
}

void TextBox::EnsureCaretVisible() {
    const std::vector<VisualLine>& lines = Layout();
    int caretLine = LineOf(lines, edit_.Caret());
    if (multiLine_) {
        int visible = VisibleLineCount();
        if (caretLine < topLine_) topLine_ = caretLine;
        // In a multi-line box, topLine_ moves just enough for the caret's line to enter the
        // window, and is then kept within the lines.
        if (caretLine >= topLine_ + visible) topLine_ = caretLine - visible + 1;
        topLine_ = std::clamp(topLine_, 0, std::max(0, static_cast<int>(lines.size()) - 1));
        return;
    }
    const std::vector<int>& offsets = shown_.Offsets(edit_, MeasureShown());
    int width = InnerRect().width();
    // In a single-line box, a text that fits whole is never scrolled.
    if (offsets.back() <= width) {
        scrollX_ = 0;
        return;
    }
    int x = offsets[static_cast<std::size_t>(std::clamp(edit_.Caret(), 0, static_cast<int>(offsets.size()) - 1))];
    // Overshooting by a quarter width keeps the next few characters from scrolling again: width
    // 94, caret at 120 and scrollX_ 0 give 120 - 94 + 1 + 23 = 50, so the caret shows at 70.
    if (x - scrollX_ > width - 1) scrollX_ = x - width + 1 + width / 4;
    if (x < scrollX_) scrollX_ = std::max(0, x - width / 4);
    // The largest scroll puts the text's end at the last pixel column.
    scrollX_ = std::clamp(scrollX_, 0, std::max(0, offsets.back() - width + 1));
}

// ---- Input ----

void TextBox::HandleMouseDown(int button, int shift, POINT px) {
    // A left press on the vertical bar goes to the tracker, which writes topLine_ directly. Any
    // other press edits.
    if (button == vbLeftButton && HasVerticalBar()) {
        ScrollModel model = VerticalModel(Layout());
        if (model.HitTest(ScrollBarRect(), px) != ScrollPart::None) {
            WindowedControl::HandleMouseDown(button, shift, px);
            tracker_.Press(hwnd_, model, ScrollBarRect(), px, [this](int v) {
                topLine_ = v;
                Invalidate();
            });
            return;
        }
    }
    WindowedControl::HandleMouseDown(button, shift, px);
    if (button == vbMiddleButton && hwnd_ && enabled_) {
        // As every X program does: the text last selected goes in where the middle button pressed.
        if (!SetFocus() || !hwnd_) return;
        edit_.MoveCaret(PositionAt(px), false);
        Paste(Clipboard::Selection::Primary);
        return;
    }
    if (button != vbLeftButton || !hwnd_) return;
    // Shift extends the present selection; otherwise the caret simply moves here. selecting_ lets
    // the following mouse moves drag the selection.
    edit_.MoveCaret(PositionAt(px), (shift & vbShiftMask) != 0);
    selecting_ = true;
    EnsureCaretVisible();
    Invalidate();
}

void TextBox::HandleMouseMove(int buttons, int shift, POINT px) {
    if (tracker_.Active()) {
        tracker_.Move(VerticalModel(Layout()), ScrollBarRect(), px, [this](int v) {
            topLine_ = v;
            Invalidate();
        });
    } else if (selecting_ && (buttons & vbLeftButton)) {
        edit_.MoveCaret(PositionAt(px), true);
        EnsureCaretVisible();
        Invalidate();
    }
    WindowedControl::HandleMouseMove(buttons, shift, px);
}

void TextBox::HandleMouseUp(int button, int shift, POINT px, bool inside) {
    if (button == vbLeftButton) {
        tracker_.Release(hwnd_);
        // A drag that ends offers its selection as the primary selection.
        if (selecting_) OfferSelection();
        selecting_ = false;
    }
    WindowedControl::HandleMouseUp(button, shift, px, inside);
}

// A double click selects the word under the pointer, so that typing replaces it; a password box,
// whose words are not shown, selects its whole text.
void TextBox::HandleDoubleClick(int button, int shift, POINT px) {
    if (button == vbLeftButton && hwnd_) {
        const auto [from, to] = passwordChar_.empty() ? edit_.WordAt(CharacterAt(px)) : std::pair{0, edit_.Length()};
        edit_.Select(from, to);
        // Cleared so that a move after the double click does not drag the selection away from the
        // word.
        selecting_ = false;
        EnsureCaretVisible();
        Invalidate();
        OfferSelection();
    }
    WindowedControl::HandleDoubleClick(button, shift, px);
}

void TextBox::OnTimerTick(UINT_PTR id) {
    if (id != ScrollTracker::kRepeatTimer) return;
    tracker_.Repeat(hwnd_, VerticalModel(Layout()), ScrollBarRect(), [this](int v) {
        topLine_ = v;
        Invalidate();
    });
}

// What a paste puts into the box: a one-line box takes the text up to its first line break, or
// joins its lines when it is made to; a multi-line box keeps the breaks (as CR LF); other control
// characters but the tab are dropped.
std::string TextBox::PastedText(const std::string& clipboard) const {
    std::string out;
    for (std::size_t i = 0; i < clipboard.size(); ++i) {
        const char c = clipboard[i];
        if (c == '\r' || c == '\n') {
            // Example: "a\r\nb" pasted into a one-line box gives "a", or "ab" when lines are
            // joined. In a multi-line box, a lone "\n" or "\r" also becomes CR LF.
            if (!multiLine_ && pastedLinesJoined_) continue;
            if (!multiLine_) break;
            if (c == '\r' && i + 1 < clipboard.size() && clipboard[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (static_cast<unsigned char>(c) >= 32 || c == '\t') {
            out += c;
        }
    }
    return out;
}

// The clipboard keys of the classic edit box, with exactly these modifiers held.
TextBox::ClipboardKey TextBox::ClipboardKeyOf(int keyCode, int shift) {
    struct Entry {
        int keyCode;
        int shift;
        ClipboardKey action;
    };
    static constexpr Entry kKeys[] = {
        {'C', vbCtrlMask, ClipboardKey::Copy},  {VK_INSERT, vbCtrlMask, ClipboardKey::Copy},
        {'X', vbCtrlMask, ClipboardKey::Cut},   {VK_DELETE, vbShiftMask, ClipboardKey::Cut},
        {'V', vbCtrlMask, ClipboardKey::Paste}, {VK_INSERT, vbShiftMask, ClipboardKey::Paste},
    };
    // Only Shift, Ctrl and Alt count, and they must match exactly, so Ctrl+Shift+C is not Copy.
    const int held = shift & (vbShiftMask | vbCtrlMask | vbAltMask);
    for (const Entry& e : kKeys)
        if (e.keyCode == keyCode && e.shift == held) return e.action;
    return ClipboardKey::None;
}

// Copy and cut hand the selection to the clipboard; a password box hands nothing out (its keys do
// nothing then), and a cut keeps the text when the clipboard did not take it. Shift+Delete with
// nothing selected deletes as Delete does. True when the key was a clipboard key it acted on.
bool TextBox::RunClipboardKey(int keyCode, int shift) {
    const ClipboardKey action = ClipboardKeyOf(keyCode, shift);
    if (action == ClipboardKey::None) return false;
    // Paste acts in a password box too.
    if (action == ClipboardKey::Paste) {
        Paste(Clipboard::Selection::Clipboard);
        return true;
    }
    // Returning false lets OnKey handle the key as a plain Delete.
    if (action == ClipboardKey::Cut && keyCode == VK_DELETE && edit_.SelLength() == 0) return false;
    if (!passwordChar_.empty() || edit_.SelLength() == 0) return true;
    if (!UseService<Clipboard>().SetText(edit_.SelText())) {
        ReportDropped("a text box's selection could not be put on the clipboard");
        return true;
    }
    if (action == ClipboardKey::Cut) Edited(edit_.ReplaceSelection(""));
    return true;
}

void TextBox::Paste(Clipboard::Selection from) {
    // The pasted text goes through PastedText and the length limit before it reaches the TextEdit.
    Edited(edit_.Insert(PastedText(UseService<Clipboard>().Text(from)), maxLength_));
}

void TextBox::OfferSelection() {
    // A password box and an empty selection offer nothing.
    if (!passwordChar_.empty() || edit_.SelLength() == 0) return;
    if (!UseService<Clipboard>().SetText(Clipboard::Selection::Primary, edit_.SelText()))
        ReportDropped("a text box's selection could not be offered to the middle button of other programs");
}

void TextBox::OnKey(int keyCode, int shift) {
    if (RunClipboardKey(keyCode, shift)) return;
    bool extend = (shift & vbShiftMask) != 0;
    bool ctrl = (shift & vbCtrlMask) != 0;
    // Ctrl+A with no other modifier selects everything and offers it.
    if (keyCode == 'A' && (shift & (vbShiftMask | vbCtrlMask | vbAltMask)) == vbCtrlMask) {
        edit_.Select(0, edit_.Length());
        EnsureCaretVisible();
        Invalidate();
        OfferSelection();
        return;
    }
    // A single-line box works on one line spanning the whole text.
    const std::vector<VisualLine> single{VisualLine{0, edit_.Length()}};
    const std::vector<VisualLine>& lines = multiLine_ ? Layout() : single;
    int caret = edit_.Caret();
    int line = LineOf(lines, caret);
    // Moves to the boundary on the target line nearest the caret's x, and on a tie the earlier
    // boundary wins. The target is clamped, so Up on the first line stays on that line.
    auto toLine = [&](int target) {
        target = std::clamp(target, 0, static_cast<int>(lines.size()) - 1);
        const VisualLine& from = lines[static_cast<std::size_t>(line)];
        const VisualLine& to = lines[static_cast<std::size_t>(target)];
        int x = XOf(from, caret);
        const Offsets kept = LineOffsets(to);
        const std::vector<int>& offsets = *kept;
        int best = 0;
        for (std::size_t i = 0; i < offsets.size(); ++i)
            if (std::abs(LineLeft(to) + offsets[i] - x) < std::abs(LineLeft(to) + offsets[static_cast<std::size_t>(best)] - x))
                best = static_cast<int>(i);
        edit_.MoveCaret(to.start + best, extend);
    };
    // A single-line box moves its caret with Up and Down as with Left and Right.
    if (!multiLine_ && keyCode == VK_UP) keyCode = VK_LEFT;
    if (!multiLine_ && keyCode == VK_DOWN) keyCode = VK_RIGHT;
    switch (keyCode) {
        case VK_LEFT:
            // With a selection and no Shift, Left and Right collapse the selection to its start or
            // end instead of moving.
            if (!extend && edit_.SelLength() > 0)
                edit_.MoveCaret(edit_.SelStart(), false);
            else
                edit_.MoveCaret(edit_.Previous(caret), extend);
            break;
        case VK_RIGHT:
            if (!extend && edit_.SelLength() > 0)
                edit_.MoveCaret(edit_.SelStart() + edit_.SelLength(), false);
            else
                edit_.MoveCaret(edit_.Next(caret), extend);
            break;
        // Ctrl, or a single-line box, sends Home and End to the ends of the whole text.
        case VK_HOME: edit_.MoveCaret(ctrl || !multiLine_ ? 0 : lines[static_cast<std::size_t>(line)].start, extend); break;
        case VK_END:
            edit_.MoveCaret(ctrl || !multiLine_ ? edit_.Length() : lines[static_cast<std::size_t>(line)].end, extend);
            break;
        case VK_UP: toLine(line - 1); break;
        case VK_DOWN: toLine(line + 1); break;
        // The page keys move by a window of lines and do nothing in a single-line box.
        case VK_PRIOR:
            if (multiLine_) toLine(line - VisibleLineCount());
            break;
        case VK_NEXT:
            if (multiLine_) toLine(line + VisibleLineCount());
            break;
        // Delete goes through Edited, which does its own scrolling and repaint. Keys not listed
        // leave without any of that.
        case VK_DELETE: Edited(edit_.Delete()); return;
        default: return;
    }
    EnsureCaretVisible();
    Invalidate();
    // A selection made with Shift is offered as the primary selection.
    if (extend) OfferSelection();
}

void TextBox::OnChar(unsigned codepoint) {
    if (codepoint == VK_BACK) {
        Edited(edit_.Backspace());
    } else if (codepoint == VK_RETURN) {
        // Enter adds CR LF only in a multi-line box. Other control characters and DEL are dropped.
        if (multiLine_) Edited(edit_.Insert("\r\n", maxLength_));
    } else if (codepoint >= 32 && codepoint != 127) {
        Edited(edit_.Insert(Utf8FromCodePoint(codepoint), maxLength_));
    }
}

void TextBox::OnFocusChanged() {
    // Gaining or losing focus ends any drag selection.
    selecting_ = false;
    Invalidate();
}

LRESULT TextBox::OnKindMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        // A null text pointer sets an empty text, and the message reports success with 1.
        case WM_SETTEXT: SetTextNow(lParam ? reinterpret_cast<const char*>(lParam) : ""); return 1;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH: return AnswerTextMessage(edit_.Text(), msg, wParam, lParam);
        default: return WindowedControl::OnKindMessage(msg, wParam, lParam);
    }
}

// ---- Look ----

void TextBox::PaintLook(Painter& painter) {
    RECT r{0, 0, rect_.width(), rect_.height()};
    // A disabled box is filled with the button face color, and the frame takes the window frame
    // color while focused.
    painter.FillRect(r, enabled_ ? backColor_ : vbButtonFace);
    painter.FrameRect(r, ShowsFocus() ? vbWindowFrame : vbButtonShadow);
    const std::vector<VisualLine> single{VisualLine{0, edit_.Length()}};
    const std::vector<VisualLine>& lines = multiLine_ ? Layout() : single;
    if (HasVerticalBar()) VerticalModel(lines).Paint(painter, ScrollBarRect(), enabled_);
    RECT inner = InnerRect();
    Painter::Scope scope(painter, inner);
    int lh = LineHeight(font_);
    COLORREF text = enabled_ ? foreColor_ : vbGrayText;
    int selA = edit_.SelStart(), selB = edit_.SelStart() + edit_.SelLength();
    int first = multiLine_ ? topLine_ : 0;
    // One extra row draws a last line that the box shows only in part.
    int count = multiLine_ ? VisibleLineCount() + 1 : 1;
    // A single line is centered vertically: with an inner height of 17, 16-pixel lines sit 0
    // pixels down and 12-pixel lines sit 2 down.
    int y0 = multiLine_ ? 0 : std::max(0, (inner.height() - lh) / 2);
    for (int i = first; i < static_cast<int>(lines.size()) && i < first + count; ++i) {
        const VisualLine& line = lines[static_cast<std::size_t>(i)];
        int y = y0 + (i - first) * lh;
        int a = std::clamp(selA, line.start, line.end), b = std::clamp(selB, line.start, line.end);
        // The selection is drawn only while the box shows focus.
        bool selected = ShowsFocus() && b > a;
        // Only the characters inside the box are drawn: a long single line shows a part of itself.
        const Offsets kept = LineOffsets(line);
        const std::vector<int>& offsets = *kept;
        const int left = LineLeft(line);
        // shownFrom is the character whose boundary is at or left of the box's left edge, and
        // shownTo is the first boundary at or past the right edge. Example: with left = -50 and
        // boundaries every 7 pixels, shownFrom is character 7, starting at 49. With width 94,
        // shownTo is 21, whose boundary is at 147.
        const int shownFrom = line.start + std::max(0, static_cast<int>(std::upper_bound(offsets.begin(), offsets.end(), -left) - offsets.begin()) - 1);
        const int shownTo = line.start + static_cast<int>(std::lower_bound(offsets.begin(), offsets.end(), inner.width() - left) - offsets.begin());
        auto xOf = [&](int position) { return left + offsets[static_cast<std::size_t>(std::clamp(position - line.start, 0, static_cast<int>(offsets.size()) - 1))]; };
        // The text in three runs: before, inside and after the selection.
        auto run = [&](int from, int to, COLORREF color) {
            from = std::max(from, shownFrom);
            to = std::min(to, shownTo);
            if (to <= from) return;
            int x = xOf(from);
            // Each run gets 2 extra pixels and no clipping, so the last glyph is not cut; the
            // scope still limits drawing to the inner area.
            painter.Text(RECT{x, y, xOf(to) + 2, y + lh}, Shown(from, to), font_, color, kTextLeft | kTextNoClip);
        };
        if (selected) {
            // The highlight is filled first, and the three runs are drawn over it.
            painter.FillRect(RECT{xOf(a), y, xOf(b), y + lh}, vbHighlight);
            run(line.start, a, text);
            run(a, b, vbHighlightText);
            run(b, line.end, text);
        } else {
            run(line.start, line.end, text);
        }
    }
    if (ShowsFocus()) {
        int caretLine = LineOf(lines, edit_.Caret());
        // The caret is a line at its boundary, drawn only while focused and only when its line is
        // among those painted.
        if (caretLine >= first && caretLine < first + count) {
            int x = XOf(lines[static_cast<std::size_t>(caretLine)], edit_.Caret());
            int y = y0 + (caretLine - first) * lh;
            painter.Line(x, y, x, y + lh - 1, foreColor_);
        }
    }
}

}  // namespace platform::forms
