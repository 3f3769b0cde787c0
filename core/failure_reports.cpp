/*
 * Installs the program's handler for failures that the platform reports. An error that escapes a
 * handler is logged with its source and description through LogFailure, which writes to standard
 * error and, when logging is on, to the debug log. It is then shown in a system-modal error box,
 * but only the first time that exact pair is seen in the run. A dropped item goes only to standard
 * error and the debug log. Box texts come from the language file's General section, or built-in
 * English when none is loaded.
 */
#include "core/failure_reports.h"

#include <set>

#include "core/debug_log.h"
#include "core/language_files.h"
#include "platform/services/failure_reports.h"
#include "platform/window/window.h"

namespace core {
namespace {

// An unloaded language file and an empty entry both give the built-in text.
std::string TextOr(const char* key, const char* fallback) {
    std::string text = LanguageFile.IsLoaded() ? LanguageFile.ReadText("General", key) : "";
    return text.empty() ? fallback : text;
}

// Only the first occurrence of the mark is replaced; for example "%1 (%2)" filled with "Tick" for
// %1 gives "Tick (%2)".
void Fill(std::string& text, const std::string& mark, const std::string& with) {
    if (std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), with);
}

class ProgramFailureReports final : public platform::FailureReports {
public:
    void Escaped(const std::string& source, const std::string& description) override {
        LogFailure("[Error boundary]: error in " + source + ": " + description);
        if (!shown_.insert(source + '\n' + description).second) return;
        std::string text = TextOr("MSGBOX Error Unexpected", "An unexpected error occurred in %1 (%2).");
        Fill(text, "%1", source);
        Fill(text, "%2", description);
        const std::string title = "OZR Ruriv - " + TextOr("MSGBOX Error", "Error!");
        platform::MessageBox(platform::HWND{}, text.c_str(), title.c_str(), platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    }
    void Dropped(const std::string& what) override {
        ToStandardError("OZR Ruriv: dropped " + what + "\n");
        DebugLog("[Platform]: dropped " + what);
    }

private:
    std::set<std::string> shown_;
};

}  // namespace

void InstallProgramFailureReports() { platform::InstallService<platform::FailureReports>(std::make_unique<ProgramFailureReports>()); }

}  // namespace core
