// Mode conversion, conversions between integers and floating point,
// comparisons and branches, conditional moves and store-flag values.
#include "expand/expr.h"

#include "expand/expmed.h"
#include "expand/optabs.h"
#include "target-i386/i386.h"
#include "tests/unit/expand/expand_test.h"

namespace {

using Conversions = ExpandTest;
using Comparisons = ExpandTest;
using StoreFlag = ExpandTest;

// Used where a test fixes only part of the output; those checks mostly stream the whole text on
// failure.
bool contains(const std::string &text, const std::string &part) { return text.find(part) != std::string::npos; }

TEST_F(Conversions, ConstantsNeedNoInsn) {
  // -1 made unsigned DImode from SImode: the low word all ones, the high
  // word zero.
  EXPECT_EQ(text(convert_rtx_between_modes(DI, SI, cint(-1), 1)), "(const_double:VOID -1 0)");
  // 0x80 has the QImode sign bit set, so the signed reading is 128 - 256 = -128, while the
  // unsigned one stays 128.
  EXPECT_EQ(text(convert_rtx_between_modes(SI, QI, cint(0x80), 0)), "-128");
  EXPECT_EQ(text(convert_rtx_between_modes(SI, QI, cint(0x80), 1)), "128");
  // The low byte of -1 is 0xFF; read unsigned it is 255, which fits a plain constant, so no
  // const_double appears even in DImode.
  EXPECT_EQ(text(convert_rtx_between_modes(DI, QI, cint(-1), 1)), "255");
  // 300 is 0x12C, and its low byte 0x2C is 44.
  EXPECT_EQ(text(convert_rtx_to_mode(QI, cint(300), 0)), "44");
  EXPECT_EQ(insns(), "");
}

TEST_F(Conversions, ANarrowRegisterIsItsLowPart) {
  rtx x = pseudo(SI);
  EXPECT_EQ(text(convert_rtx_to_mode(QI, x, 0)), "(subreg:QI r58 0)");
  // Floating values are never taken by their low part.
  enable({"movsf"});
  rtx d = pseudo(DF);
  // The result is dropped; the logged routine is what shows that a real conversion was made
  // instead of a subreg.
  convert_rtx_to_mode(SF, d, 0);
  EXPECT_EQ(library_calls(), "__truncdfsf2");
}

// Pseudos are numbered from r58 in order of creation, so r58 is the target and r59 the source.
// Both words are computed in r60 and r61 ahead of the clobber, which leaves only the two word
// moves inside the block. The high word is the low word shifted right by 31, that is, 32 copies of
// its sign.
TEST_F(Conversions, ExtensionToADoubleWordIsOneNoConflictBlock) {
  enable({"movsi", "ashrsi3", "extendqisi2"});
  rtx to = pseudo(DI), from = pseudo(QI);
  convert_move(to, from, 0);
  EXPECT_EQ(insns(),
            "(set r60 (sign_extend:SI r59:QI))\n"
            "(set r61 (ashiftrt:SI r60 31))\n"
            "(clobber r58:DI) {LIBCALL}\n"
            "(set (subreg:SI r58:DI 0) r60) {NO_CONFLICT r59:QI}\n"
            "(set (subreg:SI r58:DI 4) r61) {RETVAL} {NO_CONFLICT r59:QI}");
  delete_insns_since(nullptr);
  convert_move(to, from, 1);
  EXPECT_TRUE(contains(insns(), "(set (subreg:SI r58:DI 4) 0)")) << insns();
}

// With no extend pattern enabled, the byte is moved to the top by 32 - 8 = 24 bits and shifted
// back arithmetically. The left shift also discards the undefined upper bits of the subreg.
TEST_F(Conversions, ExtensionWithinAWordShiftsWhenNothingElseWorks) {
  enable({"movsi", "ashlsi3", "ashrsi3"});
  rtx to = pseudo(SI), from = pseudo(QI);
  convert_move(to, from, 0);
  EXPECT_EQ(insns(),
            "(set r58 (ashift:SI (subreg:SI r59:QI 0) 24))\n"
            "(set r58 (ashiftrt:SI r58 24))");
}

// A volatile access must keep its width and happen once, so the whole DImode value is loaded into
// r60 and the low byte is taken from that register, not from memory.
TEST_F(Conversions, TruncationOfAVolatileDoubleWordLoadsItFirst) {
  enable({"movdi", "movqi", "movsi"});
  rtx mem = gen_rtx_MEM(DI, pseudo(SI));
  set_volatile_flag(mem);
  rtx to = pseudo(QI);
  convert_move(to, mem, 0);
  EXPECT_EQ(insns(), "(set r60:DI (mem:DI r58))\n(set r59:QI (subreg:QI r60:DI 0))");
}

TEST_F(Conversions, FloatingWideningWithoutAPatternCallsTheRoutine) {
  enable({"movdf"});
  rtx to = pseudo(DF), from = pseudo(SF);
  convert_move(to, from, 0);
  EXPECT_EQ(library_calls(), "__extendsfdf2");
  // The equivalence is a truncation, as for the narrowing routines.
  EXPECT_TRUE(contains(insns(), "{EQUAL (float_truncate:DF r59:SF)}")) << insns();
  // Narrowing XFmode without the 387 switch.
  target_flags &= ~uint32_t(MASK_80387);
  enable({"movsf"});
  convert_move(pseudo(SF), pseudo(XF), 0);
  // The call log accumulates over the test, so the widening routine still stands first.
  EXPECT_EQ(library_calls(), "__extendsfdf2 __truncxfsf2");
}

TEST_F(Conversions, FloatingAgainstIntegerIsAnInternalError) {
  diagnostics_to_stderr();
  EXPECT_DEATH(convert_move(pseudo(SI), pseudo(DF), 0), "in convert_move, at expr.c:1069");
}

// Only a signed fix is available. A value from 2^31 up has 2^31 subtracted, is converted, and gets
// bit 31 back by the xor: 3000000000 becomes 852516352, then 3000000000 again. The closing
// self-move exists to carry the note giving the value of the whole sequence.
TEST_F(Conversions, UnsignedFixSubtractsTheTopBit) {
  enable({"movsi", "movdf", "fix_truncdfsi2", "cmpdf", "bge", "subdf3", "xorsi3"});
  rtx to = pseudo(SI), from = pseudo(DF);
  expand_fix(to, from, 1);
  std::string out = insns();
  EXPECT_TRUE(contains(out, "(set r58 (fix:SI r59:DF))")) << out;
  EXPECT_TRUE(contains(out, "(minus:DF r59:DF (const_double:DF")) << out;
  EXPECT_TRUE(contains(out, "(set r58 (xor:SI r58 -2147483648))")) << out;
  EXPECT_TRUE(contains(out, "(set r58 r58) {EQUAL (unsigned_fix:SI r59:DF)}")) << out;
  EXPECT_EQ(library_calls(), "");
}

TEST_F(Conversions, ANarrowFixGoesThroughAWord) {
  enable({"movsi", "movhi"});
  expand_fix(pseudo(HI), pseudo(DF), 0);
  EXPECT_EQ(library_calls(), "__fixdfsi");
}

// The signed conversion reads a word with its top bit set as 2^32 too small: 0xFFFFFFFF gives
// -1.0, and adding 4294967296.0 gives 4294967295.0. The ge test jumps round that addition for
// other inputs.
TEST_F(Conversions, UnsignedFloatAddsTwoToTheWordSizeForNegatives) {
  enable({"movsi", "movdf", "floatsidf2", "cmpsi", "bge", "adddf3"});
  rtx to = pseudo(DF), from = pseudo(SI);
  expand_float(to, from, 1);
  std::string out = insns();
  EXPECT_TRUE(contains(out, "(float:DF r59)")) << out;
  EXPECT_TRUE(contains(out, "(ge r17:CC 0)")) << out;
  EXPECT_TRUE(contains(out, "(plus:DF r58:DF (const_double:DF")) << out;
}

// 5 < x is the same as x > 5: exchanging the operands mirrors the condition, it does not negate
// it. Only bgt is enabled, so an unmirrored lt would find no branch pattern.
TEST_F(Comparisons, AConstantFirstOperandSwapsTheCondition) {
  enable({"cmpsi", "bgt"});
  rtx x = pseudo(SI), label = new_code_label();
  emit_cmp_and_jump_insns(cint(5), x, LT, nullptr, SI, 0, label);
  EXPECT_EQ(insns(),
            "(set r17:CC (compare:CC r58 5))\n"
            "jump (set (pc) (if_then_else (gt r17:CC 0) L" +
                std::to_string(label_number(label)) + " (pc)))");
}

// The answers stand for less, equal and greater, so "less than 1" holds just for 0.
TEST_F(Comparisons, DoubleWordsWithoutACompareCallTheRoutine) {
  enable({"cmpsi", "blt", "movsi"});
  emit_cmp_and_jump_insns(pseudo(DI), pseudo(DI), LT, nullptr, DI, 0, new_code_label());
  EXPECT_EQ(library_calls(), "__cmpdi2");
  // The routine answers 0, 1 or 2: the condition is kept against 1.
  EXPECT_TRUE(contains(insns(), "(compare:CC r60 1)")) << insns();
}

// The ordering routine returns a negative value for less, so LT carries over against zero; the
// unordered routine returns nonzero when an operand is a NaN, so UNORDERED turns into NE.
TEST_F(Comparisons, FloatingRoutinesAreComparedWithZero) {
  enable({"cmpsi", "blt", "bne", "movsi"});
  emit_cmp_and_jump_insns(pseudo(DF), pseudo(DF), LT, nullptr, DF, 0, new_code_label());
  emit_cmp_and_jump_insns(pseudo(DF), pseudo(DF), UNORDERED, nullptr, DF, 0, new_code_label());
  EXPECT_EQ(library_calls(), "__ltdf2 __unorddf2");
  std::string out = insns();
  EXPECT_TRUE(contains(out, "(lt r17:CC 0)")) << out;
  EXPECT_TRUE(contains(out, "(ne r17:CC 0)")) << out;
}

// BLKmode says nothing about length, and the null size argument leaves the comparison without one.
TEST_F(Comparisons, ABlockComparisonNeedsASize) {
  diagnostics_to_stderr();
  rtx a = gen_rtx_MEM(BLK, pseudo(SI)), b = gen_rtx_MEM(BLK, pseudo(SI));
  EXPECT_DEATH(emit_cmp_and_jump_insns(a, b, EQ, nullptr, BLK, 0, new_code_label()),
               "in prepare_cmp_insn, at optabs.c:3433");
}

// For signed integers x < 1 equals x <= 0, which suits the enabled ble. With a null target the
// result goes to a new pseudo, r61.
TEST_F(Comparisons, AConditionalMoveComparesWithZeroInsteadOfOne) {
  enable({"cmpsi", "ble", "movsicc", "movsi"});
  rtx x = pseudo(SI), a = pseudo(SI), b = pseudo(SI);
  rtx result = expand_conditional_move(nullptr, LT, x, cint(1), VOID, a, b, SI, 0);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(insns(),
            "(set r17:CC (compare:CC r58 0))\n"
            "(set r61 (if_then_else:SI (le r17:CC 0) r59 r60))");
  // There is no HImode conditional move pattern, so the answer is null and a caller must be ready
  // to use another sequence.
  EXPECT_EQ(expand_conditional_move(nullptr, LT, x, cint(1), VOID, pseudo(HI), pseudo(HI), HI, 0), nullptr);
}

// The last argument selects the value for true, 1 or -1. For x = -5 the logical shift by 31 gives
// 1 and the arithmetic one -1; no compare is needed.
TEST_F(StoreFlag, SignTestsShiftTheSignBit) {
  enable({"lshrsi3", "ashrsi3", "one_cmplsi2"});
  rtx x = pseudo(SI);
  emit_compare_flag(pseudo(SI), LT, x, cint(0), SI, 0, 1);
  emit_compare_flag(pseudo(SI), LT, x, cint(0), SI, 0, -1);
  EXPECT_EQ(insns(), "(set r59 (lshiftrt:SI r58 31))\n(set r60 (ashiftrt:SI r58 31))");
}

// x >= 1 equals x > 0 for signed integers, and sgt is the only store-flag pattern enabled.
TEST_F(StoreFlag, ComparisonsWithOneBecomeComparisonsWithZero) {
  enable({"cmpsi", "sgt", "bgt"});
  emit_compare_flag(pseudo(SI), GE, pseudo(SI), cint(1), SI, 0, 1);
  EXPECT_EQ(insns(), "(set r17:CC (compare:CC r59 0))\n(set r58 (gt:SI r17:CC 0))");
}

TEST_F(StoreFlag, AComparisonThatFoldsIsAConstant) {
  enable({"cmpsi", "slt", "blt"});
  // The results are compared as rtx objects, not as text, so the shared constants themselves must
  // come back.
  EXPECT_EQ(emit_compare_flag(pseudo(SI), LT, cint(1), cint(2), SI, 0, 1), const_int_1);
  EXPECT_EQ(emit_compare_flag(pseudo(SI), LT, cint(1), cint(2), SI, 0, -1), const_int_m1);
  EXPECT_EQ(emit_compare_flag(pseudo(SI), LT, cint(3), cint(2), SI, 0, 1), const_int_0);
}

// A double word is zero exactly when the OR of its two words is zero, so one SImode compare is
// enough.
TEST_F(StoreFlag, ADoubleWordAgainstZeroTestsTheIorOfItsWords) {
  enable({"cmpsi", "seq", "beq", "iorsi3"});
  rtx x = pseudo(DI);
  emit_compare_flag(pseudo(SI), EQ, x, cint(0), DI, 0, 1);
  EXPECT_EQ(insns(),
            "(set r60 (ior:SI (subreg:SI r58:DI 4) (subreg:SI r58:DI 0)))\n"
            "(set r17:CC (compare:CC r60 0))\n"
            "(set r59 (eq:SI r17:CC 0))");
}

// x | -x has its top bit set exactly when x is nonzero: 6 | -6 is -2, which shifts down to 1,
// while 0 stays 0. The most negative value is its own negation and still has the bit set.
TEST_F(StoreFlag, WithoutStoreFlagPatternsInequalityIsTheSignOfTheIor) {
  enable({"negsi2", "iorsi3", "lshrsi3"});
  rtx x = pseudo(SI), target = pseudo(SI);
  emit_compare_flag(target, NE, x, cint(0), SI, 0, 1);
  EXPECT_EQ(insns(),
            "(set r59 (neg:SI r58))\n"
            "(set r59 (ior:SI r59 r58))\n"
            "(set r59 (lshiftrt:SI r59 31))");
}

TEST_F(StoreFlag, ForcedFlagsFallBackToABranch) {
  enable({"movsi", "cmpsi", "beq", "bne"});
  rtx x = pseudo(SI), y = pseudo(SI);
  int saved = branch_cost;
  // This is a global, so it is put back straight after the call, before the checks.
  branch_cost = 0;
  rtx result = emit_compare_flag_force(pseudo(SI), EQ, x, y, SI, 0, 1);
  branch_cost = saved;
  std::string out = insns();
  // The target is set to 1 and to 0 in separate insns, with a conditional branch deciding which
  // value remains.
  EXPECT_TRUE(contains(out, "(set r60 1)")) << out;
  EXPECT_TRUE(contains(out, "(set r60 0)")) << out;
  EXPECT_EQ(text(result), "r60");
}

}  // namespace
