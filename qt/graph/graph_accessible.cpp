/*
 * Answers a screen reader's questions about a graph window from a shared map that leads from each
 * described window to its last drawn picture, so the words are worked out afresh at each query.
 * The factory makes an interface only for a window already in that map; that interface creates its
 * caption children on demand and holds the index of the focused one. After a paint, the new
 * description is compared with the last one announced, and events go out only on a difference. A
 * window has to be described before it is first queried and forgotten before its picture is
 * destroyed.
 */
#include "graph_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "picture_words.h"
#include "russian_text.h"

namespace quadratic {

namespace {

// The windows described, each with what its last paint drew.
std::unordered_map<const QWindow*, const TDrawnPicture*>& Described() {
  // Built on first use and shared by the whole process. The pointers are borrowed: erasing an
  // entry frees neither the window nor the picture.
  static std::unordered_map<const QWindow*, const TDrawnPicture*> described;
  return described;
}

// Null stands for both no window and a window not described, so callers need a single check.
const TDrawnPicture* DrawnIn(const QWindow* window) {
  if (!window) return nullptr;
  const auto found = Described().find(window);
  return found == Described().end() ? nullptr : found->second;
}

QStringList ShownIn(const QWindow* window) {
  const TDrawnPicture* drawn = DrawnIn(window);
  return drawn ? ShownWords(*drawn) : QStringList();
}

class TGraphAccessible;
TGraphAccessible* GraphInterfaceOf(QWindow* window);
int FocusedIn(QWindow* window);

// One caption of the picture in words, read live from the window's last
// paint; Tab gives it the focus.
class TCaptionAccessible : public QAccessibleInterface, public TRussianText {
 public:
  // The index is a position among the captions shown now, not a tie to one caption: after a
  // repaint the same object may say other words.
  TCaptionAccessible(QWindow* window, int index) : window_(window), index_(index) {}

  using TRussianText::text;
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: the text interface is a second base at its own address, so a plain `this`
    // turned into void* would point at the wrong part.
    return type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
  }
  QString Said() const override { return text(QAccessible::Name); }

  // When a repaint shows fewer captions, the surplus interfaces stay allocated but turn invalid;
  // they become valid again if the count grows back.
  bool isValid() const override { return window_ && index_ < ShownIn(window_).size(); }
  // With no QObject behind it, a caption can't be looked up by object, so the window's interface
  // registers it by hand and keeps its id.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return window_; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !window_) return {};
    const QStringList captions = ShownIn(window_);
    return index_ < captions.size() ? captions.at(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return window_ ? window_->geometry() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.focusable = true;
    if (!isValid()) state.invisible = true;
    // A caption counts as focused only while its window is the active one, though the index is
    // kept in the meantime.
    if (window_ && window_->isActive() && FocusedIn(window_) == index_) state.focused = true;
    return state;
  }

 private:
  QPointer<QWindow> window_;
  int index_;
};

class TGraphAccessible : public QAccessibleObject {
 public:
  explicit TGraphAccessible(QWindow* window) : QAccessibleObject(window) {}

  // By id: at the end of the run the cache may have deleted the captions
  // already, and then an id finds nothing.
  ~TGraphAccessible() override {
    for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  QWindow* Window() const { return static_cast<QWindow*>(object()); }

  QWindow* window() const override { return Window(); }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
  int childCount() const override { return static_cast<int>(ShownIn(Window()).size()); }
  QAccessibleInterface* child(int index) const override {
    // Fills the list up to the index asked for: a first call with 2 creates captions 0, 1 and 2,
    // so that position in the list always equals the caption's own index.
    if (index < 0 || index >= childCount()) return nullptr;
    // Children live as long as the window's interface; the cache holds them.
    while (captions_.size() <= static_cast<std::size_t>(index)) {
      auto* caption = new TCaptionAccessible(Window(), static_cast<int>(captions_.size()));
      ids_.push_back(QAccessible::registerAccessibleInterface(caption));
      captions_.push_back(caption);
    }
    return captions_[static_cast<std::size_t>(index)];
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    // A caption made earlier but beyond the present count answers -1, in step with childCount.
    for (std::size_t i = 0; i < captions_.size(); ++i)
      if (captions_[i] == child) return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
    return -1;
  }
  QString text(QAccessible::Text t) const override {
    const TDrawnPicture* drawn = DrawnIn(Window());
    if (!drawn) return {};
    if (t == QAccessible::Name) return Window()->title();
    if (t == QAccessible::Description) return PictureDescription(*drawn);
    return {};
  }
  QRect rect() const override { return Window() ? Window()->geometry() : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Window; }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!Window() || !Window()->isVisible()) state.invisible = true;
    if (Window() && Window()->isActive()) state.active = true;
    return state;
  }
  QAccessibleInterface* focusChild() const override { return child(focused); }

