/*
 * Turns the JSON manifest into a table of sounds, reached by name or by index, and decodes their
 * files on demand. Loading only settles names, lengths, groups and paths; `pcm` reads a file at
 * the first request and keeps the result. Bad entries and unknown names become silent sounds with
 * a usable index, so callers need no error path. Loading again empties the bank, so indices from
 * before must not be kept.
 */
#include "engine/audio/sound_bank.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/files/json_text.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A manifest names files inside the sound folder only: anything absolute or
// climbing out with ".." is refused, so the manifest cannot point elsewhere.
bool isContainedRelative(const std::string& name) {
  // A NUL would end the name early once it reaches the system, so the file opened would not be the
  // one checked.
  if (name.empty() || name.find('\0') != std::string::npos) return false;
  fs::path p(name);
  // On Windows "C:a.ogg" has a root name and "\a.ogg" a root directory, though neither is
  // absolute.
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  // Compares whole path parts: "a..b.ogg" passes, while "x/../a.ogg" is refused even though it
  // would stay inside.
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

// Zero is a valid length. A missing one is normal and quietly takes the default; a negative or
// non-numeric one is logged.
double readLength(const nlohmann::json& entry, const std::string& name) {
  auto it = entry.find("length");
  if (it == entry.end()) return SoundBank::kPlaceholderLength;
  if (it->is_number()) {
    double v = it->get<double>();
    if (std::isfinite(v) && v >= 0) return v;
  }
  logLine("audio: sound '" + name + "' has a bad length, using " +
          std::to_string(SoundBank::kPlaceholderLength) + " s");
  return SoundBank::kPlaceholderLength;
}

int readGroup(const nlohmann::json& entry, const std::string& name) {
  auto it = entry.find("group");
  if (it == entry.end()) return SoundBank::kDefaultGroup;
  if (it->is_number_integer()) {
    auto v = it->get<long long>();
    // The range is checked before narrowing, so a huge number cannot wrap into some other group. A
    // value written as 2.0 is not an integer in JSON terms and is refused above.
    if (v >= 0 && v <= 1000000) return static_cast<int>(v);
  }
  logLine("audio: sound '" + name + "' has a bad group, using group 1");
  return SoundBank::kDefaultGroup;
}

// With root "r", a sound "jump" without "file" looks for r/snd/jump.ogg, while "file": "a/b.ogg"
// gives r/a/b.ogg with no "snd" added. Only the first is checked for existence here; a listed file
// that is missing is reported by `pcm`.
std::string readPath(const nlohmann::json& entry, const std::string& name, const fs::path& root) {
  auto it = entry.find("file");
  if (it == entry.end()) {
    // A file named after the sound is picked up without a manifest change.
    if (!isContainedRelative(name)) return {};
    const fs::path byName = root / "snd" / (name + ".ogg");
    std::error_code ec;
    return fs::is_regular_file(byName, ec) ? byName.string() : std::string();
  }
  if (!it->is_string() || !isContainedRelative(it->get<std::string>())) {
    logLine("audio: sound '" + name + "' names a file outside the sound folder; it plays as silence");
    return {};
  }
  return (root / it->get<std::string>()).string();
}

}  // namespace

