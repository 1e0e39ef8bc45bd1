// Text: metrics (which work with every backend) and drawing.
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/geometry.hpp"
#include "engine/core/utf8.hpp"
#include "engine/gfx/graphics.hpp"

namespace engine {

// Lines are measured with the same fonts_.advance that moves the pen in drawTextLines, so the
// widths used for wrapping and alignment agree with where the glyphs land.
std::vector<TextLine> Graphics::layout(const std::string& utf8, double maxWidth) const {
  const int font = font_;
  const Fonts& fonts = fonts_;
  return layoutLines(decodeUtf8(utf8), hashBreaks_, maxWidth,
                     [&fonts, font](char32_t c) { return fonts.advance(font, c); });
}

// The width of the widest line, or 0 when there are no lines. Line separation has no effect on
// width, so it is ignored.
double Graphics::stringWidthExt(const std::string& utf8, double /*lineSeparation*/, double maxWidth) const {
  double w = 0;
  for (const TextLine& line : layout(utf8, maxWidth)) w = std::max(w, line.width);
  return w;
}

// Line count times line height: three lines at a separation of 20 give 60. Only a negative
// separation selects the font's own height; 0 is taken as given.
double Graphics::stringHeightExt(const std::string& utf8, double lineSeparation, double maxWidth) const {
  const double lineH = lineSeparation < 0 ? fonts_.lineHeight(font_) : lineSeparation;
  return static_cast<double>(layout(utf8, maxWidth).size()) * lineH;
}

// Only the current alpha is copied into the style; the other fields keep TextStyle's defaults.
void Graphics::drawText(double x, double y, const std::string& utf8) {
  TextStyle style;
  style.alpha = alpha_;
  drawTextStyled(x, y, utf8, style);
}

void Graphics::drawTextExt(double x, double y, const std::string& utf8, double lineSeparation, double maxWidth) {
  TextStyle style;
  style.lineSeparation = lineSeparation;
  style.maxWidth = maxWidth;
  style.alpha = alpha_;
  drawTextStyled(x, y, utf8, style);
}

// The separation of -1 makes drawTextLines use the font's own line height.
void Graphics::drawTextTransformed(double x, double y, const std::string& utf8, double xscale, double yscale,
                                   double angle) {
  drawTextExtTransformed(x, y, utf8, -1, -1, xscale, yscale, angle);
}

void Graphics::drawTextExtTransformed(double x, double y, const std::string& utf8, double lineSeparation,
                                      double maxWidth, double xscale, double yscale, double angle) {
  TextStyle style;
  style.lineSeparation = lineSeparation;
  style.maxWidth = maxWidth;
  style.xscale = xscale;
  style.yscale = yscale;
  style.angle = angle;
  style.alpha = alpha_;
  drawTextStyled(x, y, utf8, style);
}

void Graphics::drawTextColour(double x, double y, const std::string& utf8, uint32_t c1, uint32_t c2, uint32_t c3,
                              uint32_t c4, double alpha) {
  // The style refers to this local array, so it must live until drawTextStyled returns. The
  // corners run top left, top right, bottom right, bottom left, and the mask keeps the low 24 bits
  // of each.
  const uint32_t gradient[4] = {c1 & 0xFFFFFF, c2 & 0xFFFFFF, c3 & 0xFFFFFF, c4 & 0xFFFFFF};
  TextStyle style;
  style.gradient = gradient;
  style.alpha = alpha;
  drawTextStyled(x, y, utf8, style);
}

void Graphics::drawTextStyled(double x, double y, const std::string& utf8, const TextStyle& st) {
  if (!accept("drawText", {x, y, st.lineSeparation, st.maxWidth, st.xscale, st.yscale, st.angle})) return;
  // Headless runs draw text letter by letter every frame: they stop here,
  // in a small function.
  if (canvas_ || textRecord_.on()) drawTextLines(x, y, utf8, st);
}

// The layout is made once and shared by the record and the drawing. Recording comes before the
// renderer check, so text is noted even when nothing can be painted.
void Graphics::drawTextLines(double x, double y, const std::string& utf8, const TextStyle& st) {
  const std::vector<TextLine> lines = layout(utf8, st.maxWidth);
  const double lineH = st.lineSeparation < 0 ? fonts_.lineHeight(font_) : st.lineSeparation;
  if (textRecord_.on()) noteText(x, y, utf8, lines, lineH, st);
  if (!renderer()) return;
  double blockW = 0;
  for (const TextLine& l : lines) blockW = std::max(blockW, l.width);
  const double blockH = static_cast<double>(lines.size()) * lineH;
  // Turns an alignment into an offset from the drawing point: for a size of 100, align 1 gives
  // -50, align 2 gives -100 and other values give 0.
  auto shift = [](int align, double size) { return align == 1 ? -size / 2 : (align == 2 ? -size : 0.0); };
  const double top = shift(valign_, blockH), blockLeft = shift(halign_, blockW);
  // A gradient of one colour is a plain tint, drawn by SDL's exact copy.
  const bool gradient = st.gradient && !fog_ &&
                        !(st.gradient[0] == st.gradient[1] && st.gradient[1] == st.gradient[2] &&
                          st.gradient[2] == st.gradient[3]);
  // Used when there is no real gradient. Fog wins over everything, then the single colour of a
  // uniform gradient, then the current colour.
  const uint32_t flat = fog_ ? fogColour_ : (st.gradient ? st.gradient[0] : colour_);
  // Where a point of the text's box stands in its gradient.
  auto across = [&](double px) { return blockW > 0 ? (px - blockLeft) / blockW : 0.0; };
  // A box without height maps to 0 instead of dividing by zero.
  auto down = [&](double py) { return blockH > 0 ? (py - top) / blockH : 0.0; };

  for (size_t i = 0; i < lines.size(); ++i) {
    const double gy = top + static_cast<double>(i) * lineH;
    // Each line is aligned by its own width, not the block's: centred lines of 100 and 60 start at
    // -50 and -30.
    double pen = shift(halign_, lines[i].width);
    for (char32_t cp : lines[i].text) {
      // The face is chosen per character, so one line can mix sprite and TTF glyphs.
      const int faceId = fonts_.faceFor(font_, cp);
      const FontFace& face = fonts_.face(faceId);
      Source source;
      SDL_Rect src{0, 0, 0, 0};
      if (face.kind == FontKind::Sprite) {
        auto it = face.frameOf.find(cp);
        // A character the sprite font lacks leaves the source empty: nothing is drawn, but the pen
        // still advances.
        if (it != face.frameOf.end()) {
          const size_t f = static_cast<size_t>(it->second);
          const int frame = it->second;
          source = Source{fog_ ? textures_.silhouette(face.sprite, frame) : textures_.frame(face.sprite, frame),
                          face.sprite, frame, nullptr, fog_};
          src = SDL_Rect{face.glyphLeft[f], 0, face.glyphWidth[f], face.lineHeight};
        }
      } else {
        const GlyphTexture& g = glyphs_.glyph(faceId, cp);
        source = Source{g.texture, kNoSprite, 0, g.pixels, false, &g.runs};
        src = SDL_Rect{0, 0, g.w, g.h};
      }
      if (source.texture) {
        if (gradient) {
          // The glyph's share of the gradient over the text's box.
          const raster::Tint tint{{st.gradient[0], st.gradient[1], st.gradient[2], st.gradient[3]},
                                  across(pen),
                                  down(gy),
                                  across(pen + src.w),
                                  down(gy + src.h)};
          // The offsets are taken from the text's drawing point, so scale and angle act on the
          // whole text as one piece and not on each glyph. The tint carries the colours, so white
          // is passed in place of flat.
          blit(source, src, x, y, -pen, -gy, st.xscale, st.yscale, st.angle, kWhite, st.alpha, &tint);
        } else {
          blit(source, src, x, y, -pen, -gy, st.xscale, st.yscale, st.angle, flat, st.alpha);
        }
      }
      // Advances by font_, as layout does, even if another face supplied the glyph.
      pen += fonts_.advance(font_, cp);
    }
  }
}

void Graphics::noteText(double x, double y, const std::string& utf8, const std::vector<TextLine>& lines, double lineH,
                        const TextStyle& st) {
  // Text drawn into a surface is not recorded, since its coordinates are the surface's and not the
  // picture's.
  if (!targets_.empty()) return;
  // The rows of a line that its letters' ink reaches, from the line's top:
  // a big font's cell is mostly empty above and below its letters, and rows
  // closer than the cell are still apart where the ink is.
  auto inkRows = [this](const std::u32string& text, double& top, double& bottom) {
    // top and bottom are written only once a letter with ink is found, so the caller may read them
    // only when this returns true.
    bool inked = false;
    for (char32_t cp : text) {
      if (cp == U' ') continue;
      const FontFace& face = fonts_.face(fonts_.faceFor(font_, cp));
      // Sprite glyphs count as the full line height; only TTF glyphs are narrowed to their ink
      // below.
      double gt = 0, gb = face.lineHeight;
      int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
      if (face.kind == FontKind::Ttf) {
        if (TTF_GlyphMetrics32(face.ttf, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) != 0 ||
            maxy <= miny)
          continue;
        // SDL_ttf measures maxy and miny upwards from the baseline, which lies one ascent below
        // the line's top. With ascent 20, maxy 15 and miny -4, the ink runs from row 5 to row 24.
        gt = TTF_FontAscent(face.ttf) - maxy;
        gb = TTF_FontAscent(face.ttf) - miny;
      }
      top = inked ? std::min(top, gt) : gt;
      bottom = inked ? std::max(bottom, gb) : gb;
      inked = true;
    }
    return inked;
  };
  // The box of the lines that show something, before scale and turn.
  double blockW = 0;
  for (const TextLine& l : lines) blockW = std::max(blockW, l.width);
  const double blockH = static_cast<double>(lines.size()) * lineH;
  auto shift = [](int align, double size) { return align == 1 ? -size / 2 : (align == 2 ? -size : 0.0); };
  const double top = shift(valign_, blockH);
  double l = 0, t = 0, r = 0, b = 0;
  bool any = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    double inkTop = 0, inkBottom = 0;
    // A blank line adds nothing to the box but still takes its place in the block, so the lines
    // after it keep their positions.
    if (lines[i].width <= 0 || !inkRows(lines[i].text, inkTop, inkBottom)) continue;
    const double left = shift(halign_, lines[i].width), lineTop = top + static_cast<double>(i) * lineH;
    // The first line with ink sets the box and later ones widen it; starting from the zeros would
    // wrongly pull the drawing point into it.
    l = any ? std::min(l, left) : left;
    r = any ? std::max(r, left + lines[i].width) : left + lines[i].width;
    t = any ? std::min(t, lineTop + inkTop) : lineTop + inkTop;
    b = any ? std::max(b, lineTop + inkBottom) : lineTop + inkBottom;
    any = true;
  }
  // Text with no ink, such as spaces alone, leaves no record.
  if (!any) return;
  // The corners scaled and turned around the drawing point, then onto the picture.
  const PictureBounds p = pictureBounds(x, y, l, t, r, b, st.xscale, st.yscale, st.angle);
  DrawnText d{utf8, font_, p.left, p.top, p.right, p.bottom};
  textRecord_.add(std::move(d));
}

}  // namespace engine
