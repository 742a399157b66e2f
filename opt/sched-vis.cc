// The scheduler's visualisation table and the compact insn text of its
// traces.
//
// With any verbosity every scheduled block ends its trace with a table:
// one line per machine cycle, one column per instance of each function
// unit that some insn of the compilation uses (target_units_mask), showing
// the insn that keeps the instance busy in that cycle, and a column of the
// insns that use no unit.  The lines collect in one heap buffer per block
// and are printed in one piece; a block that runs for more than 100 cycles
// prints its table in parts, each but the last headed "(incomplete)".
//
// The RTL printer writes an insn or an expression as one line into a
// 2048-byte buffer: every piece goes through bounded_append, so no text
// ever passes index 2046 and every text stays terminated.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "opt/haifa-sched.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"
#include "support/xmalloc.h"
#include "target-i386/i386-regclass.h"
#include "target-i386/insn-units.h"

uint32_t target_units_mask = 0;

namespace {

// The table of the block being scheduled: its text, the length of that
// text, its capacity in bytes, the lines in it and the length of one line
// as the columns in target_units_mask make it.
char *visual_table = nullptr;
int visual_text_length = 0;
int visual_capacity = 0;
int visual_line_count = 0;
int visual_line_length = 0;

constexpr int visual_max_lines = 100;
constexpr int max_no_unit_insns = 20;
constexpr int cell_text_length = 30;

rtx no_unit_insns[max_no_unit_insns];
int no_unit_count = 0;

// The units of the table, in unit order: a unit counts when its bit is in
// target_units_mask and its row exists.
bool table_unit_p(int unit) {
  return unit < function_unit_count && unit < sched_unit_rows && (target_units_mask >> unit & 1u) != 0;
}

int unit_instances(int unit) {
  int m = function_unit_table[unit].multiplicity;
  int most = sched_unit_instances / sched_unit_rows;
  return m < 1 ? 1 : m > most ? most : m;
}

int table_instance_count() {
  int n = 0;
  for (int u = 0; u < function_unit_count; u++)
    if (table_unit_p(u)) n += unit_instances(u);
  return n;
}

// Appends formatted text to the table, never past its capacity (the last
// byte stays a terminating zero).  The lines of this target always fit:
// the capacity allows the widest line that a cycle can produce.
__attribute__((format(printf, 1, 2))) void table_printf(const char *format, ...) {
  if (!visual_table) return;
  int room = visual_capacity - visual_text_length;
  if (room <= 1) return;
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(visual_table + visual_text_length, size_t(room), format, args);
  va_end(args);
  if (n < 0) {
    visual_table[visual_text_length] = 0;
    return;
  }
  visual_text_length += n < room ? n : room - 1;
}

// The trace stream; the table writes nothing without one.
FILE *trace() { return sched_dump_stream; }

// Flushes a full table as "(incomplete)" and starts it again, so that a
// further line always has its room.
void flush_if_full() {
  if (visual_line_count < visual_max_lines) return;
  flush_visualization_table("(incomplete)");
  reset_block_visualization();
}

}  // namespace

// ---------------------------------------------------------------------
// Unit names.  Needs the per-insn records of sched_start (the unit code of
// an insn is cached there) and, for print_insn_units, the trace stream;
// leaves the insn chain as it was.

void print_insn_units(rtx insn) {
  FILE *f = trace();
  if (!f) return;
  int unit = insn_function_unit(insn);
  if (unit == -1) {
    std::fputs("none", f);
    return;
  }
  if (unit >= 0) {
    std::fputs(unit < function_unit_count ? function_unit_table[unit].name : "", f);
    return;
  }
  uint32_t mask = ~uint32_t(unit);
  std::fputc('[', f);
  bool first = true;
  for (int u = 0; u < function_unit_count; u++) {
    if ((mask >> u & 1u) == 0) continue;
    if (!first) std::fputc(' ', f);
    std::fputs(function_unit_table[u].name, f);
    first = false;
  }
  std::fputc(']', f);
}

