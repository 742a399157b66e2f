/*
 * Checks the 80-bit extended floating point arithmetic: text conversion, rounding, target images,
 * integer conversion and operations by machine mode. Small helpers build values from their bits or
 * from text and turn results back into bits, and most tests run a table of cases through them.
 * Where possible the expected results come from elsewhere, namely 128-bit integer arithmetic and
 * the host's own printf. The rounding precision, the last error code and the diagnostics stream
 * are global, so the fixture sets up the state before a test and catches messages in memory. Tests
 * that expect the process to exit point the stream back to stderr first.
 */
#include "tree/real.h"

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "rtl/rtl.h"
#include "tree/tree.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// An extended value from its sign, biased exponent and 80-bit significand
// (the top 64 bits, then the low 16).
real_value ext(bool negative, int exponent, uint64_t high, uint16_t low = 0) {
  // Clearing the whole object matters, because same() compares all its bytes and not only the ones
  // written below.
  real_value r{};
  r.ext[0] = low;
  for (int i = 0; i < 4; i++) r.ext[1 + i] = uint16_t(high >> (16 * i));
  // The exponent is biased by 16383 and the leading bit of the significand is explicit. So 1.5 is
  // ext(false, 0x3fff, 0xc000000000000000).
  r.ext[5] = uint16_t((negative ? 0x8000 : 0) | exponent);
  return r;
}

real_value parse(const char *text) {
  real_value r{};
  // 80 bits is the full working precision, so nothing is narrowed here. Tests that want a target
  // format narrow the result afterwards or use sf_parse and df_parse.
  asctoe(text, r.ext, 80);
  return r;
}

// digits counts the places after the decimal point, so 1 place for 48 gives "4.8e1".
std::string text_of(const real_value &x, int digits) {
  char buf[real_text_size];
  etoasc(x.ext, buf, digits);
  return buf;
}

uint64_t df_bits(const real_value &x) {
  uint32_t w[2];
  real_to_target_df_words(x, w);
  // The target words come low half first, so the second one holds the sign and exponent.
  return uint64_t(w[1]) << 32 | w[0];
}

real_value df_value(uint64_t bits) {
  uint32_t w[2] = {uint32_t(bits), uint32_t(bits >> 32)};
  return real_from_target_df_words(w);
}

uint32_t sf_parse(const char *text) {
  uint16_t image[2];
  // Reading at 24 bits rounds the text once, straight to single. This is a different path from
  // parse followed by narrowing, and the tests compare the two.
  asctoe(text, image, 24);
  return uint32_t(image[0]) | uint32_t(image[1]) << 16;
}

uint64_t df_parse(const char *text) {
  uint16_t image[4];
  asctoe(text, image, 53);
  uint64_t bits = 0;
  // The image has its least significant halfword first, so the loop runs from index 3 down to 0.
  for (int i = 4; i-- > 0;) bits = bits << 16 | image[i];
  return bits;
}

// Compares bits, not values: +0 differs from -0, and NaNs with different significands differ. ecmp
// would call the zeros equal and the NaNs unordered.
bool same(const real_value &a, const real_value &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Gives failures a readable form, sign and exponent first. The padding words are left out, so
// equal texts do not prove equal objects.
std::string hex_of(const real_value &x) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04x %04x%04x%04x%04x%04x", x.ext[5], x.ext[4], x.ext[3], x.ext[2],
                x.ext[1], x.ext[0]);
  return buf;
}

const real_value one = ext(false, 0x3fff, 0x8000000000000000);
const real_value two = ext(false, 0x4000, 0x8000000000000000);
// An infinity has the largest exponent and a significand of zero. With a significand that is not
// zero the same exponent means NaN.
const real_value pos_inf = ext(false, 0x7fff, 0);
const real_value neg_inf = ext(true, 0x7fff, 0);
const real_value pos_zero = ext(false, 0, 0);
const real_value neg_zero = ext(true, 0, 0);

class Real : public ::testing::Test {
 protected:
  void SetUp() override {
    real_reset();
    reset_option_variables();
    diag_initialize_global_context();
    // File name and line are fixed so that the messages begin with the "t.c:3:" the tests expect.
    current_input_name = "t.c";
    current_line = 3;
    stream = open_memstream(&text, &size);
    global_diag_buffer->stream = stream;
  }
  void TearDown() override {
    // The buffer has to stop using the memory stream before that stream is closed. The text is
    // freed last, since closing still writes to it.
    global_diag_buffer->stream = stderr;
    std::fclose(stream);
    std::free(text);
    current_input_name = nullptr;
    current_line = 0;
  }
  // The diagnostics written since the last call.
  std::string messages() {
    // Without the flush, text and size would not yet include the latest messages. Remembering how
    // much was seen makes the next call return only what is new.
    std::fflush(stream);
    std::string all(text, size);
    std::string fresh = all.substr(seen);
    seen = all.size();
    return fresh;
  }

  FILE *stream = nullptr;
  char *text = nullptr;
  size_t size = 0, seen = 0;
};

}  // namespace

// ---------------------------------------------------------------------
// Target images.

TEST_F(Real, TargetImagesOfDecimalConstants) {
  // Each text is read at 80 bits and narrowed, and also read straight at
  // the target precision; both must give the same image.
  struct {
    const char *text;
    uint32_t sf;
    uint64_t df;
  } cases[] = {
      {"0.1", 0x3dcccccd, 0x3fb999999999999a},
      {"1", 0x3f800000, 0x3ff0000000000000},
      {"-0", 0x80000000, 0x8000000000000000},
      {"1.5", 0x3fc00000, 0x3ff8000000000000},
      {"0x1.8p1", 0x40400000, 0x4008000000000000},
      {"1e39", 0x7f800000, 0x48078287f49c4a1d},
      {"-1e39", 0xff800000, 0xc8078287f49c4a1d},
      {"1e-45", 0x00000001, 0x3696d601ad376ab9},
      {"7e-46", 0x00000000, 0x368ff868bf4d956a},            // below half the smallest denormal
      {"1.1754942e-38", 0x007fffff, 0x380fffffbb1dd6a1},   // largest single denormal
      {"1.17549435e-38", 0x00800000, 0x380fffffff9fdba8},  // smallest single normal
      {"3.4028234e38", 0x7f7fffff, 0x47efffffd586b834},
      {"3.40282357e38", 0x7f800000, 0x47effffff058f701},   // past the largest single
      {"16777217", 0x4b800000, 0x4170000010000000},        // 2^24 + 1: ties to even, down
      {"16777219", 0x4b800002, 0x4170000030000000},        // 2^24 + 3: ties to even, up
      {"4.9406564584124654e-324", 0, 0x0000000000000001},
      {"2.2250738585072009e-308", 0, 0x000fffffffffffff},
      {"2.2250738585072014e-308", 0, 0x0010000000000000},
      {"1.7976931348623157e308", 0x7f800000, 0x7fefffffffffffff},
      {"1.8e308", 0x7f800000, 0x7ff0000000000000},
      {"9007199254740993", 0x5a000000, 0x4340000000000000},  // 2^53 + 1 rounds to 2^53
      {"9007199254740995", 0x5a000000, 0x4340000000000002},  // 2^53 + 3 rounds up
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // The value goes through two roundings, first to 80 bits and then to the target. The direct
    // readings below round once, so agreement shows that these texts suffer no double rounding.
    real_value x = parse(c.text);
    EXPECT_EQ(real_to_target_sf_word(x), c.sf);
    EXPECT_EQ(df_bits(x), c.df);
    EXPECT_EQ(sf_parse(c.text), c.sf);
    EXPECT_EQ(df_parse(c.text), c.df);
  }
}

