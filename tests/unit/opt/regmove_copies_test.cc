// Register moves on hand-built insn chains whose notes and register
// records come from life analysis: a copy's source that lives on is read
// through the copy instead, so it dies at the copy; a copy back into the
// source is dropped by renaming; an addition of a live source is undone
// after the one use of its result where the flags allow; an input that
// cannot be tied is copied just before its insn; a renamed register is
// renamed in the usage lists of the calls between too.
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "opt/regmove.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx mem(const char *name) { return gen_rtx_MEM(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, name)); }
rtx call_g() {
  return emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "g")),
                                       gen_rtx_CONST_INT(VOID, 0)));
}

std::string flat(rtx x) {
  std::string text = stream_text([x](std::FILE *f) { print_rtx_indented(f, x, 0); });
  return std::regex_replace(std::regex_replace(text, std::regex("\\s+"), " "), std::regex("/v"), "");
}

class RegisterMoveCopies : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    open_function({"-O2"}, 4);
  }
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
  // Life analysis as before the pass, then the pass.
  void run() {
    rtx first = chain_first_insn();
    int count = register_count_now();
    reg_scan_insns(first, count);
    build_cfg(first);
    analyse_register_life(first, nullptr, PROP_DEATH_NOTES | PROP_LOG_LINKS | PROP_REG_INFO);
    reg_move_pass(first, count, nullptr);
  }
  static bool dies(rtx insn, rtx reg) { return lookup_regno_note(insn, REG_DEAD, reg_number(reg)) != nullptr; }
  std::string text(rtx insn) { return flat(insn_pattern(insn)); }
  std::string reg_text(rtx reg) { return flat(reg); }
};

// r1 = r0 where r0 is read later: those reads read r1, and r0 dies at
// the copy.
TEST_F(RegisterMoveCopies, SourceReadAfterTheCopyIsReadThroughIt) {
  emit_insn(set(r(0), mem("a")));
  rtx copy = emit_insn(set(r(1), r(0)));
  rtx read_src = emit_insn(set(mem("b"), r(0)));
  rtx read_dest = emit_insn(set(mem("c"), r(1)));
  run();
  EXPECT_EQ(text(read_src), flat(set(mem("b"), r(1))));
  EXPECT_TRUE(dies(copy, r(0)));
  EXPECT_FALSE(dies(read_src, r(0)));
  EXPECT_TRUE(dies(read_dest, r(1)));
  EXPECT_EQ(reg_info_or_empty(reg_number(r(0))).death_count, 1);
}

// The copy's destination died before the source's last read: it lives on
// to that read, its death note moving there.
TEST_F(RegisterMoveCopies, DestinationDyingFirstLivesToTheSourcesLastRead) {
  emit_insn(set(r(0), mem("a")));
  rtx copy = emit_insn(set(r(1), r(0)));
  rtx read_dest = emit_insn(set(mem("c"), r(1)));
  rtx read_src = emit_insn(set(mem("b"), r(0)));
  run();
  EXPECT_EQ(text(read_src), flat(set(mem("b"), r(1))));
  EXPECT_TRUE(dies(copy, r(0)));
  EXPECT_FALSE(dies(read_dest, r(1)));
  EXPECT_TRUE(dies(read_src, r(1)));
}

// A call between the copy and the source's last read names the source in
// its usage list: the list names the copy too.
TEST_F(RegisterMoveCopies, SourceInACallsUsageIsRenamedThere) {
  emit_insn(set(r(0), mem("a")));
  rtx copy = emit_insn(set(r(1), r(0)));
  rtx call = call_g();
  call_usage(call) = gen_rtx_fmt_ee(EXPR_LIST, VOID, gen_rtx_fmt_e(USE, VOID, r(0)), nullptr);
  rtx read_src = emit_insn(set(mem("b"), r(0)));
  emit_insn(set(mem("c"), r(1)));
  run();
  EXPECT_EQ(text(read_src), flat(set(mem("b"), r(1))));
  EXPECT_EQ(flat(rtx_op(call_usage(call), 0)), flat(gen_rtx_fmt_e(USE, VOID, r(1))));
  EXPECT_TRUE(dies(copy, r(0)));
}

