/*
 * Runs an optional boss's meeting from the heroes' walk in to the rewards, on two counters side by
 * side: `con` drives the step table, and `bulcon` drives the falling blades and the boss's flight
 * in sideEffects. Markers stand in for the party up to the battle; startBattle then puts the real
 * player and followers where the markers stand and hides the markers. The battle's outcome reaches
 * the later steps through the optional boss flag, which chooses the last words and the reward. The
 * same flag keeps the event from starting again once it has been played through.
 */
#include "story/castle/virer/obj_virerbattleevent.hpp"

#include <string>

#include "battle/display/effects.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "battle/tables/encounter_table.hpp"
#include "bosses/virer/virer_boss.hpp"
#include "dialogue/box/face_prefix.hpp"
#include "engine/core/random.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/music_streams.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/inventory/dark_lists.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_virerbattleevent;

constexpr double kVirerEncounter = 25, kKeepsTheScene = 3;
// Both ways the battle can end. onCreate removes the event from 6 up, so either one closes it for
// good.
constexpr double kKilled = 6, kEnded = 7;
// The piece's number serves two lists: reward passes 7 to the weapons after a kill and to the
// armours otherwise.
constexpr double kRewardKey = 13, kRewardPiece = 7;
constexpr double kWeaponWaits = 1, kArmourWaits = 2;
// Start, speed and the timer of step 1 belong together. The slow walk covers 2 x 83 = 166 px from
// 100 px back, the quick one 5 x 33 = 165 px from 99 px back, and both end 66 px past the battle
// place. Change one and the two entries no longer meet.
constexpr double kWalkFrom = 100, kWalk = 2, kWalkQuick = 5, kWalkAnim = 0.2, kWalkAnimQuick = 0.334;
// The jump starts at 10 px a frame to the left and loses 1 each frame, so it is spent after ten
// frames, well inside the 40 or 45 that step 12 waits.
constexpr double kJumpBack = -10, kJumpFriction = 1;
// The first blade starts at -40 and the next 100 px higher, at -140. At 24 px a frame and with the
// view at y 0 they pass 580 after 26 and 30 frames.
constexpr double kFallDx = 70, kFallTop = -40, kFallGap = 100, kFallSpeed = 24, kFallTurn = 24, kFallPast = 580;
// The flight counts 2 a pass up to 10, so it lasts five passes and carries him 80 px up and 25 px
// right.
constexpr double kFlyUp = -16, kFlyRight = 5, kFlyRate = 2, kFlyEnd = 10;
const scene::Voice kVirer{0, 35, nullptr, false};

// Null when the instance no longer exists, so callers test the result before they use it.
engine::Instance* live(engine::Game& g, engine::InstanceId which) { return g.world().find(which); }

}  // namespace

// Position is left alone here: walkIn sets it in step 1, from the battle place of the first
// monster.
void obj_virerbattleevent::onCreate() {
  GameState& g = global();
  quick = engine::req(g.tempflag[virer::kVirerMet], 1) ? 1 : 0;
  if (engine::rge(g.flag[flags::kOptionalBoss], kKilled)) {
    con = 999;
    destroy();
    return;
  }
  con = 1;
  sprite_index = game().sprites().get("spr_virer_main");
  image_xscale = image_yscale = kDarkWorldScale;
  image_speed = 0;
  bulcon = 0;
}

