/*
 * Reads the sprite manifest from JSON into entries and a palette, and answers colour questions for
 * both. readArtManifest goes through worlds, characters and sprites, fills gaps with defaults and
 * adds each problem to the caller's list without throwing it. coloursOf and worldOf look in the
 * palette first; an unnamed character gets colours worked out from its name, an unnamed world
 * plain greys. The small readers at the top treat a value of the wrong JSON type like a missing
 * one.
 */
#include "engine/assets/art/art_manifest.hpp"

#include <nlohmann/json.hpp>

namespace engine::art {

namespace {

// Serves both directions, roleFromName and roleName, so a new role needs just one row here.
constexpr std::pair<Role, const char*> kRoleNames[] = {
    {Role::Character, "character"}, {Role::Portrait, "portrait"}, {Role::Tile, "tile"},
    {Role::Wall, "wall"},           {Role::Floor, "floor"},       {Role::Door, "door"},
    {Role::Item, "item"},           {Role::Bullet, "bullet"},     {Role::Soul, "soul"},
    {Role::UiFrame, "ui_frame"},    {Role::Icon, "icon"},         {Role::FontDigit, "font_digit"},
    {Role::Label, "label"},         {Role::Prop, "prop"},         {Role::Effect, "effect"},
    {Role::Backdrop, "backdrop"},
};

// Bright, saturated colours for characters the manifest gives none.
constexpr uint32_t kBodyColours[] = {0xe8553a, 0xf0a030, 0xffff40, 0x90d040, 0x40c0a0, 0x40b0f0, 0x6070f0,
                                     0xa060f0, 0xf060c0, 0xff6060, 0x80e0e0, 0xc0c0f0, 0xf0f0f0, 0xd0d0d0,
                                     0xff8040, 0xffe890, 0x20a0a0, 0x8040c0, 0x2040c0, 0xc03030, 0x60e0a0,
                                     0xf0c0e0, 0xc0e020, 0xe0a0ff};
constexpr uint32_t kHairColours[] = {0x3a2418, 0x6a4020, 0xe0c060, 0x202020, 0xa03020, 0xe0e0e0, 0x304080};
constexpr uint32_t kSkinColours[] = {0xf4d0a8, 0xe0b088, 0xc08860, 0x906040, 0xf0e0d0};

// The same hash as artHash. The colours of unnamed characters hang on its value, so a change here
// repaints them.
uint32_t nameHash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

// Empty parts are kept: "a||b" gives three parts with an empty one in the middle, and "a|" gives
// two. Only an empty string gives an empty list.
std::vector<std::string> splitBars(const std::string& s) {
  std::vector<std::string> out;
  if (s.empty()) return out;
  size_t from = 0;
  for (;;) {
    const size_t bar = s.find('|', from);
    out.push_back(s.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
    if (bar == std::string::npos) return out;
    from = bar + 1;
  }
}

// Frames past the end repeat the last part, so an entry need not spell out each frame: with two
// parts, frame 5 gets the second. A negative frame gets the first.
std::string pick(const std::vector<std::string>& list, int frame) {
  if (list.empty()) return {};
  const size_t i = static_cast<size_t>(std::max(0, frame));
  return list[std::min(i, list.size() - 1)];
}

// A number with a fraction is not an integer to the JSON library, so it gives the fallback as
// well.
int intAt(const nlohmann::json& a, size_t i, int fallback) {
  return (a.is_array() && a.size() > i && a[i].is_number_integer()) ? a[i].get<int>() : fallback;
}

std::string stringAt(const nlohmann::json& e, const char* key) {
  const auto it = e.find(key);
  return (it != e.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

// Anything else, a missing value included, faces down.
Facing facingFrom(const std::string& s) {
  if (s == "left") return Facing::Left;
  if (s == "right") return Facing::Right;
  if (s == "up") return Facing::Up;
  return Facing::Down;
}

Rgba colourAt(const nlohmann::json& e, const char* key, Rgba fallback, const std::string& where,
              std::vector<std::string>& errors) {
  const std::string text = stringAt(e, key);
  // A missing colour is no error and takes the fallback silently; one that can't be parsed is
  // reported and then takes it too.
  if (text.empty()) return fallback;
  const auto c = parseColour(text);
  if (!c) errors.push_back(where + ": " + key + " is not a #rrggbb colour: " + text);
  return c.value_or(fallback);
}

// Apart from every wall and floor, and from the characters the manifest
// names, so that the main cast keeps its colours to itself.
bool standsApart(Rgba c, const ArtPalette& palette) {
  // The distances are squared and so are the limits, which saves the root. One wall, floor or
  // named body that is too near is enough to refuse the colour; hair and skin are not compared.
  for (const auto& [name, w] : palette.worlds)
    if (distance2(c, w.wall) < kApartDistance2 || distance2(c, w.floor) < kApartDistance2) return false;
  for (const auto& [name, named] : palette.characters)
    if (distance2(c, named.body) < kCastApartDistance2) return false;
  return true;
}

}  // namespace

std::optional<Role> roleFromName(const std::string& name) {
  // The match is exact, capitals included.
  for (const auto& [role, text] : kRoleNames)
    if (name == text) return role;
  return std::nullopt;
}

const char* roleName(Role role) {
  for (const auto& [r, text] : kRoleNames)
    if (r == role) return text;
  return "prop";
}

std::string ArtEntry::textOf(int frame) const { return pick(texts, frame); }
std::string ArtEntry::shapeOf(int frame) const { return pick(shapes, frame); }

std::optional<Rgba> parseColour(const std::string& text) {
  // Only the long form passes: a short "#f80" has four characters and is refused.
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint32_t v = 0;
  for (size_t i = 1; i < 7; ++i) {
    const char c = text[i];
    // Stays -1 for a character that is no hex digit, which ends the parse below.
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return std::nullopt;
    // Each digit moves the earlier ones up by four bits, so "#ff8000" ends as 0xff8000.
    v = v * 16 + static_cast<uint32_t>(d);
  }
  return rgb(v);
}

CharacterColours ArtPalette::coloursOf(const std::string& who) const {
  const auto it = characters.find(who);
  if (it != characters.end()) return it->second;
  const uint32_t h = nameHash(who);
  constexpr size_t kBodies = std::size(kBodyColours);
  // The first colour that stands apart, from the name's place on in steps
  // that visit them all (7 and the count share no factor), so names that
  // lose their first pick spread over the others.
  static_assert(kBodies % 7 != 0);
  // Stands if no colour passes the test below: a crowded palette still gives the name a steady
  // colour.
  Rgba body = rgb(kBodyColours[h % kBodies]);
  // The table has 24 colours: from place 20 the search goes on to 3, 10, 17 and 0, and has seen
  // each once after 24 steps.
  for (size_t i = 0; i < kBodies; ++i) {
    const Rgba c = rgb(kBodyColours[(h + 7 * i) % kBodies]);
    if (standsApart(c, *this)) {
      body = c;
      break;
    }
  }
  // Hair and skin use higher bits of the hash than the first body pick, so two names with the same
  // body colour can still differ in them.
  return {body, rgb(kHairColours[(h >> 8) % std::size(kHairColours)]),
          rgb(kSkinColours[(h >> 16) % std::size(kSkinColours)])};
}

WorldColours ArtPalette::worldOf(const std::string& world) const {
  const auto it = worlds.find(world);
  if (it != worlds.end()) return it->second;
  // The same greys readArtManifest uses when a world leaves out its wall or floor.
  return {rgb(0x808080), rgb(0x404040)};
}

// Returns what could be read even when there are errors; the caller decides what they mean. Only a
// document or "sprites" section that is no object gives an empty list of entries for certain.
ArtManifest readArtManifest(const nlohmann::json& doc, std::vector<std::string>& errors) {
  ArtManifest out;
  if (!doc.is_object()) {
    errors.push_back("the manifest is not a JSON object");
    return out;
  }
  // Worlds and characters may be left out without a message; sprites may not.
  if (const auto w = doc.find("worlds"); w != doc.end() && w->is_object())
    for (auto it = w->begin(); it != w->end(); ++it) {
      const std::string where = "worlds." + it.key();
      out.palette.worlds[it.key()] = {colourAt(*it, "wall", rgb(0x808080), where, errors),
                                      colourAt(*it, "floor", rgb(0x404040), where, errors)};
    }
  if (const auto c = doc.find("characters"); c != doc.end() && c->is_object())
    for (auto it = c->begin(); it != c->end(); ++it) {
      const std::string where = "characters." + it.key();
      out.palette.characters[it.key()] = {colourAt(*it, "body", rgb(0xe0e0e0), where, errors),
                                          colourAt(*it, "hair", rgb(0x3a2418), where, errors),
                                          colourAt(*it, "skin", rgb(0xf4d0a8), where, errors)};
    }
  const auto sprites = doc.find("sprites");
  if (sprites == doc.end() || !sprites->is_object()) {
    errors.push_back("the manifest has no \"sprites\" object");
    return out;
  }
  // The library keeps object keys sorted, so the entries come out in order of name, not in the
  // order of the text.
  for (auto it = sprites->begin(); it != sprites->end(); ++it) {
    const nlohmann::json& e = it.value();
    if (!e.is_object()) {
      errors.push_back(it.key() + ": not an object");
      continue;
    }
    ArtEntry a;
    a.name = it.key();
    const auto frames = e.find("frames");
    // At least one frame, as with the sides below, so that a sheet has an area: 0 or a negative
    // number becomes 1.
    a.frames = std::max(1, frames != e.end() && frames->is_number_integer() ? frames->get<int>() : 1);
    const auto size = e.value("size", nlohmann::json::array());
    // Each side falls back alone: a size of [32] gives 32 by 16.
    a.width = std::max(1, intAt(size, 0, 16));
    a.height = std::max(1, intAt(size, 1, 16));
    const std::string role = stringAt(e, "role");
    // A missing role reads as an empty name and is reported like an unknown one; the entry is kept
    // in both cases.
    if (const auto r = roleFromName(role)) a.role = *r;
    else errors.push_back(a.name + ": unknown role \"" + role + "\"; drawn as a prop");
    a.who = stringAt(e, "who");
    // Without "who" the sprite's own name is looked up, so its colours come from that name.
    if (a.who.empty()) a.who = a.name;
    a.facing = facingFrom(stringAt(e, "facing"));
    a.world = stringAt(e, "world");
    a.texts = splitBars(stringAt(e, "text"));
    a.shapes = splitBars(stringAt(e, "shape"));
    a.glyphs = stringAt(e, "glyphs");
    a.symbol = stringAt(e, "symbol");
    const auto letters = e.find("letter_height");
    if (letters != e.end() && letters->is_number_integer()) a.letterHeight = std::max(0, letters->get<int>());
    const auto expr = e.find("expression");
    if (expr != e.end() && expr->is_number_integer()) a.expression = expr->get<int>();
    const auto inner = e.find("inner");
    // Needs exactly four elements, or inner stays as it was. An element that is no integer takes
    // the matching edge of the whole sprite, which is why width and height are read earlier.
    if (inner != e.end() && inner->is_array() && inner->size() == 4)
      a.inner = std::array<int, 4>{intAt(*inner, 0, 0), intAt(*inner, 1, 0), intAt(*inner, 2, a.width),
                                   intAt(*inner, 3, a.height)};
    out.entries.push_back(std::move(a));
  }
  return out;
}

}  // namespace engine::art
