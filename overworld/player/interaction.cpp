/*
 * Carries a talk from its trigger to its release, the state being split between the thing's own
 * fields and the global interact. scr_interact runs user event 0; the solid kind's handler fills
 * the message buffer, holds the player and opens a box, and its step then asks releaseAfterTalk
 * until that box is gone.
 */
#include "overworld/player/interaction.hpp"

#include "dialogue/box/obj_dialoguer.hpp"
#include "dialogue/dialogue_scripts.hpp"
#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/game.hpp"
#include "engine/object/instance_fields.hpp"
#include "frame/state/game_state.hpp"
#include "frame/language/localization.hpp"
#include "overworld/actor_scripts.hpp"
#include "overworld/player/obj_mainchara.hpp"

namespace korvanith {

void scr_interact(engine::Instance& self) {
  auto* thing = dynamic_cast<Interactable*>(&self);
  if (!thing) {
    engine::logOnce("scr_interact:" + self.objectName(),
                    "scr_interact: " + self.objectName() + " is not an interactable; nothing happens");
    return;
  }
  // Set before the event, because the handler may overwrite it, as obj_interactablesolid does with
  // 3; the other order would wipe that out.
  thing->myinteract = 1;
  self.eventUser(0);
}

bool releaseAfterTalk(Interactable& self) {
  if (!engine::req(self.myinteract, 3)) return false;
  engine::Game& game = engine::Game::current();
  if (game.world().find(self.mydialoguer)) return false;
  GameState& g = global();
  g.interact = 0;
  self.myinteract = 0;
  // The probe needs onebuffer below 0 and each player step takes 1 off, so from 5 the next six
  // checks fail and the seventh passes.
  game.world().with<obj_mainchara>([](obj_mainchara& p) { p.onebuffer = 5; });
  return true;
}

engine::InstanceId openDialogueBox() {
  obj_dialoguer* made = d_make();
  return made ? made->id : engine::kNoone;
}

void obj_interactablesolid::onCreate() {
  myinteract = 0;
  image_speed = 0;
  scr_depth(*this);
}

void obj_interactablesolid::onStep() { releaseAfterTalk(*this); }

void obj_interactablesolid::onUser(int index) {
  if (index != 0) return;
  GameState& g = global();
  g.msc = 0;
  g.typer = 5;
  g.fc = 0;
  g.fe = 0;
  g.msg[0] = scr_zq_get_lang_string("obj_interactablesolid_examine");
  g.interact = 1;
  myinteract = 3;
  mydialoguer = openDialogueBox();
}

void Interactable::walkInteractableFields(engine::GlobalsVisitor& v) {
  ENGINE_FIELD(v, myinteract);
  ENGINE_FIELD(v, mydialoguer);
  ENGINE_FIELD(v, facing);
}

void obj_interactable::walkFields(engine::GlobalsVisitor& v) {
  walkInteractableFields(v);
}

void obj_interactablesolid::walkFields(engine::GlobalsVisitor& v) {
  walkInteractableFields(v);
}

ENGINE_REGISTER_OBJECT(obj_interactable);
ENGINE_REGISTER_OBJECT(obj_interactablesolid);

}  // namespace korvanith
