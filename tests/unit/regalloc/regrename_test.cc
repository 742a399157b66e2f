// Register renaming and hard-register copy propagation over small
// functions of insns in hard registers, as reload leaves them.
#include "regalloc/regrename.h"

#include <ctime>
#include <random>
#include <regex>

#include "core/toplev.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "tests/unit/regalloc/regalloc_fixture.h"
#include "tree/tree.h"

namespace {

class AfterReload : public RegallocTest {
 protected:
  void SetUp() override {
    RegallocTest::SetUp();
    start({"-O2"});
    current_function_tree = error_mark_tree;
    need_frame_pointer = 1;
  }

  // Builds the graph and the life of the current chain as the pass driver
  // has them after reload, runs the pass and answers its dump.
  std::string run(void (*pass)()) {
    rtx first = chain_first_insn();
    for (rtx insn = first; insn; insn = insn_next(insn))
      for (int r = 0; r < hard_reg_limit; r++)
        if (insn_p(insn) && refers_to_regno_range_p(r, r + 1, insn_pattern(insn), nullptr)) hard_reg_ever_live[r] = 1;
    reload_done = 1;
    rebuild_label_uses(first);
    build_cfg(first);
    analyse_register_life(first, nullptr, PROP_FINAL);
    return stream_text([&](FILE *f) {
      pass_dump_stream = f;
      pass();
      pass_dump_stream = nullptr;
    });
  }

  // The insns with registers as "rN" and frame words as "mBYTES".
  static std::vector<std::string> lines() {
    static const std::regex reg("\\(reg(/[a-z])?:(\\w+) (\\d+) [a-z0-9]+(\\(\\d\\))?( \\[\\d+\\])?\\)");
    static const std::regex word(
        "\\(mem:(\\w+) \\(plus:SI \\(reg/f:SI 6 ebp\\) \\(const_int -(\\d+) \\[0x[0-9a-f]+\\]\\)\\)( \\[[^\\]]*\\])?\\)");
    std::vector<std::string> out;
    for (std::string text : insn_lines()) {
      text = std::regex_replace(text, word, "m$2:$1");
      text = std::regex_replace(text, reg, "r$3:$2");
      out.push_back(text);
    }
    return out;
  }
};

rtx slot(int k, machine_mode mode = SI) { return mem(mode, plus(hard_frame_pointer_reg, cint(-4 * k))); }
rtx add_insn(rtx dest, rtx a, rtx b) {
  return emit_recognised(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(dest, plus(a, b)), flags_clobber())));
}
rtx emit_call() {
  return emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0)));
}

// ---------------------------------------------------------------------
// Copy propagation.

// After a copy of bx into ax, the uses of ax read bx instead, in an
// operand and in an address; the copy is then dead and goes.
TEST_F(AfterReload, UsesOfACopyReadTheOriginalAndTheCopyGoes) {
  emit_recognised(set(hreg(SI, 3), slot(1)));
  emit_recognised(set(hreg(SI, 0), hreg(SI, 3)));
  rtx store = emit_recognised(set(slot(2), hreg(SI, 0)));
  emit_recognised(set(hreg(SI, 1), mem(SI, hreg(SI, 0))));
  emit_recognised(set(slot(3), hreg(SI, 1)));
  std::string dump = run(hard_reg_copy_propagation);
  EXPECT_EQ(lines(), (std::vector<std::string>{"(set r3:SI m4:SI)", "(set m8:SI r3:SI)",
                                               "(set r1:SI (mem:SI r3:SI [0 S4 A8]))", "(set m12:SI r1:SI)"}));
  EXPECT_NE(dump.find("insn " + std::to_string(insn_uid(store)) + ": replaced reg 0 with 3\n"), std::string::npos)
      << dump;
}

