#include "engine/game.hpp"

#include <cmath>

#include "engine/state/globals.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.hpp"

#include "engine/audio/audio.hpp"
#include "engine/files/async_files.hpp"
#include "engine/files/save_area.hpp"
#include "engine/files/whole_file.hpp"
#include "engine/gfx/graphics.hpp"
#include "engine/input/input.hpp"
#include "engine/object/culling.hpp"
#include "engine/platform/platform.hpp"
#include "engine/trace/trace.hpp"

namespace engine {

namespace {
Game* g_current = nullptr;

}  // namespace

Game& Game::current() { return *g_current; }
bool Game::hasCurrent() { return g_current != nullptr; }

Game::Game(GameConfig config)
    : config_(std::move(config)),
      world_(*this),
      collision_(world_, sprites_),
      random_(config_.seed),
      trace_(std::make_unique<Trace>(&frame_)) {
  previousCurrent_ = g_current;
  g_current = this;
  // The trace hooks follow the running game, which traces nothing yet.
  previousTrace_ = detail::g_activeTrace;
  detail::g_activeTrace = nullptr;
  if (config_.loadAssets) {
    sprites_.setGeneratedDir(config_.artDir);
    sprites_.loadManifest(config_.dataDir + "/data/sprites.json", config_.dataDir);
    const std::string orderPath = config_.dataDir + "/data/rooms/order.txt";
    const std::optional<std::string> text = readWholeFile(orderPath);
    if (!text) {
      logLine("rooms: room order not found: " + orderPath);
    } else {
      std::vector<std::string> errors;
      order_.load(*text, orderPath, errors);
      for (const auto& e : errors) logLine("rooms: " + e);
    }
  }
}

Game::~Game() {
  trace_->close();
  world_.clear();
  keptRooms_.clear();
  // Stopping the voices would tell another game's trace once ours is no
  // longer the running one.
  audio_.reset();
  if (g_current == this) {
    g_current = previousCurrent_;
    detail::g_activeTrace = previousTrace_;
  }
}

bool Game::drawingShows() const { return graphics_ && (!graphics_->isNull() || graphics_->textRecord().on()); }

void Game::setGraphics(std::unique_ptr<Graphics> g) { graphics_ = std::move(g); }
void Game::setAudio(std::unique_ptr<Audio> a) { audio_ = std::move(a); }
void Game::setInput(std::unique_ptr<Input> i) { input_ = std::move(i); }
void Game::setPlatform(std::unique_ptr<Platform> p) { platform_ = std::move(p); }
void Game::setFiles(std::unique_ptr<SaveArea> f) { files_ = std::move(f); }
void Game::setAsyncFiles(std::unique_ptr<AsyncFiles> f) { asyncFiles_ = std::move(f); }

void Game::setRoomSpeed(double speed) {
  if (speed > 0)
    currentRoom_.speed = speed;
  else
    logLine("rooms: room speed must be above 0, kept " + std::to_string(currentRoom_.speed));
}

bool Game::gotoRoom(int index) {
  if (!order_.valid(index)) {
    logLine("rooms: no room with index " + std::to_string(index) + "; staying in " + currentRoom_.name);
    return false;
  }
  pendingRoom_ = index;
  return true;
}

bool Game::gotoRoom(const std::string& name) {
  const int index = order_.find(name);
  if (index < 0) {
    logLine("rooms: unknown room " + name + "; staying in " + currentRoom_.name);
    return false;
  }
  return gotoRoom(index);
}

RoomData Game::loadRoomData(int index, std::vector<std::string>& errors) const {
  const std::string& name = order_.entry(index).name;
  auto over = roomOverrides_.find(name);
  if (over != roomOverrides_.end()) return over->second;
  const std::string path = config_.dataDir + "/data/rooms/" + name + ".room";
  const std::optional<std::string> text = readWholeFile(path);
  if (!text) {
    errors.push_back(path + ": room file not found; the room is empty");
    RoomData empty;
    empty.name = name;
    return empty;
  }
  RoomData data = parseRoom(*text, path, errors);
  if (data.name != name) {
    errors.push_back(path + ": names room " + data.name + ", expected " + name);
    data.name = name;
  }
  return data;
}

void Game::start(int roomIndex) {
  if (started()) return;
  if (order_.count() == 0) {
    logLine("rooms: the room order is empty; adding an empty room");
    order_.add("room_empty");
  }
  if (!order_.valid(roomIndex)) roomIndex = 0;
  traceRoomChange("", roomIndex);
  enterRoom(roomIndex);
}

void Game::traceRoomChange(const std::string& from, int to) {
  if (Trace* t = activeTrace()) t->roomChange(from, order_.entry(to).name);
}

// Builds the room from its data, or brings back a kept persistent room.
void Game::enterRoom(int index) {
  auto kept = keptRooms_.find(index);
  if (kept != keptRooms_.end()) {
    currentRoom_ = std::move(kept->second.state);
    world_.restore(std::move(kept->second.instances));
    keptRooms_.erase(kept);
  } else {
    std::vector<std::string> errors;
    RoomData data = loadRoomData(index, errors);
    for (const auto& e : errors) logLine("rooms: " + e);
    RoomState st;
    st.index = index;
    st.name = order_.entry(index).name;
    st.width = data.width;
    st.height = data.height;
    st.speed = data.speed;
    st.colour = data.colour;
    st.persistent = data.persistent;
    st.view = data.view;
    if (!data.view.follow.empty()) {
      st.viewFollow = ObjectRegistry::get().find(data.view.follow);
      if (st.viewFollow == kNoObject)
        logLine("rooms: " + st.name + ": the view follows an unknown object " + data.view.follow);
    }
    for (const auto& b : data.backgrounds) st.backgrounds.push_back({b, sprites_.get(b.sprite)});
    for (const auto& l : data.tileLayers) {
      TileLayer layer;
      layer.depth = l.depth;
      for (const auto& t : l.tiles) layer.tiles.push_back({t, sprites_.get(t.sprite)});
      st.tileLayers.push_back(std::move(layer));
    }
    currentRoom_ = std::move(st);
    const ObjectRegistry& reg = ObjectRegistry::get();
    for (const auto& spec : data.instances) {
      const ObjectId obj = reg.find(spec.object);
      if (obj == kNoObject) {
        logLine("rooms: " + currentRoom_.name + " line " + std::to_string(spec.line) + ": unknown object " +
                spec.object + "; skipped");
        continue;
      }
      Instance* inst = world_.place(obj, spec.x, spec.y);
      inst->image_xscale = spec.xscale;
      inst->image_yscale = spec.yscale;
      inst->image_angle = spec.angle;
      if (spec.depth) inst->depth = *spec.depth;
      world_.runCreate(*inst);
      if (!spec.code.empty()) {
        const InstanceCode* code = CodeHooks::get().instanceCode(spec.code);
        if (!code)
          logOnce("instcode:" + spec.code, "rooms: unknown instance code " + spec.code);
        else if (inst->alive())
          (*code)(*inst);
      }
    }
    if (!data.creationCode.empty()) {
      const RoomCode* code = CodeHooks::get().roomCode(data.creationCode);
      if (!code)
        logOnce("roomcode:" + data.creationCode, "rooms: unknown room code " + data.creationCode);
      else
        (*code)(*this);
    }
  }
  runPhase([](Instance& i) { i.onRoomStart(); });
}

void Game::changeRoom(int index) {
  runPhase([](Instance& i) { i.onRoomEnd(); });
  world_.sweep();
  traceRoomChange(currentRoom_.name, index);
  const bool keep = currentRoom_.persistent;
  auto leaving = world_.takeRoomInstances(keep);
  if (keep) {
    KeptRoom k;
    k.state = std::move(currentRoom_);
    k.instances = std::move(leaving);
    keptRooms_[k.state.index] = std::move(k);
  }
  currentRoom_ = RoomState{};
  enterRoom(index);
}

void Game::doRestart() {
  restartPending_ = false;
  pendingRoom_ = -1;
  runPhase([](Instance& i) { i.onRoomEnd(); });
  traceRoomChange(currentRoom_.name, 0);
  world_.clear();
  keptRooms_.clear();
  currentRoom_ = RoomState{};
  enterRoom(0);
}

// Runs one event in every instance that takes part, in creation order.
// Instances created during the phase join at the next phase.
template <typename F>
void Game::runPhase(F&& event) {
  const std::vector<Instance*>& all = world_.all();
  const size_t n = all.size();
  for (size_t i = 0; i < n; ++i) {
    Instance* inst = all[i];
    if (inst->takesPart()) event(*inst);
  }
}

void Game::dispatchAsync() {
  if (async_.empty()) return;
  for (const AsyncEvent& e : async_.drain()) runPhase([&](Instance& i) { i.onAsync(e); });
}

namespace {
// Whether any alarm is set, asked of every instance every frame: written
// out, without a loop's counting, as most instances have none.
template <std::size_t... I>
bool anyAlarmSet(const std::array<double, kAlarmCount>& alarm, std::index_sequence<I...>) {
  return ((alarm[I] > 0) || ...);
}
}  // namespace

// An alarm counts down once a step and fires when it reaches 0; it is off
// (-1) while its event runs, so the event may arm it again.
void Game::runAlarms() {
  runPhase([](Instance& inst) {
    if (!anyAlarmSet(inst.alarm, std::make_index_sequence<kAlarmCount>())) return;
    for (int a = 0; a < kAlarmCount; ++a) {
      double& value = inst.alarm[static_cast<size_t>(a)];
      if (value <= 0) continue;
      value -= 1;
      if (value <= 0) {
        value = -1;
        inst.onAlarm(a);
        if (!inst.alive()) return;
      }
    }
  });
}

void Game::runMotionAndAnimation() {
  runPhase([](Instance& inst) {
    inst.applyMotion();
    inst.applyAnimation();
  });
  for (auto& b : currentRoom_.backgrounds) {
    b.spec.x += b.spec.hspeed;
    b.spec.y += b.spec.vspeed;
  }
}

void Game::runCollisions() {
  runPhase([&](Instance& inst) {
    for (ObjectId target : inst.collisionTargets()) {
      const std::vector<Instance*>& others = world_.listOf(target);
      const size_t n = others.size();
      for (size_t k = 0; k < n && inst.takesPart(); ++k) {
        Instance* other = others[k];
        if (other != &inst && other->takesPart() && collision_.overlaps(inst, inst.x, inst.y, *other))
          inst.onCollision(*other);
      }
    }
  });
}

// The room's view follows its object after the end step, as the picture of
// this frame is drawn from there.
void Game::runViewFollow() {
  ViewSpec& v = currentRoom_.view;
  if (!v.enabled || currentRoom_.viewFollow == kNoObject || currentRoom_.viewFollowHeld) return;
  const Instance* target = world_.first(currentRoom_.viewFollow);
  if (!target) return;
  if (target->x - v.x < v.hborder) v.x = target->x - v.hborder;
  if (v.x + v.w - target->x < v.hborder) v.x = target->x + v.hborder - v.w;
  if (target->y - v.y < v.vborder) v.y = target->y - v.vborder;
  if (v.y + v.h - target->y < v.vborder) v.y = target->y + v.vborder - v.h;
  v.x = std::max(0.0, std::min(v.x, currentRoom_.width - v.w));
  v.y = std::max(0.0, std::min(v.y, currentRoom_.height - v.h));
}

void Game::drawSpriteExt(SpriteIndex s, double frame, double x, double y, double xs, double ys, double angle,
                         uint32_t colour, double alpha) {
  if (graphics_) graphics_->drawSpriteExt(s, frame, x, y, xs, ys, angle, colour, alpha);
}

namespace {

// The room rectangle that the picture shows under a view, with a pixel to
// spare on every side so that a tile the view's rounding might still touch
// is drawn.
struct ShownArea {
  double left, top, right, bottom;
  static bool crosses(double a, double b, double lo, double hi) { return std::max(a, b) > lo && std::min(a, b) < hi; }
  bool crossesColumns(double a, double b) const { return crosses(a, b, left, right); }
  bool crossesRows(double a, double b) const { return crosses(a, b, top, bottom); }
};

ShownArea shownArea(const ViewTransform& v) {
  const double spareX = 1 + 1 / std::fabs(v.sx), spareY = 1 + 1 / std::fabs(v.sy);
  const double x0 = (0 - v.tx) / v.sx, x1 = (kPictureWidth - v.tx) / v.sx;
  const double y0 = (0 - v.ty) / v.sy, y1 = (kPictureHeight - v.ty) / v.sy;
  return {std::min(x0, x1) - spareX, std::min(y0, y1) - spareY, std::max(x0, x1) + spareX, std::max(y0, y1) + spareY};
}

}  // namespace

void Game::runDraw() {
  // Depth order: higher depth first (behind), ties in creation order.
  struct Item {
    double depth;
    uint64_t order;
    Instance* inst;
    TileLayer* layer;
  };
  // Kept from frame to frame, so that a frame's list is not allocated anew.
  static thread_local std::vector<Item> items;
  items.clear();
  items.reserve(world_.size() + currentRoom_.tileLayers.size());
  Graphics* g = graphics_.get();
  // Backgrounds and tiles have no events: with nothing to paint them on
  // (headless runs), they are not walked at all, while every instance's
  // Draw event still runs below.
  const bool paints = g && !g->isNull();
  uint64_t tileOrder = 0;
  bool unorderedDepth = false;
  if (paints)
    for (auto& l : currentRoom_.tileLayers) {
      items.push_back({l.depth, tileOrder++, nullptr, &l});
      unorderedDepth = unorderedDepth || std::isnan(l.depth);
    }
  for (Instance* i : world_.all())
    if (i->takesPart() && i->visible) {
      items.push_back({i->depth, i->order_, i, nullptr});
      unorderedDepth = unorderedDepth || std::isnan(i->depth);
    }
  const auto behind = [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if ((a.layer != nullptr) != (b.layer != nullptr)) return a.layer != nullptr;
    return a.order < b.order;
  };
  // No two items tie (creation orders are unique among instances and among
  // layers), so a plain sort gives the stable sort's order without its
  // buffer; a depth that is not a number orders nothing, and keeps the
  // stable sort.
  if (unorderedDepth)
    std::stable_sort(items.begin(), items.end(), behind);
  else
    std::sort(items.begin(), items.end(), behind);

  if (g) {
    g->beginFrame(currentRoom_.colour, currentRoom_.showColour);
    const ViewSpec& v = currentRoom_.view;
    if (v.enabled)
      g->setView(v.x, v.y, v.w, v.h, v.portX, v.portY, v.portW, v.portH);
    else
      g->resetView();
  }
  auto drawBackgrounds = [&](bool foreground) {
    if (!paints) return;
    for (const auto& b : currentRoom_.backgrounds) {
      if (b.spec.foreground != foreground || !b.spec.visible) continue;
      g->drawSpriteTiled(b.sprite, 0, b.spec.x, b.spec.y, b.spec.htiled, b.spec.vtiled, 1, 1, b.spec.blend,
                         b.spec.alpha);
    }
  };
  drawBackgrounds(false);
  for (const Item& it : items) {
    if (it.inst) {
      if (it.inst->takesPart()) it.inst->onDraw();
      continue;
    }
    const TileLayer& l = *it.layer;
    if (!paints || !l.visible) continue;
    // As the layer is drawn now: a draw event before it may have moved the view.
    const ShownArea shown = shownArea(g->view());
    for (const Tile& t : l.tiles) {
      // A repeated tile is laid side by side at its own size, never stretched.
      const double stepX = t.spec.width * t.spec.xscale, stepY = t.spec.height * t.spec.yscale;
      for (int row = 0; row < t.spec.vrepeat; ++row) {
        const double ty = t.spec.y + l.yoffset + row * stepY;
        if (!shown.crossesRows(ty, ty + stepY)) continue;
        for (int col = 0; col < t.spec.hrepeat; ++col) {
          const double tx = t.spec.x + l.xoffset + col * stepX;
          // A big room's floor is thousands of tiles; only those in sight are drawn.
          if (!shown.crossesColumns(tx, tx + stepX)) continue;
          g->drawSpritePart(t.sprite, 0, t.spec.left, t.spec.top, t.spec.width, t.spec.height, tx, ty, t.spec.xscale,
                            t.spec.yscale, t.spec.blend, t.spec.alpha * l.alpha);
        }
      }
    }
  }
  drawBackgrounds(true);
  if (g) g->resetView();
  for (const Item& it : items)
    if (it.inst && it.inst->takesPart()) it.inst->onDrawGui();
  // Invisible instances draw nothing, but their draw-over-the-screen event
  // is skipped too, as it is a draw event.
  if (g) g->endFrame();
}

void Game::step() {
  if (!started()) start(0);
  if (Trace* t = activeTrace()) t->beginFrame(frame_, currentRoom_.speed);
  if (beforeFrame_) beforeFrame_(*this);
  if (input_) input_->beginFrame();
  if (platform_) platform_->update();
  if (asyncFiles_) asyncFiles_->update();
  dispatchAsync();
  for (Instance* i : world_.all()) {
    i->xprevious = i->x;
    i->yprevious = i->y;
  }
  runPhase([](Instance& i) { i.onBeginStep(); });
  runAlarms();
  runPhase([](Instance& i) { i.onStep(); });
  runMotionAndAnimation();
  runCollisions();
  runPhase([](Instance& i) { i.onEndStep(); });
  runViewFollow();
  runDraw();
  if (audio_) {
    // A frame lasts as long as it really took when that is known, so a fade
    // of N frames takes N frames at the rate the game really runs at.
    const bool measured = std::isfinite(measuredFrameRate_) && measuredFrameRate_ > 0;
    audio_->update(1.0 / (measured ? measuredFrameRate_ : currentRoom_.speed));
  }
  if (frame_ % kStrayCheckFrames == kStrayCheckFrames - 1) removeStrays(*this);
  world_.sweep();
  ++frame_;
  if (restartPending_) {
    doRestart();
  } else if (pendingRoom_ >= 0) {
    const int next = pendingRoom_;
    pendingRoom_ = -1;
    changeRoom(next);
  }
  world_.sweep();
  if (Trace* t = activeTrace()) t->endFrame();
}

std::string Game::dumpJson() const {
  nlohmann::ordered_json out;
  out["frame"] = frame_;
  out["room"] = {{"index", currentRoom_.index}, {"name", currentRoom_.name}};
  out["globals"] = dumpAllGlobals();
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (Instance* i : world_.all()) {
    if (!i->alive()) continue;
    nlohmann::ordered_json entry{{"object", i->objectName()},
                                 {"id", i->id},
                                 {"x", i->x},
                                 {"y", i->y},
                                 {"depth", i->depth},
                                 {"visible", i->visible},
                                 {"sprite", sprites_.valid(i->sprite_index) ? sprites_.info(i->sprite_index).name : ""},
                                 {"image_index", i->image_index}};
    if (!i->active()) entry["active"] = false;
    nlohmann::ordered_json alarms = nlohmann::ordered_json::object();
    for (std::size_t a = 0; a < i->alarm.size(); ++a)
      if (i->alarm[a] > 0) alarms[std::to_string(a)] = i->alarm[a];
    if (!alarms.empty()) entry["alarm"] = std::move(alarms);
    nlohmann::ordered_json fields = dumpWalk([i](GlobalsVisitor& v) { i->walkFields(v); });
    if (!fields.empty()) entry["fields"] = std::move(fields);
    list.push_back(std::move(entry));
  }
  out["instances"] = list;
  // A string read from a player's file may hold bytes that are not UTF-8:
  // they are replaced, so the dump is always written.
  return out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
