// Call-frame information: the instructions recorded for hand-built
// prologue insns, stack adjustments and argument sizes, register saves,
// the location expressions of an indirect CFA, and the ".eh_frame" forms
// that no C program of this target reaches (position-independent code,
// language-specific data).
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/function.h"
#include "output/dwarf2asm.h"
#include "output/dwarf2out.h"
#include "output/varasm.h"
#include "regalloc/reload1.h"
#include "rtl/emit-rtl.h"
#include "target-i386/i386.h"
#include "tests/unit/output/output_fixture.h"

namespace {

// Feeds hand-built insns to the call-frame tracker and compares the instructions it records, the
// labels it writes and the frame section made from them. A test opens a description with
// begin_fde, passes insns in program order to dwarf2out_frame_debug, and reads the newest
// description back as text through recorded(). Tests of the section first close each description
// with end_function_fde and then call output_call_frame_info. Insns use the compiler's register
// numbers while recorded instructions use DWARF columns, so a push of register 4 shows up as
// column 6; the stack pointer is column 5 and the frame pointer column 4.
rtx reg(int regno) { return gen_raw_REG(SI, regno); }
rtx cint(int32_t value) { return gen_rtx_CONST_INT(VOID, value); }
rtx sp() { return stack_pointer_reg; }
rtx fp() { return hard_frame_pointer_reg; }
// A pre-decrement in SImode: the stack pointer drops by 4 and the store goes to the new top.
rtx push_mem() { return gen_rtx_MEM(SI, gen_rtx_fmt_e(PRE_DEC, SI, sp())); }
rtx set(rtx dest, rtx src) { return gen_rtx_fmt_ee(SET, VOID, dest, src); }
rtx plus(rtx a, rtx b) { return gen_rtx_fmt_ee(PLUS, SI, a, b); }

// The mark makes the tracker interpret the pattern as part of the prologue. An unmarked insn
// matters only for its stack adjustment or for overwriting a register whose save is still
// deferred.
rtx frame_insn(rtx pattern) {
  rtx insn = emit_insn(pattern);
  set_frame_related_flag(insn);
  return insn;
}

// The instructions of a list, one per line: the opcode's name and its
// operands.
std::string describe(const cfi_record *list) {
  std::string text;
  for (const cfi_record *cfi = list; cfi; cfi = cfi->next) {
    text += cfa_opcode_name(cfi->opcode);
    // The opcode decides which member of operand1 is in use: a label, an expression list or a
    // number. An opcode with fewer than two numeric operands needs a case of its own, since the
    // default prints both.
    switch (cfi->opcode) {
      case DW_CFA_advance_loc4:
        text += std::string(" ") + cfi->operand1.label;
        break;
      case DW_CFA_def_cfa_expression:
        for (const loc_op *op = cfi->operand1.expression; op; op = op->next)
          text += std::string(" ") + loc_opcode_name(op->opcode) + "(" + std::to_string(op->operand1) + ")";
        break;
      case DW_CFA_def_cfa_offset:
      case DW_CFA_def_cfa_register:
      case DW_CFA_ZEB_args_size:
        text += " " + std::to_string(cfi->operand1.number);
        break;
      // Has no operands, so the name stands alone.
      case DW_CFA_ZEB_window_save:
        break;
      default:
        text += " " + std::to_string(cfi->operand1.number) + " " + std::to_string(cfi->operand2);
        break;
    }
    text += "\n";
  }
  return text;
}

class Dwarf2outTest : public OutputTest {
 protected:
  // The resets come before init_call_frame_info because that call fills the common instruction
  // list, which every description in a test builds on.
  void SetUp() override {
    OutputTest::SetUp();
    dwarf2out_reset();
    dw2_reset();
    flag_unwind_tables = 1;
    need_frame_pointer = 1;
    init_call_frame_info();
    enter_function();
  }
  void TearDown() override {
    dwarf2out_reset();
    dw2_reset();
    // These are globals shared by the whole test program, so the value set in SetUp must not reach
    // other fixtures.
    need_frame_pointer = 0;
    OutputTest::TearDown();
  }
  // Opens a frame description for a function and starts its tracking.
  void begin_fde() {
    start_function_fde();
    dwarf2out_frame_debug(nullptr);
  }
  // Needs at least one open or closed description; with a count of 0 the index would fall before
  // the table.
  std::string recorded() { return describe(frame_description_table[frame_description_count - 1].instructions); }
};

TEST_F(Dwarf2outTest, CommonInstructions) {
  // On entry the call has just pushed the return address, so the CFA is the stack pointer plus 4.
  // Saved offsets are divided by -4: column 8, the return address, with operand 1 lies at CFA - 4.
  EXPECT_EQ(describe(common_cfi_list), "DW_CFA_def_cfa 5 4\nDW_CFA_offset 8 1\n");
  cfa_location cfa = compute_current_cfa();
  EXPECT_EQ(cfa.reg, 5);
  EXPECT_EQ(cfa.offset, 4);
}

TEST_F(Dwarf2outTest, FramePointerPrologue) {
  begin_fde();
  EXPECT_EQ(text(), "\t.text\nLFB1:\n");
  EXPECT_STREQ(identifier_text(current_function_begin_label), "*LFB1");
  // The push moves the CFA offset from 4 to 8 and stores the frame pointer at CFA - 8, recorded as
  // 2. That save is deferred at first.
  dwarf2out_frame_debug(frame_insn(set(push_mem(), fp())));
  // This insn overwrites the frame pointer, so the deferred save comes out first, still under
  // LCFI0. The CFA then changes register but keeps offset 8, which is why a def_cfa_register is
  // enough.
  dwarf2out_frame_debug(frame_insn(set(fp(), sp())));
  // The frame-related allocation changes nothing the CFA is based on.
  rtx clobber = gen_rtx_fmt_e(CLOBBER, VOID, reg(17));
  dwarf2out_frame_debug(
      frame_insn(gen_rtx_fmt_E(PARALLEL, VOID, make_rtvec_va(2, set(sp(), plus(sp(), cint(-4))), clobber))));
  end_function_fde();
  EXPECT_EQ(recorded(),
            "DW_CFA_advance_loc4 *LCFI0\n"
            "DW_CFA_def_cfa_offset 8\n"
            "DW_CFA_offset 4 2\n"
            "DW_CFA_advance_loc4 *LCFI1\n"
            "DW_CFA_def_cfa_register 4\n");
  // The allocation gets its label LCFI2 even though no instruction is recorded for it, as the CFA
  // is already based on the frame pointer.
  EXPECT_EQ(text(), "LCFI0:\nLCFI1:\nLCFI2:\nLFE1:\n");
  EXPECT_STREQ(frame_description_table[0].end_label, "*LFE1");
}

TEST_F(Dwarf2outTest, PushesWithoutFramePointerMoveTheCfa) {
  begin_fde();
  // After the two pushes the CFA offsets are 8 and 12, so register 3 lies at CFA - 8 (operand 2)
  // and register 4, column 6, at CFA - 12 (operand 3).
  dwarf2out_frame_debug(frame_insn(set(push_mem(), reg(3))));
  dwarf2out_frame_debug(frame_insn(set(push_mem(), reg(4))));
  // A barrier flushes the deferred saves newest first, under the label of
  // the insn that deferred them last.
  dwarf2out_frame_debug(emit_barrier());
  // The CFA is still based on the stack pointer, so the allocation adds to its offset: 12 + 8 =
  // 20.
  dwarf2out_frame_debug(frame_insn(set(sp(), gen_rtx_fmt_ee(MINUS, SI, sp(), cint(8)))));
  EXPECT_EQ(recorded(),
            "DW_CFA_advance_loc4 *LCFI0\n"
            "DW_CFA_def_cfa_offset 8\n"
            "DW_CFA_advance_loc4 *LCFI1\n"
            "DW_CFA_def_cfa_offset 12\n"
            "DW_CFA_offset 6 3\n"
            "DW_CFA_offset 3 2\n"
            "DW_CFA_advance_loc4 *LCFI2\n"
            "DW_CFA_def_cfa_offset 20\n");
}

TEST_F(Dwarf2outTest, ADeferredSaveIsWrittenBeforeAnInsnThatChangesItsRegister) {
  begin_fde();
  dwarf2out_frame_debug(frame_insn(set(push_mem(), reg(3))));
  // Leaves register 3 alone, so its save can stay deferred; until then the register itself still
  // holds the caller's value.
  dwarf2out_frame_debug(emit_insn(set(reg(0), reg(1))));
  EXPECT_EQ(recorded(), "DW_CFA_advance_loc4 *LCFI0\nDW_CFA_def_cfa_offset 8\n");
  // From here the caller's value exists only in memory. The save must be in the list before this
  // insn, and it needs no new label because it belongs to the code after LCFI0.
  dwarf2out_frame_debug(emit_insn(set(reg(3), reg(1))));
  EXPECT_EQ(recorded(), "DW_CFA_advance_loc4 *LCFI0\nDW_CFA_def_cfa_offset 8\nDW_CFA_offset 3 2\n");
}

TEST_F(Dwarf2outTest, RegisterSaves) {
  begin_fde();
  // Arguments are a label, the column saved, the register that receives it or -1 for memory, and
  // the byte offset from the CFA. An offset of -4 becomes 1 after division by -4.
  record_register_save("*L1", 4, -1, -4);
  // A positive offset turns negative when factored, 8 / -4 = -2, and so needs the signed form.
  record_register_save("*L1", 4, -1, 8);
  // The short DW_CFA_offset keeps the column in six bits, at most 63, so column 70 takes the
  // extended form.
  record_register_save("*L1", 70, -1, -8);
  // A register saved in itself needs no instruction, while the next call, with a different
  // register, gives DW_CFA_register.
  record_register_save("*L1", 8, 8, 0);
  record_register_save("*L1", 8, 1, 0);
  // Equal argument sizes are recorded once.
  record_args_size("*L1", 4);
  record_args_size("*L1", 4);
  // A CFA equal to the current one records nothing.
  record_cfa("*L2", {stack_pointer_regnum, 4, 0, 0});
  // All the records share the label *L1, so a single advance covers them.
  EXPECT_EQ(recorded(),
            "DW_CFA_advance_loc4 *L1\n"
            "DW_CFA_offset 4 1\n"
            "DW_CFA_offset_extended_sf 4 -2\n"
            "DW_CFA_offset_extended 70 2\n"
            "DW_CFA_register 8 1\n"
            "DW_CFA_ZEB_args_size 4\n");
}

TEST_F(Dwarf2outTest, AnOffsetThatIsNoWholeWordIsAnInternalError) {
  begin_fde();
  // Offsets are stored in units of 4 bytes, and -6 is no multiple of that.
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        record_register_save("*L1", 4, -1, -6);
      },
      ::testing::ExitedWithCode(1), "dwarf2out.c");
}

