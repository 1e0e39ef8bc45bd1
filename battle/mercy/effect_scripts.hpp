#pragma once
// The small effects that battles and scenes start on any instance: a
// sideways shake, a small shake, and a one-shot animation played on it.
#include "engine/object/instance.hpp"

namespace korvanith {

class obj_anim;
class obj_shakeobj;

// Shakes `self` sideways with the shake's own default amount, from now.
obj_shakeobj* scr_shakeobj(engine::Instance& self);
// The same, small: amount 4, losing 1 a step.
obj_shakeobj* scr_minishakeobj(engine::Instance& self);
// Plays `sprite` once on `self`, `framespeed` frames a step, from now.
obj_anim* scr_anim(engine::Instance& self, engine::SpriteIndex sprite, double framespeed);

}  // namespace korvanith
