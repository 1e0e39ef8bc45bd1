// The placeholder art: every role draws something of the sprite's size, the
// same entry always gives the same bytes, walk frames and facings differ,
// textures repeat, and box edges meet their corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <string>

#include "engine/assets/art/art_draw.hpp"
#include "engine/assets/art/art_manifest.hpp"
#include "engine/assets/art/png_writer.hpp"

namespace engine::art {
namespace {

// The smallest entry a test needs: no shape and no world are set, and `who` is a name that
// palette() gives no colours. Tests change single fields afterwards, so that a difference between
// two drawings can be traced to the field changed.
ArtEntry entry(Role role, int w, int h, int frames = 1) {
  ArtEntry e;
  e.name = std::string("spr_") + roleName(role);
  e.role = role;
  e.width = w;
  e.height = h;
  e.frames = frames;
  e.who = "someone";
  return e;
}

// Two worlds, each with its wall colour first and its floor colour second, and no named
// characters. Each call builds a new one, so a test may add to its copy without touching the
// others.
ArtPalette palette() {
  ArtPalette p;
  p.worlds["light"] = {rgb(0xc8a878), rgb(0x6e4c32)};
  p.worlds["dark"] = {rgb(0x4a3c74), rgb(0x1e3444)};
  return p;
}

// Counts the pixels whose alpha is not zero, so a half-clear pixel counts as much as a solid one.
int opaquePixels(const Pixmap& p) {
  int n = 0;
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) n += p.at(x, y).a ? 1 : 0;
  return n;
}

// `w` and `h` are the size of one frame, not of the sheet.
struct RoleCase {
  Role role;
  int w, h, frames;
};

void PrintTo(const RoleCase& c, std::ostream* os) { *os << roleName(c.role) << " " << c.w << "x" << c.h; }
// The role alone names the case, so each role can stand in the list once: GoogleTest refuses two
// cases of the same name in one suite.
std::string roleCaseName(const ::testing::TestParamInfo<RoleCase>& info) { return roleName(info.param.role); }

class EveryRole : public ::testing::TestWithParam<RoleCase> {};

TEST_P(EveryRole, DrawsEveryFrameVisiblyAndTheSameEachTime) {
  const RoleCase c = GetParam();
  const ArtEntry e = entry(c.role, c.w, c.h, c.frames);
  const Pixmap sheet = drawSheet(e, palette());
  // The sheet holds its frames side by side: a character of 19x38 with 4 frames gives a sheet of
  // 76x38.
  ASSERT_EQ(sheet.width(), c.w * c.frames);
  ASSERT_EQ(sheet.height(), c.h);
  for (int f = 0; f < c.frames; ++f) {
    const Pixmap frame = drawFrame(e, palette(), f);
    // The bound is low so that thin art passes and a blank frame does not: a 19x38 character needs
    // 9 pixels and an 8x11 digit needs 4.
    EXPECT_GE(opaquePixels(frame), std::min(c.w, c.h) / 2) << "frame " << f << " is (nearly) empty";
  }
  // Comparing the encoded files covers the drawing and the PNG writer together: chance or leftover
  // state in either would show here.
  EXPECT_EQ(encodePng(sheet), encodePng(drawSheet(e, palette())));
}

// The roles are listed by hand, so a role added to the enum is tested once it has a row here.
INSTANTIATE_TEST_SUITE_P(Art, EveryRole,
                         ::testing::Values(RoleCase{Role::Character, 19, 38, 4}, RoleCase{Role::Portrait, 48, 48, 15},
                                           RoleCase{Role::Tile, 40, 40, 8}, RoleCase{Role::Wall, 20, 20, 1},
                                           RoleCase{Role::Floor, 20, 20, 1}, RoleCase{Role::Door, 20, 40, 4},
                                           RoleCase{Role::Item, 16, 16, 2}, RoleCase{Role::Bullet, 16, 16, 1},
                                           RoleCase{Role::Soul, 16, 16, 1}, RoleCase{Role::UiFrame, 60, 40, 1},
                                           RoleCase{Role::Icon, 16, 16, 2}, RoleCase{Role::FontDigit, 8, 11, 12},
                                           RoleCase{Role::Label, 31, 24, 2}, RoleCase{Role::Prop, 40, 40, 4},
                                           RoleCase{Role::Effect, 20, 20, 4}, RoleCase{Role::Backdrop, 160, 120, 2}),
                         roleCaseName);

TEST(ArtCharacters, WalkFramesDifferAndSoDoFacings) {
  ArtEntry e = entry(Role::Character, 19, 38, 4);
  std::set<std::vector<uint8_t>> frames;
  // A set keeps equal drawings once, so its size reaches the number of frames when no two of them
  // are alike. Other tests below count looks in the same way.
  for (int f = 0; f < 4; ++f) frames.insert(drawFrame(e, palette(), f).bytes());
  EXPECT_EQ(frames.size(), 4u) << "every frame of a walk differs";

  std::set<std::vector<uint8_t>> facings;
  for (Facing facing : {Facing::Down, Facing::Left, Facing::Right, Facing::Up}) {
    // Just the facing changes, and frame 0 is drawn each time, so a walk step cannot be what makes
    // the pictures differ.
    e.facing = facing;
    facings.insert(drawFrame(e, palette(), 0).bytes());
  }
  EXPECT_EQ(facings.size(), 4u) << "each facing looks different";
}

TEST(ArtCharacters, EachCharacterWearsItsOwnColours) {
  ArtPalette p = palette();
  // The first colour is the body's, and the search below looks for exactly that value, so a body
  // drawn in nothing but shades of it would fail.
  p.characters["hero"] = {rgb(0x3a7ce8), rgb(0x4a2a18), rgb(0xf4d0a8)};
  ArtEntry e = entry(Role::Character, 19, 38, 1);
  e.who = "hero";
  const Pixmap hero = drawFrame(e, p, 0);
  bool bodyShown = false;
  for (int y = 0; y < hero.height(); ++y)
    for (int x = 0; x < hero.width(); ++x) bodyShown = bodyShown || hero.at(x, y) == rgb(0x3a7ce8);
  EXPECT_TRUE(bodyShown) << "the named body colour is drawn";

  // Characters the manifest gives no colours get colours apart from every
  // wall and floor, and from the named characters.
  for (const char* who : {"a", "bb", "someone", "the_guard", "x1", "x2", "x3", "king", "ruler"}) {
    // The palette knows just "hero", so the colours of these names have to come from the name
    // alone. They are held to two bounds: kCastApartDistance2 from the hero's body colour and
    // kApartDistance2 from the wall and floor of both worlds.
    const CharacterColours c = p.coloursOf(who);
    EXPECT_GE(distance2(c.body, rgb(0x3a7ce8)), kCastApartDistance2) << who << " against the named hero";
    for (const auto& [name, w] : p.worlds) {
      EXPECT_GE(distance2(c.body, w.wall), kApartDistance2) << who << " against the " << name << " walls";
      EXPECT_GE(distance2(c.body, w.floor), kApartDistance2) << who << " against the " << name << " floors";
    }
  }
}

// Expressions are told apart by the face itself: nothing is written in the
// corner beside the head, where the dialogue box puts the first letters.
TEST(ArtPortraits, ExpressionsDifferByFaceAloneWithTheCornersClear) {
  const ArtEntry e = entry(Role::Portrait, 48, 48, 15);
  std::set<std::vector<uint8_t>> looks;
  for (int f = 0; f < 15; ++f) {
    const Pixmap p = drawFrame(e, palette(), f);
    looks.insert(p.bytes());
    // Counts drawn pixels in two squares of 8 by 8 at the top. `47 - x` mirrors the column in a
    // frame 48 wide, so the squares cover x 0 to 7 and x 40 to 47. A portrait of another width
    // would need another number here.
    int inCorners = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) inCorners += (p.at(x, y).a ? 1 : 0) + (p.at(47 - x, y).a ? 1 : 0);
    EXPECT_EQ(inCorners, 0) << "expression " << f;
  }
  EXPECT_EQ(looks.size(), 15u);
  // A sprite per expression: its two frames are the mouth shut and open, and
  // the face is the expression's, not the frame's.
  ArtEntry one = entry(Role::Portrait, 48, 48, 2);
  one.expression = 7;
  EXPECT_NE(drawFrame(one, palette(), 0).bytes(), drawFrame(one, palette(), 1).bytes());
  ArtEntry other = one;
  other.expression = 3;
  // Frame 0 is used on both sides, so the mouth is the same and the expression is what has to
  // differ.
  EXPECT_NE(drawFrame(one, palette(), 0).bytes(), drawFrame(other, palette(), 0).bytes());
}

