#include "application.h"

#include <QAccessible>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QTranslator>

#include "caret_blink.h"
#include "command_line.h"
#include "error_box.h"
#include "error_box_text.h"
#include "event_guard.h"
#include "long_line_painter.h"
#include "number_text.h"
#include "shell_text.h"

namespace quadratic {

QString ApplicationTitle(const QString& executablePath) {
  const auto lower = [](std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdU16String();
  };
  return QString::fromStdU16String(TitleFromFileName(QFileInfo(executablePath).fileName().toStdU16String(), lower));
}

char DecimalMarkOf(const QLocale& locale) { return DecimalMarkFrom(locale.decimalPoint().toStdU16String()); }

QIcon ProgramIcon() {
  QIcon icon;
  // What title bars, task bars and window switchers draw. Each size costs
  // start-up time (the 128 and 256 px ones most); shells that want larger
  // take them from the icon theme through the desktop entry.
  for (const int size : {16, 32, 48, 64}) {
    QImageReader reader(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(QLatin1String(kApplicationId)),
                        QByteArrayLiteral("png"));
    // Read as PNG and nothing else: otherwise every image plugin (GIF, ICO,
    // JPEG) is loaded to be asked whether it reads PNG too, and a file given
    // to the icon by name is read that way.
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  title_ = ApplicationTitle(applicationFilePath());
  // The name the desktop shows for the program; window captions stay their own.
  setApplicationName(title_);
  // Desktop shells match the windows to the menu entry by this id; every
  // window, the error box included, takes the icon from here.
  setDesktopFileName(QString::fromLatin1(kApplicationId));
  setWindowIcon(ProgramIcon());
  // Graph windows never keep the program alive; the main window ends it.
  setQuitOnLastWindowClosed(false);
  // The program speaks Russian whatever the locale, so Qt's own texts do too:
  // the file dialog, the edit boxes' menus, the reasons of a failed save.
  auto* qtTexts = new QTranslator(this);
  if (qtTexts->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(qtTexts);
  new TCaretBlink(this);
  installEventFilter(new TLongLinePainter(this));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  try {
    handled = QApplication::notify(receiver, event);
  } catch (...) {
    // Only from an override of ours that ran outside RunParkingError.
    if (!ParkedException) ParkedException = std::current_exception();
  }
  if (std::exception_ptr error = TakeParkedException()) ShowException(error);
  if (event->type() == QEvent::Close && receiver == mainForm_ && mainForm_ && event->isAccepted()) quit();
  return handled;
}

void TApplication::ShowException(const std::exception_ptr& error) {
  const std::string raw = ErrorMessageOf(error);
  const QString message = QString::fromStdString(ErrorBoxText(raw));
  const QString description = describeError_ && QAccessible::isActive() ? describeError_(raw) : QString();
  QPointer<QWidget> before = activeWindow();
  ShowErrorBox(before, title_, message, description);
  // The window that was active takes the focus back: a window manager would
  // see to that, but without one nobody does.
  if (before && before->isVisible()) before->activateWindow();
}

}  // namespace quadratic
