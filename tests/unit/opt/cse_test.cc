// Common subexpression elimination and the dead-insn sweep over hand-built
// insn chains of one function: what the tables keep and forget, how one
// insn is rewritten, the block driver, and the insns that are dead.
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/flags.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "expand/optabs.h"
#include "opt/cse.h"
#include "output/varasm.h"
#include "regalloc/regclass.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/flow.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

class Cse : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    start({"-O1"});
  }
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
  void start(std::vector<std::string> words) {
    fresh();
    open_function(std::move(words), 40);
  }
  // Runs CSE as the pass driver does, returning its answer.
  int run_cse(FILE *dump = nullptr) {
    rtx first = chain_first_insn();
    reg_scan_insns(first, register_count_now(), 1);
    return cse_pass(first, register_count_now(), 0, dump);
  }
  void sweep() { delete_dead_insns(chain_first_insn(), register_count_now(), 0); }
};

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
rtx flags() { return gen_rtx_REG(CCGC, 17); }
rtx clobber_flags() { return gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17)); }
rtx with_flags(rtx s) { return gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, s, clobber_flags())); }
rtx global_mem(const char *name) {
  rtx m = gen_rtx_MEM(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, name));
  return m;
}
// An insn with its notes of kind REG_EQUAL or REG_WAS_0 etc. read back.
rtx note_of(rtx insn, reg_note_kind kind) {
  rtx n = lookup_reg_note(insn, kind, nullptr);
  return n ? note_datum(n) : nullptr;
}

std::string flat(rtx x) {
  std::string text = stream_text([x](std::FILE *f) { print_rtx_indented(f, x, 0); });
  return std::regex_replace(text, std::regex("\\s+"), " ");
}
std::string src_of(rtx insn) { return flat(set_src(insn_single_set(insn))); }

// A later computation of a value the block already holds reads the
// register that holds it; a store to one of its operands in between, or
// to the memory it reads, makes the second computation stay.
TEST_F(Cse, RepeatedValuesAndWhatInvalidatesThem) {
  struct {
    const char *name;
    bool reused;
    int between;  // 0 nothing, 1 a store to r(0), 2 a store to the memory read, 3 a call,
                  // 4 a store to other memory
  } cases[] = {
      {"nothing between", true, 0}, {"operand stored", false, 1}, {"memory stored", false, 2},
      {"call between", false, 3},   {"other memory", true, 4},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    close_function();
    start({"-O1"});
    rtx a = global_mem("a");
    emit_insn(set(r(0), gen_rtx_MEM(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "p"))));
    emit_insn(set(r(1), a));
    rtx first = emit_insn(with_flags(set(r(2), plus(r(0), r(1)))));
    switch (c.between) {
      case 1:
        emit_insn(set(r(0), gen_rtx_MEM(SI, gen_rtx_fmt_s(SYMBOL_REF, SI, "q"))));
        break;
      case 2:
        emit_insn(set(copy_rtx(a), r(5)));
        break;
      case 3: {
        rtx call = emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "g")), cint(0)));
        (void)call;
        break;
      }
      case 4:
        emit_insn(set(global_mem("b"), r(5)));
        break;
    }
    emit_insn(set(r(3), copy_rtx(a)));
    rtx second = emit_insn(with_flags(set(r(4), plus(r(0), r(3)))));
    emit_insn(use(r(2)));
    emit_insn(use(r(4)));
    run_cse();
    std::string s = src_of(second);
    if (c.reused)
      EXPECT_EQ(s, flat(r(2))) << flat(insn_pattern(first));
    else
      EXPECT_NE(s, flat(r(2)));
  }
}

TEST_F(Cse, SameSumBecomesACopy) {
  emit_insn(set(r(0), global_mem("a")));
  emit_insn(with_flags(set(r(2), plus(r(0), cint(4)))));
  rtx second = emit_insn(with_flags(set(r(1), plus(r(0), cint(4)))));
  emit_insn(use(r(1)));
  emit_insn(use(r(2)));
  run_cse();
  EXPECT_EQ(flat(insn_pattern(second)), flat(set(r(1), r(2))));
}

