// Operand predicates, constraints, asm operands and change groups, over
// the stand-in target's four patterns.
#include "regalloc/reload1.h"

#include <cstdlib>

#include "core/toplev.h"
#include "rtl/recog.h"
#include "tests/unit/rtl/rtl_test.h"

using RtlPredicates = RtlTest;

// A predicate takes a value and the mode asked for and answers 1 or 0. The answer also depends on
// global state such as the volatile switch and reload_done, which the fixture's SetUp resets, so
// changes made here do not reach the next test.
TEST_F(RtlPredicates, GeneralOperands) {
  // An integer has to survive truncation to the mode and sign extension back. 300 comes back from
  // eight bits as 44 and is refused, while -1 stays -1.
  EXPECT_EQ(pred_general(cint(300), QI), 0);
  EXPECT_EQ(pred_general(cint(-1), QI), 1);
  EXPECT_EQ(pred_general(cint(1), SF), 0);
  EXPECT_EQ(pred_general(reg(SI, 60), SI), 1);
  EXPECT_EQ(pred_general(reg(SI, 60), HI), 0);
  // Asking for VOID places no demand on the operand's own mode, which is why an SI register
  // passes.
  EXPECT_EQ(pred_general(reg(SI, 0), VOID), 1);
  EXPECT_EQ(pred_general(reg(CC, 17), CC), 0) << "the flags register is in no class";
  rtx m = mem(SI, plus(SI, reg(SI, 60), cint(4)));
  EXPECT_EQ(pred_general(m, SI), 1);
  EXPECT_EQ(pred_general(mem(SI, gen_rtx_fmt_e(NOT, SI, reg(SI, 60))), SI), 0);
  // The same mem object is asked about three times, so only the flag and the switch can change the
  // answer. The switch is turned off again before the remaining cases.
  set_volatile_flag(m);
  EXPECT_EQ(pred_general(m, SI), 0);
  allow_volatile_operands();
  EXPECT_EQ(pred_general(m, SI), 1);
  forbid_volatile_operands();
  // Subregs are judged by what they wrap. Byte 1 of a memory word is refused, the low byte of a
  // register is taken, and a floating value widened from SF to DF is refused.
  EXPECT_EQ(pred_general(gen_rtx_SUBREG(QI, mem(SI, reg(SI, 60)), 1), QI), 0);
  EXPECT_EQ(pred_general(gen_rtx_SUBREG(QI, reg(SI, 60), 0), QI), 1);
  EXPECT_EQ(pred_general(gen_rtx_SUBREG(DF, reg(SF, 60), 0), DF), 0);
  EXPECT_EQ(pred_nonimmediate(cint(1), SI), 0);
  EXPECT_EQ(pred_nonimmediate(reg(SI, 60), SI), 1);
  // Registers and memory of VOID mode, or of a mode other than the one asked.
  EXPECT_EQ(pred_general(reg(VOID, 60), SI), 0);
  EXPECT_EQ(pred_general(reg(VOID, 60), VOID), 1);
  EXPECT_EQ(pred_general(mem(VOID, reg(SI, 60)), SF), 0);
  // A mem without a mode is not taken as a wildcard: the mode asked for has to be the mem's own,
  // unless VOID is asked for.
  EXPECT_EQ(pred_general(mem(VOID, reg(SI, 60)), SI), 0);
  EXPECT_EQ(pred_general(mem(HI, reg(SI, 60)), SI), 0);
  EXPECT_EQ(pred_general(mem(HI, reg(SI, 60)), VOID), 1);
  EXPECT_EQ(pred_nonimmediate(mem(HI, reg(SI, 60)), HI), 1);
  EXPECT_EQ(pred_nonimmediate(mem(HI, gen_rtx_fmt_e(NOT, SI, reg(SI, 60))), HI), 0);
}