  // What the bus was last told, so a repaint of the same picture says nothing.
  QString told;
  // No real count equals -1, so the first description announced also announces the children.
  int toldCount = -1;
  // The caption that has the focus: the formula when the window opens,
  // then the one Tab last moved to.
  int focused = 0;

 private:
  mutable std::vector<QAccessibleInterface*> captions_;
  mutable std::vector<QAccessible::Id> ids_;
};

TGraphAccessible* GraphInterfaceOf(QWindow* window) {
  // The query creates the interface if the cache has none yet; the cast gives null when there is
  // none or it is of another class.
  return dynamic_cast<TGraphAccessible*>(QAccessible::queryAccessibleInterface(window));
}

int FocusedIn(QWindow* window) {
  const TGraphAccessible* iface = GraphInterfaceOf(window);
  // -1 matches no caption index, so without an interface no caption reports the focus.
  return iface ? iface->focused : -1;
}

QAccessibleInterface* GraphFactory(const QString&, QObject* object) {
  auto* window = qobject_cast<QWindow*>(object);
  if (window && DrawnIn(window)) return new TGraphAccessible(window);
  // Null leaves the object to Qt's other factories.
  return nullptr;
}

void InstallFactory() {
  // The static's initialiser runs once, so every entry point may call this freely.
  static const bool installed = [] {
    QAccessible::installFactory(GraphFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace

QStringList ShownCaptions(const TDrawnPicture& drawn) {
  QStringList shown;
  for (const std::u16string& caption : quadratic::ShownCaptions(drawn.frame.view, drawn.frame.captions))
    shown += QString::fromStdU16String(caption);
  return shown;
}

QStringList ShownWords(const TDrawnPicture& drawn) {
  QStringList shown;
  for (const std::string& words : ShownCaptionWords(drawn.record, drawn.frame.view, drawn.frame.captions))
    shown += QString::fromStdString(words);
  return shown;
}

QString PictureDescription(const TDrawnPicture& drawn) {
  if (!drawn.drawable) return QString::fromUtf8("График не удалось нарисовать: OpenGL недоступен.");
  return ShownWords(drawn).join(u'\n');
}

void DescribeGraphWindow(QWindow& window, const TDrawnPicture& drawn) { Described()[&window] = &drawn; }

// An interface still in the cache then finds no picture: it has no name, no description and no
// children, and its captions turn invalid.
void ForgetGraphWindow(QWindow& window) { Described().erase(&window); }

QAccessibleInterface* GraphAccessibleRoot(QWindow& window) {
  InstallFactory();
  return QAccessible::queryAccessibleInterface(&window);
}

void PicturePainted(QWindow& window) {
  if (!QAccessible::isActive()) return;
  InstallFactory();
  const TDrawnPicture* drawn = DrawnIn(&window);
  auto* iface = dynamic_cast<TGraphAccessible*>(QAccessible::queryAccessibleInterface(&window));
  if (!drawn || !iface) return;
  const QString description = PictureDescription(*drawn);
  if (description == iface->told) return;
  // Recorded before the events go out, so a repaint set off by a listener finds the words already
  // told.
  iface->told = description;
  QAccessibleEvent changed(&window, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
  const int count = iface->childCount();
  if (count != iface->toldCount) {
    iface->toldCount = count;
    // Done before the reorder event, so a listener asking for the focused child gets an existing
    // one: going from 4 captions to 2, focus 3 falls back to 0 while focus 1 stays.
    if (iface->focused >= count) iface->focused = 0;
    QAccessibleEvent reordered(&window, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
  }
}

void MovePointFocus(QWindow& window, bool forward) {
  if (!QAccessible::isActive()) return;
  InstallFactory();
  TGraphAccessible* iface = GraphInterfaceOf(&window);
  const int count = iface ? iface->childCount() : 0;
  // An empty picture has to leave here, since both the clamp and the remainder below need at least
  // one caption.
  if (count == 0) return;
  // Stepping back adds count - 1 to keep the sum from going negative: with 3 captions, back from 0
  // gives (0 + 2) % 3 = 2, and forward from 2 gives 3 % 3 = 0.
  iface->focused = (std::clamp(iface->focused, 0, count - 1) + (forward ? 1 : count - 1)) % count;
  QAccessibleEvent focus(iface->child(iface->focused), QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

}  // namespace quadratic
