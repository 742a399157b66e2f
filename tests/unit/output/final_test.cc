// The final pass over hand-built insn chains in hard registers: templates
// and their errors, the scan of notes, labels, jump tables and asm
// statements, the debugging hooks in their order, branch shortening and
// label alignment, the profiler call.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "expand/function.h"
#include "output/debug.h"
#include "output/final.h"
#include "output/varasm.h"
#include "rtl/cfg.h"
#include "rtl/cfgbuild.h"
#include "rtl/flow.h"
#include "rtl/emit-rtl.h"
#include "rtl/recog.h"
#include "target-i386/i386.h"
#include "tests/unit/output/output_fixture.h"
#include "tests/unit/output/standins.h"

namespace {

rtx reg(int regno) { return gen_raw_REG(SI, regno); }
rtx cint(int32_t value) { return gen_rtx_CONST_INT(VOID, value); }
rtx symbol(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
// The CONST wrapper marks the sum as one constant operand. TemplateOperandsOfConstantsAndLabels
// also passes a bare PLUS, which is printed differently.
rtx constant_sum(rtx base, int32_t offset) { return gen_rtx_fmt_e(CONST, SI, gen_rtx_fmt_ee(PLUS, SI, base, cint(offset))); }

// Insns: one of `size` bytes, one that writes nothing, a label, a jump to
// it, asm statements.
rtx sized(int size) { return emit_insn(gen_rtx_fmt_ee(SET, VOID, reg(0), cint(size))); }
rtx use() { return emit_insn(gen_rtx_fmt_e(USE, VOID, reg(0))); }
rtx label() { return emit_label(new_code_label()); }
rtx jump_to(rtx target) {
  rtx jump = emit_jump_insn(gen_rtx_fmt_ee(SET, VOID, pc_expr, gen_rtx_fmt_u00(LABEL_REF, VOID, target)));
  // No jump scan runs over these hand-built chains, so the target is recorded on the jump itself
  // as well as in its pattern.
  jump_label(jump) = target;
  return jump;
}
rtx asm_text(const char *text) { return emit_insn(gen_rtx_fmt_s(ASM_INPUT, VOID, text)); }
// An asm statement with register operands 0 .. count-1, at t.c:3.
rtx asm_with_operands(const char *text, int count) {
  // Operand i is register i with constraint "r", so %1 in a template prints %r1 and expected texts
  // can be read straight from the operand numbers.
  rtvec inputs = new_rtvec(count), constraints = new_rtvec(count);
  for (int i = 0; i < count; i++) {
    rtvec_elt(inputs, i) = reg(i);
    rtvec_elt(constraints, i) = gen_rtx_fmt_s(ASM_INPUT, SI, "r");
  }
  rtx operands = gen_rtx(ASM_OPERANDS, VOID, text, "", 0, inputs, constraints, "t.c", 3);
  return emit_insn(operands);
}

class FinalTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // Emitted before any insn of a test, this note is the fixed head of the chain, so first is
    // valid even where a test emits nothing else. Every walk over the function starts from it.
    first = emit_note(nullptr, NOTE_INSN_DELETED);
    // These are globals of the final pass and outlive a test. Left alone, the line seen last in
    // one test would show up in the hook calls of the next.
    insn_counter = 0;
    last_linenum = 0;
    last_filename = nullptr;
  }
  void TearDown() override {
    free_insn_length_tables();
    // The recording table must not stay installed, or later tests would go on appending to
    // hook_calls.
    current_debug_hooks = &null_debug_hooks;
    OutputTest::TearDown();
  }
  // The text of the function's insns.
  std::string written() {
    // Reading moves the fixture's read position to the end of the stream, so anything written
    // earlier is dropped and the result holds just what the three calls below write. A test that
    // wants earlier output must call text() before written().
    text();
    final_function_start(first, stream, opt_level);
    final_output_insns(first, stream, opt_level, 0);
    final_function_end();
    return text();
  }
  std::string template_text(const char *templ, rtx *operands, int dialect = 0) {
    text();
    // The dialect is a global: 0 picks the first alternative in braces, 1 the second. It goes back
    // to 0 after the call, which the tests that pass no dialect rely on.
    assembler_dialect_number = dialect;
    output_insn_template(templ, operands);
    assembler_dialect_number = 0;
    return text();
  }
  // The same through the writer that keeps what it read of each text.
  std::string recognised_text(const char *templ, rtx *operands, int dialect, bool fixed_text) {
    text();
    assembler_dialect_number = dialect;
    output_recognised_template(templ, operands, fixed_text);
    assembler_dialect_number = 0;
    return text();
  }
  rtx first = nullptr;
};

