/*
 * Tests for loading and saving alarm files: each test writes a master playlist and collection
 * files into the base fixture's folder, runs ProcessAlarms, SaveAlarms, SaveAlarmsInListOrder or
 * BackupAlarms, and checks the global Alarms list, AlarmsLoaded, the file bytes and the message
 * boxes that Boxes() reports. Section and Collection build the file text, and the fixture's
 * WriteMaster and WriteEveryKind put it on disk in the layout the loader reads. Boxes() collects
 * boxes over a whole test, so tests with several phases call messageBoxes.Requests().clear()
 * between them. The threaded and forking tests run a writer or a saving child against the same
 * file to check that a load or save never keeps half a file.
 */
#include "core/alarm_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "core/alarm_behavior.h"
#include "core/alarm_keys.h"
#include "core/kept_collections.h"
#include "core/next_firing.h"
#include "platform/scoped_value.h"
#include "tests/core/alarm_test_support.h"

using namespace core;

namespace {

// First line of every collection file that Collection builds; the concurrent rewrite test checks
// that a save keeps it at the start.
const char* const kHeader = "[Dralo Software Development Ruriv - Alarm Playlist File]\n";

// One alarm's section with all 40 keys in their order; `values` replaces some of them.
std::string Section(const std::string& key, std::map<std::string, std::string> values) {
    // Values for the keys a test does not pass; any key found in neither map gets the field's own
    // missing value from AlarmKeys().
    const std::map<std::string, std::string> defaults = {
        {"FLAG", "1"}, {"FIRE", "2024-01-08 12:00:00"}, {"OriginalDate", "2024-01-08 12:00:00"}, {"Title", "Wake up"},
        {"SlideInTime", "500"}, {"SlideInAlphaTime", "-1"}, {"SlideInAlphaStopValue", "255"}, {"SlideInDirection", "10"},
        {"SlideOutTime", "400"}, {"SlideOutAlphaTime", "300"}, {"SlideOutAlphaStartValue", "255"}, {"SlideOutDirection", "12"},
        {"W", "300"}, {"H", "120"}, {"WindowProperties", "66"}, {"Alpha", "200"}, {"BackColor", "15658734"},
        {"FontInformation", kNewAlarmFontInformation}, {"Loops", "3"}, {"LoopDelay", "5"},
    };
    // Each alarm's section is named "[ZTVALR: <alarm key>]", the key that the collection's list
    // item also uses.
    std::string text = "[ZTVALR: " + key + "]\n";
    // Keys are written in AlarmKeys() order, so two Sections with the same values give the same
    // bytes, which the byte comparisons of saved files rely on.
    for (const AlarmKey& field : AlarmKeys()) {
        auto given = values.find(field.key);
        auto fallback = defaults.find(field.key);
        // A given value wins over a default, and a default wins over field.missing; for example
        // Section("k6", {{"FLAG", "0"}}) writes FLAG=0 instead of the default 1.
        std::string value = given != values.end() ? given->second : fallback != defaults.end() ? fallback->second : field.missing;
        text += std::string(field.key) + "=" + value + "\n";
    }
    return text;
}

// Builds a whole collection file: the header, a blank line, the "[Collection: name]" list of alarm
// key = list name pairs in the given order, a blank line, then the sections as given.
std::string Collection(const std::string& name, const std::vector<std::pair<std::string, std::string>>& items,
                       const std::string& sections) {
    // The list section's name repeats the file name, as the saved files checked later also show.
    std::string text = std::string(kHeader) + "\n[Collection: " + name + "]\n";
    // The order of items is the list order; a later test reads alarms back in this order.
    for (const auto& [key, value] : items) text += key + "=" + value + "\n";
    // Sections are appended unchanged, so a test can list a key that has no section or add a
    // section that no list item names.
    return text + "\n" + sections;
}

class AlarmFilesTest : public AlarmTest {
protected:
    // Numbers the entries from 1: {"A.ozrini", "B.ozrini"} gives "1=A.ozrini\n2=B.ozrini\n", and
    // an empty list writes only the header line.
    void WriteMaster(const std::vector<std::string>& collections) {
        std::string text = "[Master Playlist]\n";
        for (std::size_t i = 0; i < collections.size(); ++i) text += std::to_string(i + 1) + "=" + collections[i] + "\n";
        folder.Write("Alarms/!AlarmMaster.ozrini", text);
    }
    // A collection of one alarm of every kind.
    void WriteEveryKind() {
        // Every WriteEveryKind test loads exactly one collection of six alarms, k1 to k6.
        WriteMaster({"MyAlarms.ozrini"});
        // Each section overrides only the keys its alarm kind needs and takes the defaults for the
        // rest; the Text and Sound values hold literal backslash sequences as the file stores
        // them.
        const std::string sections =
            Section("k1", {{"NAME", "Clock time"}, {"Text", "Two\\r\\nlines"}, {"Sound", "\\Alarms\\Sounds\\Ring.wav"}}) + "\n" +
            Section("k2", {{"NAME", "Countdown"}, {"Flags", "2"}, {"OriginalCountdown", "300"}, {"Icon", "C:\\Pictures\\x.ico"}}) +
            "\n" +
            Section("k3", {{"NAME", "Interval"}, {"Flags", "9"}, {"RepeatInterval", "3600"}, {"OriginalDate", "2024-01-08 08:00:00"},
                           {"Instruction", "|1: 0, 1, 0, 0, 0, 0, 0 "}, {"Extra", "|1: http://127.0.0.1/ "}}) +
            "\n" +
            Section("k4", {{"NAME", "Days"}, {"Flags", "1"}, {"RepeatDaily", "128"}, {"OriginalDate", "2023-05-05 07:00:00"}}) +
            "\n" + Section("k5", {{"NAME", "Retroactive"}, {"Flags", "1033"}, {"RepeatInterval", "60"}, {"FIRE", "2024-01-08 09:00:00"}}) +
            "\n" + Section("k6", {{"NAME", "Windowless"}, {"Flags", "512"}, {"FLAG", "0"}, {"Background", ""}});
        // The list names match each alarm's NAME, so a later test can edit one without the other
        // and tell which one a save writes.
        folder.Write("Alarms/MyAlarms.ozrini",
                     Collection("MyAlarms.ozrini",
                                {{"k1", "Clock time"}, {"k2", "Countdown"}, {"k3", "Interval"}, {"k4", "Days"}, {"k5", "Retroactive"},
                                 {"k6", "Windowless"}},
                                sections));
    }
    // Reads a collection from the Alarms folder; without an argument it reads the collection
    // WriteEveryKind made.
    std::string File(const std::string& name = "MyAlarms.ozrini") const { return folder.Read("Alarms/" + name); }
    // Alarm names in the current list order, for comparing the order a load produced.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Alarm& a : Alarms) names.push_back(a.NAME);
        return names;
    }
};