TEST_F(Real, ExtendedImages) {
  struct {
    real_value x;
    // w0 and w1 are the low and high half of the 64-bit significand, and w2 has the sign and
    // exponent. The infinity shows the difference in form: its significand is zero internally, but
    // the image has the leading bit set.
    uint32_t w0, w1, w2;
  } cases[] = {
      {one, 0x00000000, 0x80000000, 0x00003fff},
      {real_negate(two), 0x00000000, 0x80000000, 0x0000c000},
      {pos_inf, 0x00000000, 0x80000000, 0x00007fff},
      // 64 bits kept: the low word of the 80-bit significand rounds, ties to even.
      {ext(false, 0x3fff, 0x8000000000000001, 0x8000), 0x00000002, 0x80000000, 0x00003fff},
      {ext(false, 0x3fff, 0x8000000000000000, 0x8000), 0x00000000, 0x80000000, 0x00003fff},
      {ext(false, 0x3fff, 0xffffffffffffffff, 0x8000), 0x00000000, 0x80000000, 0x00004000},
      // Denormals carry the leading bit as a fraction bit.
      {ext(false, 0, 0x8000000000000000), 0x00000000, 0x40000000, 0x00000000},
      {ext(false, 0x7ffe, 0xffffffffffffffff, 0xffff), 0x00000000, 0x80000000, 0x00007fff},
  };
  // For the carry case, 64 one bits plus a half round up past the top. The significand becomes
  // 0x80000000 00000000 and the exponent goes from 0x3fff to 0x4000.
  for (const auto &c : cases) {
    SCOPED_TRACE(hex_of(c.x));
    uint32_t xf[3], tf[4];
    real_to_target_xf_words(c.x, xf);
    real_to_target_tf_words(c.x, tf);
    EXPECT_EQ(xf[0], c.w0);
    EXPECT_EQ(xf[1], c.w1);
    EXPECT_EQ(xf[2], c.w2);
    EXPECT_EQ(tf[0], c.w0);
    EXPECT_EQ(tf[1], c.w1);
    EXPECT_EQ(tf[2], c.w2);
    // The wider format uses the same three words as the shorter one, and its fourth word must be
    // written as zero.
    EXPECT_EQ(tf[3], 0u);
  }
}

TEST_F(Real, NaNImages) {
  real_value nan = ext(false, 0x7fff, 0xc000000000000000);
  real_value negative_nan = real_negate(nan);
  // The single and double images keep the sign of the NaN in its usual place, unlike the extended
  // image below.
  EXPECT_EQ(real_to_target_sf_word(nan), 0x7fc00000u);
  EXPECT_EQ(real_to_target_sf_word(negative_nan), 0xffc00000u);
  EXPECT_EQ(df_bits(nan), 0x7ff8000000000000u);
  EXPECT_EQ(df_bits(negative_nan), 0xfff8000000000000u);
  // The x87 default NaN is negative; the sign asked for sits in the padding.
  uint32_t tf[4] = {1, 1, 1, 1};
  real_to_target_tf_words(nan, tf);
  EXPECT_EQ(tf[0], 0u);
  EXPECT_EQ(tf[1], 0xc0000000u);
  EXPECT_EQ(tf[2], 0x0000ffffu);
  EXPECT_EQ(tf[3], 0u);
  real_to_target_tf_words(negative_nan, tf);
  // The low half, 0xffff, is the sign and exponent of the default NaN and stays the same. Only the
  // top bit of the padding half follows the requested sign.
  EXPECT_EQ(tf[2], 0x8000ffffu);
  EXPECT_EQ(tf[3], 0u);
}

TEST_F(Real, WideningImages) {
  // Every single and double image class read back and narrowed again.
  uint32_t singles[] = {0x00000000, 0x80000000, 0x00000001, 0x807fffff, 0x00800000,
                        0x3f800000, 0x7f7fffff, 0x7f800000, 0xff800000};
  // The list covers zeros, denormals, the borders of the normal range and infinities. NaNs are
  // left out because narrowing replaces their fraction bits with the default pattern.
  for (uint32_t s : singles) {
    SCOPED_TRACE(s);
    EXPECT_EQ(real_to_target_sf_word(real_from_target_sf_bits(s)), s);
  }
  // 2^-149 is a denormal in single but an ordinary number with a full leading bit in the wider
  // exponent range, so reading it has to normalize.
  EXPECT_TRUE(same(real_from_target_sf_bits(0x00000001), ext(false, 16383 - 149, 0x8000000000000000)));
  EXPECT_TRUE(same(real_from_target_sf_bits(0x3f800000), one));
  EXPECT_TRUE(real_is_nan(real_from_target_sf_bits(0x7f800001)));
  EXPECT_TRUE(real_is_negative(real_from_target_sf_bits(0xffc00000)));

  uint64_t doubles[] = {0x0000000000000001, 0x800fffffffffffff, 0x0010000000000000,
                        0x3ff0000000000000, 0x7fefffffffffffff, 0xfff0000000000000};
  for (uint64_t d : doubles) {
    SCOPED_TRACE(d);
    EXPECT_EQ(df_bits(df_value(d)), d);
  }
  EXPECT_TRUE(same(df_value(1), ext(false, 16383 - 1074, 0x8000000000000000)));
  EXPECT_TRUE(real_is_nan(df_value(0x7ff0000000000001)));

  // Random patterns of both formats, NaNs apart.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 2000; i++) {
    uint64_t d = rng();
    uint32_t s = uint32_t(d);
    // An exponent field of all ones means infinity or NaN. Those patterns are skipped, since a NaN
    // would not come back with the same bits. The low half of the same random number serves as the
    // single, with a test of its own.
    if ((d >> 52 & 0x7ff) != 0x7ff) ASSERT_EQ(df_bits(df_value(d)), d);
    if ((s >> 23 & 0xff) != 0xff) ASSERT_EQ(real_to_target_sf_word(real_from_target_sf_bits(s)), s);
  }
}

TEST_F(Real, NarrowingRoundsOnceToTheFormat) {
  // Between the largest single denormal and the smallest normal, exactly
  // half way: ties to even gives the normal.
  EXPECT_EQ(real_to_target_sf_word(ext(false, 16383 - 127, 0xffffff0000000000)), 0x00800000u);
  // Half the smallest denormal rounds to zero, a little more to it.
  EXPECT_EQ(real_to_target_sf_word(ext(false, 16383 - 150, 0x8000000000000000)), 0x00000000u);
  EXPECT_EQ(real_to_target_sf_word(ext(false, 16383 - 150, 0x8000000000000001)), 0x00000001u);
  // The value is -1.5 times the smallest denormal, half way between 1 and 2 units. The tie goes to
  // the even count, 2.
  EXPECT_EQ(real_to_target_sf_word(ext(true, 16383 - 149, 0xc000000000000000)), 0x80000002u);
  // Just below the overflow threshold of the double format, and at it.
  EXPECT_EQ(df_bits(ext(false, 16383 + 1023, 0xfffffffffffffbff, 0xffff)), 0x7fefffffffffffffu);
  // A double keeps 53 of the 64 bits shown, so the lowest 11 decide. They are 0x400, exactly half,
  // and the last kept bit is odd, so the value rounds up and out of range.
  EXPECT_EQ(df_bits(ext(false, 16383 + 1023, 0xfffffffffffffc00)), 0x7ff0000000000000u);
  // The smallest extended values vanish in every target format.
  real_value tiny = ext(false, 1, 0x8000000000000000);
  EXPECT_EQ(real_to_target_sf_word(tiny), 0u);
  // A negative value too small for the format becomes -0, not +0: the sign survives underflow.
  EXPECT_EQ(df_bits(real_negate(tiny)), 0x8000000000000000u);
}

