/*
 * Turns a picture into clipboard or PNG bytes, writes bytes to disk, and puts system error codes
 * into words. Both picture routes build their rows with Row24 and RowBytes24, so they share one
 * padded row layout and differ only in row order. PngBytes just returns a string; storing it takes
 * a separate call to WriteWholeFile. Checked system failures end in Fail, while small guard
 * classes give back COM and the clipboard as the exception passes.
 */
#include "picture_out.h"

#include <wincodec.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "application.h"

namespace quadratic {

namespace {

[[noreturn]] void Fail(DWORD code) { throw std::runtime_error(Utf8(SystemErrorText(code))); }
[[noreturn]] void Fail(HRESULT result) { Fail(static_cast<DWORD>(result)); }

void Check(HRESULT result) {
  if (FAILED(result)) Fail(result);
}

// A COM interface released when it goes.
template <class Interface>
class TComPtr {
 public:
  TComPtr() = default;
  ~TComPtr() {
    if (p_) p_->Release();
  }
  TComPtr(const TComPtr&) = delete;
  TComPtr& operator=(const TComPtr&) = delete;
  Interface* operator->() const { return p_; }
  Interface* get() const { return p_; }
  // For calls that store a new interface here; use it on an empty pointer only, since a held one
  // would be overwritten without a Release.
  Interface** out() { return &p_; }

 private:
  Interface* p_ = nullptr;
};

// COM on this thread for as long as it is needed; the program's start-up
// has it already, a test may not.
class TComScope {
 public:
  TComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~TComScope() {
    // S_FALSE, COM already up on this thread, also counts as success and needs its own
    // CoUninitialize; a failed call must not be balanced.
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  TComScope(const TComScope&) = delete;
  TComScope& operator=(const TComScope&) = delete;

 private:
  HRESULT result_;
};

// Rounds three bytes a pixel up to a multiple of four: width 5 gives 15, then 18 / 4 * 4 = 16.
std::size_t RowBytes24(int width) { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }

// One row, left to right, as blue, green, red bytes.
void Row24(const TPixels& picture, int yFromBottom, unsigned char* out) {
  for (int x = 0; x < picture.width; ++x) {
    const std::uint32_t p = picture.At(x, yFromBottom);
    *out++ = static_cast<unsigned char>(p & 0xFF);
    *out++ = static_cast<unsigned char>(p >> 8 & 0xFF);
    *out++ = static_cast<unsigned char>(p >> 16 & 0xFF);
  }
}

// Holds the clipboard open for a scope. It tries up to 20 times, 25 ms apart, and throws if none
// succeeds.
class TClipboard {
 public:
  explicit TClipboard(HWND owner) {
    // Another program may hold it a moment.
    for (int attempt = 0; attempt < 20 && !(open_ = OpenClipboard(owner) != FALSE); ++attempt) Sleep(25);
    if (!open_) Fail(GetLastError());
  }
  ~TClipboard() {
    if (open_) CloseClipboard();
  }
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;

 private:
  bool open_ = false;
};

}  // namespace

std::wstring SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  // With ALLOCATE_BUFFER the system stores its own buffer's address in text, hence the cast and
  // the LocalFree below. IGNORE_INSERTS leaves placeholders alone, as no arguments are passed.
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = length && text ? std::wstring(text, length) : L"0x" + [&] {
    wchar_t hex[9] = {};
    // Fills the digits from the last to the first, so code 5 without a message becomes 0x00000005.
    for (int i = 7; i >= 0; --i, code >>= 4) hex[i] = L"0123456789ABCDEF"[code & 0xF];
    return std::wstring(hex);
  }();
  if (text) LocalFree(text);
  while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' ')) words.pop_back();
  return words;
}

