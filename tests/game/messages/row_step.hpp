#pragma once
// A table row's own setup or check. A lambda without captures is kept as a
// plain function, so that a table of a hundred rows does not build a
// std::function (its copy, call and destroy code) for each row's closure; a
// lambda that captures (the rows made in a loop) or a check made by a helper
// keeps a std::function. Empty when made from nullptr.
#include <concepts>
#include <functional>
#include <utility>

namespace korvanith::message_test {

template <typename... Args>
class RowStep {
 public:
  using Plain = void (*)(Args...);

  RowStep() = default;
  template <typename F>
  requires std::convertible_to<F, Plain> RowStep(F f) : plain_(f) {}  // a row's lambda or nullptr converts in place
  template <typename F>
  requires(!std::convertible_to<F, Plain> && std::invocable<const F&, Args...>) RowStep(F f) : made_(std::move(f)) {}

  explicit operator bool() const { return plain_ != nullptr || static_cast<bool>(made_); }
  void operator()(Args... args) const {
    if (plain_) {
      plain_(args...);
    } else if (made_) {
      made_(args...);
    }
  }

 private:
  Plain plain_ = nullptr;
  std::function<void(Args...)> made_;
};

}  // namespace korvanith::message_test
