/*
 * Plays the prison cells' scenes from one table of steps keyed on `con`: onCreate makes the suit
 * lock and picks the first step from `plot`, and onStep plays the table from there. The steps call
 * the methods below for work that plain scene actions don't cover, and those methods leave the ids
 * of the markers they make in the object's fields, where later steps look them up. So a method
 * that makes a marker has to run before a step that moves or shows it. The party and `plot` are
 * rewritten just before the room change, so the next room starts from them.
 */
#include "story/castle/prison/obj_prisonevent.hpp"

#include <array>

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/camera/obj_shake.hpp"
#include "overworld/effects/obj_excblcon.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "overworld/puzzles/puzzle_common.hpp"
#include "overworld/puzzles/suits/obj_suitspuzz.hpp"
#include "overworld/walls.hpp"
#include "party/party_members.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_prisonevent);

namespace {

using Self = obj_prisonevent;
using namespace scene;

// The numbers that go into `char_` and to scr_getchar.
constexpr double kDava = 1, kZared = 2, kZiriru = 3;
constexpr double kViewLeft = 440;
constexpr double kLockX = 260, kLockY = 220;
// Zared's cell opens on the lock's answer: club, heart, spade.
constexpr std::array<double, 3> kCellAnswer{suits::kClub, suits::kHeart, suits::kSpade};
// The forest's lock wanted club, heart, club; Zared remembers it.
constexpr std::array<double, 3> kForestAnswer{suits::kClub, suits::kHeart, suits::kClub};
// Has to match the length of the answer rows: setRow, rowIs and the copy into `sol` walk three
// suits.
constexpr double kLockSlots = 3;
constexpr double kGuardDepth = 100;
// The shake grows from 0.5 by 0.1 a pass until it reaches 3, so it lasts about 25 passes.
constexpr double kShakeFrom = 0.5, kShakeGrowth = 0.1, kShakeTo = 3;
constexpr double kPlainStyle = 6;
constexpr double kNextRoomEntrance = 1;
constexpr double kSceneHolds = 3;  // `interact` through a room change that the next scene takes over
constexpr double kEnd = 999;
constexpr const char* kCellDoor = "spr_prisondoor";
constexpr const char* kSoloRoom = "room_cc_prisondadodi";

// These name fields, not instances. The table is built once, before its steps have made the
// markers, so the id has to be read from the event at the time a step runs.
const Actor kDavaMarker = held(&Self::k);
const Actor kZiriruMarker = held(&Self::r);
const Actor kZaredMarker = held(&Self::s);
const Actor kGuard = held(&Self::diamond);

using voices::narrator;
using voices::zared;
using voices::ziriru;

// Null once the lock's instance is gone. lockOpen then answers false and zaredReacts says nothing.
obj_suitspuzz* lockOf(const Self& e) { return e.game().world().find<obj_suitspuzz>(e.puzz1); }

void setRow(obj_suitspuzz& lock, const std::array<double, 3>& row) {
  for (std::size_t i = 0; i < row.size(); ++i) lock.suit[i] = row[i];
}

// Order counts, not just the suits: the cell's answer and the forest's differ in the last slot
// alone.
bool rowIs(const obj_suitspuzz& lock, const std::array<double, 3>& row) {
  for (std::size_t i = 0; i < row.size(); ++i)
    if (!engine::req(lock.suit[i], row[i])) return false;
  return true;
}

bool lockOpen(Context& c) {
  const obj_suitspuzz* lock = lockOf(c.as<Self>());
  return lock && engine::req(lock->won, 1);
}

}  // namespace