// A value copied in SImode and read in a mode of more registers, or read
// wider than the value its original holds, is not propagated.
TEST_F(AfterReload, ACopyIsNotPropagatedIntoAWiderUse) {
  emit_recognised(set(hreg(SI, 3), slot(1)));
  emit_recognised(set(hreg(SI, 0), hreg(SI, 3)));
  emit_recognised(set(slot(3, DI), hreg(DI, 0)));
  emit_recognised(set(hreg(QI, 4), slot(4, QI)));
  emit_recognised(set(hreg(QI, 2), hreg(QI, 4)));
  emit_recognised(set(slot(5), hreg(SI, 2)));
  EXPECT_EQ(run(hard_reg_copy_propagation), "");
  EXPECT_EQ(lines(), (std::vector<std::string>{"(set r3:SI m4:SI)", "(set r0:SI r3:SI)", "(set m12:DI r0:DI)",
                                               "(set r4:QI m16:QI)", "(set r2:QI r4:QI)", "(set m20:SI r2:SI)"}));
}

// A call ends the copies in call-clobbered registers (the copy into cx,
// dead at the call, goes); those in call-saved registers go on.  A store
// into the oldest holder makes the next one the oldest.
TEST_F(AfterReload, CallsAndStoresEndTheCopies) {
  emit_recognised(set(hreg(SI, 3), slot(1)));
  emit_recognised(set(hreg(SI, 2), hreg(SI, 3)));
  emit_recognised(set(hreg(SI, 4), hreg(SI, 3)));
  emit_call();
  emit_recognised(set(slot(2), hreg(SI, 2)));
  emit_recognised(set(slot(3), hreg(SI, 4)));
  emit_recognised(set(hreg(SI, 3), slot(4)));
  emit_recognised(set(slot(5), hreg(SI, 4)));
  run(hard_reg_copy_propagation);
  EXPECT_EQ(lines(), (std::vector<std::string>{"(set r3:SI m4:SI)", "(set r4:SI r3:SI)",
                                               "(call (mem:QI (symbol_ref:SI (\"f\")) [0 S1 A8]) (const_int 0 [0x0]))",
                                               "(set m8:SI r2:SI)", "(set m12:SI r3:SI)", "(set r3:SI m16:SI)",
                                               "(set m20:SI r4:SI)"}));
}

// Copies into the stack pointer, and into the frame pointer while it is
// kept, are not recorded.
TEST_F(AfterReload, CopiesIntoTheStackAndFramePointersAreNotRecorded) {
  emit_recognised(set(hreg(SI, 0), slot(1)));
  emit_recognised(set(stack_pointer_reg, hreg(SI, 0)));
  emit_recognised(set(hreg(SI, 1), mem(SI, stack_pointer_reg)));
  emit_recognised(set(hard_frame_pointer_reg, hreg(SI, 0)));
  emit_recognised(set(hreg(SI, 2), mem(SI, hard_frame_pointer_reg)));
  emit_recognised(set(slot(2), hreg(SI, 1)));
  emit_recognised(set(slot(3), hreg(SI, 2)));
  EXPECT_EQ(run(hard_reg_copy_propagation), "");
}

// A block whose one predecessor falls into it from before starts from that
// block's copies; a join of two predecessors starts with none.
TEST_F(AfterReload, ABlockStartsFromItsOnlyEarlierPredecessor) {
  rtx join = new_code_label();
  emit_recognised(set(hreg(SI, 3), slot(1)));
  emit_recognised(set(hreg(SI, 0), hreg(SI, 3)));
  emit_recognised(set(hreg(CCZ, 17), gen_rtx_fmt_ee(COMPARE, CCZ, hreg(SI, 3), cint(0))));
  rtx test = gen_rtx_fmt_ee(NE, VOID, hreg(CCZ, 17), cint(0));
  rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, test,
                                                         gen_rtx_fmt_u00(LABEL_REF, VOID, join), pc_expr)));
  jump_label(jump) = join;
  emit_recognised(set(slot(2), hreg(SI, 0)));
  emit_label(join);
  emit_recognised(set(slot(3), hreg(SI, 0)));
  run(hard_reg_copy_propagation);
  std::vector<std::string> got = lines();
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[4], "(set m8:SI r3:SI)") << "the fall-through block keeps the copy";
  EXPECT_EQ(got[5], "(set m12:SI r0:SI)") << "the join starts afresh";
}

// ---------------------------------------------------------------------
// Renaming.

