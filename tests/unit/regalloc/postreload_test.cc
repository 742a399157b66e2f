// The clean-up after reload over hand-built insns of hard registers.
#include "regalloc/reload1.h"

#include "rtl/recog.h"
#include "tests/unit/regalloc/regalloc_fixture.h"
#include "tree/tree.h"

namespace {

class Postreload : public RegallocTest {
 protected:
  void SetUp() override {
    RegallocTest::SetUp();
    // -O1: no second value-table scan, which would delete the no-op moves
    // that move-to-add leaves.
    start({"-O1"});
    current_function_tree = error_mark_tree;
  }
  std::vector<std::string> cleaned() {
    EXPECT_EQ(allocate_registers(), 0);
    post_reload_cleanup(chain_first_insn());
    return insn_lines();
  }
};

// A volatile asm empties the value tables but not move-to-add's records.
void emit_volatile_asm() {
  rtx body = gen_rtx_fmt_ssiEEsi(ASM_OPERANDS, VOID, "", "", 0, new_rtvec(0), new_rtvec(0), "t.c", 1);
  set_volatile_flag(body, true);
  emit_insn(body);
}

rtx add_insn(rtx dest, rtx a, rtx b) {
  return emit_recognised(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(dest, plus(a, b)), flags_clobber())));
}

TEST_F(Postreload, ASecondLoadOfAHeldSlotBecomesACopyAndTheCopyBackGoes) {
  rtx ax = hreg(SI, 0), dx = hreg(SI, 1);
  rtx slot = frame_word();
  emit_recognised(set(ax, slot));
  emit_recognised(set(frame_word(), ax));
  emit_recognised(set(dx, copy_rtx(slot)));
  emit_recognised(set(ax, dx));
  emit_recognised(set(frame_word(), ax));
  emit_recognised(set(frame_word(), dx));
  EXPECT_EQ(cleaned(), (std::vector<std::string>{
                           "(set (reg:SI 0 eax) (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -4 [0xfffffffc])) [0 S4 A8]))",
                           "(set (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -8 [0xfffffff8])) [0 S4 A8]) (reg:SI 0 eax))",
                           "(set (reg:SI 1 edx) (reg:SI 0 eax))",
                           "(set (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -12 [0xfffffff4])) [0 S4 A8]) (reg:SI 0 eax))",
                           "(set (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -16 [0xfffffff0])) [0 S4 A8]) (reg:SI 1 edx))"}));
}

// A constant loaded again into a register that holds a known constant.
TEST_F(Postreload, ConstantReloadsAgainstTheKnownValue) {
  struct Case {
    machine_mode first_mode;
    int32_t first;
    machine_mode second_mode;
    int32_t second;
    bool label_between;
    const char *second_load;
  } cases[] = {
      {SI, 100, SI, 100, false, "(set (reg:SI 2 ecx) (reg:SI 2 ecx))"},
      // An addition of 4 costs no less than the load of 104.
      {SI, 100, SI, 104, false, "(set (reg:SI 2 ecx) (const_int 104 [0x68]))"},
      // The low half of 0x10064 is 100 already.
      {SI, 0x10064, HI, 100, false, "(set (reg:HI 2 cx) (reg:HI 2 cx))"},
      // Only the low byte of the first value is known.
      {QI, 100, SI, 100, false, "(set (reg:SI 2 ecx) (const_int 100 [0x64]))"},
      {SI, 100, SI, 100, true, "(set (reg:SI 2 ecx) (const_int 100 [0x64]))"},
  };
  for (const Case &c : cases) {
    next_function();
    current_function_tree = error_mark_tree;
    emit_recognised(set(hreg(c.first_mode, 2), cint(c.first)));
    emit_recognised(set(mem(c.first_mode, plus(hard_frame_pointer_reg, cint(-4))), hreg(c.first_mode, 2)));
    emit_volatile_asm();
    if (c.label_between) emit_label(new_code_label());
    emit_recognised(set(hreg(c.second_mode, 2), cint(c.second)));
    emit_recognised(set(mem(c.second_mode, plus(hard_frame_pointer_reg, cint(-8))), hreg(c.second_mode, 2)));
    std::vector<std::string> lines = cleaned();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], c.second_load) << c.first << " then " << c.second;
  }
}

