/*
 * Turns a caught exception into text fit for an error box. ErrorMessageOf extracts the message,
 * ErrorBoxText ends it with a period, and Utf16FromUtf8 decodes it; ShortenedText then cuts out
 * the middle of a long one and passes what remains through VisibleText, which makes hidden
 * characters readable. Lengths are counted in code points, so no cut splits a surrogate pair.
 * Nothing is kept between calls.
 */
#include "error_box_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "number_text.h"

namespace quadratic {

namespace {

// The code points of categories Cc, Cf, Cs, Zl and Zp in Unicode 14.
struct TRange {
  char32_t first, last;
};
// Must stay ascending and without overlaps, since Hidden searches it by halves.
constexpr TRange kHiddenRanges[] = {
    {0x0, 0x1F},        {0x7F, 0x9F},       {0xAD, 0xAD},       {0x600, 0x605},     {0x61C, 0x61C},
    {0x6DD, 0x6DD},     {0x70F, 0x70F},     {0x890, 0x891},     {0x8E2, 0x8E2},     {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xD800, 0xDFFF},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x13438},
    {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

bool Hidden(char32_t c) {
  // Finds the first range starting after c, so only the range before it can hold c. For U+00AE
  // that is 0xAD to 0xAD, which ends too early: not hidden.
  const auto* range = std::upper_bound(std::begin(kHiddenRanges), std::end(kHiddenRanges), c,
                                       [](char32_t value, const TRange& r) { return value < r.first; });
  return range != std::begin(kHiddenRanges) && c <= std::prev(range)->last;
}

void AppendEscape(std::u16string& out, char32_t c) {
  if (c < 0x20) {
    out += static_cast<char16_t>(0x2400 + c);
    return;
  }
  if (c == 0x7F) {
    out += u'\u2421';
    return;
  }
  const bool bmp = c <= 0xFFFF;
  out += bmp ? u"\\u" : u"\\U";
  // Highest digit first: four digits start at bit 12, eight at bit 28.
  for (int shift = bmp ? 12 : 28; shift >= 0; shift -= 4)
    out += u"0123456789ABCDEF"[(c >> static_cast<unsigned>(shift)) & 0xF];
}

bool HighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool LowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// One code point from i on, and how many units it takes; a lone surrogate
// is a code point of its own.
char32_t CodePointAt(std::u16string_view text, std::size_t i, std::size_t& units) {
  const char16_t c = text[i];
  if (HighSurrogate(c) && i + 1 < text.size() && LowSurrogate(text[i + 1])) {
    units = 2;
    // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
    return 0x10000 + ((char32_t{c} - 0xD800) << 10) + (char32_t{text[i + 1]} - 0xDC00);
  }
  units = 1;
  return c;
}

// How many units the first (or the last) `count` code points take.
std::size_t UnitsOfFirst(std::u16string_view text, std::size_t count) {
  std::size_t i = 0, units = 1;
  // A text with fewer code points yields its whole size, which ShortenedText relies on to
  // recognise a short message.
  for (std::size_t n = 0; n < count && i < text.size(); ++n, i += units) CodePointAt(text, i, units);
  return i;
}

std::size_t UnitsOfLast(std::u16string_view text, std::size_t count) {
  std::size_t i = text.size();
  for (std::size_t n = 0; n < count && i > 0; ++n) {
    --i;
    // Steps over both halves of a pair, so the tail never starts with a stray low surrogate.
    if (LowSurrogate(text[i]) && i > 0 && HighSurrogate(text[i - 1])) --i;
  }
  return text.size() - i;
}

// One a unit, less one for each surrogate pair; a tight loop, since the
// text may be megabytes long.
std::size_t CodePointCount(std::u16string_view text) {
  std::size_t pairs = 0;
  for (std::size_t i = 1; i < text.size(); ++i) pairs += LowSurrogate(text[i]) && HighSurrogate(text[i - 1]) ? 1 : 0;
  return text.size() - pairs;
}

std::u16string Decimal(std::size_t n) {
  std::u16string digits;
  // The body runs at least once, so zero gives "0" and not an empty text.
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n != 0);
  return digits;
}

}  // namespace

std::string ErrorMessageOf(const std::exception_ptr& error) {
  try {
    // The pointer must hold an exception; rethrowing a null one is undefined.
    std::rethrow_exception(error);
  } catch (const EConvertError& e) {
    return e.Message();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception";
  }
}

std::string ErrorBoxText(std::string_view message) {
  std::string text(message);
  // Letters and digits lie above '.', while '!', ')' and the period itself do not and get nothing
  // added. The unsigned cast puts UTF-8 bytes above it too, so a Cyrillic ending also gains a
  // period.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') text += '.';
  return text;
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  Utf16FromUtf8(utf8, out);
  return out;
}

void Utf16FromUtf8(std::string_view utf8, std::u16string& out) {
  // Never more units than bytes: room for all first, cut to what was written.
  out.resize(utf8.size());
  char16_t* const first = out.data();
  char16_t* to = first;
  const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
  const unsigned char* const end = in + utf8.size();
  while (in != end) {
    // Four bytes at a time while they are ASCII or two two-byte sequences
    // (Cyrillic): a report is all of one or the other.
    if constexpr (std::endian::native == std::endian::little) {
      // The last one to three bytes go through the general path, so the four-byte load never reads
      // past the end.
      if (end - in >= 4) {
        std::uint32_t word;
        std::memcpy(&word, in, 4);
        if ((word & 0x80808080u) == 0) {
          for (int k = 0; k < 4; ++k) to[k] = in[k];
          in += 4, to += 4;
          continue;
        }
        // Tests lead, continuation, lead, continuation in one comparison, which holds only for
        // little-endian loads. The 0xC2 checks refuse overlong forms; D0 9F decodes to U+041F.
        if ((word & 0xC0E0C0E0u) == 0x80C080C0u && in[0] >= 0xC2 && in[2] >= 0xC2) {
          to[0] = static_cast<char16_t>(((in[0] & 0x1Fu) << 6) | (in[1] & 0x3Fu));
          to[1] = static_cast<char16_t>(((in[2] & 0x1Fu) << 6) | (in[3] & 0x3Fu));
          in += 4, to += 2;
          continue;
        }
      }
    }
    const unsigned char lead = *in;
    if (lead < 0x80) {
      *to++ = lead;
      ++in;
      continue;
    }
    // The sequence's length and the range its second byte must lie in, so
    // that overlong forms and surrogates are refused.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t c = 0;
    // A lead that matches no branch leaves length at 0 and becomes one U+FFFD.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, c = lead & 0x0Fu;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, c = lead & 0x07u;
      if (lead == 0xF0) low = 0x90;
      // F4 8F BF BF is U+10FFFF, the last code point; a higher second byte would pass it.
      if (lead == 0xF4) high = 0x8F;
    }
    std::size_t taken = 1;
    for (; length != 0 && taken < length && in + taken != end; ++taken) {
      const unsigned char next = in[taken];
      // The offending byte is not consumed, so decoding resumes at it: E2 82 41 gives one U+FFFD
      // and then "A".
      if (next < (taken == 1 ? low : 0x80) || next > (taken == 1 ? high : 0xBF)) break;
      c = (c << 6) | (next & 0x3Fu);
    }
    if (length != 0 && taken == length && c > 0xFFFF) {
      *to++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      *to++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      *to++ = length != 0 && taken == length ? static_cast<char16_t>(c) : u'\uFFFD';
    }
    in += taken;
  }
  out.resize(static_cast<std::size_t>(to - first));
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0, units = 1; i < utf16.size(); i += units) {
    char32_t c = CodePointAt(utf16, i, units);
    // CodePointAt has already joined proper pairs, so a value in this range is a lone surrogate,
    // which UTF-8 cannot encode.
    if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::u16string VisibleText(std::u16string_view text) {
  std::size_t i = 0, units = 1;
  while (i < text.size() && !Hidden(CodePointAt(text, i, units))) i += units;
  if (i == text.size()) return std::u16string(text);
  // Everything before the first hidden character is copied at once; the loop goes on from there.
  std::u16string visible(text.substr(0, i));
  for (; i < text.size(); i += units) {
    const char32_t c = CodePointAt(text, i, units);
    if (Hidden(c))
      AppendEscape(visible, c);
    else
      visible += text.substr(i, units);
  }
  return visible;
}

std::u16string ShortenedText(std::u16string_view message) {
  const std::size_t head = UnitsOfFirst(message, kShownEnds);
  // Up to twice kShownEnds code points are shown whole. Beyond that, head and tail cannot overlap.
  if (head == message.size() || UnitsOfFirst(message, 2 * kShownEnds) == message.size()) return VisibleText(message);
  const std::size_t tail = UnitsOfLast(message, kShownEnds);
  // The ends are cut before escaping, so no escape is split and the count is of the original
  // characters. The line break is added outside VisibleText, which would turn it into U+240A.
  return VisibleText(message.substr(0, head)) + u'…' + VisibleText(message.substr(message.size() - tail)) +
         u"\n(the whole message has " + Decimal(CodePointCount(message)) + u" characters)";
}

TTextArea ErrorBoxTextArea(int screenWidth, int screenHeight) {
  // A 1920 x 1080 screen gives 500 x 540, an 800 x 600 one 400 x 300.
  return {std::min(500, screenWidth / 2), screenHeight / 2};
}

}  // namespace quadratic
