/*
 * Gives each form a lifecycle: a form is loaded on first use, its properties are reset to their
 * defaults, its Design() runs, and then its window and its controls' windows are created; it is
 * unloaded through a cancellable Form_Unload or when its window is destroyed from outside. State
 * moves from Unloaded to Loading to Loaded, then through Unloading back to Unloaded, and most
 * members check it before acting. A process-wide registry holds every constructed form, the loaded
 * ones in load order, and the active one. Window messages arrive at OnMessage, which sends them on
 * to the Form_ event handlers and to the tab-order, default-button, cancel-button and access-key
 * logic.
 */
#include "platform/forms/form.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/draw/dc.h"
#include "platform/forms/captioned_control.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/detail/describer.h"
#include "platform/forms/option_button.h"
#include "platform/forms/painter.h"
#include "platform/forms/timer.h"
#include "platform/forms/windowed_control.h"
#include "platform/window/loop.h"
#include "platform/window/modal.h"
#include "platform/window/monitors.h"
#include "platform/window/screen.h"
#include "platform/window/detail/window_store.h"

namespace platform::forms {

namespace {

// all holds every constructed form until its destructor runs; loaded gains a form only after a
// successful Load and loses it in FinishUnload; active is the form last activated and is cleared
// when that form unloads or is destroyed.
struct FormRegistry {
    std::vector<Form*> all;
    std::vector<Form*> loaded;  // load order
    Form* active = nullptr;
};

// A function-local static is built on its first call, so a form constructed during static
// initialisation still finds the registry ready.
FormRegistry& R() {
    static FormRegistry registry;
    return registry;
}

// True only for a non-null handle with WS_CHILD, that is, a form hosted inside another window;
// showing, positioning and RectPx treat such forms differently.
bool IsChildWindow(HWND hwnd) { return hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) != 0; }

// False when nothing has the focus; otherwise true for the window itself or any of its
// descendants.
bool FocusInside(HWND hwnd) {
    HWND focus = GetFocus();
    return focus && (focus == hwnd || IsChild(hwnd, focus));
}

}  // namespace

// Returns a copy, so a caller may unload forms while iterating over the result.
std::vector<Form*> Forms() { return R().loaded; }

Form* ActiveForm() { return R().active; }

// Construction only registers the form; no window exists until Load.
Form::Form(std::string name) : name_(std::move(name)) {
    detail::RegisterWindowDescriber();
    R().all.push_back(this);
    caption_ = name_;
}

// hwnd_ is cleared before the host window is destroyed, so code reached during the destruction
// sees a form without a window.
Form::~Form() {
    if (hwnd_) {
        HWND h = hwnd_;
        hwnd_ = HWND{};
        detail::DestroyHostWindow(h);
    }
    auto& r = R();
    r.all.erase(std::remove(r.all.begin(), r.all.end(), this), r.all.end());
    r.loaded.erase(std::remove(r.loaded.begin(), r.loaded.end(), this), r.loaded.end());
    if (r.active == this) r.active = nullptr;
}

// Any member that needs the window loads the form first; the const_cast lets const getters do
// this, and Load may throw.
void Form::Touch() const {
    if (state_ == State::Unloaded) const_cast<Form*>(this)->Load();
}

// ---- Load and unload ----

void Form::ResetDesign() {
    // Runs at the start of every load, so a reloaded form does not keep run-time changes from its
    // previous life; the default rect is 320 by 240 pixels at the origin.
    caption_ = name_;
    rect_ = RECT{0, 0, 320, 240};
    scaleMode_ = vbTwips;
    backColor_ = vbButtonFace;
    foreColor_ = vbButtonText;
    borderStyle_ = vbSizable;
    controlBox_ = true;
    showInTaskbar_ = true;
    startUpPosition_ = vbStartUpManual;
    windowState_ = vbNormal;
    visible_ = false;
    enabled_ = true;
    defaultButton_ = nullptr;
    cancelButton_ = nullptr;
    lastFocus_ = nullptr;
    formPressed_ = false;
    shownSinceLoad_ = false;
    // Run-time elements of control arrays go; the design elements come back from Design().
    std::vector<ControlArrayBase*> arrays = arrays_;
    // The loop runs over a copy of arrays_, so that vector can change while elements are removed.
    for (ControlArrayBase* a : arrays) a->RemoveAllElements();
    for (Control* c : controls_) c->ResetToDesign();
    // The default tab order is the registration order of the windowed controls; changes made by
    // SetTabIndexOf last only until the next load.
    tabOrder_.clear();
    for (Control* c : controls_)
        if (auto* w = dynamic_cast<WindowedControl*>(c)) tabOrder_.push_back(w);
}

