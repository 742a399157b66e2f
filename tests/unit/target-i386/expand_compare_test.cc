// Comparisons: the pending pair, double-word branches, floating compares
// through the status word, store-flag values and conditional moves.
#include <gtest/gtest.h>

#include "core/flags.h"
#include "target-i386/i386-expand.h"
#include "target-i386/i386.h"
#include "tests/unit/target-i386/expand_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Calls the comparison expanders directly and checks the insns they emit as text. Most tests first
// store a pair of operands with ix86_set_pending_compare, which the branch, store-flag and
// conditional-move expanders then read; ix86_emit_fp_branch_jumps takes its operands as arguments
// instead. Pseudo registers are numbered from 58 in order of creation, so adding or reordering a
// gen_reg_rtx call changes the expected strings. Deleting the emitted insns does not restart that
// numbering.
class Compares : public ExpandTest {};
// ix86_emit_fp_branch_jumps takes its two targets as expressions, a label_ref or pc, while
// ix86_expand_branch takes the bare label.
rtx label_ref(rtx label) { return gen_rtx_fmt_u00(LABEL_REF, VOID, label); }
using ComparesDeathTest = Compares;

TEST_F(Compares, DoubleWordEqualityTestsTheIorOfTheWords) {
  rtx x = gen_reg_rtx(DI);
  ix86_set_pending_compare(x, const_int_0);
  rtx label = new_code_label();
  // A double word is zero exactly when the ior of its halves is. For 0x100000000 the halves are 1
  // and 0, the ior is 1 and the jump is not taken.
  ix86_expand_branch(EQ, label);
  EXPECT_EQ(emitted(),
            (Strings{"(parallel [(set (reg:SI 59) (ior:SI (subreg:SI (reg:DI 58) 4) (subreg:SI (reg:DI 58) 0))) "
                     "(clobber (reg:CC 17 flags))])",
                     "(set (reg:CCZ 17 flags) (compare:CCZ (reg:SI 59) (const_int 0)))",
                     "jump (set (pc) (if_then_else (eq (reg:CCZ 17 flags) (const_int 0)) (label_ref 0) (pc)))"}));
}

TEST_F(Compares, DoubleWordOrderingTestsHighThenLowWords) {
  rtx x = gen_reg_rtx(DI);
  // The constant splits into a high word of 0 and a low word of 7. For x = 5 the high words are
  // equal, so neither of the first two jumps is taken and 5 <= 7 decides. The low test is unsigned
  // because the sign lives in the high word.
  ix86_set_pending_compare(x, gen_rtx_CONST_INT(VOID, 7));
  rtx label = new_code_label();
  ix86_expand_branch(LE, label);
  Strings lines = emitted();
  Strings jumps;
  // The offset 15 is the length of "(if_then_else (". Taking three characters keeps the space
  // after a two-letter code, which tells the signed lt from ltu.
  for (const std::string &line : lines)
    if (line.rfind("jump", 0) == 0) jumps.push_back(line.substr(line.find("(if_then_else (") + 15, 3));
  // High lt to the target, high gt past the low test, low leu.
  EXPECT_EQ(jumps, (Strings{"lt ", "gt ", "leu"}));
  // The closing label is where the gt jump lands, past the low-word test.
  EXPECT_EQ(lines.back().substr(0, 5), "label");
}

TEST_F(Compares, FloatingEqualityThroughTheStatusWord) {
  // i386 has neither fcomi nor a quick sahf: arithmetic on the status
  // word.
  start({"-march=i386", "-mcpu=i386"});
  rtx a = gen_reg_rtx(DF), b = gen_reg_rtx(DF);
  // Equal operands leave 0x40 under the mask 0x45 and unordered ones leave 0x45. Masking and then
  // comparing with 0x40 thus rejects a NaN.
  ix86_emit_fp_branch_jumps(EQ, a, b, label_ref(new_code_label()), pc_expr, nullptr);
  Strings lines = emitted();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NE(lines[1].find("(const_int 69)"), std::string::npos) << lines[1];  // and 0x45
  EXPECT_NE(lines[2].find("(const_int 64)"), std::string::npos) << lines[2];  // compare 0x40
  EXPECT_NE(lines[3].find("(eq (reg:CC 17 flags)"), std::string::npos) << lines[3];

  delete_insns_since(nullptr);
  start({"-march=i386", "-mcpu=i386", "-mno-ieee-fp"});
  a = gen_reg_rtx(DF), b = gen_reg_rtx(DF);
  // Without ieee-fp one bit test is enough: an unordered result, which also has 0x40 set, may
  // count as equal.
  ix86_emit_fp_branch_jumps(EQ, a, b, label_ref(new_code_label()), pc_expr, nullptr);
  lines = emitted();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_NE(lines[1].find("(const_int 64)"), std::string::npos) << lines[1];  // test 0x40
  EXPECT_NE(lines[2].find("(ne (reg:CCNO 17 flags)"), std::string::npos) << lines[2];
}

