#pragma once
// The fields an object class shows in the state dump. A class overrides
// Instance::walkFields in its source file and names each public field once:
//
//   void obj_doorparent::walkFields(engine::GlobalsVisitor& v) {
//     ENGINE_FIELD(v, touched);
//     ENGINE_FIELD(v, shut);
//   }
//
// A child calls its base class's walk first. Numbers, truths, texts and
// their lists are shown as the globals are (the same registry types); ids
// and other whole numbers through `shownRef`; sprite fields by the sprite's
// name.
#include <string>
#include <string_view>

#include "engine/assets/sprites.hpp"
#include "engine/core/utf8.hpp"
#include "engine/state/globals.hpp"

namespace engine {

// A field whose type the globals registry holds as it is.
template <typename T>
auto fieldRef(T& field) -> decltype(globalRef(field)) {
  return globalRef(field);
}
// Any other field JSON can show: ids, ints, lists of ids.
template <typename T>
GlobalRef fieldRef(T& field)
  requires(!requires { globalRef(field); })
{
  return shownRef(field);
}
inline GlobalRef fieldRef(std::u32string& field) {
  return ShownValue{[&field] { return nlohmann::ordered_json(utf8Of(field)); }};
}

// A sprite field, shown by name ("" for none).
inline GlobalRef spriteFieldRef(const Sprites& sprites, const SpriteIndex& field) {
  return ShownValue{[&sprites, &field] {
    return nlohmann::ordered_json(sprites.valid(field) ? sprites.info(field).name : std::string());
  }};
}

class Instance;

// The number field `name` that the instance's class shows in its walk, or
// null when it shows none of that name. Objects of a higher layer are
// reached so by name from below.
double* numberField(Instance& instance, std::string_view name);

}  // namespace engine

#define ENGINE_FIELD(visitor, field) (visitor).visit(#field, ::engine::fieldRef(field))
#define ENGINE_SPRITE_FIELD(visitor, field) (visitor).visit(#field, ::engine::spriteFieldRef(game().sprites(), field))
