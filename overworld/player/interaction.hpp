#pragma once
// How the player talks to things. The player finds a thing in front of it,
// turns it to face the player and runs `scr_interact` in it, which marks the
// thing as just triggered (`myinteract` 1) and runs its user event 0, the
// thing's own interaction. A thing that talks opens a dialogue box, holds the
// player (`interact` 1), keeps the box in `mydialoguer` and sets `myinteract`
// 3; once the box is gone it frees the player again and gives the player's
// confirm a lockout, so the press that closed the box opens no new talk.
#include "engine/object/instance.hpp"
#include "overworld/walls.hpp"

namespace korvanith {

// What every interactable thing carries, whichever object it descends from.
struct Interactable {
  virtual ~Interactable() = default;
  double myinteract = 0;  // 0 idle, 1 just triggered, 3 talking; other values are the object's own
  engine::InstanceId mydialoguer = engine::kNoone;
  double facing = 0;  // written by the player's probe so the thing faces the player

  // Its fields for the dump, visited by the objects that carry it.
  void walkInteractableFields(engine::GlobalsVisitor& v);
};

// The kind of everything the player can talk to or examine (walk-through).
class obj_interactable : public engine::Instance, public Interactable {
  ENGINE_OBJECT(obj_interactable, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;
};

// The solid interactable: a wall that can be talked to. Objects of this kind
// that have no step of their own inherit the standard release.
class obj_interactablesolid : public obj_solidblock, public Interactable {
  ENGINE_OBJECT(obj_interactablesolid, obj_solidblock)
  void walkFields(engine::GlobalsVisitor& v) override;
 public:
  void onCreate() override;
  void onStep() override;
  void onUser(int index) override;  // 0: one examine text
};

// Interaction step 1, inside the found thing: `myinteract` 1, then user event 0.
// An instance that is not an interactable is logged once and left alone.
void scr_interact(engine::Instance& self);

// The release after a talk: when `myinteract` is 3 and the box in
// `mydialoguer` no longer exists, frees the player (`interact` 0), sets
// `myinteract` 0 and the player's `onebuffer` to 5. True when it released.
bool releaseAfterTalk(Interactable& self);

// Opens the dialogue box over the message buffer as it stands; the box's id.
engine::InstanceId openDialogueBox();

}  // namespace korvanith