// The destination is set again before the source's last read: the reads
// keep the source.
TEST_F(RegisterMoveCopies, DestinationSetBetweenKeepsTheSource) {
  emit_insn(set(r(0), mem("a")));
  emit_insn(set(r(1), r(0)));
  emit_insn(set(mem("c"), r(1)));
  emit_insn(set(r(1), mem("d")));
  rtx read_src = emit_insn(set(mem("b"), r(0)));
  emit_insn(set(mem("e"), r(1)));
  run();
  EXPECT_EQ(text(read_src), flat(set(mem("b"), r(0))));
  EXPECT_TRUE(dies(read_src, r(0)));
}

// r1 = r0 (r0 dies) ... r0 = r1 (r1 dies): r1 becomes r0 throughout, its
// sets too, the two copies moves of r0 to itself; with a call between,
// only when r0 already lives across calls.
TEST_F(RegisterMoveCopies, CopyBackIsRenamedAway) {
  struct row {
    const char *what;
    bool middle_reads;  // r1 = ~r1, else r1 = mem
    bool with_call;
    bool dropped;
  } rows[] = {
      {"r1 rewritten between", true, false, true},
      {"r1 only set between", false, false, true},
      {"a call between, r0 crossing no call", true, true, false},
  };
  for (const row &c : rows) {
    close_function();
    open_function({"-O2"}, 4);
    auto middle_of = [&](rtx reg) {
      return c.middle_reads ? set(reg, gen_rtx_fmt_e(NOT, SI, reg)) : set(reg, mem("d"));
    };
    emit_insn(set(r(0), mem("a")));
    rtx copy = emit_insn(set(r(1), r(0)));
    rtx middle = emit_insn(middle_of(r(1)));
    if (c.with_call) call_g();
    rtx back = emit_insn(set(r(0), r(1)));
    emit_insn(set(mem("b"), r(0)));
    run();
    if (c.dropped) {
      EXPECT_EQ(text(copy), flat(set(r(0), r(0)))) << c.what;
      EXPECT_EQ(text(middle), flat(middle_of(r(0)))) << c.what;
      EXPECT_EQ(text(back), flat(set(r(0), r(0)))) << c.what;
      EXPECT_FALSE(dies(copy, r(0))) << c.what;
      EXPECT_FALSE(dies(back, r(1))) << c.what;
    } else {
      EXPECT_EQ(text(back), flat(set(r(0), r(1)))) << c.what;
      EXPECT_TRUE(dies(back, r(1))) << c.what;
    }
  }
}

}  // namespace

namespace {

rtx byte_mem(const char *name) { return gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, name)); }
rtx with_flags_clobber(rtx s) {
  return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, s, gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17))));
}

// A byte addition `b = a + 7` where a lives on, b's one use a store (a
// target whose byte additions must match their input): in a backward pass
// the addition becomes `a = a + 7`, the store reads a, and `a = a - 7`
// follows it, unless the flags are live after the use.  With a constant
// note on the addition and a constant setter of a just before, the
// addition loads the constant and the setter goes.
TEST_F(RegisterMoveCopies, LiveByteAdditionIsUndoneAfterItsUse) {
  struct row {
    const char *what;
    bool with_note;
    bool use_is_compare;
  } rows[] = {
      {"the use a store", false, false},
      {"a constant note: the setter folds in", true, false},
      {"the use a comparison: the flags are live after it", false, true},
  };
  // Byte additions have no three-operand form when tuning for this one.
  struct tuning_restored {
    processor_type saved = tune_processor;
    ~tuning_restored() { tune_processor = saved; }
  } restore;
  for (const row &c : rows) {
    close_function();
    open_function({"-O2"}, 0);
    tune_processor = PROCESSOR_PENTIUMPRO;
    rtx a = gen_reg_rtx(QI), b = gen_reg_rtx(QI);
    rtx seven = gen_rtx_CONST_INT(VOID, 7);
    rtx setter = emit_insn(set(a, gen_rtx_CONST_INT(VOID, 5)));
    rtx add = emit_insn(with_flags_clobber(set(b, gen_rtx_fmt_ee(PLUS, QI, a, seven))));
    if (c.with_note) insn_reg_notes(add) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_EQUAL), gen_rtx_CONST_INT(VOID, 12), nullptr);
    rtx use = c.use_is_compare ? emit_insn(set(gen_rtx_REG(CC, 17), gen_rtx_fmt_ee(COMPARE, CC, b, gen_rtx_CONST_INT(VOID, 3))))
                               : emit_insn(set(byte_mem("b"), b));
    rtx last = emit_insn(set(byte_mem("c"), a));
    run();
    if (c.use_is_compare) {
      EXPECT_EQ(text(add), flat(with_flags_clobber(set(b, gen_rtx_fmt_ee(PLUS, QI, a, seven))))) << c.what;
      EXPECT_EQ(insn_next(use), last) << c.what;
      continue;
    }
    EXPECT_EQ(text(use), flat(set(byte_mem("b"), a))) << c.what;
    rtx undo = insn_next(use);
    ASSERT_NE(undo, last) << c.what;
    EXPECT_EQ(text(undo), flat(with_flags_clobber(set(a, gen_rtx_fmt_ee(PLUS, QI, a, gen_rtx_CONST_INT(VOID, -7))))))
        << c.what;
    if (c.with_note) {
      EXPECT_EQ(code_of(setter), NOTE) << c.what;
      EXPECT_EQ(text(add), flat(set(a, gen_rtx_CONST_INT(VOID, 12)))) << c.what;
    } else {
      EXPECT_EQ(text(setter), flat(set(a, gen_rtx_CONST_INT(VOID, 5)))) << c.what;
      EXPECT_EQ(text(add), flat(with_flags_clobber(set(a, gen_rtx_fmt_ee(PLUS, QI, a, seven))))) << c.what;
    }
    EXPECT_TRUE(dies(last, a)) << c.what;
  }
}

