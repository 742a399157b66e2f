// Iteration counts, final values and the register helpers of the
// unroller's analysis over hand-built loops: a begin note, a label, the
// body, a closing conditional jump back to the label and the end note,
// with the biv classes filled in as giv finding leaves them.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "opt/loop.h"
#include "regalloc/regclass.h"
#include "rtl/cfgloop.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }

class LoopCount : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 12);
  }
  void TearDown() override {
    finish();
    close_function();
    DriverState::TearDown();
  }
  // The begin note and the label the body starts at.
  void open_loop() {
    the_loop = cfg_loop{};
    the_loop.info = &info;
    the_loop.start = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
    label = emit_label(new_code_label());
  }
  // A jump back to the label while (code reg bound) holds, the end note,
  // and a note the loop's exit code goes before; then the insns are
  // numbered and the tables made as the loop optimiser has them.
  rtx close_loop(rtx_code code, rtx reg, rtx bound) {
    rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
    rtx cond = gen_rtx_fmt_ee(code, VOID, reg, bound);
    rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, ref, pc_expr)));
    jump_label(jump) = label;
    label_uses(label)++;
    the_loop.end = emit_note(nullptr, NOTE_INSN_LOOP_END);
    the_loop.scan_start = label;
    return jump;
  }
  void number() {
    the_loop.sink = insn_next(the_loop.end) ? insn_next(the_loop.end) : emit_note(nullptr, NOTE_INSN_DELETED);
    luids.assign(size_t(insn_uid_limit()) + 1, 0);
    int luid = 0;
    for (rtx insn = chain_first_insn(); insn; insn = insn_next(insn)) luids[size_t(insn_uid(insn))] = ++luid;
    uid_to_luid = luids.data();
    luid_map_size = insn_uid_limit();
    last_luid = luid + 1;
    regs_before_loop = regs_scanned_limit = register_count_now();
    reg_scan_insns(chain_first_insn(), register_count_now(), 0);
    iv.assign(size_t(regs_before_loop), reg_iv_entry{});
    info.iv_table.entries = iv.data();
    info.iv_table.count = regs_before_loop;
    // Every register is invariant unless a test says otherwise.
    regs.assign(size_t(regs_before_loop), loop_register_entry{});
    info.reg_table.entries = regs.data();
    info.reg_table.count = info.reg_table.capacity = regs_before_loop;
  }
  // A biv class of one update `insn` adding `step` to reg, from `initial`.
  biv_class_record *biv(rtx reg, rtx insn, rtx step, rtx initial) {
    updates.push_back(new induction_record{});
    induction_record *u = updates.back();
    u->insn = insn;
    u->src_reg = u->dest_reg = reg;
    u->mode = mode_of(reg);
    u->mult_val = const_int_1;
    u->add_val = step;
    u->always_computable = u->always_executed = 1;
    classes.push_back(new biv_class_record{});
    biv_class_record *bl = classes.back();
    bl->regno = reg_number(reg);
    bl->biv_count = 1;
    bl->increments = u;
    bl->initial_value = initial;
    bl->next = info.iv_table.class_list;
    info.iv_table.class_list = bl;
    iv[size_t(reg_number(reg))] = reg_iv_entry{IV_BASIC, bl};
    regs[size_t(reg_number(reg))].set_in_loop = 1;
    return bl;
  }
  void finish() {
    for (auto *u : updates) delete u;
    for (auto *c : classes) delete c;
    updates.clear();
    classes.clear();
    info = loop_info_record{};
    uid_to_luid = nullptr;
    luid_map_size = 0;
    loop_dump_file = nullptr;
  }
  // The count, with the dump's text.
  uint32_t count(std::string *text = nullptr) {
    char *buffer = nullptr;
    size_t size = 0;
    loop_dump_file = open_memstream(&buffer, &size);
    uint32_t n = loop_iterations(&the_loop);
    std::fclose(loop_dump_file);
    loop_dump_file = nullptr;
    if (text) *text = buffer ? buffer : "";
    std::free(buffer);
    return n;
  }
  // A counting loop: reg from initial, stepping by step, looping while
  // (code reg bound).
  void counting_loop(rtx_code code, int32_t initial, int32_t step, int32_t bound) {
    open_loop();
    emit_insn(use(r(1)));
    rtx update = emit_insn(set(r(0), plus(r(0), cint(step))));
    close_loop(code, r(0), cint(bound));
    number();
    biv(r(0), update, cint(step), cint(initial));
  }

  cfg_loop the_loop{};
  loop_info_record info{};
  rtx label = nullptr;
  std::vector<int> luids;
  std::vector<reg_iv_entry> iv;
  std::vector<loop_register_entry> regs;
  std::vector<induction_record *> updates;
  std::vector<biv_class_record *> classes;
};

