// The console save container of the stand-ins: a file per container name in
// the save folder, with the reply a few frames after the request.
#include "engine/core/log.hpp"
#include "engine/platform/container_file.hpp"
#include "engine/platform/platform.hpp"

namespace engine {
namespace {

// The status follows from the error: "" gives 1, and a word such as "not_found" gives 0.
AsyncEvent containerReply(double id, const std::string& error) {
  return AsyncEvent{AsyncKind::SaveLoad,
                    {{"id", id}, {"status", error.empty() ? 1.0 : 0.0}, {"error", error}}};
}

}  // namespace

bool Platform::injectContainerFailure(const std::string& error) {
  if (error != "not_found" && error != "read_failed" && error != "write_failed") {
    logLine("save container: unknown failure \"" + error + "\"");
    return false;
  }
  // Held until an accepted request takes it; a second call before then replaces the first.
  injectedFailure_ = error;
  return true;
}

// The common path of loads and saves. A refusal returns -1 before anything is journalled or
// numbered, so no reply follows; an accepted request gets its id at once, while `work` runs later,
// from update().
double Platform::containerRequest(const std::string& name, bool save, const ContainerRequestOptions& options,
                                  std::function<AsyncEvent(double id, std::string failure)> work) {
  if (!require(PlatformService::SaveContainer, "the save container")) return -1;
  if (config_.saveFolder.empty()) {
    logOnce("container-no-folder", "save container: no save folder is set");
    return -1;
  }
  if (!isSafeContainerName(name)) {
    logLine("save container: refusing the name \"" + name + "\"");
    return -1;
  }
  journal_.containerRequests.push_back({save, name, options});
  const double id = newRequest();
  std::string failure;
  // The swap empties the member, so an injected failure hits one request only. Refused requests
  // return earlier and do not use it up.
  failure.swap(injectedFailure_);
  replyLater([id, failure = std::move(failure), work = std::move(work)] { return work(id, failure); });
  return id;
}

double Platform::containerLoadAsync(const std::string& name, const ContainerRequestOptions& options) {
  const std::filesystem::path folder = config_.saveFolder;
  return containerRequest(name, false, options, [folder, name](double id, const std::string& failure) {
    // The file is read when the reply falls due, not at the request. As work runs in request
    // order, a load made right after a save of the same name sees the new text.
    ContainerRead read = failure.empty() ? readContainer(folder, name) : ContainerRead{failure, {}};
    AsyncEvent reply = containerReply(id, read.error);
    // "text" is present in failed replies too, as an empty string.
    reply.data["text"] = read.error.empty() ? std::move(read.text) : std::string();
    return reply;
  });
}

double Platform::containerSaveAsync(const std::string& name, const std::string& text,
                                    const ContainerRequestOptions& options) {
  const std::filesystem::path folder = config_.saveFolder;
  const double slotSize = options.slotSize;
  return containerRequest(name, true, options, [folder, name, text, slotSize](double id, const std::string& failure) {
    // An injected failure is passed on as it stands, even "not_found" for a save, and nothing is
    // written.
    if (!failure.empty()) return containerReply(id, failure);
    // The size is counted in bytes, and a slot size of 0 or less sets no limit. With a slot of
    // 100, a text of 100 bytes is written and one of 101 fails.
    if (slotSize > 0 && static_cast<double>(text.size()) > slotSize) {
      logLine("save container: " + name + " is larger than its save slot; not written");
      return containerReply(id, "write_failed");
    }
    return containerReply(id, writeContainer(folder, name, text) ? "" : "write_failed");
  });
}

bool Platform::commitSaveData() {
  if (!require(PlatformService::UserAccount, "the save data commit")) return false;
  // Only counts the commit; the files themselves are written by the save requests' work.
  ++journal_.saveDataCommits;
  return true;
}

}  // namespace engine
