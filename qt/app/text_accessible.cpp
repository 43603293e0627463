/*
 * Lets a screen reader read, select and edit two kinds of text box through Qt's text interfaces.
 * The shared base class takes offsets in the said text, clamps and translates them, and calls
 * virtual methods that drive the widget in offsets of the shown text; answers take the opposite
 * way. The coefficient box reads its widget afresh for each query, while the output box caches its
 * said text and refreshes it on first use after a document change. The two functions at the end
 * create the interfaces.
 */
#include "text_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <memory>

#include "russian_text.h"
#include "spoken_text.h"

namespace quadratic {

namespace {

// A text box whose shown text a screen reader gets as said (SaidText for the
// output box, unchanged for a coefficient box); every offset on the bus is
// one of the said text, translated to the shown one for the widget.
class TTextBoxAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit TTextBoxAccessible(QWidget* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

  // The casts move the pointer to the right base before it becomes void*; with several bases the
  // addresses differ, and a plain `this` would make Qt call through the wrong one.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.editable = !ReadOnly();
    state.readOnly = ReadOnly();
    state.multiLine = MultiLine();
    return state;
  }

  QString text(QAccessible::Text t) const override {
    // The value is the same string that the offsets count in, so a reader can mix whole-value and
    // ranged reads.
    if (t == QAccessible::Value) return Said();
    return QAccessibleWidget::text(t);
  }

  // Text interface, in offsets of the said text.
  void selection(int index, int* start, int* end) const override {
    *start = *end = -1;
    int shownStart = 0, shownEnd = 0;
    // There is one selection at most, numbered 0. For another index, or with nothing selected,
    // both results stay -1.
    if (index != 0 || !ShownSelection(shownStart, shownEnd)) return;
    *start = ToSaid(shownStart);
    *end = ToSaid(shownEnd, true);
  }
  int selectionCount() const override {
    int start = 0, end = 0;
    return ShownSelection(start, end) ? 1 : 0;
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    // An empty range at the caret drops the selection and leaves the caret in place.
    if (index == 0) SetShownSelection(ShownCursor(), ShownCursor());
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) SetShownSelection(ToShown(start), ToShown(end, true));
  }
  int cursorPosition() const override { return ToSaid(ShownCursor()); }
  void setCursorPosition(int position) override { SetShownCursor(ToShown(position)); }
  QString text(int start, int end) const override {
    const QString& said = Said();
    start = std::clamp(start, 0, static_cast<int>(said.size()));
    // Clamping `end` from `start` up makes a reversed range empty, and needs `start` clamped
    // first. In a text of 5 characters, 3 to 99 gives the last two.
    end = std::clamp(end, start, static_cast<int>(said.size()));
    return said.mid(start, end - start);
  }
  // Counts said characters: if one sign among ten shown characters is said in seven letters, the
  // result is 16.
  int characterCount() const override { return static_cast<int>(Said().size()); }
  QRect characterRect(int offset) const override { return ShownCharacterRect(ToShown(offset)); }
  int offsetAtPoint(const QPoint& point) const override { return ToSaid(ShownOffsetAt(point)); }
  void scrollToSubstring(int start, int end) override { ScrollToShown(ToShown(start), ToShown(end, true)); }
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    // One run covers the whole text, so the offset asked about makes no difference.
    return kRussianRun;
  }

  // Editable text interface.
  void deleteText(int start, int end) override { replaceText(start, end, QString()); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    if (!ReadOnly()) ReplaceShown(ToShown(start), ToShown(end, true), text);
  }

 protected:
  // The widget's side, in offsets of the shown text.
  virtual bool ReadOnly() const = 0;
  virtual bool MultiLine() const = 0;
  virtual int ShownCursor() const = 0;
  virtual void SetShownCursor(int position) = 0;
  // False means no selection, and the callers then ignore `start` and `end`.
  virtual bool ShownSelection(int& start, int& end) const = 0;
  virtual void SetShownSelection(int start, int end) = 0;  // start == end: none
  virtual QRect ShownCharacterRect(int offset) const = 0;  // screen coordinates
  virtual int ShownOffsetAt(const QPoint& screen) const = 0;
  virtual void ReplaceShown(int start, int end, const QString& text) = 0;
  virtual void ScrollToShown(int start, int end) = 0;
  // The said text, and where it differs from the shown one.
  virtual const QString& Said() const = 0;
  // Used for translating offsets; its own text may be empty, so the words themselves are taken
  // from Said().
  virtual const TSaidText& Stretches() const = 0;

 private:
  int ToSaid(int shown, bool towardEnd = false) const {
    // A negative offset becomes 0 before the cast, which would otherwise turn it into a huge
    // unsigned number. `towardEnd` is set for the end of a range, not for its start or a caret.
    return static_cast<int>(SaidOffset(Stretches(), static_cast<std::size_t>(std::max(shown, 0)), towardEnd));
  }
  int ToShown(int said, bool towardEnd = false) const {
    // Offsets past either end of the said text are drawn in to 0 or its length, so the methods
    // above may pass on what the bus sends.
    const int clamped = std::clamp(said, 0, characterCount());
    return static_cast<int>(ShownOffset(Stretches(), static_cast<std::size_t>(clamped), towardEnd));
  }
};