struct TextureCase {
  Role role;
  const char* world;
};

void PrintTo(const TextureCase& c, std::ostream* os) { *os << roleName(c.role) << " " << c.world; }

// Role and world are joined because each role is listed once for each world; the role alone would
// name two cases alike. The underscore is allowed, as GoogleTest takes letters, digits and
// underscores in a case name.
std::string textureName(const ::testing::TestParamInfo<TextureCase>& info) {
  return std::string(roleName(info.param.role)) + "_" + info.param.world;
}

class Textures : public ::testing::TestWithParam<TextureCase> {};

// Copies of a tile side by side join up exactly when the texture drawn twice
// as large is the tile repeated: it has no seam of its own.
TEST_P(Textures, ATileTwiceTheSizeIsTheTileRepeated) {
  ArtEntry small = entry(GetParam().role, 20, 20);
  small.world = GetParam().world;
  ArtEntry big = small;
  // The frame grows and nothing else changes. A texture that stretched with its frame, or was laid
  // out from its far edge, would no longer match the small one.
  big.width = big.height = 40;
  const Pixmap s = drawFrame(small, palette(), 0), b = drawFrame(big, palette(), 0);
  // Pixel (27, 33) of the large frame has to equal pixel (7, 13) of the small one. ASSERT stops at
  // the first difference, where EXPECT could report up to 1600 of them.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(b.at(x, y), s.at(x % 20, y % 20)) << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Art, Textures,
                         ::testing::Values(TextureCase{Role::Wall, "light"}, TextureCase{Role::Wall, "dark"},
                                           TextureCase{Role::Floor, "light"}, TextureCase{Role::Floor, "dark"}),
                         textureName);

