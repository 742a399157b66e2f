// The 387 and SSE output routines: arithmetic by which operands die and
// sit on the stack top, truncating stores, compares.
#include <gtest/gtest.h>

#include <string>

#include "core/flags.h"
#include "rtl/emit-rtl.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386.h"
#include "tests/unit/i386-output/output_test.h"

namespace {

// Checks which assembler text the 387 and SSE output routines choose for given operands, register
// deaths and flags. Most tests put operands directly in hard registers, hang the deaths on a fresh
// insn and compare the returned template, with its operand letters still unsubstituted. Lines that
// a routine writes itself instead of returning them collect in standin_templates, which has to be
// cleared between calls. The control word test reads back the insns added to the chain, and the
// failure test expects an exit with code 1 that names the routine.
class FpOutput : public OutputTest {
 protected:
  // An insn whose listed registers die.
  rtx insn_with_deaths(std::initializer_list<int> dead) {
    rtx insn = emit_insn(gen_rtx(USE, VOID, const_int_0));
    // The notes carry XF registers while most operands are DF or SF, so the cases come out as
    // listed only if deaths are looked up by register number and not by mode.
    for (int regno : dead) insn_reg_notes(insn) = gen_rtx(EXPR_LIST, REG_DEAD, reg(XF, regno), insn_reg_notes(insn));
    return insn;
  }
};

struct binary_case {
  const char *what;
  rtx_code op;
  rtx o0, o1, o2;
  // The list only refers to its elements. They live as long as the table below because the table
  // is initialised as an aggregate.
  std::initializer_list<int> dead;
  const char *expected;
};

TEST_F(FpOutput, BinaryOperations) {
  // Registers 8, 9 and 10 are the stack top, st(1) and st(2). The two memory operands share an
  // address and differ in mode alone: DF leads to fadd, SI to fiadd.
  rtx st = reg(DF, 8), st1 = reg(DF, 9), st2 = reg(DF, 10), m = frame_slot(DF), mi = frame_slot(SI);
  // In the templates, braces hold the AT&T text before the bar and the Intel text after it. The
  // dialects name the reversed subtraction oppositely when the result goes to st(1): "minus,
  // operand 2 dies" gives fsubrp in AT&T and fsubp in Intel.
  const binary_case cases[] = {
      {"st(1) dies", PLUS, st, st, st1, {9}, "faddp\t{%0, %2|%2, %0}"},
      {"result st(1), st(1) dies into it", PLUS, st1, st1, st, {8}, "faddp\t{%2, %0|%0, %2}"},
      {"swapped commutative operands", MULT, st1, st, st1, {8}, "fmulp\t{%2, %0|%0, %2}"},
      {"nothing dies", PLUS, st, st, st1, {}, "fadd\t{%y2, %0|%0, %y2}"},
      {"nothing dies, result not the top", MULT, st1, st1, st, {}, "fmul\t{%2, %0|%0, %2}"},
      {"memory", PLUS, st, st, m, {}, "fadd%z2\t%2"},
      {"integer memory", PLUS, st, st, mi, {}, "fiadd%z2\t%2"},
      {"reversed memory", MINUS, st, m, st, {}, "fsubr%z1\t%1"},
      {"integer divisor", DIV, st, st, mi, {}, "fidiv%z2\t%2"},
      {"minus, operand 2 dies into the top", MINUS, st, st, st1, {9}, "fsub{p\t%0, %2|rp\t%2, %0}"},
      {"minus, operand 2 dies", MINUS, st1, st1, st, {8}, "fsub{rp\t%2, %0|p\t%0, %2}"},
      {"minus, the top dies", MINUS, st1, st, st1, {8}, "fsub{p\t%1, %0|rp\t%0, %1}"},
      {"minus, operand 1 dies into the top", DIV, st, st1, st, {9}, "fdiv{rp\t%0, %1|p\t%1, %0}"},
      {"minus on the top", MINUS, st, st, st1, {}, "fsub\t{%y2, %0|%0, %y2}"},
      {"reversed on the top", MINUS, st, st1, st, {}, "fsubr\t{%y1, %0|%0, %y1}"},
      {"minus into st(1) from the top", MINUS, st1, st, st2, {}, "fsub{\t%1, %0|r\t%0, %1}"},
      {"reversed into st(1)", DIV, st1, st1, st, {}, "fdiv{r\t%2, %0|\t%0, %2}"},
      {"SSE single", PLUS, reg(SF, 21), reg(SF, 21), reg(SF, 22), {}, "addss\t{%2, %0|%0, %2}"},
      {"SSE double", DIV, reg(DF, 23), reg(DF, 23), frame_slot(DF), {}, "divsd\t{%2, %0|%0, %2}"},
  };
  for (const binary_case &c : cases) {
    // Operand 3 carries the operation. Its mode is DF in every row, so the SF row gets addss from
    // the mode of its operands.
    rtx operands[4] = {c.o0, c.o1, c.o2, gen_rtx(c.op, DF, c.o1, c.o2)};
    EXPECT_STREQ(output_387_binary_op(insn_with_deaths(c.dead), operands), c.expected) << c.what;
  }
}

TEST_F(FpOutput, TruncatingStores) {
  // Operand 3 is the control word loaded before the store, operand 2 the one loaded after it.
  rtx operands[4] = {frame_slot(DI), reg(XF, 8), frame_slot(HI), frame_slot(HI)};
  // The template comes back empty because the routine has already written its lines. The 387
  // stores 64-bit integers only with a pop, so a value that lives on is duplicated with fld first
  // and the copy is popped.
  EXPECT_STREQ(output_fix_trunc(insn_with_deaths({}), operands), "");
  EXPECT_EQ(standin_templates, "fld\t%y1\nfldcw\t%3\nfistp%z0\t%0\nfldcw\t%2\n");
  standin_templates.clear();
  output_fix_trunc(insn_with_deaths({8}), operands);
  EXPECT_EQ(standin_templates, "fldcw\t%3\nfistp%z0\t%0\nfldcw\t%2\n");
  standin_templates.clear();
  // A 32-bit store also exists without a pop, so a surviving top needs no copy: fist takes the
  // place of fld and fistp.
  operands[0] = frame_slot(SI);
  output_fix_trunc(insn_with_deaths({}), operands);
  EXPECT_EQ(standin_templates, "fldcw\t%3\nfist%z0\t%0\nfldcw\t%2\n");
}

TEST_F(FpOutput, Compares) {
  rtx st = reg(DF, 8), st1 = reg(DF, 9), status = reg(HI, 0);
  struct compare_case {
    rtx o0, o1, o2;
    // With eflags 1 the compare sets the processor flags itself; with 2 operand 0 receives the
    // status word and operands 1 and 2 are compared; with 0 only the compare is written. A nonzero
    // unordered selects the fucom and ucomis forms.
    int eflags, unordered;
    std::initializer_list<int> dead;
    // When both registers die in an fcomi compare, one instruction cannot pop twice: fcomip is
    // printed at once and the fstp for the second pop is returned.
    const char *expected, *printed;
  } cases[] = {
      {st, st1, nullptr, 1, 0, {}, "fcomi\t{%y1, %0|%0, %y1}", ""},
      {st, st1, nullptr, 1, 1, {8}, "fucomip\t{%y1, %0|%0, %y1}", ""},
      {st, st1, nullptr, 1, 0, {8, 9}, "fstp\t%y0", "fcomip\t{%y1, %0|%0, %y1}\n"},
      {st, st1, nullptr, 0, 1, {8, 9}, "fucompp", ""},
      {status, st, st1, 2, 0, {8, 9}, "fcompp\n\tfnstsw\t%0", ""},
      {st, frame_slot(DF), nullptr, 0, 0, {8}, "fcomp%z1\t%y1", ""},
      {st, frame_slot(SI), nullptr, 0, 0, {}, "ficom%z1\t%y1", ""},
      {status, st, frame_slot(SI), 2, 0, {8}, "ficomp%z2\t%y2\n\tfnstsw\t%0", ""},
      {status, st, frame_slot(SF), 2, 1, {}, "fucom%z2\t%y2\n\tfnstsw\t%0", ""},
      {reg(SF, 21), frame_slot(SF), nullptr, 1, 1, {}, "ucomiss\t{%1, %0|%0, %1}", ""},
      {reg(DF, 22), reg(DF, 23), nullptr, 1, 0, {}, "comisd\t{%1, %0|%0, %1}", ""},
  };
  for (const compare_case &c : cases) {
    standin_templates.clear();
    rtx operands[3] = {c.o0, c.o1, c.o2};
    EXPECT_STREQ(output_fp_compare(insn_with_deaths(c.dead), operands, c.eflags, c.unordered), c.expected);
    EXPECT_EQ(standin_templates, c.printed);
  }
}

TEST_F(FpOutput, TruncatingControlWord) {
  // The pentium4 replaces the high byte of the word; a processor on which
  // partial registers stall ors the bits in.
  tune_processor = PROCESSOR_PENTIUM4;
  emit_387_truncating_cw(frame_slot(HI), mem(HI, plus(reg(SI, 6), cint(-10))));
  std::string kinds;
  // Turns each insn into "source/destination" by the codes of its SET. The pattern is read as a
  // bare SET here, without the unwrapping that the second loop does.
  for (rtx i = chain_first_insn(); i; i = insn_next(i)) {
    rtx body = insn_pattern(i);
    kinds += std::string(rtx_name(code_of(set_src(body)))) + "/" + rtx_name(code_of(set_dest(body))) + " ";
  }
  // (the moves through the pseudo register come from expansion)
  EXPECT_NE(kinds.find("unspec/mem"), std::string::npos) << kinds;
  EXPECT_NE(kinds.find("const_int/zero_extract"), std::string::npos) << kinds;

  // Both expansions land in one chain, so this walks to the last insn of the first one and the
  // second scan starts behind it.
  rtx first = chain_first_insn();
  while (insn_next(first)) first = insn_next(first);
  tune_processor = PROCESSOR_PENTIUMPRO;
  emit_387_truncating_cw(frame_slot(HI), mem(HI, plus(reg(SI, 6), cint(-10))));
  kinds.clear();
  for (rtx i = insn_next(first); i; i = insn_next(i)) {
    rtx body = insn_pattern(i);
    // An or also changes the flags, so its SET may sit in a parallel, as the first element.
    if (code_of(body) == PARALLEL) body = rtx_vec_elt(body, 0, 0);
    kinds += std::string(rtx_name(code_of(set_src(body)))) + "/" + rtx_name(code_of(set_dest(body))) + " ";
  }
  EXPECT_NE(kinds.find("ior/reg"), std::string::npos) << kinds;
}

using FpOutputDeath = FpOutput;

TEST_F(FpOutputDeath, Failures) {
  rtx st = reg(DF, 8), st1 = reg(DF, 9);
  rtx bad_op[4] = {st, st, st1, gen_rtx(MOD, DF, st, st1)};
  // The call runs in a child process, so its exit does not disturb the checks that follow.
  EXPECT_EXIT(output_387_binary_op(insn_with_deaths({}), bad_op), ::testing::ExitedWithCode(1),
              "output_387_binary_op");
  // The value sits in st(1), but the 387 stores integers from the stack top only.
  rtx not_top[4] = {frame_slot(SI), st1, frame_slot(HI), frame_slot(HI)};
  EXPECT_EXIT(output_fix_trunc(insn_with_deaths({}), not_top), ::testing::ExitedWithCode(1), "output_fix_trunc");
  // There is no unordered compare with an integer operand.
  rtx integer[2] = {st, frame_slot(SI)};
  EXPECT_EXIT(output_fp_compare(insn_with_deaths({}), integer, 0, 1), ::testing::ExitedWithCode(1),
              "output_fp_compare");
  rtx top_second[2] = {st1, st};
  // The top is the second operand here; the routine insists on having it first and does not swap.
  EXPECT_EXIT(output_fp_compare(insn_with_deaths({}), top_second, 0, 0), ::testing::ExitedWithCode(1),
              "output_fp_compare");
}

}  // namespace
