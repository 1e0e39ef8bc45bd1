#pragma once
// What the placeholder art generator reads from the sprite manifest: for each
// sprite its size, frame count and role, with the hints its role uses (whose
// colours, which way it faces, its words); and the manifest's palette (the
// walls and floors of each world, the colours of named characters).
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/art/pixmap.hpp"

namespace engine::art {

enum class Role {
  Character,  // a figure: head, body, legs; walk frames
  Portrait,   // a face, one expression per frame (or a mouth frame)
  Tile,       // a texture that repeats
  Wall,
  Floor,
  Door,
  Item,
  Bullet,
  Soul,
  UiFrame,    // borders, box edges and corners, speech bubbles
  Icon,       // buttons and small symbols
  FontDigit,  // one glyph a frame
  Label,      // words
  Prop,       // any other thing in a room
  Effect,     // sparkles, bursts, dust
  Backdrop,   // large pictures behind a scene
};

std::optional<Role> roleFromName(const std::string& name);
const char* roleName(Role role);

enum class Facing { Down, Left, Right, Up };

struct ArtEntry {
  std::string name;
  Role role = Role::Prop;
  int frames = 1, width = 16, height = 16;
  std::string who;    // whose colours (characters, portraits, head icons)
  Facing facing = Facing::Down;
  std::string world;  // "light", "dark", ... for walls, floors and borders
  std::vector<std::string> texts;   // words, one per frame or one for all ("A|B")
  std::vector<std::string> shapes;  // shape names, one per frame or one for all
  std::string glyphs;               // font digits: the glyph of each frame
  std::string symbol;               // buttons: a shape drawn instead of words (any language)
  int letterHeight = 0;             // words: the letters' height in px, alike over a row of buttons;
                                    // 0 picks the largest that fits
  int expression = -1;              // portraits with a sprite per expression
  std::optional<std::array<int, 4>> inner;  // borders: the picture's place x, y, w, h

  // The word or shape of a frame: its own, or the last one given.
  std::string textOf(int frame) const;
  std::string shapeOf(int frame) const;
};

struct CharacterColours {
  Rgba body, hair, skin;
};

struct WorldColours {
  Rgba wall, floor;
};

struct ArtPalette {
  std::map<std::string, WorldColours> worlds;
  std::map<std::string, CharacterColours> characters;  // named in the manifest

  // A named character's colours, or colours picked from the name among those
  // that stand apart from every world's walls and floors and from the named
  // characters.
  CharacterColours coloursOf(const std::string& who) const;
  WorldColours worldOf(const std::string& world) const;
};

struct ArtManifest {
  std::vector<ArtEntry> entries;  // in the manifest's order
  ArtPalette palette;
};

// Reads the manifest document. A problem (a bad role, a bad colour) goes to
// `errors` naming the entry, and the entry is still drawn with a default.
ArtManifest readArtManifest(const nlohmann::json& doc, std::vector<std::string>& errors);

// "#rrggbb"; nullopt when malformed.
std::optional<Rgba> parseColour(const std::string& text);

// A colour is told apart from a wall or floor when its squared RGB distance
// is at least this (80 of 255 over the three channels together), and one
// character from another at this smaller one.
inline constexpr int kApartDistance2 = 80 * 80;
inline constexpr int kCastApartDistance2 = 60 * 60;

}  // namespace engine::art