// Does nothing unless the form is Unloaded, which also blocks re-entry while it is Loading. If any
// step throws, the window is destroyed, the controls are told their windows are gone, and the
// state returns to Unloaded before the rethrow, so a failed load can be tried again.
void Form::Load() {
    if (state_ != State::Unloaded) return;
    state_ = State::Loading;
    try {
        ResetDesign();
        Design();
        CreateFormWindow();
        // Copied because creating windows may register further controls.
        std::vector<Control*> controls = controls_;
        for (Control* c : controls) c->CreateWindows();
    } catch (...) {
        if (hwnd_) {
            HWND h = hwnd_;
            hwnd_ = HWND{};
            detail::DestroyHostWindow(h);
        }
        for (Control* c : controls_) c->WindowsDestroyed();
        state_ = State::Unloaded;
        throw;
    }
    state_ = State::Loaded;
    // The form appears in Forms() before its Form_Load handler runs.
    R().loaded.push_back(this);
    Form_Load();
}

// Returns true when the form ends up unloaded or is already on its way out; it returns false while
// the form is Loading, or when Form_Unload sets cancel to a nonzero value, in which case the form
// stays loaded.
bool Form::Unload() {
    if (state_ != State::Loaded) return state_ != State::Loading;
    int cancel = 0;
    Form_Unload(cancel);
    if (cancel != 0) return false;
    if (state_ != State::Loaded) return true;  // the handler unloaded the form itself
    // Unloading is set before DestroyWindow, so the WM_DESTROY branch in OnMessage does not run
    // Form_Unload a second time.
    state_ = State::Unloading;
    if (hwnd_) DestroyWindow(hwnd_);
    FinishUnload();
    return true;
}

// Shared by Unload and OnWindowGone; when hwnd_ is already null the host window is not destroyed
// again.
void Form::FinishUnload() {
    if (hwnd_) {
        HWND h = hwnd_;
        hwnd_ = HWND{};
        detail::DestroyHostWindow(h);
    }
    for (Control* c : controls_) c->WindowsDestroyed();
    dc_.Release(HWND{});
    state_ = State::Unloaded;
    auto& r = R();
    r.loaded.erase(std::remove(r.loaded.begin(), r.loaded.end(), this), r.loaded.end());
    if (r.active == this) r.active = nullptr;
    lastFocus_ = nullptr;
}

// hwnd_ is cleared first, so FinishUnload skips destroying the window; a form still Loading is
// left to Load's own cleanup.
void Form::OnWindowGone() {
    hwnd_ = HWND{};
    if (state_ == State::Loaded || state_ == State::Unloading) FinishUnload();
}

// vbBSNone gives a popup without a caption; vbFixedSingle has a minimize box only with the control
// box; vbFixedDialog has neither box; any other value gets a thick frame plus both boxes when the
// control box is on. The system menu comes only with controlBox_.
DWORD Form::FormStyle() const {
    DWORD sysmenu = controlBox_ ? WS_SYSMENU : 0;
    switch (borderStyle_) {
        case vbBSNone: return WS_POPUP | WS_CLIPCHILDREN;
        case vbFixedSingle: return WS_CAPTION | WS_CLIPCHILDREN | sysmenu | (controlBox_ ? WS_MINIMIZEBOX : 0);
        case vbFixedDialog: return WS_CAPTION | WS_CLIPCHILDREN | sysmenu;
        default:
            return WS_CAPTION | WS_THICKFRAME | WS_CLIPCHILDREN | sysmenu |
                   (controlBox_ ? WS_MINIMIZEBOX | WS_MAXIMIZEBOX : 0);
    }
}

DWORD Form::FormExStyle() const {
    // An app window gets a taskbar button; a tool window does not.
    DWORD ex = showInTaskbar_ ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
    if (borderStyle_ == vbFixedDialog) ex |= WS_EX_DLGMODALFRAME;
    return ex;
}

