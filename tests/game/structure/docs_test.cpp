// The architecture notes name every layer of the build's list, and a layer
// whose folder does not exist yet is marked planned there, so the notes
// never show a folder as there when it is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/content/content_files.hpp"

namespace korvanith {
namespace {

TEST(Docs, TheArchitectureNotesNameEveryLayerAndMarkThePlannedOnes) {
  std::string notes;
  ASSERT_TRUE(engine::readWholeFile(content_test::dataRoot() / "docs" / "ARCHITECTURE.md", notes));
  for (const std::string& layer : content_test::splitList(KORVANITH_GAME_LAYERS)) {
    if (layer == "engine" || layer == "app") continue;
    const std::string named = "`" + layer + "/`";
    EXPECT_NE(notes.find(named), std::string::npos) << "docs/ARCHITECTURE.md does not name the layer " << layer;
    if (!std::filesystem::exists(content_test::dataRoot() / layer)) {
      EXPECT_NE(notes.find(named + " *planned*"), std::string::npos)
          << "docs/ARCHITECTURE.md shows " << layer << "/ without marking it planned; the folder does not exist";
    }
  }
}

}  // namespace
}  // namespace korvanith
