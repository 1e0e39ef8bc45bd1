#include "story/field/checkers/obj_checker_animtest.hpp"

#include "battle/enemy_contract.hpp"
#include "battle/turn_scripts.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "rooms/readables/readables.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_checker_animtest);

namespace {

using namespace scene;
using Self = obj_checker_animtest;

constexpr const char* kCastleRoom = "room_cc_6f";
constexpr double kScale = 2;
constexpr double kCrownX = 24, kCrownY = 10;
constexpr double kCrownTilt = -45, kCrownLift = 10;
constexpr double kCrownFling = 5, kCrownGravity = 0.5, kCrownFriction = 0.2, kCrownSlide = 1;
constexpr double kBlownAway = 3;  // the crown's speed when the gust lets go of it
constexpr double kShrinkFrom = 0.25, kShrinkTo = 0.4;
constexpr double kFloorAbove = 30;
constexpr double kHopX = 40, kHopY = 46, kLanding = 4;
constexpr double kLegsTucked = 2;
constexpr double kOutOfTheBattle = 720;
constexpr double kReadableWidth = 1.6;

engine::Instance* crownOf(Context& c) { return liveInstance(c, c.as<Self>().crown); }

Wait crownLanded() {
  return until([](Context& c) {
    const engine::Instance* m = crownOf(c);
    return !m || m->y >= c.as<Self>().maxy - m->spriteHeight() - kCrownLift;
  });
}

}  // namespace

void obj_checker_animtest::onCreate() {
  con = 0;
  if (game().roomName() == kCastleRoom) {
    secondtime = 1;
    con = 1;
    image_xscale = image_yscale = kScale;
  }
}

// The crown fall: each row waits its frames from the one before (the
// castle's waits are shorter).
const Scene& obj_checker_animtest::crownFall() {
  static const Scene kFall{
      {
          {1,
           {does<Self>([](Self& s) {
             s.image_speed = 0;
             s.image_index = 0;
             obj_marker* m =
                 scr_dark_marker(s.x + kCrownX, s.y + kCrownY, s.game().sprites().find("spr_smallchecker_crown"));
             m->image_xscale = m->image_yscale = kScale;
             m->depth = s.depth - 1;
             s.crown = m->id;
           })},
           timer(2, 30)},
          {3,
           {does<Self>([](Self& s) {
             if (s.windsound == 0) snd_play("snd_wing");
             s.windsound = 1;
           })},
           until([](Context& c) {
             const engine::Instance* m = crownOf(c);
             return !m || m->hspeed() >= kBlownAway;
           }),
           {},
           to(4)},
          {4,
           {does<Self>([](Self& s) {
             s.maxy = s.y + s.spriteHeight();
             if (engine::Instance* m = s.game().world().find(s.crown)) {
               m->image_angle = kCrownTilt;
               m->y -= kCrownLift;
               m->gravity = kCrownGravity;
               m->setHspeed(kCrownFling);
               m->friction = kCrownFriction;
             }
           })},
           crownLanded(),
           {does<Self>([](Self& s) {
             engine::Instance* m = s.game().world().find(s.crown);
             if (!m) return;
             m->y += kCrownLift;
             m->image_angle = 0;
             m->gravity = 0;
             m->setVspeed(0);
             m->friction = 0;
             m->setHspeed(kCrownSlide);
             if (s.secondtime != 1) return;
             // The castle keeps the crown where it fell: it can be read.
             auto* readable = s.game().world().create<obj_readable_room1>(m->x, m->y);
             readable->image_xscale = kReadableWidth;
             readable->image_yscale = 1;
             readable->setHspeed(kCrownSlide);
             s.interactcrown = readable->id;
           })},
           timer(5, [](Context& c) { return c.as<Self>().inCastle(30, 10); })},
          {6,
           {sound("snd_item"), does<Self>([](Self& s) {
              s.image_speed = kShrinkFrom;
              s.maxy = s.y + s.spriteHeight() - kFloorAbove;
            })},
           until([](Context& c) { return c.self.image_speed >= kShrinkTo; }),
           {does<Self>([](Self& s) {
             s.image_speed = 0;
             s.image_index = 1;
           })},
           timer(7, [](Context& c) { return c.as<Self>().inCastle(30, 10); })},
          {8,
           {does<Self>([](Self& s) {
             s.x += kHopX;
             s.y += kHopY;
             s.sprite_index = s.game().sprites().find("spr_smallchecker_legtuck");
             s.image_index = 0;
             s.image_speed = s.inCastle(0.25, 0.5);
             s.setVspeed(s.inCastle(-3, -6));
             s.gravity = s.inCastle(1, 2);
           })},
           // Down again onto its floor (it starts the hop just above it).
           until([](Context& c) { return c.self.vspeed() > 0 && c.self.y >= c.as<Self>().maxy - kLanding; }),
           {does<Self>([](Self& s) {
             s.y = s.maxy;
             s.gravity = 0;
             s.setVspeed(0);
           })},
           timer(9, [](Context& c) { return c.as<Self>().inCastle(30, 10); })},
          {10,
           {does<Self>([](Self& s) { s.setHspeed(s.inCastle(3, 6)); })},
           until([](Context& c) { return c.self.x >= c.self.game().room().view.x + kOutOfTheBattle; }),
           {does<Self>([](Self& s) { s.endTheBattle(); })},
           stay()},
      },
      {
          {3, {[](Context& c) {
             if (engine::Instance* m = crownOf(c)) m->setHspeed(m->hspeed() + c.as<Self>().inCastle(0.2, 0.4));
           }}},
          {6, {does<Self>([](Self& s) { s.image_speed += s.inCastle(0.01, 0.02); })}},
          {8, {does<Self>([](Self& s) {
             if (s.image_index < kLegsTucked) return;
             s.image_speed = 0;
             s.image_index = kLegsTucked;
           })}},
          {10, {does<Self>([](Self& s) { s.image_angle -= s.inCastle(5, 10); })}},
      },
  };
  return kFall;
}

// No enemy is left, so the next phase is the win; the boss is gone with it.
void obj_checker_animtest::endTheBattle() {
  GameState& g = global();
  for (double& m : g.monster) m = 0;
  scr_attackphase();
  game().world().with<obj_monsterparent>([](obj_monsterparent& m) { m.destroy(); });
  destroy();
}

void obj_checker_animtest::onStep() {
  if (engine::req(type, kCrownFall)) playScene(crownFall());
}

void obj_checker_animtest::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, secondtime);
  ENGINE_FIELD(v, maxy);
  ENGINE_FIELD(v, windsound);
}

}  // namespace korvanith
