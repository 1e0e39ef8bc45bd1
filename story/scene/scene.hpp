#pragma once
// The one way to write a story scene: a table of steps on the scene's step
// counter `con`, played once a frame by the scene object. Each row names a
// step, what it does on entry, what it waits for, what it does then, and the
// step that follows, so a scene's file reads like the scene's own step table.
// The rules that every scene shares live here and nowhere else:
//
//  - a step is entered when `con` takes its number, whoever wrote it (the
//    scene itself, its step timer, a message answer or a battle);
//  - the step timer is alarm 4 and adds exactly 1 to `con`, fractional steps
//    included (14.1 leads to 15.1); a wait of frames is rounded up, at least 1;
//  - a step that moves to a later step carries on in the same frame; a move
//    to the same or an earlier step is taken in the next frame;
//  - every step entered is traced: {"event":"scene","object":...,"con":...}.
//
// docs/ARCHITECTURE.md ("Story scenes") has a worked example.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/object/instance.hpp"
#include "frame/scenes/scene_counter.hpp"

namespace korvanith::scene {

// The step timer of every scene.
inline constexpr int kStepAlarm = 4;

// What the actions and waits of a step see: the scene object and its counter.
struct Context {
  engine::Instance& self;
  double& con;
  template <class T>
  T& as() const {
    return static_cast<T&>(self);
  }
};

using Action = std::function<void(Context&)>;
using Test = std::function<bool(Context&)>;
using Actions = std::vector<Action>;

// What a step waits for before its `then` actions and its next step.
struct Wait {
  Test done;                 // empty: nothing, the step goes on at once
  std::optional<double> at;  // the value `con` holds while waiting, when the scene names one
  // The same wait while `con` holds `value`: a write to `con` from outside
  // during the wait (a message answer) abandons it for the step written.
  Wait holding(double value) const {
    Wait w = *this;
    w.at = value;
    return w;
  }
  // The same wait with `action` run in every frame of it just before the
  // test (a counter that the test reads, moved on in the same frame).
  Wait each(Action action) const {
    Wait w = *this;
    w.every = std::move(action);
    return w;
  }
  // The same wait tested once the frame is drawn (`Runner::playLate`) as
  // well as in the scene's step: an object that another makes or removes in
  // its own step, after the scene's, is seen in that frame. (`every` runs in
  // the step only.)
  Wait seenLate() const {
    Wait w = *this;
    w.late = true;
    return w;
  }
  Action every;  // empty: nothing
  bool late = false;
};

// Where a step goes once its wait is over.
struct Next {
  enum class Kind { Stay, To, Timer, Later, Pick };
  Kind kind = Kind::Stay;
  double con = 0;
  std::function<double(Context&)> frames;  // Timer
  std::function<Next(Context&)> pick;      // Pick
};

// `con` becomes `step` at once.
Next to(double step);
// `con` becomes `step` and the step timer runs `frames` frames (rounded
// up, at least 1); then it adds 1, so step + 1 follows. A table that says
// "alarm 30, next 3" is timer(2, 30); one that says "3, alarm 30" is timer(3, 30).
// A step's timer on its own number ends the step: it is not run again while
// the timer counts (step 4, "10 frames", next 5 is timer(4, 10)).
Next timer(double step, double frames);
Next timer(double step, std::function<double(Context&)> frames);
// The scene stops here (its last step, or idle until written from outside).
Next stay();
// `con` becomes `step`, which is entered in the next frame even when it is a
// later step (a table whose row stands before the row that leads into it).
Next later(double step);
// The next that `choose` gives when the wait is over: a step whose answer
// leads on to one of two steps.
Next pick(std::function<Next(Context&)> choose);

// One row of a scene's table.
struct Step {
  Step(double number, Actions entry, Next next);
  Step(double number, Actions entry, Wait wait, Next next);
  Step(double number, Actions entry, Wait wait, Actions then, Next next);

  double con;
  Actions entry;
  Wait wait;
  Actions then;
  Next next;
};

// Actions run in every frame while `con` holds a value, after the steps of
// that frame (a marker that follows the page being shown).
struct During {
  double con;
  Actions actions;
};

struct Scene {
  std::vector<Step> steps;
  std::vector<During> during = {};
  // The same once the frame is drawn, from the scene object's
  // draw-over-the-screen event: a marker that turns in the very frame a
  // writer moves to a page (the writer turns its pages as it draws, after
  // the scene's step). Played by `Runner::playLate`.
  std::vector<During> late = {};
  // The row of a step number, or null when the table has none (an idle value).
  const Step* find(double con) const;
};

// Plays a scene's table for one scene object; kept by the object, one a scene.
class Runner {
 public:
  // One frame of the scene: enters the step `con` names when it is new,
  // checks the wait of the step entered, moves on, then runs `during`.
  void play(engine::Instance& self, double& con, const Scene& scene);
  // The same for a second machine of one object on a counter of its own,
  // which the trace names (`hcon` beside `con`).
  void play(engine::Instance& self, double& counter, const Scene& scene, const char* name);
  // Once the frame is drawn, from the object's draw-over-the-screen event
  // (it must be visible): the wait of the step entered when it is one to be
  // tested late (the step it leads to is entered in the next frame), then
  // the scene's `late` actions of the step `con` holds.
  void playLate(engine::Instance& self, double& con, const Scene& scene);

 private:
  bool enter(Context& ctx, const Scene& scene);
  // The wait of the step entered is over: its `then` and its next step.
  enum class Moved { Gone, Stop, On };
  Moved moveOn(Context& ctx);
  const char* name_ = "con";  // the counter's name in the trace
  bool tracking_ = false;  // false until the first frame, and after each move
  double at_ = 0;          // the value of `con` being handled
  const Step* row_ = nullptr;
  bool waiting_ = false;
};

// The base of a scene object that is nothing else: the counter, the step
// timer and the runner. A scene object of another kind (an actor, an
// interactable) keeps a Runner and adds 1 to `con` on alarm 4 itself.
class SceneObject : public engine::Instance, public SceneCounter {
 public:
  void onAlarm(int index) override;

 protected:
  void playScene(const Scene& scene) { runner_.play(*this, con, scene); }
  void playSceneLate(const Scene& scene) { runner_.playLate(*this, con, scene); }

 private:
  Runner runner_;
};

}  // namespace korvanith::scene
