#pragma once
// What each hero looks like in battle: its body box, the frame counts of its
// animations and its fourteen sprites by role.
#include <cstddef>

#include "engine/assets/sprites.hpp"

namespace korvanith {

struct HeroFrames {
  double mywidth = 0, myheight = 0;  // the body box effects use
  double attackframes = 0, itemframes = 0, spellframes = 0, defendframes = 0;
  double actframes = 7, actreturnframes = 10;
  double attackspeed = 0.5;  // attack frames per frame
  double swingpitch = 1;     // the swing sound's pitch
};

// The sprites of one hero by role, by name in the manifest.
struct HeroSpriteNames {
  const char* field;
  const char* idle;
  const char* attackready;
  const char* attack;
  const char* itemready;
  const char* item;
  const char* spellready;
  const char* spell;
  const char* actready;
  const char* act;
  const char* defend;
  const char* hurt;
  const char* down;
  const char* victory;
};

// By hero number 1 to 3; any other number gives hero 1's.
const HeroFrames& heroFrames(double hero);
const HeroSpriteNames& heroSpriteNames(double hero);
// Zared's unarmed idle, attack-ready and attack sprites (her weapon is 0).
const HeroSpriteNames& zaredUnarmedSpriteNames();

}  // namespace korvanith