void Form::CreateFormWindow() {
    // The owner is used only if the owner form already has a window; otherwise the form is created
    // unowned. rect_ is in pixels.
    HWND owner = owner_ && owner_->hwnd_ ? owner_->hwnd_ : HWND{};
    hwnd_ = detail::CreateHostWindow(this, "OzrForm", CS_DBLCLKS, FormExStyle(), caption_,
                                     FormStyle() | (enabled_ ? 0 : WS_DISABLED), rect_, owner, 0);
    // Thrown into Load, whose catch undoes the partial load.
    if (!hwnd_) throw Error("The window of form " + name_ + " could not be created");
    if (!showInTaskbar_) platform::detail::Find(hwnd_)->hiddenOwner = true;
}

// Only inside Design() is the state Loading, and the style-related properties guarded here feed
// FormStyle and FormExStyle, which are read only when the window is created.
void Form::RequireDesignTime(const char* property) const {
    if (state_ != State::Loading)
        throw Error(std::string("The property ") + property + " of form " + name_ + " can be set only at design time");
}

// ---- Showing ----

void Form::Show(int modal, Form* owner) {
    if (owner && owner != this) owner_ = owner;  // before a first load, so that the window is owned
    Touch();
    // Form_Load may have unloaded the form again.
    if (!IsLoaded()) return;
    bool child = IsChildWindow(hwnd_);
    // A form loaded before it is shown with an owner gets that owner now.
    if (owner && owner != this && !child && owner->hwnd_)
        SetWindowLongPtr(hwnd_, GWL_HWNDPARENT, static_cast<LONG_PTR>(owner->hwnd_.id()));
    // Other windows take no input while this one is modal (their timers keep running); the wait
    // begins before the form shows, so that it shows as a modal window from the start.
    std::optional<ModalWait> wait;
    // The wait object lives until Show returns, so input to other windows stays blocked for the
    // whole modal loop below.
    if (modal == vbModal) wait.emplace(owner_ && owner_->hwnd_ ? owner_->hwnd_ : HWND{}, true, hwnd_);
    // The start-up position is applied once per load, at the first show, and never to a child
    // form.
    if (!shownSinceLoad_) {
        shownSinceLoad_ = true;
        if (!child) ApplyStartUpPosition();
    }
    // Raises the window without activating it; activation comes from ShowWindow.
    if (!child) SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // A stored minimized state shows minimized; a child form is shown without activation;
    // otherwise a plain show.
    int command = windowState_ == vbMinimized ? SW_SHOWMINIMIZED : child ? SW_SHOWNA : SW_SHOW;
    ShowWindow(hwnd_, command);
    // Showing and activating can run event handlers that unload the form, so each step is checked
    // again.
    if (!IsLoaded()) return;
    MakeActiveForm();
    if (!IsLoaded()) return;
    // Skipped when WM_SETFOCUS has already put the focus inside.
    if (!child && !FocusInside(hwnd_)) FocusFirstControl();
    if (modal != vbModal) return;

    // The loop ends when the form is unloaded or hidden, so calling Hide on a modal form makes
    // Show return.
    ++modalDepth_;
    RunModalLoop([this] { return !IsLoaded() || !(GetWindowLong(hwnd_, GWL_STYLE) & WS_VISIBLE); });
    --modalDepth_;
}

