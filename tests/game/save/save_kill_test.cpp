// A game killed in the middle of saving, many times over: every save file,
// ini and key-binding file left behind is a whole one, old or new, never a
// mix or a cut, and the next start shows the slot as its file holds it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/files/ini.hpp"
#include "engine/files/save_area.hpp"
#include "frame/state/game_state.hpp"
#include "save/files/slot_summary.hpp"
#include "save/save_file/save_layout.hpp"
#include "save/summary/scr_save.hpp"
#include "tests/game/save/save_game_fixture.hpp"

namespace korvanith::save_test {
namespace {

// The child: saves slot 0 over and over, each save one generation (counting
// from `first`), every saved number of the generation the same.
[[noreturn]] void saveForever(SaveGame& s, double first) {
  s.make("room_castle_town");
  for (double generation = first;; generation += 1) {
    GameState& g = global();
    g.filechoice = 0;
    g.truename = "Gen" + std::to_string(static_cast<long long>(generation));
    g.gold = generation;
    g.flag.assign(g.flag.size(), generation);
    g.time = generation;
    g.input_k.fill(generation);
    scr_save();
  }
}

// The generation a save file holds, or -1 when it is not one whole save.
double generationOf(const std::string& text) {
  const std::vector<std::string> lines = crlfLines(text);
  if (lines.size() != kDesktopSaveLines) return -1;
  const std::string& time = lines.back();
  if (lines[0] != "Gen" + time || lines[10] != time) return -1;
  for (std::size_t i = kDesktopSaveLines - 3 - 9999; i < kDesktopSaveLines - 3; ++i)
    if (lines[i] != time) return -1;
  return std::stod(time);
}

// The generation of the key bindings, the last file a save writes: -1 before
// the first save.
double boundGeneration(const SaveGame& s) {
  engine::SaveArea area(s.dir());
  engine::IniFile keys;
  if (!keys.open(area, "keyconfig_0.ini")) return -1;
  return keys.readReal("KEYBOARD_CONTROLS", "0", -1);
}

TEST(SaveKill, AGameKilledWhileSavingLeavesEveryFileWhole) {
  SaveGame s{"kill"};
  std::mt19937 random(12345);
  int killedMidSave = 0;
  int summaryBehind = 0;
  // Twelve rounds at least, and more (up to a bound) until one of them has
  // stopped the game between two files of a save, and one between the slot
  // and its summary: how often that happens depends on how fast the machine
  // writes.
  constexpr int kRounds = 12, kMostRounds = 60;
  for (int round = 0; round < kMostRounds && (round < kRounds || killedMidSave == 0 || summaryBehind == 0); ++round) {
    SCOPED_TRACE(round);
    const double first = 1000.0 * (round + 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(s, first);
    // Let it save at least once in this round (a loaded machine may take a
    // while to start the child's game), then stop it anywhere.
    for (int i = 0; i < 15000 && boundGeneration(s) < first; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::this_thread::sleep_for(std::chrono::microseconds(2000 + random() % 40000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

    const double slot = generationOf(s.readFile("filech1_0"));
    const double temp = generationOf(s.readFile("filech1_9"));
    EXPECT_GT(slot, 0) << "filech1_0 is not a whole save";
    EXPECT_GT(temp, 0) << "filech1_9 is not a whole save";
    // Each save writes the slot first, so nothing is newer than the slot.
    EXPECT_LE(temp, slot);

    engine::SaveArea area(s.dir());
    engine::IniFile kv;
    ASSERT_TRUE(kv.open(area, "kv.ini"));
    const double summary = kv.readReal("G0", "Time", -1);
    EXPECT_EQ(kv.readString("G0", "Name", ""), "Gen" + std::to_string(static_cast<long long>(summary)));
    EXPECT_GT(summary, 0);
    EXPECT_LE(summary, slot);
    EXPECT_TRUE(kv.keyExists("G0", "Version"));
    engine::IniFile keys;
    ASSERT_TRUE(keys.open(area, "keyconfig_0.ini"));
    const double bound = keys.readReal("KEYBOARD_CONTROLS", "0", -1);
    EXPECT_EQ(keys.readReal("KEYBOARD_CONTROLS", "9", -2), bound);
    EXPECT_GT(bound, 0);
    EXPECT_LE(bound, slot);
    EXPECT_TRUE(keys.keyExists("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN"));
    killedMidSave += (temp != slot || summary != slot || bound != slot) ? 1 : 0;
    summaryBehind += summary != slot ? 1 : 0;

    // The next start shows the slot as its file holds it, and its summary
    // follows the file from then on.
    s.make("room_castle_town");
    SlotSummaries shown;
    scr_zq_load_ini(shown);
    const std::string name = "Gen" + std::to_string(static_cast<long long>(slot));
    EXPECT_EQ(shown.FILE[0], kSlotFilled);
    EXPECT_EQ(shown.NAME[0], name);
    EXPECT_EQ(shown.TIME[0], slot);
    engine::IniFile after;
    ASSERT_TRUE(after.open(area, "kv.ini"));
    EXPECT_EQ(after.readReal("G0", "Time", -1), slot);
    EXPECT_EQ(after.readString("G0", "Name", ""), name);
  }
  // Some round stopped the game between two files of one save, and some
  // between the slot and its summary.
  EXPECT_GT(killedMidSave, 0);
  EXPECT_GT(summaryBehind, 0);
}

}  // namespace
}  // namespace korvanith::save_test
