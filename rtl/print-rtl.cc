// RTL as text: the dump listings, single expressions and the debugging
// printers.
#include <cstdio>

#include "core/bitmap.h"
#include "core/diagnostic.h"
#include "core/flags.h"
#include "target-i386/i386.h"
#include "tree/print-tree.h"
#include "tree/tree.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/rtl.h"

// Writes rtx expressions and insn chains as nested text. The dump and debugging entry points
// choose the output stream and clear rtx_printed_close, then call print_rtx, which walks an
// expression's operands by its format string and hands the harder slots to helpers that recurse
// back into it. The layout lives in shared file state: rtx_depth gives the indent, and
// rtx_printed_close tells whether the last thing written was a closed expression, in which case
// the next one starts on a line of its own. The simple and graph forms are global switches read
// along the way, so they must be set before printing starts.
const char *rtx_line_prefix = "";
int rtx_simple_form;
int rtx_graph_form;
// Each printing step must leave this right for the next one: 1 after a closed expression or
// vector, 0 after a plain value. A stale 1 breaks a line in the middle of an operand list.
int rtx_printed_close;

static FILE *rtx_stream;
static int rtx_depth;

// Before an entry point has chosen a stream, output goes to stderr, so print_rtx can be called
// directly.
static FILE *out() { return rtx_stream ? rtx_stream : stderr; }

static void new_line() { std::fprintf(out(), "\n%s%*s", rtx_line_prefix, rtx_depth * 2, ""); }

static void print_string(const char *s) {
  if (s)
    std::fprintf(out(), rtx_graph_form ? " (\\\"%s\\\")" : " (\"%s\")", s);
  else
    std::fputs(rtx_graph_form ? " \\\"\\\"" : " \"\"", out());
}

// The name of hard register regno holding a value of mode.
static void print_hard_register(int regno, machine_mode mode) {
  // The number is followed by a name that depends on the size of the mode. Register 0 takes its
  // one-byte name for size 1, the bare table name for size 2, an "r" prefix for size 8 and an "e"
  // prefix otherwise.
  FILE *f = out();
  std::fprintf(f, " %d ", regno);
  unsigned size = mode_size(mode);
  switch (regno) {
    case 16: std::fputs("argp", f); return;
    case 17: std::fputs("flags", f); return;
    case 18: std::fputs("fpsr", f); return;
    case 19: std::fputs("dirflag", f); return;
    case 20: std::fputs("frame", f); return;
    case 8: std::fputs("st(0)", f); return;
    default: break;
  }
  if (regno >= 9 && regno <= 15) {
    // The top of the floating-point stack is register 8, so register 11 prints as st(3).
    std::fprintf(f, "st(%d)", regno - 8);
  } else if (regno >= 37 && regno <= 44) {
    // Registers 37 to 44 are r8 to r15: 37 - 29 = 8. Sizes 1, 2 and 4 add the suffix b, w or d, so
    // register 38 in a four-byte mode prints as r9d.
    std::fprintf(f, "r%i%s", regno - 29, size == 1 ? "b" : size == 2 ? "w" : size == 4 ? "d" : "");
  } else if (regno <= 7) {
    if (size == 1)
      std::fputs(byte_register_name_table[regno], f);
    else if (size == 2)
      std::fputs(hard_register_name_table[regno], f);
    else
      std::fprintf(f, "%s%s", size == 8 ? "r" : "e", hard_register_name_table[regno]);
  } else {
    std::fputs(hard_register_name_table[regno], f);
  }
}

// Indexed by the distance from virtual_incoming_args_regnum, so the order must follow the
// numbering of the virtual registers up to last_virtual_register.
static const char *const virtual_register_names[] = {
    "virtual-incoming-args", "virtual-stack-vars", "virtual-stack-dynamic", "virtual-outgoing-args",
    "virtual-cfa"};

static void print_operand_expression(rtx x) {
  rtx_depth++;
  // After a closed expression print_rtx supplies the separation itself, as a new line or a space;
  // a space here as well would be doubled.
  if (!rtx_printed_close) std::fputc(' ', out());
  print_rtx(x);
  rtx_depth--;
}

// The private "0" slots that the printer shows.
// " [bb N]" of a basic-block note.
static void print_basic_block_number(cfg_block *block) {
  if (block) std::fprintf(out(), " [bb %d]", int(block->index));
}

