/*
 * Keeps one sorted list of registered state layers and runs every reset, dump and assignment by
 * name over it. The fields themselves stay in their layers: a layer's walk hands each one to a
 * visitor as a name and a GlobalRef, and the code here either turns that ref into JSON or writes
 * parsed text through it. Layers have to be registered before a reset, a dump or an assignment can
 * reach them. An assignment is parsed first, then matched during the walk, then passed to the
 * owning layer's settle.
 */
#include "engine/state/globals.hpp"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The list is a function-local static, so it is built on first use, even when a static initialiser
// in another file registers a layer before this file's own statics would be ready.
std::vector<GlobalsLayer>& layers() {
  static std::vector<GlobalsLayer> list;
  return list;
}

// Lets a lambda serve as a visitor, so the dump and the setter each keep their state in captured
// locals.
template <typename F>
struct FnVisitor : GlobalsVisitor {
  explicit FnVisitor(F f) : fn(std::move(f)) {}
  void visit(std::string_view name, const GlobalRef& ref) override { fn(name, ref); }
  F fn;
};

// Numbers dump as the doubles they are (a value that is not finite as null).
Json realJson(double v) { return Json(v); }

// A sparse list holding 0, 0, 5 becomes {"2": 5.0}; a plain one becomes a flat array; six cells
// with three columns become two arrays of three.
Json cellsJson(const RealCells& c) {
  if (c.sparse) {
    Json out = Json::object();
    // Not-a-number compares unequal to zero, so such a cell is kept and dumps as null.
    for (std::size_t i = 0; i < c.cells.size(); ++i)
      if (c.cells[i] != 0) out[std::to_string(i)] = realJson(c.cells[i]);
    return out;
  }
  Json out = Json::array();
  if (c.columns == 0) {
    for (double v : c.cells) out.push_back(realJson(v));
    return out;
  }
  for (std::size_t row = 0; row < c.cells.size() / c.columns; ++row) {
    Json r = Json::array();
    for (std::size_t col = 0; col < c.columns; ++col) r.push_back(realJson(c.cells[row * c.columns + col]));
    out.push_back(std::move(r));
  }
  return out;
}

// std::visit needs an overload for every alternative of GlobalRef, so a kind added to the variant
// needs one here and in Setter below.
Json refJson(const GlobalRef& ref) {
  struct {
    Json operator()(double* v) const { return realJson(*v); }
    Json operator()(bool* v) const { return Json(*v); }
    Json operator()(std::string* v) const { return Json(*v); }
    Json operator()(std::optional<double>* v) const { return *v ? realJson(**v) : Json(nullptr); }
    Json operator()(std::optional<bool>* v) const { return *v ? Json(**v) : Json(nullptr); }
    Json operator()(std::optional<std::string>* v) const { return *v ? Json(**v) : Json(nullptr); }
    Json operator()(const RealCells& c) const { return cellsJson(c); }
    Json operator()(const TextCells& c) const {
      Json out = Json::array();
      for (const std::string& s : c.cells) out.push_back(s);
      return out;
    }
    Json operator()(const ShownValue& s) const { return s.make ? s.make() : Json(nullptr); }
  } toJson;
  return std::visit(toJson, ref);
}

// A number as a person writes one: an optional minus, digits with an
// optional fraction, an optional exponent ("74", "-0.5", "1e9"). Hexadecimal,
// blanks around it and the like read as something else than what was meant.
bool plainDecimal(std::string_view t) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    return i > from;
  };
  if (i < t.size() && t[i] == '-') ++i;
  if (!digits()) return false;
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    if (!digits()) return false;
  }
  return i == t.size();
}

