// Operand and address printing in both dialects: letters, sizes, size
// words, immediates, constants, conditions, branch hints, addresses and
// the errors of bad letters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/flags.h"
#include "rtl/emit-rtl.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386.h"
#include "tree/real.h"
#include "tests/unit/i386-output/output_test.h"

namespace {

class Print : public OutputTest {};

// The condition printer reads the mode of the flags register as well as the code: LT prints "s" in
// CCNO but "l" in CCGC. The comparison itself stays VOID.
rtx compare(rtx_code code, machine_mode cc_mode) { return gen_rtx(code, VOID, reg(cc_mode, 17), const_int_0); }

// The new note goes at the head with the old list as its tail, so operand 0 of the insn's note
// list is the datum added last. BranchHints relies on this when it replaces the probability.
void add_note(rtx insn, reg_note_kind kind, rtx datum) {
  insn_reg_notes(insn) = gen_rtx(EXPR_LIST, kind, datum, insn_reg_notes(insn));
}

struct operand_case {
  const char *what;
  // Null for the letters that print without looking at an operand.
  rtx x;
  // Zero means no letter, as in a plain operand reference.
  int code;
  const char *expected;  // "AT&T|Intel"
};

TEST_F(Print, OperandsInBothDialects) {
  rtx sym = symbol("sym");
  // Register names follow from the hard register number: st starts at 8, xmm at 21 and mm at 29,
  // so register 32 is mm3. Size letters leave the Intel half empty because that dialect puts the
  // size in the PTR words. Lowercase %c and %f print the reverse of %C and %F, so eq gives "ne".
  const operand_case cases[] = {
      {"%z of DI memory", frame_slot(DI), 'z', "q|"},
      {"%z of DF memory", frame_slot(DF), 'z', "l|"},
      {"%z of SF memory", frame_slot(SF), 'z', "s|"},
      {"%z of HI memory", frame_slot(HI), 'z', "s|"},
      {"%z of SI memory", frame_slot(SI), 'z', "l|"},
      {"%z of XF memory", frame_slot(XF), 'z', "t|"},
      {"%z of st(1)", reg(XF, 9), 'z', "|"},
      {"%k of HI ax", reg(HI, 0), 'k', "%eax|eax"},
      {"%w of HI ax", reg(HI, 0), 'w', "%ax|ax"},
      {"%b of HI ax", reg(HI, 0), 'b', "%al|al"},
      {"%h of HI ax", reg(HI, 0), 'h', "%ah|ah"},
      {"%q of SI bx", reg(SI, 3), 'q', "%ebx|ebx"},
      {"DI in dx", reg(DI, 1), 0, "%edx|edx"},
      {"%k of mm0", reg(DI, 29), 'k', "%mm0|mm0"},
      {"%b of mm3", reg(DI, 32), 'b', "%mm3|mm3"},
      {"SF in xmm0", reg(SF, 21), 0, "%xmm0|xmm0"},
      {"V4SF in xmm7", reg(V4SF, 28), 0, "%xmm7|xmm7"},
      {"XF in st(1)", reg(XF, 9), 0, "%st(1)|st(1)"},
      {"%y of st", reg(XF, 8), 'y', "%st(0)|st(0)"},
      {"%y of st(2)", reg(XF, 10), 'y', "%st(2)|st(2)"},
      {"DF memory", frame_slot(DF), 0, "-8(%ebp)|QWORD PTR [ebp-8]"},
      {"%k of DF memory", frame_slot(DF), 'k', "-8(%ebp)|DWORD PTR [ebp-8]"},
      {"%b of SI memory", frame_slot(SI), 'b', "-8(%ebp)|BYTE PTR [ebp-8]"},
      {"%X of DF memory", frame_slot(DF), 'X', "-8(%ebp)|[ebp-8]"},
      {"%P of DF memory", frame_slot(DF), 'P', "-8(%ebp)|[ebp-8]"},
      {"XF memory", frame_slot(XF), 0, "-8(%ebp)|TBYTE PTR [ebp-8]"},
      {"TF memory", frame_slot(TF), 0, "-8(%ebp)|TBYTE PTR [ebp-8]"},
      {"V4SF memory", frame_slot(V4SF), 0, "-8(%ebp)|XMMWORD PTR [ebp-8]"},
      {"QI memory", frame_slot(QI), 0, "-8(%ebp)|BYTE PTR [ebp-8]"},
      {"an immediate", cint(5), 0, "$5|5"},
      {"a negative immediate", cint(-128), 0, "$-128|-128"},
      {"a symbol", sym, 0, "$sym|OFFSET FLAT:sym"},
      {"a symbol plus 4", gen_rtx(CONST, SI, plus(sym, cint(4))), 0, "$sym+4|OFFSET FLAT:sym+4"},
      {"%P of a symbol", sym, 'P', "sym|sym"},
      {"%P of a call through a symbol", mem(QI, sym), 'P', "sym|sym"},
      {"%P of an immediate", cint(5), 'P', "5|5"},
      {"%A of a register", reg(SI, 0), 'A', "*%eax|eax"},
      {"%A of memory", mem(SI, reg(SI, 0)), 'A', "*(%eax)|[DWORD PTR [eax]]"},
      {"%s of a count", cint(3), 's', "$3,|3,"},
      {"%* ", nullptr, '*', "*|"},
      {"%L", nullptr, 'L', "l|"},
      {"%W", nullptr, 'W', "w|"},
      {"%B", nullptr, 'B', "b|"},
      {"%Q", nullptr, 'Q', "l|"},
      {"%S", nullptr, 'S', "s|"},
      {"%T", nullptr, 'T', "t|"},
      {"%O", nullptr, 'O', "|"},
      {"%C of gtu", compare(GTU, CC), 'C', "a|a"},
      {"%F of gtu", compare(GTU, CC), 'F', "nbe|nbe"},
      {"%c of eq", compare(EQ, CCZ), 'c', "ne|ne"},
      {"%f of geu", compare(GEU, CC), 'f', "b|b"},
      {"%C of lt in CCNO", compare(LT, CCNO), 'C', "s|s"},
      {"%C of lt in CCGC", compare(LT, CCGC), 'C', "l|l"},
      {"%C of ge in CCGOC", compare(GE, CCGOC), 'C', "ns|ns"},
      {"%F of geu", compare(GEU, CC), 'F', "nb|nb"},
      {"%F of unordered", compare(UNORDERED, CCFP), 'F', "u|u"},
      {"%C of unordered", compare(UNORDERED, CCFP), 'C', "p|p"},
      {"%C of ordered", compare(ORDERED, CCFP), 'C', "np|np"},
      {"%C of a floating gt", compare(GT, CCFP), 'C', "a|a"},
      {"%C of a floating unle", compare(UNLE, CCFPU), 'C', "be|be"},
      {"%c of a floating uneq", compare(UNEQ, CCFP), 'c', "ne|ne"},
      {"%D of eq", compare(EQ, VOID), 'D', "eq|eq"},
      {"%D of unlt", compare(UNLT, VOID), 'D', "lt|lt"},
      {"%D of le", compare(LE, VOID), 'D', "le|le"},
      {"%D of unordered", compare(UNORDERED, VOID), 'D', "unord|unord"},
      {"%D of ltgt", compare(LTGT, VOID), 'D', "neq|neq"},
      {"%D of ge", compare(GE, VOID), 'D', "nlt|nlt"},
      {"%D of ungt", compare(UNGT, VOID), 'D', "nle|nle"},
      {"%D of ordered", compare(ORDERED, VOID), 'D', "ord|ord"},
  };
  for (const operand_case &c : cases) EXPECT_EQ(both(c.x, c.code), c.expected) << c.what;
  // Errors gather over the whole table, so this also catches a case that prints the right text yet
  // reports a bad letter.
  EXPECT_EQ(standin_operand_errors, "");
}

TEST_F(Print, FloatingConstants) {
  // 1.0 and 0.1 in single precision.
  rtx one = gen_rtx_CONST_DOUBLE(SF, 0, 0);
  real_value v = real_from_string("1.0", SF);
  int32_t words[5];
  static_assert(sizeof words == sizeof v);
  // The constant is created with zero words and then filled from the bytes of the real value; the
  // assertion above guarantees that the five words cover it exactly.
  std::memcpy(words, &v, sizeof words);
  for (int i = 0; i < 5; i++) const_double_word(one, i) = words[i];
  // 1.0 has a biased exponent of 127 and a zero fraction, and 127 shifted left by 23 is
  // 0x3f800000.
  EXPECT_EQ(both(one, 0), "$0x3f800000|0x3f800000");
  rtx tenth = gen_rtx_CONST_DOUBLE(SF, 0, 0);
  // 0.1 has no exact binary form. As 1.6 times 2 to the -4 it has exponent 123, and the fraction
  // 0.6 * 2^23 = 5033164.8 rounds up to 0x4ccccd, which gives 0x3dcccccd.
  v = real_round_to_mode(SF, real_from_string("0.1", SF));
  std::memcpy(words, &v, sizeof words);
  for (int i = 0; i < 5; i++) const_double_word(tenth, i) = words[i];
  EXPECT_EQ(both(tenth, 0), "$0x3dcccccd|0x3dcccccd");
  // A double constant prints as decimal text without a prefix.
  rtx half = gen_rtx_CONST_DOUBLE(DF, 0, 0);
  v = real_from_string("0.5", DF);
  std::memcpy(words, &v, sizeof words);
  for (int i = 0; i < 5; i++) const_double_word(half, i) = words[i];
  std::string text = both(half, 0);
  EXPECT_EQ(text.find('$'), std::string::npos) << text;
  // Only the equality of the two halves is checked, so the exact decimal spelling stays open.
  EXPECT_EQ(text.substr(0, text.find('|')), text.substr(text.find('|') + 1));
}

// An index scaled by 4 with no base needs a displacement in the encoding, hence the explicit 0,
// while a scale of 2 becomes base plus index and avoids it. A bare ebp base also needs a
// displacement, unlike ebx. With a base present, Intel syntax puts the symbol before the bracket
// and its offset inside.
TEST_F(Print, Addresses) {
  struct address_case {
    rtx address;
    const char *expected;
  } cases[] = {
      {mult(reg(SI, 0), cint(4)), "0(,%eax,4)|[0+eax*4]"},
      {mult(reg(SI, 0), cint(2)), "(%eax,%eax)|[eax+eax]"},
      {cint(1234), "1234|ds:1234"},
      {symbol("sym"), "sym|sym"},
      {hard_frame_pointer_reg, "0(%ebp)|[ebp+0]"},
      {reg(SI, 3), "(%ebx)|[ebx]"},
      {plus(reg(SI, 6), cint(8)), "8(%ebp)|[ebp+8]"},
      {plus(plus(mult(reg(SI, 4), cint(2)), reg(SI, 3)), gen_rtx(CONST, SI, plus(symbol("sym"), cint(4)))),
       "sym+4(%ebx,%esi,2)|sym[ebx+4+esi*2]"},
      {plus(plus(mult(reg(SI, 4), cint(2)), reg(SI, 3)), symbol("sym")), "sym(%ebx,%esi,2)|sym[ebx+esi*2]"},
      {plus(reg(SI, 0), reg(SI, 1)), "(%edx,%eax)|[edx+eax]"},
      {plus(mult(reg(SI, 0), cint(8)), cint(-16)), "-16(,%eax,8)|[-16+eax*8]"},
  };
  for (const address_case &c : cases) {
    auto print = [&](FILE *f) { print_operand_address(f, c.address); };
    EXPECT_EQ(written(ASM_ATT, print) + "|" + written(ASM_INTEL, print), c.expected);
  }
}

TEST_F(Print, BranchHints) {
  rtx label = new_code_label();
  rtx jump = emit_jump_insn(gen_rtx(SET, VOID, pc_expr, gen_rtx(LABEL_REF, VOID, label)));
  add_note(jump, REG_BR_PROB, cint(9000));
  // The '+' letter has no operand, so the printer finds the jump and its probability note through
  // this global.
  current_output_insn = jump;
  auto hint = [&] { return both(nullptr, '+'); };
  EXPECT_EQ(hint(), "|") << "not optimising";
  opt_level = 2;
  EXPECT_EQ(hint(), "|") << "not tuning for the pentium4";
  tune_processor = PROCESSOR_PENTIUM4;
  // Static prediction takes forward branches as not taken and backward ones as taken. A hint
  // appears only where the probability disagrees: "ds" marks a taken branch and "cs" one not
  // taken.
  EXPECT_EQ(hint(), "ds ; |ds ; ") << "a likely forward branch";
  standin_forward_branch = 0;
  EXPECT_EQ(hint(), "|") << "a likely backward branch";
  // The note's datum is replaced, not the integer it pointed to, so an RTL constant shared
  // elsewhere keeps its value.
  rtx_op(insn_reg_notes(jump), 0) = cint(1000);
  EXPECT_EQ(hint(), "cs ; |cs ; ") << "an unlikely backward branch";
  rtx_op(insn_reg_notes(jump), 0) = cint(5000);
  EXPECT_EQ(hint(), "|") << "an even chance";
  // Likely and forward again, the state that printed "ds" above, so the empty result below comes
  // from opt_size alone.
  rtx_op(insn_reg_notes(jump), 0) = cint(9000);
  standin_forward_branch = 1;
  opt_size = 1;
  EXPECT_EQ(hint(), "|") << "optimising for size";
  opt_size = 0;
  insn_reg_notes(jump) = nullptr;
  EXPECT_EQ(hint(), "|") << "no probability";
}

TEST_F(Print, BadLettersAreReportedAndPrintedPlain) {
  EXPECT_EQ(both(reg(SI, 0), 'v'), "%eax|eax");
  // The message appears twice because both() prints the operand once in each dialect.
  EXPECT_EQ(standin_operand_errors, "invalid operand code `v'\ninvalid operand code `v'\n");
  standin_operand_errors.clear();
  // No byte names for si, di, bp and sp, no high bytes beyond bx.
  EXPECT_EQ(both(reg(SI, 4), 'b'), "%esi|esi");
  EXPECT_EQ(both(reg(SI, 5), 'h'), "%edi|edi");
  EXPECT_EQ(standin_operand_errors,
            "invalid operand code `b'\ninvalid operand code `b'\n"
            "invalid operand code `h'\ninvalid operand code `h'\n");
  standin_operand_errors.clear();
  // Unlike the letters above, a condition letter on a register prints nothing at all besides its
  // error.
  EXPECT_EQ(both(reg(SI, 0), 'c'), "|");
  EXPECT_EQ(standin_operand_errors,
            "operand is neither a constant nor a condition code, invalid operand code 'c'\n"
            "operand is neither a constant nor a condition code, invalid operand code 'c'\n");
}

TEST_F(Print, JumpTableEntries) {
  EXPECT_EQ(written(ASM_ATT, [](FILE *f) { ix86_output_addr_vec_elt(f, 5); }), "\t.long\tL5\n");
  // The entry is relative to the GOT, so the second label number, 2, does not show in the text.
  EXPECT_EQ(written(ASM_ATT, [](FILE *f) { ix86_output_addr_diff_elt(f, 5, 2); }), "\t.long\tL5@GOTOFF\n");
}

using PrintDeath = Print;

TEST_F(PrintDeath, InternalFailures) {
  // Each case runs in a child process that must exit with status 1 and name the failing function
  // on stderr. The pattern stops at the colon, leaving the reported line number open.
  auto dies = [&](rtx x, int code, const char *function) {
    EXPECT_EXIT(both(x, code), ::testing::ExitedWithCode(1),
                std::string("Internal compiler error in ") + function + ", at i386.c:");
  };
  dies(reg(SI, 16), 0, "print_reg");
  dies(reg(CC, 17), 0, "print_reg");
  dies(reg(SI, 20), 0, "print_reg");
  dies(reg(SI, 37), 0, "print_reg");
  // Here the mode is at fault, not the register: number 0 prints as eax in SI.
  dies(reg(XC, 0), 0, "print_reg");
  dies(frame_slot(BLK), 'z', "print_operand");
  dies(frame_slot(XC), 0, "print_operand");
  // %D accepts signed and unordered comparisons, and the unsigned GTU has no predicate there.
  dies(compare(GTU, VOID), 'D', "print_operand");
  dies(compare(GT, CCZ), 'C', "put_condition_code");
  // An unordered floating compare also sets the zero flag, so "e" alone cannot mean EQ; UNEQ is
  // the code that maps to it.
  dies(compare(EQ, CCFP), 'C', "put_condition_code");
  // A symbol plus an offset must be wrapped in CONST, as in the address table; the bare PLUS is
  // rejected.
  EXPECT_EXIT(written(ASM_ATT, [](FILE *f) { print_operand_address(f, gen_rtx(PLUS, SI, symbol("a"), cint(1))); }),
              ::testing::ExitedWithCode(1), "print_operand_address");
}

}  // namespace