void CopyToClipboard(HWND owner, const TPixels& picture) {
  const std::size_t row = RowBytes24(picture.width);
  const std::size_t image = row * static_cast<std::size_t>(picture.height);
  // SetClipboardData wants movable memory, with the header and the rows in one block.
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, sizeof(BITMAPINFOHEADER) + image);
  if (!memory) Fail(GetLastError());
  auto* bytes = static_cast<unsigned char*>(GlobalLock(memory));
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = picture.width;
  header.biHeight = picture.height;  // bottom up, as OpenGL reads
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = static_cast<DWORD>(image);
  std::memcpy(bytes, &header, sizeof header);
  // Row24 writes only the pixels, so this zeroes the padding at each row's end.
  std::memset(bytes + sizeof header, 0, image);
  for (int y = 0; y < picture.height; ++y) Row24(picture, y, bytes + sizeof header + row * static_cast<std::size_t>(y));
  GlobalUnlock(memory);

  try {
    const TClipboard clipboard(owner);
    // Once SetClipboardData succeeds the block belongs to the system; the catch below frees it
    // only when the handover did not happen.
    if (!EmptyClipboard() || !SetClipboardData(CF_DIB, memory)) Fail(GetLastError());
  } catch (...) {
    GlobalFree(memory);
    throw;
  }
}

std::string PngBytes(const TPixels& picture) {
  // Declared first so that it is destroyed last, after every interface below has been released.
  const TComScope com;
  TComPtr<IWICImagingFactory> factory;
  Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                         reinterpret_cast<void**>(factory.out())));
  TComPtr<IStream> stream;
  // TRUE makes the stream own its memory and free it on release, so the handle fetched later is
  // not freed here.
  Check(CreateStreamOnHGlobal(nullptr, TRUE, stream.out()));
  TComPtr<IWICBitmapEncoder> encoder;
  Check(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out()));
  Check(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache));
  TComPtr<IWICBitmapFrameEncode> frame;
  TComPtr<IPropertyBag2> options;
  Check(encoder->CreateNewFrame(frame.out(), options.out()));
  Check(frame->Initialize(options.get()));
  Check(frame->SetSize(static_cast<UINT>(picture.width), static_cast<UINT>(picture.height)));
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  Check(frame->SetPixelFormat(&format));
  // SetPixelFormat may put the nearest format it supports into format; rows of blue, green, red
  // bytes would then be misread.
  if (!IsEqualGUID(format, GUID_WICPixelFormat24bppBGR)) throw std::runtime_error("PNG: 24-bit BGR refused");
  // Top row first, as PNG stores them.
  const std::size_t row = RowBytes24(picture.width);
  std::vector<unsigned char> line(row);
  for (int y = picture.height - 1; y >= 0; --y) {
    Row24(picture, y, line.data());
    Check(frame->WritePixels(1, static_cast<UINT>(row), static_cast<UINT>(row), line.data()));
  }
  // The frame has to be committed before the encoder, and both before the stream holds a complete
  // file.
  Check(frame->Commit());
  Check(encoder->Commit());

  HGLOBAL memory = nullptr;
  Check(GetHGlobalFromStream(stream.get(), &memory));
  STATSTG stat{};
  Check(stream->Stat(&stat, STATFLAG_NONAME));
  const auto* bytes = static_cast<const char*>(GlobalLock(memory));
  // The length comes from Stat because the memory block can be larger than the data written to it.
  std::string png(bytes, static_cast<std::size_t>(stat.cbSize.QuadPart));
  GlobalUnlock(memory);
  return png;
}

void WriteWholeFile(const std::wstring& path, std::string_view bytes) {
  const std::size_t slash = path.find_last_of(L"\\/");
  const std::wstring folder = slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash + 1);
  wchar_t part[MAX_PATH + 1] = {};
  if (!GetTempFileNameW(folder.c_str(), L"qdr", 0, part)) Fail(GetLastError());
  DWORD error = ERROR_SUCCESS;
  const HANDLE file = CreateFileW(part, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
  } else {
    for (std::size_t done = 0; done < bytes.size() && error == ERROR_SUCCESS;) {
      // Pieces of at most 1 MiB keep the size within a DWORD; done advances by what was really
      // written, so a short write goes on from there.
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
      DWORD written = 0;
      if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) error = GetLastError();
      done += written;
    }
    // Closed before the move, since the file was opened without sharing. An earlier write error is
    // kept as the reason.
    if (!CloseHandle(file) && error == ERROR_SUCCESS) error = GetLastError();
  }
  if (error == ERROR_SUCCESS && !MoveFileExW(part, path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = GetLastError();
  if (error != ERROR_SUCCESS) {
    // The reason is already in error, so this call cannot overwrite it.
    DeleteFileW(part);
    Fail(error);
  }
}

}  // namespace quadratic
