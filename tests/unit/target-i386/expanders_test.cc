// The expanders as expansion calls them: their results (a pattern, a
// sequence, or null when they fail), what their preparations choose by
// the target settings, and their internal errors.
#include <gtest/gtest.h>

#include "core/flags.h"
#include "target-i386/i386-expand.h"
#include "target-i386/i386.h"
#include "target-i386/insn-gen.h"
#include "output/varasm.h"
#include "tree/real.h"
#include "tests/unit/target-i386/expand_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// An expander returns its insns and does not add them to the chain. Most checks here therefore
// read the returned value through flat or result_lines, and emitted() serves to show that the
// chain stayed empty. A null result means failure, which differs from an empty sequence, where
// there was nothing to do.
class Expanders : public ExpandTest {};
using ExpandersDeathTest = Expanders;

TEST_F(Expanders, CompareRecordsItsOperands) {
  rtx a = memory(SI, gen_reg_rtx(SI)), b = memory(SI, gen_reg_rtx(SI));
  rtx result = gen_cmpsi(a, b);
  // Two memory operands: the first is loaded into a register.
  ASSERT_EQ(code_of(result), SET);
  // The load is the whole result. The compare itself comes later from the recorded operands, so
  // the first of them must be the register just loaded, while the second may stay in memory.
  EXPECT_EQ(set_src(result), a);
  EXPECT_EQ(ix86_pending_cmp_op0, set_dest(result));
  EXPECT_EQ(ix86_pending_cmp_op1, b);

  rtx r = gen_reg_rtx(SI);
  result = gen_cmpsi(r, b);
  // A register against memory needs no preparation, so the sequence is empty but not null.
  EXPECT_EQ(result_lines(result), Strings{});
  EXPECT_EQ(ix86_pending_cmp_op0, r);
  EXPECT_EQ(emitted(), Strings{}) << "an expander emits nothing itself";
}

TEST_F(Expanders, ZeroExtensionByAndOnSomeProcessors) {
  // by_and expects the form that clobbers the flags, because an AND changes them. The pentium gets
  // it when tuned for speed and loses it with -Os.
  struct row {
    std::vector<std::string> options;
    bool by_and;
  } rows[] = {{{"-mcpu=i486"}, true}, {{"-mcpu=pentium"}, true}, {{"-mcpu=pentium", "-Os"}, false},
              {{"-mcpu=pentiumpro"}, false}, {{"-mcpu=k6"}, false}};
  for (const row &r : rows) {
    start(r.options);
    rtx result = gen_zero_extendhisi2(gen_reg_rtx(SI), gen_reg_rtx(HI));
    EXPECT_EQ(flat(result), r.by_and ? "(parallel [(set (reg:SI 58) (zero_extend:SI (reg:HI 59))) "
                                       "(clobber (reg:CC 17 flags))])"
                                     : "(set (reg:SI 58) (zero_extend:SI (reg:HI 59)))")
        << r.options[0];
  }
}

TEST_F(Expanders, DoubleWordShiftKeepsAScratchOnlyWithConditionalMoves) {
  // A scratch is expected when the count is in a register and conditional moves exist. The fourth
  // row shows that -msse brings them to a pentium too, while the second shows that a constant
  // count needs no scratch even on a pentiumpro.
  struct row {
    std::vector<std::string> options;
    bool register_count;
    bool with_scratch;
  } rows[] = {{{"-march=pentiumpro"}, true, true},  {{"-march=pentiumpro"}, false, false},
              {{"-march=pentium"}, true, false},    {{"-march=pentium", "-msse"}, true, true},
              {{"-march=i386"}, true, false}};
  for (const row &r : rows) {
    start(r.options);
    rtx count = r.register_count ? gen_reg_rtx(QI) : gen_rtx_CONST_INT(VOID, 5);
    rtx result = gen_ashldi3(gen_reg_rtx(DI), gen_reg_rtx(DI), count);
    EXPECT_EQ(flat(result).find("(clobber (scratch:SI))") != std::string::npos, r.with_scratch)
        << r.options.back() << " " << flat(result);
  }
}

