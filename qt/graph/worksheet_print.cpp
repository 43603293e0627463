#include "worksheet_print.h"

#include <QDir>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <stdexcept>
#include <string>
#include <vector>

#include "glyph_lists.h"
#include "graph_design.h"
#include "vector_picture.h"
#include "windows_1251.h"
#include "worksheet.h"

namespace quadratic {

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Caption bytes as the glyph lists draw them; control codes draw nothing.
QString FromWindows1251(const std::string& bytes) {
  QString text;
  for (const char byte : bytes)
    if (const char16_t ch = Cp1251ToUnicode(static_cast<unsigned char>(byte)); ch >= 0x20) text += QChar(ch);
  return text;
}

QColor ColourOf(const TColour& colour) {
  const TLevels levels = LevelsOf(colour);
  return QColor(levels.red, levels.green, levels.blue);
}

// The face by name where it is installed, any fixed-pitch face otherwise.
QFont RowFont(double points) {
  QFont font(FromUtf8(kWorksheetFontFace));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(points);
  return font;
}

// The picture in its own pixels: the painter maps them into the page box.
void DrawPicture(QPainter& painter, const TVectorPicture& picture) {
  const QRectF frame(0, 0, picture.width, picture.height);
  painter.fillRect(frame, ColourOf(picture.background));
  painter.setClipRect(frame);
  const auto dots = [&](const TVectorDots& group) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColourOf(group.fill));
    for (const TVectorPoint& at : group.centres) painter.drawEllipse(QPointF(at.x, at.y), group.radius, group.radius);
  };
  const auto strokes = [&](const TVectorStrokes& group) {
    QPen pen(ColourOf(group.stroke), group.width, Qt::SolidLine, Qt::FlatCap);
    // Dashes and gaps from each line's first point, as the stipple; Qt
    // counts them in line widths.
    if (group.dash.on > 0 && group.dash.off > 0)
      pen.setDashPattern({group.dash.on / group.width, group.dash.off / group.width});
    painter.setPen(pen);
    for (const TVectorLine& line : group.lines)
      painter.drawLine(QPointF(line.from.x, line.from.y), QPointF(line.to.x, line.to.y));
  };
  const auto texts = [&](const TVectorTexts& group) {
    painter.setFont(CaptionFont(group.fontPixels));
    painter.setPen(ColourOf(group.fill));
    for (const TVectorText& text : group.texts)
      painter.drawText(QPointF(text.at.x, text.at.y), FromWindows1251(text.text));
  };
  DrawInOrder(picture, TOverloaded{dots, strokes, texts});
}

}  // namespace

QStringList WorksheetLinesOf(const QTextDocument& box) {
  const auto most = static_cast<qsizetype>(WorksheetLinesRead(kGraphClientWidth, kGraphClientHeight));
  QStringList lines;
  for (QTextBlock block = box.firstBlock(); block.isValid() && lines.size() < most; block = block.next()) {
    if (!block.next().isValid() && block.length() <= 1) break;  // after the last line break
    lines.append(block.text());
  }
  return lines;
}

void PrepareWorksheetPrinter(QPrinter& printer) {
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFullPage(true);
  printer.setCopyCount(1);
  printer.setDocName(FromUtf8(kWorksheetTitle));
}

void PaintWorksheet(QPrinter& printer, const QStringList& lines, const TQuadratic& quad) {
  const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  std::vector<std::u16string> texts;
  texts.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString& line : lines) texts.push_back(line.toStdU16String());
  const TWorksheet sheet =
      Worksheet({texts.begin(), texts.end()}, kGraphClientWidth, kGraphClientHeight, {paper.width(), paper.height()});
  const TWorksheetLayout& layout = sheet.layout;

  QPainter painter;
  if (!painter.begin(&printer)) {
    // Qt gives no reason; the user learns where it could not go.
    const QString where =
        printer.outputFileName().isEmpty()
            ? QString::fromUtf8("не открывается принтер %1").arg(printer.printerName())
            : QString::fromUtf8("не открывается файл %1").arg(QDir::toNativeSeparators(printer.outputFileName()));
    throw std::runtime_error(PrintFailureText(where.toStdString()));
  }
  // Device units a millimetre; with the whole paper the painter's, the
  // origin is the paper's top-left corner.
  const double dots = printer.resolution() / 25.4;

  painter.setFont(RowFont(layout.fontPoints));
  painter.setPen(Qt::black);
  const double ascent = painter.fontMetrics().ascent();
  for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
    const double top = layout.text.top + static_cast<double>(i) * layout.rowPitch;
    painter.drawText(QPointF(layout.text.left * dots, top * dots + ascent), FromU16(sheet.rows[i]));
  }

  // A 1x window of the design's size, its captions placed with the
  // window's own font.
  const TGlyphMetrics glyphs = GlyphMetricsOf(CaptionFont(kCaptionFontPixels));
  const TVectorPicture picture =
      VectorPicture(quad, kGraphClientWidth, kGraphClientHeight, {1, &glyphs, kCaptionFontPixels});
  painter.setRenderHint(QPainter::Antialiasing);
  const TPagePoint corner = PictureOnPage(layout, 0, 0);
  painter.translate(corner.x * dots, corner.y * dots);
  painter.scale(layout.picturePixel * dots, layout.picturePixel * dots);
  DrawPicture(painter, picture);
  painter.end();
}

void PrintWorksheet(const QStringList& lines, const TQuadratic& quad, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  PrepareWorksheetPrinter(printer);
  QPrintDialog dialog(&printer, parent);
  dialog.setWindowTitle(QString::fromUtf8("Печать"));
  if (dialog.exec() != QDialog::Accepted) return;
  PaintWorksheet(printer, lines, quad);
}

}  // namespace quadratic