// The optional boss, step by step: the walk in (1 to 3), his laugh and the
// falling blades (5 to 12), the talk and the stances (14 to 21), the battle
// (23 to 28), his last words and the rewards (30 to 34), and the way back
// (35, 37). The quick entry leaves out 5 and 14 to 21.
const scene::Scene& obj_virerbattleevent::scene() {
  using namespace scene;
  // These hold the fields `s` and `r`, not the ids in them. The table is static and built on the
  // first call, when the markers don't exist yet, so each step looks the ids up as it runs.
  const Actor zared = held(&Self::s), ziriru = held(&Self::r);
  static const Scene kVirerScene{
      {
          {1, {encounterSetup(kVirerEncounter), does(&Self::walkIn)}, pick([](Context& c) {
             // The wait has to fit the speed walkIn gives the markers, because step 3 halts them
             // wherever they have got to.
             return timer(2, isQuick(c) ? 33 : 83);
           })},
          {3, {halt(held(&Self::k)), halt(zared), halt(ziriru)}, pick([](Context& c) {
             // The quick entry jumps to the laugh at 6; the full one waits 20 frames at 4 and
             // plays the first talk at 5.
             return isQuick(c) ? to(6) : timer(4, 20);
           })},
          {5,
           {sound("snd_reveal"), beat({lines(kVirer, 0, {"obj_virerbattleevent_5_0", "obj_virerbattleevent_5_1"}),
                                       lines(voices::ziriru, 0, {"obj_virerbattleevent_5_3"}),
                                       lines(kVirer, 0, {"obj_virerbattleevent_5_5"})})},
           noBox(),
           to(6)},
          {6, {animate(self(), 0.5), sound("snd_virer_laugh_a")}, timer(9, 10)},
          {10, {sound("snd_virer_portal"), does<Self>([](Self& e) { e.bulcon = 1; })}, timer(11, 10)},
          {12, {does(&Self::jumpBack)}, pick([](Context& c) {
             // The two entries part here and meet again at 23. The quick one skips step 21, where
             // the songs are freed, so it has to silence the sound itself before the battle brings
             // its own music.
             if (!isQuick(c)) return timer(13, 45);
             snd_free_all();
             return timer(22, 40);
           })},
          {14,
           {animate(self(), 0), show(zared, "spr_zaredr_annoyed"), show(ziriru, "spr_zirirur"),
            beat({lines(kVirer, 0, {"obj_virerbattleevent_14_0"}),
                  lines(voices::zared, 0, {"obj_virerbattleevent_14_2", "obj_virerbattleevent_14_3"})})},
           noBox(),
           to(15.1)},
          {15.1, {does(&Self::stances), sound("snd_swing")}, timer(16, 60)},
          {17, {beat({lines(kVirer, 3, {"obj_virerbattleevent_17_0"})})}, noBox(), to(18)},
          {18,
           {does<Self>([](Self& e) { e.jlaugh = snd_loop("snd_virer_laugh_b"); }), animate(self(), 0.25)},
           timer(19, 15)},
          {20, {beat({lines(kVirer, 0, {"obj_virerbattleevent_20_0", "obj_virerbattleevent_20_1"})})}, noBox(), to(21)},
          {21, {freeSongs(), does<Self>([](Self& e) { snd_stop(SoundRef(e.jlaugh)); })}, timer(22, 1)},
          {23, {does(&Self::startBattle)}, to(25)},
          {25, {}, until(battleBegun), {scene::visible(self(), false), does(&Self::triangles)}, to(28)},
          {28,
           {},
           until([](Context& c) { return !c.self.game().world().exists<obj_battlecontroller>(); }),
           {does<Self>([](Self&) {
             // Settles the outcome before step 30 asks for it: a kill has left 6 in the flag, and
             // whatever else is there becomes 7.
             double& boss = global().flag[flags::kOptionalBoss];
             if (!engine::req(boss, kKilled)) boss = kEnded;
           })},
           timer(29, 30)},
          {30,
           {song("previrer.ogg", 0.7, 0.75), does<Self>([](Self& e) { e.puppet(0); }),
            choose(
                killed,
                beat({lines(kVirer, 0,
                            {"obj_virerbattleevent_30k_0", "obj_virerbattleevent_30k_1", "obj_virerbattleevent_30k_2",
                             "obj_virerbattleevent_30k_3", "obj_virerbattleevent_30k_4", "obj_virerbattleevent_30k_5",
                             "obj_virerbattleevent_30k_6", "obj_virerbattleevent_30k_7", "obj_virerbattleevent_30k_8",
                             "obj_virerbattleevent_30k_9"})}),
                beat({lines(kVirer, 0,
                            {"obj_virerbattleevent_30s_0", "obj_virerbattleevent_30s_1", "obj_virerbattleevent_30s_2",
                             "obj_virerbattleevent_30s_3", "obj_virerbattleevent_30s_4", "obj_virerbattleevent_30s_5",
                             "obj_virerbattleevent_30s_6", "obj_virerbattleevent_30s_7", "obj_virerbattleevent_30s_8",
                             "obj_virerbattleevent_30s_9"})}))},
           noBox(),
           to(31)},
          {31, {does<Self>([](Self& e) { e.puppet(5); })}, timer(32, 60)},
          {33, {sound("snd_virer_laugh_c"), does(&Self::keyItem)}, noBox(), to(34)},
          {34, {does(&Self::reward)}, noBox(), to(35)},
          {35, {fadeOut(0.02)}, timer(36, 60)},
          {37,
           {set(&GameState::entrance, 2), set(&GameState::interact, 3), set(&GameState::facing, kFacingLeft),
            fadeIntoNextRoom(), gotoRoom("room_cc_prison_previrer"), [](Context& c) { c.con = 38; }},
           stay()},
      },
      {{2, {holdPlayer()}}, {16, {does(&Self::holdStances)}}},
  };
  return kVirerScene;
}

