#pragma once
// The sounds of the game by name: each with its length in seconds and audio
// group, read from a JSON manifest
//   {"sounds": {"snd_select": {"length": 0.12, "file": "snd/snd_select.ogg",
//                              "group": 1}, ...},
//    "music": ["town.ogg", {"file": "battle.ogg", ...}, ...]}
// A sound plays the first of these that decodes: the file the manifest names,
// else snd/NAME.ogg in the sound folder, else the build's placeholder
// snd/NAME.ogg in the generated folder; with none, silence of the manifest's
// length, so that logic waiting for a sound still works.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ogg_file.hpp"

namespace engine {

struct SoundInfo {
  std::string name;
  double length = 0.5;  // seconds, as the manifest says
  int group = 1;
  std::string path;          // the real file to decode; empty: none
  bool placeholder = false;  // made up for a name the manifest lacks
};

class SoundBank {
 public:
  static constexpr double kPlaceholderLength = 0.5;
  static constexpr int kDefaultGroup = 1;

  // Reads a manifest file. Sound files are resolved against `soundRoot`, or
  // against the manifest's own folder when it is empty. On failure the bank
  // is left empty, one line is logged and false is returned.
  bool loadFile(const std::string& manifestPath, const std::string& soundRoot = "");
  // The same from text already read.
  bool loadText(const std::string& json, const std::string& soundRoot);
  void clear();

  // The folder of the build's placeholder sounds (snd/, mus/); empty: none.
  // Kept across loads.
  void setGeneratedDir(const std::string& dir) { generatedDir_ = dir; }
  const std::string& generatedDir() const { return generatedDir_; }
  // The placeholder of a song file, or "" without a generated folder.
  std::string generatedMusicPath(const std::string& file) const;

  // The index of a sound (>= 0). An unknown name is logged once and becomes
  // a silent placeholder of half a second, still a valid index.
  int find(const std::string& name);
  // The index, or -1, without making a placeholder.
  int lookup(const std::string& name) const;

  bool valid(int index) const { return index >= 0 && index < count(); }
  int count() const { return static_cast<int>(sounds_.size()); }
  // The sound at `index`; an invalid index gives a shared silent placeholder.
  const SoundInfo& info(int index) const;
  const std::vector<std::string>& music() const { return music_; }

  // The decoded samples of a sound, decoded on first request and kept. A
  // file that does not decode is logged once and the next one is tried; a
  // sound without any gives an empty pointer: silence.
  std::shared_ptr<const Pcm> pcm(int index);

 private:
  int add(SoundInfo info);

  std::vector<SoundInfo> sounds_;
  std::map<std::string, int> byName_;
  std::vector<std::string> music_;
  std::map<int, std::shared_ptr<const Pcm>> decoded_;
  std::string generatedDir_;
};

}  // namespace engine
