// The combiner's sections working together: expressions that need more
// than one section to come out in their canonical form, with the entry
// point that produces each.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/combine.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/opt/combine_eval.h"
#include "tests/unit/opt/combine_text.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace combine_state {
extern int subst_occurrences;
extern int reg_bits_valid;
extern rtx substitution_insn;
}  // namespace combine_state

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

using combine_test::read_rtx;
using combine_test::text_of;

class CombineIssueTable : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"});
    for (int i = 0; i < 12; i++) gen_reg_rtx(SI);
  }
  void TearDown() override {
    combine_state::reg_bits_valid = 0;
    combine_state::substitution_insn = nullptr;
    close_function();
    DriverState::TearDown();
  }
};

// Expressions that reach their canonical form only through several
// sections at once (substitution and simplification, known bits, shift
// reduction, compound forms).  Each result also keeps the value of its
// expression on a few register values.
TEST_F(CombineIssueTable, Expressions) {
  struct row {
    const char *in;
    const char *out;
  } rows[] = {
      {"(if_then_else:SI (ge r0 0) r0 (neg:SI r0))", "(abs:SI r0)"},
      {"(plus:SI (xor:SI (and:SI r0 255) 128) -128)", "(ashiftrt:SI (ashift:SI r0 24) 24)"},
      {"(not:SI (ashift:SI 1 r1))", "(rotate:SI -2 r1)"},
      {"(xor:SI (lshiftrt:SI r0 31) 1)", "(ge:SI r0 0)"},
      {"(ashift:SI (lshiftrt:SI r0 8) 8)", "(and:SI r0 -256)"},
      {"(ltu:SI r0 1)", "(eq:SI r0 0)"},
      {"(gtu:SI r0 2147483647)", "(lt:SI r0 0)"},
      {"(if_then_else:SI (ltu r0 1) r1 r2)", "(if_then_else:SI (eq r0 0) r1 r2)"},
      // The extraction is the compound form of a stored value; as an
      // operand the canonical form stays the shift and the mask.
      {"(set r2 (and:SI (lshiftrt:SI r0 8) 255))", "(set r2 (zero_extract:SI r0 8 8))"},
      {"(and:SI (lshiftrt:SI r0 8) 255)", "(and:SI (lshiftrt:SI r0 8) 255)"},
  };
  static const uint32_t values[] = {0, 1, 0x7f, 0x80, 0xff, 0x100, 0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff,
                                    0x12345678, 0xdeadbeef};
  for (const row &r : rows) {
    rtx in = read_rtx(r.in);
    rtx original = copy_rtx(in);
    combine_state::subst_occurrences = 0;
    rtx out = subst(in, pc_expr, pc_expr, false, false);
    EXPECT_EQ(text_of(out), r.out) << "from " << r.in;
    if (code_of(out) == SET) out = set_src(out), original = set_src(original);
    for (uint32_t a : values) {
      combine_test::value_evaluator e;
      e.first_reg = combine_test::first_test_reg;
      e.regs[0] = a;
      e.regs[1] = a * 2654435761u >> 27;
      e.regs[2] = ~a;
      uint32_t want = e.value(original);
      uint32_t got = e.value(out);
      ASSERT_TRUE(e.ok()) << r.in;
      EXPECT_EQ(got, want) << r.in << " for r0 = " << a;
    }
  }
}

TEST_F(CombineIssueTable, Comparisons) {
  struct row {
    rtx_code code;
    const char *op0, *op1;
    const char *out;
  } rows[] = {
      {LTU, "r0", "1", "eq r0 0"},
      {GTU, "r0", "2147483647", "lt r0 0"},
  };
  for (const row &r : rows) {
    rtx op0 = read_rtx(r.op0), op1 = read_rtx(r.op1);
    rtx_code code = canonicalize_comparison(r.code, &op0, &op1);
    EXPECT_EQ(std::string(rtx_name(code)) + " " + text_of(op0) + " " + text_of(op1), r.out);
  }
}

// A sum with a scaled operand that the target cannot do in one insn splits
// at the multiplication, which an address or a shift can take.
TEST_F(CombineIssueTable, SplitAtScaledOperand) {
  rtx pattern = read_rtx("(set r2 (plus:SI (mult:SI r0 4) r1))");
  rtx *split = locate_split_point(&pattern, nullptr);
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split, &rtx_op(set_src(pattern), 0));
  EXPECT_EQ(text_of(*split), "(mult:SI r0 4)");
}

TEST_F(CombineIssueTable, KnownBits) {
  EXPECT_EQ(nonzero_bits(read_rtx("(and:SI r0 255)"), SI), 255u);
  EXPECT_EQ(nonzero_bits(read_rtx("(ltu:SI r0 r1)"), SI), 1u);
  EXPECT_EQ(nonzero_bits(read_rtx("(eq:SI (and:SI r0 255) 3)"), SI), 1u);
}

}  // namespace
