#include "worksheet_print.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextDocument>
#include <stdexcept>
#include <string>
#include <vector>

#include "glyph_lists.h"
#include "graph_design.h"
#include "svg_picture.h"
#include "worksheet.h"

namespace quadratic {

namespace {

QString FromU16(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

TWorksheetLayout LayoutOn(const QPrinter& printer) {
  const QRectF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter);
  return WorksheetLayout(kGraphClientWidth, kGraphClientHeight, {paper.width(), paper.height()});
}

// The face by name where it is installed, any fixed-pitch face otherwise.
QFont RowFont() {
  QFont font(QString::fromUtf8(kWorksheetFontFace.data(), static_cast<qsizetype>(kWorksheetFontFace.size())));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSizeF(kWorksheetFontPoints);
  return font;
}

// The SVG of a 1x window of the design's size, its captions placed with
// the window's own font.
QByteArray PictureSvg(const TQuadratic& quad) {
  const TGlyphMetrics glyphs = GlyphMetricsOf(CaptionFont(kCaptionFontPixels));
  const std::string svg = SvgPicture(quad, kGraphClientWidth, kGraphClientHeight, {1, &glyphs, kCaptionFontPixels});
  return QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
}

}  // namespace

QStringList WorksheetLinesOf(const QTextDocument& box) {
  const int most = WorksheetLayout(kGraphClientWidth, kGraphClientHeight).rows + 1;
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
  printer.setDocName(QString::fromUtf8("Квадратичная функция"));
}

void PaintWorksheet(QPrinter& printer, const QStringList& lines, const TQuadratic& quad) {
  const TWorksheetLayout layout = LayoutOn(printer);
  std::vector<std::u16string> texts;
  texts.reserve(static_cast<std::size_t>(lines.size()));
  for (const QString& line : lines) texts.push_back(line.toStdU16String());
  const std::vector<std::u16string> rows = WorksheetRows({texts.begin(), texts.end()}, layout);

  QPainter painter;
  if (!painter.begin(&printer)) {
    const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    throw std::runtime_error(QString::fromUtf8("Не удалось начать печать на %1").arg(where).toStdString());
  }
  // Device units a millimetre; with the whole paper the painter's, the
  // origin is the paper's top-left corner.
  const double dots = printer.resolution() / 25.4;
  const auto box = [&](const TPageBox& b) {
    return QRectF(b.left * dots, b.top * dots, b.width * dots, b.height * dots);
  };

  painter.setFont(RowFont());
  painter.setPen(Qt::black);
  const double ascent = painter.fontMetrics().ascent();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double top = layout.text.top + static_cast<double>(i) * layout.rowPitch;
    painter.drawText(QPointF(layout.text.left * dots, top * dots + ascent), FromU16(rows[i]));
  }

  QSvgRenderer picture(PictureSvg(quad));
  picture.render(&painter, box(layout.picture));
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