TEST_F(RtlPredicates, OtherPredicates) {
  EXPECT_EQ(pred_immediate(gen_rtx_fmt_e(CONSTANT_P_RTX, SI, reg(SI, 60)), SI), 1);
  EXPECT_EQ(pred_immediate(gen_rtx_fmt_s(SYMBOL_REF, SI, "x"), SI), 1);
  // 70000 needs more than 16 bits, so it is no HI immediate. The next line asks with VOID, where
  // no width applies, and the same value passes.
  EXPECT_EQ(pred_immediate(cint(70000), HI), 0);
  EXPECT_EQ(pred_const_int(cint(70000), VOID), 1);
  EXPECT_EQ(pred_const_int(reg(SI, 60), VOID), 0);
  EXPECT_EQ(pred_nonmemory(mem(SI, reg(SI, 60)), SI), 0);
  EXPECT_EQ(pred_nonmemory(cint(5), SI), 1);
  EXPECT_EQ(pred_register(gen_rtx_SUBREG(QI, reg(SI, 60), 0), QI), 1);
  EXPECT_EQ(pred_register(mem(SI, reg(SI, 60)), SI), 0);
  EXPECT_EQ(pred_scratch(gen_rtx_fmt_0(SCRATCH, SI), SI), 1);
  EXPECT_EQ(pred_scratch(reg(SI, 60), SI), 0);
  // A hard register can stand in for a scratch, whereas the pseudo on the line before cannot.
  EXPECT_EQ(pred_scratch(reg(SI, 1), SI), 1);
  EXPECT_EQ(pred_comparison(gen_rtx_fmt_ee(LT, VOID, reg(SI, 60), cint(0)), VOID), 1);
  EXPECT_EQ(pred_comparison(plus(SI, reg(SI, 60), cint(0)), VOID), 0);

  // A push must move the stack pointer by the amount the target really pushes. Two bytes in HI
  // agree with a plain PRE_DEC. A single byte does not, and is accepted only when the address
  // spells out the step of -2.
  rtx push_hi = mem(HI, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg));
  EXPECT_EQ(pred_push(push_hi, HI), 1);
  EXPECT_EQ(pred_push(mem(QI, gen_rtx_fmt_e(PRE_DEC, SI, stack_pointer_reg)), QI), 0);
  rtx by2 = gen_rtx_fmt_ee(PRE_MODIFY, SI, stack_pointer_reg, plus(SI, stack_pointer_reg, cint(-2)));
  EXPECT_EQ(pred_push(mem(QI, by2), QI), 1);

  rtx inner = gen_rtx_SUBREG(SI, mem(DI, reg(SI, 60)), 0);
  EXPECT_EQ(pred_memory(inner, SI), 0);
  // The predicate reads this global: the word inside a DI memory value counts as memory only once
  // reload is done.
  reload_done = 1;
  EXPECT_EQ(pred_memory(inner, SI), 1);
}

TEST_F(RtlPredicates, Addresses) {
  rtx eight = cint(8);
  rtx address = plus(SI, reg(SI, 60), eight);
  // The first argument selects strict checking. For a sum, the check works on the constant term in
  // place, so the next line compares the operand by identity to show that the caller's address
  // comes back unaltered.
  EXPECT_TRUE(address_offsettable_for_mode(false, DI, address));
  EXPECT_EQ(rtx_op(address, 1), eight) << "the constant term is put back";
  EXPECT_TRUE(address_offsettable_for_mode(false, SI, reg(SI, 60)));
  // An address with a side effect cannot have a displacement added to it, so it is not offsettable
  // even though its register is fine.
  EXPECT_FALSE(address_offsettable_for_mode(false, SI, gen_rtx_fmt_e(POST_INC, SI, reg(SI, 60))));
  EXPECT_TRUE(address_offsettable_for_mode(true, SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "x")));
  EXPECT_FALSE(address_offsettable_for_mode(true, SI, reg(SI, 60))) << "a pseudo is no strict base";
  EXPECT_EQ(offsettable_mem_strict(mem(SI, plus(SI, reg(SI, 1), cint(4)))), 1);
  EXPECT_EQ(offsettable_mem_nonstrict(reg(SI, 60)), 0);
  // The search goes down into nested sums and returns the slot of the constant, not its value, so
  // a caller can overwrite it. Here it passes registers 60 and 61 and stops at 3.
  rtx x = plus(SI, reg(SI, 60), plus(SI, reg(SI, 61), cint(3)));
  EXPECT_EQ(*find_constant_in_address(&x), cint(3));
  // When both terms are constant the sum as a whole is the constant, so the slot returned is the
  // one passed in.
  rtx c = plus(SI, cint(1), cint(2));
  EXPECT_EQ(find_constant_in_address(&c), &c);
  EXPECT_TRUE(address_depends_on_mode(gen_rtx_fmt_e(POST_DEC, SI, reg(SI, 60))));
  EXPECT_FALSE(address_depends_on_mode(gen_rtx_fmt_e(PRE_DEC, SI, reg(SI, 60))));
  EXPECT_EQ(valid_address_for_mode(SI, gen_rtx_fmt_eit(ADDRESSOF, SI, reg(SI, 60), 60, nullptr)), 1);
}

