#include "frame/startup/launch_parameters.hpp"

#include <cmath>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/value.hpp"
#include "engine/game.hpp"
#include "engine/platform/platform.hpp"
#include "frame/startup/platform_queries.hpp"

namespace korvanith {
namespace {

// The whole text as a finite number, or nothing.
std::optional<double> wholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  if (end != begin + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The account is the second "_"-separated part of the parameter. A launcher
// that hands over something else gives no account rather than a crash.
double switchIdOf(const std::string& parameter) {
  const std::size_t first = parameter.find('_');
  const std::size_t second = parameter.find('_', first + 1);
  const std::string part = parameter.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                                    : second - first - 1);
  if (const auto id = wholeNumber(part)) return *id;
  engine::logLine("launch parameters: \"" + parameter + "\" names no Switch user; using -1");
  return -1;
}

std::string numberText(double v) { return engine::asString(engine::Value(v)); }

}  // namespace

LaunchParameters parseLaunchParameters(const std::vector<std::string>& parameters) {
  LaunchParameters out;
  for (const std::string& p : parameters) {
    if (p == "launcher") out.is_launcher = true;
    else if (p.find("switch_") != std::string::npos) out.switch_id = switchIdOf(p);
    // Anything else, "returning_" + chapter among them, is not read here.
  }
  return out;
}

LaunchParameters scr_init_launch_parameters() {
  std::vector<std::string> parameters;
  if (engine::Game::hasCurrent()) {
    if (const engine::Platform* p = engine::Game::current().platform()) {
      for (int i = 1; i <= p->parameterCount(); ++i) parameters.push_back(p->parameterString(i));
    }
  }
  return parseLaunchParameters(parameters);
}

std::string get_chapter_switch_parameters() {
  const GameState& g = global();
  const double user = (scr_is_switch_os() && g.switchlogin) ? *g.switchlogin : -1;
  return " launcher switch_" + numberText(user) + " returning_" + numberText(g.chapter);
}

}  // namespace korvanith