TEST_F(Dwarf2outTest, PushedArgumentsWithAFramePointer) {
  begin_fde();
  dwarf2out_frame_debug(frame_insn(set(push_mem(), fp())));
  dwarf2out_frame_debug(frame_insn(set(fp(), sp())));
  std::string prologue = recorded();
  // The second operand of the CALL is the size of its stacked arguments in bytes, and it is what
  // ends up in the args_size instruction.
  rtx call = gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, gen_rtx_fmt_s(SYMBOL_REF, SI, "g")), cint(8));
  // Only calls record a size; equal consecutive sizes once.
  dwarf2out_frame_debug(emit_insn(set(push_mem(), reg(0))));
  dwarf2out_frame_debug(emit_call_insn(call));
  // The call is found inside the SET of a value-returning call too. Its size is again 8, so
  // nothing is added.
  dwarf2out_frame_debug(emit_call_insn(set(reg(0), call)));
  // The call gets LCFI2, the next label after the prologue's two, which shows that the ordinary
  // push before it took none.
  EXPECT_EQ(recorded(), prologue + "DW_CFA_advance_loc4 *LCFI2\nDW_CFA_ZEB_args_size 8\n");
  // A call insn whose pattern contains no CALL has no argument size to read.
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        dwarf2out_frame_debug(emit_call_insn(set(reg(0), reg(1))));
      },
      ::testing::ExitedWithCode(1), "dwarf2out_stack_adjust");
}