// The register that lives on after the block is the one the others are
// replaced by, whichever way the copy goes.
TEST_F(Cse, CanonicalRegisterLivesBeyondTheBlock) {
  for (bool local_first : {true, false}) {
    SCOPED_TRACE(local_first ? "copy local into live" : "copy live into local");
    close_function();
    start({"-O1"});
    rtx local = r(12), live = r(22);
    rtx from = local_first ? local : live, to = local_first ? live : local;
    emit_insn(set(from, global_mem("a")));
    emit_insn(set(to, from));
    rtx sum = emit_insn(with_flags(set(r(5), plus(local, cint(1)))));
    emit_insn(use(r(5)));
    emit_label(new_code_label());
    emit_insn(use(live));
    run_cse();
    EXPECT_EQ(src_of(sum), flat(plus(live, cint(1))));
  }
}

// A register known 0 set to 5: the note gives the value and the insn
// that set 0.
TEST_F(Cse, ConstantSetsGetEqualAndWasZeroNotes) {
  rtx zero = emit_insn(set(r(0), cint(0)));
  emit_insn(use(r(0)));
  rtx five = emit_insn(set(r(0), cint(5)));
  emit_insn(use(r(0)));
  run_cse();
  EXPECT_EQ(flat(note_of(five, REG_EQUAL)), flat(cint(5)));
  EXPECT_EQ(note_of(five, REG_WAS_0), zero);
}

// A conditional jump whose condition folds: true gives an unconditional
// jump and a barrier, false deletes it; both answer that jumps changed.
// A condition recorded on the fall-through path decides the same test
// again.
TEST_F(Cse, FoldedJumps) {
  struct {
    const char *name;
    rtx_code first;   // the first jump's code, or UNKNOWN for none
    rtx_code second;  // the code of the jump examined
    bool known_value; // r(0) is 5
    int outcome;      // 1 unconditional, 0 deleted, -1 unchanged
  } cases[] = {
      {"eq of a known 5", UNKNOWN, EQ, true, 1},
      {"ne of a known 5", UNKNOWN, NE, true, 0},
      {"gt after falling through le", LE, GT, false, 1},
      {"le after falling through le", LE, LE, false, 0},
      {"unknown", UNKNOWN, GT, false, -1},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    close_function();
    start({"-O1"});
    emit_insn(set(r(0), c.known_value ? cint(5) : global_mem("a")));
    rtx label = new_code_label();
    auto jump = [&](rtx_code code) {
      emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CCGC, r(0), cint(5))));
      rtx cond = gen_rtx_fmt_ee(code, VOID, flags(), cint(0));
      rtx j = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond,
                                                          gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr)));
      jump_label(j) = label;
      label_uses(label)++;
      return j;
    };
    if (c.first != UNKNOWN) jump(c.first);
    rtx j = jump(c.second);
    emit_insn(use(r(0)));
    emit_label(label);
    emit_insn(use(r(0)));
    int changed = run_cse();
    EXPECT_EQ(changed, c.outcome >= 0);
    rtx before_label = prev_nonnote_insn(prev_nonnote_insn(label));
    if (c.outcome == 1) {
      EXPECT_TRUE(insn_deleted_p(j) || is_unconditional_jump(j));
      bool found = false;
      for (rtx x = chain_first_insn(); x; x = insn_next(x))
        if (code_of(x) == JUMP_INSN && !insn_deleted_p(x) && is_unconditional_jump(x) && jump_label(x) == label) {
          found = true;
          EXPECT_EQ(code_of(insn_next(x)), BARRIER);
        }
      EXPECT_TRUE(found);
    } else if (c.outcome == 0) {
      EXPECT_TRUE(insn_deleted_p(j));
    } else {
      EXPECT_FALSE(insn_deleted_p(j));
      EXPECT_TRUE(is_conditional_jump(j));
    }
    (void)before_label;
  }
}

