// The test runner of the core and plot tests. With QUADRATIC_X87_CONTROL set
// (a control word such as 0x027F, 53-bit precision), every test runs with that
// word in the x87, as a foreign library may leave it, and must pass as it
// does by default; after each test the word must still be the one set.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "x87_control.h"

namespace {

using quadratic::test::SetX87Control;
using quadratic::test::X87Control;

class X87Setting : public ::testing::EmptyTestEventListener {
 public:
  explicit X87Setting(std::uint16_t word) : word_(word) {}
  void OnTestStart(const ::testing::TestInfo&) override { SetX87Control(word_); }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    const std::uint16_t now = X87Control();
    SetX87Control(quadratic::test::kDefaultX87Control);
    if (now != word_) {
      std::fprintf(stderr, "%s.%s left the x87 control word at %#06x instead of %#06x\n", info.test_suite_name(),
                   info.name(), now, word_);
      changed_ = true;
    }
  }
  bool changed() const { return changed_; }

 private:
  std::uint16_t word_;
  bool changed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  X87Setting* setting = nullptr;
  if (const char* text = std::getenv("QUADRATIC_X87_CONTROL"); text && quadratic::test::kHasX87) {
    setting = new X87Setting(static_cast<std::uint16_t>(std::strtoul(text, nullptr, 0)));
    ::testing::UnitTest::GetInstance()->listeners().Append(setting);  // owned by gtest
  }
  const int result = RUN_ALL_TESTS();
  return result != 0 || (setting && setting->changed()) ? 1 : result;
}
