// Console list lines of the chapter save file: a whole array on one line,
// as a JSON list, which keeps numbers bit for bit and strings as they are.
#include "engine/core/log.hpp"
#include "engine/files/ds.hpp"
#include "save/files/ossafe.hpp"

namespace korvanith {
namespace {

std::size_t countOf(double count, std::size_t size) {
  if (!(count > 0)) return 0;
  if (count >= static_cast<double>(size)) {
    if (count > static_cast<double>(size)) {
      engine::logOnce("ossafe-list-short", "ossafe: a list line asks for more values than the array holds");
    }
    return size;
  }
  return static_cast<std::size_t>(count);
}

}  // namespace

void scr_ds_list_write(double handle, const std::vector<engine::Value>& values, double count) {
  engine::DsList list;
  const std::size_t n = countOf(count, values.size());
  for (std::size_t i = 0; i < n; ++i) list.add(engine::DsValue(values[i]));
  ossafe_file_text_write_string(handle, list.write());
}

void scr_ds_list_write(double handle, const std::vector<double>& values, double count) {
  engine::DsList list;
  const std::size_t n = countOf(count, values.size());
  for (std::size_t i = 0; i < n; ++i) list.add(engine::DsValue(values[i]));
  ossafe_file_text_write_string(handle, list.write());
}

std::vector<engine::Value> scr_ds_list_read(double handle) {
  const std::string line = ossafe_file_text_read_string(handle);
  std::vector<engine::Value> out;
  if (line.empty()) return out;
  engine::DsList list;
  if (!list.read(line)) {
    engine::logLine("ossafe: a list line of a save cannot be read; it reads as an empty list");
    return out;
  }
  out.reserve(list.size());
  for (const engine::DsValue& v : list) out.push_back(v.value());
  return out;
}

}  // namespace korvanith