// One load of every kind of alarm, checked field by field.
TEST_F(AlarmFilesTest, EveryKindOfAlarmLoadsIntoItsFields) {
    WriteEveryKind();
    // No box and AlarmsLoaded set show that the load found nothing wrong.
    ProcessAlarms();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(AlarmsLoaded);
    ASSERT_EQ(Alarms.size(), 6u) << "the blank element is taken by the first alarm";
    EXPECT_EQ(Names(), (std::vector<std::string>{"Clock time", "Countdown", "Interval", "Days", "Retroactive", "Windowless"}));

    const Alarm& clock = Alarms[0];
    EXPECT_EQ(clock.AlarmKey, "k1");
    EXPECT_EQ(clock.FLAG, kAlarmOn);
    EXPECT_EQ(Text(clock.FIRE), "2024-01-08 12:00:00");
    EXPECT_EQ(clock.Text, "Two\r\nlines");
    // A sound stored with a leading backslash gets the program folder put in front, while the
    // drive-letter icon path of Alarms[1] is kept as stored.
    EXPECT_EQ(clock.Sound, folder.Path() + "\\Alarms\\Sounds\\Ring.wav") << "the program folder is put in front";
    EXPECT_EQ(clock.CollectionFile, "MyAlarms.ozrini");
    EXPECT_EQ(clock.AlarmState, 0);
    // The twelve values the test expects from the four slide-in and four slide-out keys of the
    // defaults.
    EXPECT_EQ(clock.SlideSettings, (SlideSettings{500, -1, 0, 255, 10, 0, 400, 300, 255, 0, 12, 0}));
    EXPECT_EQ(clock.W, 300);
    EXPECT_EQ(clock.Loops, 3);
    EXPECT_EQ(clock.FontInformation, kNewAlarmFontInformation);
    EXPECT_EQ(Alarms[1].Icon, "C:\\Pictures\\x.ico") << "other paths stay as stored";
    EXPECT_EQ(Alarms[1].OriginalCountdown, 300);
    EXPECT_EQ(Alarms[2].Flags, 9);
    // ParseBehaviors turns the Instruction and Extra strings of k3 into one behavior carrying the
    // URL.
    EXPECT_EQ(ParseBehaviors(Alarms[2].Instruction, Alarms[2].Extra),
              (std::vector<SpecialBehavior>{{0, "http://127.0.0.1/", 0, 0, 0, 0, 0}}));
    // RepeatDaily is stored as decimal 128 and read back as 0x80.
    EXPECT_EQ(Alarms[3].RepeatDaily, 0x80);
    EXPECT_EQ(Alarms[5].Background, "");
    EXPECT_EQ(Alarms[5].FLAG, kAlarmOff);
}

// A save writes what changed and nothing else: a load changes nothing in the file, though the
// records hold every sound stored from the program folder on as its whole path.
TEST_F(AlarmFilesTest, SavingIsStableAndKeepsEveryRecord) {
    // A save right after a load must leave the file byte for byte as written.
    WriteEveryKind();
    const std::string stored = File();
    ProcessAlarms();
    SaveAlarms();
    EXPECT_EQ(File(), stored) << "nothing changed, nothing written";
    // The test expects kAlarmPassed to be written as FLAG=2 directly under k1's header.
    Alarms[0].FLAG = kAlarmPassed;
    SaveAlarms();
    EXPECT_NE(File().find("[ZTVALR: k1]\nFLAG=2\n"), std::string::npos);
    // The record holds the full path since the load, yet an unchanged sound is written back in the
    // relative form the file had.
    EXPECT_NE(File().find("Sound=\\Alarms\\Sounds\\Ring.wav\n"), std::string::npos) << "the sound stays as stored";
    // Once the sound changes it is written as the full path the record holds, not shortened again.
    Alarms[0].Sound = folder.Path() + "\\Alarms\\Sounds\\Bell.wav";
    SaveAlarms();
    const std::string first = File();
    EXPECT_NE(first.find("Sound=" + folder.Path() + "\\Alarms\\Sounds\\Bell.wav\n"), std::string::npos)
        << "a changed sound is stored as the record holds it";
    EXPECT_NE(first.find("Text=Two\\r\\nlines\n"), std::string::npos);
    // A copy of the records after a save, to show that saving again and reloading both reproduce
    // the same bytes and the same records.
    const std::vector<Alarm> loaded = Alarms;
    SaveAlarms();
    EXPECT_EQ(File(), first) << "a second save writes the same bytes";
    ProcessAlarms();
    EXPECT_EQ(Alarms, loaded);
    SaveAlarms();
    EXPECT_EQ(File(), first);
    EXPECT_TRUE(Boxes().empty());
    // No "Backup1" file appears, since backups are made only by BackupAlarms.
    EXPECT_FALSE(folder.Exists("Alarms/MyAlarms Backup1.ozrini")) << "a save makes no backup";
}

