// The RTL printer: the text of expressions, insns and chains.
#include "core/flags.h"
#include "rtl/recog.h"
#include "tree/print-tree.h"
#include "tree/tree.h"
#include "tests/unit/rtl/rtl_test.h"

using RtlPrint = RtlTest;

TEST_F(RtlPrint, InsnGolden) {
  // Fixing the next uid makes the numbers in the text predictable: the two insns become 5 and 6.
  current_emit_status->next_uid = 5;
  rtx first = emit_insn(set(reg(SI, 58), plus(SI, reg(SI, 59), cint(4))));
  emit_insn(set(reg(SI, 60), reg(SI, 58)));
  // The three numbers are the insn's own uid, the previous one and the next one, with 0 for no
  // neighbour. The -1 after the pattern is the insn code, as nothing has recognised the insn yet.
  EXPECT_EQ(rtl_text(first),
            "(insn 5 0 6 (set (reg:SI 58)\n"
            "    (plus:SI (reg:SI 59)\n"
            "      (const_int 4 [0x4]))) -1 (nil)\n"
            "  (nil))");
  EXPECT_EQ(chain_text(first),
            "(insn 5 0 6 (set (reg:SI 58)\n"
            "    (plus:SI (reg:SI 59)\n"
            "      (const_int 4 [0x4]))) -1 (nil)\n"
            "  (nil))\n"
            "\n"
            "(insn 6 5 0 (set (reg:SI 60)\n"
            "    (reg:SI 58)) -1 (nil)\n"
            "  (nil))\n");
}

TEST_F(RtlPrint, HardRegisterNames) {
  // The mode picks the name of a hard register: number 0 is al, eax or rax. Numbers 54 and 57
  // print as virtual registers, while 60 is an ordinary pseudo and has no name.
  struct {
    machine_mode mode;
    int regno;
    const char *text;
  } cases[] = {
      {SI, 0, "(reg:SI 0 eax)"},     {QI, 0, "(reg:QI 0 al)"},     {HI, 3, "(reg:HI 3 bx)"},
      {DI, 0, "(reg:DI 0 rax)"},     {QI, 4, "(reg:QI 4 sil)"},    {XF, 8, "(reg:XF 8 st(0))"},
      {DF, 9, "(reg:DF 9 st(1))"},   {SI, 16, "(reg:SI 16 argp)"}, {CC, 17, "(reg:CC 17 flags)"},
      {HI, 18, "(reg:HI 18 fpsr)"},  {SI, 19, "(reg:SI 19 dirflag)"}, {SI, 20, "(reg:SI 20 frame)"},
      {SF, 21, "(reg:SF 21 xmm0)"},  {V4SF, 28, "(reg:V4SF 28 xmm7)"}, {V2SI, 29, "(reg:V2SI 29 mm0)"},
      {SI, 37, "(reg:SI 37 r8d)"},   {QI, 38, "(reg:QI 38 r9b)"},  {HI, 44, "(reg:HI 44 r15w)"},
      {DI, 40, "(reg:DI 40 r11)"},   {DF, 45, "(reg:DF 45 xmm8)"}, {SI, 54, "(reg:SI 54 virtual-stack-vars)"},
      {SI, 57, "(reg:SI 57 virtual-cfa)"}, {SI, 60, "(reg:SI 60)"},
  };
  for (auto c : cases) EXPECT_EQ(rtl_text(reg(c.mode, c.regno)), c.text);
}

TEST_F(RtlPrint, ObjectsFlagsAndNotes) {
  // The brackets hold the alias set, the size in bytes and the alignment in bits. A BLK reference
  // has no size known from its mode, so the S part is missing in the next case.
  EXPECT_EQ(rtl_text(mem(SI, reg(SI, 60))), "(mem:SI (reg:SI 60) [0 S4 A8])");
  EXPECT_EQ(rtl_text(mem(BLK, reg(SI, 60))), "(mem:BLK (reg:SI 60) [0 A8])");
  rtx renumbered = reg(SI, 61);
  // Only the current number is changed. The register still remembers the 61 it was created with,
  // and the printer adds that in brackets when the two differ.
  reg_number(renumbered) = 62;
  set_volatile_flag(renumbered);
  set_frame_related_flag(renumbered);
  EXPECT_EQ(rtl_text(renumbered), "(reg/v/f:SI 62 [61])");
  // An EXPR_LIST keeps the kind of note in its mode field, so the printer must show a note name
  // there and not a machine mode.
  rtx note = gen_rtx_fmt_ee(EXPR_LIST, machine_mode(REG_DEAD), reg(SI, 60), nullptr);
  EXPECT_EQ(rtl_text(note), "(expr_list:REG_DEAD (reg:SI 60)\n  (nil))");
  EXPECT_EQ(rtl_text(gen_rtx_fmt_s(SYMBOL_REF, SI, "x")), "(symbol_ref:SI (\"x\"))");
  EXPECT_EQ(rtl_text(cint(-1)), "(const_int -1 [0xffffffff])");
  EXPECT_EQ(rtl_text(nullptr), "(nil)");
  rtx bad = new_rtx(PC);
  // 153 is not a valid code, and the printer must report it without looking up a name or operands
  // for it.
  bad->header = 153;
  EXPECT_EQ(rtl_text(bad), "(??? bad code 153\n)");

  rtx label = new_code_label();
  // The label is never emitted, so its uid and links print as 0. Its number is set by hand, so the
  // text does not depend on the label counter.
  label_number(label) = 7;
  EXPECT_EQ(rtl_text(label), "(code_label 0 0 0 7 \"\" \"\" [0 uses])");
  label_alt_name(label) = "L";
  EXPECT_EQ(rtl_text(label), "(code_label 0 0 0 7 \"\" (\"L\") [0 uses] [alternate name: L])");
  rtx line = emit_note("t.c", 12);
  EXPECT_EQ(rtl_text(line), "(note 1 0 0 (\"t.c\") 12)");
  rtx deleted = emit_note(nullptr, NOTE_INSN_DELETED);
  EXPECT_EQ(rtl_text(deleted), "(note 2 1 0 NOTE_INSN_DELETED)");
  // The reference points to what has become a note. Once the note is marked as a deleted label,
  // the reference prints its uid, 2, and the word deleted.
  rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, deleted);
  note_line(deleted) = NOTE_INSN_DELETED_LABEL;
  EXPECT_EQ(rtl_text(ref), "(label_ref [2 deleted])");
}