// Slots of format "0" have no type of their own, so the code and slot index decide what they hold.
// For a note it is the kind that tells which accessor may read slot 3.
static void print_zero_slot(rtx x, int i) {
  FILE *f = out();
  rtx_code code = code_of(x);
  if (code == REG && i == 1) {
    // A register that has been given another number shows the old one in brackets, so that pseudo
    // 60 placed in register 0 can still be followed through the dump.
    if (reg_original_number(x) != reg_number(x)) std::fprintf(f, " [%d]", reg_original_number(x));
    return;
  }
  if (code != NOTE || i != 3) return;
  int kind = note_line(x);
  switch (kind) {
    case NOTE_INSN_BLOCK_BEG:
    case NOTE_INSN_BLOCK_END:
      std::fputc(' ', f);
      // Unnumbered dumps replace identifiers that vary between runs by "#", which lets two dumps
      // be compared as text.
      if (flag_dump_unnumbered)
        std::fputc('#', f);
      else
        std::fprintf(f, "0x%lx", printed_pointer_id(note_block(x)));
      rtx_printed_close = 1;
      break;
    case NOTE_INSN_DELETED_LABEL:
      if (note_file(x))
        std::fprintf(f, " (\"%s\")", note_file(x));
      else
        std::fputs(" \"\"", f);
      break;
    case NOTE_INSN_EH_REGION_BEG:
    case NOTE_INSN_EH_REGION_END:
      if (flag_dump_unnumbered)
        std::fputs(" #", f);
      else
        std::fprintf(f, " %d", note_region(x));
      rtx_printed_close = 1;
      break;
    case NOTE_INSN_RANGE_BEG:
    case NOTE_INSN_RANGE_END:
    case NOTE_INSN_LIVE:
    case NOTE_INSN_EXPECTED_VALUE:
      print_operand_expression(note_expr(x));
      break;
    case NOTE_INSN_BASIC_BLOCK:
      print_basic_block_number(note_basic_block(x));
      break;
    default:
      // Kinds from 0 up are line numbers, and the slot then holds the source file's name.
      if (kind >= 0) print_string(note_file(x));
      break;
  }
}

static void print_integer_slot(rtx x, int i) {
  FILE *f = out();
  rtx_code code = code_of(x);
  int32_t value = rtx_int(x, i);
  if (code == REG && i == 0) {
    if (hard_regno_p(value))
      print_hard_register(value, mode_of(x));
    else if (value <= last_virtual_register)
      std::fprintf(f, " %d %s", value, virtual_register_names[value - virtual_incoming_args_regnum]);
    else
      std::fprintf(f, " %d", value);
  } else if (code == NOTE && i == 5) {
    if (note_line(x) == NOTE_INSN_DELETED_LABEL) std::fprintf(f, " %d", value);
  } else if (flag_dump_unnumbered && (insn_code_p(code) || code == NOTE)) {
    std::fputc('#', f);
  } else {
    std::fprintf(f, " %d", value);
  }
  // Slot 4 of an insn is its recognized pattern number; a negative one means not recognized and
  // has no name to show.
  if (insn_code_p(code) && i == 4 && value >= 0) {
    if (const char *name = insn_name_of_code(value)) std::fprintf(f, " {%s}", name);
  }
  rtx_printed_close = 0;
}

static void print_insn_reference(rtx x, int i) {
  FILE *f = out();
  rtx sub = rtx_op(x, i);
  if (!sub) {
    std::fputs(" 0", f);
  } else if (code_of(x) == LABEL_REF && code_of(sub) == NOTE && note_line(sub) == NOTE_INSN_DELETED_LABEL) {
    if (flag_dump_unnumbered)
      std::fputs(" [# deleted]", f);
    else
      std::fprintf(f, " [%d deleted]", insn_uid(sub));
  } else if (code_of(x) == LABEL_REF && code_of(sub) != CODE_LABEL) {
    print_operand_expression(sub);
    // Leaves without clearing rtx_printed_close, since print_rtx has just closed a whole
    // expression here instead of writing a number.
    return;
  } else if (flag_dump_unnumbered) {
    std::fputs(" #", f);
  } else {
    std::fprintf(f, " %d", insn_uid(sub));
  }
  rtx_printed_close = 0;
}

static void print_vector_slot(rtvec v) {
  FILE *f = out();
  rtx_depth++;
  if (rtx_printed_close) new_line();
  std::fputs("[ ", f);
  if (v && rtvec_len(v) > 0) {
    rtx_depth++;
    // Forces the first element onto a new line one level deeper than the bracket; print_rtx sets
    // the flag again after each element, so the rest follow suit and the closing bracket gets its
    // own line.
    rtx_printed_close = 1;
    for (int j = 0; j < rtvec_len(v); j++) print_rtx(rtvec_elt(v, j));
    rtx_depth--;
  }
  if (rtx_printed_close) new_line();
  std::fputs("] ", f);
  rtx_depth--;
  rtx_printed_close = 1;
}