using RtlConstraints = RtlTest;

// Extracts a one-operand move whose operands are given, with the
// constraints given.
static void operands(std::initializer_list<std::pair<rtx, const char *>> ops) {
  // The constraint checks read this global record, so filling it by hand lets a test try any
  // constraint without an insn that matches a pattern. The insn and operand_loc fields are not
  // written and keep their earlier contents.
  recog_operand_data &r = recog_operands;
  int i = 0;
  for (auto &op : ops) {
    r.operand[i] = op.first;
    r.constraint[i] = op.second;
    r.operand_mode[i] = mode_of(op.first);
    // Only a leading '=' makes an output; any other first character, or an empty string, makes an
    // input.
    r.operand_type[i] = op.second[0] == '=' ? OP_OUT : OP_IN;
    i++;
  }
  r.n_operands = static_cast<unsigned char>(i);
  // Alternatives are counted from operand 0 alone: "=a,b" has one comma and gives two. The other
  // strings must therefore have the same number of commas, and the list must hold at least one
  // operand.
  int commas = 0;
  for (const char *p = r.constraint[0]; *p; p++) commas += *p == ',';
  r.n_alternatives = static_cast<unsigned char>(commas + 1);
}

TEST_F(RtlConstraints, ConstantLetters) {
  struct {
    const char *constraint;
    int value, ok;
  } cases[] = {{"K", -128, 1}, {"K", 127, 1}, {"K", 128, 0}, {"L", 255, 1}, {"L", 65535, 1}, {"L", 256, 0},
               {"I", 31, 1},   {"I", 32, 0},  {"J", 63, 1},  {"M", 4, 0},   {"N", 255, 1},   {"O", 0, 0},
               {"n", 5, 1},    {"i", 5, 1},   {"s", 5, 0},   {"g", 5, 1},   {"", 5, 1},      {"r", 5, 0}};
  for (auto c : cases) {
    operands({{cint(c.value), c.constraint}});
    EXPECT_EQ(check_operand_constraints(1), c.ok) << c.constraint << " " << c.value;
  }
  // The letter that refused the integer 5 in the table accepts a symbol, so it is the kind of
  // constant that decides.
  operands({{gen_rtx_fmt_s(SYMBOL_REF, SI, "x"), "s"}});
  EXPECT_EQ(check_operand_constraints(1), 1);
}

// The operand number of a matching constraint reads as strtoul reads it,
// a number past the range of an unsigned long included.
TEST(ConstraintOperandNumber, ReadsAsStrtoul) {
  const char *cases[] = {"0", "7,r", "12", "3m", "009,", "4294967296", "18446744073709551615",
                         "18446744073709551616", "99999999999999999999999,1"};
  for (const char *text : cases) {
    char *want_end;
    // The cast is part of the expected result. With a 64-bit unsigned long, 4294967296 is read in
    // full and narrows to 0, while 18446744073709551616 saturates to the largest value and narrows
    // to -1.
    int want = int(std::strtoul(text, &want_end, 10));
    const char *end;
    EXPECT_EQ(constraint_operand_number(text, &end), want) << text;
    // The end pointer must agree even on overflow: strtoul still consumes every digit, so the last
    // text stops at its comma.
    EXPECT_EQ(end, want_end) << text;
  }
}