// Leaves `out` untouched on failure. The copy gives strtod the terminating null that a string_view
// may lack.
bool parseReal(std::string_view text, double& out) {
  if (!plainDecimal(text)) return false;
  const std::string s(text);
  char* end = nullptr;
  // strtod does not clear errno on success, so an old ERANGE would otherwise refuse a good number.
  // "1e999" passes plainDecimal and is refused by the range check.
  errno = 0;
  const double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseBool(std::string_view text, bool& out) {
  if (text == "true" || text == "1") return out = true, true;
  if (text == "false" || text == "0") return out = false, true;
  return false;
}

bool parseIndex(std::string_view text, std::size_t& out) {
  // Nine digits at most keep the value at or below 999999999, so the multiplication cannot
  // overflow even a 32-bit size_t.
  if (text.empty() || text.size() > 9) return false;
  std::size_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<std::size_t>(c - '0');
  }
  out = v;
  return true;
}

}  // namespace

bool registerGlobals(GlobalsLayer layer) {
  auto& list = layers();
  list.push_back(std::move(layer));
  // Sorting at each registration makes the walk order independent of the order in which static
  // initialisers run; only layers equal in both order and name keep their registration order.
  std::stable_sort(list.begin(), list.end(), [](const GlobalsLayer& a, const GlobalsLayer& b) {
    return a.order != b.order ? a.order < b.order : a.name < b.name;
  });
  return true;
}

void resetAllGlobals() {
  for (const GlobalsLayer& layer : layers())
    if (layer.reset) layer.reset();
}

// A ref made by globalRef from a marked list stamps all its blocks, so after a walk the next look
// of a watch compares those lists whole.
void walkAllGlobals(GlobalsVisitor& visitor) {
  for (const GlobalsLayer& layer : layers())
    if (layer.walk) layer.walk(visitor);
}

// The result is ordered by first visit. A name visited twice keeps its first place but shows the
// later value.
Json dumpWalk(const std::function<void(GlobalsVisitor&)>& walk) {
  Json out = Json::object();
  FnVisitor v([&](std::string_view name, const GlobalRef& ref) { out[std::string(name)] = refJson(ref); });
  walk(v);
  return out;
}

Json dumpAllGlobals() { return dumpWalk([](GlobalsVisitor& v) { walkAllGlobals(v); }); }

