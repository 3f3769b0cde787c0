#include "core/settings_load.h"

#include <algorithm>
#include <string_view>

#include "core/date_routines.h"
#include "core/debug_log.h"
#include "core/language_keys.h"
#include "core/language_text.h"
#include "core/rounding.h"
#include "platform/services/paths.h"
#include "platform/window/message_box.h"
#include "platform/window/window.h"

namespace core {
namespace {

using platform::SettingsFile;

// Walks the key table, selecting each section before its first key.
template <class Visit>
void ForEachKey(SettingsFile& file, bool onlySaved, Visit visit) {
    std::string_view section;
    for (const SettingKey& key : SettingsKeys()) {
        if (onlySaved && !key.savedBySaveSettings) continue;
        if (section.data() == nullptr || section != key.section) {
            section = key.section;
            file.SelectSection(key.section);
        }
        visit(key);
    }
}

void LoadKeys(SettingsFile& file, const ScreenSizeTwips& screen) {
    ForEachKey(file, false, [&](const SettingKey& key) {
        const std::string fallback = DefaultText(key, screen);
        const std::string stored = file.ReadStringDefault(key.key, fallback, true);
        if (StoreSetting(key, stored)) return;
        StoreFieldText(Settings, key.member, fallback);
        NoteSettingsProblem("[LoadSettings]: \"" + std::string(key.key) + "\" in section \"" + key.section + "\" holds \"" + stored +
                            "\", not " + SettingRangeText(key) + "; the default " + fallback + " is used.");
    });
}

// The setting's global into the current section.
void WriteSetting(SettingsFile& file, const SettingKey& key) {
    if (IsTextField(key.member)) {
        const std::string& text = Settings.*std::get<std::string ProgramSettings::*>(key.member);
        file.WriteStringEx(key.key, text, text, true);
    } else {
        const std::int32_t number = FieldNumber(Settings, key.member, TrueAs::One);
        file.WriteLongEx(key.key, number, number, true);
    }
}

void SaveKeys(SettingsFile& file) {
    ForEachKey(file, true, [&](const SettingKey& key) { WriteSetting(file, key); });
}

// The two default labels, each with a key the list does not hold yet. A reload (Cancel of a clock
// whose file holds no labels yet) keeps the flags the library reported for the labels it shows, as
// a reload of a label list does: the library reports them only when a label is sent to it.
void AddDefaultLabels(SettingsFile& file) {
    std::vector<ClockLabel> labels = DefaultLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        ClockLabel& label = labels[i];
        if (i < Labels.size()) label.LabelFlags = Labels[i].LabelFlags;
        label.LabelKey = GenerateUniqueKey(Now(), [&](const std::string& key) { return file.ListItemExists(kLabelList, key) != 0; });
        file.AddListItem(kLabelList, label.LabelKey, label.LabelName);
        file.AddSection(kLabelSectionPrefix + label.LabelName);
        PutLabelEntries(file, label, true);
    }
    LabelCount = static_cast<std::int16_t>(labels.size());
    labels.emplace_back();  // the spare element
    Labels = std::move(labels);
}

void ApplyGlobalLabelOffset() {
    if (LabelCount != 0) {
        if (SettingsRoutineHooks.UpdateLabelKerning) SettingsRoutineHooks.UpdateLabelKerning(Settings.PositionX, Settings.PositionY);
    } else {
        Labels[LabelCount].Size = -1;
    }
}

}  // namespace

void NoteSettingsProblem(const std::string& text) {
    SettingsLoadNotes.push_back(text);
    DebugLog(text);
}

