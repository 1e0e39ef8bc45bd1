#pragma once
// What the patterns share: the places they spawn by (the view's corner V,
// the soul's aim point S, the box), the game's seeded random numbers, the
// spawn count, and making bullets and handing them the attack's values.
#include <string_view>

#include "battle/patterns/obj_dbulletcontroller.hpp"
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/bullets.hpp"

namespace korvanith {

class obj_heart;

namespace patterns {

// ---- places
double viewX();
double viewY();
// The soul, or null while there is none.
obj_heart* soul();
// The soul's aim point S, its position + (8, 8); false while there is no soul.
bool aimPoint(double& sx, double& sy);
// B: the first box the soul cannot enter; G: the bullet box. Null when none.
obj_battlesolid* solidBox();
obj_growtangle* bulletBox();
// The point at distance `r` in direction `degrees` from (x, y).
double awayX(double x, double r, double degrees);
double awayY(double y, double r, double degrees);

// ---- random numbers, from the game's seeded generator
double random(double n);  // a real in [0, n)
int pick(int n);          // a whole number in 0 .. n - 1
bool chance(int in);      // one chance in `in`
// The horizontal offset of the rising diamonds: -100 to 100, but one time in
// four -10 to 10.
double diamondOffset();

// ---- pacing
// True (and `btimer` back to 0) once `btimer` has reached `every`.
bool spawnDue(obj_dbulletcontroller& self, double every);
// One of three intervals by the enemies still in battle: 1, 2 or 3.
double byEnemies(double one, double two, double three);

// ---- bullets
// A regular bullet with the sprite; null when none was made (no soul).
obj_regularbullet* regularBullet(double x, double y, std::string_view sprite);
// An object of the enemies or the bosses, by name; null when this build has none.
engine::Instance* make(std::string_view object, double x, double y);
// The attack's damage and target only; the bullet keeps its own graze values.
void passDamageAndTarget(const obj_dbulletcontroller& self, engine::Instance* bullet);
// All the attack's values (scr_bullet_inherit).
void passAll(const obj_dbulletcontroller& self, engine::Instance* bullet);
// A number field of an object made by name; logged once when it shows none.
void setField(engine::Instance* instance, std::string_view field, double value);
// Motion and look: speed and direction, with the drawn angle along it.
void launch(engine::Instance& bullet, double speed, double direction);

}  // namespace patterns
}  // namespace korvanith
