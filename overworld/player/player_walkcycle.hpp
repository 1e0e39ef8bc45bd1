#pragma once
// The player's walking frames and footsteps. The legs keep moving for three
// frames after the last step, hold their frame for four more and show the
// standing frame from the eighth; the next walk begins with the following
// frame of the cycle. In the dark world every cycle takes two footsteps.
namespace korvanith {

class obj_mainchara;

// `walked`: the player's own step of this frame moved it.
void advanceWalkCycle(obj_mainchara& self, bool walked);
// Plays the footstep of the frame shown, once per frame of the cycle.
void playFootsteps(obj_mainchara& self);

}  // namespace korvanith