TEST_F(RtlConstraints, RegistersMatchingAndAlternatives) {
  // Register 3 is not in class a, so alternative 0 fails on the output although the input fits.
  // Alternative 1 pairs b with d and fits both, which gives index 1.
  operands({{reg(SI, 3), "=a,b"}, {reg(SI, 1), "d,d"}});
  EXPECT_EQ(check_operand_constraints(1), 1);
  EXPECT_EQ(chosen_alternative, 1);
  operands({{reg(SI, 60), "=r"}});
  EXPECT_EQ(check_operand_constraints(1), 0);
  // A failed check leaves -1 here, so an index from the previous successful check cannot be
  // mistaken for a current one.
  EXPECT_EQ(chosen_alternative, -1);
  EXPECT_EQ(check_operand_constraints(0), 1) << "a pseudo wins a register letter before reload";
  rtx r = reg(SI, 60);
  // The digit demands that operand 1 equal operand 0, and 60 differs from 61. Strictness -1 is the
  // loosest level and lets the mismatch through.
  operands({{r, "=r"}, {reg(SI, 61), "0"}});
  EXPECT_EQ(check_operand_constraints(1), 0);
  EXPECT_EQ(check_operand_constraints(-1), 1);
  // With the same register on both sides the match holds at level 0, where pseudos are still
  // allowed for a register letter.
  operands({{r, "=r"}, {reg(SI, 60), "0"}});
  EXPECT_EQ(check_operand_constraints(0), 1);
  operands({{reg(SI, 1), "=m,r"}});
  EXPECT_EQ(check_operand_constraints(1), 1);
  EXPECT_EQ(chosen_alternative, 1);
  operands({{reg(SF, 21), "x"}});
  EXPECT_EQ(check_operand_constraints(1), 0) << "no SSE without the switch";
  operands({{reg(DF, 8), "f"}});
  EXPECT_EQ(check_operand_constraints(1), 1);
  // The letter '<' asks for memory with a decrementing address. Register 7 is a hard register, so
  // it is a valid base under strict checking too.
  operands({{mem(SI, gen_rtx_fmt_e(PRE_DEC, SI, reg(SI, 7))), "<"}});
  EXPECT_EQ(check_operand_constraints(1), 1);
  // Everything from '#' to the comma is ignored for matching. Alternative 0 does not become an
  // empty constraint that would accept anything, so register 1 is matched by d in alternative 1.
  operands({{reg(SI, 1), "#r,d"}});
  EXPECT_EQ(check_operand_constraints(1), 1);
  EXPECT_EQ(chosen_alternative, 1);
}

TEST_F(RtlConstraints, EarlyClobber) {
  // A DI value in register 0 takes two 32-bit registers, 0 and 1, so it covers the input in
  // register 1. Only the strict check looks for this. The SI output further down fills register 0
  // alone and passes.
  operands({{reg(DI, 0), "=&r"}, {reg(SI, 1), "r"}});
  EXPECT_EQ(check_operand_constraints(1), 0) << "the output overlaps an input";
  EXPECT_EQ(check_operand_constraints(0), 1);
  operands({{reg(SI, 0), "=&r"}, {reg(SI, 1), "r"}});
  EXPECT_EQ(check_operand_constraints(1), 1);
}

TEST_F(RtlConstraints, AlternativeTable) {
  // The table is indexed by operand, then by alternative. Three operands with two alternatives
  // fill six entries, and the smaller build further down relies on these leftovers to show that
  // clearing works.
  operands({{reg(SI, 60), "r,m"}, {reg(SI, 61), ",r"}, {reg(SI, 62), "?&0,!p"}});
  build_operand_alternative_table();
  EXPECT_EQ(operand_alternatives[0][0].reg_class, GENERAL_REGS);
  EXPECT_EQ(operand_alternatives[0][1].flags, OPALT_MEMORY_OK);
  EXPECT_EQ(operand_alternatives[0][1].reg_class, NO_REGS);
  // An alternative with no letters at all, as before the comma in ",r", accepts anything.
  EXPECT_EQ(operand_alternatives[1][0].flags, OPALT_ANYTHING_OK);
  EXPECT_EQ(operand_alternatives[1][1].reg_class, GENERAL_REGS);
  // The penalty characters add up in reject: '?' costs 6 and '!' costs 600, which puts the second
  // alternative far behind the first.
  EXPECT_EQ(operand_alternatives[2][0].reject, 6);
  EXPECT_EQ(operand_alternatives[2][0].flags, OPALT_EARLYCLOBBER);
  // Zero names operand 0 here, but a cleared entry holds zero as well. The entry of operand 0,
  // which must point back to operand 2, confirms that the link was really made.
  EXPECT_EQ(operand_alternatives[2][0].matches, 0);
  EXPECT_EQ(operand_alternatives[0][0].matched, 2);
  EXPECT_EQ(operand_alternatives[2][1].reject, 600);
  EXPECT_EQ(operand_alternatives[2][1].flags, OPALT_IS_ADDRESS);
  EXPECT_STREQ(operand_alternatives[0][1].constraint, "m");
  operands({{reg(SI, 60), "a"}, {reg(SI, 61), "a"}});
  // The new string has no comma, so the alternative count set by operands still holds.
  recog_operands.constraint[0] = "ad";
  build_operand_alternative_table();
  EXPECT_EQ(operand_alternatives[0][0].reg_class, AD_REGS) << "the subunion of the letters' classes";
  // What the larger table before left is cleared.
  for (auto [i, j] : {std::pair{0, 1}, {1, 1}, {2, 0}, {2, 1}}) {
    // The current table has two operands and one alternative. The entries listed lie outside it,
    // either in column 1 or in row 2, and were filled by the build of three by two.
    const operand_alternative &a = operand_alternatives[i][j];
    EXPECT_TRUE(a.reg_class == 0 && a.flags == 0 && a.reject == 0 && a.matches == 0 && a.matched == 0 && !a.constraint)
        << i << "," << j;
  }
  // A matching constraint naming an operand past the last marks that row,
  // which the next build clears.
  operands({{reg(SI, 60), "r"}, {reg(SI, 61), "3"}});
  build_operand_alternative_table();
  // The table has only rows 0 and 1 in use, yet the digit 3 writes into row 3. Clearing must
  // therefore reach beyond the rows of the previous operand count.
  EXPECT_EQ(operand_alternatives[3][0].matched, 1);
  operands({{reg(SI, 60), "r"}});
  build_operand_alternative_table();
  EXPECT_EQ(operand_alternatives[3][0].matched, 0);
  EXPECT_EQ(operand_alternatives[1][0].matches, 0);
}