// With -fcse-skip-blocks the insns after a block that a jump skips are
// processed with what held before the jump, less what the skipped insns
// store: a sum of registers the block leaves alone is reused after it, one
// of a register it sets is not.
TEST_F(Cse, SkippedBlocksInvalidateTheirStores) {
  for (bool block_sets_operand : {false, true}) {
    SCOPED_TRACE(block_sets_operand ? "block sets an operand" : "block stores to memory");
    close_function();
    start({"-O1", "-fcse-skip-blocks"});
    emit_insn(set(r(0), global_mem("a")));
    emit_insn(set(r(1), global_mem("b")));
    emit_insn(with_flags(set(r(2), plus(r(0), r(1)))));
    emit_insn(set(r(5), global_mem("c")));
    emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CCGC, r(5), cint(0))));
    rtx label = new_code_label();
    rtx cond = gen_rtx_fmt_ee(EQ, VOID, flags(), cint(0));
    rtx j = emit_jump_insn(
        set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr)));
    jump_label(j) = label;
    label_uses(label) = 1;
    if (block_sets_operand)
      emit_insn(set(r(0), global_mem("d")));
    else
      emit_insn(set(global_mem("e"), r(5)));
    emit_label(label);
    rtx again = emit_insn(with_flags(set(r(3), plus(r(0), r(1)))));
    emit_insn(use(r(2)));
    emit_insn(use(r(3)));
    run_cse();
    if (block_sets_operand)
      EXPECT_EQ(src_of(again), flat(plus(r(0), r(1))));
    else
      EXPECT_EQ(src_of(again), flat(r(2)));
  }
}

// A read from the constant pool folds to the constant; the high word of a
// double-word constant is read at offset 4.
TEST_F(Cse, PoolReadsFold) {
  rtx constant = gen_rtx_CONST_DOUBLE(VOID, 0x11111111, 0x22222222);
  rtx pool = place_constant_in_pool(DI, constant);
  rtx symbol = mem_address(pool);
  rtx high = emit_insn(set(r(0), gen_rtx_MEM(SI, gen_rtx_fmt_e(CONST, SI, plus(symbol, cint(4))))));
  rtx low = emit_insn(set(r(1), gen_rtx_MEM(SI, symbol)));
  emit_insn(use(r(0)));
  emit_insn(use(r(1)));
  run_cse();
  EXPECT_EQ(src_of(high), flat(cint(0x22222222)));
  EXPECT_EQ(src_of(low), flat(cint(0x11111111)));
}

// The table is flushed once after 1,001 insns of a block: a value computed
// at the start is reused within that window and computed again after it.
TEST_F(Cse, LongBlocksFlushTheTable) {
  FILE *dump = std::tmpfile();
  emit_insn(set(r(0), global_mem("a")));
  emit_insn(with_flags(set(r(1), plus(r(0), cint(7)))));
  rtx near = nullptr, far = nullptr;
  for (int i = 0; i < 1500; i++) {
    rtx x = emit_insn(set(gen_rtx_MEM(SI, plus(gen_rtx_fmt_s(SYMBOL_REF, SI, "v"), cint(4 * i))), r(2)));
    (void)x;
    if (i == 500) near = emit_insn(with_flags(set(r(3), plus(r(0), cint(7)))));
    if (i == 1200) far = emit_insn(with_flags(set(r(4), plus(r(0), cint(7)))));
  }
  emit_insn(use(r(1)));
  emit_insn(use(r(3)));
  emit_insn(use(r(4)));
  run_cse(dump);
  EXPECT_EQ(src_of(near), flat(r(1)));
  EXPECT_EQ(src_of(far), flat(plus(r(0), cint(7))));
  std::rewind(dump);
  char line[200];
  int lines = 0;
  while (std::fgets(line, sizeof line, dump)) {
    lines++;
    EXPECT_TRUE(std::strncmp(line, ";; Processing block from ", 25) == 0) << line;
  }
  EXPECT_EQ(lines, 1);
  std::fclose(dump);
}

