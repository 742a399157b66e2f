// The reload table of one insn: merging in push_reload, the byte-class
// limit and secondary reloads, operand matching and the earlyclobber
// tests, the choice between alternatives, the table's bound and the dump.
#include "regalloc/reload.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/recog.h"
#include "support/xmalloc.h"
#include "target-i386/i386.h"
#include "tests/unit/regalloc/regalloc_fixture.h"

namespace {

class ReloadRecords : public RegallocTest {
 protected:
  void SetUp() override {
    RegallocTest::SetUp();
    insn = emit_recognised(set(hreg(SI, 0), hreg(SI, 1)));
    begin_insn(insn);
  }
  // The state find_reloads leaves for an insn before its operands are
  // looked at, with the register tables of a function in reload.
  void begin_insn(rtx x) {
    reload_insn = x;
    reload_insn_is_asm = 0;
    reload_count = replacement_count = earlyclobber_count = 0;
    record_replacements = 1;
    hard_regs_live_known = 0;
    reload_reg_filter = nullptr;
    int count = register_count_now() + 8;
    grow_reg_info_table(count, 1, 1);
    std::free(pseudo_equiv_memory);
    pseudo_equiv_memory = static_cast<rtx *>(xcalloc(size_t(count), sizeof(rtx)));
  }
  // A pseudo that got no hard register and lives in a frame slot.
  rtx spilled(machine_mode mode) {
    rtx reg = gen_reg_rtx(mode);
    begin_insn(insn);
    pseudo_equiv_memory[reg_number(reg)] = mem(mode, plus(hard_frame_pointer_reg, cint(-8)));
    return reg;
  }
  rtx insn = nullptr;
};

TEST_F(ReloadRecords, EqualInputsShareOneReload) {
  rtx p = spilled(SI);
  rtx slots[3] = {p, p, p};
  EXPECT_EQ(push_reload(p, nullptr, &slots[0], nullptr, GENERAL_REGS, SI, VOID, 0, 0, 2, RELOAD_FOR_INPUT), 0);
  EXPECT_EQ(push_reload(p, nullptr, &slots[1], nullptr, GENERAL_REGS, SI, VOID, 0, 0, 1, RELOAD_FOR_INPUT), 0);
  EXPECT_EQ(reload_table[0].opnum, 1) << "the smaller operand number";
  EXPECT_EQ(reload_table[0].kind, RELOAD_FOR_INPUT);
  EXPECT_EQ(push_reload(p, nullptr, &slots[2], nullptr, INDEX_REGS, SI, VOID, 0, 0, 0, RELOAD_OTHER), 0);
  EXPECT_EQ(reload_table[0].kind, RELOAD_OTHER) << "kinds that differ";
  EXPECT_EQ(reload_table[0].opnum, 0);
  EXPECT_EQ(reload_table[0].reg_class, INDEX_REGS) << "the smaller class";
  EXPECT_EQ(reload_count, 1);
  EXPECT_EQ(replacement_count, 3);
  // Different operands of an address kind do not merge.
  rtx q = spilled(SI);
  rtx more[2] = {q, q};
  push_reload(q, nullptr, &more[0], nullptr, GENERAL_REGS, SI, VOID, 0, 0, 0, RELOAD_FOR_INPUT_ADDRESS);
  push_reload(q, nullptr, &more[1], nullptr, GENERAL_REGS, SI, VOID, 0, 0, 1, RELOAD_FOR_INPUT_ADDRESS);
  EXPECT_EQ(reload_count, 2);
}

// A constant equals itself in every mode: a count loaded into the count
// register shares the reload of an equal operand only when that register
// can hold the operand's mode as well.
TEST_F(ReloadRecords, AnEqualConstantSharesOnlyAClassThatHoldsTheWiderMode) {
  rtx word = spilled(SI);
  rtx slots[2] = {cint(-1), cint(-1)};
  push_reload(cint(-1), word, &slots[0], &word, GENERAL_REGS, SI, SI, 0, 0, 0, RELOAD_OTHER);
  EXPECT_EQ(push_reload(cint(-1), nullptr, &slots[1], nullptr, CREG, QI, VOID, 0, 0, 2, RELOAD_FOR_INPUT), 0);
  EXPECT_EQ(reload_table[0].reg_class, CREG);

  rtx pair = spilled(DI);
  rtx more[2] = {cint(-1), cint(-1)};
  push_reload(cint(-1), pair, &more[0], &pair, GENERAL_REGS, DI, DI, 0, 0, 0, RELOAD_OTHER);
  EXPECT_EQ(push_reload(cint(-1), nullptr, &more[1], nullptr, CREG, QI, VOID, 0, 0, 2, RELOAD_FOR_INPUT), 1);
  EXPECT_EQ(reload_table[0].reg_class, GENERAL_REGS);
  EXPECT_EQ(reload_table[1].reg_class, CREG);
}

TEST_F(ReloadRecords, AnEarlyclobberOutputNeverShares) {
  rtx p = spilled(SI);
  rtx slots[2] = {p, p};
  earlyclobber_list[earlyclobber_count++] = p;
  push_reload(nullptr, p, nullptr, &slots[0], GENERAL_REGS, VOID, SI, 0, 0, 0, RELOAD_FOR_OUTPUT);
  push_reload(nullptr, p, nullptr, &slots[1], GENERAL_REGS, VOID, SI, 0, 0, 0, RELOAD_FOR_OUTPUT);
  EXPECT_EQ(reload_count, 2);
  EXPECT_EQ(last_output_reload, 1);
}

TEST_F(ReloadRecords, ByteValuesGoThroughRegistersWithByteParts) {
  rtx input = mem(QI, plus(hard_frame_pointer_reg, cint(-1)));
  rtx slot = input;
  int r = push_reload(input, nullptr, &slot, nullptr, GENERAL_REGS, QI, VOID, 0, 0, 0, RELOAD_FOR_INPUT);
  EXPECT_EQ(reload_table[r].reg_class, Q_REGS) << "the target's preferred class";

  rtx output = mem(QI, plus(hard_frame_pointer_reg, cint(-2)));
  rtx out_slot = output;
  int o = push_reload(nullptr, output, nullptr, &out_slot, GENERAL_REGS, VOID, QI, 0, 0, 1, RELOAD_FOR_OUTPUT);
  ASSERT_GE(reload_table[o].secondary_out_reload, 0);
  const reload_record &s = reload_table[reload_table[o].secondary_out_reload];
  EXPECT_EQ(s.reg_class, Q_REGS);
  EXPECT_TRUE(reload_secondary_p(s));
  EXPECT_EQ(s.kind, RELOAD_FOR_OUTPUT_ADDRESS);
  EXPECT_STREQ(insn_pattern_table[reload_table[o].secondary_out_icode].name, "reload_outqi");
}

TEST_F(ReloadRecords, TheDumpPrintsEachReload) {
  rtx output = mem(QI, plus(hard_frame_pointer_reg, cint(-2)));
  rtx slot = output;
  push_reload(nullptr, output, nullptr, &slot, GENERAL_REGS, VOID, QI, 0, 0, 0, RELOAD_FOR_OUTPUT);
  std::string text = stream_text([](FILE *f) { dump_reloads_to_stream(f); });
  EXPECT_EQ(text,
            "Reload 0: Q_REGS, RELOAD_FOR_OUTPUT_ADDRESS (opnum = 0), can't combine, secondary_reload_p\n"
            "Reload 1: reload_out (QI) = (mem:QI (plus:SI (reg/f:SI 6 ebp)\n"
            "                                                    (const_int -2 [0xfffffffe])) [0 S1 A8])\n"
            "\tGENERAL_REGS, RELOAD_FOR_OUTPUT (opnum = 0)\n"
            "\treload_out_reg: (mem:QI (plus:SI (reg/f:SI 6 ebp)\n"
            "                                                    (const_int -2 [0xfffffffe])) [0 S1 A8])\n"
            "\tsecondary_out_reload = 0\n"
            "\n\tsecondary_out_icode = reload_outqi\n");
}

TEST_F(ReloadRecords, TheTableHoldsOneHundredAndEightyReloads) {
  EXPECT_DEATH(
      {
        global_diag_buffer->stream = stderr;
        rtx slots[181];
        for (int i = 0; i < 181; i++) {
          slots[i] = mem(SI, plus(hard_frame_pointer_reg, cint(-4 * (i + 1))));
          push_reload(slots[i], nullptr, &slots[i], nullptr, GENERAL_REGS, SI, VOID, 0, 0, 0, RELOAD_FOR_INPUT);
        }
      },
      "Internal compiler error in push_reload, at reload.c");
}

TEST_F(ReloadRecords, OperandsMatchAcrossAutoIncrements) {
  rtx r = hreg(SI, 3);
  static const struct {
    rtx_code first, second;
    int expected;
  } rows[] = {
      {REG, PRE_INC, 2},   // the input has the pre-increment
      {POST_INC, REG, 1},  // the output has the post-increment
      {PRE_INC, REG, 0},
      {REG, POST_DEC, 0},
  };
  auto side = [&](rtx_code c) { return mem(SI, c == REG ? r : gen_rtx_fmt_e(c, SI, r)); };
  for (const auto &row : rows)
    EXPECT_EQ(operands_match_p(side(row.first), side(row.second)), row.expected)
        << rtx_name(row.first) << " " << rtx_name(row.second);
  EXPECT_EQ(operands_match_p(hreg(SI, 0), gen_rtx_SUBREG(SI, hreg(DI, 0), 0)), 1);
  EXPECT_EQ(operands_match_p(hreg(SI, 1), gen_rtx_SUBREG(SI, hreg(DI, 0), 4)), 1);
}

TEST_F(ReloadRecords, MemoryRangesAndConstantBasesAreImmune) {
  rtx base = hreg(SI, 3);
  rtx low = mem(SI, base), high = mem(SI, plus(base, cint(4))), wide = mem(DI, base);
  EXPECT_TRUE(immune_to_clobber(low, high));
  EXPECT_FALSE(immune_to_clobber(wide, high));
  rtx global = mem(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "g"));
  rtx local = mem(SI, plus(frame_pointer_reg, cint(-4)));
  EXPECT_TRUE(immune_to_clobber(global, local));
  EXPECT_TRUE(immune_to_clobber(local, global));
  EXPECT_FALSE(immune_to_clobber(mem(SI, hreg(SI, 2)), local)) << "two register bases";
  EXPECT_FALSE(immune_to_clobber(plus(hreg(SI, 0), hreg(SI, 1)), hreg(DI, 0)));
}

