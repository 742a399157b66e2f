// Saves of call-clobbered registers around calls: what is saved, in which
// mode, where the restores go, and the internal checks of the walk.  The
// functions put a pseudo that crosses calls into a call-clobbered general
// register by hand, as global allocation may.
#include "regalloc/caller-save.h"

#include <deque>
#include <string>
#include <vector>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "regalloc/global.h"
#include "regalloc/local-alloc.h"
#include "regalloc/regclass.h"
#include "regalloc/reload1.h"
#include "rtl/cfg.h"
#include "rtl/recog.h"
#include "tests/unit/regalloc/regalloc_fixture.h"
#include "tree/tree.h"

namespace {

class CallerSaves : public RegallocTest {
 protected:
  void SetUp() override {
    RegallocTest::SetUp();
    begin({});
  }
  // A fresh function of an -O2 compilation with the extra options.
  void begin(std::vector<std::string> words) {
    words.insert(words.begin(), "-O2");
    start(words);
    init_caller_save();
    current_function_tree = error_mark_tree;
  }
  // A word of memory of its own (outside the frame, so that no store to
  // it is dead).
  rtx word(machine_mode mode = SI) {
    names.push_back("g" + std::to_string(names.size()));
    return mem(mode, gen_rtx_fmt_s(SYMBOL_REF, SI, names.back().c_str()));
  }
  std::deque<std::string> names;  // the symbols keep pointers into it
  static rtx call(rtx value = nullptr) {
    rtx target = gen_rtx_fmt_ee(CALL, VOID, mem(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "f")), cint(0));
    rtx insn = emit_call_insn(value ? set(value, target) : target);
    EXPECT_GE(recognize_insn_cached(insn), 0);
    return insn;
  }
  // Local allocation, then the pseudo goes into the hard register.
  static void allocate_by_hand(rtx pseudo, int hard) {
    prepare_allocation();
    local_register_alloc();
    pseudo_hard_reg[reg_number(pseudo)] = int16_t(hard);
    caller_saves_needed = 1;
  }
  // Reload as global allocation runs it.
  static void run_reload() {
    rtx first = chain_first_insn();
    build_insn_chain(first);
    EXPECT_EQ(reload(first, 1), 0);
  }
  // The insn chain with the saves of one walk, for the internal checks.
  static void walk_once() {
    build_insn_chain(chain_first_insn());
    clear_save_slots();
    allocate_save_slots();
    save_call_clobbered_regs();
  }
  static insn_chain_record *record_of(rtx insn) {
    for (insn_chain_record *c = insn_chain_head; c; c = c->next)
      if (c->insn == insn) return c;
    return nullptr;
  }
  // Each insn of the function: "save", "restore", "call", "jump" or
  // "other".
  static std::vector<std::string> shape() {
    std::vector<std::string> kinds;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
      if (!insn_p(insn) || code_of(insn_pattern(insn)) == USE || code_of(insn_pattern(insn)) == CLOBBER) continue;
      if (code_of(insn) == CALL_INSN || code_of(insn) == JUMP_INSN) {
        kinds.push_back(code_of(insn) == CALL_INSN ? "call" : "jump");
        continue;
      }
      // The save slots are in the frame's alias set, the other words not.
      rtx set = insn_single_set(insn);
      auto slot = [](rtx x) { return code_of(x) == MEM && mem_alias_set(x) == frame_alias_set(); };
      if (set && slot(set_dest(set)) && code_of(set_src(set)) == REG)
        kinds.push_back("save");
      else if (set && slot(set_src(set)) && code_of(set_dest(set)) == REG)
        kinds.push_back("restore");
      else
        kinds.push_back("other");
    }
    return kinds;
  }
};

// p in ax lives across two calls in a row: one store before the first, no
// restore between them, one load just before the use after the second.
TEST_F(CallerSaves, TwoCallsInARowShareOneSaveAndTheRestoreWaitsForTheUse) {
  rtx p = gen_reg_rtx(SI);
  emit_recognised(set(p, word()));
  call();
  call();
  emit_recognised(set(word(), cint(7)));
  emit_recognised(set(word(), p));
  allocate_by_hand(p, 0);
  run_reload();
  EXPECT_EQ(shape(), (std::vector<std::string>{"other", "save", "call", "call", "other", "restore", "other"}));
}

