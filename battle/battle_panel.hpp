#pragma once
// The bottom panel's slide: its height `bp` grows to the full height `bpy`
// while it opens and falls to 0 while it closes, one step a frame in the
// controller's draw.
namespace korvanith {

inline constexpr double kPanelHeight = 152;

// One frame of opening: 30 a frame while 40 or more short, then
// round((bpy - bp) / 2.5); once within 1 of the top it is set to the top
// and `open` becomes true.
void panelOpenStep(double& bp, double bpy, bool& open);
// One frame of closing: round((bpy - bp) / 2.5) while round((bpy - bp) / 5)
// exceeds 15, else 30; at 0 or below it is held at 0.
void panelCloseStep(double& bp, double bpy);

}  // namespace korvanith