void Form::Hide() {
    Touch();
    if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

// Centres on the owner's window rect, or on CentringArea for vbStartUpScreen or for vbStartUpOwner
// without an owner window; manual leaves the rect as it is. Example: an area from 0 to 1920 wide
// and a form 320 wide give x = (1920 - 320) / 2 = 800.
void Form::ApplyStartUpPosition() {
    RECT r = RectPx();
    const HWND owner = owner_ ? owner_->hwnd_ : HWND{};
    RECT area;
    if (startUpPosition_ == vbStartUpOwner && owner)
        GetWindowRect(owner, &area);
    else if (startUpPosition_ == vbStartUpScreen || startUpPosition_ == vbStartUpOwner)
        area = CentringArea(owner);
    else
        return;
    int x = area.left + (area.width() - r.width()) / 2;
    int y = area.top + (area.height() - r.height()) / 2;
    SetRectPx(RECT{x, y, x + r.width(), y + r.height()});
}

void Form::MakeActiveForm() {
    // Form_Activate fires only when the active form changes, not on every activation message.
    if (R().active == this || !IsLoaded()) return;
    R().active = this;
    Form_Activate();
}

// In order of preference: the raw window recorded in lastFocusInside_ if it is still a visible,
// enabled descendant that may take input, then lastFocus_, then the first tab stop, then the form
// window itself.
void Form::FocusFirstControl() {
    if (const HWND last = lastFocusInside_;
        last && hwnd_ && IsChild(hwnd_, last) && IsWindowVisible(last) && IsWindowEnabled(last) && detail::InputAllowed(last)) {
        platform::SetFocus(last);
        return;
    }
    if (lastFocus_ && lastFocus_->CanFocusNow(false)) {
        lastFocus_->SetFocus();
        return;
    }
    if (WindowedControl* first = NextTabStop(nullptr, false)) {
        first->SetFocus();
        return;
    }
    if (hwnd_) platform::SetFocus(hwnd_);
}

void Form::RestoreFocus() {
    // Acts only when this form's top-level window is active and the focus is not already inside
    // it.
    if (!hwnd_ || GetActiveWindow() != GetTopLevel(hwnd_) || FocusInside(GetTopLevel(hwnd_))) return;
    FocusFirstControl();
}

bool Form::SetFocus() {
    Touch();
    // Returns false for a hidden form or one whose input detail::InputAllowed refuses; otherwise
    // it reports whether the focus actually landed inside.
    if (!hwnd_ || !IsWindowVisible(hwnd_) || !detail::InputAllowed(hwnd_)) return false;
    FocusFirstControl();
    return FocusInside(hwnd_);
}

void Form::Refresh() {
    Touch();
    if (!hwnd_) return;
    // Invalidates with erase and then paints at once instead of waiting for the message loop.
    InvalidateRect(hwnd_, nullptr, 1);
    UpdateWindow(hwnd_);
}

void Form::ZOrder(int position) {
    Touch();
    // Position 0 brings the window to the top; any other value sends it to the bottom.
    if (hwnd_) SetWindowPos(hwnd_, position == 0 ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- Properties ----

RECT Form::RectPx() const {
    // Without a window, the stored rect is returned. A top-level window gives screen coordinates;
    // a child gives coordinates in its parent's client area, e.g. a window at screen (130,80) in a
    // parent whose client origin is at screen (100,50) gives (30,30).
    if (!hwnd_) return rect_;
    RECT screen;
    GetWindowRect(hwnd_, &screen);
    if (!IsChildWindow(hwnd_)) return screen;
    POINT origin{screen.left, screen.top};
    ScreenToClient(GetParent(hwnd_), &origin);
    return RECT{origin.x, origin.y, origin.x + screen.width(), origin.y + screen.height()};
}

void Form::SetRectPx(const RECT& r) {
    // Stored even without a window, so the window is created there on the next load.
    rect_ = r;
    if (hwnd_) MoveWindow(hwnd_, r.left, r.top, r.width(), r.height(), 1);
}

// kKeep keeps the current value; other values are twips, converted to pixels, and a negative width
// or height becomes zero.
void Form::Move(int left, int top, int width, int height) {
    Touch();
    RECT r = RectPx();
    int x = left == kKeep ? r.left : TwipsToPixels(left);
    int y = top == kKeep ? r.top : TwipsToPixels(top);
    int w = width == kKeep ? r.width() : std::max(0, TwipsToPixels(width));
    int h = height == kKeep ? r.height() : std::max(0, TwipsToPixels(height));
    SetRectPx(RECT{x, y, x + w, y + h});
}

// Read through RectPx, so the values follow the live window, including moves and resizes by the
// user.
int Form::left() const { return PixelsToTwips(RectPx().left); }
int Form::top() const { return PixelsToTwips(RectPx().top); }
int Form::width() const { return PixelsToTwips(RectPx().width()); }
int Form::height() const { return PixelsToTwips(RectPx().height()); }
void Form::setLeft(int value) { Move(value); }
// Each setter passes kKeep for the arguments before the one it changes.
void Form::setTop(int value) { Move(kKeep, value); }
void Form::setWidth(int value) { Move(kKeep, kKeep, value); }
void Form::setHeight(int value) { Move(kKeep, kKeep, kKeep, value); }

// With a window this is the client area, without borders and caption; without one it falls back to
// the outer size of rect_.
int Form::scaleWidth() const {
    RECT c{0, 0, rect_.width(), rect_.height()};
    if (hwnd_) GetClientRect(hwnd_, &c);
    return PixelsToScale(c.width(), scaleMode_);
}

int Form::scaleHeight() const {
    RECT c{0, 0, rect_.width(), rect_.height()};
    if (hwnd_) GetClientRect(hwnd_, &c);
    return PixelsToScale(c.height(), scaleMode_);
}

// Any value other than vbPixels becomes vbTwips.
void Form::setScaleMode(int value) { scaleMode_ = value == vbPixels ? vbPixels : vbTwips; }

// With a window, the text is read back from it rather than from caption_.
std::string Form::caption() const { return hwnd_ ? GetWindowTextString(hwnd_) : caption_; }

void Form::setCaption(std::string value) {
    caption_ = std::move(value);
    if (hwnd_) SetWindowText(hwnd_, caption_.c_str());
}

void Form::setBackColor(COLORREF value) {
    // The colour is used when PaintForm fills the background on the next paint.
    backColor_ = value;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, 1);
}

void Form::setForeColor(COLORREF value) {
    foreColor_ = value;
    if (hwnd_) InvalidateRect(hwnd_, nullptr, 1);
}

bool Form::visible() const { return hwnd_ && (GetWindowLong(hwnd_, GWL_STYLE) & WS_VISIBLE) != 0; }

// Both branches load the form first through Touch; true shows it modeless.
void Form::setVisible(bool value) {
    if (value)
        Show();
    else
        Hide();
}

// Without a window, the stored value that CreateFormWindow will apply is returned.
bool Form::enabled() const { return hwnd_ ? IsWindowEnabled(hwnd_) != 0 : enabled_; }

void Form::setEnabled(bool value) {
    enabled_ = value;
    if (hwnd_) EnableWindow(hwnd_, value ? 1 : 0);
}

// An iconic window always reads as minimized; a stored vbMinimized on a visible window that is not
// iconic reads as vbNormal, since the user has restored it.
int Form::windowState() const {
    if (hwnd_ && IsIconic(hwnd_)) return vbMinimized;
    return windowState_ == vbMinimized && hwnd_ && visible() ? vbNormal : windowState_;
}

// Always stored, but applied only to a visible window; any value other than vbMinimized restores
// it.
void Form::setWindowState(int value) {
    windowState_ = value;
    if (!hwnd_ || !visible()) return;
    ShowWindow(hwnd_, value == vbMinimized ? SW_MINIMIZE : SW_RESTORE);
}

void Form::setBorderStyle(int value) {
    RequireDesignTime("BorderStyle");
    borderStyle_ = value;
}

void Form::setControlBox(bool value) {
    RequireDesignTime("ControlBox");
    controlBox_ = value;
}

void Form::setShowInTaskbar(bool value) {
    RequireDesignTime("ShowInTaskbar");
    showInTaskbar_ = value;
}

void Form::setStartUpPosition(int value) {
    RequireDesignTime("StartUpPosition");
    startUpPosition_ = value;
}

// The control that last gained the focus on this form, or null.
WindowedControl* Form::activeControl() const { return lastFocus_; }

HDC Form::hdc() const { return dc_.Get(hwnd_); }

// ---- Controls, tab order, default and cancel buttons ----

void Form::RegisterControl(Control* control) { controls_.push_back(control); }

// Removes every occurrence of the control, not just the first.
void Form::UnregisterControl(Control* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
}

void Form::RegisterArray(ControlArrayBase* array) { arrays_.push_back(array); }

void Form::UnregisterArray(ControlArrayBase* array) {
    arrays_.erase(std::remove(arrays_.begin(), arrays_.end(), array), arrays_.end());
}

void Form::RegisterTimer(Timer* timer) { timers_.push_back(timer); }

void Form::UnregisterTimer(Timer* timer) { timers_.erase(std::remove(timers_.begin(), timers_.end(), timer), timers_.end()); }

// The first timer with a matching id fires; unknown ids are ignored.
void Form::TimerTick(UINT_PTR id) {
    for (Timer* t : timers_)
        if (t->TimerId() == id) {
            t->Fire();
            return;
        }
}

void Form::AddToTabOrder(WindowedControl* control) { tabOrder_.push_back(control); }

// Also clears the last-focus, default and cancel roles, so the form keeps no pointer to the
// removed control in any of them.
void Form::RemoveFromTabOrder(WindowedControl* control) {
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), control), tabOrder_.end());
    if (lastFocus_ == control) lastFocus_ = nullptr;
    if (defaultButton_ && static_cast<WindowedControl*>(defaultButton_) == control) defaultButton_ = nullptr;
    if (cancelButton_ && static_cast<WindowedControl*>(cancelButton_) == control) cancelButton_ = nullptr;
}

