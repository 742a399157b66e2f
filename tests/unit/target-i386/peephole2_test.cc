// The peephole2 recogniser and the peephole2 rules: one block of
// hand-built insns after reload, with its register life, run through the
// peephole2 pass under settings and compared as RTL dumps.
#include <gtest/gtest.h>

#include <regex>

#include "core/flags.h"
#include "regalloc/reload1.h"
#include "rtl/cfgbuild.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "target-i386/i386.h"
#include "tests/unit/target-i386/bodies.h"
#include "tests/unit/target-i386/expand_fixture.h"

namespace {

using Strings = std::vector<std::string>;
using namespace bodies;

class Peephole2 : public ExpandTest {
 protected:
  void TearDown() override {
    reload_done = 0;
    ExpandTest::TearDown();
  }

  // Emits the insns of one block (a null pattern places a label, which
  // ends the block before it), then a use of each register in `live`,
  // computes life with death notes, runs the pass and returns the insns
  // that are not notes nor uses, with the stack pointer's flag and the
  // "e" of the word registers' names dropped.
  Strings peephole(const std::vector<std::string> &options, const std::vector<rtx> &insns,
                   const std::vector<rtx> &live = {}) {
    start(options);
    // Registers that earlier tests marked as used would count as live.
    for (char &live : hard_reg_ever_live) live = 0;
    reload_done = 1;
    peep2_search_start = 0;
    for (rtx x : insns) {
      if (x)
        emit_insn(x);
      else
        emit_label(new_code_label());
    }
    for (rtx x : live) emit_insn(use(x));
    rebuild_label_uses(chain_first_insn());
    build_cfg(chain_first_insn());
    analyse_register_life(chain_first_insn(), nullptr, PROP_DEATH_NOTES);
    peephole2_optimize();
    Strings lines;
    for (const std::string &l : emitted())
      if (l.rfind("note", 0) != 0 && l.rfind("(use", 0) != 0)
        lines.push_back(std::regex_replace(std::regex_replace(l, std::regex("reg/f:"), "reg:"),
                                           std::regex(" e([abcd]x|sp|bp|si|di)\\)"), " $1)"));
    return lines;
  }
};

rtx sp() { return r(SI, 7); }
rtx push_slot(machine_mode m) { return mem(m, e1(PRE_DEC, SI, stack_pointer_reg)); }
rtx sp_add(int n) { return par({set(sp(), e2(PLUS, SI, sp(), ci(n))), flags_clobber()}); }
rtx far_word() { return mem(SI, gen_rtx_fmt_ee(PLUS, SI, r(SI, 3), ci(100000))); }
rtx compare(machine_mode m, rtx a, rtx b) { return set(r(m, 17), e2(COMPARE, m, a, b)); }

const char *const pop_ax = "(parallel [(set (reg:SI 0 ax) (mem:SI (reg:SI 7 sp))) "
                           "(set (reg:SI 7 sp) (plus:SI (reg:SI 7 sp) (const_int 4)))])";

TEST_F(Peephole2, PushesOfMemory) {
  std::vector<rtx> window = {set(push_slot(SI), mem(SI, r(SI, 3)))};
  // Through a free register where pushing memory is slow.
  EXPECT_EQ(peephole({"-mcpu=pentiumpro"}, window, {r(SI, 3)}),
            (Strings{"(set (reg:SI 0 ax) (mem:SI (reg:SI 3 bx)))",
                     "(set (mem:SI (pre_dec:SI (reg:SI 7 sp))) (reg:SI 0 ax))"}));
  EXPECT_EQ(peephole({"-mcpu=athlon"}, window, {r(SI, 3)}),
            Strings{"(set (mem:SI (pre_dec:SI (reg:SI 7 sp))) (mem:SI (reg:SI 3 bx)))"});
  EXPECT_EQ(peephole({"-mcpu=pentiumpro", "-Os"}, window, {r(SI, 3)}),
            Strings{"(set (mem:SI (pre_dec:SI (reg:SI 7 sp))) (mem:SI (reg:SI 3 bx)))"});
  // No general register is free after the push: the insn stays.
  EXPECT_EQ(peephole({"-mcpu=pentiumpro"}, window, {r(SI, 0), r(SI, 1), r(SI, 2), r(SI, 3)}),
            Strings{"(set (mem:SI (pre_dec:SI (reg:SI 7 sp))) (mem:SI (reg:SI 3 bx)))"});
}

TEST_F(Peephole2, LongStoresOfZero) {
  std::vector<rtx> window = {set(far_word(), ci(0))};
  // The flags are free: a cleared register, tried before the move.
  EXPECT_EQ(peephole({"-mcpu=pentiumpro"}, window, {r(SI, 3)}),
            (Strings{"(parallel [(set (reg:SI 0 ax) (const_int 0)) (clobber (reg:CC 17 flags))])",
                     "(set (mem:SI (plus:SI (reg:SI 3 bx) (const_int 100000))) (reg:SI 0 ax))"}));
  // The flags are live: a move of 0 into the register.
  EXPECT_EQ(peephole({"-mcpu=pentiumpro"}, window, {r(SI, 3), r(CC, 17)}),
            (Strings{"(set (reg:SI 0 ax) (const_int 0))",
                     "(set (mem:SI (plus:SI (reg:SI 3 bx) (const_int 100000))) (reg:SI 0 ax))"}));
  // A short address stays, and so does any store on athlon.
  EXPECT_EQ(peephole({"-mcpu=pentiumpro"}, {set(mem(SI, r(SI, 3)), ci(0))}, {r(SI, 3)}),
            Strings{"(set (mem:SI (reg:SI 3 bx)) (const_int 0))"});
  EXPECT_EQ(peephole({"-mcpu=athlon"}, window, {r(SI, 3)}),
            Strings{"(set (mem:SI (plus:SI (reg:SI 3 bx) (const_int 100000))) (const_int 0))"});
}

TEST_F(Peephole2, TestsAndComparesOfDyingRegisters) {
  rtx flags_user = r(CCNO, 17);
  // bx dies: the test becomes an and, which sets the same flags.
  EXPECT_EQ(peephole({}, {compare(CCNO, e2(AND, SI, r(SI, 3), ci(4)), ci(0))}, {flags_user}),
            Strings{"(parallel [(set (reg:CCNO 17 flags) (compare:CCNO (and:SI (reg:SI 3 bx) (const_int 4)) "
                    "(const_int 0))) (set (reg:SI 3 bx) (and:SI (reg:SI 3 bx) (const_int 4)))])"});
  // ax with 128: the test has the shorter form.
  EXPECT_EQ(peephole({}, {compare(CCNO, e2(AND, SI, r(SI, 0), ci(128)), ci(0))}, {flags_user}),
            Strings{"(set (reg:CCNO 17 flags) (compare:CCNO (and:SI (reg:SI 0 ax) (const_int 128)) (const_int 0)))"});
  // bx stays live: no and.
  EXPECT_EQ(peephole({}, {compare(CCNO, e2(AND, SI, r(SI, 3), ci(4)), ci(0))}, {flags_user, r(SI, 3)}),
            Strings{"(set (reg:CCNO 17 flags) (compare:CCNO (and:SI (reg:SI 3 bx) (const_int 4)) (const_int 0)))"});

  // The same for the second byte of bx; the and sets CCNO, which it may
  // not with a constant that sets the byte's top bit, taken for the sign.
  auto high_byte_test = [](machine_mode cc, int k) {
    return compare(cc, e2(AND, SI, e3(ZERO_EXTRACT, SI, r(SI, 3), ci(8), ci(8)), ci(k)), ci(0));
  };
  EXPECT_EQ(peephole({}, {high_byte_test(CCNO, 0x45)}, {flags_user}),
            Strings{"(parallel [(set (reg:CCNO 17 flags) (compare:CCNO (and:SI (zero_extract:SI (reg:SI 3 bx) "
                    "(const_int 8) (const_int 8)) (const_int 69)) (const_int 0))) (set (zero_extract:SI (reg:SI 3 bx) "
                    "(const_int 8) (const_int 8)) (and:SI (zero_extract:SI (reg:SI 3 bx) (const_int 8) (const_int 8)) "
                    "(const_int 69)))])"});
  EXPECT_EQ(peephole({}, {high_byte_test(CCZ, 0x80)}, {r(CCZ, 17)}),
            Strings{"(set (reg:CCZ 17 flags) (compare:CCZ (and:SI (zero_extract:SI (reg:SI 3 bx) (const_int 8) "
                    "(const_int 8)) (const_int 128)) (const_int 0)))"});

  // cx with 1 where cx dies and only CCGC is needed: a compare that
  // clobbers cx; with CCNO flags wanted it stays.
  EXPECT_EQ(peephole({}, {compare(CCGC, r(SI, 2), ci(1))}, {r(CCGC, 17)}),
            Strings{"(parallel [(set (reg:CCGC 17 flags) (compare:CCGC (reg:SI 2 cx) (const_int 1))) "
                    "(clobber (reg:SI 2 cx))])"});
  EXPECT_EQ(peephole({}, {compare(CCGC, r(SI, 2), ci(128))}, {r(CCGC, 17)}),
            Strings{"(parallel [(set (reg:CCGC 17 flags) (compare:CCGC (reg:SI 2 cx) (const_int 128))) "
                    "(clobber (reg:SI 2 cx))])"});
  EXPECT_EQ(peephole({}, {compare(CC, r(SI, 2), ci(1))}, {r(CC, 17)}),
            Strings{"(set (reg:CC 17 flags) (compare:CC (reg:SI 2 cx) (const_int 1)))"});
}

TEST_F(Peephole2, StackAdjustments) {
  const Strings pops = {pop_ax, "(parallel [(set (reg:SI 2 cx) (mem:SI (reg:SI 7 sp))) "
                                "(set (reg:SI 7 sp) (plus:SI (reg:SI 7 sp) (const_int 4)))])"};
  // Two free registers: two pops.
  EXPECT_EQ(peephole({}, {sp_add(8)}, {r(SI, 1)}), pops);
  // One: the addition stays, but for size one register is popped twice.
  const Strings add8 = {"(parallel [(set (reg:SI 7 sp) (plus:SI (reg:SI 7 sp) (const_int 8))) "
                        "(clobber (reg:CC 17 flags))])"};
  EXPECT_EQ(peephole({}, {sp_add(8)}, {r(SI, 1), r(SI, 2)}), add8);
  EXPECT_EQ(peephole({"-Os"}, {sp_add(8)}, {r(SI, 1), r(SI, 2)}), (Strings{pop_ax, pop_ax}));

  // Subtracting 4 stays on athlon and becomes a push on k6.
  EXPECT_EQ(peephole({"-mcpu=athlon"}, {sp_add(-4)}),
            Strings{"(parallel [(set (reg:SI 7 sp) (plus:SI (reg:SI 7 sp) (const_int -4))) "
                    "(clobber (reg:CC 17 flags))])"});
  EXPECT_EQ(peephole({"-mcpu=k6"}, {sp_add(-4)}),
            (Strings{"(clobber (reg:SI 0 ax))", "(set (mem:SI (pre_dec:SI (reg:SI 7 sp))) (reg:SI 0 ax))"}));
}

TEST_F(Peephole2, SetccAndItsZeroExtension) {
  auto window = [](int compared, int extended) {
    return std::vector<rtx>{compare(CCGC, r(SI, compared), r(SI, 1)),
                            set(r(QI, 0), e2(GT, QI, r(CCGC, 17), ci(0))),
                            set(r(SI, extended), e1(ZERO_EXTEND, SI, r(QI, 0)))};
  };
  // The extended register is cleared before the compare and its low byte
  // set.
  EXPECT_EQ(peephole({}, window(3, 2), {r(SI, 2)}),
            (Strings{"(parallel [(set (reg:SI 2 cx) (const_int 0)) (clobber (reg:CC 17 flags))])",
                     "(set (reg:CCGC 17 flags) (compare:CCGC (reg:SI 3 bx) (reg:SI 1 dx)))",
                     "(set (strict_low_part (reg:QI 2 cl)) (gt:QI (reg:CCGC 17 flags) (const_int 0)))"}));
  // The extended register is compared: left alone.
  Strings left = {"(set (reg:CCGC 17 flags) (compare:CCGC (reg:SI 2 cx) (reg:SI 1 dx)))",
                  "(set (reg:QI 0 al) (gt:QI (reg:CCGC 17 flags) (const_int 0)))",
                  "(set (reg:SI 2 cx) (zero_extend:SI (reg:QI 0 al)))"};
  EXPECT_EQ(peephole({}, window(2, 2), {r(SI, 2)}), left);
  // The third insn lies past the end of the block: no match.
  std::vector<rtx> split = window(3, 2);
  split.insert(split.begin() + 2, nullptr);
  Strings apart = peephole({}, split, {r(SI, 2)});
  ASSERT_EQ(apart.size(), 4u);
  EXPECT_EQ(apart[0], "(set (reg:CCGC 17 flags) (compare:CCGC (reg:SI 3 bx) (reg:SI 1 dx)))");
}

TEST_F(Peephole2, OnlySetsAndParallelsMatch) {
  start({"-mcpu=k6"});
  reload_done = 1;
  rtx sentinel = r(SI, 5);
  recog_operands.insn = sentinel;
  int length = -1;
  EXPECT_EQ(match_peephole2_pattern(use(r(SI, 0)), nullptr, &length), nullptr);
  EXPECT_EQ(recog_operands.insn, nullptr);
  EXPECT_EQ(match_peephole2_pattern(uv({r(SI, 0)}, 0), nullptr, &length), nullptr);
  EXPECT_EQ(length, -1);
}

}  // namespace