// ---------------------------------------------------------------------
// Templates.

TEST_F(FinalTest, TemplatesWriteTheirDialect) {
  // In "mov{l}\t{%1, %0|%0, %1}" dialect 0 takes "l" and "%1, %0", giving "movl %r1, %r0". Dialect
  // 1 finds no second alternative in "{l}", so it writes nothing there and then takes "%0, %1".
  // Outside braces a bar or a closing brace is plain text, as the "100%%|a}b" row shows, and "%%"
  // writes one percent sign.
  rtx operands[] = {reg(0), reg(1), cint(5)};
  struct {
    const char *templ, *att, *intel;
  } cases[] = {
      {"mov{l}\t{%1, %0|%0, %1}", "\tmovl\t%r1, %r0\n", "\tmov\tr0, r1\n"},
      {"repz{\n\t| }cmpsb", "\trepe\n\tcmpsb\n", "\trepe cmpsb\n"},
      {"repnz{\n\t| }scasb", "\trepne\n\tscasb\n", "\trepne scasb\n"},
      {"rep movsb", "\trep movsb\n", "\trep movsb\n"},
      {"push\t%0\n\t\tpop\t%1", "\tpush\t%r0\n\t\tpop\t%r1\n", "\tpush\tr0\n\t\tpop\tr1\n"},
      {"add %k2, 100%%|a}b", "\tadd k:$5, 100%|a}b\n", "\tadd k:5, 100%|a}b\n"},
      {"%*jmp\t%+", "\t*:jmp\t+:\n", "\t*:jmp\t+:\n"},
      {"", "", ""},
  };
  for (const auto &c : cases) {
    // The plain writer is checked first, so a failure in the loop below but not here points at the
    // kept form of the template.
    EXPECT_EQ(template_text(c.templ, operands), c.att) << c.templ;
    EXPECT_EQ(template_text(c.templ, operands, 1), c.intel) << c.templ;
    // Read again from what was kept, in either dialect and either order.
    for (int round = 0; round < 2; round++) {
      EXPECT_EQ(recognised_text(c.templ, operands, 0, true), c.att) << c.templ;
      EXPECT_EQ(recognised_text(c.templ, operands, 1, true), c.intel) << c.templ;
      EXPECT_EQ(recognised_text(c.templ, operands, 1, false), c.intel) << c.templ;
      EXPECT_EQ(recognised_text(c.templ, operands, 0, false), c.att) << c.templ;
    }
  }
}

TEST_F(FinalTest, AKeptTemplateAnswersOnlyForTheSameText) {
  rtx operands[] = {reg(0), reg(1), cint(5)};
  // An output function's buffer: the same address with another text.
  char buffer[32];
  // Both texts sit at the same address. If what was kept were looked up by pointer alone, the
  // second call would write the mov again instead of "addl $5, %r0", where %2 is the constant 5.
  std::strcpy(buffer, "mov{l}\t{%1, %0|%0, %1}");
  EXPECT_EQ(recognised_text(buffer, operands, 0, false), "\tmovl\t%r1, %r0\n");
  std::strcpy(buffer, "add{l}\t{%2, %0|%0, %2}");
  EXPECT_EQ(recognised_text(buffer, operands, 0, false), "\taddl\t$5, %r0\n");
  // Line comments, the insn counter and the operands noted on each line.
  verbose_asm_flag = 1;
  // "%=" prints this counter, so a fixed value makes both writers print the same number.
  insn_counter = 7;
  std::strcpy(buffer, "%=:push\t%0\n\tpop\t%1");
  // The two calls may be evaluated in either order. That does no harm, because each helper drains
  // the stream before it writes and returns its own output.
  EXPECT_EQ(recognised_text(buffer, operands, 0, false), template_text(buffer, operands));
  verbose_asm_flag = 0;
  // A text that reports an error is written as before, error and all.
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        output_recognised_template("mov %1, %", operands, true);
      },
      ::testing::ExitedWithCode(1), "output_operand: invalid %-code");
}

