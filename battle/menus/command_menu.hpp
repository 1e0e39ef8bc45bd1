#pragma once
// The command phase's menus, run from the controller's step while `myfight`
// is 0: the five main buttons of the member in `charturn`, the magic, item
// and ACT lists, and the lists of enemies and allies to aim at. The states
// are handled in a fixed order within one frame (0, 2, 4, 9, then the target
// lists), so a state entered in one block is handled by a later block in the
// same frame; the controller's lockouts keep one press from acting twice.
namespace korvanith {

class obj_battlecontroller;

void scr_battlemenus(obj_battlecontroller& c);

// Whether a member can take part in an ACT of actor kind `actor` (1 hero 1
// alone, 2 with hero 2, 3 with hero 3, 4 with both): each partner in the
// party with HP above 0.
bool actPartnersReady(double actor);
// Whether hero `hero` stands in the party with HP above 0.
bool heroStanding(double hero);

}  // namespace korvanith
