// The optional boss's patterns: suit bombs, the carousels of horses, spade
// rings, teleporting Virers, dark club volleys, rising diamonds and the
// scythe cross. The finale is virer_finale.cpp.
#include "battle/battle_state.hpp"
#include "battle/patterns/pattern_objects.hpp"
#include "battle/patterns/pattern_tools.hpp"
#include "battle/patterns/patterns.hpp"
#include "battle/soul/obj_heart.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/object_registry.hpp"
#include "frame/audio/sound_effects.hpp"

namespace korvanith::patterns {
namespace {

constexpr double kSpade = 0, kDiamond = 1, kHeart = 2, kClub = 3;  // the suit bombs' `type`
constexpr double kBombStart = -80;                   // the bombs start above the room
constexpr double kFanOfSpades = 1, kOneDiamond = 0;  // the teleports' `type`
constexpr double kStraightOn = 3;                    // a big scythe's `type` that does not swing

engine::Game& game() { return engine::Game::current(); }

// The box's centre, or where it would stand.
void boxCentre(double& bx, double& by) {
  if (const obj_battlesolid* box = solidBox()) {
    bx = box->x;
    by = box->y;
  } else {
    bx = viewX() + 320;
    by = viewY() + 170;
  }
}

void horse(obj_dbulletcontroller& self, double x, double y, double siner, double frame, double altmode, double vsin,
           double sinspeed) {
  engine::Instance* h = make(objects::kCarouselHorse, x, y);
  if (!h) return;
  h->image_index = frame;
  setField(h, "siner", siner);
  setField(h, "vsin", vsin);
  setField(h, "sinspeed", sinspeed);
  setField(h, "altmode", altmode);
  passAll(self, h);
}

}  // namespace

void suitBombs(obj_dbulletcontroller& self) {
  const int type = static_cast<int>(self.type);
  if (!spawnDue(self, type == 45 ? 18 : type == 49 ? 20 : 12)) return;
  const obj_growtangle* g = bulletBox();
  const double gx = g ? g->x : viewX() + 320;
  const double x = pick(2) == 0 ? gx - 180 - random(100) : gx + 180 + random(100);
  double suit = kSpade;
  if (type == 45 || type == 46) {
    // A heart is drawn once more, so hearts are rarer.
    suit = pick(4);
    if (engine::req(suit, kHeart)) suit = pick(4);
  } else if (type == 47) {
    suit = kDiamond;
  } else if (type == 49) {
    suit = kHeart;
  } else if (type == 50) {
    suit = kClub;
  }
  engine::Instance* bomb = make(objects::kSuitBomb, x, kBombStart);
  setField(bomb, "type", suit);
  passAll(self, bomb);
}

void bigScythes(obj_dbulletcontroller& self) {
  const int type = static_cast<int>(self.type);
  if (type == 56) {
    if (!spawnDue(self, 29)) return;
  } else if (!engine::req(self.made, 0)) {
    return;
  }
  self.made = 1;
  double bx = 0, by = 0;
  boxCentre(bx, by);
  // From the box's left: how far, and how fast each one turns.
  const double from = type == 56 ? 250 : type == 57 ? 140 : type == 58 ? 150 : 200;
  engine::Instance* scythe = make(objects::kBigScythe, bx - from, by);
  if (!scythe) return;
  if (type == 56) {
    // A line of scythes that run off to the right ever faster, without swinging.
    scythe->image_angle = random(90);
    setField(scythe, "type", kStraightOn);
    scythe->friction = -0.25;
    scythe->setHspeed(1);
  } else {
    scythe->image_angle = 270 + random(120);
    if (type == 57) setField(scythe, "anglespeed", -12);
    if (type == 58) setField(scythe, "anglespeed", -17);
  }
  // The fastest keeps its own values.
  if (type != 58) passAll(self, scythe);
}

void carousel(obj_dbulletcontroller& self) {
  if (!engine::req(self.made, 0)) return;
  self.made = 1;
  double bx = 0, by = 0;
  boxCentre(bx, by);
  if (engine::req(self.type, 61)) {
    const double phase = random(300);
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        const double y = by - 80 + 80 * i;
        horse(self, bx + 150, y, 42 * j, 0, 2, phase, 1.1);
        horse(self, bx + 150, y, 42 * j + 21, chance(50) ? 2 : 1, 1, phase, 1.1);
      }
    return;
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 7; ++j) horse(self, bx + 150, by - 80 + 80 * i, 18 * j, 0, 3, 9 * j, 1.15);
}