// A coefficient box: the text is said as typed.
class TCoefficientBoxAccessible : public TTextBoxAccessible {
 public:
  explicit TCoefficientBoxAccessible(QLineEdit* box) : TTextBoxAccessible(box) {}

 protected:
  QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }
  bool ReadOnly() const override { return Box()->isReadOnly(); }
  bool MultiLine() const override { return false; }
  int ShownCursor() const override { return Box()->cursorPosition(); }
  void SetShownCursor(int position) override { Box()->setCursorPosition(position); }
  bool ShownSelection(int& start, int& end) const override {
    if (!Box()->hasSelectedText()) return false;
    start = Box()->selectionStart();
    end = Box()->selectionEnd();
    return true;
  }
  void SetShownSelection(int start, int end) override {
    if (start == end) {
      Box()->deselect();
      // Deselecting alone would leave the caret where it was, not at the position asked for.
      Box()->setCursorPosition(start);
    } else {
      Box()->setSelection(start, end - start);
    }
  }
  // From the caret's rectangle and the font's advances: the box scrolls its
  // text, and only the caret tells by how much.
  QRect ShownCharacterRect(int offset) const override {
    const QString shown = Box()->displayText();
    offset = std::clamp(offset, 0, static_cast<int>(shown.size()));
    const QRect caret = Box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(Box()->font());
    // Where the text's first character would lie, left of the box if scrolled. With the caret at x
    // 40 after two digits 8 wide, the origin is 24, and the character at offset 1 starts at 32.
    const int origin = caret.x() - metrics.horizontalAdvance(shown.left(Box()->cursorPosition()));
    // Past the last character there is nothing to measure; a width of 1 keeps the rectangle from
    // being empty.
    const int width = offset < shown.size() ? metrics.horizontalAdvance(shown.at(offset)) : 1;
    const QPoint topLeft(origin + metrics.horizontalAdvance(shown.left(offset)), caret.y());
    return {Box()->mapToGlobal(topLeft), QSize(width, caret.height())};
  }
  int ShownOffsetAt(const QPoint& screen) const override {
    return Box()->cursorPositionAt(Box()->mapFromGlobal(screen));
  }
  void ReplaceShown(int start, int end, const QString& text) override {
    // Works on a copy and sets the whole text anew: 1 to 2 of "125" replaced by "7" gives "175".
    // QLineEdit then puts the caret at the end and clears its undo history.
    Box()->setText(Box()->text().replace(start, end - start, text));
  }
  void ScrollToShown(int start, int end) override {
    // The box scrolls to follow its caret, so the end is visited first and the start last: if both
    // don't fit, the start is what stays in view. The caret remains there.
    Box()->setCursorPosition(end);
    Box()->setCursorPosition(start);
  }
  const QString& Said() const override {
    // Kept in a member because a reference is returned, and text() gives a temporary. The next
    // call overwrites it.
    said_ = Box()->text();  // shared, not copied
    return said_;
  }
  const TSaidText& Stretches() const override { return none_; }

 private:
  mutable QString said_;
  const TSaidText none_;
};

// The output box: its picture-signs in words, worked out again only when
// the document has changed.
class TOutputBoxAccessible : public TTextBoxAccessible {
 public:
  explicit TOutputBoxAccessible(QPlainTextEdit* box) : TTextBoxAccessible(box) {}

