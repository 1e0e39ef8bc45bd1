#pragma once
// The last scene of the dark world, in room_cc_fountain: Dava and Zared walk
// up to the fountain as black figures rimmed with its light, to the song
// "THE_SACRED.ogg"; Zared speaks, a voice from the fountain answers, all in
// text without a box, and the sealing (obj_darkfountain_event) begins. It
// runs whenever the room is entered. The object is Dava's figure itself and
// draws Zared's beside it.
#include <string>

#include "story/scene/scene.hpp"

namespace korvanith {

class obj_fountaindava : public scene::SceneObject {
  ENGINE_OBJECT(obj_fountaindava, engine::Instance)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double songplay = 0;        // the song's start-up steps, one a frame
  double zarx = 0, zary = 0;  // Zared's figure
  std::string zarsprite;      // her back view, or her pose while she speaks
  double zarindex = 0;        // the walking frame both figures show
  double JA_XOFF = 0;         // the texts stand further right in Japanese

 private:
  static const scene::Scene& scene();
  static const scene::Scene& song();
  void walkUp(bool withZared);
  void stopWalking();
  void makeTheSealing();
  scene::Runner songRunner_;
};

}  // namespace korvanith
