#include "engine/core/value.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string asString(const Value& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return *s;
  double d = std::get<double>(v);
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", d);
    return buf;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", d);
  // Shortest text that reads back the same number.
  for (int prec = 1; prec <= 17; ++prec) {
    char trial[64];
    std::snprintf(trial, sizeof trial, "%.*g", prec, d);
    if (std::strtod(trial, nullptr) == d) return trial;
  }
  return buf;
}

}  // namespace engine
