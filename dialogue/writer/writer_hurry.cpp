/*
 * Moves a writer's typing position forward by whole letters or codes, stopping early at a page end
 * or near the end of the page.
 */
#include "dialogue/writer/writer_hurry.hpp"

#include <cmath>

#include "dialogue/writer/obj_writer.hpp"

namespace korvanith {
namespace {

// Characters of the code or letter starting at `at` (from 1); 0 at a page end.
double unitLength(const std::u32string& page, double at) {
  const double n = std::floor(at);
  if (n < 1 || n > static_cast<double>(page.size())) return 0;
  switch (page[static_cast<std::size_t>(n) - 1]) {
    case U'\\':
      return 3;
    case U'^':
    case U'|':
      return 2;
    case U'/':
    case U'%':
      return 0;
    default:
      return 1;
  }
}

}  // namespace

double hurriedPosition(const std::u32string& page, double pos, int letters, double keepBack) {
  const double length = static_cast<double>(page.size());
  // In "ab\E2cd/" with pos 2, letters 3 and keepBack 3, two steps pass b and "\E2" to reach 6,
  // which is no longer below 8 - 3.
  for (int i = 0; i < letters && pos < length - keepBack; ++i) {
    const double step = unitLength(page, pos);
    if (step <= 0) break;
    pos += step;
  }
  return pos;
}

void hurryWriter(obj_writer& writer, int letters, double keepBack) {
  writer.pos = hurriedPosition(writer.mystring, writer.pos, letters, keepBack);
}

}  // namespace korvanith
