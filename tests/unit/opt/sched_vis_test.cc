// The scheduler's one-line insn text and its visualisation table: the
// printer over a table of expressions and insns, the bound of its
// buffers, the stall lines and a table that fills up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opt/haifa-sched.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/insn-units.h"
#include "tests/unit/core/driver_fixture.h"
#include "tests/unit/opt/opt_fixture.h"
#include "tests/unit/rtl/rtl_environment.h"

namespace {

// The initializer runs before main, so the environment is registered before Google Test starts any
// test. Google Test owns and deletes the object, and the pointer exists only to give the call a
// place at namespace scope.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new RtlTestEnvironment);

rtx cint(int32_t v) { return gen_rtx_CONST_INT(VOID, v); }
rtx hard(int regno) { return gen_rtx_REG(SI, regno); }
rtx bin(rtx_code code, rtx a, rtx b) { return gen_rtx_fmt_ee(code, SI, a, b); }
rtx un(rtx_code code, rtx a) { return gen_rtx_fmt_e(code, SI, a); }
rtx set(rtx d, rtx s) { return gen_rtx_fmt_ee(SET, VOID, d, s); }
rtx sym(const char *name) { return gen_rtx_fmt_s(SYMBOL_REF, SI, name); }
// The result has VOID mode, which suits the containers built with it here, PARALLEL and SEQUENCE.
// An expression that needs a mode or further operands, such as UNSPEC, is built directly in the
// tables instead.
rtx vec(rtx_code code, std::vector<rtx> elements) {
  return gen_rtx_fmt_E(code, VOID, make_rtvec_from_array(int(elements.size()), elements.data()));
}

// The std::string is constructed before the stack buffer goes out of scope, so the text may be
// kept and compared freely. The two helpers after this one work the same way.
std::string value(rtx x) {
  char text[sched_text_size];
  return format_rtx_value(text, x);
}
std::string pattern(rtx x) {
  char text[sched_text_size];
  return format_rtx_pattern(text, x);
}
std::string insn_text(rtx insn) {
  char text[sched_text_size];
  return format_insn_text(text, insn);
}

// The trace written while a test runs, through a memory stream.
class TraceCapture {
 public:
  // The stream is swapped in for the lifetime of the object, so a capture must be alive when the
  // table is flushed or the units are printed. The previous stream is remembered rather than
  // assumed to be null.
  TraceCapture() {
    stream_ = open_memstream(&data_, &size_);
    saved_ = sched_dump_stream;
    sched_dump_stream = stream_;
  }
  // The stream has to be closed before the buffer is freed, because closing a memory stream still
  // writes to the buffer and updates its pointer and size.
  ~TraceCapture() {
    if (stream_) std::fclose(stream_);
    std::free(data_);
    sched_dump_stream = saved_;
  }
  // A memory stream guarantees its pointer and size only after a flush or a close, and a later
  // write may move the buffer. Hence the flush first and a string copy as the result, which stays
  // valid after the capture ends.
  std::string text() {
    std::fflush(stream_);
    return std::string(data_, size_);
  }

