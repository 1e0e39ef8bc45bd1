#include "engine/trace/globals_watch.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <variant>

#include "engine/state/globals.hpp"

namespace engine {
namespace {

using Json = GlobalsWatch::Json;
using Entry = GlobalsWatch::Entry;
using Changed = GlobalsWatch::Changed;

enum Kind { Real, Truth, Text, OptionalReal, OptionalTruth, OptionalText, Reals, Texts };

// A value that is not a number equals itself here, or it would change every frame.
bool same(double a, double b) { return a == b || (a != a && b != b); }

Json realJson(int kind, double v) { return (kind == Truth || kind == OptionalTruth) ? Json(v != 0) : Json(v); }

std::string cellName(const Entry& e, std::size_t cell) {
  if (e.columns == 0) return e.name + "[" + std::to_string(cell) + "]";
  return e.name + "[" + std::to_string(cell / e.columns) + "][" + std::to_string(cell % e.columns) + "]";
}

// KORVANITH_TRACE_WATCH_ALL=1 walks every layer and compares every global
// whole at every look, as if nothing were marked or fixed: the cost without
// the marks, and a check that both ways write the same trace.
bool watchAll() {
  static const bool all = std::getenv("KORVANITH_TRACE_WATCH_ALL") != nullptr;
  return all;
}

void report(const Changed* changed, const std::string& name, const Json& before, const Json& now) {
  if (changed && *changed) (*changed)(name, before, now);
}

// ---- comparing one kept global with its place

void compareReal(Entry& e, double v, bool present, const Changed* changed) {
  if (e.present == present && (!present || same(e.real, v))) return;
  report(changed, e.name, e.present ? realJson(e.kind, e.real) : Json(nullptr),
         present ? realJson(e.kind, v) : Json(nullptr));
  e.real = v;
  e.present = present;
}

void compareText(Entry& e, const std::string& v, bool present, const Changed* changed) {
  if (e.present == present && (!present || e.texts[0] == v)) return;
  report(changed, e.name, e.present ? Json(e.texts[0]) : Json(nullptr), present ? Json(v) : Json(nullptr));
  e.texts[0] = v;
  e.present = present;
}

// Cells [from, to) of a list of numbers. Most blocks are unchanged: one
// comparison of the bytes settles them. Equal bytes are equal values; the
// cell by cell walk decides the rest.
void compareReals(Entry& e, const double* cells, std::size_t from, std::size_t to, const Changed* changed) {
  double* kept = e.reals.data();
  if (std::memcmp(kept + from, cells + from, (to - from) * sizeof(double)) == 0) return;
  for (std::size_t i = from; i < to; ++i) {
    if (same(kept[i], cells[i])) continue;
    report(changed, cellName(e, i), Json(kept[i]), Json(cells[i]));
    kept[i] = cells[i];
  }
}

void compareTexts(Entry& e, const std::string* cells, std::size_t from, std::size_t to, const Changed* changed) {
  for (std::size_t i = from; i < to; ++i) {
    if (e.texts[i] == cells[i]) continue;
    report(changed, cellName(e, i), Json(e.texts[i]), Json(cells[i]));
    e.texts[i] = cells[i];
  }
}

// A list, in the blocks stamped since the look `since` when it is marked,
// else whole.
template <typename Cell, typename Compare>
void compareCells(Entry& e, std::size_t size, std::uint32_t since, const Cell* cells, Compare compare,
                  const Changed* changed) {
  if (!e.stamps.at) {
    compare(e, cells, 0, size, changed);
    return;
  }
  const std::size_t step = e.stamps.cellsPerStamp;
  for (std::size_t block = 0, from = 0; from < size; ++block, from += step)
    if (e.stamps.at[block] >= since) compare(e, cells, from, std::min(from + step, size), changed);
}

void compare(Entry& e, std::uint32_t since, const Changed* changed) {
  switch (e.kind) {
    case Real:
      compareReal(e, *static_cast<const double*>(e.at), true, changed);
      break;
    case Truth:
      compareReal(e, *static_cast<const bool*>(e.at) ? 1 : 0, true, changed);
      break;
    case Text:
      compareText(e, *static_cast<const std::string*>(e.at), true, changed);
      break;
    case OptionalReal: {
      const auto& v = *static_cast<const std::optional<double>*>(e.at);
      compareReal(e, v.value_or(0), v.has_value(), changed);
      break;
    }
    case OptionalTruth: {
      const auto& v = *static_cast<const std::optional<bool>*>(e.at);
      compareReal(e, v.value_or(false) ? 1 : 0, v.has_value(), changed);
      break;
    }
    case OptionalText: {
      static const std::string none;
      const auto& v = *static_cast<const std::optional<std::string>*>(e.at);
      compareText(e, v.has_value() ? *v : none, v.has_value(), changed);
      break;
    }
    case Reals:
      compareCells(e, e.reals.size(), since, static_cast<const double*>(e.at), compareReals, changed);
      break;
    case Texts:
      compareCells(e, e.texts.size(), since, static_cast<const std::string*>(e.at), compareTexts, changed);
      break;
  }
}

// ---- finding the globals by walking a layer

// Walks one layer, keeping each global's place in its entry and comparing
// it there. Entries are kept in walk order; a global that is new or changed
// its shape is copied without a report.
class WatchVisitor : public GlobalsVisitor {
 public:
  WatchVisitor(std::vector<Entry>& entries, std::uint32_t since, const Changed* changed)
      : entries_(entries), since_(since), changed_(changed) {}