// Loads and saves keep each collection as they last read or wrote it and pass over the alarms it
// holds as they stand. Whatever else happened to the file meanwhile (an edit that kept its size
// and its time, a section added by hand), a save writes what a save that reads the file afresh
// writes, and a load reads what the file holds.
TEST_F(AlarmFilesTest, KeptCollectionsNeverHideAnOutsideEditNorWriteStaleContent) {
    // Checks that the collections kept between loads and saves give the same result as reading the
    // file afresh, including after outside edits the kept copy could miss.
    WriteEveryKind();
    ProcessAlarms();
    const std::string path = folder / "Alarms/MyAlarms.ozrini";
    // Saves, notes the file and records, then puts back the file and records from before, drops
    // every kept collection with KeepOnlyCollections({}) and saves again; both results must match,
    // and the first is returned.
    auto saveAsAfresh = [&](bool inListOrder) {
        const std::string before = File();
        const std::vector<Alarm> alarms = Alarms;
        inListOrder ? SaveAlarmsInListOrder() : SaveAlarms();
        const std::string kept = File();
        const std::vector<Alarm> after = Alarms;
        folder.Write("Alarms/MyAlarms.ozrini", before);
        Alarms = alarms;
        KeepOnlyCollections({});
        inListOrder ? SaveAlarmsInListOrder() : SaveAlarms();
        EXPECT_EQ(kept, File());
        EXPECT_EQ(after, Alarms);
        return kept;
    };
    // Replaces text in the file and resets its modification time; every edit in this test keeps
    // the length (for example "Clock time" to "Clock tame"), so size and time both stay and only
    // the content shows the edit.
    auto editInPlace = [&](const std::string& from, const std::string& to) {
        const auto time = std::filesystem::last_write_time(path);
        std::string text = File();
        text.replace(text.find(from), from.size(), to);
        folder.Write("Alarms/MyAlarms.ozrini", text);
        std::filesystem::last_write_time(path, time);
    };

    // A changed record field must reach the file, so the kept copy is not used stale.
    Alarms[0].Title = "Changed";
    EXPECT_NE(saveAsAfresh(false).find("Title=Changed\n"), std::string::npos);
    // The list item's name is the file's own; the alarm's name is the alarm's.
    editInPlace("k1=Clock time", "k1=Clock tame");
    editInPlace("NAME=Countdown", "NAME=Countdowm");
    std::string saved = saveAsAfresh(false);
    EXPECT_NE(saved.find("k1=Clock tame\n"), std::string::npos);
    EXPECT_NE(saved.find("NAME=Countdown\n"), std::string::npos);
    // A section added by hand, with no list item and no record, must still be in the file after a
    // save that also drops the deleted k3.
    folder.Write("Alarms/MyAlarms.ozrini", File() + "\n[ZTVALR: k9]\nNAME=By hand\n");
    Alarms[2].AlarmState = kAlarmDeleted;
    saved = saveAsAfresh(false);
    EXPECT_NE(saved.find("[ZTVALR: k9]\nNAME=By hand\n"), std::string::npos);
    EXPECT_EQ(saved.find("[ZTVALR: k3]"), std::string::npos);
    // A save with nothing new changed writes the same bytes again.
    EXPECT_EQ(saveAsAfresh(false), saved);
    // Reversing the records and saving in list order rewrites the collection in reverse, which is
    // why the later load lists "Windowlass" first and only five alarms, k3 being gone.
    std::reverse(Alarms.begin(), Alarms.end());
    saveAsAfresh(true);

    editInPlace("NAME=Windowless", "NAME=Windowlass");
    ProcessAlarms();
    const std::vector<Alarm> loaded = Alarms;
    EXPECT_EQ(Names(), (std::vector<std::string>{"Windowlass", "Retroactive", "Days", "Countdown", "Clock time"}));
    // Reloading with the kept collections and again after dropping them must give the same
    // records.
    ProcessAlarms();
    EXPECT_EQ(Alarms, loaded);
    KeepOnlyCollections({});
    ProcessAlarms();
    EXPECT_EQ(Alarms, loaded);
    EXPECT_TRUE(Boxes().empty());

    // A file that has stood unchanged for longer than its times can be coarse is known by its
    // stamp alone, without reading it, once it was read then or checked then in a quiet second; an
    // edit that kept its size and its time is still seen, made before that check or after the
    // load, by a load and by a save (the list item's name is the file's own).
    editInPlace("NAME=Windowlass", "NAME=Windowlast");
    // Waits past two seconds so the file's time is older than any coarse file-time resolution
    // before SettleKeptCollections runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    SettleKeptCollections();
    ProcessAlarms();
    EXPECT_EQ(Names().front(), "Windowlast");
    // An edit that keeps size and time after the settle and the load must still be seen by the
    // next load.
    editInPlace("NAME=Windowlast", "NAME=Windowless");
    ProcessAlarms();
    EXPECT_EQ(Names().front(), "Windowless");
    // Only the list value changes here, and the save must keep it.
    editInPlace("k6=Windowless\n", "k6=Windowlesz\n");
    EXPECT_NE(saveAsAfresh(false).find("k6=Windowlesz\n"), std::string::npos);
}