void collect_target_units() {
  for (rtx insn = chain_last_insn(); insn; insn = insn_prev(insn)) {
    if (!insn_p(insn)) continue;
    int unit = insn_function_unit(insn);
    if (unit >= 0)
      target_units_mask |= uint32_t(1) << (unit & 31);
    else if (unit != -1)
      target_units_mask |= ~uint32_t(unit);
  }
}

// ---------------------------------------------------------------------
// The table of one block.  visual_table_alloc runs before any line is
// recorded and visual_table_free after the last flush; in between the text
// holds the lines not yet printed.

int visual_table_length() {
  char cell[64];
  int w = std::snprintf(cell, sizeof cell, "  %33s", "uname");
  visual_line_length = int(std::strlen(";; ")) + w * (table_instance_count() + 2) + int(std::strlen("\n")) + 2;
  return visual_max_lines * visual_line_length;
}

void visual_table_alloc() {
  visual_table_free();
  int length = visual_table_length();
  // The widest line a cycle can give: the clock, every cell, all the
  // no-unit insns of the cycle with uids of ten digits, the newline.
  int widest = int(std::strlen(";;   ")) + 11 + 35 * table_instance_count() + max_no_unit_insns * (2 + 11) + 1;
  visual_capacity = length + (widest > visual_line_length ? visual_max_lines * (widest - visual_line_length) : 0) + 1;
  visual_table = static_cast<char *>(xmalloc(size_t(visual_capacity)));
  visual_table[0] = 0;
  visual_text_length = 0;
}

void visual_table_free() {
  std::free(visual_table);
  visual_table = nullptr;
  visual_capacity = 0;
  visual_text_length = 0;
}

void reset_block_visualization() {
  if (visual_table) visual_table[0] = 0;
  visual_text_length = 0;
  visual_line_count = 0;
  no_unit_count = 0;
}

void visual_note_no_unit(rtx insn) {
  if (no_unit_count < max_no_unit_insns) no_unit_insns[no_unit_count++] = insn;
}

void flush_visualization_table(const char *suffix) {
  FILE *f = trace();
  if (!f) return;
  std::fprintf(f, "\n;;   ==================== scheduling visualization %s \n", suffix);
  std::fprintf(f, ";;   %-8s", "clock");
  for (int u = 0; u < function_unit_count; u++)
    if (table_unit_p(u))
      for (int k = 0; k < unit_instances(u); k++) std::fprintf(f, "  %-33s", function_unit_table[u].name);
  std::fprintf(f, "  %-8s\n", "no-unit");
  std::fprintf(f, ";;   %-8s", "=====");
  for (int u = 0; u < function_unit_count; u++)
    if (table_unit_p(u))
      for (int k = 0; k < unit_instances(u); k++) std::fprintf(f, "  %-33s", "==============================");
  std::fprintf(f, "  %-8s\n", "=======");
  std::fprintf(f, "%s\n", visual_table ? visual_table : "");
}

void visual_record_cycle(int clock) {
  flush_if_full();
  visual_line_count++;
  table_printf(";;   %-8d", clock);
  char text[sched_text_size];
  for (int u = 0; u < function_unit_count; u++) {
    if (!table_unit_p(u)) continue;
    for (int k = 0; k < unit_instances(u); k++) {
      int instance = u + sched_unit_rows * k;
      rtx last = unit_last_issued[instance];
      if (last && unit_instance_hazard(u, instance, last, clock, 0) != 0) {
        format_insn_text(text, last);
        if (std::strlen(text) > size_t(cell_text_length)) text[cell_text_length] = 0;
        table_printf("  %-33s", text);
      } else {
        table_printf("  %-33s", "------------------------------");
      }
    }
  }
  for (int i = 0; i < no_unit_count; i++) table_printf("  %-8d", insn_uid(no_unit_insns[i]));
  no_unit_count = 0;
  table_printf("\n");
}

