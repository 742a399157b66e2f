// Substitution into combined patterns and their simplification, on
// expressions written as text: each case reads an expression, substitutes
// or simplifies it, and compares the printed result.  Registers r0, r1, ...
// are pseudos (SImode unless a mode follows, as in r3:QI).  The results are
// those of the whole combiner: known bits, shift reduction and masking take
// part in them.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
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
#include "rtl/jump.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/opt/combine_eval.h"
#include "tests/unit/opt/combine_text.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace combine_state {
// Running count of replacements made by subst. It is not reset by the callee, so every caller here
// zeroes it first; the unique-copy case reads it back afterwards.
extern int subst_occurrences;
// The compare insn under combination, which simplify_assignment consults when it deals with a
// flags register. CompareUsers is the only case here that sets it.
extern rtx substitution_insn;
extern rtx cc_user_insn;
}

namespace {

// Initialising this variable registers the environment before main runs, and googletest then owns
// the object, so nothing here deletes it. The variable is never read, hence maybe_unused.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

using combine_test::first_test_reg;
using combine_test::read_rtx;
using combine_test::text_of;

// Simplification as the combiner applies it to a pattern it has built:
// substitution of pc for pc, which only simplifies.
std::string simplified(const char *text) {
  // The count is global and would otherwise carry over from the previous expression.
  combine_state::subst_occurrences = 0;
  return text_of(subst(read_rtx(text), pc_expr, pc_expr, false, false));
}

// Fixture that keeps one function open at -O2 around each case, since registers and insns can only
// be made inside a function.
class CombineSimplify : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"});
    // The pseudos have to exist before any text naming them is read. The tables use r0 to r5, and
    // the random expressions r0 to r3.
    for (int i = 0; i < 12; i++) gen_reg_rtx(SI);
  }
  void TearDown() override {
    // Closing the function comes before the driver state is torn down, the reverse of SetUp.
    close_function();
    // Conditionals switches this flag on and leaves it on; clearing it here keeps floating-point
    // rewrites out of the cases that run later.
    unsafe_math_flag = 0;
    DriverState::TearDown();
  }
};

// One input and the exact text expected for it. Since printed forms are compared, operand order
// counts: (plus:SI 5 r0) would not match (plus:SI r0 5).
struct row {
  const char *in;
  const char *out;
};

// EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the message names
// the input that failed.
void check_rows(const std::vector<row> &rows) {
  for (const row &r : rows) EXPECT_EQ(simplified(r.in), r.out) << "from " << r.in;
}

// Store-flag values, absolute values, minima and maxima, and operations
// done only when a condition holds.
TEST_F(CombineSimplify, Conditionals) {
  // GE and GT give the same absolute value because zero is its own negation. When r0 equals r1
  // either arm of the EQ and NE rows will do, so only the register remains. In the last two rows
  // the operation becomes unconditional and its operand is chosen instead: 0 leaves r2 unchanged
  // under both PLUS and XOR, so "r2 + 4 if r0 != r1, else r2" is r2 plus (4 or 0).
  check_rows({
      {"(if_then_else:SI (ge r0 0) r0 (neg:SI r0))", "(abs:SI r0)"},
      {"(if_then_else:SI (gt r0 0) r0 (neg:SI r0))", "(abs:SI r0)"},
      {"(if_then_else:SI (lt r0 0) r0 (neg:SI r0))", "(neg:SI (abs:SI r0))"},
      {"(if_then_else:SI (lt r0 0) (neg:SI r0) r0)", "(abs:SI r0)"},
      {"(if_then_else:SI (gt r0 0) (neg:SI r0) r0)", "(neg:SI (abs:SI r0))"},
      {"(if_then_else:SI (gt r0 r1) r0 r1)", "(smax:SI r0 r1)"},
      {"(if_then_else:SI (ltu r0 r1) r0 r1)", "(umin:SI r0 r1)"},
      {"(if_then_else:SI (eq r0 r1) r1 r0)", "r0"},
      {"(if_then_else:SI (ne r0 r1) r0 r1)", "r0"},
      {"(if_then_else:SI (ne r0 r1) r2 r2)", "r2"},
      {"(if_then_else:SI (ltu r0 r1) 1 0)", "(ltu:SI r0 r1)"},
      {"(if_then_else:SI (ltu r0 r1) 0 1)", "(geu:SI r0 r1)"},
      // The arm taken when r0 is zero sees it as zero.
      {"(if_then_else:SI (eq r0 0) (plus:SI r0 r1) r2)", "(if_then_else:SI (eq r0 0) r1 r2)"},
      {"(if_then_else:SI (ne r0 0) r2 (plus:SI r0 r1))", "(if_then_else:SI (ne r0 0) r2 r1)"},
      // The constant arm goes second.
      {"(if_then_else:SI (lt r0 r1) 7 r2)", "(if_then_else:SI (ge r0 r1) r2 7)"},
      {"(if_then_else:SI (ne r0 r1) (plus:SI r2 4) r2)", "(plus:SI (if_then_else:SI (ne r0 r1) 4 0) r2)"},
      {"(if_then_else:SI (gtu r0 r1) (xor:SI 16 r2) r2)", "(xor:SI (if_then_else:SI (gtu r0 r1) 16 0) r2)"},
  });
  // Against a non-zero bound, or with an arm other than the negation, the
  // absolute value does not apply.
  EXPECT_EQ(simplified("(if_then_else:SI (ge r0 5) r0 (neg:SI r0))").find("abs"), std::string::npos);
  // With r0 = -3 and r1 = 7 the value is -7, which does not depend on r0 alone.
  EXPECT_EQ(simplified("(if_then_else:SI (ge r0 0) r0 (neg:SI r1))").find("abs"), std::string::npos);
  // Floating-point minima and maxima only with unsafe math.
  const char *fmax = "(if_then_else:SF (gt r0:SF r1:SF) r0:SF r1:SF)";
  // A NaN in either register makes the GT false and selects r1, and zeros of opposite sign compare
  // equal; a maximum does not promise the same choice, so the conditional has to stay.
  EXPECT_EQ(simplified(fmax), "(if_then_else:SF (gt r0:SF r1:SF) r0:SF r1:SF)");
  unsafe_math_flag = 1;
  EXPECT_EQ(simplified(fmax), "(smax:SF r0:SF r1:SF)");
}

