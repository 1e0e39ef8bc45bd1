#pragma once
// The drawing layer. Everything is drawn to one 640 x 480 picture in room
// coordinates mapped through the view. Three backends:
//  - null (headless runs): no pixel work, but every call is validated and
//    counted, and font metrics and surfaces (as sizes) still work;
//  - software: an SDL software renderer, for headless screenshots;
//  - window: an SDL renderer on a window, showing the picture scaled by a
//    whole factor and centred.
// Bad input (an unknown sprite, a freed surface, NaN coordinates) is logged
// once and the call does nothing.
// Only SDL's small value types: the rest of SDL stays in the drawing layer's
// sources, out of the many game files that draw.
#include <SDL_blendmode.h>
#include <SDL_rect.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprites.hpp"
#include "engine/gfx/colour.hpp"
#include "engine/gfx/fonts.hpp"
#include "engine/gfx/glyph_cache.hpp"
#include "engine/gfx/raster.hpp"
#include "engine/gfx/sprite_textures.hpp"
#include "engine/gfx/text_layout.hpp"
#include "engine/gfx/text_record.hpp"
#include "engine/gfx/tiled_rows.hpp"
#include "engine/gfx/view_transform.hpp"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Canvas;

inline constexpr int kPictureWidth = 640;
inline constexpr int kPictureHeight = 480;
// The corner radius of a rounded rectangle whose call gives none, in room pixels.
inline constexpr double kRoundRectRadius = 10;

enum class RenderBackend { Null, Software, Window };

class Graphics {
 public:
  explicit Graphics(Sprites& sprites);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // --- backends (switching drops every texture; surfaces keep their ids and
  // sizes but lose their pixels)
  void useNull();
  bool useSoftware();
  // The renderer must be dropped (useNull or destruction) before the window.
  bool useWindow(SDL_Window* window);
  bool isNull() const { return backend_ == RenderBackend::Null; }
  RenderBackend backend() const { return backend_; }
  // SDL's name of the renderer in use; empty with the null renderer.
  std::string rendererName() const;

  // --- the frame
  void beginFrame(uint32_t clearColour, bool clear);
  void endFrame();
  // The last finished picture as a PNG; false (and a log line) with the null
  // renderer or when writing fails.
  bool screenshot(const std::string& pngPath);
  // A copy of the last finished picture (RGBA32, caller frees); null with the
  // null renderer.
  SDL_Surface* copyPicture() const;
  // Draw calls accepted since the frame began, and since the start.
  int drawCalls() const { return drawCalls_; }
  uint64_t totalDrawCalls() const { return totalDrawCalls_; }

  // --- the view: room coordinates of the view rectangle onto the port
  // rectangle of the picture; drawing is clipped to the port.
  void setView(double viewX, double viewY, double viewW, double viewH, double portX, double portY, double portW,
               double portH);
  // Picture coordinates, for drawing over the screen.
  void resetView();
  const ViewTransform& view() const { return view_; }

  // --- draw state
  void setColour(uint32_t c) { colour_ = c & 0xFFFFFF; }
  uint32_t colour() const { return colour_; }
  void setAlpha(double a) { alpha_ = a; }
  double alpha() const { return alpha_; }
  void setBlendAdditive(bool on) { additive_ = on; }
  bool blendAdditive() const { return additive_; }
  // While on, sprites, shapes and text are painted flat in `colour`, keeping
  // their alpha.
  void setFog(bool on, uint32_t colour) {
    fog_ = on;
    fogColour_ = colour & 0xFFFFFF;
  }
  bool fog() const { return fog_; }
  uint32_t fogColour() const { return fogColour_; }

  // --- sprites (frame is floor(frame) mod frames; scale below zero mirrors;
  // angle in degrees counter-clockwise around the origin)
  void drawSprite(SpriteIndex s, double frame, double x, double y);
  void drawSpriteExt(SpriteIndex s, double frame, double x, double y, double xscale, double yscale, double angle,
                     uint32_t colour, double alpha);
  // A part of a frame with its top-left corner at (x, y); the origin is not used.
  void drawSpritePart(SpriteIndex s, double frame, double left, double top, double width, double height, double x,
                      double y, double xscale, double yscale, uint32_t colour, double alpha);
  // Repeats the sprite over the view (or the whole target) in the chosen directions.
  void drawSpriteTiled(SpriteIndex s, double frame, double x, double y, bool htile, bool vtile, double xscale,
                       double yscale, uint32_t colour, double alpha);
  // Textures are made when first drawn: this only checks the sprites.
  void prefetch(const std::vector<SpriteIndex>& sprites);
  // Test support: the software renderer's blends done by hand (on unless a
  // test turns them off, when SDL draws them itself), so that a frame can be
  // drawn both ways and compared.
  void setHandBlending(bool on) { handBlending_ = on; }
  // Sprites whose textures (or pixels) are made now, and their textures.
  int madeSprites() const { return textures_.madeSprites(); }
  int madeTextures() const { return textures_.madeTextures(); }
  // A copy of a rectangle of the picture (picture pixels) as a new sprite with
  // its origin at the top left; a placeholder of that size with the null renderer.
  SpriteIndex spriteFromPicture(double x, double y, double w, double h, const std::string& name);