// `b = a + 7` where a dies, then a call whose usage list names b before
// b's one use: tied, the addition sets a and the call's list names a.
TEST_F(RegisterMoveCopies, TieRenamesTheOutputInACallsUsage) {
  close_function();
  open_function({"-O2"}, 0);
  struct tuning_restored {
    processor_type saved = tune_processor;
    ~tuning_restored() { tune_processor = saved; }
  } restore;
  tune_processor = PROCESSOR_PENTIUMPRO;
  rtx a = gen_reg_rtx(QI), b = gen_reg_rtx(QI);
  rtx seven = gen_rtx_CONST_INT(VOID, 7);
  emit_insn(set(a, byte_mem("x")));
  call_g();
  rtx add = emit_insn(with_flags_clobber(set(b, gen_rtx_fmt_ee(PLUS, QI, a, seven))));
  rtx call = call_g();
  call_usage(call) = gen_rtx_fmt_ee(EXPR_LIST, VOID, gen_rtx_fmt_e(USE, VOID, b), nullptr);
  rtx use = emit_insn(set(byte_mem("b"), b));
  run();
  EXPECT_EQ(text(add), flat(with_flags_clobber(set(a, gen_rtx_fmt_ee(PLUS, QI, a, seven)))));
  EXPECT_EQ(flat(rtx_op(call_usage(call), 0)), flat(gen_rtx_fmt_e(USE, VOID, a)));
  EXPECT_EQ(text(use), flat(set(byte_mem("b"), a)));
}

}  // namespace

namespace {

// r1 = r0 ^ r2 where r0 dies but is better left to its one constant-noted
// setter (in an earlier block) and r2 lives on: no operand can be tied, so
// the copy r1 = r0 goes just before the insn, which then reads r1.
TEST_F(RegisterMoveCopies, UntiedInputIsCopiedJustBefore) {
  rtx setter = emit_insn(set(r(0), mem("a")));
  insn_reg_notes(setter) = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_EQUAL), gen_rtx_CONST_INT(VOID, 9), nullptr);
  emit_label(new_code_label());
  emit_insn(set(r(2), mem("c")));
  rtx x = emit_insn(with_flags_clobber(set(r(1), gen_rtx_fmt_ee(XOR, SI, r(0), r(2)))));
  emit_insn(set(mem("b"), r(1)));
  emit_insn(set(mem("d"), r(2)));
  run();
  rtx copy = insn_prev(x);
  ASSERT_TRUE(insn_p(copy));
  EXPECT_EQ(text(copy), flat(set(r(1), r(0))));
  EXPECT_TRUE(dies(copy, r(0)));
  EXPECT_EQ(text(x), flat(with_flags_clobber(set(r(1), gen_rtx_fmt_ee(XOR, SI, r(1), r(2))))));
  EXPECT_FALSE(dies(x, r(0)));
  EXPECT_EQ(reg_info_or_empty(reg_number(r(1))).set_count, 2);
}

}  // namespace