// Arithmetic rewritten into the canonical forms.
TEST_F(CombineSimplify, Arithmetic) {
  // The first rows are sign extensions in disguise. For a low byte of 0x80, 128 ^ 128 is 0 and
  // adding -128 gives -128; for 0x7f, 127 ^ 128 is 255 and the sum is 127. Constants are folded on
  // the way: ~(r0 ^ 12) is r0 ^ -13, and shifting right by 2 and then dividing by 8 is a shift by
  // 5. The constant -2 has only bit 0 clear, so rotating it by r1 clears just bit r1, as ~(1 <<
  // r1) does.
  check_rows({
      {"(plus:SI (xor:SI (and:SI r0 255) 128) -128)", "(ashiftrt:SI (ashift:SI r0 24) 24)"},
      {"(plus:SI (xor:SI (and:SI r0 255) -128) 128)", "(ashiftrt:SI (ashift:SI r0 24) 24)"},
      {"(plus:SI (xor:SI (zero_extend:SI r0:HI) 32768) -32768)",
       "(ashiftrt:SI (ashift:SI (subreg:SI r0:HI 0) 16) 16)"},
      {"(plus:SI (plus:SI r0 5) r1)", "(plus:SI (plus:SI r0 r1) 5)"},
      {"(plus:SI (lt r0 r1) -1)", "(neg:SI (ge:SI r0 r1))"},
      {"(minus:SI 1 (eq r0 r1))", "(ne:SI r0 r1)"},
      {"(minus:SI r0 (plus:SI r1 r2))", "(minus:SI (minus:SI r0 r1) r2)"},
      {"(neg:SI (plus:SI r0 1))", "(not:SI r0)"},
      {"(neg:SI (not:SI r0))", "(plus:SI r0 1)"},
      {"(neg:SI (minus:SI r0 r1))", "(minus:SI r1 r0)"},
      {"(not:SI (neg:SI r0))", "(plus:SI r0 -1)"},
      {"(not:SI (plus:SI r0 -1))", "(neg:SI r0)"},
      {"(not:SI (xor:SI r0 12))", "(xor:SI r0 -13)"},
      {"(not:SI (ashift:SI 1 r1))", "(rotate:SI -2 r1)"},
      {"(not:SI (and:SI r0 r1))", "(ior:SI (not:SI r0) (not:SI r1))"},
      {"(not:SI (ior:SI (not:SI r0) r1))", "(and:SI (not:SI r1) r0)"},
      {"(plus:SI (mult:SI r0 r2) (mult:SI r1 r2))", "(mult:SI (plus:SI r0 r1) r2)"},
      {"(minus:SI (ashift:SI r0 3) (ashift:SI r1 3))", "(ashift:SI (minus:SI r0 r1) 3)"},
      {"(udiv:SI (lshiftrt:SI r0 2) 8)", "(lshiftrt:SI r0 5)"},
      {"(abs:SI (neg:SI r0))", "(abs:SI r0)"},
      {"(abs:SI (abs:SI r0))", "(abs:SI r0)"},
      {"(truncate:QI (sign_extend:SI r0:QI))", "(truncate:QI (and:SI (subreg:SI r0:QI 0) 255))"},
      {"(truncate:QI (neg:SI (zero_extend:SI r0:QI)))", "(truncate:QI (neg:SI (and:SI (subreg:SI r0:QI 0) 255)))"},
      {"(truncate:QI (abs:SI (sign_extend:SI r0:QI)))",
       "(truncate:QI (abs:SI (ashiftrt:SI (ashift:SI (subreg:SI r0:QI 0) 24) 24)))"},
      {"(float_truncate:SF (neg:DF (float_extend:DF r0:SF)))", "(neg:SF r0:SF)"},
      {"(float:DF (sign_extend:SI r0:HI))", "(float:DF (ashiftrt:SI (ashift:SI (subreg:SI r0:HI 0) 16) 16))"},
      {"(ffs:SI (zero_extend:SI r0:HI))", "(ffs:SI (and:SI (subreg:SI r0:HI 0) 65535))"},
      // A rewrite tried on the way and given up leaves the low byte of the
      // conditional whole: only its bit 7 is known to be wanted by it.
      {"(plus:SI (if_then_else:SI (geu r0 r1) 8 1) (zero_extend:SI (subreg:QI (if_then_else:SI (eq r3 r2) 128 "
       "(and:SI -128 r2)) 0)))",
       "(plus:SI (if_then_else:SI (geu r0 r1) 8 1) (zero_extend:SI (subreg:QI (if_then_else:SI (ne r3 r2) "
       "(and:SI r2 -128) 128) 0)))"},
  });
  EXPECT_EQ(text_of(combine_simplify_rtx(read_rtx("(const:SI (const:SI (plus:SI (symbol_ref:SI x) 4)))"), VOID,
                                         false, false)),
            "(const:SI (plus:SI (symbol_ref:SI x) 4))");
  // The mask is not the field below the flipped bit: no sign extension.
  EXPECT_EQ(simplified("(plus:SI (xor:SI (and:SI r0 127) 128) -128)").find("ashiftrt"), std::string::npos);
  // |zero_extend(0xff)| is 255, whose low byte is not |(char)-1| = 1.
  EXPECT_EQ(simplified("(truncate:QI (abs:SI (zero_extend:SI r0:QI)))").find("abs:QI"), std::string::npos);
  // A sum is only sign-extended as a whole: moving the constant out of the
  // extension would change the value where the narrow sum wraps.
  const char *wraps = "(plus:SI (ashiftrt:SI (plus:SI (ashift:SI r0 24) 16777216) 24) r1)";
  // Take a low byte of 127: the shifted sum is 0x80000000, which shifts back to -128, whereas
  // adding 1 after the extension would give 128.
  EXPECT_EQ(simplified(wraps), "(plus:SI (ashiftrt:SI (plus:SI (ashift:SI r0 24) 16777216) 24) r1)");
  // Floating-point products are not expanded over sums.
  EXPECT_EQ(simplified("(mult:DF (plus:DF r0:DF r1:DF) r2:DF)"), "(mult:DF (plus:DF r0:DF r1:DF) r2:DF)");
}

