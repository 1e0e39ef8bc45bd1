/*
 * Keeps the list of playing voices and moves it forward one frame at a time, telling the backend
 * about each change. Starting a voice makes room under the limit, records the voice and then hands
 * it to the backend with its computed gain and pitch. Setters change the stored value on a voice,
 * sound, stream or group and then sync the voices concerned, which sends only values that differ
 * from those last sent. The update moves fades and positions, ends finished voices, marks
 * requested groups as loaded, syncs everything and updates the backend last. Voices stay sorted by
 * id, and lookup depends on that.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.hpp"
#include "engine/trace/trace.hpp"

namespace engine {
namespace {

// Gains and pitches come from game scripts; a NaN or infinity there is a bug
// worth one line, and the value in force stays.
bool usable(double value, const char* what) {
  if (std::isfinite(value)) return true;
  // The key holds only the kind of value, so bad gains log one line in total, not one for each
  // sound.
  logOnce(std::string("audio-bad-") + what,
          std::string("audio: ignored a non-finite ") + what + " value");
  return false;
}

// A NaN also becomes 0, since its comparison with 0 is false.
double nonNegative(double v) { return v > 0 ? v : 0.0; }

// A negative, NaN or infinite time becomes 0, an immediate change; 250 ms becomes 0.25 s.
double fadeSeconds(double fadeMs) {
  return std::isfinite(fadeMs) && fadeMs > 0 ? fadeMs / 1000.0 : 0.0;
}

}  // namespace

Audio::Audio(std::unique_ptr<AudioBackend> backend)
    : backend_(backend ? std::move(backend) : makeNullBackend()) {}

// Runs while the backend still exists, so each remaining voice is stopped on it before the members
// are destroyed.
Audio::~Audio() { stopAll(); }

// A limit of at least 1 means that when `makeRoom` finds the list full, there is a voice at index
// 0 to compare with.
void Audio::setVoiceLimit(int limit) { voiceLimit_ = std::max(1, limit); }

// ---- voices ---------------------------------------------------------------

Audio::Voice* Audio::findVoice(VoiceId id) {
  // The pointer goes into the vector, so it must not be kept across a start or an end of any
  // voice.
  if (!id.valid()) return nullptr;
  // Voices are kept in the order of their ids.
  auto it = std::lower_bound(voices_.begin(), voices_.end(), id,
                             [](const Voice& v, VoiceId want) { return v.id < want; });
  return it != voices_.end() && it->id == id ? &*it : nullptr;
}

const Audio::Voice* Audio::findVoice(VoiceId id) const {
  return const_cast<Audio*>(this)->findVoice(id);
}

// Null means that nothing was ever set for the source; callers then use gain 1 and pitch 1.
const Audio::SourceSettings* Audio::settingsOf(const Voice& v) const {
  if (v.isStream) {
    auto it = streams_.find(v.source);
    return it == streams_.end() ? nullptr : &it->second.settings;
  }
  auto it = soundSettings_.find(static_cast<int>(v.source));
  return it == soundSettings_.end() ? nullptr : &it->second;
}

// Creates the settings on first use, so a gain or pitch can be set before the sound has ever
// played. An invalid index creates nothing.
Audio::SourceSettings* Audio::soundSettings(int sound) {
  if (!bank_.valid(sound)) return nullptr;
  return &soundSettings_[sound];
}

// Unlike a sound's settings, these live inside the open stream, so a closed stream has none and
// nothing is created.
Audio::SourceSettings* Audio::streamSettings(StreamId stream) {
  auto it = streams_.find(stream.value);
  return it == streams_.end() ? nullptr : &it->second.settings;
}

// Streams belong to no audio group, so group gains leave music alone.
double Audio::groupGainOf(const Voice& v) const {
  if (v.isStream) return 1.0;
  return groupGain(bank_.info(static_cast<int>(v.source)).group);
}

// For example, a voice at 0.5, its sound at 0.8, its group at 0.5 and a master gain of 1 give 0.2.
double Audio::effectiveGainOf(const Voice& v) const {
  const SourceSettings* s = settingsOf(v);
  double source = s ? s->gain.value() : 1.0;
  return nonNegative(v.gain.value() * source * groupGainOf(v) * masterGain_);
}

double Audio::effectivePitchOf(const Voice& v) const {
  const SourceSettings* s = settingsOf(v);
  return nonNegative(v.pitch * (s ? s->pitch : 1.0));
}

// Compares with the last values sent, so calling this every frame costs the backend nothing while
// they stand still.
void Audio::sync(Voice& v) {
  double g = effectiveGainOf(v);
  if (g != v.sentGain) {
    v.sentGain = g;
    backend_->setGain(v.id, g);
  }
  double p = effectivePitchOf(v);
  if (p != v.sentPitch) {
    v.sentPitch = p;
    backend_->setPitch(v.id, p);
  }
}

void Audio::syncAll() {
  for (Voice& v : voices_) sync(v);
}

// Sound indices and stream ids are separate number ranges that may overlap, so both the kind and
// the number must match. `fn` must not start or end voices, because that would change the vector
// being walked.
template <class Fn>
void Audio::forVoicesOf(bool isStream, std::int64_t source, Fn fn) {
  for (Voice& v : voices_)
    if (v.isStream == isStream && v.source == source) fn(v);
}

// Only a strictly lower priority moves the choice on, so the oldest of equals is picked. With a
// limit of 3, priorities 5, 2, 2 and a new voice of priority 2, the voice at index 1 ends.
bool Audio::makeRoom(double priority) {
  if (voiceCount() < voiceLimit_) return true;
  std::size_t lowest = 0;
  for (std::size_t i = 1; i < voices_.size(); ++i)
    if (rlt(voices_[i].priority, voices_[lowest].priority)) lowest = i;
  if (rlt(priority, voices_[lowest].priority)) return false;
  endVoice(lowest);
  return voiceCount() < voiceLimit_;
}

// The trace reads the voice, so it comes before the erase. Erasing shifts later voices down by
// one, which is why callers loop backwards or stay on the same index.
void Audio::endVoice(std::size_t index, bool stopped) {
  if (stopped)
    if (Trace* t = activeTrace()) traceVoice(*t, "stop", voices_[index]);
  backend_->stop(voices_[index].id);
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(index));
}

VoiceId Audio::startVoice(bool isStream, std::int64_t source, double priority, bool loop) {
  // A NaN has no order among priorities and would upset the choice in `makeRoom`.
  if (!std::isfinite(priority)) priority = 0;
  // Comes before an id is taken, so a refused voice uses up no number.
  if (!makeRoom(priority)) return VoiceId{};
  Voice v;
  // Ids only rise and new voices go at the end, which keeps the list sorted for the binary search
  // in `findVoice`.
  v.id = VoiceId{nextVoice_++};
  v.isStream = isStream;
  v.source = source;
  v.priority = priority;
  v.loop = loop;

  VoiceStart start;
  start.voice = v.id;
  start.loop = loop;
  if (isStream) {
    // `at` throws for an unknown id; `play` has already checked that the stream is open.
    const Stream& s = streams_.at(source);
    v.length = s.length;
    start.streamPath = s.path;
  } else {
    const int sound = static_cast<int>(source);
    const SoundInfo& info = bank_.info(sound);
    v.length = info.length;
    // Playing too early is only logged; the voice starts all the same.
    if (!info.placeholder && !groupLoaded(info.group))
      logOnce("audio-early:" + info.name, "audio: sound '" + info.name + "' played before group " +
                                              std::to_string(info.group) + " was loaded");
    // Samples are fetched only for a backend that can be heard, so a silent run does not ask for
    // them here.
    if (backend_->audible()) start.pcm = bank_.pcm(sound);
  }
  // Needs the source fields filled in above, because the settings and the group are looked up
  // through them.
  start.gain = effectiveGainOf(v);
  start.pitch = effectivePitchOf(v);
  // Recorded as sent because the start request carries them; the next sync then stays quiet unless
  // something has changed.
  v.sentGain = start.gain;
  v.sentPitch = start.pitch;
  voices_.push_back(v);
  if (Trace* t = activeTrace()) traceVoice(*t, "play", voices_.back());
  backend_->start(start);
  return v.id;
}

VoiceId Audio::play(int sound, double priority, bool loop) {
  if (!bank_.valid(sound)) {
    logOnce("audio-bad-sound:" + std::to_string(sound),
            "audio: cannot play sound index " + std::to_string(sound));
    return VoiceId{};
  }
  return startVoice(false, sound, priority, loop);
}

VoiceId Audio::play(StreamId stream, double priority, bool loop) {
  if (!streamOpen(stream)) {
    logOnce("audio-bad-stream:" + std::to_string(stream.value),
            "audio: cannot play stream " + std::to_string(stream.value) + ", it is not open");
    return VoiceId{};
  }
  return startVoice(true, stream.value, priority, loop);
}

void Audio::stop(VoiceId voice) {
  // The distance from the start of the vector is the voice's index.
  if (Voice* v = findVoice(voice)) endVoice(static_cast<std::size_t>(v - voices_.data()));
}

void Audio::stop(int sound) {
  // Walks from the end because `endVoice` erases: only voices already visited shift, so none is
  // skipped. The test before the decrement also handles an empty list.
  for (std::size_t i = voices_.size(); i-- > 0;)
    if (!voices_[i].isStream && voices_[i].source == sound) endVoice(i);
}

void Audio::stop(StreamId stream) {
  for (std::size_t i = voices_.size(); i-- > 0;)
    if (voices_[i].isStream && voices_[i].source == stream.value) endVoice(i);
}

void Audio::stopAll() {
  for (std::size_t i = voices_.size(); i-- > 0;) endVoice(i);
}

bool Audio::isPlaying(VoiceId voice) const { return findVoice(voice) != nullptr; }

bool Audio::isPlaying(int sound) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return !v.isStream && v.source == sound; });
}

bool Audio::isPlaying(StreamId stream) const {
  return std::any_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.isStream && v.source == stream.value; });
}

// ---- gain and pitch -------------------------------------------------------

void Audio::setGain(VoiceId voice, double gain, double fadeMs) {
  Voice* v = findVoice(voice);
  if (!v || !usable(gain, "gain")) return;
  // Traced before the change, while the old fade can still be compared with the new gain.
  if (Trace* t = activeTrace()) traceGain(*t, v->isStream, v->source, v->gain, effectivePitchOf(*v), gain, fadeMs);
  v->gain.fadeTo(nonNegative(gain), fadeSeconds(fadeMs));
  // Sends what has changed already; the later steps of a fade reach the backend through `update`.
  sync(*v);
}

void Audio::setGain(int sound, double gain, double fadeMs) {
  SourceSettings* s = soundSettings(sound);
  if (!s || !usable(gain, "gain")) return;
  if (Trace* t = activeTrace()) traceGain(*t, false, sound, s->gain, s->pitch, gain, fadeMs);
  // The fade belongs to the sound, not to its voices, so it moves on even while none is playing,
  // and a voice started midway joins at the present value.
  s->gain.fadeTo(nonNegative(gain), fadeSeconds(fadeMs));
  forVoicesOf(false, sound, [this](Voice& v) { sync(v); });
}

void Audio::setGain(StreamId stream, double gain, double fadeMs) {
  SourceSettings* s = streamSettings(stream);
  if (!s || !usable(gain, "gain")) return;
  if (Trace* t = activeTrace()) traceGain(*t, true, stream.value, s->gain, s->pitch, gain, fadeMs);
  s->gain.fadeTo(nonNegative(gain), fadeSeconds(fadeMs));
  forVoicesOf(true, stream.value, [this](Voice& v) { sync(v); });
}

double Audio::gain(VoiceId voice) const {
  const Voice* v = findVoice(voice);
  return v ? v->gain.value() : 0.0;
}

double Audio::gain(int sound) const {
  // Looks up without creating an entry, so asking about a sound that was never set leaves the map
  // unchanged and gives 1.
  auto it = soundSettings_.find(sound);
  return it == soundSettings_.end() ? 1.0 : it->second.gain.value();
}

double Audio::gain(StreamId stream) const {
  auto it = streams_.find(stream.value);
  return it == streams_.end() ? 1.0 : it->second.settings.gain.value();
}

double Audio::effectiveGain(VoiceId voice) const {
  const Voice* v = findVoice(voice);
  return v ? effectiveGainOf(*v) : 0.0;
}

void Audio::setPitch(VoiceId voice, double pitch) {
  Voice* v = findVoice(voice);
  if (!v || !usable(pitch, "pitch")) return;
  if (Trace* t = activeTrace()) tracePitch(*t, v->isStream, v->source, v->pitch, pitch, v->gain.target());
  // A negative pitch becomes 0, so the voice stands still instead of playing backwards.
  v->pitch = nonNegative(pitch);
  sync(*v);
}

void Audio::setPitch(int sound, double pitch) {
  SourceSettings* s = soundSettings(sound);
  if (!s || !usable(pitch, "pitch")) return;
  if (Trace* t = activeTrace()) tracePitch(*t, false, sound, s->pitch, pitch, s->gain.target());
  s->pitch = nonNegative(pitch);
  forVoicesOf(false, sound, [this](Voice& v) { sync(v); });
}

void Audio::setPitch(StreamId stream, double pitch) {
  SourceSettings* s = streamSettings(stream);
  if (!s || !usable(pitch, "pitch")) return;
  if (Trace* t = activeTrace()) tracePitch(*t, true, stream.value, s->pitch, pitch, s->gain.target());
  s->pitch = nonNegative(pitch);
  forVoicesOf(true, stream.value, [this](Voice& v) { sync(v); });
}

double Audio::pitch(VoiceId voice) const {
  const Voice* v = findVoice(voice);
  return v ? v->pitch : 1.0;
}

double Audio::pitch(int sound) const {
  auto it = soundSettings_.find(sound);
  return it == soundSettings_.end() ? 1.0 : it->second.pitch;
}

double Audio::pitch(StreamId stream) const {
  auto it = streams_.find(stream.value);
  return it == streams_.end() ? 1.0 : it->second.settings.pitch;
}

double Audio::effectivePitch(VoiceId voice) const {
  const Voice* v = findVoice(voice);
  return v ? effectivePitchOf(*v) : 1.0;
}

void Audio::setMasterGain(double gain) {
  if (!usable(gain, "gain")) return;
  // The master gain has no fade; it reaches every voice at once, paused ones included.
  masterGain_ = nonNegative(gain);
  syncAll();
}

// ---- pause ----------------------------------------------------------------

void Audio::pause(VoiceId voice) {
  Voice* v = findVoice(voice);
  // Pausing twice tells the backend only once. `update` skips a paused voice, so its own fade
  // waits, while those of its sound, group or stream keep moving.
  if (!v || v->paused) return;
  v->paused = true;
  backend_->setPaused(v->id, true);
}

void Audio::resume(VoiceId voice) {
  Voice* v = findVoice(voice);
  if (!v || !v->paused) return;
  v->paused = false;
  backend_->setPaused(v->id, false);
}

void Audio::pause(int sound) {
  // Collects ids first and then goes through the single-voice call, which skips voices already
  // paused and tells the backend about the rest.
  std::vector<VoiceId> ids;
  forVoicesOf(false, sound, [&](Voice& v) { ids.push_back(v.id); });
  for (VoiceId id : ids) pause(id);
}

void Audio::resume(int sound) {
  std::vector<VoiceId> ids;
  forVoicesOf(false, sound, [&](Voice& v) { ids.push_back(v.id); });
  for (VoiceId id : ids) resume(id);
}

void Audio::pause(StreamId stream) {
  std::vector<VoiceId> ids;
  forVoicesOf(true, stream.value, [&](Voice& v) { ids.push_back(v.id); });
  for (VoiceId id : ids) pause(id);
}

void Audio::resume(StreamId stream) {
  std::vector<VoiceId> ids;
  forVoicesOf(true, stream.value, [&](Voice& v) { ids.push_back(v.id); });
  for (VoiceId id : ids) resume(id);
}

void Audio::pauseAll() {
  for (VoiceId id : voices()) pause(id);
}

void Audio::resumeAll() {
  for (VoiceId id : voices()) resume(id);
}

bool Audio::isPaused(VoiceId voice) const {
  const Voice* v = findVoice(voice);
  return v && v->paused;
}

// ---- position -------------------------------------------------------------

double Audio::position(VoiceId voice) const {
  const Voice* v = findVoice(voice);
  return v ? v->position : 0.0;
}

void Audio::seek(VoiceId voice, double seconds) {
  Voice* v = findVoice(voice);
  if (!v || !usable(seconds, "seek")) return;
  // Silence without length has only one position, and this also keeps a zero length out of `fmod`
  // below.
  if (v->length <= 0) {
    v->position = 0;
  } else if (v->loop) {
    // In a sound of 2 s, seeking to 5.5 s gives 1.5 s when looping; without a loop the branch
    // below gives 2 s. Negative times become 0 in both.
    v->position = std::fmod(nonNegative(seconds), v->length);
  } else {
    v->position = std::min(nonNegative(seconds), v->length);
  }
  // Sends the adjusted position, not the requested one, so that the model and the device agree.
  backend_->seek(v->id, v->position);
}

double Audio::length(int sound) const { return bank_.info(sound).length; }

double Audio::length(StreamId stream) const {
  auto it = streams_.find(stream.value);
  return it == streams_.end() ? 0.0 : it->second.length;
}

int Audio::soundOf(VoiceId voice) const {
  const Voice* v = findVoice(voice);
  return v && !v->isStream ? static_cast<int>(v->source) : -1;
}

StreamId Audio::streamOf(VoiceId voice) const {
  const Voice* v = findVoice(voice);
  return v && v->isStream ? StreamId{v->source} : StreamId{};
}

// A copy of the ids, so a caller may stop voices while walking it.
std::vector<VoiceId> Audio::voices() const {
  std::vector<VoiceId> ids;
  ids.reserve(voices_.size());
  for (const Voice& v : voices_) ids.push_back(v.id);
  return ids;
}

// ---- groups ---------------------------------------------------------------

void Audio::loadGroup(int group) {
  // Asking only marks the group; `update` completes it. Asking again for a loaded group changes
  // nothing.
  Group& g = groups_[group];
  if (!g.loaded) g.pending = true;
}

bool Audio::groupLoaded(int group) const {
  auto it = groups_.find(group);
  return it != groups_.end() && it->second.loaded;
}

void Audio::setGroupGain(int group, double gain, double fadeMs) {
  if (!usable(gain, "gain")) return;
  // Creates the group if needed, so its gain can be set before it is loaded, and loading leaves
  // that gain in place.
  groups_[group].gain.fadeTo(nonNegative(gain), fadeSeconds(fadeMs));
  syncAll();
}

double Audio::groupGain(int group) const {
  auto it = groups_.find(group);
  return it == groups_.end() ? 1.0 : it->second.gain.value();
}

// ---- streams --------------------------------------------------------------

StreamId Audio::openStream(const std::string& path) { return openStream(path, ""); }

// Tries `path` first, then the placeholder, and otherwise leaves the stream's path empty and its
// length 0. An id is returned in all three cases, so callers need no special case for missing
// music.
StreamId Audio::openStream(const std::string& path, const std::string& placeholder) {
  Stream s;
  s.name = std::filesystem::path(path).filename().string();
  std::error_code ec;
  // Without a placeholder the file is probed even if it is missing, so the failure gets logged.
  // With one, a missing file skips the probe and its log line.
  const bool real = placeholder.empty() || std::filesystem::exists(path, ec);
  std::string error;
  if (real) {
    if (auto length = probeOggLength(path, &error)) {
      s.path = path;
      s.length = *length;
    } else {
      logOnce("audio-stream:" + path, "audio: music '" + path + "' cannot be read (" + error + ")" +
                                          (placeholder.empty() ? "; it plays as silence" : "; its placeholder plays"));
    }
  }
  // An empty path here means that the file was missing or could not be read.
  if (s.path.empty() && !placeholder.empty()) {
    if (auto length = probeOggLength(placeholder, &error)) {
      s.path = placeholder;
      s.length = *length;
    } else {
      logOnce("audio-stream:" + placeholder, "audio: music '" + path + "' has no playable placeholder '" + placeholder +
                                                 "' (" + error + "); it plays as silence");
    }
  }
  StreamId id{nextStream_++};
  streams_.emplace(id.value, std::move(s));
  return id;
}

void Audio::closeStream(StreamId stream) {
  if (!streamOpen(stream)) return;
  // Must come before the erase, so that no voice is left pointing to a stream that is gone.
  stop(stream);
  streams_.erase(stream.value);
}

bool Audio::streamOpen(StreamId stream) const { return streams_.count(stream.value) != 0; }

// ---- the clock ------------------------------------------------------------

void Audio::update(double seconds) {
  if (!std::isfinite(seconds) || seconds < 0) {
    logOnce("audio-bad-step", "audio: ignored a bad frame time");
    // A bad frame time counts as 0 s and does not end the update: groups still finish loading and
    // the backend is still updated.
    seconds = 0;
  }
  // The shared fades move once per frame here, however many voices use them.
  for (auto& [index, s] : soundSettings_) s.gain.advance(seconds);
  for (auto& [id, s] : streams_) s.settings.gain.advance(seconds);
  for (auto& [index, g] : groups_) g.gain.advance(seconds);

  for (std::size_t i = 0; i < voices_.size();) {
    Voice& v = voices_[i];
    if (!v.paused) {
      v.gain.advance(seconds);
      // The position runs at the effective pitch: 0.02 s at pitch 2 moves it by 0.04 s, and at
      // pitch 0 it stays where it is.
      v.position += seconds * effectivePitchOf(v);
      bool ended = false;
      if (v.length <= 0) {
        // Silence without length: looped it plays on, once it is over.
        v.position = 0;
        ended = !v.loop;
      } else if (v.loop) {
        // Keeps the overshoot, so the loop stays in time: 2.5 s in a sound of 2 s becomes 0.5 s.
        v.position = std::fmod(v.position, v.length);
      } else if (rge(v.position, v.length)) {
        ended = true;
      }
      if (ended) {
        // Passing false leaves out the "stop" trace line, which is for voices ended by the game.
        // The erase puts the next voice at index i, so the loop continues without counting up, and
        // `v` must not be used after it.
        endVoice(i, false);
        continue;
      }
    }
    ++i;
  }

  // Runs after the voices have moved, so a group requested since the last update becomes loaded
  // during this one.
  for (auto& [number, g] : groups_) {
    if (!g.pending) continue;
    g.pending = false;
    g.loaded = true;
    // Decoding here is what "loading" means to a backend that plays sound.
    if (backend_->audible())
      for (int s = 0; s < bank_.count(); ++s)
        if (bank_.info(s).group == number) bank_.pcm(s);
  }

  // Comes after every fade has moved, so the backend gets at most one new gain per voice here, and
  // has it before its own update.
  syncAll();
  backend_->update();
}

}  // namespace engine