 private:
  FILE *stream_ = nullptr;
  FILE *saved_ = nullptr;
  // Allocated by the stream and released with free by this object. It is not usable until the
  // stream has been flushed.
  char *data_ = nullptr;
  size_t size_ = 0;
};

class SchedText : public OptFunctionTest {
 protected:
  // The units idle, as at the start of a block (the scheduling of a block
  // leaves them as it ended).
  void SetUp() override {
    DriverState::SetUp();
    fresh();
    // Three pseudo registers are enough for the tables: r(0), r(1) and r(2) print as r58, r59 and
    // r60, and the expected texts spell those names out. A change in the number of the first
    // pseudo would change nearly every row.
    open_function({"-O2"}, 3);
    // Both arrays are globals that outlive a test. An insn left in them could appear as a busy
    // cell where the table tests built on this fixture expect dashes.
    std::memset(unit_busy_until, 0, sizeof unit_busy_until);
    std::memset(unit_last_issued, 0, sizeof unit_last_issued);
  }
  void TearDown() override {
    close_function();
    DriverState::TearDown();
  }
};

TEST_F(SchedText, ValuesAndOperations) {
  rtx a = r(0), b = r(1), c = r(2);  // r58, r59, r60
  rtx label = new_code_label();
  // A label prints as L and its uid, which depends on what was emitted earlier, so the expected
  // text is computed and not written as a literal.
  int label_uid = insn_uid(label);
  struct row {
    rtx x;
    std::string text;
  };
  // A PLUS with a negative constant prints as a subtraction of its magnitude: -4 gives "-0x4".
  // INT32_MIN is the edge, as its magnitude does not fit in 32 signed bits, yet must come out as
  // 0x80000000. Elsewhere constants show their unsigned 32-bit pattern, so MINUS with -1 ends in
  // 0xffffffff. Nesting adds no parentheses of its own, as the last row shows, and UNORDERED
  // prints its name without operands.
  const row rows[] = {
      {bin(PLUS, a, cint(-4)), "r58-0x4"},
      {bin(PLUS, a, cint(INT32_MIN)), "r58-0x80000000"},
      {bin(PLUS, a, cint(12)), "r58+0xc"},
      {bin(PLUS, a, b), "r58+r59"},
      {bin(MINUS, a, cint(-1)), "r58-0xffffffff"},
      {bin(MULT, a, b), "r58*r59"},
      {bin(DIV, a, b), "r58/r59"},
      {bin(MOD, a, b), "r58%r59"},
      {bin(ASHIFT, a, cint(2)), "r58<<0x2"},
      {bin(ASHIFTRT, a, cint(3)), "r58>>0x3"},
      {bin(LSHIFTRT, a, cint(31)), "r58 0>>0x1f"},
      {bin(ROTATE, a, cint(1)), "r58<-<0x1"},
      {bin(ROTATERT, a, cint(1)), "r58>->0x1"},
      {bin(AND, a, cint(255)), "r58&0xff"},
      {bin(IOR, a, b), "r58|r59"},
      {bin(XOR, a, b), "r58^r59"},
      {bin(LE, a, b), "r58<=r59"},
      {bin(NE, a, cint(0)), "r58!=0x0"},
      {un(NEG, a), "-r58"},
      {un(NOT, a), "!r58"},
      {un(PRE_DEC, hard(7)), "--sp"},
      {un(POST_INC, a), "r58++"},
      {bin(LO_SUM, a, sym("x")), "r58+low(`x')"},
      {gen_rtx_fmt_eee(IF_THEN_ELSE, SI, bin(GT, a, b), b, c), "{(r58>r59)?r59:r60}"},
      {bin(COMPARE, a, cint(7)), "cmp(r58,0x7)"},
      {bin(UMIN, a, b), "umin(r58,r59)"},
      {bin(GEU, a, b), "geu(r58,r59)"},
      {un(ZERO_EXTEND, a), "zxn(r58)"},
      {un(FLOAT_TRUNCATE, a), "ftr(r58)"},
      {un(ABS, a), "abs(r58)"},
      {gen_rtx_fmt_eee(ZERO_EXTRACT, SI, a, cint(8), cint(0)), "zxt(r58,0x8,0x0)"},
      {bin(UNORDERED, a, b), "unordered"},
      {gen_rtx_fmt_Ei(UNSPEC, SI, make_rtvec_va(2, a, b), 7), "unspec[r58,r59] 7"},
      {gen_rtx_fmt_Ei(UNSPEC_VOLATILE, SI, make_rtvec_va(1, set(a, b)), 3), "unspec/v[r58=r59] 3"},
      {gen_rtx_MEM(SI, bin(PLUS, hard(7), cint(8))), "[sp+0x8]"},
      {gen_rtx_MEM(SI, gen_rtx_fmt_e(CONST, SI, bin(PLUS, sym("tab"), cint(4)))), "[const(`tab'+0x4)]"},
      {gen_rtx_fmt_e(HIGH, SI, sym("y")), "high(`y')"},
      {sym("_main"), "`_main'"},
      {gen_rtx_SUBREG(QI, a, 0), "r58#0"},
      {gen_rtx_SUBREG(HI, b, 2), "r59#2"},
      {gen_rtx_CONST_DOUBLE(DF, 0, 0x3ff00000), "<0x0,0x3ff00000>"},
      {gen_rtx_CONST_DOUBLE(DF, -1, int32_t(0xc0000000u)), "<0xffffffff,0xc0000000>"},
      {gen_rtx_fmt_s(CONST_STRING, VOID, "abc"), "\"abc\""},
      {gen_rtx_fmt_u00(LABEL_REF, VOID, label), "L" + std::to_string(label_uid)},
      {hard(0), "ax"},
      {hard(17), "flags"},
      {pc_expr, "pc"},
      {gen_rtx_fmt_0(SCRATCH, SI), "scratch"},
      {bin(PLUS, gen_rtx_MEM(SI, a), un(NEG, bin(MULT, b, cint(-2)))), "[r58]+-r59*0xfffffffe"},
  };
  // Streaming the expected text names the row when a comparison fails, since all rows share this
  // one line.
  for (const row &c : rows) EXPECT_EQ(value(c.x), c.text) << c.text;
}

TEST_F(SchedText, Patterns) {
  rtx a = r(0), b = r(1), c = r(2);
  rtx label = new_code_label();
  std::string l = "L" + std::to_string(insn_uid(label));
  rtx ref = gen_rtx_fmt_u00(LABEL_REF, VOID, label);
  rtx flags = gen_rtx_REG(CC, 17);
  struct row {
    rtx x;
    std::string text;
  };
  // The same code can print differently as a pattern and as a value: here UNSPEC uses braces, ends
  // each element with a semicolon and drops its number. A COND_EXEC shortens a test against zero,
  // NE to "(r58)" and EQ to "(!r58)", but EQ with 1 or LT with 0 is written out. TRAP_IF omits its
  // trap code, ADDR_VEC gives an empty text, and an expression that is no pattern, like the final
  // PLUS, falls back to its value text.
  const row rows[] = {
      {set(a, bin(PLUS, b, cint(-8))), "r58=r59-0x8"},
      {gen_rtx_fmt_e(USE, VOID, a), "use r58"},
      {gen_rtx_fmt_e(CLOBBER, VOID, flags), "clobber flags"},
      {gen_rtx_fmt_(RETURN, VOID), "return"},
      {gen_rtx_fmt_ee(TRAP_IF, VOID, bin(EQ, a, cint(0)), cint(6)), "trap_if r58==0x0"},
      {gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, sym("f")), cint(0)), "call [`f']"},
      {vec(PARALLEL, {set(a, bin(PLUS, a, b)), gen_rtx_fmt_e(CLOBBER, VOID, flags)}), "{r58=r58+r59;clobber flags;}"},
      {gen_rtx_fmt_Ei(UNSPEC, SI, make_rtvec_va(2, a, set(b, c)), 7), "unspec{r58;r59=r60;}"},
      {gen_rtx_fmt_Ei(UNSPEC_VOLATILE, VOID, make_rtvec_va(1, cint(0)), 1), "unspec/v{0x0;}"},
      {gen_rtx_fmt_ee(COND_EXEC, VOID, bin(NE, a, cint(0)), set(b, c)), "(r58) r59=r60"},
      {gen_rtx_fmt_ee(COND_EXEC, VOID, bin(EQ, a, cint(0)), set(b, c)), "(!r58) r59=r60"},
      {gen_rtx_fmt_ee(COND_EXEC, VOID, bin(EQ, a, cint(1)), set(b, c)), "(r58==0x1) r59=r60"},
      {gen_rtx_fmt_ee(COND_EXEC, VOID, bin(LT, a, cint(0)), set(b, c)), "(r58<0x0) r59=r60"},
      {set(pc_expr, gen_rtx_fmt_eee(IF_THEN_ELSE, VOID, bin(EQ, flags, cint(0)), ref, pc_expr)),
       "pc={(flags==0x0)?" + l + ":pc}"},
      {gen_rtx_fmt_s(ASM_INPUT, VOID, "cld"), "asm {cld}"},
      {gen_rtx_fmt_E(ADDR_VEC, SI, make_rtvec_va(1, ref)), ""},
      {gen_rtx_fmt_eEee0(ADDR_DIFF_VEC, SI, ref, make_rtvec_va(1, ref), cint(0), cint(0)), l},
      {bin(PLUS, a, b), "r58+r59"},
  };
  for (const row &c : rows) EXPECT_EQ(pattern(c.x), c.text) << c.text;
}