// A function without insns: nothing to do and no dump line.
TEST_F(Cse, EmptyFunction) {
  FILE *dump = std::tmpfile();
  EXPECT_EQ(cse_pass(nullptr, register_count_now(), 0, dump), 0);
  EXPECT_EQ(std::ftell(dump), 0);
  std::fclose(dump);
}

// The dead-insn sweep: what is deleted and what stays.
TEST_F(Cse, DeadInsns) {
  rtx self = emit_insn(with_flags(set(r(0), plus(r(0), cint(1)))));
  rtx feeds1 = emit_insn(set(r(1), global_mem("a")));
  rtx feeds2 = emit_insn(with_flags(set(r(2), plus(r(1), cint(1)))));
  rtx feeds3 = emit_insn(with_flags(set(r(3), plus(r(2), r(1)))));
  rtx store = emit_insn(set(global_mem("b"), r(4)));
  rtx hard = emit_insn(set(gen_rtx_REG(SI, 0), r(5)));
  rtx vol_mem = global_mem("c");
  set_volatile_flag(vol_mem);
  rtx vol = emit_insn(set(r(6), vol_mem));
  rtx noted = emit_insn(set(r(7), global_mem("d")));
  rtx user = emit_insn(set(r(8), global_mem("e")));
  insn_reg_notes(user) = cached_expr_list_node(REG_EQUAL, plus(r(7), cint(2)), nullptr);
  emit_insn(use(r(8)));
  rtx noop = emit_insn(set(r(9), r(9)));
  sweep();
  struct {
    const char *name;
    rtx insn;
    bool deleted;
  } expect[] = {
      {"feeds only itself", self, true}, {"chain start", feeds1, true},    {"chain middle", feeds2, true},
      {"chain end", feeds3, true},       {"store", store, false},          {"hard register", hard, false},
      {"volatile read", vol, false},     {"used in a note", noted, false}, {"used", user, false},
      {"no-op copy", noop, true},
  };
  for (auto &e : expect) EXPECT_EQ(insn_deleted_p(e.insn), e.deleted) << e.name;
}

// A dead library-call sequence whose value is a constant keeps only its
// last insn, which computes the constant and is no longer a sequence.
TEST_F(Cse, DeadLibraryCallSequence) {
  rtx first = emit_insn(set(r(0), global_mem("a")));
  rtx last = emit_insn(set(r(1), r(0)));
  insn_reg_notes(first) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_LIBCALL), last, nullptr);
  insn_reg_notes(last) = gen_rtx_fmt_ue(INSN_LIST, machine_mode(REG_RETVAL), first,
                                        cached_expr_list_node(REG_EQUAL, cint(42), nullptr));
  emit_insn(use(r(1)));
  sweep();
  EXPECT_TRUE(insn_deleted_p(first));
  EXPECT_FALSE(insn_deleted_p(last));
  EXPECT_EQ(src_of(last), flat(cint(42)));
  EXPECT_EQ(lookup_reg_note(last, REG_RETVAL, nullptr), nullptr);
}

