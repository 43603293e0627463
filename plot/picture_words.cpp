#include "picture_words.h"

#include "windows_1251.h"

namespace quadratic {

std::vector<std::u16string> ShownCaptions(const TViewBounds& view, const std::vector<TCaption>& captions) {
  std::vector<std::u16string> shown;
  for (const TCaption& caption : captions) {
    // A raster position outside the clip volume is invalid, and OpenGL then
    // draws none of the caption.
    if (!InClipVolume(WorldToGL(view, caption.anchor.x, caption.anchor.y))) continue;
    std::u16string text;
    text.reserve(caption.text.size());
    for (const char byte : caption.text)
      if (const char16_t c = Cp1251ToUnicode(static_cast<unsigned char>(byte)); c != u'\0') text += c;
    shown.push_back(std::move(text));
  }
  return shown;
}

std::u16string PictureDescription(const TViewBounds& view, const std::vector<TCaption>& captions) {
  std::u16string description;
  for (const std::u16string& caption : ShownCaptions(view, captions)) {
    if (!description.empty()) description += u'\n';
    description += caption;
  }
  return description;
}

}  // namespace quadratic