// The count of a biv loop from its comparison, start, step and bound:
// steps that do not meet an undirected bound give no count, nor do loops
// that would wrap round or leave at once.
TEST_F(LoopCount, CountsOfCountingLoops) {
  struct {
    const char *name;
    rtx_code code;
    int32_t initial, step, bound;
    uint32_t expected;
    const char *last_message;  // null: no message for the answer
  } cases[] = {
      {"lt, remainder", LT, 0, 3, 10, 4, nullptr},
      {"le", LE, 0, 1, 9, 10, nullptr},
      {"ne down, no multiple", NE, 10, -3, 0, 0, nullptr},
      {"ne down, multiple", NE, 12, -3, 0, 4, nullptr},
      {"gt, no multiple", GT, 10, -3, 0, 0, nullptr},
      {"gt, multiple", GT, 10, -2, 0, 5, nullptr},
      {"gt rising runs once", GT, 0, 1, 10, 0, "Loop iterations: Not normal loop.\n"},
      {"ltu down from 0 to a negative bound", LTU, 0, -1, -5, 0, "Loop iterations: Not normal loop.\n"},
      {"lt the wrong way", LT, 10, 1, 0, 0, "Loop iterations: Not normal loop.\n"},
      {"ltu wrapping past the bound", LTU, int32_t(0xfffffff0u), 0x10, -1, 0, nullptr},
      {"geu", GEU, 10, -1, 1, 10, nullptr},
      {"eq", EQ, 0, 1, 10, 0, "Loop iterations: EQ comparison loop.\n"},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    finish();
    close_function();
    fresh();
    open_function({"-O2"}, 12);
    counting_loop(c.code, c.initial, c.step, c.bound);
    std::string text;
    EXPECT_EQ(count(&text), c.expected);
    EXPECT_EQ(info.iteration_count, c.expected);
    EXPECT_EQ(info.unroll_factor, 1u);
    if (c.last_message)
      EXPECT_EQ(text, c.last_message);
    else
      EXPECT_EQ(text, "");
  }
}

// What the analysis records of the counting test, whatever the count.
TEST_F(LoopCount, IterationDataAreRecorded) {
  // The jump's condition comes canonical: i <= 9 is i < 10.
  counting_loop(LE, 0, 2, 9);
  EXPECT_EQ(count(), 5u);
  EXPECT_EQ(info.iter_register, r(0));
  EXPECT_EQ(info.iter_compare_code, LT);
  EXPECT_EQ(int_value(info.iter_compare_value), 10);
  EXPECT_EQ(int_value(info.iter_final_value), 10);
  EXPECT_EQ(int_value(info.iter_initial_value), 0);
  EXPECT_EQ(int_value(info.iter_step), 2);
  EXPECT_EQ(int_value(info.iter_final_equiv), 10);
}

// A bound held in a register takes the constant it was given before the
// loop; a register start equal to the bound's register plus a constant
// cancels only behind a copied exit test (the vtop note).
TEST_F(LoopCount, BoundsFromBeforeTheLoop) {
  emit_insn(set(r(1), cint(20)));
  open_loop();
  rtx update = emit_insn(set(r(0), plus(r(0), cint(4))));
  close_loop(LT, r(0), r(1));
  number();
  biv(r(0), update, cint(4), cint(0));
  EXPECT_EQ(count(), 5u);
  EXPECT_EQ(info.iter_compare_value, r(1));

  finish();
  close_function();
  fresh();
  open_function({"-O2"}, 12);
  emit_insn(set(r(1), plus(r(2), cint(6))));
  open_loop();
  the_loop.vtop = emit_note(nullptr, NOTE_INSN_LOOP_VTOP);
  update = emit_insn(set(r(0), plus(r(0), cint(1))));
  close_loop(LT, r(0), r(1));
  number();
  biv(r(0), update, cint(1), r(2));
  EXPECT_EQ(count(), 6u);
  EXPECT_EQ(int_value(info.iter_initial_equiv), 0);
  EXPECT_EQ(int_value(info.iter_final_equiv), 6);
  the_loop.vtop = nullptr;
  std::string text;
  EXPECT_EQ(count(&text), 0u);
  EXPECT_EQ(text, "Loop iterations: Initial value not constant (reg 60).\n");
}