TEST_F(FinalTest, TemplateOperandsOfConstantsAndLabels) {
  rtx target = label();
  rtx operands[] = {constant_sum(symbol("sym"), 4), constant_sum(symbol("sym"), -4), cint(7), target,
                    gen_rtx_fmt_ee(PLUS, SI, cint(4), symbol("x"))};
  // %c writes a constant without the dollar sign and %n puts a minus in front: 7 becomes -7, while
  // sym+4 becomes "-_sym+4", with the sign before the whole text and the offset unchanged. The
  // last operand is a PLUS without CONST, so %c hands it to the target's operand printer, seen by
  // the "c:" prefix, and the symbol comes out before the 4.
  EXPECT_EQ(template_text("%c0 %c1 %c2 %n2 %n0 %l3 %c4", operands),
            "\t_sym+4 _sym-4 7 -7 -_sym+4 L" + std::to_string(label_number(target)) + " c:_x+4\n");
  insn_counter = 41;
  EXPECT_EQ(template_text("1:%=", operands), "\t1:41\n");
}

TEST_F(FinalTest, AsmTemplateErrorsAreReportedAtTheAsm) {
  rtx insn = asm_with_operands("", 2);
  rtx operands[] = {reg(0), reg(1)};
  // While this points at an asm insn, template errors are reported at the file and line of that
  // insn, here t.c:3, and writing goes on. With a null pointer the same kind of mistake ends the
  // compiler, as the next test checks.
  this_is_asm_operands = insn;
  asm_operand_count = 2;
  // Number 5 is not below asm_operand_count, which is 2, so the operand is left out and the rest
  // of the line is still written.
  EXPECT_EQ(template_text("mov %5, %1", operands), "\tmov , %r1\n");
  template_text("{a{b|c}}", operands);
  template_text("{a|b", operands);
  template_text("%k", operands);
  template_text("%!", operands);
  template_text("%l0", operands);
  // Cleared again so that later templates are not taken for part of this asm.
  this_is_asm_operands = nullptr;
  // One message for each template above, in the same order. The last arises because operand 0 is a
  // register, which %l cannot print as a label.
  EXPECT_EQ(messages(),
            "t.c:3: invalid `asm': operand number out of range\n"
            "t.c:3: invalid `asm': nested assembly dialect alternatives\n"
            "t.c:3: invalid `asm': unterminated assembly dialect alternative\n"
            "t.c:3: invalid `asm': operand number missing after %-letter\n"
            "t.c:3: invalid `asm': invalid %-code\n"
            "t.c:3: invalid `asm': `%l' operand isn't a label\n");
}

TEST_F(FinalTest, ErrorsInOurOwnTemplatesAreInternal) {
  rtx operands[] = {reg(0)};
  // The statement runs in a child process and the pattern is matched against that child's stderr,
  // so the diagnostics are redirected inside the block. The parent's stream stays as it was.
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        output_insn_template("%", operands);
      },
      ::testing::ExitedWithCode(1), "output_operand: invalid %-code");
}

TEST_F(FinalTest, InsnNameAndOperandComments) {
  // A pattern of three alternatives, the second chosen.
  int code = 0;
  while (insn_pattern_table[code].n_alternatives != 3) code++;
  rtx insn = sized(3);
  insn_icode(insn) = code;
  // Alternatives count from 0 here but from 1 in the comment, so 1 is printed as "/2".
  chosen_alternative = 1;
  // This is a one-shot request: writing the comment clears the pointer, so the next line of output
  // does not repeat it.
  name_comment_insn = insn;
  text();
  output_insn_name_comment();
  EXPECT_EQ(text(), "\t #" " " + std::to_string(insn_uid(insn)) + "\t" + insn_pattern_table[code].name +
                        "/2\t[length = 3]");
  EXPECT_EQ(name_comment_insn, nullptr);

  tree variable = make_variable("counter", std_int_type);
  rtx memory = gen_rtx_MEM(SI, symbol("counter"));
  // The comment's "counter" comes from the variable attached here, while the operand itself is
  // printed from the symbol. The register has no variable attached and adds nothing to the
  // comment.
  set_mem_attributes(memory, variable, true);
  rtx operands[] = {memory, reg(1)};
  verbose_asm_flag = 1;
  EXPECT_EQ(template_text("mov %0, %1", operands), "\tmov (_counter), %r1\t #  counter\n");
}

