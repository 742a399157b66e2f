// The insn chain of reload: the registers live through each insn and those
// that die in it or are set by it, and the sharing of equal sets.
#include "regalloc/global.h"


#include "core/bitmap.h"
#include "regalloc/local-alloc.h"
#include "regalloc/regclass.h"
#include "tests/unit/regalloc/regalloc_fixture.h"

namespace {

class InsnChain : public RegallocTest {
 protected:
  static std::vector<int> members(bitmap_head *set) {
    std::vector<int> regs;
    for (int r = 0; r < 100; r++)
      if (bitmap_test_bit(set, r)) regs.push_back(r);
    return regs;
  }
};

TEST_F(InsnChain, RecordsDeathsAndStoresOfAllocatedRegisters) {
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  rtx ecx = hreg(SI, 2);
  emit_recognised(set(ecx, frame_word()));
  emit_recognised(set(a, frame_word()));
  emit_recognised(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(b, plus(a, ecx)), flags_clobber())));
  emit_recognised(set(frame_word(), b));
  prepare_allocation();
  local_register_alloc();
  ASSERT_GE(pseudo_hard_reg[reg_number(a)], 0);
  ASSERT_GE(pseudo_hard_reg[reg_number(b)], 0);
  insn_chain_record *last = build_insn_chain(chain_first_insn());
  struct row {
    std::vector<int> live_through, dies_or_set;
  };
  std::vector<row> rows;
  for (insn_chain_record *c = insn_chain_head; c; c = c->next) {
    rows.push_back({members(c->live_through_set), members(c->dies_or_set)});
    EXPECT_EQ(c->block, 0);
    EXPECT_EQ(c->flags & ~(CHAIN_SHARED_LIVE | CHAIN_SHARED_DIES), 0);
    if (!c->next) EXPECT_EQ(c, last);
  }
  // The frame, stack and argument pointers are live everywhere; nothing is
  // eliminable without optimisation.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].live_through, (std::vector<int>{6, 7, 16, 20}));
  EXPECT_EQ(rows[0].dies_or_set, std::vector<int>{2});
  EXPECT_EQ(rows[1].live_through, (std::vector<int>{2, 6, 7, 16, 20}));
  EXPECT_EQ(rows[1].dies_or_set, std::vector<int>{58});
  EXPECT_EQ(rows[2].live_through, (std::vector<int>{6, 7, 16, 20})) << "a and ecx die before the copy";
  EXPECT_EQ(rows[2].dies_or_set, (std::vector<int>{2, 58, 59}));
  EXPECT_EQ(rows[3].live_through, (std::vector<int>{6, 7, 16, 20}));
  EXPECT_EQ(rows[3].dies_or_set, std::vector<int>{59});
}

