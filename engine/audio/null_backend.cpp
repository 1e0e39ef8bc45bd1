/*
 * Satisfies the backend interface with empty methods, so the model can run without a device. Since
 * `audible()` answers false, the model can also skip decoding sounds nobody would hear.
 */
#include "engine/audio/audio_backend.hpp"

namespace engine {
namespace {

class NullBackend final : public AudioBackend {
 public:
  bool audible() const override { return false; }
  void start(const VoiceStart&) override {}
  void stop(VoiceId) override {}
  void setGain(VoiceId, double) override {}
  void setPitch(VoiceId, double) override {}
  void setPaused(VoiceId, bool) override {}
  void seek(VoiceId, double) override {}
  void update() override {}
};

}  // namespace

std::unique_ptr<AudioBackend> makeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine
