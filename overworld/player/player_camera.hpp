#pragma once
// The view following the player, in the player's end step, and the
// backgrounds that catch up with it afterwards.
namespace korvanith {

class obj_mainchara;

// Centres the view on the player and keeps it inside the room (a room
// narrower than the view ends with the view's left edge at room width -
// view width, below 0). Nothing moves while a scene has the camera
// (`cutscene` 1) or while an `obj_shake` exists. In the light world from
// plot 245 the view centres a little off the sprite's middle; before that the
// light-world rooms keep their own follow of the player, which centres on
// the sprite as the dark world does, and which the same two conditions hold. Then, when the player's `bg` is 1, every
// background of the view-following kind places itself (user event 0).
void followPlayerCamera(obj_mainchara& self);

}  // namespace korvanith