 protected:
  QPlainTextEdit* Box() const { return static_cast<QPlainTextEdit*>(widget()); }
  QTextCursor CursorAt(int start, int end) const {
    // The count includes the document's closing paragraph separator, so the last valid position is
    // one less: 2 for "ab", whose count is 3. QTextCursor refuses positions beyond it, hence the
    // clamping.
    const int last = std::max(0, Box()->document()->characterCount() - 1);
    QTextCursor cursor(Box()->document());
    cursor.setPosition(std::clamp(start, 0, last));
    // The anchor stays at `start` and the caret goes to `end`; equal values give a bare caret
    // without selection.
    cursor.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    return cursor;
  }
  bool ReadOnly() const override { return Box()->isReadOnly(); }
  bool MultiLine() const override { return true; }
  int ShownCursor() const override { return Box()->textCursor().position(); }
  void SetShownCursor(int position) override { Box()->setTextCursor(CursorAt(position, position)); }
  bool ShownSelection(int& start, int& end) const override {
    const QTextCursor cursor = Box()->textCursor();
    if (!cursor.hasSelection()) return false;
    start = cursor.selectionStart();
    end = cursor.selectionEnd();
    return true;
  }
  void SetShownSelection(int start, int end) override { Box()->setTextCursor(CursorAt(start, end)); }
  QRect ShownCharacterRect(int offset) const override {
    const QTextCursor cursor = CursorAt(offset, offset);
    const QRect caret = Box()->cursorRect(cursor);
    const QChar c = Box()->document()->characterAt(cursor.position());
    // At a line's end the character is a paragraph separator, which has no printable width, so 1
    // stands in.
    const int width = c.isPrint() ? QFontMetrics(Box()->font()).horizontalAdvance(c) : 1;
    // Cursor rectangles are relative to the viewport, not to the box with its frame; ShownOffsetAt
    // maps back the same way.
    return {Box()->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height())};
  }
  int ShownOffsetAt(const QPoint& screen) const override {
    return Box()->cursorForPosition(Box()->viewport()->mapFromGlobal(screen)).position();
  }
  // The insertion replaces what the cursor selects, as an ordinary document edit: it can be
  // undone, and contentsChanged marks the said text stale.
  void ReplaceShown(int start, int end, const QString& text) override { CursorAt(start, end).insertText(text); }
  void ScrollToShown(int start, int end) override {
    // The range becomes the box's selection with the caret at its end, and that caret is what the
    // next call brings into view.
    Box()->setTextCursor(CursorAt(start, end));
    Box()->ensureCursorVisible();
  }
  const QString& Said() const override {
    Refresh();
    return said_;
  }
  const TSaidText& Stretches() const override {
    Refresh();
    return stretches_;
  }

 private:
  // Both Said() and Stretches() come through here, so the text and its offsets belong to the same
  // state of the document, whichever is asked for first.
  void Refresh() const {
    QTextDocument* document = Box()->document();
    // True on the first call and after the box is given another document, so a document is not
    // connected again at each query. The lambda holds its own share of the flag and can still
    // write to it after this object is gone.
    if (document != document_) {
      // The flag outlives this interface if the box does.
      QObject::connect(document, &QTextDocument::contentsChanged, Box(), [stale = stale_] { *stale = true; });
      document_ = document;
      *stale_ = true;
    }
    // One request may get here several times, through the count, the text and the translations;
    // unless the document changed, it costs two comparisons.
    if (!*stale_) return;
    stretches_ = SaidText(document->toPlainText().toStdU16String());
    said_ = QString::fromStdU16String(stretches_.text);
    // The words now live in said_; the translations need just the stretches, so a second copy of a
    // long report is not kept.
    stretches_.text.clear();
    *stale_ = false;
  }

  // Compared with the box's current document, never read through.
  mutable const QTextDocument* document_ = nullptr;
  // Starts true, so the first query works the text out.
  std::shared_ptr<bool> stale_ = std::make_shared<bool>(true);
  mutable QString said_;
  mutable TSaidText stretches_;
};

}  // namespace

// The caller takes ownership: MainWindowFactory hands the object to Qt, whose accessibility cache
// deletes it.
QAccessibleInterface* CoefficientBoxAccessible(QLineEdit* box) { return new TCoefficientBoxAccessible(box); }

QAccessibleInterface* OutputBoxAccessible(QPlainTextEdit* box) { return new TOutputBoxAccessible(box); }

}  // namespace quadratic
