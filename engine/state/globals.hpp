#pragma once
// The game's globals, walked by name. Each layer of global state registers
// once, with its reset and a walk over its fields; a new game resets every
// layer, and the state dump, the command line's overrides and the trace all
// walk the same registry, so a global added to a layer is dumped, settable
// and traced without another list to keep.
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Declarations only: the files that show a value (and instantiate shownRef)
// include the whole library themselves.
#include <nlohmann/json_fwd.hpp>

#include "engine/state/marked_cells.hpp"

namespace engine {

// A list of numbers (columns 0), or a grid of `columns` per row. A sparse
// list is dumped as an object of its non-zero cells (a flag array). A
// marked list (engine/state/marked_cells.hpp) carries its stamps, so the
// trace compares only the cells reached since its last look.
struct RealCells {
  std::span<double> cells;
  std::size_t columns = 0;
  bool sparse = false;
  CellStamps stamps{};
};
struct TextCells {
  std::span<std::string> cells;
  CellStamps stamps{};
};
// A value that the dump shows but that cannot be set by name (tables,
// records, maps). Made only when a visitor asks for it. A number that is
// shown otherwise (a sprite, by its name) also carries its reader and
// writer, so that code reaching an object's field by name still reads and
// writes the number.
struct ShownValue {
  std::function<nlohmann::ordered_json()> make;
  std::function<double()> number = nullptr;
  std::function<void(double)> write = nullptr;
};

using GlobalRef = std::variant<double*, bool*, std::string*, std::optional<double>*, std::optional<bool>*,
                               std::optional<std::string>*, RealCells, TextCells, ShownValue>;

inline GlobalRef globalRef(double& v) { return &v; }
inline GlobalRef globalRef(bool& v) { return &v; }
inline GlobalRef globalRef(std::string& v) { return &v; }
inline GlobalRef globalRef(std::optional<double>& v) { return &v; }
inline GlobalRef globalRef(std::optional<bool>& v) { return &v; }
inline GlobalRef globalRef(std::optional<std::string>& v) { return &v; }
inline GlobalRef globalRef(std::vector<double>& v) { return RealCells{v, 0, false}; }
template <std::size_t N>
GlobalRef globalRef(std::array<double, N>& v) {
  return RealCells{v, 0, false};
}
template <std::size_t N>
GlobalRef globalRef(std::array<std::string, N>& v) {
  return TextCells{v};
}
template <std::size_t R, std::size_t C>
GlobalRef globalRef(std::array<std::array<double, C>, R>& v) {
  static_assert(sizeof(v) == R * C * sizeof(double), "a grid's rows lie end to end");
  return RealCells{std::span<double>(v[0].data(), R * C), C, false};
}
// A marked list hands out its cells (stamping them all, as whoever is given
// them may write them) with its stamps.
template <std::size_t N>
GlobalRef globalRef(MarkedCells<double, N>& v) {
  return RealCells{std::span<double>(v.data(), N), 0, false, v.stamps()};
}
template <std::size_t N>
GlobalRef sparseRef(MarkedCells<double, N>& v) {
  return RealCells{std::span<double>(v.data(), N), 0, true, v.stamps()};
}
template <std::size_t N>
GlobalRef globalRef(MarkedCells<std::string, N>& v) {
  return TextCells{std::span<std::string>(v.data(), N), v.stamps()};
}
template <std::size_t R, std::size_t C>
GlobalRef globalRef(MarkedCells<std::array<double, C>, R>& v) {
  static_assert(sizeof(std::array<double, C>) == C * sizeof(double), "a grid's rows lie end to end");
  return RealCells{std::span<double>(v.data()->data(), R * C), C, false, v.stamps(C)};
}
// A grid of texts is walked as one text list, rows end to end.
template <std::size_t R, std::size_t C>
GlobalRef globalRef(MarkedCells<std::array<std::string, C>, R>& v) {
  static_assert(sizeof(std::array<std::string, C>) == C * sizeof(std::string), "a grid's rows lie end to end");
  return TextCells{std::span<std::string>(v.data()->data(), R * C), v.stamps(C)};
}
// Anything else JSON can hold (ids, whole numbers, lists of ids) is shown as
// it is, read when the dump asks for it.
template <typename T>
GlobalRef shownRef(const T& v) {
  return ShownValue{[&v] { return nlohmann::ordered_json(v); }};
}

class GlobalsVisitor {
 public:
  virtual ~GlobalsVisitor() = default;
  virtual void visit(std::string_view name, const GlobalRef& ref) = 0;
};

struct GlobalsLayer {
  int order = 0;      // layers are walked in this order, then by name
  std::string name;   // for messages
  std::function<void()> reset;
  std::function<void(GlobalsVisitor&)> walk;
  // Optional: called after `setGlobalByName` wrote the global `name` of this
  // layer. It checks the new value and brings up to date what the layer
  // builds from it (the language's maps from `lang`); false, with a message,
  // refuses a value the layer cannot take.
  std::function<bool(std::string_view name, std::string& error)> settle = nullptr;
  // True when every walk of the layer visits the same globals, of the same
  // kinds and lengths, at the same places for the whole run (its state lives
  // in one place and a reset assigns it in place; no list of it grows). The
  // trace's watch then walks it once and compares the places it found at
  // every frame's end, without walking it again.
  bool fixed = false;
};

// Registers a layer (from a static initialiser of the layer's own file).
// Returns true, so `static const bool registered = registerGlobals(...)`.
bool registerGlobals(GlobalsLayer layer);

// Every layer to its state before the first frame of a run.
void resetAllGlobals();
// Every global of every layer, in order.
void walkAllGlobals(GlobalsVisitor& visitor);
// The layers in the order they are walked (the trace's watch walks them one
// by one, to keep the places of the fixed ones).
const std::vector<GlobalsLayer>& globalsLayers();
// The dump: an object of every global by name.
nlohmann::ordered_json dumpAllGlobals();
// An object of what one walk visits, by name, as the dump shows it (the
// fields of an instance use the same walk).
nlohmann::ordered_json dumpWalk(const std::function<void(GlobalsVisitor&)>& walk);

// Sets one global from `NAME=VALUE` or `NAME[INDEX]=VALUE` (`NAME[R][C]`
// for grids). VALUE is read as the global's kind: a number, a truth
// (true/false/1/0) or a text. Gives false and a message naming what is wrong
// for an unknown name, a bad index, a malformed value, a shown-only value or
// a value that the global's layer refuses (see GlobalsLayer::settle).
bool setGlobalByName(std::string_view assignment, std::string& error);

}  // namespace engine