// Another program that rewrites a collection in place (emptied, then written piece by piece) while
// the clock reads it: the load takes the file whole, read again once the writer is done, or tells
// that it kept changing; a save never writes what it read of the file in part.
TEST_F(AlarmFilesTest, AFileRewrittenWhileItIsReadIsReadAgainAndNeverSavedHalfRead) {
    WriteEveryKind();
    const std::string before = File();
    // The rewritten file adds a hand-made section k9 and puts "New " after every "NAME=", so a
    // complete read shows every name changed and a partial read does not.
    std::string after = before + "\n[ZTVALR: k9]\nNAME=By hand\n";
    // The search resumes one past the last match, so the inserted text never matches again.
    for (std::size_t at = after.find("NAME="); at != std::string::npos; at = after.find("NAME=", at + 1)) after.insert(at + 5, "New ");
    const std::string path = folder / "Alarms/MyAlarms.ozrini";
    // Writes the text over the file in 40 pieces, 2 ms apart; started says it has emptied the file.
    auto rewrite = [&](const std::string& text, std::atomic<bool>& started) {
        // O_TRUNC empties the file before started is set, so the work begins only after the file
        // is already empty.
        const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
        started = true;
        // Pieces of size/40 + 1 bytes give at most 40 writes; for example 4000 bytes give pieces
        // of 101, 39 full ones and a last of 61.
        const std::size_t piece = text.size() / 40 + 1;
        for (std::size_t at = 0; at < text.size(); at += piece) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ASSERT_GT(::write(fd, text.data() + at, std::min(piece, text.size() - at)), 0);
        }
        ::close(fd);
    };
    // Starts the writer, spins until it has emptied the file, runs the work while the writing goes
    // on, and joins the writer before any check.
    auto whileRewritten = [&](const std::string& text, auto work) {
        std::atomic<bool> started = false;
        std::thread writer(rewrite, text, std::ref(started));
        while (!started) std::this_thread::yield();
        work();
        writer.join();
    };
    // The only accepted failure is exactly one box that says the file kept changing.
    auto toldItChanged = [&] {
        return Boxes().size() == 1 && Boxes()[0].find("kept changing") != std::string::npos;
    };

    // This load before the rewrite leaves the collection kept, so the load during the rewrite has
    // to notice the change.
    ProcessAlarms();
    whileRewritten(after, [] { ProcessAlarms(); });
    // Either outcome is allowed, but without the box the names must all be the new ones, never a
    // mix or a half file.
    if (!toldItChanged()) {
        EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
        EXPECT_EQ(Names(), (std::vector<std::string>{"New Clock time", "New Countdown", "New Interval", "New Days",
                                                     "New Retroactive", "New Windowless"}));
    }

    // Clears the boxes and puts back the original file and records, so the save below starts from
    // a clean load.
    messageBoxes.Requests().clear();
    folder.Write("Alarms/MyAlarms.ozrini", before);
    ProcessAlarms();
    Alarms[0].Title = "Saved";
    whileRewritten(after, [] { SaveAlarms(); });
    const std::string saved = File();
    EXPECT_TRUE(saved.starts_with(kHeader)) << "the header line is kept";
    // The saved file must have exactly as many lines as the complete rewritten one, which a save
    // based on a partly read file would not.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), std::count(after.begin(), after.end(), '\n'))
        << "every alarm keeps every key:\n" << saved;
    // After the box the save must leave the other program's bytes untouched; without it, the save
    // must merge the record's change into the complete new file.
    if (toldItChanged()) {
        EXPECT_EQ(saved, after) << "the other program's file stays as it wrote it";
    } else {
        EXPECT_TRUE(Boxes().empty()) << Boxes()[0];
        EXPECT_NE(saved.find("[ZTVALR: k9]\nNAME=New By hand\n"), std::string::npos) << "the other program's section is kept";
        EXPECT_NE(saved.find("Title=Saved\n"), std::string::npos);
    }
}

TEST_F(AlarmFilesTest, TextsWithLineBreaksAndTypedMarksComeBackAsLineBreaks) {
    WriteEveryKind();
    ProcessAlarms();
    // The first text mixes a real CRLF with typed backslash marks; both are stored as the same
    // escaped "\r\n" and both load back as real line breaks.
    Alarms[0].Text = "one\r\ntwo \\r\\n three";
    Alarms[1].Text = "a lone\nline feed";
    SaveAlarms();
    EXPECT_NE(File().find("Text=one\\r\\ntwo \\r\\n three\n"), std::string::npos);
    ProcessAlarms();
    EXPECT_EQ(Alarms[0].Text, "one\r\ntwo \r\n three");
    EXPECT_EQ(Alarms[1].Text, "a lone\nline feed") << "the file's own escaping keeps it";
}

TEST_F(AlarmFilesTest, AnEmptyPlaylistGivesOneBlankRecordThatNoSaveWrites) {
    // A master playlist with no entries.
    WriteMaster({});
    ProcessAlarms();
    EXPECT_TRUE(AlarmsLoaded);
    ASSERT_EQ(Alarms.size(), 1u);
    // The one record is a default Alarm, and a save neither shows a box nor creates a collection
    // file for it.
    EXPECT_EQ(Alarms[0], Alarm{});
    SaveAlarms();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(folder.Exists("Alarms/MyAlarms.ozrini"));
}

