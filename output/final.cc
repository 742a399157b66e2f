// The final pass.  Until it is built no insn is written.

#include "output/final.h"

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

void final_unit_init(const char *) {}
void final_unit_end(const char *) {}
void final_function_start(rtx, FILE *, int) {}
void final_output_insns(rtx, FILE *, int, int) {}
rtx final_scan_insn(rtx, FILE *, int, int, int) { return nullptr; }
void final_function_end() {}
void enter_asm_text_mode() {}
void leave_asm_text_mode() {}
void note_source_line(rtx) {}
void output_profiler_call(FILE *) {}
void output_vtable_entry(rtx, int) {}
int jump_table_alignment(rtx) { return 0; }
int function_is_leaf() { return 1; }

const char *get_insn_template(int, rtx) { return ""; }
void output_insn_template(const char *, rtx *) {}
void output_operand(rtx, int) {}
void output_address_operand(rtx) {}
void output_label_operand(rtx) {}
void print_address_constant(FILE *, rtx) {}
void asm_fprintf(FILE *, const char *, ...) {}
void resolve_subreg_operands(rtx) {}
rtx alter_subreg(rtx *location) { return *location; }
rtx resolve_subregs_in_address(rtx *location) { return *location; }
void output_operand_error(const char *, ...) {}
void output_insn_name_comment() {}
void output_operand_comments(rtx *, const int *, int) {}
tree memory_expression_of_operand(rtx, int *addressed) {
  *addressed = 0;
  return nullptr;
}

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

int insn_address(rtx) { return -1; }
void compute_label_alignments() {}
void shorten_branches(rtx) {}
int get_attr_length(rtx) { return 0; }
int asm_statement_count(rtx) { return 1; }
int branch_reference_address(rtx) { return 0; }
int alignment_slack(rtx, rtx, int, int) { return 0; }
int final_forward_branch_p(rtx) { return 0; }
void free_insn_length_tables() {}
