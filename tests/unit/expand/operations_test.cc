// Binary and unary operations through the operation tables: direct
// patterns, wider modes, word-by-word sequences, library calls.
#include "expand/optabs.h"

#include "expand/expmed.h"
#include "expand/expr.h"
#include "tests/unit/expand/expand_test.h"

namespace {

using BinaryOperations = ExpandTest;
using UnaryOperations = ExpandTest;

// Either note is enough, since both names appear in the printed insns only as notes on a block's
// ends.
bool has_block_notes(const std::string &insns) {
  return insns.find("LIBCALL") != std::string::npos || insns.find("RETVAL") != std::string::npos;
}

TEST_F(BinaryOperations, SubtractingAConstantAddsItsNegation) {
  enable({"addsi3", "subsi3"});
  rtx x = pseudo(SI);
  // The constant is negated and the addition table used, although a subtract pattern is enabled
  // too.
  rtx result = expand_binop(SI, sub_ops, x, cint(5), nullptr, 0, METHOD_ANY);
  EXPECT_EQ(insns(), "(set r59 (plus:SI r58 -5))");
  EXPECT_EQ(text(result), "r59");
}

TEST_F(BinaryOperations, ADoubleWordAdditionCarriesByStoreFlag) {
  enable({"addsi3", "movsi", "movdi", "cmpsi", "sltu", "bltu", "iorsi3"});
  rtx x = pseudo(DI), y = pseudo(DI);
  // The carry out of the low words is found by comparison: an unsigned sum wrapped exactly when it
  // is smaller than an addend. For 0xffffffff + 1 the low sum is 0, which is below 0xffffffff, so
  // r61 becomes 1 and is added to the high sum. The closing move of r60 to itself exists to carry
  // the EQUAL note for the whole DI addition, which is why movdi is enabled.
  rtx result = expand_binop(DI, add_ops, x, y, nullptr, 0, METHOD_ANY);
  EXPECT_EQ(text(result), "r60:DI");
  EXPECT_EQ(insns(),
            "(clobber r60:DI)\n"
            "(set (subreg:SI r60:DI 0) (plus:SI (subreg:SI r58:DI 0) (subreg:SI r59:DI 0)))\n"
            "(set r17:CC (compare:CC (subreg:SI r60:DI 0) (subreg:SI r58:DI 0)))\n"
            "(set r61 (ltu:SI r17:CC 0))\n"
            "(set (subreg:SI r60:DI 4) (plus:SI (subreg:SI r58:DI 4) (subreg:SI r59:DI 4)))\n"
            "(set r62 (plus:SI r61 (subreg:SI r60:DI 4)))\n"
            "(set (subreg:SI r60:DI 4) r62)\n"
            "(set r60:DI r60:DI) {EQUAL (plus:DI r58:DI r59:DI)}");
}

TEST_F(BinaryOperations, DoubleWordShiftsByConstantsAboveAWord) {
  enable({"ashlsi3", "lshrsi3", "ashrsi3", "movsi"});
  rtx x = pseudo(DI);
  // 40 is one word plus 8 bits, so the low source word shifted left by 8 becomes the high result
  // word and the low one is zero.
  expand_binop(DI, ashl_ops, x, cint(40), nullptr, 0, METHOD_ANY);
  EXPECT_EQ(insns(),
            "(clobber r59:DI) {LIBCALL}\n"
            "(set (subreg:SI r59:DI 4) (ashift:SI (subreg:SI r58:DI 0) 8)) {NO_CONFLICT r58:DI}\n"
            "(set (subreg:SI r59:DI 0) 0) {RETVAL} {NO_CONFLICT r58:DI}");
  // Deleting the insns does not reset pseudo numbering, so the next result is r60, not r59.
  delete_insns_since(nullptr);
  expand_binop(DI, ashr_ops, x, cint(40), nullptr, 0, METHOD_ANY);
  std::string arithmetic = insns();
  EXPECT_NE(arithmetic.find("(set (subreg:SI r60:DI 0) (ashiftrt:SI (subreg:SI r58:DI 4) 8))"), std::string::npos)
      << arithmetic;
  // The high word is filled with copies of the sign: shifting it right by 31 gives 0 or -1. A
  // logical shift would put zero there instead.
  EXPECT_NE(arithmetic.find("(set (subreg:SI r60:DI 4) (ashiftrt:SI (subreg:SI r58:DI 4) 31))"), std::string::npos)
      << arithmetic;
}

TEST_F(BinaryOperations, ADoubleWordShiftBelowAWordCarriesBits) {
  enable({"ashlsi3", "lshrsi3", "iorsi3", "movsi"});
  rtx x = pseudo(DI);
  expand_binop(DI, ashl_ops, x, cint(3), nullptr, 0, METHOD_ANY);
  std::string out = insns();
  // The top 3 bits of the low word cross into the high word, and 32 - 3 = 29 brings them down to
  // its bottom. Substring searches are used, so the order of the pieces and the insn that joins
  // them are not fixed by this test.
  EXPECT_NE(out.find("(lshiftrt:SI (subreg:SI r58:DI 0) 29)"), std::string::npos) << out;
  EXPECT_NE(out.find("(ashift:SI (subreg:SI r58:DI 4) 3)"), std::string::npos) << out;
  EXPECT_NE(out.find("(set (subreg:SI r59:DI 0) (ashift:SI (subreg:SI r58:DI 0) 3))"), std::string::npos) << out;
}

TEST_F(BinaryOperations, ADoubleWordRotateByAWordIsTwoMoves) {
  enable({"ashlsi3", "lshrsi3", "movsi"});
  rtx x = pseudo(DI);
  // Rotating 64 bits by 32 swaps the words. The result needs a register of its own, since writing
  // the first half over x would destroy a word the second move still reads.
  expand_binop(DI, rotate_ops, x, cint(32), nullptr, 0, METHOD_ANY);
  EXPECT_EQ(insns(),
            "(set (subreg:SI r59:DI 0) (subreg:SI r58:DI 4))\n"
            "(set (subreg:SI r59:DI 4) (subreg:SI r58:DI 0))");
}

TEST_F(BinaryOperations, ANarrowMultiplyIsDoneWiderWithoutExtension) {
  enable({"mulsi3"});
  rtx a = pseudo(QI), b = pseudo(QI);
  // The low byte of a product depends only on the low bytes of its operands, so whatever the upper
  // bits of the SI subregs hold does no harm: 0x103 * 0x205 still ends in 3 * 5 = 15. The result
  // is then read as the QI part of r60.
  rtx result = expand_binop(QI, mul_ops, a, b, nullptr, 0, METHOD_ANY);
  EXPECT_EQ(insns(), "(set r60 (mult:SI (subreg:SI r58:QI 0) (subreg:SI r59:QI 0)))");
  EXPECT_EQ(text(result), "(subreg:QI r60 0)");
}

TEST_F(BinaryOperations, LogicalOperationsGoWordByWord) {
  enable({"xorsi3", "movsi", "movdi"});
  rtx x = pseudo(DI), y = pseudo(DI);
  // LIBCALL on the first insn and RETVAL on the last bracket the block so it is treated as one
  // operation. The NO_CONFLICT notes say that r60 may share registers with the inputs, which the
  // clobber at the start would otherwise rule out.
  expand_binop(DI, xor_ops, x, y, nullptr, 0, METHOD_ANY);
  EXPECT_EQ(insns(),
            "(clobber r60:DI) {LIBCALL}\n"
            "(set (subreg:SI r60:DI 0) (xor:SI (subreg:SI r58:DI 0) (subreg:SI r59:DI 0))) "
            "{NO_CONFLICT r58:DI} {NO_CONFLICT r59:DI}\n"
            "(set (subreg:SI r60:DI 4) (xor:SI (subreg:SI r58:DI 4) (subreg:SI r59:DI 4))) "
            "{NO_CONFLICT r58:DI} {NO_CONFLICT r59:DI}\n"
            "(set r60:DI r60:DI) {RETVAL} {EQUAL (xor:DI r58:DI r59:DI)}");
}

TEST_F(BinaryOperations, WithoutAPatternTheLibraryRoutineIsCalledAsABlock) {
  enable({"movsf"});
  rtx a = pseudo(SF), b = pseudo(SF);
  // The routine's value arrives in hard register r0 and is copied to a pseudo at once, before
  // another call could overwrite it. The EQUAL note describes the whole block as a plain addition,
  // so later passes can treat it as one.
  rtx result = expand_binop(SF, add_ops, a, b, nullptr, 0, METHOD_ANY);
  EXPECT_EQ(library_calls(), "__addsf3");
  EXPECT_EQ(insns(),
            "call (call (mem:QI '__addsf3') 2) {LIBCALL} {EH_REGION -1}\n"
            "(set r60:SF r0:SF) {RETVAL} {EQUAL (plus:SF r58:SF r59:SF)}");
  EXPECT_EQ(text(result), "r60:SF");
  // Patterns only: nothing is emitted and the answer is null.
  delete_insns_since(nullptr);
  EXPECT_EQ(expand_binop(SF, add_ops, a, b, nullptr, 0, METHOD_PATTERN_ONLY), nullptr);
  EXPECT_EQ(insns(), "");
}

TEST_F(BinaryOperations, ANarrowOperationWithoutARoutineCallsTheWiderOne) {
  enable({"movsi", "movhi", "extendhisi2"});
  rtx a = pseudo(HI), b = pseudo(HI);
  // Unlike multiplication, division depends on the upper bits of its operands, so widening needs a
  // real sign extension; extendhisi2 is enabled for that.
  expand_binop(HI, div_ops, a, b, nullptr, 0, METHOD_ANY);
  EXPECT_EQ(library_calls(), "__divsi3");
}

TEST_F(BinaryOperations, ANoConflictBlockForMemoryIsEmittedAsItIs) {
  enable({"movsi"});
  push_insn_sequence();
  emit_move_insn(pseudo(SI), cint(1));
  // The first insn has to be fetched before the pop, because afterwards the chain is the outer one
  // again.
  rtx sequence = chain_first_insn();
  pop_insn_sequence();
  rtx mem = gen_rtx_MEM(SI, pseudo(SI));
  // Block notes and the clobber concern register targets. With a memory target the sequence is
  // passed through unchanged, and only the load of 1 into r58 appears.
  emit_no_conflict_block(sequence, mem, nullptr, nullptr, nullptr);
  EXPECT_EQ(insns(), "(set r58 1)");
}

TEST_F(BinaryOperations, AnUnknownCodeIsAnInternalError) {
  diagnostics_to_stderr();
  // UNORDERED is a comparison, so no binary operation table belongs to it and the lookup must fail
  // loudly instead of returning null.
  EXPECT_DEATH(expand_simple_binop(SI, UNORDERED, pseudo(SI), pseudo(SI), nullptr, 0, METHOD_ANY),
               "in expand_simple_binop, at optabs.c:697");
}

TEST_F(BinaryOperations, TwoResultOperationsUseTheDivmodPattern) {
  enable({"divmodsi4"});
  rtx q = pseudo(SI), r = pseudo(SI), a = pseudo(SI), b = pseudo(SI);
  // Quotient and remainder come from one parallel insn, written to the q and r that the caller
  // supplied. The unsigned table has no pattern enabled, so the call below returns 0 and its
  // caller must find another way.
  EXPECT_EQ(expand_twoval_binop(divmod_ops, a, b, q, r, 0), 1);
  EXPECT_EQ(insns(), "(parallel [(set r58 (div:SI r60 r61)) (set r59 (mod:SI r60 r61))])");
  EXPECT_EQ(expand_twoval_binop(udivmod_ops, a, b, q, r, 1), 0);
}

TEST_F(UnaryOperations, NegationWithNothingAvailableSubtractsFromZero) {
  enable({"subsi3"});
  // The library routines are removed from the table for every mode; otherwise a call could be
  // chosen before the last resort, 0 - x.
  for (operation_table_entry &e : neg_ops->by_mode) e.libcall_symbol = nullptr;
  rtx x = pseudo(SI);
  expand_unop(SI, neg_ops, x, nullptr, 0);
  EXPECT_EQ(insns(), "(set r59 (minus:SI 0 r58))");
}

TEST_F(UnaryOperations, ComplementGoesWordByWord) {
  enable({"one_cmplsi2", "movsi"});
  rtx x = pseudo(DI);
  expand_unop(DI, one_cmpl_ops, x, nullptr, 0);
  std::string out = insns();
  EXPECT_NE(out.find("(set (subreg:SI r59:DI 0) (not:SI (subreg:SI r58:DI 0)))"), std::string::npos) << out;
  EXPECT_NE(out.find("(set (subreg:SI r59:DI 4) (not:SI (subreg:SI r58:DI 4)))"), std::string::npos) << out;
  // The word operations must also be wrapped as a block, but this accepts either end note and
  // leaves the exact layout open.
  EXPECT_TRUE(has_block_notes(out));
}

TEST_F(UnaryOperations, AbsoluteValueWithoutPatternsUsesTheSignMask) {
  enable({"ashrsi3", "xorsi3", "subsi3", "movsi"});
  rtx x = pseudo(SI);
  int saved = branch_cost;
  // The cost steers the choice between a jump and straight-line code. It is a global, so it is put
  // back before the expectations run.
  branch_cost = 2;
  // The mask r59 is 0 for a non-negative x and -1 otherwise, and the result is (mask ^ x) - mask.
  // For x = -5 the xor gives 4, and 4 - (-1) is 5; for x = 7 the mask is 0 and x passes through
  // unchanged.
  expand_absolute_value(SI, x, nullptr, 0, 0);
  branch_cost = saved;
  EXPECT_EQ(insns(),
            "(set r59 (ashiftrt:SI r58 31))\n"
            "(set r60 (xor:SI r59 r58))\n"
            "(set r61 (minus:SI r60 r59))");
}

}  // namespace
