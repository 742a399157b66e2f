// The final pass: function output and insn scanning, output templates and
// operand printing, insn lengths, label alignment and branch shortening.
// Shortening walks the insns at their addresses only where an address can
// move, measures none where nothing reads the layout, and the output of an
// insn takes the constraint alternative that measuring its length chose.
// A recognised insn's template is read once into pieces, kept by the
// address of its text.  Resolving the SUBREGs of an insn not yet
// extracted extracts it only when its pattern holds a SUBREG or an asm.
// Whether call frame information is wanted is read once per function.

#include "output/final.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/diagnostic.h"
#include "core/flags.h"
#include "core/toplev.h"
#include "core/varray.h"
#include "expand/function.h"
#include "output/debug.h"
#include "output/dwarf2out.h"
#include "output/profile.h"
#include "output/varasm.h"
#include "rtl/cfg.h"
#include "rtl/emit-rtl.h"
#include "rtl/jump.h"
#include "rtl/recog.h"
#include "rtl/rtl.h"
#include "support/safe-ctype.h"
#include "support/xmalloc.h"
#include "target-i386/i386-hooks.h"
#include "target-i386/i386-output.h"
#include "target-i386/i386.h"
#include "target-i386/insn-attr.h"
#include "tree/tree.h"

namespace {

[[noreturn]] void final_abort(int line, const char *function) { report_internal_abort("final.c", line, function); }

// An output function of the insn pattern table: the recognised operands
// and the insn in, the template out.
using insn_output_function = const char *(*)(rtx *operands, rtx insn);

// Counts the SUBREGs that alter_subreg has resolved.
int subregs_altered;

// Sets the alternative that measuring the insn's length chose, when it
// is known (branch shortening, below).
void take_measured_alternative(rtx insn);

// Resolves the SUBREGs among the operands of the insn the record holds.
void resolve_extracted_subreg_operands();

// Whether call frame information is wanted, read once per function (the
// flags it follows do not change during output).
bool frame_info_in_output;

// Writes the line "L<number>:" of an internal label.
void output_label_line(FILE *stream, int number) {
  putc_unlocked('L', stream);
  output_decimal(stream, number);
  output_short_text(stream, ":\n", 2);
}

// Writes "repe" for "repz" and "repne" for "repnz" at the start of an
// instruction; answers the text after what it replaced.
const char *fix_up_opcode(FILE *stream, const char *p) {
  if (p[0] != 'r') return p;
  if (std::strncmp(p, "repnz", 5) == 0) {
    fputs_unlocked("repne", stream);
    return p + 5;
  }
  if (std::strncmp(p, "repz", 4) == 0) {
    fputs_unlocked("repe", stream);
    return p + 4;
  }
  return p;
}

// Skips the alternatives before the dialect's own in "{a|b|c}", from just
// after the "{".
const char *skip_to_dialect_alternative(const char *p) {
  for (int i = 0; i < assembler_dialect_number; i++) {
    while (*p && *p != '|' && *p != '}') p++;
    if (*p == '|') p++;
  }
  return p;
}

// The function's insns past its first and its epilogue's delay insns.
template <typename F>
void for_each_function_insn(F fn) {
  for (rtx insn = current_emit_status ? chain_first_insn() : nullptr; insn; insn = insn_next(insn)) fn(insn);
  if (current_function)
    for (rtx link = current_function->epilogue_delay_list; link; link = rtx_op(link, 1)) fn(rtx_op(link, 0));
}

}  // namespace

// ---------------------------------------------------------------------
// Function output and insn scanning.

int asm_text_mode;
int assembler_dialect_number;
int insn_counter;
int last_linenum;
const char *last_filename;
int high_block_linenum;
int high_function_linenum;
int block_depth;
rtx final_sequence;
rtx current_output_insn;
rtx name_comment_insn;
rtx this_is_asm_operands;
int asm_operand_count;
int new_block_flag;
rtx last_ignored_compare;

