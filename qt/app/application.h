// The application object: its title, the main window whose closing ends the
// run, and the default error box for every exception a handler lets escape.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>

class QIcon;
class QLocale;

namespace quadratic {

// The file name without its directory, cut before its first full stop,
// every character after the first in lower case: "SOLVER.V2.EXE" -> "Solver".
QString ApplicationTitle(const QString& executablePath);

// The first character of the locale's decimal point, "." when that is not
// an ASCII character.
char DecimalMarkOf(const QLocale& locale);

// The program's window icon at the sizes windows are drawn with, from the resources.
QIcon ProgramIcon();

class TApplication : public QApplication {
 public:
  TApplication(int& argc, char** argv);

  // Title from the executable's file name; the error box's caption.
  const QString& Title() const { return title_; }

  // Closing this window ends the message loop, whatever else is open.
  void SetMainForm(QWidget* form) { mainForm_ = form; }

  // Every event passes here: an exception that a handler let escape is
  // shown once, in the error box, and the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;

  void ShowException(const std::exception_ptr& error);

  // Says, for a screen reader, what an error message means (for the error
  // box's description); asked only while an assistive technology listens.
  using TErrorDescriber = std::function<QString(std::string_view message)>;
  void SetErrorDescriber(TErrorDescriber describer) { describeError_ = std::move(describer); }

 private:
  QString title_;
  QPointer<QWidget> mainForm_;
  TErrorDescriber describeError_;
};

}  // namespace quadratic