// `plot` decides which story plays. Below kZaredAlone it is the arrival from step 1, at exactly
// kZaredAlone the reunion from step 300, and above it the event removes itself. The lock is made
// before the choice, so it stands in the room in all three cases.
void obj_prisonevent::onCreate() {
  GameState& g = global();
  auto* lock = game().world().create<obj_suitspuzz>(kLockX, kLockY);
  lock->max_suit = kLockSlots;
  for (std::size_t i = 0; i < kCellAnswer.size(); ++i) lock->sol[i] = kCellAnswer[i];
  puzz1 = lock->id;
  pcon = scon = wcon = 0;
  // The view and the player's `cutscene` are set here already, ahead of the first step.
  // ziriruStays later gives back the player's visibility and `interact` but leaves `cutscene` at
  // 1.
  if (engine::rlt(g.plot, story::kZaredAlone)) {
    con = 1;
    game().room().view.x = kViewLeft;
    if (auto* p = game().world().first<obj_mainchara>()) p->cutscene = 1;
    return;
  }
  // From here on the cell has been opened before, so the row is filled with the answer by hand;
  // nobody will press it in again.
  setRow(*lock, kCellAnswer);
  if (engine::req(g.plot, story::kZaredAlone)) {
    con = 300;
    return;
  }
  // No step has this number, so the table has nothing to play for an event on its way out.
  con = kEnd;
  destroy();
}

void obj_prisonevent::onStep() { playScene(scene()); }

// Built on the first call and shared by later event objects. That is why the steps reach their
// event through the context: a captured `this` would point at whichever object happened to come
// first.
const Scene& obj_prisonevent::scene() {
  static const Scene kScene = [] {
    // The arrival's steps seed the list and the other two parts are moved in behind them. The
    // parts share one range of `con`, so a new step needs a number that none of the three uses.
    Scene all{arrival()};
    for (Step& st : escape()) all.steps.push_back(std::move(st));
    for (Step& st : reunion()) all.steps.push_back(std::move(st));
    // Steps 1 and 300 hold the player once, as they fire; these entries go on holding through the
    // timed waits at 2 and 301 that follow them.
    all.during = {
        {2, {holdPlayer()}},
        {301, {holdPlayer()}},
    };
    return all;
  }();
  return kScene;
}

// ---- the arrival

// The cell door slams shut on the two of them; the guard stands outside.
void obj_prisonevent::lockedIn() {
  // The player's place is read before he is hidden, since Dava's marker has to lie exactly there.
  // Without a player the event's own position serves instead.
  engine::Game& g = game();
  auto* block = g.world().create<obj_soliddark>(640, 360);
  block->image_xscale *= 2;
  doorblock = block->id;
  obj_mainchara* p = g.world().first<obj_mainchara>();
  const double px = p ? p->x : x, py = p ? p->y : y;
  if (p) {
    p->visible = false;
    p->cutscene = 1;
  }
  // Only Dava's place depends on where the player stood; the others have fixed ones. Step 4
  // therefore reads the resting places back from the markers instead of using constants.
  k = scr_dark_marker(px, py, g.sprites().get("spr_dava_fallen_dark"))->id;
  obj_marker* hurt = scr_dark_marker(520, 160, g.sprites().get("spr_ziriru_fell"));
  hurt->image_index = 2;
  r = hurt->id;
  obj_marker* door = scr_dark_marker(640, 280, g.sprites().get(kCellDoor));
  scr_depth(*door);
  irondoor = door->id;
  obj_marker* guard = scr_dark_marker(640, 360, g.sprites().get("spr_diamond_overworld"));
  guard->depth = kGuardDepth;
  diamond = guard->id;
}

// They shake themselves awake: each frame a little further right and down
// of where they lie, until the shake reaches its full amount.
void obj_prisonevent::shakeFrame() {
  // The amount grows before it is used, so the first pass shakes by up to 0.6. Each offset is
  // added to the resting place and not to the current position; otherwise the random steps would
  // add up and the two would drift away right and down.
  moveamt += kShakeGrowth;
  engine::Random& rnd = game().random();
  if (engine::Instance* dava = game().world().find(k)) {
    dava->x = kx + rnd.random(moveamt);
    dava->y = ky + rnd.random(moveamt);
  }
  if (engine::Instance* zir = game().world().find(r)) {
    zir->x = rx + rnd.random(moveamt);
    zir->y = ry + rnd.random(moveamt);
  }
}