// With no alarm file at all the list starts empty and loaded; the first save makes the files the
// next load reads. A file that is there but does not load is kept as it is.
TEST_F(AlarmFilesTest, WithoutAnyAlarmFileTheListStartsEmptyAndTheFirstSaveMakesTheFiles) {
    // The Alarms folder exists but holds no files, which loads as an empty list rather than a
    // failure.
    std::filesystem::create_directories(folder.Path() + "/Alarms");
    ProcessAlarms();
    EXPECT_TRUE(AlarmsLoaded);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(Alarms.size(), 1u);
    // The missing default collection is still reported as a problem, though no box is shown.
    EXPECT_TRUE(DefaultCollectionLoadProblem().has_value());
    SaveAlarms();
    // A save with only the blank record creates no master playlist.
    EXPECT_FALSE(folder.Exists("Alarms/!AlarmMaster.ozrini")) << "nothing to save makes no file";
    Alarm alarm;
    alarm.AlarmKey = "n1";
    alarm.NAME = "New";
    alarm.CollectionFile = "MyAlarms.ozrini";
    // The first real alarm makes the save create both the collection and a master playlist that
    // lists it as entry 1.
    Alarms.push_back(alarm);
    ASSERT_TRUE(SaveAlarms());
    EXPECT_EQ(folder.Read("Alarms/!AlarmMaster.ozrini"), "[Master Playlist]\n1=MyAlarms.ozrini\n");
    EXPECT_EQ(DefaultCollectionLoadProblem(), std::nullopt);
    ProcessAlarms();
    EXPECT_EQ(Names(), (std::vector<std::string>{"New"}));

    // A playlist that lacks the collection gets it; one that cannot be read is kept.
    WriteMaster({"Other.ozrini"});
    EXPECT_NE(DefaultCollectionLoadProblem(), std::nullopt);
    EXPECT_EQ(NameInMasterPlaylist("MyAlarms.ozrini"), std::nullopt);
    EXPECT_EQ(folder.Read("Alarms/!AlarmMaster.ozrini"), "[Master Playlist]\n1=Other.ozrini\n2=MyAlarms.ozrini\n");
    std::filesystem::remove(folder.Path() + "/Alarms/!AlarmMaster.ozrini");
    // A directory in place of the playlist cannot be read, so NameInMasterPlaylist returns a
    // problem and leaves the directory as it is.
    std::filesystem::create_directory(folder.Path() + "/Alarms/!AlarmMaster.ozrini");
    EXPECT_NE(NameInMasterPlaylist("MyAlarms.ozrini"), std::nullopt);
    std::filesystem::remove(folder.Path() + "/Alarms/!AlarmMaster.ozrini");

    // The collection alone, unreadable, with no playlist: the load fails and no save touches it.
    folder.Write("Alarms/MyAlarms.ozrini", Collection("MyAlarms.ozrini", {{"a", "A"}}, Section("a", {{"FLAG", "300"}})));
    const std::string kept = File();
    ProcessAlarms();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("!AlarmMaster.ozrini (No such file or directory)"), std::string::npos) << Boxes()[0];
    SaveAlarms();
    // After the failed load the save must change neither the collection nor create a playlist.
    EXPECT_EQ(File(), kept);
    EXPECT_FALSE(folder.Exists("Alarms/!AlarmMaster.ozrini"));
}

// A file that cannot be read, or a list longer than the load's counters, is named in the box with
// the reason (the count and the limit) and left as it is.
TEST_F(AlarmFilesTest, LoadFailuresShowTheBoxAndKeepWhatWasRead) {
    folder.Write("Alarms/MyAlarms.ozrini", Collection("MyAlarms.ozrini", {}, ""));
    ProcessAlarms();  // no master playlist
    ASSERT_EQ(Boxes().size(), 1u);
    // The whole box text, with the path and the system's reason in parentheses.
    EXPECT_EQ(Boxes()[0], "OZR Ruriv could not read the alarm file " + folder.Path() +
                              "/Alarms/!AlarmMaster.ozrini (No such file or directory).");
    // A failed first load leaves AlarmsLoaded false and only the single blank record.
    EXPECT_FALSE(AlarmsLoaded);
    EXPECT_EQ(Alarms.size(), 1u);

    messageBoxes.Requests().clear();
    WriteMaster({"MyAlarms.ozrini"});
    std::vector<std::pair<std::string, std::string>> items;
    // Keys k0 to k32767 make 32768 list items, one more than the limit the box states.
    for (int i = 0; i <= 32767; ++i) items.emplace_back("k" + std::to_string(i), "A");
    folder.Write("Alarms/MyAlarms.ozrini", Collection("MyAlarms.ozrini", items, ""));
    const std::string tooLong = File();
    ProcessAlarms();
    SaveAlarms();
    // A single box although both the load and the save run, and the save leaves the oversized file
    // unchanged.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"The alarm file " + folder.Path() +
                                                 "/Alarms/MyAlarms.ozrini holds 32768 alarms, more than the 32767 OZR Ruriv can load."}));
    EXPECT_EQ(File(), tooLong);

    messageBoxes.Requests().clear();
    WriteMaster({"A.ozrini", "Missing.ozrini"});
    // a2's FLAG of 300 stops the load there: a1 is read, and a2 and a3 stay default records.
    folder.Write("Alarms/A.ozrini", Collection("A.ozrini", {{"a1", "A"}, {"a2", "B"}, {"a3", "C"}},
                                               Section("a1", {{"NAME", "First"}}) + Section("a2", {{"FLAG", "300"}}) +
                                                   Section("a3", {{"NAME", "Third"}})));
    ProcessAlarms();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Error in ProcessAlarms | mdlAlarms."})) << "FLAG 300 does not fit a byte";
    EXPECT_FALSE(AlarmsLoaded);
    ASSERT_EQ(Alarms.size(), 3u);
    EXPECT_EQ(Alarms[0].NAME, "First");
    EXPECT_EQ(Alarms[1], Alarm{}) << "the record that failed stays blank";
    EXPECT_EQ(Alarms[2], Alarm{});

    // A blank record is never written: the alarms that were not read stay in their file.
    SaveAlarms();
    EXPECT_NE(File("A.ozrini").find("[ZTVALR: a2]\nFLAG=300\n"), std::string::npos);
    EXPECT_NE(File("A.ozrini").find("[ZTVALR: a3]"), std::string::npos);

    messageBoxes.Requests().clear();
    // A FIRE that does not parse as a date also fails with one box.
    folder.Write("Alarms/A.ozrini", Collection("A.ozrini", {{"a1", "A"}}, Section("a1", {{"FIRE", "2024-xx-01 00:00:00"}})));
    ProcessAlarms();
    EXPECT_EQ(Boxes().size(), 1u) << "a date that is not a date";

    messageBoxes.Requests().clear();
    // Missing.ozrini is listed but absent; AlarmsLoaded is set first to show that a failed reload
    // does not clear it.
    WriteMaster({"A.ozrini", "Missing.ozrini"});
    folder.Write("Alarms/A.ozrini", Collection("A.ozrini", {{"a1", "A"}}, Section("a1", {})));
    AlarmsLoaded = true;
    ProcessAlarms();
    EXPECT_EQ(Boxes().size(), 1u) << "a collection file that is missing";
    EXPECT_TRUE(AlarmsLoaded) << "a failed reload leaves it set";
    EXPECT_EQ(Alarms.size(), 1u);
    // The records read from A.ozrini before the missing file was reached are still there.
    EXPECT_EQ(Alarms[0].AlarmKey, "a1");
}