// A giv compared at the bottom, computed before its biv's update: the
// update has not reached it at the first test, so its start is biased.
// do { g = i; i++; } while (g < 9) from i = 6 runs 4 times.
TEST_F(LoopCount, GivIteratorIsBiasedByLaterUpdates) {
  open_loop();
  rtx giv_insn = emit_insn(set(r(1), r(0)));
  rtx update = emit_insn(set(r(0), plus(r(0), cint(1))));
  close_loop(LT, r(1), cint(9));
  number();
  biv_class_record *bl = biv(r(0), update, cint(1), cint(6));
  induction_record g{};
  g.insn = giv_insn;
  g.src_reg = r(0);
  g.dest_reg = r(1);
  g.mode = SI;
  g.giv_kind = 1;
  g.mult_val = const_int_1;
  g.add_val = const_int_0;
  g.always_computable = g.always_executed = 1;
  bl->givs = &g;
  iv[size_t(reg_number(r(1)))] = reg_iv_entry{IV_GENERAL, &g};
  std::string text;
  EXPECT_EQ(count(&text), 4u);
  EXPECT_EQ(text, "Loop iterations: Giv iterator, initial value bias -1.\n");
  g.maybe_multiple = 1;
  EXPECT_EQ(count(&text), 0u);
  EXPECT_EQ(text, "Loop iterations: General induction var not set once in each iteration.\n");
}

// The refusals before any value is looked at.
TEST_F(LoopCount, RefusalMessages) {
  // No jump before the end note.
  open_loop();
  emit_insn(set(r(0), plus(r(0), cint(1))));
  the_loop.end = emit_note(nullptr, NOTE_INSN_LOOP_END);
  number();
  std::string text;
  EXPECT_EQ(count(&text), 0u);
  EXPECT_EQ(text, "Loop iterations: No final conditional branch found.\n");

  // A register that is no induction variable.
  finish();
  close_function();
  fresh();
  open_function({"-O2"}, 12);
  open_loop();
  emit_insn(set(r(0), r(3)));
  close_loop(LT, r(0), cint(10));
  number();
  EXPECT_EQ(count(&text), 0u);
  EXPECT_EQ(text, "Loop iterations: Not basic or general induction var.\n");

  // A biv updated on some iterations only; a step held in a register
  // whose value is not known.
  finish();
  close_function();
  fresh();
  open_function({"-O2"}, 12);
  open_loop();
  rtx update = emit_insn(set(r(0), plus(r(0), r(2))));
  close_loop(LT, r(0), cint(10));
  number();
  biv_class_record *bl = biv(r(0), update, r(2), cint(0));
  EXPECT_EQ(count(&text), 0u);
  EXPECT_EQ(text, "Loop iterations: Increment value not constant (reg 60).\n");
  bl->increments->always_executed = 0;
  EXPECT_EQ(count(&text), 0u);
  EXPECT_EQ(text, "Loop iterations: Basic induction var not set once in each iteration.\n");
}

TEST_F(LoopCount, MultiplyAdd) {
  EXPECT_EQ(int_value(fold_rtx_mult_add(cint(3), cint(4), cint(5), SI)), 17);
  EXPECT_EQ(fold_rtx_mult_add(r(0), const_int_1, const_int_0, SI), r(0));
  rtx x = fold_rtx_mult_add(cint(2), r(0), cint(3), SI);
  ASSERT_EQ(code_of(x), PLUS);
  EXPECT_EQ(code_of(rtx_op(x, 1)), CONST_INT) << "the constant goes second";
  EXPECT_EQ(int_value(rtx_op(x, 1)), 3);
  EXPECT_EQ(rtx_op(rtx_op(x, 0), 0), r(0)) << "the product, as the simplifier leaves it";
}