TEST_F(Compares, FloatingEqualityWithFcomi) {
  // Conditional moves bring fcomi; under ieee-fp equality needs a bypass
  // for unordered operands, so the branch stays whole until it is split.
  start({"-march=pentiumpro"});
  rtx a = gen_reg_rtx(DF), b = gen_reg_rtx(DF);
  ix86_set_pending_compare(a, b);
  rtx label = new_code_label();
  ix86_expand_branch(EQ, label);
  EXPECT_EQ(emitted(), (Strings{"jump (parallel [(set (pc) (if_then_else (eq (reg:DF 58) (reg:DF 59)) (label_ref 0) "
                                "(pc))) (clobber (reg:CCFP 18 fpsr)) (clobber (reg:CCFP 17 flags))])"}));

  // Split: the compare, a jump around the main test when unordered, the
  // main test on uneq.
  delete_insns_since(nullptr);
  // An unordered fcomi sets the zero flag just as equality does, so the main test can say no more
  // than uneq. The jump in front of it keeps NaN operands from reaching the target.
  ix86_emit_fp_branch_jumps(EQ, a, b, label_ref(label), pc_expr, nullptr);
  Strings lines = emitted();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], "(set (reg:CCFPU 17 flags) (compare:CCFPU (reg:DF 58) (reg:DF 59)))");
  EXPECT_NE(lines[1].find("(unordered (reg:CCFPU 17 flags)"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("(uneq (reg:CCFPU 17 flags)"), std::string::npos) << lines[2];
  EXPECT_EQ(lines[3].substr(0, 5), "label");

  // A store flag combines the main test with the reversed bypass.
  delete_insns_since(nullptr);
  rtx flag = gen_reg_rtx(QI);
  // The pair stored before the branch is still pending and is read again here. With a NaN operand
  // uneq gives 1 and ordered gives 0, so their and is 0.
  ASSERT_EQ(ix86_expand_setcc(EQ, flag), 1);
  lines = emitted();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "(set (reg:QI 60) (uneq:QI (reg:CCFPU 17 flags) (const_int 0)))");
  EXPECT_EQ(lines[2], "(set (reg:QI 61) (ordered:QI (reg:CCFPU 17 flags) (const_int 0)))");
  EXPECT_EQ(lines[3], "(parallel [(set (reg:QI 60) (and:QI (reg:QI 60) (reg:QI 61))) (clobber (reg:CC 17 flags))])");
}

TEST_F(Compares, ConditionalMoveOfRegisters) {
  start({"-march=pentiumpro"});
  rtx x = gen_reg_rtx(SI), y = gen_reg_rtx(SI), dest = gen_reg_rtx(SI), t = gen_reg_rtx(SI), f = gen_reg_rtx(SI);
  ix86_set_pending_compare(x, y);
  // The operands are the destination, the comparison, the value when it holds and the value when
  // it does not.
  rtx ops[4] = {dest, gen_rtx_fmt_ee(LT, VOID, x, y), t, f};
  ASSERT_EQ(ix86_expand_int_cmove(ops), 1);
  EXPECT_EQ(emitted(), (Strings{"(set (reg:CCGC 17 flags) (compare:CCGC (reg:SI 58) (reg:SI 59)))",
                                "(set (reg:SI 60) (if_then_else:SI (lt (reg:CCGC 17 flags) (const_int 0)) (reg:SI 61) "
                                "(reg:SI 62)))"}));
}