void visual_record_stall(int stalls) {
  flush_if_full();
  visual_line_count++;
  const unsigned lead = unsigned(std::strlen(";;       "));
  table_printf(";;       ");
  unsigned count = unsigned(stalls);
  const char *end = "\n";
  if (count > unsigned(visual_line_length) - lead - unsigned(std::strlen("\n"))) {
    count = unsigned(visual_line_length) - lead - unsigned(std::strlen("[...]\n"));
    end = "[...]\n";
  }
  // The dots go in directly: count is below one line's length.
  if (visual_table) {
    unsigned room = unsigned(visual_capacity - visual_text_length - 1);
    if (count > room) count = room;
    std::memset(visual_table + visual_text_length, '.', count);
    visual_text_length += int(count);
    visual_table[visual_text_length] = 0;
  }
  table_printf("%s", end);
}

// ---------------------------------------------------------------------
// The RTL printer.  Needs nothing but the rtx.  Every function writes one
// text into its 2048-byte buffer, at most 2046 characters and terminated,
// and returns the buffer; the texts of operands are made in buffers of
// their own and appended.

int bounded_append(char *buffer, int cursor, const char *text) {
  const int end = sched_text_size - 2;
  if (cursor > end) {
    buffer[end] = 0;
    return end;
  }
  if (text)
    while (cursor < end && *text) buffer[cursor++] = *text++;
  buffer[cursor] = 0;
  return cursor;
}

namespace {

// Appends formatted text that is short by construction (numbers and fixed
// words).
__attribute__((format(printf, 3, 4))) int append_format(char *buffer, int cursor, const char *format, ...) {
  char piece[64];
  va_list args;
  va_start(args, format);
  std::vsnprintf(piece, sizeof piece, format, args);
  va_end(args);
  return bounded_append(buffer, cursor, piece);
}

int append_value(char *buffer, int cursor, rtx x) {
  char text[sched_text_size];
  return bounded_append(buffer, cursor, format_rtx_value(text, x));
}

int append_pattern(char *buffer, int cursor, rtx x) {
  char text[sched_text_size];
  return bounded_append(buffer, cursor, format_rtx_pattern(text, x));
}

// The elements of a vector pattern, each followed by ";", between open and
// close.
char *format_pattern_list(char *buffer, rtx x, const char *open, const char *close) {
  int cursor = bounded_append(buffer, 0, open);
  rtvec v = rtx_vec(x, 0);
  for (int i = 0; v && i < rtvec_len(v); i++) {
    cursor = append_pattern(buffer, cursor, rtvec_elt(v, i));
    cursor = bounded_append(buffer, cursor, ";");
  }
  bounded_append(buffer, cursor, close);
  return buffer;
}

}  // namespace