// An asm with one input operand: which alternative find_reloads takes
// shows in the class of the operand's reload.
class Alternatives : public ReloadRecords {
 protected:
  int chosen_class(const std::string &constraint) {
    rtx p = spilled(SI);
    rtx constraint_rtx = gen_rtx_fmt_s(ASM_INPUT, SI, xstrdup(constraint.c_str()));
    rtx pattern = gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, VOID, "", "", 0, make_rtvec_va(1, p), make_rtvec_va(1, constraint_rtx),
                                      "t.c", 1);
    rtx asm_insn = emit_insn(pattern);
    find_reloads(asm_insn, 0, 0, 0, nullptr);
    return reload_count == 1 ? reload_table[0].reg_class : -1;
  }
};

TEST_F(Alternatives, ExclamationAndQuestionMarksScore) {
  static const struct {
    int marks;  // '?' before the second alternative
    int expected;
  } rows[] = {
      {99, Q_REGS},         // 594 + 6 beats "!" with one loser (606)
      {100, GENERAL_REGS},  // equal scores keep the earlier alternative
      {101, GENERAL_REGS},
  };
  for (const auto &row : rows)
    EXPECT_EQ(chosen_class("!r," + std::string(size_t(row.marks), '?') + "q"), row.expected) << row.marks;
  EXPECT_EQ(chosen_class("??r,???q"), GENERAL_REGS) << "12 + 6 against 18 + 6";
  EXPECT_EQ(chosen_class("??r,?q"), Q_REGS) << "12 + 6 against 6 + 6";
}

