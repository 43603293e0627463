#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

#include "bit_cast.h"
#include "number_text.h"
#include "quadratic.h"

namespace quadratic {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Every field, in record order, with its name for messages.
struct FieldInfo {
  const char* name;
  double TQuadratic::*member;
};
#define FIELD(f) \
  FieldInfo { #f, &TQuadratic::f }
constexpr FieldInfo kFieldInfo[] = {
    FIELD(a),  FIELD(b),  FIELD(c),    FIELD(Discr), FIELD(x0),   FIELD(y0),   FIELD(x1), FIELD(y1),
    FIELD(x2), FIELD(y2), FIELD(xs),   FIELD(ys),    FIELD(x3),   FIELD(y3),   FIELD(x4), FIELD(y4),
    FIELD(x5), FIELD(y5), FIELD(xMax), FIELD(xMin),  FIELD(yMax), FIELD(yMin),
};
#undef FIELD
constexpr int kFields = 22;
static_assert(sizeof(TQuadratic) == kFields * sizeof(double) && std::size(kFieldInfo) == kFields);

double Field(const TQuadratic& q, int i) { return q.*kFieldInfo[i].member; }
double& Field(TQuadratic& q, int i) { return q.*kFieldInfo[i].member; }
const char* FieldName(int i) { return kFieldInfo[i].name; }

// Compares every field bit for bit, so the sign of a zero counts; any NaN
// matches any NaN.
void ExpectRecord(const TQuadratic& got, const TQuadratic& want) {
  for (int i = 0; i < kFields; ++i) {
    const double g = Field(got, i), w = Field(want, i);
    if (std::isnan(g) && std::isnan(w)) continue;
    EXPECT_EQ(BitCast<std::uint64_t>(g), BitCast<std::uint64_t>(w))
        << FieldName(i) << ": got " << NumberToText(g) << " (" << g << "), want " << NumberToText(w);
  }
}

// A record whose every field is a marker, so that a field a solve must not
// write shows up as changed.
TQuadratic Marked() {
  TQuadratic q{};
  for (int i = 0; i < kFields; ++i) Field(q, i) = 1000 + i;
  return q;
}

struct SolveRow {
  const char* name;
  const char *a, *b, *c;
  TQuadratic before;
  TQuadratic after;
};

// 1000 + i marks field i as left alone.
const SolveRow kSolveRows[] = {
    {"defaults", "-1", "6", "-5", TQuadratic{}, {-1, 6, -5, 16, 3, 4, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 4, 0}},
    {"two roots keep the other fields", "-1", "6", "-5", Marked(), {-1,   6,    -5,   16,   3,    4,    1,    0,
                                                                    5,    0,    1010, 1011, 1012, 1013, 1014, 1015,
                                                                    1016, 1017, 5,    1,    4,    0}},
    {"one root", "1", "-2", "1", Marked(), {1, -2, 1, 0, 1, 0, 1006, 1007, 1008, 1009, 1,
                                            0, 0,  1, 2, 1, 3, 4,    3,    -3,   4,    0}},
    {"no roots", "1", "2", "5", TQuadratic{}, {1, 2, 5, -16, -1, 4, 0, 0, 0, 0, 0, 0, 0, 5, 0, 5, 1, 8, 1, -1, 8, 0}},
    // An earlier one-root solve left xs = 7; it no longer widens the picture.
    {"no roots after a stale single root",
     "1",
     "2",
     "5",
     {1, -14, 49, 0, 7, 0, 0, 0, 0, 0, 7, 0, 0, 49, 8, 1, 9, 4, 9, -9, 49, 0},
     {1, 2, 5, -16, -1, 4, 0, 0, 0, 0, 7, 0, 0, 5, 0, 5, 1, 8, 1, -1, 8, 0}},
    // The x extent covers the vertex and every extra point.
    {"vertex left of the y axis", "1", "30", "300", TQuadratic{}, {1, 30, 300, -300, -15, 75,  0,  0,  0,   0,   0,
                                                                   0, 0,  300, -14,  76,  -13, 79, 15, -15, 300, 0}},
    {"downward, one root", "-2", "4", "-2", TQuadratic{}, {-2, 4, -2, 0, 1,  -0.0, 0,  0, 0,  0, 1,
                                                           0,  0, -2, 2, -2, 3,    -8, 3, -3, 0, -8}},
    // Extended intermediates decide the last digits: with double arithmetic
    // x1 would be 0.16227766016837952.
    {"extended roots",
     "1",
     "6",
     "-1",
     TQuadratic{},
     {1,
      6,
      -1,
      40,
      -3,
      -10,
      0.16227766016837933,
      0,
      -6.162277660168379,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0,
      0.16227766016837933,
      -6.162277660168379,
      0,
      -10}},
    // (4a)c is 1 + 2^-54 in extended precision, so D < 0 and no single root;
    // with double arithmetic D would be 0.
    {"extended case",
     "0.1",
     "1",
     "2.5",
     {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
      0,    1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020, 1021},
     {0.1,  1, 2.5, -0x1p-54, -5, 1.3877787807814457e-16, 1006, 1007, 1008, 1009,
      1010, 0, 0,   2.5,      -4, 0.10000000000000009,    -3,   0.4,  5,    -5,
      2.5,  0}},
    // (4 inf) 0 is NaN: the one-root and extra-point steps run, not the
    // two-root one; NaN loses every max and wins every min.
    {"NaN discriminant", "1e400", "0", "0", TQuadratic{}, {INFINITY, 0,        0,    kNaN, -0.0,     kNaN, 0, 0,
                                                           0,        0,        kNaN, 0,    0,        kNaN, 1, INFINITY,
                                                           2,        INFINITY, 2,    -2,   INFINITY, kNaN}},
};

TEST(SolveQuadratic, WritesTheFieldsOfItsCase) {
  for (const SolveRow& row : kSolveRows) {
    SCOPED_TRACE(row.name);
    TQuadratic q = row.before;
    EXPECT_EQ(SolveQuadratic(q, row.a, row.b, row.c), TSolveOutcome::soSolved);
    ExpectRecord(q, row.after);
  }
}

TEST(SolveQuadratic, SecondIdenticalSolveWritesTheSameValues) {
  TQuadratic q{};
  SolveQuadratic(q, "-1", "6", "-5");
  const TQuadratic first = q;
  SolveQuadratic(q, "-1", "6", "-5");
  ExpectRecord(q, first);
}

TEST(SolveQuadratic, ZeroAStopsBeforeBAndC) {
  struct Row {
    const char* a;
    double stored;
  } rows[] = {{"0", 0.0}, {"-0", -0.0}, {"1e-400", 0.0}, {" -.e7 ", -0.0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.a);
    TQuadratic q = Marked();
    EXPECT_EQ(SolveQuadratic(q, row.a, "abc", "x"), TSolveOutcome::soZeroA);
    TQuadratic want = Marked();
    want.a = row.stored;
    ExpectRecord(q, want);
  }
}

TEST(SolveQuadratic, FailedConversionKeepsWhatWasStored) {
  struct Row {
    const char *a, *b, *c, *bad;
    bool storesA, storesB;
  } rows[] = {
      {"abc", "6", "-5", "abc", false, false},
      {"2", "abc", "-5", "abc", true, false},
      {"2", "3", "1,5", "1,5", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.bad);
    TQuadratic q = Marked();
    try {
      SolveQuadratic(q, row.a, row.b, row.c);
      ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& error) {
      EXPECT_EQ(std::string(error.what()), std::string("'") + row.bad + "' is not a valid floating point value");
    }
    TQuadratic want = Marked();
    if (row.storesA) want.a = 2;
    if (row.storesB) want.b = 3;
    ExpectRecord(q, want);
  }
}

TEST(SolveQuadratic, TheProgramRecordStartsAtPositiveZero) {
  for (int i = 0; i < kFields; ++i) EXPECT_EQ(BitCast<std::uint64_t>(Field(Quad, i)), 0u) << FieldName(i);
}

}  // namespace
}  // namespace quadratic