TEST_F(RtlConstraints, ExtractAndConstrain) {
  rtx insn = emit_insn(set(reg(SI, 1), mem(SI, reg(SI, 2))));
  extract_insn(insn);
  EXPECT_EQ(insn_icode(insn), 0);
  EXPECT_EQ(recog_operands.n_operands, 2);
  EXPECT_EQ(recog_operands.n_alternatives, 2);
  EXPECT_EQ(recog_operands.operand_type[0], OP_OUT);
  // The location points into the insn's own pattern rather than at a copy, so storing through it
  // changes the insn.
  EXPECT_EQ(recog_operands.operand_loc[1], &set_src(insn_pattern(insn)));
  EXPECT_EQ(recog_operands.operand_mode[1], SI);
  EXPECT_EQ(check_operand_constraints(1), 1);
  EXPECT_EQ(chosen_alternative, 0);

  rtx neg = emit_insn(set(reg(HI, 0), gen_rtx_fmt_e(NEG, HI, reg(HI, 0))));
  reload_done = 1;
  // Extraction on its own succeeds and records which insn the data belongs to. It is the
  // constraint check in the cached call below that ends the program, after printing the insn.
  extract_insn_if_needed(neg);
  EXPECT_EQ(recog_operands.insn, neg);
  EXPECT_DEATH(extract_constrain_insn_cached(neg),
               "insn does not satisfy its constraints:\n.*Internal compiler error in extract_constrain_insn_cached, "
               "at recog\\.c:");
}

TEST_F(RtlConstraints, ExtractionBounds) {
  // No pattern takes this constant, so recognition fails. The expected messages in this test
  // include exact line numbers because all three failures come from the same function and only the
  // number tells them apart.
  rtx insn = emit_insn(set(reg(QI, 0), cint(99)));
  EXPECT_DEATH(extract_insn(insn), "Internal compiler error in extract_insn, at recog\\.c:2025");
  // Thirty commas separate 31 alternatives, one of the two counts tested for being too large.
  std::string many_alternatives(30, ',');
  rtvec inputs = make_rtvec_va(1, reg(SI, 62));
  rtvec constraints = make_rtvec_va(1, gen_rtx_fmt_s(ASM_INPUT, SI, many_alternatives.c_str()));
  rtx asm_insn = emit_insn(gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, VOID, "", "", 0, inputs, constraints, "a.c", 1));
  EXPECT_DEATH(extract_insn(asm_insn), "in extract_insn, at recog\\.c:2040");
  // Here the alternatives are few but the operands number 31, so the failure is reported from a
  // different place.
  rtvec wide = new_rtvec(31), wide_constraints = new_rtvec(31);
  for (int i = 0; i < 31; i++) {
    rtvec_elt(wide, i) = reg(SI, 60 + i);
    rtvec_elt(wide_constraints, i) = gen_rtx_fmt_s(ASM_INPUT, SI, "r");
  }
  rtx wide_insn = emit_insn(gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, VOID, "", "", 0, wide, wide_constraints, "a.c", 1));
  EXPECT_DEATH(extract_insn(wide_insn), "in extract_insn, at recog\\.c:2012");
}

