// The language every text of the program is declared in for a screen
// reader: one attribute run over the whole text, "language:ru", so that a
// screen reader can choose a Russian voice whatever the desktop's locale
// (Qt 6.4 offers no other place to say it: the bus's object attributes are
// always empty), and so that one splitting a text by language keeps all of
// it.
//
// TRussianText is the text interface of an accessible object that only has
// a text to be read: `Said()` gives it, nothing is selected or edited.
#pragma once

#include <QAccessible>
#include <QString>
#include <algorithm>

namespace quadratic {

inline const QString kRussianRun = QStringLiteral("language:ru;");

class TRussianText : public QAccessibleTextInterface {
 public:
  virtual QString Said() const = 0;

  void selection(int, int* start, int* end) const override { *start = *end = -1; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override {
    const QString said = Said();
    start = std::clamp(start, 0, static_cast<int>(said.size()));
    end = std::clamp(end, start, static_cast<int>(said.size()));
    return said.mid(start, end - start);
  }
  int characterCount() const override { return static_cast<int>(Said().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return kRussianRun;
  }
};

}  // namespace quadratic
