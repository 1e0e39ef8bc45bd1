#include "save/savepoint/obj_savepoint.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "engine/room/rooms.hpp"
#include "frame/audio/sound_effects.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/actor_scripts.hpp"
#include "save/savemenu/obj_savemenu.hpp"

namespace korvanith {
namespace {

constexpr double kAnimationSpeed = 0.2;
// The throne room's save point is gone once the king's sequence has begun.
constexpr double kThroneRoomGoneAtPlot = 240;
constexpr double kPlotAfterForestFight = 130;
constexpr double kLightTextStyle = 5;
constexpr double kDarkTextStyle = 6;

}  // namespace

void obj_savepoint::onCreate() {
  myinteract = 0;
  talked = 0;
  sprite_index = game().sprites().get("spr_savepoint");
  image_speed = kAnimationSpeed;
  scr_depth(*this);
  if (engine::truthy(global().darkzone)) {
    image_xscale = 2;
    image_yscale = 2;
  }
  if (game().roomName() == "room_cc_throneroom" && engine::rge(global().plot, kThroneRoomGoneAtPlot)) destroy();
}

void obj_savepoint::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  g.msc = 0;
  g.typer = engine::truthy(g.darkzone) ? kDarkTextStyle : kLightTextStyle;
  g.fc = 0;
  g.fe = 0;
  g.interact = 1;
  const int pages = fillSavePointRemark(*this);
  myinteract = 3;
  mydialoguer = pages > 0 ? openDialogueBox() : engine::kNoone;
  talked += 1;
  snd_play("snd_savepoint");
  // The remark above was chosen from the HP before this.
  for (std::size_t hero = 0; hero < kHeroCount; ++hero) {
    if (engine::rlt(g.hp[hero], g.maxhp[hero])) g.hp[hero] = g.maxhp[hero];
  }
}

void obj_savepoint::onStep() {
  // Not the standard release: the player stays held, and the menu takes over.
  if (engine::rne(myinteract, 3) || game().world().find(mydialoguer)) return;
  game().world().create<obj_savemenu>(0, 0);
  myinteract = 0;
}

void obj_savepoint::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, talked);
}

ENGINE_REGISTER_OBJECT(obj_savepoint);

// The forest fight's save point: its scene creates one when the fight is
// over, so the room's own stands only on the visits after that.
ENGINE_INSTANCE_CODE(savepoint_after_fight) {
  if (engine::rlt(global().plot, kPlotAfterForestFight)) self.destroy();
}

}  // namespace korvanith