using RtlAsm = RtlTest;

static rtx asm_operands(const char *output, int index, rtvec inputs, rtvec constraints) {
  return gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, SI, "insn %0", output, index, inputs, constraints, "a.c", 12);
}

TEST_F(RtlAsm, CountingAndExtracting) {
  rtvec inputs = make_rtvec_va(1, reg(SI, 62));
  rtvec constraints = make_rtvec_va(1, gen_rtx_fmt_s(ASM_INPUT, SI, "r"));
  rtx a = asm_operands("=r", 0, inputs, constraints);
  rtx b = asm_operands("=m", 1, inputs, constraints);
  rtx clobber = gen_rtx_fmt_e(CLOBBER, VOID, reg(CC, 17));
  // A bare asm counts just its inputs, giving 1. Wrapped in a set it gains an output, giving 2.
  // Anything that is no asm yields -1.
  EXPECT_EQ(count_asm_operands(a), 1);
  EXPECT_EQ(count_asm_operands(set(reg(SI, 60), a)), 2);
  EXPECT_EQ(count_asm_operands(set(reg(SI, 60), reg(SI, 61))), -1);
  // Two outputs and one shared input make 3; the clobber adds nothing.
  rtx two = parallel({set(reg(SI, 60), a), set(mem(SI, reg(SI, 63)), b), clobber});
  EXPECT_EQ(count_asm_operands(two), 3);
  // This input vector has equal contents but is another object. Outputs of one asm must share the
  // very same vector, so the pair is rejected with -1.
  rtx other = asm_operands("=m", 1, make_rtvec_va(1, reg(SI, 62)), constraints);
  EXPECT_EQ(count_asm_operands(parallel({set(reg(SI, 60), a), set(mem(SI, reg(SI, 63)), other)})), -1);
  EXPECT_EQ(count_asm_operands(parallel({a, clobber})), 1);
  EXPECT_EQ(count_asm_operands(parallel({a, set(reg(SI, 60), cint(0))})), -1);
  EXPECT_EQ(count_asm_operands(cint(0)), -1);

  // The arrays must hold as many entries as count_asm_operands reported, here 3. Outputs come
  // first at 0 and 1, then the input at 2. A null argument skips the operand locations.
  rtx ops[3];
  const char *cons[3];
  machine_mode modes[3];
  EXPECT_STREQ(extract_asm_operands(two, ops, nullptr, cons, modes), "insn %0");
  EXPECT_STREQ(cons[1], "=m");
  EXPECT_STREQ(cons[2], "r");
  EXPECT_EQ(ops[2], rtvec_elt(inputs, 0));
  EXPECT_EQ(modes[1], SI);

  rtx insn = emit_insn(two);
  // Zeroed first so that the 3 expected below can come only from this extraction.
  recog_asm_slots = 0;
  extract_insn(insn);
  EXPECT_EQ(recog_operands.n_operands, 3);
  EXPECT_EQ(recog_asm_slots, 3);  // the slots that later extractions empty
  EXPECT_EQ(recog_operands.n_alternatives, 1);
  EXPECT_TRUE(asm_operands_valid(two));
  const char *file;
  int line;
  asm_insn_location(insn, &file, &line);
  EXPECT_STREQ(file, "a.c");
  EXPECT_EQ(line, 12);
  // An insn without an asm has no location of its own, so the file that SetUp made current is
  // reported.
  asm_insn_location(emit_insn(set(reg(SI, 60), cint(0))), &file, &line);
  EXPECT_STREQ(file, "t.c");
}

TEST_F(RtlAsm, OperandChecks) {
  EXPECT_EQ(asm_operand_ok(cint(5), "r"), 0);
  EXPECT_EQ(asm_operand_ok(cint(5), "ri"), 1);
  // A digit cannot be judged without the operand it refers to, so the answer is -1, neither
  // accepted nor refused.
  EXPECT_EQ(asm_operand_ok(reg(SI, 60), "0"), -1);
  EXPECT_EQ(asm_operand_ok(reg(SI, 60), "=r"), 1);
  EXPECT_EQ(asm_operand_ok(mem(BLK, reg(SI, 60)), "r"), 0);
  EXPECT_EQ(asm_operand_ok(mem(SI, reg(SI, 60)), "m"), 1);
  EXPECT_EQ(asm_operand_ok(cint(300), "N"), 0);
  // The function may not be called once reload is done, even with an operand that would fit.
  reload_done = 1;
  EXPECT_DEATH(asm_operand_ok(cint(5), "i"), "in asm_operand_ok, at recog\\.c:");
}