TEST_F(SchedText, InsnTexts) {
  rtx a = r(0), b = r(1);
  rtx move = emit_insn(set(a, b));
  int uid = insn_uid(move);
  // The uid is left-aligned in four columns and followed by one space, so uid 24 gives "24", two
  // spaces of padding and then " r58=r59". The padding count is 4 minus the number of digits,
  // which holds for uids of at most four digits.
  EXPECT_EQ(insn_text(move), std::to_string(uid) + std::string(4 - std::to_string(uid).size(), ' ') + " r58=r59");

  // The same call SET is used twice. Inside a PARALLEL the insn text shows that first element and
  // leaves out the clobber; as the whole pattern it is reduced to "call <...>".
  rtx call_set = set(a, gen_rtx_fmt_ee(CALL, VOID, gen_rtx_MEM(QI, sym("g")), cint(0)));
  rtx call = emit_call_insn(vec(PARALLEL, {call_set, gen_rtx_fmt_e(CLOBBER, VOID, gen_rtx_REG(CC, 17))}));
  char expected[64];
  std::snprintf(expected, sizeof expected, "%-4d r58=call [`g']", insn_uid(call));
  EXPECT_EQ(insn_text(call), expected);
  rtx plain_call = emit_call_insn(call_set);
  std::snprintf(expected, sizeof expected, "%-4d call <...>", insn_uid(plain_call));
  EXPECT_EQ(insn_text(plain_call), expected);

  rtx jump = emit_jump_insn(gen_rtx_fmt_(RETURN, VOID));
  std::snprintf(expected, sizeof expected, "%-4d return", insn_uid(jump));
  EXPECT_EQ(insn_text(jump), expected);

  rtx barrier = emit_barrier();
  std::snprintf(expected, sizeof expected, "i%4d: barrier", insn_uid(barrier));
  EXPECT_EQ(insn_text(barrier), expected);
  rtx label = emit_label(new_code_label());
  EXPECT_EQ(insn_text(label), "L" + std::to_string(insn_uid(label)) + ":");

  // The note is created as a deleted one and then given a file and a positive line number, which
  // makes it print as a source position. The second note keeps its kind, so the name of the kind
  // is printed.
  rtx line = emit_note(nullptr, NOTE_INSN_DELETED);
  note_file(line) = "t.c";
  note_line(line) = 12;
  std::snprintf(expected, sizeof expected, "%4d note \"t.c\" 12", insn_uid(line));
  EXPECT_EQ(insn_text(line), expected);
  rtx deleted = emit_note(nullptr, NOTE_INSN_DELETED);
  std::snprintf(expected, sizeof expected, "%4d NOTE_INSN_DELETED", insn_uid(deleted));
  EXPECT_EQ(insn_text(deleted), expected);

  // A sequence shows the insn texts of its elements.
  std::snprintf(expected, sizeof expected, "%%{%-4d r58=r59;%-4d return;%%}", uid, insn_uid(jump));
  // The doubled percent signs in the format above are snprintf escapes, so the expected text
  // starts with a single percent sign and a brace. Both insns are already in the chain; the
  // SEQUENCE merely refers to them.
  EXPECT_EQ(pattern(vec(SEQUENCE, {move, jump})), expected);
  // Something that is no insn at all.
  EXPECT_EQ(insn_text(gen_raw_REG(SI, 9)), "i9     <What?>");
}