TEST_F(CombineSimplify, LogicalOperations) {
  // A shift by 31 leaves only the sign bit, so flipping it asks whether r0 >= 0; a shift by 30
  // leaves two bits and is no truth value. The rotate needs the same register on both sides and
  // counts that add up to 32: 8 and 24 do, 8 and 23 do not, and neither does a pair that shifts r0
  // and r1. In the XOR of two IORs, bits set in r2 are set on both sides and cancel, hence the
  // (not:SI r2) mask.
  check_rows({
      {"(xor:SI (lshiftrt:SI r0 31) 1)", "(ge:SI r0 0)"},
      {"(xor:SI (lshiftrt:SI r0 30) 1)", "(xor:SI (lshiftrt:SI r0 30) 1)"},
      {"(xor:SI (lt r0 r1) 1)", "(ge:SI r0 r1)"},
      {"(xor:SI (not:SI r0) (not:SI r1))", "(xor:SI r0 r1)"},
      {"(xor:SI (not:SI r0) r1)", "(not:SI (xor:SI r0 r1))"},
      {"(xor:SI (and:SI r0 r1) r1)", "(and:SI (not:SI r0) r1)"},
      {"(xor:SI (ior:SI r0 r2) (ior:SI r1 r2))", "(and:SI (not:SI r2) (xor:SI r0 r1))"},
      {"(and:SI (xor:SI r0 r1) r0)", "(and:SI (not:SI r1) r0)"},
      {"(and:SI (not:SI (xor:SI r0 r1)) r1)", "(and:SI r0 r1)"},
      {"(and:SI (ior:SI r0 r1) r0)", "r0"},
      {"(ior:SI (and:SI r0 r1) r1)", "r1"},
      {"(ior:SI (and:SI r0 r2) (and:SI r1 r2))", "(and:SI (ior:SI r0 r1) r2)"},
      {"(ior:SI (ashift:SI r0 8) (lshiftrt:SI r0 24))", "(rotate:SI r0 8)"},
      {"(ior:SI (lshiftrt:SI r0 24) (ashift:SI r0 8))", "(rotate:SI r0 8)"},
      {"(ior:SI (ashift:SI r0 8) (lshiftrt:SI r0 23))", "(ior:SI (ashift:SI r0 8) (lshiftrt:SI r0 23))"},
      {"(ior:SI (ashift:SI r0 8) (lshiftrt:SI r1 24))", "(ior:SI (ashift:SI r0 8) (lshiftrt:SI r1 24))"},
  });
}

