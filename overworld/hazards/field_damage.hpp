#pragma once
// Field bullets hurting the party. A touch of the heart runs the bullet's
// hit (installed into the field bullets' kind as this layer loads): an
// active bullet replays the hurt sound, hits one slot through the battle's
// `scr_damage` or the whole party through `scr_damage_all_overworld`,
// slides the party's HP panel in and freezes the player for 7 frames.
namespace korvanith {

class obj_overworldbulletparent;

// The loss a member at `hp` takes from a whole-party field hit of `damage`:
// the whole blow, without defence, cut so that 1 HP remains; 0 (the hit is
// skipped for that member) when what is left to lose is 1 or less.
double fieldLoss(double hp, double damage);
// Every occupied slot takes its field loss (numbers over its body), HP
// below 1 becomes 1, the screen shakes; with nobody above 1 HP afterwards
// the game is over. Nothing while `inv` is 0 or more; sets `inv` to
// `invc` x 40 after the hit and leaves `target` as it was.
void scr_damage_all_overworld(double damage, double& target);
// User event 5 of a field bullet.
void fieldBulletHit(obj_overworldbulletparent& bullet);

}  // namespace korvanith
