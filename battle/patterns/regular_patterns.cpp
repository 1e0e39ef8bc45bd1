// The regular enemies' patterns: the diamond enemy's makers and vertical
// diamonds, the clubs enemy's clubs, and the tutorial's small bullets.
#include <algorithm>

#include "battle/patterns/pattern_objects.hpp"
#include "battle/patterns/pattern_tools.hpp"
#include "battle/patterns/patterns.hpp"
#include "engine/core/real.hpp"

namespace korvanith::patterns {
namespace {

constexpr double kMakerMinY = 40;      // makers start no higher than the view's top + 40
constexpr double kFromTheRight = 660;  // from the view's left: just beyond its right edge
constexpr double kLeft = 180;

}  // namespace

void diamondMakers(obj_dbulletcontroller& self) {
  double sx = 0, sy = 0;
  // The timer is tested before the soul and put back only after both tests pass. Without a soul
  // `btimer` keeps its value, so the maker comes on the first step that has one.
  if (self.btimer < self.timermax * self.ratio || !aimPoint(sx, sy)) return;
  self.btimer = 0;
  const double r = 140 + random(80), a = 30 + random(120);
  // The angle lies between 30 and 150 degrees, so the maker starts above the soul. With r = 200
  // and a = 90 and S 150 below the view's top, y would be 50 above the view and is brought down to
  // 40 inside it.
  const double y = std::max(awayY(sy, r, a), viewY() + kMakerMinY);
  passDamageAndTarget(self, make(objects::kDiamondMaker, awayX(sx, r, a), y));
}

void verticalDiamonds(obj_dbulletcontroller& self) {
  double sx = 0, sy = 0;
  if (self.btimer < 9 * self.ratio || !aimPoint(sx, sy)) return;
  self.btimer = 0;
  // Drawn before the offset: both come from the one seeded generator, so swapping the lines
  // changes the attack a seed gives.
  const double r = 140 + random(40);
  const double dx = diamondOffset();
  // `side` works as a sign: 1 starts the diamond 140 to 180 below the soul, -1 as far above it.
  passDamageAndTarget(self, make(objects::kVerticalDiamond, sx + dx, sy + r * self.side));
}

void clubsFromTheRight(obj_dbulletcontroller& self) {
  if (!spawnDue(self, 20 * self.ratio)) return;
  engine::Instance* club = make(objects::kClub, viewX() + kFromTheRight, self.miny + random(self.maxy - self.miny));
  if (club) launch(*club, 12, kLeft);
  passDamageAndTarget(self, club);
}

void darkClubs(obj_dbulletcontroller& self) {
  double sx = 0, sy = 0;
  if (self.btimer < 30 * self.ratio || !aimPoint(sx, sy)) return;
  self.btimer = 0;
  const double from = engine::req(self.side, 1) ? 315 : 225;
  engine::Instance* club = make(objects::kDarkClub, awayX(sx, 400, from), awayY(sy, 400, from));
  if (club) {
    launch(*club, 20, from + 180);
    // Takes 1 off the speed each frame, so a launch at 20 is spent after 20 frames, about halfway
    // along the 400 to the soul.
    club->friction = 1;
  }
  passDamageAndTarget(self, club);
  // Swaps 1 and -1, so the clubs come in turn from the lower right (315) and the lower left (225).
  self.side = -self.side;
}

void darkClubsAboveAndBelow(obj_dbulletcontroller& self) {
  double sx = 0, sy = 0;
  if (self.btimer < 20 * self.ratio || !aimPoint(sx, sy)) return;
  self.btimer = 0;
  const bool below = engine::req(self.side, 1);
  // `side` settles only below or above; left or right is an even draw. From 45, the upper right,
  // the club flies at 225, down through the point where the soul was.
  const double from = below ? (chance(2) ? 225 : 315) : (chance(2) ? 45 : 135);
  engine::Instance* club = make(objects::kDarkClub, awayX(sx, 400, from), awayY(sy, 400, from));
  if (club) {
    launch(*club, 20, from + 180);
    club->friction = 1;
  }
  passDamageAndTarget(self, club);
  self.side = -self.side;
}

void smallBullets(obj_dbulletcontroller& self) {
  // A fixed pace: `ratio` does not stretch it as it does for the other patterns here.
  if (!spawnDue(self, 10)) return;
  obj_regularbullet* bullet =
      regularBullet(viewX() + kFromTheRight, self.miny + random(self.maxy - self.miny), "spr_smallbullet");
  if (bullet) {
    bullet->setHspeed(-8);
    bullet->image_angle = kLeft;
  }
  passDamageAndTarget(self, bullet);
}

}  // namespace korvanith::patterns
