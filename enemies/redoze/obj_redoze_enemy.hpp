#pragma once
// The redoze (enemy type 11), a drowsy eye of the field. It says nothing in
// its talk. It attacks only while it cannot yet be spared: its eye sweeps
// toward the party and fires bursts of shots whenever it lines up with the
// soul, fewer and shorter bursts the more redozes still attack. Doze puts
// it to sleep (a full spare); Ziriru's lullaby does too and tires every
// enemy, and with several enemies left puts Zared to sleep as well; the
// blanket makes the automatic Zared miss every enemy. A hit wakes a
// sleeping redoze and takes the sleep's mercy back. Beaten, it flies off.
#include "enemies/regular/obj_regularenemy.hpp"

namespace korvanith {

class obj_redoze_enemy : public obj_regularenemy {
  ENGINE_OBJECT(obj_redoze_enemy, obj_regularenemy)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double eyecon = 0;  // 0 idle look, 10 wind-down, 20 shooting, 999 asleep
  double eye_angle = 0, eye_radius = 0, eyex = 0, eyey = 0;
  double addup = 0;  // the idle sweep's way, which picks the body frame
  double spinspeed = 0;
  double redozetotal = 0;  // redozes that attack this turn
  double maxshot = 0;      // bursts allowed this attack
  double shotcount = 0, totalshotcount = 0, shotbuffer = 0;
  double sleeping = 0;
  double sleep_index = 5;  // the falling-asleep frame; plays once a battle
  double lullabied = 0;    // the lullaby that plays next (0 the first); the same in every redoze
  double lullatimer = 0;
  engine::InstanceId zirsing = engine::kNoone;  // the marker singing in Ziriru's place

 protected:
  bool performAct(int actingValue) override;
  void stepAct() override;
  void openTalk() override;
  void attack() override;
  std::string battleLine() const override;

 private:
  void shoot();
  void windDown();
  void sweepIdle();
  void fallAsleep();
  void startLullaby();
  void endLullaby();
  void drawEye(double drawX);
  double lullabyVoice_ = 0;
};

}  // namespace korvanith