// A value live to the end of its block is restored before the block's
// jump (after the compare that the jump tests: the load leaves the flags
// alone), or after the block's last insn when that is no jump.
TEST_F(CallerSaves, TheBlockEndRestoresWhatIsStillSaved) {
  rtx p = gen_reg_rtx(SI);
  rtx label = new_code_label();
  emit_recognised(set(p, word()));
  call();
  emit_recognised(set(hreg(CCZ, 17), gen_rtx_fmt_ee(COMPARE, CCZ, word(), cint(0))));
  rtx test = gen_rtx_fmt_ee(NE, VOID, hreg(CCZ, 17), cint(0));
  rtx target = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
  jump_label(emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, test, target, pc_expr)))) = label;
  call();
  emit_recognised(set(word(), cint(1)));
  emit_label(label);
  emit_recognised(set(word(), p));
  allocate_by_hand(p, 0);
  run_reload();
  EXPECT_EQ(shape(), (std::vector<std::string>{"other", "save", "call", "other", "restore", "jump", "save", "call",
                                               "other", "restore", "other"}));
}

// An HImode value is saved as a whole word except when tuning for the
// i686 family; a QImode value is saved in its own mode in ax.
TEST_F(CallerSaves, NarrowValuesAreSavedInTheModeTheTuningPrefers) {
  static const struct {
    const char *cpu;
    machine_mode mode;
    machine_mode saved_as;
  } rows[] = {{nullptr, HI, SI}, {"-mcpu=pentiumpro", HI, HI}, {"-mcpu=i686", HI, HI},
              {nullptr, QI, QI}, {nullptr, SI, SI}};
  for (const auto &row : rows) {
    begin(row.cpu ? std::vector<std::string>{row.cpu} : std::vector<std::string>{});
    rtx p = gen_reg_rtx(row.mode);
    emit_recognised(set(p, word(row.mode)));
    call();
    emit_recognised(set(word(row.mode), p));
    allocate_by_hand(p, 0);
    run_reload();
    machine_mode saved = VOID, restored = VOID;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) {
      rtx s = insn_p(insn) ? insn_single_set(insn) : nullptr;
      if (!s) continue;
      rtx next = next_real_insn(insn), prev = prev_real_insn(insn);
      if (code_of(set_dest(s)) == MEM && next && code_of(next) == CALL_INSN) saved = mode_of(set_dest(s));
      if (code_of(set_src(s)) == MEM && prev && code_of(prev) == CALL_INSN) restored = mode_of(set_src(s));
    }
    EXPECT_EQ(saved, row.saved_as) << (row.cpu ? row.cpu : "") << " mode " << row.mode;
    EXPECT_EQ(restored, row.saved_as) << (row.cpu ? row.cpu : "") << " mode " << row.mode;
  }
}

// What the call sets is its own value after it: the register is not
// saved.  flags and fpsr cannot be saved and are call-fixed.
TEST_F(CallerSaves, TheCallsOwnValueFlagsAndFpsrAreNeverSaved) {
  EXPECT_TRUE(hard_reg_is_call_fixed[17]);
  EXPECT_TRUE(hard_reg_is_call_fixed[18]);
  EXPECT_TRUE(hard_reg_set_test(call_fixed_set, 17));
  EXPECT_FALSE(hard_reg_is_call_fixed[0]);
  EXPECT_FALSE(hard_reg_is_call_fixed[8]);

  rtx p = gen_reg_rtx(SI);
  emit_recognised(set(p, word()));
  rtx value_call = call(hreg(SI, 0));
  rtx plain_call = call();
  emit_recognised(set(word(), p));
  allocate_by_hand(p, 0);
  build_insn_chain(chain_first_insn());
  // flags and fpsr as if live across both calls.
  for (rtx c : {value_call, plain_call}) {
    bitmap_add_bit(record_of(c)->live_through_set, 17);
    bitmap_add_bit(record_of(c)->live_through_set, 18);
  }
  clear_save_slots();
  allocate_save_slots();
  save_call_clobbered_regs();
  // No save before the call that sets ax; one before the next call.
  EXPECT_EQ(shape(), (std::vector<std::string>{"other", "call", "save", "call", "restore", "other"}));
  for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn))
    if (insn_p(insn)) {
      std::string text = flat(insn_pattern(insn));
      EXPECT_EQ(text.find("flags"), std::string::npos) << text;
      EXPECT_EQ(text.find("fpsr"), std::string::npos) << text;
    }
  for (insn_chain_record *c = insn_chain_head; c; c = c->next)
    if (c->flags & CHAIN_CALLER_SAVE_INSN) EXPECT_EQ(insn_icode(c->insn) >= 0, true);
}