TEST_F(Expanders, DoubleToFloatTruncation) {
  rtx result = gen_truncdfsf2(gen_reg_rtx(SF), gen_reg_rtx(DF));
  // Asking again for the same mode and number gives the same rtx, so the clobbered slot can be
  // compared by pointer.
  rtx slot = assign_386_stack_local(SF, 0);
  ASSERT_EQ(code_of(result), PARALLEL);
  EXPECT_EQ(rtx_op(rtx_vec_elt(result, 0, 1), 0), slot) << "the clobber is the SF stack temporary 0";

  start({"-mno-80387", "-msse2"});
  result = gen_truncdfsf2(gen_reg_rtx(SF), gen_reg_rtx(DF));
  // The two patterns are separate objects, so their texts are compared. pseudo builds a register
  // with a given number and does not use up a new one.
  EXPECT_EQ(flat(result), flat(gen_truncdfsf2_sse_only(pseudo(SF, 58), pseudo(DF, 59))));
}

// The 16-bit divide takes a 32-bit dividend in two halves, so an unsigned one needs its high half
// set to zero first. Register 62 is that half, and the use in the parallel keeps the clearing from
// being seen as dead. The quotient goes to 58 and the remainder to 61.
TEST_F(Expanders, UnsignedHalfWordDivideClearsTheHighHalf) {
  rtx result = gen_udivmodhi4(gen_reg_rtx(HI), gen_reg_rtx(HI), gen_reg_rtx(HI), gen_reg_rtx(HI));
  EXPECT_EQ(result_lines(result),
            (Strings{"(set (reg:HI 62) (const_int 0))",
                     "(parallel [(set (reg:HI 58) (udiv:HI (reg:HI 59) (reg:HI 60))) (set (reg:HI 61) (umod:HI (reg:HI 59) "
                     "(reg:HI 60))) (use (reg:HI 62)) (clobber (reg:CC 17 flags))])"}));
}

TEST_F(Expanders, ShiftAdjustmentByAJump) {
  // Corrects a double-word left shift whose count is 32 or more, as the processor takes counts
  // modulo 32. For a count of 40, 40 & 32 is not zero, so the jump is not taken: the low word
  // moves to the high one and is cleared. For 5 the test gives zero and the jump skips both moves.
  rtx result = gen_x86_shift_adj_2(hreg(SI, 1), hreg(SI, 0), hreg(QI, 2));
  Strings lines = result_lines(result);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "(set (reg:CCZ 17 flags) (compare:CCZ (and:QI (reg:QI 2 cl) (const_int 32)) (const_int 0)))");
  EXPECT_EQ(lines[1].substr(0, 48), "jump (set (pc) (if_then_else (eq (reg:CCZ 17 fla");
  EXPECT_EQ(lines[2], "(set (reg:SI 1 edx) (reg:SI 0 eax))");
  EXPECT_EQ(lines[3], "(set (reg:SI 0 eax) (const_int 0))");
  EXPECT_EQ(lines[4].substr(lines[4].size() - 6), "uses 1");
  rtx jump = rtx_vec_elt(result, 0, 1);
  // The jump must know its target as well as name it in the pattern; the use count of 1 above goes
  // with this.
  EXPECT_EQ(jump_label(jump), rtx_vec_elt(result, 0, 4));
}

TEST_F(Expanders, ByteReloadOutput) {
  rtx out = memory(QI, gen_reg_rtx(SI));
  // Register 6 cannot be stored as a byte, so the value passes through the scratch, register 1, in
  // two insns. Memory to memory needs the scratch too, while register 3 has a byte part and is
  // stored directly.
  EXPECT_EQ(result_lines(gen_reload_outqi(out, hreg(QI, 6), hreg(QI, 1))).size(), 2u) << "esi has no byte";
  EXPECT_EQ(result_lines(gen_reload_outqi(out, out, hreg(QI, 1))).size(), 2u);
  EXPECT_EQ(result_lines(gen_reload_outqi(out, hreg(QI, 3), hreg(QI, 1))).size(), 1u);
}

TEST_F(ExpandersDeathTest, ByteReloadOutputWithAnOverlappingScratch) {
  diagnostics_to_stderr();
  // The scratch is also the destination here, and this overlap is treated as an internal error and
  // not as a failure that returns null.
  EXPECT_EXIT(gen_reload_outqi(hreg(QI, 1), hreg(QI, 6), hreg(QI, 1)), ::testing::ExitedWithCode(1),
              "Internal compiler error in gen_reload_outqi, at insn-emit.c:3001");
}

