// The alarm windows: a smart window built from an alarm's look, place and slide, whose going
// reports the alarm's id to the program.
#include <cstring>

#include "hooklib/ozrclock_exports.h"
#include "hooklib/program_bridge.h"
#include "hooklib/smart_window_manager.h"
#include "platform/window/screen.h"

namespace hooklib {
using namespace platform;

namespace {

// The alarm's `Flags` bits the window reads.
constexpr std::uint32_t kAlarmSlides = 0x10;
constexpr std::uint32_t kAlarmAutoSize = 0x20;
constexpr std::uint32_t kAlarmCentred = 0x40;
constexpr std::uint32_t kAlarmCustomPosition = 0x80;

// The window properties.
constexpr std::uint32_t kPropTopmost = 0x2;
constexpr std::uint32_t kPropResizable = 0x4;
constexpr std::uint32_t kPropResizableBorders = 0x8;
constexpr std::uint32_t kPropMinimizeBox = 0x10;
constexpr std::uint32_t kPropMaximizeBox = 0x20;
constexpr std::uint32_t kPropMovable = 0x40;

constexpr COLORREF kBackUnderPicture = 0xFFFDFB;

// The window style of the alarm and the smart-window kind it makes.
bool KindOfStyle(std::uint8_t style, SmartKind* kind) {
    // Styles 0, 1 and 2 map to the three smart-window kinds. Any other style returns false and
    // leaves *kind unset, so the caller must not read it then.
    switch (style) {
        case 0: *kind = kFSingleKind; return true;
        case 1: *kind = kToolBoxKind; return true;
        case 2: *kind = kDragKind; return true;
        default: return false;
    }
}

// This gives the left or top coordinate that centres size on the screen, using integer halves. For
// example, a screen of 1920 and a size of 301 gives 960 - 150 = 810. A size of 0 or less gives the
// screen's middle.
int Centred(int screen, int size) { return size > 0 ? screen / 2 - size / 2 : screen / 2; }

HFONT AlarmFont(const AlarmFontRecord& f, int points, bool antialiased) {
    // The quality argument follows antialiased. A null FaceName is passed as an empty face name.
    return CreateFont(FontHeightOfPoints(points), 0, 0, 0, f.Weight, f.Italic, f.Underline, f.StrikeOut, 1, 7, 0, antialiased ? 4 : 3, 0,
                      f.FaceName ? f.FaceName : "");
}

// A null path and an empty path both count as no file.
bool HasFile(const char* path) { return path && *path; }

}  // namespace

void FireAlarmWindow(std::int32_t alarmId, const char* title, const char* text, std::uint8_t customPosition,
                     const SlideSettings* slide, int x, int y, int width, int height, std::uint8_t windowStyle,
                     std::uint32_t properties, COLORREF colourKey, std::uint8_t alpha, std::uint8_t visuals,
                     COLORREF backColour, COLORREF textColour, std::uint32_t flags, const AlarmFontRecord* font,
                     const char* iconPath, const char* backgroundPath) {
    SmartKind kind;
    // Another style makes no window, so no closing of one can ever be reported.
    if (!KindOfStyle(windowStyle, &kind)) {
        LogDebugNumber("{OZRFireAlarm}: Unknown window style, no window: ", windowStyle);
        return;
    }
    SmartWindowManager& manager = CreateSmartWindowManager();
    // The entry is pushed before Create, so it must be popped again if Create fails.
    SmartWindow* w = manager.NewWindow();
    AlarmWindowEntry entry;
    entry.window = w;
    entry.CustomPosition = customPosition;
    if (slide) entry.Slide = *slide;
    entry.AlarmId = alarmId;
    manager.AlarmWindows.push_back(entry);

    // A size no window can be seen at (an alarm file written by hand, or another copy's, without W
    // and H) is taken as the auto size: the window grows to its texts, at the place its flags say.
    const bool autoSized = (flags & kAlarmAutoSize) || width <= 0 || height <= 0;
    // A window is shown by Create itself only when no flag is set and the size was given. For
    // example, with flags 0 and width 200, the last branch below skips ShowSmartWindow.
    const bool showNow = flags == 0 && !autoSized;
    // The window starts at 30 x 30, and AutoSize grows it to its texts after they are set.
    if (autoSized) width = height = 30;
    // PlaceWindow or the slide sets the place later. The zeroing also keeps these windows out of
    // the -1 centring below.
    if (flags & (kAlarmCentred | kAlarmCustomPosition)) x = y = 0;
    w->Resizable = properties & kPropResizable;
    // Resizable borders are set only for a resizable window; otherwise the field keeps whatever
    // value it already holds.
    if (properties & kPropResizable) w->ResizableBorders = properties & kPropResizableBorders;
    w->MinimizeBox = properties & kPropMinimizeBox;
    w->MaximizeBox = properties & kPropMaximizeBox;
    w->Movable = properties & kPropMovable;
    if (HasFile(iconPath)) w->IconPath = iconPath;
    const bool picture = HasFile(backgroundPath);
    // Any background picture replaces the alarm's back colour with this fixed value.
    if (picture) backColour = kBackUnderPicture;

    SmartWindow::Params params;
    params.kind = kind;
    // A drag window gets no centring and no title in its params; its title is still set through
    // SetTitle further down.
    if (kind != kDragKind) {
        SIZE screen = ScreenSize();
        // An x or y of -1 asks for centring on that axis.
        if (x == -1) x = Centred(screen.cx, width);
        if (y == -1) y = Centred(screen.cy, height);
        params.title = title ? title : "";
    }
    params.x = x;
    params.y = y;
    params.width = width;
    params.height = height;
    params.backColor = backColour;
    params.textColor = textColour;
    params.colorKey = colourKey;
    params.alpha = alpha;
    params.visuals = visuals;
    params.showNow = showNow;
    if (!w->Create(params)) {
        // Nothing was shown, so no closing is reported either.
        LogDebug("{OZRFireAlarm}: The window could not be made.");
        // The failed window was the last entry pushed. Popping it and handing it to
        // WindowDestroyed leaves no alarm entry whose going could be reported.
        manager.AlarmWindows.pop_back();
        manager.WindowDestroyed(w);
        return;
    }
    if (kind == kDragKind) w->WindowFlags |= kDragStyle;
    if (picture) w->LoadBackground(backgroundPath);
    if (font) {
        // Text is antialiased only when no background was loaded.
        bool antialiased = !w->Background;
        // The first font is made 4 points larger than the second, both from the same record.
        w->ReplaceFonts(AlarmFont(*font, font->Size + 4, antialiased), AlarmFont(*font, font->Size, antialiased));
    }
    w->SetTitle(title ? title : "");
    w->SetText(text ? text : "");
    if (autoSized) w->AutoSize();

    // Sliding needs both bits. For example, flags of 0x10 alone take the last branch: the window
    // is kept within the work area and shown in place.
    const bool slides = (flags & kAlarmSlides) && (flags & kAlarmCustomPosition);
    if (properties & kPropTopmost)
        SetWindowPos(w->Handle, HWND_TOPMOST, 0, 0, 0, 0, slides ? 19 : 3);
    if (slides) {
        w->WindowFlags |= kSlideManaged;
        w->StartSlide(entry.Slide.SlideInDirection, customPosition, entry.Slide.SlideInAlphaStartValue,
                      entry.Slide.SlideInAlphaStopValue, entry.Slide.SlideInTime, entry.Slide.SlideInAlphaTime);
    } else if (flags & kAlarmCustomPosition) {
        w->PlaceWindow(customPosition);
        w->ShowSmartWindow(true);
    } else if (flags & kAlarmCentred) {
        w->PlaceWindow(kPositionCentred);
        w->ShowSmartWindow(true);
    } else {
        w->KeepWithinWorkArea();
        // A window shown by Create is not shown again.
        if (!showNow) w->ShowSmartWindow(true);
    }
}

}  // namespace hooklib

void OZRFireAlarm(std::int32_t alarmId, const char* title, const char* text, std::uint8_t customPosition,
                  const void* slideSettings, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height,
                  std::uint8_t windowStyle, std::uint32_t windowProperties, platform::COLORREF colourKey,
                  std::uint8_t alpha, std::uint8_t visuals, platform::COLORREF backColour,
                  platform::COLORREF textColour, std::uint32_t flags, const void* font, const char* iconPath,
                  const char* backgroundPath) {
    // The void pointers are read as the slide and font records. The 16-bit coordinates widen to
    // int, so -1 still asks for centring.
    hooklib::FireAlarmWindow(alarmId, title, text, customPosition,
                             static_cast<const hooklib::SlideSettings*>(slideSettings), x, y, width, height,
                             windowStyle, windowProperties, colourKey, alpha, visuals, backColour, textColour, flags,
                             static_cast<const hooklib::AlarmFontRecord*>(font), iconPath, backgroundPath);
}
