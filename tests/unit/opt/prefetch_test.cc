// The expression helpers of prefetch insertion: equality of stream bases
// (commutative operands crosswise, modes ignored, symbols by name) and the
// removal of the constant terms of an address.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opt/loop.h"
#include "rtl/rtl.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

// Builds small RTL expressions with shorthand constructors and runs two table-driven tests over
// them. The first hands pairs to rtx_equal_for_prefetch_p; the second hands an address to
// strip_constant_offset and checks both the sum returned and the expression left behind. The
// fixture opens a function with four pseudos beforehand, because the tables take their registers
// from r(). The second test judges its remainders with the predicate the first one covers, so a
// broken predicate can show up in both.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

class Prefetch : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2", "-march=athlon", "-fprefetch-loop-arrays"}, 4);
  }
  // Undoes SetUp in reverse, so the function is closed before the driver state it was opened under
  // is torn down.
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
};

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx minus(rtx a, rtx b) { return gen_rtx_fmt_ee(MINUS, SI, a, b); }
rtx mult(rtx a, rtx b) { return gen_rtx_fmt_ee(MULT, SI, a, b); }
// A fresh node each time, so that equality never rests on sharing.
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
// The sum is wrapped in CONST, the form of a link-time constant address, so the stripping has to
// look inside the wrapper to find c.
rtx symbol_plus(const char *name, int32_t c) { return gen_rtx_fmt_e(CONST, SI, plus(sym(name), cint(c))); }

TEST_F(Prefetch, BasesEqualStructurallyAndCrosswiseForCommutativeCodes) {
  struct row {
    const char *what;
    rtx x, y;
    int equal;
  };
  // Same register number as r(0) but in HImode and as a separate node, so neither the mode nor the
  // pointer can make the two match.
  rtx narrow = gen_raw_REG(HI, reg_number(r(0)));
  // Two copies of one name: symbols compare by their text.
  static char first_a[] = "a", second_a[] = "a";
  std::vector<row> rows = {
      {"same register", r(0), r(0), 1},
      {"other register", r(0), r(1), 0},
      {"register in another mode", r(0), narrow, 1},
      {"symbols by name", sym(first_a), sym(second_a), 1},
      {"other symbol", sym("a"), sym("b"), 0},
      {"plus crosswise", plus(r(0), sym("a")), plus(sym("a"), r(0)), 1},
      {"mult crosswise", mult(r(1), cint(4)), mult(cint(4), r(1)), 1},
      {"nested crosswise", plus(mult(r(1), cint(4)), r(0)), plus(r(0), mult(cint(4), r(1))), 1},
      {"minus not crosswise", minus(r(0), r(1)), minus(r(1), r(0)), 0},
      {"minus in order", minus(r(0), r(1)), minus(r(0), r(1)), 1},
      {"integers by value", cint(8), cint(8), 1},
      {"other integer", plus(r(0), cint(8)), plus(r(0), cint(12)), 0},
      {"other code", plus(r(0), r(1)), mult(r(0), r(1)), 0},
      {"const of a sum", symbol_plus("a", 4), symbol_plus("a", 4), 1},
  };
  // Each pair is tried in both orders, as equality has to be symmetric even where operands are
  // matched crosswise.
  for (const row &t : rows) {
    EXPECT_EQ(rtx_equal_for_prefetch_p(t.x, t.y), t.equal) << t.what;
    EXPECT_EQ(rtx_equal_for_prefetch_p(t.y, t.x), t.equal) << t.what << " (reversed)";
  }
}

TEST_F(Prefetch, ConstantTermsLeaveTheAddressAndAreSummed) {
  struct row {
    const char *what;
    rtx address;
    int32_t sum;
    rtx rest;  // what must remain, compared structurally
  };
  rtx shared_const = symbol_plus("a", 40);
  // A lone integer leaves zero behind, not a null expression. In the row with terms on both sides,
  // (r0 + 4) + (r1 + 8) gives 12 and r0 + r1. The wrapping row adds 2147483647 + 2, which in 32
  // bits is -2147483647, or INT32_MIN + 1.
  std::vector<row> rows = {
      {"a register", r(0), 0, r(0)},
      {"an integer", cint(12), 12, cint(0)},
      {"symbol plus integer", shared_const, 40, sym("a")},
      {"another const is left alone", gen_rtx_fmt_e(CONST, SI, minus(sym("a"), sym("b"))), 0,
       gen_rtx_fmt_e(CONST, SI, minus(sym("a"), sym("b")))},
      {"register plus integer", plus(r(0), cint(-8)), -8, r(0)},
      {"integer plus register", plus(cint(16), r(0)), 16, r(0)},
      {"terms on both sides", plus(plus(r(0), cint(4)), plus(r(1), cint(8))), 12, plus(r(0), r(1))},
      {"const inside a sum", plus(r(0), shared_const), 40, plus(r(0), sym("a"))},
      {"a sum of integers", plus(r(0), plus(cint(4), cint(8))), 12, r(0)},
      {"a product keeps its factor", plus(mult(r(1), cint(4)), cint(100)), 100, mult(r(1), cint(4))},
      {"the sum wraps", plus(plus(r(0), cint(INT32_MAX)), cint(2)), INT32_MIN + 1, r(0)},
  };
  for (const row &t : rows) {
    // The helper rewrites the address through the pointer it is given, so it gets a local
    // variable; t.address keeps pointing at the original root for the check below.
    rtx address = t.address;
    rtx before = copy_rtx(t.address);
    EXPECT_EQ(strip_constant_offset(&address), t.sum) << t.what;
    EXPECT_TRUE(rtx_equal_for_prefetch_p(address, t.rest)) << t.what;
    // The original nodes are never changed: the addend of a giv or a
    // shared CONST may be among them.
    EXPECT_TRUE(rtx_equal_p(t.address, before)) << t.what << " (original changed)";
  }
  // Two rows use this node, so it is checked once more after the whole table, against a newly
  // built expression.
  EXPECT_TRUE(rtx_equal_p(shared_const, symbol_plus("a", 40)));
}

}  // namespace
