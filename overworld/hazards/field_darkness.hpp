#pragma once
// The darkness of field battle mode. A darkener keeps its own value, which
// follows the player's battle mode by 0.04 a frame up to its cap; it draws a
// black rectangle at that value at its own depth (behind the characters, in
// front of the floor), may fade in a tile layer that shows only in the
// dark, and may tint the followers towards black.
#include "engine/object/instance.hpp"

namespace korvanith {

inline constexpr double kDarknessStep = 0.04;
// Where the darkeners draw: behind the characters, in front of the floor and
// behind the layers that show in the dark.
inline constexpr double kDarknessDepth = 800000;

// One frame of a darkness that follows `on`: up while below `cap`, down
// while above 0. True when the value changed.
bool followBattleMode(double& value, bool on, double cap);
// Every tile of the layer at `depth` at `alpha` (nothing when the room has
// no such layer).
void setTileLayerAlpha(double depth, double alpha);
// The black rectangle from the view's corner less `margin` to the view's
// corner plus (`right`, `bottom`), at `alpha`; the drawing alpha is put back.
void drawDarkRectangle(double alpha, double margin, double right, double bottom);
// The usual rectangle of a darkener: the view less 100 to the view plus
// (740, 540).
void drawDarkness(double alpha);
// Every follower's colour blend mixed from white towards black by `amount`;
// plain white at 0 or less.
void tintFollowers(double amount);
// Every light fairy's `factor` (twice the darkness: they show in the dark).
void setFairyFactor(double darkness);

// One drawn frame of a darkener of value `value`: it follows battle mode up
// to `cap`; when it changed, the layer at `tiledepth` (0: none) gets alpha
// 2 x value x `scale`; the rectangle is drawn at value x `scale` and the
// followers tinted by value x `scale` x `tintShare`.
void darkenerFrame(double& value, double cap, double tiledepth, double scale = 1, double tintShare = 1);

// The darkener of a room whose hazards switch battle mode elsewhere: it only
// follows the mode. Cap 0.5; fades the tile layer of its room (777777 in the
// moonstrider's glade and the wobbles' path, 222222 in the first two maze
// rooms) and tints the followers fully.
class obj_battlealphaer : public engine::Instance {
  ENGINE_OBJECT(obj_battlealphaer, engine::Instance)
  void walkFields(engine::GlobalsVisitor& v) override;

 public:
  void onCreate() override;
  void onDraw() override;

  double battlealpha = 0;
  double tiledepth = 0;  // the faded layer; 0 for none
};

}  // namespace korvanith