namespace {

// The lines of the function's line-number notes, sorted and distinct.
std::vector<int> *function_note_lines;

// Whether the function has a line-number note of a line strictly between
// the two.
bool note_line_between_p(int low, int high) {
  if (!function_note_lines || high - low <= 1) return false;
  auto it = std::upper_bound(function_note_lines->begin(), function_note_lines->end(), low);
  return it != function_note_lines->end() && *it < high;
}

// Whether a later line-number note makes this one redundant.
bool line_note_superseded_p(rtx note) {
  for (rtx next = insn_next(note); next; next = insn_next(next)) {
    if (code_of(next) == CODE_LABEL) continue;
    if (code_of(next) != NOTE) return false;
    int kind = note_line(next);
    if (kind == NOTE_INSN_BLOCK_BEG || kind == NOTE_INSN_BLOCK_END || kind == NOTE_INSN_FUNCTION_BEG) return false;
    if (kind > 0) return !note_line_between_p(note_line(note), kind);
  }
  return false;
}

int insn_uid_within_addresses(rtx insn) {
  return insn_addresses && insn_uid(insn) < insn_addresses->capacity ? insn_uid(insn) : -1;
}

void scan_note(rtx insn, FILE *stream, int prescan) {
  if (prescan > 0) return;
  int kind = note_line(insn);
  switch (kind) {
    case NOTE_INSN_DELETED:
    case NOTE_INSN_LOOP_BEG:
    case NOTE_INSN_LOOP_END:
    case NOTE_INSN_LOOP_CONT:
    case NOTE_INSN_LOOP_VTOP:
    case NOTE_INSN_LOOP_END_TOP_COND:
    case NOTE_INSN_FUNCTION_END:
    case NOTE_INSN_REPEATED_LINE_NUMBER:
    case NOTE_INSN_RANGE_BEG:
    case NOTE_INSN_RANGE_END:
    case NOTE_INSN_LIVE:
    case NOTE_INSN_EXPECTED_VALUE:
    case 0:
      return;
    case NOTE_INSN_BASIC_BLOCK:
      if (annotate_asm_flag) std::fprintf(stream, "\t%s basic block %d\n", " #", int(note_basic_block(insn)->index));
      return;
    case NOTE_INSN_BLOCK_BEG:
      if (debug_level < 2) return;
      leave_asm_text_mode();
      high_block_linenum = last_linenum;
      block_depth++;
      current_debug_hooks->begin_block(last_linenum, int(as_block(note_block(insn))->number));
      note_block(insn)->asm_written_flag = 1;
      return;
    case NOTE_INSN_BLOCK_END:
      if (debug_level < 2) return;
      leave_asm_text_mode();
      if (--block_depth < 0) final_abort(1620, "final_scan_insn");
      current_debug_hooks->end_block(high_block_linenum, int(as_block(note_block(insn))->number));
      return;
    case NOTE_INSN_PROLOGUE_END:
      target_hooks.end_prologue(stream);
      output_profiler_call(stream);
      return;
    case NOTE_INSN_EPILOGUE_BEG:
      target_hooks.begin_epilogue(stream);
      return;
    case NOTE_INSN_DELETED_LABEL:
      output_label_line(stream, note_label_number(insn));
      return;
    case NOTE_INSN_FUNCTION_BEG:
      leave_asm_text_mode();
      current_debug_hooks->end_prologue(last_linenum);
      return;
    case NOTE_INSN_EH_REGION_BEG:
    case NOTE_INSN_EH_REGION_END:
      std::fprintf(stream, "%s%d:\n", kind == NOTE_INSN_EH_REGION_BEG ? "LEHB" : "LEHE", note_region(insn));
      return;
    default:
      if (kind < 0) final_abort(1690, "final_scan_insn");
      if (line_note_superseded_p(insn)) return;
      note_source_line(insn);
      current_debug_hooks->source_line(last_linenum, last_filename);
      return;
  }
}

void scan_label(rtx insn, FILE *stream, int prescan) {
  int index = label_number(insn) - first_label_in_table;
  if (label_align_table && index >= 0 && label_number(insn) < label_limit_in_table && insn_next(insn)) {
    const label_align_entry &align = label_align_table[index];
    if (align.log > 0) {
      if (align.max_skip == 0)
        std::fprintf(stream, "\t.p2align %d\n", align.log);
      else
        std::fprintf(stream, "\t.p2align %d,,%d\n", align.log, align.max_skip);
    }
  }
  if (prescan > 0) return;
  new_block_flag = 1;
  if (label_name(insn)) current_debug_hooks->label(insn);
  leave_asm_text_mode();
  rtx next = insn_next(insn);
  if (next && code_of(next) == JUMP_INSN &&
      (code_of(insn_pattern(next)) == ADDR_VEC || code_of(insn_pattern(next)) == ADDR_DIFF_VEC)) {
    switch_to_readonly_data_section();
    int log = jump_table_alignment(next);
    if (log != 0 && log != 5) std::fprintf(stream, "\t.balign %d\n", 1 << log);
  }
  if (label_alt_name(insn)) {
    output_symbol_name(stream, label_alt_name(insn));
    std::fputs(":\n", stream);
  } else {
    output_label_line(stream, label_number(insn));
  }
}

void scan_jump_table(rtx pattern, FILE *stream) {
  leave_asm_text_mode();
  if (code_of(pattern) == ADDR_VEC) {
    for (int i = 0; i < rtx_vec_len(pattern, 0); i++)
      ix86_output_addr_vec_elt(stream, label_number(label_ref_label(rtx_vec_elt(pattern, 0, i))));
  } else {
    int base = label_number(label_ref_label(rtx_op(pattern, 0)));
    for (int i = 0; i < rtx_vec_len(pattern, 1); i++)
      ix86_output_addr_diff_elt(stream, label_number(label_ref_label(rtx_vec_elt(pattern, 1, i))), base);
  }
  switch_to_function_section(current_function_tree);
}

void scan_asm_operands(rtx insn, rtx pattern, int count, int prescan) {
  rtx operands[max_recog_operands];
  rtx *locations[max_recog_operands];
  const char *constraints[max_recog_operands];
  machine_mode modes[max_recog_operands];
  const char *text = extract_asm_operands(pattern, operands, locations, constraints, modes);
  if (prescan > 0) return;
  this_is_asm_operands = insn;
  asm_operand_count = count;
  if (text && text[0]) {
    enter_asm_text_mode();
    output_insn_template(text, operands);
  }
  this_is_asm_operands = nullptr;
}

// The text of an insn through its template.  Its constraints are matched
// again unless measuring its length left their answer.
rtx scan_recognised_insn(rtx insn, FILE *stream, int prescan) {
  int code = recognize_insn_cached(insn);
  extract_insn_if_needed(insn);
  resolve_extracted_subreg_operands();
  if (rtl_in_asm_flag) {
    const char *saved = rtx_line_prefix;
    rtx_line_prefix = " #";
    print_single_insn(stream, insn);
    rtx_line_prefix = saved;
  }
  if (chosen_alternative == -1) take_measured_alternative(insn);
  if (!check_operand_constraints_cached(1)) fatal_bad_insn(insn, "final.c", 1760, "final_scan_insn");
  current_output_insn = name_comment_insn = insn;
  if (code_of(insn) == CALL_INSN && frame_info_in_output) dwarf2out_frame_debug(insn);
  const char *text = get_insn_template(code, insn);
  // An insn without a template would be lost: that is the compiler's
  // fault.  The empty template writes nothing.
  if (!text) final_abort(1780, "final_scan_insn");
  if (text[0] == '#' && text[1] == '\0') {
    rtx pattern = insn_pattern(insn);
    rtx split = try_split(pattern, insn, false);
    if (split == insn && insn_pattern(insn) == pattern) fatal_insn_dump("could not split insn", insn, "final.c", 1790, "final_scan_insn");
    final_abort(1791, "final_scan_insn");
  }
  if (prescan <= 0) {
    output_recognised_template(text, recog_operands.operand, insn_pattern_table[code].output_kind != 3);
    if (code_of(insn) == INSN && frame_info_in_output) dwarf2out_frame_debug(insn);
    if (rtx note = insn_reg_notes(insn) ? lookup_reg_note(insn, REG_VTABLE_REF, nullptr) : nullptr) {
      rtx value = note_datum(note);
      output_vtable_entry(rtx_op(value, 0), int_value(rtx_op(value, 1)));
    }
  }
  current_output_insn = name_comment_insn = nullptr;
  return insn_next(insn);
}

rtx scan_sequence(rtx insn, FILE *stream, int prescan) {
  rtx pattern = insn_pattern(insn);
  final_sequence = pattern;
  int count = rtx_vec_len(pattern, 0);
  rtx next = final_scan_insn(rtx_vec_elt(pattern, 0, 0), stream, 0, prescan, 1);
  if (count < 2 || next != rtx_vec_elt(pattern, 0, 1)) {
    final_sequence = nullptr;
    return next;
  }
  for (int i = 1; i < count; i++) {
    rtx element = rtx_vec_elt(pattern, 0, i);
    rtx after = insn_next(element);
    while (element && element != after) element = final_scan_insn(element, stream, 0, prescan, 1);
  }
  final_sequence = nullptr;
  return insn_next(insn);
}

}  // namespace

void note_source_line(rtx note) {
  last_filename = note_file(note);
  last_linenum = note_line(note);
  if (last_linenum > high_block_linenum) high_block_linenum = last_linenum;
  if (last_linenum > high_function_linenum) high_function_linenum = last_linenum;
}

void final_unit_init(const char *) {
  assembler_dialect_number = asm_dialect;
  asm_text_mode = 0;
  final_sequence = nullptr;
}

// The arc-profiling block; nothing without -fprofile-arcs.
void final_unit_end(const char *dump_base) { output_arc_profile_block(dump_base); }

void final_function_start(rtx first, FILE *stream, int) {
  block_depth = 0;
  this_is_asm_operands = nullptr;
  if (first && code_of(first) == NOTE && note_line(first) > 0) note_source_line(first);
  high_block_linenum = high_function_linenum = last_linenum;
  current_debug_hooks->begin_prologue(last_linenum, last_filename);
  start_function_fde();
  if (frame_info_wanted()) dwarf2out_frame_debug(nullptr);
  if (debug_format != DEBUG_FORMAT_NONE) {
    remove_unnecessary_notes();
    rebuild_block_tree_from_notes();
    if (current_function_tree) {
      assign_block_numbers(current_function_tree);
      if (tree outermost = decl_initial(current_function_tree)) outermost->asm_written_flag = 1;
    }
  }
  target_hooks.function_prologue(stream, current_frame_size());
}

