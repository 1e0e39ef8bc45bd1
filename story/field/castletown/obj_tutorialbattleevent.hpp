#pragma once
// The practice house (room_castle_tutorial): the training dummy stands at
// the back on every visit. The first time the view reaches it Ziriru offers
// a practice battle (message 135); accepted, it is encounter 3 and Ziriru
// talks after it; either way he hands over his gift, item 4, and `plot`
// becomes 31. With no room among the items he keeps it (`flag[208]`) and
// hands it over on a later visit with room.
#include "party/party_caller.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_tutorialbattleevent : public scene::SceneObject, public PartyCaller {
  ENGINE_OBJECT(obj_tutorialbattleevent, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;
  void onDrawGui() override;

  // `con`: 1 waiting for the view, 20 to 28 the battle and the talk after it,
  // 40 the offer declined, 60 and 61 the kept gift handed over, 400 idle
  double xx = 0, yy = 0;
  engine::InstanceId dummy = engine::kNoone;

  static constexpr double kIdle = 400;

 private:
  static const scene::Scene& practice();
  static bool viewAtTheDummy(scene::Context& c);
  static bool rememberedEnding(scene::Context& c);
  void offerGift();
  void closingTalk();
  void handOverKept();
  void done();
  void followZiriru();
  bool followerDue_ = false;
};

}  // namespace korvanith
