#include "story/field/castletown/obj_tutorialbattleevent.hpp"

#include "battle/battle_end.hpp"
#include "battle/obj_battlecontroller.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/input/buttons.hpp"
#include "frame/input/input_names.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/followers/caterpillar_globals.hpp"
#include "overworld/followers/caterpillar_scripts.hpp"
#include "overworld/followers/obj_caterpillarchara.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/inventory/dark_lists.hpp"
#include "party/party_members.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/field/story_road.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_tutorialbattleevent;

constexpr double kGift = 4;
constexpr double kPracticeEncounter = 3;
constexpr double kKeepsTheScene = 3;
constexpr double kZiriruHero = 3;
constexpr double kDummyX = 500, kDummyY = 160;
constexpr double kViewFrom = -13, kViewTo = 20, kViewAt = -10;
constexpr double kNotedEnding = 4;  // flag[205] from 4 on: hits, defends or misses ended it
constexpr double kGiftPage = 5;     // the closing talk's last page, which tells of the gift
constexpr double kHandOver = 60;

}  // namespace

void obj_tutorialbattleevent::onCreate() {
  engine::Game& g = game();
  GameState& gs = global();
  con = 1;
  xx = x;
  yy = 0;
  dummy = g.world().create<obj_npc_room>(xx + kDummyX, kDummyY)->id;
  if (engine::rge(gs.plot, story::kPracticeDone)) {
    con = engine::truthy(gs.flag[flags::kPracticeGiftKept]) ? kHandOver : kIdle;
    return;
  }
  if (engine::rlt(gs.plot, story::kBeforeTheStory)) {
    scr_getchar(kZiriruHero);
    followerDue_ = true;
  }
}

// The practice, step by step: the view reaches the dummy (1), the offer
// declined (40) or the battle (20 to 23) and the talk after it (24.5 to 27).
const scene::Scene& obj_tutorialbattleevent::practice() {
  using namespace scene;
  static const Scene kPractice{
      {
          {1,
           {},
           until(viewAtTheDummy),
           {[](Context& c) { c.self.game().room().view.x = c.as<Self>().xx + kViewAt; }, holdPlayer(), message(135),
            [](Context&) {
              GameState& g = global();
              g.fe = 3;
              g.typer = 31;
              g.fc = 2;
            }},
           to(40)},
          {40, {}, noBox(), {does(&Self::offerGift), does(&Self::done)}, stay()},
          {20, {}, noBox(), {battle({kPracticeEncounter, kKeepsTheScene, true, "battle.ogg"})}, timer(21, 10)},
          {22,
           {},
           until([](Context& c) { return c.self.game().world().exists<obj_battlecontroller>(); }),
           {scene::visible(held(&Self::dummy), false)},
           to(23)},
          // The end of battle is made in the controller's step, after this
          // one: it is looked for once the frame is drawn, in the frame it is made.
          {23,
           {},
           until([](Context& c) { return c.self.game().world().exists<obj_endbattle>(); }).seenLate(),
           timer(23.5, 20)},
          {24.5, {}, timer(24, 4)},
          {25, {}, timer(26, 4)},
          {27,
           {choose(rememberedEnding,
                   beat({lines(voices::ziriru, 0,
                               {"obj_tutorialbattleevent_27_0b", "obj_tutorialbattleevent_27_1b",
                                "obj_tutorialbattleevent_27_2", "obj_tutorialbattleevent_27_3"}),
                         lines(voices::narrator, 0, {"obj_tutorialbattleevent_27_5"})}),
                   beat({lines(voices::ziriru, 0,
                               {"obj_tutorialbattleevent_27_0", "obj_tutorialbattleevent_27_1",
                                "obj_tutorialbattleevent_27_2", "obj_tutorialbattleevent_27_3"}),
                         lines(voices::narrator, 0, {"obj_tutorialbattleevent_27_5"})})),
            does(&Self::closingTalk)},
           noBox().holding(28),
           {does(&Self::done)},
           stay()},
          {60,
           {},
           until([](Context&) { return engine::req(global().interact, 0); }),
           {does(&Self::handOverKept)},
           pick([](Context& c) { return engine::truthy(c.as<Self>().noroom) ? to(kIdle) : to(61); })},
          {61,
           {holdPlayer(), beat({lines(voices::narrator, 0, {"obj_tutorialbattleevent_60_0"})})},
           noBox(),
           {freePlayer()},
           to(kIdle)},
      },
      // The battle's end leaves the player to the scene until the talk is over.
      {{24, {holdPlayer()}},
       {24.5, {holdPlayer()}},
       {25, {holdPlayer()}},
       {26, {holdPlayer()}},
       {27, {holdPlayer()}},
       {28, {holdPlayer()}}},
  };
  return kPractice;
}