void final_output_insns(rtx first, FILE *stream, int optimize, int prescan) {
  last_ignored_compare = nullptr;
  new_block_flag = 1;
  std::vector<int> lines;
  rtx last_kept = nullptr;
  for (rtx insn = first; insn;) {
    rtx next = insn_next(insn);
    if (code_of(insn) == NOTE && note_line(insn) > 0) {
      // COFF keeps no notes of inlined code from other files, nor repeats.
      if (debug_format == DEBUG_FORMAT_COFF &&
          ((integrated_flag(insn) && note_file(insn) != main_input_name) ||
           (last_kept && note_line(last_kept) == note_line(insn) && note_file(last_kept) == note_file(insn)))) {
        delete_insn(insn);
      } else {
        lines.push_back(note_line(insn));
        last_kept = insn;
      }
    }
    insn = next;
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  function_note_lines = &lines;
  frame_info_in_output = frame_info_wanted();
  allow_volatile_operands();
  for (rtx insn = first ? insn_next(first) : nullptr; insn;) {
    int uid = insn_uid_within_addresses(insn);
    insn_current_address = uid >= 0 ? virtual_array_at<int>(insn_addresses, uid) : -1;
    insn = final_scan_insn(insn, stream, optimize, prescan, 0);
  }
  function_note_lines = nullptr;
}

rtx final_scan_insn(rtx insn, FILE *stream, int, int prescan, int) {
  insn_counter++;
  rtx next = insn_next(insn);
  if (insn_deleted_p(insn)) return next;
  switch (code_of(insn)) {
    case NOTE:
      scan_note(insn, stream, prescan);
      return next;
    case BARRIER:
      if (frame_info_wanted()) dwarf2out_frame_debug(insn);
      return next;
    case CODE_LABEL:
      scan_label(insn, stream, prescan);
      return next;
    case INSN:
    case JUMP_INSN:
    case CALL_INSN:
      break;
    default:
      return next;
  }
  rtx pattern = insn_pattern(insn);
  rtx_code code = code_of(pattern);
  if (code == USE || code == CLOBBER) return next;
  if (code == ADDR_VEC || code == ADDR_DIFF_VEC) {
    if (prescan <= 0) scan_jump_table(pattern, stream);
    return next;
  }
  if (code == ASM_INPUT) {
    if (prescan <= 0 && asm_template(pattern) && asm_template(pattern)[0]) {
      enter_asm_text_mode();
      std::fprintf(stream, "\t%s\n", asm_template(pattern));
    }
    return next;
  }
  // A set from anything but an asm is no asm statement.
  int asm_count = code == SET && code_of(set_src(pattern)) != ASM_OPERANDS ? -1 : count_asm_operands(pattern);
  if (asm_count >= 0) {
    scan_asm_operands(insn, pattern, asm_count, prescan);
    return next;
  }
  if (prescan <= 0 && asm_text_mode) leave_asm_text_mode();
  if (code == SEQUENCE) return prescan > 0 ? next : scan_sequence(insn, stream, prescan);
  return scan_recognised_insn(insn, stream, prescan);
}

void final_function_end() {
  leave_asm_text_mode();
  current_debug_hooks->end_function(high_function_linenum);
  target_hooks.function_epilogue(asm_output, current_frame_size());
  current_debug_hooks->end_epilogue();
  if (frame_info_wanted()) end_function_fde();
}

void output_profiler_call(FILE *stream) {
  if (!current_function || !current_function->profiled) return;
  int number = current_function->profile_label_number;
  switch_to_data_section();
  std::fprintf(stream, "\t.balign %d\n", 4);
  std::fprintf(stream, "%s%d:\n", "LP", number);
  assemble_integer(const_int_0, 4, 32, 1);
  switch_to_function_section(current_function_tree);
  bool chain = current_function->needs_static_chain;
  if (chain) asm_fprintf(stream, "\tpush{l}\t%%e%s\n", hard_register_name_table[static_chain_regnum]);
  if (pic_level) {
    std::fprintf(stream, "\tleal\t%sP%d@GOTOFF(%%ebx),%%edx\n", "L", number);
    std::fputs("\tcall\t*_mcount@GOT(%ebx)\n", stream);
  } else {
    std::fprintf(stream, "\tmovl\t$%sP%d,%%edx\n", "L", number);
    std::fputs("\tcall\t_mcount\n", stream);
  }
  if (chain) asm_fprintf(stream, "\tpop{l}\t%%e%s\n", hard_register_name_table[static_chain_regnum]);
}

void output_vtable_entry(rtx symbol, int offset) {
  std::fputs("\t.vtable_entry ", asm_output);
  print_address_constant(asm_output, symbol);
  std::fprintf(asm_output, ", %d\n", offset);
}

int jump_table_alignment(rtx table_jump) {
  unsigned size = mode_size(mode_of(insn_pattern(table_jump)));
  if (size > 16) size = 16;
  return log2_floor(size ? size : 1);
}

int function_is_leaf() {
  if ((current_function && current_function->profiled) || flag_profile_arcs) return 0;
  auto non_sibling_call_p = [](rtx insn) {
    if (code_of(insn) == CALL_INSN && !jump_flag(insn)) return true;
    if (code_of(insn) == INSN && code_of(insn_pattern(insn)) == SEQUENCE) {
      rtx first = rtx_vec_elt(insn_pattern(insn), 0, 0);
      return code_of(first) == CALL_INSN && !jump_flag(first);
    }
    return false;
  };
  bool leaf = true;
  for_each_function_insn([&](rtx insn) {
    if (non_sibling_call_p(insn)) leaf = false;
  });
  return leaf;
}

// ---------------------------------------------------------------------
// Output templates and operand printing.

const char *get_insn_template(int insn_code, rtx insn) {
  const insn_table_row &row = insn_pattern_table[insn_code];
  switch (row.output_kind) {
    case 1:
      return static_cast<const char *>(row.output);
    case 2:
      return static_cast<const char *const *>(row.output)[chosen_alternative];
    case 3:
      if (!insn) report_internal_abort("final.c", 1802, "get_insn_template");
      return reinterpret_cast<insn_output_function>(const_cast<void *>(row.output))(recog_operands.operand, insn);
    default:
      report_internal_abort("final.c", 1806, "get_insn_template");
  }
}

namespace {

// The operands noted in the current line of a template, in the order
// first printed.
struct operand_record {
  unsigned char noted[max_recog_operands];
  int order[max_recog_operands];
  int count;

  void clear() {
    std::memset(noted, 0, sizeof noted);
    count = 0;
  }
  void note(int n) {
    if (n < 0 || n >= max_recog_operands || noted[n]) return;
    noted[n] = 1;
    order[count++] = n;
  }
};

void output_line_comments(rtx *operands, operand_record &record) {
  if (verbose_asm_flag) output_operand_comments(operands, record.order, record.count);
  if (insn_name_comment_flag) output_insn_name_comment();
}

// Reads the decimal operand number at p; -1 when there is none.
int read_operand_number(const char *&p) {
  if (!ISDIGIT(*p)) return -1;
  int n = 0;
  while (ISDIGIT(*p)) {
    if (n < 1000) n = n * 10 + (*p - '0');
    p++;
  }
  return n;
}

// Whether an operand number may be printed: for an asm statement it must
// name one of its operands.
bool operand_number_ok(int n) {
  if (this_is_asm_operands ? n >= asm_operand_count : n >= max_recog_operands) {
    output_operand_error("operand number out of range");
    return false;
  }
  return true;
}

bool constant_address_operand_p(rtx x) {
  switch (code_of(x)) {
    case CONST_INT:
    case CONST_DOUBLE:
    case CONST:
    case LABEL_REF:
    case SYMBOL_REF:
      return true;
    default:
      return false;
  }
}

void output_lettered_operand(char letter, rtx x) {
  switch (letter) {
    case 'l':
      output_label_operand(x);
      break;
    case 'a':
      output_address_operand(x);
      break;
    case 'c':
      if (constant_address_operand_p(x))
        print_address_constant(asm_output, x);
      else
        output_operand(x, 'c');
      break;
    case 'n':
      if (code_of(x) == CONST_INT) {
        std::fprintf(asm_output, "%d", int32_t(0u - uint32_t(int_value(x))));
      } else {
        std::fputs("-", asm_output);
        print_address_constant(asm_output, x);
      }
      break;
    default:
      output_operand(x, letter);
  }
}

// A template of the insn pattern table read once for the dialect: the
// text between operands, the operands with their letters, the insn
// counter, and the ends of lines with the operands each line noted.
// Output from it is that of output_insn_template; a template on which
// that reports an error is not read this way.
struct template_piece {
  enum kind_t : unsigned char { LITERAL, OPERAND, BARE, COUNTER, LINE_END } kind;
  char letter;          // OPERAND: the letter or 0; BARE: '*' or '+'
  unsigned char opno;   // OPERAND
  uint32_t begin, length;   // LITERAL: in `text`; LINE_END: in `orders`
};

struct compiled_template {
  const char *source = nullptr;
  int dialect = -1;
  bool usable = false;
  std::string text;
  std::vector<int> orders;
  std::vector<template_piece> pieces;
};

// Reads `source` (not empty) as output_insn_template writes it.
void compile_template(const char *source, compiled_template &t) {
  t.source = source;
  t.dialect = assembler_dialect_number;
  t.usable = false;
  t.text.clear();
  t.orders.clear();
  t.pieces.clear();
  operand_record record;
  record.clear();
  size_t literal_start = 0;
  auto flush_literal = [&] {
    if (t.text.size() > literal_start)
      t.pieces.push_back({template_piece::LITERAL, 0, 0, uint32_t(literal_start), uint32_t(t.text.size() - literal_start)});
    literal_start = t.text.size();
  };
  auto add = [&](template_piece piece) {
    flush_literal();
    t.pieces.push_back(piece);
  };
  auto end_line = [&] {
    add({template_piece::LINE_END, 0, 0, uint32_t(t.orders.size()), uint32_t(record.count)});
    t.orders.insert(t.orders.end(), record.order, record.order + record.count);
    record.clear();
  };
  auto fix_up = [&](const char *p) {
    if (p[0] != 'r') return p;
    if (std::strncmp(p, "repnz", 5) == 0) {
      t.text += "repne";
      return p + 5;
    }
    if (std::strncmp(p, "repz", 4) == 0) {
      t.text += "repe";
      return p + 4;
    }
    return p;
  };
  bool dialect_open = false;
  t.text += '\t';
  const char *p = fix_up(source);
  while (char c = *p++) {
    switch (c) {
      case '{':
        if (dialect_open) return;
        dialect_open = true;
        p = skip_to_dialect_alternative(p);
        if (!*p) return;
        break;
      case '|':
        if (dialect_open) {
          while (*p && *p != '}') p++;
          if (!*p) return;
          p++;
          dialect_open = false;
        } else {
          t.text += '|';
        }
        break;
      case '}':
        if (dialect_open)
          dialect_open = false;
        else
          t.text += '}';
        break;
      case '\n':
        end_line();
        t.text += '\n';
        while (*p == '\t') t.text += *p++;
        p = fix_up(p);
        break;
      case '%': {
        char letter = *p;
        if (letter == '%') {
          t.text += '%';
          p++;
        } else if (letter == '=') {
          add({template_piece::COUNTER, 0, 0, 0, 0});
          p++;
        } else if (ISALPHA(letter) || ISDIGIT(letter)) {
          if (ISALPHA(letter)) p++;
          int n = read_operand_number(p);
          if (n < 0 || n >= max_recog_operands) return;
          add({template_piece::OPERAND, ISALPHA(letter) ? letter : char(0), static_cast<unsigned char>(n), 0, 0});
          record.note(n);
        } else if (letter == '*' || letter == '+') {
          add({template_piece::BARE, letter, 0, 0, 0});
          p++;
        } else {
          return;
        }
        break;
      }
      default:
        t.text += c;
    }
  }
  end_line();
  t.text += '\n';
  flush_literal();
  t.usable = true;
}

// Writes a usable compiled template with the operands.
void output_compiled_template(const compiled_template &t, rtx *operands) {
  FILE *stream = asm_output;
  const char *text = t.text.data();
  for (const template_piece &piece : t.pieces) {
    switch (piece.kind) {
      case template_piece::LITERAL:
        output_short_text(stream, text + piece.begin, piece.length);
        break;
      case template_piece::OPERAND:
        if (piece.letter)
          output_lettered_operand(piece.letter, operands[piece.opno]);
        else
          output_operand(operands[piece.opno], 0);
        break;
      case template_piece::BARE:
        output_operand(nullptr, piece.letter);
        break;
      case template_piece::COUNTER:
        output_decimal(stream, insn_counter);
        break;
      case template_piece::LINE_END:
        if (verbose_asm_flag) output_operand_comments(operands, t.orders.data() + piece.begin, int(piece.length));
        if (insn_name_comment_flag) output_insn_name_comment();
        break;
    }
  }
}

// Templates read before, by the address of their text (direct mapped).
// A slot answers only for a text equal to the copy it keeps: an output
// function may write its template in a buffer of its own.
constexpr size_t compiled_template_slots = 1024;
struct template_slot {
  std::string copy;
  compiled_template compiled;
};
std::vector<template_slot> compiled_templates;

}  // namespace

void output_recognised_template(const char *text, rtx *operands, bool fixed_text) {
  if (!text[0]) return;
  if (this_is_asm_operands) {
    output_insn_template(text, operands);
    return;
  }
  if (compiled_templates.empty()) compiled_templates.resize(compiled_template_slots);
  uintptr_t address = reinterpret_cast<uintptr_t>(text);
  template_slot &slot = compiled_templates[((address >> 3) ^ (address >> 13)) % compiled_template_slots];
  compiled_template &t = slot.compiled;
  if (t.source != text || t.dialect != assembler_dialect_number ||
      (!fixed_text && std::strcmp(slot.copy.c_str(), text) != 0)) {
    slot.copy = text;
    compile_template(text, t);
  }
  if (t.usable)
    output_compiled_template(t, operands);
  else
    output_insn_template(text, operands);
}

// One thread writes the assembler file: no lock per character.
void output_insn_template(const char *text, rtx *operands) {
  if (!text[0]) return;
  operand_record record;
  record.clear();
  bool dialect_open = false;
  FILE *stream = asm_output;
  putc_unlocked('\t', stream);
  const char *p = fix_up_opcode(stream, text);
  while (char c = *p++) {
    switch (c) {
      case '{':
        if (dialect_open) output_operand_error("nested assembly dialect alternatives");
        dialect_open = true;
        p = skip_to_dialect_alternative(p);
        if (!*p) output_operand_error("unterminated assembly dialect alternative");
        break;
      case '|':
        if (dialect_open) {
          while (*p && *p != '}') p++;
          if (*p)
            p++;
          else
            output_operand_error("unterminated assembly dialect alternative");
          dialect_open = false;
        } else {
          putc_unlocked('|', stream);
        }
        break;
      case '}':
        if (dialect_open)
          dialect_open = false;
        else
          putc_unlocked('}', stream);
        break;
      case '\n':
        output_line_comments(operands, record);
        record.clear();
        putc_unlocked('\n', stream);
        while (*p == '\t') putc_unlocked(*p++, stream);
        p = fix_up_opcode(stream, p);
        break;
      case '%': {
        char letter = *p;
        if (letter == '%') {
          putc_unlocked('%', stream);
          p++;
        } else if (letter == '=') {
          output_decimal(stream, insn_counter);
          p++;
        } else if (ISALPHA(letter)) {
          p++;
          int n = read_operand_number(p);
          if (n < 0) {
            output_operand_error("operand number missing after %%-letter");
          } else if (operand_number_ok(n)) {
            output_lettered_operand(letter, operands[n]);
            record.note(n);
          }
        } else if (ISDIGIT(letter)) {
          int n = read_operand_number(p);
          if (operand_number_ok(n)) {
            output_operand(operands[n], 0);
            record.note(n);
          }
        } else if (letter == '*' || letter == '+') {
          output_operand(nullptr, letter);
          p++;
        } else {
          output_operand_error("invalid %%-code");
        }
        break;
      }
      default:
        putc_unlocked(c, stream);
    }
  }
  output_line_comments(operands, record);
  putc_unlocked('\n', stream);
}

void output_operand(rtx x, int letter) {
  if (x && code_of(x) == SUBREG) x = alter_subreg(&x);
  if (x && code_of(x) == REG && !hard_regno_p(reg_number(x))) final_abort(1930, "output_operand");
  print_operand(asm_output, x, letter);
}

void output_address_operand(rtx x) {
  x = resolve_subregs_in_address(&x);
  print_operand_address(asm_output, x);
}

rtx alter_subreg(rtx *location) {
  subregs_altered++;
  rtx x = *location;
  rtx inner = subreg_inner(x);
  machine_mode mode = mode_of(x);
  rtx result;
  if (code_of(inner) == MEM) {
    result = offset_mem_address(inner, mode, subreg_byte(x), true, true);
  } else if (rtx simple = simplify_subreg(mode, inner, mode_of(inner), subreg_byte(x))) {
    result = simple;
  } else {
    if (code_of(inner) != REG) final_abort(1950, "alter_subreg");
    int regno = subreg_hard_regno(x, true);
    put_code(x, REG);
    reg_number(x) = regno;
    reg_original_number(x) = reg_original_number(inner);
    set_used_flag(x, false);
    result = x;
  }
  *location = result;
  return result;
}

namespace {
// Whether resolve_subregs_in_address could change anything at x: the
// other codes it leaves alone, so the walk does not call itself on them.
bool address_part_may_hold_subreg(rtx x) {
  switch (code_of(x)) {
    case SUBREG:
    case PLUS:
    case MULT:
    case MEM:
      return true;
    default:
      return false;
  }
}
}  // namespace

rtx resolve_subregs_in_address(rtx *location) {
  rtx x = *location;
  switch (code_of(x)) {
    case SUBREG:
      return alter_subreg(location);
    case PLUS:
    case MULT:
      if (address_part_may_hold_subreg(rtx_op(x, 0))) resolve_subregs_in_address(&rtx_op(x, 0));
      if (address_part_may_hold_subreg(rtx_op(x, 1))) resolve_subregs_in_address(&rtx_op(x, 1));
      break;
    case MEM:
      if (address_part_may_hold_subreg(mem_address(x))) resolve_subregs_in_address(&mem_address(x));
      break;
    default:
      break;
  }
  return *location;
}

namespace {

// The codes after which resolve_subreg_operands must extract the insn: a
// SUBREG to resolve, or an asm, which extraction reads differently.  The
// walk below calls itself only on these and on codes with expression or
// vector slots.
struct subreg_walk_table {
  bool stop[NUM_RTX_CODE] = {};
  bool enter[NUM_RTX_CODE] = {};
  constexpr subreg_walk_table() {
    for (int c = 0; c < NUM_RTX_CODE; c++) {
      stop[c] = c == SUBREG || c == ASM_OPERANDS || c == ASM_INPUT;
      enter[c] = stop[c] || (rtx_slot_masks.expression[c] | rtx_slot_masks.vector[c]) != 0;
    }
  }
};
constexpr subreg_walk_table subreg_walks;

// Whether x holds a SUBREG or an asm anywhere below its expression and
// vector slots; also true when the pattern is too large for the walk's
// stack, which only sends the insn the long way.
bool holds_subreg_or_asm_p(rtx x) {
  constexpr int depth = 32;
  rtx stack[depth];
  int top = 0;
  auto worth = [](rtx y) { return y && subreg_walks.enter[code_of(y)]; };
  for (;;) {
    rtx_code code = code_of(x);
    if (subreg_walks.stop[code]) return true;
    uint32_t expressions = rtx_slot_masks.expression[code], vectors = rtx_slot_masks.vector[code];
    if (!vectors && expressions == 1) {
      // A MEM, a unary code: one slot, entered at once.
      if (worth(rtx_op(x, 0))) {
        x = rtx_op(x, 0);
        continue;
      }
    } else if (!vectors && expressions == 3) {
      // A SET, a binary code.
      rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
      bool enter_a = worth(a), enter_b = worth(b);
      if (enter_a && enter_b) {
        if (top == depth) return true;
        stack[top++] = b;
      }
      if (enter_a || enter_b) {
        x = enter_a ? a : b;
        continue;
      }
    } else {
      for (uint32_t slots = expressions | vectors; slots; slots &= slots - 1) {
        int i = __builtin_ctz(slots);
        if (!((vectors >> i) & 1)) {
          rtx y = rtx_op(x, i);
          if (!worth(y)) continue;
          if (top == depth) return true;
          stack[top++] = y;
        } else if (rtx_vec(x, i)) {
          for (int j = 0; j < rtx_vec_len(x, i); j++) {
            rtx y = rtx_vec_elt(x, i, j);
            if (!worth(y)) continue;
            if (top == depth) return true;
            stack[top++] = y;
          }
        }
      }
    }
    if (top == 0) return false;
    x = stack[--top];
  }
}

}  // namespace

// An insn whose pattern holds no SUBREG has nothing to resolve: every
// operand location lies in the pattern.  When the record does not hold it
// already, it is only recognised, as extraction would recognise it (an
// insn that is not ends the compilation there), and the record of another
// insn is forgotten, so that nothing reads it as this insn's.  The output
// of an insn extracts it first, and its walk is then not needed.
void resolve_subreg_operands(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (recog_operands.insn != insn || insn_icode(insn) < 0) {
    switch (code_of(pattern)) {
      case USE:
      case CLOBBER:
      case ADDR_VEC:
      case ADDR_DIFF_VEC:
        break;
      default:
        if (holds_subreg_or_asm_p(pattern) || recognize_insn_cached(insn) < 0) break;
        recog_operands.insn = nullptr;
        chosen_alternative = -1;
        return;
    }
  }
  extract_insn_if_needed(insn);
  resolve_extracted_subreg_operands();
}

namespace {
void resolve_extracted_subreg_operands() {
  auto resolve = [](rtx *location) -> rtx {
    switch (code_of(*location)) {
      case SUBREG:
        return alter_subreg(location);
      case MEM:
      case PLUS:
      case MULT:
        return resolve_subregs_in_address(location);
      default:
        return *location;
    }
  };
  for (int i = 0; i < recog_operands.n_operands; i++)
    recog_operands.operand[i] = resolve(recog_operands.operand_loc[i]);
  for (int i = 0; i < recog_operands.n_dups; i++) resolve(recog_operands.dup_loc[i]);
}
}  // namespace

void output_insn_name_comment() {
  rtx insn = name_comment_insn;
  if (!insn) return;
  int code = recognize_insn_cached(insn);
  const insn_table_row &row = insn_pattern_table[code];
  std::fprintf(asm_output, "\t%s %d\t%s", " #", insn_uid(insn), row.name);
  if (row.n_alternatives > 1) std::fprintf(asm_output, "/%d", chosen_alternative + 1);
  std::fprintf(asm_output, "\t[length = %d]", get_attr_length(insn));
  name_comment_insn = nullptr;
}

tree memory_expression_of_operand(rtx x, int *addressed) {
  *addressed = 0;
  if (code_of(x) == REG) {
    int regno = reg_original_number(x);
    if (regno < first_pseudo_register || !current_emit_status || regno >= current_emit_status->reg_array_length)
      return nullptr;
    return current_emit_status->reg_decl[regno];
  }
  if (code_of(x) != MEM) return nullptr;
  if (tree expr = mem_expr(x)) return expr;
  *addressed = 1;
  rtx address = mem_address(x);
  int inner_addressed;
  tree expr = memory_expression_of_operand(address, &inner_addressed);
  if (expr && !inner_addressed) return expr;
  if (code_of(address) == PLUS && (expr = memory_expression_of_operand(rtx_op(address, 1), &inner_addressed)))
    return expr;
  while (rtx_class_of(address) == '1' || rtx_class_of(address) == '2' || rtx_class_of(address) == 'c')
    address = rtx_op(address, 0);
  expr = memory_expression_of_operand(address, &inner_addressed);
  return inner_addressed ? nullptr : expr;
}

void output_operand_comments(rtx *operands, const int *order, int count) {
  bool wrote = false;
  for (int i = 0; i < count; i++) {
    int addressed;
    tree expr = memory_expression_of_operand(operands[order[i]], &addressed);
    if (!expr) continue;
    std::fprintf(asm_output, "%c%s %s", wrote ? ',' : '\t', wrote ? "" : " #", addressed ? "*" : "");
    print_memory_expression(asm_output, expr);
    wrote = true;
  }
}

// Inline assembler text.

void enter_asm_text_mode() {
  if (asm_text_mode) return;
  std::fputs("/APP\n", asm_output);
  asm_text_mode = 1;
}

void leave_asm_text_mode() {
  if (!asm_text_mode) return;
  std::fputs("/NO_APP\n", asm_output);
  asm_text_mode = 0;
}

// ---------------------------------------------------------------------
// Labels, address constants and operand errors.

void output_operand_error(const char *format, ...) {
  const char *prefix = this_is_asm_operands ? "invalid `asm': " : "output_operand: ";
  va_list args;
  va_start(args, format);
  char *text = xvasprintf(format, args);
  va_end(args);
  char *message = concat(prefix, text, nullptr);
  std::free(text);
  if (!this_is_asm_operands) diag_internal_error("%s", message);
  error_at_asm_insn(this_is_asm_operands, "%s", message);
  std::free(message);
}

namespace {

// The digits of a value, as "%d" writes them, ending at `end`; answers
// where they begin.
char *decimal_digits(int32_t value, char *end) {
  char *p = end;
  uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
  do {
    *--p = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  if (value < 0) *--p = '-';
  return p;
}

void output_internal_label(FILE *stream, const char *prefix, int number) {
  char name[32];
  size_t length = std::strlen(prefix);
  if (length > sizeof name - 14) {
    std::snprintf(name, sizeof name, "*%s%d", prefix, number);
    output_symbol_name(stream, name);
    return;
  }
  char digits[12];
  char *start = decimal_digits(number, digits + sizeof digits);
  name[0] = '*';
  std::memcpy(name + 1, prefix, length);
  size_t count = size_t(digits + sizeof digits - start);
  std::memcpy(name + 1 + length, start, count);
  name[1 + length + count] = 0;
  output_symbol_name(stream, name);
}

}  // namespace

void output_label_operand(rtx x) {
  if (code_of(x) == LABEL_REF) x = label_ref_label(x);
  if (code_of(x) == CODE_LABEL || (code_of(x) == NOTE && note_line(x) == NOTE_INSN_DELETED_LABEL))
    output_internal_label(asm_output, "L", label_number(x));
  else
    output_operand_error("`%%l' operand isn't a label");
}

void output_decimal(FILE *stream, int32_t value) {
  char digits[12];
  char *start = decimal_digits(value, digits + sizeof digits);
  output_short_text(stream, start, size_t(digits + sizeof digits - start));
}

void print_address_constant(FILE *stream, rtx x) {
  switch (code_of(x)) {
    case PC:
      std::fputs(".", stream);
      break;
    case SYMBOL_REF:
      output_symbol_name(stream, symbol_name(x));
      break;
    case LABEL_REF:
    case CODE_LABEL: {
      rtx label = code_of(x) == LABEL_REF ? label_ref_label(x) : x;
      output_internal_label(stream, "L", label_number(label));
      break;
    }
    case CONST_INT:
      output_decimal(stream, int_value(x));
      break;
    case CONST_DOUBLE:
      if (mode_of(x) != VOID) {
        output_operand_error("floating constant misused");
      } else if (const_double_high(x) != 0) {
        std::fprintf(stream, "0x%x%08x", uint32_t(const_double_high(x)), uint32_t(const_double_low(x)));
      } else if (const_double_low(x) < 0) {
        std::fprintf(stream, "0x%x", uint32_t(const_double_low(x)));
      } else {
        std::fprintf(stream, "%d", const_double_low(x));
      }
      break;
    case CONST:
    case SUBREG:
    case SIGN_EXTEND:
    case ZERO_EXTEND:
      print_address_constant(stream, rtx_op(x, 0));
      break;
    case PLUS: {
      rtx a = rtx_op(x, 0), b = rtx_op(x, 1);
      // Integer constants go last.
      if (code_of(a) == CONST_INT) {
        print_address_constant(stream, b);
        if (int_value(a) >= 0) putc_unlocked('+', stream);
        print_address_constant(stream, a);
      } else {
        print_address_constant(stream, a);
        if (code_of(b) != CONST_INT || int_value(b) >= 0) putc_unlocked('+', stream);
        print_address_constant(stream, b);
      }
      break;
    }
    case MINUS: {
      x = simplify_constant_subtraction(x);
      if (code_of(x) == CONST_INT) {
        print_address_constant(stream, x);
        break;
      }
      print_address_constant(stream, rtx_op(x, 0));
      std::fputs("-", stream);
      rtx b = rtx_op(x, 1);
      bool bare = (code_of(b) == CONST_INT && int_value(b) >= 0) || code_of(b) == PC || code_of(b) == SYMBOL_REF;
      if (!bare) std::fputs(target_hooks.open_paren, stream);
      print_address_constant(stream, b);
      if (!bare) std::fputs(target_hooks.close_paren, stream);
      break;
    }
    default:
      output_operand_error("invalid expression as operand");
  }
}


void asm_fprintf(FILE *stream, const char *format, ...) {
  va_list args;
  va_start(args, format);
  const char *p = format;
  while (char c = *p++) {
    switch (c) {
      case '{':
        p = skip_to_dialect_alternative(p);
        if (*p == '|') p++;
        break;
      case '|':
        while (*p && *p != '}') p++;
        if (*p) p++;
        break;
      case '}':
        break;
      case '%': {
        char spec[32] = "%";
        size_t n = 1;
        while ((ISDIGIT(*p) || *p == '.') && n < sizeof spec - 3) spec[n++] = *p++;
        // The specification with its conversion letters.
        auto with = [&](char letter) -> const char * {
          spec[n++] = letter;
          spec[n] = 0;
          return spec;
        };
        char code = *p++;
        switch (code) {
          case '%':
            std::fputc('%', stream);
            break;
          case 'd':
          case 'i':
          case 'o':
          case 'u':
          case 'x':
          case 'X':
            std::fprintf(stream, with(code), va_arg(args, int));
            break;
          case 'p':
            std::fprintf(stream, with(code), va_arg(args, void *));
            break;
          case 's':
            std::fprintf(stream, with(code), va_arg(args, const char *));
            break;
          case 'e':
          case 'f':
          case 'g':
            std::fprintf(stream, with(code), va_arg(args, double));
            break;
          case 'l':
            with('l');
            std::fprintf(stream, with(*p++), va_arg(args, long));
            break;
          case 'w':
            std::fprintf(stream, with(*p++), va_arg(args, int));
            break;
          case 'I':
          case 'L':
          case 'R':
            break;
          case 'U':
            std::fputs(user_label_prefix, stream);
            break;
          case 'O':
            p = fix_up_opcode(stream, p);
            break;
          default:
            final_abort(2100, "asm_fprintf");
        }
        break;
      }
      default:
        std::fputc(c, stream);
    }
  }
  va_end(args);
}

// ---------------------------------------------------------------------
// Insn lengths, label alignment and branch shortening.

label_align_entry *label_align_table;
int first_label_in_table;
int label_limit_in_table;
int *insn_lengths;
int insn_lengths_limit;
virtual_array *insn_addresses;
int *insn_shuid;
int insn_current_address;
int insn_last_address;
int insn_current_align;

namespace {

// For each insn uid the nearest following label that is aligned.
rtx *insn_align_label;
int insn_table_limit;  // uids the shuid and align-label tables cover

// For each insn uid the constraint alternative (plus one) that measuring
// its length chose, 0 when none is known.  The output of the insn takes
// it in place of matching its constraints again while that match would
// see the same operands and give the same answer: no operand was replaced
// by a matching one, and no SUBREG has been resolved in place since the
// insns were measured (output resolves the SUBREGs of an insn's operands
// before it matches them).
signed char *insn_measured_alternative;
int subregs_altered_at_measure;

// Set where shortening measured no insn, as nothing reads the layout (see
// layout_read_p): lengths and addresses are then unknown, and asking for
// one is the compiler's fault.
bool layout_skipped;

[[noreturn]] void layout_abort(const char *function) { final_abort(2400, function); }

// Notes the alternative that measuring `insn` chose, where the measuring
// extracted it afresh (`fresh`: the extraction before was of another insn,
// so the alternative is the strict match of its present operands) and its
// operands are as extracted.
void note_measured_alternative(rtx insn, int uid, bool fresh) {
  const recog_operand_data &r = recog_operands;
  if (!fresh || r.insn != insn || chosen_alternative < 0 || !reload_done || !volatile_operands_ok) return;
  for (int i = 0; i < r.n_operands; i++)
    if (r.operand[i] != *r.operand_loc[i]) return;
  insn_measured_alternative[uid] = static_cast<signed char>(chosen_alternative + 1);
}

void take_measured_alternative(rtx insn) {
  int uid = insn_uid(insn);
  if (insn_measured_alternative && subregs_altered == subregs_altered_at_measure && uid < insn_table_limit &&
      insn_measured_alternative[uid])
    chosen_alternative = insn_measured_alternative[uid] - 1;
}

int shuid_of(rtx insn) { return insn_shuid && insn_uid(insn) < insn_table_limit ? insn_shuid[insn_uid(insn)] : 0; }

int &address_of_uid(int uid) { return virtual_array_at<int>(insn_addresses, uid); }

label_align_entry label_alignment_of(rtx label) {
  int index = label_number(label) - first_label_in_table;
  if (!label_align_table || index < 0 || label_number(label) >= label_limit_in_table) return {0, 0};
  return label_align_table[index];
}

bool jump_table_pattern_p(rtx pattern) { return code_of(pattern) == ADDR_VEC || code_of(pattern) == ADDR_DIFF_VEC; }

bool asm_pattern_p(rtx pattern) { return code_of(pattern) == ASM_INPUT || count_asm_operands(pattern) >= 0; }

// The length of one insn before any address is known.
int default_length(rtx insn) {
  rtx pattern = insn_pattern(insn);
  if (asm_pattern_p(pattern)) return asm_statement_count(pattern) * insn_default_length(insn);
  return insn_default_length(insn);
}

// The padding that aligns an address to 1 << log.
int padding_for(int address, int log) {
  int align = 1 << log;
  return ((address + align - 1) & -align) - address;
}

// The text of an asm statement's template.
const char *asm_text_of(rtx pattern) {
  if (code_of(pattern) == ASM_INPUT) return asm_template(pattern);
  if (code_of(pattern) == ASM_OPERANDS) return asm_template(pattern);
  if (code_of(pattern) == SET) return asm_text_of(set_src(pattern));
  if (code_of(pattern) == PARALLEL) return asm_text_of(rtx_vec_elt(pattern, 0, 0));
  return "";
}

// Whether anything would read the lengths and addresses that measuring
// gives: an address can move (an aligned label, a sequence, an insn of
// varying length), the insn
// comments show lengths, or the text of an insn depends on a distance.
// Nothing else reads them once the insns are written: the lengths of the
// attributes that do read addresses (short branches) are never asked for
// at output.  Recognises the insns as measuring them would.
bool layout_read_p(rtx first, int limit) {
  if (insn_name_comment_flag) return true;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    if (insn_uid(insn) >= limit) continue;
    if (code_of(insn) == CODE_LABEL) {
      if (label_alignment_of(insn).log > 0) return true;
      continue;
    }
    if (!insn_p(insn) || insn_deleted_p(insn)) continue;
    rtx pattern = insn_pattern(insn);
    if (code_of(pattern) == SEQUENCE) return true;
    if (jump_table_pattern_p(pattern) || code_of(pattern) == USE || code_of(pattern) == CLOBBER ||
        asm_pattern_p(pattern))
      continue;
    int code = recognize_insn_cached(insn);
    if ((code >= 0 && ix86_output_reads_layout(code)) || insn_variable_length_p(insn)) return true;
  }
  return false;
}

}  // namespace

int insn_address(rtx insn) {
  if (layout_skipped) layout_abort("insn_address");
  int uid = insn_uid_within_addresses(insn);
  return uid >= 0 ? address_of_uid(uid) : -1;
}

void compute_label_alignments() {
  std::free(label_align_table);
  label_limit_in_table = label_number_limit();
  first_label_in_table = first_label_number();
  int size = label_limit_in_table > first_label_in_table ? label_limit_in_table - first_label_in_table : 0;
  label_align_table = static_cast<label_align_entry *>(xcalloc(size_t(size) + 1, sizeof(label_align_entry)));
  if (!opt_level || opt_size) return;

  for (int i = 0; i < basic_block_count; i++) {
    cfg_block *block = basic_block_at(i);
    rtx label = block->head;
    if (!label || code_of(label) != CODE_LABEL) continue;
    int fallthru = 0, branch = 0;
    bool has_fallthru = false;
    for (cfg_edge *e = block->pred; e; e = e->pred_next) {
      int frequency = int((int64_t(e->probability) * e->src->frequency + 5000) / 10000);
      if (e->flags & EDGE_FALLTHRU) {
        has_fallthru = true;
        fallthru += frequency;
      } else {
        branch += frequency;
      }
    }
    int log = label_alignment_log, skip = label_max_skip;
    if (!has_fallthru) {
      cfg_block *previous = i > 0 ? basic_block_at(i - 1) : nullptr;
      bool cold_before = previous && int64_t(previous->frequency) * 10 < block->frequency &&
                         previous->frequency <= entry_block->frequency / 2;
      if ((branch > 1000 || cold_before) && jump_alignment_log > log) {
        log = jump_alignment_log;
        skip = jump_max_skip;
      }
    } else if (branch + fallthru > 1000 && branch > 5 * fallthru && loop_alignment_log > log) {
      log = loop_alignment_log;
      skip = loop_max_skip;
    }
    label_align_table[label_number(label) - first_label_in_table] = {int16_t(log), int16_t(skip)};
  }
}

void shorten_branches(rtx first) {
  free_insn_length_tables();
  int limit = insn_uid_limit();
  insn_table_limit = limit;
  insn_shuid = static_cast<int *>(xcalloc(size_t(limit) + 1, sizeof(int)));

  int labels = label_number_limit();
  if (!label_align_table || labels > label_limit_in_table) {
    if (label_align_table && labels < label_limit_in_table) final_abort(2200, "shorten_branches");
    int old_size = label_align_table ? label_limit_in_table - first_label_in_table : 0;
    if (!label_align_table) first_label_in_table = first_label_number();
    int size = labels > first_label_in_table ? labels - first_label_in_table : 0;
    label_align_table =
        static_cast<label_align_entry *>(xrealloc(label_align_table, (size_t(size) + 1) * sizeof(label_align_entry)));
    for (int i = old_size < 0 ? 0 : old_size; i <= size; i++) label_align_table[i] = {0, 0};
    label_limit_in_table = labels;
  } else if (labels < label_limit_in_table) {
    final_abort(2201, "shorten_branches");
  }

  rtx last = nullptr;
  int shuid = 1;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    last = insn;
    if (insn_uid(insn) < limit) insn_shuid[insn_uid(insn)] = shuid++;
    if (code_of(insn) != CODE_LABEL) continue;
    int index = label_number(insn) - first_label_in_table;
    if (index < 0 || label_number(insn) >= label_limit_in_table) continue;
    label_align_entry &entry = label_align_table[index];
    if (entry.log < label_alignment_log) entry = {int16_t(label_alignment_log), int16_t(label_max_skip)};
  }

  insn_lengths_limit = limit;
  insn_addresses = virtual_array_create(limit + 1, sizeof(int), "insn_addresses");

  // Where nothing reads the layout, no insn is measured.  The output then
  // matches each insn's constraints itself, as it does where measuring
  // left no alternative, from an extraction of its own.  No length, no
  // measured alternative and no aligned label is kept then (there is no
  // aligned label to find), and the addresses read as 0.
  if (!layout_read_p(first, limit)) {
    layout_skipped = true;
    subregs_altered_at_measure = subregs_altered;
    recog_operands.insn = nullptr;
    return;
  }

  insn_lengths = static_cast<int *>(xcalloc(size_t(limit) + 1, sizeof(int)));
  unsigned char *varying = static_cast<unsigned char *>(xcalloc(size_t(limit) + 1, 1));
  insn_align_label = static_cast<rtx *>(xcalloc(size_t(limit) + 1, sizeof(rtx)));
  insn_measured_alternative = static_cast<signed char *>(xcalloc(size_t(limit) + 1, 1));

  rtx align_tab[16] = {};
  for (rtx insn = last; insn; insn = insn_prev(insn)) {
    int uid = insn_uid(insn);
    if (uid >= limit) continue;
    insn_align_label[uid] = align_tab[0];
    if (code_of(insn) == CODE_LABEL) {
      int log = label_alignment_of(insn).log;
      if (log > 0 && log < 16) {
        insn_align_label[uid] = align_tab[log];
        for (int i = log - 1; i >= 0; i--) align_tab[i] = insn;
      }
    }
    if (insn == first) break;
  }

  // Lengths at the default of each insn.  What the pass at the addresses
  // below could change is noted: an aligned label, a sequence, an insn of
  // varying length.
  bool addresses_may_move = false;
  rtx last_measured = nullptr;  // the last insn that is no label
  insn_current_address = 0;
  for (rtx insn = first; insn; insn = insn_next(insn)) {
    int uid = insn_uid(insn);
    if (uid >= limit) continue;
    insn_lengths[uid] = 0;
    if (code_of(insn) == CODE_LABEL) {
      int log = label_alignment_of(insn).log;
      if (log > 0) {
        insn_lengths[uid] = padding_for(insn_current_address, log);
        addresses_may_move = true;
      }
    } else {
      last_measured = insn;
      if (insn_p(insn) && code_of(insn_pattern(insn)) == SEQUENCE) addresses_may_move = true;
    }
    address_of_uid(uid) = insn_current_address;
    if (code_of(insn) == NOTE || code_of(insn) == BARRIER || code_of(insn) == CODE_LABEL || insn_deleted_p(insn)) {
      insn_current_address += insn_lengths[uid];
      continue;
    }
    rtx pattern = insn_pattern(insn);
    if (jump_table_pattern_p(pattern) || code_of(pattern) == USE || code_of(pattern) == CLOBBER) {
      insn_lengths[uid] = 0;
    } else if (code_of(pattern) == SEQUENCE) {
      int sum = 0;
      for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
        rtx element = rtx_vec_elt(pattern, 0, i);
        int length = default_length(element);
        if (insn_uid(element) < limit) {
          insn_lengths[insn_uid(element)] = length;
          varying[insn_uid(element)] = 0;
        }
        sum += length;
      }
      insn_lengths[uid] = sum;
    } else if (asm_pattern_p(pattern)) {
      insn_lengths[uid] = default_length(insn);
    } else {
      bool fresh = recog_operands.insn != insn;
      insn_lengths[uid] = insn_default_length(insn);
      note_measured_alternative(insn, uid, fresh);
      varying[uid] = insn_variable_length_p(insn) ? 1 : 0;
      if (varying[uid]) addresses_may_move = true;
    }
    insn_current_address += insn_lengths[uid];
  }

  // Where nothing can move, the pass at the addresses would give every
  // insn the address and length it has: only its running state is set.
  subregs_altered_at_measure = subregs_altered;
  if (!addresses_may_move) {
    insn_current_align = 15;
    if (last_measured) {
      if (length_unit_log < insn_current_align) insn_current_align = length_unit_log;
      insn_last_address = address_of_uid(insn_uid(last_measured));
    }
    std::free(varying);
    return;
  }

  // Lengths at the addresses, until none changes; once when not
  // optimising.
  bool changed;
  // Takes the current length of a varying insn and steps past it.
  auto measure = [&](rtx insn, int uid) {
    if (varying[uid]) {
      int length = insn_current_length(insn);
      if (length != insn_lengths[uid]) {
        insn_lengths[uid] = length;
        changed = true;
      }
    }
    insn_current_address += insn_lengths[uid];
  };
  do {
    changed = false;
    insn_current_align = 15;
    insn_current_address = 0;
    for (rtx insn = first; insn; insn = insn_next(insn)) {
      int uid = insn_uid(insn);
      if (uid >= limit) continue;
      if (code_of(insn) == CODE_LABEL) {
        int log = label_alignment_of(insn).log;
        if (log > insn_current_align) {
          insn_lengths[uid] = padding_for(insn_current_address, log);
          insn_current_address += insn_lengths[uid];
          insn_current_align = log;
        } else {
          insn_lengths[uid] = 0;
        }
        address_of_uid(uid) = insn_current_address;
        continue;
      }
      if (length_unit_log < insn_current_align) insn_current_align = length_unit_log;
      insn_last_address = address_of_uid(uid);
      address_of_uid(uid) = insn_current_address;
      rtx pattern = insn_p(insn) ? insn_pattern(insn) : nullptr;
      if (pattern && code_of(pattern) == SEQUENCE) {
        for (int i = 0; i < rtx_vec_len(pattern, 0); i++) {
          rtx element = rtx_vec_elt(pattern, 0, i);
          int element_uid = insn_uid(element);
          if (element_uid >= limit) continue;
          address_of_uid(element_uid) = insn_current_address;
          measure(element, element_uid);
        }
        continue;
      }
      measure(insn, uid);
    }
  } while (changed && opt_level);
  std::free(varying);
}

