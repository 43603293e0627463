#include "application.h"

#include <QFileInfo>
#include <QLocale>

#include "error_box.h"
#include "event_guard.h"
#include "shell_text.h"

namespace quadratic {

QString ApplicationTitle(const QString& executablePath) {
  const auto lower = [](std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdU16String();
  };
  return QString::fromStdU16String(TitleFromFileName(QFileInfo(executablePath).fileName().toStdU16String(), lower));
}

QString WithFullStop(std::string_view message) { return QString::fromStdString(ErrorBoxText(message)); }

char DecimalMarkOf(const QLocale& locale) { return DecimalMarkFrom(locale.decimalPoint().toStdU16String()); }

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  title_ = ApplicationTitle(applicationFilePath());
  // The name the desktop shows for the program; window captions stay their own.
  setApplicationName(title_);
  // Graph windows never keep the program alive; the main window ends it.
  setQuitOnLastWindowClosed(false);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  try {
    handled = QApplication::notify(receiver, event);
  } catch (...) {
    // Only from an override of ours that ran outside RunHandler.
    if (!ParkedException) ParkedException = std::current_exception();
  }
  if (std::exception_ptr error = TakeParkedException()) ShowException(error);
  if (event->type() == QEvent::Close && receiver == mainForm_ && mainForm_ && event->isAccepted()) quit();
  return handled;
}

void TApplication::ShowException(const std::exception_ptr& error) {
  QString message;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = WithFullStop(e.what());
  } catch (...) {
    message = WithFullStop("Unknown exception");
  }
  ShowErrorBox(activeWindow(), title_, message);
}

}  // namespace quadratic