// Sets both back on their exact resting places, as the last shake may have left them up to about 3
// px off, and swaps the lying sprites for standing ones.
void obj_prisonevent::awake() {
  engine::Game& g = game();
  if (engine::Instance* dava = g.world().find(k)) {
    dava->x = kx;
    dava->y = ky;
    dava->sprite_index = g.sprites().get("spr_davad_dark");
  }
  if (engine::Instance* zir = g.world().find(r)) {
    zir->x = rx;
    zir->y = ry;
    zir->sprite_index = g.sprites().get("spr_zirirud");
  }
  puzzleClick();
}

// Ziriru becomes someone to talk to where his marker stood; Dava is the
// player again. The view stays where it is for the whole visit.
void obj_prisonevent::ziriruStays() {
  // The reverse of ziriruStandsIn: the marker gives way to a character, whose id is kept in `rnpc`
  // so that the escape can find him again.
  engine::Game& g = game();
  GameState& gs = global();
  if (engine::Instance* marker = g.world().find(r)) {
    auto* npc = g.world().create<obj_npc_facing>(marker->x, marker->y);
    npc->y = marker->y;  // a character made by a scene stands where it is made, not its height above
    npc->sprite_index = npc->dtsprite = g.sprites().get("spr_zirirud");
    npc->utsprite = g.sprites().get("spr_ziriruu");
    npc->rtsprite = g.sprites().get("spr_zirirur");
    npc->ltsprite = g.sprites().get("spr_zirirul");
    scr_depth(*npc);
    rnpc = npc->id;
  }
  // Comes after the character is made, because his position is copied from the marker. `k` and `r`
  // now name destroyed instances: `r` is renewed by ziriruStandsIn, `k` not before the reunion, so
  // the escape's steps turn to the player when they mean Dava.
  for (engine::InstanceId m : {k, r})
    if (engine::Instance* i = g.world().find(m)) i->destroy();
  gs.facing = kFacingDown;
  if (auto* p = g.world().first<obj_mainchara>()) p->visible = true;
  // Lets the player move again, which starts the free play of step 10.
  gs.interact = 0;
}

// A row gives the `con` it fires at, its actions, what it waits for and where it goes next. A
// timer parks `con` on a number without a row and then adds 1: step 1 goes to 2, waits 60 frames
// and arrives at 3. The gaps at 2, 5 and 7 are such waits, so don't reuse those numbers.
std::vector<Step> obj_prisonevent::arrival() {
  const Box top{0};
  return {
      {1, {does(&Self::lockedIn), sound("snd_doorclose"), viewLeft(kViewLeft), shake(), holdPlayer()}, timer(2, 60)},
      {3,
       {animate(kGuard, 0.25),
        beat({lines(narrator, 0, {"obj_prisonevent_3_0", "obj_prisonevent_3_1", "obj_prisonevent_3_2"})}, top)},
       noBox(),
       to(4)},
      {4,
       {animate(kGuard, 0.5), motion(kGuard, 0, 5), does<Self>([](Self& e) {
          // The resting places must be stored before step 6 starts shakeFrame, which works from
          // them, and awake needs them again to put the two back.
          if (engine::Instance* d = e.game().world().find(e.k)) {
            e.kx = d->x;
            e.ky = d->y;
          }
          if (engine::Instance* z = e.game().world().find(e.r)) {
            e.rx = z->x;
            e.ry = z->y;
          }
          // Set here and not in onCreate, so the growth always counts from the same start when the
          // shake begins.
          e.moveamt = kShakeFrom;
        })},
       timer(5, 30)},
      {6,
       {},
       until([](Context& c) { return engine::rge(c.as<Self>().moveamt, kShakeTo); }).each(does(&Self::shakeFrame)),
       {does(&Self::awake)},
       timer(7, 20)},
      {8,
       {show(kZiriruMarker, "spr_zirirur"), show(kDavaMarker, "spr_daval_dark"),
        beat({lines(ziriru, 3,
                    {"obj_prisonevent_8_0", "obj_prisonevent_8_1", "obj_prisonevent_8_2", "obj_prisonevent_8_3",
                     "obj_prisonevent_8_4"})})},
       noBox(),
       to(8.1)},
      // 8.1 waits at 7.2, so that the step timer leads on to 8.2.
      {8.1, {show(kZiriruMarker, "spr_zirirud"), balloonAt(kZiriruMarker, 20, -20)}, timer(7.2, 30)},
      {8.2,
       {show(kZiriruMarker, "spr_zirirur"), beat({lines(ziriru, 3,
                                                        {"obj_prisonevent_8b_0", "obj_prisonevent_8b_1",
                                                         "obj_prisonevent_8b_2", "obj_prisonevent_8b_3"})})},
       noBox(),
       to(9)},
      {9, {does(&Self::ziriruStays)}, to(10)},
      // Free play in the cell, until a talk with Ziriru after three readings
      // writes 15.
      {10, {}, stay()},
  };
}

