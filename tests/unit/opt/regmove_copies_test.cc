// Register moves over copies, on hand-built insn chains whose notes and
// register records come from life analysis: a copy's source that lives
// on is read through the copy instead, so it dies at the copy; a copy
// back into the source is dropped by renaming.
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
