#pragma once
// The running game: the frame loop over the instances of the current room,
// room changes, and the services every object reaches through it. Tests and
// the executable drive the same object, one `step()` a frame.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprites.hpp"
#include "engine/collision/collision.hpp"
#include "engine/core/async.hpp"
#include "engine/core/random.hpp"
#include "engine/gfx/display.hpp"
#include "engine/object/world.hpp"
#include "engine/room/rooms.hpp"

namespace engine {

class Graphics;
class Audio;
class Input;
class Platform;
class SaveArea;
class AsyncFiles;
class Trace;

struct GameConfig {
  std::string dataDir = ".";   // the game's shipped files (data/, lang/)
  std::string saveDir;         // the user's files; empty: the default folder
  uint64_t seed = 1;
  bool headless = true;
  bool software = false;       // draw pixels in headless mode (screenshots)
  std::string platform = "desktop";
  std::vector<std::string> launchParameters;
  bool loadAssets = true;      // read the manifests and the room order from dataDir
  std::string artDir;          // the build's generated placeholder sheets; empty: none
  std::string version;         // the program's version, as --version prints it
};

class Game {
 public:
  explicit Game(GameConfig config);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The game most recently constructed and not yet destroyed, for scripts
  // that are plain functions.
  static Game& current();
  static bool hasCurrent();

  const GameConfig& config() const { return config_; }

  // ---- services
  World& world() { return world_; }
  Collision& collision() { return collision_; }
  Sprites& sprites() { return sprites_; }
  RoomOrder& roomOrder() { return order_; }
  Random& random() { return random_; }
  AsyncQueue& async() { return async_; }
  Graphics* graphics() { return graphics_.get(); }
  // Whether a draw call leaves a mark: a renderer paints pixels, or the
  // drawing layer notes where texts and sprites land. A plain headless run
  // does neither, so work done only to be drawn may be left out then; the
  // drawing state (colour, alpha, font) is still kept as drawing keeps it.
  bool drawingShows() const;
  Audio* audio() { return audio_.get(); }
  Input* input() { return input_.get(); }
  Platform* platform() { return platform_.get(); }
  SaveArea* files() { return files_.get(); }
  AsyncFiles* asyncFiles() { return asyncFiles_.get(); }
  Display& display() { return display_; }
  // The event trace; it writes nothing until opened (see trace.hpp).
  Trace& trace() { return *trace_; }
  void setGraphics(std::unique_ptr<Graphics> g);
  void setAudio(std::unique_ptr<Audio> a);
  void setInput(std::unique_ptr<Input> i);
  void setPlatform(std::unique_ptr<Platform> p);
  void setFiles(std::unique_ptr<SaveArea> f);
  void setAsyncFiles(std::unique_ptr<AsyncFiles> f);

  // ---- the frame
  // Enters the first room (index 0, or the given one) if not yet started.
  void start(int roomIndex = 0);
  bool started() const { return currentRoom_.index >= 0; }
  void step();
  uint64_t frame() const { return frame_; }
  // Called before each frame's latch, for scripted input.
  void setBeforeFrame(std::function<void(Game&)> fn) { beforeFrame_ = std::move(fn); }

  // ---- rooms
  RoomState& room() { return currentRoom_; }
  int roomIndex() const { return currentRoom_.index; }
  const std::string& roomName() const { return currentRoom_.name; }
  double roomSpeed() const { return currentRoom_.speed; }
  // Frames a second as measured in real time, which the windowed runner
  // tells; 0 while not measured, and in a headless run, whose frames keep no
  // real time. The audio clock goes by it, else by the room speed.
  double measuredFrameRate() const { return measuredFrameRate_; }
  void setMeasuredFrameRate(double framesPerSecond) { measuredFrameRate_ = framesPerSecond; }
  void setRoomSpeed(double speed);
  // Asks for a room change at the end of this step. False for an unknown room.
  bool gotoRoom(int index);
  bool gotoRoom(const std::string& name);
  bool gotoNextRoom() { return gotoRoom(currentRoom_.index + 1); }
  bool gotoPreviousRoom() { return gotoRoom(currentRoom_.index - 1); }
  int pendingRoom() const { return pendingRoom_; }
  // Keeps this room's instances while another room runs.
  void setRoomPersistent(bool on) { currentRoom_.persistent = on; }
  // Reads and parses a room file; an unreadable file gives an empty room.
  RoomData loadRoomData(int index, std::vector<std::string>& errors) const;
  // Supplies room data without files (tests).
  void setRoomData(const std::string& name, RoomData data) { roomOverrides_[name] = std::move(data); }

  void restart() { restartPending_ = true; }
  void end() { ended_ = true; }
  bool ended() const { return ended_; }

  // ---- drawing helpers that also work without a renderer
  void drawSpriteExt(SpriteIndex s, double frame, double x, double y, double xs, double ys, double angle,
                     uint32_t colour, double alpha);

  // The state as JSON: frame, room, globals and instances (with the fields
  // each object's class shows, see Instance::walkFields).
  std::string dumpJson() const;

 private:
  template <typename F>
  void runPhase(F&& event);
  void dispatchAsync();
  void runAlarms();
  void runMotionAndAnimation();
  void runCollisions();
  void runViewFollow();
  void runDraw();
  void changeRoom(int index);
  void traceRoomChange(const std::string& from, int to);
  void enterRoom(int index);
  void doRestart();

  GameConfig config_;
  Sprites sprites_;
  World world_;
  Collision collision_;
  RoomOrder order_;
  Random random_;
  AsyncQueue async_;
  Display display_;
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<SaveArea> files_;
  std::unique_ptr<AsyncFiles> asyncFiles_;
  std::unique_ptr<Trace> trace_;

  RoomState currentRoom_;
  double measuredFrameRate_ = 0;
  struct KeptRoom {
    RoomState state;
    std::vector<std::unique_ptr<Instance>> instances;
  };
  std::map<int, KeptRoom> keptRooms_;
  std::map<std::string, RoomData> roomOverrides_;
  int pendingRoom_ = -1;
  bool restartPending_ = false;
  bool ended_ = false;
  uint64_t frame_ = 0;
  std::function<void(Game&)> beforeFrame_;
  Game* previousCurrent_ = nullptr;
  Trace* previousTrace_ = nullptr;
};

}  // namespace engine
