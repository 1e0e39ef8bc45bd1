#pragma once
// The whole game in a real dark-world room, as the executable makes it with
// --room, with the room's field controller and its menu: keys are tapped as
// a player taps them, and the party can be given a past first. The save
// folder outlives one game, so a second game can start from what the first
// one wrote.
#include <filesystem>
#include <string>

#include "engine/audio/audio.hpp"
#include "frame/state/game_state.hpp"
#include "frame/trophies/obj_event_manager.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/party_members.hpp"
#include "tests/game/test_game.hpp"

namespace korvanith::darkmenu_test {

inline constexpr int kDown = gametest::keys::kDown, kRight = gametest::keys::kRight, kUp = gametest::keys::kUp,
                     kLeft = gametest::keys::kLeft;
inline constexpr int kZ = gametest::keys::kConfirm, kX = gametest::keys::kCancel, kC = gametest::keys::kMenu;
inline constexpr const char* kRoom = "room_castle_town";

class MenuGame : public gametest::TestGame {
 public:
  explicit MenuGame(const std::string& prefix = "darkmenu") : TestGame(prefix) {}

  // A new game in `room` over the same save folder. The room's controller
  // is made after the player when the room holds none.
  engine::Game& make(const std::string& room = kRoom, const std::string& platform = "desktop", bool software = false) {
    options().platform = platform;
    options().room = room;
    engine::Game& g = TestGame::make(software);
    g.start(g.roomOrder().find(room));
    if (!g.world().exists<obj_darkcontroller>()) g.world().create<obj_darkcontroller>(0, 0);
    step();
    return g;
  }
  // A new game over the same save folder, from the start-up chain.
  engine::Game& makeFromStart() {
    options().platform = "desktop";
    options().room.clear();
    engine::Game& g = TestGame::make();
    g.start(0);
    return g;
  }
  // Steps until `room` runs; false after `limit` frames.
  bool runUntilRoom(const std::string& room, int limit = 600) {
    for (int i = 0; i < limit && game().roomName() != room; ++i) step();
    return game().roomName() == room;
  }

  // Zared and Ziriru join, with a few items, weapons and armours to use.
  void giveTheFullParty() {
    GameState& g = global();
    scr_getchar(2);
    scr_getchar(3);
    g.hp = {0, 50, 60, 30};
    g.gold = 120;
    g.item = {1, 2, 4, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g.weapon = {5, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g.armor = {1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g.keyitem = {1, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g.chararmor1[2] = 2;
  }

  // Down for one frame, up the next; then `after` frames more.
  void tap(int key, int after = 2) {
    press(key);
    step(after);
  }
  // Down for `frames` frames, then up (no frame is stepped for the release).
  void holdFor(int key, int frames) {
    hold(key);
    step(frames);
    release(key);
  }
  // The menu button, with the frames it takes for the top row to be open.
  void openMenu() { tap(kC, 3); }

  // The voices of a sound that exist now (a sound plays for a few frames).
  int voicesOf(const std::string& sound) {
    engine::Audio& audio = *game().audio();
    const int id = audio.bank().find(sound);
    int n = 0;
    for (engine::VoiceId v : audio.voices()) n += audio.soundOf(v) == id ? 1 : 0;
    return n;
  }
  void quiet() { game().audio()->stopAll(); }

  // The run's trophy manager, reporting as on the consoles that have trophies.
  obj_event_manager* trophies() {
    obj_event_manager* manager = game().world().first<obj_event_manager>();
    if (!manager) manager = game().world().create<obj_event_manager>(0, 0);
    manager->init();
    manager->enable_trophies();
    return manager;
  }

  obj_darkcontroller& controller() { return *game().world().first<obj_darkcontroller>(); }
  DarkMenu& menu() { return *darkMenuOf(controller()); }
  obj_mainchara& player() { return *game().world().first<obj_mainchara>(); }
  std::filesystem::path path(const std::string& name) const { return dir() / name; }
};

}  // namespace korvanith::darkmenu_test
