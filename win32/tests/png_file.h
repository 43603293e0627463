// A PNG file read back through the Windows Imaging Component, as any other
// program would read what quadratic.exe saved: rows from the top, each
// pixel 0x00RRGGBB.
#pragma once

#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Reads a picture back in one common form, so that one saved to a file and one copied to the
// clipboard can be compared pixel by pixel. DecodePng lets the imaging component convert the
// file's first frame, while ClipboardBitmap unpacks the bitmap's bytes itself. Both fill rows from
// the top and report failure by empty pixels. After a failed copy DecodePng can still return the
// width and height, so callers test pixels, not the size.
struct TDecodedPicture {
  UINT width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // empty when the file did not decode
};

inline TDecodedPicture DecodePng(const std::wstring& path) {
  TDecodedPicture picture;
  // S_FALSE, for a thread already initialised, counts as success and needs its own CoUninitialize.
  // A failure, such as a thread in another mode, must not be balanced by one.
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IWICImagingFactory* factory = nullptr;
  IWICBitmapDecoder* decoder = nullptr;
  IWICBitmapFrameDecode* frame = nullptr;
  IWICFormatConverter* converter = nullptr;
  GUID container{};
  // The chain stops at the first failure, leaving later pointers null for the release loop. The
  // container check turns away other image formats the component could decode.
  if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                 reinterpret_cast<void**>(&factory))) &&
      SUCCEEDED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                   &decoder)) &&
      SUCCEEDED(decoder->GetContainerFormat(&container)) && IsEqualGUID(container, GUID_ContainerFormatPng) &&
      SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
      SUCCEEDED(converter->Initialize(frame, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                                      WICBitmapPaletteTypeCustom)) &&
      SUCCEEDED(converter->GetSize(&picture.width, &picture.height))) {
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    // Rows are packed without padding: 3 by 2 pixels take a stride of 12 bytes and a buffer of 24.
    if (FAILED(converter->CopyPixels(nullptr, picture.width * 4, static_cast<UINT>(picture.pixels.size() * 4),
                                     reinterpret_cast<BYTE*>(picture.pixels.data()))))
      picture.pixels.clear();
    // The fourth byte of this format is undefined, so it is cleared to make pixels comparable.
    for (std::uint32_t& p : picture.pixels) p &= 0xFFFFFF;
  }
  // The objects have to go before CoUninitialize.
  for (IUnknown* object : std::initializer_list<IUnknown*>{converter, frame, decoder, factory})
    if (object) object->Release();
  if (SUCCEEDED(com)) CoUninitialize();
  return picture;
}

// CF_DIB from the clipboard, as any other program would paste it: rows
// from the top, each pixel 0x00RRGGBB; empty when there is none.
inline TDecodedPicture ClipboardBitmap() {
  TDecodedPicture picture;
  if (!OpenClipboard(nullptr)) return picture;
  if (const HANDLE data = GetClipboardData(CF_DIB)) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
    if (header && header->biCompression == BI_RGB && (header->biBitCount == 24 || header->biBitCount == 32)) {
      picture.width = static_cast<UINT>(header->biWidth);
      picture.height = static_cast<UINT>(header->biHeight < 0 ? -header->biHeight : header->biHeight);
      const auto* bits = reinterpret_cast<const BYTE*>(header) + header->biSize;
      const std::size_t bytes = header->biBitCount / 8u;
      // Rows are padded to four bytes: 3 pixels of 24 bits are 9 bytes, stored as 12.
      const std::size_t stride = (picture.width * bytes + 3) / 4 * 4;
      picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
      for (UINT y = 0; y < picture.height; ++y) {
        // A positive biHeight means the bottom row is stored first: of 4 rows, y = 0 reads row 3.
        const UINT row = header->biHeight < 0 ? y : picture.height - 1 - y;
        for (UINT x = 0; x < picture.width; ++x) {
          const BYTE* p = bits + row * stride + x * bytes;
          picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
              std::uint32_t{p[2]} << 16 | std::uint32_t{p[1]} << 8 | p[0];
        }
      }
    }
    // The handle still belongs to the clipboard, so it is unlocked but not freed.
    if (header) GlobalUnlock(data);
  }
  CloseClipboard();
  return picture;
}

}  // namespace testsupport
