// The hook on the tray clock's thread and the take-over of the taskbar: the hook procedure, the
// subclass procedures of the clock, the notification area and the taskbar, and the unload.
#pragma once

#include "platform/window/window.h"

namespace hooklib {

platform::LRESULT MsgProc(int code, platform::WPARAM wParam, platform::LPARAM lParam);
platform::LRESULT WndProcTrayClock(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                   platform::LPARAM lParam);
platform::LRESULT WndProcSystray(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                 platform::LPARAM lParam);
platform::LRESULT WndProcTaskBar(platform::HWND hwnd, platform::UINT msg, platform::WPARAM wParam,
                                 platform::LPARAM lParam);
// The hooked taskbar clock's refresh: once a second, and every Refresh ms only while a transparent
// clock captures the taskbar's background. Nothing without a hook or for the floating clock.
void RefreshTmrProc(platform::HWND, platform::UINT, platform::UINT_PTR, platform::DWORD);
// Paces the refresh for what the clock shows now.
void PaceClockRefresh();
// Repaints the clock at once, for a change it shows that comes between two refreshes (a setting,
// the countdown passed anew), and paces its refresh.
void RefreshClockNow();
void ClickTmrProc(platform::HWND, platform::UINT, platform::UINT_PTR, platform::DWORD);

// Gives the taskbar back and stops what the calling context runs for the clock.
void DLLUnloadProcedures();
void OnQuit();

}  // namespace hooklib