TEST_F(LoopCount, RegisterTerms) {
  EXPECT_EQ(common_register_term(plus(r(0), r(1)), plus(r(2), r(1))), r(1));
  EXPECT_EQ(common_register_term(r(0), plus(r(0), cint(5))), r(0));
  EXPECT_EQ(common_register_term(r(0), r(1)), nullptr);
  EXPECT_EQ(common_register_term(cint(0), r(1)), nullptr);
  EXPECT_EQ(subtract_reg_term(r(0), r(0)), const_int_0);
  EXPECT_EQ(int_value(subtract_reg_term(plus(r(0), cint(5)), r(0))), 5);
  EXPECT_EQ(subtract_reg_term(plus(r(2), r(0)), r(0)), r(2));
}

// Whether a register is read on some way out of the loop before it is set.
TEST_F(LoopCount, RegisterUnusedAfterTheLoop) {
  struct {
    const char *name;
    int after;  // 0 a read, 1 a set, 2 a conditional jump, 3 a jump then a set, 4 a set that reads it
    int expected;
  } cases[] = {
      {"read", 0, 0}, {"set", 1, 1}, {"conditional jump", 2, 0}, {"jump then set", 3, 1}, {"set reading it", 4, 0},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    finish();
    close_function();
    fresh();
    open_function({"-O2"}, 12);
    open_loop();
    emit_insn(set(r(0), plus(r(0), cint(1))));
    close_loop(LT, r(0), cint(10));
    switch (c.after) {
      case 0:
        emit_insn(use(r(0)));
        break;
      case 1:
        emit_insn(set(r(0), r(3)));
        emit_insn(use(r(0)));
        break;
      case 2: {
        rtx other = new_code_label();
        rtx cond = gen_rtx_fmt_ee(EQ, VOID, r(3), cint(0));
        rtx j = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond,
                                                            gen_rtx_fmt_u00(LABEL_REF, VOID, other), pc_expr)));
        jump_label(j) = other;
        emit_insn(set(r(0), r(3)));
        emit_label(other);
        break;
      }
      case 3: {
        rtx away = new_code_label();
        rtx j = emit_jump_insn(gen_jump(away));
        jump_label(j) = away;
        emit_barrier();
        emit_insn(use(r(0)));
        emit_label(away);
        emit_insn(set(r(0), r(3)));
        break;
      }
      case 4:
        emit_insn(set(r(0), plus(r(0), cint(1))));
        break;
    }
    number();
    EXPECT_EQ(reg_unused_after_loop(&the_loop, r(0)), c.expected);
  }
}

// An exit label of the loop is a way out too; exits the chain does not
// list (of inner loops) make the answer no.
TEST_F(LoopCount, RegisterUnusedAtEveryExit) {
  rtx out = new_code_label();
  open_loop();
  rtx cond = gen_rtx_fmt_ee(EQ, VOID, r(3), cint(0));
  rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, out);
  rtx j = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, ref, pc_expr)));
  jump_label(j) = out;
  emit_insn(set(r(0), plus(r(0), cint(1))));
  close_loop(LT, r(0), cint(10));
  emit_insn(set(r(0), r(3)));
  emit_label(out);
  emit_insn(use(r(0)));
  number();
  EXPECT_EQ(reg_unused_after_loop(&the_loop, r(0)), 1) << "the exit is not listed yet: the fall-through alone";
  the_loop.exit_count = 1;
  EXPECT_EQ(reg_unused_after_loop(&the_loop, r(0)), 0) << "one exit, unlisted";
  the_loop.exit_labels = ref;
  EXPECT_EQ(reg_unused_after_loop(&the_loop, r(0)), 0) << "read after the exit label";
  EXPECT_EQ(reg_unused_after_loop(&the_loop, r(1)), 1);
}

