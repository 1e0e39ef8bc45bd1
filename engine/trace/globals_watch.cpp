#include "engine/trace/globals_watch.hpp"

#include <cstring>
#include <optional>
#include <variant>

#include "engine/state/globals.hpp"

namespace engine {
namespace {

using Json = GlobalsWatch::Json;
using Entry = GlobalsWatch::Entry;

enum Kind { Real, Truth, Text, OptionalReal, OptionalTruth, OptionalText, Reals, Texts };

// A value that is not a number equals itself here, or it would change every frame.
bool same(double a, double b) { return a == b || (a != a && b != b); }

Json realJson(int kind, double v) { return (kind == Truth || kind == OptionalTruth) ? Json(v != 0) : Json(v); }

std::string cellName(const Entry& e, std::size_t cell) {
  if (e.columns == 0) return e.name + "[" + std::to_string(cell) + "]";
  return e.name + "[" + std::to_string(cell / e.columns) + "][" + std::to_string(cell % e.columns) + "]";
}

// Walks the registry once, comparing each global with its kept copy in
// place and updating the copy. Entries are kept in walk order; a global that
// is new or changed its shape is copied without a report.
class WatchVisitor : public GlobalsVisitor {
 public:
  WatchVisitor(std::vector<Entry>& entries, const GlobalsWatch::Changed* changed)
      : entries_(entries), changed_(changed) {}

  void visit(std::string_view name, const GlobalRef& ref) override {
    struct {
      WatchVisitor& w;
      std::string_view name;
      void operator()(double* v) const { w.real(name, Real, *v, true); }
      void operator()(bool* v) const { w.real(name, Truth, *v ? 1 : 0, true); }
      void operator()(std::string* v) const { w.text(name, Text, *v, true); }
      void operator()(std::optional<double>* v) const { w.real(name, OptionalReal, v->value_or(0), v->has_value()); }
      void operator()(std::optional<bool>* v) const {
        w.real(name, OptionalTruth, v->value_or(false) ? 1 : 0, v->has_value());
      }
      void operator()(std::optional<std::string>* v) const {
        static const std::string none;
        w.text(name, OptionalText, v->has_value() ? **v : none, v->has_value());
      }
      void operator()(const RealCells& c) const { w.reals(name, c); }
      void operator()(const TextCells& c) const { w.texts(name, c); }
      void operator()(const ShownValue&) const {}
    } dispatch{*this, name};
    std::visit(dispatch, ref);
  }

  void finish() { entries_.resize(next_); }

 private:
  // The kept entry of this global when its shape is unchanged; otherwise a
  // fresh one, and null so the caller copies without reporting.
  Entry* slot(std::string_view name, int kind, std::size_t columns, std::size_t size, bool textual) {
    const std::size_t at = next_++;
    if (at < entries_.size()) {
      Entry& e = entries_[at];
      const std::size_t kept = textual ? e.texts.size() : e.reals.size();
      if (e.kind == kind && e.columns == columns && kept == size && e.name == name) return &e;
    } else {
      entries_.emplace_back();
    }
    Entry& e = entries_[at];
    e.name = std::string(name);
    e.kind = kind;
    e.columns = columns;
    e.reals.assign(textual ? 0 : size, 0);
    e.texts.assign(textual ? size : 0, std::string());
    fresh_ = &e;
    return nullptr;
  }
  void report(const std::string& name, const Json& before, const Json& now) {
    if (changed_ && *changed_) (*changed_)(name, before, now);
  }

  void real(std::string_view name, int kind, double v, bool present) {
    Entry* e = slot(name, kind, 0, 1, false);
    if (!e) {
      fresh_->reals[0] = v;
      fresh_->present = present;
      return;
    }
    if (e->present == present && (!present || same(e->reals[0], v))) return;
    report(e->name, e->present ? realJson(kind, e->reals[0]) : Json(nullptr), present ? realJson(kind, v) : Json(nullptr));
    e->reals[0] = v;
    e->present = present;
  }
  void text(std::string_view name, int kind, const std::string& v, bool present) {
    Entry* e = slot(name, kind, 0, 1, true);
    if (!e) {
      fresh_->texts[0] = v;
      fresh_->present = present;
      return;
    }
    if (e->present == present && (!present || e->texts[0] == v)) return;
    report(e->name, e->present ? Json(e->texts[0]) : Json(nullptr), present ? Json(v) : Json(nullptr));
    e->texts[0] = v;
    e->present = present;
  }
  void reals(std::string_view name, const RealCells& c) {
    Entry* e = slot(name, Reals, c.columns, c.cells.size(), false);
    if (!e) {
      fresh_->reals.assign(c.cells.begin(), c.cells.end());
      return;
    }
    // Most frames change none of a long list (the flags): one comparison of
    // the bytes settles it. Equal bytes are equal values; the cell by cell
    // walk below decides the rest.
    if (std::memcmp(e->reals.data(), c.cells.data(), c.cells.size_bytes()) == 0) return;
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      if (same(e->reals[i], c.cells[i])) continue;
      report(cellName(*e, i), Json(e->reals[i]), Json(c.cells[i]));
      e->reals[i] = c.cells[i];
    }
  }
  void texts(std::string_view name, const TextCells& c) {
    Entry* e = slot(name, Texts, 0, c.cells.size(), true);
    if (!e) {
      fresh_->texts.assign(c.cells.begin(), c.cells.end());
      return;
    }
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
      if (e->texts[i] == c.cells[i]) continue;
      report(cellName(*e, i), Json(e->texts[i]), Json(c.cells[i]));
      e->texts[i] = c.cells[i];
    }
  }

  std::vector<Entry>& entries_;
  const GlobalsWatch::Changed* changed_;
  std::size_t next_ = 0;
  Entry* fresh_ = nullptr;
};

}  // namespace

void GlobalsWatch::reset() {
  entries_.clear();
  look(Changed());
}

void GlobalsWatch::look(const Changed& changed) {
  WatchVisitor v(entries_, &changed);
  walkAllGlobals(v);
  v.finish();
}

}  // namespace engine
