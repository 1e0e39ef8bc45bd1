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
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/assets/sprites.hpp"
#include "engine/core/utf8.hpp"
#include "engine/object/instance.hpp"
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
// ... and one that code of a lower layer may read and set by name, as a
// sprite number.
inline GlobalRef spriteFieldRef(const Sprites& sprites, SpriteIndex& field) {
  ShownValue shown = std::get<ShownValue>(spriteFieldRef(sprites, std::as_const(field)));
  shown.number = [&field] { return static_cast<double>(field); };
  shown.write = [&field](double v) { field = static_cast<SpriteIndex>(v); };
  return shown;
}

// A field that an instance shows for the dump, found by its name: a number
// it can be written through, or a value it only shows (an instance id),
// read as a number. Code of a lower layer reaches an object of a higher one
// by its name this way.
struct FoundField {
  double* number = nullptr;
  std::optional<double> shown;
  std::function<void(double)> write;  // for a number shown otherwise (a sprite)
  std::optional<double> value() const { return number ? std::optional<double>(*number) : shown; }
};

inline FoundField findField(Instance& instance, std::string_view name) {
  struct Finder : GlobalsVisitor {
    std::string_view wanted;
    bool done = false;
    FoundField found;
    void visit(std::string_view field, const GlobalRef& ref) override {
      if (field != wanted || done) return;
      done = true;
      if (auto* const* number = std::get_if<double*>(&ref)) {
        found.number = *number;
      } else if (const auto* value = std::get_if<ShownValue>(&ref)) {
        if (value->number) {
          found.shown = value->number();
          found.write = value->write;
          return;
        }
        const nlohmann::ordered_json json = value->make();
        if (json.is_number()) found.shown = json.get<double>();
      }
    }
  } finder;
  finder.wanted = name;
  instance.walkFields(finder);
  return finder.found;
}

// The number field `name` of an instance, null when it shows none such.
inline double* numberField(Instance& instance, std::string_view name) { return findField(instance, name).number; }

}  // namespace engine

#define ENGINE_FIELD(visitor, field) (visitor).visit(#field, ::engine::fieldRef(field))
#define ENGINE_SPRITE_FIELD(visitor, field) (visitor).visit(#field, ::engine::spriteFieldRef(game().sprites(), field))