// Every text stops at index 2046 of its 2048 bytes, terminated, however
// long the expression is, and bounded_append never writes past it.
TEST_F(SchedText, TextsStopAtTheirBound) {
  // Each set takes at least 12 characters, as in "r58=r59+0x0;", so 300 of them need 3600 or more
  // and are sure to pass the bound.
  std::vector<rtx> sets;
  for (int i = 0; i < 300; i++) sets.push_back(set(r(i % 3), bin(PLUS, r((i + 1) % 3), cint(i))));
  rtx wide = vec(PARALLEL, sets);
  // The eight spare bytes and the fill of 'x' make a write past the bound visible. With the
  // terminator at index 2046, index 2047 must still hold its 'x', which the last check on this
  // text looks at.
  char text[sched_text_size + 8];
  std::memset(text, 'x', sizeof text);
  format_rtx_pattern(text, wide);
  EXPECT_EQ(std::strlen(text), size_t(sched_text_size - 2));
  EXPECT_EQ(std::string(text, 14), "{r58=r59+0x0;r");
  EXPECT_EQ(text[sched_text_size - 1], 'x');

  rtx insn = emit_insn(wide);
  format_insn_text(text, insn);
  EXPECT_EQ(std::strlen(text), size_t(sched_text_size - 2));
  // This reaches the bound through depth instead of width: r58 followed by 600 times "-r59" would
  // be 2403 characters, built up through 600 nested levels.
  rtx deep = r(0);
  for (int i = 0; i < 600; i++) deep = bin(MINUS, deep, r(1));
  EXPECT_EQ(std::strlen(format_rtx_value(text, deep)), size_t(sched_text_size - 2));

  char buffer[sched_text_size];
  std::string long_text(3000, 'y');
  // The returned cursor is the index of the terminator, ready to be passed to the next append.
  // From 2, the 3000 characters are cut at 2046; an append at that full position writes no text
  // and returns the same cursor.
  int cursor = bounded_append(buffer, 0, "ab");
  EXPECT_EQ(cursor, 2);
  cursor = bounded_append(buffer, cursor, long_text.c_str());
  EXPECT_EQ(cursor, sched_text_size - 2);
  EXPECT_EQ(bounded_append(buffer, cursor, "z"), sched_text_size - 2);
  EXPECT_EQ(buffer[sched_text_size - 2], 0);
  EXPECT_EQ(std::strlen(buffer), size_t(sched_text_size - 2));
}

