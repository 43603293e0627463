#include "main_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <vector>

#include "main_window.h"

namespace quadratic {

namespace {

// The form as a window whose children are its controls but the "2", which
// the formula's name already reads.
class TMainWindowAccessible : public QAccessibleWidget {
 public:
  explicit TMainWindowAccessible(TForm1* form) : QAccessibleWidget(form, QAccessible::Window) {}

  int childCount() const override { return static_cast<int>(Shown().size()); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QAccessibleInterface*> shown = Shown();
    return index >= 0 && static_cast<std::size_t>(index) < shown.size() ? shown[static_cast<std::size_t>(index)]
                                                                        : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QAccessibleInterface*> shown = Shown();
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i] == child) return static_cast<int>(i);
    return -1;
  }

 private:
  std::vector<QAccessibleInterface*> Shown() const {
    const auto* form = static_cast<const TForm1*>(widget());
    std::vector<QAccessibleInterface*> shown;
    for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i) {
      QAccessibleInterface* c = QAccessibleWidget::child(i);
      if (c && c->object() != form->Label6) shown.push_back(c);
    }
    return shown;
  }
};

QAccessibleInterface* MainWindowFactory(const QString&, QObject* object) {
  if (auto* form = dynamic_cast<TForm1*>(object)) return new TMainWindowAccessible(form);
  return nullptr;
}

// A focused button takes Enter as it takes the space bar; the event goes no
// further, so nothing else acts on it.
class TEnterPresses : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (!button || !button->hasFocus() || !button->isEnabled()) return false;
    button->click();
    return true;
  }
};

}  // namespace

void DescribeMainWindow(TForm1& form) {
  // After the application's own widget factory, which would otherwise be
  // asked first; the form is still unseen, so no interface of it is cached.
  static const bool installed = [] {
    QAccessible::installFactory(MainWindowFactory);
    return true;
  }();
  (void)installed;

  const struct {
    QLabel* label;
    QLineEdit* edit;
    const char* name;
  } coefficients[] = {
      {form.Label2, form.Edit1, "Коэффициент a"},
      {form.Label3, form.Edit2, "Коэффициент b"},
      {form.Label4, form.Edit3, "Коэффициент c"},
  };
  for (const auto& c : coefficients) {
    c.label->setBuddy(c.edit);
    c.edit->setAccessibleName(QString::fromUtf8(c.name));
  }
  form.Label5->setAccessibleName(QString::fromUtf8("y = ax² + bx + c"));
  form.RichEdit1->setAccessibleName(QString::fromUtf8("Результат"));

  auto* enter = new TEnterPresses(&form);
  for (QPushButton* button : {form.Button1, form.Button2, form.Button3, form.Button4})
    button->installEventFilter(enter);
}

}  // namespace quadratic
