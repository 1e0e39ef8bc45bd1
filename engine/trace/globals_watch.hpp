#pragma once
// Which globals changed since the last look: a copy of every global that can
// be set by name (numbers, truths, texts, their optional forms and their
// lists and grids), compared with the registry's present values at each look.
// Values that the dump only shows (tables, maps, records) are not watched:
// making them would cost a JSON document every frame.
//
// A look costs little when little changed: a layer registered as fixed is
// walked once and its places kept, so later looks compare those places
// without walking it again (the numbers, the truths and the marked lists'
// newest stamps in one tight pass each); a marked list
// (engine/state/marked_cells.hpp) is passed over when none of its cells was
// reached since the last look, else compared only in the blocks of cells
// reached since. What differs is found first and told afterwards, in
// the registry's order, without a JSON value or a new text for a global that
// did not change.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/state/marked_cells.hpp"

namespace engine {

class GlobalsWatch {
 public:
  using Json = nlohmann::ordered_json;
  // A value as it is told: none (an empty optional), a number, a truth (1 or
  // 0 in `number`) or a text.
  struct Value {
    enum Kind : unsigned char { None, Number, Truth, Text };
    Kind kind = None;
    double number = 0;
    const std::string* text = nullptr;
  };
  // name ("plot", "flag[239]", "spell[1][2]"), the value before, the value
  // now; the name and the values last only for the call.
  using Changed = std::function<void(std::string_view name, const Value& before, const Value& now)>;

  // A told value as the JSON writer shows it (a number as a double).
  static Json json(const Value& value);

  // Takes the present values as the ones to compare with.
  void reset();
  // Calls `changed` for every global (or cell) that differs from the last
  // look, in the registry's order, and keeps the present values.
  void look(const Changed& changed);

  // One copied global and where it was found; public for the visitor in the
  // source file.
  struct Entry {
    std::string name;
    int kind = 0;
    void* at = nullptr;   // the global, or the first of its cells
    bool present = true;  // the optional kinds: holds a value
    double real = 0;      // a number's or truth's copy
    std::vector<double> reals;  // a list's copies
    std::vector<std::string> texts;
    std::size_t columns = 0;
    CellStamps stamps{};
  };
  // The copies of one layer, and whether its places are kept.
  struct Layer {
    std::vector<Entry> entries;
    bool placed = false;
  };
  // A global (or a cell of a list) found to differ, told once the look is over.
  struct Change {
    std::uint32_t layer = 0, entry = 0;
    std::size_t cell = 0;
    friend bool operator<(const Change& a, const Change& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      return a.entry != b.entry ? a.entry < b.entry : a.cell < b.cell;
    }
  };
  // The places of the kept layers, compared without walking them: numbers
  // and truths each in a pass of their own, the rest by their kind.
  struct RealPlace {
    const double* at;
    const double* kept;
    Change where;
  };
  struct TruthPlace {
    const bool* at;
    const double* kept;
    Change where;
  };
  struct ListPlace {
    const std::uint32_t* latest;  // the newest stamp of a marked list
    Change where;
  };

 private:
  void lookAt(const Changed* changed);
  void keepPlaces();
  void tell(const Changed* changed);

  std::vector<Layer> layers_;
  std::uint32_t since_ = 0;  // the look the copies were last brought up to date at
  std::vector<RealPlace> reals_;
  std::vector<TruthPlace> truths_;
  std::vector<ListPlace> lists_;
  std::vector<Change> others_;  // the kept layers' other globals, by where they are
  std::vector<Change> changes_;
  std::string name_;  // the name being told, kept to spare a new text a cell
};

}  // namespace engine
