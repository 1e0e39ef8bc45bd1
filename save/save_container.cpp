/*
 * Owns the single container state of the save layer, clears it, and copies it into a JSON object
 * for a dump. Clearing logs the write handles that are still open and then replaces the whole
 * state; the dump only reads that same state.
 */
#include "save/save_container.hpp"

#include "engine/core/log.hpp"

namespace korvanith {
namespace {

// The dump is JSON: an entry whose bytes are not UTF-8 shows with them
// replaced rather than failing the whole dump.
std::string dumpable(const std::string& text) {
  // dump() throws on invalid UTF-8 under its default strict handler, so a trial run that passes
  // means the text can be used as it is.
  const nlohmann::json j = text;
  try {
    (void)j.dump();
    return text;
  } catch (const nlohmann::json::exception&) {
    // The parse undoes the quotes and escapes the dump added, leaving plain text with replacement
    // characters.
    return nlohmann::json::parse(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)).get<std::string>();
  }
}

}  // namespace

void SaveContainerState::reset() {
  // This loop must run before the assignment below, which discards the handles it reports on.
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

void dumpSaveContainerGlobals(nlohmann::ordered_json& out) {
  const SaveContainerState& s = saveContainer();
  out["savepath"] = s.savepath;
  // A map that is absent goes out as null and an empty one as {}, so the two stay distinct.
  if (s.savedata) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [name, text] : *s.savedata) map[name] = dumpable(text);
    out["savedata"] = std::move(map);
  } else {
    out["savedata"] = nullptr;
  }
  out["savedata_async_id"] = s.savedata_async_id;
  out["savedata_async_load"] = s.savedata_async_load;
  out["savedata_error"] = s.savedata_error;
  out["savedata_debuginfo"] = s.savedata_debuginfo;
  if (s.savedata_buffer) {
    out["savedata_buffer"] = static_cast<double>(s.savedata_buffer->size());
  } else {
    out["savedata_buffer"] = nullptr;
  }
}

}  // namespace korvanith