// At the end of a loop's exit test CSE knows that a register the jump
// pass marked as the test's own holds a value; a set at the loop's top
// that reads the same value from the same memory reads that register
// instead, and the copy of the read before the loop stores into it too.
// A store to the memory in the loop before the set, or any store to
// memory between the read before the loop and the loop's start, leaves
// the set alone; so does an exit test that falls through on an equality
// (what it made equal holds outside the loop).  A store to a register
// the read does not use changes nothing.  The exit test's own read stays
// a read, also when the loop steps the register it reads through.
TEST_F(Cse, ExitTestValuesAreCarriedIntoTheLoopStart) {
  struct {
    const char *name;
    int store;         // 0 none, 1 the read memory before the loop, 2 other memory
                       // before the loop, 3 the read memory at the loop's top,
                       // 4 another register before the loop, 5 the read's
                       // address register stepped in the loop
    rtx_code back;     // the code of the jump back to the loop's start
    bool carried;
  } cases[] = {
      {"nothing between", 0, LT, true},
      {"read memory stored before the loop", 1, LT, false},
      {"other memory stored before the loop", 2, LT, false},
      {"read memory stored at the loop's top", 3, LT, false},
      {"another register stored before the loop", 4, LT, true},
      {"address stepped in the loop", 5, LT, true},
      {"exit on equality", 0, NE, false},
  };
  for (auto &c : cases) {
    SCOPED_TRACE(c.name);
    close_function();
    start({"-O1"});
    rtx exit = new_code_label(), top = new_code_label();
    auto branch = [&](rtx_code code, rtx reg, rtx label) {
      emit_insn(set(flags(), gen_rtx_fmt_ee(COMPARE, CCGC, reg, r(5))));
      rtx cond = gen_rtx_fmt_ee(code, VOID, flags(), cint(0));
      rtx j = emit_jump_insn(set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond,
                                                          gen_rtx_fmt_u00(LABEL_REF, VOID, label), pc_expr)));
      jump_label(j) = label;
      label_uses(label)++;
    };
    auto read = [&]() { return c.store == 5 ? gen_rtx_MEM(SI, r(9)) : global_mem("a"); };
    emit_insn(set(r(5), global_mem("n")));
    rtx before = emit_insn(set(r(0), read()));
    if (c.store == 1) emit_insn(set(global_mem("a"), r(5)));
    if (c.store == 2) emit_insn(set(global_mem("b"), r(5)));
    if (c.store == 4) emit_insn(set(r(7), global_mem("c")));
    branch(reverse_condition(c.back), r(0), exit);
    emit_note(nullptr, NOTE_INSN_LOOP_BEG);
    emit_label(top);
    if (c.store == 3) emit_insn(set(global_mem("a"), r(5)));
    rtx at_top = emit_insn(set(r(1), read()));
    emit_insn(set(gen_rtx_MEM(SI, r(6)), r(1)));
    if (c.store == 5) emit_insn(with_flags(set(r(9), plus(r(9), cint(4)))));
    emit_note(nullptr, NOTE_INSN_LOOP_CONT);
    set_in_struct_flag(r(2));
    rtx test_read = emit_insn(set(r(2), read()));
    branch(c.back, r(2), top);
    emit_note(nullptr, NOTE_INSN_LOOP_END);
    emit_label(exit);
    emit_insn(use(r(1)));
    run_cse();
    EXPECT_EQ(src_of(test_read), flat(read()));
    if (c.carried) {
      EXPECT_EQ(src_of(at_top), flat(r(2)));
      ASSERT_TRUE(insn_p(insn_next(before)));
      EXPECT_EQ(flat(insn_pattern(insn_next(before))), flat(set(r(2), r(0))));
    } else {
      EXPECT_NE(src_of(at_top), flat(r(2)));
      for (rtx x = chain_first_insn(); x; x = insn_next(x))
        if (insn_p(x) && insn_single_set(x)) EXPECT_NE(src_of(x), flat(r(0))) << flat(insn_pattern(x));
    }
  }
}

// The debugging dump of an equivalence class names the element asked
// about and lists the class from its first member.
TEST_F(Cse, EquivalenceClassDump) {
  cse_table_elt elts[3] = {};
  rtx exprs[3] = {r(0), r(1), global_mem("a")};
  for (int i = 0; i < 3; i++) {
    elts[i].expr = exprs[i];
    elts[i].class_head = &elts[0];
    elts[i].class_next = i < 2 ? &elts[i + 1] : nullptr;
  }
  testing::internal::CaptureStderr();
  dump_equivalence_class(&elts[2]);
  std::string text = testing::internal::GetCapturedStderr();
  auto form = [](rtx x) { return stream_text([x](std::FILE *f) { print_rtx_indented(f, x, 0); }); };
  EXPECT_EQ(text, "Equivalence chain for " + form(exprs[2]) + ": \n" + form(exprs[0]) + "\n" + form(exprs[1]) +
                      "\n" + form(exprs[2]) + "\n");
  EXPECT_EQ(form(exprs[0]), "(reg:SI " + std::to_string(reg_number(exprs[0])) + ")");
}

}  // namespace