TEST_F(Compares, MinimumUnderSseMath) {
  start({"-msse", "-mfpmath=sse"});
  rtx a = gen_reg_rtx(SF), b = gen_reg_rtx(SF), dest = gen_reg_rtx(SF);
  ix86_set_pending_compare(a, b);
  // The values chosen are the compared operands in the same order, a < b ? a : b, which is what
  // makes this a minimum and lets it stay one insn.
  rtx ops[4] = {dest, gen_rtx_fmt_ee(LT, VOID, a, b), a, b};
  ASSERT_EQ(ix86_expand_fp_movcc(ops), 1);
  EXPECT_EQ(emitted(), (Strings{"(parallel [(set (reg:SF 60) (if_then_else:SF (lt (reg:SF 58) (reg:SF 59)) (reg:SF 58) "
                                "(reg:SF 59))) (clobber (reg:CC 17 flags))])"}));

  // Into memory: the minimum is computed in a register and stored.
  delete_insns_since(nullptr);
  // The address takes pseudo 61, so the temporary for the result is 62.
  rtx place = memory(SF, gen_reg_rtx(SI));
  rtx into_memory[4] = {place, gen_rtx_fmt_ee(LT, VOID, a, b), a, b};
  ASSERT_EQ(ix86_expand_fp_movcc(into_memory), 1);
  Strings lines = emitted();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 28), "(parallel [(set (reg:SF 62) ");
  EXPECT_EQ(lines[1], "(set (mem:SF (reg:SI 61)) (reg:SF 62))");
}

TEST_F(Compares, ConditionalMoveOfConstantsByTheCarry) {
  rtx x = gen_reg_rtx(SI), y = gen_reg_rtx(SI), dest = gen_reg_rtx(SI);
  ix86_set_pending_compare(x, y);
  // The constants differ by one, so the borrow can select between them. For x = 2, y = 3 the sbb
  // gives -1 and -1 + 5 = 4; for x = 3, y = 2 it gives 0 and the sum is 5.
  rtx ops[4] = {dest, gen_rtx_fmt_ee(LTU, VOID, x, y), gen_rtx_CONST_INT(VOID, 4), gen_rtx_CONST_INT(VOID, 5)};
  ASSERT_EQ(ix86_expand_int_cmove(ops), 1);
  Strings lines = emitted();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "(set (reg:CC 17 flags) (compare:CC (reg:SI 58) (reg:SI 59)))");
  EXPECT_NE(lines[1].find("if_then_else:SI (ltu"), std::string::npos) << lines[1];  // sbb
  EXPECT_NE(lines[2].find("(plus:SI (reg:SI 60) (const_int 5))"), std::string::npos) << lines[2];
}

TEST_F(Compares, StoreFlagRefusesDoubleWords) {
  ix86_set_pending_compare(gen_reg_rtx(DI), gen_reg_rtx(DI));
  // A result of 0 means that the expander declined, and it must then have emitted nothing.
  EXPECT_EQ(ix86_expand_setcc(EQ, gen_reg_rtx(QI)), 0);
  EXPECT_EQ(emitted(), Strings{});
  // The comparison written here holds two plain zeros, so the refusal comes from the DI pair that
  // is still pending.
  rtx ops[4] = {gen_reg_rtx(SI), gen_rtx_fmt_ee(EQ, VOID, const_int_0, const_int_0), const_int_1, const_int_0};
  EXPECT_EQ(ix86_expand_int_cmove(ops), 0);
  EXPECT_EQ(emitted(), Strings{});
}

TEST_F(Compares, StoreFlag) {
  rtx x = gen_reg_rtx(SI), dest = gen_reg_rtx(QI);
  ix86_set_pending_compare(x, const_int_0);
  EXPECT_EQ(ix86_expand_setcc(GT, dest), 1);
  EXPECT_EQ(emitted(), (Strings{"(set (reg:CCNO 17 flags) (compare:CCNO (reg:SI 58) (const_int 0)))",
                                "(set (reg:QI 59) (gt:QI (reg:CCNO 17 flags) (const_int 0)))"}));
}

TEST_F(ComparesDeathTest, StoreFlagOfAWordDestination) {
  // The death test matches its pattern against stderr, so diagnostics have to be sent there before
  // the failing call.
  diagnostics_to_stderr();
  ix86_set_pending_compare(gen_reg_rtx(SI), const_int_0);
  // A store flag writes a single byte, so an SI destination is an internal error. The compiler
  // reports it and exits with status 1 instead of returning 0.
  EXPECT_EXIT(ix86_expand_setcc(EQ, gen_reg_rtx(SI)), ::testing::ExitedWithCode(1),
              "Internal compiler error in ix86_expand_setcc, at i386.c:20140");
}

}  // namespace