// The visualisation table, with the units of the table set by hand.
class SchedVisualisation : public SchedText {
 protected:
  void SetUp() override {
    SchedText::SetUp();
    // The tests choose the table's columns by overwriting this global mask, so it is saved here
    // and put back after the table has been freed.
    saved_mask_ = target_units_mask;
  }
  void TearDown() override {
    visual_table_free();
    target_units_mask = saved_mask_;
    SchedText::TearDown();
  }
  // One unit column: two spaces and a field of 33, together the 35 characters that the line length
  // formula counts per column. A longer text would not be cut and would shift the columns after
  // it.
  static std::string cell(const std::string &s) {
    char text[64];
    std::snprintf(text, sizeof text, "  %-33s", s.c_str());
    return text;
  }
  // The clock column is 13 characters wide, five of prefix and a field of eight.
  static std::string clock_cell(int clock) {
    char text[32];
    std::snprintf(text, sizeof text, ";;   %-8d", clock);
    return text;
  }
  uint32_t saved_mask_ = 0;
};

// Returns -1 for an unknown name. The row serves as a shift count and as an array index, so a test
// must use names that are in the table.
int unit_row(const char *name) {
  for (int u = 0; u < function_unit_count; u++)
    if (std::strcmp(function_unit_table[u].name, name) == 0) return u;
  return -1;
}