bool SoundBank::loadFile(const std::string& manifestPath, const std::string& soundRoot) {
  std::ifstream in(manifestPath, std::ios::binary);
  if (!in) {
    // `loadText` is not reached on this path, so the old sounds are dropped here.
    clear();
    logLine("audio: cannot read sound manifest '" + manifestPath + "'; every sound plays as silence");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string root = soundRoot.empty() ? fs::path(manifestPath).parent_path().string() : soundRoot;
  return loadText(text.str(), root);
}

bool SoundBank::loadText(const std::string& json, const std::string& soundRoot) {
  clear();
  nlohmann::json doc = parseJsonDocument(json, "the sound manifest");
  if (doc.is_discarded() || !doc.is_object()) {
    logLine("audio: the sound manifest is not a JSON object; every sound plays as silence");
    return false;
  }
  const fs::path root(soundRoot);
  if (auto sounds = doc.find("sounds"); sounds != doc.end()) {
    if (!sounds->is_object()) {
      logLine("audio: \"sounds\" of the sound manifest is not an object; no sounds loaded");
    } else {
      // The library keeps object keys sorted, so indices follow the order of the names, not of the
      // manifest's lines.
      for (const auto& [name, entry] : sounds->items()) {
        SoundInfo info;
        info.name = name;
        if (entry.is_object()) {
          info.length = readLength(entry, name);
          info.group = readGroup(entry, name);
          info.path = readPath(entry, name, root);
        } else {
          logLine("audio: sound '" + name + "' is not an object; it plays 0.5 s of silence");
        }
        // A malformed entry is still added, so its name is known and has an index.
        add(std::move(info));
      }
    }
  }
  if (auto music = doc.find("music"); music != doc.end() && music->is_array()) {
    // A song is its file's name, or an object that also tells how its
    // placeholder is made.
    for (const auto& m : *music) {
      if (m.is_string())
        music_.push_back(m.get<std::string>());
      else if (m.is_object() && m.contains("file") && m["file"].is_string())
        music_.push_back(m["file"].get<std::string>());
    }
  }
  return true;
}

void SoundBank::clear() {
  sounds_.clear();
  byName_.clear();
  music_.clear();
  // Decoded samples are keyed by index, and after a reload the same index may mean another sound.
  decoded_.clear();
}

// A repeated name overwrites the old entry in place, so an index already handed out keeps meaning
// that name. A new name takes the next index, equal to the count before it is added.
int SoundBank::add(SoundInfo info) {
  auto found = byName_.find(info.name);
  if (found != byName_.end()) {
    sounds_[static_cast<std::size_t>(found->second)] = std::move(info);
    return found->second;
  }
  int index = count();
  byName_.emplace(info.name, index);
  sounds_.push_back(std::move(info));
  return index;
}

int SoundBank::lookup(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? -1 : it->second;
}

// Unlike `lookup`, this never returns -1: an unknown name is added as a placeholder, so asking
// again gives the same index.
int SoundBank::find(const std::string& name) {
  if (int index = lookup(name); index >= 0) return index;
  logOnce("audio-sound:" + name,
          "audio: unknown sound '" + name + "'; it plays 0.5 s of silence");
  SoundInfo info;
  info.name = name;
  info.length = kPlaceholderLength;
  info.placeholder = true;
  return add(std::move(info));
}

const SoundInfo& SoundBank::info(int index) const {
  // Static, so the reference returned for an invalid index stays valid after the call.
  static const SoundInfo kSilent{"", kPlaceholderLength, kDefaultGroup, "", true};
  return valid(index) ? sounds_[static_cast<std::size_t>(index)] : kSilent;
}

std::string SoundBank::generatedMusicPath(const std::string& file) const {
  if (generatedDir_.empty() || !isContainedRelative(file)) return {};
  return (fs::path(generatedDir_) / "mus" / file).string();
}

// Tries the sound's own file, then its generated placeholder, and otherwise returns an empty
// pointer.
std::shared_ptr<const Pcm> SoundBank::pcm(int index) {
  if (!valid(index)) return nullptr;
  if (auto it = decoded_.find(index); it != decoded_.end()) return it->second;
  const SoundInfo& s = sounds_[static_cast<std::size_t>(index)];
  std::string generated;
  // Names made up by `find` are not in the manifest, so no generated file is looked for.
  if (!generatedDir_.empty() && !s.placeholder && isContainedRelative(s.name))
    generated = (fs::path(generatedDir_) / "snd" / (s.name + ".ogg")).string();
  const char* const otherwise = generated.empty() ? "; it plays as silence" : "; its placeholder plays";
  std::shared_ptr<const Pcm> result;
  std::error_code ec;
  if (!s.path.empty()) {
    // Passing `ec` keeps the check from throwing; a path that cannot be examined counts as
    // missing.
    if (!fs::is_regular_file(s.path, ec)) {
      logOnce("audio-file:" + s.path, "audio: sound '" + s.name + "' has no file '" + s.path + "'" + otherwise);
    } else {
      std::string error;
      result = decodeOggFile(s.path, &error);
      if (!result)
        logOnce("audio-file:" + s.path,
                "audio: sound '" + s.name + "' cannot be decoded from '" + s.path + "' (" + error + ")" + otherwise);
    }
  }
  // The build's placeholder stands in for a missing or broken real file.
  if (!result && !generated.empty() && fs::is_regular_file(generated, ec)) {
    std::string error;
    result = decodeOggFile(generated, &error);
    if (!result)
      logOnce("audio-file:" + generated, "audio: the placeholder of sound '" + s.name + "' cannot be decoded from '" +
                                             generated + "' (" + error + "); it plays as silence");
  }
  // Failures are stored too, so a missing or broken file is not tried again at each play.
  decoded_.emplace(index, result);
  return result;
}

}  // namespace engine
