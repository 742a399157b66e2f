// The sibling-call overlap tests: which reads of the incoming argument
// area meet the bytes that earlier arguments of a sibling call wrote.
#include <cstdlib>

#include "expand/calls.h"
#include "expand/expr.h"
#include "expand/function.h"
#include "rtl/emit-rtl.h"
#include "rtl/fixed-bitset.h"
#include "rtl/rtl.h"
#include "tests/unit/expand/expand_test.h"

namespace {

class SibcallOverlap : public ExpandTest {
 protected:
  void SetUp() override {
    ExpandTest::SetUp();
    current_function->arg_base_pointer = virtual_incoming_args_reg;
    sibcall_stored_slots = fixed_bitset_alloc(16);
  }
  void TearDown() override {
    std::free(sibcall_stored_slots);
    sibcall_stored_slots = nullptr;
    ExpandTest::TearDown();
  }
  static rtx slot(machine_mode mode, int offset) {
    return gen_rtx_MEM(mode, offset ? gen_rtx_fmt_ee(PLUS, SI, virtual_incoming_args_reg, cint(offset))
                                    : virtual_incoming_args_reg);
  }
};

TEST_F(SibcallOverlap, ReadsMeetOnlyTheStoredBytes) {
  for (int byte = 4; byte < 8; byte++) fixed_bitset_set(sibcall_stored_slots, unsigned(byte));
  rtx p = pseudo(SI);
  struct {
    rtx x;
    int reads;
  } cases[] = {
      {slot(SI, 0), 0},
      {slot(SI, 4), 1},
      {slot(SI, 2), 1},  // bytes 2 to 5
      {slot(QI, 7), 1},
      {slot(SI, 8), 0},
      {slot(SI, 40), 0},  // past the area
      {slot(BLK, 0), 1},  // a block of unknown extent
      {gen_rtx_MEM(SI, gen_rtx_fmt_ee(PLUS, SI, gen_rtx_fmt_ee(PLUS, SI, virtual_incoming_args_reg, p), cint(0))), 1},
      {gen_rtx_MEM(SI, p), 0},
      {gen_rtx_fmt_ee(PLUS, SI, slot(SI, 6), cint(1)), 1},
      {gen_rtx_fmt_ee(PLUS, SI, p, cint(1)), 0},
  };
  for (auto &c : cases) EXPECT_EQ(reads_stored_arg_slot_p(c.x), c.reads) << text(c.x);
}

TEST_F(SibcallOverlap, AnArgumentCountsAsStoredAfterItsOwnInsns) {
  call_arg_record second{};
  second.slot_offset.constant = 4;
  second.size.constant = 4;
  call_arg_record first{};
  first.slot_offset.constant = 0;
  first.size.constant = 4;

  enable({"movsi"});
  // The second argument, stored first, reads the first one's slot: no
  // slot is written yet.
  rtx start = chain_last_insn();
  emit_move_insn(pseudo(SI), slot(SI, 0));
  EXPECT_EQ(sibcall_arg_overlap_p(start, &second), 0);
  EXPECT_TRUE(fixed_bitset_test(sibcall_stored_slots, 4));
  EXPECT_FALSE(fixed_bitset_test(sibcall_stored_slots, 0));

  // The first reads the second's slot, now written over.
  start = chain_last_insn();
  emit_move_insn(pseudo(SI), slot(SI, 4));
  EXPECT_EQ(sibcall_arg_overlap_p(start, &first), 1);
  EXPECT_TRUE(fixed_bitset_test(sibcall_stored_slots, 0));
}

}  // namespace
