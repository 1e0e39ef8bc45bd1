#pragma once
// Texts in the battle panel and in enemy bubbles.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_writer;

// The message buffer as a panel text: a writer at the view's (30, 376) laid
// out as a box writer, and a portrait of `fc` at (26, 380); both are kept in
// the controller's `battlewriter` and `myface`. Gives the writer.
obj_writer* scr_battletext();
// The same with no portrait (`fc` 0) in the panel style (`typer` 4).
obj_writer* scr_battletext_default();

// An enemy's speech bubble: its frame at (x, y) and a writer at (x + 5, y + 5)
// 5 depth units in front, typing the message buffer in the current style;
// the bubble goes once its writer is gone.
class obj_battleblcon : public engine::Instance {
  ENGINE_OBJECT(obj_battleblcon, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;

  engine::InstanceId mywriter = engine::kNoone;
};

// Where a bubble's text may go, in room pixels: inside its body, as far in
// from the right as its writer starts from the left.
struct BubbleTextArea {
  double left = 0, top = 0, right = 0, bottom = 0;
};
BubbleTextArea bubbleTextArea(const obj_battleblcon& bubble);

// An enemy's speech at (x, y), typing the message buffer: kind 0 a bare
// writer, kinds 1 to 8 a bubble (1 its own look, 2 vertical, 3 long, 4 to 6
// the clubs bubble's three frames, 7 the reversed long one, 8 the tall long
// one); gives the writer or the bubble, the caller's `mywriter` or
// `myblcon`. Any other kind makes nothing.
engine::Instance* scr_enemyblcon(double x, double y, double kind);

// Closes every text writer and every portrait (the panel's and the bubbles').
void closeBattleTexts();
// Closes every portrait.
void closePortraits();
// Closes every text writer (and so every bubble).
void closeWriters();
// True while any text writer exists.
bool anyWriter();

}  // namespace korvanith
