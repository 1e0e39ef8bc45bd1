#pragma once
// Replies of the platform and the file layer arrive as asynchronous events:
// a kind and a result map, matched by the request id the caller kept.
#include <vector>

#include "engine/core/value.hpp"

namespace engine {

enum class AsyncKind {
  SaveLoad,  // buffer save and load groups, the console save container
  System,    // gamepad connection and loss, focus and pause
  Social,    // trophies and activities
  Dialog,    // console dialogs and the controller applet
};

struct AsyncEvent {
  AsyncKind kind;
  ValueMap data;  // "id" holds the request id where a request started it
};

// Collects events posted during a frame; the game dispatches them at the
// start of the next frame, to every instance in creation order.
class AsyncQueue {
 public:
  void post(AsyncEvent e) { pending_.push_back(std::move(e)); }
  std::vector<AsyncEvent> drain() {
    std::vector<AsyncEvent> out;
    out.swap(pending_);
    return out;
  }
  bool empty() const { return pending_.empty(); }

 private:
  std::vector<AsyncEvent> pending_;
};

}  // namespace engine