// A copy from a register at a known distance followed by an addition
// becomes one addition of the total distance.
TEST_F(Postreload, ACopyAndAnAdditionBecomeOneAddition) {
  rtx ax = hreg(SI, 0), cx = hreg(SI, 2), dx = hreg(SI, 1);
  emit_recognised(set(cx, ax));
  emit_recognised(set(frame_word(), cx));
  add_insn(dx, ax, cint(8));
  emit_recognised(set(cx, dx));
  add_insn(cx, cx, cint(4));
  emit_recognised(set(frame_word(), cx));
  emit_recognised(set(frame_word(), dx));
  std::vector<std::string> lines = cleaned();
  ASSERT_EQ(lines.size(), 6u) << "the copy of dx goes";
  EXPECT_EQ(lines[3], "(parallel[ (set (reg:SI 2 ecx) (plus:SI (reg:SI 2 ecx) (const_int 12 [0xc]))) "
                      "(clobber (reg:CC 17 flags)) ] )");
}

// Reload combine, where addresses may not be the sum of two registers
// (which this target allows, so the clean-up never gets to run it):
//   (set eax c) (set eax (plus eax ebx)) ... (mem eax) ...
// loses the addition, and the addresses read (plus eax ebx).
class ReloadCombine : public Postreload {
 protected:
  void TearDown() override {
    two_reg_address_ok = saved;
    Postreload::TearDown();
  }
  // Allocation, then reload combine alone.
  std::vector<std::string> combined() {
    EXPECT_EQ(allocate_registers(), 0);
    saved = two_reg_address_ok;
    two_reg_address_ok = 0;
    combine_reg_reg_adds();
    return insn_lines();
  }
  int saved = 0;
};

TEST_F(ReloadCombine, AnAdditionGoesIntoTheAddressesThatUseTheSum) {
  struct Case {
    const char *what;
    std::vector<int32_t> use_offsets;
    int between;  // after the addition: 0 nothing, 1 a label, 2 a load of ebx
    bool combined;
    int32_t constant;  // of the load when combined
  } cases[] = {
      {"six uses", {0, 0, 0, 0, 0, 0}, 0, true, 100},
      {"seven uses", {0, 0, 0, 0, 0, 0, 0}, 0, false, 100},
      {"uses at the same offset", {4, 4}, 0, true, 104},
      {"uses at different offsets", {4, 0}, 0, false, 100},
      {"a label before the uses", {0}, 1, false, 100},
      {"a store into the other addend", {0}, 2, false, 100},
  };
  for (const Case &c : cases) {
    next_function();
    current_function_tree = error_mark_tree;
    rtx ax = hreg(SI, 0), cx = hreg(SI, 2), bx = hreg(SI, 3);
    emit_recognised(set(bx, frame_word()));
    rtx load = emit_recognised(set(ax, cint(100)));
    add_note(load, REG_EQUAL, cint(100));
    add_insn(ax, ax, bx);
    if (c.between == 1) emit_label(new_code_label());
    for (size_t i = 0; i < c.use_offsets.size(); i++) {
      if (c.between == 2 && i == c.use_offsets.size() - 1) emit_recognised(set(bx, frame_word()));
      rtx address = c.use_offsets[i] ? plus(ax, cint(c.use_offsets[i])) : ax;
      emit_recognised(set(cx, mem(SI, address)));
      emit_recognised(set(frame_word(), cx));
    }
    // The new value of ebx is needed.
    if (c.between == 2) emit_recognised(set(frame_word(), bx));
    size_t insns = 3 + 2 * c.use_offsets.size() + 2 * (c.between == 2);
    std::vector<std::string> lines = combined();
    ASSERT_EQ(lines.size(), insns - c.combined) << c.what;
    EXPECT_EQ(lines[1], "(set (reg:SI 0 eax) (const_int " + std::to_string(c.constant) + " [0x" +
                            (c.constant == 100 ? "64" : "68") + "]))")
        << c.what;
    // The old constant's note goes with it.
    EXPECT_EQ(lookup_reg_note(load, REG_EQUAL, nullptr) != nullptr, c.constant == 100) << c.what;
    int sums = 0;
    for (const std::string &line : lines)
      sums += line.find("(mem:SI (plus:SI (reg:SI 0 eax) (reg:SI 3 ebx))") != line.npos;
    EXPECT_EQ(sums, c.combined ? int(c.use_offsets.size()) : 0) << c.what;
    EXPECT_EQ(lines[2].find("(set (reg:SI 0 eax) (plus:SI") != std::string::npos, !c.combined) << c.what;
    two_reg_address_ok = saved;
  }
}

}  // namespace