// The substitution walk itself.
TEST_F(CombineSimplify, Substitution) {
  // Each row replaces `from` by `to` within `in`. Constants are cut to the mode in which they are
  // used: 4660 is 0x1234, whose low byte 0x34 is 52, and -1 in QImode zero-extends to 255. A
  // clobber as the result means that the substitution was refused: in one row the pattern names r0
  // in HImode while an SImode register is being replaced, in the other the replacement is an
  // SImode view of a float register.
  struct {
    const char *in, *from, *to, *out;
  } rows[] = {
      {"(set r0 (plus:SI r0 r1))", "r0", "(mult:SI r2 r3)", "(set r0 (plus:SI (mult:SI r2 r3) r1))"},
      {"(set (mem:SI r0) r1)", "r0", "r4", "(set (mem:SI r4) r1)"},
      // A store into part of the register is not a use of it.
      {"(set (strict_low_part (subreg:QI r0 0)) r1:QI)", "r0", "r4",
       "(set (strict_low_part (subreg:QI r0 0)) r1:QI)"},
      {"(set r1:QI (subreg:QI r0 0))", "r0", "4660", "(set r1:QI 52)"},
      {"(set r1 (zero_extend:SI r0:QI))", "r0:QI", "-1", "(set r1 255)"},
      {"(set r1 (plus:SI (subreg:SI r0:HI 0) 1))", "r0", "r4", "(clobber:HI 0)"},
      {"(set r1 (neg:SI r0))", "r0", "(subreg:SI r5:SF 0)", "(clobber 0)"},
      {"(parallel [(use r0) (use (mem:SI r0))])", "r0", "r4", "(parallel [(use r4) (use (mem:SI r4))])"},
  };
  for (auto &r : rows) {
    combine_state::subst_occurrences = 0;
    EXPECT_EQ(text_of(subst(read_rtx(r.in), read_rtx(r.from), read_rtx(r.to), false, false)), r.out)
        << "from " << r.in;
  }

  // Copies of the replacement: the second and later occurrences get one
  // only when asked for.
  for (bool unique : {false, true}) {
    // Both runs must start from zero for the count of 3 below to hold.
    combine_state::subst_occurrences = 0;
    rtx to = read_rtx("(mult:SI r2 r3)");
    rtx x = subst(read_rtx("(parallel [(use r0) (use r0) (use r0)])"), read_rtx("r0"), to, false, unique);
    EXPECT_EQ(combine_state::subst_occurrences, 3);
    int same = 0;
    for (int i = 0; i < 3; i++) {
      rtx used = rtx_op(rtx_vec_elt(x, 0, i), 0);
      EXPECT_TRUE(rtx_equal_p(used, to));
      // Pointer identity, unlike rtx_equal_p above, tells a shared node from an equal copy.
      same += used == to;
    }
    // With unique copies only the first occurrence is the very node passed in; without them all
    // three are.
    EXPECT_EQ(same, unique ? 1 : 3) << "unique copies " << unique;
  }
}

TEST_F(CombineSimplify, ConditionalValues) {
  // The expected condition, with the value the expression has when that condition is non-zero (t)
  // and when it is zero (f). For (neg:SI (eq:SI r0 0)) the condition is r0 itself: non-zero gives
  // 0, zero gives -1. Two products can be split only if their comparisons are opposites. LT r0 r1
  // and LE r1 r0 are, so the false value is 0 - r3; LT r0 r1 and GT r1 r0 are the same test, so
  // there is no split. Under AND one factor is 0 either way, which makes both values 0.
  struct {
    const char *in, *cond, *t, *f;
  } rows[] = {
      {"(ne:SI r0 0)", "r0", "1", "0"},
      {"(neg:SI (eq:SI r0 0))", "r0", "0", "-1"},
      {"(plus:SI (mult:SI (lt r0 r1) r2) (mult:SI (ge r0 r1) r3))", "(lt r0 r1)", "r2", "r3"},
      {"(minus:SI (mult:SI (lt r0 r1) r2) (mult:SI (gt r1 r0) r3))", "null", "", ""},
      {"(minus:SI (mult:SI (lt r0 r1) r2) (mult:SI (le r1 r0) r3))", "(lt r0 r1)", "r2", "(neg:SI r3)"},
      {"(and:SI (mult:SI (lt r0 r1) r2) (mult:SI (ge r0 r1) r3))", "(lt r0 r1)", "0", "0"},
      {"(if_then_else:SI (eq r0 0) r1 r2)", "r0", "r2", "r1"},
      {"(plus:SI r0 r1)", "null", "", ""},
      {"(symbol_ref:SI x)", "null", "", ""},
  };
  for (auto &r : rows) {
    rtx t = nullptr, f = nullptr;
    rtx cond = split_conditional_value(read_rtx(r.in), &t, &f);
    EXPECT_EQ(text_of(cond), r.cond) << r.in;
    // Without a condition t and f carry no meaning, so they are compared only when there is one.
    if (cond) {
      EXPECT_EQ(text_of(t), r.t) << r.in;
      EXPECT_EQ(text_of(f), r.f) << r.in;
    }
  }
}

