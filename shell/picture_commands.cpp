/*
 * Settles which type a saved picture gets and what its file is called, and words the dialog's
 * filter and the failure message. PictureTypeOf and WithPictureEnding share one test for a missing
 * ending, so a name that is given the chosen type's ending is also one that is saved as that type.
 */
#include "picture_commands.h"

namespace quadratic {

namespace {

// The file name's ending without its stop; empty when it has none.
std::string_view EndingOf(std::string_view path) {
  // Only the part after the last separator is searched, so a stop in a directory does not count:
  // "/a.b/x" has no ending.
  const std::size_t slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t stop = name.rfind('.');
  return stop == std::string_view::npos ? std::string_view{} : name.substr(stop + 1);
}

// `lower` must already be in lower case. Only A to Z are folded, so the bytes of other UTF-8
// letters are compared as they are.
bool SameLetters(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
    if (c != lower[i]) return false;
  }
  return true;
}

}  // namespace

std::string FileTypeFilter(const TPictureFileType& type) {
  return std::string(type.name) + " (" + std::string(type.pattern) + ")";
}

TPictureType PictureTypeOf(std::string_view path, TPictureType chosen) {
  const std::string_view ending = EndingOf(path);
  if (ending.empty()) return chosen;
  return SameLetters(ending, "svg") ? ptSvg : ptPng;
}

std::string WithPictureEnding(std::string_view path, TPictureType chosen) {
  std::string result(path);
  // The index relies on the order of kPictureFileTypes: PNG at 0, SVG at 1.
  if (EndingOf(path).empty()) result += kPictureFileTypes[chosen == ptSvg ? 1 : 0].ending;
  return result;
}

std::string SaveFailureText(std::string_view path, std::string_view reason) {
  return "Не удалось сохранить рисунок в файл " + std::string(path) + ": " + std::string(reason);
}

}  // namespace quadratic
