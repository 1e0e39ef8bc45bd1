#pragma once
// The whole game in a real dark-world room, as the executable makes it with
// --room, with the room's field controller and its menu: keys are tapped as
// a player taps them, and the party can be given a past first. The save
// folder outlives one game, so a second game can start from what the first
// one wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/audio/audio.hpp"
#include "engine/game.hpp"
#include "engine/input/input.hpp"
#include "engine/runner/runner.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/darkmenu/dark_menu.hpp"
#include "party/party_members.hpp"
#include "tests/game/test_session.hpp"

namespace korvanith::darkmenu_test {

inline constexpr int kDown = 40, kRight = 39, kUp = 38, kLeft = 37;
inline constexpr int kZ = 'Z', kX = 'X', kC = 'C';
inline constexpr const char* kRoom = "room_castle_town";

class MenuGame {
 public:
  explicit MenuGame(const std::string& prefix = "darkmenu") : session_(prefix) {}
  ~MenuGame() { game_.reset(); }
  MenuGame(const MenuGame&) = delete;
  MenuGame& operator=(const MenuGame&) = delete;

  // A new game in `room` over the same save folder. The room's controller
  // is made after the player when the room holds none.
  // `art`: the folder of the generated sheets, for pictures to look at.
  engine::Game& make(const std::string& room = kRoom, const std::string& platform = "desktop", bool software = false,
                     const std::string& art = "") {
    game_.reset();
    engine::RunOptions options;
    options.headless = true;
    options.dataDir = KORVANITH_DATA_DIR;
    options.saveDir = session_.dir().string();
    options.platform = platform;
    options.room = room;
    engine::GameSetup setup = gameSetup();
    setup.defaultArtDir = art;
    game_ = engine::makeGame(options, setup, software);
    game_->start(game_->roomOrder().find(room));
    if (!game_->world().exists<obj_darkcontroller>()) game_->world().create<obj_darkcontroller>(0, 0);
    step();
    return *game_;
  }

  // A new game over the same save folder, from the start-up chain.
  engine::Game& makeFromStart() {
    game_.reset();
    engine::RunOptions options;
    options.headless = true;
    options.dataDir = KORVANITH_DATA_DIR;
    options.saveDir = session_.dir().string();
    game_ = engine::makeGame(options, gameSetup(), false);
    game_->start(0);
    return *game_;
  }
  // Steps until `room` runs; false after `limit` frames.
  bool runUntilRoom(const std::string& room, int limit = 600) {
    for (int i = 0; i < limit && game_->roomName() != room; ++i) game_->step();
    return game_->roomName() == room;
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

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  // Down for one frame, up the next; then `after` frames more.
  void tap(int key, int after = 2) {
    game_->input()->setKey(key, true);
    step();
    game_->input()->setKey(key, false);
    step(after);
  }
  void hold(int key, int frames) {
    game_->input()->setKey(key, true);
    step(frames);
    game_->input()->setKey(key, false);
  }
  // The menu button, with the frames it takes for the page to be open.
  void openMenu() { tap(kC, 3); }

  // The voices of a sound that exist now (a sound plays for a few frames).
  int voicesOf(const std::string& sound) {
    engine::Audio& audio = *game_->audio();
    const int id = audio.bank().find(sound);
    int n = 0;
    for (engine::VoiceId v : audio.voices()) n += audio.soundOf(v) == id ? 1 : 0;
    return n;
  }
  void quiet() { game_->audio()->stopAll(); }

  engine::Game& game() { return *game_; }
  obj_darkcontroller& controller() { return *game_->world().first<obj_darkcontroller>(); }
  DarkMenu& menu() { return *darkMenuOf(controller()); }
  obj_mainchara& player() { return *game_->world().first<obj_mainchara>(); }

  std::filesystem::path path(const std::string& name) const { return session_.dir() / name; }
  std::string readFile(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  int linesMentioning(const std::string& part) const {
    int n = 0;
    for (const auto& line : session_.log()) n += line.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  const std::filesystem::path& dir() const { return session_.dir(); }

 private:
  TestSession session_;
  std::unique_ptr<engine::Game> game_;
};

}  // namespace korvanith::darkmenu_test
