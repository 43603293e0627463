/*
 * Tells the painted picture in Russian words, limited to captions that OpenGL really drew.
 * CaptionWords builds one phrase per caption from the record; ShownCaptionWords pairs these by
 * index with the painted captions and drops those anchored out of view, and PictureDescription
 * joins the rest into lines. ShownCaptions applies the same test but returns the painted texts
 * themselves, decoded to UTF-16. View and captions must come from the same frame as the record, or
 * the words won't match the picture.
 */
#include "picture_words.h"

#include "number_text.h"
#include "spoken_signs.h"
#include "windows_1251.h"

namespace quadratic {

namespace {

std::string N(double value) { return NumberToText(value); }

// As the solution report writes a point.
std::string Coordinates(double x, double y) { return "( " + N(x) + ", " + N(y) + " )"; }
std::string Point(const char* letter, double x, double y) { return std::string(letter) + " " + Coordinates(x, y); }

// A zero of either sign adds nothing. A negative value brings its own minus, so only a space
// precedes it: b = 3 and c = -2 add " + 3 x" and " -2".
void AppendTerm(std::string& out, double value, const char* unit) {
  if (value == 0) return;
  out += value > 0 ? " + " : " ";
  out += N(value);
  out += unit;
}

std::string FormulaWords(const TQuadratic& q) {
  // The caption's terms with the report's digits, then its signs in words.
  std::string formula = "y = " + N(q.a) + " x^2";
  AppendTerm(formula, q.b, " x");
  AppendTerm(formula, q.c, "");
  std::string words = SpokenSigns(formula) + ": ";
  // Zero of either sign fails both comparisons, as does NaN; the discriminant is then not
  // consulted.
  if (!(q.a > 0) && !(q.a < 0)) return words + "a = 0, это не парабола";
  words += q.a > 0 ? "ветви параболы направлены вверх" : "ветви параболы направлены вниз";
  if (DiscrPositive(q.Discr))
    words += ", ось X она пересекает в точках А и В";
  else if (DiscrZero(q.Discr))
    words += ", оси X она касается в точке А";
  else
    words += ", ось X она не пересекает";
  return words + ", ось Y в точке " + Coordinates(0, q.c);
}

// A raster position outside the clip volume is invalid, and OpenGL then
// draws none of the caption.
bool Drawn(const TViewBounds& view, const TCaption& caption) {
  // The anchor alone decides: a caption that starts inside and runs past the edge still counts as
  // drawn.
  return InClipVolume(WorldToGL(view, caption.anchor.x, caption.anchor.y));
}

// A caption's own text in UTF-8, for one CaptionWords has no words for.
std::string Utf8Of(const std::string& cp1251) {
  std::string out;
  for (const char byte : cp1251) {
    // The cast keeps bytes from 0x80 up in 128..255 where char is signed.
    const char16_t c = Cp1251ToUnicode(static_cast<unsigned char>(byte));
    if (c == u'\0') continue;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes, as for Cyrillic: U+0410 gives D0 90.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three bytes are enough for any single char16_t here: U+2116 gives E2 84 96.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

// The order is a contract, since ShownCaptionWords matches by position: formula, vertex, roots,
// then D, E, F. That makes 4 entries for a positive discriminant, 6 for zero and 5 otherwise.
std::vector<std::string> CaptionWords(const TQuadratic& q) {
  std::vector<std::string> words{FormulaWords(q), "Вершина " + Point("С", q.x0, q.y0)};
  if (DiscrPositive(q.Discr)) {
    words.push_back("Корень " + Point("А", q.x1, q.y1));
    words.push_back("Корень " + Point("В", q.x2, q.y2));
  }
  if (DiscrZero(q.Discr)) words.push_back("Корень " + Point("А", q.xs, q.ys));
  if (!DiscrPositive(q.Discr)) {
    words.push_back("Дополнительная точка " + Point("D", q.x3, q.y3));
    words.push_back("Дополнительная точка " + Point("E", q.x4, q.y4));
    words.push_back("Дополнительная точка " + Point("F", q.x5, q.y5));
  }
  return words;
}

std::vector<std::u16string> ShownCaptions(const TViewBounds& view, const std::vector<TCaption>& captions) {
  std::vector<std::u16string> shown;
  for (const TCaption& caption : captions) {
    if (!Drawn(view, caption)) continue;
    std::u16string text;
    text.reserve(caption.text.size());
    for (const char byte : caption.text)
      if (const char16_t c = Cp1251ToUnicode(static_cast<unsigned char>(byte)); c != u'\0') text += c;
    shown.push_back(std::move(text));
  }
  return shown;
}

std::vector<std::string> ShownCaptionWords(const TQuadratic& quad, const TViewBounds& view,
                                           const std::vector<TCaption>& captions) {
  // CaptionWords follows PointCaptions, the captions' own order.
  const std::vector<std::string> words = CaptionWords(quad);
  std::vector<std::string> shown;
  // The index runs over all captions, hidden ones included, so a skipped caption doesn't shift the
  // words of those after it. A caption beyond the end of the words falls back to its own text.
  for (std::size_t i = 0; i < captions.size(); ++i)
    if (Drawn(view, captions[i])) shown.push_back(i < words.size() ? words[i] : Utf8Of(captions[i].text));
  return shown;
}

std::string PictureDescription(const TQuadratic& quad, const TViewBounds& view, const std::vector<TCaption>& captions) {
  std::string description;
  for (const std::string& words : ShownCaptionWords(quad, view, captions)) {
    // The break goes between entries only; with no caption in view the result is empty.
    if (!description.empty()) description += '\n';
    description += words;
  }
  return description;
}

}  // namespace quadratic
