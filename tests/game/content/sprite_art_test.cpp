// The sprite manifest as the placeholder art reads it: every entry has a role
// the generator draws, characters stand out from every world's walls and
// floors, the drawn sheets are the same bytes at every build, and the sizes
// fit what the game lays out with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "engine/assets/art/art_generator.hpp"
#include "engine/assets/art/art_manifest.hpp"
#include "tests/game/content/content_files.hpp"

namespace korvanith {
namespace {

using namespace content_test;
namespace art = engine::art;
namespace fs = std::filesystem;

nlohmann::json manifestDocument() {
  std::string text;
  EXPECT_TRUE(engine::readWholeFile(dataRoot() / "data" / "sprites.json", text));
  return nlohmann::json::parse(text, nullptr, false);
}

TEST(SpriteArt, EveryEntryHasARoleAndHintsTheGeneratorReads) {
  std::vector<std::string> problems;
  const art::ArtManifest m = art::readArtManifest(manifestDocument(), problems);
  for (const auto& p : problems) ADD_FAILURE() << "data/sprites.json: " << p;
  const auto sprites = manifestDocument()["sprites"];
  for (auto it = sprites.begin(); it != sprites.end(); ++it)
    EXPECT_TRUE(it.value().contains("role")) << "data/sprites.json: " << it.key() << " has no role";
  EXPECT_EQ(m.entries.size(), sprites.size());
}

TEST(SpriteArt, CharactersStandOutFromEveryWallAndFloor) {
  std::vector<std::string> problems;
  const art::ArtManifest m = art::readArtManifest(manifestDocument(), problems);
  ASSERT_FALSE(m.palette.worlds.empty());
  std::map<std::string, art::Rgba> bodies;
  for (const art::ArtEntry& e : m.entries) {
    if (e.role != art::Role::Character && e.role != art::Role::Portrait) continue;
    const art::Rgba body = m.palette.coloursOf(e.who).body;
    bodies.emplace(e.who, body);
    for (const auto& [world, c] : m.palette.worlds) {
      EXPECT_GE(art::distance2(body, c.wall), art::kApartDistance2) << e.name << " (" << e.who << ") on " << world << " walls";
      EXPECT_GE(art::distance2(body, c.floor), art::kApartDistance2) << e.name << " (" << e.who << ") on " << world << " floors";
    }
  }
  // The party is told apart at a glance.
  for (const char* a : {"dava", "zared", "ziriru"})
    for (const char* b : {"dava", "zared", "ziriru"})
      if (std::string(a) < b) {
        ASSERT_TRUE(bodies.count(a) && bodies.count(b));
        EXPECT_GE(art::distance2(bodies[a], bodies[b]), art::kApartDistance2) << a << " and " << b;
      }
}

// The CI's check that the build's art is reproducible: two runs over the real
// manifest into fresh folders give the same files, byte for byte.
TEST(SpriteArt, TheGeneratedSheetsAreTheSameAtEveryBuild) {
  std::random_device rd;
  const fs::path root = fs::temp_directory_path() / ("korvanith-art-" + std::to_string(rd()) + std::to_string(rd()));
  const fs::path manifest = dataRoot() / "data" / "sprites.json";
  const art::GenerateResult first = art::generateSheets(manifest, root / "a");
  const art::GenerateResult second = art::generateSheets(manifest, root / "b");
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_TRUE(first.warnings.empty());
  EXPECT_EQ(first.written, static_cast<int>(manifestDocument()["sprites"].size()));
  int compared = 0;
  for (const auto& entry : fs::directory_iterator(root / "a")) {
    std::string a, b;
    ASSERT_TRUE(engine::readWholeFile(entry.path(), a));
    ASSERT_TRUE(engine::readWholeFile(root / "b" / entry.path().filename(), b)) << entry.path().filename();
    EXPECT_TRUE(a == b) << entry.path().filename() << " differs between two runs";
    ++compared;
  }
  EXPECT_EQ(compared, first.written);
  std::error_code ec;
  fs::remove_all(root, ec);
}

struct Follower {
  const char* name;
  const char* down;      // the follower's walking sprite
  double dx, dy;         // its place beside the leader in the dark world (obj_caterpillarchara)
};

void PrintTo(const Follower& f, std::ostream* os) { *os << f.name; }
std::string followerName(const ::testing::TestParamInfo<Follower>& p) { return p.param.name; }

class FollowerSizes : public ::testing::TestWithParam<Follower> {};

// At the dark world's double size a follower offset by (dx, dy) from the
// leader stands centred on it with its feet level: dx is the width difference
// and dy twice the height difference.
TEST_P(FollowerSizes, FitTheOffsetsBesideTheLeader) {
  const auto sprites = manifestDocument()["sprites"];
  const auto& leader = sprites["spr_davad_dark"]["size"];
  const auto& f = sprites[GetParam().down]["size"];
  EXPECT_DOUBLE_EQ(GetParam().dx, -(f[0].get<double>() - leader[0].get<double>()));
  EXPECT_DOUBLE_EQ(GetParam().dy, -2 * (f[1].get<double>() - leader[1].get<double>()));
}

INSTANTIATE_TEST_SUITE_P(SpriteArt, FollowerSizes,
                         ::testing::Values(Follower{"zared", "spr_zaredd", -6, -16},
                                           Follower{"ziriru", "spr_zirirud", -4, -12}),
                         followerName);

}  // namespace
}  // namespace korvanith