int Form::TabIndexOf(const WindowedControl* control) const {
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), control);
    // A control not in the order also reads as 0.
    return it == tabOrder_.end() ? 0 : static_cast<int>(it - tabOrder_.begin());
}

// The index is clamped after the removal, e.g. with four controls, asking for 10 leaves three
// others, clamps to 3 and appends the control at the end.
void Form::SetTabIndexOf(WindowedControl* control, int index) {
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), control);
    if (it == tabOrder_.end()) return;
    tabOrder_.erase(it);
    index = std::clamp(index, 0, static_cast<int>(tabOrder_.size()));
    tabOrder_.insert(tabOrder_.begin() + index, control);
}

// Walks the order cyclically from the control after (or before) from. With no from, start is -1
// forward or n backward, so the first step lands on index 0 or n-1. The double modulo keeps
// negative steps in range: start 0 going backward with n = 4 gives (-1 % 4 + 4) % 4 = 3. Returns
// null when no control can take the focus.
WindowedControl* Form::NextTabStop(WindowedControl* from, bool backwards) const {
    int n = static_cast<int>(tabOrder_.size());
    if (n == 0) return nullptr;
    int start = from ? TabIndexOf(from) : (backwards ? n : -1);
    for (int k = 1; k <= n; ++k) {
        int i = ((start + (backwards ? -k : k)) % n + n) % n;
        WindowedControl* c = tabOrder_[static_cast<std::size_t>(i)];
        if (!c->CanFocusNow(true)) continue;
        // Tab reaches an option group through its selected option only.
        if (auto* option = dynamic_cast<OptionButton*>(c); option && !option->IsSelected()) {
            auto group = option->ParentContainer().OptionGroup();
            if (std::any_of(group.begin(), group.end(), [](OptionButton* o) { return o->IsSelected(); })) continue;
        }
        return c;
    }
    return nullptr;
}

