#pragma once
// A room as its file describes it. Room files are plain text, one statement a
// line, so that a person can read and edit them:
//
//   # a comment
//   room room_example
//   size 640 480
//   speed 30
//   colour 0x000000            (0xBBGGRR or decimal)
//   persistent false
//   view 0 0 320 240 port 0 0 640 480 [follow=obj_name hborder=160 vborder=120]
//   background sprite=bg_sky depth=10000 x=0 y=0 htile=1 vtile=0 hspeed=0 vspeed=0 foreground=0 alpha=1
//   tile sprite=tiles depth=1000000 left=0 top=0 w=20 h=20 x=40 y=60 xscale=1 yscale=1 alpha=1 hrepeat=1 vrepeat=1
//                              (hrepeat and vrepeat lay the tile that many times
//                              across and down, side by side: a wall of tiles)
//   code hook_name             (room creation code, a function the game registers)
//   inst obj_name X Y xscale=1 yscale=1 angle=0 depth=D code=hook_name
//   meta key value...          (data for the game: world, area)
//
// Instances are created in the order of their lines.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ViewSpec {
  bool enabled = false;
  double x = 0, y = 0, w = 640, h = 480;
  double portX = 0, portY = 0, portW = 640, portH = 480;
  // The view follows the first instance of this object, keeping it at least
  // the borders away from the view's edges, inside the room.
  std::string follow;
  double hborder = 0, vborder = 0;
};

struct BackgroundSpec {
  std::string sprite;
  double depth = 1000000;
  double x = 0, y = 0;
  bool htiled = false, vtiled = false;
  double hspeed = 0, vspeed = 0;
  bool foreground = false;
  bool visible = true;
  double alpha = 1;
  uint32_t blend = 0xFFFFFF;
};

struct TileSpec {
  std::string sprite;
  double left = 0, top = 0, width = 0, height = 0;  // the part of the sprite
  double x = 0, y = 0;
  double xscale = 1, yscale = 1;
  double alpha = 1;
  uint32_t blend = 0xFFFFFF;
  int hrepeat = 1, vrepeat = 1;  // copies across and down, each one tile further on
};

struct TileLayerSpec {
  double depth = 1000000;
  std::vector<TileSpec> tiles;
};

struct RoomInstanceSpec {
  std::string object;
  double x = 0, y = 0;
  double xscale = 1, yscale = 1, angle = 0;
  std::optional<double> depth;
  std::string code;  // creation-code hook, run after the instance's Create
  int line = 0;
};

struct RoomData {
  std::string name;
  double width = 640, height = 480;
  double speed = 30;
  uint32_t colour = 0;
  bool persistent = false;
  ViewSpec view;
  std::vector<BackgroundSpec> backgrounds;
  std::vector<TileLayerSpec> tileLayers;  // one per depth
  std::vector<RoomInstanceSpec> instances;
  std::string creationCode;
  std::map<std::string, std::string> meta;
};

// Parses a room file. Each problem is reported as "FILE:LINE: message";
// the lines that parse are kept, so a partly broken room still loads.
RoomData parseRoom(const std::string& text, const std::string& fileName, std::vector<std::string>& errors);
// Writes a room back in the same format.
std::string formatRoom(const RoomData& room);

}  // namespace engine