TEST_F(AlarmFilesTest, AListedAlarmWithoutItsSectionReadsAsEmptyValues) {
    WriteMaster({"MyAlarms.ozrini"});
    // The list names "lost" but the file has no section for it.
    folder.Write("Alarms/MyAlarms.ozrini", Collection("MyAlarms.ozrini", {{"lost", "Lost"}}, ""));
    ProcessAlarms();
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(Alarms.size(), 1u);
    EXPECT_EQ(Alarms[0].AlarmKey, "lost");
    EXPECT_EQ(Alarms[0].FLAG, 0);
    // The date the test expects when the FIRE key is missing from the file.
    EXPECT_EQ(Text(Alarms[0].FIRE), "1900-07-02 00:00:00");
}

TEST_F(AlarmFilesTest, DeletedAlarmsLeaveTheirFileOnce) {
    WriteEveryKind();
    ProcessAlarms();
    // Two deleted records, one of which has already lost its section in the file; the save must
    // cope with both.
    Alarms[1].AlarmState = kAlarmDeleted;
    Alarms[2].AlarmState = kAlarmDeleted;
    std::string text = File();
    const std::size_t at = text.find("[ZTVALR: k3]");
    text.erase(at, text.find("[ZTVALR: k4]") - at);  // k3's section is already gone
    folder.Write("Alarms/MyAlarms.ozrini", text);
    SaveAlarms();
    // Once their sections are gone both become kAlarmRemoved, so a second save has nothing left to
    // remove and writes the same bytes.
    EXPECT_EQ(Alarms[1].AlarmState, kAlarmRemoved);
    EXPECT_EQ(Alarms[2].AlarmState, kAlarmRemoved);
    EXPECT_EQ(File().find("k2"), std::string::npos);
    EXPECT_EQ(File().find("k3"), std::string::npos);
    const std::string saved = File();
    SaveAlarms();
    EXPECT_EQ(File(), saved);
    ProcessAlarms();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Clock time", "Days", "Retroactive", "Windowless"}));
}

TEST_F(AlarmFilesTest, HeldBackAlarmsAreNotWrittenAndRenamesKeepTheListValue) {
    WriteEveryKind();
    ProcessAlarms();
    // k1 is renamed and k2 renamed and held back before the same save.
    Alarms[0].NAME = "Renamed";
    Alarms[1].NAME = "Held";
    Alarms[1].AlarmState = kAlarmHeldBack;
    SaveAlarms();
    // The list item keeps the name the file had, while the section's NAME takes the new one.
    EXPECT_NE(File().find("k1=Clock time\n"), std::string::npos) << "the list item keeps the old name";
    EXPECT_NE(File().find("NAME=Renamed\n"), std::string::npos);
    // A held-back alarm's changes are not written, and once its state is cleared the next save
    // writes them.
    EXPECT_EQ(File().find("NAME=Held\n"), std::string::npos);
    Alarms[1].AlarmState = 0;  // the settings window's apply
    SaveAlarms();
    EXPECT_NE(File().find("NAME=Held\n"), std::string::npos);
    ProcessAlarms();
    EXPECT_EQ(Alarms[0].NAME, "Renamed");
}

TEST_F(AlarmFilesTest, EarlyYearsAreStoredWithFourDigitsAndNoDateBeyondThemIsWritten) {
    WriteMaster({"MyAlarms.ozrini"});
    // An all-zero date, kept in a variable so the test can look for the same unchanged section
    // after the save.
    const std::string zero = Section("k3", {{"NAME", "Zero"}, {"OriginalDate", "0000-00-00 00:00:00"}});
    folder.Write("Alarms/MyAlarms.ozrini",
                 Collection("MyAlarms.ozrini", {{"k1", "Year 101"}, {"k2", "Year 999"}, {"k3", "Zero"}, {"k4", "Today"}},
                            Section("k1", {{"NAME", "Year 101"}, {"FIRE", "0101-12-09 10:26:25"}, {"OriginalDate", "0101-12-09 10:26:25"}}) +
                                "\n" + Section("k2", {{"NAME", "Year 999"}, {"FLAG", "0"}, {"OriginalDate", "0999-06-01 00:00:00"}}) +
                                "\n" + zero + "\n" + Section("k4", {{"NAME", "Today"}})));
    // ScopedValue restores DebugMode at the end of the test; with DebugOutputOn set, problems are
    // logged to !debug.dump, which the test reads.
    platform::ScopedValue debugMode(Settings.DebugMode, true);
    DebugOutputOn = 1;
    ProcessAlarms();
    // CalculateNextFiring must mark the zero-date alarm kAlarmNoNextFiring rather than give it a
    // firing time.
    CalculateNextFiring(true);
    EXPECT_EQ(Alarms[2].AlarmState, kAlarmNoNextFiring) << "the year -1 is no firing time";
    SaveAlarms();
    // Years 101 and 999 are written with leading zeros to four digits.
    EXPECT_NE(File().find("FIRE=0101-12-09 10:26:25\nOriginalDate=0101-12-09 10:26:25\n"), std::string::npos) << File();
    EXPECT_NE(File().find("OriginalDate=0999-06-01 00:00:00\n"), std::string::npos);
    // The date that cannot be written leaves the whole section exactly as the file had it, and the
    // log names the key and the alarm.
    EXPECT_NE(File().find(zero), std::string::npos) << "the date it cannot write stays as the file has it";
    EXPECT_NE(folder.Read("!debug.dump").find("\"OriginalDate\" of alarm \"k3\" lies in a year that four digits cannot hold"),
              std::string::npos);

    // The next start loads every alarm of the file the save wrote.
    ProcessAlarms();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Names(), (std::vector<std::string>{"Year 101", "Year 999", "Zero", "Today"}));
    EXPECT_EQ(Text(Alarms[0].FIRE), "0101-12-09 10:26:25");
    EXPECT_EQ(Alarms[1].OriginalDate.Year(), 999);
}