// ---------------------------------------------------------------------
// The scan.

TEST_F(FinalTest, AsmTextIsBracketedAndEmptyAsmWritesNothing) {
  asm_text("");
  asm_text("foo");
  sized(5);
  rtx after = label();
  asm_with_operands("bar %1", 2);
  asm_with_operands("", 2);
  // The markers enclose user text alone. The compiler's movl after "foo" closes the first pair and
  // "bar" opens a second, which is closed even though no compiler insn follows.
  EXPECT_EQ(written(), "/APP\n\tfoo\n/NO_APP\n\tmovl\t$5, %r0\nL" + std::to_string(label_number(after)) +
                           ":\n/APP\n\tbar %r1\n/NO_APP\n");
}

TEST_F(FinalTest, AnInsnWithoutTemplateIsAnInternalError) {
  rtx insn = use();
  // A USE is passed over without output, so the pattern is swapped for a SET, which has to have a
  // template.
  insn_pattern(insn) = gen_rtx_fmt_ee(SET, VOID, reg(0), cint(1));
  // A row without output: an expander's.
  insn_icode(insn) = 1000;
  EXPECT_EXIT(
      {
        global_diag_buffer->stream = stderr;
        final_scan_insn(insn, stream, 0, 0, 0);
      },
      ::testing::ExitedWithCode(1), "Internal compiler error");
}

TEST_F(FinalTest, LabelsAndJumpTables) {
  rtx target = label();
  rtx table_label = label();
  rtvec entries = make_rtvec_va(2, gen_rtx_fmt_u00(LABEL_REF, VOID, target), gen_rtx_fmt_u00(LABEL_REF, VOID, target));
  // The table must directly follow table_label. The final pass then moves that label along with
  // the entries into the data section, aligned to 4, and goes back to text before the next label.
  emit_jump_insn(gen_rtx_fmt_E(ADDR_VEC, SI, entries));
  rtx named = label();
  // The leading star means the name is written as it stands, without a prefix: "*named" gives
  // "named:".
  label_alt_name(named) = "*named";
  rtx deleted = emit_note(nullptr, NOTE_INSN_DELETED_LABEL);
  note_label_number(deleted) = 99;
  // Switched before written(), whose first step discards the ".text" line this writes. The
  // expected text can then begin with the label.
  switch_to_text_section();
  int t = label_number(target), l = label_number(table_label);
  EXPECT_EQ(written(), "L" + std::to_string(t) + ":\n\t.data\n\t.balign 4\nL" + std::to_string(l) +
                           ":\n\t.long\tL" + std::to_string(t) + "\n\t.long\tL" + std::to_string(t) +
                           "\n\t.text\nnamed:\nL99:\n");
}

// Records the calls of the debugging writer.
std::string hook_calls;
void record(const char *what, int line) { hook_calls += std::string(what) + " " + std::to_string(line) + "\n"; }
// The entries are positional and must follow the order of the fields in debug_hook_table. Hooks
// that these tests do not follow get an ignoring function and leave no trace in hook_calls.
const debug_hook_table recording_hooks = {
    debug_ignore_string,
    debug_ignore_string,
    debug_ignore_int_string,
    debug_ignore_int_string,
    debug_ignore_int_string,
    debug_ignore_int,
    [](int line, int block) { record(("begin_block " + std::to_string(block)).c_str(), line); },
    [](int line, int block) { record(("end_block " + std::to_string(block)).c_str(), line); },
    debug_always_true_tree,
    [](int line, const char *) { record("source_line", line); },
    [](int line, const char *) { record("begin_prologue", line); },
    [](int line) { record("end_prologue", line); },
    [] { record("end_epilogue", 0); },
    [](tree) { record("begin_function", 0); },
    [](int line) { record("end_function", line); },
    debug_ignore_tree,
    debug_ignore_tree,
    debug_ignore_tree,
    debug_ignore_tree,
    [](rtx) { record("label", 0); },
};