// The new records: a save before an insn sees what dies in that insn as
// live; a restore after an insn sees what the insn sets.
TEST_F(CallerSaves, InsertedRecordsCarryTheLiveSetsOfTheirNeighbours) {
  rtx p = gen_reg_rtx(SI);
  emit_recognised(set(p, word()));
  rtx c = call();
  rtx load = emit_recognised(set(hreg(SI, 1), word()));
  emit_recognised(set(word(), hreg(SI, 1)));
  rtx last = emit_recognised(set(word(), p));
  allocate_by_hand(p, 0);
  add_note(c, REG_DEAD, hreg(SI, 2));
  build_insn_chain(chain_first_insn());
  insn_chain_record *at_call = record_of(c), *at_load = record_of(load), *at_last = record_of(last);
  insn_chain_record *before = insert_one_insn(at_call, true, 5, gen_rtx_fmt_e(USE, VOID, cint(0)));
  insn_chain_record *after = insert_one_insn(at_load, false, 6, gen_rtx_fmt_e(USE, VOID, cint(1)));
  insn_chain_record *at_end = insert_one_insn(at_last, false, 7, gen_rtx_fmt_e(USE, VOID, cint(2)));
  EXPECT_EQ(before->next, at_call);
  EXPECT_EQ(at_call->prev, before);
  EXPECT_EQ(insn_next(before->insn), c);
  EXPECT_TRUE(bitmap_test_bit(before->live_through_set, 2)) << "cx dies in the call";
  EXPECT_TRUE(bitmap_test_bit(before->live_through_set, reg_number(p)));
  EXPECT_FALSE(bitmap_test_bit(at_call->live_through_set, 2));
  EXPECT_EQ(after->prev, at_load);
  EXPECT_EQ(at_load->next, after);
  EXPECT_EQ(insn_prev(after->insn), load);
  EXPECT_TRUE(bitmap_test_bit(after->live_through_set, 1)) << "dx is set by the load";
  EXPECT_FALSE(bitmap_test_bit(at_load->live_through_set, 1));
  EXPECT_EQ(at_end->next, nullptr);
  EXPECT_EQ(basic_block_at(0)->end, at_end->insn);
  for (insn_chain_record *r : {before, after, at_end}) {
    EXPECT_EQ(r->flags, CHAIN_CALLER_SAVE_INSN);
    EXPECT_EQ(r->block, 0);
    EXPECT_EQ(bitmap_lowest_bit(r->dies_or_set), -1);
  }
  EXPECT_EQ(insn_icode(before->insn), 5);
  EXPECT_EQ(insn_icode(after->insn), 6);
}

// The internal checks of the walk, each with its own broken chain.
TEST_F(CallerSaves, BrokenChainsAreInternalErrors) {
  rtx p = gen_reg_rtx(SI);
  emit_recognised(set(p, word()));
  rtx c = call();
  emit_recognised(set(word(), p));
  allocate_by_hand(p, 0);
  EXPECT_DEATH(
      {
        global_diag_buffer->stream = stderr;
        walk_once();
        save_call_clobbered_regs();
      },
      "Internal compiler error in save_call_clobbered_regs, at caller-save.c:369");
  EXPECT_DEATH(
      {
        global_diag_buffer->stream = stderr;
        pseudo_hard_reg[reg_number(p)] = -1;
        build_insn_chain(chain_first_insn());
        bitmap_add_bit(record_of(c)->live_through_set, reg_number(p));
        save_call_clobbered_regs();
      },
      "Internal compiler error in save_call_clobbered_regs, at caller-save.c:434");
  EXPECT_DEATH(
      {
        global_diag_buffer->stream = stderr;
        build_insn_chain(chain_first_insn());
        clear_save_slots();
        save_call_clobbered_regs();
      },
      "Internal compiler error in insert_save, at caller-save.c:724");
  EXPECT_DEATH(
      {
        global_diag_buffer->stream = stderr;
        add_note(c, REG_DEAD, gen_rtx_SUBREG(SI, gen_reg_rtx(DI), 0));
        walk_once();
      },
      "Internal compiler error in insert_one_insn, at caller-save.c:824");
}

}  // namespace
