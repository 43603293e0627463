#include "shell_text.h"

namespace quadratic {

std::u16string TitleFromFileName(std::u16string_view fileName, TLowerCase lower) {
  const std::u16string_view stem = fileName.substr(0, fileName.find(u'.'));
  if (stem.empty()) return {};
  // The first character may be a surrogate pair; it stays as it is.
  const bool pair =
      stem.size() >= 2 && stem[0] >= 0xD800 && stem[0] <= 0xDBFF && stem[1] >= 0xDC00 && stem[1] <= 0xDFFF;
  const std::size_t first = pair ? 2 : 1;
  return std::u16string(stem.substr(0, first)) + lower(stem.substr(first));
}

char DecimalMarkFrom(std::u16string_view decimalPoint) {
  if (decimalPoint.empty() || decimalPoint[0] > 0x7F) return '.';
  return static_cast<char>(decimalPoint[0]);
}

}  // namespace quadratic