// Three values in dx, one after the other.  Each chain moves to the free
// register with the oldest tick, the lowest on equal ticks: the chains,
// taken from the last, go to ax, ax again (its tick is the first) and cx.
// No call-saved register is taken, the function using none.
TEST_F(AfterReload, ChainsTakeTheRegisterChosenLongestAgo) {
  for (int k = 1; k <= 3; k++) {
    emit_recognised(set(hreg(SI, 1), slot(k)));
    add_insn(hreg(SI, 1), hreg(SI, 1), cint(k));
    emit_recognised(set(slot(k + 3), hreg(SI, 1)));
  }
  std::string dump = run(rename_registers_pass);
  EXPECT_NE(dump.find("Register dx (1): 1 [GENERAL_REGS] 2 [GENERAL_REGS] 2 [GENERAL_REGS] 3 [GENERAL_REGS]\n"),
            std::string::npos)
      << dump;
  EXPECT_EQ(std::regex_replace(dump, std::regex("[^\n]*chain[^\n]*\n|Register dx \\(1\\):[^\n]*\n"), ""),
            "\nBasic block 0:\n"
            "Register dx in insn 9, renamed as ax\n"
            "Register dx in insn 6, renamed as ax\n"
            "Register dx in insn 3, renamed as cx\n\n")
      << dump;
  std::vector<std::string> got = lines();
  ASSERT_EQ(got.size(), 9u);
  EXPECT_EQ(got[0], "(set r2:SI m4:SI)");
  EXPECT_EQ(got[1], "(parallel[ (set r2:SI (plus:SI r2:SI (const_int 1 [0x1]))) (clobber r17:CC) ] )");
  EXPECT_EQ(got[2], "(set m16:SI r2:SI)");
  EXPECT_EQ(got[3], "(set r0:SI m8:SI)");
  EXPECT_EQ(got[8], "(set m24:SI r0:SI)");
}

// Two overlapping values: the later one, renamed first, takes ax; the
// earlier one then sees ax taken where they overlap and cx, freed, free.
TEST_F(AfterReload, ARenamedChainHoldsItsNewRegisterForTheChainsAfterIt) {
  emit_recognised(set(hreg(SI, 1), slot(1)));
  emit_recognised(set(hreg(SI, 2), slot(2)));
  emit_recognised(set(slot(3), hreg(SI, 1)));
  emit_recognised(set(slot(4), hreg(SI, 2)));
  std::string dump = run(rename_registers_pass);
  EXPECT_NE(dump.find("Register cx in insn 4, renamed as ax\nRegister dx in insn 3, renamed as cx\n"), std::string::npos)
      << dump;
  EXPECT_EQ(lines(), (std::vector<std::string>{"(set r2:SI m4:SI)", "(set r0:SI m8:SI)", "(set m12:SI r2:SI)",
                                               "(set m16:SI r0:SI)"}));
}