TEST(ArtWalls, EachWorldHasItsOwnWall) {
  ArtEntry light = entry(Role::Wall, 20, 20);
  light.world = "light";
  ArtEntry dark = light;
  // The entries differ in their world alone, so equal bytes would mean that the wall ignores it.
  dark.world = "dark";
  EXPECT_NE(drawFrame(light, palette(), 0).bytes(), drawFrame(dark, palette(), 0).bytes());
}

TEST(ArtBoxFrames, EdgesContinueTheCorner) {
  // An edge piece is one pixel long and 16 deep, the depth of the corner it meets: the top edge is
  // 1 wide and 16 high, the left edge 16 wide and 1 high.
  ArtEntry corner = entry(Role::UiFrame, 16, 16, 4);
  corner.shapes = {"corner"};
  ArtEntry top = entry(Role::UiFrame, 1, 16);
  top.shapes = {"edge_top"};
  ArtEntry left = entry(Role::UiFrame, 16, 1);
  left.shapes = {"edge_left"};
  const Pixmap c = drawFrame(corner, palette(), 0), t = drawFrame(top, palette(), 0), l = drawFrame(left, palette(), 0);
  // `d` counts inwards from the outer side. The top edge is held against the corner's last column,
  // x 15, and the left edge against its last row, y 15, since these are the lines where the pieces
  // touch. A difference at one depth would show as a break in the frame's line.
  for (int d = 0; d < 16; ++d) {
    EXPECT_EQ(t.at(0, d), c.at(15, d)) << "the top edge at depth " << d;
    EXPECT_EQ(l.at(d, 0), c.at(d, 15)) << "the left edge at depth " << d;
  }
  // The corner's jewel changes with the frame.
  EXPECT_NE(drawFrame(corner, palette(), 0).bytes(), drawFrame(corner, palette(), 1).bytes());
}

