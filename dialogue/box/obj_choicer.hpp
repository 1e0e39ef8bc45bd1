#pragma once
// The choice boxes that a "\C" code opens: `obj_choicer_old`, two options
// side by side with the labels in the question's text, and `obj_choicer_neo`,
// two to four options with labels of their own from `choicemsg`. The answer
// goes to `choice`, and one frame later the dialogue box shows message
// `msc` + 1 with a new writer and portrait.
#include <array>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_choicer_old : public engine::Instance {
  ENGINE_OBJECT(obj_choicer_old, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onUser(int index) override;  // 0: confirm (scenes may fire it)
  void onDraw() override;

  double mychoice = 0;
  double canchoose = 0;
  double choiced = 0;
  double dar = 1;
  double hx = 0, hy = 0;  // the heart, from the view's top left
  double top = 0;         // 1: under a box at the top

 private:
  void place();
};

class obj_choicer_neo : public engine::Instance {
  ENGINE_OBJECT(obj_choicer_neo, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onUser(int index) override;  // 0: confirm (scenes may fire it)
  void onDraw() override;
  void onRoomStart() override;

  double mychoice = -1;
  double canchoose = 0;
  double choiced = 0;
  double choicetotal = 1;  // options - 1, set by the writer
  double dar = 1;
  double remfc = 0;
  double d_add = 0;
  double hx = 0, hy = 0;
  std::array<double, 4> heartposx{}, heartposy{}, textposx{}, textposy{};
  double candraw = 0;

 private:
  void layout();
};

// Hands the answer to the dialogue box, when there is one: its portraits and
// writer go, `msc` grows by 1, `scr_text` fills the buffer and the box sets
// up a new writer and portrait. `restoredFc` (when not negative) is put back
// into `fc` first.
void answerChoiceInBox(double restoredFc);

// Where a choice box goes when it opens: under the box, or by the player
// when there is no box; at the bottom when there is neither.
bool choiceAtTop(double dar);

}  // namespace korvanith
