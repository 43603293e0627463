#include "main_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <string>
#include <vector>

#include "main_window.h"
#include "russian_text.h"
#include "spoken_text.h"
#include "text_accessible.h"

namespace quadratic {

namespace {

// Set on a control that the design keeps off the accessibility tree.
constexpr char kLeftOff[] = "quadraticLeftOffTheTree";
// Set on the coefficient boxes and on the output box.
constexpr char kCoefficientBox[] = "quadraticCoefficientBox";
constexpr char kOutputBox[] = "quadraticOutputBox";

// The box's first lines are enough for every announcement: the roots of a
// solution come before its 15th line.
constexpr int kAnnouncedLines = 16;

// What the last command said, as a notification: a screen reader speaks a
// notification when it is shown, wherever the focus is.
class TAnnouncementAccessible : public QAccessibleInterface, public TRussianText {
 public:
  explicit TAnnouncementAccessible(TForm1* form) : form_(form) {}

  using TRussianText::text;
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
  }
  QString Said() const override { return said; }

  bool isValid() const override { return form_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return form_ ? form_->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return form_ ? QAccessible::queryAccessibleInterface(form_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? said : QString(); }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    if (said.isEmpty()) state.invisible = true;
    return state;
  }

  QString said;

 private:
  QPointer<TForm1> form_;
};

// The form as a window whose children are its controls but those the
// design leaves off (the "2", which the formula's name already reads), and
// last the notification.
class TMainWindowAccessible : public QAccessibleWidget {
 public:
  explicit TMainWindowAccessible(TForm1* form)
      : QAccessibleWidget(form, QAccessible::Window), announcement_(new TAnnouncementAccessible(form)) {
    announcementId_ = QAccessible::registerAccessibleInterface(announcement_);
  }
  // By id: at the end of the run the cache may have deleted it already.
  ~TMainWindowAccessible() override { QAccessible::deleteAccessibleInterface(announcementId_); }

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

  void Announce(const QString& text) {
    if (!QAccessible::accessibleInterface(announcementId_)) return;
    announcement_->said = text;
    QAccessibleEvent shown(announcement_, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
  }

 private:
  std::vector<QAccessibleInterface*> Shown() const {
    std::vector<QAccessibleInterface*> shown;
    for (int i = 0, n = QAccessibleWidget::childCount(); i < n; ++i) {
      QAccessibleInterface* c = QAccessibleWidget::child(i);
      if (c && !c->object()->property(kLeftOff).toBool()) shown.push_back(c);
    }
    if (QAccessible::accessibleInterface(announcementId_)) shown.push_back(announcement_);
    return shown;
  }

  TAnnouncementAccessible* announcement_;
  QAccessible::Id announcementId_ = 0;
};

QAccessibleInterface* MainWindowFactory(const QString&, QObject* object) {
  if (auto* form = dynamic_cast<TForm1*>(object)) return new TMainWindowAccessible(form);
  if (!object->isWidgetType()) return nullptr;
  if (object->property(kCoefficientBox).toBool()) return CoefficientBoxAccessible(static_cast<QLineEdit*>(object));
  if (object->property(kOutputBox).toBool()) return OutputBoxAccessible(static_cast<QPlainTextEdit*>(object));
  return nullptr;
}

// What Qt tells the bus, but for notices a screen reader would only spend
// its time on or speak twice:
//   - Qt selects a coefficient box's text when Tab enters it and deselects
//     it when the focus leaves, and tells of each before it tells of the
//     focus: Orca then says "Текст не выделен" for the box left and "6
//     выделен" for the box entered, and then the box with its selection
//     again. A selection change of a box that is not the one just focused
//     goes no further; the user's own selecting in the focused box does.
//   - Solve and Properties fill the output box line by line while the focus
//     is on a button: each line is a text and a caret notice, which Orca
//     takes in turn (some 25 ms each) and ignores, since the box is not
//     focused, before it gets to the notification that tells of the result.
//     Text notices of the output box go on only while it has the focus.
//   - Qt's table notices, which its bus ignores, and which Qt would apply a
//     second time to the table on the way there.
bool PassedOn(const QAccessibleEvent& event) {
  static QPointer<QObject> focused;
  const QAccessible::Event type = event.type();
  const QObject* object = event.object();
  if (type == QAccessible::Focus) focused = event.object();
  if (type == QAccessible::TableModelChanged) return false;
  if (!object || !object->isWidgetType()) return true;
  const auto* widget = static_cast<const QWidget*>(object);
  if (type == QAccessible::TextSelectionChanged && object->property(kCoefficientBox).toBool())
    return widget->hasFocus() && focused == object;
  const bool textNotice = type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
                          type == QAccessible::TextUpdated || type == QAccessible::TextCaretMoved ||
                          type == QAccessible::TextSelectionChanged;
  if (textNotice && object->property(kOutputBox).toBool()) return widget->hasFocus();
  return true;
}

void PassOnWhatIsHeard(QAccessibleEvent* event) {
  if (!PassedOn(*event)) return;
  // The handler stands in front of the bus; with it out of the way for one
  // call, the event takes Qt's own path there.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(PassOnWhatIsHeard);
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

std::string TextOf(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

void DescribeMainWindow(TForm1& form, const std::array<QWidget*, kControlCount>& controls) {
  // After the application's own widget factory, which would otherwise be
  // asked first; the form is still unseen, so no interface of it is cached.
  static const bool installed = [] {
    QAccessible::installFactory(MainWindowFactory);
    QAccessible::installUpdateHandler(PassOnWhatIsHeard);
    return true;
  }();
  (void)installed;

  for (std::size_t i = 0; i < kControlCount; ++i) {
    const TControlDesign& design = kMainControls[i];
    if (design.accessibleName.empty())
      controls[i]->setProperty(kLeftOff, true);
    else if (design.accessibleName != design.text)
      controls[i]->setAccessibleName(
          QString::fromUtf8(design.accessibleName.data(), static_cast<qsizetype>(design.accessibleName.size())));
    if (design.kind == ckEdit) controls[i]->setProperty(kCoefficientBox, true);
    if (design.kind == ckOutputBox) controls[i]->setProperty(kOutputBox, true);
    // Setting a box's text or focus has made Qt's own interface of it
    // already; without it in the cache the factory makes ours.
    if (design.kind == ckEdit || design.kind == ckOutputBox)
      if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(controls[i]))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }

  auto* enter = new TEnterPresses(&form);
  for (std::size_t i = 0; i < kControlCount; ++i)
    if (kMainControls[i].kind == ckButton) controls[i]->installEventFilter(enter);
}

void AnnounceResult(TForm1& form, TCommand command) {
  if (!QAccessible::isActive()) return;
  auto* window = dynamic_cast<TMainWindowAccessible*>(QAccessible::queryAccessibleInterface(&form));
  if (!window) return;
  std::vector<std::string> lines;
  for (QTextBlock block = form.RichEdit1->document()->begin();
       block.isValid() && lines.size() < static_cast<std::size_t>(kAnnouncedLines); block = block.next())
    lines.push_back(block.text().toStdString());
  window->Announce(QString::fromStdString(ResultAnnouncement(command, lines)));
}

QString ErrorDescription(const TForm1& form, std::string_view message) {
  const std::string a = TextOf(form.Edit1), b = TextOf(form.Edit2), c = TextOf(form.Edit3);
  return QString::fromStdString(RefusalDescription(message, {a, b, c}));
}

}  // namespace quadratic
