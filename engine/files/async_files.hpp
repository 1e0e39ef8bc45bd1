#pragma once
// Buffer saves and loads that answer a few frames later, as the game's save
// code expects: calls between groupBegin and groupEnd form one request, a
// call outside a group is a request of its own. update(), called once per
// frame, carries a request out the given number of frames after it was made
// and posts
//   AsyncEvent{SaveLoad, {"id": request id, "status": 1 or 0,
//                         "error": "" | "not_found" | "read_failed" |
//                                  "write_failed" | "refused" | ...,
//                         "group": group name}}
// A group is all or nothing: every file is staged before any replaces its
// old version, and a load fills its buffers only when every file was read.
// The group name is a folder of the save area ("" for none).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/async.hpp"
#include "engine/files/buffer.hpp"
#include "engine/files/save_area.hpp"

namespace engine {

class AsyncFiles {
 public:
  AsyncFiles(SaveArea& area, AsyncQueue& queue, int delayFrames = 1);
  AsyncFiles(const AsyncFiles&) = delete;
  AsyncFiles& operator=(const AsyncFiles&) = delete;
  // Saves still waiting are written, so quitting never loses them.
  ~AsyncFiles();

  // Frames from a request to its reply; at least 1.
  void setDelayFrames(int frames);

  void groupBegin(std::string_view group);
  bool inGroup() const { return open_.has_value(); }
  // Ends the group and gives its request id; -1 when no group was open.
  double groupEnd();

  // Saves bytes [offset, offset + size) of the buffer as they are now.
  // Outside a group this is a request and gives its id; inside one, -1.
  double saveAsync(const Buffer& buffer, std::string_view name, std::size_t offset = 0,
                   std::size_t size = SIZE_MAX);
  // Loads up to `size` bytes of the file into the buffer at `offset`.
  double loadAsync(std::shared_ptr<Buffer> buffer, std::string_view name, std::size_t offset = 0,
                   std::size_t size = SIZE_MAX);

  void update();
  std::size_t pendingCount() const { return pending_.size(); }

  // Tests: the next request to be made fails with this error and touches no
  // file. Several calls fail several requests.
  void failNextRequest(std::string error = "injected");

 private:
  struct Op {
    bool save = false;
    std::string name;
    std::string bytes;  // a save's snapshot
    std::shared_ptr<Buffer> target;
    std::size_t offset = 0;
    std::size_t size = SIZE_MAX;
  };
  struct Request {
    double id = 0;
    std::string group;
    std::vector<Op> ops;
    int framesLeft = 1;
    std::string injectedError;
  };

  double add(Op op);
  double submit(Request r);
  // The error of a failed request, "" when it worked.
  std::string carryOut(const Request& r);

  SaveArea& area_;
  AsyncQueue& queue_;
  int delay_ = 1;
  double nextId_ = 0;
  std::optional<Request> open_;
  std::deque<Request> pending_;
  std::deque<std::string> injected_;
};

}  // namespace engine
