// The sound manifest and the room order against the game's code: every sound,
// music file and room that the code names exists, and no sound or music file
// is listed that nothing plays, except songs marked "planned": songs that code
// still to be written will play, listed already for the length a scene needs.
// A planned song that is in fact played fails too, so the mark goes when the
// code lands.
#include <gtest/gtest.h>

#include "tests/game/content/content_files.hpp"

namespace korvanith {
namespace {

using namespace content_test;

nlohmann::json loadSounds(std::string& error) {
  const auto path = dataRoot() / "data" / "sounds.json";
  std::string text;
  if (!engine::readWholeFile(path, text)) {
    error = path.string() + ": cannot be read";
    return {};
  }
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.value("sounds", nlohmann::json()).is_object() ||
      !doc.value("music", nlohmann::json()).is_array()) {
    error = path.string() + ": not a manifest ({\"sounds\": {...}, \"music\": [...]})";
    return {};
  }
  return doc;
}

TEST(SoundManifest, EntriesHaveALength) {
  std::string error;
  const auto doc = loadSounds(error);
  ASSERT_TRUE(error.empty()) << error;
  for (auto it = doc["sounds"].begin(); it != doc["sounds"].end(); ++it)
    EXPECT_GT(it.value().value("length", 0.0), 0.0) << "data/sounds.json: " << it.key() << ": length";
}

TEST(SoundManifest, CoversEverySoundAndSongTheGameNamesAndNoMore) {
  std::string error;
  const auto doc = loadSounds(error);
  ASSERT_TRUE(error.empty()) << error;
  std::set<std::string> sounds, music, planned;
  for (auto it = doc["sounds"].begin(); it != doc["sounds"].end(); ++it) sounds.insert(it.key());
  for (const auto& m : doc["music"]) {
    const std::string file = m.is_object() ? m.value("file", std::string()) : m.get<std::string>();
    music.insert(file);
    if (m.is_object() && m.value("planned", false)) planned.insert(file);
  }
  const auto soundUses = namesInSources("snd_[A-Za-z0-9_]+");
  const auto musicUses = namesInSources("[A-Za-z0-9_]+\\.ogg");
  for (const auto& [name, place] : soundUses)
    EXPECT_TRUE(sounds.count(name)) << place << ": " << name << " is not in data/sounds.json";
  for (const auto& [name, place] : musicUses)
    EXPECT_TRUE(music.count(name)) << place << ": " << name << " is not in the music list of data/sounds.json";
  for (const auto& name : sounds)
    EXPECT_TRUE(soundUses.count(name)) << "data/sounds.json: " << name << " is played by no source";
  for (const auto& name : music) {
    if (planned.count(name))
      EXPECT_FALSE(musicUses.count(name))
          << "data/sounds.json: " << name << " is played now: drop its \"planned\" mark";
    else
      EXPECT_TRUE(musicUses.count(name)) << "data/sounds.json: " << name << " is played by no source";
  }
}

TEST(RoomOrder, HoldsEveryRoomTheGameNames) {
  std::vector<std::string> errors;
  const auto order = loadOrder(errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  for (const auto& [name, place] : namesInSources("(?:room_[a-z0-9_]+|PLACE_[A-Z_]+|DEVICE_[A-Z_]+)"))
    EXPECT_GE(order.find(name), 0) << place << ": " << name << " is not in data/rooms/order.txt";
}

}  // namespace
}  // namespace korvanith