// ---- the escape

void obj_prisonevent::ziriruStandsIn() {
  // The steps that follow turn and speak for Ziriru through `r`, so the character is replaced by a
  // marker on the same spot. The position is read before he is destroyed.
  engine::Game& g = game();
  if (engine::Instance* npc = g.world().find(rnpc)) {
    obj_marker* m = scr_dark_marker(npc->x, npc->y, g.sprites().get("spr_zirirur"));
    scr_depth(*m);
    r = m->id;
    npc->destroy();
  }
}

// Zared's answer to the row the last press left, at most one a pass.
void obj_prisonevent::zaredReacts() {
  // Called by step 201 when the lock is still closed. A line opened here is waited out by step
  // 200, which does nothing until the box has closed; when no case fits, 200 goes straight on to
  // the next press.
  GameState& g = global();
  g.fc = 1;
  g.typer = 30;
  g.fe = 6;
  obj_suitspuzz* lock = lockOf(*this);
  if (!lock) return;
  // beat() only builds an action, so it needs a context made by hand to run outside the table.
  Context c{*this, con};
  // Checked first, so a club, heart, club row wins over a cleared one. The first and second time
  // have lines of their own; from the third on `wcon` is 2 and the row falls through to the cases
  // below.
  if (rowIs(*lock, kForestAnswer) && wcon < 2) {
    if (engine::req(wcon, 0))
      beat({lines(zared, 2,
                  {"obj_prisonevent_201_forest_0", "obj_prisonevent_201_forest_1", "obj_prisonevent_201_forest_2"})})(
          c);
    else
      beat({lines(zared, 2,
                  {"obj_prisonevent_201_forest_again_0", "obj_prisonevent_201_forest_again_1",
                   "obj_prisonevent_201_forest_again_2"})})(c);
    wcon += 1;
    return;
  }
  // Each line needs the lock's count and `pcon` exactly one apart, so it is spoken once. With
  // `reset` at 2 and `pcon` at 1 the second line plays and `pcon` becomes 2; the next pass with
  // `reset` still at 2 is silent. After the fourth there are no more.
  if (engine::req(lock->reset, 1) && engine::req(pcon, 0)) {
    beat({lines(zared, 0, {"obj_prisonevent_201_cleared_1"})})(c);
    pcon = 1;
  } else if (engine::req(lock->reset, 2) && engine::req(pcon, 1)) {
    beat({lines(zared, 0, {"obj_prisonevent_201_cleared_2"})})(c);
    pcon = 2;
  } else if (engine::req(lock->reset, 3) && engine::req(pcon, 2)) {
    beat({lines(zared, 6, {"obj_prisonevent_201_cleared_3"})})(c);
    pcon = 3;
  } else if (engine::req(lock->reset, 4) && engine::req(pcon, 3)) {
    beat({lines(
        zared, 9,
        {"obj_prisonevent_201_cleared_4_0", "obj_prisonevent_201_cleared_4_1", "obj_prisonevent_201_cleared_4_2"})})(c);
    pcon = 4;
  } else if (engine::req(lock->swap, 1) && engine::req(lock->suit[0], suits::kEmpty) && engine::req(scon, 0) &&
             engine::req(pcon, 0)) {
    // Can only come before the first remark about a cleared row, since it wants `pcon` still at 0,
    // and `scon` keeps it from coming twice.
    beat({lines(zared, 0, {"obj_prisonevent_201_swap"})})(c);
    scon = 1;
  }
}

