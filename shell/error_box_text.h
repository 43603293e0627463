// What the default error box says, the same for every front end: the
// message of the error a command let escape, with its full stop, every
// character that would not show made visible, and a message longer than any
// screen shows cut to its two ends. Each front end brings only its box and
// its font's measurements.
//
//   ErrorMessageOf(<EConvertError for "abc">)
//       -> "'abc' is not a valid floating point value"
//   ErrorBoxText("'abc' is not a valid floating point value")
//       -> "'abc' is not a valid floating point value."
//   VisibleText(u"1\r\n2")  -> u"1␍␊2"
//   VisibleText(u"\u202e1") -> u"\\u202E1"
//   ShortenedText(u"'" + 1000 sevens + u"' is not ...")
//       -> the first 120 characters, "…", the last 120, then
//          "\n(the whole message has 1039 characters)"
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace quadratic {

// The message of an escaping error, UTF-8: an EConvertError's whole
// message (NULs of the text included), any other exception's what(), and
// "Unknown exception" for anything else.
std::string ErrorMessageOf(const std::exception_ptr& error);

// The message (UTF-8), with a full stop added when its last byte sorts
// after ".": "'abc' is not a valid floating point value" gets one, "done."
// and "done-" do not.
std::string ErrorBoxText(std::string_view message);

// UTF-8 to UTF-16; a byte that starts no valid sequence, or the valid part
// of a cut one, gives one U+FFFD.
std::u16string Utf16FromUtf8(std::string_view utf8);
// The same written over `out`, whose room is kept: a caller that keeps one
// string converts text after text with no allocation.
void Utf16FromUtf8(std::string_view utf8, std::u16string& out);
// UTF-16 to UTF-8; a lone surrogate gives U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);

// The text with every character that would not show, or would turn or break
// the line, made visible: C0 controls as their U+2400 pictures (NUL as
// U+2400, LF as U+240A), DEL as U+2421; other controls, format characters
// (the bidirectional marks, embeddings, overrides and isolates among them),
// line and paragraph separators and lone surrogates as \uXXXX (\UXXXXXXXX
// beyond the first plane), by the categories of Unicode 14. Anything else
// stays as it is.
std::u16string VisibleText(std::u16string_view text);

// A message longer than any screen shows: its first and last kShownEnds
// characters made visible, "…" between them, and on a line of its own how
// many characters the whole message has. One of at most 2 x kShownEnds
// characters is only made visible. Characters, not UTF-16 units: no pair is
// split and each counts once.
inline constexpr std::size_t kShownEnds = 120;
std::u16string ShortenedText(std::u16string_view message);

// No screen shows more than this many UTF-16 units of a message, even
// wrapped anywhere in the smallest font: a longer one is shortened without
// being measured, since measuring one long line takes time that grows with
// its length.
inline constexpr std::size_t kMeasuredLength = 20000;

// The room the box gives its text on a screen (available area) of
// screenWidth x screenHeight: 500 pixels wide, or half the screen's width
// when that is less, and half its height.
struct TTextArea {
  int width, height;
};
TTextArea ErrorBoxTextArea(int screenWidth, int screenHeight);

// How the box shows a message: in its label, wrapped at blanks, or in a
// view that scrolls and wraps anywhere; always made visible, and shortened
// when even the view would not hold it whole.
enum TErrorBoxForm { bfLabel, bfScrollingView };
struct TErrorBoxContent {
  std::u16string text;
  TErrorBoxForm form;
};

// The content for a message (UTF-16, its full stop already added). The
// front end measures in its font: fitsByWords(text) whether the text
// wrapped at blanks fits the text area both ways, fitsAnywhere(text)
// whether wrapped anywhere it fits the area's height. A message longer than
// kMeasuredLength is not measured whole.
//   whole fits by words           -> bfLabel, VisibleText(message)
//   else whole fits anywhere      -> bfScrollingView, VisibleText(message)
//   else, or too long, shortened  -> bfLabel when it fits by words,
//                                    otherwise bfScrollingView
template <class FitsByWords, class FitsAnywhere>
TErrorBoxContent ErrorBoxContent(std::u16string_view message, FitsByWords&& fitsByWords, FitsAnywhere&& fitsAnywhere) {
  if (message.size() <= kMeasuredLength) {
    std::u16string visible = VisibleText(message);
    if (fitsByWords(std::u16string_view(visible))) return {std::move(visible), bfLabel};
    if (fitsAnywhere(std::u16string_view(visible))) return {std::move(visible), bfScrollingView};
  }
  std::u16string shortened = ShortenedText(message);
  const TErrorBoxForm form = fitsByWords(std::u16string_view(shortened)) ? bfLabel : bfScrollingView;
  return {std::move(shortened), form};
}

}  // namespace quadratic