// ---------------------------------------------------------------------
// Arithmetic.

TEST_F(Real, AdditionRoundsToNearestEvenAndMindsLostBits) {
  // x + y and x - y at 80 bits, where y falls half a unit of x's last bit.
  struct {
    // With an 80-bit significand the last bit of 1 is worth 2^-79, so a y with exponent 16383 - 80
    // is exactly half a unit.
    real_value x, y;
    bool subtract;
    real_value expected;
  } cases[] = {
      // 1 + 2^-80: a true tie, the even neighbour (1) wins.
      {one, ext(false, 16383 - 80, 0x8000000000000000), false, one},
      // (1 + 2^-79) + 2^-80: a tie rounding up to the even neighbour.
      {ext(false, 16383, 0x8000000000000000, 1), ext(false, 16383 - 80, 0x8000000000000000), false,
       ext(false, 16383, 0x8000000000000000, 2)},
      // 1 + 2^-80 (1 + 2^-79): the alignment shift loses a bit, so the
      // apparent tie rounds up after an addition ...
      {one, ext(false, 16383 - 80, 0x8000000000000000, 1), false, ext(false, 16383, 0x8000000000000000, 1)},
      // ... and stays down after a subtraction.
      {ext(false, 16383, 0xc000000000000000), ext(false, 16383 - 80, 0x8000000000000000, 1), true,
       ext(false, 16383, 0xbfffffffffffffff, 0xffff)},
      // 1.5 - 2^-80 with nothing lost is a true tie: up to the even 1.5.
      {ext(false, 16383, 0xc000000000000000), ext(false, 16383 - 80, 0x8000000000000000), true,
       ext(false, 16383, 0xc000000000000000)},
      // Cancellation, equal values, signed zeros.
      {one, ext(false, 16383, 0x8000000000000000, 1), true, ext(true, 16383 - 79, 0x8000000000000000)},
      {two, two, true, pos_zero},
      {neg_zero, neg_zero, false, neg_zero},
      {neg_zero, pos_zero, false, pos_zero},
      {two, two, false, ext(false, 0x4001, 0x8000000000000000)},
      // A denormal doubled and carried into the normal range.
      {ext(false, 0, 0x8000000000000000), ext(false, 0, 0x8000000000000000), false,
       ext(false, 1, 0x8000000000000000)},
      // Operands too far apart leave the larger.
      {one, ext(false, 16383 - 100, 0xffffffffffffffff), false, one},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(hex_of(c.x) + (c.subtract ? " - " : " + ") + hex_of(c.y));
    real_value r{};
    // esub takes the subtrahend first, and esub(y, x, r) stores x - y. Swapping the arguments
    // would flip the sign of the results.
    if (c.subtract)
      esub(c.y.ext, c.x.ext, r.ext);
    else
      eadd(c.y.ext, c.x.ext, r.ext);
    EXPECT_EQ(hex_of(r), hex_of(c.expected));
    // The text comparison gives a readable message, and this one also covers the padding words
    // that the text leaves out.
    EXPECT_TRUE(same(r, c.expected));
  }
}

TEST_F(Real, ProductsAndQuotients) {
  real_value three{}, r{};
  // ediv, used below, takes the divisor first, so passing three and then one gives 1/3.
  ltoe(3, three.ext);
  // 1/3 at 80 bits ends in ...AAAB, rounded up.
  ediv(three.ext, one.ext, r.ext);
  EXPECT_EQ(hex_of(r), hex_of(ext(false, 16381, 0xaaaaaaaaaaaaaaaa, 0xaaab)));
  // At 53 bits the same quotient is the double nearest 1/3.
  real_rounding_precision = 53;
  // The precision is a global that later operations obey. It is put back to 80 right after the
  // division, before the result is even looked at.
  ediv(three.ext, one.ext, r.ext);
  real_rounding_precision = 80;
  // Only 53 significant bits remain: the pattern of alternating bits ends in a800, and the 27 bits
  // below are zero.
  EXPECT_EQ(hex_of(r), hex_of(ext(false, 16381, 0xaaaaaaaaaaaaa800)));
  EXPECT_EQ(df_bits(r), 0x3fd5555555555555u);
  // Products: exact, rounded, denormal and underflowing.
  real_value x{};
  emul(three.ext, three.ext, x.ext);
  EXPECT_EQ(real_to_host_int(x), 9);
  real_value big = ext(false, 16383, 0xffffffffffffffff, 0xffff);
  emul(big.ext, big.ext, x.ext);  // (2 - 2^-79)^2 rounds to 4 - 2^-77
  EXPECT_EQ(hex_of(x), hex_of(ext(false, 16384, 0xffffffffffffffff, 0xfffe)));
  real_value small = ext(false, 100, 0x8000000000000000);
  emul(small.ext, small.ext, x.ext);  // 2^-32466: zero
  EXPECT_TRUE(same(x, pos_zero));
  // The exponents add up to -16393. Exponent field 0 with only the top bit set stands for
  // 2^-16383, so ten places lower the leading bit is 0x0020, and a factor of 1.5 makes it 0x0030.
  real_value a = ext(false, 16383 - 8000, 0x8000000000000000), b = ext(false, 16383 - 8393, 0xc000000000000000);
  emul(a.ext, b.ext, x.ext);  // 1.5 * 2^-16393: an extended denormal
  EXPECT_EQ(hex_of(x), hex_of(ext(false, 0, 0x0030000000000000)));
}