TEST_F(CombineSimplify, KnownConditions) {
  // Each x is simplified on the assumption that "r0 code r1" holds. A signed condition settles
  // signed minima only: r0 = -1 and r1 = 0 satisfy LT, yet as unsigned numbers r0 is the larger,
  // so the UMIN row stays. LT implies LE, which makes (le r0 r1) 1, but LE still allows equality
  // and leaves (lt r0 r1) open.
  struct {
    const char *x;
    rtx_code code;
    const char *out;
  } rows[] = {
      {"r0", EQ, "r1"},
      {"r0", GT, "r0"},
      {"r0:SF", EQ, "r0:SF"},
      {"(smin:SI r0 r1)", LT, "r0"},
      {"(smin:SI r0 r1)", GE, "r1"},
      {"(smax:SI r0 r1)", LT, "r1"},
      {"(smax:SI r1 r0)", LE, "r1"},
      {"(umin:SI r0 r1)", LT, "(umin:SI r0 r1)"},
      {"(umax:SI r0 r1)", GTU, "r0"},
      {"(lt r0 r1)", LT, "1"},
      {"(le r0 r1)", LT, "1"},
      {"(lt r0 r1)", GE, "0"},
      {"(gt r1 r0)", LT, "1"},
      {"(lt r0 r1)", LE, "(lt r0 r1)"},
      {"(plus:SI (smin:SI r0 r1) r2)", LE, "(plus:SI r0 r2)"},
  };
  for (auto &r : rows)
    EXPECT_EQ(text_of(assume_condition(read_rtx(r.x), r.code, read_rtx("r0"), read_rtx("r1"))), r.out)
        << r.x << " under " << rtx_name(r.code);
  EXPECT_EQ(text_of(assume_condition(read_rtx("(abs:SI r0)"), LT, read_rtx("r0"), const_int_0)), "(neg:SI r0)");
  EXPECT_EQ(text_of(assume_condition(read_rtx("(abs:SI r0)"), GE, read_rtx("r0"), const_int_0)), "r0");
  // Knowing that r0 is not zero says nothing about its sign, so the absolute value remains.
  EXPECT_EQ(text_of(assume_condition(read_rtx("(abs:SI r0)"), NE, read_rtx("r0"), const_int_0)), "(abs:SI r0)");
}

TEST_F(CombineSimplify, Assignments) {
  // Sums can be narrowed because carries only move upwards: 0x01ff + 0x0001 is 0x0200, and 0xff +
  // 0x01 in eight bits is likewise 0. The right shift by 3 brings bits 32 to 34 into the top of
  // the low word, so the upper half of r2 is needed.
  check_rows({
      {"(set pc (return))", "(return)"},
      // The narrow result of a word operation is the low part of the
      // destination set in the operation's mode.
      {"(set r1:QI (subreg:QI (udiv:HI r2:HI r3:HI) 0))", "(set (subreg:HI r1:QI 0) (udiv:HI r2:HI r3:HI))"},
      // A sum is narrowed first: its low byte is the sum of the low bytes.
      {"(set r1:QI (subreg:QI (plus:HI r2:HI r3:HI) 0))", "(set r1:QI (plus:QI (subreg:QI r2:HI 0) (subreg:QI r3:HI 0)))"},
      // Also a 64-bit sum, whose low half is the sum of the low halves.
      {"(set r1:HI (subreg:HI (plus:DI r2:DI r3:DI) 0))", "(set r1:HI (plus:HI (subreg:HI r2:DI 0) (subreg:HI r3:DI 0)))"},
      // A 64-bit right shift keeps its mode: its low bits come from above.
      {"(set r1 (subreg:SI (lshiftrt:DI r2:DI 3) 0))", "(set r1 (subreg:SI (lshiftrt:DI r2:DI 3) 0))"},
  });
}

// A compare whose flags have one later user: the flags register takes the
// mode the user's test needs, in both places, and the user is remembered.
// A register whose mode cannot change refuses the combination.
TEST_F(CombineSimplify, CompareUsers) {
  // The hard flags register may take another mode; the pseudo r20 may not.
  for (const char *flags : {"h17:CC", "r20:CC"}) {
    SCOPED_TRACE(flags);
    std::string set = std::string("(set ") + flags + " (compare:CC r0 0))";
    std::string jump = std::string("(set pc (if_then_else (lt ") + flags + " 0) (return) pc))";
    rtx compare = emit_insn(read_rtx(set.c_str()));
    rtx user = emit_jump_insn(read_rtx(jump.c_str()));
    rtx reg = set_dest(insn_pattern(compare));
    // The log link ties the jump to the compare that feeds it, and the REG_DEAD note below says
    // that the register dies in the jump, which makes this jump its only later user.
    insn_log_links(user) = gen_rtx_fmt_ue(INSN_LIST, VOID, compare, nullptr);
    // An EXPR_LIST note keeps its kind in the mode field, hence the cast.
    insn_reg_notes(user) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_DEAD), reg, nullptr);
    combine_state::substitution_insn = compare;
    // Cleared on each pass so that the check below sees what this call recorded, not an earlier
    // one.
    combine_state::cc_user_insn = nullptr;
    rtx result = simplify_assignment(insn_pattern(compare));
    if (code_of(reg) == REG && reg_number(reg) == 17) {
      EXPECT_EQ(text_of(result), "(set h17:CCGOC (compare:CCGOC r0 0))");
      EXPECT_EQ(text_of(insn_pattern(user)), "(set pc (if_then_else (lt h17:CCGOC 0) (return) pc))");
      EXPECT_EQ(combine_state::cc_user_insn, user);
    } else {
      // The clobber marks the refusal.
      EXPECT_EQ(text_of(result), "(clobber 0)");
    }
  }
  // Both point at insns of this function, so they must not outlive it into the next case.
  combine_state::substitution_insn = combine_state::cc_user_insn = nullptr;
}

