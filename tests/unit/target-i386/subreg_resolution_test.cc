// Resolving the SUBREGs of an insn's operands after reload: an insn with
// one has it replaced in place; one without is recognised but not
// extracted, and the record of the insn extracted before is forgotten.
#include <gtest/gtest.h>

#include "output/final.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "tests/unit/target-i386/target_fixture.h"

namespace {

class SubregResolution : public TargetTest {
 protected:
  void SetUp() override {
    TargetTest::SetUp();
    run({});
    reload_done = 1;
  }
  void TearDown() override {
    reload_done = 0;
    recog_operands.insn = nullptr;
    TargetTest::TearDown();
  }
};

rtx set(rtx dest, rtx src) { return gen_rtx_fmt_ee(SET, VOID, dest, src); }

TEST_F(SubregResolution, ASubregOfAHardRegisterBecomesTheRegister) {
  rtx insn = emit_insn(set(hreg(QI, 0), gen_rtx_fmt_ei(SUBREG, QI, hreg(SI, 1), 0)));
  resolve_subreg_operands(insn);
  EXPECT_EQ(rtl_text(insn_pattern(insn)), rtl_text(set(hreg(QI, 0), hreg(QI, 1))));
  EXPECT_EQ(recog_operands.insn, insn);
  EXPECT_EQ(code_of(recog_operands.operand[1]), REG);
}

TEST_F(SubregResolution, AnInsnWithoutSubregIsOnlyRecognised) {
  rtx before = emit_insn(set(hreg(QI, 0), gen_rtx_fmt_ei(SUBREG, QI, hreg(SI, 1), 0)));
  resolve_subreg_operands(before);
  ASSERT_EQ(recog_operands.insn, before);
  rtx pattern = set(hreg(SI, 0), gen_rtx_fmt_e(MEM, SI, plus(hreg(SI, 6), cint(-4))));
  rtx insn = emit_insn(pattern);
  std::string text = rtl_text(pattern);
  resolve_subreg_operands(insn);
  EXPECT_GE(insn_icode(insn), 0);
  EXPECT_EQ(recog_operands.insn, nullptr);
  EXPECT_EQ(chosen_alternative, -1);
  EXPECT_EQ(insn_pattern(insn), pattern);
  EXPECT_EQ(rtl_text(pattern), text);
  // Extracted already, it is read again as before.
  extract_insn_if_needed(insn);
  resolve_subreg_operands(insn);
  EXPECT_EQ(recog_operands.insn, insn);
  EXPECT_EQ(recog_operands.operand[0], rtx_op(pattern, 0));
}

TEST_F(SubregResolution, AnUnrecognisableInsnIsStillTheCompilersFault) {
  diagnostics_to_stderr();
  rtx insn = emit_insn(set(hreg(SI, 0), gen_rtx_fmt_ee(ROTATERT, SI, hreg(SI, 1), hreg(SI, 2))));
  EXPECT_DEATH(resolve_subreg_operands(insn), "unrecognizable insn");
}

}  // namespace
