// The insn chain of reload: the registers live through each insn and those
// that die in it or are set by it.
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
    EXPECT_EQ(c->flags, 0);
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