TEST_F(RtlAsm, ErrorAtTheStatement) {
  rtx a = asm_operands("=r", 0, make_rtvec_va(1, reg(SI, 62)), make_rtvec_va(1, gen_rtx_fmt_s(ASM_INPUT, SI, "r")));
  rtx insn = emit_insn(set(reg(SI, 60), a));
  // Capture has to begin before the call, since only text written while it is active is returned.
  testing::internal::CaptureStderr();
  error_at_asm_insn(insn, "impossible constraint in `%s'", "asm");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "a.c:12: impossible constraint in `asm'\n");
}

using RtlChanges = RtlTest;

TEST_F(RtlChanges, GroupUndoneTogether) {
  rtx insn = emit_insn(set(reg(SI, 1), reg(SI, 2)));
  // Recognising first stores insn code 0, which gives the failed group something to restore.
  EXPECT_EQ(recognize_insn_cached(insn), 0);
  // These are references to the slots inside the pattern, so they show each change as it is made
  // and undone. The old values need separate copies.
  rtx &dest = set_dest(insn_pattern(insn));
  rtx &src = set_src(insn_pattern(insn));
  rtx old_dest = dest, old_src = src;
  // With the last argument true a change is stored at once but not yet checked; it stays pending
  // until the group is applied or cancelled.
  validate_change(insn, &dest, mem(SI, reg(SI, 3)), true);
  validate_change(insn, &src, mem(SI, reg(SI, 4)), true);
  validate_change(insn, &insn_pattern(insn), insn_pattern(insn), true);
  EXPECT_EQ(pending_change_count(), 2) << "an unchanged slot records nothing";
  // Recording a change drops the cached code, because it no longer describes the altered pattern.
  EXPECT_EQ(insn_icode(insn), -1);
  EXPECT_EQ(apply_pending_changes(), 0) << "a memory-to-memory move is not recognised";
  EXPECT_EQ(dest, old_dest);
  EXPECT_EQ(src, old_src);
  EXPECT_EQ(insn_icode(insn), 0) << "the old insn code is back";
  EXPECT_EQ(pending_change_count(), 0);

  // Outside a group, a change is checked immediately and kept if the insn is still recognised.
  EXPECT_EQ(validate_change(insn, &src, reg(SI, 2), false), 1);
  EXPECT_EQ(validate_change(insn, &src, cint(7), false), 1);
  EXPECT_EQ(src, cint(7));
  // An open group forbids an immediate change. The death check runs in a child process, so the
  // parent still has one pending change, and cancelling returns the slot to 7.
  validate_change(insn, &src, cint(8), true);
  EXPECT_DEATH(validate_change(insn, &src, cint(9), false), "in validate_change, at recog\\.c:");
  cancel_pending_changes(0);
  EXPECT_EQ(src, cint(7));
}

TEST_F(RtlChanges, CapacityDoubles) {
  // The vector gets its full size up front because the group keeps pointers into it; growing it
  // later would leave those pointers dangling.
  std::vector<rtx> slots(151, nullptr);
  // With a null insn there is nothing to recognise, so only the recording and undoing of many
  // slots is exercised.
  for (int i = 0; i < 151; i++) validate_change(nullptr, &slots[i], cint(i + 1), true);
  EXPECT_EQ(pending_change_count(), 151);
  cancel_pending_changes(0);
  for (int i = 0; i < 151; i++) EXPECT_EQ(slots[i], nullptr);
}

