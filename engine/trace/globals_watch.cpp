#include "engine/trace/globals_watch.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <variant>

#include "engine/state/globals.hpp"

namespace engine {
namespace {

using Json = GlobalsWatch::Json;
using Entry = GlobalsWatch::Entry;
using Change = GlobalsWatch::Change;
using Value = GlobalsWatch::Value;

enum Kind { Real, Truth, Text, OptionalReal, OptionalTruth, OptionalText, Reals, Texts };

bool textual(int kind) { return kind == Text || kind == OptionalText || kind == Texts; }
bool listed(int kind) { return kind == Reals || kind == Texts; }

// A value that is not a number equals itself here, or it would change every frame.
bool same(double a, double b) { return a == b || (a != a && b != b); }

// KORVANITH_TRACE_WATCH_ALL=1 walks every layer and compares every global
// whole at every look, as if nothing were marked or fixed: the cost without
// the marks, and a check that both ways write the same trace.
bool watchAll() {
  static const bool all = std::getenv("KORVANITH_TRACE_WATCH_ALL") != nullptr;
  return all;
}

// ---- a global that is not a list, at its place

struct Present {
  bool present = true;
  double real = 0;
  const std::string* text = nullptr;
};

Present presentOf(const Entry& e) {
  static const std::string none;
  switch (e.kind) {
    case Real:
      return {true, *static_cast<const double*>(e.at), nullptr};
    case Truth:
      return {true, *static_cast<const bool*>(e.at) ? 1.0 : 0.0, nullptr};
    case Text:
      return {true, 0, static_cast<const std::string*>(e.at)};
    case OptionalReal: {
      const auto& v = *static_cast<const std::optional<double>*>(e.at);
      return {v.has_value(), v.value_or(0), nullptr};
    }
    case OptionalTruth: {
      const auto& v = *static_cast<const std::optional<bool>*>(e.at);
      return {v.has_value(), v.value_or(false) ? 1.0 : 0.0, nullptr};
    }
    case OptionalText: {
      const auto& v = *static_cast<const std::optional<std::string>*>(e.at);
      return {v.has_value(), 0, v.has_value() ? &*v : &none};
    }
    default:
      return {};
  }
}

bool differs(const Entry& e, const Present& p) {
  if (e.present != p.present) return true;
  if (!p.present) return false;
  return textual(e.kind) ? e.texts[0] != *p.text : !same(e.real, p.real);
}

// ---- the cells of a list

// Cells [from, to) of a list of numbers. Most blocks are unchanged: one
// comparison of the bytes settles them. Equal bytes are equal values; the
// cell by cell walk decides the rest.
void findReals(const Entry& e, Change where, std::size_t from, std::size_t to, std::vector<Change>& found) {
  const double* kept = e.reals.data();
  const double* cells = static_cast<const double*>(e.at);
  if (std::memcmp(kept + from, cells + from, (to - from) * sizeof(double)) == 0) return;
  for (std::size_t i = from; i < to; ++i)
    if (!same(kept[i], cells[i])) {
      where.cell = i;
      found.push_back(where);
    }
}

void findTexts(const Entry& e, Change where, std::size_t from, std::size_t to, std::vector<Change>& found) {
  const std::string* cells = static_cast<const std::string*>(e.at);
  for (std::size_t i = from; i < to; ++i)
    if (e.texts[i] != cells[i]) {
      where.cell = i;
      found.push_back(where);
    }
}

// A list, in the blocks stamped since the look `since` when it is marked,
// else whole.
void findCells(const Entry& e, Change where, std::uint32_t since, std::vector<Change>& found) {
  const auto findIn = e.kind == Reals ? findReals : findTexts;
  const std::size_t size = e.kind == Reals ? e.reals.size() : e.texts.size();
  if (!e.stamps.at) {
    findIn(e, where, 0, size, found);
    return;
  }
  if (e.stamps.latest && *e.stamps.latest < since) return;
  const std::size_t step = e.stamps.cellsPerStamp;
  for (std::size_t block = 0, from = 0; from < size; ++block, from += step)
    if (e.stamps.at[block] >= since) findIn(e, where, from, std::min(from + step, size), found);
}

void findChanges(const Entry& e, Change where, std::uint32_t since, std::vector<Change>& found) {
  if (listed(e.kind))
    findCells(e, where, since, found);
  else if (differs(e, presentOf(e)))
    found.push_back(where);
}

// ---- finding the globals by walking a layer

// Walks one layer, keeping each global's place in its entry and noting
// whether it differs from its copy. Entries are kept in walk order; a global
// that is new or changed its shape is copied without a change.
class WatchVisitor : public GlobalsVisitor {
 public:
  WatchVisitor(std::vector<Entry>& entries, std::uint32_t layer, std::uint32_t since, std::vector<Change>& found)
      : entries_(entries), layer_(layer), since_(since), found_(found) {}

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
    const bool list = listed(kind);
    const std::size_t kept = textual(kind) ? e.texts.size() : e.reals.size();
    const bool sameShape = e.at && e.kind == kind && e.columns == columns && (!list || kept == size) && e.name == name;
    e.at = at;
    e.stamps = watchAll() ? CellStamps{} : stamps;
    if (sameShape) {
      findChanges(e, Change{layer_, static_cast<std::uint32_t>(i), 0}, since_, found_);
      return;
    }
    e.name = std::string(name);
    e.kind = kind;
    e.columns = columns;
    e.reals.clear();
    e.texts.assign(textual(kind) && !list ? 1 : 0, std::string());
    e.present = true;
    if (kind == Reals) e.reals.assign(static_cast<const double*>(at), static_cast<const double*>(at) + size);
    if (kind == Texts) e.texts.assign(static_cast<const std::string*>(at), static_cast<const std::string*>(at) + size);
    if (!list) {
      const Present p = presentOf(e);
      e.present = p.present;
      e.real = p.real;
      if (p.text) e.texts[0] = *p.text;
    }
  }

