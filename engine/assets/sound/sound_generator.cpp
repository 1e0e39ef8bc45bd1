#include "engine/assets/sound/sound_generator.hpp"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/assets/sound/sound_render.hpp"
#include "engine/assets/sound/vorbis_writer.hpp"
#include "engine/files/json_text.hpp"

namespace engine::sound {

namespace fs = std::filesystem;

namespace {

// Encoding is most of the step's time; a few threads keep the build's wait
// short without taking the whole machine.
constexpr unsigned kMostThreads = 4;
// The loudest a made file may decode to: lossy encoding rings past the
// samples' own peak (noise and square waves most), and a file that reached
// full scale would clip.
constexpr double kCeiling = 0.85;
constexpr int kQuieterTries = 4;

bool readAll(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Writes beside the target and renames over it, so a build that stops half
// way never leaves a cut file for the game to read.
bool writeReplacing(const fs::path& target, const std::string& bytes) {
  fs::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  std::error_code ec;
  fs::rename(temp, target, ec);
  return !ec;
}

struct Job {
  fs::path target;
  std::string title;
  uint32_t serial = 0;
  const EffectEntry* effect = nullptr;
  const SongEntry* song = nullptr;
};

enum class Outcome { Written, Unchanged, Failed };

Outcome run(const Job& job) {
  Samples samples = job.effect ? renderEffect(*job.effect) : renderSong(*job.song);
  std::string bytes = encodeVorbis(samples, kSampleRate, job.serial, job.title);
  for (int tries = 0; tries < kQuieterTries && !bytes.empty(); ++tries) {
    const double peak = decodedPeak(bytes);
    if (peak <= kCeiling) break;
    const auto scale = static_cast<float>(kCeiling * 0.95 / peak);
    for (float& v : samples) v *= scale;
    bytes = encodeVorbis(samples, kSampleRate, job.serial, job.title);
  }
  if (bytes.empty()) return Outcome::Failed;
  std::string old;
  if (readAll(job.target, old) && old == bytes) return Outcome::Unchanged;
  return writeReplacing(job.target, bytes) ? Outcome::Written : Outcome::Failed;
}

// Removes the .ogg files of `dir` that are not in `keep`.
int removeStale(const fs::path& dir, const std::set<std::string>& keep) {
  int removed = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".ogg" || keep.count(file)) continue;
    if (fs::remove(entry.path(), ec)) ++removed;
  }
  return removed;
}

}  // namespace

SoundGenerateResult generateSounds(const fs::path& manifest, const fs::path& outDir) {
  SoundGenerateResult result;
  std::string text;
  if (!readAll(manifest, text)) {
    result.errors.push_back(manifest.string() + ": cannot be read");
    return result;
  }
  const nlohmann::json doc = engine::parseJsonDocument(text, manifest.string());
  if (doc.is_discarded()) {
    result.errors.push_back(manifest.string() + ": not valid JSON");
    return result;
  }
  std::vector<std::string> problems;
  const SoundManifest sounds = readSoundManifest(doc, problems);
  for (const auto& p : problems) result.warnings.push_back(manifest.string() + ": " + p);

  const fs::path effectsDir = outDir / "snd", songsDir = outDir / "mus";
  for (const fs::path& dir : {effectsDir, songsDir}) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
      result.errors.push_back(dir.string() + ": cannot be made: " + ec.message());
      return result;
    }
  }
  std::vector<Job> jobs;
  std::set<std::string> effectFiles, songFiles;
  for (const EffectEntry& e : sounds.effects) {
    const std::string file = e.name + ".ogg";
    if (!effectFiles.insert(file).second) continue;
    jobs.push_back({effectsDir / file, e.name, e.seed, &e, nullptr});
  }
  for (const SongEntry& s : sounds.songs) {
    if (!songFiles.insert(s.file).second) {
      result.warnings.push_back(manifest.string() + ": " + s.file + ": listed twice; made once");
      continue;
    }
    jobs.push_back({songsDir / s.file, s.file, s.seed, nullptr, &s});
  }

  // Longest first, so that no thread is left with a long song at the end.
  std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
    const double la = a.effect ? a.effect->seconds : a.song->seconds;
    const double lb = b.effect ? b.effect->seconds : b.song->seconds;
    return la != lb ? la > lb : a.target < b.target;
  });
  std::vector<Outcome> outcomes(jobs.size(), Outcome::Failed);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) outcomes[i] = run(jobs[i]);
  };
  const unsigned threads =
      std::max(1u, std::min({kMostThreads, std::thread::hardware_concurrency(), static_cast<unsigned>(jobs.size())}));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  for (std::size_t i = 0; i < jobs.size(); ++i) {
    switch (outcomes[i]) {
      case Outcome::Written:
        ++result.written;
        break;
      case Outcome::Unchanged:
        ++result.unchanged;
        break;
      case Outcome::Failed:
        result.errors.push_back(jobs[i].target.string() + ": cannot be made or written");
        break;
    }
  }
  result.removed = removeStale(effectsDir, effectFiles) + removeStale(songsDir, songFiles);
  return result;
}

}  // namespace engine::sound