// Each ring type: how often a ring comes, its spades and their pull, how
// big they are and how fast the ring lets them go.
struct RingKind {
  int type;
  double every, maxspade, grav, size, special;
  bool mirrored;  // `side` drawn at random, and the soul keeps its speed at 5
};
constexpr RingKind kRings[] = {
    {65, 60, 10, 0.4, 1, 0, false},
    {66, 30, 6, 3, 1.5, 0, false},
    {67, 20, 4, 0.2, 1, 1, false},
    {68, 54, 10, 0.45, 1, 0, true},
};

void spadeRings(obj_dbulletcontroller& self) {
  const RingKind* kind = &kRings[0];
  for (const RingKind& k : kRings)
    if (engine::req(self.type, k.type)) kind = &k;
  if (kind->mirrored)
    if (obj_heart* s = soul()) s->wspeed = 5;
  if (!spawnDue(self, kind->every)) return;
  double bx = 0, by = 0;
  boxCentre(bx, by);
  engine::Instance* ring = make(objects::kSpadeRing, bx, by);
  setField(ring, "maxspade", kind->maxspade);
  setField(ring, "grav", kind->grav);
  if (kind->size > 1) setField(ring, "size", kind->size);
  if (kind->special > 0) setField(ring, "special", kind->special);
  if (kind->mirrored) setField(ring, "side", pick(2));
  passAll(self, ring);
}

void virerTeleports(obj_dbulletcontroller& self) {
  const bool diamonds = engine::req(self.type, 71);
  if (battle().turntimer < (diamonds ? 20 : 30) || !spawnDue(self, diamonds ? 9 : 20)) return;
  double bx = 0, by = 0;
  boxCentre(bx, by);
  const double x = pick(2) == 0 ? bx - 100 - random(100) : bx + 100 + random(100);
  const double y = pick(2) == 0 ? by - random(100) : by + random(100);
  engine::Instance* teleporter = make(objects::kTeleport, x, y);
  setField(teleporter, "type", diamonds ? kOneDiamond : kFanOfSpades);
  passAll(self, teleporter);
  // Only what the Virer fires hurts.
  setField(teleporter, "active", 0);
}

void darkClubVolleys(obj_dbulletcontroller& self) {
  double sx = 0, sy = 0;
  if (self.btimer < 18 || !aimPoint(sx, sy)) return;
  self.btimer = 0;
  const bool below = engine::req(self.side, 1);
  const double from = below ? (pick(2) == 0 ? 225 : 315) : (pick(2) == 0 ? 45 : 135);
  engine::Instance* club = make(objects::kDarkClub, awayX(sx, 360, from), awayY(sy, 360, from));
  if (club) {
    setField(club, "type", 2);
    launch(*club, 20, from + 180);
    club->friction = 1;
  }
  passDamageAndTarget(self, club);
  self.side = -self.side;
}

void risingDiamonds(obj_dbulletcontroller& self) {
  const obj_battlesolid* box = solidBox();
  double sx = 0, sy = 0;
  if (!box || self.btimer < 4 || !aimPoint(sx, sy)) return;
  self.btimer = 0;
  engine::Instance* diamond = make(objects::kVerticalDiamond, sx + diamondOffset(), box->y + 100);
  setField(diamond, "type", 1);
  passDamageAndTarget(self, diamond);
  setField(diamond, "timepoints", 2);
}

void diamondsBelow(obj_dbulletcontroller& self) {
  double sx = 0, sy = 0;
  if (self.btimer < 9 || !aimPoint(sx, sy)) return;
  self.btimer = 0;
  const double dx = diamondOffset();
  engine::Instance* diamond = make(objects::kVerticalDiamond, sx + dx, sy + 140 + random(40));
  passDamageAndTarget(self, diamond);
  setField(diamond, "grazepoints", 12);
  setField(diamond, "timepoints", 2);
}

void centreScythes(obj_dbulletcontroller& self) {
  if (!engine::req(self.made, 0)) return;
  self.made = 1;
  snd_play("snd_scythe");
  double bx = 0, by = 0;
  boxCentre(bx, by);
  // The first scythe makes the three others of its cross when it is created.
  if (!make(objects::kCentreScythe, bx, by)) return;
  const engine::ObjectId scythe = engine::ObjectRegistry::get().find(objects::kCentreScythe);
  game().world().with(scythe, [&self](engine::Instance& s) { passAll(self, &s); });
}

}  // namespace korvanith::patterns