void Form::SetDefaultButton(CommandButton* button, bool isDefault) {
    if (isDefault)
        defaultButton_ = button;
    else if (defaultButton_ == button)
        defaultButton_ = nullptr;
    // Every control in the tab order is invalidated, so each repaints after the default button
    // changes.
    for (WindowedControl* c : tabOrder_) c->Invalidate();
}

void Form::SetCancelButton(CommandButton* button, bool isCancel) {
    if (isCancel)
        cancelButton_ = button;
    else if (cancelButton_ == button)
        cancelButton_ = nullptr;
}

// Returns true when the key is consumed. Tab without Ctrl or Alt is always consumed, even with no
// stop to move to; Alt without Ctrl looks up an access key; a repeated key is still reported as
// consumed but does not press again.
bool Form::HandleNavigationKey(WindowedControl* from, int keyCode, int shift, bool repeat) {
    if (keyCode == VK_TAB && !(shift & (vbCtrlMask | vbAltMask))) {
        WindowedControl* next = NextTabStop(from, (shift & vbShiftMask) != 0);
        if (next && next != from) next->SetFocus();
        return true;
    }
    if (shift & vbAltMask) {
        CaptionedControl* marked = (shift & vbCtrlMask) == 0 ? AccessKeyControl(keyCode) : nullptr;
        if (marked && !repeat) marked->PressAccessKey();
        return marked != nullptr;
    }
    CommandButton* button = KeyboardButton(from, keyCode);
    if (button && !repeat) button->PressFromKeyboard();
    return button != nullptr;
}

// The button Enter or Esc presses: a focused button takes Enter itself; otherwise Enter presses
// the default button and Esc the cancel button, and the focus stays where it is.
CommandButton* Form::KeyboardButton(WindowedControl* from, int keyCode) const {
    if (keyCode == VK_RETURN) {
        if (auto* button = dynamic_cast<CommandButton*>(from)) return button;
        return defaultButton_ && defaultButton_->CanBePressed() ? defaultButton_ : nullptr;
    }
    if (keyCode == VK_ESCAPE && cancelButton_ && cancelButton_->CanBePressed()) return cancelButton_;
    return nullptr;
}

