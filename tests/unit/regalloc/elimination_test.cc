// Register elimination: the table and its usable entries, the offsets the
// stack pointer's moves give, the stores that end an elimination, label
// offsets, and the replacement of the eliminable registers.
#include "regalloc/reload1.h"

#include <cstdlib>

#include "core/flags.h"
#include "support/xmalloc.h"
#include "tests/unit/regalloc/regalloc_fixture.h"
#include "tree/tree.h"

namespace {

// Runs the elimination code on a table with known offsets. In the lists of flags and offsets,
// entries 0 and 1 replace the argument pointer and entries 2 and 3 the frame pointer. Entries 0
// and 2 lead to the stack pointer, so only they change when it moves.
class Elimination : public RegallocTest {
 protected:
  // The label arrays are globals that one test allocates. For the others they are null, which free
  // accepts, and setting them to null again keeps the next test from freeing them twice.
  void TearDown() override {
    std::free(label_offsets_known);
    std::free(label_offsets);
    label_offsets_known = nullptr;
    label_offsets = nullptr;
    RegallocTest::TearDown();
  }
  // The table as reload sets it up, every offset at a known value.
  void table(std::vector<std::string> words, bool alloca_call = false) {
    // The options and the alloca flag must be in place before setup_elimination_table, which
    // decides from them whether a frame pointer is needed.
    start(std::move(words));
    current_function_tree = error_mark_tree;
    function.has_alloca_call = alloca_call;
    setup_elimination_table();
    reset_elimination_offsets();
    // This has to follow the reset, which sets offsets of its own. With all three offsets at 12 no
    // entry counts as moved, and the expected numbers do not depend on a frame layout.
    for (elimination_entry &e : elimination_table) e.start_offset = e.current_offset = e.last_offset = 12;
  }
  static std::vector<int> usable() {
    std::vector<int> flags;
    for (const elimination_entry &e : elimination_table) flags.push_back(e.usable);
    return flags;
  }
  static std::vector<int> offsets() {
    std::vector<int> values;
    for (const elimination_entry &e : elimination_table) values.push_back(e.current_offset);
    return values;
  }
  static rtx sp() { return stack_pointer_reg; }
  static rtx push(machine_mode mode, rtx value) {
    return set(mem(mode, gen_rtx_fmt_e(PRE_DEC, SI, sp())), value);
  }
};

TEST_F(Elimination, EntriesToTheStackPointerNeedNoFramePointer) {
  // By default the frame pointer is kept, which rules out entries 0 and 2 and leaves two.
  table({});
  EXPECT_TRUE(need_frame_pointer);
  EXPECT_EQ(usable(), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(eliminable_count, 2);
  table({"-fomit-frame-pointer"});
  EXPECT_FALSE(need_frame_pointer);
  EXPECT_EQ(usable(), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(eliminable_count, 4);
  // A call of alloca forces the frame pointer even under -fomit-frame-pointer, with the same
  // result as the default.
  table({"-fomit-frame-pointer"}, true);
  EXPECT_TRUE(need_frame_pointer) << "alloca";
  EXPECT_EQ(usable(), (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(elimination_table[0].from_reg_rtx, arg_pointer_reg);
  EXPECT_EQ(elimination_table[3].to_reg_rtx, hard_frame_pointer_reg);
}

TEST_F(Elimination, PushesAndAdditionsMoveTheStackPointerOffsets) {
  table({"-fomit-frame-pointer"});
  // An offset is the distance from the target up to the source, so it grows when the stack pointer
  // falls: the push of four bytes turns 12 into 16.
  elimination_effects(push(SI, hreg(SI, 0)), VOID);
  EXPECT_EQ(offsets(), (std::vector<int>{16, 12, 16, 12}));
  elimination_effects(push(QI, hreg(QI, 0)), VOID);
  EXPECT_EQ(offsets(), (std::vector<int>{18, 12, 18, 12})) << "a byte push moves by two";
  // A pop raises the stack pointer by four, so 18 falls to 14; adding -8 then gives 22.
  elimination_effects(set(mem(SI, gen_rtx_fmt_e(POST_INC, SI, sp())), hreg(SI, 0)), VOID);
  EXPECT_EQ(offsets(), (std::vector<int>{14, 12, 14, 12}));
  elimination_effects(set(sp(), plus(sp(), cint(-8))), VOID);
  EXPECT_EQ(offsets(), (std::vector<int>{22, 12, 22, 12}));
  EXPECT_EQ(usable(), (std::vector<int>{1, 1, 1, 1}));
  commit_elimination_offsets();
  // Entries 0 and 2 stand at 22 against a start of 12 and count as moved; the other two are still
  // at 12.
  EXPECT_EQ(moved_elimination_count, 2);

  // Any other change of the stack pointer ends its eliminations; a use of
  // a source register ends that source's.
  elimination_effects(set(sp(), hreg(SI, 0)), VOID);
  // After a copy from a register the distance is no longer known, so both entries to the stack
  // pointer end.
  EXPECT_EQ(usable(), (std::vector<int>{0, 1, 0, 1}));
  elimination_effects(gen_rtx_fmt_e(USE, VOID, arg_pointer_reg), VOID);
  EXPECT_EQ(usable(), (std::vector<int>{0, 0, 0, 1}));
}

TEST_F(Elimination, SourceRegistersOutsideAddressesAreMarked) {
  table({"-fomit-frame-pointer"});
  // Inside an address the sum can be folded into the address, so this use leaves the mark clear.
  elimination_effects(mem(SI, plus(frame_pointer_reg, cint(4))), VOID);
  EXPECT_FALSE(elimination_table[2].used_outside_mem);
  elimination_effects(set(hreg(SI, 0), frame_pointer_reg), VOID);
  EXPECT_TRUE(elimination_table[2].used_outside_mem) << "the first usable entry of the source";
  EXPECT_FALSE(elimination_table[3].used_outside_mem);
}

TEST_F(Elimination, OnlyAdditionsToTheTargetKeepAnElimination) {
  table({"-fomit-frame-pointer"});
  // Adding a constant keeps the distance computable, so all four entries stay usable.
  note_elim_target_store(sp(), set(sp(), plus(sp(), cint(-4))), nullptr);
  EXPECT_EQ(eliminable_count, 4);
  note_elim_target_store(hard_frame_pointer_reg, set(hard_frame_pointer_reg, hreg(SI, 0)), nullptr);
  EXPECT_EQ(eliminable_count, 4) << "the hard frame pointer itself";
  note_elim_target_store(sp(), set(sp(), hreg(SI, 0)), nullptr);
  EXPECT_EQ(usable(), (std::vector<int>{0, 1, 0, 1}));
  // The entry's was_usable is cleared together with usable.
  EXPECT_EQ(elimination_table[0].was_usable, 0);
  EXPECT_EQ(eliminable_count, 2);
}

TEST_F(Elimination, ALabelReachedAtTwoOffsetsEndsTheMovedEliminations) {
  table({"-fomit-frame-pointer"});
  rtx label = emit_label(new_code_label());
  // The label arrays are indexed by label number minus first_label, so this label uses element 0
  // and one element is enough.
  first_label = label_number(label);
  label_count = 1;
  label_offsets_known = static_cast<unsigned char *>(xcalloc(1, 1));
  // One row per label, with one offset for each elimination.
  label_offsets = static_cast<int32_t(*)[elimination_count]>(xcalloc(1, sizeof(int32_t[elimination_count])));
  rtx jump = emit_jump_insn(set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, label)));
  // The jump records the current offsets, all 12, for its target and marks them known. Reaching
  // the label then compares the offsets with that row.
  record_label_offsets(jump, jump, 0);
  EXPECT_TRUE(label_offsets_known[0]);
  record_label_offsets(label, label, 0);
  EXPECT_EQ(usable(), (std::vector<int>{1, 1, 1, 1})) << "the same offsets";
  // After this push entries 0 and 2 stand at 16 while the row for the label says 12. No single
  // offset is right on both paths, so those two must end; entries 1 and 3 still agree.
  elimination_effects(push(SI, hreg(SI, 0)), VOID);
  record_label_offsets(label, label, 0);
  EXPECT_EQ(usable(), (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(Elimination, SourcesBecomeTargetPlusOffset) {
  table({"-fomit-frame-pointer"});
  static const struct {
    rtx (*make)();
    const char *expected;
  } rows[] = {
      {[] { return frame_pointer_reg; }, "(plus:SI (reg/f:SI 7 esp) (const_int 12 [0xc]))"},
      {[] { return plus(frame_pointer_reg, cint(4)); }, "(plus:SI (reg/f:SI 7 esp) (const_int 16 [0x10]))"},
      {[] { return mem(SI, plus(frame_pointer_reg, cint(-12))); }, "(mem:SI (reg/f:SI 7 esp) [0 S4 A8])"},
      {[] { return mem(SI, plus(arg_pointer_reg, cint(-4))); },
       "(mem:SI (plus:SI (reg/f:SI 7 esp) (const_int 8 [0x8])) [0 S4 A8])"},
      {[] { return gen_rtx_fmt_ee(MULT, SI, frame_pointer_reg, cint(4)); },
       "(plus:SI (mult:SI (reg/f:SI 7 esp) (const_int 4 [0x4])) (const_int 48 [0x30]))"},
  };
  // The offset 12 is added to the constant already there: 4 gives 16, -4 gives 8, and -12 gives 0,
  // where the sum disappears and the bare register is left. A product is multiplied out, so (esp +
  // 12) * 4 becomes esp * 4 + 48.
  for (const auto &row : rows) {
    rtx x = row.make();
    EXPECT_EQ(flat(eliminate_regs(x, VOID, nullptr)), row.expected) << flat(x);
  }
  // An expression without eliminable registers comes back as the same object, not as a copy.
  rtx unchanged = mem(SI, hreg(SI, 0));
  EXPECT_EQ(eliminate_regs(unchanged, VOID, nullptr), unchanged);
  // With entry 2 off, the frame pointer falls to entry 3 and is replaced by ebp, whose offset is
  // also 12.
  elimination_table[2].usable = 0;
  EXPECT_EQ(flat(eliminate_regs(frame_pointer_reg, VOID, nullptr)), "(plus:SI (reg/f:SI 6 ebp) (const_int 12 [0xc]))")
      << "the next entry of the source";
}

}  // namespace