TEST_F(SchedVisualisation, HeaderColumnsFollowUnitsAndInstances) {
  int uv = unit_row("pent_uv"), np = unit_row("pent_np");
  ASSERT_GE(uv, 0);
  ASSERT_GE(np, 0);
  ASSERT_EQ(function_unit_table[uv].multiplicity, 2);
  // Bit u of the mask stands for row u of the unit table. pent_np adds one column and pent_uv two,
  // one per instance, so a line is 3 + 35 * 5 + 1 + 2 = 181 characters. The mask is set before the
  // table is allocated because the length depends on it.
  target_units_mask = uint32_t(1) << uv | uint32_t(1) << np;
  // Three instances: the clock, three units and the no-unit column of 35.
  EXPECT_EQ(visual_table_length(), 100 * (3 + 35 * 5 + 1 + 2));
  TraceCapture trace;
  visual_table_alloc();
  reset_block_visualization();
  rtx a = emit_insn(set(r(0), r(1)));
  rtx b = emit_insn(set(r(1), r(2)));
  // Insns noted here wait for the next recorded cycle. Cycle 0 therefore lists both uids, and
  // cycle 1 none, because recording a cycle also empties the list.
  visual_note_no_unit(a);
  visual_note_no_unit(b);
  visual_record_cycle(0);
  visual_record_cycle(1);
  flush_visualization_table("");
  std::string dash = cell("------------------------------");
  char uids[64];
  std::snprintf(uids, sizeof uids, "  %-8d  %-8d", insn_uid(a), insn_uid(b));
  std::string expected = "\n;;   ==================== scheduling visualization  \n"
                         ";;   clock   " +
                         cell("pent_np") + cell("pent_uv") + cell("pent_uv") +
                         "  no-unit \n"
                         ";;   =====   " +
                         cell("==============================") + cell("==============================") +
                         cell("==============================") + "  ======= \n" + clock_cell(0) + dash + dash +
                         dash + uids + "\n" + clock_cell(1) + dash + dash + dash + "\n\n";
  EXPECT_EQ(trace.text(), expected);
}

TEST_F(SchedVisualisation, NoUnitColumnKeepsTwentyInsns) {
  target_units_mask = 0;
  TraceCapture trace;
  visual_table_alloc();
  reset_block_visualization();
  rtx insn = emit_insn(set(r(0), r(1)));
  // The same insn is noted 25 times, so the kept entries can be counted by repetition alone. With
  // an empty mask they follow the clock column directly.
  for (int i = 0; i < 25; i++) visual_note_no_unit(insn);
  visual_record_cycle(3);
  visual_record_cycle(4);
  flush_visualization_table("");
  std::string text = trace.text();
  char one[32];
  std::snprintf(one, sizeof one, "  %-8d", insn_uid(insn));
  std::string line = clock_cell(3);
  for (int i = 0; i < 20; i++) line += one;
  // The newline straight after the twentieth uid shows that the other five are dropped, and the
  // bare line for cycle 4 that they are not carried over.
  EXPECT_NE(text.find(line + "\n" + clock_cell(4) + "\n"), std::string::npos);
}