int get_attr_length(rtx insn) {
  if (insn_uid(insn) < insn_lengths_limit && (insn_lengths || layout_skipped)) {
    if (layout_skipped) layout_abort("get_attr_length");
    return insn_lengths[insn_uid(insn)];
  }
  switch (code_of(insn)) {
    case INSN: {
      rtx pattern = insn_pattern(insn);
      if (code_of(pattern) == USE || code_of(pattern) == CLOBBER) return 0;
      if (code_of(pattern) == SEQUENCE) {
        int sum = 0;
        for (int i = 0; i < rtx_vec_len(pattern, 0); i++) sum += get_attr_length(rtx_vec_elt(pattern, 0, i));
        return sum;
      }
      return default_length(insn);
    }
    case CALL_INSN:
      return insn_default_length(insn);
    case JUMP_INSN:
      return jump_table_pattern_p(insn_pattern(insn)) ? 0 : insn_default_length(insn);
    default:
      return 0;
  }
}

int asm_statement_count(rtx pattern) {
  int count = 1;
  for (const char *p = asm_text_of(pattern); p && *p; p++)
    if (*p == ';' || *p == '\n') count++;
  return count;
}

int branch_reference_address(rtx branch) {
  if (!insn_addresses) return 0;
  if (layout_skipped) layout_abort("branch_reference_address");
  if (code_of(branch) != JUMP_INSN) return insn_current_address;
  // The insn that holds the jump: the jump, or the sequence it is part of.
  rtx seq = insn_prev(branch) ? insn_next(insn_prev(branch)) : branch;
  rtx dest = jump_label(branch);
  if (!dest || !shuid_of(seq) || !shuid_of(dest)) return insn_current_address;
  if (shuid_of(seq) < shuid_of(dest))
    return insn_last_address + get_attr_length(seq) - alignment_slack(seq, dest, length_unit_log, ~0);
  return insn_current_address + alignment_slack(dest, seq, length_unit_log, ~0);
}