TEST_F(RtlChanges, ClobbersAddedAndDropped) {
  rtx insn = emit_insn(set(reg(SI, 1), reg(SI, 2)));
  rtx add = plus(SI, reg(SI, 1), cint(4));
  // The addition matches only together with a clobber of the flags, so the set is wrapped in a
  // PARALLEL whose element 1 is that clobber.
  EXPECT_EQ(validate_change(insn, &set_src(insn_pattern(insn)), add, false), 1);
  ASSERT_EQ(code_of(insn_pattern(insn)), PARALLEL) << "the flags clobber was added";
  EXPECT_EQ(insn_icode(insn), 1);
  EXPECT_EQ(rtl_text(rtx_vec_elt(insn_pattern(insn), 0, 1)), "(clobber (reg:CC 17 flags))");

  // A move with a stray clobber loses it.
  rtx move = emit_insn(parallel({set(reg(SI, 3), reg(SI, 4)), gen_rtx_fmt_e(CLOBBER, VOID, reg(CC, 17))}));
  EXPECT_EQ(validate_change(move, &set_src(rtx_vec_elt(insn_pattern(move), 0, 0)), reg(SI, 5), false), 1);
  EXPECT_EQ(code_of(insn_pattern(move)), SET);
  EXPECT_EQ(insn_icode(move), 0);

  // The switch makes the target report that the clobber would destroy a live hard register, and an
  // otherwise valid addition is then refused. SetUp clears it again.
  standin_added_clobbers_hard_reg = 1;
  rtx other = emit_insn(set(reg(SI, 6), reg(SI, 2)));
  EXPECT_EQ(validate_change(other, &set_src(insn_pattern(other)), plus(SI, reg(SI, 6), cint(1)), false), 0);
}

TEST_F(RtlChanges, ValidatedReplacement) {
  rtx r60 = reg(SI, 60);
  rtx insn = emit_insn(set(reg(SI, 61), plus(SI, r60, reg(SI, 62))));
  replace_rtx_in_change_group(reg(SI, 62), cint(4), insn);
  rtx &src = set_src(insn_pattern(insn));
  EXPECT_EQ(code_of(src), PLUS);
  EXPECT_EQ(rtx_op(src, 1), cint(4));
  // Undoing here returns the source to registers 60 and 62, so the next replacement starts from
  // the original sum.
  cancel_pending_changes(0);

  // Substitution alone would give the sum of 4 and register 62. The operands are then swapped,
  // which moves the register to position 0.
  replace_rtx_in_change_group(r60, cint(4), insn);
  EXPECT_EQ(reg_number(rtx_op(src, 0)), 62) << "the constant goes second";
  EXPECT_EQ(rtx_op(src, 1), cint(4));
  cancel_pending_changes(0);
  EXPECT_EQ(rtx_op(src, 0), r60);

  rtx ext = emit_insn(set(reg(TI, 63), gen_rtx_fmt_e(ZERO_EXTEND, TI, reg(DI, 64))));
  // An integer constant carries no mode, so inside the extension the DI width of the source would
  // be lost. If no folded value can be made, a clobber is left in its place.
  replace_rtx_in_change_group(reg(DI, 64), cint(4), ext);
  EXPECT_EQ(rtl_text(set_src(insn_pattern(ext))), "(clobber:TI (const_int 0 [0x0]))")
      << "an extension of a constant the simplifier cannot fold";
  cancel_pending_changes(0);

  rtx stored = emit_insn(set(reg(SI, 65), reg(SI, 66)));
  // Register 65 is only written in this insn, so there is nothing to replace and the call still
  // reports success.
  EXPECT_EQ(replace_rtx_in_uses_validated(reg(SI, 65), reg(SI, 67), stored), 1);
  EXPECT_EQ(reg_number(set_dest(insn_pattern(stored))), 65) << "only what is read is replaced";
}

TEST_F(RtlChanges, SingleUse) {
  rtx r60 = reg(SI, 60);
  rtx def = emit_insn(set(r60, cint(1)));
  rtx use = emit_insn(set(reg(SI, 61), plus(SI, r60, cint(2))));
  // The search depends on this bookkeeping: the log link leads from the use back to the
  // definition, and the death note, whose kind is stored in the mode field, says that register 60
  // ends here.
  insn_log_links(use) = gen_rtx_fmt_ue(INSN_LIST, VOID, def, nullptr);
  insn_reg_notes(use) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_DEAD), r60, nullptr);
  rtx user = nullptr;
  rtx *loc = find_single_use_of_reg(r60, def, &user);
  EXPECT_EQ(user, use);
  ASSERT_NE(loc, nullptr);
  // The slot returned holds the whole sum that contains the register, not the register itself.
  EXPECT_EQ(*loc, set_src(insn_pattern(use)));
  // Both operands read register 60, and two uses in one pattern rule out a single location.
  rtx twice = emit_insn(set(reg(SI, 62), plus(SI, r60, r60)));
  insn_log_links(twice) = gen_rtx_fmt_ue(INSN_LIST, VOID, use, nullptr);
  EXPECT_EQ(single_use_location(r60, &insn_pattern(twice)), nullptr);
  reload_done = 1;
  EXPECT_EQ(find_single_use_of_reg(r60, def, &user), nullptr);
}