TEST_F(Dwarf2outTest, AsynchronousTablesFollowEveryAdjustment) {
  // Tables that must hold at every instruction cannot wait for the next call, so each push and
  // adjustment is recorded even with a frame pointer in use.
  flag_asynchronous_unwind_tables = 1;
  begin_fde();
  dwarf2out_frame_debug(emit_insn(set(push_mem(), reg(0))));
  dwarf2out_frame_debug(emit_insn(set(sp(), plus(sp(), cint(-8)))));
  // A pop past what was pushed leaves the outgoing size at 0.
  dwarf2out_frame_debug(emit_insn(set(sp(), plus(sp(), cint(20)))));
  // The CFA offset goes 4, 8, 16 and then 16 - 20 = -4, because it is not clamped. The argument
  // size goes 4, 12 and then stops at 0 instead of reaching -8.
  EXPECT_EQ(recorded(),
            "DW_CFA_advance_loc4 *LCFI0\n"
            "DW_CFA_def_cfa_offset 8\n"
            "DW_CFA_ZEB_args_size 4\n"
            "DW_CFA_advance_loc4 *LCFI1\n"
            "DW_CFA_def_cfa_offset 16\n"
            "DW_CFA_ZEB_args_size 12\n"
            "DW_CFA_advance_loc4 *LCFI2\n"
            "DW_CFA_def_cfa_offset -4\n"
            "DW_CFA_ZEB_args_size 0\n");
}

