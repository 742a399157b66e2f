// The operand predicates, the 387 and SSE constant classes, the operand
// tests of the two-address operations and the flags-mode services.
#include <cctype>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "rtl/emit-rtl.h"
#include "target-i386/i386-predicates.h"
#include "target-i386/i386.h"
#include "tests/unit/target-i386/target_fixture.h"

namespace {

// Every test starts from the default options of a run.
class Predicates : public TargetTest {
 protected:
  // The base fixture is set up before the first run. A test may call run again to change options,
  // and rtxes built earlier stay usable afterwards, as several tests rely on.
  void SetUp() override {
    TargetTest::SetUp();
    run({});
  }
};
using PredicatesDeathTest = Predicates;

rtx mem(machine_mode mode, rtx address) { return gen_rtx_MEM(mode, address); }
// Builds the form in which insns test the flags: register 17 in the given flags mode against the
// shared zero, the comparison itself having no mode.
rtx compare(rtx_code code, machine_mode flags) { return gen_rtx(code, VOID, hreg(flags, 17), const_int_0); }
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }

// A CONST_INT of value 0 that is not the shared one.
rtx private_zero() {
  // Allocating the rtx directly bypasses the shared constants, so the result equals const_int_0 in
  // value but not in address.
  rtx x = new_rtx(CONST_INT);
  int_value(x) = 0;
  return x;
}

// The rows sit on both sides of each limit, for instance 0 and 1, then 31 and 32, so an off-by-one
// in a range shows up.
TEST_F(Predicates, ConstantRanges) {
  struct {
    int (*predicate)(rtx, machine_mode);
    int32_t value;
    int accepts;
  } cases[] = {
      {const_1_to_31_operand, 0, 0},  {const_1_to_31_operand, 1, 1}, {const_1_to_31_operand, 31, 1},
      {const_1_to_31_operand, 32, 0}, {const248_operand, 1, 0},      {const248_operand, 2, 1},
      {const248_operand, 8, 1},       {const248_operand, 16, 0},     {const_int_1_operand, 1, 1},
      {const_int_1_operand, 2, 0},
  };
  for (const auto &c : cases) EXPECT_EQ(c.predicate(cint(c.value), VOID), c.accepts) << c.value;
}

// Tuning for pentium4 refuses inc and dec, which leave the carry flag unchanged and so depend on
// earlier flags; -Os accepts them again because they are shorter than an add.
TEST_F(Predicates, IncDecDependsOnTuningAndSize) {
  EXPECT_TRUE(inc_dec_operand(const_int_1, VOID));
  EXPECT_TRUE(inc_dec_operand(const_int_m1, VOID));
  EXPECT_FALSE(inc_dec_operand(cint(2), VOID));
  run({"-mcpu=pentium4"});
  EXPECT_FALSE(inc_dec_operand(const_int_1, VOID));
  run({"-mcpu=pentium4", "-Os"});
  EXPECT_TRUE(inc_dec_operand(const_int_1, VOID));
}

TEST_F(Predicates, SharedConstantsByIdentity) {
  EXPECT_TRUE(const0_operand(const_int_0, VOID));
  EXPECT_TRUE(const0_operand(const_int_0, SI));
  // The value is 0, but the predicate compares pointers, so code that creates constants must use
  // the shared ones to be matched.
  EXPECT_FALSE(const0_operand(private_zero(), SI));
  EXPECT_TRUE(const0_operand(mode_constants[0][DF], DF));
  // The zero has to be the one of the mode asked for: an integer zero does not stand for 0.0 in
  // DF. With VOID asked, the operand's own mode decides.
  EXPECT_FALSE(const0_operand(const_int_0, DF));
  EXPECT_TRUE(const0_operand(mode_constants[0][DF], VOID));
  EXPECT_FALSE(const0_operand(mode_constants[1][DF], VOID));
  EXPECT_TRUE(const1_operand(const_int_1, VOID));
}

TEST_F(Predicates, CallAddresses) {
  EXPECT_TRUE(call_insn_operand(sym("f"), VOID));
  EXPECT_FALSE(call_insn_operand(cint(16), VOID));
  // The frame and argument pointers may later be eliminated in favour of another register plus an
  // offset, and such a sum cannot be the direct operand of an indirect call.
  EXPECT_FALSE(call_insn_operand(frame_pointer_reg, VOID));
  EXPECT_FALSE(call_insn_operand(arg_pointer_reg, VOID));
  EXPECT_TRUE(call_insn_operand(mem(SI, sym("table")), VOID));
  EXPECT_TRUE(call_insn_operand(hreg(SI, 0), VOID));
  // A symbol with an offset counts as a symbol address when the sum is wrapped in CONST.
  rtx offset = gen_rtx_fmt_e(CONST, SI, plus(sym("f"), cint(4)));
  EXPECT_TRUE(symbol_address_operand(offset, VOID));
  EXPECT_FALSE(symbol_address_operand(hreg(SI, 0), VOID));
}

