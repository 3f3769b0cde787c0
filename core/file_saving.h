// Saving the program's own files (the settings file, the help file, the alarm files). A save that
// fails never ends the program and never passes in silence: the program goes on with what it holds
// in memory, the file on disk stays as it was (saves are atomic), the failure goes to the debug log
// with its reason, and the user is told in a message box that names the file and the reason. While
// the program runs the box comes once for a file until a save of that file succeeds again, so a
// save repeated after every firing does not bring a box each time, and the next saves keep
// trying; a failure after a success is told again. At Apply and at Quit the box always comes: the
// user asked for that save, or what was not saved is lost then.
#pragma once

#include <string>

#include "platform/services/settings_file.h"

namespace core {

// When a failure is told: the box's language key and whether it comes only once for a file until
// a save of it succeeds.
struct SaveNotice {
    const char* messageKey;
    bool onceUntilSaved;
};
inline constexpr SaveNotice kSaveWhileRunning{"MSGBOX Error Save", true};
inline constexpr SaveNotice kSaveAtApply{"MSGBOX Error Save", false};
inline constexpr SaveNotice kSaveAtQuit{"MSGBOX Error Save Quit", false};

// Saves the file; true when it was written. A failure is handled as above.
bool SaveProgramFile(platform::SettingsFile& file, const SaveNotice& notice = kSaveWhileRunning);

// A save of the file at error.Path() failed: handled as above.
void TellSaveFailure(const platform::SaveError& error, const SaveNotice& notice);
// The file at this real path was saved: its next failure is told again.
void FileSaved(const std::string& path);
// The user was told already why saves of the file at this real path fail (it could not be read).
void SaveFailureTold(const std::string& path);

}  // namespace core