bool setGlobalByName(std::string_view assignment, std::string& error) {
  // Only the first '=' splits, so a text value may contain more of them: "a=b=c" sets `a` to
  // "b=c".
  const std::size_t eq = assignment.find('=');
  if (eq == std::string_view::npos) {
    error = "'" + std::string(assignment) + "' is not NAME=VALUE";
    return false;
  }
  std::string_view lhs = assignment.substr(0, eq);
  const std::string_view value = assignment.substr(eq + 1);
  std::vector<std::size_t> indices;
  const std::size_t bracket = lhs.find('[');
  std::string_view name = lhs.substr(0, bracket);
  if (bracket != std::string_view::npos) {
    std::string_view rest = lhs.substr(bracket);
    while (!rest.empty()) {
      const std::size_t close = rest.find(']');
      std::size_t index = 0;
      // For "g[2][5]" the first pass reads 2 and leaves "[5]". Testing rest[0] first guarantees
      // that `close` is at least 1 when the subtraction runs; "[]" fails in parseIndex as empty.
      if (rest[0] != '[' || close == std::string_view::npos || !parseIndex(rest.substr(1, close - 1), index)) {
        error = "'" + std::string(lhs) + "' is not NAME, NAME[INDEX] or NAME[ROW][COLUMN]";
        return false;
      }
      indices.push_back(index);
      rest = rest.substr(close + 1);
    }
  }
  if (name.empty()) {
    error = "'" + std::string(assignment) + "' names no global";
    return false;
  }

  // `found` tells an unknown name from a known one whose value was refused; `ok` is set only once
  // a value has been written or, for an optional, parsed.
  bool found = false;
  bool ok = false;
  const std::string global(name);
  const std::string shown = std::string(lhs);
  FnVisitor v([&](std::string_view n, const GlobalRef& ref) {
    // A walk cannot be stopped midway, so visits after the first match are ignored.
    if (found || n != name) return;
    found = true;
    auto wantIndices = [&](std::size_t count) {
      if (indices.size() == count) return true;
      error = count == 0 ? global + " is not a list: no index is allowed"
                         : global + " needs " + std::to_string(count) + " index" + (count > 1 ? "es" : "");
      return false;
    };
    auto real = [&](double& into) {
      double d = 0;
      if (!parseReal(value, d)) {
        error = shown + ": '" + std::string(value) + "' is not a number";
        return;
      }
      into = d;
      ok = true;
    };
    auto truth = [&](bool& into) {
      bool b = false;
      if (!parseBool(value, b)) {
        error = shown + ": '" + std::string(value) + "' is not true or false";
        return;
      }
      into = b;
      ok = true;
    };
    // A local struct's members cannot use the enclosing function's variables, so the lambdas and
    // results are handed in by reference.
    struct Setter {
      decltype(wantIndices)& want;
      decltype(real)& setReal;
      decltype(truth)& setTruth;
      const std::vector<std::size_t>& at;
      std::string_view value;
      std::string& error;
      bool& ok;
      const std::string& shown;
      void operator()(double* v) const {
        if (want(0)) setReal(*v);
      }
      void operator()(bool* v) const {
        if (want(0)) setTruth(*v);
      }
      void operator()(std::string* v) const {
        if (!want(0)) return;
        *v = std::string(value);
        ok = true;
      }
      void operator()(std::optional<double>* v) const {
        if (!want(0)) return;
        // Parsing into a local first leaves the optional as it was, empty or filled, when the
        // value is malformed.
        double d = 0;
        setReal(d);
        if (ok) *v = d;
      }
      void operator()(std::optional<bool>* v) const {
        if (!want(0)) return;
        bool b = false;
        setTruth(b);
        if (ok) *v = b;
      }
      void operator()(std::optional<std::string>* v) const {
        if (!want(0)) return;
        *v = std::string(value);
        ok = true;
      }
      void operator()(const RealCells& c) const {
        // Twelve cells in four columns give three rows, so [2][3] is the last valid pair and lands
        // on cell 2 * 4 + 3 = 11.
        const std::size_t rows = c.columns ? c.cells.size() / c.columns : c.cells.size();
        // The count must be checked before `at` is read, as its elements are accessed without a
        // bounds check.
        if (!want(c.columns ? 2 : 1)) return;
        const std::size_t row = at[0];
        const std::size_t col = c.columns ? at[1] : 0;
        if (row >= rows || (c.columns && col >= c.columns)) {
          error = shown + ": index out of range (" +
                  (c.columns ? std::to_string(rows) + " x " + std::to_string(c.columns) : std::to_string(rows)) +
                  " cells)";
          return;
        }
        setReal(c.cells[c.columns ? row * c.columns + col : row]);
      }
      // A grid of texts arrives here flattened and takes a single index: with four columns, row 1
      // column 2 is [6].
      void operator()(const TextCells& c) const {
        if (!want(1)) return;
        if (at[0] >= c.cells.size()) {
          error = shown + ": index out of range (" + std::to_string(c.cells.size()) + " cells)";
          return;
        }
        c.cells[at[0]] = std::string(value);
        ok = true;
      }
      void operator()(const ShownValue&) const { error = shown + " cannot be set by name"; }
    } setter{wantIndices, real, truth, indices, value, error, ok, shown};
    std::visit(setter, ref);
  });
  // Walks layer by layer instead of through walkAllGlobals, so that the layer owning the name is
  // known and its settle can run after the write. Later layers are not walked once the name is
  // found.
  for (const GlobalsLayer& layer : layers()) {
    if (!layer.walk) continue;
    layer.walk(v);
    if (!found) continue;
    if (ok && layer.settle) ok = layer.settle(name, error);
    return ok;
  }
  // Reached only if no layer visited the name; a refused value has already returned above with its
  // own message.
  error = "no global is named '" + global + "'";
  return false;
}

}  // namespace engine