bool obj_virerbattleevent::isQuick(scene::Context& c) { return engine::truthy(c.as<Self>().quick); }
// Looks at the flag alone, so its answer counts only after the battle. The context is there just
// to give it the form that choose() takes.
bool obj_virerbattleevent::killed(scene::Context&) { return engine::req(global().flag[flags::kOptionalBoss], kKilled); }

// The heroes walk in from the left to 66 px past their battle places; the
// quick walk starts 1 px further on and is faster, to the same spot.
void obj_virerbattleevent::walkIn() {
  // The party itself is hidden and not destroyed, since startBattle needs it again. Three markers
  // do the walking in its stead.
  engine::Game& g = game();
  GameState& gs = global();
  x = gs.monstermakex[0];
  y = gs.monstermakey[0] + 100;
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) p->visible = false;
  for (engine::InstanceId fid : caterpillarGlobals().cinstance)
    if (engine::Instance* f = g.world().find(fid)) f->visible = false;
  const bool fast = engine::truthy(quick);
  for (std::size_t i = 0; i < c.size(); ++i) {
    // Each marker starts out with Dava's sprite, and the last two lines give Zared and Ziriru
    // their own. The order of `c` is therefore fixed: Dava, Zared, Ziriru.
    obj_marker* m = scr_dark_marker(gs.heromakex[i] - kWalkFrom + (fast ? 1 : 0), gs.heromakey[i],
                                    g.sprites().get("spr_davar_dark"));
    scr_depth(*m);
    m->setHspeed(fast ? kWalkQuick : kWalk);
    m->image_speed = fast ? kWalkAnimQuick : kWalkAnim;
    c[i] = m->id;
  }
  // `k`, `s` and `r` repeat the ids in `c`, so that a step can name one hero while the methods
  // loop over all three.
  k = c[0];
  s = c[1];
  r = c[2];
  if (engine::Instance* m = g.world().find(s)) m->sprite_index = g.sprites().get("spr_zaredr_dark");
  if (engine::Instance* m = g.world().find(r)) m->sprite_index = g.sprites().get("spr_zirirur");
}

// Only Zared and Ziriru change to a startled sprite; Dava jumps back in the one he walked in with.
void obj_virerbattleevent::jumpBack() {
  engine::Game& g = game();
  if (engine::Instance* m = live(g, s)) m->sprite_index = g.sprites().get("spr_zared_shock_r");
  if (engine::Instance* m = live(g, r)) m->sprite_index = g.sprites().get("spr_ziriru_shock_overworld");
  for (engine::InstanceId hero : c)
    if (engine::Instance* m = live(g, hero)) {
      m->setHspeed(kJumpBack);
      m->friction = kJumpFriction;
    }
}

void obj_virerbattleevent::stances() {
  engine::Game& g = game();
  // In the order of `c`. At 0.25 a frame Dava's last image, 6, comes after 24 frames and the
  // others' 5 after 20, both within the 60 frames of step 16.
  const char* poses[3] = {"spr_davab_attack", "spr_zaredb_attack", "spr_zirirub_attack"};
  for (std::size_t i = 0; i < c.size(); ++i)
    if (engine::Instance* m = live(g, c[i])) {
      m->sprite_index = g.sprites().get(poses[i]);
      m->image_index = 0;
      m->image_speed = 0.25;
    }
}