TEST_F(Predicates, PushesRefuseEliminableRegisters) {
  // The predicate looks through the SUBREG to register 54; otherwise a wrapped eliminable register
  // would slip past.
  EXPECT_FALSE(general_no_elim_operand(gen_rtx_SUBREG(SI, gen_raw_REG(SI, 54), 0), SI));
  EXPECT_FALSE(general_no_elim_operand(virtual_incoming_args_reg, SI));
  EXPECT_TRUE(general_no_elim_operand(hreg(SI, 1), SI));
  EXPECT_TRUE(general_no_elim_operand(mem(SI, hreg(SI, 1)), SI));
  EXPECT_FALSE(nonmemory_no_elim_operand(virtual_stack_vars_reg, SI));
  EXPECT_FALSE(nonmemory_no_elim_operand(frame_pointer_reg, SI));
  EXPECT_TRUE(nonmemory_no_elim_operand(gen_raw_REG(SI, 56), SI));
  EXPECT_TRUE(nonmemory_no_elim_operand(gen_raw_REG(SI, 57), SI));
  // 300 does not fit in a byte, yet it is accepted: the predicate does not check a constant's
  // range against the mode.
  EXPECT_TRUE(nonmemory_no_elim_operand(cint(300), QI));
}

TEST_F(Predicates, ByteAndHighByteRegisters) {
  EXPECT_TRUE(byte_reg_operand(hreg(QI, 3), QI));
  // Only the first four registers have byte names in 32-bit code, so number 3 is the last one
  // accepted.
  EXPECT_FALSE(byte_reg_operand(hreg(QI, 4), QI));
  EXPECT_FALSE(byte_reg_operand(hreg(HI, 0), QI));
  EXPECT_TRUE(ext_register_operand(hreg(SI, 2), VOID));
  EXPECT_FALSE(ext_register_operand(hreg(SI, 5), VOID));
  // A QI register has no second byte to extract, so the mode is refused even for ax.
  EXPECT_FALSE(ext_register_operand(hreg(QI, 0), VOID));
  // Number 70 is a pseudo register. It is accepted because register allocation can still give it
  // one of the four suitable registers.
  EXPECT_TRUE(ext_register_operand(gen_raw_REG(HI, 70), VOID));
}

TEST_F(Predicates, CompareOperands) {
  // Eight bits from position 8 are bits 8 to 15, the second byte of ax. The test insn takes this
  // field with a constant, but not with a register as mask.
  rtx field = gen_rtx_fmt_eee(ZERO_EXTRACT, SI, hreg(SI, 0), cint(8), cint(8));
  EXPECT_TRUE(compare_si_operand(gen_rtx_fmt_ee(AND, SI, field, cint(3)), SI));
  EXPECT_FALSE(compare_si_operand(gen_rtx_fmt_ee(AND, SI, field, hreg(SI, 1)), SI));
  EXPECT_TRUE(fp_compare_expander_operand(mode_constants[2][DF], DF));
  EXPECT_FALSE(fp_compare_expander_operand(mode_constants[2][DF], SF));
}

// A code is accepted when the flags mode keeps the flags it reads and one test is enough. GE on
// CCGOC needs only the sign, while GT also needs the overflow flag, which that mode does not
// promise. fcmov has no signed conditions, so GE and GT on integer flags fail its column.
TEST_F(Predicates, FlagsComparisons) {
  struct {
    rtx_code code;
    machine_mode flags;
    int flags_ok, fcmov_ok;
  } cases[] = {
      {GT, CCGOC, 0, 0}, {GE, CCGOC, 1, 0}, {LTU, CCNO, 0, 0}, {LTU, CC, 1, 1}, {EQ, CCZ, 1, 1},
      {GT, CCNO, 1, 0},  {UNEQ, CC, 0, 0},  {GEU, CCGC, 0, 0},
      // Floating flags: one test only (ieee-fp is on by default).
      {GT, CCFP, 1, 1},  {LT, CCFP, 0, 0},  {UNLT, CCFPU, 1, 1}, {NE, CCFP, 0, 0},
      // An unsigned code never tests floating flags.
      {GTU, CCFP, 0, 0},
  };
  for (const auto &c : cases) {
    rtx op = compare(c.code, c.flags);
    EXPECT_EQ(flags_comparison_operator(op, VOID), c.flags_ok) << rtx_name(c.code) << " " << int(c.flags);
    EXPECT_EQ(fcmov_comparison_operator(op, VOID), c.fcmov_ok) << rtx_name(c.code) << " " << int(c.flags);
  }
  // The comparison has no mode, so asking for QI refuses it whatever its code.
  EXPECT_FALSE(flags_comparison_operator(compare(EQ, CCZ), QI));
  run({"-mno-ieee-fp"});
  // With ieee-fp on, LT needs an extra jump for unordered operands and is refused above; without
  // it one test does, and the same rtx shape passes.
  EXPECT_TRUE(flags_comparison_operator(compare(LT, CCFP), VOID));
}

