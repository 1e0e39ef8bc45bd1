// The console save container: the whole map `savedata` saved and loaded as
// one JSON text (followed by one zero byte) through the console's
// asynchronous save service, one request at a time.
#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/files/json_text.hpp"
#include "engine/platform/platform.hpp"
#include "save/files/ossafe.hpp"
#include "save/files/ossafe_detail.hpp"
#include "save/files/save_container.hpp"

namespace korvanith {
namespace {

engine::Platform* consolePlatform() {
  engine::Platform* p = ossafe_detail::platform();
  return p && engine::isConsole(p->kind()) ? p : nullptr;
}

std::string encode(const std::map<std::string, std::string>& entries) {
  nlohmann::json obj = nlohmann::json::object();
  for (const auto& [name, text] : entries) obj[name] = text;
  try {
    return obj.dump();
  } catch (const nlohmann::json::exception&) {
    engine::logLine("ossafe: an entry of the save container is not UTF-8; its bad bytes are replaced");
    return obj.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

// The entries of a container text; nothing when it is not a JSON object.
std::optional<std::map<std::string, std::string>> decode(const std::string& text) {
  const nlohmann::json j = engine::parseJsonDocument(text, kContainerName);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  std::map<std::string, std::string> out;
  int skipped = 0;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.value().is_string()) {
      out[it.key()] = it.value().get<std::string>();
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) {
    engine::logLine("ossafe: " + std::to_string(skipped) + " entries of the save container are not text; ignored");
  }
  return out;
}

// The options every container request carries.
engine::ContainerRequestOptions requestOptions() {
  engine::ContainerRequestOptions o;
  o.group = "Korvanith";
  o.showDialog = false;
  o.padIndex = 0;
  o.slotTitle = "KORVANITH";
  o.subtitle = "KORVANITH Save Data";
  o.slotSize = 31457280;  // 30 MiB
  return o;
}

bool startRequest(ContainerRequest kind, const std::string& name, const std::string* bytes) {
  engine::Platform* p = consolePlatform();
  if (!p) return false;
  SaveContainerState& s = saveContainer();
  const bool load = bytes == nullptr;
  const double id =
      load ? p->containerLoadAsync(name, requestOptions()) : p->containerSaveAsync(name, *bytes, requestOptions());
  if (id < 0) {
    engine::logLine("ossafe: the console refused the " + std::string(load ? "load of " : "save of ") + name);
    if (!load) s.saveRefused = true;
    s.savedata_error = true;
    s.savedata_debuginfo = std::string(load ? "load" : "save") + " failed: refused";
    return false;
  }
  s.savedata_buffer = load ? std::string(1, '\0') : *bytes;
  s.savedata_async_load = load;
  s.savedata_debuginfo = load ? "load in progress" : "save in progress";
  s.savedata_async_id = id;
  s.pending = kind;
  return true;
}

// Bytes worth keeping: anything but zero bytes and blanks.
bool holdsSomething(const std::string& bytes) {
  return bytes.find_first_not_of(std::string(" \t\r\n\0", 5)) != std::string::npos;
}

// The load is over: with the entries read, or an empty container.
void finishLoad(std::optional<std::map<std::string, std::string>> entries, const std::string& failure) {
  SaveContainerState& s = saveContainer();
  s.savedata = entries ? std::move(*entries) : std::map<std::string, std::string>{};
  s.containerLoaded = true;
  s.savedata_debuginfo = entries ? "load succeeded" : "load failed: " + failure;
  // The error tells of this load alone: a container was read (the older
  // one, after a failure, counts) or none was. Whether a missing file or a
  // damaged one is meant shows in the debug text.
  s.savedata_error = !entries;
}

// What the player should hear of two failed loads: the container's own
// failure, unless it was only missing.
std::string realCause() {
  const SaveContainerState& s = saveContainer();
  if (!s.loadFailure.empty() && s.loadFailure != "not_found") return s.loadFailure;
  return s.oldContainerFailure.empty() ? s.loadFailure : s.oldContainerFailure;
}

// After a failed load: the older container (asked of storage once per run),
// else an empty one.
void continueAfterFailedLoad() {
  SaveContainerState& s = saveContainer();
  if (!s.oldContainerTried) {
    ossafe_savedata_load_old_check();
    if (!ossafe_savedata_idle()) return;
  } else if (s.oldContainerEntries) {
    engine::logLine(std::string("ossafe: using ") + kOldContainerName + " as read earlier in this run");
    finishLoad(*s.oldContainerEntries, "");
    return;
  }
  finishLoad(std::nullopt, realCause());
}

void onLoadReply(ContainerRequest kind, bool ok, const std::string& error, const std::string& text) {
  SaveContainerState& s = saveContainer();
  std::string failure = error.empty() ? "read_failed" : error;
  std::string bytes;
  if (ok) {
    const std::string json = text.substr(0, text.find('\0'));
    if (auto entries = decode(json)) {
      if (kind == ContainerRequest::LoadOld) s.oldContainerEntries = entries;
      finishLoad(std::move(entries), "");
      return;
    }
    engine::logLine(std::string("ossafe: ") + (kind == ContainerRequest::Load ? kContainerName : kOldContainerName) +
                    " is not a JSON object; it is a failed load");
    failure = "invalid_json";
    bytes = text;
  }
  const bool readError = failure != "not_found";
  if (readError) {
    s.readError = true;
    s.savedata_error = true;
  }
  if (kind == ContainerRequest::LoadOld) {
    s.oldContainerFailure = failure;
  } else if (kind == ContainerRequest::Load) {
    s.loadFailure = failure;
    if (readError && holdsSomething(bytes)) {
      // The unreadable bytes are copied aside before any save may replace
      // the container; until then saves are refused.
      s.containerProtected = true;
      s.unreadableBytes = bytes;
      engine::logLine(std::string("ossafe: keeping the unreadable container as ") + kContainerBackupName);
      if (startRequest(ContainerRequest::Backup, kContainerBackupName, &bytes)) {
        s.savedata_debuginfo = "load failed: " + failure;
        return;
      }
    } else if (readError) {
      engine::logLine(std::string("ossafe: ") + kContainerName + " could not be read (" + failure +
                      ") and nothing of it is in hand; the next save replaces it");
    }
  }
  continueAfterFailedLoad();
}

void onBackupReply(bool ok, const std::string& error) {
  SaveContainerState& s = saveContainer();
  if (ok) {
    s.containerProtected = false;
    s.unreadableBytes.clear();
  } else {
    engine::logLine("ossafe: the copy of the unreadable container failed (" + error +
                    "); it is not overwritten in this run");
  }
  continueAfterFailedLoad();
}

void onSaveReply(bool ok, const std::string& error) {
  SaveContainerState& s = saveContainer();
  if (ok) {
    // Storage now holds a readable container.
    s.readError = false;
    s.savedata_error = false;
    s.savedata_debuginfo = "save succeeded";
    engine::Platform* p = consolePlatform();
    if (p && p->kind() == engine::PlatformKind::Switch) p->commitSaveData();
  } else {
    s.savedata_error = true;
    s.savedata_debuginfo = "save failed: " + (error.empty() ? std::string("write_failed") : error);
    engine::logLine("ossafe: " + s.savedata_debuginfo);
  }
}

}  // namespace

void ossafe_init() {}

bool ossafe_savedata_idle() {
  const SaveContainerState& s = saveContainer();
  return s.savedata_async_id == -1 && !s.savedata_async_load;
}

double ossafe_savedata_save() {
  if (!consolePlatform()) return 0;
  SaveContainerState& s = saveContainer();
  if (!ossafe_savedata_idle()) {
    // Not lost: done as soon as the pending request is answered. No request
    // was started by this call, so it gives 0.
    s.saveWanted = true;
    return 0;
  }
  if (!s.containerLoaded) {
    // Saving before the container was loaded would replace it with nothing.
    engine::logOnce("ossafe-save-before-load", "ossafe: no save container is loaded yet; nothing is saved");
    return 0;
  }
  if (s.containerProtected) {
    engine::logOnce("ossafe-protected", "ossafe: the unreadable save container has no copy; saves are refused");
    s.savedata_error = true;
    s.savedata_debuginfo = "save failed: unreadable container kept";
    s.saveRefused = true;
    return 0;
  }
  const std::string bytes = encode(*s.savedata) + std::string(1, '\0');
  if (bytes.size() > static_cast<std::size_t>(requestOptions().slotSize)) {
    // The console would not keep it: the stored container stays as it is.
    engine::logLine("ossafe: the save container holds " + std::to_string(bytes.size()) + " bytes, more than the " +
                    std::to_string(static_cast<long long>(requestOptions().slotSize)) +
                    " of its slot; nothing is saved");
    s.savedata_error = true;
    s.savedata_debuginfo = "save failed: too_large";
    s.saveRefused = true;
    return 0;
  }
  return startRequest(ContainerRequest::Save, kContainerName, &bytes) ? s.savedata_async_id : 0;
}

bool ossafe_savedata_save_taken() {
  SaveContainerState& s = saveContainer();
  s.saveRefused = false;
  ossafe_savedata_save();
  return !s.saveRefused;
}

void ossafe_savedata_load() {
  if (!consolePlatform() || !ossafe_savedata_idle()) return;
  // Each start-up load finds out afresh what storage holds; the older
  // container is asked for once per run all the same.
  SaveContainerState& s = saveContainer();
  s.readError = false;
  s.loadFailure.clear();
  s.containerProtected = false;
  s.unreadableBytes.clear();
  startRequest(ContainerRequest::Load, kContainerName, nullptr);
}

void ossafe_savedata_load_old_check() {
  if (!consolePlatform() || !ossafe_savedata_idle()) return;
  saveContainer().oldContainerTried = true;
  startRequest(ContainerRequest::LoadOld, kOldContainerName, nullptr);
}

bool ossafe_savedata_reply(const engine::AsyncEvent& event) {
  SaveContainerState& s = saveContainer();
  // Buffer groups of the runtime's async files reply with a "group"; only
  // the container's replies are ours.
  if (event.kind != engine::AsyncKind::SaveLoad || event.data.count("group") > 0) return false;
  const double id = engine::realOr(event.data, "id", -1);
  if (s.savedata_async_id == -1 || id != s.savedata_async_id) return false;

  const ContainerRequest kind = s.pending;
  s.savedata_async_id = -1;
  s.savedata_async_load = false;
  s.pending = ContainerRequest::None;
  s.savedata_buffer.reset();

  const bool ok = engine::realOr(event.data, "status", 0) != 0;
  const std::string error = engine::stringOr(event.data, "error", "");
  switch (kind) {
    case ContainerRequest::Load:
    case ContainerRequest::LoadOld:
      onLoadReply(kind, ok, error, engine::stringOr(event.data, "text", ""));
      break;
    case ContainerRequest::Backup: onBackupReply(ok, error); break;
    case ContainerRequest::Save: onSaveReply(ok, error); break;
    case ContainerRequest::None: break;
  }
  if (s.saveWanted && ossafe_savedata_idle()) {
    s.saveWanted = false;
    ossafe_savedata_save();
  }
  return true;
}

}  // namespace korvanith