TEST(ArtBorders, LeaveThePicturesPlaceBlackInsideAFrame) {
  ArtEntry e = entry(Role::UiFrame, 192, 108);
  e.shapes = {"border"};
  e.world = "dark";
  // The four numbers are left, top, width and height. The place therefore runs from (32, 6) to
  // (159, 101), as 32 + 128 - 1 is 159 and 6 + 96 - 1 is 101. These two corners and a point
  // between them are checked below, while (5, 50) lies left of it in the side band.
  e.inner = std::array<int, 4>{32, 6, 128, 96};
  const Pixmap p = drawFrame(e, palette(), 0);
  EXPECT_EQ(p.at(32, 6), rgb(0x000000));
  EXPECT_EQ(p.at(159, 101), rgb(0x000000));
  EXPECT_EQ(p.at(96, 50), rgb(0x000000));
  EXPECT_NE(p.at(5, 50), rgb(0x000000)) << "the side bands are drawn";
}

TEST(ArtDigits, EachFrameIsItsGlyph) {
  ArtEntry e = entry(Role::FontDigit, 8, 11, 12);
  // One glyph for each of the 12 frames. The test shows that the frames all differ, so a glyph
  // used twice would fail it.
  e.glyphs = "0123456789-/";
  std::set<std::vector<uint8_t>> glyphs;
  for (int f = 0; f < 12; ++f) glyphs.insert(drawFrame(e, palette(), f).bytes());
  EXPECT_EQ(glyphs.size(), 12u);
}

TEST(ArtSolid, IsWhiteThrough) {
  ArtEntry e = entry(Role::Effect, 1, 40);
  e.shapes = {"solid"};
  const Pixmap p = drawFrame(e, palette(), 0);
  // The frame is one pixel wide, so column 0 is the whole picture.
  for (int y = 0; y < 40; ++y) ASSERT_EQ(p.at(0, y), rgb(0xffffff));
}

TEST(ArtManifestReading, ReadsHintsAndReportsBadOnes) {
  // Two values here cannot be used: "brown" is not a colour in the # form, and "sparkly" is not a
  // role. Each has to be reported while the rest is still read.
  const auto doc = nlohmann::json::parse(R"({
    "worlds": {"dark": {"wall": "#4a3c74", "floor": "#1e3444"}},
    "characters": {"hero": {"body": "#3a7ce8", "hair": "brown"}},
    "sprites": {
      "spr_a": {"frames": 4, "size": [19, 38], "role": "character", "who": "hero", "facing": "left"},
      "spr_b": {"size": [31, 24], "role": "label", "text": "ONE|TWO"},
      "spr_c": {"size": [8, 8], "role": "sparkly"},
      "spr_d": {"size": [1920, 1080], "role": "ui_frame", "shape": "border", "inner": [320, 60, 1280, 960]}
    }})");
  std::vector<std::string> errors;
  const ArtManifest m = readArtManifest(doc, errors);
  // nlohmann::json keeps the keys of an object sorted, so spr_a to spr_d are entries 0 to 3 by
  // name, whatever the order they are written in. The size is asserted because the lines below
  // index into the list.
  ASSERT_EQ(m.entries.size(), 4u);
  EXPECT_EQ(m.entries[0].role, Role::Character);
  EXPECT_EQ(m.entries[0].facing, Facing::Left);
  EXPECT_EQ(m.entries[0].frames, 4);
  // The text is split at the bar, one part for each frame.
  EXPECT_EQ(m.entries[1].textOf(0), "ONE");
  EXPECT_EQ(m.entries[1].textOf(5), "TWO") << "later frames keep the last words";
  EXPECT_EQ(m.entries[2].role, Role::Prop) << "an unknown role is drawn as a prop";
  // Asserted, since reading an empty optional on the next line would be undefined. Index 2 is the
  // width.
  ASSERT_TRUE(m.entries[3].inner.has_value());
  EXPECT_EQ((*m.entries[3].inner)[2], 1280);
  // The hero's body colour is there although its hair could not be read: one bad colour does not
  // cost the character the others.
  EXPECT_EQ(m.palette.coloursOf("hero").body, rgb(0x3a7ce8));
  // The characters' error comes before the sprites' error. Each message has to name what was
  // wrong, as that is how a mistake in a long manifest is found.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("hair"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("spr_c"), std::string::npos) << errors[1];
}

}  // namespace
}  // namespace engine::art