TEST_F(Real, SpecialOperands) {
  real_value nan = ext(false, 0x7fff, 0xc000000000000000);
  real_value other_nan = ext(true, 0x7fff, 0xc000000000000001);
  real_value r{};
  struct {
    // The operands are passed as a, b and then the result. For esub and ediv that means b - a and
    // b / a, so the row with esub, pos_inf, one is 1 - inf and gives -inf.
    void (*op)(const uint16_t *, const uint16_t *, uint16_t *);
    real_value a, b, expected;
    int error;  // code + 1 recorded, 0 for none
  } cases[] = {
      // The first NaN operand is the result.
      {eadd, nan, other_nan, nan, 0},
      {emul, one, other_nan, other_nan, 0},
      {ediv, other_nan, nan, other_nan, 0},
      // inf - inf, 0 * inf, 0 / 0 and inf / inf are NaNs of code 7.
      {eadd, pos_inf, neg_inf, nan, 8},
      {esub, pos_inf, pos_inf, nan, 8},
      {emul, neg_zero, pos_inf, real_negate(nan), 8},
      {ediv, pos_zero, pos_zero, nan, 8},
      {ediv, neg_inf, pos_inf, real_negate(nan), 8},
      // Division by zero: code 2.  c = b / a.
      {ediv, pos_zero, one, pos_inf, 3},
      {ediv, pos_zero, real_negate(one), neg_inf, 3},
      {ediv, neg_zero, one, neg_inf, 3},
      // Infinities otherwise propagate with their signs.
      {eadd, pos_inf, one, pos_inf, 0},
      {esub, pos_inf, one, neg_inf, 0},
      {esub, one, neg_inf, neg_inf, 0},
      {emul, neg_inf, two, neg_inf, 0},
      {ediv, pos_inf, one, pos_zero, 0},
      {ediv, two, neg_inf, neg_inf, 0},
      {emul, neg_zero, two, neg_zero, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(hex_of(c.a) + " , " + hex_of(c.b));
    // The error code stays until something overwrites it, so it is cleared here. Otherwise a case
    // that expects 0 would see the code of the row before.
    real_last_error = 0;
    c.op(c.a.ext, c.b.ext, r.ext);
    EXPECT_EQ(hex_of(r), hex_of(c.expected));
    EXPECT_EQ(real_last_error, c.error);
  }
  // Overflow gives infinity.
  real_value huge = ext(false, 0x7ffe, 0x8000000000000000);
  emul(huge.ext, two.ext, r.ext);
  EXPECT_TRUE(same(r, pos_inf));
  eadd(huge.ext, huge.ext, r.ext);
  EXPECT_TRUE(same(r, pos_inf));
}

TEST_F(Real, BinaryOperationsByTreeCode) {
  real_value nan = ext(false, 0x7fff, 0xc000000000000000), other_nan = real_negate(nan);
  real_value three = parse("3"), minus_two = real_negate(two);
  struct {
    tree_code code;
    real_value a, b;
    // Rows with equal operands return the second one: MIN of -0 and +0 prints 0.0, and MAX of +0
    // and -0 prints -0.0. A code that is not handled, BIT_AND_EXPR, gives zero.
    const char *expected;
  } cases[] = {
      {PLUS_EXPR, three, minus_two, "1.0e0"},   {MINUS_EXPR, three, minus_two, "5.0e0"},
      {MULT_EXPR, three, minus_two, "-6.0e0"},  {RDIV_EXPR, three, minus_two, "-1.5e0"},
      {RDIV_EXPR, one, three, "3.3e-1"},        {MIN_EXPR, three, minus_two, "-2.0e0"},
      {MAX_EXPR, three, minus_two, "3.0e0"},    {MIN_EXPR, neg_zero, pos_zero, "0.0e0"},
      {MAX_EXPR, pos_zero, neg_zero, "-0.0e0"}, {PLUS_EXPR, nan, other_nan, "NaN "},
      {MIN_EXPR, one, other_nan, "NaN "},       {BIT_AND_EXPR, three, two, "0.0e0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.expected);
    // The result starts as a value no row expects, so an operation that failed to store anything
    // would be noticed.
    real_value r = ext(true, 1, 1);
    // Here the operands are in reading order, a op b: 3 - (-2) is 5. That is the reverse of
    // calling esub or ediv directly.
    real_binary_op(&r, c.code, c.a, c.b);
    EXPECT_EQ(text_of(r, 1), c.expected);
    EXPECT_EQ(r.zero[0] | r.zero[1], 0u);
  }
  real_value r{};
  // The text of a NaN does not show its sign or significand, so which operand was returned has to
  // be checked on the bits.
  real_binary_op(&r, MIN_EXPR, one, other_nan);
  EXPECT_TRUE(same(r, other_nan));
  real_binary_op(&r, PLUS_EXPR, nan, other_nan);
  EXPECT_TRUE(same(r, nan));
}

TEST_F(Real, Comparison) {
  real_value nan = ext(false, 0x7fff, 0xc000000000000000);
  real_value denormal = ext(false, 0, 0x0000000000000001);
  struct {
    real_value a, b;
    // Apart from -1, 0 and 1 there is -2 for unordered, given whenever a NaN takes part, even
    // against itself. A test for "less than zero" would take that for smaller.
    int expected;
  } cases[] = {
      {neg_zero, pos_zero, 0},  {one, one, 0},        {nan, one, -2},        {one, nan, -2},
      {nan, nan, -2},           {one, two, -1},       {two, one, 1},         {real_negate(one), real_negate(two), 1},
      {real_negate(two), one, -1}, {pos_inf, two, 1}, {neg_inf, real_negate(two), -1},
      {denormal, pos_zero, 1},  {real_negate(denormal), pos_zero, -1}, {ext(false, 16383, 0x8000000000000000, 1), one, 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(hex_of(c.a) + " <=> " + hex_of(c.b));
    EXPECT_EQ(ecmp(c.a.ext, c.b.ext), c.expected);
    EXPECT_EQ(real_compare_values(c.a, c.b), c.expected);
  }
}

TEST_F(Real, IntegerConversions) {
  struct {
    const char *text;
    // The integer part is cut toward zero and limited to the range: 3e9 becomes 0x7fffffff. The
    // unsigned column gives 0 for negative input and 0xffffffff for anything above the range.
    int32_t integer;
    const char *fraction;  // etoasc with 2 digits
    uint32_t uinteger;
  } cases[] = {
      {"-2.5", -2, "-5.00e-1", 0},
      {"2.75", 2, "7.50e-1", 2},
      {"0.5", 0, "5.00e-1", 0},
      {"-0.25", 0, "-2.50e-1", 0},
      {"-7", -7, "-0.00e0", 0},
      {"2147483647.5", 2147483647, "5.00e-1", 2147483647},
      {"-2147483647", -2147483647, "-0.00e0", 0},
      {"3e9", 0x7fffffff, "0.00e0", 3000000000u},
      {"-3e9", int32_t(0x80000000), "-0.00e0", 0},
      {"4294967295.25", 0x7fffffff, "2.50e-1", 0xffffffffu},
      {"5e9", 0x7fffffff, "0.00e0", 0xffffffffu},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    real_value x = parse(c.text), f{};
    int32_t i;
    uint32_t u;
    eifrac(x.ext, &i, f.ext);
    EXPECT_EQ(i, c.integer);
    // The fraction keeps the sign of the input, so -7 leaves -0, and it does not suffer from the
    // limiting: 4294967295.25 still leaves 0.25. It is checked here because the unsigned call
    // writes to f again.
    EXPECT_EQ(text_of(f, 2), c.fraction);
    euifrac(x.ext, &u, f.ext);
    EXPECT_EQ(u, c.uinteger);
    EXPECT_EQ(real_to_host_int(x), c.integer);
    EXPECT_EQ(real_to_host_uint(x), c.uinteger);
    // Truncating to a real first and converting afterwards must give the same integer as
    // converting at once, limits included.
    EXPECT_EQ(real_to_host_int(real_trunc_signed(x)), c.integer);
    EXPECT_EQ(real_to_host_uint(real_trunc_unsigned(x)), c.uinteger);
  }
  real_value nan = ext(false, 0x7fff, 0xc000000000000000);
  // A NaN converts to all one bits in both forms, so the result alone cannot be told from a true
  // -1 or 0xffffffff.
  EXPECT_EQ(real_to_host_int(nan), -1);
  EXPECT_EQ(real_to_host_uint(nan), 0xffffffffu);

  // Exact conversions from integers.
  int32_t ints[] = {0, 1, -1, 7, -2147483647 - 1, 2147483647, 1 << 30};
  // The values include both ends of the 32-bit range. The smallest is the delicate one, as its
  // magnitude has no positive counterpart in the type.
  for (int32_t v : ints) {
    real_value x{};
    ltoe(v, x.ext);
    EXPECT_EQ(real_to_host_int(x), v);
  }
  real_value x{};
  ultoe(0xffffffffu, x.ext);
  EXPECT_EQ(text_of(x, 9), "4.294967295e9");
  ltoe(-2147483647 - 1, x.ext);
  EXPECT_EQ(hex_of(x), hex_of(ext(true, 16383 + 31, 0x8000000000000000)));

  // Double words, negated as a pair.
  struct {
    const char *text;
    // 1099511627781.5 is 2^40 + 5.5. The fraction is dropped, leaving low 5 and high 256. For the
    // negative value the pair is negated as one number: low becomes 0xfffffffb and high the
    // complement of 256, 0xfffffeff.
    uint32_t low, high;
  } words[] = {
      {"-1", 0xffffffff, 0xffffffff},
      {"1099511627781.5", 5, 256},
      {"-1099511627781.5", 0xfffffffb, 0xfffffeff},
      {"9223372036854775807", 0xffffffff, 0x7fffffff},
      {"0.75", 0, 0},
  };
  for (const auto &c : words) {
    SCOPED_TRACE(c.text);
    uint32_t low, high;
    real_to_double_word(&low, &high, parse(c.text));
    EXPECT_EQ(low, c.low);
    EXPECT_EQ(high, c.high);
  }
  uint32_t low, high;
  // For a NaN both words are all ones, matching the single-word conversions.
  real_to_double_word(&low, &high, nan);
  EXPECT_EQ(low, 0xffffffffu);
  EXPECT_EQ(high, 0xffffffffu);
}

TEST_F(Real, FloorAndScaling) {
  struct {
    // Floor goes toward minus infinity, not toward zero: -0.5 and even -1e-30 give -1, while -0
    // stays -0.
    const char *text, *floor;
  } cases[] = {
      {"2.5", "2.0e0"}, {"-2.5", "-3.0e0"}, {"-2", "-2.0e0"}, {"0.5", "0.0e0"},
      {"-0.5", "-1.0e0"}, {"-0", "-0.0e0"}, {"1e30", "1.0e30"}, {"-1e-30", "-1.0e0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    real_value y{};
    efloor(parse(c.text).ext, y.ext);
    EXPECT_EQ(text_of(y, 1), c.floor);
  }
  EXPECT_EQ(text_of(real_times_pow2(parse("3"), 4), 1), "4.8e1");
  EXPECT_EQ(text_of(real_times_pow2(parse("3"), -1), 1), "1.5e0");
  // 2^16384 is one step past the largest exponent and becomes infinity.
  EXPECT_TRUE(same(real_times_pow2(one, 16384), pos_inf));
  // The lowest bit of a denormal is worth 2^-16462. The result here would be 2^-16463, half of
  // that, and ends as zero.
  EXPECT_TRUE(same(real_times_pow2(one, -16383 - 80), pos_zero));
  // 2^-16383 is an extended denormal.
  EXPECT_TRUE(same(real_times_pow2(one, -16383), ext(false, 0, 0x8000000000000000)));
  real_value nan = ext(true, 0x7fff, 0xc000000000000000);
  // Scaling returns a NaN unchanged, with sign and significand intact, and does not add to its
  // exponent field.
  EXPECT_TRUE(same(real_times_pow2(nan, 3), nan));
}

// ---------------------------------------------------------------------
// Decimal conversion.

TEST_F(Real, ParsingEdgeCases) {
  real_value nan = ext(false, 0x7fff, 0xc000000000000000);
  struct {
    const char *text;
    // Malformed text gives a positive NaN, but some endings are accepted: reading "1.5,7" stops at
    // the comma, and "1.5e" counts as having no exponent. In the last row the 19th hexadecimal
    // place is 2^-76, bit 3 of the significand, hence 0x0008.
    real_value expected;
  } cases[] = {
      {"1.2.3", nan},
      {"--1", nan},
      {"+-1", nan},
      {"1x", nan},
      {"1.5x", nan},
      {"1.5e", ext(false, 16383, 0xc000000000000000)},
      {"0e999999999", pos_zero},
      {"-0.0e5", neg_zero},
      {"-.e5", neg_zero},
      {"", pos_zero},
      {"1e5000", pos_inf},
      {"-1e5000", neg_inf},
      {"0.0001e4933", pos_inf},  // the text's exponent alone decides
      {"1e-5000", pos_zero},
      {"1e99999999", pos_inf},
      {"1e00000000000000000005", ext(false, 16383 + 16, 0xc350000000000000)},
      {"  1.5", ext(false, 16383, 0xc000000000000000)},
      {"1.5,7", ext(false, 16383, 0xc000000000000000)},
      {"1.5000", ext(false, 16383, 0xc000000000000000)},
      {"000001.5", ext(false, 16383, 0xc000000000000000)},
      {"Infinity", pos_inf},
      {"-inf", neg_inf},
      {"0x1.8p1", ext(false, 16384, 0xc000000000000000)},
      {"0X.8P1", one},
      {"0x10", ext(false, 16387, 0x8000000000000000)},
      {"0x1p-2", ext(false, 16381, 0x8000000000000000)},
      {"-0x1p-2", nan},  // a sign before the prefix reads as decimal
      {"0xfp-99999", pos_zero},
      {"0x1p99999", pos_inf},
      {"0x0p5", pos_zero},
      {"0x1.0000000000000000001p0", ext(false, 16383, 0x8000000000000000, 0x0008)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.text);
    // Comparing bits and not values makes the signs of the zeros count: "-.e5" must give -0,
    // although it contains no digit before the exponent.
    EXPECT_EQ(hex_of(parse(c.text)), hex_of(c.expected));
  }
  // The rounding precision in force is kept.
  real_rounding_precision = 24;
  // parse asks for 80 bits while 24 is in force. The reader may change the global as it works but
  // has to leave it as found.
  parse("0.1");
  EXPECT_EQ(real_rounding_precision, 24);
}

TEST_F(Real, ParsingRoundsOnceAtThePrecision) {
  // Hexadecimal texts exactly half way between two doubles, and with a
  // sticky digit far beyond.
  EXPECT_EQ(df_parse("0x1.00000000000008p0"), 0x3ff0000000000000u);
  // Thirteen hexadecimal places are the 52 fraction bits of a double. The fourteenth digit, 8, is
  // exactly half, and the last kept digit is odd, so the tie goes up from 1 to 2.
  EXPECT_EQ(df_parse("0x1.00000000000018p0"), 0x3ff0000000000002u);
  // The final 1 lies far past the kept bits, yet it turns the tie into more than half. The reader
  // has to remember that something was dropped.
  EXPECT_EQ(df_parse("0x1.000000000000080000000000000000001p0"), 0x3ff0000000000001u);
  EXPECT_EQ(df_parse("0x1p-1074"), 1u);
  // 2^-1075 is half the smallest double and ties down to zero. One and a half times that is above
  // the half and gives the smallest denormal.
  EXPECT_EQ(df_parse("0x1p-1075"), 0u);
  EXPECT_EQ(df_parse("0x1.8p-1075"), 1u);
  // Six hexadecimal places are 24 bits, one more than the fraction of a single, so both of these
  // are ties: one goes down to 0 and the other up to 2.
  EXPECT_EQ(sf_parse("0x1.000001p0"), 0x3f800000u);
  EXPECT_EQ(sf_parse("0x1.000003p0"), 0x3f800002u);
  EXPECT_EQ(sf_parse("0x1p-149"), 1u);
  // Many digits: the ones past the working form only count as lost bits.
  EXPECT_EQ(df_parse("3.14159265358979323846264338327950288419716939937510"), 0x400921fb54442d18u);
  EXPECT_EQ(df_parse("123456789012345678901234567890123456789e-9"), 0x45f8ee90ff6c373eu);
  // Extended: the x87 image.
  uint16_t xf[6];
  // At 64 bits the first four halfwords are the significand, the fifth is the sign and exponent,
  // and the sixth is padding.
  asctoe("1", xf, 64);
  EXPECT_EQ(xf[3], 0x8000);
  EXPECT_EQ(xf[4], 0x3fff);
  EXPECT_EQ(xf[5], 0);
  asctoe("junk", xf, 64);
  EXPECT_EQ(xf[3], 0xc000);
  // Unreadable text gives the x87 default NaN, which has the sign bit set. This differs from the
  // positive NaN that the same kind of text gives at 80 bits.
  EXPECT_EQ(xf[4], 0xffff);
}

namespace {
#include "tree/real-tables.inc"

using u128 = unsigned __int128;

// The 80-bit significand and the unbiased exponent of a table entry.
u128 significand(const uint16_t *e) {
  u128 sig = 0;
  // e[4] holds the top 16 bits and goes in first. The sign and exponent word, e[5], is left out.
  for (int i = 4; i >= 0; i--) sig = sig << 16 | e[i];
  return sig;
}

// value rounded to nearest (ties to even) to 80 bits, value < 2^127.
u128 round_to_80(u128 value, int *exponent) {
  // Finds the highest set bit, counting down from 127. The value must not be zero, since there
  // would be no bit to stop at.
  int top = 127;
  while (!(value >> top)) top--;
  *exponent = top;
  // A value of at most 80 bits needs no rounding and is only shifted until its top bit stands at
  // position 79.
  if (top < 80) return value << (79 - top);
  int drop = top - 79;
  // drop is at least 1 here, because shorter values have already returned, so the shift that makes
  // half is valid.
  u128 sig = value >> drop, rest = value & ((u128(1) << drop) - 1), half = u128(1) << (drop - 1);
  if (rest > half || (rest == half && (sig & 1))) sig++;
  // Rounding up 80 one bits gives 2^80, one bit too long. Shifting back loses nothing, as the low
  // bit is zero, and the exponent takes the carry.
  if (sig >> 80) {
    sig >>= 1;
    ++*exponent;
  }
  return sig;
}
}  // namespace

TEST_F(Real, PowersOfTenAreNearest) {
  // Rows run from 10^4096 down to 10^1.  Small powers and reciprocals are
  // checked against exact integer arithmetic.
  for (int row = 8; row <= 12; row++) {
    // Row 12 is 10^1, and the exponent doubles with each row above it, so row 8 is 10^16. These
    // powers fit exactly in 128 bits.
    int n = 1 << (12 - row);
    u128 p = 1;
    for (int i = 0; i < n; i++) p *= 10;
    int e;
    u128 sig = round_to_80(p, &e);
    EXPECT_EQ(significand(real_powers_of_ten[row]), sig) << n;
    EXPECT_EQ(real_powers_of_ten[row][5], 16383 + e) << n;
  }
  for (int row = 9; row <= 12; row++) {
    int n = 1 << (12 - row);
    u128 p = 1;
    for (int i = 0; i < n; i++) p *= 10;
    // 2^120 / 10^n with a sticky bit for the remainder.
    u128 q = (u128(1) << 120) / p;
    // The extra low bit records whether the division left a remainder. Without it a quotient just
    // above a half could look like a tie and round the wrong way.
    q = q << 1 | ((u128(1) << 120) % p != 0);
    int e;
    u128 sig = round_to_80(q, &e);
    EXPECT_EQ(significand(real_reciprocal_powers_of_ten[row]), sig) << n;
    // The quotient was scaled by 2^120 and shifted once more for the sticky bit, so 121 is taken
    // off the exponent.
    EXPECT_EQ(real_reciprocal_powers_of_ten[row][5], 16383 + e - 121) << n;
  }
  // Larger entries: the square of each power, and each power times its
  // reciprocal, agree to a unit or two of the last place.
  for (int row = 0; row <= 12; row++) {
    uint16_t r[6];
    emul(real_powers_of_ten[row], real_reciprocal_powers_of_ten[row], r);
    u128 s = significand(r);
    // The product may fall on either side of 1. Just below 1 a unit of the last place is half as
    // large, so 4 units there are the same distance as 2 above.
    bool near_one = (r[5] == 0x3fff && s <= (u128(1) << 79) + 2) ||
                    (r[5] == 0x3ffe && s >= (u128(1) << 80) - 4);
    EXPECT_TRUE(near_one) << row;
    if (row > 0) {
      // Squaring a row gives the row before it: 10^1 squared is 10^2, row 11. Row 0 has no
      // predecessor and is skipped.
      emul(real_powers_of_ten[row], real_powers_of_ten[row], r);
      EXPECT_EQ(r[5], real_powers_of_ten[row - 1][5]) << row;
      u128 a = significand(r), b = significand(real_powers_of_ten[row - 1]);
      // The values are unsigned, so the smaller is subtracted from the larger to keep the
      // difference from wrapping around.
      EXPECT_LE(a > b ? a - b : b - a, u128(2)) << row;
    }
  }
}

TEST_F(Real, PrintingEdgeCases) {
  real_value nan = ext(false, 0x7fff, 0xc000000000000000);
  struct {
    real_value x;
    int digits;
    // Rounding can add a digit: 9.99... at two places becomes "1.00e1", not "10.00e0". The names
    // of infinities and NaNs end in a space, while the value without its leading bit gives "NaN"
    // with none.
    const char *expected;
  } cases[] = {
      {one, 20, "1.00000000000000000000e0"},
      {parse("-0.5"), 20, "-5.00000000000000000000e-1"},
      {parse("9.9999999999999999999999"), 2, "1.00e1"},
      {nan, 20, "NaN "},
      {pos_inf, 20, "Infinity "},
      {neg_inf, 5, "-Infinity "},
      {pos_zero, 3, "0.000e0"},
      {neg_zero, 3, "-0.000e0"},
      {parse("0.1"), 20, "1.00000000000000000000e-1"},
      {parse("123.456"), 5, "1.23456e2"},
      {parse("100"), 0, "1.e2"},
      {parse("2.5"), 0, "2.e0"},      // ties to even
      {parse("3.5"), 0, "4.e0"},
      {parse("0.125"), 1, "1.2e-1"},  // an exact tie: down to even
      {parse("0.375"), 1, "3.8e-1"},
      {parse("1e4932"), 5, "1.00000e4932"},
      {parse("1e-4940"), 5, "1.00000e-4940"},
      {parse("4.9406564584124654e-324"), 16, "4.9406564584124654e-324"},
      {parse("1"), 30, "1.00000000000000000000000e0"},  // 23 digits at most
      {ext(false, 16383, 0x4000000000000000), 5, "NaN"},  // no leading bit
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(text_of(c.x, c.digits), c.expected);
  }
  char buffer[real_text_size];
  real_to_decimal_string(parse("-1.25"), buffer);
  EXPECT_STREQ(buffer, "-1.25000000000000000000e0");
  // Printing does its own arithmetic and has to restore the precision in force, as reading does.
  real_rounding_precision = 53;
  text_of(one, 3);
  EXPECT_EQ(real_rounding_precision, 53);
}

TEST_F(Real, DoublesAgainstTheHostLibrary) {
  // The host's strtod and printf round correctly for this one format:
  // random doubles of every magnitude go through both directions.
  std::mt19937_64 rng(20240611);
  for (int i = 0; i < 4000; i++) {
    uint64_t bits = rng();
    // The mask keeps the sign and the 52 fraction bits and clears the exponent. Random patterns
    // would almost never hit a denormal otherwise.
    if (i % 4 == 1) bits &= 0x800fffffffffffffu;  // denormals
    if ((bits >> 52 & 0x7ff) == 0x7ff) continue;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    char host[64];
    std::snprintf(host, sizeof host, "%.17g", d);
    // Seventeen significant digits identify a double uniquely, so reading the host's text must
    // give back exactly the same bits.
    ASSERT_EQ(df_parse(host), bits) << host;

    // 17 significant digits, as the host prints them.
    std::snprintf(host, sizeof host, "%.16e", d);
    char *e = std::strchr(host, 'e');
    // The host writes the exponent with a sign and at least two digits, as in "e+05". Passing it
    // through atoi and to_string gives the plain "e5" that etoasc writes.
    std::string expected = std::string(host, e) + "e" + std::to_string(std::atoi(e + 1));
    ASSERT_EQ(text_of(df_value(bits), 16), expected) << std::hex << bits;
  }
}

// ---------------------------------------------------------------------
// Diagnostics.

TEST_F(Real, WarningsUnderExtraWarnings) {
  real_value nan = ext(false, 0x7fff, 0xc000000000000000);
  real_value huge = ext(false, 0x7ffe, 0x8000000000000000);
  // Triggers the warnings one after another, in the order of the expected texts. It is run twice,
  // without and with the extra warnings, so that the difference shows which ones depend on the
  // option.
  auto run = [&] {
    real_value r{}, f{};
    int32_t i;
    uint32_t u;
    eifrac(parse("3e9").ext, &i, f.ext);
    euifrac(parse("5e9").ext, &u, f.ext);
    emul(huge.ext, two.ext, r.ext);
    ediv(pos_zero.ext, one.ext, r.ext);
    esub(pos_inf.ext, pos_inf.ext, r.ext);
    emul(pos_inf.ext, pos_zero.ext, r.ext);
    uint32_t xf[3];
    // The largest extended value rounds up when cut to 64 bits and overflows. That is a second
    // source of the overflow message, apart from the product above.
    real_to_target_xf_words(ext(false, 0x7ffe, 0xffffffffffffffff, 0xffff), xf);
    text_of(ext(false, 16383, 0x4000000000000000), 3);
    // Exact zeros, and values that merely lose digits, say nothing.
    parse("0.0");
    parse("0x0.0p0");
    real_to_target_sf_word(pos_zero);
    real_to_target_sf_word(parse("0.1"));
    // Scaling zero down gives zero exactly, so it must not be reported as an underflow.
    eldexp(pos_zero.ext, -5, r.ext);
    // Conversions of a NaN always warn.
    real_to_host_int(nan);
    real_to_host_uint(nan);
    uint32_t low, high;
    // This conversion reports its NaN as one to int, which is why that line stands twice in the
    // expected text.
    real_to_double_word(&low, &high, nan);
  };
  run();
  EXPECT_EQ(messages(),
            "t.c:3: warning: conversion from NaN to int\n"
            "t.c:3: warning: conversion from NaN to unsigned int\n"
            "t.c:3: warning: conversion from NaN to int\n");
  extra_warnings = 1;
  run();
  // messages() returns only what was written since the last call, so the output of the first run
  // does not appear again here.
  EXPECT_EQ(messages(),
            "t.c:3: warning: overflow on truncation to integer\n"
            "t.c:3: warning: overflow on truncation to unsigned integer\n"
            "t.c:3: warning: floating point overflow\n"
            "t.c:3: warning: division: function singularity\n"
            "t.c:3: warning: subtraction: NaN - producing operation\n"
            "t.c:3: warning: multiplication: NaN - producing operation\n"
            "t.c:3: warning: floating point overflow\n"
            "t.c:3: warning: conversion to text: argument domain error\n"
            "t.c:3: warning: conversion from NaN to int\n"
            "t.c:3: warning: conversion from NaN to unsigned int\n"
            "t.c:3: warning: conversion from NaN to int\n");
  // Every code is recorded, plus one; names without a text stand as they are.
  mtherr("eremain", 5);
  mtherr("esqrt", 6);
  mtherr("mine", 3);
  // The code is stored plus one, leaving 0 free for "no error". The last call had code 3, so 4
  // remains.
  EXPECT_EQ(real_last_error, 4);
  EXPECT_EQ(messages(),
            "t.c:3: warning: modulus: total loss of precision\n"
            "t.c:3: warning: square root: partial loss of precision\n"
            "t.c:3: warning: mine: overflow range error\n");
}

TEST_F(Real, ErrorCodesOutsideTheTableAreInternalErrors) {
  // Exit tests match what the child process writes to stderr. With the memory stream still in
  // place the message would never get there.
  global_diag_buffer->stream = stderr;
  // The codes are bounded on both sides: 0 and 8 are rejected, while 7 is used by the operations
  // that produce a NaN.
  EXPECT_EXIT(mtherr("esub", 8), testing::ExitedWithCode(1), "Internal compiler error in mtherr, at real.c:106");
  EXPECT_EXIT(mtherr("esub", 0), testing::ExitedWithCode(1), "Internal compiler error in mtherr, at real.c:106");
}

// ---------------------------------------------------------------------
// Operations by machine mode.

TEST_F(Real, RoundingToModes) {
  real_value tenth = parse("0.1");
  real_value single_tenth = real_from_target_sf_bits(0x3dcccccd);
  EXPECT_TRUE(same(real_round_to_mode(SF, tenth), single_tenth));
  // HF rounds exactly as SF does, giving the same value as the nearest single.
  EXPECT_TRUE(same(real_round_to_mode(HF, tenth), single_tenth));
  EXPECT_TRUE(same(real_round_to_mode(DF, tenth), df_value(0x3fb999999999999a)));
  // XF and TF both keep 64 bits, so the repeating pattern ends in a rounded d. TQF and VOID leave
  // all 80 bits alone.
  EXPECT_TRUE(same(real_round_to_mode(XF, tenth), ext(false, 16379, 0xcccccccccccccccd)));
  EXPECT_TRUE(same(real_round_to_mode(TF, tenth), ext(false, 16379, 0xcccccccccccccccd)));
  EXPECT_TRUE(same(real_round_to_mode(TQF, tenth), tenth));
  EXPECT_TRUE(same(real_round_to_mode(VOID, tenth), tenth));
  EXPECT_TRUE(same(real_round_to_mode(SF, parse("1e39")), pos_inf));
  EXPECT_TRUE(same(real_round_to_mode(SF, parse("-1e-45")), real_from_target_sf_bits(0x80000001)));
  EXPECT_TRUE(same(real_round_to_mode(DF, parse("1e-400")), pos_zero));
  // In an integer mode rounding means cutting toward zero, so -2.75 gives -2. Values out of range
  // are limited to the largest int, as in the direct conversion.
  EXPECT_TRUE(same(real_round_to_mode(SI, parse("-2.75")), parse("-2")));
  EXPECT_TRUE(same(real_round_to_mode(SI, parse("3e9")), parse("2147483647")));
  real_value nan = ext(true, 0x7fff, 0xc000000000000123);
  // The low bits of this significand would not fit in a single. A NaN is therefore returned as it
  // is and does not pass through the target image.
  EXPECT_TRUE(same(real_round_to_mode(SF, nan), nan));
  EXPECT_TRUE(same(real_round_to_mode(SI, nan), nan));
  EXPECT_TRUE(same(real_trunc_unsigned(nan), nan));
}

TEST_F(Real, StringsInModes) {
  EXPECT_TRUE(same(real_from_string("0.1", SF), real_from_target_sf_bits(0x3dcccccd)));
  EXPECT_TRUE(same(real_from_string("0.1", HF), real_from_target_sf_bits(0x3dcccccd)));
  EXPECT_TRUE(same(real_from_string("0.1", DF), df_value(0x3fb999999999999a)));
  EXPECT_TRUE(same(real_from_string("0.1", XF), ext(false, 16379, 0xcccccccccccccccd)));
  // TQF gets the full 80 bits, so the result equals a plain parse, while the modes above round to
  // 24, 53 and 64 bits.
  EXPECT_TRUE(same(real_from_string("0.1", TQF), parse("0.1")));
  EXPECT_TRUE(same(real_from_string("1e39", SF), pos_inf));
  EXPECT_TRUE(same(real_from_string("-1", DF), real_negate(one)));
  EXPECT_TRUE(same(real_from_string("0", DF), pos_zero));
  EXPECT_TRUE(real_is_nan(real_from_string("1..", XF)));
  EXPECT_TRUE(real_is_negative(real_from_string("1..", XF)));  // the x87 NaN
  EXPECT_FALSE(real_is_negative(real_from_string("1..", DF)));
}

TEST_F(Real, IntegersInModes) {
  struct {
    // The two words form one 64-bit integer, high * 2^32 + low. So low 1 with high 0x200000 is
    // 2^53 + 1.
    uint32_t low, high;
    bool is_unsigned;
    machine_mode mode;
    const char *expected;  // 20 digits
  } cases[] = {
      {0, 1, false, SF, "4.29496729600000000000e9"},
      {0xffffffff, 0xffffffff, false, DF, "-1.00000000000000000000e0"},
      {1, 0x200000, false, DF, "9.00719925474099200000e15"},  // 2^53 + 1 rounds to 2^53
      {3, 0x200000, false, DF, "9.00719925474099600000e15"},
      {16777217, 0, false, SF, "1.67772160000000000000e7"},
      {0, 0x80000000, false, DF, "-9.22337203685477580800e18"},
      {0, 0x80000000, true, DF, "9.22337203685477580800e18"},
      {0xffffffff, 0xffffffff, true, DF, "1.84467440737095516160e19"},
      {0xffffffff, 0xffffffff, true, XF, "1.84467440737095516150e19"},
      {0xffffffff, 0xffffffff, true, TF, "1.84467440737095516150e19"},
      {0, 0, false, DF, "0.00000000000000000000e0"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.expected);
    real_value r = ext(true, 1, 1);
    // The same words mean different numbers: all ones is -1 when signed and 2^64 - 1 when
    // unsigned. DF has to round the latter to 2^64, ending in 616, while XF holds it exactly,
    // ending in 615.
    if (c.is_unsigned)
      ereal_from_uint(&r, c.low, c.high, c.mode);
    else
      ereal_from_int(&r, c.low, c.high, c.mode);
    EXPECT_EQ(text_of(r, 20), c.expected);
  }
  real_value r{};
  ereal_from_uint(&r, 0xffffffff, 0xffffffff, XF);
  EXPECT_TRUE(same(r, ext(false, 16383 + 63, 0xffffffffffffffff)));
  global_diag_buffer->stream = stderr;
  // Only some floating modes are accepted. An integer mode is refused here and HF on the next
  // line, although rounding and reading text do accept HF.
  EXPECT_EXIT(ereal_from_int(&r, 1, 0, SI), testing::ExitedWithCode(1), "in ereal_from_int, at real.c:102");
  EXPECT_EXIT(ereal_from_uint(&r, 1, 0, HF), testing::ExitedWithCode(1), "in ereal_from_uint, at real.c:113");
}

TEST_F(Real, ExactInverses) {
  struct {
    machine_mode mode;
    const char *x;
    bool exact;
    // Where the inverse is not exact, this column repeats x itself, because a refused value must
    // be left unchanged: 3 stays "3.00e0".
    const char *inverse;  // 2 digits
  } cases[] = {
      {DF, "4", true, "2.50e-1"},
      {DF, "-0.5", true, "-2.00e0"},
      {DF, "3", false, "3.00e0"},
      {DF, "0x1p1023", true, "1.11e-308"},   // a double denormal, exact
      {DF, "0x1p-1074", false, "4.94e-324"},  // 2^1074 is infinite in DF
      {SF, "0x1p-130", false, "7.35e-40"},
      {XF, "0x1p-16000", true, "3.02e4816"},
      {DF, "0", false, "0.00e0"},
      {DF, "Inf", false, "Infinity "},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.x);
    real_value x = parse(c.x);
    // x is both input and result. Being a power of two is not enough, for the inverse must also be
    // finite in the mode: 2^-130 would need 2^130, which single cannot hold.
    EXPECT_EQ(real_exact_inverse(c.mode, &x), c.exact);
    EXPECT_EQ(text_of(x, 2), c.inverse);
  }
}

TEST_F(Real, ImagesByMode) {
  // The halfwords are given low first, and the later ones are all different, so a wrong pairing
  // shows at once: 0xcccd and 0x3dcc join to 0x3dcccccd.
  uint16_t image[8] = {0xcccd, 0x3dcc, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777};
  uint32_t out[4] = {};
  endian(image, out, SF);
  EXPECT_EQ(out[0], 0x3dcccccdu);
  endian(image, out, DF);
  EXPECT_EQ(out[1], 0x33332222u);
  endian(image, out, XF);
  EXPECT_EQ(out[2], 0x55554444u);
  endian(image, out, TF);
  EXPECT_EQ(out[2], 0x55554444u);
  // For TF the last word is a fixed zero and is not taken from the image, whose last two halfwords
  // are 0x6666 and 0x7777.
  EXPECT_EQ(out[3], 0u);

  struct {
    machine_mode mode;
    int sign;
    uint16_t expected[8];  // 0xaaaa: left alone
  } nans[] = {
      {SF, 1, {0x0000, 0xffc0, 0xaaaa, 0xaaaa, 0xaaaa, 0xaaaa, 0xaaaa, 0xaaaa}},
      {HF, 0, {0x0000, 0x7fc0, 0xaaaa, 0xaaaa, 0xaaaa, 0xaaaa, 0xaaaa, 0xaaaa}},
      {DF, 0, {0x0000, 0x0000, 0x0000, 0x7ff8, 0xaaaa, 0xaaaa, 0xaaaa, 0xaaaa}},
      {XF, 1, {0x0000, 0x0000, 0x0000, 0xc000, 0xffff, 0x8000, 0xaaaa, 0xaaaa}},
      {TF, 0, {0x0000, 0x0000, 0x0000, 0xc000, 0xffff, 0x0000, 0xaaaa, 0xaaaa}},
  };
  for (const auto &c : nans) {
    SCOPED_TRACE(mode_name(c.mode));
    uint16_t nan[8];
    // The fill pattern makes halfwords that make_nan does not touch recognisable, so the loop over
    // all eight also catches writing too far.
    std::memset(nan, 0xaa, sizeof nan);
    make_nan(nan, c.sign, c.mode);
    for (int i = 0; i < 8; i++) EXPECT_EQ(nan[i], c.expected[i]) << i;
  }

  EXPECT_EQ(significand_size(SF), 24);
  EXPECT_EQ(significand_size(DF), 53);
  EXPECT_EQ(significand_size(XF), 64);
  // TF reports 64 bits because it is stored as the x87 format with padding. The 24 and 53 of SF
  // and DF include the leading bit that their images do not store.
  EXPECT_EQ(significand_size(TF), 64);

  global_diag_buffer->stream = stderr;
  EXPECT_EXIT(endian(image, out, SI), testing::ExitedWithCode(1), "in endian, at real.c:101");
  EXPECT_EXIT(make_nan(image, 0, TQF), testing::ExitedWithCode(1), "in make_nan, at real.c:104");
  EXPECT_EXIT(significand_size(HF), testing::ExitedWithCode(1), "in significand_size, at real.c:105");
}
