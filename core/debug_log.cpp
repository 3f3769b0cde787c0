#include "core/debug_log.h"

#include <cstdio>

#include "core/date_routines.h"
#include "core/program_settings.h"
#include "platform/services/paths.h"

namespace core {

std::string DebugLogLine(const DateTime& now, std::string_view message) {
    const std::string stamp = FormatDateTimeString(now);  // "YYYY-MM-DD hh:mm:ss"
    const std::size_t blank = stamp.find(' ');
    std::string line = "\"";
    line += stamp.substr(0, blank);
    line += " - ";
    line += stamp.substr(blank + 1);
    line += " > ";
    line += message;
    line += "\"\r\n";
    return line;
}

void DebugLog(const std::string& message) {
    if (!Settings.DebugMode || DebugOutputOn != 1) return;
    const std::string path = platform::MapPath(platform::ProgramFolder() + "\\!debug.dump");
    const std::string line = DebugLogLine(Now(), message);
    bool written = false;
    if (std::FILE* log = std::fopen(path.c_str(), "ab")) {
        written = std::fwrite(line.data(), 1, line.size(), log) == line.size();
        written = std::fclose(log) == 0 && written;
    }
    if (!written) ToStandardError("OZR Ruriv: cannot write the debug log \"" + path + "\"; dropped: " + message + "\n");
}

void LogFailure(const std::string& message) {
    ToStandardError("OZR Ruriv: " + message + "\n");
    DebugLog(message);
}

// Through the C library's stream: the C++ standard streams would have every running clock set up
// their locales and buffers at its start (and map the code for it), for lines seldom written.
void ToStandardError(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }

}  // namespace core
