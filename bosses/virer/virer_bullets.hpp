#pragma once
// The Virer's attack objects, made by the dispatcher's Virer range of
// patterns by name: the suit bombs and the heart bomb's burst, the spade
// rings, the portals, the carousel's horses, the scythe cross, the big
// scythes and the finale's falling scythes. Each belongs to the bullet family, so the end
// of the bullet phase removes whatever is left of it.
#include <vector>
#include "battle/soul/bullets.hpp"

namespace korvanith {

// A bomb that falls, ticks faster and faster and bursts by its suit. It is
// not a bullet itself: touching it does nothing.
class obj_suitbomb : public obj_bulletparent {
  ENGINE_OBJECT(obj_suitbomb, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 0;  // 0 spade, 1 diamond, 2 heart, 3 club
  double con = 0, timer = 0, maxtimer = 20, explodedraw = 0;

 private:
  void burst();
};

// The harmless centre of a heart bomb's four hearts, which circle it as it
// flies at the soul. Once it is far outside the view it goes, so that
// bursts do not gather off screen.
class obj_heartbomb_blast : public obj_bulletparent {
  ENGINE_OBJECT(obj_heartbomb_blast, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}
  void walkFields(engine::GlobalsVisitor& v) override;

  double pause = 0, spin = 0, ring = 0, made = 0;
  engine::InstanceId hearts[4] = {engine::kNoone, engine::kNoone, engine::kNoone, engine::kNoone};
  static constexpr double kFarOutside = 100;  // pixels beyond the view
};

// A ring of spades that flies in round the box's centre, stops, and lets
// its spades go one by one through the centre and out.
class obj_spadering : public obj_bulletparent {
  ENGINE_OBJECT(obj_spadering, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}
  void walkFields(engine::GlobalsVisitor& v) override;

  double maxspade = 8, grav = 0.2, size = 1, special = 0, side = 0, startang = 0;
  double t = 0, release = 0, next = 0;
  std::vector<engine::InstanceId> spades;
};

// The Virer in a portal: it opens, fires its shot (a diamond, a fan of five
// spades, or nothing for its entrance) and closes.
class obj_virer_teleport : public obj_bulletparent {
  ENGINE_OBJECT(obj_virer_teleport, obj_bulletparent)
 public:
  void onCreate() override;
  void onStep() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 0, con = 0, timer = 0, sndcon = 0;

 private:
  void fire();
};

// A horse of the carousel: it rides round the box, harmless on the far
// side, and bobs as it goes.
class obj_carouselbullet : public obj_collidebullet {
  ENGINE_OBJECT(obj_carouselbullet, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;  // its hit leaves it riding
  void walkFields(engine::GlobalsVisitor& v) override;

  double siner = 0, sinspeed = 1, vsin = 0, altmode = 0, t = 0;
  double centrex = 0;
  bool placed = false;
};

// One scythe of a cross of four that pulses through the box's centre while
// the cross turns; the first of them, the king, builds the cross and may
// swing a blade across the box.
class obj_centerscythe : public obj_collidebullet {
  ENGINE_OBJECT(obj_centerscythe, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;  // its hit leaves it in the cross
  void walkFields(engine::GlobalsVisitor& v) override;

  double centerx = 320, centery = 120, radius = 150;
  double sine = 0, sinespeed = 1.4, dir = 0, dirspeed = 1.5, insanity = 1, un = 0, rotspeed = 0;
  double chasecon = 1, king = 0, type = 0, scythetimer = -5, scythesidex = 1;
  double passwait = 0;
  engine::InstanceId blade = engine::kNoone;

 private:
  void buildCross();
  void swingBlade();
};

// A big scythe that turns as it swings across the box (`type` 0 across, 1
// up and down, any other straight on), with a pulsing glow of itself
// behind it. Its hit leaves it swinging.
class obj_bigscythe : public obj_collidebullet {
  ENGINE_OBJECT(obj_bigscythe, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double type = 0, anglespeed = -8, siner = 0;
  double centrex = 0, centrey = 0;  // the box it swings across, where it was made
};

// A scythe of the finale: it falls spinning, bursts near the floor into a
// column that widens and narrows, and its hit keeps a share of the party's
// HP while they stand high enough.
class obj_laserscythe : public obj_collidebullet {
  ENGINE_OBJECT(obj_laserscythe, obj_collidebullet)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onUser(int index) override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double spin = 1;  // 0: the giant one, which does not spin
  double burst = 0, narrowing = 0;
  double keepx = 0, keepy = 0, keepangle = 0, keepscale = 2;

  // The party's HP after a hit of `damage`: a share kept while the average
  // is 10 or more, else the all-party damage.
  static void hitParty(double damage);
};

}  // namespace korvanith