// A value live across a call moves only into a call-saved register (si,
// saved and restored around the body as a prologue and an epilogue
// would), and the 387 registers keep their names.
TEST_F(AfterReload, CallCrossingChainsTakeCallSavedRegistersAndX87RegistersStay) {
  emit_recognised(set(slot(6), hreg(SI, 4)));
  emit_recognised(set(hreg(SI, 3), slot(1)));
  emit_call();
  emit_recognised(set(slot(2), hreg(SI, 3)));
  emit_recognised(set(hreg(SI, 3), slot(5)));
  emit_recognised(set(hreg(SF, 8), slot(3, SF)));
  emit_recognised(set(slot(4, SF), hreg(SF, 8)));
  emit_recognised(set(hreg(SI, 4), slot(6)));
  std::string dump = run(rename_registers_pass);
  EXPECT_NE(dump.find("Register bx in insn 4 crosses a call, renamed as si\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("Register st in insn 7; no available registers\n"), std::string::npos) << dump;
  EXPECT_EQ(lines()[3], "(set m8:SI r4:SI)");
}


// ---------------------------------------------------------------------
// The registers a chain overlaps, against a walk of its block from the
// start for the chain, with the insns as renamed so far and the death
// notes as they were.

void add_stored(rtx x, rtx, void *data) {
  if (code_of(x) == REG)
    *static_cast<hard_reg_set *>(data) |= hard_reg_range(reg_number(x), hard_regno_nregs(reg_number(x), mode_of(x)));
}

void drop_noted(hard_reg_set *set, reg_note_kind kind, rtx insn) {
  for (rtx note = insn_reg_notes(insn); note; note = note_next(note))
    if (note_kind(note) == kind && code_of(note_datum(note)) == REG)
      *set &= ~hard_reg_range(reg_number(note_datum(note)), hard_regno_nregs(reg_number(note_datum(note)), mode_of(note_datum(note))));
}

hard_reg_set walked_overlap(cfg_block *block, const std::vector<rtx> &entry_insns) {
  hard_reg_set live = 0, overlap = 0;
  regset_to_hard_set(&live, block->live_at_start);
  rtx insn = block->head;
  for (size_t i = 0; i < entry_insns.size(); i++) {
    for (; insn != entry_insns[i]; insn = insn_next(insn)) {
      if (!insn_p(insn)) continue;
      drop_noted(&live, REG_DEAD, insn);
      walk_pattern_stores(insn_pattern(insn), add_stored, &live);
      if (i > 0) overlap |= live;
      drop_noted(&live, REG_UNUSED, insn);
    }
    overlap |= live;
    if (i + 1 == entry_insns.size()) walk_pattern_stores(insn_pattern(insn), add_stored, &overlap);
  }
  return overlap;
}

struct overlap_check {
  int chains = 0, mismatches = 0;
  std::string first_mismatch;
};
overlap_check checked;

void compare_with_walk(cfg_block *block, const std::vector<rtx> &entry_insns, hard_reg_set overlapping) {
  checked.chains++;
  hard_reg_set walked = walked_overlap(block, entry_insns);
  if (walked == overlapping) return;
  if (checked.mismatches++ == 0)
    checked.first_mismatch = "chain ending at insn " + std::to_string(insn_uid(entry_insns.back())) + ": found " +
                             std::to_string(overlapping) + ", walk " + std::to_string(walked);
}

class RenameOverlap : public AfterReload {
 protected:
  void SetUp() override {
    AfterReload::SetUp();
    checked = overlap_check();
    rename_overlap_observer = compare_with_walk;
  }
  void TearDown() override {
    rename_overlap_observer = nullptr;
    AfterReload::TearDown();
  }
};

// A value renamed into ax lives on in ax, as the walk sees it, until a
// note names ax: the earlier ax value's death note, left where it was
// when that value moved to cx, is the end.  A value whose last store
// moved away no longer holds its old register there.  Each chain sees
// exactly what the walk sees.
TEST_F(RenameOverlap, StaleNotesAndMovedStoresAsTheWalkSeesThem) {
  emit_recognised(set(hreg(SI, 0), slot(1)));
  emit_recognised(set(hreg(SI, 1), slot(2)));
  emit_recognised(set(slot(3), hreg(SI, 0)));
  add_insn(hreg(SI, 1), hreg(SI, 1), cint(1));
  emit_recognised(set(hreg(SI, 2), slot(4)));
  emit_recognised(set(slot(5), hreg(SI, 1)));
  emit_recognised(set(slot(6), hreg(SI, 2)));
  emit_recognised(set(hreg(DI, 0), slot(8, DI)));
  emit_recognised(set(slot(10, DI), hreg(DI, 0)));
  run(rename_registers_pass);
  EXPECT_EQ(checked.mismatches, 0) << checked.first_mismatch;
  EXPECT_GE(checked.chains, 4);
}

// Random blocks of loads, stores, in-place adds, copies, double-word
// values, calls and a branch to a join that starts with live registers.
TEST_F(RenameOverlap, RandomBlocksOverlapWhatTheWalkFinds) {
  const int regs[] = {0, 1, 2, 3, 4, 5};
  int renamed = 0;
  for (unsigned seed = 1; seed <= 1000; seed++) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto reg = [&] { return hreg(SI, regs[pick(6)]); };
    int length = 8 + pick(30), branch_at = pick(2) ? pick(length) : -1;
    rtx join = nullptr;
    for (int k = 0; k < length; k++) {
      if (k == branch_at) {
        join = new_code_label();
        rtx r = reg();
        emit_recognised(set(hreg(CCZ, 17), gen_rtx_fmt_ee(COMPARE, CCZ, r, cint(0))));
        rtx test = gen_rtx_fmt_ee(NE, VOID, hreg(CCZ, 17), cint(0));
        rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, test,
                                                               gen_rtx_fmt_u00(LABEL_REF, VOID, join), pc_expr)));
        jump_label(jump) = join;
      }
      if (join && k == (branch_at + length) / 2 + 1) emit_label(join);
      switch (pick(9)) {
        case 0:
        case 1:
          emit_recognised(set(reg(), slot(1 + pick(6))));
          break;
        case 2:
        case 3:
          emit_recognised(set(slot(1 + pick(6)), reg()));
          break;
        case 4: {
          rtx r = reg();
          add_insn(r, r, pick(2) ? cint(pick(9)) : reg());
          break;
        }
        case 5:
          emit_recognised(set(reg(), reg()));
          break;
        case 6: {
          int pair = 2 * pick(3);  // ax:dx, cx:bx, si:di
          if (pick(2))
            emit_recognised(set(hreg(DI, pair), slot(8 + 2 * pick(3), DI)));
          else
            emit_recognised(set(slot(8 + 2 * pick(3), DI), hreg(DI, pair)));
          break;
        }
        case 7:
          if (pick(3) == 0) emit_call();
          break;
        default:
          emit_recognised(set(mem(SI, reg()), reg()));
          break;
      }
    }
    for (int r : regs) emit_recognised(set(slot(20 + r), hreg(SI, r)));
    std::string dump = run(rename_registers_pass);
    for (size_t at = dump.find(", renamed as"); at != std::string::npos; at = dump.find(", renamed as", at + 1))
      renamed++;
    ASSERT_EQ(checked.mismatches, 0) << "seed " << seed << ": " << checked.first_mismatch << "\n" << dump;
    next_function();
    need_frame_pointer = 1;
    for (int r = 0; r < hard_reg_limit; r++) hard_reg_ever_live[r] = 0;
  }
  EXPECT_GT(checked.chains, 1000);
  EXPECT_GT(renamed, 300);
}

