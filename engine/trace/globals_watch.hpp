#pragma once
// Which globals changed since the last look: a copy of every global that can
// be set by name (numbers, truths, texts, their optional forms and their
// lists and grids), compared with the registry's present values at each look.
// Values that the dump only shows (tables, maps, records) are not watched:
// making them would cost a JSON document every frame.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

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

  // One copied global; public for the visitor in the source file.
  struct Entry {
    std::string name;
    int kind = 0;
    bool present = true;  // the optional kinds: holds a value
    std::vector<double> reals;
    std::vector<std::string> texts;
    std::size_t columns = 0;
  };

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine
