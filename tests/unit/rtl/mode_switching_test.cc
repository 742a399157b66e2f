// Mode switching: where the x87 control-word settings go.
#include "rtl/lcm.h"
#include "tests/unit/rtl/graph_fixture.h"

namespace {

class ModeSwitching : public CfgTest {
 protected:
  // Builds the graph and its life information, then switches modes.
  int run() {
    build_graph();
    analyse_register_life(chain_first_insn(), nullptr, PROP_DEATH_NOTES);
    return optimize_mode_switching();
  }
};

// A conversion stored to memory, which is never dead.
rtx emit_conversion(int offset) {
  rtx address = gen_rtx_fmt_e(CONST, SI, plus(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "out"), cint(offset)));
  return emit_insn(set(mem(SI, address), gen_rtx_fmt_e(FIX, SI, reg(DF, 70))));
}
rtx emit_call() {
  return emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0)));
}
bool setting_p(rtx insn) { return code_of(insn) == INSN && code_of(insn_pattern(insn)) == UNSPEC_VOLATILE; }

// The chain as letters: c a conversion, s a setting, L a label, j a jump,
// k a call, i any other insn.
std::string layout() {
  std::string s;
  for (rtx x = chain_first_insn(); x; x = insn_next(x)) {
    if (setting_p(x))
      s += 's';
    else if (code_of(x) == INSN && code_of(insn_pattern(x)) == SET && code_of(set_src(insn_pattern(x))) == FIX)
      s += 'c';
    else if (code_of(x) == CODE_LABEL)
      s += 'L';
    else if (code_of(x) == JUMP_INSN)
      s += 'j';
    else if (code_of(x) == CALL_INSN)
      s += 'k';
    else if (code_of(x) == INSN)
      s += 'i';
  }
  return s;
}

}  // namespace

TEST_F(ModeSwitching, WithoutTruncationNothingIsDone) {
  emit_move(reg(SI, 60), cint(1));
  emit_call();
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60)));
  build_graph();
  analyse_register_life(chain_first_insn(), nullptr, PROP_DEATH_NOTES);
  bitmap live = basic_block_at(0)->live_at_start;
  std::string before = layout();
  EXPECT_EQ(optimize_mode_switching(), 0);
  EXPECT_EQ(layout(), before);
  EXPECT_EQ(basic_block_at(0)->live_at_start, live) << "the life information is left alone";
}

TEST_F(ModeSwitching, SettingsWithinOneBlock) {
  struct row {
    const char *what;
    void (*emit)();
    const char *layout;
  } rows[] = {
      {"two conversions share one setting", [] { emit_conversion(0), emit_conversion(4); }, "scci"},
      {"a call between them needs a second",
       [] { emit_conversion(0), emit_call(), emit_conversion(4); }, "scksci"},
  };
  for (const row &r : rows) {
    r.emit();
    emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60)));
    EXPECT_EQ(run(), 1) << r.what;
    EXPECT_EQ(layout(), r.layout) << r.what;
    restart_function();
  }
}

TEST_F(ModeSwitching, ALoopIsSetOnEntry) {
  // 0 needs nothing; the loop 1 converts and tests at its end.
  rtx top = new_code_label();
  emit_move(reg(SI, 60), cint(0));
  emit_label(top);
  emit_conversion(0);
  emit_move(reg(SI, 60), plus(SI, reg(SI, 60), cint(1)));
  emit_branch(top, NE, reg(SI, 60));
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 60)));
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(layout(), "isLciji") << "once before the loop, not in it";
}

TEST_F(ModeSwitching, EachArmOfADiamondKeepsItsOwnSetting) {
  rtx other = new_code_label(), join = new_code_label();
  emit_branch(other, EQ, reg(SI, 60));
  emit_conversion(0);
  emit_jump_to(join);
  emit_label(other);
  emit_conversion(4);
  emit_label(join);
  emit_insn(gen_rtx_fmt_e(USE, VOID, reg(SI, 61)));
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(layout(), "jscjLscLi");
}
