#pragma once
// Placed in rooms that have pictures for both languages: on creation it
// hides what belongs to the other language.
//
// A room's tile layers are known by depth; a layer's name is given in the
// room file as `meta layer_DEPTH NAME`. A name (of a layer, or of a tile's
// sprite) belongs to a language when it holds "_lang_" followed by the two
// letters of that language and at least two more characters
// ("bg_lang_ja_01"). A layer of the other language is hidden whole; in every
// other layer, each tile whose sprite belongs to the other language is
// removed. Backgrounds and instances are left alone.
#include <optional>
#include <string>

#include "engine/object/instance.hpp"

namespace korvanith {

// The two letters of a language mark in `name`, or nothing.
std::optional<std::string> langMarkOf(const std::string& name);

class obj_zq_lang_helper : public engine::Instance {
  ENGINE_OBJECT(obj_zq_lang_helper, engine::Instance)
 public:
  void onCreate() override;
  void onDraw() override {}
};

}  // namespace korvanith