namespace engine::art {
namespace {

// Every texture of a place covers its whole tile (a floor or wall with holes
// would show the room's colour through) and is its own, not the plain one.
class PlaceTextures : public ::testing::TestWithParam<const char*> {};

TEST_P(PlaceTextures, CoverTheWholeTileAndDifferFromThePlainOne) {
  ArtEntry plain = entry(Role::Floor, 20, 20);
  plain.world = "dark";
  ArtEntry textured = plain;
  // The shape is the one field that differs from the plain floor, so a name drawn as the plain
  // floor fails the comparison below.
  textured.shapes = {GetParam()};
  const Pixmap p = drawFrame(textured, palette(), 0);
  // All 400 pixels need an alpha above zero; a single clear one fails the case.
  EXPECT_EQ(opaquePixels(p), 20 * 20);
  EXPECT_NE(p.bytes(), drawFrame(plain, palette(), 0).bytes());
  EXPECT_EQ(p.bytes(), drawFrame(textured, palette(), 0).bytes());
}

// The texture's name is also the case's name, so it has to be made of letters, digits and
// underscores and stand once in this list.
INSTANTIATE_TEST_SUITE_P(Art, PlaceTextures,
                         ::testing::Values("grass", "pavement", "tiles", "cobbles", "road", "checks", "carpet", "dirt",
                                           "rock", "boards", "plaster", "hedge", "treeline", "stone", "cards",
                                           "housefront", "roof", "lockers", "shelves", "water", "shore", "crossing",
                                           "crag", "cliffface"),
                         [](const auto& kind) { return std::string(kind.param); });

// A further list for the same test, kept apart by its prefix. The prefix has to be new for this
// fixture, or the full test names would clash.
INSTANTIATE_TEST_SUITE_P(Field, PlaceTextures,
                         ::testing::Values("meadow", "wornpath", "hedgebank", "bankface", "board"),
                         [](const auto& kind) { return std::string(kind.param); });
INSTANTIATE_TEST_SUITE_P(Forest, PlaceTextures,
                         ::testing::Values("canopy", "clippedhedge", "hedgeside", "forestfloor", "forestglade"),
                         [](const auto& kind) { return std::string(kind.param); });

// Scenery stands in a room: drawn, with the room showing round it, and the
// same each time; tinted by the place it belongs to.
class Scenery : public ::testing::TestWithParam<const char*> {};

TEST_P(Scenery, IsDrawnWithClearRoundItAndTintedByItsPlace) {
  ArtEntry e = entry(Role::Prop, 40, 40);
  e.shapes = {GetParam()};
  e.world = "dark";
  const Pixmap p = drawFrame(e, palette(), 0);
  // 40 of the 1600 pixels are enough, which leaves room for sparse kinds.
  EXPECT_GE(opaquePixels(p), 40);
  // The other entry has no shape and gives the plain block. That block looks the same in the dark
  // world, as the unknown kind in ADigitAfterTheKindPicksAnotherLook shows, so equal bytes here
  // would mean that the kind's name was not known.
  EXPECT_NE(drawFrame(e, palette(), 0).bytes(), drawFrame(entry(Role::Prop, 40, 40), palette(), 0).bytes());
  EXPECT_EQ(p.bytes(), drawFrame(e, palette(), 0).bytes());
}

INSTANTIATE_TEST_SUITE_P(Art, Scenery,
                         ::testing::Values("tree", "bush", "boulder", "lamppost", "fence", "bed", "table", "desk",
                                           "locker", "shelf", "pillar", "flowers", "tuft", "suit", "house", "shopfront",
                                           "civic", "church", "school", "gravestone", "bench", "mailbox", "bin",
                                           "backwindow", "crack", "darkplant", "spire", "darkhouse", "castlegate",
                                           "greatdoor", "target", "mosaic", "planter"),
                         [](const auto& kind) { return std::string(kind.param); });

// The town's fronts stand in for the walls behind them, so they cover their
// whole frame; a kind with several looks holds them side by side, each a
// building of its own.
struct FrontCase {
  const char* kind;
  // How many looks the kind has; the test gives each 40 pixels of the frame's width.
  int looks;
  // False for kinds that leave the room showing round them; the check for full cover is then left
  // out.
  bool opaque;
};

void PrintTo(const FrontCase& c, std::ostream* os) { *os << c.kind; }

class TownFronts : public ::testing::TestWithParam<FrontCase> {};

TEST_P(TownFronts, HoldTheirLooksSideBySideAndCoverTheirFrame) {
  const int lookW = 40, h = 40;
  // The frame widens with the number of looks: a house with 4 is drawn at 160x40, a church with 1
  // at 40x40.
  ArtEntry e = entry(Role::Prop, lookW * GetParam().looks, h);
  e.shapes = {GetParam().kind};
  e.world = "light";
  const Pixmap p = drawFrame(e, palette(), 0);
  if (GetParam().opaque) {
    EXPECT_EQ(opaquePixels(p), p.width() * h);
  }
  std::set<std::vector<uint8_t>> looks;
  for (int look = 0; look < GetParam().looks; ++look) {
    // Cuts one look out of the frame as plain bytes, row by row. Look 2 takes the columns 80 to
    // 119. The columns have to match the drawing's own division, or parts of two buildings would
    // be compared.
    std::vector<uint8_t> part;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < lookW; ++x) {
        const Rgba c = p.at(look * lookW + x, y);
        part.insert(part.end(), {c.r, c.g, c.b, c.a});
      }
    looks.insert(part);
  }
  // With a single look, as for the church, this holds by itself, and the check for full cover is
  // the one that counts.
  EXPECT_EQ(looks.size(), static_cast<size_t>(GetParam().looks));
}

INSTANTIATE_TEST_SUITE_P(Art, TownFronts,
                         ::testing::Values(FrontCase{"house", 4, true}, FrontCase{"shopfront", 6, true},
                                           FrontCase{"civic", 4, true}, FrontCase{"school", 2, true},
                                           FrontCase{"church", 1, true}, FrontCase{"gravestone", 4, false},
                                           FrontCase{"bin", 2, false}),
                         [](const auto& c) { return std::string(c.param.kind); });
INSTANTIATE_TEST_SUITE_P(Field, Scenery,
                         ::testing::Values("tallgrass", "flowerbed", "stones", "trodden", "awning", "crate"),
                         [](const auto& kind) { return std::string(kind.param); });

INSTANTIATE_TEST_SUITE_P(CardCastle, PlaceTextures,
                         ::testing::Values("cardtiles", "castleboard", "harlequin", "runner", "runner_down", "stairs",
                                           "cardback", "battlement", "sky", "slabs", "flagstones", "dungeon",
                                           "cellbars"),
                         [](const auto& kind) { return std::string(kind.param); });

INSTANTIATE_TEST_SUITE_P(CardCastle, Scenery,
                         ::testing::Values("cardpillar", "banner", "relief", "rug", "throne", "dais", "chains", "grate",
                                           "straw", "torch", "torch_white"),
                         [](const auto& kind) { return std::string(kind.param); });

// A room's tile takes one quarter of a suited kind's frame, so each quarter
// is the whole thing, drawn alike (one outline) but with a suit of its own.
class SuitsSideBySide : public ::testing::TestWithParam<const char*> {};

TEST_P(SuitsSideBySide, EachQuarterOfTheFrameIsTheWholeThingWithItsOwnSuit) {
  // Four quarters of 20 pixels each, so quarter 3 covers the columns 60 to 79.
  ArtEntry e = entry(Role::Prop, 80, 40);
  e.shapes = {GetParam()};
  e.world = "dark";
  const Pixmap p = drawFrame(e, palette(), 0);
  std::set<std::vector<uint8_t>> looks;
  std::set<std::vector<bool>> outlines;
  for (int q = 0; q < 4; ++q) {
    Pixmap part(20, 40);
    std::vector<bool> outline;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 20; ++x) {
        part.set(x, y, p.at(q * 20 + x, y));
        // The outline records just whether a pixel is drawn, not its colour, so a change of suit
        // inside the shape leaves it equal.
        outline.push_back(p.at(q * 20 + x, y).a != 0);
      }
    EXPECT_GE(opaquePixels(part), 40) << "quarter " << q << " is (nearly) empty";
    looks.insert(part.bytes());
    outlines.insert(outline);
  }
  // The two counts belong together: four looks show that the quarters differ, and one outline
  // shows that they differ in colour alone. A suit that reached past the edge of the thing would
  // change the outline and fail the second.
  EXPECT_EQ(looks.size(), 4u) << "a suit twice";
  EXPECT_EQ(outlines.size(), 1u) << "the quarters are not one thing drawn four times";
}

