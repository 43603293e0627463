#include "graph_accessible.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QGuiApplication>
#include <QPointer>
#include <vector>

#include "glyph_lists.h"
#include "graph_window.h"

namespace quadratic {

namespace {

QString FromCp1251(const std::string& text) {
  QString result;
  result.reserve(static_cast<qsizetype>(text.size()));
  for (const char byte : text) {
    const char16_t c = Cp1251ToUnicode(static_cast<unsigned char>(byte));
    if (c != u'\0') result += QChar(c);
  }
  return result;
}

// A raster position outside the clip volume is invalid, and OpenGL then
// draws none of the caption.
bool AnchorInside(const TViewBounds& view, const TWorldPoint& anchor) {
  return InClipVolume(WorldToGL(view, anchor.x, anchor.y));
}

// One caption of the picture, read live from the window's last paint.
class TCaptionAccessible : public QAccessibleInterface {
 public:
  TCaptionAccessible(TfrmGL* window, int index) : window_(window), index_(index) {}

  bool isValid() const override { return window_ && index_ < ShownCaptions(*window_).size(); }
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
    const QStringList captions = ShownCaptions(*window_);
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
  QPointer<TfrmGL> window_;
  int index_;
};

class TGraphAccessible : public QAccessibleObject {
 public:
  explicit TGraphAccessible(TfrmGL* window) : QAccessibleObject(window) {}

  // By id: at the end of the run the cache may have deleted the captions
  // already, and then an id finds nothing.
  ~TGraphAccessible() override {
    for (const QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  TfrmGL* Window() const { return static_cast<TfrmGL*>(object()); }

  QWindow* window() const override { return Window(); }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
  int childCount() const override { return Window() ? static_cast<int>(ShownCaptions(*Window()).size()) : 0; }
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
    if (!Window()) return {};
    if (t == QAccessible::Name) return Window()->title();
    if (t == QAccessible::Description) return PictureDescription(*Window());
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
  if (auto* window = dynamic_cast<TfrmGL*>(object)) return new TGraphAccessible(window);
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

QStringList ShownCaptions(const TfrmGL& window) {
  QStringList shown;
  for (const TCaption& caption : window.DrawnCaptions())
    if (AnchorInside(window.DrawnView(), caption.anchor)) shown += FromCp1251(caption.text);
  return shown;
}

QString PictureDescription(const TfrmGL& window) {
  if (!window.Context()) return QString::fromUtf8("График не удалось нарисовать: OpenGL недоступен.");
  return ShownCaptions(window).join(u'\n');
}

void PicturePainted(TfrmGL& window) {
  if (!QAccessible::isActive()) return;
  InstallFactory();
  auto* iface = dynamic_cast<TGraphAccessible*>(QAccessible::queryAccessibleInterface(&window));
  if (!iface) return;
  const QString description = PictureDescription(window);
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

QAccessibleInterface* TfrmGL::accessibleRoot() const {
  quadratic::InstallFactory();
  return QAccessible::queryAccessibleInterface(const_cast<TfrmGL*>(this));
}
