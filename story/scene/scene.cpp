#include "story/scene/scene.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/real.hpp"
#include "engine/object/alarms.hpp"
#include "engine/trace/trace.hpp"

namespace korvanith::scene {
namespace {

// Steps that move on to later steps within one frame; a table that runs
// past this in one frame loops, which is logged and cut off.
constexpr int kMaxStepsAFrame = 64;

bool runAll(const Actions& actions, Context& ctx) {
  for (const Action& a : actions) {
    if (a) a(ctx);
    if (!ctx.self.alive()) return false;
  }
  return true;
}

}  // namespace

Next to(double step) { return {Next::Kind::To, step, {}, {}}; }
Next timer(double step, double frames) {
  return {Next::Kind::Timer, step, [frames](Context&) { return frames; }, {}};
}
Next timer(double step, std::function<double(Context&)> frames) {
  return {Next::Kind::Timer, step, std::move(frames), {}};
}
Next stay() { return {}; }
Next later(double step) { return {Next::Kind::Later, step, {}, {}}; }
Next pick(std::function<Next(Context&)> choose) {
  Next n;
  n.kind = Next::Kind::Pick;
  n.pick = std::move(choose);
  return n;
}

Step::Step(double number, Actions entryActions, Next nextStep)
    : con(number), entry(std::move(entryActions)), next(std::move(nextStep)) {}
Step::Step(double number, Actions entryActions, Wait waitFor, Next nextStep)
    : con(number), entry(std::move(entryActions)), wait(std::move(waitFor)), next(std::move(nextStep)) {}
Step::Step(double number, Actions entryActions, Wait waitFor, Actions thenActions, Next nextStep)
    : con(number),
      entry(std::move(entryActions)),
      wait(std::move(waitFor)),
      then(std::move(thenActions)),
      next(std::move(nextStep)) {}

const Step* Scene::find(double con) const {
  for (const Step& s : steps)
    if (engine::req(s.con, con)) return &s;
  return nullptr;
}

// Takes up the step `con` names; false when the scene object is gone.
bool Runner::enter(Context& ctx, const Scene& scene) {
  tracking_ = true;
  at_ = ctx.con;
  waiting_ = false;
  row_ = scene.find(ctx.con);
  if (!row_) return true;
  if (engine::Trace* t = engine::activeTrace()) t->emit("scene", {{"object", ctx.self.objectName()}, {name_, ctx.con}});
  if (!runAll(row_->entry, ctx)) return false;
  // An entry that wrote `con` itself hands over to the step it wrote.
  if (!engine::req(ctx.con, at_)) {
    tracking_ = false;
    return true;
  }
  if (row_->wait.at) ctx.con = at_ = *row_->wait.at;
  waiting_ = true;
  return true;
}

void Runner::play(engine::Instance& self, double& counter, const Scene& scene, const char* name) {
  name_ = name;
  play(self, counter, scene);
}

void Runner::play(engine::Instance& self, double& con, const Scene& scene) {
  Context ctx{self, con};
  int taken = 0;
  while (true) {
    if (!tracking_ || !engine::req(con, at_)) {
      if (++taken > kMaxStepsAFrame) {
        engine::logOnce("scene-loop-" + self.objectName(),
                        "scenes: " + self.objectName() + " moved through more than " + std::to_string(kMaxStepsAFrame) +
                            " steps in one frame; the rest waits");
        break;
      }
      if (!enter(ctx, scene)) return;
      if (!tracking_) {
        // The entry moved `con`: a later step follows now, another next frame.
        if (engine::rgt(con, at_)) continue;
        break;
      }
    }
    if (!row_ || !waiting_) break;
    if (row_->wait.every) {
      row_->wait.every(ctx);
      if (!self.alive()) return;
    }
    if (row_->wait.done && !row_->wait.done(ctx)) break;
    const Moved moved = moveOn(ctx);
    if (moved == Moved::Gone) return;
    if (moved == Moved::Stop) break;
  }
  for (const During& d : scene.during) {
    if (!engine::req(d.con, con)) continue;
    if (!runAll(d.actions, ctx)) return;
  }
}

void Runner::playLate(engine::Instance& self, double& con, const Scene& scene) {
  Context ctx{self, con};
  if (tracking_ && engine::req(con, at_) && row_ && waiting_ && row_->wait.late &&
      (!row_->wait.done || row_->wait.done(ctx)) && moveOn(ctx) == Moved::Gone)
    return;
  for (const During& d : scene.late) {
    if (!engine::req(d.con, con)) continue;
    if (!runAll(d.actions, ctx)) return;
  }
}

Runner::Moved Runner::moveOn(Context& ctx) {
  waiting_ = false;
  const Step& row = *row_;
  if (!runAll(row.then, ctx)) return Moved::Gone;
  Next next = row.next;
  for (int picks = 0; next.kind == Next::Kind::Pick && picks < kMaxStepsAFrame; ++picks)
    next = next.pick ? next.pick(ctx) : stay();
  if (next.kind == Next::Kind::Stay || next.kind == Next::Kind::Pick) return Moved::Stop;
  const double from = at_;
  ctx.con = next.con;
  if (next.kind == Next::Kind::Timer) {
    engine::setAlarm(ctx.self, kStepAlarm, next.frames(ctx));
    // A timer on the step's own number (a step 4 that leads to 5 after its
    // frames): the step is done and only waits for the timer, never run again.
    if (engine::req(next.con, row.con)) {
      at_ = ctx.con;
      return Moved::Stop;
    }
  }
  tracking_ = false;
  // Later steps come after this one in the game's own step code, so they
  // run in this frame (unless the row asks for the next frame); the value
  // compared is the one `con` held.
  if (next.kind == Next::Kind::Later || !engine::rgt(ctx.con, from)) return Moved::Stop;
  return Moved::On;
}

void SceneObject::onAlarm(int index) {
  if (index == kStepAlarm) con += 1;
}

}  // namespace korvanith::scene