int alignment_slack(rtx start, rtx end, int known_log, int growth) {
  int known = 1 << known_log;
  int end_shuid = shuid_of(end);
  int slack = 0;
  if (!insn_align_label || insn_uid(start) >= insn_table_limit) return 0;
  for (rtx label = insn_align_label[insn_uid(start)]; label && shuid_of(label) <= end_shuid;
       label = insn_align_label[insn_uid(label)]) {
    int address = insn_address(label) - get_attr_length(label);
    int align = 1 << label_alignment_of(label).log;
    if (align < known) continue;
    slack += (align - known) & (growth ^ -address);
    known = align;
  }
  return slack;
}

int final_forward_branch_p(rtx insn) {
  if (!insn_shuid) final_abort(2300, "final_forward_branch_p");
  int from = shuid_of(insn);
  rtx label = jump_label(insn);
  int to = label ? shuid_of(label) : 0;
  if (!from || !to) final_abort(2301, "final_forward_branch_p");
  return from < to;
}

void free_insn_length_tables() {
  std::free(insn_shuid);
  insn_shuid = nullptr;
  std::free(insn_lengths);
  insn_lengths = nullptr;
  insn_lengths_limit = 0;
  std::free(insn_addresses);
  insn_addresses = nullptr;
  std::free(insn_align_label);
  insn_align_label = nullptr;
  std::free(insn_measured_alternative);
  insn_measured_alternative = nullptr;
  insn_table_limit = 0;
  layout_skipped = false;
}
