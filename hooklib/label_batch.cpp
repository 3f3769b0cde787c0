/*
 * Label reports go from whichever context calls to the program's main window as WM_COPYDATA
 * records. DataBridgeTmrProc, in the program's context, either calls SynchronizeWithProgram
 * directly for the floating clock, or clears LabelsReported and repaints so that MsgProc in the
 * taskbar's context sends the batch. SynchronizeWithProgram uses a per-context flag so batches do
 * not nest. SendBatch takes a snapshot of each label, then sends its index, flags and text
 * records, and ends with a CD_END record. After a batch, the systray clock's size is checked and
 * re-requested when the tray did not honour it.
 */
#include "hooklib/label_batch.h"

#include <optional>
#include <string>

#include "hooklib/context_labels.h"
#include "hooklib/label_text_now.h"
#include "hooklib/ozrclock_exports.h"
#include "hooklib/process_state.h"
#include "hooklib/program_bridge.h"
#include "hooklib/shared_state.h"
#include "hooklib/taskbar_probe.h"
#include "hooklib/tray_hook.h"
#include "platform/scoped_value.h"
#include "platform/shell/tray_messages.h"

namespace hooklib {
namespace {

using platform::HWND;

constexpr std::int32_t kMaxSizeFixes = 100;

// One flag per context, true only while that context's SendBatch runs, so a nested
// SynchronizeWithProgram in the same context can tell.
bool& ThisContextSendsABatch() {
    static bool sending[platform::kContextCount] = {};
    return sending[static_cast<int>(platform::CurrentContext())];
}

// Nothing is sent when no main window was found; a zero-byte record carries a null pointer.
void SendRecord(std::uintptr_t type, const void* data, std::size_t bytes) {
    const HWND main{Share().MainWindow};
    if (!main) return;
    platform::COPYDATASTRUCT record;
    record.dwData = type;
    record.cbData = static_cast<platform::DWORD>(bytes);
    record.lpData = bytes ? data : nullptr;
    platform::SendMessage(main, platform::WM_COPYDATA, static_cast<platform::WPARAM>(main.id()),
                          reinterpret_cast<platform::LPARAM>(&record));
}

// Everything one label's records carry, taken before the first of them is sent: while a record
// is handled the program may change or replace the labels.
struct LabelReport {
    std::int16_t index;
    std::uint32_t flags;
    std::vector<std::uint16_t> text;
};

// A label is skipped when missing, hidden or of size 0, or when not yet prepared unless the clock
// floats.
std::optional<LabelReport> ReportOf(int index) {
    const HookLabel* label = ContextLabel(index);
    if (!label || !label->Shown || label->Size == 0) return std::nullopt;
    if (!label->Prepared && !Share().FloatingMode) return std::nullopt;
    return LabelReport{static_cast<std::int16_t>(index), label->LabelFlags, WidenText(RenderLabelNow(*label))};
}

void SendBatch() {
    // Set before sending, so a nested request during the batch can clear it and have the batch
    // asked for again.
    Share().LabelsReported = 1;
    // HookLabelCount is read again on each pass, since handling a record may change the labels.
    for (int i = 0; i < Share().HookLabelCount; ++i) {
        const std::optional<LabelReport> report = ReportOf(i);
        if (!report) continue;
        SendRecord(CD_LABELINDEX, &report->index, sizeof report->index);
        SendRecord(CD_LABELFLAGS, &report->flags, sizeof report->flags);
        SendRecord(CD_LABELTEXT, report->text.data(), report->text.size() * sizeof(std::uint16_t));
    }
    // CD_END carries the label count read after the last record, not the number of labels actually
    // reported.
    const std::int16_t count = Share().HookLabelCount;
    SendRecord(CD_END, &count, sizeof count);
}

bool IsVerticalTaskbar() { return Share().TaskbarPosition == kEdgeLeft || Share().TaskbarPosition == kEdgeRight; }

// The tray may not have taken the size the program asked for; it is asked again, a bounded
// number of times per hook.
void CheckClockSize() {
    SharedHookState& s = Share();
    const HWND clock{s.TrayClockWindow};
    platform::RECT client;
    if (!platform::GetClientRect(clock, &client)) return;
    // Only the dimension along the taskbar is compared: height on a left or right edge, width on a
    // top or bottom edge.
    const bool fits = IsVerticalTaskbar() ? s.TrayClockHeight == client.height() : s.TrayClockWidth == client.width();
    // At most 100 attempts; ResetHookState sets SizeFixCount back to 0 on each hook.
    if (fits || s.SizeFixCount >= kMaxSizeFixes) return;
    LogDebugNumber("{SynchronizeWithProgram}: Found out that the Systray Ruriv size is not right. Attempting to fix. "
                   "Current fix count is: ",
                   s.SizeFixCount);
    ++s.SizeFixCount;
    NudgeTaskBar();
    platform::SendMessage(clock, platform::WM_TRAYCLOCKSIZE, 0, 0);
}

}  // namespace

std::vector<std::uint16_t> WidenText(std::string_view text) {
    std::vector<std::uint16_t> units;
    units.reserve(text.size());
    // Each byte is sign-extended: 'A' (0x41) gives 0x0041, while byte 0xE9 gives -23, stored as
    // 0xFFE9.
    for (char c : text) units.push_back(static_cast<std::uint16_t>(static_cast<std::int16_t>(static_cast<signed char>(c))));
    return units;
}

void SynchronizeWithProgram() {
    bool& sending = ThisContextSendsABatch();
    if (sending) {
        Share().LabelsReported = 0;
        return;
    }
    {
        platform::ScopedValue<bool> batch(sending, true);
        SendBatch();
    }
    // The floating clock leaves the taskbar's own clock alone.
    if (!Share().FloatingMode) CheckClockSize();
}

void DataBridgeTmrProc(platform::HWND, platform::UINT, platform::UINT_PTR, platform::DWORD) {
    SharedHookState& s = Share();
    // OZRHookSystem sets this flag and starts the timer at 300 ms (1 ms when floating); restarting
    // it here reuses the same id.
    if (s.DataBridgeFirstTick) {
        s.DataBridgeFirstTick = 0;
        StartLibraryTimer(LibraryTimer::DataBridge, 1000, DataBridgeTmrProc);
        LogDebug("{CALLBACK => DataBridgeTmrProc}: Slowed down DataBridge Timer.");
    }
    if (s.FloatingMode) {
        SynchronizeWithProgram();
        return;
    }
    // The hook call of this refresh reports the labels in the taskbar's context.
    s.LabelsReported = 0;
    RefreshClockNow();
}

}  // namespace hooklib
