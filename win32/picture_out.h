// The graph's picture out of the program: onto the clipboard as a
// device-independent bitmap, into PNG through the Windows Imaging Component,
// and any file written whole or not at all. Failures throw runtime_error
// with the system's words for the reason.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quadratic {

// A picture as OpenGL reads it back: rows from the bottom up, each pixel
// 0x00RRGGBB.
struct TPixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rows;

  std::uint32_t At(int x, int yFromBottom) const {
    return rows[static_cast<std::size_t>(yFromBottom) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// The picture as CF_DIB: 24 bits a pixel, rows from the bottom up, each
// padded to four bytes. The clipboard is the owner's until the next copy.
void CopyToClipboard(HWND owner, const TPixels& picture);

// The picture as a PNG file's bytes (8 bits a colour, no alpha).
std::string PngBytes(const TPixels& picture);

// The bytes into a new file beside `path`, which then takes its name: an
// existing file is replaced only by a whole new one. Throws the reason.
void WriteWholeFile(const std::wstring& path, std::string_view bytes);

// The system's words for an error code, in the user's language, without the
// line break they end in.
std::wstring SystemErrorText(DWORD code);

}  // namespace quadratic
