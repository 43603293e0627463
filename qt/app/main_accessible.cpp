#include "main_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string_view>
#include <vector>

#include "main_window.h"

namespace quadratic {

namespace {

// Set on a control that the design keeps off the accessibility tree.
constexpr char kLeftOff[] = "quadraticLeftOffTheTree";

// The form as a window whose children are its controls but those the
// design leaves off (the "2", which the formula's name already reads).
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
    std::vector<QAccessibleInterface*> shown;
    for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i) {
      QAccessibleInterface* c = QAccessibleWidget::child(i);
      if (c && !c->object()->property(kLeftOff).toBool()) shown.push_back(c);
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

void DescribeMainWindow(TForm1& form, const std::array<QWidget*, kControlCount>& controls) {
  // After the application's own widget factory, which would otherwise be
  // asked first; the form is still unseen, so no interface of it is cached.
  static const bool installed = [] {
    QAccessible::installFactory(MainWindowFactory);
    return true;
  }();
  (void)installed;

  for (std::size_t i = 0; i < kControlCount; ++i) {
    const std::string_view name = kMainControls[i].accessibleName;
    if (name.empty())
      controls[i]->setProperty(kLeftOff, true);
    else if (name != kMainControls[i].text)
      controls[i]->setAccessibleName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  for (const TBuddy& b : kCoefficientLabels) static_cast<QLabel*>(controls[b.label])->setBuddy(controls[b.edit]);

  auto* enter = new TEnterPresses(&form);
  for (std::size_t i = 0; i < kControlCount; ++i)
    if (kMainControls[i].kind == ckButton) controls[i]->installEventFilter(enter);
}

}  // namespace quadratic