// The text of an operation.  Each code of the table gives up to four
// pieces of text and four operands, written piece 0, operand 0, piece 1,
// operand 1 ... with every operand as a value; a code written as a function
// puts its operands between "name(" and ")", separated by ",".  A PLUS of a
// negative constant prints as a subtraction of the negated constant (made
// as text, so that no rtx is allocated for it).  The unspecs print their
// elements as patterns with the unspec number after them; any other code
// prints as its name alone.
char *format_rtx_operation(char *buffer, rtx x) {
  const char *piece[4] = {nullptr, nullptr, nullptr, nullptr};
  rtx op[4] = {nullptr, nullptr, nullptr, nullptr};
  const char *fun = nullptr;
  // An operand given as text in place of an rtx (the negated constant).
  char operand_text[32];
  int text_operand = -1;
  rtx_code code = code_of(x);
  auto binary = [&](const char *between) {
    op[0] = rtx_op(x, 0);
    piece[1] = between;
    op[1] = rtx_op(x, 1);
  };
  auto prefix = [&](const char *before) {
    piece[0] = before;
    op[0] = rtx_op(x, 0);
  };
  auto function = [&](const char *name, int operands) {
    fun = name;
    for (int i = 0; i < operands; i++) op[i] = rtx_op(x, i);
  };
  switch (code) {
    case PLUS: {
      op[0] = rtx_op(x, 0);
      rtx second = rtx_op(x, 1);
      if (second && code_of(second) == CONST_INT && int_value(second) < 0) {
        piece[1] = "-";
        std::snprintf(operand_text, sizeof operand_text, "0x%x", 0u - uint32_t(int_value(second)));
        text_operand = 1;
      } else {
        piece[1] = "+";
        op[1] = second;
      }
      break;
    }
    case LO_SUM:
      binary("+low(");
      piece[2] = ")";
      break;
    case MINUS: binary("-"); break;
    case COMPARE: function("cmp", 2); break;
    case NEG: prefix("-"); break;
    case MULT: binary("*"); break;
    case DIV: binary("/"); break;
    case UDIV: function("udiv", 2); break;
    case MOD: binary("%"); break;
    case UMOD: function("umod", 2); break;
    case SMIN: function("smin", 2); break;
    case SMAX: function("smax", 2); break;
    case UMIN: function("umin", 2); break;
    case UMAX: function("umax", 2); break;
    case NOT: prefix("!"); break;
    case AND: binary("&"); break;
    case IOR: binary("|"); break;
    case XOR: binary("^"); break;
    case ASHIFT: binary("<<"); break;
    case LSHIFTRT: binary(" 0>>"); break;
    case ASHIFTRT: binary(">>"); break;
    case ROTATE: binary("<-<"); break;
    case ROTATERT: binary(">->"); break;
    case ABS: function("abs", 1); break;
    case SQRT: function("sqrt", 1); break;
    case FFS: function("ffs", 1); break;
    case EQ: binary("=="); break;
    case NE: binary("!="); break;
    case GT: binary(">"); break;
    case GTU: function("gtu", 2); break;
    case LT: binary("<"); break;
    case LTU: function("ltu", 2); break;
    case GE: binary(">="); break;
    case GEU: function("geu", 2); break;
    case LE: binary("<="); break;
    case LEU: function("leu", 2); break;
    case SIGN_EXTRACT: function("sxt", 3); break;
    case ZERO_EXTRACT: function("zxt", 3); break;
    case SIGN_EXTEND: function("sxn", 1); break;
    case ZERO_EXTEND: function("zxn", 1); break;
    case FLOAT_EXTEND: function("fxn", 1); break;
    case TRUNCATE: function("trn", 1); break;
    case FLOAT_TRUNCATE: function("ftr", 1); break;
    case FLOAT: function("flt", 1); break;
    case UNSIGNED_FLOAT: function("ufl", 1); break;
    case FIX: function("fix", 1); break;
    case UNSIGNED_FIX: function("ufx", 1); break;
    case PRE_DEC: prefix("--"); break;
    case PRE_INC: prefix("++"); break;
    case POST_DEC:
      op[0] = rtx_op(x, 0);
      piece[1] = "--";
      break;
    case POST_INC:
      op[0] = rtx_op(x, 0);
      piece[1] = "++";
      break;
    case CALL: prefix("call "); break;
    case IF_THEN_ELSE:
      piece[0] = "{(";
      op[0] = rtx_op(x, 0);
      piece[1] = ")?";
      op[1] = rtx_op(x, 1);
      piece[2] = ":";
      op[2] = rtx_op(x, 2);
      piece[3] = "}";
      break;
    case TRAP_IF: function("trap_if", 1); break;
    case PREFETCH: function("prefetch", 3); break;
    case UNSPEC:
    case UNSPEC_VOLATILE: {
      int cursor = bounded_append(buffer, 0, code == UNSPEC ? "unspec" : "unspec/v");
      cursor = bounded_append(buffer, cursor, "[");
      rtvec v = rtx_vec(x, 0);
      for (int i = 0; v && i < rtvec_len(v); i++) {
        if (i != 0) cursor = bounded_append(buffer, cursor, ",");
        cursor = append_pattern(buffer, cursor, rtvec_elt(v, i));
      }
      cursor = bounded_append(buffer, cursor, "] ");
      append_format(buffer, cursor, "%d", rtx_int(x, 1));
      return buffer;
    }
    default:
      bounded_append(buffer, 0, rtx_name(code));
      return buffer;
  }

  int cursor = 0;
  buffer[0] = 0;
  if (fun) {
    cursor = bounded_append(buffer, cursor, fun);
    cursor = bounded_append(buffer, cursor, "(");
  }
  for (int i = 0; i < 4; i++) {
    if (piece[i]) cursor = bounded_append(buffer, cursor, piece[i]);
    if (!op[i] && i != text_operand) continue;
    if (fun && i != 0) cursor = bounded_append(buffer, cursor, ",");
    cursor = i == text_operand ? bounded_append(buffer, cursor, operand_text) : append_value(buffer, cursor, op[i]);
  }
  if (fun) bounded_append(buffer, cursor, ")");
  return buffer;
}

