#pragma once
// The view following the player, in the player's end step. It is kept in one
// function so that the full camera can take its place.
namespace korvanith {

class obj_mainchara;

// Centres the view on the player and keeps it inside the room (a room
// narrower than the view ends with the view's left edge at room width -
// view width). Nothing moves while a scene has the camera (`cutscene` 1) or
// while the screen shakes. Then the view-following backgrounds catch up.
void followPlayerCamera(obj_mainchara& self);

}  // namespace korvanith
