/*
 * Turns the held buttons into one field step, then lets the world react to where the player ended
 * up. onCreate picks the light or dark setup and lands the player; onStep moves, animates and
 * probes, then tests doors and bullets at the new place; onDraw fades the battle heart. The global
 * interact gates control: moving and probing need it at 0, and opening a menu sets it to 5. The
 * three lockout buffers open their button once they fall below 0.
 */
#include "overworld/player/obj_mainchara.hpp"
#include "frame/state/flags.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/input_queries.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/doors/doors.hpp"
#include "overworld/field_kinds.hpp"
#include "overworld/field_menus.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/player_arrival.hpp"
#include "overworld/player/player_camera.hpp"
#include "overworld/player/player_motion.hpp"
#include "overworld/player/player_probe.hpp"
#include "overworld/player/player_walkcycle.hpp"
#include "overworld/walls.hpp"
#include "save/files/room_ids.hpp"

namespace korvanith {
namespace {

constexpr int kNamesAlarm = 2;
constexpr int kHitAlarm = 1;
constexpr int kLightMenuOpenedEvent = 0;  // obj_overworldc's user event: the player opened it
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
// The heart sits on the body at this offset whatever the world.
constexpr double kHeartX = 12, kHeartY = 40;

bool on(double v) { return engine::truthy(v); }

// The first instance of a kind whose box meets `box` (boxes only).
engine::Instance* firstTouching(engine::Game& game, const engine::Rect& box, engine::ObjectId kind,
                                const engine::Instance* notme) {
  // Read in place: nothing runs while the list is looked through.
  for (engine::Instance* other : game.world().listOf(kind)) {
    if (other == notme || !other->takesPart()) continue;
    const engine::Rect r = game.collision().bounds(*other);
    if (!r.empty() && r.overlaps(box)) return other;
  }
  return nullptr;
}

}  // namespace

// Rounds the facing first, and whatever is not 1, 2 or 3 falls to the down sprite, so a stray 7
// still gives a body to draw.
engine::SpriteIndex obj_mainchara::spriteFor(double f) const {
  switch (static_cast<int>(engine::round(f))) {
    case 1: return rsprite;
    case 2: return usprite;
    case 3: return lsprite;
    default: return dsprite;
  }
}

void obj_mainchara::onCreate() {
  GameState& g = global();
  engine::Game& game = this->game();
  scr_depth(*this);
  alarm[kNamesAlarm] = 2;
  g.currentroom = scr_get_id_by_room_index(game.roomIndex());

  autorun = 0;
  bg = game.world().exists<obj_backgrounderparent>() ? 1 : 0;
  stepping = stepped = battlemode = battlealpha = becamebattle = cutscene = fun = 0;
  press_l = press_r = press_u = press_d = 0;
  px = py = run = runtimer = walkbuffer = walktimer = 0;
  onebuffer = twobuffer = threebuffer = 0;
  image_speed = 0;

  obj_overworldheart* heart = game.world().create<obj_overworldheart>(x, y);
  heart->image_alpha = 0;
  heart->image_speed = 0;
  battleheart = heart->id;

  darkmode = g.darkzone;
  if (on(darkmode)) {
    stepping = 1;
    image_xscale = image_yscale = kDarkWorldScale;
    bwspeed = 4;
  } else {
    bwspeed = 3;
  }
  wspeed = bwspeed;

  engine::Sprites& sprites = game.sprites();
  dsprite = sprites.get(on(darkmode) ? "spr_davad_dark" : "spr_davad");
  rsprite = sprites.get(on(darkmode) ? "spr_davar_dark" : "spr_davar");
  usprite = sprites.get(on(darkmode) ? "spr_davau_dark" : "spr_davau");
  lsprite = sprites.get(on(darkmode) ? "spr_daval_dark" : "spr_daval");
  sprite_index = spriteFor(g.facing);

  g.menuno = 0;
  for (std::size_t i = 0; i < 10; ++i) g.menucoord[i] = 0;

  landOnArrivalMarker(*this);

  // Measured once the walking sprite is in place; taken any earlier, myheight would not hold that
  // sprite's height.
  initwd = spriteWidth();
  initht = spriteHeight();
  myheight = initht;

  // Each slot's defence with its hero's equipment, for the field's hazards.
  for (std::size_t slot = 0; slot < kPartySlots; ++slot) {
    const double hero = g.char_[slot];
    // A slot whose number is no hero keeps its old battledf, and the check must come before the
    // cast, whose result is used as an index. With df 2 and item bonuses 1, 3 and 0 the slot gets
    // 6.
    if (!(hero >= 0 && hero < static_cast<double>(kHeroCount))) continue;
    const auto h = static_cast<std::size_t>(hero);
    g.battledf[slot] = g.df[h] + g.itemdf[h][0] + g.itemdf[h][1] + g.itemdf[h][2];
  }
}

void obj_mainchara::onAlarm(int index) {
  GameState& g = global();
  if (index == kNamesAlarm) {
    // The names follow the language, which may have changed since the save.
    g.lcharname = scr_zq_get_lang_string("gamestart_lcharname");
    g.charname[0] = std::string(1, ' ');  // a single blank
    g.charname[1] = scr_zq_get_lang_string("gamestart_charname_1");
    g.charname[2] = scr_zq_get_lang_string("gamestart_charname_2");
    g.charname[3] = scr_zq_get_lang_string("gamestart_charname_3");
  } else if (index == kHitAlarm) {
    // Frees the player only from the plain hold 1; an open menu's 5 or an arrival's 3 stays in
    // force.
    if (engine::req(g.interact, 1)) g.interact = 0;
  }
}

void obj_mainchara::onStep() {
  GameState& g = global();
  scr_depth(*this);
  const double startX = x, startY = y;
  // The last step's presses, read before the next line clears them. They stay 0 while interact
  // holds the player, so the first free step counts as nothing held before.
  const bool nothingHeldBefore = !on(press_l) && !on(press_r) && !on(press_u) && !on(press_d);
  press_l = press_r = press_u = press_d = 0;

  if (engine::req(g.interact, 0)) moveByInput(nothingHeldBefore);

  // Compares places and not buttons, so pushing straight into a wall does not count as moving.
  advanceWalkCycle(*this, engine::rne(x, startX) || engine::rne(y, startY));
  if (engine::req(fun, 0)) sprite_index = spriteFor(g.facing);
  playFootsteps(*this);

  // `interact` is read again: a menu opened in this frame blocks the probe.
  if (engine::rlt(onebuffer, 0) && engine::req(g.interact, 0) && button1_p()) probeForInteraction(*this);

  // The buffers fall even while interact is not 0, so a lockout can run out behind an open menu.
  onebuffer -= 1;
  twobuffer -= 1;
  threebuffer -= 1;

  touchDoors();
  if (engine::req(battlemode, 1)) testFieldBullets();
}

void obj_mainchara::moveByInput(bool nothingHeldBefore) {
  GameState& g = global();
  // Opening the menu sets interact to 5 but does not end this method, so the move of this frame is
  // still made.
  if (button3_p() && engine::rlt(threebuffer, 0) && engine::req(g.flag[flags::kMenuDisabled], 0) && engine::req(battlemode, 0))
    openFieldMenu();

  const bool cancel = button2_h() && engine::rlt(twobuffer, 0);
  // Cancel reverses the setting: with the auto-run flag at 1 holding it walks, otherwise holding
  // it runs.
  run = engine::req(g.flag[flags::kAutoRun], 1) ? (cancel ? 0 : 1) : (cancel ? 1 : 0);
  // The forced modes set runtimer anew each step, because runStepLength() takes it and the run
  // check further down changes it.
  if (engine::req(autorun, 1)) {
    run = 1;
    runtimer = 200;
  } else if (engine::req(autorun, 2)) {
    run = 1;
    runtimer = 50;
  }
  wspeed = on(run) ? runStepLength(on(darkmode), runtimer) : bwspeed;

  HeldDirections held;
  held.left = on(left_h());
  held.right = on(right_h());
  held.up = on(up_h());
  held.down = on(down_h());
  press_l = held.left ? 1 : 0;
  press_r = held.right ? 1 : 0;
  press_u = held.up ? 1 : 0;
  press_d = held.down ? 1 : 0;
  // Left beats right and up beats down when both are held. Each axis takes the whole step, so a
  // dark-world walk to the upper left asks for -4 and -4.
  px = held.left ? -wspeed : held.right ? wspeed : 0;
  py = held.up ? -wspeed : held.down ? wspeed : 0;

  // Settled before the walls are tried, so the player can turn toward a wall that blocks it.
  g.facing = facingRule(g.facing, nothingHeldBefore, held);

  // The wall rules try the player at places no farther than a step and a
  // slide away: only the walls near enough to touch one of them are asked.
  const engine::Collision& c = game().collision();
  // Walking right in the light world gives 3 + 3 + 0 + 1 = 7 pixels on each side. A wall rule that
  // tried a place farther off than this would miss walls left out of the list.
  const double reach = std::fabs(wspeed) + std::fabs(px) + std::fabs(py) + 1;
  engine::Rect around = c.bounds(*this);
  around = {around.left - reach, around.top - reach, around.right + reach, around.bottom + reach};
  static thread_local std::vector<engine::Instance*> near;  // kept, not allocated anew each frame
  near.clear();
  if (!c.bounds(*this).empty())
    for (engine::Instance* w : game().world().listOf(engine::objectId<obj_solidblock>())) {
      if (w == this || !w->takesPart()) continue;
      const engine::Rect r = c.bounds(*w);
      if (!r.empty() && r.overlaps(around)) near.push_back(w);
    }
  const WallStep s = applyWallRules(x, y, px, py, wspeed, held, [&](double ax, double ay) {
    for (engine::Instance* w : near)
      if (c.overlaps(*this, ax, ay, *w)) return false;
    return true;
  });
  // The slide moves the player at once, while px and py, as the rules left them, are added last,
  // after the run check has read them.
  x += s.slideX;
  y += s.slideY;
  px = s.px;
  py = s.py;

  // One contact or one step without movement drops runtimer to 0, so a run has to build up from
  // the start again.
  if (on(run) && !s.contact && (engine::rne(px, 0) || engine::rne(py, 0))) {
    runtimer += 1;
    runmove = 1;
  } else {
    runtimer = 0;
    runmove = 0;
  }
  x += px;
  y += py;
}

void obj_mainchara::openFieldMenu() {
  engine::World& world = game().world();
  // The light world's menu belongs to the party layer above; it is found by
  // name and told by its user event 0 that it has been opened.
  static const engine::ObjectId lightMenu = engine::ObjectRegistry::get().find("obj_overworldc");
  const bool hasLightMenu = lightMenu != engine::kNoObject && world.exists(lightMenu);
  if (!world.exists<obj_darkcontroller>() && !hasLightMenu) {
    // Nothing would ever give the player back.
    engine::logOnce("obj_mainchara:nomenu:" + game().roomName(),
                    "obj_mainchara: " + game().roomName() + " holds no field menu; the menu button does nothing here");
    return;
  }
  world.with<obj_darkcontroller>([](obj_darkcontroller& m) { m.threebuffer = 2; });
  if (hasLightMenu) world.with(lightMenu, [](engine::Instance& m) { m.eventUser(kLightMenuOpenedEvent); });
  GameState& g = global();
  g.menuno = 0;
  g.interact = 5;
  // The end of this same step takes 1 off, leaving 1: the next two steps still refuse the buttons,
  // and the third can accept them.
  threebuffer = 2;
  twobuffer = 2;
}

void obj_mainchara::touchDoors() {
  const engine::Rect box = game().collision().bounds(*this);
  if (box.empty()) return;
  // Only the first door met gets the event, and it gets it again on each step the contact lasts.
  if (engine::Instance* door = firstTouching(game(), box, engine::objectId<obj_doorparent>(), this)) door->eventUser(9);
}

void obj_mainchara::testFieldBullets() {
  GameState& g = global();
  // Counts down here in battle mode only. From an inv of 2 the shapes are first tested on the
  // third step, when it reaches -1.
  g.inv -= 1;
  if (!engine::rlt(g.inv, 0) || engine::req(g.interact, 3)) return;
  const engine::ObjectId kind = engine::objectId<obj_overworldbulletparent>();
  const engine::Collision& c = game().collision();
  // The heart: a box and the point below it. Each shape hurts on its own.
  // All three lie inside one box: with no bullet near it, none can hit.
  if (!c.collisionRectangle(x + 12, y + 40, x + 27, y + 57, kind, false, this)) return;
  // inv is not read again between the shapes, so a bullet across all three gets event 5 three
  // times in one step. The two lines run from near the box's lower corners to one point at x + 19,
  // y + 57.
  if (engine::Instance* b = c.collisionRectangle(x + 12, y + 40, x + 27, y + 49, kind, true, this)) b->eventUser(5);
  if (engine::Instance* b = c.collisionLine(x + 12, y + 49, x + 19, y + 57, kind, true, this)) b->eventUser(5);
  if (engine::Instance* b = c.collisionLine(x + 26, y + 49, x + 19, y + 57, kind, true, this)) b->eventUser(5);
}

void obj_mainchara::onDraw() {
  GameState& g = global();
  drawSelf();
  if (scr_debug() && button1_p()) {
    if (engine::Graphics* gfx = game().graphics()) {
      const ProbeRect r = probeRect(*this, g.facing, true);
      const uint32_t was = gfx->colour();
      gfx->setColour(kRed);
      gfx->drawRectangle(r.left, r.top, r.right, r.bottom, true);
      gfx->setColour(was);
    }
  }
  if (engine::req(battlemode, 1)) {
    becamebattle = 1;
    // Rising by 0.04 to about 0.8 takes some 20 draws; the fall by 0.08 takes about half as many.
    if (engine::rlt(battlealpha, 0.8)) battlealpha += 0.04;
    const engine::ViewSpec& view = game().room().view;
    g.heartx = x + kHeartX - view.x;
    g.hearty = y + kHeartY - view.y;
  } else if (engine::rgt(battlealpha, 0)) {
    battlealpha -= 0.08;
  }
  engine::Instance* heart = game().world().find(battleheart);
  if (heart) heart->image_alpha = battlealpha;
  drawHeartOverlay();
  if (heart) {
    heart->x = x + kHeartX;
    heart->y = y + kHeartY;
  }
}

void obj_mainchara::drawHeartOverlay() {
  if (!engine::rgt(battlealpha, 0)) return;  // nothing would show
  engine::Sprites& sprites = game().sprites();
  engine::SpriteIndex overlay = engine::kNoSprite;
  if (engine::req(fun, 0)) {
    static constexpr const char* kOverlays[] = {"spr_davad_heart", "spr_davar_heart", "spr_davau_heart",
                                                "spr_daval_heart"};
    const int f = static_cast<int>(engine::round(global().facing));
    // The table follows the facing numbers, and a number outside 0 to 3 is drawn as down, as in
    // spriteFor().
    overlay = sprites.get(kOverlays[f >= 0 && f < 4 ? f : 0]);
  } else if (sprite_index == sprites.find("spr_davad_slide")) {
    overlay = sprites.get("spr_davad_slide_heart");
  }
  if (overlay != engine::kNoSprite)
    game().drawSpriteExt(overlay, image_index, x, y, image_xscale, image_yscale, 0, image_blend, battlealpha);
  game().drawSpriteExt(sprites.get("spr_heart_outline2"), 0, x + kHeartX, y + kHeartY, 1, 1, 0, kWhite,
                       2 * battlealpha);
}

void obj_mainchara::onEndStep() { followPlayerCamera(*this); }

// A visitor sees just the fields listed here; initwd and initht are left out. A new field needs
// its own line, in the sprite form when it holds a sprite.
void obj_mainchara::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, darkmode);
  ENGINE_FIELD(v, bwspeed);
  ENGINE_FIELD(v, wspeed);
  ENGINE_FIELD(v, run);
  ENGINE_FIELD(v, runtimer);
  ENGINE_FIELD(v, autorun);
  ENGINE_FIELD(v, press_l);
  ENGINE_FIELD(v, press_r);
  ENGINE_FIELD(v, press_u);
  ENGINE_FIELD(v, press_d);
  ENGINE_FIELD(v, px);
  ENGINE_FIELD(v, py);
  ENGINE_FIELD(v, runmove);
  ENGINE_FIELD(v, walkbuffer);
  ENGINE_FIELD(v, walktimer);
  ENGINE_SPRITE_FIELD(v, dsprite);
  ENGINE_SPRITE_FIELD(v, rsprite);
  ENGINE_SPRITE_FIELD(v, usprite);
  ENGINE_SPRITE_FIELD(v, lsprite);
  ENGINE_FIELD(v, fun);
  ENGINE_FIELD(v, stepping);
  ENGINE_FIELD(v, stepped);
  ENGINE_FIELD(v, onebuffer);
  ENGINE_FIELD(v, twobuffer);
  ENGINE_FIELD(v, threebuffer);
  ENGINE_FIELD(v, cutscene);
  ENGINE_FIELD(v, bg);
  ENGINE_FIELD(v, battlemode);
  ENGINE_FIELD(v, battleheart);
  ENGINE_FIELD(v, battlealpha);
  ENGINE_FIELD(v, becamebattle);
  ENGINE_FIELD(v, hurt);
  ENGINE_FIELD(v, hurttimer);
  ENGINE_FIELD(v, myheight);
  ENGINE_FIELD(v, interactedobject);
  ENGINE_FIELD(v, footsteps);
}

ENGINE_REGISTER_OBJECT(obj_mainchara);

}  // namespace korvanith