char *format_rtx_value(char *buffer, rtx x) {
  buffer[0] = 0;
  if (!x) return buffer;
  int cursor = 0;
  switch (code_of(x)) {
    case CONST_INT:
      append_format(buffer, 0, "0x%x", uint32_t(int_value(x)));
      break;
    case CONST_DOUBLE:
      append_format(buffer, 0, "<0x%x,0x%x>", uint32_t(const_double_low(x)), uint32_t(const_double_high(x)));
      break;
    case CONST_STRING:
      cursor = bounded_append(buffer, 0, "\"");
      cursor = bounded_append(buffer, cursor, rtx_str(x, 0));
      bounded_append(buffer, cursor, "\"");
      break;
    case SYMBOL_REF:
      cursor = bounded_append(buffer, 0, "`");
      cursor = bounded_append(buffer, cursor, symbol_name(x));
      bounded_append(buffer, cursor, "'");
      break;
    case LABEL_REF:
      append_format(buffer, 0, "L%d", label_ref_label(x) ? insn_uid(label_ref_label(x)) : 0);
      break;
    case CONST:
    case HIGH:
      cursor = bounded_append(buffer, 0, code_of(x) == CONST ? "const(" : "high(");
      cursor = append_value(buffer, cursor, rtx_op(x, 0));
      bounded_append(buffer, cursor, ")");
      break;
    case REG: {
      int regno = reg_number(x);
      if (regno >= first_pseudo_register || regno < 0) {
        append_format(buffer, 0, "r%d", regno);
      } else {
        const char *name = hard_register_name_table[regno];
        if (!name) name = "";
        if (*name >= '0' && *name <= '9') cursor = bounded_append(buffer, 0, "%");
        bounded_append(buffer, cursor, name);
      }
      break;
    }
    case SUBREG:
      cursor = append_value(buffer, 0, subreg_inner(x));
      append_format(buffer, cursor, "#%d", subreg_byte(x));
      break;
    case SCRATCH:
      bounded_append(buffer, 0, "scratch");
      break;
    case CC0:
      bounded_append(buffer, 0, "cc0");
      break;
    case PC:
      bounded_append(buffer, 0, "pc");
      break;
    case MEM:
      cursor = bounded_append(buffer, 0, "[");
      cursor = append_value(buffer, cursor, mem_address(x));
      bounded_append(buffer, cursor, "]");
      break;
    default:
      format_rtx_operation(buffer, x);
      break;
  }
  return buffer;
}

