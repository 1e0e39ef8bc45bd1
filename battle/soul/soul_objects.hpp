#pragma once
// The player's side of the bullet phase, in one include: the bullet families
// and contract, the box, the darkener, the soul, its graze box and its
// flights.
#include "battle/soul/bullet_box.hpp"
#include "battle/soul/bullets.hpp"
#include "battle/soul/darkener.hpp"
#include "battle/soul/obj_grazebox.hpp"
#include "battle/soul/obj_heart.hpp"
#include "battle/soul/soul_flight.hpp"
