/*
 * A character who turns to her default facing when idle and says one fixed text when user event 0
 * arrives. That event fills the shared dialogue globals before it opens the box, and the begin
 * step animates her body from the portrait on show.
 */
#include "dialogue/box/obj_face.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/language/localization.hpp"
#include "frame/state/game_state.hpp"
#include "overworld/player/facing.hpp"
#include "rooms/characters/room_characters.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_npc_dorodo);

namespace {
constexpr double kDorodoPortrait = 1;
constexpr double kDorodoStyle = 7;
}  // namespace

void obj_npc_dorodo::onCreate() {
  obj_interactablesolid::onCreate();
  setDefaultFacingSprites(*this, *this);
  facing = dfacing = kFacingDown;
  image_speed = 0;
  scr_npcdir(*this);
  scr_depth(*this);
}

// Her body's mouth follows her portrait's, whoever's talk shows it.
void obj_npc_dorodo::onBeginStep() {
  // A value other than 0 leaves her facing alone, so she does not turn away during a talk.
  if (engine::req(myinteract, 0)) facing = dfacing;
  scr_npcdir(*this);
  obj_face* portrait = game().world().first<obj_face>();
  // The portrait may be absent, so it is tested before face_index is read. Without hers on show,
  // frame 0 is used.
  image_index = portrait && engine::req(global().fc, kDorodoPortrait) ? portrait->face_index : 0;
}

void obj_npc_dorodo::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  g.msg[0] = scr_zq_get_lang_string("obj_npc_dorodo_text");
  myinteract = 3;
  g.msc = 0;
  g.typer = kDorodoStyle;
  g.fc = kDorodoPortrait;
  g.fe = 0;
  g.interact = 1;
  mydialoguer = openDialogueBox();
}

void obj_npc_dorodo::walkFields(engine::GlobalsVisitor& v) {
  obj_interactablesolid::walkFields(v);
  ENGINE_FIELD(v, dfacing);
}

}  // namespace korvanith