bool obj_tutorialbattleevent::viewAtTheDummy(scene::Context& c) {
  const double left = c.self.game().room().view.x, xx = c.as<Self>().xx;
  return left >= xx + kViewFrom && left <= xx + kViewTo && engine::req(global().interact, 0);
}

bool obj_tutorialbattleevent::rememberedEnding(scene::Context&) {
  return engine::rge(global().flag[flags::kPracticeEnding], kNotedEnding);
}

// Item 4 into the first free cell; with none free Ziriru keeps it for a
// later visit, so it is never lost nor told of as given.
void obj_tutorialbattleevent::offerGift() {
  scr_itemget(kGift, *this);
  global().flag[flags::kPracticeGiftKept] = engine::truthy(noroom) ? 1 : 0;
}

// The talk after the battle: the menu control's name in its fourth page,
// and its last page tells of the gift as it went.
void obj_tutorialbattleevent::closingTalk() {
  GameState& g = global();
  g.msg[3] = scr_zq_get_lang_string("obj_tutorialbattleevent_27_3") + scr_get_input_name(buttons::kMenu) +
             scr_zq_get_lang_string("obj_tutorialbattleevent_27_3_end");
  offerGift();
  if (engine::truthy(noroom)) g.msg[kGiftPage] = scr_zq_get_lang_string("obj_tutorialbattleevent_27_5_kept");
}

// On a later visit the kept gift is handed over once there is room for it.
void obj_tutorialbattleevent::handOverKept() {
  scr_itemget(kGift, *this);
  if (!engine::truthy(noroom)) global().flag[flags::kPracticeGiftKept] = 0;
}

void obj_tutorialbattleevent::done() {
  GameState& g = global();
  if (engine::rlt(g.plot, story::kPracticeDone)) g.plot = story::kPracticeDone;
  g.interact = 0;
  destroy();
}

// Ziriru's follower after a start with no story behind: the room's field
// controller makes the party's followers as the room starts, Ziriru now
// among them, so one is made only where none came (a second would walk
// double).
void obj_tutorialbattleevent::followZiriru() {
  followerDue_ = false;
  engine::Game& g = game();
  if (g.world().find<obj_caterpillarchara>(caterpillarGlobals().cinstance[0])) return;
  if (obj_mainchara* p = g.world().first<obj_mainchara>()) scr_makecaterpillar(p->x - 6, p->y - 16, kZiriruHero, 0);
}

void obj_tutorialbattleevent::onStep() {
  if (followerDue_) followZiriru();
  if (engine::rlt(con, kIdle)) playScene(practice());
}

void obj_tutorialbattleevent::onDrawGui() {
  if (engine::rlt(con, kIdle)) playSceneLate(practice());
}

void obj_tutorialbattleevent::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, xx);
  ENGINE_FIELD(v, yy);
  ENGINE_FIELD(v, dummy);
  ENGINE_FIELD(v, noroom);
}

ENGINE_REGISTER_OBJECT(obj_tutorialbattleevent);

}  // namespace korvanith