TEST_F(AlarmFilesTest, AWindowStyleThatMakesNoWindowLoadsAsTheFirstLoggedAndIsSavedSo) {
    WriteMaster({"MyAlarms.ozrini"});
    folder.Write("Alarms/MyAlarms.ozrini",
                 Collection("MyAlarms.ozrini", {{"k1", "A"}, {"k2", "B"}, {"k3", "C"}, {"k4", "D"}},
                            Section("k1", {{"WindowStyle", "3"}}) + Section("k2", {{"WindowStyle", "-1"}}) +
                                Section("k3", {{"WindowStyle", "300"}}) + Section("k4", {{"WindowStyle", "2"}})));
    platform::ScopedValue debugMode(Settings.DebugMode, true);
    DebugOutputOn = 1;
    ProcessAlarms();
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(Alarms.size(), 4u);
    // The first three load as 0 without a box, and the log names the -1 case.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Alarms[i].WindowStyle, 0) << i;
    EXPECT_EQ(Alarms[3].WindowStyle, 2);
    EXPECT_NE(folder.Read("!debug.dump").find("\"WindowStyle\" of alarm \"k2\" holds -1, which is no window style"), std::string::npos);
    // Clears every record's state before the save, so that none of them is held back from being
    // written.
    for (Alarm& a : Alarms) a.AlarmState = 0;
    SaveAlarms();
    EXPECT_NE(File().find("[ZTVALR: k1]"), std::string::npos);
    // The section of k1 is written, but no longer with WindowStyle=3.
    EXPECT_EQ(File().find("WindowStyle=3\n"), std::string::npos) << File();
    EXPECT_NE(File().find("WindowStyle=2\n"), std::string::npos);
}

TEST_F(AlarmFilesTest, NewAlarmsAndCollectionsInAnyOrderAllEndInTheirFiles) {
    WriteMaster({"A.ozrini", "B.ozrini"});
    folder.Write("Alarms/A.ozrini", Collection("A.ozrini", {}, ""));
    folder.Write("Alarms/B.ozrini", Collection("B.ozrini", {}, ""));
    ProcessAlarms();
    // Replaces the loaded list with new alarms that alternate between A and B, to show that each
    // collection gets its own alarms in list order.
    Alarms.clear();
    for (auto [key, collection] : {std::pair{"x1", "A.ozrini"}, {"y1", "B.ozrini"}, {"x2", "A.ozrini"}}) {
        Alarm a;
        a.AlarmKey = key;
        a.NAME = std::string("Alarm ") + key;
        a.CollectionFile = collection;
        // A negative Loops value must come back unchanged after the save and the load.
        a.Loops = -2;
        Alarms.push_back(a);
    }
    SaveAlarms();
    EXPECT_TRUE(Boxes().empty());
    // x1 and x2 are listed together in A although y1 comes between them in the records.
    EXPECT_NE(File("A.ozrini").find("[Collection: A.ozrini]\nx1=Alarm x1\nx2=Alarm x2\n"), std::string::npos);
    EXPECT_NE(File("B.ozrini").find("[Collection: B.ozrini]\ny1=Alarm y1\n"), std::string::npos);
    ProcessAlarms();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Alarm x1", "Alarm x2", "Alarm y1"}));
    EXPECT_EQ(Alarms[0].Loops, -2);
}

TEST_F(AlarmFilesTest, SaveFailuresShowTheBoxAndKeepEarlierCollections) {
    WriteMaster({"A.ozrini", "B.ozrini"});
    folder.Write("Alarms/A.ozrini", Collection("A.ozrini", {{"a1", "A"}}, Section("a1", {})));
    folder.Write("Alarms/B.ozrini", Collection("B.ozrini", {{"b1", "B"}}, Section("b1", {})));
    ProcessAlarms();
    // B.ozrini vanishes after the load, so the save can write A but not B.
    std::filesystem::remove(folder / "Alarms/B.ozrini");
    Alarms[0].NAME = "Saved";
    Alarms[1].AlarmState = kAlarmDeleted;
    SaveAlarms();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"The file " + folder.Path() +
                                                 "/Alarms/B.ozrini could not be saved (it cannot be read: No such file or directory)."}));
    EXPECT_NE(File("A.ozrini").find("NAME=Saved"), std::string::npos);
    // b1 stays kAlarmDeleted, and not kAlarmRemoved, because its file was never rewritten without
    // it.
    EXPECT_EQ(Alarms[1].AlarmState, kAlarmDeleted) << "not removed while its file still holds it";
    EXPECT_FALSE(folder.Exists("Alarms/B.ozrini")) << "no file is made";
    // SaveUnsavedAlarms tries the failed file again and returns false, but does not show the same
    // box a second time.
    EXPECT_FALSE(SaveUnsavedAlarms()) << "what could not be written is tried again, at the end too";
    EXPECT_EQ(Boxes().size(), 1u) << "told once until a save of the file succeeds";
}

