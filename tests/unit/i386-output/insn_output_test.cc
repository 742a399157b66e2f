// The output functions of the insn patterns and the insn attributes, on
// insns built in hard registers with their insn codes given.
#include <gtest/gtest.h>

#include <string>

#include "core/flags.h"
#include "output/final.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386.h"
#include "target-i386/insn-attr.h"
#include "target-i386/insn-codes.h"
#include "target-i386/insn-output.h"
#include "tests/unit/i386-output/output_test.h"

namespace {

// Checks the output and attribute functions of the insn patterns on insns whose codes are assigned
// by hand. The helper insn() emits a pattern, sets its code and death notes, and extracts it; this
// fills the global recog_operands and chosen_alternative, which the later calls and the helpers
// operands() and printed() depend on. These globals describe the insn extracted last, so the
// checks on operands have to come before the next insn is built. The loop branch test also lays
// out a whole chain, because its output depends on distances.
class InsnOutput : public OutputTest {
 protected:
  // An insn of the pattern, recognised as the code; its operands extracted.
  rtx insn(int code, rtx pattern, std::initializer_list<int> dead = {}) {
    rtx i = emit_insn(pattern);
    // The code must fit the shape of the pattern and be set before the extraction, which goes by
    // it to find the operands.
    insn_icode(i) = code;
    for (int regno : dead) insn_reg_notes(i) = gen_rtx(EXPR_LIST, REG_DEAD, reg(XF, regno), insn_reg_notes(i));
    extract_constrain_insn_cached(i);
    return i;
  }
  // Points into the global array itself, so changes that an output function makes to its operands
  // show up in printed() afterwards.
  rtx *operands() { return recog_operands.operand; }
  std::string printed(int opno, int code = 0) { return both(operands()[opno], code); }
};

rtx clobber_flags() { return gen_rtx(CLOBBER, VOID, reg(CC, 17)); }
rtx parallel2(rtx a, rtx b) { return gen_rtx(PARALLEL, VOID, make_rtvec_va(2, a, b)); }
rtx set(rtx dest, rtx src) { return gen_rtx(SET, VOID, dest, src); }

// (parallel [(set (reg:SI 0) (plus:SI (reg:SI 0) VALUE)) (clobber flags)])
rtx add_to_eax(rtx value) { return parallel2(set(reg(SI, 0), gen_rtx(PLUS, SI, reg(SI, 0), value)), clobber_flags()); }

TEST_F(InsnOutput, AdditionsChooseTheirForm) {
  struct add_case {
    int32_t value;
    const char *template_text;
    const char *operand;
  } cases[] = {
      {-4, "sub{l}\t{%2, %0|%0, %2}", "$4|4"},     {128, "sub{l}\t{%2, %0|%0, %2}", "$-128|-128"},
      {-128, "add{l}\t{%2, %0|%0, %2}", "$-128|-128"}, {127, "add{l}\t{%2, %0|%0, %2}", "$127|127"},
  };
  // A signed byte reaches from -128 to 127, which decides the form. Adding 128 becomes subtracting
  // -128, which fits a byte, while adding -128 stays as it is, since its negation would not fit.
  // Otherwise a negative addend is turned round: -4 becomes sub 4.
  for (const add_case &c : cases) {
    rtx i = insn(207, add_to_eax(cint(c.value)));
    EXPECT_EQ(get_attr_type(i), TYPE_INT_ALU);
    // Has to run before printed(2): choosing sub also negates operand 2, so -4 prints as $4 only
    // after this call.
    EXPECT_STREQ(output_207(operands(), i), c.template_text) << c.value;
    EXPECT_EQ(printed(2), c.operand) << c.value;
  }
  rtx inc = insn(207, add_to_eax(const_int_1));
  EXPECT_EQ(get_attr_type(inc), TYPE_INT_INC_DEC);
  EXPECT_STREQ(output_207(operands(), inc), "inc{l}\t%0");
  // The third alternative adds into another register.
  rtx lea = insn(207, parallel2(set(reg(SI, 1), gen_rtx(PLUS, SI, reg(SI, 0), cint(8))), clobber_flags()));
  // Alternatives count from 0. Source and destination differ here, and lea can add into a separate
  // register in one instruction.
  EXPECT_EQ(chosen_alternative, 2);
  EXPECT_EQ(get_attr_type(lea), TYPE_LEA);
  EXPECT_STREQ(output_207(operands(), lea), "lea{l}\t{%a2, %0|%0, %a2}");
  // Operand 2 was the constant 8 when extracted; by now it holds the whole sum, which prints as an
  // address.
  EXPECT_EQ(written(ASM_ATT, [&](FILE *f) { print_operand_address(f, operands()[2]); }), "8(%eax)");

  // QImode negates every negative addend.
  rtx sum = gen_rtx(PLUS, QI, reg(QI, 0), cint(-128));
  rtx qi = insn(223, parallel2(set(reg(CCNO, 17), gen_rtx(COMPARE, CCNO, sum, const_int_0)), set(reg(QI, 0), sum)));
  EXPECT_STREQ(output_223(operands(), qi), "sub{b}\t{%2, %0|%0, %2}");
  // In eight bits, subtracting 128 gives the same result as adding -128, so the SImode exception
  // for -128 does not apply.
  EXPECT_EQ(printed(2), "$128|128");
  // The _4 patterns swap inc and dec.
  rtx cmp = insn(213, parallel2(set(reg(CC, 17), gen_rtx(COMPARE, CC, reg(SI, 0), const_int_1)),
                                gen_rtx(CLOBBER, VOID, reg(SI, 0))));
  // Comparing with 1 is done by subtracting 1, so the constant that meant inc above means dec
  // here. The clobber in the pattern allows for the register being changed.
  EXPECT_EQ(get_attr_type(cmp), TYPE_INT_INC_DEC);
  EXPECT_STREQ(output_213(operands(), cmp), "dec{l}\t%0");
}

TEST_F(InsnOutput, AndWithAByteMaskIsAZeroExtension) {
  rtx i = insn(292, parallel2(set(reg(SI, 0), gen_rtx(AND, SI, reg(SI, 1), cint(255))), clobber_flags()));
  // Masking with 255 keeps just the low byte, which movz does from one register into another.
  EXPECT_EQ(chosen_alternative, 2);
  EXPECT_EQ(get_attr_type(i), TYPE_INT_MOVE_EXTEND);
  EXPECT_STREQ(output_292(operands(), i), "movz{bl|x}\t{%1,%0|%0, %1}");
  // Register 1 is edx. The operand was extracted in SImode and now prints as its byte register,
  // while the destination stays 32 bits wide.
  EXPECT_EQ(printed(1), "%dl|dl");
  EXPECT_EQ(printed(0), "%eax|eax");
}

TEST_F(InsnOutput, PushOfADyingDouble) {
  rtx slot = mem(DF, gen_rtx(PRE_DEC, SI, reg(SI, 7)));
  rtx i = insn(93, set(slot, reg(DF, 8)), {8});
  EXPECT_EQ(chosen_alternative, 0);
  // The 387 has no push, so the stack pointer is lowered first and the value then stored with a
  // pop, which fits the death of register 8.
  EXPECT_STREQ(output_93(operands(), i), "sub{l}\t{%3, %2|%2, %3}\n\tfstp%z0\t%y0");
  // Operands 2 and 3 do not occur in the pattern. The output function supplies them: the stack
  // pointer and the 8 bytes of a double.
  EXPECT_EQ(printed(3), "$8|8");
  EXPECT_EQ(printed(2), "%esp|esp");
  EXPECT_EQ(printed(0, 'z'), "l|");
  // The pre-decrement is gone from operand 0, because the separate sub has already moved the stack
  // pointer.
  EXPECT_EQ(printed(0, 'y'), "(%esp)|QWORD PTR [esp]");
}

TEST_F(InsnOutput, CallsAndPrefetch) {
  rtx call = emit_call_insn(gen_rtx(CALL, VOID, mem(QI, reg(SI, 0)), const_int_0));
  insn_icode(call) = 511;
  extract_constrain_insn_cached(call);
  EXPECT_STREQ(output_511(operands(), call), "call\t%A0");
  set_jump_flag(call, true);  // a sibling call
  EXPECT_STREQ(output_511(operands(), call), "jmp\t%A0");
  // AT&T syntax marks an indirect target with a star; Intel syntax does not.
  EXPECT_EQ(printed(0, 'A'), "*%eax|eax");

  // The 0 stands for a read and the 3 for the highest locality, which together select prefetcht0.
  rtx prefetch = insn(832, gen_rtx(PREFETCH, VOID, reg(SI, 0), const_int_0, cint(3)));
  EXPECT_STREQ(output_832(operands(), prefetch), "prefetcht0\t%a0");
}

TEST_F(InsnOutput, Attributes) {
  // Shift left by one: an addition but on the i386.
  rtx shift = parallel2(set(reg(SI, 0), gen_rtx(ASHIFT, SI, reg(SI, 0), const_int_1)), clobber_flags());
  tune_processor = PROCESSOR_PENTIUM;
  EXPECT_EQ(get_attr_type(insn(408, shift)), TYPE_INT_ALU);
  tune_processor = PROCESSOR_I386;
  EXPECT_EQ(get_attr_type(insn(408, copy_rtx(shift))), TYPE_INT_SHIFT);

  // Immediates take a byte when they fit one; inc of a register is one
  // byte; an HImode add carries the operand-size prefix.
  EXPECT_EQ(insn_default_length(insn(207, add_to_eax(cint(5)))), 3);
  EXPECT_EQ(insn_default_length(insn(207, add_to_eax(cint(1000)))), 6);
  rtx move = insn(45, set(reg(SI, 1), cint(5)));
  EXPECT_EQ(chosen_alternative, 1);
  // The move has the register number in its opcode, so there is no modrm byte. Its immediate takes
  // four bytes even for the value 5, which gives 1 + 4 = 5.
  EXPECT_EQ(get_attr_modrm(move), 0);
  EXPECT_EQ(get_attr_length_immediate(move), 4);
  EXPECT_EQ(insn_default_length(move), 5);
  rtx inc = insn(207, add_to_eax(const_int_1));
  EXPECT_EQ(get_attr_modrm(inc), 0);
  EXPECT_EQ(insn_default_length(inc), 1);
  rtx hi = insn(216, parallel2(set(reg(HI, 0), gen_rtx(PLUS, HI, reg(HI, 0), reg(HI, 1))), clobber_flags()));
  EXPECT_EQ(get_attr_mode(hi), MODE_HIMODE);
  EXPECT_EQ(get_attr_prefix_data16(hi), 1);

  // A short conditional jump; a call to a symbol.
  rtx label = new_code_label();
  rtx jcc = emit_jump_insn(set(pc_expr, gen_rtx(IF_THEN_ELSE, VOID, gen_rtx(EQ, VOID, reg(CCZ, 17), const_int_0),
                                                gen_rtx(LABEL_REF, VOID, label), pc_expr)));
  insn_icode(jcc) = 490;
  EXPECT_EQ(get_attr_type(jcc), TYPE_BRANCH);
  // The short form is one opcode byte and one displacement byte, without the 0f prefix of the long
  // form.
  EXPECT_EQ(get_attr_prefix_0f(jcc), 0);
  EXPECT_EQ(insn_default_length(jcc), 2);
  rtx call = emit_call_insn(gen_rtx(CALL, VOID, mem(QI, symbol("f")), const_int_0));
  insn_icode(call) = 510;
  // The MEM around the symbol only names the call target; the call reads no data through it.
  EXPECT_EQ(get_attr_memory(call), MEMORY_NONE);
  EXPECT_EQ(insn_default_length(call), 6);

  // The setcc into a register loads the flags; into memory it also stores.
  rtx condition = gen_rtx(NE, QI, reg(CCZ, 17), const_int_0);
  EXPECT_EQ(get_attr_memory(insn(486, set(reg(QI, 0), condition))), MEMORY_LOAD);
  EXPECT_EQ(get_attr_memory(insn(486, set(frame_slot(QI), copy_rtx(condition)))), MEMORY_LOAD_STORE);

  // A 387 division and a truncating store.
  rtx div = insn(534, set(reg(SF, 8), gen_rtx(DIV, SF, reg(SF, 8), reg(SF, 9))));
  EXPECT_EQ(get_attr_type(div), TYPE_X87_DIVIDE);
  EXPECT_EQ(get_attr_i387(div), 1);
  EXPECT_EQ(insn_default_length(div), 2);
  EXPECT_EQ(get_attr_fp_int_src(div), FP_INT_SRC_FALSE);
}

// A loop branch back over `gap` bytes of one-byte insns, laid out by the
// final pass.
std::string loop_over(int gap, int *length) {
  rtx label = new_code_label();
  emit_label(label);
  // One byte per insn makes the number of insns equal to the distance in bytes.
  for (int i = 0; i < gap; i++) insn_icode(emit_insn(const_int_0)) = 517;  // nop
  // Register 2 is ecx, the register in which the loop instruction counts.
  rtx count = gen_rtx_REG(SI, 2);
  rtx jump = emit_jump_insn(gen_rtx(
      PARALLEL, VOID,
      make_rtvec_va(4, gen_rtx(SET, VOID, pc_expr,
                               gen_rtx(IF_THEN_ELSE, VOID, gen_rtx(NE, VOID, count, const_int_1),
                                       gen_rtx(LABEL_REF, VOID, label), pc_expr)),
                    gen_rtx(SET, VOID, count, gen_rtx(PLUS, SI, count, const_int_m1)),
                    gen_rtx(CLOBBER, VOID, gen_rtx_fmt_0(SCRATCH, SI)), gen_rtx(CLOBBER, VOID, gen_raw_REG(CC, 17)))));
  jump_label(jump) = label;
  insn_icode(jump) = 507;
  // Lays out the chain from its first insn, including loops left by earlier calls in the same
  // test. They only shift the addresses; the distance from this jump to its own label stays the
  // same.
  shorten_branches(chain_first_insn());
  // Forgets the cached insn, so the extraction below runs afresh and the operands are those of the
  // jump, whatever the layout pass extracted last.
  recog_operands.insn = nullptr;
  extract_constrain_insn_cached(jump);
  *length = get_attr_length(jump);
  return output_507(recog_operands.operand, jump);
}

TEST_F(InsnOutput, LoopBranchOnlyWithinReach) {
  int length;
  // The displacement is -(100 + 2) = -102, which a signed byte holds.
  EXPECT_EQ(loop_over(100, &length), "%+loop\t%l0");
  EXPECT_EQ(length, 2);
  // 128 bytes back from the branch is short by the attribute's rule, but
  // the displacement counts from the end of the two-byte loop: -130.
  EXPECT_EQ(loop_over(128, &length), "dec{l}\t%1\n\t%+jne\t%l0");
  EXPECT_EQ(length, 2);
  EXPECT_EQ(loop_over(200, &length), "dec{l}\t%1\n\t%+jne\t%l0");
  // At 200 bytes the attribute's own short range is exceeded as well, so the length rises from 2
  // to 16.
  EXPECT_EQ(length, 16);
}

TEST_F(InsnOutput, AsmStatements) {
  rtx body = gen_rtx(ASM_OPERANDS, VOID, "nop", "", 0, new_rtvec(0), new_rtvec(0), "t.c", 1);
  rtx i = emit_insn(body);
  // No insn code is set and the statement has no operands, so the attribute functions give their
  // fixed answers for an asm. The length of 128 below is such an answer and not a measure of the
  // text, as a nop takes one byte.
  EXPECT_EQ(get_attr_type(i), TYPE_SEQUENCE);
  EXPECT_EQ(get_attr_memory(i), MEMORY_UNSPECIFIED);
  EXPECT_EQ(get_attr_mode(i), MODE_UNSPECIFIED);
  EXPECT_EQ(get_attr_length_immediate(i), 0);
  EXPECT_EQ(get_attr_modrm(i), 1);
  EXPECT_EQ(insn_default_length(i), 128);
  EXPECT_EQ(insn_variable_length_p(i), 0);
}

using InsnOutputDeath = InsnOutput;

TEST_F(InsnOutputDeath, UnrecognisableInsns) {
  // The code is left unset, so the attribute functions must try to recognise the insn themselves;
  // no pattern matches this bare division, and they stop with an error.
  rtx i = emit_insn(set(reg(SI, 0), gen_rtx(UDIV, SI, reg(SI, 0), reg(SI, 0))));
  EXPECT_EXIT(get_attr_type(i), ::testing::ExitedWithCode(1), "unrecognizable insn:");
  EXPECT_EXIT(insn_default_length(i), ::testing::ExitedWithCode(1), "unrecognizable insn:");
  // Rows of 64-bit code have no output.
  EXPECT_EXIT(output_202(operands(), i), ::testing::ExitedWithCode(1), "Internal compiler error in \\*adddi_1_rex64");
}

}  // namespace