// Each stance stops on its last frame: Dava's 6, the others' 5.
void obj_virerbattleevent::holdStances() {
  // Runs on each frame of the wait at 16, the only time the poses play. Left to itself the
  // animation would start over after its last image.
  for (std::size_t i = 0; i < c.size(); ++i) {
    engine::Instance* m = live(game(), c[i]);
    const double last = i == 0 ? 6 : 5;
    if (m && m->image_index >= last) {
      m->image_index = last;
      m->image_speed = 0;
    }
  }
}

void obj_virerbattleevent::startBattle() {
  engine::Game& g = game();
  const auto& followers = caterpillarGlobals().cinstance;
  obj_mainchara* p = g.world().first<obj_mainchara>();
  // The markers have walked and jumped since the party was hidden, so the player is moved to where
  // his marker ended up before he is shown; otherwise he would appear at his old place.
  if (engine::Instance* m = live(g, k); p && m) {
    p->x = m->x;
    p->y = m->y;
  }
  // At most two followers are placed, the first on Zared's marker and the second on Ziriru's. With
  // fewer followers, or a marker gone, that place is passed over.
  for (std::size_t i = 0; i < 2 && i < followers.size(); ++i) {
    auto* f = g.world().find<obj_caterpillarchara>(followers[i]);
    engine::Instance* m = live(g, i == 0 ? s : r);
    if (!f || !m) continue;
    f->x = m->x;
    f->y = m->y;
    scr_caterpillar_interpolate(*f);
    f->visible = true;
  }
  scr_caterpillar_facing(kFacingRight);
  if (p) p->visible = true;
  // The markers would double the party that has just been shown. They are hidden, not destroyed,
  // so their ids stay good.
  for (engine::InstanceId hero : c)
    if (engine::Instance* m = live(g, hero)) m->visible = false;
  scene::Context ctx{*this, con};
  scene::battle({kVirerEncounter, kKeepsTheScene, true, "virer.ogg"})(ctx);
  // Starts the flight in sideEffects, which runs later in this same pass. The blades are long done
  // by then: even the quick entry leaves them 50 frames.
  bultimer = 0;
  bulcon = 10;
}

// Step 25 waits for the controller to appear and step 28 for it to go. Without the first wait, 28
// could find no controller before the battle had begun and take it for finished.
bool obj_virerbattleevent::battleBegun(scene::Context& c) {
  return c.self.game().world().exists<obj_battlecontroller>();
}

// The triangles turn behind the battle, unless flashing is to be reduced.
void obj_virerbattleevent::triangles() {
  // The menu's setting that stills the dark box's corners also keeps
  // flashing backdrops off.
  const double on = engine::req(global().flag[flags::kStillBoxCorners], 1) ? 0 : 1;
  // Reaches only the triangles that exist at this moment, which is why step 25 calls it after the
  // controller has appeared.
  game().world().with<obj_virerbg_triangle_real>([on](obj_virerbg_triangle_real& t) { t.on = on; });
}

void obj_virerbattleevent::puppet(double condition) {
  game().world().with<obj_virer_body>([condition](obj_virer_body& b) {
    // Condition 5 touches nothing but the condition and its timer, so the body goes on from the
    // look that puppet(0) gave it in step 30. Any other value, not just 0, takes the reset below.
    if (engine::req(condition, 5)) {
      b.condition = 5;
      b.timer = 0;
      return;
    }
    b.fade = 1;
    b.dancelv = 0;
    b.floatsinerspeed = 1;
    b.condition = 0;
  });
}

// Key item 13 into the list, or, with the list full, left in the chest of
// the room before, as the weapon and the armour are.
void obj_virerbattleevent::keyItem() {
  // Has to come before `noroom` is read, as it is this call's answer. The flag is written only
  // when the key item didn't fit.
  scr_keyitemget(kRewardKey, *this);
  const bool full = engine::truthy(noroom);
  if (full) global().flag[flags::kOptionalBossKeyWaits] = 1;
  using namespace scene;
  // Both actions are built on the first call and kept; which of them runs is decided afresh each
  // time.
  static const Action got = beat({lines(voices::narrator, 0, {"obj_virerbattleevent_33_0"})});
  static const Action leftBehind = beat({lines(voices::narrator, 0, {"obj_virerbattleevent_33_full"})});
  Context ctx{*this, con};
  (full ? leftBehind : got)(ctx);
}