  // --- shapes, in the current colour and alpha. Rectangles include their
  // second corner's pixel; outlines are one room pixel wide.
  void drawRectangle(double x1, double y1, double x2, double y2, bool outline);
  void drawLine(double x1, double y1, double x2, double y2, double width = 1.0);
  void drawCircle(double x, double y, double r, bool outline);
  void drawEllipse(double x1, double y1, double x2, double y2, bool outline);
  void drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
  // Corners rounded by radii in room pixels, held within half the sides.
  void drawRoundRect(double x1, double y1, double x2, double y2, double xrad, double yrad, bool outline);

  // Gradients, in the current alpha (fog paints them flat): a rectangle's
  // corners (c1 top left, c2 top right, c3 bottom right, c4 bottom left) mixed
  // across it; a line from c1 at its first point to c2 at its last; a
  // triangle's corner colours; circles, ellipses and rounded rectangles from c1
  // at the centre to c2 at the edge.
  void drawRectangleColour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, uint32_t c3,
                           uint32_t c4, bool outline);
  void drawLineColour(double x1, double y1, double x2, double y2, double width, uint32_t c1, uint32_t c2);
  void drawCircleColour(double x, double y, double r, uint32_t c1, uint32_t c2, bool outline);
  void drawEllipseColour(double x1, double y1, double x2, double y2, uint32_t c1, uint32_t c2, bool outline);
  void drawTriangleColour(double x1, double y1, double x2, double y2, double x3, double y3, uint32_t c1, uint32_t c2,
                          uint32_t c3, bool outline);
  void drawRoundRectColour(double x1, double y1, double x2, double y2, double xrad, double yrad, uint32_t c1,
                           uint32_t c2, bool outline);

  // --- surfaces: render targets with ids from 1 up, never reused
  int surfaceCreate(int w, int h);
  void surfaceFree(int id);
  bool surfaceExists(int id) const { return surfaces_.count(id) != 0; }
  int surfaceWidth(int id) const;
  int surfaceHeight(int id) const;
  // Targets nest; while a surface is the target, coordinates are its pixels.
  void surfaceSetTarget(int id);
  void surfaceResetTarget();
  void surfaceClear(int id, uint32_t colour, double alpha);
  void drawSurface(int id, double x, double y) { drawSurfaceExt(id, x, y, 1, 1, 0, kWhite, alpha_); }
  void drawSurfaceExt(int id, double x, double y, double xscale, double yscale, double angle, uint32_t colour,
                      double alpha);

  // --- text (UTF-8)
  Fonts& fonts() { return fonts_; }
  void setFont(int font) { font_ = font; }
  int font() const { return font_; }
  void setHalign(int h) { halign_ = h; }
  void setValign(int v) { valign_ = v; }
  int halign() const { return halign_; }
  int valign() const { return valign_; }
  // Whether "#" breaks lines (as the game's strings expect); "\n" always does.
  void setHashBreaks(bool on) { hashBreaks_ = on; }
  bool hashBreaks() const { return hashBreaks_; }

  double stringWidth(const std::string& utf8) const { return stringWidthExt(utf8, -1, -1); }
  double stringHeight(const std::string& utf8) const { return stringHeightExt(utf8, -1, -1); }
  // With a line separation (below zero: the font's height) and a wrap width
  // (zero or below: none).
  double stringWidthExt(const std::string& utf8, double lineSeparation, double maxWidth) const;
  double stringHeightExt(const std::string& utf8, double lineSeparation, double maxWidth) const;
  std::vector<TextLine> layout(const std::string& utf8, double maxWidth) const;

  void drawText(double x, double y, const std::string& utf8);
  void drawTextExt(double x, double y, const std::string& utf8, double lineSeparation, double maxWidth);
  void drawTextTransformed(double x, double y, const std::string& utf8, double xscale, double yscale, double angle);
  void drawTextExtTransformed(double x, double y, const std::string& utf8, double lineSeparation, double maxWidth,
                              double xscale, double yscale, double angle);
  // A gradient over the text's box: c1 top left, c2 top right, c3 bottom right, c4 bottom left.
  void drawTextColour(double x, double y, const std::string& utf8, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                      double alpha);
  // The text-fit check (off unless a test turns it on): the texts and the
  // sprites drawn on the picture since the frame began, with or without a
  // renderer. What is drawn into surfaces is not noted, since where a
  // surface lands is not known when it is drawn.
  TextRecord& textRecord() { return textRecord_; }
  const TextRecord& textRecord() const { return textRecord_; }

  // ---- the window around the picture (a console's screen border)
  struct WindowDraw {
    SpriteIndex sprite = kNoSprite;  // kNoSprite: a black fill of the window
    double x = 0, y = 0, xscale = 1, yscale = 1;  // window pixels
    double alpha = 1;
    bool replace = false;  // blending off: the draw replaces what lies beneath
  };
  // What the window shows beneath the picture, and where the picture goes
  // (window pixels; a scale of 0 or below keeps the whole-factor letterbox).
  // Only a window shows it; pictures and screenshots stay 640 x 480.
  void setWindowLayer(std::vector<WindowDraw> draws, double pictureX, double pictureY, double pictureScale);
  void clearWindowLayer();
  const std::vector<WindowDraw>& windowLayer() const { return windowDraws_; }

 private:
  struct Surface {
    int w = 0, h = 0;
    SDL_Texture* texture = nullptr;
  };
  struct TextStyle {
    double lineSeparation = -1, maxWidth = -1, xscale = 1, yscale = 1, angle = 0;
    const uint32_t* gradient = nullptr;  // four colours, or null for the draw colour
    double alpha = 1;
  };

  bool setBackend(RenderBackend kind, std::unique_ptr<Canvas> canvas);
  // Logs (once) a number that is not finite. Every draw call passes here,
  // headless ones too, so the test is one sum over the numbers (n - n is 0
  // only for a finite n) and the log stays out of line.
  bool finite(const char* what, std::initializer_list<double> numbers) const {
    double zero = 0;
    for (double n : numbers) zero += n - n;
    return zero == 0 || notFinite(what);
  }
  bool notFinite(const char* what) const;
  // A draw call that passed its checks, counted with every backend.
  bool accept(const char* what, std::initializer_list<double> numbers) {
    if (!finite(what, numbers)) return false;
    ++drawCalls_;
    ++totalDrawCalls_;
    return true;
  }
  bool spriteOk(SpriteIndex s, const char* what);
  int wrapFrame(SpriteIndex s, double frame) const;
  SDL_Renderer* renderer() const;
  const ViewTransform& transform() const;
  void applyTargetState();
  void targetSize(int& w, int& h) const;
  SDL_BlendMode blendMode() const { return additive_ ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }
  uint32_t shapeColour() const { return fog_ ? fogColour_ : colour_; }

  // What a textured draw shows: its texture, for SDL's exact copy, and where
  // its pixels are for the forms drawn by hand: a sprite's frame, a glyph's
  // own pixels, or else the texture read back (a surface). `flat` keeps only
  // the pixels' alpha (fog).
  struct Source {
    SDL_Texture* texture = nullptr;
    SpriteIndex sprite = kNoSprite;
    int frame = 0;
    SDL_Surface* pixels = nullptr;
    bool flat = false;
    const TexelRuns* runs = nullptr;  // of `pixels`, where they are a glyph's
  };
  // A textured rectangle: the point (ox, oy) of `src` lands on (x, y) in the
  // current coordinates, scaled and turned around that point.
  void blit(const Source& source, const SDL_Rect& src, double x, double y, double ox, double oy, double xs, double ys,
            double angle, uint32_t colour, double alpha, const raster::Tint* gradient = nullptr);
  void blitSprite(SpriteIndex s, int frame, const SDL_Rect& src, double x, double y, double ox, double oy, double xs,
                  double ys, double angle, uint32_t colour, double alpha);
  // The RGBA32 pixels of a source; null (and a log line) when there are none.
  SDL_Surface* pixelsOf(const Source& source);
  // Triangles in current coordinates, filled in the shape colour.
  void fillTriangles(const std::vector<SDL_FPoint>& points);
  // The target pixels of [left, right) x [top, bottom) in current
  // coordinates, snapped to whole pixels so that neighbouring rectangles meet.
  raster::Bounds snapped(double left, double top, double right, double bottom) const;
  void fillRect(double left, double top, double right, double bottom);
  void rectangleShape(double x1, double y1, double x2, double y2, bool outline);
  // The four corners of a line's quad in current coordinates.
  void lineCorners(double x1, double y1, double x2, double y2, double width, SDL_FPoint out[4]) const;
  void lineQuad(double x1, double y1, double x2, double y2, double width);
  void lineQuadColour(double x1, double y1, double x2, double y2, double width, uint32_t c1, uint32_t c2);
  void ellipse(double cx, double cy, double rx, double ry, bool outline);
  void ellipseColour(double cx, double cy, double rx, double ry, uint32_t c1, uint32_t c2, bool outline);
  void triangleShape(double x1, double y1, double x2, double y2, double x3, double y3, bool outline);
  void roundRect(double x1, double y1, double x2, double y2, double xrad, double yrad, uint32_t c1, uint32_t c2,
                 bool outline);
  // Runs `draw` with `c` as the draw colour (the fog colour still wins).
  template <typename F>
  void inColour(uint32_t c, F&& draw) {
    const uint32_t old = colour_;
    colour_ = c & 0xFFFFFF;
    draw();
    colour_ = old;
  }
  // Where drawing may reach on the current target: the port on the picture
  // under a view, else the whole target.
  raster::Bounds clipBounds() const;
  // The software renderer's slow blends done by hand (graphics_by_hand.cpp):
  // false where SDL draws it instead.
  bool blendsByHand(const raster::Bounds& box) const;
  template <typename Paint>
  bool byHand(const raster::Bounds& box, Paint&& paint);
  bool fillByHand(const raster::Bounds& box, Rgb c, uint8_t a);
  // An opaque fill of the picture.
  bool coverByHand(const raster::Bounds& box, Rgb c);
  // One-colour triangles (three vertices each) filled as SDL fills them.
  bool trianglesByHand(const std::vector<SDL_FPoint>& points, Rgb c, uint8_t a);
  bool tilesByHand(SpriteIndex s, int frame, double x0, double y0, long nx, long ny, double tw, double th,
                   uint32_t colour, uint8_t a);
  // An unturned copy onto the picture, where SDL's would land (`dst`, whole
  // pixels), mirrored by SDL's flip flags; false where SDL must draw it.
  bool copyByHand(const Source& source, const SDL_Rect& src, const SDL_Rect& dst, int flip, Rgb c, uint8_t a);
  // A turned copy of a sprite's frame onto the picture, as SDL would turn it.
  bool turnedByHand(const Source& source, const SDL_Rect& src, const SDL_FRect& dst, double degrees,
                    const SDL_FPoint& centre, int flip, Rgb c, uint8_t a);
  // Copies the painted block 1:1 onto the target, blended as set.
  void drawBlock();
  void drawTextStyled(double x, double y, const std::string& utf8, const TextStyle& style);
  void drawTextLines(double x, double y, const std::string& utf8, const TextStyle& style);
  void noteText(double x, double y, const std::string& utf8, const std::vector<TextLine>& lines, double lineH,
                const TextStyle& style);
  // The rectangle (w x h, its origin at (ox, oy)) drawn at (x, y), scaled
  // and turned, noted for the text-fit check.
  void noteSprite(SpriteIndex s, double x, double y, double ox, double oy, double w, double h, double xscale,
                  double yscale, double angle, double alpha);
  // Where the room rectangle (l, t) - (r, b) around (x, y), scaled and
  // turned about (x, y), lands on the picture: what the check notes.
  struct PictureBounds {
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  PictureBounds pictureBounds(double x, double y, double l, double t, double r, double b, double xscale, double yscale,
                              double angle) const;
  void recreateSurfaceTextures();

  Sprites& sprites_;
  RenderBackend backend_ = RenderBackend::Null;
  std::unique_ptr<Canvas> canvas_;
  SpriteTextures textures_;
  std::vector<WindowDraw> windowDraws_;
  Fonts fonts_;
  GlyphCache glyphs_;

  bool inFrame_ = false;
  int drawCalls_ = 0;
  std::optional<uint32_t> clearedTo_;  // the colour the frame was cleared to, if it was
  uint64_t totalDrawCalls_ = 0;

  ViewTransform view_;
  bool viewSet_ = false;
  SDL_Rect port_{0, 0, kPictureWidth, kPictureHeight};

  uint32_t colour_ = kWhite;
  double alpha_ = 1.0;
  bool additive_ = false;
  bool fog_ = false;
  uint32_t fogColour_ = kWhite;

  // The block painted by hand, and the streaming texture that carries it.
  raster::Block block_;
  SDL_Texture* blockTexture_ = nullptr;
  int blockTextureW_ = 0, blockTextureH_ = 0;
  SDL_Surface* readBack_ = nullptr;
  std::vector<uint32_t> byHandPixels_;
  std::vector<SDL_FPoint> trianglePoints_;   // the corners of triangles being filled, on the target
  std::vector<int> triangleCorners_;         // and as the whole pixels SDL makes of them
  std::vector<uint32_t> gathered_;           // a row of texels of a stretched or mirrored copy
  std::vector<int> tileColumns_, tileRows_;  // where the tiles of a tiled draw go
  TiledRows tiledRows_;                      // their rows laid across the picture
  bool handBlending_ = true;

  std::map<int, Surface> surfaces_;
  std::vector<int> targets_;
  int nextSurface_ = 1;

  TextRecord textRecord_;

  int font_ = 0;
  int halign_ = 0, valign_ = 0;
  bool hashBreaks_ = true;
};

}  // namespace engine