// The SSE compare has a "not less or equal" form, which is also true for unordered operands and so
// means UNGT. GT may use it only when ieee-fp is off and the difference is given up. Unsigned
// integer codes stay refused either way.
TEST_F(Predicates, SseComparisonsFollowIeee) {
  rtx gt = gen_rtx(GT, VOID, hreg(SF, 21), hreg(SF, 22));
  rtx ungt = gen_rtx(UNGT, VOID, hreg(SF, 21), hreg(SF, 22));
  rtx gtu = gen_rtx(GTU, VOID, hreg(SF, 21), hreg(SF, 22));
  EXPECT_FALSE(sse_comparison_operator(gt, VOID));
  EXPECT_TRUE(sse_comparison_operator(ungt, VOID));
  run({"-mno-ieee-fp"});
  EXPECT_TRUE(sse_comparison_operator(gt, VOID));
  EXPECT_TRUE(sse_comparison_operator(ungt, VOID));
  EXPECT_FALSE(sse_comparison_operator(gtu, VOID));
}

TEST_F(Predicates, Operators) {
  // This one rtx serves before and after the change of options: pentium tuning promotes the
  // multiplication, i486 tuning does not, while the shift is promoted under i486 as well.
  rtx mult = gen_rtx_fmt_ee(MULT, SI, hreg(SI, 0), hreg(SI, 1));
  EXPECT_TRUE(promotable_binary_operator(mult, VOID));   // pentium tuning
  run({"-mcpu=i486"});
  EXPECT_FALSE(promotable_binary_operator(mult, VOID));
  EXPECT_TRUE(promotable_binary_operator(gen_rtx_fmt_ee(ASHIFT, SI, hreg(SI, 0), cint(1)), VOID));
  EXPECT_TRUE(binary_fp_operator(gen_rtx_fmt_ee(DIV, DF, hreg(DF, 8), hreg(DF, 9)), DF));
  EXPECT_FALSE(binary_fp_operator(gen_rtx_fmt_ee(DIV, DF, hreg(DF, 8), hreg(DF, 9)), SF));
  EXPECT_FALSE(binary_fp_operator(mult, VOID));
  EXPECT_TRUE(arith_or_logical_operator(mult, SI));
  EXPECT_FALSE(arith_or_logical_operator(gen_rtx_fmt_e(NEG, SI, hreg(SI, 0)), SI));
}

// The matcher generator drops candidates by the code lists of the operator
// predicates: no predicate may accept a code outside its list, whatever
// the rtx's mode, the mode asked for or the options.
TEST_F(Predicates, OperatorCodeLists) {
  // Each row comes from the .def file through the macro, which pads the code list with blanks.
  // Searching for a blank-padded name then matches whole words: " LT " is not found inside " LTU
  // ".
  struct entry {
    const char *name;
    int (*predicate)(rtx, machine_mode);
    const char *classes, *codes;
  } entries[] = {
#define OPERATOR_CODES(PREDICATE, CLASSES, CODES) {#PREDICATE, PREDICATE, CLASSES, " " CODES " "},
#include "target-i386/i386-operator-codes.def"
#undef OPERATOR_CODES
  };
  for (const char *options : {"", "-mieee-fp", "-mno-ieee-fp", "-mcpu=i486"}) {
    run(*options ? std::vector<std::string>{options} : std::vector<std::string>{});
    for (const entry &e : entries)
      for (int c = 0; c < NUM_RTX_CODE; c++) {
        rtx_code code = rtx_code(c);
        std::string name = std::string(" ") + rtx_name(code) + " ";
        // rtx names are in lower case and the lists in upper case. The cast matters because
        // toupper is undefined for negative char values.
        for (char &ch : name) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        // Listed codes are skipped, not tested for acceptance: the list is an upper bound, and a
        // predicate may refuse some of its codes.
        if (std::strchr(e.classes, rtx_class(code)) || std::strstr(e.codes, name.c_str())) continue;
        rtx x = new_rtx(code);
        const char *format = rtx_format(code);
        for (int i = 0; format[i]; i++)
          if (format[i] == 'e') rtx_op(x, i) = hreg(CC, 17);
        // Four modes by three requested modes give twelve checks per code, all on the same rtx,
        // whose mode is rewritten each time.
        for (machine_mode m : {VOID, SI, DF, CC})
          for (machine_mode asked : {VOID, SI, DF}) {
            put_mode(x, m);
            EXPECT_FALSE(e.predicate(x, asked)) << e.name << " accepts " << rtx_name(code) << " " << options;
          }
      }
  }
}

