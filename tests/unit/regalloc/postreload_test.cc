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

}  // namespace
