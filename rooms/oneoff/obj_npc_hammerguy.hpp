#pragma once
// The hammer character: through his three-way question he heals the whole
// party with a hammer blow per member, or trades key items (the cracked
// tart for a whole one, then the key's three pieces for the key). The area
// song pauses while his hammer swings.
#include "overworld/player/interaction.hpp"
#include "party/party_caller.hpp"

namespace korvanith {

class obj_npc_hammerguy : public obj_interactablesolid, public PartyCaller {
  ENGINE_OBJECT(obj_npc_hammerguy, obj_interactablesolid)
 public:
  void onCreate() override;
  void onBeginStep() override {}
  void onStep() override;
  void onAlarm(int index) override;
  void onUser(int index) override;  // 0: the talk
  void walkFields(engine::GlobalsVisitor& v) override;

  double talked = 0;
  double con = 0;        // 0 idle or talking; 10 heal, 30 first trade, 50 second trade (message 316 sets them)
  double hitmode = 0;    // 1 while the swing loops
  double charcycle = 0;  // the party slot being struck
  double charamt = 0;    // the highest occupied party slot
  double chartype = 0;   // the hero in that slot
  engine::InstanceId char_ = engine::kNoone;  // the marker shown (`char`)

 private:
  void strikeSlot();
  void endOfSwing();
  void closingText(const char* sound);
};

}  // namespace korvanith