  std::vector<Entry>& entries_;
  std::uint32_t layer_;
  std::uint32_t since_;
  std::vector<Change>& found_;
  std::size_t next_ = 0;
};

Value valueOf(int kind, bool present, double real, const std::string* text) {
  if (!present) return {};
  if (textual(kind)) return {Value::Text, 0, text};
  return {(kind == Truth || kind == OptionalTruth) ? Value::Truth : Value::Number, real, nullptr};
}

void appendIndex(std::string& to, std::size_t index) {
  char digits[24];
  const auto done = std::to_chars(digits, digits + sizeof digits, index);
  to += '[';
  to.append(digits, done.ptr);
  to += ']';
}

}  // namespace

Json GlobalsWatch::json(const Value& value) {
  switch (value.kind) {
    case Value::Number:
      return Json(value.number);
    case Value::Truth:
      return Json(value.number != 0);
    case Value::Text:
      return Json(*value.text);
    default:
      return Json(nullptr);
  }
}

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
    keepPlaces();
  }
  const std::uint32_t since = since_;
  since_ = nextGlobalsLook();
  changes_.clear();
  for (const RealPlace& p : reals_)
    if (!same(*p.at, *p.kept)) changes_.push_back(p.where);
  for (const TruthPlace& p : truths_)
    if ((*p.at ? 1.0 : 0.0) != *p.kept) changes_.push_back(p.where);
  for (const ListPlace& p : lists_)
    if (*p.latest >= since) findChanges(layers_[p.where.layer].entries[p.where.entry], p.where, since, changes_);
  for (const Change& c : others_) findChanges(layers_[c.layer].entries[c.entry], c, since, changes_);
  bool placed = false;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    Layer& kept = layers_[i];
    if (kept.placed || !layers[i].walk) continue;
    WatchVisitor v(kept.entries, static_cast<std::uint32_t>(i), since, changes_);
    layers[i].walk(v);
    v.finish();
    kept.placed = layers[i].fixed && !watchAll();
    placed = placed || kept.placed;
  }
  if (placed) keepPlaces();
  tell(changed);
}

// The places of every kept layer, for the looks to come.
void GlobalsWatch::keepPlaces() {
  reals_.clear();
  truths_.clear();
  lists_.clear();
  others_.clear();
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    if (!layers_[i].placed) continue;
    const std::vector<Entry>& entries = layers_[i].entries;
    for (std::size_t j = 0; j < entries.size(); ++j) {
      const Entry& e = entries[j];
      const Change where{static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j), 0};
      if (e.kind == Real)
        reals_.push_back({static_cast<const double*>(e.at), &e.real, where});
      else if (e.kind == Truth)
        truths_.push_back({static_cast<const bool*>(e.at), &e.real, where});
      else if (listed(e.kind) && e.stamps.at && e.stamps.latest)
        lists_.push_back({e.stamps.latest, where});
      else
        others_.push_back(where);
    }
  }
}

// Tells what was found, in the registry's order, and takes the present
// values into the copies.
void GlobalsWatch::tell(const Changed* changed) {
  const bool telling = changed && *changed;
  std::sort(changes_.begin(), changes_.end());
  for (const Change& c : changes_) {
    Entry& e = layers_[c.layer].entries[c.entry];
    if (e.kind == Reals) {
      double& kept = e.reals[c.cell];
      const double now = static_cast<const double*>(e.at)[c.cell];
      if (telling) {
        name_.assign(e.name);
        if (e.columns == 0) {
          appendIndex(name_, c.cell);
        } else {
          appendIndex(name_, c.cell / e.columns);
          appendIndex(name_, c.cell % e.columns);
        }
        (*changed)(name_, Value{Value::Number, kept, nullptr}, Value{Value::Number, now, nullptr});
      }
      kept = now;
    } else if (e.kind == Texts) {
      std::string& kept = e.texts[c.cell];
      const std::string& now = static_cast<const std::string*>(e.at)[c.cell];
      if (telling) {
        name_.assign(e.name);
        appendIndex(name_, c.cell);
        (*changed)(name_, Value{Value::Text, 0, &kept}, Value{Value::Text, 0, &now});
      }
      kept = now;
    } else {
      const Present p = presentOf(e);
      if (telling)
        (*changed)(e.name, valueOf(e.kind, e.present, e.real, e.texts.empty() ? nullptr : &e.texts[0]),
                   valueOf(e.kind, p.present, p.real, p.text));
      e.present = p.present;
      e.real = p.real;
      if (p.text) e.texts[0] = *p.text;
    }
  }
  changes_.clear();
}

}  // namespace engine
