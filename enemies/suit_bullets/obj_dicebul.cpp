/*
 * Registers the dice bullet's class with the engine's object system.
 */
#include "enemies/suit_bullets/obj_dicebul.hpp"

namespace korvanith {

ENGINE_REGISTER_OBJECT(obj_dicebul);

}  // namespace korvanith