void obj_virerbattleevent::reward() {
  // One reading of the flag decides the item, the note left for the chest and the line spoken, so
  // the three agree.
  const bool wasKilled = engine::req(global().flag[flags::kOptionalBoss], kKilled);
  if (wasKilled)
    scr_weaponget(kRewardPiece, *this);
  else
    scr_armorget(kRewardPiece, *this);
  // The same field keyItem used a step earlier, now holding the answer for the weapon or armour.
  // With no room left after a kill the flag becomes 1, otherwise 2.
  const bool full = engine::truthy(noroom);
  if (full) global().flag[flags::kOptionalBossReward] = wasKilled ? kWeaponWaits : kArmourWaits;
  using namespace scene;
  static const Action weapon = beat({lines(voices::narrator, 0, {"obj_virerbattleevent_34_weapon"})});
  static const Action weaponLeft = beat({lines(voices::narrator, 0, {"obj_virerbattleevent_34_weapon_full"})});
  static const Action armour = beat({lines(voices::narrator, 0, {"obj_virerbattleevent_34_armor"})});
  static const Action armourLeft = beat({lines(voices::narrator, 0, {"obj_virerbattleevent_34_armor_full"})});
  Context ctx{*this, con};
  (wasKilled ? (full ? weaponLeft : weapon) : (full ? armourLeft : armour))(ctx);
}

// Beside the steps: the two blades falling by Zared (bulcon 1 to 3) and the
// Virer's flight off as the battle starts (10, 11).
void obj_virerbattleevent::sideEffects() {
  // `bulcon` is set from outside, to 1 by step 10 and to 10 by startBattle. At 0, 3 and 11 no case
  // fits and nothing happens.
  engine::Game& g = game();
  if (engine::req(bulcon, 1)) {
    const engine::Instance* zared = live(g, s);
    // If Zared's marker is gone, the blades fall beside the boss instead.
    const double zx = zared ? zared->x : x;
    for (std::size_t i = 0; i < sbul.size(); ++i) {
      obj_marker* b = scr_dark_marker(zx + kFallDx, kFallTop - kFallGap * static_cast<double>(i),
                                      g.sprites().get("spr_virer_scythebody"));
      b->setVspeed(kFallSpeed);
      b->image_angle = g.random().irandom(359);
      sbul[i] = b->id;
    }
    bulcon = 2;
  } else if (engine::req(bulcon, 2)) {
    // Counted anew on each pass. A blade that has fallen past the edge is not removed and is met
    // again next time, so a running total would count it twice.
    below = 0;
    for (engine::InstanceId bid : sbul)
      if (engine::Instance* b = live(g, bid)) {
        b->image_angle += kFallTurn;
        makeAfterimage(*b)->image_alpha = 0.5;
        if (b->y >= g.room().view.y + kFallPast) below += 1;
      }
    if (engine::rge(below, smax)) bulcon = 3;
  } else if (engine::req(bulcon, 10)) {
    image_speed = 0.5;
    makeAfterimage(*this)->image_alpha = 0.5;
    y += kFlyUp;
    x += kFlyRight;
    bultimer += kFlyRate;
    if (engine::rge(bultimer, kFlyEnd)) bulcon = 11;
  }
}

// The steps go first, so a `bulcon` they set takes effect in the same frame. A step may also end
// the object, and sideEffects must not run on it after that.
void obj_virerbattleevent::onStep() {
  playScene(scene());
  if (alive()) sideEffects();
}

// `c` and `sbul` are handed over whole. `k`, `s` and `r` are listed as well, although they repeat
// the ids in `c`, because the steps look the heroes up through them.
void obj_virerbattleevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, quick);
  ENGINE_FIELD(v, bulcon);
  ENGINE_FIELD(v, c);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, smax);
  ENGINE_FIELD(v, sbul);
  ENGINE_FIELD(v, below);
  ENGINE_FIELD(v, jlaugh);
  ENGINE_FIELD(v, bultimer);
}

ENGINE_REGISTER_OBJECT(obj_virerbattleevent);

}  // namespace korvanith
