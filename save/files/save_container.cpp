/*
 * Keeps the file layer's single state object and registers its reset and its dump with the
 * engine's globals. The walker passes plain globals by reference, while the map and the pending
 * bytes go through functions that build their value from the state when called. Entry text is made
 * printable only in the dumped copy; the state keeps its bytes.
 */
#include "save/files/save_container.hpp"

#include "engine/core/log.hpp"
#include "engine/state/globals.hpp"

namespace korvanith {
namespace {

// The dump is JSON: an entry whose bytes are not UTF-8 shows with them
// replaced rather than failing the whole dump.
std::string dumpable(const std::string& text) {
  // The trial dump serves only as a UTF-8 test: it throws on bad bytes, and its result is dropped.
  const nlohmann::json j = text;
  try {
    (void)j.dump();
    return text;
  } catch (const nlohmann::json::exception&) {
    // Parsing the repaired dump again strips the quotes and escapes it added.
    return nlohmann::json::parse(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)).get<std::string>();
  }
}

}  // namespace

void SaveContainerState::reset() {
  // Only write handles are reported, as their text is stored at close and would be lost here.
  for (const auto& [id, handle] : handles) {
    if (std::holds_alternative<DesktopWriteHandle>(handle) || std::holds_alternative<ConsoleWriteHandle>(handle)) {
      engine::logLine("ossafe: file handle " + std::to_string(static_cast<long long>(id)) +
                      " was never closed; what was written to it is dropped");
    }
  }
  *this = SaveContainerState{};
}

SaveContainerState& saveContainer() {
  static SaveContainerState state;
  return state;
}

namespace {

constexpr int kDumpOrder = 200;  // after the game state

void walkSaveContainer(engine::GlobalsVisitor& v) {
  SaveContainerState& s = saveContainer();
  v.visit("savepath", engine::globalRef(s.savepath));
  v.visit("savedata", engine::ShownValue{[&s]() -> nlohmann::ordered_json {
            // Null tells "no map yet" from a map without entries, which shows as an empty object.
            if (!s.savedata) return nullptr;
            nlohmann::ordered_json map = nlohmann::ordered_json::object();
            for (const auto& [name, text] : *s.savedata) map[name] = dumpable(text);
            return map;
          }});
  v.visit("savedata_async_id", engine::globalRef(s.savedata_async_id));
  v.visit("savedata_async_load", engine::globalRef(s.savedata_async_load));
  v.visit("savedata_error", engine::globalRef(s.savedata_error));
  v.visit("savedata_debuginfo", engine::globalRef(s.savedata_debuginfo));
  // The pending request's bytes, by their count.
  v.visit("savedata_buffer", engine::ShownValue{[&s]() -> nlohmann::ordered_json {
            if (!s.savedata_buffer) return nullptr;
            return static_cast<double>(s.savedata_buffer->size());
          }});
}

const bool registered = engine::registerGlobals(
    {kDumpOrder, "file layer", [] { saveContainer().reset(); }, walkSaveContainer, nullptr, true});

}  // namespace

}  // namespace korvanith
