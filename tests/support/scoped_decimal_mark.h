// Sets quadratic::DecimalMark for one scope and puts back what it was, so a
// failed assertion that leaves the scope early cannot leave "," set for the
// tests after it in the same process.
#pragma once

#include "number_text.h"

namespace testsupport {

class ScopedDecimalMark {
 public:
  explicit ScopedDecimalMark(char mark) : saved_(quadratic::DecimalMark) { quadratic::DecimalMark = mark; }
  ~ScopedDecimalMark() { quadratic::DecimalMark = saved_; }
  ScopedDecimalMark(const ScopedDecimalMark&) = delete;
  ScopedDecimalMark& operator=(const ScopedDecimalMark&) = delete;

  // Another mark within the same scope; the one from before the scope still comes back.
  void Set(char mark) { quadratic::DecimalMark = mark; }

 private:
  char saved_;
};

}  // namespace testsupport