TEST_F(CombineSimplify, Builders) {
  // The constant is passed first and has to come out second, the canonical place for it.
  EXPECT_EQ(text_of(build_binary(PLUS, SI, int_rtx(3), read_rtx("r0"))), "(plus:SI r0 3)");
  EXPECT_EQ(text_of(build_binary(PLUS, SI, int_rtx(3), int_rtx(4))), "7");
  // In QImode -1 has all bits of the mode set, so the AND changes nothing and the register comes
  // back alone.
  EXPECT_EQ(text_of(build_binary(AND, QI, read_rtx("r0:QI"), int_rtx(-1))), "r0:QI");
  EXPECT_EQ(text_of(build_binary(AND, SI, read_rtx("r0"), int_rtx(255))), "(and:SI r0 255)");
  // A COMPARE tested against zero is unwrapped, so the result compares r0 and r1 directly.
  EXPECT_EQ(text_of(build_binary(LT, SI, read_rtx("(compare:CCGC r0 r1)"), const_int_0)), "(lt:SI r0 r1)");
  EXPECT_EQ(text_of(build_binary(LT, SI, int_rtx(2), int_rtx(3))), "1");
  EXPECT_EQ(text_of(build_reversed_comparison(read_rtx("(ltu r0 r1)"), SI, read_rtx("r0"), read_rtx("r1"))),
            "(geu:SI r0 r1)");
  EXPECT_EQ(comparison_reverse_code(read_rtx("(lt r0 r1)")), GE);
}

TEST_F(CombineSimplify, InternalErrors) {
  // A PLUS is not a logical operation, and the call has to stop the program. EXPECT_DEATH runs the
  // statement in a child process, so this one carries on.
  EXPECT_DEATH(simplify_logical(read_rtx("(plus:SI r0 r1)"), false), "");
  EXPECT_DEATH(combine_simplify_rtx(read_rtx("(vec_select:SI r0:V2SI r1)"), VOID, false, false),
               "");
}

}  // namespace

namespace {

// ---------------------------------------------------------------------
// Random expressions of four SImode registers, simplified and evaluated
// before and after on random register values: every rewrite must keep the
// value.

struct generator {
  // The whole state of the generator, so that a failing run can be repeated from its seed. Some
  // calls below draw numbers in several arguments of one call, whose order C++ leaves open, so
  // another compiler may build other expressions from the same seed.
  uint32_t seed;
  uint32_t next() {
    seed = seed * 1103515245u + 12345u;
    // The low bits of such a sequence repeat after short periods, so the lowest eight are dropped;
    // 24 random bits remain.
    return seed >> 8;
  }
  // n must be positive; the result lies in 0 to n - 1.
  int pick(int n) { return int(next() % uint32_t(n)); }

  rtx constant() {
    // Mostly values at which rules change behaviour: powers of two, byte masks, the sign-extension
    // constants and both ends of the signed range.
    static const int32_t pool[] = {0, 1, -1, 2, 3, 4, 7, 8, 15, 16, 24, 31, -2, -128, 128, 255, 256, 0x7fffffff,
                                   int32_t(0x80000000), -256, 0xff00, 12};
    return int_rtx(pool[pick(int(sizeof pool / sizeof pool[0]))]);
  }
  // Two leaves in three are registers.
  rtx leaf() { return pick(3) ? gen_raw_REG(SI, first_test_reg + pick(4)) : constant(); }
  rtx shift_count() { return int_rtx(pick(32)); }

