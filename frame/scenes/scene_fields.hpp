#pragma once
// Writes to scene objects found by name at run time: the scenes live in
// higher layers and may not be in every build, so the message table, a
// chest or anything below them reaches their fields through the fields
// each object names for the dump.
#include <optional>
#include <string_view>

#include "engine/object/instance.hpp"

namespace korvanith {

// True when an instance of `object` is in the room; false also when this
// build has no such object.
bool sceneExists(std::string_view object);
// The field `field` of every instance of `object`, found by name at run
// time. An object that this build does not have, or that has no such field,
// is logged once; the write is then lost, as it would be with no instance
// in the room.
void setSceneField(std::string_view object, std::string_view field, double value);
// The field of the first instance of `object`, a number or the id of the
// instance it holds; nothing when there is none.
std::optional<double> sceneField(std::string_view object, std::string_view field);
// The live instance whose id that field holds (a scene's marker); null when
// there is no such scene, field or instance.
engine::Instance* sceneInstance(std::string_view object, std::string_view field);
// The number field `field` of the asking instance itself (the `read` of a
// readable); `fallback`, logged once, when no instance asks or it has none.
double askerField(engine::Instance* self, std::string_view field, double fallback);
// Destroys, for every instance of `object`, the instance whose id it keeps
// in `field` (a readable's glint `shine`), when that one is still there.
void destroyHeldInstance(std::string_view object, std::string_view field);
// A new instance of `object` at (x, y); null, logged once, when this build
// has no such object.
engine::Instance* createSceneObject(std::string_view object, double x, double y);
// Sets the number field `field` of one instance; logged once when it has none.
void setInstanceField(engine::Instance& instance, std::string_view field, double value);
// Runs user event `index` in every instance of `object`.
void sceneUserEvent(std::string_view object, int index);
// Sets the drawn frame of every instance of `object`.
void setSceneFrame(std::string_view object, double frame);

}  // namespace korvanith
