/*
 * Queues buffer saves and loads as requests and carries each one out as a unit once its frames
 * have run down. A save or load call builds an operation that joins the open group or becomes a
 * request at once. update() counts the requests down, takes the due ones out in the order they
 * were made and posts one reply for each. Carrying out a request stages its saves and reads its
 * loads first, then renames the staged files, and fills the target buffers last.
 */
#include "engine/files/async_files.hpp"

#include <utility>

#include "engine/core/log.hpp"
#include "engine/trace/trace.hpp"

namespace engine {

// Both references are kept, and the destructor still writes through the area, so the area must
// outlive this object.
AsyncFiles::AsyncFiles(SaveArea& area, AsyncQueue& queue, int delayFrames) : area_(area), queue_(queue) {
  setDelayFrames(delayFrames);
}

// Waiting requests with a save are carried out whatever frames they have left, in the order made.
// No reply is posted, and requests holding only loads are dropped.
AsyncFiles::~AsyncFiles() {
  for (const Request& r : pending_) {
    bool hasSave = false;
    for (const Op& op : r.ops) hasSave = hasSave || op.save;
    if (hasSave && r.injectedError.empty()) carryOut(r);
  }
}

void AsyncFiles::setDelayFrames(int frames) { delay_ = frames < 1 ? 1 : frames; }

void AsyncFiles::groupBegin(std::string_view group) {
  if (open_) {
    // The inner name is dropped and nothing nests: the first groupEnd closes the group, and a
    // second one finds none open and gives -1.
    logLine("files: save group \"" + std::string(group) + "\" begun inside group \"" + open_->group +
            "\"; its files join the open group");
    return;
  }
  open_ = Request{};
  open_->group = std::string(group);
}

double AsyncFiles::groupEnd() {
  if (!open_) {
    logLine("files: a save group was ended that was never begun");
    return -1;
  }
  Request r = std::move(*open_);
  // A moved-from optional still holds a value, so without the reset later calls would go on
  // joining this group.
  open_.reset();
  return submit(std::move(r));
}

double AsyncFiles::submit(Request r) {
  r.id = nextId_++;
  // The delay is fixed here, so a later setDelayFrames leaves waiting requests alone. With a delay
  // of 3 the third update() from now carries this one out.
  r.framesLeft = delay_;
  if (!injected_.empty()) {
    r.injectedError = injected_.front();
    injected_.pop_front();
  }
  pending_.push_back(std::move(r));
  return pending_.back().id;
}

double AsyncFiles::add(Op op) {
  if (open_) {
    open_->ops.push_back(std::move(op));
    return -1;
  }
  Request r;
  r.ops.push_back(std::move(op));
  return submit(std::move(r));
}

double AsyncFiles::saveAsync(const Buffer& buffer, std::string_view name, std::size_t offset, std::size_t size) {
  Op op;
  op.save = true;
  op.name = std::string(name);
  // The view points into the buffer, so the bytes are copied; the game may change the buffer
  // before the request is due.
  op.bytes = std::string(buffer.view(offset, size));
  return add(std::move(op));
}

double AsyncFiles::loadAsync(std::shared_ptr<Buffer> buffer, std::string_view name, std::size_t offset,
                             std::size_t size) {
  Op op;
  op.name = std::string(name);
  op.target = std::move(buffer);
  op.offset = offset;
  op.size = size;
  return add(std::move(op));
}

void AsyncFiles::failNextRequest(std::string error) { injected_.push_back(std::move(error)); }

std::string AsyncFiles::carryOut(const Request& r) {
  if (!r.injectedError.empty()) {
    logLine("files: request " + asString(Value(r.id)) + " failed (injected: " + r.injectedError + ")");
    return r.injectedError;
  }
  auto path = [&](const Op& op) { return r.group.empty() ? op.name : r.group + "/" + op.name; };

  std::vector<StagedFile> staged;
  // Indexed like r.ops; the entry of a save stays empty.
  std::vector<std::string> loaded(r.ops.size());
  for (std::size_t i = 0; i < r.ops.size(); ++i) {
    const Op& op = r.ops[i];
    std::string name = path(op);
    if (!SaveArea::isSafeName(name)) {
      area_.resolveWrite(name);  // logs the refusal
      return "refused";
    }
    if (op.save) {
      std::optional<StagedFile> s = area_.stage(name, op.bytes);
      if (!s) return "write_failed";  // the files staged so far are removed
      staged.push_back(std::move(*s));
      continue;
    }
    if (!op.target) {
      logLine("files: load of " + name + " has no buffer to load into");
      return "no_buffer";
    }
    switch (area_.readFile(name, loaded[i])) {
      case ReadStatus::Ok: break;
      case ReadStatus::NotFound: return "not_found";
      case ReadStatus::Refused: return "refused";
      case ReadStatus::Failed: return "read_failed";
    }
    if (loaded[i].size() > op.size) loaded[i].resize(op.size);
  }
  bool written = true;
  // commit() stands first so that && cannot skip it: after one failed rename the remaining files
  // are still tried.
  for (StagedFile& s : staged) written = s.commit() && written;
  if (!written) return "write_failed";
  if (Trace* t = activeTrace())
    for (const Op& op : r.ops)
      if (op.save) t->fileWritten(path(op));
  for (std::size_t i = 0; i < r.ops.size(); ++i) {
    const Op& op = r.ops[i];
    if (!op.save && !op.target->writeAt(op.offset, loaded[i])) return "read_failed";
  }
  return "";
}

void AsyncFiles::update() {
  std::vector<Request> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (--it->framesLeft <= 0) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Request& r : due) {
    std::string error = carryOut(r);
    ValueMap data;
    data["id"] = r.id;
    data["status"] = error.empty() ? 1.0 : 0.0;
    data["error"] = error;
    data["group"] = r.group;
    queue_.post(AsyncEvent{AsyncKind::SaveLoad, std::move(data)});
  }
}

}  // namespace engine