TEST_F(Expanders, FailuresLeaveNothing) {
  // A store-flag on a pending DImode compare fails, and null tells the caller to find another way.
  ix86_set_pending_compare(gen_reg_rtx(DI), gen_reg_rtx(DI));
  EXPECT_EQ(gen_seq(gen_reg_rtx(QI)), nullptr);
  rtx r = gen_reg_rtx(SI);
  // Of the 8-bit signed fields, the one at bit 0 is refused and the one at bit 8 accepted, which
  // is where registers such as ah lie.
  EXPECT_EQ(gen_extv(gen_reg_rtx(SI), r, gen_rtx_CONST_INT(VOID, 8), const_int_0), nullptr);
  EXPECT_EQ(flat(gen_extv(pseudo(SI, 70), pseudo(SI, 71), gen_rtx_CONST_INT(VOID, 8), gen_rtx_CONST_INT(VOID, 8))),
            "(set (reg:SI 70) (sign_extract:SI (reg:SI 71) (const_int 8) (const_int 8)))");
  rtx label = new_code_label();
  // These differ from the accepted call in one operand each: a 2 in place of the 1, then a HImode
  // counter in place of an SImode one.
  EXPECT_EQ(gen_doloop_end(r, r, r, gen_rtx_CONST_INT(VOID, 2), label), nullptr);
  EXPECT_EQ(gen_doloop_end(gen_reg_rtx(HI), r, r, const_int_1, label), nullptr);
  EXPECT_NE(gen_doloop_end(r, r, r, const_int_1, label), nullptr);
  EXPECT_EQ(emitted(), Strings{});
}

TEST_F(Expanders, StackAllocation) {
  // The two sizes lie on either side of the limit. 3999 bytes are subtracted from the stack
  // pointer inline, and 4000 go to the routine. In both cases the last insn copies the address of
  // the new block into the target.
  for (int size : {3999, 4000}) {
    rtx target = gen_reg_rtx(SI);
    Strings lines = result_lines(gen_allocate_stack(target, gen_rtx_CONST_INT(VOID, size)));
    ASSERT_GE(lines.size(), 2u);
    // Large blocks are probed by the run-time routine.
    EXPECT_EQ(lines[0].find("(minus:SI (reg/f:SI 7 esp)") != std::string::npos, size == 3999) << lines[0];
    EXPECT_EQ(lines.back(), "(set (reg:SI " + std::to_string(reg_number(target)) + ") (reg/f:SI 55 virtual-stack-dynamic))");
  }
}