TEST_F(Alternatives, ATwoRegisterMoveOfCostTwoNeedsNothing) {
  rtx move = emit_insn(set(hreg(SI, 0), hreg(SI, 1)));
  insn_icode(move) = -1;
  EXPECT_EQ(find_reloads(move, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(reload_count, 0);
}

}  // namespace

// A pseudo referenced through paradoxical subregs of two widths is given
// the wider one, so that its stack slot holds either access, whichever
// the walk meets last.
TEST_F(ReloadRecords, TheWidestParadoxicalReferenceSizesTheSlot) {
  rtx r = gen_reg_rtx(QI);
  std::vector<unsigned> widths(size_t(register_count_now()), 0);
  unsigned *saved = pseudo_max_ref_width;
  pseudo_max_ref_width = widths.data();
  note_paradoxical_subregs(gen_rtx_fmt_ee(PLUS, DI, gen_rtx_SUBREG(SI, r, 0), gen_rtx_SUBREG(DI, r, 0)));
  EXPECT_EQ(widths[size_t(reg_number(r))], 8u);
  note_paradoxical_subregs(gen_rtx_SUBREG(HI, r, 0));
  EXPECT_EQ(widths[size_t(reg_number(r))], 8u);
  pseudo_max_ref_width = saved;
}

// A pattern wider than the walk's own stack: the operations met once the
// stack is full are walked on their own, and their subregs still count.
TEST_F(ReloadRecords, ParadoxicalSubregsBeyondTheWalksStackAreNoted) {
  rtx first = gen_reg_rtx(QI), last = gen_reg_rtx(HI);
  rtvec v = new_rtvec(40);
  for (int i = 0; i < 40; i++) {
    rtx inner = i == 0 ? gen_rtx_SUBREG(SI, first, 0) : i == 39 ? gen_rtx_SUBREG(DI, last, 0) : gen_reg_rtx(SI);
    machine_mode mode = mode_of(inner);
    rtvec_elt(v, i) = gen_rtx_fmt_ee(SET, VOID, gen_reg_rtx(mode), gen_rtx_fmt_ee(PLUS, mode, inner, const_int_0));
  }
  rtx pattern = gen_rtx_fmt_E(PARALLEL, VOID, v);
  std::vector<unsigned> widths(size_t(register_count_now()), 0);
  unsigned *saved = pseudo_max_ref_width;
  pseudo_max_ref_width = widths.data();
  note_paradoxical_subregs(pattern);
  EXPECT_EQ(widths[size_t(reg_number(first))], 4u);
  EXPECT_EQ(widths[size_t(reg_number(last))], 8u);
  pseudo_max_ref_width = saved;
}
