/*
 * Moves a panel height kept by the caller one frame towards open or closed.
 */
#include "battle/battle_panel.hpp"

#include "engine/core/real.hpp"

namespace korvanith {

void panelOpenStep(double& bp, double bpy, bool& open) {
  open = false;
  if (engine::rge(bp, bpy - 1)) {
    bp = bpy;
    open = true;
  } else if (engine::rge(bpy - bp, 40)) {
    bp += 30;
  } else {
    // With bpy at 152, bp runs 30, 60, 90, 120, 133, 141, 145, 148, 150, 151, then 152 with `open`
    // set.
    bp += engine::round((bpy - bp) / 2.5);
  }
}

void panelCloseStep(double& bp, double bpy) {
  if (bp > 0) {
    if (engine::round((bpy - bp) / 5) > 15)
      bp -= engine::round((bpy - bp) / 2.5);
    else
      bp -= 30;
  } else {
    // The last step can overshoot: from 152 bp runs 122, 92, 62, 26, -24, and only the next call
    // makes it 0.
    bp = 0;
  }
}

}  // namespace korvanith
