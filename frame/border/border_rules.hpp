#pragma once
// Which border picture the console shows and how visible it is, decided each
// frame from the room, the story and the screens that own the moment. Plain
// rules over plain facts, so that every case can be checked without a screen.
#include <optional>
#include <string>

namespace korvanith {

inline constexpr const char* kBorderLightSprite = "spr_screenborder_light";
inline constexpr const char* kBorderDarkSprite = "spr_screenborder_dark";
inline constexpr const char* kBorderSimpleSprite = "spr_screenborder_simple";

// What the rules look at. A scene's field is set only while that scene exists.
struct BorderFacts {
  double room = -1;
  double darkzone = 0;
  double plot = 0;
  bool savepoint = false;        // an obj_savepoint is in the room
  bool completion_save = false;  // a completion copy (slot 3, 4 or 5) exists
  bool writer = false;           // a writer is typing
  std::optional<double> classevent_lightsoff;  // obj_unusedclassevent's lightsoff
  std::optional<double> davaroom_con;          // obj_davaroom's con
  std::optional<double> failure_event;         // DEVICE_FAILURE's EVENT
  std::optional<double> credits_timer;         // obj_credits' timer
};

// The frame service's share of the border: its visibility and fades.
struct BorderFade {
  double border_alpha = 1;
  bool border_fade_in = false;
  bool border_fade_out = false;
  double border_fade_value = 0.025;
  bool loaded = false;
};

enum class BorderKind { Dynamic, Simple, None };
// "Dynamic" or "ダイナミック", "Simple" or "シンプル"; anything else draws none.
BorderKind borderKind(const std::string& screen_border_id);

// The outcome of one frame: the picture to draw (empty for none) and the new
// value of `disable_border` (nothing when the kind leaves it alone).
struct BorderChoice {
  std::string sprite;
  std::optional<bool> disable_border;
};

BorderChoice dynamicBorder(const BorderFacts& facts, BorderFade& fade);
BorderChoice simpleBorder(const BorderFacts& facts, BorderFade& fade);
BorderChoice chooseBorder(BorderKind kind, const BorderFacts& facts, BorderFade& fade);

// The frame service's begin-step fade: a fade-out request wins.
void stepBorderFade(BorderFade& fade);

// While no border is drawn: false in a room with a save point, then true in
// the rooms that must not offer the border setting; otherwise unchanged.
bool disableBorderWithoutBorder(const BorderFacts& facts, bool current);

}  // namespace korvanith