TEST_F(SchedVisualisation, StallLines) {
  target_units_mask = 0;
  // The table has room for 100 lines, so the division gives the length of one. With no units, only
  // the clock and no-unit columns count: 3 + 70 + 1 + 2 = 76.
  int line_length = visual_table_length() / 100;
  ASSERT_EQ(line_length, 3 + 35 * 2 + 1 + 2);
  TraceCapture trace;
  visual_table_alloc();
  reset_block_visualization();
  visual_record_stall(5);
  // The prefix takes 9 characters and the newline one, which leaves 66 dots in a line of 76. From
  // 67 on, the line is cut to 61 dots followed by "[...]", and is again 76 characters with its
  // newline.
  visual_record_stall(line_length - 10);  // the most dots a line holds
  visual_record_stall(line_length - 9);   // one more: the line is cut
  visual_record_stall(100000);
  flush_visualization_table("");
  std::string text = trace.text();
  // The header lines have just three spaces after the semicolons, so this longer prefix first
  // matches at the first stall line.
  size_t start = text.find(";;       ");
  ASSERT_NE(start, std::string::npos);
  std::string cut = ";;       " + std::string(size_t(line_length - 15), '.') + "[...]\n";
  EXPECT_EQ(cut.size(), size_t(line_length));
  EXPECT_EQ(text.substr(start), ";;       .....\n;;       " + std::string(size_t(line_length - 10), '.') + "\n" + cut +
                                    cut + "\n");
}

TEST_F(SchedVisualisation, LongBlockPrintsInParts) {
  target_units_mask = uint32_t(1) << unit_row("fpu");
  TraceCapture trace;
  visual_table_alloc();
  reset_block_visualization();
  // The 150 cycles exceed the 100 lines the table holds. The text collected so far, cycles 0 to
  // 99, is printed under the incomplete heading, and cycle 100 begins a new part that the final
  // flush prints.
  for (int clock = 0; clock < 150; clock++) {
    visual_record_cycle(clock);
    if (clock == 120) visual_record_stall(3);
  }
  flush_visualization_table("");
  std::string text = trace.text();
  const std::string incomplete = "\n;;   ==================== scheduling visualization (incomplete) \n";
  const std::string complete = "\n;;   ==================== scheduling visualization  \n";
  size_t first = text.find(incomplete), last = text.find(complete);
  ASSERT_EQ(first, 0u);
  ASSERT_NE(last, std::string::npos);
  // Searching again from index 1 skips the heading found at 0, so this proves that there is
  // exactly one incomplete part.
  EXPECT_EQ(text.find(incomplete, 1), std::string::npos);
  std::string part1 = text.substr(0, last), part2 = text.substr(last);
  std::string dash = cell("------------------------------");
  EXPECT_NE(part1.find(clock_cell(99) + dash + "\n\n"), std::string::npos);
  EXPECT_EQ(part1.find(clock_cell(100)), std::string::npos);
  EXPECT_NE(part2.find("======= \n" + clock_cell(100) + dash + "\n"), std::string::npos);
  EXPECT_NE(part2.find(clock_cell(120) + dash + "\n;;       ...\n" + clock_cell(121)), std::string::npos);
  EXPECT_NE(part2.find(clock_cell(149) + dash + "\n\n"), std::string::npos);
  // Three header lines and 100 cycles in the first part; three, 50 cycles
  // and the stall in the second.
  auto lines = [](const std::string &s) {
    size_t n = 0;
    // A line is counted by the newline before it, which works for the first line too because each
    // part begins with one. Stall lines match as well, as their prefix starts with the same three
    // spaces.
    for (size_t at = s.find("\n;;   "); at != std::string::npos; at = s.find("\n;;   ", at + 1)) n++;
    return n;
  };
  EXPECT_EQ(lines(part1), 3u + 100u);
  EXPECT_EQ(lines(part2), 3u + 50u + 1u);
}

