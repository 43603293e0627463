// The peer of startup_probe: a bare Qt Widgets program showing the main
// window's fourteen controls (six labels, three edits, four buttons, one
// text box) at the same places, with none of the program's code.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "first_paint.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget form;
  form.setWindowTitle(QString::fromUtf8("Квадратичная функция"));
  const struct {
    int left, top;
    const char* text;
  } labels[] = {{136, 16, "Квадратичная функция"}, {32, 96, "a"}, {32, 144, "b"}, {32, 192, "c"},
                {376, 16, "y = ax  + bx + c"},     {432, 16, "2"}};
  for (const auto& l : labels) {
    auto* label = new QLabel(QString::fromUtf8(l.text), &form);
    label->move(l.left, l.top);
  }
  const struct {
    int top;
    const char* text;
  } edits[] = {{96, "-1"}, {144, "6"}, {192, "-5"}};
  for (const auto& e : edits) (new QLineEdit(QString::fromUtf8(e.text), &form))->setGeometry(56, e.top, 65, 28);
  const struct {
    int left, top, width;
    const char* text;
  } buttons[] = {
      {24, 288, 105, "Решение"}, {24, 352, 105, "График"}, {512, 360, 105, "Выход"}, {168, 352, 129, "Свойства"}};
  for (const auto& b : buttons)
    (new QPushButton(QString::fromUtf8(b.text), &form))->setGeometry(b.left, b.top, b.width, 41);
  (new QPlainTextEdit(&form))->setGeometry(168, 96, 449, 233);
  form.resize(648, 428);
  form.move(224, 251);

  const bench::ReportFirstPaint report(form);
  form.show();
  return application.exec();
}
