#pragma once
// The chooser of the intro and the game-over screen: labels on the dark
// screen with a glowing soul for a cursor. It fades in, takes the answer,
// fades out and removes itself. Three modes (`TYPE`):
//   0  two answers side by side, none picked until left or right is pressed;
//   2  a vertical list the creator fills;
//   3  the name grid (user event 0 switches to it), the name in NAMESTRING.
// The answer is the global `choice`: -1 from creation until the answer.
// While it fades out it keeps the mood channel `flag[20]` at 1, which fades
// the texts around it.
#include <string>

#include "engine/object/instance.hpp"
#include "frame/language/name_grids.hpp"

namespace korvanith {

class DEVICE_CHOICE : public engine::Instance, public NameGrid {
  ENGINE_OBJECT(DEVICE_CHOICE, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onUser(int index) override;  // 0: the name grid
  void walkFields(engine::GlobalsVisitor& v) override;

  static constexpr double kTwoAnswers = 0, kList = 2, kNameGrid = 3;

  double TYPE = kTwoAnswers;
  double IDEALX = 150, IDEALY = 180;
  double xoff = 0, yoff = 0;
  std::string NAMESTRING;
  double STRINGMAX = 12;
  double ONEBUFFER = 0;
  double fadebuffer = 10;
  double FINISH = 0;
  // Set by the creator while the text that asks is still being typed or
  // waits for its own confirm: confirm waits too, so the press that goes on
  // with a text never answers a question not yet seen whole.
  bool holdConfirm = false;

  // The opacity of the fade: (10 - fadebuffer) / 10, at most 1.
  double opacity() const;

 private:
  void moveCursor();
  void answer();
  void typeName();
  void runCommand(const std::string& command, bool& erase);
  void finish();
  void steerHeart();
  bool selectable(double column, double row) const;
  const std::string& cell(double column, double row) const;
};

}  // namespace korvanith
