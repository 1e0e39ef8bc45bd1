/*
 * Maps system kinds to names and back through one table, so both directions agree; matching is
 * exact, so "PS4" finds nothing.
 */
#include "engine/platform/platform_kind.hpp"

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<std::string_view, PlatformKind>, 5> kNames{{
    {"desktop", PlatformKind::Desktop},
    {"switch", PlatformKind::Switch},
    {"ps4", PlatformKind::PS4},
    {"ps5", PlatformKind::PS5},
    {"android", PlatformKind::Android},
}};

}  // namespace

std::optional<PlatformKind> platformKindByName(std::string_view name) {
  for (const auto& [n, kind] : kNames) {
    if (n == name) return kind;
  }
  return std::nullopt;
}

std::string_view platformKindName(PlatformKind kind) {
  for (const auto& [n, k] : kNames) {
    if (k == kind) return n;
  }
  // Reached only by a kind with no row in kNames, which then goes by the desktop name.
  return "desktop";
}

}  // namespace engine