// Prints one expression recursively. The pending line break is settled first, then come the code,
// flags and mode, then the operands by format letter, then extras for a few codes. It ends with
// rtx_printed_close at 1 on every return, which is what makes siblings line up.
void print_rtx(rtx x) {
  FILE *f = out();
  if (rtx_printed_close) {
    if (rtx_simple_form)
      std::fputc(' ', f);
    else
      new_line();
    rtx_printed_close = 0;
  }
  if (!x) {
    std::fputs("(nil)", f);
    rtx_printed_close = 1;
    return;
  }
  if (code_of(x) >= NUM_RTX_CODE) {
    std::fprintf(f, "(??? bad code %d\n)", int(code_of(x)));
    rtx_printed_close = 1;
    return;
  }
  rtx_code code = code_of(x);
  // In graph form a chain member gets no parentheses or code name and starts at operand 3, leaving
  // out its first three operands; the depth restarts at 0 for it.
  bool headless = rtx_graph_form && chain_code_p(code);
  int first = 0;
  if (headless) {
    rtx_depth = 0;
    first = 3;
  } else {
    std::fputc('(', f);
    if (!(rtx_simple_form && code == CONST_INT)) std::fputs(rtx_name(code), f);
    if (!rtx_simple_form) {
      if (in_struct_flag(x)) std::fputs("/s", f);
      if (volatile_flag(x)) std::fputs("/v", f);
      if (unchanging_flag(x)) std::fputs("/u", f);
      if (integrated_flag(x)) std::fputs("/i", f);
      if (frame_related_flag(x)) std::fputs("/f", f);
      if (jump_flag(x)) std::fputs("/j", f);
      if (call_flag(x)) std::fputs("/c", f);
      if (mode_of(x) != VOID) {
        // List nodes keep a note kind where other expressions keep a mode, so the field is printed
        // from the note names. A kind beyond that table leaves just the colon.
        if (code == EXPR_LIST || code == INSN_LIST)
          std::fprintf(f, ":%s", note_kind(x) < NUM_REG_NOTE_KINDS ? reg_note_names[note_kind(x)] : "");
        else
          std::fprintf(f, ":%s", mode_name(mode_of(x)));
      }
    }
  }

  const char *format = rtx_format(code);
  for (int i = first; i < rtx_length(code); i++) {
    switch (format[i]) {
      case '*':
        std::fputs(" Unknown", f);
        rtx_printed_close = 0;
        break;
      case '0':
        print_zero_slot(x, i);
        break;
      case 'E':
      case 'V':
        print_vector_slot(rtx_vec(x, i));
        break;
      case 's':
      case 'S':
      case 'T':
        print_string(rtx_str(x, i));
        rtx_printed_close = 1;
        break;
      case 'b':
        if (rtx_bitmap(x, i))
          bitmap_print_members(f, rtx_bitmap(x, i), " {", "}");
        else
          std::fputs(" {null}", f);
        rtx_printed_close = 0;
        break;
      case 'i':
        print_integer_slot(x, i);
        break;
      case 'n': {
        int kind = rtx_int(x, i);
        if (kind >= NOTE_INSN_BIAS && kind < NOTE_INSN_MAX)
          std::fprintf(f, " %s", insn_note_names[kind - NOTE_INSN_BIAS]);
        else
          std::fprintf(f, " %d", kind);
        rtx_printed_close = 0;
        break;
      }
      case 't':
        std::fprintf(f, " 0x%lx", printed_pointer_id(rtx_tree(x, i)));
        rtx_printed_close = 0;
        break;
      case 'u':
        print_insn_reference(x, i);
        break;
      case 'e':
        print_operand_expression(rtx_op(x, i));
        break;
      case 'w':
        if (!rtx_simple_form) std::fputc(' ', f);
        std::fprintf(f, "%d", rtx_wint(x, i));
        // The hexadecimal form shows the bits of negative values: -1 prints as "-1 [0xffffffff]".
        // The simple form drops it, so a constant there is just "(-1)".
        if (!rtx_simple_form) std::fprintf(f, " [0x%x]", unsigned(rtx_wint(x, i)));
        rtx_printed_close = 0;
        break;
      default:
        std::fprintf(stderr, "switch format wrong in rtl.print_rtx(). format was: %c.\n", format[i]);
        report_internal_abort("print-rtl.c", 475, "print_rtx");
    }
  }

  switch (code) {
    case CODE_LABEL:
      std::fprintf(f, " [%d uses]", label_uses(x));
      if (label_alt_name(x)) std::fprintf(f, " [alternate name: %s]", label_alt_name(x));
      break;
    case MEM: {
      // A four-byte reference to variable x at offset 4 with alias set 2 and alignment 32 ends in
      // " [2 x+4 S4 A32]". Unknown parts are left out, and so is an alignment of 1.
      std::fprintf(f, " [%d", mem_alias_set(x));
      if (tree expr = mem_expr(x)) print_memory_expression(f, expr);
      if (rtx offset = mem_offset(x)) std::fprintf(f, "+%d", int_value(offset));
      if (rtx size = mem_size(x)) std::fprintf(f, " S%d", int_value(size));
      if (mem_align(x) != 1) std::fprintf(f, " A%u", mem_align(x));
      std::fputc(']', f);
      break;
    }
    case CALL_PLACEHOLDER:
      // Operand 0 starts a whole insn chain; the first call found in it is enough to identify the
      // placeholder.
      for (rtx insn = rtx_op(x, 0); insn; insn = insn_next(insn)) {
        if (code_of(insn) == CALL_INSN) {
          std::fputc(' ', f);
          print_rtx(insn);
          break;
        }
      }
      break;
    default:
      break;
  }

  if (!headless) std::fputc(')', f);
  rtx_printed_close = 1;
}

