#pragma once
// Which globals changed since the last look: a copy of every global that can
// be set by name (numbers, truths, texts, their optional forms and their
// lists and grids), compared with the registry's present values at each look.
// Values that the dump only shows (tables, maps, records) are not watched:
// making them would cost a JSON document every frame.
//
// A look costs little when little changed: a layer registered as fixed is
// walked once and its places kept, so later looks compare those places
// without walking it again; a marked list (engine/state/marked_cells.hpp)
// is compared only in the blocks of cells reached since the last look.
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
  // name ("plot", "flag[239]", "spell[1][2]"), the value before, the value now
  using Changed = std::function<void(const std::string& name, const Json& before, const Json& now)>;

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

 private:
  void lookAt(const Changed* changed);

  std::vector<Layer> layers_;
  std::uint32_t since_ = 0;  // the look the copies were last brought up to date at
};

}  // namespace engine