TEST_F(AlarmFilesTest, ReorderingRebuildsEachCollectionInListOrder) {
    WriteEveryKind();
    ProcessAlarms();
    // Reversed order is k6, k5, k4, k3, k2, k1; index 1 is then k5 and index 2 is k4.
    std::reverse(Alarms.begin(), Alarms.end());
    Alarms[1].AlarmState = kAlarmDeleted;   // "Retroactive", deleted and not saved yet
    Alarms[2].AlarmState = kAlarmHeldBack;  // "Days", held by the wizard
    SaveAlarmsInListOrder();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Alarms[1].AlarmState, kAlarmRemoved) << "a deleted alarm is not brought back";
    const std::string text = File();
    // The expected list: the held-back k4 first, the deleted k5 gone, and the rest in reversed
    // order.
    EXPECT_NE(text.find("[Collection: MyAlarms.ozrini]\nk4=Days\nk6=Windowless\nk3=Interval\nk2=Countdown\nk1=Clock time\n"),
              std::string::npos)
        << text;
    // The sections are reordered in the same way, not only the list lines.
    EXPECT_LT(text.find("[ZTVALR: k6]"), text.find("[ZTVALR: k3]"));
    EXPECT_LT(text.find("[ZTVALR: k3]"), text.find("[ZTVALR: k1]"));
    // Clears k4's held state before the reload, which then lists the alarms in the rebuilt order.
    Alarms[2].AlarmState = 0;
    ProcessAlarms();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Days", "Windowless", "Interval", "Countdown", "Clock time"}));
}

TEST_F(AlarmFilesTest, BackupsRotateInThreeGenerations) {
    // Four backups of v1 to v4 leave Backup1 = v4, Backup2 = v3 and Backup3 = v2; v1 is dropped.
    folder.Write("Alarms/MyAlarms.ozrini", "v1");
    BackupAlarms();
    folder.Write("Alarms/MyAlarms.ozrini", "v2");
    BackupAlarms();
    folder.Write("Alarms/MyAlarms.ozrini", "v3");
    BackupAlarms();
    folder.Write("Alarms/MyAlarms.ozrini", "v4");
    BackupAlarms();
    EXPECT_EQ(File("MyAlarms Backup1.ozrini"), "v4");
    EXPECT_EQ(File("MyAlarms Backup2.ozrini"), "v3");
    EXPECT_EQ(File("MyAlarms Backup3.ozrini"), "v2");

    // With Backup2 missing, the next backup leaves Backup3 alone and moves Backup1 to Backup2.
    std::filesystem::remove(folder / "Alarms/MyAlarms Backup2.ozrini");
    folder.Write("Alarms/MyAlarms.ozrini", "v5");
    BackupAlarms();
    EXPECT_EQ(File("MyAlarms Backup3.ozrini"), "v2") << "a missing Backup2 leaves Backup3 as it was";
    EXPECT_EQ(File("MyAlarms Backup2.ozrini"), "v4");
    EXPECT_EQ(File("MyAlarms Backup1.ozrini"), "v5");
    EXPECT_TRUE(Boxes().empty());
    // No name starting with "." may remain in the Alarms folder after the backups.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Alarms"))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << "no temporary file is left";
}

TEST_F(AlarmFilesTest, NewKeysAreNeverOnesTheListHolds) {
    // One fixed moment for all 200 keys, so only the part after the date and time prefix can tell
    // them apart.
    const DateTime moment = At("2024-03-05 07:08:09");
    std::set<std::string> keys;
    for (int i = 0; i < 200; ++i) {
        Alarm a;
        a.AlarmKey = GenerateAlarmKey(moment);
        EXPECT_TRUE(a.AlarmKey.starts_with("2024-03-05 # 07:08:09 # "));
        EXPECT_TRUE(keys.insert(a.AlarmKey).second) << a.AlarmKey;
        // Each key is added to Alarms, so every later GenerateAlarmKey call has to avoid all the
        // keys before it.
        Alarms.push_back(a);
    }
}

// A program killed at any moment of a save leaves a collection file that loads whole.
TEST_F(AlarmFilesTest, KillingTheProgramDuringSavesNeverBreaksTheCollection) {
    WriteEveryKind();
    ProcessAlarms();
    ASSERT_EQ(Alarms.size(), 6u);
    // A fixed seed makes the kill delays, 2 to 22 ms, the same on every run.
    std::mt19937 random(16);
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child never leaves this loop; it ends only by the parent's SIGKILL, so it never runs
        // the test's later steps.
        if (child == 0) {
            // The child saves for ever: renames, reorders, and grows one alarm's text.
            for (std::uint64_t n = 0;; ++n) {
                // Renames one alarm in turn and sets Alarms[0].Text to n % 5000 characters, so the
                // file grows and shrinks between saves.
                Alarms[n % Alarms.size()].NAME = "Name " + std::to_string(n);
                Alarms[0].Text = std::string(n % 5000, 'x');
                // Every third save rotates the list and rebuilds the collection in list order; the
                // others use SaveAlarms.
                if (n % 3 == 0) {
                    std::rotate(Alarms.begin(), Alarms.begin() + 1, Alarms.end());
                    SaveAlarmsInListOrder();
                } else {
                    SaveAlarms();
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 20000));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that had stopped by any other means would not show that a save was cut off.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was saving when killed";

        // After every kill the file must load without a box and hold all six keys, whatever order
        // or names the child left.
        ProcessAlarms();
        ASSERT_TRUE(Boxes().empty()) << "round " << round;
        ASSERT_EQ(Alarms.size(), 6u) << "round " << round;
        std::set<std::string> keys;
        for (const Alarm& a : Alarms) keys.insert(a.AlarmKey);
        ASSERT_EQ(keys, (std::set<std::string>{"k1", "k2", "k3", "k4", "k5", "k6"})) << "round " << round;
    }
}

}  // namespace