void print_rtx_indented(FILE *stream, rtx x, int indent) {
  // Depth and line-break state are put back afterwards so that a caller in the middle of its own
  // layout can go on; the stream stays the one given here.
  int saved_depth = rtx_depth, saved_close = rtx_printed_close;
  rtx_stream = stream;
  rtx_depth = indent;
  rtx_printed_close = 0;
  print_rtx(x);
  rtx_depth = saved_depth;
  rtx_printed_close = saved_close;
}

void print_rtx_to_stderr(rtx x) {
  rtx_stream = stderr;
  rtx_printed_close = 0;
  print_rtx(x);
  std::fputc('\n', stderr);
}

static bool line_note_p(rtx x) { return code_of(x) == NOTE && note_line(x) >= 0; }

// The flag is cleared just once, before the first insn. From the second on, print_rtx finds it set
// and begins with a line break, which leaves a separating line between insns in the normal form.
void dump_insn_sequence(FILE *stream, rtx x) {
  rtx_stream = stream;
  rtx_printed_close = 0;
  if (!x) {
    std::fprintf(stream, "%s(nil)\n", rtx_line_prefix);
    return;
  }
  if (!chain_member_p(x)) {
    std::fputs(rtx_line_prefix, stream);
    print_rtx(x);
    return;
  }
  for (rtx insn = x; insn; insn = insn_next(insn)) {
    if (flag_dump_unnumbered && line_note_p(insn)) continue;
    std::fputs(rtx_line_prefix, stream);
    print_rtx(insn);
    std::fputc('\n', stream);
  }
}

// Returns 0 when an unnumbered dump skips a source-line note, so the caller can tell whether
// anything was written.
int print_single_insn(FILE *stream, rtx x) {
  rtx_stream = stream;
  rtx_printed_close = 0;
  if (flag_dump_unnumbered && line_note_p(x)) return 0;
  std::fputs(rtx_line_prefix, stream);
  print_rtx(x);
  std::fputc('\n', stream);
  return 1;
}

void print_insns_simple(FILE *stream, rtx x) {
  rtx_simple_form = 1;
  dump_insn_sequence(stream, x);
  rtx_simple_form = 0;
}

// A count of 0 prints one insn. A negative count centres the listing on x: -5 steps back up to two
// insns and then prints up to five. Either end of the chain cuts the listing short.
void print_insn_list(rtx x, int n) {
  if (n == 0) n = 1;
  if (n < 0) {
    n = -n;
    for (int i = n / 2; i > 0 && insn_prev(x); i--) x = insn_prev(x);
  }
  for (int i = 0; i < n && x; i++, x = insn_next(x)) print_rtx_to_stderr(x);
}

// The end is printed too. If it does not follow start, printing runs to the end of the chain.
void print_insn_range(rtx start, rtx end) {
  for (rtx insn = start; insn; insn = insn_next(insn)) {
    print_rtx_to_stderr(insn);
    if (insn == end) break;
  }
}

rtx find_and_print_insn(rtx x, int uid) {
  for (; x; x = insn_next(x)) {
    if (insn_uid(x) == uid) {
      print_rtx_to_stderr(x);
      return x;
    }
  }
  std::fprintf(stderr, "insn uid %d not found\n", uid);
  return nullptr;
}

// Recurses to the outermost object first, so a nested component reads as in the source: " a.b.c".
// A field without a name adds nothing.
void print_memory_expression(FILE *stream, tree expr) {
  if (expr->code == COMPONENT_REF) {
    if (tree object = tree_operand(expr, 0))
      print_memory_expression(stream, object);
    else
      std::fputs(" <variable>", stream);
    tree field = tree_operand(expr, 1);
    if (decl_name(field)) std::fprintf(stream, ".%s", identifier_text(decl_name(field)));
  } else if (tree_is_decl(expr) && decl_name(expr)) {
    std::fprintf(stream, " %s", identifier_text(decl_name(expr)));
  } else if (expr->code == RESULT_DECL) {
    std::fputs(" <result>", stream);
  } else {
    std::fputs(" <anonymous>", stream);
  }
}
