#pragma once
// The fixed room order and the state of the running room.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprites.hpp"
#include "engine/object/object_registry.hpp"
#include "engine/room/room_data.hpp"

namespace engine {

class Game;
class Instance;

struct RoomEntry {
  int index = 0;
  std::string name;
  std::vector<std::string> columns;  // the rest of the order line (world, area)
};

// The room order file: one room a line, "INDEX NAME [more columns]", index 0 up.
class RoomOrder {
 public:
  // Reads the order; problems are reported as "FILE:LINE: message".
  bool load(const std::string& text, const std::string& fileName, std::vector<std::string>& errors);
  void add(const std::string& name);  // appends (tests build orders in code)
  int count() const { return static_cast<int>(rooms_.size()); }
  int find(const std::string& name) const;  // -1 when unknown
  const RoomEntry& entry(int index) const { return rooms_.at(static_cast<size_t>(index)); }
  bool valid(int index) const { return index >= 0 && index < count(); }

 private:
  std::vector<RoomEntry> rooms_;
  std::map<std::string, int> byName_;
};

struct BackgroundLayer {
  BackgroundSpec spec;
  SpriteIndex sprite = kNoSprite;
};

struct Tile {
  TileSpec spec;
  SpriteIndex sprite = kNoSprite;
};

// Tile layers are addressed by depth: hidden, shifted or faded as a whole.
struct TileLayer {
  double depth = 0;
  bool visible = true;
  double xoffset = 0, yoffset = 0;
  double alpha = 1;
  std::vector<Tile> tiles;
};

// The running room. Everything here may change at run time.
struct RoomState {
  int index = -1;
  std::string name;
  double width = 640, height = 480;
  double speed = 30;
  uint32_t colour = 0;
  bool showColour = true;
  bool persistent = false;
  ViewSpec view;
  // The object the view follows (from `view.follow`); kNoObject: none.
  ObjectId viewFollow = kNoObject;
  // While set, the follow leaves the view where the game put it (a scene,
  // a pan or a shake is moving it).
  bool viewFollowHeld = false;
  std::vector<BackgroundLayer> backgrounds;
  std::vector<TileLayer> tileLayers;

  TileLayer* tileLayer(double depth);
};

// Named code that room files attach to a room or an instance.
using RoomCode = std::function<void(Game&)>;
using InstanceCode = std::function<void(Instance&)>;

class CodeHooks {
 public:
  static CodeHooks& get();
  void addRoomCode(const std::string& name, RoomCode fn) { room_[name] = std::move(fn); }
  void addInstanceCode(const std::string& name, InstanceCode fn) { inst_[name] = std::move(fn); }
  const RoomCode* roomCode(const std::string& name) const;
  const InstanceCode* instanceCode(const std::string& name) const;

 private:
  std::map<std::string, RoomCode> room_;
  std::map<std::string, InstanceCode> inst_;
};

}  // namespace engine

// Registers a room creation-code hook before main: ENGINE_ROOM_CODE(name) { ...game... }
#define ENGINE_ROOM_CODE(Name)                                                                   \
  static void engine_room_code_##Name(::engine::Game& game);                                     \
  [[maybe_unused]] static const bool engine_room_code_reg_##Name =                               \
      (::engine::CodeHooks::get().addRoomCode(#Name, engine_room_code_##Name), true);            \
  static void engine_room_code_##Name([[maybe_unused]] ::engine::Game& game)

// Registers an instance creation-code hook: ENGINE_INSTANCE_CODE(name) { ...self... }
#define ENGINE_INSTANCE_CODE(Name)                                                               \
  static void engine_inst_code_##Name(::engine::Instance& self);                                 \
  [[maybe_unused]] static const bool engine_inst_code_reg_##Name =                               \
      (::engine::CodeHooks::get().addInstanceCode(#Name, engine_inst_code_##Name), true);        \
  static void engine_inst_code_##Name([[maybe_unused]] ::engine::Instance& self)