TEST_F(Predicates, ConstantClasses) {
  EXPECT_EQ(classify_387_constant(mode_constants[2][DF]), 0);
  EXPECT_EQ(classify_387_constant(gen_rtx_CONST_DOUBLE(DI, 1, 1)), -1);
  EXPECT_EQ(classify_387_constant(mode_constants[1][XF]), 2);
  EXPECT_EQ(classify_387_constant(mode_constants[0][SF]), 1);
  EXPECT_EQ(classify_387_constant(cint(0)), -1);
  EXPECT_EQ(classify_sse_constant(mode_constants[1][DF]), 0);
  EXPECT_EQ(classify_sse_constant(hreg(DF, 21)), -1);
}

TEST_F(Predicates, SymbolicReferences) {
  EXPECT_TRUE(mentions_symbolic_reference_p(plus(hreg(SI, 0), gen_rtx_fmt_e(CONST, SI, plus(sym("x"), cint(4))))));
  EXPECT_FALSE(mentions_symbolic_reference_p(plus(hreg(SI, 0), cint(4))));
  // The search must also enter vectors: the symbol sits inside a SET that is the second element of
  // the PARALLEL.
  rtx vector = gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, cint(1), gen_rtx_fmt_ee(SET, VOID, hreg(SI, 0), sym("y"))));
  EXPECT_TRUE(mentions_symbolic_reference_p(vector));
  EXPECT_TRUE(symbolic_operand(gen_rtx_fmt_e(CONST, SI, plus(sym("x"), cint(4))), VOID));
  // Here the symbol's offset is a register, so the sum is no link-time constant and is refused,
  // CONST wrapper or not.
  EXPECT_FALSE(symbolic_operand(gen_rtx_fmt_e(CONST, SI, plus(sym("x"), hreg(SI, 0))), VOID));
}

TEST_F(Predicates, AlignedMemory) {
  rtx at_sp = mem(HI, stack_pointer_reg);
  EXPECT_TRUE(aligned_operand(at_sp, HI));
  // Alignment is recorded per register in bits, and the predicate wants 32. At 16 the same address
  // is refused, so the value is put back before the offsets are tried.
  current_emit_status->reg_pointer_align[7] = 16;
  EXPECT_FALSE(aligned_operand(at_sp, HI));
  current_emit_status->reg_pointer_align[7] = 32;
  // With a base aligned to 4 bytes the offset decides: 2 breaks the alignment, 8 keeps it.
  EXPECT_FALSE(aligned_operand(mem(HI, plus(stack_pointer_reg, cint(2))), HI));
  EXPECT_TRUE(aligned_operand(mem(HI, plus(stack_pointer_reg, cint(8))), HI));
  // An index times 2 is known to be a multiple of 2 only, so the aligned base does not help.
  rtx scaled = plus(gen_rtx_fmt_ee(MULT, SI, hreg(SI, 1), cint(2)), stack_pointer_reg);
  EXPECT_FALSE(aligned_operand(mem(HI, scaled), HI));
  EXPECT_TRUE(aligned_operand(hreg(HI, 0), HI));
  rtx v = mem(HI, stack_pointer_reg);
  // Volatile memory is refused at an aligned address too, since a wider access would touch bytes
  // the program did not ask for.
  set_volatile_flag(v, true);
  EXPECT_FALSE(aligned_operand(v, HI));
}