// The control whose caption marks the key's character with "&" (Alt and that character act as a
// click on it, so the focus moves to it first).
CaptionedControl* Form::AccessKeyControl(int keyCode) const {
    // Only letters and digits qualify; letter key codes equal the uppercase characters, which is
    // why the marked character is uppercased before comparing.
    if (!std::isalnum(keyCode)) return nullptr;
    // When two captions mark the same key, the first one in tab order wins.
    for (WindowedControl* c : tabOrder_) {
        auto* captioned = dynamic_cast<CaptionedControl*>(c);
        if (!captioned || !captioned->CanFocusNow(false)) continue;
        int at = -1;
        std::string shown = StripMnemonic(captioned->CaptionText(), &at);
        if (at >= 0 && std::toupper(static_cast<unsigned char>(shown[static_cast<std::size_t>(at)])) == keyCode)
            return captioned;
    }
    return nullptr;
}

void Form::ControlFocusChanged(WindowedControl* control, bool focused) {
    // Losing the focus changes nothing, so lastFocus_ keeps pointing at the last control that had
    // it.
    if (!focused) return;
    lastFocus_ = control;
    // The top-level window keeps it too, also for a control on a form shown as its page.
    if (!hwnd_) return;
    // The top-level form records the raw window, so its FocusFirstControl can send the focus back
    // into the page.
    if (auto* top = dynamic_cast<Form*>(detail::HostOf(GetTopLevel(hwnd_)))) top->lastFocusInside_ = control->hWnd;
}

void Form::SystemClose() {
    if (!hwnd_) return;
    HWND top = GetTopLevel(hwnd_);
    if (top != hwnd_) {
        // A form inside another window (a page): Alt+F4 goes on to that window, which closes its
        // own way.
        constexpr LPARAM kAltHeld = 0x20000001;
        SendMessage(top, WM_SYSKEYDOWN, static_cast<WPARAM>(VK_F4), kAltHeld);
        return;
    }
    // Only a window with a system menu closes; a form without a control box ignores Alt+F4.
    // WM_CLOSE then goes through the cancellable Unload.
    if (GetWindowLong(top, GWL_STYLE) & WS_SYSMENU) PostMessage(top, WM_CLOSE, 0, 0);
}

// ---- Messages ----

LRESULT Form::OnMouse(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Coordinates are converted to the form's scale mode. Click needs a left press and release on
    // the form; a double-click clears formPressed_, so the release after it raises no extra Click.
    POINT p = detail::MousePoint(lParam);
    int shift = detail::MouseShift(wParam);
    int button = detail::MouseButtonOf(msg);
    int x = PixelsToScale(p.x, scaleMode_), y = PixelsToScale(p.y, scaleMode_);
    switch (msg) {
        case WM_MOUSEMOVE: Form_MouseMove(detail::ButtonsHeld(wParam), shift, x, y); break;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (button == vbLeftButton) formPressed_ = true;
            SetCapture(hwnd_);
            Form_MouseDown(button, shift, x, y);
            break;
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK:
            formPressed_ = false;
            SetCapture(hwnd_);
            if (button == vbLeftButton) Form_DblClick();
            break;
        default: {  // button released
            RECT client{};
            if (hwnd_) GetClientRect(hwnd_, &client);
            // Capture is released only when no buttons remain held.
            if (detail::ButtonsHeld(wParam) == 0 && GetCapture() == hwnd_) ReleaseCapture();
            Form_MouseUp(button, shift, x, y);
            if (button == vbLeftButton && formPressed_) {
                formPressed_ = false;
                // The release point must lie in the client area, and the form must still be loaded
                // after Form_MouseUp.
                if (client.contains(p) && IsLoaded()) Form_Click();
            }
            break;
        }
    }
    return 0;
}

void Form::OnKey(UINT msg, WPARAM wParam) {
    int code = static_cast<int>(wParam);
    int shift = detail::ShiftState(msg);
    if (msg == WM_KEYDOWN || msg == WM_SYSKEYDOWN) {
        if (code == VK_TAB && !(shift & (vbCtrlMask | vbAltMask))) {
            // Tab on the form itself moves to the first or last tab stop, and the character that
            // follows the key press is swallowed.
            if (WindowedControl* first = NextTabStop(nullptr, (shift & vbShiftMask) != 0)) {
                detail::SwallowNextChar();
                first->SetFocus();
                return;
            }
        }
        // key keeps the code as it was before Form_KeyDown; Alt+F4 closes the form only if code is
        // still nonzero after the handler.
        int key = code;
        Form_KeyDown(code, shift);
        if (msg == WM_SYSKEYDOWN && key == VK_F4 && code != 0 && hwnd_) SystemClose();
    } else {
        Form_KeyUp(code, shift);
    }
}

