#pragma once
// The treasure chest: one object placed in many rooms, whose room (and in
// two rooms its place there) decides what it holds and which flag remembers
// that it was emptied (data/chests.txt). Opening it adds the thing to the
// party's lists or to the gold, shows what was found and counts towards the
// chest trophy; when the list is full the chest shows so, shuts again after
// the talk and keeps the thing for a later visit.
#include <string>

#include "overworld/player/interaction.hpp"
#include "party/party_caller.hpp"

namespace korvanith {

class obj_treasure_room : public obj_interactablesolid, public PartyCaller {
  ENGINE_OBJECT(obj_treasure_room, obj_interactablesolid)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onBeginStep() override;
  void onAlarm(int index) override;
  void onUser(int index) override;  // 0: the opening

  double itemflag = 104;
  std::string itemtype = "armor";
  double t_itemid = 4;
  double extratext = 0;
  double close = 0;  // 1: shut again once the talk is over
  double talked = 0;

 private:
  void fillEmptyChestPages();
  void fillFoundPages();
};

}  // namespace korvanith
