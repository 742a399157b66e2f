// Pieces of the loop unroller over hand-built insn chains: which
// registers may take a fresh pseudo in every copy (their first set must
// run before any use and read nothing of the register), the jump that
// enters a loop at its exit test, the add of a split register, and the
// notes of a copy that name other insns.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expand/integrate.h"
#include "opt/loop.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

class Unroll : public OptFunctionTest {
 protected:
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    open_function({"-O2"}, 8);
  }
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
};

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx use(rtx x) { return gen_rtx_fmt_e(USE, VOID, x); }
rtx jump_to(rtx label) {
  rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, label)));
  jump_label(jump) = label;
  label_uses(label)++;
  return jump;
}

// A range: the begin note, then the insns the case builds; the answer
// for the register r(0) with its first and last uses.
TEST_F(Unroll, FirstSetDominatesUses) {
  struct Case {
    const char *what;
    bool reads_itself;   // the first use is r = r + 1
    bool jump_before;    // a jump precedes the first use
    bool label_between;  // a label lies between the first and last use
    int want;
  };
  const Case cases[] = {
      {"plain set first", false, false, false, 1},
      {"set reads the register", true, false, false, 0},
      {"after a jump, no label on the way", false, true, false, 1},
      {"after a jump, a label on the way", false, true, true, 0},
      {"no jump, a label on the way", false, false, true, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    rtx start = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
    rtx top = new_code_label();
    emit_label(top);
    if (c.jump_before) {
      rtx skip = new_code_label();
      rtx cond = gen_rtx_fmt_ee(NE, VOID, gen_rtx_REG(CCZ, 17), cint(0));
      rtx jump = emit_jump_insn(
          set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, cond, gen_rtx_fmt_u00(LABEL_REF, VOID, skip), pc_expr)));
      jump_label(jump) = skip;
      label_uses(skip)++;
      emit_label(skip);
    }
    rtx first = emit_insn(set(r(0), c.reads_itself ? plus(r(0), cint(1)) : cint(5)));
    if (c.label_between) emit_label(new_code_label());
    rtx last = emit_insn(use(r(0)));
    rtx end = emit_insn(set(r(1), cint(2)));
    EXPECT_EQ(first_set_dominates_uses(reg_number(r(0)), insn_uid(first), insn_uid(last), start, end), c.want);
    // A first use the walk does not meet before the range ends.
    EXPECT_EQ(first_set_dominates_uses(reg_number(r(0)), insn_uid(first), insn_uid(last), start, insn_next(start)), 0);
  }
}

TEST_F(Unroll, EntryJumpToTest) {
  rtx start = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  rtx test = new_code_label();
  rtx jump = jump_to(test);
  emit_barrier();
  rtx top = new_code_label();
  emit_label(top);
  emit_insn(set(r(0), cint(1)));
  rtx cont = emit_note(nullptr, NOTE_INSN_LOOP_CONT);
  emit_label(test);
  EXPECT_EQ(loop_entry_jump_to_test(start, cont), jump);
  // A loop entered at its top has no such jump.
  rtx start2 = emit_note(nullptr, NOTE_INSN_LOOP_BEG);
  emit_label(new_code_label());
  rtx cont2 = emit_note(nullptr, NOTE_INSN_LOOP_CONT);
  emit_label(new_code_label());
  EXPECT_EQ(loop_entry_jump_to_test(start2, cont2), nullptr);
}

// Two constants give a move of their sum, wrapping at 32 bits.
TEST_F(Unroll, AddOfConstantsIsOneMove) {
  push_insn_sequence();
  emit_add_into(r(2), cint(0x7fffffff), cint(1));
  rtx first = chain_first_insn();
  pop_insn_sequence();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(insn_next(first), nullptr);
  rtx s = insn_single_set(first);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(set_dest(s), r(2));
  ASSERT_EQ(code_of(set_src(s)), CONST_INT);
  EXPECT_EQ(int_value(set_src(s)), INT32_MIN);
}

// REG_WAS_0 goes; a note naming a copied insn names its copy; one whose
// insn has no copy goes, except a REG_LABEL of a label outside the loop.
TEST_F(Unroll, FinalNoteCopy) {
  rtx original = emit_insn(set(r(0), cint(1)));
  rtx uncopied = emit_insn(set(r(1), cint(2)));
  rtx outside = new_code_label();
  emit_label(outside);
  rtx copy = emit_insn(set(r(3), cint(1)));
  inline_copy_map map{};
  std::vector<rtx> copies(size_t(insn_uid_limit()) + 1, nullptr);
  map.insn_copies = copies.data();
  map.insn_copies_length = int(copies.size());
  copies[size_t(insn_uid(original))] = copy;

  auto note = [](reg_note_kind kind, rtx insn, rtx next) {
    rtx n = cached_insn_list_node(insn, next);
    put_note_kind(n, kind);
    return n;
  };
  rtx notes = note(REG_WAS_0, original, nullptr);
  notes = note(REG_LABEL, outside, notes);
  notes = note(REG_RETVAL, uncopied, notes);
  notes = note(REG_LIBCALL, original, notes);
  final_reg_note_copy(&notes, &map);
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(note_kind(notes), REG_LIBCALL);
  EXPECT_EQ(note_datum(notes), copy);
  rtx second = note_next(notes);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(note_kind(second), REG_LABEL);
  EXPECT_EQ(note_datum(second), outside);
  EXPECT_EQ(note_next(second), nullptr);
}

}  // namespace
