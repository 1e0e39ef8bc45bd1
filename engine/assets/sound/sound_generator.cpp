/*
 * Turns a sound manifest into Ogg Vorbis files: it parses the document, makes one job for each
 * distinct file name, renders and encodes the jobs on a few threads, then deletes the files no
 * entry names any more. The jobs point into the parsed manifest, which has to stay alive and
 * unchanged until the workers are joined. If the document cannot be parsed or the folders cannot
 * be made, the step returns before the deletion.
 */
#include "engine/assets/sound/sound_generator.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/assets/generated_files.hpp"
#include "engine/assets/sound/sound_render.hpp"
#include "engine/assets/sound/vorbis_writer.hpp"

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
// A sound is encoded at most five times: once to begin with, then once after each of these
// corrections.
constexpr int kQuieterTries = 4;

// One of the two pointers is set and the other null; run() tests `effect` to choose the renderer.
struct Job {
  fs::path target;
  std::string title;
  uint32_t serial = 0;
  const EffectEntry* effect = nullptr;
  const SongEntry* song = nullptr;
};

assets::WriteOutcome run(const Job& job) {
  Samples samples = job.effect ? renderEffect(*job.effect) : renderSong(*job.song);
  std::string bytes = encodeVorbis(samples, kSampleRate, job.serial, job.title);
  for (int tries = 0; tries < kQuieterTries && !bytes.empty(); ++tries) {
    const double peak = decodedPeak(bytes);
    if (peak <= kCeiling) break;
    // Aims 5% under the ceiling, since the next encoding need not ring in exact proportion: a peak
    // of 1.0 gives a scale of 0.8075.
    const auto scale = static_cast<float>(kCeiling * 0.95 / peak);
    for (float& v : samples) v *= scale;
    bytes = encodeVorbis(samples, kSampleRate, job.serial, job.title);
  }
  if (bytes.empty()) return assets::WriteOutcome::Failed;
  return assets::writeIfChanged(job.target, bytes);
}

}  // namespace

SoundGenerateResult generateSounds(const fs::path& manifest, const fs::path& outDir) {
  SoundGenerateResult result;
  const nlohmann::json doc = assets::readManifestDocument(manifest, result.errors);
  if (doc.is_discarded()) return result;
  std::vector<std::string> problems;
  const SoundManifest sounds = readSoundManifest(doc, problems);
  for (const auto& p : problems) result.warnings.push_back(manifest.string() + ": " + p);

  const fs::path effectsDir = outDir / "snd", songsDir = outDir / "mus";
  if (!assets::makeFolders({effectsDir, songsDir}, result.errors)) return result;
  std::vector<Job> jobs;
  // These drop repeated names here and later tell the removal step which files to keep.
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
  // One slot a job, sized before the threads start, so the workers write to separate elements
  // without a lock.
  std::vector<assets::WriteOutcome> outcomes(jobs.size(), assets::WriteOutcome::Failed);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i; (i = next++) < jobs.size();) outcomes[i] = run(jobs[i]);
  };
  // The calling thread works too, so one fewer is started: two jobs on eight cores make one extra
  // thread. The outer max covers an empty job list and an unknown core count, which both give 0.
  const unsigned threads =
      std::max(1u, std::min({kMostThreads, std::thread::hardware_concurrency(), static_cast<unsigned>(jobs.size())}));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();

  for (std::size_t i = 0; i < jobs.size(); ++i) result.count(outcomes[i], jobs[i].target, "cannot be made or written");
  result.removed =
      assets::removeStaleFiles(effectsDir, ".ogg", effectFiles) + assets::removeStaleFiles(songsDir, ".ogg", songFiles);
  return result;
}

}  // namespace engine::sound