TEST_F(Expanders, CallPoppingNothingIsAPlainCall) {
  rtx function = memory(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f"));
  // With 0 bytes to pop, the result must equal that of gen_call. With 8, a single insn holds both
  // the call and the addition of 8 to the stack pointer, since the callee removes its own
  // arguments.
  Strings popped = result_lines(gen_call_pop(function, const_int_0, nullptr, const_int_0));
  Strings plain = result_lines(gen_call(function, const_int_0, nullptr));
  EXPECT_EQ(popped, plain);
  Strings eight = result_lines(gen_call_pop(function, const_int_0, nullptr, gen_rtx_CONST_INT(VOID, 8)));
  ASSERT_EQ(eight.size(), 1u);
  EXPECT_NE(eight[0].find("(plus:SI (reg/f:SI 7 esp) (const_int 8))"), std::string::npos) << eight[0];
}

TEST_F(Expanders, StringCompareOfNoBytes) {
  rtx result = gen_cmpstrsi(gen_reg_rtx(SI), memory(BLK, gen_reg_rtx(SI)), memory(BLK, gen_reg_rtx(SI)),
                            const_int_0, const_int_1);
  Strings lines = result_lines(result);
  ASSERT_EQ(lines.size(), 5u);
  // Comparing no bytes must give equality, so the sequence ends by setting the result to 0.
  EXPECT_EQ(lines.back(), "(set (reg:SI 58) (const_int 0))");
}

TEST_F(Expanders, SignMaskNegation) {
  start({"-msse"});
  rtx a = memory(SF, gen_reg_rtx(SI));
  // Matching memory needs no mask, so the result is one pattern and not a sequence.
  EXPECT_EQ(flat(gen_negsf2(a, a)), flat(gen_negsf2_memory(a, a))) << "memory negated in place";
  // The sign mask -0.0 is loaded from the constant pool into a new pseudo.
  rtx result = gen_negsf2(gen_reg_rtx(SF), gen_reg_rtx(SF));
  ASSERT_EQ(code_of(result), SEQUENCE);
  ASSERT_EQ(rtx_vec_len(result, 0), 2);
  rtx load = insn_pattern(rtx_vec_elt(result, 0, 0));
  EXPECT_EQ(flat(set_dest(load)), "(reg:SF 61)");
  rtx pool = mem_address(set_src(load));
  ASSERT_TRUE(code_of(pool) == SYMBOL_REF && symbol_pool_p(pool)) << flat(load);
  // The bits are compared because -0.0 equals 0.0 as a number. 0x80000000 has only the sign bit
  // set.
  EXPECT_EQ(real_to_target_sf_word(const_double_real_value(pool_constant_of_address(pool))), 0x80000000u);
  EXPECT_EQ(flat(insn_pattern(rtx_vec_elt(result, 0, 1))),
            flat(gen_negsf2_ifs(pseudo(SF, 59), pseudo(SF, 60), pseudo(SF, 61))));
  // The absolute value clears the same bit.
  start({"-msse2"});
  rtx neg = gen_negdf2(gen_reg_rtx(DF), gen_reg_rtx(DF));
  rtx abs = gen_absdf2(gen_reg_rtx(DF), gen_reg_rtx(DF));
  // Follows the first insn of a sequence to its pool symbol and gives the two words of the
  // constant there, the low word first. For -0.0 in DFmode that is 0 and 0x80000000.
  auto mask_of = [](rtx sequence) {
    rtx load = insn_pattern(rtx_vec_elt(sequence, 0, 0));
    uint32_t words[2];
    real_to_target_df_words(const_double_real_value(pool_constant_of_address(mem_address(set_src(load)))), words);
    return std::vector<uint32_t>{words[0], words[1]};
  };
  EXPECT_EQ(mask_of(neg), (std::vector<uint32_t>{0, 0x80000000u}));
  EXPECT_EQ(mask_of(abs), mask_of(neg));
}

TEST_F(Expanders, FindFirstSet) {
  // The jump version is expected for the pentium only. The label must appear exactly when the jump
  // does, and in either version the last insn copies the answer from register 60 to the result.
  struct row {
    std::vector<std::string> options;
    bool jump;
  } rows[] = {{{"-march=pentiumpro"}, false}, {{"-mcpu=pentium"}, true}, {{"-mcpu=i486"}, false}};
  for (const row &r : rows) {
    start(r.options);
    Strings lines = result_lines(gen_ffssi2(gen_reg_rtx(SI), gen_reg_rtx(SI)));
    bool jump = false, label = false;
    for (const std::string &line : lines) {
      // rfind with position 0 matches only at the start of the line, where insn_line puts the kind
      // of insn.
      jump |= line.rfind("jump", 0) == 0;
      label |= line.rfind("label", 0) == 0;
    }
    EXPECT_EQ(jump, r.jump) << r.options[0];
    EXPECT_EQ(label, r.jump) << r.options[0];
    EXPECT_EQ(lines.back(), "(set (reg:SI 58) (reg:SI 60))") << r.options[0];
  }
}

TEST_F(Expanders, Prefetch) {
  start({"-m3dnow"});
  // With -m3dnow the 1 of the second operand is kept and the third is raised from 0 to 3. With the
  // default options below it is the other way round: the second operand falls from 1 to 0 and the
  // 2 is kept.
  rtx result = gen_prefetch(gen_reg_rtx(SI), const_int_1, const_int_0);
  EXPECT_EQ(flat(result), "(prefetch (reg:SI 58) (const_int 1) (const_int 3))");
  start({});
  result = gen_prefetch(gen_reg_rtx(SI), const_int_1, const_int_2);
  EXPECT_EQ(flat(result), "(prefetch (reg:SI 58) (const_int 0) (const_int 2))");
}

TEST_F(ExpandersDeathTest, PrefetchOfAnUnknownKind) {
  diagnostics_to_stderr();
  // A second operand of 2 ends in an internal error and does not return null, so callers must pass
  // a valid kind.
  EXPECT_EXIT(gen_prefetch(gen_reg_rtx(SI), const_int_2, const_int_0), ::testing::ExitedWithCode(1),
              "Internal compiler error in gen_prefetch, at insn-emit.c:3102");
}

}  // namespace
