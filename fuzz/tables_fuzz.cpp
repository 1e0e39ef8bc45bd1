// The data tables' readers: any text of any table file (its name on the
// input's first line) loads without harm, and every problem it gives names
// a file of the data folder and, for a row, its line.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/save_area.hpp"
#include "frame/tables/data_tables.hpp"
#include "fuzz/fuzz_support.hpp"

namespace {

namespace fs = std::filesystem;

// The data folder a load reads: one table's file, the others missing.
fs::path folder() { return fuzz::scratchFolder() / "tables"; }

// A table's place in the data folder: "data/" and a plain relative name.
bool tableName(const std::string& name) {
  return name.starts_with("data/") && name.ends_with(".txt") && engine::SaveArea::isSafeName(name) &&
         name.find('\\') == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quiet();
  const std::string input = fuzz::text(data, size);
  const std::size_t eol = input.find('\n');
  if (eol == std::string::npos) return 0;
  const std::string name = input.substr(0, eol);
  if (!tableName(name)) return 0;
  const fs::path file = folder() / name;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  { std::ofstream(file, std::ios::binary) << input.substr(eol + 1); }

  const std::vector<std::string> problems = korvanith::reloadDataTables(folder().string());
  for (const std::string& p : problems) {
    fuzz::check(p.starts_with("data/") && p.find(": ") != std::string::npos,
                "a table's problem names no file of the data folder");
  }
  fs::remove_all(fuzz::scratchFolder(), ec);
  return 0;
}