// Unit names and the busy cells of real insns: the unit code comes from
// the insn's attributes on the processor tuned for, through the per-insn
// records that the test makes as sched_start would.
class SchedUnits : public OptFunctionTest {
 protected:
  // The units idle, as at the start of a block.
  void SetUp() override {
    DriverState::SetUp();
    saved_mask_ = target_units_mask;
    // The arrays are cleared before and after each test, since a test here stores an insn in them
    // that belongs to a function closed by then.
    std::memset(unit_busy_until, 0, sizeof unit_busy_until);
    std::memset(unit_last_issued, 0, sizeof unit_last_issued);
  }
  void TearDown() override {
    visual_table_free();
    target_units_mask = saved_mask_;
    std::memset(unit_busy_until, 0, sizeof unit_busy_until);
    std::memset(unit_last_issued, 0, sizeof unit_last_issued);
    DriverState::TearDown();
  }
  // The processor is a command line option, so each one needs a fresh state and a newly opened
  // function. Every call is paired with close().
  void open(const char *cpu) {
    fresh();
    open_function({"-O2", cpu}, 0);
  }
  void close() {
    // The records are indexed by uids of the function being closed. Clearing the pointer and the
    // bound along with them lets the next move_insn() start from nothing.
    std::free(sched_insn_table);
    sched_insn_table = nullptr;
    insn_uid_bound = 0;
    close_function();
  }
  // A register move after reload, and the per-insn records for it.
  rtx move_insn() {
    rtx insn = emit_insn(set(gen_rtx_REG(SI, 0), gen_rtx_REG(SI, 1)));
    // One more than the newest uid, so that this insn's own uid is a valid index. Its record is
    // the last in the table.
    insn_uid_bound = insn_uid(insn) + 1;
    sched_insn_table = static_cast<sched_insn_info *>(xcalloc(size_t(insn_uid_bound), sizeof(sched_insn_info)));
    return insn;
  }
  uint32_t saved_mask_ = 0;
};

TEST_F(SchedUnits, NamesOfNoneOneAndTwoUnits) {
  struct row {
    const char *cpu;
    const char *names;
  };
  const row rows[] = {
      {"-mcpu=i386", "none"},
      {"-mcpu=pentiumpro", "ppro_p01"},
      {"-mcpu=pentium", "[pent_np pent_uv]"},
  };
  for (const row &c : rows) {
    open(c.cpu);
    rtx insn = move_insn();
    {
      // The inner block ends the capture, and so restores the dump stream, before the function is
      // closed.
      TraceCapture trace;
      print_insn_units(insn);
      EXPECT_EQ(trace.text(), c.names) << c.cpu;
    }
    close();
  }
}

TEST_F(SchedUnits, CollectedUnitsAndBusyCells) {
  open("-mcpu=pentium");
  rtx insn = move_insn();
  int uv = unit_row("pent_uv"), np = unit_row("pent_np");
  target_units_mask = 0;
  collect_target_units();
  EXPECT_EQ(target_units_mask, uint32_t(1) << uv | uint32_t(1) << np);
  // The mask only grows.
  target_units_mask |= uint32_t(1) << unit_row("fpu");
  collect_target_units();
  EXPECT_EQ(target_units_mask, uint32_t(1) << uv | uint32_t(1) << np | uint32_t(1) << unit_row("fpu"));
  target_units_mask = uint32_t(1) << uv;

  // The second instance of pent_uv is busy with the insn until cycle 60.
  unit_last_issued[uv + sched_unit_rows] = insn;
  unit_busy_until[uv + sched_unit_rows] = 60;
  {
    TraceCapture trace;
    visual_table_alloc();
    reset_block_visualization();
    // Cycle 2 is before 60, so the second column shows the insn while the first stays dashed; by
    // cycle 70 both instances are idle again.
    visual_record_cycle(2);
    visual_record_cycle(70);
    flush_visualization_table("");
    char busy[64], uid[16];
    std::snprintf(uid, sizeof uid, "%-4d ax=dx", insn_uid(insn));
    std::snprintf(busy, sizeof busy, "  %-33s", uid);
    std::string dash = "  ------------------------------   ";
    std::string text = trace.text();
    EXPECT_NE(text.find(";;   2       " + dash + busy + "\n;;   70      " + dash + dash + "\n"), std::string::npos)
        << text;
  }
  close();
}

}  // namespace