char *format_rtx_pattern(char *buffer, rtx x) {
  buffer[0] = 0;
  if (!x) return buffer;
  int cursor = 0;
  switch (code_of(x)) {
    case SET:
      cursor = append_value(buffer, 0, set_dest(x));
      cursor = bounded_append(buffer, cursor, "=");
      append_value(buffer, cursor, set_src(x));
      break;
    case RETURN:
      bounded_append(buffer, 0, "return");
      break;
    case CALL:
      format_rtx_operation(buffer, x);
      break;
    case CLOBBER:
    case USE:
      cursor = bounded_append(buffer, 0, code_of(x) == USE ? "use " : "clobber ");
      append_value(buffer, cursor, rtx_op(x, 0));
      break;
    case COND_EXEC: {
      rtx test = rtx_op(x, 0);
      rtx tested = test;
      const char *bang = "";
      if ((code_of(test) == NE || code_of(test) == EQ) && rtx_op(test, 1) && code_of(rtx_op(test, 1)) == CONST_INT &&
          int_value(rtx_op(test, 1)) == 0) {
        tested = rtx_op(test, 0);
        if (code_of(test) == EQ) bang = "!";
      }
      cursor = bounded_append(buffer, 0, "(");
      cursor = bounded_append(buffer, cursor, bang);
      cursor = append_value(buffer, cursor, tested);
      cursor = bounded_append(buffer, cursor, ") ");
      append_pattern(buffer, cursor, rtx_op(x, 1));
      break;
    }
    case PARALLEL:
      format_pattern_list(buffer, x, "{", "}");
      break;
    case UNSPEC:
      format_pattern_list(buffer, x, "unspec{", "}");
      break;
    case UNSPEC_VOLATILE:
      format_pattern_list(buffer, x, "unspec/v{", "}");
      break;
    case SEQUENCE: {
      cursor = bounded_append(buffer, 0, "%{");
      rtvec v = rtx_vec(x, 0);
      char text[sched_text_size];
      for (int i = 0; v && i < rtvec_len(v); i++) {
        cursor = bounded_append(buffer, cursor, format_insn_text(text, rtvec_elt(v, i)));
        cursor = bounded_append(buffer, cursor, ";");
      }
      bounded_append(buffer, cursor, "%}");
      break;
    }
    case ASM_INPUT:
      cursor = bounded_append(buffer, 0, "asm {");
      cursor = bounded_append(buffer, cursor, rtx_str(x, 0));
      bounded_append(buffer, cursor, "}");
      break;
    case ADDR_VEC:
      break;
    case ADDR_DIFF_VEC:
      format_rtx_value(buffer, rtx_op(x, 0));
      break;
    case TRAP_IF:
      cursor = bounded_append(buffer, 0, "trap_if ");
      append_value(buffer, cursor, rtx_op(x, 0));
      break;
    default:
      format_rtx_value(buffer, x);
      break;
  }
  return buffer;
}

char *format_insn_text(char *buffer, rtx insn) {
  buffer[0] = 0;
  if (!insn) return buffer;
  int uid = insn_uid(insn);
  switch (code_of(insn)) {
    case INSN:
    case JUMP_INSN: {
      int cursor = append_format(buffer, 0, "%-4d ", uid);
      append_pattern(buffer, cursor, insn_pattern(insn));
      break;
    }
    case CALL_INSN: {
      int cursor = append_format(buffer, 0, "%-4d ", uid);
      rtx pattern = insn_pattern(insn);
      if (pattern && code_of(pattern) == PARALLEL && rtx_vec(pattern, 0) && rtx_vec_len(pattern, 0) > 0)
        append_pattern(buffer, cursor, rtx_vec_elt(pattern, 0, 0));
      else
        bounded_append(buffer, cursor, "call <...>");
      break;
    }
    case BARRIER:
      append_format(buffer, 0, "i% 4d: barrier", uid);
      break;
    case CODE_LABEL:
      append_format(buffer, 0, "L%d:", uid);
      break;
    case NOTE: {
      int kind = note_line(insn);
      if (kind > 0) {
        int cursor = append_format(buffer, 0, "%4d note \"", uid);
        cursor = bounded_append(buffer, cursor, note_file(insn));
        append_format(buffer, cursor, "\" %d", kind);
      } else if (kind > NOTE_INSN_BIAS && kind < NOTE_INSN_MAX) {
        int cursor = append_format(buffer, 0, "%4d ", uid);
        bounded_append(buffer, cursor, insn_note_names[kind - NOTE_INSN_BIAS]);
      } else {
        // A kind outside the note table names nothing; its number stands.
        append_format(buffer, 0, "%4d %d", uid, kind);
      }
      break;
    }
    default:
      append_format(buffer, 0, "i%-4d  <What?>", uid);
      break;
  }
  return buffer;
}
