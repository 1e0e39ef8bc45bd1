#pragma once
// The one game fixture of the game tests: a session (save area, log, data
// folder) and a headless game in it.
//  - TestGame runs the whole runtime as the executable makes it (makeGame
//    with the game's boot), steps it frame by frame with keys held between
//    frames, and enters rooms made in code.
//  - makeBareGame makes a runtime with only files and a platform (and the
//    drawing layer's fonts when asked), for the tests of one layer.
// The fixtures of the test folders are thin layers over these.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/boot.hpp"
#include "engine/files/save_area.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/input/input.hpp"
#include "engine/input/key_codes.hpp"
#include "engine/platform/platform.hpp"
#include "engine/room/room_data.hpp"
#include "engine/runner/runner.hpp"
#include "tests/game/test_session.hpp"
#include "tests/support/source_dir.hpp"

namespace korvanith::gametest {

// The default keyboard bindings of the logical buttons.
namespace keys {
inline constexpr int kDown = engine::vk::kDown, kRight = engine::vk::kRight, kUp = engine::vk::kUp,
                     kLeft = engine::vk::kLeft;
inline constexpr int kConfirm = 'Z', kCancel = 'X', kMenu = 'C';
}  // namespace keys

// A room file's text for a room made in code: `obj_time` first (it latches
// the buttons), then `lines`; the view of `viewWidth` x `viewHeight` drawn
// on the whole 640 x 480 picture.
inline std::string testRoomText(const std::string& name, int width, int height, int viewWidth, int viewHeight,
                                const std::string& lines) {
  return "room " + name + "\nsize " + std::to_string(width) + " " + std::to_string(height) + "\nview 0 0 " +
         std::to_string(viewWidth) + " " + std::to_string(viewHeight) + " port 0 0 640 480\ninst obj_time 0 0\n" +
         lines;
}

class TestGame {
 public:
  // A headless game on the desktop over the project's data, saving in the
  // session's folder; change options() before make().
  explicit TestGame(const std::string& prefix) : session_(prefix) {
    options_.headless = true;
    options_.dataDir = projectDataDir().string();
    options_.saveDir = session_.dir().string();
  }
  virtual ~TestGame() { game_.reset(); }
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  engine::RunOptions& options() { return options_; }
  // Makes the game (again, after one made before) and runs its boot; no room
  // is entered yet. `software` draws real pixels, for screenshots.
  engine::Game& make(bool software = false) {
    game_.reset();
    engine::GameSetup setup = gameSetup();
    setup.defaultArtDir = artDir_;
    game_ = engine::makeGame(options_, setup, software);
    return *game_;
  }
  // Sprites drawn from the build's placeholder art instead of numbered
  // boxes, for a test that looks at what a sprite shows; before make().
  void usePlaceholderArt() { artDir_ = korvanithArtDir(); }
  bool made() const { return game_ != nullptr; }
  engine::Game& game() { return *game_; }

  // Replaces the room `name` of the order by the room file `text`.
  void setRoom(const std::string& name, const std::string& text) {
    std::vector<std::string> errors;
    engine::RoomData data = engine::parseRoom(text, name + ".room", errors);
    for (const auto& e : errors) ADD_FAILURE() << e;
    game_->setRoomData(name, std::move(data));
  }
  // Starts the game in the room `name` of the order.
  void enter(const std::string& name) {
    const int index = game_->roomOrder().find(name);
    ASSERT_GE(index, 0) << name;
    game_->start(index);
  }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) game_->step();
  }
  // Whether an instance is still there. Asked by id: a removed instance is
  // freed at the end of its frame, so its pointer must not be read after a step.
  bool alive(engine::InstanceId id) const { return game_->world().findAny(id) != nullptr; }
  // Keys are virtual-key codes, held across frames until released.
  void hold(int key, bool down = true) { game_->input()->setKey(key, down); }
  void release(int key) { hold(key, false); }
  // Down for one frame.
  void press(int key) {
    hold(key);
    step();
    release(key);
  }

  TestSession& session() { return session_; }
  const std::filesystem::path& dir() const { return session_.dir(); }
  const std::vector<std::string>& log() const { return session_.log(); }
  int logged(const std::string& part) const { return session_.logged(part); }
  void writeFile(const std::string& name, const std::string& bytes) const { session_.writeFile(name, bytes); }
  std::string readFile(const std::string& name) const { return session_.readFile(name); }
  bool fileExists(const std::string& name) const { return session_.fileExists(name); }

 protected:
  TestSession session_;
  engine::RunOptions options_;
  std::string artDir_;
  std::unique_ptr<engine::Game> game_;
};

// What a bare runtime is made of.
struct BareGameOptions {
  engine::PlatformKind platform = engine::PlatformKind::Desktop;
  std::filesystem::path saveDir;  // the player's files
  std::filesystem::path dataDir;  // the game's files
  bool loadAssets = false;        // the sprite and sound manifests of dataDir
  std::string systemLanguage;     // "en" or "ja" overrides the system's; empty keeps it
  int replyDelayFrames = 3;       // from a console request to its reply
  bool fonts = false;             // the drawing layer's font registry, without a renderer
};

// A runtime with files and a platform only: no boot (the globals are left
// as they are), no rooms. The platform's replies are the runtime's
// asynchronous events, as in a whole game.
inline std::unique_ptr<engine::Game> makeBareGame(const BareGameOptions& o) {
  engine::GameConfig config;
  config.dataDir = o.dataDir.string();
  config.loadAssets = o.loadAssets;
  auto game = std::make_unique<engine::Game>(config);
  game->setFiles(std::make_unique<engine::SaveArea>(o.saveDir, o.dataDir));
  engine::PlatformConfig pc;
  pc.replies = &game->async();
  pc.saveFolder = o.saveDir;
  pc.language = o.systemLanguage;
  pc.replyDelayFrames = o.replyDelayFrames;
  game->setPlatform(engine::makePlatform(o.platform, std::move(pc)));
  if (o.fonts) game->setGraphics(std::make_unique<engine::Graphics>(game->sprites()));
  return game;
}

}  // namespace korvanith::gametest
