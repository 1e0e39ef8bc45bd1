#pragma once
// Replies that a console service gives a few frames after the request. The
// work behind a reply runs when it falls due, so requests complete in the
// order they were made.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/async.hpp"

namespace engine {

class DelayedReplies {
 public:
  void schedule(long dueFrame, std::function<AsyncEvent()> make) {
    pending_.push_back({dueFrame, std::move(make)});
  }
  // Posts every reply due by `frame`, oldest first.
  void postDue(long frame, AsyncQueue* queue) {
    std::vector<Pending> current;
    current.swap(pending_);
    for (Pending& p : current) {
      if (p.due > frame) {
        pending_.push_back(std::move(p));
        continue;
      }
      AsyncEvent e = p.make();
      if (queue) queue->post(std::move(e));
    }
  }
  bool empty() const { return pending_.empty(); }

 private:
  struct Pending {
    long due;
    std::function<AsyncEvent()> make;
  };
  std::vector<Pending> pending_;
};

}  // namespace engine