// Records whose sets are equal to those of the record before them hold the
// same sets, and the records whose insns kill nothing hold one empty set.
// A record that takes its own copies, or one taken again from the free
// list, changes its sets alone.
TEST_F(InsnChain, EqualSetsAreSharedUntilARecordTakesItsOwn) {
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  emit_recognised(set(a, frame_word()));
  emit_recognised(set(b, frame_word()));
  emit_recognised(set(frame_word(), a));
  emit_recognised(set(frame_word(), cint(1)));
  emit_recognised(set(frame_word(), cint(2)));
  emit_recognised(set(frame_word(), b));
  prepare_allocation();
  local_register_alloc();
  ASSERT_GE(pseudo_hard_reg[reg_number(a)], 0);
  ASSERT_GE(pseudo_hard_reg[reg_number(b)], 0);
  int ra = reg_number(a), rb = reg_number(b);
  build_insn_chain(chain_first_insn());
  std::vector<insn_chain_record *> c;
  for (insn_chain_record *r = insn_chain_head; r; r = r->next) c.push_back(r);
  ASSERT_EQ(c.size(), 6u);
  // b lives through the last store of a and the two stores of constants,
  // in which nothing dies or is set.
  std::vector<int> frame{6, 7, 16, 20}, frame_and_b{6, 7, 16, 20};
  frame_and_b.push_back(rb);
  EXPECT_EQ(members(c[3]->live_through_set), frame_and_b);
  EXPECT_EQ(c[2]->live_through_set, c[3]->live_through_set);
  EXPECT_EQ(c[3]->live_through_set, c[4]->live_through_set);
  EXPECT_NE(c[1]->live_through_set, c[2]->live_through_set);
  EXPECT_NE(c[4]->live_through_set, c[5]->live_through_set);
  EXPECT_EQ(members(c[5]->live_through_set), frame);
  EXPECT_EQ(c[3]->dies_or_set, c[4]->dies_or_set);
  EXPECT_EQ(members(c[3]->dies_or_set), std::vector<int>{});
  EXPECT_EQ(members(c[2]->dies_or_set), std::vector<int>{ra});
  EXPECT_EQ(members(c[5]->dies_or_set), std::vector<int>{rb});
  for (int i : {2, 3, 4}) EXPECT_TRUE(c[size_t(i)]->flags & CHAIN_SHARED_LIVE) << i;
  for (int i : {3, 4}) EXPECT_TRUE(c[size_t(i)]->flags & CHAIN_SHARED_DIES) << i;
  for (int i : {0, 1, 5}) EXPECT_EQ(c[size_t(i)]->flags, 0) << i;

  own_chain_sets(c[3]);
  EXPECT_EQ(c[3]->flags & (CHAIN_SHARED_LIVE | CHAIN_SHARED_DIES), 0);
  EXPECT_NE(c[3]->live_through_set, c[4]->live_through_set);
  EXPECT_NE(c[3]->dies_or_set, c[4]->dies_or_set);
  EXPECT_EQ(members(c[3]->live_through_set), frame_and_b);
  bitmap_remove_bit(c[3]->live_through_set, rb);
  bitmap_add_bit(c[3]->dies_or_set, 1);
  EXPECT_EQ(members(c[3]->live_through_set), frame);
  EXPECT_EQ(members(c[4]->live_through_set), frame_and_b);
  EXPECT_EQ(members(c[4]->dies_or_set), std::vector<int>{});

  // c[4], which still shares c[2]'s sets, goes to the free list and comes
  // back with sets of its own.
  c[3]->next = c[5];
  c[5]->prev = c[3];
  c[4]->next = insn_chain_free_list;
  insn_chain_free_list = c[4];
  insn_chain_record *again = take_insn_chain_record();
  ASSERT_EQ(again, c[4]);
  EXPECT_EQ(again->flags, 0);
  EXPECT_NE(again->live_through_set, c[2]->live_through_set);
  bitmap_add_bit(again->live_through_set, 1);
  bitmap_add_bit(again->dies_or_set, 1);
  EXPECT_EQ(members(c[2]->live_through_set), frame_and_b);
  EXPECT_EQ(members(c[2]->dies_or_set), std::vector<int>{ra});

  // Every set goes, those of the record dropped from the chain included.
  release_insn_chain_sets();
  insn_chain_head = insn_chain_free_list = nullptr;
}

TEST_F(InsnChain, PseudosInMemoryAreLeftOut) {
  rtx a = gen_reg_rtx(SI);
  emit_recognised(set(a, frame_word()));
  emit_label(new_code_label());
  emit_recognised(set(frame_word(), a));
  prepare_allocation();
  local_register_alloc();
  ASSERT_EQ(pseudo_hard_reg[reg_number(a)], -1);
  build_insn_chain(chain_first_insn());
  for (insn_chain_record *c = insn_chain_head; c; c = c->next) {
    EXPECT_EQ(members(c->live_through_set), (std::vector<int>{6, 7, 16, 20}));
    EXPECT_EQ(members(c->dies_or_set), std::vector<int>{});
  }
}

TEST_F(InsnChain, AnInsnAfterTheLastBlockIsAnInternalError) {
  emit_recognised(set(frame_word(), cint(1)));
  prepare_allocation();
  local_register_alloc();
  emit_recognised(set(frame_word(), cint(2)));
  EXPECT_DEATH(
      {
        global_diag_buffer->stream = stderr;
        build_insn_chain(chain_first_insn());
      },
      "Internal compiler error in build_insn_chain, at global.c:1886");
}

}  // namespace
