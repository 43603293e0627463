// Writes the page's index.html and its web app manifest from the main
// window's design table, at build time: the first paint needs no script,
// and no place, size, font, text, tab stop or accessible name is written
// down twice. Run under node by the build:
//   page_html SITE_FOLDER
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "graph_design.h"
#include "main_window_design.h"
#include "picture_commands.h"
#include "shell_text.h"

namespace {

using namespace quadratic;

// The design's face first; where it is missing, faces of about its widths.
constexpr std::string_view kFallbackFaces = R"("Microsoft Sans Serif", Tahoma, "Liberation Sans", Arial, sans-serif)";

// The application title, as the desktop takes it from its file's name: the
// page's module is quadratic.wasm.
std::string ApplicationTitle() {
  const std::u16string title = TitleFromFileName(u"quadratic.wasm", [](std::u16string_view rest) {
    std::u16string lower(rest);
    for (char16_t& c : lower)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    return lower;
  });
  return std::string(title.begin(), title.end());  // ASCII
}

std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Px(int pixels) { return std::to_string(pixels) + "px"; }

std::string FontFamily() { return "\"" + std::string(kMainForm.fontFace) + "\", " + std::string(kFallbackFaces); }

// The design's Font.Height is the characters' height without the internal
// leading, which is what CSS calls the font's size.
std::string FontStyle(const TControlDesign& control) {
  return "font-size:" + Px(-control.fontHeight) + (control.bold ? ";font-weight:bold" : "");
}

std::string Place(const TControlDesign& control, bool sized) {
  std::string style = "left:" + Px(control.left) + ";top:" + Px(control.top);
  if (sized) style += ";width:" + Px(control.width) + ";height:" + Px(control.height);
  return style + ";" + FontStyle(control);
}

bool IsFittedTitle(TControlId id) {
  for (const TControlId title : kFittedTitles)
    if (title == id) return true;
  return false;
}

// A label: its text where the design puts it. One whose accessible name
// differs from its text reads the name, one with none reads nothing.
std::string Label(TControlId id) {
  const TControlDesign& c = kMainControls[id];
  const bool titleFont = c.fontHeight == kMainControls[kFittedTitles[0]].fontHeight && c.bold;
  std::string cls = "label";
  if (titleFont) cls += " title";
  if (IsFittedTitle(id)) cls += " fitted";
  const std::string attributes =
      " id=\"" + std::string(c.name) + "\" class=\"" + cls + "\" style=\"" + Place(c, false) + "\"";
  if (c.accessibleName.empty() || c.accessibleName != c.text) {
    std::string html = "<span" + attributes + " aria-hidden=\"true\">" + Escaped(c.text) + "</span>\n";
    if (!c.accessibleName.empty()) html += "<span class=\"unseen\">" + Escaped(c.accessibleName) + "</span>\n";
    return html;
  }
  return "<span" + attributes + ">" + Escaped(c.text) + "</span>\n";
}

std::string NameAttribute(const TControlDesign& c) {
  return c.accessibleName == c.text ? "" : " aria-label=\"" + Escaped(c.accessibleName) + "\"";
}

std::string PictureTypeName(TPictureType type) { return type == ptSvg ? "svg" : "png"; }

std::string Command(TCommand command) {
  switch (command) {
    case cmSolve:
      return "solve";
    case cmGraph:
      return "graph";
    case cmExit:
      return "exit";
    case cmProperties:
      return "properties";
    case cmNone:
      break;
  }
  return "";
}

std::string Control(TControlId id) {
  const TControlDesign& c = kMainControls[id];
  const std::string common = " id=\"" + std::string(c.name) + "\" style=\"" + Place(c, true) + "\"" + NameAttribute(c);
  switch (c.kind) {
    case ckEdit:
      return "<input" + common + " type=\"text\" value=\"" + Escaped(c.text) +
             "\" autocomplete=\"off\" autocapitalize=\"off\" spellcheck=\"false\"" + ">\n";
    case ckButton:
      return "<button" + common + " type=\"button\" data-command=\"" + Command(c.onClick) + "\">" + Escaped(c.text) +
             "</button>\n";
    case ckOutputBox:
      return "<textarea" + common + " wrap=\"off\" spellcheck=\"false\" autocapitalize=\"off\">" + Escaped(c.text) +
             "</textarea>\n";
    case ckLabel:
      break;
  }
  return "";
}

// A frame as the desktop's: a 4-pixel border round a 19-pixel title bar and
// the client area, so the main window's outer size is the designed 656 x 455.
constexpr int kBorder = (kMainForm.width - kMainForm.clientWidth) / 2;
constexpr int kTitleBar = kMainForm.height - kMainForm.clientHeight - 2 * kBorder;
static_assert(kBorder == 4 && kTitleBar == 19);

std::string Css() {
  const std::string family = FontFamily();
  std::string css;
  css += "html{color-scheme:light}body{margin:0;background:#3a6ea5;font:12px " + family + ";min-height:100vh}";
  css += "#page{display:flex;justify-content:center;align-items:center;min-height:100vh}";
  css += ".fit{width:calc(" + Px(kMainForm.width) + " * var(--fit,1));height:calc(" + Px(kMainForm.height) +
         " * var(--fit,1));flex:none}";
  css += ".window{box-sizing:border-box;border:" + Px(kBorder) +
         " solid #d4d0c8;background:ButtonFace;color:WindowText;box-shadow:0 2px 12px #0006}";
  css += "#Form1{width:" + Px(kMainForm.width) + ";height:" + Px(kMainForm.height) +
         ";transform:scale(var(--fit,1));transform-origin:0 0}";
  css += ".bar{height:" + Px(kTitleBar) +
         ";display:flex;align-items:center;background:#0a246a;color:#fff;font-weight:bold;font-size:12px;"
         "padding:0 3px;box-sizing:border-box;user-select:none;white-space:nowrap;overflow:hidden}";
  css += ".bar .name{flex:1;overflow:hidden;text-overflow:ellipsis}";
  css += ".client{position:relative;overflow:hidden;font-family:" + family + "}";
  css += "#Form1 .client{width:" + Px(kMainForm.clientWidth) + ";height:" + Px(kMainForm.clientHeight) + "}";
  css += ".client>*{position:absolute;box-sizing:border-box;margin:0;font-family:inherit;color:WindowText}";
  css += ".label{white-space:pre;line-height:normal;padding:0;cursor:default}";
  css += ".title{transform-origin:0 0}";
  css += "input,textarea{background:Field;border:2px inset #d4d0c8;padding:0 2px}";
  css +=
      "textarea{white-space:pre;overflow:scroll;resize:none;overflow-wrap:normal;padding:1px 2px;"
      "line-height:normal}";
  css += "button{background:ButtonFace;border:2px outset #d4d0c8;padding:0;color:ButtonText;touch-action:manipulation}";
  css += "button:active{border-style:inset}";
  css += ":focus-visible,.client input:focus,.client textarea:focus{outline:2px solid #000;outline-offset:1px}";
  css += "button:focus-visible{outline:2px solid #000;outline-offset:1px}";
  css += ".unseen{position:absolute;width:1px;height:1px;overflow:hidden;clip-path:inset(50%);white-space:nowrap}";
  css += "#Notice{background:ButtonFace;padding:24px 32px;font-size:16px;border:4px solid #d4d0c8}";
  css += "#Notice button{position:static;font:bold 16px " + family + ";padding:6px 16px;margin-top:12px}";
  // The error box: the desktop's message box.
  css += "dialog{padding:0;border:" + Px(kBorder) + " solid #d4d0c8;background:ButtonFace;max-width:none}";
  css += "dialog::backdrop{background:#0002}";
  css += "dialog .body{display:flex;gap:12px;align-items:flex-start;padding:16px 16px 8px}";
  css += "dialog .icon{flex:none;width:32px;height:32px}";
  css += ".message{margin:0;white-space:pre-wrap;font:12px " + family + "}";
  css += "#ErrorText{overflow-wrap:normal;word-break:normal}";
  css +=
      "#ErrorView{position:static;overflow-wrap:anywhere;overflow-y:auto;white-space:pre-wrap;resize:none;"
      "border:2px inset #d4d0c8;padding:2px;background:Field}";
  css += "dialog .buttons{display:flex;justify-content:center;padding:4px 16px 12px}";
  css += "dialog button{position:static;min-width:75px;height:23px;font:12px " + family + "}";
  css += ".save{display:grid;gap:8px;padding:12px 16px 0;font:12px " + family + "}";
  css += ".save label{display:flex;gap:8px;align-items:center;justify-content:space-between}";
  css += ".save .buttons{gap:8px;padding:4px 0 12px}";
  css += "#Measure{position:absolute;left:-99999px;top:0;visibility:hidden}";
  // Graph panels.
  css += ".panel{position:fixed;transform-origin:0 0;transform:scale(var(--panel-fit,1))}";
  css += ".panel .bar{cursor:move;touch-action:none}";
  css += ".panel .close{position:static;width:18px;height:16px;font:bold 11px/12px sans-serif;cursor:default}";
  css += ".panel .client{width:" + Px(kGraphClientWidth) + ";height:" + Px(kGraphClientHeight) +
         ";background:" + std::string(HexOf(kBackgroundColour).data()) + "}";
  css += ".panel svg{display:block;width:" + Px(kGraphClientWidth) + ";height:" + Px(kGraphClientHeight) + "}";
  css +=
      ".menu{position:fixed;background:Menu;color:MenuText;border:1px solid #888;box-shadow:2px 2px 6px #0005;"
      "padding:2px;margin:0;list-style:none;font:12px " +
      family + ";z-index:100000}";
  css += ".menu li{display:flex;gap:24px;justify-content:space-between;padding:4px 12px;cursor:default}";
  css += ".menu li:focus,.menu li:hover{background:Highlight;color:HighlightText;outline:none}";
  css += ".menu kbd{font:inherit;opacity:.8}";
  return css;
}

// A stop sign: the error box's icon, drawn for the page.
constexpr std::string_view kStopIcon =
    R"(<svg class="icon" viewBox="0 0 32 32" aria-hidden="true"><circle cx="16" cy="16" r="15" fill="#d00" )"
    R"(stroke="#800" stroke-width="1.5"/><path d="M10 10l12 12M22 10l-12 12" stroke="#fff" stroke-width="4" )"
    R"(stroke-linecap="round"/></svg>)";

std::string Html() {
  const std::string title = ApplicationTitle();
  std::string html;
  html += "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n";
  html += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  html += "<title>" + Escaped(kMainForm.caption) + "</title>\n";
  html += "<meta name=\"application-name\" content=\"" + title + "\">\n";
  html += "<meta name=\"theme-color\" content=\"#0a246a\">\n";
  html += "<link rel=\"manifest\" href=\"manifest.webmanifest\">\n";
  html += "<link rel=\"icon\" href=\"icon.svg\" type=\"image/svg+xml\">\n";
  html += "<link rel=\"apple-touch-icon\" href=\"icon-256.png\">\n";
  html += "<style>" + Css() + "</style>\n</head>\n<body>\n";
  // A screen narrower than the main window scales it down from the first
  // paint on, so nothing widens the page first.
  html +=
      "<script>document.documentElement.style.setProperty(\"--fit\",Math.min(1,document.documentElement."
      "clientWidth/" +
      std::to_string(kMainForm.width) + "))</script>\n";
  html += "<div id=\"page\">\n<div class=\"fit\" id=\"Fit\">\n";
  html += "<section id=\"Form1\" class=\"window\" aria-labelledby=\"Form1Name\" data-title=\"" + title + "\">\n";
  html += "<div class=\"bar\"><span class=\"name\" id=\"Form1Name\">" + Escaped(kMainForm.caption) + "</span></div>\n";
  html += "<div class=\"client\">\n";
  // Labels in creation order, which is their painting order; then the
  // controls that take the focus, in tab order, which is the page's.
  for (std::size_t i = 0; i < kControlCount; ++i)
    if (kMainControls[i].kind == ckLabel) html += Label(TControlId{i});
  for (const TControlId id : TabOrder()) html += Control(id);
  html += "</div>\n</section>\n</div>\n";
  html +=
      "<div id=\"Notice\" hidden><p>Программа завершена: окна графиков закрыты, данные сброшены.</p>"
      "<button type=\"button\" id=\"Restart\">Начать снова</button></div>\n";
  html += "</div>\n";
  html += "<div id=\"Live\" class=\"unseen\" role=\"status\" aria-live=\"polite\"></div>\n";
  html += "<dialog id=\"ErrorBox\" aria-labelledby=\"ErrorName\" aria-describedby=\"ErrorText ErrorView\">\n";
  html += "<div class=\"bar\"><span class=\"name\" id=\"ErrorName\">" + title + "</span></div>\n";
  html += "<div class=\"body\">" + std::string(kStopIcon) +
          "<p class=\"message\" id=\"ErrorText\"></p><textarea class=\"message\" id=\"ErrorView\" readonly hidden>"
          "</textarea></div>\n";
  // A refused box is described in words, as the Linux box describes it;
  // the page points the dialog's description here then.
  html +=
      "<div class=\"buttons\"><button type=\"button\" id=\"ErrorOk\" autofocus>OK</button></div>\n"
      "<span id=\"ErrorWhy\" hidden></span>\n</dialog>\n";
  html += "<div id=\"Measure\" class=\"message\" aria-hidden=\"true\"></div>\n";
  // Where a browser has no save dialog of its own: the name, and the type
  // for a name without an ending; the shell's title, first name and types.
  html +=
      "<dialog id=\"SaveBox\" aria-labelledby=\"SaveName\">\n<div class=\"bar\"><span class=\"name\" "
      "id=\"SaveName\">" +
      Escaped(kSaveDialogTitle) +
      "</span></div>\n<form method=\"dialog\" class=\"save\">"
      "<label>Имя файла: <input id=\"SaveFile\" value=\"" +
      Escaped(kFirstPictureName) + "\" spellcheck=\"false\"></label><label>Тип файла: <select id=\"SaveType\">";
  for (const TPictureFileType& type : kPictureFileTypes)
    html += "<option value=\"" + PictureTypeName(type.type) + "\" data-name=\"" + Escaped(type.name) +
            "\" data-ending=\"" + Escaped(type.ending) + "\">" + Escaped(FileTypeFilter(type)) + "</option>";
  html +=
      "</select></label><div class=\"buttons\"><button value=\"save\">Сохранить</button><button value=\"cancel\" "
      "formnovalidate>Отмена</button></div></form>\n</dialog>\n";
  // The graph window's right-click menu, its entries and keys the shell's;
  // the page has no printing, so no print entry.
  html += "<template id=\"PictureMenu\"><ul class=\"menu\" role=\"menu\" aria-label=\"Рисунок\">";
  for (const auto& [entry, command] : {std::pair{kCopyPictureEntry, "copy"}, std::pair{kSavePictureEntry, "save"}}) {
    const std::string key(1, entry.key);
    html += "<li role=\"menuitem\" tabindex=\"-1\" data-command=\"" + std::string(command) + "\" data-key=\"" + key +
            "\" aria-keyshortcuts=\"Control+" + key + "\"><span>" + Escaped(entry.text) + "</span><kbd>Ctrl+" + key +
            "</kbd></li>";
  }
  html += "</ul></template>\n";
  // A graph panel: the graph window's frame, caption and client area.
  const std::string graph = Escaped(kGraphCaption);
  html += "<template id=\"GraphPanel\"><section class=\"panel window\" role=\"dialog\" aria-label=\"" + graph +
          "\" tabindex=\"0\"><div class=\"bar\"><span class=\"name\" aria-hidden=\"true\">" + graph +
          "</span><button type=\"button\" class=\"close\" aria-label=\"Закрыть\" title=\"Закрыть\">×</button>"
          "</div><div class=\"client\" aria-hidden=\"true\"></div><div class=\"unseen words\"></div></section>"
          "</template>\n";
  // The first tab stop focused with its text selected, as the desktop
  // starts: typing replaces it.
  html += "<script>{const e=document.getElementById(\"" + std::string(kMainControls[TabOrder()[0]].name) +
          "\");e.focus();e.select()}</script>\n";
  html += "<script src=\"quadratic.js\" defer></script>\n<script src=\"quadratic-page.js\" defer></script>\n";
  html += "</body>\n</html>\n";
  return html;
}

std::string Manifest() {
  const std::string name = Escaped(kMainForm.caption);
  return "{\n  \"name\": \"" + name + "\",\n  \"short_name\": \"" + ApplicationTitle() +
         "\",\n  \"lang\": \"ru\",\n  \"start_url\": \"./\",\n  \"scope\": \"./\",\n  \"display\": \"standalone\",\n"
         "  \"background_color\": \"#3a6ea5\",\n  \"theme_color\": \"#0a246a\",\n  \"icons\": [\n"
         "    {\"src\": \"icon.svg\", \"sizes\": \"any\", \"type\": \"image/svg+xml\"},\n"
         "    {\"src\": \"icon-256.png\", \"sizes\": \"256x256\", \"type\": \"image/png\"}\n  ]\n}\n";
}

bool Write(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: page_html SITE_FOLDER\n", stderr);
    return 2;
  }
  const std::string site = argv[1];
  if (!Write(site + "/index.html", Html()) || !Write(site + "/manifest.webmanifest", Manifest())) {
    std::fprintf(stderr, "page_html: cannot write into %s\n", site.c_str());
    return 1;
  }
  return 0;
}