TEST_F(FinalTest, LineNotesReachTheWriterUnlessALaterOneMakesThemRedundant) {
  current_debug_hooks = &recording_hooks;
  hook_calls.clear();
  // Lines 10 and 11 with nothing between: 11 only.
  emit_note("t.c", 10);
  emit_note("t.c", 11);
  use();
  // Lines 10 and 12, 11 used elsewhere: both.
  emit_note("t.c", 10);
  emit_note("t.c", 12);
  use();
  // A line far away needs no table as long as the function.
  emit_note("t.c", 2000000000);
  use();
  rtx user_label = label();
  label_name(user_label) = "out";
  written();
  EXPECT_EQ(hook_calls,
            "begin_prologue 0\nsource_line 11\nsource_line 10\nsource_line 12\nsource_line 2000000000\n"
            "label 0\nend_function 2000000000\nend_epilogue 0\n");
}

TEST_F(FinalTest, BlockNotesReachTheWriterFromLevelTwo) {
  current_debug_hooks = &recording_hooks;
  tree block = make_node(BLOCK);
  as_block(block)->number = 4;
  emit_note("t.c", 5);
  // The hooks take the block number from this tree, so both notes must carry the block.
  note_block(emit_note(nullptr, NOTE_INSN_BLOCK_BEG)) = block;
  emit_note("t.c", 6);
  use();
  note_block(emit_note(nullptr, NOTE_INSN_BLOCK_END)) = block;
  debug_level = 1;
  hook_calls.clear();
  written();
  EXPECT_EQ(hook_calls, "begin_prologue 0\nsource_line 5\nsource_line 6\nend_function 6\nend_epilogue 0\n");
  debug_level = 2;
  hook_calls.clear();
  last_linenum = 0;
  written();
  EXPECT_EQ(hook_calls,
            "begin_prologue 0\nsource_line 5\nbegin_block 4 5\nsource_line 6\nend_block 4 6\nend_function 6\n"
            "end_epilogue 0\n");
  EXPECT_TRUE(block->asm_written_flag);
}

TEST_F(FinalTest, TheFunctionHeaderOpensTheHookOrder) {
  current_debug_hooks = &recording_hooks;
  hook_calls.clear();
  tree decl = make_function("f");
  // The header prints the symbol name "_f", so the declaration needs its RTL before the function
  // is started.
  make_decl_rtl(decl, nullptr);
  assemble_function_start(decl, "f");
  emit_note("t.c", 7);
  use();
  // Taken before written(), which would throw the header away.
  std::string header = text();
  written();
  EXPECT_EQ(header, "\t.text\n\t.balign 2\n.globl _f\n\t.def\t_f;\t.scl\t2;\t.type\t32;\t.endef\n_f:\n");
  EXPECT_EQ(hook_calls, "begin_function 0\nbegin_prologue 0\nsource_line 7\nend_function 7\nend_epilogue 0\n");
}

// ---------------------------------------------------------------------
// Lengths and branch shortening.

TEST_F(FinalTest, AJumpPushedOutOfRangeGrowsInTheNextPass) {
  // Both labels are created before they are placed, since the jumps need their targets while the
  // labels still lie ahead. The first jump has 60 + 2 + 64 = 126 bytes to cross, within the 127 a
  // one-byte displacement reaches. The second has 64 + 130 = 194 and grows from 2 to 5 bytes,
  // which makes the first distance 60 + 5 + 64 = 129, too far for the short form.
  rtx far = new_code_label();
  rtx near = new_code_label();
  rtx first_jump = jump_to(near);
  sized(60);
  rtx second_jump = jump_to(far);
  sized(64);
  emit_label(near);
  sized(130);
  emit_label(far);
  // Without optimisation one pass: the second jump grows, the first keeps
  // the length it had before.
  shorten_branches(first);
  EXPECT_EQ(get_attr_length(first_jump), 2);
  EXPECT_EQ(get_attr_length(second_jump), 5);
  // Optimising, the lengths settle: the first jump is now too far.
  opt_level = 2;
  // Repeated passes are needed because one jump's growth can push another out of range, as happens
  // here.
  shorten_branches(first);
  EXPECT_EQ(get_attr_length(first_jump), 5);
  EXPECT_EQ(get_attr_length(second_jump), 5);
  EXPECT_EQ(insn_address(far), 5 + 60 + 5 + 64 + 130);
  EXPECT_TRUE(final_forward_branch_p(first_jump));
}

