#pragma once
// The dark-world field controller as the player sees it: dark rooms hold
// one, the player opens its menu by setting `menuno` 0 and `interact` 5 and
// locks its menu button for two frames. (The light world's menu,
// obj_overworldc, is the party's: party/lightmenu.)
//
// The controller is the overworld's; the menu that runs behind it belongs
// to the party layer above (party/darkmenu), which installs itself here.
// Without an installed menu a stand-in gives the player back as soon as its
// own lockout has run out, so a press never leaves the player standing for
// good.
#include <array>
#include <memory>

#include "engine/object/instance.hpp"

namespace korvanith {

class obj_darkcontroller;

// The dark-world menu behind its controller: the controller hands it its
// step and its draw.
class DarkMenuBehind {
 public:
  virtual ~DarkMenuBehind() = default;
  virtual void step() = 0;
  virtual void draw() = 0;
  // The menu's own fields, shown in the state dump with the controller's.
  virtual void walkFields(engine::GlobalsVisitor& v) = 0;
};
using DarkMenuMaker = std::unique_ptr<DarkMenuBehind> (*)(obj_darkcontroller& controller);
// Every controller created from now on gets its menu from `maker`.
void installDarkMenu(DarkMenuMaker maker);

// The dark-world field menu and party panel.
class obj_darkcontroller : public engine::Instance {
  ENGINE_OBJECT(obj_darkcontroller, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  // The dark-world field controller makes the party's followers as its room begins.
  void onCreate() override;
  void onStep() override;
  void onDraw() override;

  // The menu behind this controller; null without one.
  DarkMenuBehind* behind() { return behind_.get(); }

  double threebuffer = -1;
  double twobuffer = -1;
  double charcon = 0;  // 1: the bottom panel of hero boxes is wanted
  // The party count that the party scripts keep up to date: the occupied
  // slots, and by hero 1..3 (index hero - 1) whether it is in the party and
  // its slot (left as it was when the hero is gone).
  double chartotal = 0;
  std::array<double, 3> havechar{}, charpos{};
  double atalk = 0;  // talk actions in this room; the glow-tile puzzle reads it, nothing raises it

 private:
  std::unique_ptr<DarkMenuBehind> behind_;
};

}  // namespace korvanith