// The whole client area is first filled with backColor_; Form_Paint then draws while dc_ is in
// painting mode, and windowless controls are painted last, on top of it.
void Form::PaintForm() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    if (dc) {
        // Only what the window's surface holds is painted: a form far bigger than the screen costs
        // no more than the screen.
        RECT reach = ps.rcPaint;
        if (GetClipBox(dc, &reach)) reach = IntersectRects(reach, ps.rcPaint);
        Painter painter(dc, POINT{0, 0}, reach);
        RECT client;
        GetClientRect(hwnd_, &client);
        painter.FillRect(client, backColor_);
        dc_.Painting(dc);
        Form_Paint();
        dc_.PaintDone();
        PaintWindowless(painter);
    }
    EndPaint(hwnd_, &ps);
}

LRESULT Form::OnMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages sent while the window is being created arrive before CreateHostWindow has returned
    // the handle.
    if (!hwnd_) hwnd_ = hwnd;
    switch (msg) {
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE) {
                MakeActiveForm();
                // Posted, so the focus is restored after the activation has finished.
                if (hwnd_) PostMessage(hwnd_, detail::WM_FORMS_RESTOREFOCUS, 0, 0);
            }
            return 0;
        case detail::WM_FORMS_RESTOREFOCUS: RestoreFocus(); return 0;
        case detail::WM_FORMS_RELEASEDC: dc_.Release(hwnd_); return 0;
        case WM_SETFOCUS:
            // Acts only when the focus is on the form window itself; Form_GotFocus is raised only
            // when no control can take the focus.
            if (GetFocus() != hwnd_) return 0;
            if (lastFocus_ && lastFocus_->CanFocusNow(false)) {
                lastFocus_->SetFocus();
            } else if (WindowedControl* first = NextTabStop(nullptr, false)) {
                first->SetFocus();
            } else if (IsLoaded()) {
                Form_GotFocus();
            }
            return 0;
        case WM_KILLFOCUS: return 0;
        // DefWindowProc is not called, so the window is destroyed only through Unload, which
        // Form_Unload can cancel.
        case WM_CLOSE: Unload(); return 0;
        case WM_DESTROY:
            // Destroyed from outside (DestroyWindow, or with its owner): the form unloads, and its
            // Form_Unload runs though it cannot cancel any more.
            if (state_ == State::Loaded) {
                // The cancel value is ignored here; the unload is then completed when the window
                // is reported gone.
                state_ = State::Unloading;
                int cancel = 0;
                Form_Unload(cancel);
            }
            return 0;
        case WM_TIMER: TimerTick(wParam); return 0;
        case WM_PAINT: PaintForm(); return 0;
        // Nothing is erased here because PaintForm fills the background itself.
        case WM_ERASEBKGND: return 1;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_KEYUP:
        case WM_SYSKEYUP:
            // Each key message clears any pending swallow, so only the character produced by the
            // Tab press itself is dropped.
            detail::ClearSwallowedChar();
            if (detail::OfferToKeyGrab(msg, wParam, lParam)) return 0;
            if (IsLoaded()) OnKey(msg, wParam);
            return 0;
        case WM_CHAR:
            if (detail::TakeSwallowedChar()) return 0;
            // The key grab's answer is ignored, because a character has no further default
            // handling here.
            detail::OfferToKeyGrab(msg, wParam, lParam);
            return 0;
        case WM_CAPTURECHANGED: return 0;
        // Clicking does not activate the form while its input is not allowed.
        case WM_MOUSEACTIVATE: return detail::InputAllowed(hwnd_) ? MA_ACTIVATE : MA_NOACTIVATE;
        default:
            if (detail::IsMouseMessage(msg)) {
                // Mouse input is dropped while input is blocked or the form is not loaded;
                // windowless controls get the first chance at it.
                if (!detail::InputAllowed(hwnd_) || !IsLoaded()) return 0;
                if (RouteMouseToWindowless(msg, wParam, lParam)) return 0;
                return OnMouse(msg, wParam, lParam);
            }
            return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

}  // namespace platform::forms
