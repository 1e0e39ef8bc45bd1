/*
 * Turns the parsed manifest into plain lists of effects and songs, putting defaults where a field
 * cannot be used and saying so in `problems`. readSoundManifest hands each section to its own
 * reader; both readers check the file name first, then take role, length and seed through the same
 * helpers. A bad role or length costs the entry only that field, while a bad name drops the entry.
 * The name tables serve lookups in both directions and the lists of all kinds and moods.
 */
#include "engine/assets/sound/sound_manifest.hpp"

#include <cmath>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine::sound {

namespace {

// A new kind needs a row here: without one the manifest cannot name it, allEffectKinds() leaves it
// out and effectKindName() answers with the first row's text.
constexpr std::pair<EffectKind, const char*> kKindNames[] = {
    {EffectKind::Text, "text"},     {EffectKind::Confirm, "confirm"}, {EffectKind::Cancel, "cancel"},
    {EffectKind::Move, "move"},     {EffectKind::Refuse, "refuse"},   {EffectKind::Hit, "hit"},
    {EffectKind::Graze, "graze"},   {EffectKind::Heal, "heal"},       {EffectKind::Door, "door"},
    {EffectKind::Chime, "chime"},   {EffectKind::Jingle, "jingle"},   {EffectKind::Crash, "crash"},
    {EffectKind::Rumble, "rumble"}, {EffectKind::Swing, "swing"},     {EffectKind::Zap, "zap"},
    {EffectKind::Alert, "alert"},   {EffectKind::Whistle, "whistle"}, {EffectKind::Ring, "ring"},
    {EffectKind::Noise, "noise"},   {EffectKind::Wobble, "wobble"},   {EffectKind::Voice, "voice"},
    {EffectKind::Fall, "fall"},     {EffectKind::Spikes, "spikes"},
};

constexpr std::pair<Mood, const char*> kMoodNames[] = {
    {Mood::Battle, "battle"}, {Mood::Town, "town"},   {Mood::Shop, "shop"},   {Mood::Calm, "calm"},
    {Mood::Eerie, "eerie"},   {Mood::Drone, "drone"}, {Mood::Story, "story"}, {Mood::Fanfare, "fanfare"},
};

// Names become file names inside the output folder: no separators, no
// leading dot (".", "..", hidden files).
bool safeFileName(const std::string& name) {
  // JSON text can hold a zero character, at which a path passed on as a C string would end early.
  return !name.empty() && name[0] != '.' && name.find_first_of("/\\:") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// A role that is not a string comes back empty too, so the callers report it as no role.
std::string roleOf(const nlohmann::json& e) {
  const auto it = e.find("role");
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A missing length takes the fallback silently; one that is present but unusable takes it with a
// problem. 600 is accepted, while 0, -1 and the text "2" are not.
double secondsOf(const nlohmann::json& e, double fallback, const std::string& where,
                 std::vector<std::string>& problems) {
  const auto it = e.find("length");
  if (it == e.end()) return fallback;
  if (it->is_number()) {
    const double v = it->get<double>();
    if (std::isfinite(v) && v > 0 && v <= kLongestSeconds) return v;
  }
  problems.push_back(where + ": length is not a number of seconds above 0 and up to 600; " + std::to_string(fallback) +
                     " s is made");
  return fallback;
}

// The entry's number is mixed with the hash of its name, so two names given the same seed still
// get different ones unless their hashes collide. A negative, fractional or textual seed is
// ignored, and a seed of 0 gives the same result as none.
uint32_t seedOf(const nlohmann::json& e, const std::string& name) {
  const auto it = e.find("seed");
  if (it != e.end() && it->is_number_unsigned()) return soundHash(name) ^ it->get<uint32_t>();
  return soundHash(name);
}

// The match is exact and case counts: "hit" finds a kind, "Hit" does not.
template <class T, std::size_t N>
std::optional<T> byName(const std::pair<T, const char*> (&table)[N], const std::string& name) {
  for (const auto& [value, text] : table)
    if (name == text) return value;
  return std::nullopt;
}

template <class T, std::size_t N>
const char* nameOf(const std::pair<T, const char*> (&table)[N], T value) {
  for (const auto& [v, text] : table)
    if (v == value) return text;
  return table[0].second;
}

void readEffects(const nlohmann::json& sounds, SoundManifest& out, std::vector<std::string>& problems) {
  for (auto it = sounds.begin(); it != sounds.end(); ++it) {
    const std::string& name = it.key();
    if (!safeFileName(name)) {
      problems.push_back(name + ": not a sound name; no file is made");
      continue;
    }
    EffectEntry e;
    e.name = name;
    const nlohmann::json& entry = it.value();
    // Stands in for an entry that is not an object, so that the helpers below find the fields
    // missing and the defaults apply. Such an entry is reported twice, as not an object and as
    // having no role. It is a named local because `fields` may refer to it until the end of the
    // pass.
    const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& fields = entry.is_object() ? entry : none;
    if (!entry.is_object()) problems.push_back(name + ": not an object");
    const std::string role = roleOf(fields);
    if (const auto kind = effectKindFromName(role))
      e.kind = *kind;
    else if (role.empty())
      problems.push_back(name + ": no role; made as a confirm sound");
    else
      problems.push_back(name + ": unknown role \"" + role + "\"; made as a confirm sound");
    e.seconds = secondsOf(fields, kDefaultEffectSeconds, name, problems);
    e.seed = seedOf(fields, name);
    out.effects.push_back(std::move(e));
  }
}

void readSongs(const nlohmann::json& music, SoundManifest& out, std::vector<std::string>& problems) {
  for (const nlohmann::json& entry : music) {
    // A bare file name is a song the manifest says nothing more of.
    const nlohmann::json none = nlohmann::json::object();
    const bool detailed = entry.is_object();
    const nlohmann::json& fields = detailed ? entry : none;
    std::string file;
    if (entry.is_string())
      file = entry.get<std::string>();
    else if (detailed && fields.contains("file") && fields["file"].is_string())
      file = fields["file"].get<std::string>();
    // The shortest name has five characters, such as "a.ogg". The length test has to come before
    // substr, whose start would wrap round for a name under four characters and make it throw.
    // "a.OGG" is refused, as case counts.
    if (!safeFileName(file) || file.size() < 5 || file.substr(file.size() - 4) != ".ogg") {
      problems.push_back("music: " + (file.empty() ? entry.dump() : file) + ": not a song file name; no file is made");
      continue;
    }
    SongEntry s;
    s.file = file;
    const std::string role = roleOf(fields);
    if (const auto mood = moodFromName(role))
      s.mood = *mood;
    else if (role.empty())
      problems.push_back(file + ": no role; made as a calm song");
    else
      problems.push_back(file + ": unknown role \"" + role + "\"; made as a calm song");
    s.seconds = secondsOf(fields, kDefaultSongSeconds, file, problems);
    const auto once = fields.find("once");
    // A fanfare is played once even if the entry says false, so the mood has to be settled before
    // this line.
    s.once = (once != fields.end() && once->is_boolean() && once->get<bool>()) || s.mood == Mood::Fanfare;
    s.seed = seedOf(fields, file);
    out.songs.push_back(std::move(s));
  }
}

}  // namespace

// FNV-1a over the bytes, relying on unsigned 32-bit wrap-around. Every entry's seed comes from it,
// so a change here changes all the seeds. Reading the characters as unsigned gives bytes above 127
// the same value whether or not the platform's char is signed.
uint32_t soundHash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

std::optional<EffectKind> effectKindFromName(const std::string& name) { return byName(kKindNames, name); }
const char* effectKindName(EffectKind kind) { return nameOf(kKindNames, kind); }
std::optional<Mood> moodFromName(const std::string& name) { return byName(kMoodNames, name); }
const char* moodName(Mood mood) { return nameOf(kMoodNames, mood); }

std::vector<EffectKind> allEffectKinds() {
  std::vector<EffectKind> out;
  for (const auto& [kind, text] : kKindNames) out.push_back(kind);
  return out;
}

std::vector<Mood> allMoods() {
  std::vector<Mood> out;
  for (const auto& [mood, text] : kMoodNames) out.push_back(mood);
  return out;
}

SoundManifest readSoundManifest(const nlohmann::json& doc, std::vector<std::string>& problems) {
  SoundManifest out;
  if (!doc.is_object()) {
    problems.push_back("the manifest is not a JSON object");
    return out;
  }
  // A missing section is no problem and leaves its list empty; only one of the wrong type is
  // reported.
  if (const auto sounds = doc.find("sounds"); sounds != doc.end()) {
    if (sounds->is_object())
      readEffects(*sounds, out, problems);
    else
      problems.push_back("\"sounds\" is not an object");
  }
  if (const auto music = doc.find("music"); music != doc.end()) {
    if (music->is_array())
      readSongs(*music, out, problems);
    else
      problems.push_back("\"music\" is not a list");
  }
  return out;
}

}  // namespace engine::sound
