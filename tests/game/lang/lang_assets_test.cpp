// Fonts, sprites and sounds per language, the digit fonts, the font
// manifest against the setup script, and the room helper that hides the
// other language's pictures.
#include <nlohmann/json.hpp>

#include "frame/language/fonts_manifest.hpp"
#include "frame/language/fonts_map.hpp"
#include "frame/language/lang_assets.hpp"
#include "frame/language/lang_helper.hpp"
#include "tests/game/lang/lang_fixture.hpp"

namespace korvanith::lang_test {
namespace {

// Both languages take a turn in one test. make() drops the old game and resets the localization,
// so the Japanese pass can't live off maps that the English pass built.
TEST_F(LangFixture, EachLanguageHasItsOwnFontsSpritesAndSounds) {
  for (const std::string lang : {"en", "ja"}) {
    SCOPED_TRACE(lang);
    make(lang);
    scr_zq_init_localization();
    const engine::Fonts& fonts = game->graphics()->fonts();
    for (const char* key : kFontKeys) {
      SCOPED_TRACE(key);
      const int id = scr_zq_get_font(key);
      EXPECT_EQ(localization().plimt_last_get_font, key);
      // The index must be that of this language's registry key and differ from the other
      // language's. As both take a turn, a lookup that ignored the language would fail in one of
      // the passes.
      EXPECT_EQ(id, fonts.find(fontRegistryKey(key, lang)));
      EXPECT_GE(id, 0);
      EXPECT_NE(id, fonts.find(fontRegistryKey(key, lang == "ja" ? "en" : "ja")));
      scr_zq_set_draw_font(key);
      EXPECT_EQ(game->graphics()->font(), id);
      EXPECT_EQ(localization().plimt_font, key);
    }
    for (const LangAsset& a : kLangSprites) {
      const engine::SpriteIndex s = scr_zq_get_sprite(a.name);
      ASSERT_TRUE(game->sprites().valid(s)) << a.name;
      EXPECT_EQ(game->sprites().info(s).name, lang == "ja" ? a.japanese : a.name);
    }
    for (const LangAsset& a : kLangSounds)
      EXPECT_EQ(localization().plimt_sound_map.at(a.name), lang == "ja" ? a.japanese : a.name);
    // A name with no entry per language gives the empty result of its kind, not the asset of the
    // name asked for.
    EXPECT_EQ(scr_zq_get_sprite("spr_door"), engine::kNoSprite);
    EXPECT_TRUE(scr_zq_get_sound("snd_door").none());
    EXPECT_EQ(scr_zq_get_font("nosuchfont"), -1);

    // `fonts` refers to the game's own registry, so it also sees the sprite fonts built here. The
    // globals hold font indexes as doubles, hence the casts.
    scr_zq_build_number_fonts();
    for (double font : {global().damagefont, global().hpfont}) {
      ASSERT_TRUE(fonts.valid(static_cast<int>(font)));
      EXPECT_EQ(fonts.face(static_cast<int>(font)).kind, engine::FontKind::Sprite);
    }
    EXPECT_EQ(fonts.face(static_cast<int>(global().hpfont)).separation, 2);
    // No asset was missing from the manifests, no font file from the system.
    EXPECT_EQ(logged("unknown"), 0);
    EXPECT_EQ(logged("not in the font folders") + logged("not readable"), 0);
  }
}

TEST(LangFonts, TheSetupScriptInstallsEveryFontOfTheManifest) {
  std::ifstream in(projectRoot() / "scripts" / "setup.sh");
  // A script that can't be read leaves this text empty, and then every package below is reported
  // as absent.
  const std::string setup((std::istreambuf_iterator<char>(in)), {});
  const FontManifest manifest = readFontManifest(projectRoot() / "data" / "fonts.json");
  for (const char* key : kFontKeys) {
    for (const char* lang : kFontLanguages) {
      const FontChoice& f = manifest.at(key).at(lang);
      SCOPED_TRACE(std::string(key) + " " + lang + ": " + f.file);
      // The leading space keeps a package from matching the tail of a longer word.
      EXPECT_NE(setup.find(" " + f.package), std::string::npos) << f.package << " is not in scripts/setup.sh";
      EXPECT_TRUE(findFontFile(f.file).has_value()) << "not installed; run scripts/setup.sh";
    }
  }
}

TEST(LangHelper, LanguageMarks) {
  // A mark needs "_lang_", the language and at least two more characters, whatever they are:
  // "bg_lang_jaXY" has one, "bg_lang_jaX" is one character short, and "bglang_ja_01" lacks the
  // underscore before "lang".
  const struct {
    const char* name;
    const char* mark;  // null: none
  } cases[] = {
      {"bg_lang_ja_01", "ja"}, {"Assets_lang_en__", "en"}, {"bg_lang_jaXY", "ja"}, {"bg_lang_ja", nullptr},
      {"bg_lang_jaX", nullptr}, {"bg_lang_", nullptr},     {"bglang_ja_01", nullptr},
  };
  for (const auto& c : cases) {
    const auto mark = langMarkOf(c.name);
    EXPECT_EQ(mark.value_or("<none>"), c.mark ? c.mark : "<none>") << c.name;
  }
}

TEST_F(LangFixture, TheRoomHelperHidesTheOtherLanguage) {
  for (const std::string lang : {"en", "ja"}) {
    SCOPED_TRACE(lang);
    make(lang);
    scr_zq_init_localization();
    const std::string other = lang == "en" ? "ja" : "en";
    engine::RoomData room;
    room.name = "room_lang_helper_test";
    auto tile = [](const std::string& sprite) {
      engine::TileSpec t;
      t.sprite = sprite;
      return t;
    };
    // The number is the layer's depth, which the meta keys below repeat to name the layer. In the
    // English pass layer 300 starts with four tiles and loses only "spr_sign_lang_ja_01";
    // "spr_lang_ja" stays, as nothing follows its language.
    room.tileLayers = {
        {100, {tile("spr_sign_lang_" + other + "_01")}},  // in a layer of the other language: all hidden
        {200, {tile("spr_plain")}},                        // a layer of this language
        {300, {tile("spr_sign_lang_ja_01"), tile("spr_sign_lang_en_01"), tile("spr_plain"), tile("spr_lang_ja")}},
    };
    room.meta["layer_100"] = "Art_lang_" + other + "_01";
    room.meta["layer_200"] = "Art_lang_" + lang + "_01";
    room.meta["layer_300.0"] = "Art_lang_" + other;  // too short to be a mark
    // The helper acts as an instance of the room, so it has to be in the room data before the game
    // starts there.
    room.instances.push_back({"obj_zq_lang_helper", 0, 0, 1, 1, 0, std::nullopt, "", 1});
    game->roomOrder().add(room.name);
    game->setRoomData(room.name, room);
    game->start(game->roomOrder().find(room.name));
    const auto& layers = game->room().tileLayers;
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_FALSE(layers[0].visible);
    // A layer of the other language is switched off as a whole and keeps its tile; only in a
    // visible layer are single tiles taken out.
    EXPECT_EQ(layers[0].tiles.size(), 1u);
    EXPECT_TRUE(layers[1].visible);
    EXPECT_TRUE(layers[2].visible);
    std::vector<std::string> kept;
    for (const auto& t : layers[2].tiles) kept.push_back(t.spec.sprite);
    EXPECT_EQ(kept, (std::vector<std::string>{"spr_sign_lang_" + lang + "_01", "spr_plain", "spr_lang_ja"}));
  }
}

}  // namespace
}  // namespace korvanith::lang_test