// Takes the place of a reaction in the pass that finds the lock open. That same pass leaves the
// loop of 200 and 201 for the timer at 202, so the door opens once.
void obj_prisonevent::zaredsDoorOpens() {
  if (engine::Instance* door = game().world().find(irondoor2)) door->destroy();
  snd_play("snd_impact");
  game().world().create<obj_shake>(0, 0);
}

// Dava stays behind with Ziriru; Zared is the whole party now.
void obj_prisonevent::split() {
  // Zared is written into the first slot after scr_losechar, the same order partyOfThree keeps.
  // Step 230 calls this ahead of gotoRoom, so the next room already finds the new party, entrance
  // and `plot`.
  GameState& g = global();
  scr_losechar();
  g.char_[0] = kZared;
  g.entrance = 0;
  g.interact = kSceneHolds;
  g.plot = story::kPartySplit;
}

// Nothing in the table leads from 10 to 15; this part waits for `con` to be written from outside.
// Its heart is the loop of 200 and 201: a suit is called out, the press is judged, and `con` goes
// back to 200 until lockOpen answers true.
std::vector<Step> obj_prisonevent::escape() {
  return {
      {15,
       {},
       noBox(),
       {does<Self>([](Self& e) { e.remfacing = global().facing; }), holdPlayer(),
        beat({lines(ziriru, 1,
                    {"obj_prisonevent_15_0", "obj_prisonevent_15_1", "obj_prisonevent_15_2", "obj_prisonevent_15_3",
                     "obj_prisonevent_15_4", "obj_prisonevent_15_5"}),
              lines(zared, 7, {"obj_prisonevent_15_7", "obj_prisonevent_15_8"})})},
       to(16)},
      {16,
       {},
       noBox().each(does<Self>([](Self& e) {
         // Written again on each pass of the wait, so the player keeps the facing saved at step 15
         // and stays held for as long as the talk is open.
         global().facing = e.remfacing;
         global().interact = 1;
       })),
       {does(&Self::ziriruStandsIn), face(player(), kFacingLeft), holdPlayer(), balloonAt(kZiriruMarker, 20, -20)},
       timer(17, 30)},
      {18,
       {show(kZiriruMarker, "spr_zirirul"),
        beat({lines(ziriru, 3, {"obj_prisonevent_18_0"}), lines(zared, 2, {"obj_prisonevent_18_2"})})},
       noBox(),
       to(19)},
      {19,
       {does<Self>([](Self& e) {
          // The second door is made only now, as the view starts to move toward Zared's cell. Its
          // id has to be in `irondoor2` before step 201, where zaredsDoorOpens looks for it.
          obj_marker* door = scr_dark_marker(200, 520, e.game().sprites().get(kCellDoor));
          scr_depth(*door);
          e.irondoor2 = door->id;
        }),
        pan(-4, 4, 30), makeMarker(&Self::s, 320, 300, "spr_zaredd_dark"), depthByY(kZaredMarker)},
       timer(20, 30)},
      {21,
       {beat({lines(zared, 2, {"obj_prisonevent_21_0", "obj_prisonevent_21_1"}),
              lines(ziriru, 3, {"obj_prisonevent_21_3"})})},
       noBox(),
       to(22)},
      {22, {show(kZaredMarker, "spr_zaredl_annoyed"), pan(-4, 0, 70)}, timer(23, 120)},
      {24,
       {show(kZaredMarker, "spr_zaredr_dark"), beat({lines(zared, 0, {"obj_prisonevent_24_0", "obj_prisonevent_24_1"}),
                                                     lines(ziriru, 8, {"obj_prisonevent_24_3"})})},
       noBox(),
       to(25)},
      {25, {show(kZaredMarker, "spr_zaredu_dark")}, timer(26, 80)},
      {27,
       {show(kZaredMarker, "spr_zaredr_dark"),
        beat({lines(zared, 5,
                    {"obj_prisonevent_27_0", "obj_prisonevent_27_1", "obj_prisonevent_27_2", "obj_prisonevent_27_3"}),
              lines(ziriru, 6, {"obj_prisonevent_27_5"}),
              lines(zared, 0,
                    {"obj_prisonevent_27_7", "obj_prisonevent_27_8", "obj_prisonevent_27_9", "obj_prisonevent_27_10"}),
              lines(ziriru, 6, {"obj_prisonevent_27_12"})})},
       noBox(),
       to(200)},
      // Dava calls out a suit; Zared presses it; she answers what it did.
      {200,
       {},
       noBox(),
       {show(kZaredMarker, "spr_zaredu_dark"), holdPlayer(), set(&GameState::fc, 0),
        set(&GameState::typer, kPlainStyle), message(290)},
       to(201)},
      {201,
       {},
       noBox(),
       {choose(lockOpen, does(&Self::zaredsDoorOpens), does(&Self::zaredReacts))},
       pick([](Context& c) { return lockOpen(c) ? timer(202, 30) : to(200); })},
      {203,
       {beat({lines(zared, 2, {"obj_prisonevent_203_0"}), lines(ziriru, 8, {"obj_prisonevent_203_2"}),
              lines(zared, 1, {"obj_prisonevent_203_4"})})},
       noBox(),
       to(204)},
      {204,
       {show(kZaredMarker, "spr_zaredl_dark"), animate(kZaredMarker, 0.25), motion(kZaredMarker, -6, 0)},
       timer(205, 16)},
      {206,
       {halt(kZaredMarker), show(kZaredMarker, "spr_zaredd_dark"), animate(kZaredMarker, 0.25),
        motion(kZaredMarker, 0, 6)},
       timer(207, 60)},
      {208, {pan(6, -2, 60)}, timer(209, 90)},
      {210,
       {show(kZiriruMarker, "spr_zirirud"), set(&GameState::fc, 2), set(&GameState::fe, 6), set(&GameState::typer, 31),
        message(305)},
       noBox(),
       to(228)},
      {228, {fadeOut(0.02)}, timer(229, 70)},
      {230, {does(&Self::split), fadeIntoNextRoom(), gotoRoom(kSoloRoom)}, to(231)},
      {231, {}, stay()},
  };
}

