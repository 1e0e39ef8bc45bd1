#pragma once
// What the objects of the room tables share: their common fields, the talk's
// preamble and postamble, the talking animation, and the end of a talk whose
// instance was removed before its box closed.
#include <string>

#include "engine/object/instance.hpp"

namespace korvanith {

class RoomTable;
struct Interactable;

// The part of a room-table object that its rows write through.
class RoomTableObject {
 public:
  virtual ~RoomTableObject() = default;
  // A row fixed the depth, so the depth by place is not taken.
  bool depthFixed = false;
  // The colour name that the flower containers show (colourtext=KEY).
  std::string colortxt;
  // facing=D of a create row: the four-direction characters take it as
  // their facing and their rest facing; the others have none.
  virtual void restFacing(double /*facing*/) {}

  // Set by the talk handler when the instance is removed during its own
  // talk; see handOverRelease.
  engine::InstanceId releaser = engine::kNoone;
};

// The preamble of every talk: no numbered message, the plain style of the
// world (5 light, 6 dark), no portrait, the player held, and `page` as
// page 0, the object's own text for whatever no row covers.
void roomTalkPreamble(const std::string& page);
// The postamble's box: `myinteract` 3 and the box into `mydialoguer`. When
// the instance was removed while the talk was being made (a hook removed
// it), the end of the talk is handed to a stand-in, so the player is still
// freed once the box is gone, with the confirm lockout `lockout`.
void roomTalkOpen(engine::Instance& self, Interactable& talk, RoomTableObject& table, double lockout);
// From the Destroy of a room-table object: a talk of it still on screen is
// ended by the stand-in when its box closes.
void handOverRelease(engine::Instance& self, Interactable& talk, RoomTableObject& table, double lockout);

// The talking animation of the characters, from their begin step: with
// `normalanim` 1 during a talk the frame moves only while the writer
// types; with 1 or 2 an idle instance shows frame 0 and stands still.
void talkingAnimation(engine::Instance& self, double normalanim, double myinteract, double remanimspeed);

// The create event's last step, the depth by place unless a row fixed it.
void roomTableDepth(engine::Instance& self, const RoomTableObject& table);

// Runs the create rows or the talk rows of `table` for `self`.
void runCreateRows(const RoomTable& table, engine::Instance& self);
void runTalkRows(const RoomTable& table, engine::Instance& self);

}  // namespace korvanith
