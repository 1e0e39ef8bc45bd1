#pragma once
// Dialogue beats: the message buffer filled from language keys, one voice
// after another, and the box opened. The first voice of a beat is set
// directly (portrait `fc`, expression `fe`, text style `typer`); each later
// voice gets a face switch entry of its own before its lines, as the face
// scripts make them. A beat whose first voice is `kept` leaves the portrait
// and style that the last text left.
//
// The close: after a beat's last entry the buffer holds an end ("%%") unless
// that entry ends the text itself ("/%" or "%%"), so a shorter beat never
// shows the pages that a longer one left behind. Entries past the close
// are not touched.
//
// Keys are named in full in `lines(...)`, as string literals, so that the
// language files can be checked against the scenes (tests/game/lang).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "story/scene/scene.hpp"

namespace korvanith::scene {

// A speaker: its portrait, its text style and its face switch script.
struct Voice {
  double fc = 0;
  double typer = 6;
  void (*faceSwitch)(double entry, double expression) = nullptr;  // null: the narrator's switch
  bool kept = false;
};
namespace voices {
extern const Voice narrator;  // no portrait, style 6
extern const Voice zared;     // portrait 1, style 30 (10 in the light world)
extern const Voice ziriru;    // portrait 2, style 31 (6 while his hood is on)
extern const Voice dorodo;    // portrait 4, style 7
extern const Voice dadodi;    // portrait 5, style 32
extern const Voice king;      // portrait 20, style 36 (33 from plot 235)
extern const Voice durer;     // portrait 18, style 6
extern const Voice kept;      // whatever the last text left
}  // namespace voices

struct Lines {
  Voice voice;
  double expression = 0;
  std::vector<std::string> keys;
};
// One speaker's lines, one language key a page.
Lines lines(Voice voice, double expression, std::vector<std::string> keys);

// Where the box goes and how it behaves; unset fields keep the box's own.
struct Box {
  std::optional<double> side;  // 0 top, 1 bottom
  double skippable = 1;
  double free = 0;  // 1: the box frees the player when it goes
};

// Fills the buffer from `parts` and writes the close; gives the number of
// entries filled (face switches included).
int fillBeat(const std::vector<Lines>& parts);
// Fills the buffer and opens the box.
Action beat(std::vector<Lines> parts, Box box = {});
// Fills the buffer and opens no box: a replay that leaves its talk out
// still leaves the voice the talk would have left.
Action fill(std::vector<Lines> parts);
// A numbered message of the message database (`scr_text`), asked by the
// scene object, in a box: `msc` is the number while it shows, and its
// answers follow as the choice box runs them.
Action message(double number, Box box = {});
// Text with no box and no portrait: the buffer filled as a beat fills it
// (the first voice's style), typed by a writer standing at (dx, dy) from the
// view's top left corner; `skippable` 0 keeps cancel from completing a page.
// Wait for it with noWriter().
Action narrate(std::vector<Lines> parts, double dx, double dy, double skippable = 1);
// The "~1" of the buffer's entries `entries` replaced by `text` (a name the
// player chose), after the beat that filled them and before it is typed.
Action substitute(std::vector<int> entries, std::function<std::string(Context&)> text);
// The buffer filled as a beat fills it and typed as the battle panel's text,
// with the first voice's portrait beside it (`scr_battletext`): a figure of
// the scene that talks inside a battle. Wait for it with noWriter().
Action battleText(std::vector<Lines> parts);
// Runs `action` while the page shown (`scr_getmsgno`) is `entry`: a marker
// that turns as the talk goes on, in a scene's `during`.
Action atPage(double entry, Action action);

}  // namespace korvanith::scene