// ---- the reunion

void obj_prisonevent::cellSeen() {
  // The room is entered afresh, so the markers of the arrival are gone and are made again in new
  // places. The hidden player is put exactly where Dava's marker stands.
  engine::Game& g = game();
  g.room().view.x = kViewLeft;
  if (auto* p = g.world().first<obj_mainchara>()) {
    p->visible = false;
    p->cutscene = 1;
    p->x = 680;
    p->y = 160;
  }
  obj_marker* dava = scr_dark_marker(680, 160, g.sprites().get("spr_davau_dark"));
  obj_marker* zir = scr_dark_marker(640, 150, g.sprites().get("spr_zirirur"));
  zir->image_index = 2;
  obj_marker* zar = scr_dark_marker(660, 500, g.sprites().get("spr_zaredu_dark"));
  scr_depth(*zir);
  scr_depth(*dava);
  obj_marker* door = scr_dark_marker(640, 280, g.sprites().get(kCellDoor));
  scr_depth(*door);
  k = dava->id;
  r = zir->id;
  s = zar->id;
  // Step 303 destroys this door when Zared opens the cell.
  irondoor = door->id;
}

// The party of three again, with Zared taking commands from now on.
void obj_prisonevent::partyOfThree() {
  // Moving `plot` on is what makes onCreate take its last branch on later visits, with the lock
  // solved and no event. Dava goes into the first slot before Zared and Ziriru are added.
  GameState& g = global();
  g.plot = story::kReunited;
  scr_losechar();
  g.char_[0] = kDava;
  scr_getchar(kZared);
  scr_getchar(kZiriru);
  // Every entry is cleared, not just Zared's, so none keeps a value from before the split.
  for (double& a : g.charauto) a = 0;
  g.facing = kFacingDown;
  g.entrance = kNextRoomEntrance;
  g.interact = kSceneHolds;
}