TEST_F(RtlPrint, VectorsAndSimpleForm) {
  rtx pattern = parallel({set(reg(SI, 60), cint(0)), gen_rtx_fmt_e(CLOBBER, VOID, reg(CC, 17))});
  EXPECT_EQ(rtl_text(pattern),
            "(parallel[ \n"
            "    (set (reg:SI 60)\n"
            "      (const_int 0 [0x0]))\n"
            "    (clobber (reg:CC 17 flags))\n"
            "  ] )");
  // A null vector must print as an empty one.
  EXPECT_EQ(rtl_text(gen_rtx_fmt_E(PARALLEL, VOID, nullptr)), "(parallel[ ] )");
  rtx insn = emit_insn(set(reg(SI, 58), plus(SI, reg(SI, 59), cint(4))));
  char *text = nullptr;
  size_t size = 0;
  FILE *stream = open_memstream(&text, &size);
  print_insns_simple(stream, insn);
  // The memory stream sets text and size for good only when it is closed, so the buffer is read
  // after this and then freed by the test.
  std::fclose(stream);
  // The simple form stays on one line and leaves out modes, hard register names and the const_int
  // keyword.
  EXPECT_STREQ(text, "(insn 1 0 0 (set (reg 58) (plus (reg 59) (4))) -1 (nil) (nil))\n");
  std::free(text);
}

TEST_F(RtlPrint, Unnumbered) {
  flag_dump_unnumbered = 1;
  rtx first = emit_note("t.c", 3);
  rtx insn = emit_insn(set(reg(SI, 60), cint(1)));
  emit_jump_insn(set(pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, new_code_label())));
  std::string listing = chain_text(first);
  EXPECT_EQ(listing.find("t.c"), std::string::npos) << "line notes are left out";
  // The uid, both links and the insn code turn into "#", so dumps can be compared even when the
  // numbering differs. The operands keep their values.
  EXPECT_EQ(rtl_text(insn), "(insn# # # (set (reg:SI 60)\n    (const_int 1 [0x1]))# (nil)\n  (nil))");
}

TEST_F(RtlPrint, InsnCodeName) {
  rtx insn = emit_insn(set(reg(SI, 60), reg(SI, 61)));
  // The code is set by hand, so the test needs no recognition pass; from 0 upwards the printer
  // adds the pattern's name in braces.
  insn_icode(insn) = 0;
  EXPECT_NE(rtl_text(insn).find(")) 0 {movsi} (nil)"), std::string::npos) << rtl_text(insn);
}

TEST_F(RtlPrint, BadInsnReport) {
  rtx insn = emit_insn(set(reg(SI, 60), gen_rtx_fmt_e(NOT, SI, reg(SI, 61))));
  // The insn has no code yet and its pattern matches nothing, so the report calls it
  // unrecognizable. The expected text is a regular expression, hence the escaped dots and
  // brackets.
  EXPECT_DEATH(extract_insn(insn),
               "t\\.c:1: unrecognizable insn:\n\\(insn 1 0 0 \\(set \\(reg:SI 60\\).*\n"
               "t\\.c:1: Internal compiler error in extract_insn, at recog\\.c:2020\nPlease submit a full bug report");
  // The death above took place in a child process, so the insn is unchanged here. With a code set
  // it counts as recognised, and the report speaks of its constraints instead.
  insn_icode(insn) = 0;
  EXPECT_DEATH(fatal_bad_insn(insn, "final.c", 100, "final_scan_insn"),
               "insn does not satisfy its constraints:\n.*Internal compiler error in final_scan_insn, at final\\.c:100");
}

// Scope blocks in notes print as numbers of the order in which they are
// first printed, never as host addresses, so dumps are the same from run
// to run.
TEST_F(RtlPrint, BlocksPrintAsRunNumbers) {
  // Starts the numbering again at 1, whatever was printed earlier in the same process.
  reset_tree_printer();
  tree outer = make_node(BLOCK), inner = make_node(BLOCK);
  rtx beg = emit_note(nullptr, NOTE_INSN_BLOCK_BEG);
  note_block(beg) = inner;
  rtx end = emit_note(nullptr, NOTE_INSN_BLOCK_END);
  note_block(end) = outer;
  // The later note is printed first, so its block becomes 0x1 and the block of the first note 0x2.
  // Printing this note again must give 0x1 once more, not a new number.
  EXPECT_EQ(rtl_text(end), "(note 2 1 0 0x1 NOTE_INSN_BLOCK_END)");
  EXPECT_EQ(rtl_text(beg), "(note 1 0 2 0x2 NOTE_INSN_BLOCK_BEG)");
  EXPECT_EQ(rtl_text(end), "(note 2 1 0 0x1 NOTE_INSN_BLOCK_END)");
}