// The operand tests of the two-address insns.
TEST_F(Predicates, TwoAddressOperands) {
  // Operands are listed as destination, first source, second source. a and b are different memory
  // addresses, so an insn naming both would need two memory operands.
  rtx a = mem(SI, hreg(SI, 3)), b = mem(SI, hreg(SI, 4)), r = hreg(SI, 0);
  rtx add_from_two_mems[] = {a, b, r};
  EXPECT_FALSE(ix86_binary_operator_ok(PLUS, SI, add_from_two_mems));
  // a = r + a is accepted because PLUS commutes, so the second source can be the one tied to the
  // destination. The same operands fail for MINUS, where the order matters.
  rtx add_in_place[] = {a, r, a};
  EXPECT_TRUE(ix86_binary_operator_ok(PLUS, SI, add_in_place));
  rtx sub_in_place[] = {a, r, a};
  EXPECT_FALSE(ix86_binary_operator_ok(MINUS, SI, sub_in_place));
  rtx sub_from_constant[] = {r, cint(4), r};
  EXPECT_FALSE(ix86_binary_operator_ok(MINUS, SI, sub_from_constant));
  rtx neg_mem[] = {a, a};
  EXPECT_TRUE(ix86_unary_operator_ok(NEG, SI, neg_mem));
  rtx neg_other[] = {a, b};
  EXPECT_FALSE(ix86_unary_operator_ok(NEG, SI, neg_other));
}

// The mode names the least the comparison needs from the flags: LT against 0 reads just the sign,
// LTU needs the carry, EQ the zero flag. The constant counts too, as GT gives CCNO against 0 but
// CCGC against 5.
TEST_F(Predicates, FlagsModes) {
  rtx x = hreg(SI, 0);
  EXPECT_EQ(ix86_cc_mode(GT, x, const_int_0), CCNO);
  EXPECT_EQ(ix86_cc_mode(GT, x, cint(5)), CCGC);
  EXPECT_EQ(ix86_cc_mode(LT, x, const_int_0), CCGOC);
  EXPECT_EQ(ix86_cc_mode(LTU, x, cint(5)), CC);
  EXPECT_EQ(ix86_cc_mode(EQ, x, cint(5)), CCZ);
  EXPECT_EQ(ix86_cc_mode(EQ, hreg(DF, 8), hreg(DF, 9)), CCFPU);
  run({"-mno-ieee-fp"});
  EXPECT_EQ(ix86_cc_mode(EQ, hreg(DF, 8), hreg(DF, 9)), CCFP);
}

// The two modes are separate parameters so that a test can build a SET whose COMPARE disagrees
// with the flags register.
rtx flags_set(machine_mode set_mode, machine_mode compare_mode, rtx op1) {
  return gen_rtx_fmt_ee(SET, VOID, hreg(set_mode, 17), gen_rtx_fmt_ee(COMPARE, compare_mode, hreg(SI, 0), op1));
}

// set_mode is what the readers of the flags need, requested what the matched insn would supply.
// CCZ is served by CCNO, but CC is not served by CCZ. CCNO is served by CC only against 0, because
// subtracting 0 cannot overflow while subtracting 5 can.
TEST_F(Predicates, MatchingFlagsModes) {
  struct {
    machine_mode set_mode;
    rtx op1;
    machine_mode requested;
    int serves;
  } cases[] = {
      {CC, cint(5), CCGOC, 0},   {CCNO, const_int_0, CC, 1}, {CCNO, cint(5), CC, 0},
      {CC, cint(5), CC, 1},      {CC, cint(5), CCZ, 0},      {CCGC, cint(5), CCNO, 0},
      {CCGOC, const_int_0, CCGOC, 1}, {CCZ, cint(5), CCNO, 1},
  };
  for (const auto &c : cases) {
    rtx insn = new_insn_raw(flags_set(c.set_mode, c.set_mode, c.op1));
    EXPECT_EQ(ix86_match_ccmode(insn, c.requested), c.serves) << int(c.set_mode) << " " << int(c.requested);
  }
  // The compare's own mode must be that of the flags register.
  EXPECT_FALSE(ix86_match_ccmode(new_insn_raw(flags_set(CC, CCZ, cint(5))), CC));
  // Without an insn the pattern being matched is read.
  EXPECT_TRUE(ix86_match_ccmode_of(nullptr, flags_set(CCNO, CCNO, const_int_0), CC));
}