  // Builds a random SImode expression. Nested operands get depth - 1 and depth 0 yields a leaf, so
  // the recursion ends.
  rtx expr(int depth) {
    if (depth == 0) return leaf();
    static const rtx_code binary[] = {PLUS, MINUS, MULT, AND, IOR, XOR, SMIN, SMAX, UMIN, UMAX};
    static const rtx_code shifts[] = {ASHIFT, LSHIFTRT, ASHIFTRT, ROTATE};
    static const rtx_code compares[] = {EQ, NE, LT, LE, GT, GE, LTU, LEU, GTU, GEU};
    // Binary operations take three of the fifteen draws and shaped forms two, case 9 and the
    // default.
    switch (pick(15)) {
      case 0: case 1: case 2:
        return gen_rtx(binary[pick(10)], SI, expr(depth - 1), expr(depth - 1));
      case 3:
        return gen_rtx(shifts[pick(4)], SI, expr(depth - 1), shift_count());
      case 4:
        return gen_rtx(pick(2) ? NOT : pick(2) ? NEG : ABS, SI, expr(depth - 1));
      case 5:
        return gen_rtx(compares[pick(10)], SI, expr(depth - 1), pick(2) ? const_int_0 : expr(depth - 1));
      case 6:
        return gen_rtx(IF_THEN_ELSE, SI, gen_rtx(compares[pick(10)], VOID, expr(depth - 1),
                                                 pick(2) ? const_int_0 : expr(depth - 1)),
                       expr(depth - 1), expr(depth - 1));
      case 7: {
        rtx narrow = gen_rtx(SUBREG, QI, expr(depth - 1), 0);
        // A constant has no mode of its own, so a SUBREG of one is not a proper expression;
        // another expression is drawn instead.
        if (code_of(subreg_inner(narrow)) == CONST_INT) return expr(depth - 1);
        return gen_rtx(pick(2) ? ZERO_EXTEND : SIGN_EXTEND, SI, narrow);
      }
      case 8:
        return gen_rtx(PLUS, SI, gen_rtx(XOR, SI, gen_rtx(AND, SI, expr(depth - 1), int_rtx(255)), int_rtx(128)),
                       int_rtx(-128));
      case 9:
        return shaped(depth);
      case 10: {
        // Keeps the field inside the word: the length is 1 to 16 and the position at most 32 -
        // len, so a length of 16 starts at bit 16 at the latest.
        int len = 1 + pick(16), pos = pick(33 - len);
        return gen_rtx(pick(2) ? ZERO_EXTRACT : SIGN_EXTRACT, SI, expr(depth - 1), int_rtx(len), int_rtx(pos));
      }
      case 11: {
        static const rtx_code narrow_ops[] = {PLUS, MINUS, AND, IOR, XOR, MULT, ASHIFT, LSHIFTRT, ASHIFTRT, ROTATE};
        rtx_code op = narrow_ops[pick(10)];
        machine_mode m = pick(2) ? QI : HI;
        rtx a = gen_rtx(SUBREG, m, expr(depth - 1), 0);
        // As above, no SUBREG of a constant; here the inner operand is replaced by a register and
        // the narrow operation is kept.
        if (code_of(subreg_inner(a)) == CONST_INT) subreg_inner(a) = leaf_reg();
        // Shift and rotate counts stay below the width of the narrow mode, 0 to 7 for QImode.
        // Otherwise the operand is a constant cut to that mode or the low part of a register.
        rtx b = op == ASHIFT || op == LSHIFTRT || op == ASHIFTRT || op == ROTATE ? int_rtx(pick(int(mode_bitsize(m))))
                : pick(2) ? int_rtx(mode_width_truncate(int32_t(next()), m))
                          : gen_rtx(SUBREG, m, leaf_reg(), 0);
        return gen_rtx(pick(2) ? ZERO_EXTEND : SIGN_EXTEND, SI, gen_rtx(op, m, a, b));
      }
      case 12: {
        static const rtx_code divisions[] = {UDIV, UMOD, DIV, MOD};
        // No -1: the most negative number divided by it has no value, and
        // a rewrite may rightly move a division between the arms of a
        // conditional, or substitute into an arm what its condition says.
        static const int32_t divisors[] = {1, 2, 3, 4, 8, 16, 256, -2, -4, 7};
        return gen_rtx(divisions[pick(4)], SI, expr(depth - 1), int_rtx(divisors[pick(10)]));
      }
      case 13:
        return gen_rtx(ROTATERT, SI, expr(depth - 1), shift_count());
      default:
        return shaped(depth);
    }
  }
  // For operands that must have a mode, where leaf() could return a constant.
  rtx leaf_reg() { return gen_raw_REG(SI, first_test_reg + pick(4)); }