// A biv's value after the loop: computed from the count when the loop
// only falls out of its end, else known not to matter, else unknown.
TEST_F(LoopCount, FinalValueOfABiv) {
  open_loop();
  rtx update = emit_insn(set(r(0), plus(r(0), cint(3))));
  close_loop(LT, r(0), cint(10));
  emit_insn(use(r(0)));
  number();
  biv_class_record *bl = biv(r(0), update, cint(3), cint(0));
  ASSERT_EQ(count(), 4u);
  char *buffer = nullptr;
  size_t size = 0;
  loop_dump_file = open_memstream(&buffer, &size);
  rtx value = biv_final_value(&the_loop, bl);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(code_of(value), REG);
  // The loop now has an exit: the value is not computed, and the biv is
  // read after the loop.
  the_loop.exit_count = 1;
  EXPECT_EQ(biv_final_value(&the_loop, bl), nullptr);
  std::fclose(loop_dump_file);
  loop_dump_file = nullptr;
  EXPECT_EQ(std::string(buffer), "Final biv value for " + std::to_string(reg_number(r(0))) + ", calculated.\n");
  std::free(buffer);
  // The exit code computes 3 x 4 + 0 into the new register.
  bool found = false;
  for (rtx insn = insn_next(the_loop.end); insn; insn = insn_next(insn))
    if (insn_p(insn) && insn_single_set(insn) && set_dest(insn_single_set(insn)) == value) found = true;
  EXPECT_TRUE(found);
}

// A jump after an insn that goes back before it makes the insn run more
// than once per iteration; the loop's own closing jump does not.
TEST_F(LoopCount, JumpBackAfterAnInsn) {
  open_loop();
  rtx first = emit_insn(set(r(1), r(2)));
  rtx inner = emit_label(new_code_label());
  rtx second = emit_insn(set(r(3), r(2)));
  rtx cond = gen_rtx_fmt_ee(EQ, VOID, r(3), cint(0));
  rtx j = emit_jump_insn(
      set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, gen_rtx_fmt_u00(LABEL_REF, VOID, inner), pc_expr)));
  jump_label(j) = inner;
  rtx third = emit_insn(set(r(4), r(2)));
  close_loop(LT, r(0), cint(10));
  number();
  EXPECT_EQ(jump_back_after_insn(&the_loop, first), 0);
  EXPECT_EQ(jump_back_after_insn(&the_loop, second), 1);
  EXPECT_EQ(jump_back_after_insn(&the_loop, third), 0);
  // A jump made later counts: to the loop's label, after the third insn.
  rtx back = emit_jump_insn_after(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, copy_rtx(cond),
                                                               gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr)),
                                  third);
  jump_label(back) = label;
  EXPECT_EQ(jump_back_after_insn(&the_loop, third), 1);
  EXPECT_EQ(jump_back_after_insn(&the_loop, first), 1);
  EXPECT_EQ(jump_back_after_insn(&the_loop, label), 0) << "the label itself is not before it";
}

}  // namespace

namespace {

// A giv's value after the loop: from its biv's final value less the
// updates after the giv insn when the count is known and the loop only
// falls out of its end; known not to matter when the register is dead.
TEST_F(LoopCount, FinalValueOfAGiv) {
  open_loop();
  rtx giv_insn = emit_insn(set(r(1), gen_rtx_fmt_ee(MULT, SI, r(0), cint(4))));
  rtx update = emit_insn(set(r(0), plus(r(0), cint(1))));
  close_loop(LT, r(0), cint(10));
  emit_insn(set(r(1), r(3)));
  number();
  biv_class_record *bl = biv(r(0), update, cint(1), cint(0));
  induction_record g{};
  g.insn = giv_insn;
  g.src_reg = r(0);
  g.dest_reg = r(1);
  g.mode = SI;
  g.giv_kind = 1;
  g.mult_val = cint(4);
  g.add_val = const_int_0;
  g.always_computable = g.always_executed = 1;
  bl->givs = &g;
  ASSERT_EQ(count(), 10u);
  char *buffer = nullptr;
  size_t size = 0;
  loop_dump_file = open_memstream(&buffer, &size);
  rtx value = final_giv_value(&the_loop, &g);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(code_of(value), REG);
  the_loop.exit_count = 1;
  EXPECT_EQ(final_giv_value(&the_loop, &g), nullptr) << "an unlisted exit: neither computed nor dead";
  the_loop.exit_count = 0;
  info.iteration_count = 0;
  EXPECT_EQ(final_giv_value(&the_loop, &g), const_int_0);
  std::fclose(loop_dump_file);
  loop_dump_file = nullptr;
  std::string regno = std::to_string(reg_number(r(1)));
  EXPECT_EQ(std::string(buffer), "Final giv value for " + regno + ", calc from biv's value.\n" +
                                     "Final giv value for " + regno + ", giv dead after loop exit.\n");
  std::free(buffer);
}

}  // namespace
