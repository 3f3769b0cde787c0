/*
 * SaveProgramFile saves the file. On a SaveError it passes the failure to TellSaveFailure, and on
 * success it removes the file's real path from the told set so that its next failure shows a box
 * again. All three entry points share that set, a function-local static keyed by path.
 */
#include "core/file_saving.h"

#include <set>
#include <string>

#include "core/debug_log.h"
#include "core/language_text.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"

namespace core {
namespace {

// The files whose failed save the user was told of, and that no save has written since.
std::set<std::string>& ToldFiles() {
    static std::set<std::string> told;
    return told;
}

}  // namespace

void TellSaveFailure(const platform::SaveError& error, const SaveNotice& notice) {
    LogFailure("[SaveProgramFile]: " + std::string(error.what()));
    // The path is recorded even for Apply and Quit notices, so a box shown at Apply keeps the next
    // while-running failure of that file silent.
    if (!ToldFiles().insert(error.Path()).second && notice.onceUntilSaved) return;
    std::string text = LanguageText("General", notice.messageKey, "The file %1 could not be saved (%2).");
    ReplaceAll(text, "%1", error.Path());
    ReplaceAll(text, "%2", error.Reason());
    const std::string title = "OZR Ruriv - " + LanguageText("General", "MSGBOX Error", "Error!");
    platform::MessageBox(platform::HWND{}, text.c_str(), title.c_str(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void FileSaved(const std::string& path) { ToldFiles().erase(path); }

void SaveFailureTold(const std::string& path) { ToldFiles().insert(path); }

bool SaveProgramFile(platform::SettingsFile& file, const SaveNotice& notice) {
    try {
        // A Save that returns something other than 1 without throwing gives false with no box, no
        // log line and no change to the told set.
        if (file.Save() != 1) return false;
        FileSaved(file.RealPath());
        return true;
    } catch (const platform::SaveError& error) {
        TellSaveFailure(error, notice);
        return false;
    }
}

}  // namespace core