  // Forms that particular rules look for.
  rtx shaped(int depth) {
    static const rtx_code compares[] = {EQ, NE, LT, LE, GT, GE, LTU, LEU, GTU, GEU};
    // Must only be reached with depth at least 1. When e appears twice in a form the second use is
    // a copy, because substitution may change an expression in place and a shared node would then
    // change in both positions.
    rtx e = expr(depth - 1);
    // The mask keeps a variable shift count within 0 to 31.
    rtx count = gen_rtx(AND, SI, expr(depth - 1), int_rtx(31));
    rtx_code cc = compares[pick(10)];
    switch (pick(9)) {
      case 0:
        return gen_rtx(XOR, SI, gen_rtx(LSHIFTRT, SI, e, int_rtx(31)), const_int_1);
      case 1:
        return gen_rtx(NOT, SI, gen_rtx(ASHIFT, SI, const_int_1, count));
      case 2: {
        // With k from 1 to 31 both counts are in range and add up to 32, which makes the form a
        // rotate by k.
        int k = 1 + pick(31);
        return gen_rtx(IOR, SI, gen_rtx(ASHIFT, SI, e, int_rtx(k)), gen_rtx(LSHIFTRT, SI, copy_rtx(e), int_rtx(32 - k)));
      }
      case 3: {
        rtx a = leaf(), b = leaf();
        // The second comparison is the opposite of the first, written either directly or with its
        // operands exchanged: for LT a b that is GE a b or LE b a. Just one of the two products
        // can then be non-zero, the shape that splitting on a condition looks for.
        rtx_code other = pick(2) ? reverse_condition(cc) : swap_condition(reverse_condition(cc));
        // EQ and NE are unchanged by swapping, so this stays false for them even when the swapped
        // form was drawn; the order of their operands does not matter.
        bool swapped = other != reverse_condition(cc);
        static const rtx_code outer[] = {PLUS, MINUS, IOR, XOR, UMAX, MULT, AND, UMIN};
        return gen_rtx(outer[pick(8)], SI, gen_rtx(MULT, SI, gen_rtx(cc, SI, a, b), e),
                       gen_rtx(MULT, SI, gen_rtx(other, SI, swapped ? copy_rtx(b) : copy_rtx(a),
                                                 swapped ? copy_rtx(a) : copy_rtx(b)),
                               expr(depth - 1)));
      }
      case 4:
        // pick(6) stops before the unsigned comparisons, leaving equality and the signed ones that
        // absolute values are made from.
        return gen_rtx(IF_THEN_ELSE, SI, gen_rtx(compares[pick(6)], VOID, e, pick(3) ? const_int_0 : leaf()),
                       copy_rtx(e), gen_rtx(NEG, SI, copy_rtx(e)));
      case 5: {
        static const rtx_code ops[] = {PLUS, MINUS, IOR, XOR, ASHIFT, ASHIFTRT, LSHIFTRT};
        rtx_code op = ops[pick(7)];
        rtx k = op == ASHIFT || op == ASHIFTRT || op == LSHIFTRT ? int_rtx(pick(32)) : constant();
        // The arms differ by a single operation on the same value, as in the rewrite that makes
        // the operation unconditional.
        return gen_rtx(IF_THEN_ELSE, SI, gen_rtx(cc, VOID, leaf(), leaf()), gen_rtx(op, SI, e, k), copy_rtx(e));
      }
      case 6:
        // Subtracting the high bits leaves a remainder by a power of two: for e = 29 and a mask of
        // -8, 29 - 24 = 5.
        return gen_rtx(MINUS, SI, e, gen_rtx(AND, SI, copy_rtx(e), int_rtx(-(1 << pick(8)))));
      case 7:
        return gen_rtx(IOR, SI, gen_rtx(ASHIFTRT, SI, gen_rtx(PLUS, SI, e, constant()), int_rtx(pick(32))), constant());
      default:
        // The compared value often returns as an arm, which gives minima, maxima and arms that the
        // condition says something about.
        return gen_rtx(IF_THEN_ELSE, SI, gen_rtx(cc, VOID, e, leaf()), pick(2) ? copy_rtx(e) : leaf(),
                       pick(2) ? constant() : expr(depth - 1));
    }
  }
};

TEST_F(CombineSimplify, SimplifiedValuesMatch) {
  // Base 0 lets the seed be given in decimal or in hexadecimal with 0x. Both variables are
  // optional and allow longer or different runs without a rebuild.
  uint32_t seed = std::getenv("COMBINE_TEST_SEED") ? uint32_t(std::strtoul(std::getenv("COMBINE_TEST_SEED"), nullptr, 0)) : 12345;
  int rounds = std::getenv("COMBINE_TEST_ROUNDS") ? std::atoi(std::getenv("COMBINE_TEST_ROUNDS")) : 20000;
  generator gen{seed};
  int checked = 0;
  for (int n = 0; n < rounds; n++) {
    rtx x = gen.expr(1 + gen.pick(4));
    // Printed now because subst may rewrite x in place, and a failure message needs the original.
    std::string before = text_of(x);
    // Six sets of register values: all zeros, all ones, one with the most negative number in r0,
    // and three wholly random.
    combine_test::value_evaluator inputs[6];
    uint32_t expected[6];
    bool defined = true;
    for (int k = 0; k < 6; k++) {
      inputs[k].first_reg = first_test_reg;
      for (int i = 0; i < 4; i++)
        inputs[k].regs[i] = k == 0 ? 0 : k == 1 ? 0xffffffffu : gen.next() ^ (gen.next() << 12);
      if (k == 2) inputs[k].regs[0] = 0x80000000u;
      inputs[k].garbage = gen.next() ^ (gen.next() << 16);
      // Has to be evaluated before the substitution, for the same reason as the text.
      expected[k] = inputs[k].value(x);
      defined = defined && inputs[k].ok();
    }
    // An expression without a defined value on even one input gives nothing to compare against, so
    // the round is dropped.
    if (!defined) continue;
    combine_state::subst_occurrences = 0;
    rtx y = subst(x, pc_expr, pc_expr, false, false);
    // The combiner gave up on this one; there is no result to check.
    if (code_of(y) == CLOBBER) continue;
    for (int k = 0; k < 6; k++) {
      // Evaluates on a copy, so the registers and garbage are those that produced expected[k].
      combine_test::value_evaluator e = inputs[k];
      e.reset();
      uint32_t got = e.value(y);
      if (!e.ok()) {
        ADD_FAILURE() << "cannot evaluate " << text_of(y) << (e.known ? " (undefined)" : "") << " from " << before;
        break;
      }
      if (got != expected[k]) {
        ADD_FAILURE() << before << " became " << text_of(y) << ": " << expected[k] << " != " << got << " for r0 = "
                      << inputs[k].regs[0] << ", r1 = " << inputs[k].regs[1] << ", r2 = " << inputs[k].regs[2]
                      << ", r3 = " << inputs[k].regs[3] << ", garbage = " << inputs[k].garbage;
        // One report per expression is enough; the loop goes on with the next, and this one still
        // counts as checked.
        break;
      }
    }
    checked++;
  }
  // Guards against a run that passes because nearly everything was skipped. With the default 20000
  // rounds more than 15000 must be compared, and a round count of 0 fails.
  EXPECT_GT(checked, rounds * 3 / 4);
}

}  // namespace