// The child process must write its diagnostics to stderr, where EXPECT_EXIT looks for the pattern.
// The patterns stop at the colon after the file name, so the line number may change freely.
TEST_F(PredicatesDeathTest, FlagsModeErrors) {
  diagnostics_to_stderr();
  EXPECT_EXIT(ix86_cc_mode(PLUS, hreg(SI, 0), const_int_0), ::testing::ExitedWithCode(1),
              "Internal compiler error in ix86_cc_mode, at i386.c:");
  EXPECT_EXIT(ix86_match_ccmode(new_insn_raw(flags_set(CCFP, CCFP, cint(1))), CC), ::testing::ExitedWithCode(1),
              "Internal compiler error in ix86_match_ccmode, at i386.c:");
  rtx_code b, f, s;
  EXPECT_EXIT(ix86_fp_comparison_codes(GEU, &b, &f, &s), ::testing::ExitedWithCode(1),
              "Internal compiler error in ix86_fp_comparison_codes, at i386.c:");
}

// The table lists first, bypass, second, but the function returns bypass, first, second. Comparing
// sets the carry for "less" and for unordered alike, so LT becomes UNLT with a bypass jump on
// UNORDERED. NE goes the other way: LTGT, then a second jump on UNORDERED.
TEST_F(Predicates, FloatingComparisonCodes) {
  struct {
    rtx_code code, first, bypass, second;
  } cases[] = {
      {GT, GT, UNKNOWN, UNKNOWN},    {LT, UNLT, UNORDERED, UNKNOWN}, {EQ, UNEQ, UNORDERED, UNKNOWN},
      {NE, LTGT, UNKNOWN, UNORDERED}, {UNGE, GE, UNKNOWN, UNORDERED}, {LTGT, LTGT, UNKNOWN, UNKNOWN},
  };
  for (const auto &c : cases) {
    rtx_code b, f, s;
    ix86_fp_comparison_codes(c.code, &b, &f, &s);
    EXPECT_EQ(f, c.first) << rtx_name(c.code);
    EXPECT_EQ(b, c.bypass) << rtx_name(c.code);
    EXPECT_EQ(s, c.second) << rtx_name(c.code);
  }
  // After a floating compare the flags read like those of an unsigned integer compare, hence UNLE
  // maps to LEU. LT has no single integer test and gives UNKNOWN.
  EXPECT_EQ(ix86_fp_code_as_int_code(UNLE), LEU);
  EXPECT_EQ(ix86_fp_code_as_int_code(LT), UNKNOWN);
  run({"-mno-ieee-fp"});
  rtx_code b, f, s;
  ix86_fp_comparison_codes(LT, &b, &f, &s);
  EXPECT_EQ(f, UNLT);
  EXPECT_EQ(b, UNKNOWN);
}

// A cost of 1024 stands for a strategy that cannot be used; being far above real costs, it loses
// whenever the cheapest is chosen.
TEST_F(Predicates, FloatingStrategyCosts) {
  // i386: no cmov, no sahf tuning: the status word arithmetic.
  EXPECT_EQ(ix86_fp_fcomi_strategy_cost(EQ), 1024);
  EXPECT_EQ(ix86_fp_sahf_strategy_cost(EQ), 1024);
  EXPECT_EQ(ix86_fp_comparison_arithmetics_cost(EQ), 5);
  EXPECT_EQ(ix86_fp_comparison_arithmetics_cost(LE), 6);
  EXPECT_EQ(ix86_fp_best_strategy_cost(GT), 4);
  EXPECT_FALSE(ix86_fp_compare_prefers_fcomi_p(EQ));
  EXPECT_TRUE(ix86_fp_compare_nontrivial_p(GT));
  // pentiumpro makes fcomi available. GT takes one jump and costs 2, while EQ needs the bypass for
  // unordered operands and costs 3. Going through sahf costs one more, 4, so fcomi is preferred.
  run({"-march=pentiumpro"});
  EXPECT_EQ(ix86_fp_fcomi_strategy_cost(GT), 2);
  EXPECT_EQ(ix86_fp_fcomi_strategy_cost(EQ), 3);
  EXPECT_EQ(ix86_fp_sahf_strategy_cost(EQ), 4);
  EXPECT_TRUE(ix86_fp_compare_prefers_fcomi_p(EQ));
  EXPECT_FALSE(ix86_fp_compare_nontrivial_p(GT));
  EXPECT_TRUE(ix86_fp_compare_nontrivial_p(EQ));
  // This run names no -march, so the costs are those of the default processor again; without
  // ieee-fp the arithmetic for EQ drops from 5 to 4.
  run({"-mno-ieee-fp"});
  EXPECT_EQ(ix86_fp_comparison_arithmetics_cost(EQ), 4);
}

}  // namespace
