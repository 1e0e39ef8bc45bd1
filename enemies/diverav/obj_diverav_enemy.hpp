#pragma once
// The diverav (enemy type 13), a dusty diver of the forest. Its act lets the
// player blow its dust off by pressing confirm quickly: nine counted presses
// with no pause of 20 frames make it clean, which fills its mercy for the
// battle; Ziriru's act opens the same press window for every diverav at
// once, and spares them all when all are clean already. Its other act with
// Ziriru makes the automatic Zared miss every enemy. It attacks with
// hopping rabbits or a carrot thrower, and keeps its place at the victory.
#include "enemies/regular/obj_regularenemy.hpp"

namespace korvanith {

class obj_diverav_enemy : public obj_regularenemy {
  ENGINE_OBJECT(obj_diverav_enemy, obj_regularenemy)
 public:
  void onCreate() override;
  void onUser(int index) override;  // 2: one dust puff; the rest is the regular enemy's
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double blowamt = 0;  // dust blown so far; squashes the sprite
  double blown = 0;    // 1: clean for the rest of the battle
  double blowing = 0;  // 1: its press window is open
  double blowtimer = 180, blow_wait = 0, blowbuffer = 3, blowanimtimer = 0;
  double bunnycount = 0;  // in the acting diverav: the diveravs not yet clean
  engine::InstanceId bunnyid = engine::kNoone;
  double shakeamt = 0, onoff = 0, ashake = 0;
  double animsiner = 0;

 protected:
  bool performAct(int actingValue) override;
  void stepAct() override;
  void chooseTalk() override;
  void attack() override;
  bool slidesAtVictory() const override { return false; }

 private:
  void pressWindow();
  void openEveryWindow();
  void drawPressed(double drawX, double scale);
  double startWidth_ = 0;
};

}  // namespace korvanith
