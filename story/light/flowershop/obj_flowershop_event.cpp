/*
 * Runs the flower shop as a scene stepped by `con`, with the controller itself playing Zozuza
 * while the scene moves. onCreate picks the floor, and groundFloor chooses the starting step from
 * the progress flag: 0 starts the meeting, 1 waits for Dava to leave, 2 stays idle. onStep plays
 * the scene table and keeps saving Dava's x, which either floor reads back after the stairs.
 * Between scripted parts standIn hides the controller and puts an ordinary character in its place;
 * step 50 removes that character and shows the controller again.
 */
#include "story/light/flowershop/obj_flowershop_event.hpp"

#include "dialogue/box/face_prefix.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/audio/sound_ref.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/flags.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/player/obj_mainchara.hpp"
#include "party/light/light_items.hpp"
#include "rooms/characters/room_characters.hpp"
#include "story/light/light_scenes.hpp"
#include "story/scene/beat.hpp"
#include "story/scene/scene_steps.hpp"

namespace korvanith {
namespace {

using Self = obj_flowershop_event;

constexpr double kMet = 1, kGiven = 2;                    // the shop's progress in flags::kFlowerStory
constexpr double kTheGift = 4;                            // the light item Zozuza gives
constexpr double kFromUpstairs = 2, kFromDownstairs = 1;  // entrance codes
constexpr double kLeavingY = 180;                         // Dava is making for the street
constexpr double kBackOfTheShopY = 27;
constexpr double kMiddleX = 160, kFarRightX = 255, kFarLeftX = 15;
// kIdle matches no step in the table, so nothing plays; kDone has a step that just stays.
constexpr double kIdle = -1, kWaiting = 50, kDone = 70;

// Zozuza's own voice, and the shop's plain style with no portrait.
const scene::Voice kZozuza{10, 18, &scr_zozface, false};
const scene::Voice kShopPlain{0, 18, nullptr, false};

// Null when the world holds no obj_mainchara, so callers test it before use.
obj_mainchara* thePlayer(engine::Game& g) { return g.world().first<obj_mainchara>(); }

// The name is kept as a bare pointer in a scene that lives as long as the program, so pass string
// literals. The sprite itself is looked up when the step runs.
scene::Action pose(const char* sprite, double speed) {
  return scene::does<Self>([sprite, speed](Self& z) {
    z.sprite_index = z.game().sprites().get(sprite);
    z.image_index = 0;
    z.image_speed = speed;
  });
}
scene::Action playerShown(bool on) {
  return [on](scene::Context& c) {
    if (auto* p = thePlayer(c.self.game())) p->visible = on;
  };
}
// Zozuza stops `gap` pixels above the player, exactly.
scene::Wait reachesDava(double gap) {
  // Meant for Zozuza coming down from above: the wait ends on the first check that finds him at or
  // past the target, and sets him on it. With Dava at 150 and a gap of 26 the target is 124; a 4
  // px move from 122 to 126 is put back to 124. Without a player it keeps waiting.
  return scene::until([gap](scene::Context& c) {
    Self& z = c.as<Self>();
    const auto* p = thePlayer(z.game());
    if (!p || engine::rlt(z.y, p->y - gap)) return false;
    z.y = p->y - gap;
    return true;
  });
}

}  // namespace

void obj_flowershop_event::onCreate() {
  scr_depth(*this);
  sprite_index = game().sprites().get("spr_zozuza");
  image_speed = 0.05;
  // Taken before any scene moves him, as step 60 walks Zozuza back to this y.
  placedy = y;
  if (game().roomName() == "room_flowershop_2f")
    upperFloor();
  else
    groundFloor();
}

void obj_flowershop_event::groundFloor() {
  engine::Game& g = game();
  GameState& s = global();
  const engine::SpriteIndex flowers = g.sprites().get("spr_flowershop_flowers");
  obj_marker* c = scr_marker(20, 103, g.sprites().get("spr_flowershop_counter"));
  obj_marker* a = scr_marker(177, 136, flowers);
  obj_marker* b = scr_marker(177, 82, flowers);
  for (obj_marker* m : {c, a, b}) scr_depth(*m);
  counter = c->id;
  flowera = a->id;
  flowerb = b->id;
  con = 1;
  const double progress = s.flag[flags::kFlowerStory];
  if (engine::rge(progress, kMet)) {
    standIn();
    con = engine::req(progress, kMet) ? kWaiting : kIdle;
  } else {
    s.interact = 1;
  }
  // Overrides the 0.05 set in onCreate; the meeting starts the animation itself in step 4.
  image_speed = 0;
  // Comes after the branch above, so its release of Dava wins over the hold made there. Clearing
  // `entrance` uses the code up.
  if (engine::req(s.entrance, kFromUpstairs)) {
    s.interact = 0;
    s.entrance = 0;
    if (auto* p = thePlayer(g)) p->x = s.flag[flags::kFlowerShopX];
  }
}

void obj_flowershop_event::upperFloor() {
  GameState& s = global();
  visible = false;
  con = kIdle;
  if (!engine::req(s.entrance, kFromDownstairs)) return;
  s.entrance = 0;
  s.interact = 0;
  auto* p = thePlayer(game());
  if (p) p->x = s.flag[flags::kFlowerShopX];
  // Zozuza tends the far side of the room from the stairs Dava comes up.
  if (p && engine::rlt(p->x, kMiddleX)) x = kFarRightX;
  // At exactly 160 neither test holds and x is left as it was. x must be settled before standIn,
  // which places the ordinary character by it.
  if (p && engine::rgt(p->x, kMiddleX)) x = kFarLeftX;
  standIn();
}

// The ordinary Zozuza stands where the controller stands (it lifts itself
// by its own height), and the controller hides.
void obj_flowershop_event::standIn() {
  visible = false;
  zoz = game().world().create<obj_npc_facing>(x, y + spriteHeight())->id;
}

// A marker walks Dava in: the player is hidden and a sprite put at his place goes up 1 px a frame.
// Step 2.2, some 70 frames later, gives the player the marker's y, about 70 px higher, and
// destroys the marker. Without a player no marker is made, which is why step 2.2 checks for both.
void obj_flowershop_event::stepIn() {
  GameState& s = global();
  s.facing = kFacingUp;
  auto* p = thePlayer(game());
  if (!p) return;
  p->visible = false;
  obj_marker* m = scr_marker(p->x, p->y, game().sprites().get("spr_davau"));
  scr_depth(*m);
  m->setVspeed(-1);
  m->image_speed = 0.1;
  k = m->id;
}

// The gift is shown as given only when it went into the list; with no room
// the narrator says so, without the jingle, and the shop keeps it for later.
void obj_flowershop_event::gift() {
  GameState& s = global();
  // Cleared first, so that a refusal from an earlier call is not taken for the result of this one.
  caller_.noroom = 0;
  scr_litemget(kTheGift, caller_);
  // Steps 58 and 62 choose their words by `given`, so this has to run before both choices.
  given = engine::req(caller_.noroom, 0) ? 1 : 0;
  if (!engine::truthy(given)) return;
  s.writersnd[0] = snd_asset("snd_itemget");
  s.flag[flags::kFlowerStory] = kGiven;
}

// The narrator's line names the gift as the item list names it.
void obj_flowershop_event::nameTheGift() {
  // Works on the messages already in place, so it must follow the beat in step 58. `~1` marks
  // where the name goes.
  for (std::string& m : global().msg)
    if (m.find("~1") != std::string::npos) m = scr_zq_get_subst_string(m, {scr_zq_get_lang_string("litem_name_4")});
}

// The meeting (1 to 32), then the gift when Dava makes for the door (50 to 63).
const scene::Scene& obj_flowershop_event::shop() {
  using namespace scene;
  const Actor dava = held(&Self::k);
  // Built once and shared by later instances, so the actions reach their object through their
  // argument. A timer parks `con` at its number and the next step is one higher: 1.1 leads to 2.1,
  // 1.2 to 2.2, 2 to 3. Parked numbers have no row here, and a new row must not take one of them.
  static const Scene kShop{{
      {1, {}, timer(1.1, 30)},
      {2.1, {does(&Self::stepIn)}, timer(1.2, 70)},
      {2.2,
       {does<Self>([](Self& z) {
          auto* p = thePlayer(z.game());
          engine::Instance* m = z.game().world().find(z.k);
          // The y is copied before the marker goes and before the player is shown, so Dava
          // reappears where the walk ended.
          if (p && m) p->y = m->y;
          if (m) m->destroy();
        }),
        playerShown(true)},
       timer(2, 30)},
      {3,
       {beat({lines(kShopPlain, 0,
                    {"obj_flowershop_event_3_0", "obj_flowershop_event_3_1", "obj_flowershop_event_3_2",
                     "obj_flowershop_event_3_3"})})},
       noBox(),
       to(4)},
      {4, {}, noBox(), {animate(self(), 0.25)}, timer(5, 30)},
      {6, {halt(self()), animate(self(), 0.05)}, timer(7, 10)},
      {8, {beat({lines(voices::kept, 0, {"obj_flowershop_event_8_0"})})}, noBox(), {}, timer(10, 20)},
      {11, {halt(self()), pose("spr_zozuzar", 0)}, timer(11.1, 20)},
      {12.1, {pose("spr_zozuzad", 0)}, timer(13, 20)},
      {14, {beat({lines(kZozuza, 1, {"obj_flowershop_event_14_0"})})}, noBox(), to(15)},
      {15, {}, noBox(), {balloonAt(self(), 25, -2), sound("snd_enemy_alert")}, timer(16, 30)},
      {17, {beat({lines(kZozuza, 4, {"obj_flowershop_event_17_0"})})}, noBox(), to(18)},
      {18, {}, noBox(), {pose("spr_zozuzad", 0.334), motion(self(), 0, 4)}, to(19)},
      {19, {}, reachesDava(26), {halt(self()), playerShown(false), pose("spr_zozuza_hug", 0.25)}, timer(20, 68)},
      {21, {playerShown(true), pose("spr_zozuzad", 0.2), motion(self(), 0, -2)}, timer(21.1, 10)},
      {22.1, {halt(self())}, timer(22, 20)},
      {23, {beat({lines(kZozuza, 2, {"obj_flowershop_event_23_0", "obj_flowershop_event_23_1"})})}, noBox(), to(24)},
      {24, {}, noBox(), {pose("spr_zozuzar", 0)}, timer(25, 15)},
      {26, {pose("spr_zozuzau", 0.25), motion(self(), 0, -3)}, to(27)},
      {27,
       {},
       until([](Context& c) { return engine::rle(c.self.y, kBackOfTheShopY); }),
       {does<Self>([](Self& z) { z.y = kBackOfTheShopY; }), halt(self())},
       timer(28, 15)},
      {29, {pose("spr_zozuzar", 0)}, timer(30, 15)},
      {31,
       {pose("spr_zozuzad", 0), beat({lines(kZozuza, 1, {"obj_flowershop_event_31_0", "obj_flowershop_event_31_1"})})},
       noBox(),
       to(32)},
      {32, {}, noBox(), {freePlayer(), does(&Self::standIn), setFlag(flags::kFlowerStory, kMet)}, to(kWaiting)},

      {kWaiting,
       {},
       until([](Context& c) {
         // `interact` must be 0 as well, so the gift does not cut in while something else holds
         // Dava.
         const auto* p = thePlayer(c.self.game());
         return p && engine::rge(p->y, kLeavingY) && engine::req(global().interact, 0);
       }),
       {does<Self>([](Self& z) {
          removeAllOf("obj_npc_facing");
          z.sprite_index = z.game().sprites().get("spr_zozuzad");
          z.image_index = 0;
          z.visible = true;
          // Dava may have stepped past the line. From exactly 180, Zozuza's stop in step 55 comes
          // to 180 - 34 = 146.
          if (auto* p = thePlayer(z.game())) p->y = kLeavingY;
        }),
        holdPlayer(), balloonAt(self(), 25, -2), sound("snd_enemy_alert")},
       timer(50.1, 30)},
      {51.1,
       {set(&GameState::facing, kFacingUp), beat({lines(kZozuza, 2, {"obj_flowershop_event_51_0"})})},
       noBox(),
       {},
       timer(53, 10)},
      {54, {pose("spr_zozuzad", 0.2), motion(self(), 0, 2)}, to(55)},
      {55, {}, reachesDava(34), {halt(self())}, timer(57, 20)},
      {58,
       {does(&Self::gift),
        choose([](Context& c) { return engine::truthy(c.as<Self>().given); },
               beat({lines(kZozuza, 6, {"obj_flowershop_event_58_0"}),
                     lines(kShopPlain, 0, {"obj_flowershop_event_58_1"})}),
               beat({lines(kZozuza, 6, {"obj_flowershop_event_58_0"}),
                     lines(kShopPlain, 0, {"obj_flowershop_event_58_noroom"})})),
        does(&Self::nameTheGift)},
       noBox(),
       to(59)},
      {59, {animate(self(), 0.25), motion(self(), 0, -3)}, to(60)},
      {60,
       {},
       until([](Context& c) { return engine::rle(c.self.y, c.as<Self>().placedy); }),
       {does<Self>([](Self& z) {
         // He climbs 3 px a frame and may pass the mark. The exact y matters because standIn
         // places the ordinary character from it in step 63.
         z.y = z.placedy;
         scr_halt(z);
       })},
       timer(61, 10)},
      {62,
       {choose([](Context& c) { return engine::truthy(c.as<Self>().given); },
               beat({lines(kZozuza, 0, {"obj_flowershop_event_62_0"})}),
               beat({lines(kZozuza, 0, {"obj_flowershop_event_62_noroom"})}))},
       noBox(),
       to(63)},
      {63, {}, noBox(), {does(&Self::standIn), freePlayer()}, to(kDone)},
      {kDone, {}, stay()},
  }};
  return kShop;
}

void obj_flowershop_event::onStep() {
  GameState& s = global();
  // The meeting holds Dava until he walks in.
  if (engine::rge(con, 1) && engine::rlt(con, 2.1)) s.interact = 1;
  playScene(shop());
  // Saved on each step rather than on leaving, so the other floor finds the latest x.
  if (auto* p = thePlayer(game())) s.flag[flags::kFlowerShopX] = p->x;
}

void obj_flowershop_event::walkFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, con);
  ENGINE_FIELD(v, counter);
  ENGINE_FIELD(v, flowera);
  ENGINE_FIELD(v, flowerb);
  ENGINE_FIELD(v, k);
  ENGINE_FIELD(v, exc);
  ENGINE_FIELD(v, zoz);
  ENGINE_FIELD(v, placedy);
  ENGINE_FIELD(v, given);
}

ENGINE_REGISTER_OBJECT(obj_flowershop_event);

}  // namespace korvanith
