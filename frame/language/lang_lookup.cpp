// Looking texts up by key, and the "~" substitution.
#include "engine/core/log.hpp"
#include "engine/trace/trace.hpp"
#include "frame/language/localization.hpp"
#include "frame/language/localization_state.hpp"

namespace korvanith {
namespace {

// Replaces every occurrence from left to right; a replacement is never
// searched again within the same pass.
void replaceAll(std::string& text, const std::string& marker, const std::string& by) {
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + by.size()))
    text.replace(at, marker.size(), by);
}

std::string lookUp(const std::string& key) {
  ensureLocalization();
  const auto& map = localization().lang_map;
  engine::Trace* trace = engine::activeTrace();
  if (const auto found = map.find(key)) {
    std::string text(*found);
    // The trace names the key of each page a writer shows.
    if (trace) trace->noteTextKey(text, key);
    return text;
  }
  // A gap shows as its key, and the box it stands in still closes; the
  // content tests find every key the game names, so a gap shows there and
  // in the log, once.
  engine::logOnce("lang-missing-" + key, "language: \"" + key + "\" is missing from lang_" + localization().lang +
                                             ".json; it shows as [" + key + "]");
  return "[" + key + "]/%%";
}

}  // namespace

std::string scr_zq_get_lang_string(const std::string& key) { return lookUp(key); }

std::string langTextOfTable(const std::string& key) { return lookUp(key); }

std::string scr_zq_get_subst_string(const std::string& text, const std::vector<std::string>& args) {
  std::string out = text;
  for (std::size_t k = 1; k <= args.size(); ++k) replaceAll(out, "~" + std::to_string(k), args[k - 1]);
  if (engine::Trace* trace = engine::activeTrace()) trace->noteDerivedText(text, out);
  return out;
}

std::string scr_zq_get_subst_string(const std::string& text, std::initializer_list<std::string> args) {
  return scr_zq_get_subst_string(text, std::vector<std::string>(args));
}

}  // namespace korvanith