  void visit(std::string_view name, const GlobalRef& ref) override {
    struct {
      WatchVisitor& w;
      std::string_view name;
      void operator()(double* v) const { w.place(name, Real, v, 0, 0, {}); }
      void operator()(bool* v) const { w.place(name, Truth, v, 0, 0, {}); }
      void operator()(std::string* v) const { w.place(name, Text, v, 0, 0, {}); }
      void operator()(std::optional<double>* v) const { w.place(name, OptionalReal, v, 0, 0, {}); }
      void operator()(std::optional<bool>* v) const { w.place(name, OptionalTruth, v, 0, 0, {}); }
      void operator()(std::optional<std::string>* v) const { w.place(name, OptionalText, v, 0, 0, {}); }
      void operator()(const RealCells& c) const {
        w.place(name, Reals, c.cells.data(), c.cells.size(), c.columns, c.stamps);
      }
      void operator()(const TextCells& c) const { w.place(name, Texts, c.cells.data(), c.cells.size(), 0, c.stamps); }
      void operator()(const ShownValue&) const {}
    } dispatch{*this, name};
    std::visit(dispatch, ref);
  }

  void finish() { entries_.resize(next_); }

 private:
  void place(std::string_view name, int kind, void* at, std::size_t size, std::size_t columns, CellStamps stamps) {
    const std::size_t i = next_++;
    if (i == entries_.size()) entries_.emplace_back();
    Entry& e = entries_[i];
    const bool textual = kind == Text || kind == OptionalText || kind == Texts;
    const bool list = kind == Reals || kind == Texts;
    const std::size_t kept = textual ? e.texts.size() : e.reals.size();
    const bool sameShape = e.at && e.kind == kind && e.columns == columns && (!list || kept == size) && e.name == name;
    e.at = at;
    e.stamps = watchAll() ? CellStamps{} : stamps;
    if (sameShape) {
      compare(e, since_, changed_);
      return;
    }
    e.name = std::string(name);
    e.kind = kind;
    e.columns = columns;
    e.reals.clear();
    e.texts.assign(textual && !list ? 1 : 0, std::string());
    e.present = true;
    if (kind == Reals) e.reals.assign(static_cast<const double*>(at), static_cast<const double*>(at) + size);
    if (kind == Texts) e.texts.assign(static_cast<const std::string*>(at), static_cast<const std::string*>(at) + size);
    // The first comparison with an empty copy takes the value in without a report.
    if (!list) {
      e.present = false;
      compare(e, since_, nullptr);
    }
  }

  std::vector<Entry>& entries_;
  std::uint32_t since_;
  const Changed* changed_;
  std::size_t next_ = 0;
};

}  // namespace

void GlobalsWatch::reset() {
  layers_.clear();
  lookAt(nullptr);
}

void GlobalsWatch::look(const Changed& changed) { lookAt(&changed); }

void GlobalsWatch::lookAt(const Changed* changed) {
  const std::vector<GlobalsLayer>& layers = globalsLayers();
  // A layer registered since the last look shifts the others: every layer
  // is walked again, and what no longer matches its copy is copied anew.
  if (layers_.size() != layers.size()) {
    layers_.resize(layers.size());
    for (Layer& kept : layers_) kept.placed = false;
  }
  const std::uint32_t since = since_;
  since_ = nextGlobalsLook();
  for (std::size_t i = 0; i < layers.size(); ++i) {
    Layer& kept = layers_[i];
    if (kept.placed) {
      for (Entry& e : kept.entries) compare(e, since, changed);
      continue;
    }
    if (!layers[i].walk) continue;
    WatchVisitor v(kept.entries, since, changed);
    layers[i].walk(v);
    v.finish();
    kept.placed = layers[i].fixed && !watchAll();
  }
}

}  // namespace engine