TEST_F(Dwarf2outTest, StoringTheCfaRegisterMakesTheCfaIndirect) {
  begin_fde();
  // ax = sp + 0 makes ax the CFA register at offset 4; storing ax through
  // the stack pointer then leaves the CFA in memory.
  dwarf2out_frame_debug(frame_insn(set(reg(0), plus(sp(), cint(0)))));
  dwarf2out_frame_debug(frame_insn(set(gen_rtx_MEM(SI, plus(sp(), cint(-16))), reg(0))));
  EXPECT_EQ(recorded(),
            "DW_CFA_advance_loc4 *LCFI0\n"
            "DW_CFA_def_cfa_register 0\n"
            "DW_CFA_advance_loc4 *LCFI1\n"
            "DW_CFA_def_cfa_expression DW_OP_breg5(-20) DW_OP_deref(0) DW_OP_plus_uconst(4)\n");
  // The base offset is added before the load and the offset after it, which matches the -20 and
  // the 4 in the expression.
  cfa_location cfa = compute_current_cfa();
  EXPECT_EQ(cfa.reg, 5);
  EXPECT_EQ(cfa.base_offset, -20);
  EXPECT_EQ(cfa.offset, 4);
  EXPECT_TRUE(cfa.indirect);
}

TEST_F(Dwarf2outTest, UnexpectedShapesAreInternalErrors) {
  begin_fde();
  // Neither register is tied to the CFA, so a frame-related copy between them cannot be described.
  // Each failure happens in a child process, and the second check starts from the same tracker
  // state as the first.
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        dwarf2out_frame_debug(frame_insn(set(reg(0), reg(1))));
      },
      ::testing::ExitedWithCode(1), "dwarf2out_frame_debug_expr");
  // Register 1 has no known distance from the CFA, so the place of this store cannot be expressed.
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        dwarf2out_frame_debug(frame_insn(set(gen_rtx_MEM(SI, reg(1)), reg(0))));
      },
      ::testing::ExitedWithCode(1), "dwarf2out_frame_debug_expr");
}

TEST_F(Dwarf2outTest, LocationExpressions) {
  // Declared last to first because each node points to its successor. The offsets start at -1 to
  // show that loc_expr_size fills them in.
  loc_op third = {nullptr, DW_OP_plus_uconst, 4, 0, -1};
  loc_op second = {&third, DW_OP_deref, 0, 0, -1};
  loc_op first = {&second, DW_OP_breg0 + 5, 8, 0, -1};
  // The breg with operand 8 takes 2 bytes, the deref 1 and the plus_uconst 2, 5 in all; the nodes
  // therefore start at 0, 2 and 3.
  EXPECT_EQ(loc_expr_size(&first), 5);
  EXPECT_EQ(first.offset, 0);
  EXPECT_EQ(second.offset, 2);
  EXPECT_EQ(third.offset, 3);
  loc_op bregx = {nullptr, DW_OP_bregx, 40, -200, 0};
  // One byte for the opcode, one for register 40 and two for -200, which lies below the one-byte
  // limit of -64.
  EXPECT_EQ(loc_op_size(&bregx), 4);

  // Built and decoded back: register only, a register above 31, and
  // offsets.
  for (cfa_location in : {cfa_location{5, 0, 0, 1}, cfa_location{40, 12, 0, 1}, cfa_location{3, 8, -16, 1},
                          cfa_location{33, 0, 4, 1}}) {
    cfa_location out;
    loc_op *built = build_cfa_loc(in);
    cfa_from_loc_expr(&out, built);
    EXPECT_EQ(out.reg, in.reg);
    EXPECT_EQ(out.offset, in.offset);
    EXPECT_EQ(out.base_offset, in.base_offset);
    // Decoding an expression always gives an indirect CFA, which is why every input has its last
    // field set to 1.
    EXPECT_EQ(out.indirect, 1);
    while (built) {
      // The caller owns the nodes, and the link has to be read before its node is freed.
      loc_op *next = built->next;
      std::free(built);
      built = next;
    }
  }
  // An expression is built only for an indirect CFA; a plain register and offset are refused.
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        build_cfa_loc({5, 0, 0, 0});
      },
      ::testing::ExitedWithCode(1), "build_cfa_loc");
  loc_op lit = {nullptr, DW_OP_lit0 + 3, 0, 0, 0};
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        cfa_location out;
        cfa_from_loc_expr(&out, &lit);
      },
      ::testing::ExitedWithCode(1), "DW_LOC_OP DW_OP_lit3 not implemented");
}

