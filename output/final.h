// The final pass: the insns of a function to assembler text through their
// output templates; the template interpreter and the printing of operands,
// labels and address constants; insn lengths, label alignment and branch
// shortening.
#ifndef QUELM_OUTPUT_FINAL_H
#define QUELM_OUTPUT_FINAL_H

#include <cstdint>
#include <cstdio>
#include <cstring>
#include "core/coretypes.h"

struct virtual_array;  // core/varray.h

// ---------------------------------------------------------------------
// Function output and insn scanning.

// 1 between "/APP" and "/NO_APP".
extern int asm_text_mode;
// The brace alternative of templates to write: 0 AT&T, 1 Intel.
extern int assembler_dialect_number;
// Counts the insns scanned; "%=" prints it.
extern int insn_counter;
// The source position last given to the debugging writer, and the highest
// lines since the last block start and in the function.
extern int last_linenum;
extern const char *last_filename;
extern int high_block_linenum;
extern int high_function_linenum;
extern int block_depth;
// The sequence being written, or null.
extern rtx final_sequence;
// The insn whose template is being written (the operand printer reads
// it), and the same insn for the -dp comment.
extern rtx current_output_insn;
extern rtx name_comment_insn;
// The asm insn whose operands are being written, and its operand count.
extern rtx this_is_asm_operands;
extern int asm_operand_count;
extern int new_block_flag;
extern rtx last_ignored_compare;

void final_unit_init(const char *main_input_name);
void final_unit_end(const char *dump_base);
void final_function_start(rtx first, FILE *stream, int optimize);
void final_output_insns(rtx first, FILE *stream, int optimize, int prescan);
rtx final_scan_insn(rtx insn, FILE *stream, int optimize, int prescan, int nopeepholes);
void final_function_end();
void enter_asm_text_mode();
void leave_asm_text_mode();
void note_source_line(rtx note);
void output_profiler_call(FILE *stream);
void output_vtable_entry(rtx symbol, int offset);
// log2 of the alignment of the table that follows a jump-table label.
int jump_table_alignment(rtx table_jump);
int function_is_leaf();

// ---------------------------------------------------------------------
// Output templates and operand printing.

const char *get_insn_template(int insn_code, rtx insn);
void output_insn_template(const char *text, rtx *operands);
// Writes what output_insn_template writes, from a form of the text read
// once and kept by its address; `fixed_text` says the text at that
// address never changes (the pattern table's own), else the kept copy
// is compared first.  Not for asm statements.
void output_recognised_template(const char *text, rtx *operands, bool fixed_text);
void output_operand(rtx x, int letter);
void output_address_operand(rtx x);
void output_label_operand(rtx x);
void print_address_constant(FILE *stream, rtx x);
// Writes the value as "%d" would, without the formatting machinery (the
// printing of operands is most of the output).
void output_decimal(FILE *stream, int32_t value);
// Writes a short text (a register name, a few digits), which costs less
// than a block write of the stream for so few.  Where the C library's
// stream shows its buffer (as its own putc does) and the text fits, it is
// copied there at once: the stream then holds what putc would have left,
// and a line-buffered or unbuffered stream, whose buffer never shows
// room, takes the putc path.  Otherwise a character at a time.  One
// thread writes the assembler file: no lock per character.
inline void output_short_text(FILE *stream, const char *text, size_t length) {
#ifdef __GLIBC__
  if (length && size_t(stream->_IO_write_end - stream->_IO_write_ptr) >= length) {
    std::memcpy(stream->_IO_write_ptr, text, length);
    stream->_IO_write_ptr += length;
    return;
  }
#endif
  for (size_t i = 0; i < length; i++) putc_unlocked(text[i], stream);
}
inline void output_short_string(FILE *stream, const char *text) {
  while (*text) putc_unlocked(*text++, stream);
}
// printf with the target's codes: %U the user prefix, %O the opcode fix-up,
// %I %L %R nothing, braces for the dialect alternatives.
void asm_fprintf(FILE *stream, const char *format, ...);
void resolve_subreg_operands(rtx insn);
rtx alter_subreg(rtx *location);
rtx resolve_subregs_in_address(rtx *location);
// An ordinary error at the asm being written, else an internal error.
void output_operand_error(const char *format, ...);
void output_insn_name_comment();
void output_operand_comments(rtx *operands, const int *order, int count);
tree memory_expression_of_operand(rtx x, int *addressed);

// ---------------------------------------------------------------------
// Insn lengths, label alignment and branch shortening.

struct label_align_entry {
  int16_t log;       // 0: none
  int16_t max_skip;
};
// By label number minus first_label_in_table, up to label_limit_in_table.
extern label_align_entry *label_align_table;
extern int first_label_in_table;
extern int label_limit_in_table;
// By insn uid below insn_lengths_limit: lengths in bytes (for a label the
// padding its alignment needs), addresses and chain positions.
extern int *insn_lengths;
extern int insn_lengths_limit;
extern virtual_array *insn_addresses;
extern int *insn_shuid;
extern int insn_current_address;
extern int insn_last_address;
extern int insn_current_align;

// The address of an insn, -1 when it has none.
int insn_address(rtx insn);
void compute_label_alignments();
void shorten_branches(rtx first);
int get_attr_length(rtx insn);
int asm_statement_count(rtx pattern);
int branch_reference_address(rtx branch);
int alignment_slack(rtx start, rtx end, int known_log, int growth);
int final_forward_branch_p(rtx insn);
void free_insn_length_tables();

// Operand output services of the template writer that the target's
// printer calls back.
extern rtx current_output_insn;
// Writes one insn's text from a template and its operands.
void output_insn_template(const char *template_text, rtx *operands);
void output_operand_error(const char *format, ...) __attribute__((format(printf, 1, 2)));
void print_address_constant(FILE *stream, rtx x);
void output_label_operand(rtx x);
void output_address_operand(rtx x);
int final_forward_branch_p(rtx insn);

#endif