// Where no length varies and no label is aligned, the walk at the
// addresses is left out: what it would leave is left all the same (the
// insn comments read the lengths).
TEST_F(FinalTest, WithoutVaryingLengthsOneMeasureLeavesWhatTheWalkWould) {
  // Insn comments print lengths, so this flag forces measuring even when no jump varies. Without
  // it the first call would measure nothing, as in the next test.
  insn_name_comment_flag = 1;
  sized(3);
  rtx back = label();
  use();
  jump_to(back);
  sized(5);
  // A note has no length, so the last address recorded is the end of the code: 3 + 2 + 5 = 10.
  emit_note(nullptr, NOTE_INSN_DELETED);
  struct state {
    std::vector<int> addresses, lengths;
    int last, current, align;
  };
  auto measure = [&] {
    // An impossible value goes in first, so a variable that one of the two paths forgets to set
    // shows up as a difference instead of holding the result of the earlier call.
    insn_last_address = insn_current_address = insn_current_align = -7;
    shorten_branches(first);
    state s{{}, {}, insn_last_address, insn_current_address, insn_current_align};
    for (rtx insn = first; insn; insn = insn_next(insn)) {
      s.addresses.push_back(insn_address(insn));
      s.lengths.push_back(get_attr_length(insn));
    }
    return s;
  };
  standin_jumps_vary = 0;
  state once = measure();
  standin_jumps_vary = 1;
  state walked = measure();
  EXPECT_EQ(once.addresses, walked.addresses);
  EXPECT_EQ(once.lengths, walked.lengths);
  EXPECT_EQ(once.last, walked.last);
  EXPECT_EQ(once.current, walked.current);
  EXPECT_EQ(once.align, walked.align);
  EXPECT_EQ(once.addresses.back(), 3 + 2 + 5);
  EXPECT_EQ(once.last, 3 + 2 + 5);
  insn_name_comment_flag = 0;
}

// Where nothing reads the layout, no insn is measured, and asking for a
// length or an address is the compiler's fault; the output is written
// all the same.
TEST_F(FinalTest, NothingIsMeasuredWhereNothingReadsTheLayout) {
  standin_jumps_vary = 0;
  rtx insn = sized(3);
  rtx back = label();
  jump_to(back);
  shorten_branches(first);
  std::FILE *diagnostics = global_diag_buffer->stream;
  // The death tests below match the stderr of a child process, so diagnostics must go there. The
  // old stream is put back before the test goes on.
  global_diag_buffer->stream = stderr;
  EXPECT_DEATH(get_attr_length(insn), "Internal compiler error in get_attr_length");
  EXPECT_DEATH(insn_address(back), "Internal compiler error in insn_address");
  global_diag_buffer->stream = diagnostics;
  EXPECT_NE(written(), "");
  // An insn of varying length moves the addresses after it.
  standin_jumps_vary = 1;
  // Measuring again with varying jumps makes lengths and addresses available: back lies right
  // after the 3-byte insn.
  shorten_branches(first);
  EXPECT_EQ(get_attr_length(insn), 3);
  EXPECT_EQ(insn_address(back), 3);
}

TEST_F(FinalTest, AsmStatementsAndAlignedLabelsInARow) {
  // The newline and the semicolon both separate statements, so this counts as three, each reckoned
  // at 8 bytes: 24 in all.
  rtx three_lines = asm_text("a\nb; c");
  sized(3);
  rtx aligned = label();
  rtx next = label();
  sized(1);
  // This sets up the table, so it must run before the entries are overwritten by hand. Entries are
  // indexed by label number less first_label_in_table and hold the log of the alignment, then the
  // largest skip.
  compute_label_alignments();
  label_align_table[label_number(aligned) - first_label_in_table] = {4, 0};
  label_align_table[label_number(next) - first_label_in_table] = {3, 0};
  shorten_branches(first);
  // The asm takes 24 bytes and the insn 3, so the first label is reached at 27. Aligning to 16
  // adds 5 bytes, and 32 is already a multiple of 8 for the second label.
  EXPECT_EQ(get_attr_length(three_lines), 3 * 8);
  EXPECT_EQ(get_attr_length(aligned), 5);   // 27 padded to 32
  EXPECT_EQ(get_attr_length(next), 0);      // already aligned
  EXPECT_EQ(insn_address(next), 32);
  EXPECT_EQ(asm_statement_count(insn_pattern(three_lines)), 3);
  // The final pass writes the alignments of labels.
  text();
  final_scan_insn(aligned, stream, 0, 0, 0);
  final_scan_insn(next, stream, 0, 0, 0);
  EXPECT_EQ(text(), "\t.p2align 4\nL" + std::to_string(label_number(aligned)) + ":\n\t.p2align 3\nL" +
                        std::to_string(label_number(next)) + ":\n");
}