TEST_F(Dwarf2outTest, OpcodeNames) {
  struct {
    int opcode;
    const char *name;
  } frame[] = {{0x00, "DW_CFA_nop"},         {0x0c, "DW_CFA_def_cfa"},      {0x13, "DW_CFA_def_cfa_offset_sf"},
               {0x14, "DW_CFA_<unknown>"},   {0x1d, "DW_CFA_MIPS_advance_loc8"}, {0x2d, "DW_CFA_ZEB_window_save"},
               {0x2e, "DW_CFA_ZEB_args_size"}, {0x2f, "DW_CFA_ZEB_negative_offset_extended"},
               {0x40, "DW_CFA_advance_loc"}, {0x80, "DW_CFA_offset"},      {0xc0, "DW_CFA_restore"}};
  for (auto c : frame) EXPECT_STREQ(cfa_opcode_name(c.opcode), c.name) << c.opcode;
  struct {
    int opcode;
    const char *name;
  } location[] = {{0x03, "DW_OP_addr"},  {0x04, "OP_<unknown>"}, {0x07, "OP_<unknown>"}, {0x2f, "DW_OP_skip"},
                  {0x30, "DW_OP_lit0"},  {0x4f, "DW_OP_lit31"},  {0x55, "DW_OP_reg5"},   {0x8f, "DW_OP_breg31"},
                  {0x92, "DW_OP_bregx"}, {0x96, "DW_OP_nop"},    {0x97, "OP_<unknown>"}};
  for (auto c : location) EXPECT_STREQ(loc_opcode_name(c.opcode), c.name) << c.opcode;
}

TEST_F(Dwarf2outTest, InstructionOutput) {
  annotate_asm_flag = 1;
  begin_fde();
  // Drops the section and begin label, so the comparison below sees only output_cfi's own text.
  text();
  fde_record *fde = &frame_description_table[0];
  // An advance is written as the distance from the current label, so one has to be set before the
  // first advance.
  fde->current_label = "*LFB1";
  cfi_record advance = {nullptr, DW_CFA_advance_loc4, {0}, 0};
  advance.operand1.label = "*LCFI0";
  output_cfi(&advance, fde, 1);
  // The output moves the current label along. Otherwise the next advance would be measured from
  // the start of the function again.
  EXPECT_STREQ(fde->current_label, "*LCFI0");
  cfi_record small = {nullptr, DW_CFA_advance_loc, {0x45}, 0};
  output_cfi(&small, fde, 1);
  // The column is packed into the opcode byte: 0xc0 | 3 = 0xc3.
  cfi_record restore = {nullptr, DW_CFA_restore, {3}, 0};
  output_cfi(&restore, fde, 1);
  // Register and offset follow as separate LEB128 items; the offset is already factored and is
  // written signed, as -2.
  cfi_record sf = {nullptr, DW_CFA_def_cfa_sf, {5}, -2};
  output_cfi(&sf, fde, 1);
  cfi_record remember = {nullptr, DW_CFA_remember_state, {0}, 0};
  output_cfi(&remember, fde, 1);
  EXPECT_EQ(text(),
            "\t.byte\t0x4\t # DW_CFA_advance_loc4\n\t.long\tLCFI0-LFB1\n"
            "\t.byte\t0x45\t # DW_CFA_advance_loc 0x45\n"
            "\t.byte\t0xc3\t # DW_CFA_restore, column 0x3\n"
            "\t.byte\t0x12\t # DW_CFA_def_cfa_sf\n\t.uleb128 0x5\n\t.sleb128 -2\n"
            "\t.byte\t0xa\t # DW_CFA_remember_state\n");
  // The opcode has a name in the table above, but there is no output form for it.
  cfi_record negative = {nullptr, DW_CFA_ZEB_negative_offset_extended, {0}, 0};
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        output_cfi(&negative, fde, 1);
      },
      ::testing::ExitedWithCode(1), "output_cfi");
}

