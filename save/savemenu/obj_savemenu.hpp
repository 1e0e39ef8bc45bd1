#pragma once
// The save menu a save point opens: the slot's last summary, and Save or
// Return. One menu saves at most once; after saving it only closes.
#include <string>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_savemenu : public engine::Instance {
  ENGINE_OBJECT(obj_savemenu, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  // Cursor states.
  static constexpr double kOnSave = 0;
  static constexpr double kOnReturn = 1;
  static constexpr double kSaved = 2;

  double coord = kOnSave;
  double buffer = 3;  // frames in which confirm and cancel do nothing
  double endme = 0;
  std::string name;
  double level = 1, love = 1;
  double roome = 0;  // the room whose place name is shown
  std::string roomname;
  double d = 1;  // 1 light world, 2 dark world: every position's scale
  engine::SpriteIndex heartsprite = engine::kNoSprite;
  double time_current = 0;
  double saved = 0;  // 1 once saved: the time shown stays at the saved time
  bool save_failed = false;  // the save was tried and did not reach storage

  // What the menu says once the save was tried: saved, or that it failed.
  std::string resultText() const;
  double cur_jewel = 0;

 private:
  void close();
  void drawRows(double vx, double vy);
};

}  // namespace korvanith