INSTANTIATE_TEST_SUITE_P(CardCastle, SuitsSideBySide, ::testing::Values("cardpillar", "banner", "relief", "rug"),
                         [](const auto& kind) { return std::string(kind.param); });

// A digit after a kind is another look of it; a digit after no kind is
// still no kind, and gets the plain block.
TEST(ArtScenery, ADigitAfterTheKindPicksAnotherLook) {
  ArtEntry e = entry(Role::Prop, 40, 40);
  e.world = "dark";
  // Each call overwrites the shape of the same entry, so the shape is the sole difference between
  // the drawings compared.
  auto drawn = [&](const char* shape) {
    e.shapes = {shape};
    return drawFrame(e, palette(), 0).bytes();
  };
  EXPECT_NE(drawn("darkhouse1"), drawn("darkhouse"));
  EXPECT_NE(drawn("darkhouse2"), drawn("darkhouse1"));
  // The entry on the right has neither shape nor world, so this also shows that the plain block
  // takes no tint from its world.
  EXPECT_EQ(drawn("nokind1"), drawFrame(entry(Role::Prop, 40, 40), palette(), 0).bytes());
}

// The lip of a fall and a castle's merlons leave the room showing through:
// the floor above the lip, the dark below the rock, the sky between merlons.
class OpenEdges : public ::testing::TestWithParam<const char*> {};

