// Register allocation and reload over whole (small) functions of
// hand-built insns.
#include "regalloc/reload1.h"

#include "regalloc/regclass.h"
#include "tests/unit/regalloc/regalloc_fixture.h"
#include "tree/tree.h"

namespace {

class Allocation : public RegallocTest {
 protected:
  void SetUp() override {
    RegallocTest::SetUp();
    current_function_tree = error_mark_tree;
  }
};

rtx frame_slot() { return allocate_frame_slot(SI, 4, 0); }
rtx add_insn(rtx dest, rtx a, rtx b) {
  return emit_recognised(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(dest, plus(a, b)), flags_clobber())));
}

TEST_F(Allocation, BlockLocalPseudosGetRegistersAndTheFramePointerIsEliminated) {
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  int ra = reg_number(a), rb = reg_number(b);
  emit_recognised(set(a, frame_slot()));
  add_insn(b, a, a);
  emit_recognised(set(frame_slot(), b));
  EXPECT_EQ(allocate_registers(), 0);
  EXPECT_EQ(pseudo_hard_reg[ra], 0);
  EXPECT_EQ(pseudo_hard_reg[rb], 0) << "b is born where a dies";
  EXPECT_EQ(insn_lines(), (std::vector<std::string>{
                              "(set (reg:SI 0 eax [58]) (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -4 [0xfffffffc])) [0 S4 A8]))",
                              "(parallel[ (set (reg:SI 0 eax [59]) (plus:SI (reg:SI 0 eax [58]) (reg:SI 0 eax [58]))) "
                              "(clobber (reg:CC 17 flags)) ] )",
                              "(set (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -8 [0xfffffff8])) [0 S4 A8]) (reg:SI 0 eax [59]))"}));
  EXPECT_TRUE(need_frame_pointer);
  EXPECT_EQ(reload_done, 1);
}

TEST_F(Allocation, APseudoLiveInTwoBlocksLivesInMemoryAndIsReloaded) {
  rtx a = gen_reg_rtx(SI), b = gen_reg_rtx(SI);
  emit_recognised(set(a, frame_slot()));
  emit_label(new_code_label());
  add_insn(b, a, a);
  emit_recognised(set(frame_slot(), b));
  std::string dump = stream_text([](FILE *f) { EXPECT_EQ(allocate_registers(f), 0); });
  EXPECT_NE(dump.find("Reloads for insn # 3\nReload 0: reload_in (SI) = (reg:SI 58)"), std::string::npos) << dump;
  EXPECT_EQ(insn_lines(), (std::vector<std::string>{
                              "(set (reg:SI 0 eax) (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -4 [0xfffffffc])) [0 S4 A8]))",
                              "(set (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -12 [0xfffffff4])) [0 S4 A8]) (reg:SI 0 eax))",
                              "(set (reg:SI 0 eax [59]) (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -12 [0xfffffff4])) [0 S4 A8]))",
                              "(parallel[ (set (reg:SI 0 eax [59]) (plus:SI (reg:SI 0 eax [59]) (mem:SI (plus:SI (reg/f:SI 6 ebp) "
                              "(const_int -12 [0xfffffff4])) [0 S4 A8]))) (clobber (reg:CC 17 flags)) ] )",
                              "(set (mem:SI (plus:SI (reg/f:SI 6 ebp) (const_int -8 [0xfffffff8])) [0 S4 A8]) (reg:SI 0 eax [59]))"}))
      << dump;
}

// The frame plus 16 bytes plus the call-used registers in use may be 4092
// bytes for stack checking; the advice comes once per compilation.
TEST_F(Allocation, StackCheckingWarnsOfFramesOverFourKilobytes) {
  auto count = [](const std::string &text, const std::string &what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
  };
  static const struct {
    int32_t frame;
    int too_large, advice;
  } rows[] = {{4076, 0, 0}, {4080, 1, 1}, {4080, 2, 1}};
  start({"-fstack-check"});
  for (const auto &row : rows) {
    current_function_tree = error_mark_tree;
    emit_recognised(set(allocate_frame_slot(SI, row.frame, 0), cint(0)));
    EXPECT_EQ(allocate_registers(), 0);
    std::string text = messages();
    EXPECT_EQ(count(text, "frame size too large for reliable stack checking"), row.too_large) << row.frame << text;
    EXPECT_EQ(count(text, "try reducing the number of local variables"), row.advice) << text;
    next_function();
  }
}

}  // namespace
