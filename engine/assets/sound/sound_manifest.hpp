#pragma once
// What the placeholder sound generator reads from the sound manifest: for
// each sound effect its length and the kind of sound it stands for, and for
// each song its mood, length and whether it loops. Every entry carries a seed
// (its own, or one made from its name), so that each sounds different and the
// same at every build.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine::sound {

enum class EffectKind {
  Text,     // a letter's blip; each text style its own voice
  Confirm,  // menu choices
  Cancel,
  Move,
  Refuse,  // a choice that cannot be taken
  Hit,     // damage, blows
  Graze,
  Heal,    // power, spare, recovery
  Door,    // doors, lockers, chests
  Chime,   // bells and small rewards
  Jingle,  // a short tune: an item got, a finale
  Crash,   // things breaking
  Rumble,
  Swing,  // a weapon or a wing through the air
  Zap,    // shots and beams
  Alert,
  Whistle,
  Ring,  // a telephone
  Noise,
  Wobble,
  Voice,  // words spoken by a character
  Fall,   // running away, a drop
  Spikes,
};

enum class Mood {
  Battle,   // fast, minor, drums
  Town,     // bright and walking
  Shop,     // bouncy
  Calm,     // fields and forests
  Eerie,    // slow, sparse, minor
  Drone,    // held low chords, no tune
  Story,    // slow and tender
  Fanfare,  // short and triumphant
};

struct EffectEntry {
  std::string name;
  EffectKind kind = EffectKind::Confirm;
  double seconds = 0.5;
  uint32_t seed = 0;
};

struct SongEntry {
  std::string file;  // "town.ogg"
  Mood mood = Mood::Calm;
  double seconds = 0;  // the length of the file
  bool once = false;   // played once: it ends on a held chord instead of looping
  uint32_t seed = 0;
};

struct SoundManifest {
  std::vector<EffectEntry> effects;  // in the manifest's order
  std::vector<SongEntry> songs;
};

inline constexpr double kDefaultEffectSeconds = 0.5;
inline constexpr double kDefaultSongSeconds = 24.0;
// Anything longer is a typing error, not a song.
inline constexpr double kLongestSeconds = 600.0;

// Reads the manifest document. A problem (no role, an unknown one, a bad
// length, a name that would leave the folder) goes to `problems` naming the
// entry; an entry with a bad role or length is still made with a default,
// one with a bad name is left out.
SoundManifest readSoundManifest(const nlohmann::json& doc, std::vector<std::string>& problems);

std::optional<EffectKind> effectKindFromName(const std::string& name);
const char* effectKindName(EffectKind kind);
std::optional<Mood> moodFromName(const std::string& name);
const char* moodName(Mood mood);
std::vector<EffectKind> allEffectKinds();
std::vector<Mood> allMoods();

// A stable number from a text.
uint32_t soundHash(const std::string& s);

}  // namespace engine::sound