TEST_F(FinalTest, LabelsOfBlocksReachedByJumpsAndOfLoopsAreAligned) {
  init_flow_storage();
  sized(1);
  rtx loop_head = label();
  sized(1);
  jump_to(loop_head);
  // Nothing falls through the barrier, so the block at target can be entered by a jump alone.
  emit_barrier();
  rtx target = label();
  sized(1);
  build_cfg(first);
  ASSERT_EQ(basic_block_count, 3);
  cfg_block *start = basic_block_at(0), *loop = basic_block_at(1), *jumped = basic_block_at(2);
  // Frequencies are relative to the entry block and probabilities are out of 10000. The loop is
  // reached 9000 times over its back edge and 0 times by falling in; the last block is reached
  // 2000 times by the edge added below. Both counts come from jumps, which is what makes aligning
  // these labels worthwhile.
  entry_block->frequency = 10000;
  start->frequency = 2000;
  loop->frequency = 9000;
  // The loop is entered from its back edge, hardly by falling into it.
  for (cfg_edge *e = loop->pred; e; e = e->pred_next) e->probability = e->src == loop ? 10000 : 0;
  cfg_edge *jump = make_cfg_edge(start, jumped, 0);
  jump->probability = 10000;
  opt_level = 2;
  loop_alignment_log = 4;
  loop_max_skip = 7;
  jump_alignment_log = 3;
  compute_label_alignments();
  label_align_entry at_loop = label_align_table[label_number(loop_head) - first_label_in_table];
  label_align_entry at_target = label_align_table[label_number(target) - first_label_in_table];
  EXPECT_EQ(at_loop.log, 4);
  EXPECT_EQ(at_loop.max_skip, 7);
  EXPECT_EQ(at_target.log, 3);
  // Without optimisation no label is aligned beyond -falign-labels.
  opt_level = 0;
  compute_label_alignments();
  EXPECT_EQ(label_align_table[label_number(loop_head) - first_label_in_table].log, 0);
  release_basic_blocks(false);
}

// ---------------------------------------------------------------------
// Calls and the profiler.

TEST_F(FinalTest, LeafFunctionsMakeNoCalls) {
  enter_function();
  sized(1);
  EXPECT_TRUE(function_is_leaf());
  rtx sibling = emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, symbol("g")), cint(0)));
  // On a call insn this flag marks a sibling call. It leaves the function for good instead of
  // returning into it, so the function still counts as a leaf.
  set_jump_flag(sibling);
  EXPECT_TRUE(function_is_leaf());
  emit_call_insn(gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, symbol("h")), cint(0)));
  EXPECT_FALSE(function_is_leaf());
}

TEST_F(FinalTest, ProfiledFunctionsCallTheCounter) {
  enter_function();
  current_function->profiled = 1;
  current_function->profile_label_number = 1;
  // The chain holds no call, but the profiler's own call to _mcount means the function is not a
  // leaf.
  EXPECT_FALSE(function_is_leaf());
  emit_note(nullptr, NOTE_INSN_PROLOGUE_END);
  switch_to_text_section();
  EXPECT_EQ(written(), "\t.data\n\t.balign 4\nLP1:\n\t.long\t0\n\t.text\n\tmovl\t$LP1,%edx\n\tcall\t_mcount\n");
  // The static chain arrives in %ecx and must survive the call to _mcount, so it is pushed before
  // and popped after. The search checks that sequence and leaves the rest of the output open.
  current_function->needs_static_chain = 1;
  std::string chained = written();
  EXPECT_NE(chained.find("\tpushl\t%ecx\n\tmovl\t$LP1,%edx\n\tcall\t_mcount\n\tpopl\t%ecx\n"), std::string::npos);
}

}  // namespace
