#pragma once
// The screen after the credits: go on to the next chapter, or keep playing
// this one (which restarts the game).
#include <string>

#include "engine/object/instance.hpp"

namespace korvanith {

// The texts of the two choices in `lang`.
std::string chapterContinueText(int choice, const std::string& lang);

class obj_chapter_continue : public engine::Instance {
  ENGINE_OBJECT(obj_chapter_continue, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onAlarm(int index) override;
  void onDraw() override;

  double choice = 0;      // 0 the next chapter, 1 keep playing
  double text_alpha = 0;  // the texts' opacity
  double text_offset = 40;  // pixels below their place while sliding in
  double timer = 0;       // frames since the screen began
  bool confirmed = false;
  // Shown when the next chapter could not be started.
  std::string message;

 private:
  void leave();
};

}  // namespace korvanith
