#pragma once
// The flower shop, on both floors. Downstairs at the first visit Zozuza
// notices Dava, hugs him and goes back up the shop; when Dava then makes for
// the street, Zozuza stops him and gives him a light item to take home.
// Otherwise, and upstairs, Zozuza is an ordinary character, and Dava keeps
// his x from one floor to the other.
//
// With all eight light-item cells full Zozuza's gift cannot be taken: the
// narrator says so, no jingle plays, and the shop's progress stays at "met",
// so that the gift is offered again at the next visit.
#include "party/party_caller.hpp"
#include "story/scene/scene.hpp"

namespace korvanith {

class obj_flowershop_event : public scene::SceneObject {
  ENGINE_OBJECT(obj_flowershop_event, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onStep() override;

  // `con`: -1 idle; 1 to 32 the meeting; 50 waiting for Dava to leave, 50 to
  // 63 the gift; 70 done.
  engine::InstanceId counter = engine::kNoone;
  engine::InstanceId flowera = engine::kNoone;
  engine::InstanceId flowerb = engine::kNoone;
  engine::InstanceId k = engine::kNoone;    // Dava walking in
  engine::InstanceId exc = engine::kNoone;  // the alert balloon
  engine::InstanceId zoz = engine::kNoone;  // the ordinary Zozuza
  double placedy = 0;                       // where Zozuza stands behind the counter
  double given = 0;                         // 1: the gift went into the list

 private:
  static const scene::Scene& shop();
  void groundFloor();
  void upperFloor();
  void standIn();
  void stepIn();
  void gift();
  void nameTheGift();
  PartyCaller caller_;
};

}  // namespace korvanith