// Entered only through onCreate, which starts `con` at 300.
std::vector<Step> obj_prisonevent::reunion() {
  // Names the field, like the markers at the top, so the door is looked up when step 303 runs and
  // not when the table is built.
  const Actor door = held(&Self::irondoor);
  return {
      {300, {does(&Self::cellSeen), holdPlayer()}, timer(301, 20)},
      {302, {beat({lines(ziriru, 6, {"obj_prisonevent_302_0"})})}, noBox(), to(303)},
      {303,
       {scene::destroy(door), sound("snd_dooropen"), show(kZiriruMarker, "spr_zirirud"),
        show(kDavaMarker, "spr_davad_dark"),
        [](Context& c) {
          if (engine::Instance* z = liveInstance(c, c.as<Self>().r))
            c.self.game().world().create<obj_excblcon>(z->x + 25, c.self.y - 40);
        }},
       timer(304, 30)},
      {305, {motion(kZaredMarker, 0, -6), animate(kZaredMarker, 0.25)}, timer(306, 50)},
      {307, {halt(kZaredMarker)}, timer(308, 30)},
      {309,
       {beat({lines(zared, 0, {"obj_prisonevent_309_0"}),
              lines(ziriru, 0, {"obj_prisonevent_309_2", "obj_prisonevent_309_3"}),
              lines(zared, 0, {"obj_prisonevent_309_5"})})},
       noBox(),
       to(310)},
      {310, {show(kZaredMarker, "spr_zaredd_annoyed")}, timer(311, 30)},
      {312, {beat({lines(narrator, 0, {"obj_prisonevent_312_0"})})}, noBox(), to(313)},
      {313,
       {motion(kZaredMarker, 0, 6), motion(kZiriruMarker, 0, 6), motion(kDavaMarker, 0, 6), animate(kZaredMarker, 0.25),
        animate(kZiriruMarker, 0.25), animate(kDavaMarker, 0.25)},
       timer(314, 30)},
      {315, {fadeOut()}, timer(316, 30)},
      {317, {does(&Self::partyOfThree), fadeIntoNextRoom(), gotoRoom(kSoloRoom)}, to(318)},
      {318, {}, stay()},
  };
}

// Lists `con` and each field the header declares, under the name it has there. A new field needs
// its own line here, or the visitor won't see it.
void obj_prisonevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, puzz1);
  ENGINE_FIELD(v, pcon);
  ENGINE_FIELD(v, scon);
  ENGINE_FIELD(v, wcon);
  ENGINE_FIELD(v, doorblock);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, r);
  ENGINE_FIELD(v, s);
  ENGINE_FIELD(v, irondoor);
  ENGINE_FIELD(v, irondoor2);
  ENGINE_FIELD(v, diamond);
  ENGINE_FIELD(v, rnpc);
  ENGINE_FIELD(v, kx);
  ENGINE_FIELD(v, ky);
  ENGINE_FIELD(v, rx);
  ENGINE_FIELD(v, ry);
  ENGINE_FIELD(v, moveamt);
  ENGINE_FIELD(v, remfacing);
}

}  // namespace korvanith