// A block of tens of thousands of insns is renamed without a walk from
// the block's start per chain: sixteen times the values take about sixteen
// times as long, where such walks would take about 256 times. Processor
// time, so that other work on the machine does not count, and a wide
// margin for the caches of the larger block.
TEST_F(AfterReload, ALongBlockIsRenamedInLinearTime) {
  // The processor time of renaming a block of `values` values, each loaded
  // while the one before is still live; most of them are renamed.
  auto rename_long_block = [this](int values) {
    const int regs[] = {0, 1, 2, 4};
    for (int k = 0; k < values; k++) {
      emit_recognised(set(hreg(SI, regs[k % 4]), slot(1 + k % 5)));
      if (k >= 1) emit_recognised(set(slot(8 + k), hreg(SI, regs[(k - 1) % 4])));
    }
    emit_recognised(set(slot(8 + values), hreg(SI, regs[(values - 1) % 4])));
    static double seconds;
    std::string dump = run([] {
      std::clock_t start = std::clock();
      rename_registers_pass();
      seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    });
    int renamed = 0;
    for (size_t at = dump.find(", renamed as"); at != std::string::npos; at = dump.find(", renamed as", at + 1))
      renamed++;
    EXPECT_GT(renamed, values / 2) << values;
    return seconds;
  };
  double small = rename_long_block(1875);
  next_function();
  need_frame_pointer = 1;
  for (int r = 0; r < hard_reg_limit; r++) hard_reg_ever_live[r] = 0;
  double large = rename_long_block(30000);
  EXPECT_LT(large, 64 * small) << "1875 values: " << small << " s, 30000 values: " << large << " s";
}

}  // namespace
