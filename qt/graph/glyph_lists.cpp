#include "glyph_lists.h"

#include <GL/gl.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <vector>

#include "graph_design.h"
#include "windows_1251.h"

namespace quadratic {

namespace {

// One glyph as glBitmap wants it: rows bottom to top, one bit a pixel, most
// significant bit first, rows padded to whole bytes.
struct TGlyphBitmap {
  GLsizei width = 0, height = 0;
  GLfloat xorig = 0, yorig = 0, advance = 0;
  std::vector<GLubyte> bits;
};

// Control codes neither draw nor move.
int GlyphAdvance(const QFontMetrics& metrics, QChar ch) { return ch.isPrint() ? metrics.horizontalAdvance(ch) : 0; }

TGlyphBitmap RasteriseGlyph(const QFont& font, const QFontMetrics& metrics, QChar ch) {
  TGlyphBitmap glyph;
  if (!ch.isPrint()) return glyph;
  glyph.advance = static_cast<GLfloat>(GlyphAdvance(metrics, ch));

  // A margin around the advance box catches overhangs and negative bearings.
  const int margin = metrics.height();
  const int originX = margin, baselineY = margin + metrics.ascent();
  QImage image(static_cast<int>(glyph.advance) + 2 * margin, metrics.height() + 2 * margin, QImage::Format_Grayscale8);
  image.fill(0);
  {
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(originX, baselineY), QString(ch));
  }

  int minX = image.width(), maxX = -1, minY = image.height(), maxY = -1;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      if (row[x] < 128) continue;
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return glyph;  // a blank: it only moves on

  glyph.width = maxX - minX + 1;
  glyph.height = maxY - minY + 1;
  glyph.xorig = static_cast<GLfloat>(originX - minX);
  glyph.yorig = static_cast<GLfloat>(maxY - baselineY + 1);
  const auto rowBytes = static_cast<std::size_t>(glyph.width + 7) / 8;
  glyph.bits.assign(rowBytes * static_cast<std::size_t>(glyph.height), 0);
  for (int r = 0; r < glyph.height; ++r) {
    const uchar* row = image.constScanLine(maxY - r);
    for (int c = 0; c < glyph.width; ++c)
      if (row[minX + c] >= 128)
        glyph.bits[static_cast<std::size_t>(r) * rowBytes + static_cast<std::size_t>(c / 8)] |=
            static_cast<GLubyte>(0x80 >> (c % 8));
  }
  return glyph;
}

}  // namespace

void UseFontBitmaps(const QFont& font, int first, int count, GLuint listBase) {
  const QFontMetrics metrics(font);
  // glBitmap reads its bits when the list is compiled, so the unpacking
  // state only has to hold here.
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  for (int code = first; code < first + count; ++code) {
    const char16_t unicode = code >= 0 && code <= 0xFF ? Cp1251ToUnicode(static_cast<unsigned char>(code)) : 0;
    const TGlyphBitmap glyph = RasteriseGlyph(font, metrics, QChar(unicode));
    // Mesa compiles a glBitmap without bits into a list that does not move
    // the raster position, so a blank gets a pointer to no bits instead.
    static constexpr GLubyte kNoBits = 0;
    glNewList(listBase + static_cast<GLuint>(code - first), GL_COMPILE);
    glBitmap(glyph.width, glyph.height, glyph.xorig, glyph.yorig, glyph.advance, 0,
             glyph.bits.empty() ? &kNoBits : glyph.bits.data());
    glEndList();
  }
  glPopClientAttrib();
}

QFont CaptionFont(int pixels) {
  QFont font(QString::fromUtf8(kCaptionFontFace.data(), static_cast<qsizetype>(kCaptionFontFace.size())));
  font.setPixelSize(pixels);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

TGlyphMetrics GlyphMetricsOf(const QFont& font) {
  const QFontMetrics metrics(font);
  TGlyphMetrics glyphs;
  glyphs.ascent = metrics.ascent();
  glyphs.descent = metrics.descent();
  glyphs.lineHeight = metrics.lineSpacing();
  for (int code = 0; code < 255; ++code)
    glyphs.advance[static_cast<std::size_t>(code)] =
        GlyphAdvance(metrics, QChar(Cp1251ToUnicode(static_cast<unsigned char>(code))));
  return glyphs;
}

}  // namespace quadratic
