#include "graph_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <unordered_map>
#include <vector>

#include "picture_words.h"

namespace quadratic {

namespace {

// The windows described, each with what its last paint drew.
std::unordered_map<const QWindow*, const TDrawnPicture*>& Described() {
  static std::unordered_map<const QWindow*, const TDrawnPicture*> described;
  return described;
}

const TDrawnPicture* DrawnIn(const QWindow* window) {
  if (!window) return nullptr;
  const auto found = Described().find(window);
  return found == Described().end() ? nullptr : found->second;
}

QStringList ShownIn(const QWindow* window) {
  const TDrawnPicture* drawn = DrawnIn(window);
  return drawn ? ShownCaptions(*drawn) : QStringList();
}

// One caption of the picture, read live from the window's last paint.
class TCaptionAccessible : public QAccessibleInterface {
 public:
  TCaptionAccessible(QWindow* window, int index) : window_(window), index_(index) {}

  bool isValid() const override { return window_ && index_ < ShownIn(window_).size(); }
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
    if (!isValid()) state.invisible = true;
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

  // What the bus was last told, so a repaint of the same picture says nothing.
  QString told;
  int toldCount = -1;

 private:
  mutable std::vector<QAccessibleInterface*> captions_;
  mutable std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* GraphFactory(const QString&, QObject* object) {
  auto* window = qobject_cast<QWindow*>(object);
  if (window && DrawnIn(window)) return new TGraphAccessible(window);
  return nullptr;
}

void InstallFactory() {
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

QString PictureDescription(const TDrawnPicture& drawn) {
  if (!drawn.drawable) return QString::fromUtf8("График не удалось нарисовать: OpenGL недоступен.");
  return QString::fromStdU16String(quadratic::PictureDescription(drawn.frame.view, drawn.frame.captions));
}

void DescribeGraphWindow(QWindow& window, const TDrawnPicture& drawn) { Described()[&window] = &drawn; }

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
  iface->told = description;
  QAccessibleEvent changed(&window, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&changed);
  const int count = iface->childCount();
  if (count != iface->toldCount) {
    iface->toldCount = count;
    QAccessibleEvent reordered(&window, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reordered);
  }
}

}  // namespace quadratic
