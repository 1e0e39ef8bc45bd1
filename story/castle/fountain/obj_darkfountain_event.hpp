#pragma once
// The sealing of the fountain. A light grows out of Dava and rises; the
// fountain whitens and comes to a standstill, a pillar of light widens, the
// screen goes white and then black, and the party is back in the light world
// (room_school_unusedroom), held for that room's scene. Its clock `t` runs in
// its drawing step, with two jumps, and everything hangs on it.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_darkfountain_event : public engine::Instance {
  ENGINE_OBJECT(obj_darkfountain_event, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override;
  void walkFields(engine::GlobalsVisitor& v) override;

  double t = -10;
  double siner = 0;
  double rs = 0;            // the pillar's growth
  double ds2 = 0, ds3 = 0;  // the white and the black cover
  double soundcon = 0;      // its later sounds played so far

 private:
  void advance();
  void drawPillar() const;
  void drawShine() const;
  void drawCovers() const;
  void handOver();
};

}  // namespace korvanith
