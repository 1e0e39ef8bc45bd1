// Every include goes down the layers or stays inside its own: the runtime
// includes nothing of the game, the file layer nothing of the frame, and so
// on up (the list is the build's, in CMakeLists.txt). A file that includes
// a layer above its own fails here with both names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/game/content/content_files.hpp"

namespace korvanith {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kLayers = content_test::splitList(KORVANITH_GAME_LAYERS);

// The layer of a project path: the longest layer that is a folder prefix of
// it, or -1 for a path of no layer (the tests, the standard library).
int layerOf(const std::string& path) {
  int best = -1;
  std::size_t bestLength = 0;
  for (std::size_t i = 0; i < kLayers.size(); ++i) {
    const std::string prefix = kLayers[i] + "/";
    if (path.rfind(prefix, 0) == 0 && prefix.size() > bestLength) {
      best = static_cast<int>(i);
      bestLength = prefix.size();
    }
  }
  return best;
}

TEST(Layering, TheBuildListsTheLayersFromTheRuntimeUp) {
  ASSERT_GE(kLayers.size(), 3u);
  EXPECT_EQ(kLayers.front(), "engine");
  EXPECT_EQ(layerOf("save/files/ossafe.hpp"), layerOf("save/files/room_ids.hpp"));
  EXPECT_LT(layerOf("save/files/ossafe.hpp"), layerOf("frame/state/game_state.hpp"));
  EXPECT_LT(layerOf("frame/state/game_state.hpp"), layerOf("save/chapter_save.hpp"));
  EXPECT_EQ(layerOf("tests/game/x.hpp"), -1);
}

TEST(Layering, NoFileIncludesALayerAboveItsOwn) {
  const fs::path root = content_test::dataRoot();
  const std::regex include("^\\s*#\\s*include\\s+\"([^\"]+)\"");
  int files = 0;
  for (const std::string& layer : kLayers) {
    const fs::path dir = root / layer;
    if (!fs::exists(dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      const int own = layerOf(file);
      if (kLayers[static_cast<std::size_t>(own)] != layer) continue;  // a sub-layer's file is checked with it
      ++files;
      std::ifstream in(entry.path());
      int lineNo = 0;
      for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const int target = layerOf(m[1].str());
        EXPECT_LE(target, own) << file << ":" << lineNo << " (" << kLayers[static_cast<std::size_t>(own)]
                               << ") includes " << m[1].str() << " ("
                               << (target >= 0 ? kLayers[static_cast<std::size_t>(target)] : "?") << "), a layer above";
      }
    }
  }
  EXPECT_GT(files, 100) << "the sources were not found under " << root;
}

}  // namespace
}  // namespace korvanith