void LoadSettings() {
    SettingsLoadNotes.clear();
    SettingsFile& file = MainSettingsFile;
    file.Open(platform::ProgramFolder() + kSettingsFilePath);
    // A file that is there but cannot be read is no first run: the defaults stand in for it, and
    // the component never saves over it (TellSettingsFileUnread).
    if (file.FileLeftUnread())
        NoteSettingsProblem("[LoadSettings]: \"" + file.RealPath() + "\" cannot be read (" + file.ReadFailure() +
                            "); the defaults are used and the file is left as it is.");
    if (file.IsLoaded() == 0) file.NewFile();
    if (file.FindSection(kSettingsHeader) != 1) file.CreateFoundSection();
    file.AddString(kVersionKey, kVersionValue);

    LoadKeys(file, SettingsRoutineHooks.GetScreenSize ? SettingsRoutineHooks.GetScreenSize() : ScreenSizeTwips{});
    UsernameAtLastLoadOrApply = Settings.Username;

    if (file.FindSection(kLabelList) == 1) {
        ReadLabelList(file);
    } else {
        file.CreateFoundSection();
        AddDefaultLabels(file);
    }
    ApplyGlobalLabelOffset();
}

void TellSettingsFileUnread() {
    const SettingsFile& file = MainSettingsFile;
    if (!file.FileLeftUnread()) return;
    std::string text = LanguageText(kGeneralSection, "MSGBOX Error Settings Unread", "The settings file %1 could not be read (%2).");
    ReplaceAll(text, "%1", file.RealPath());
    ReplaceAll(text, "%2", file.ReadFailure());
    const std::string title = "OZR Ruriv - " + LanguageText(kGeneralSection, "MSGBOX Error", "Error!");
    // The saves that the component refuses meanwhile need not tell it again while the clock runs.
    SaveFailureTold(file.RealPath());
    platform::MessageBox(platform::HWND{}, text.c_str(), title.c_str(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

bool SaveOnlySettings(std::initializer_list<SettingName> names, const SaveNotice& notice) {
    for (const SettingKey& key : SettingsKeys()) {
        const bool named = std::any_of(names.begin(), names.end(), [&](const SettingName& n) {
            return std::string_view(key.section) == n.section && std::string_view(key.key) == n.key;
        });
        if (!named) continue;
        MainSettingsFile.SelectSection(key.section);
        WriteSetting(MainSettingsFile, key);
    }
    return SaveProgramFile(MainSettingsFile, notice);
}

bool SaveSettingsOrOnly(std::initializer_list<SettingName> names) {
    const bool putOff = SettingsRoutineHooks.ModalWindowOpen && SettingsRoutineHooks.ModalWindowOpen();
    return putOff ? SaveOnlySettings(names) : SaveSettings(false);
}

bool SaveSettings(bool force, const SaveNotice& notice) {
    if (!force && SettingsRoutineHooks.ModalWindowOpen && SettingsRoutineHooks.ModalWindowOpen()) return true;
    if (SettingsRoutineHooks.MainWindowTopLeft) {
        const TwipsPoint topLeft = SettingsRoutineHooks.MainWindowTopLeft();
        Settings.FloatWindowLeft = static_cast<std::int32_t>(RoundHalfEven(topLeft.left));
        Settings.FloatWindowTop = static_cast<std::int32_t>(RoundHalfEven(topLeft.top));
    }

    SettingsFile& file = MainSettingsFile;
    SaveKeys(file);

    if (file.FindSection(kLabelList) != 1) file.CreateFoundSection();
    bool labelAdded = false;
    for (int i = 0; i < LabelCount; ++i) {
        const ClockLabel& label = Labels[i];
        if (file.ListItemExists(kLabelList, label.LabelKey) != 0) {
            file.SetListItem(kLabelList, label.LabelKey, label.LabelName);
            file.SelectSection(kLabelSectionPrefix + label.LabelName);
            PutLabelEntries(file, label, false);
        } else {
            file.AddListItem(kLabelList, label.LabelKey, label.LabelName);
            file.AddSection(kLabelSectionPrefix + label.LabelName);
            PutLabelEntries(file, label, true);
            labelAdded = true;
        }
    }
    // What was just written is saved as it stands, even into a file object that was never loaded.
    const bool saved = SaveProgramFile(file, notice);

    if (labelAdded) {
        // The records are read back as the file holds them; the global offset is put on again so
        // that X - BaseX stays what the file holds.
        ReadLabelList(file);
        ApplyGlobalLabelOffset();
        if (SettingsRoutineHooks.ResendLabels) SettingsRoutineHooks.ResendLabels();
    }
    return saved;
}

}  // namespace core