TEST_P(OpenEdges, ShowTheRoomThroughAndAreDrawnTheSameEachTime) {
  ArtEntry e = entry(Role::Wall, 80, 60);
  e.world = "dark";
  e.shapes = {GetParam()};
  const Pixmap p = drawFrame(e, palette(), 0);
  // Of 4800 pixels more than 1600 have to be drawn, and the next check wants at least one left
  // clear.
  EXPECT_GT(opaquePixels(p), 80 * 60 / 3);
  EXPECT_LT(opaquePixels(p), 80 * 60);
  // Counted apart from the total, because a hole lower down would satisfy the check above while
  // the top edge was closed.
  int openOnTop = 0;
  for (int x = 0; x < 80; ++x) openOnTop += p.at(x, 0).a == 0 ? 1 : 0;
  EXPECT_GT(openOnTop, 0) << "the top row is open in places";
  EXPECT_EQ(p.bytes(), drawFrame(e, palette(), 0).bytes());
}

INSTANTIATE_TEST_SUITE_P(Art, OpenEdges, ::testing::Values("drop", "towerbattlement"),
                         [](const auto& kind) { return std::string(kind.param); });

INSTANTIATE_TEST_SUITE_P(Indoors, Scenery,
                         ::testing::Values("chair", "sofa", "booth", "counter", "stove", "fridge", "sink", "tub",
                                           "toilet", "blackboard", "floorrug", "boxes", "papers", "hallbench",
                                           "noticeboard", "window", "picture", "plant", "clock", "mirror", "trophycase",
                                           "piano"),
                         [](const auto& kind) { return std::string(kind.param); });
// A kind belongs in a Scenery list when it is drawn as a prop that may leave parts of its frame
// clear. A texture for a floor goes to PlaceTextures, where one clear pixel is a failure.
INSTANTIATE_TEST_SUITE_P(Forest, Scenery,
                         ::testing::Values("treerow", "canopyup", "treecolumn", "undergrowth", "forestpath",
                                           "mushrooms", "fern", "longgrass", "roots", "log", "stump"),
                         [](const auto& kind) { return std::string(kind.param); });

}  // namespace
}  // namespace engine::art
