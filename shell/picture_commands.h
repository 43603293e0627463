// The graph window's picture on its way out, the same for every front end:
// the entries of its right-click menu and their keys, the save dialog's
// title, file types and first name, which type a file name asks for, and
// what a failed copy or save says. Texts are UTF-8.
//
//   PictureTypeOf("График.svg", ptPng)    -> ptSvg
//   PictureTypeOf("C:\\Рисунки\\x.PNG", ptSvg) -> ptPng   (the ending, in any case)
//   PictureTypeOf("x.txt", ptSvg)         -> ptPng   (any other ending: PNG)
//   PictureTypeOf("график", ptSvg)        -> ptSvg   (no ending: the type chosen)
//   WithPictureEnding("график", ptSvg)    -> "график.svg"; a name with an ending stays
//   SaveFailureText("/tmp/x.png", "Permission denied")
//       -> "Не удалось сохранить рисунок в файл /tmp/x.png: Permission denied"
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quadratic {

// The menu, in this order, and the key each entry has (with Ctrl).
struct TPictureMenuEntry {
  std::string_view text;
  char key;  // an upper-case letter
};
inline constexpr TPictureMenuEntry kCopyPictureEntry{"Копировать рисунок", 'C'};
inline constexpr TPictureMenuEntry kSavePictureEntry{"Сохранить рисунок…", 'S'};
inline constexpr TPictureMenuEntry kPrintEntry{"Печать…", 'P'};

inline constexpr std::string_view kSaveDialogTitle = "Сохранить рисунок";
inline constexpr std::string_view kFirstPictureName = "График.png";

enum TPictureType { ptPng, ptSvg };

// The dialog's file types, PNG first: "Рисунок PNG (*.png)".
struct TPictureFileType {
  TPictureType type;
  std::string_view name, pattern, ending;
};
inline constexpr std::array<TPictureFileType, 2> kPictureFileTypes = {{
    {ptPng, "Рисунок PNG", "*.png", ".png"},
    {ptSvg, "Рисунок SVG", "*.svg", ".svg"},
}};
std::string FileTypeFilter(const TPictureFileType& type);  // "Рисунок PNG (*.png)"

// The type a path asks for: SVG when its file name ends in ".svg" (any
// case), the type chosen in the dialog when the name has no ending, PNG for
// every other ending. The file name is what follows the last "/" or "\".
TPictureType PictureTypeOf(std::string_view path, TPictureType chosen);
// The path with the chosen type's ending when its file name has none.
std::string WithPictureEnding(std::string_view path, TPictureType chosen);

// What the error box says when the picture cannot be had or written.
inline constexpr std::string_view kNoPictureText = "Рисунка нет: у окна графика нет контекста OpenGL";
inline constexpr std::string_view kNoPictureReason = "у окна графика нет контекста OpenGL";
std::string SaveFailureText(std::string_view path, std::string_view reason);

}  // namespace quadratic
