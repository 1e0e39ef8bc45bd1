/*
 * Places a character who blocks the way with a separate wall object and talks from pages written
 * straight into g.msg. onCreate sets up the four facing sprites and the wall, or removes the
 * instance once the plot has reached 30. onBeginStep turns her back to her rest facing between
 * talks, and onUser picks the pages by room and by how often she has been spoken to.
 */
#include "rooms/oneoff/obj_npc_zareddark.hpp"

#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/dark_world_scale.hpp"
#include "overworld/player/facing.hpp"
#include "overworld/walls.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_npc_zareddark);

namespace {

constexpr double kGonePlot = 30;  // the practice battle's scene takes her on
// Room coordinates, not offsets from her: moving her in the room leaves the wall where it is.
constexpr double kWallX = 450, kWallY = 950, kWallHeights = 8;
constexpr double kZaredStyle = 30, kZaredFace = 1, kTownExpression = 1;
constexpr const char* kCastleTown = "room_castle_town";

}  // namespace

void obj_npc_zareddark::onCreate() {
  obj_interactablesolid::onCreate();
  dtsprite = game().sprites().get("spr_zaredd_dark");
  rtsprite = game().sprites().get("spr_zaredr_dark");
  utsprite = game().sprites().get("spr_zaredu_dark");
  ltsprite = game().sprites().get("spr_zaredl_dark");
  facing = dfacing = kFacingUp;
  sprite_index = utsprite;
  image_speed = 0;
  talked = 0;
  image_xscale = image_yscale = kDarkWorldScale;
  scr_depth(*this);
  // Has to come before the wall is made, or an invisible barrier would stay behind without her.
  if (global().plot >= kGonePlot) {
    destroy();
    return;
  }
  auto* wall = game().world().create<obj_soliddark>(kWallX, kWallY);
  wall->image_yscale = kWallHeights;
  s = wall->id;
}

void obj_npc_zareddark::onBeginStep() {
  // Done before scr_npcdir so that it works with the settled facing. During a talk facing is left
  // alone, so a turn made for the talk lasts until it ends.
  if (engine::req(myinteract, 0)) facing = dfacing;
  scr_npcdir(*this);
  image_index = 0;  // she does not move her mouth
}

void obj_npc_zareddark::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  myinteract = 3;
  g.msc = 0;
  g.typer = kZaredStyle;
  g.fc = kZaredFace;
  g.fe = 0;
  g.interact = 1;
  // Her pages are the castle town's; elsewhere the short closing line
  // stands in, so the box still closes.
  g.msg[0] = scr_zq_get_lang_string("enemy_missing_line");
  // The first talk has four pages and later ones three. onCreate starts the count at 0, so a newly
  // made instance begins with the four again.
  if (game().roomName() == kCastleTown) {
    g.fe = kTownExpression;
    if (engine::req(talked, 0)) {
      g.msg[0] = scr_zq_get_lang_string("obj_npc_zareddark_0");
      g.msg[1] = scr_zq_get_lang_string("obj_npc_zareddark_1");
      g.msg[2] = scr_zq_get_lang_string("obj_npc_zareddark_2");
      g.msg[3] = scr_zq_get_lang_string("obj_npc_zareddark_3");
    } else {
      g.msg[0] = scr_zq_get_lang_string("obj_npc_zareddark_again_0");
      g.msg[1] = scr_zq_get_lang_string("obj_npc_zareddark_again_1");
      g.msg[2] = scr_zq_get_lang_string("obj_npc_zareddark_again_2");
    }
  }
  // Raised after the choice of pages, so the first talk still sees 0; talks in other rooms count
  // too.
  talked += 1;
  mydialoguer = openDialogueBox();
}

void obj_npc_zareddark::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, dfacing);
  ENGINE_FIELD(v, talked);
  ENGINE_FIELD(v, s);
}

}  // namespace korvanith
