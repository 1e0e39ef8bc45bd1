// What the title menu's answers do to the stored slots: continue, start,
// copy and erase, and the way to the chapter select.
#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/border/screen_border.hpp"
#include "frame/chapter/chapter_loading.hpp"
#include "frame/chapter/chapter_switch.hpp"
#include "frame/input/obj_gamecontroller.hpp"
#include "frame/input/pad_bindings.hpp"
#include "frame/language/localization.hpp"
#include "frame/startup/platform_queries.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "overworld/doors/obj_loadscreen.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/room_ids.hpp"
#include "save/save_file/save_file.hpp"
#include "save/summary/kv_ini.hpp"
#include "save/title/DEVICE_MENU.hpp"

namespace korvanith {
namespace {

constexpr double kTrophyCopied = 28;
constexpr double kTrophyErased = 29;
constexpr double kActivityStart = 0;
constexpr double kLauncherChapter = 0;

std::string slotText(int slot) { return std::to_string(slot); }
// One file per slot: slot 1 uses keyconfig_1.ini.
std::string bindingFile(int slot) { return "keyconfig_" + slotText(slot) + ".ini"; }

// Without an event manager in the world the event is dropped silently, so callers need no check of
// their own.
void reportEvent(double kind, double argument) {
  if (auto* manager = engine::Game::current().world().first<obj_event_manager>())
    manager->trigger_event(kind, argument);
}

// The console border kept with a slot's bindings; "None" in either language
// turns the border off.
void readBorder(const std::string& file) {
  GameState& g = global();
  ossafe_ini_open(file);
  // A file without a border entry selects "Dynamic", which leaves the border on.
  g.screen_border_id = ini_read_string("BORDER", "TYPE", "Dynamic");
  ossafe_ini_close();
  scr_enable_screen_border(g.screen_border_id == "None" || g.screen_border_id == "なし" ? 0 : 1);
}

// The console copy of a key-binding file: the pad row, the border and the
// shoulder setting; the keyboard row stays the target's.
void copyConsoleBindings(const std::string& from, const std::string& to) {
  GameState& g = global();
  double shoulder = 0;
  // The live settings serve as defaults, so a key absent from the source file is written to the
  // target with the value now in use. Without a controller object the shoulder setting defaults to
  // 0.
  if (auto* pads = engine::Game::current().world().first<obj_gamecontroller>()) shoulder = pads->gamepad_shoulderlb_reassign;
  ossafe_ini_open(from);
  const std::string border = ini_read_string("BORDER", "TYPE", g.screen_border_id);
  Reals<kButtons> pad{};
  for (std::size_t i = 0; i < kButtons; ++i) pad[i] = ini_read_real("GAMEPAD_CONTROLS", std::to_string(i), g.input_g[i]);
  shoulder = ini_read_real("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", shoulder);
  // All values are held in locals before the source is closed, because the ini calls name no file
  // and work on the one opened last.
  ossafe_ini_close();
  ossafe_ini_open(to);
  ini_write_string("BORDER", "TYPE", border);
  for (std::size_t i = 0; i < kButtons; ++i) ini_write_real("GAMEPAD_CONTROLS", std::to_string(i), pad[i]);
  ini_write_real("SHOULDERLB_REASSIGN", "SHOULDERLB_REASSIGN", shoulder);
  ossafe_ini_close();
}

}  // namespace

// Loading is handed to the load curtain if the room has one; otherwise the slot is loaded here.
// Either way filechoice is set first, so that the load finds the chosen slot.
void DEVICE_MENU::continueSlot(int slot) {
  GameState& g = global();
  g.filechoice = slot;
  scr_windowcaption(scr_zq_get_lang_string("DEVICE_MENU_caption_continue"));
  snd_free_all();
  if (auto* curtain = game().world().first<obj_loadscreen>()) {
    curtain->loaded = true;
  } else {
    engine::logLine("DEVICE_MENU: no load curtain in " + game().roomName() + "; the slot is loaded at once");
    scr_load();
  }
  // Stops the menu from taking further answers while the load is under way.
  input_enabled = false;
  const std::string file = scr_read_slot_bindings(slot);
  // An empty name means there is no binding file to take settings from, so the border and the
  // storage are left alone.
  if (!file.empty()) {
    if (platform_is_console()) readBorder(file);
    ossafe_savedata_save();
  }
  reportEvent(kEventActivity, kActivityStart);
}

// An empty slot has nothing to load: the slot number is recorded and the game goes straight to the
// first room.
void DEVICE_MENU::startSlot(int slot) {
  reportEvent(kEventActivity, kActivityStart);
  global().filechoice = slot;
  snd_free_all();
  game().gotoRoom("PLACE_CONTACT");
}

// Copies everything kept for a slot: the record in the shared ini, the ura result, the menu's own
// arrays, the save file and the key bindings. The target is overwritten without asking, so the
// question of state 4 has to come before this.
void DEVICE_MENU::copySlot(int from, int to) {
  // The shared ini stays open across the read and the write, since both records live in it.
  ossafe_ini_open(kSharedIni);
  SlotRecord record = readSlotRecord(from);
  // The room is turned into a valid room of this chapter and back into an id, so the copy may hold
  // a different id from the source, whose record is not rewritten.
  record.room = scr_get_id_by_room_index(scr_get_valid_room(kChapterNumber, record.room));
  writeSlotRecord(to, record);
  ossafe_ini_close();
  scr_store_ura_result(kChapterNumber, to, scr_get_ura_value(kChapterNumber, from));

  const auto s = static_cast<std::size_t>(from), t = static_cast<std::size_t>(to);
  // The boxes are drawn from these arrays, so updating them shows the copy at once without reading
  // the ini again.
  slots.FILE[t] = 1;
  slots.PLACE[t] = slots.PLACE[s];
  slots.TIME[t] = slots.TIME[s];
  slots.NAME[t] = slots.NAME[s];
  slots.LEVEL[t] = slots.LEVEL[s];
  slots.INITLANG[t] = slots.INITLANG[s];
  slots.TIME_STRING[t] = slots.TIME_STRING[s];

  if (!ossafe_file_copy(saveFileName(from), saveFileName(to)))
    engine::logLine("DEVICE_MENU: " + saveFileName(from) + " could not be copied to " + saveFileName(to));
  // On a console only the pad, border and shoulder settings are carried over; elsewhere the whole
  // binding file is copied, keyboard row included.
  if (platform_is_console()) {
    ossafe_savedata_save();
    if (ossafe_file_exists(bindingFile(from))) {
      copyConsoleBindings(bindingFile(from), bindingFile(to));
      // Stored at once rather than with some later save: a save still in
      // flight makes this one wait for its reply.
      ossafe_savedata_save();
    }
  } else if (ossafe_file_exists(bindingFile(from))) {
    ossafe_file_copy(bindingFile(from), bindingFile(to));
  }
  reportEvent(kEventTrophy, kTrophyCopied);
}

// Clears the menu's arrays, the save file, the shared record and the bindings, then returns to the
// main list. INITLANG keeps its old value, which does no harm because drawSlots ignores it once
// FILE is 0.
void DEVICE_MENU::eraseSlot(int slot) {
  const auto s = static_cast<std::size_t>(slot);
  slots.FILE[s] = 0;
  slots.NAME[s] = scr_zq_get_lang_string("scr_zq_load_ini_empty");
  slots.TIME[s] = 0;
  slots.PLACE[s] = "------------";
  slots.LEVEL[s] = 0;
  slots.TIME_STRING[s] = "--:--";
  ossafe_file_delete(saveFileName(slot));
  ossafe_ini_open(kSharedIni);
  writeErasedSlotRecord(slot);
  ossafe_ini_close();
  ossafe_savedata_save();
  if (ossafe_file_exists(bindingFile(slot))) {
    ossafe_file_delete(bindingFile(slot));
    // The deletion reaches the console's storage too, after the save above.
    ossafe_savedata_save();
  }
  setRemark(completed() ? scr_zq_get_lang_string("DEVICE_MENU_remark_erased_1")
                        : scr_zq_get_lang_string("DEVICE_MENU_remark_erased_0"));
  // The erase has a sound of its own, so the ordinary selection sound is switched off for this
  // answer.
  DEATHNOISE = true;
  SELNOISE = false;
  MENU_NO = 0;
  reportEvent(kEventTrophy, kTrophyErased);
}

void DEVICE_MENU::onUser(int index) {
  // The copy runs from the cursor of the source list to that of the target list, so both must
  // still hold the slots chosen in states 2 and 3.
  if (index == 5) copySlot(static_cast<int>(MENUCOORD[2]), static_cast<int>(MENUCOORD[3]));
}

// Alarm 0 leaves for the chapter select. A console shows its loading screen first and switches
// from the callback; elsewhere the switch is made directly and its result is checked.
void DEVICE_MENU::onAlarm(int index) {
  if (index != 0) return;
  if (platform_is_console()) {
    auto* loading = game().world().create<obj_screen_loading>(0, 0);
    loading->depth = kLoadingScreenDepth;
    loading->show_loading_screen(kLauncherChapter, [](double chapter) { scr_chapterswitch(chapter); });
    return;
  }
  if (scr_chapterswitch(kLauncherChapter) == ChapterSwitch::NoPackage) {
    // No chapter select to go to: the menu would wait for ever without
    // input, so it says so and takes input again.
    setRemark(scr_zq_get_lang_string("DEVICE_MENU_remark_no_chapter_select"));
    input_enabled = true;
    playMenuMusic();
  }
}

ENGINE_REGISTER_OBJECT(DEVICE_MENU);

}  // namespace korvanith