// Position-independent code is refused by this target's option checks, so
// only these tests reach its encodings.
TEST_F(Dwarf2outTest, PositionIndependentFrames) {
  pic_level = 1;
  // A function that cannot throw would be left out of the table, and there would be nothing to
  // search.
  current_function_cannot_throw = 0;
  begin_fde();
  end_function_fde();
  text();
  output_call_frame_info(1);
  std::string written = text();
  EXPECT_NE(written.find("\t.ascii \"zR\\0\"\n"), std::string::npos) << written;
  // One byte of augmentation data follows, the encoding 0x1b (pcrel sdata4) announced by the "R"
  // in the string.
  EXPECT_NE(written.find("\t.uleb128 0x1\n\t.byte\t0x1b\n"), std::string::npos) << written;
  // Only the start address is relative to its own position. The length is a plain difference of
  // labels, and the description has no augmentation data of its own.
  EXPECT_NE(written.find("\t.long\tLFB1-.\n\t.long\tLFE1-LFB1\n\t.uleb128 0x0\n"), std::string::npos) << written;
  annotate_asm_flag = 1;
  // Writing does not use up the table, so the same description can be written again with comments.
  output_call_frame_info(1);
  written = text();
  EXPECT_NE(written.find("\t.byte\t0x1b\t # FDE Encoding (pcrel sdata4)\n"), std::string::npos) << written;
  // The level is a global and is put back by hand for the tests that follow.
  pic_level = 0;
}

TEST_F(Dwarf2outTest, LanguageSpecificData) {
  // Two functions, the second with an exception table: both carry an
  // LSDA pointer, zero for the first.
  current_function_cannot_throw = 0;
  begin_fde();
  end_function_fde();
  // Set between the two functions, so it applies to the second alone. One such function is enough
  // to put "L" in the shared augmentation string.
  function->needs_eh_table = 1;
  begin_fde();
  end_function_fde();
  text();
  output_call_frame_info(1);
  std::string written = text();
  EXPECT_NE(written.find("\t.ascii \"zL\\0\"\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\t.uleb128 0x1\n\t.byte\t0x0\n"), std::string::npos) << written;
  // The first function has to carry the 4-byte field too, because the shared string promises it
  // for every description.
  EXPECT_NE(written.find("\t.long\tLFE1-LFB1\n\t.uleb128 0x4\n\t.long\t0x0\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\t.long\tLFE2-LFB2\n\t.uleb128 0x4\n\t.long\tLLSDA2\n"), std::string::npos) << written;
}

TEST_F(Dwarf2outTest, DescriptionsOfFunctionsThatCannotThrowAreSkipped) {
  // The second function's number is consumed all the same.
  for (int cannot_throw : {0, 1, 0}) {
    current_function_cannot_throw = cannot_throw;
    begin_fde();
    end_function_fde();
  }
  text();
  output_call_frame_info(1);
  std::string written = text();
  // A description's labels are numbered 2 * index + 1, giving 1, 3 and 5. The skipped middle one
  // leaves a gap at 3, and the last keeps both LSFDE5 and its function's own label LFB3.
  EXPECT_NE(written.find("LSFDE1:\n\t.long\tLEFDE1-LASFDE1\nLASFDE1:\n"), std::string::npos) << written;
  EXPECT_EQ(written.find("LSFDE3"), std::string::npos) << written;
  EXPECT_NE(written.find("LSFDE5:\n\t.long\tLEFDE5-LASFDE5\nLASFDE5:\n\t.long\tLASFDE5-Lframe1\n\t.long\tLFB3\n"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("\t.balign 4\nLEFDE5:\n"), std::string::npos) << written;
}

TEST_F(Dwarf2outTest, TheTableGrowsPast256Functions) {
  current_function_cannot_throw = 1;
  // 300 descriptions pass the 256 in the test's name, and the checks look at the first and last
  // entries to show that growth kept the old ones and filled the new.
  for (int i = 0; i < 300; i++) {
    begin_fde();
    end_function_fde();
  }
  EXPECT_EQ(frame_description_count, 300);
  // Function labels count from 1, so index 299 holds LFB300.
  EXPECT_STREQ(frame_description_table[299].begin_label, "*LFB300");
  EXPECT_STREQ(frame_description_table[0].end_label, "*LFE1");
  // Discards the begin and end labels of all the functions, so that an empty result below speaks
  // for the frame output alone.
  text();
  // Every function cannot throw and none has an exception table.
  output_call_frame_info(1);
  // With every description skipped, not even the common header or a section switch is written.
  EXPECT_EQ(text(), "");
}

}  // namespace
